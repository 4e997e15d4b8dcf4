// Reference counting for engine objects. An object starts with one reference; `autorelease`
// hands that reference to the pool, which the director drains at the end of every frame.
// `RefPtr` is the strong handle, `WeakPtr` a handle that reads null once the object is gone.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++references_; }
    void release();
    // Gives the creation reference to the autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    template <typename T>
    friend class WeakPtr;
    // Shared with every weak handle; cleared when the object dies.
    std::shared_ptr<Ref*> weakCell();

    unsigned references_ = 1;
    std::shared_ptr<Ref*> weakCell_;
};

// Objects whose creation reference waits for the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { pending_.push_back(object); }
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> pending_;
    // Empty, with the room an earlier drain needed.
    std::vector<Ref*> spare_;
};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (auto* old = std::exchange(object_, nullptr)) old->release();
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

template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) {
        if (object) cell_ = static_cast<Ref*>(object)->weakCell();
    }
    WeakPtr& operator=(T* object) {
        *this = WeakPtr(object);
        return *this;
    }
    // Null once the object has been destroyed.
    T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { cell_.reset(); }

private:
    std::shared_ptr<Ref*> cell_;
};

}  // namespace engine
