#pragma once

#include "spine/Bone.h"
#include "spine/IkConstraint.h"
#include "spine/PathConstraint.h"
#include "spine/PhysicsConstraint.h"
#include "spine/SkeletonData.h"
#include "spine/Slot.h"
#include "spine/TransformConstraint.h"

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace spine {

// One posed instance of skeleton data: bones, slots in draw order, the chosen skin and
// the constraints. Coordinates are the skeleton's own, y up.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *data_; }
    // In the data's order; indices match the data's.
    std::deque<Bone>& getBones() { return bones_; }
    const std::deque<Bone>& getBones() const { return bones_; }
    std::deque<Slot>& getSlots() { return slots_; }
    const std::deque<Slot>& getSlots() const { return slots_; }
    // The slots from back to front.
    std::vector<Slot*>& getDrawOrder() { return drawOrder_; }
    const std::vector<Slot*>& getDrawOrder() const { return drawOrder_; }

    // In the data's order; indices match the data's.
    std::deque<IkConstraint>& getIkConstraints() { return ikConstraints_; }
    std::deque<TransformConstraint>& getTransformConstraints() { return transformConstraints_; }
    std::deque<PathConstraint>& getPathConstraints() { return pathConstraints_; }
    std::deque<PhysicsConstraint>& getPhysicsConstraints() { return physicsConstraints_; }

    // Null when there is none of that name.
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    // Attachments are looked up in the chosen skin, then in the default skin. False
    // (logged) when the data has no such skin. Slots show their setup attachments anew.
    bool setSkin(const std::string& name);
    // Several skins worn together, as an outfit made of parts: an attachment is looked
    // up in the last of them first, then back to the first, then in the default skin,
    // and each brings its bones and constraints. An empty list leaves only the default
    // skin. False (logged, nothing changed) when the data lacks any of them.
    bool setSkins(const std::vector<std::string>& names);
    // Empty while only the default skin is used.
    const std::vector<const Skin*>& getSkins() const { return skins_; }
    // Null when no skin worn has it.
    const Attachment* getAttachment(int slot, const std::string& name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Bones' world transforms from their poses, then the constraints in their order.
    // Physics steps through the time that passed since the last call.
    void updateWorldTransform();
    // Advances the skeleton's time, which physics follows, by dt seconds.
    void update(float dt) { time_ += dt; }
    // Kept in double precision so that a frame's length stays exact after hours of play.
    double getTime() const { return time_; }
    // Every physics constraint forgets its swing and starts at rest from the next pose:
    // for a skeleton that jumps to another place or pose.
    void resetPhysics();

    // Where the root bone stands.
    engine::Vec2 getPosition() const { return position_; }
    void setPosition(engine::Vec2 position) { position_ = position; }

    // The box around the vertices of every shown attachment for the current world
    // transforms; an empty box at the skeleton's position when nothing is shown.
    engine::Rect getBounds() const;

private:
    // Bones and constraints that only a skin brings are active while it is shown.
    void updateActive();

    // A constraint and the bones below the ones it changes, which follow it.
    struct ConstraintStep {
        Constraint* constraint;
        std::vector<Bone*> followers;
    };

    std::shared_ptr<const SkeletonData> data_;
    std::deque<Bone> bones_;
    std::deque<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    std::deque<IkConstraint> ikConstraints_;
    std::deque<TransformConstraint> transformConstraints_;
    std::deque<PathConstraint> pathConstraints_;
    std::deque<PhysicsConstraint> physicsConstraints_;
    std::vector<ConstraintStep> constraintSteps_;
    std::vector<const Skin*> skins_;
    // The data's, found once: every attachment lookup falls back to it.
    const Skin* defaultSkin_;
    engine::Vec2 position_;
    double time_ = 0;
};

} // namespace spine
