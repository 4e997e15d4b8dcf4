#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() {
    if (weakCell_) *weakCell_ = nullptr;
}

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

std::shared_ptr<Ref*> Ref::weakCell() {
    if (!weakCell_) weakCell_ = std::make_shared<Ref*>(this);
    return weakCell_;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects freed during static destruction, in any order, may still use it.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; keep going until empty.
    // The two lists trade places and keep their room: a frame that makes a thousand nodes does not
    // grow the list from nothing again the next time.
    while (!pending_.empty()) {
        std::vector<Ref*> batch = std::move(spare_);
        batch.swap(pending_);
        for (Ref* object : batch) object->release();
        batch.clear();
        if (batch.capacity() > spare_.capacity()) spare_ = std::move(batch);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

}  // namespace engine
