#pragma once
// ZephEvent: the game's multicast event, in three arities (ZephEvent<>,
// ZephEvent<T>, ZephEvent<T1, T2>).
//
// Two handler lists: persistent subscribers (called on every raise) and
// invoke-once handlers (called on the next raise only). Raising:
//   1. the persistent list as it stood when the raise began, in order;
//   2. the invoke-once list, read afresh (so a one-shot handler added by a
//      persistent handler in step 1 runs now), in order;
//   3. the invoke-once list is emptied: one-shot handlers added during step 2
//      are dropped unrun.
// Nothing is caught: a handler that throws ends the raise there, and the
// invoke-once list then stays pending for the next raise.
// Two handlers are equal when they call the same function on the same receiver.
// Main thread only.

#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Task.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Helpers::Utils::ZephEvents {

// One handler: a member function bound to its receiver, or a callable with an
// optional receiver identity.
//
// Equality (what -=, SubscribeOnce and InvokeOnce look for): same receiver and
// same callable type, and then
//   - a callable whose captures are plain bytes that fit inline (a method
//     binding, a lambda capturing pointers or numbers): equal captures;
//   - any other callable (capturing a std::string, a shared pointer, or more
//     than fits inline) given with a receiver: nothing more, the receiver and
//     the lambda's type name the handler;
//   - any other callable without a receiver: copies of the same handler value.
// So a handler is always equal to its copies, whatever it captures.
template <class... Args> class Handler {
public:
    Handler() = default;

    // A method of `receiver`.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> Handler(T* receiver, M method)
        : Handler(static_cast<const void*>(receiver),
                  [receiver, method](Args... a) { (receiver->*method)(a...); }) {}

    // A callable; its identity is its type and its captured values.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler> && std::is_invocable_v<F&, Args...>) Handler(F f)
        : Handler(static_cast<const void*>(nullptr), std::move(f)) {}

    // A callable that stands for `receiver`.
    template <class F>
    requires std::is_invocable_v<F&, Args...> Handler(const void* receiver, F f)
        : _receiver(receiver), _fn(std::move(f)) {
        using D = std::decay_t<F>;
        if constexpr (std::is_trivially_copyable_v<D> && sizeof(D) <= InlineBytes)
            _size = sizeof(D);
        else if (!receiver)
            _origin = NextOrigin();
    }

    void operator()(Args... args) const { _fn(args...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }

    bool operator==(const Handler& o) const {
        return _receiver == o._receiver && _fn.TypeTag() == o._fn.TypeTag() && _size == o._size &&
               _origin == o._origin && std::memcmp(_fn.Storage(), o._fn.Storage(), _size) == 0;
    }

private:
    static constexpr std::size_t InlineBytes = 40;
    // Main thread only, like the events themselves.
    static std::uint64_t NextOrigin() {
        static std::uint64_t next = 0;
        return ++next;
    }

    const void* _receiver = nullptr;
    std::size_t _size = 0;     // bytes of captures compared; 0 when they are not compared
    std::uint64_t _origin = 0; // shared by copies of one handler value; 0 when not used
    Engine::InplaceFunction<void(Args...), InlineBytes> _fn;
};

template <class... Args> class ZephEvent {
public:
    using HandlerType = Handler<Args...>;

    class SubscribeOnceHandler {
    public:
        explicit SubscribeOnceHandler(ZephEvent* e) : _zephEvent(e) {}
        // Moves the handler to the end of the persistent list, never adding a second copy.
        SubscribeOnceHandler& operator+=(HandlerType handler) {
            _zephEvent->_action = RemoveLast(_zephEvent->_action, handler);
            _zephEvent->_action = Appended(_zephEvent->_action, std::move(handler));
            return *this;
        }

    private:
        ZephEvent* _zephEvent;
    };

    class InvokeOnceHandler {
    public:
        explicit InvokeOnceHandler(ZephEvent* e) : _zephEvent(e) {}
        // Moves the handler to the end of the invoke-once list, never adding a second copy.
        InvokeOnceHandler& operator+=(HandlerType handler) {
            _zephEvent->_invokeOnce = RemoveLast(_zephEvent->_invokeOnce, handler);
            _zephEvent->_invokeOnce = Appended(_zephEvent->_invokeOnce, std::move(handler));
            return *this;
        }

    private:
        ZephEvent* _zephEvent;
    };

    ZephEvent() = default;
    // Handlers refer to the event through SubscribeOnce and InvokeOnce: it never moves.
    ZephEvent(const ZephEvent&) = delete;
    ZephEvent& operator=(const ZephEvent&) = delete;

    // Appends to the persistent list; duplicates are allowed.
    ZephEvent& operator+=(HandlerType handler) {
        _action = Appended(_action, std::move(handler));
        return *this;
    }
    // Removes the last equal occurrence from the persistent list, then from the invoke-once list.
    ZephEvent& operator-=(const HandlerType& handler) {
        _action = RemoveLast(_action, handler);
        _invokeOnce = RemoveLast(_invokeOnce, handler);
        return *this;
    }

    void SafeInvoke(Args... args) {
        if (std::shared_ptr<const List> persistent = _action) {
            for (const HandlerType& h : *persistent)
                h(args...);
        }
        if (std::shared_ptr<const List> once = _invokeOnce) {
            for (const HandlerType& h : *once)
                h(args...);
        }
        _invokeOnce.reset();
    }

    void Clear() {
        _action.reset();
        _invokeOnce.reset();
    }

    // A task that ends on its first step after the event was raised; `onUpdate`
    // (may be empty) runs on every step until then. A raise before the task's
    // first step is not seen. No-argument events only.
    Engine::Task WaitForCall(Engine::Action onUpdate) requires(sizeof...(Args) == 0) {
        return WaitTask(this, std::move(onUpdate));
    }
    // As above, without a per-frame callback. One-argument events only; the argument is ignored.
    Engine::Task WaitForCall() requires(sizeof...(Args) == 1) { return WaitTask(this, {}); }

    std::size_t SubscriberCount() const { return _action ? _action->size() : 0; }
    std::size_t InvokeOnceCount() const { return _invokeOnce ? _invokeOnce->size() : 0; }

    SubscribeOnceHandler SubscribeOnce{this};
    InvokeOnceHandler InvokeOnce{this};

private:
    using List = std::vector<HandlerType>;

    // Lists are immutable once made: a raise keeps the list it started with
    // while handlers change the event, and raising allocates nothing.
    static std::shared_ptr<const List> Appended(const std::shared_ptr<const List>& list, HandlerType h) {
        auto next = std::make_shared<List>();
        if (list) {
            next->reserve(list->size() + 1);
            *next = *list;
        }
        next->push_back(std::move(h));
        return next;
    }
    static std::shared_ptr<const List> RemoveLast(const std::shared_ptr<const List>& list,
                                                  const HandlerType& h) {
        if (!list)
            return list;
        for (std::size_t i = list->size(); i-- > 0;) {
            if ((*list)[i] == h) {
                if (list->size() == 1)
                    return nullptr;
                auto next = std::make_shared<List>(*list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                return next;
            }
        }
        return list;
    }

    static Engine::Task WaitTask(ZephEvent* self, Engine::Action onUpdate) {
        // The flag is shared with the handler: an abandoned wait leaves a handler
        // that the next raise calls harmlessly and drops.
        auto called = std::make_shared<bool>(false);
        self->_invokeOnce = Appended(self->_invokeOnce, HandlerType([called](Args...) { *called = true; }));
        for (;;) {
            if (*called)
                co_return;
            if (onUpdate)
                onUpdate();
            co_await Engine::NextFrame();
        }
    }

    std::shared_ptr<const List> _action;
    std::shared_ptr<const List> _invokeOnce;
};

// Calls a plain callback when it is set; does nothing when it is empty.
template <class F, class... A> void SafeInvoke(const F& callback, A&&... args) {
    if (callback)
        callback(std::forward<A>(args)...);
}

} // namespace Helpers::Utils::ZephEvents
