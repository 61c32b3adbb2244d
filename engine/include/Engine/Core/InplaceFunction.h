#pragma once
// A callable with its captures stored inline, for callbacks that are created
// often or must not allocate: tween setters, task conditions, event handlers.
// Captures up to the capacity never touch the heap; a larger capture (say a
// callback that holds another callback) is kept on the heap instead.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Sig, std::size_t Capacity = 48> class InplaceFunction;

template <class R, class... Args, std::size_t Capacity> class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_function_pointer_v<D>) {
            if (f == nullptr)
                return;
        }
        // Zeroed first so that two equal captures compare equal byte for byte.
        std::memset(_storage, 0, sizeof _storage);
        if constexpr (Fits<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
            _ops = &OpsFor<D>::table;
        } else {
            D* heap = new D(std::forward<F>(f));
            std::memcpy(_storage, &heap, sizeof heap);
            _ops = &HeapOpsFor<D>::table;
        }
    }

    InplaceFunction(const InplaceFunction& o) { CopyFrom(o); }
    InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
    InplaceFunction& operator=(const InplaceFunction& o) {
        if (this != &o) {
            Reset();
            CopyFrom(o);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }

    R operator()(Args... args) const {
        return _ops->invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

    void Reset() {
        if (_ops) {
            _ops->destroy(_storage);
            _ops = nullptr;
        }
    }

    // Identity of the stored callable's type; two functions holding the same
    // lambda or function type report the same value.
    const void* TypeTag() const { return _ops; }
    const unsigned char* Storage() const { return _storage; }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* dst, const void* src);
        void (*move)(void* dst, void* src);
        void (*destroy)(void*);
    };

    template <class D>
    static constexpr bool Fits = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t);

    template <class D> struct HeapOpsFor {
        static D* Ptr(const void* p) {
            D* d;
            std::memcpy(&d, p, sizeof d);
            return d;
        }
        static R Invoke(void* p, Args&&... args) { return (*Ptr(p))(std::forward<Args>(args)...); }
        static void Copy(void* dst, const void* src) {
            D* d = new D(*Ptr(src));
            std::memcpy(dst, &d, sizeof d);
        }
        static void Move(void* dst, void* src) {
            std::memcpy(dst, src, sizeof(D*));
            D* none = nullptr;
            std::memcpy(src, &none, sizeof none);
        }
        static void Destroy(void* p) { delete Ptr(p); }
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };

    template <class D> struct OpsFor {
        static R Invoke(void* p, Args&&... args) {
            return (*static_cast<D*>(p))(std::forward<Args>(args)...);
        }
        static void Copy(void* dst, const void* src) { ::new (dst) D(*static_cast<const D*>(src)); }
        static void Move(void* dst, void* src) { ::new (dst) D(std::move(*static_cast<D*>(src))); }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };

    void CopyFrom(const InplaceFunction& o) {
        if (o._ops) {
            std::memset(_storage, 0, sizeof _storage);
            o._ops->copy(_storage, o._storage);
            _ops = o._ops;
        }
    }
    void MoveFrom(InplaceFunction& o) {
        if (o._ops) {
            std::memset(_storage, 0, sizeof _storage);
            o._ops->move(_storage, o._storage);
            _ops = o._ops;
            o.Reset();
        }
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

// Plain callbacks used across the engine and the game.
using Action = InplaceFunction<void()>;

} // namespace Engine
