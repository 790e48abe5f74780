/*
 * Finds the named parts of a skeleton by walking their lists from the front, so the first of two
 * equal names wins. The results point into the data's own vectors and hold only while those do not
 * grow or move.
 */
#include "spine/SkeletonData.h"

namespace spine {

namespace {

// nameOf hides whether a type has a name field or a getName method. The callers' lambdas spell out
// a reference as return type, since a deduced one would copy each string compared.
template <typename T, typename Name>
const T* findNamed(const std::vector<T>& items, const std::string& name, Name nameOf) {
    for (const T& item : items) {
        if (nameOf(item) == name) return &item;
    }
    return nullptr;
}

} // namespace

const BoneData* SkeletonData::findBone(const std::string& name) const {
    return findNamed(bones_, name, [](const BoneData& b) -> const std::string& { return b.name; });
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    return findNamed(slots_, name, [](const SlotData& s) -> const std::string& { return s.name; });
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    return findNamed(skins_, name, [](const Skin& s) -> const std::string& { return s.getName(); });
}

const Event* SkeletonData::findEvent(const std::string& name) const {
    return findNamed(events_, name, [](const Event& e) -> const std::string& { return e.name; });
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    return findNamed(animations_, name, [](const Animation& a) -> const std::string& { return a.getName(); });
}

} // namespace spine
