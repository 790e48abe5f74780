#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>
#include <utility>

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others; those wait
    // for the next clear. The two buffers trade places, so that frames do not allocate.
    std::vector<Ref*> releasing = std::exchange(objects_, std::move(spare_));
    for (Ref* object : releasing) {
        object->release();
    }
    releasing.clear();
    spare_ = std::move(releasing);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
