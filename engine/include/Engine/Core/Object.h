#pragma once
// Identity of engine objects and weak handles to them.
//
// Every GameObject and Component gets a slot in one registry. A handle (Ref)
// holds the slot index and the slot's generation at the time it was made; when
// the object is freed the generation moves on, so every handle to it reads as
// empty from then on. Destruction is deferred to the end of the frame, so a
// handle stays valid for the rest of the frame in which Destroy was called.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

struct ObjectId {
    std::uint32_t index = 0; // 0 is never used: the empty id
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// Slot table of all live objects. Main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id) {
        auto& s = Slots();
        if (id.index == 0 || id.index >= s.size())
            return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeList();
};

class Object {
public:
    Object() : _id(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(_id); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

private:
    ObjectId _id;
};

// Weak handle to a GameObject, a Component or anything else derived from Object.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object), _id(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or null once it has been destroyed.
    T* Get() const { return ObjectRegistry::Resolve(_id) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    ObjectId Id() const { return _id; }
    // Compares identity, not liveness: a handle to a destroyed object equals another handle to it.
    template <class U> bool operator==(const Ref<U>& o) const { return _id == o.Id(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* _ptr = nullptr;
    ObjectId _id{};
};

} // namespace Engine
