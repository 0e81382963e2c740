#pragma once
// Base of everything that lives in a scene: game objects and their components.
// Objects are owned by the scene; other code keeps raw pointers for the moment
// it works with them, or a Ref<T> when it must notice that the object is gone.
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy has been asked for (the object itself goes at the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    Object() = default;

private:
    friend class World;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    bool destroyRequested_ = false;
};

// A weak handle: compares equal to nullptr once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) ptr_ = std::static_pointer_cast<T>(static_cast<Object*>(object)->shared_from_this());
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

    T* Get() const {
        auto p = ptr_.lock();
        return p ? p.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { ptr_.reset(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
// Destroys at once; for owners tearing down their own objects and for tests.
void DestroyImmediate(Object* object);

}  // namespace engine
