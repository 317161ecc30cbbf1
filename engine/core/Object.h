// Identity for everything the scene owns (entities, components): a slot in one table with a
// generation, so that a Ref to a destroyed object reads as missing instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace gallop {

struct ObjectId {
    uint32_t index = 0; // 0 is the null id
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    Object(const Object&);            // a copy is a new object with its own id
    Object& operator=(const Object&); // keeps this object's id
    virtual ~Object();
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

// The slot table. Main thread only.
class ObjectTable {
public:
    static ObjectId add(Object* object);
    static void remove(ObjectId id);
    static Object* lookup(ObjectId id);
    static size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

// A generation-checked reference. get() is null once the object is gone.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const { return id_ ? static_cast<T*>(ObjectTable::lookup(id_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

} // namespace gallop
