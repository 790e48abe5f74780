#pragma once

namespace engine {

// Intrusive reference count. A new object holds one reference owned by its creator;
// autorelease() hands that reference to the pool, which gives it back at the end of
// the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned int referenceCount_ = 1;
};

// Hands a newly made object to the autorelease pool and returns it.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Builds an autoreleased object of type T after running its init(args...); null when
// init fails. This is the body of every create() factory.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for an object the caller made and an init member of its choice (one that is
// not overloaded): createAutoreleased(new TMXMap(), &TMXMap::initWithFile, file).
template <typename T, typename... Params, typename... Args>
T* createAutoreleased(T* object, bool (T::*init)(Params...), Args&&... args) {
    if (!(object->*init)(static_cast<Args&&>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
