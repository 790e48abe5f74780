/*
 * Keeps a counted object alive for as long as a pointer to it is held: a non-null pointer accounts
 * for one retain(), given back by reset() or the destructor. Both assignments build a temporary
 * first and swap with it, so the old object is released last.
 */
#pragma once

#include <utility>

namespace engine {

// Owning pointer to a reference-counted object: retains on copy, releases on reset.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference and leaves the creator's in place: a new object wrapped here counts 2 until
    // the creator's is given back.
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr copy(other);
        std::swap(object_, copy.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr moved(std::move(other));
        std::swap(object_, moved.object_);
        return *this;
    }

    void reset() {
        // The member is nulled before release(), so a destructor that comes back to this pointer
        // finds it empty.
        if (object_) std::exchange(object_, nullptr)->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

} // namespace engine
