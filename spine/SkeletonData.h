#pragma once

#include "spine/Animation.h"
#include "spine/BoneData.h"
#include "spine/Event.h"
#include "spine/IkConstraintData.h"
#include "spine/PathConstraintData.h"
#include "spine/PhysicsConstraintData.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"
#include "spine/TransformConstraintData.h"

#include <string>
#include <vector>

namespace spine {

// The index of the item of that name in a list of bones or constraints, or -1.
template <typename Named>
int indexOfNamed(const std::vector<Named>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Everything a skeleton file describes, shared by every skeleton posed from it.
class SkeletonData {
public:
    // What the log calls it: the file it was read from.
    const std::string& getName() const { return name_; }
    // The editor version that wrote it, "" when the file does not say.
    const std::string& getVersion() const { return version_; }
    // The setup pose's box as the editor measured it: x, y its bottom-left.
    float getX() const { return x_; }
    float getY() const { return y_; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    // The length physics takes as one unit when wind and gravity push: 100 pixels
    // unless the file says otherwise, times the scale it was read at.
    float getReferenceScale() const { return referenceScale_; }

    const std::vector<BoneData>& getBones() const { return bones_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    const std::vector<Skin>& getSkins() const { return skins_; }
    const std::vector<IkConstraintData>& getIkConstraints() const { return ikConstraints_; }
    const std::vector<TransformConstraintData>& getTransformConstraints() const { return transformConstraints_; }
    const std::vector<PathConstraintData>& getPathConstraints() const { return pathConstraints_; }
    const std::vector<PhysicsConstraintData>& getPhysicsConstraints() const { return physicsConstraints_; }
    // Event definitions with their default values.
    const std::vector<Event>& getEvents() const { return events_; }
    const std::vector<Animation>& getAnimations() const { return animations_; }

    // Null when there is none of that name.
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    // The skin named "default", where attachments are found whatever skin is chosen.
    const Skin* getDefaultSkin() const { return findSkin("default"); }
    const Event* findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

private:
    friend class SkeletonJson;

    std::string name_;
    std::string version_;
    float x_ = 0;
    float y_ = 0;
    float width_ = 0;
    float height_ = 0;
    float referenceScale_ = 100;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<Skin> skins_;
    std::vector<IkConstraintData> ikConstraints_;
    std::vector<TransformConstraintData> transformConstraints_;
    std::vector<PathConstraintData> pathConstraints_;
    std::vector<PhysicsConstraintData> physicsConstraints_;
    std::vector<Event> events_;
    std::vector<Animation> animations_;
};

} // namespace spine
