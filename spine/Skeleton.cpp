/*
 * Builds a posable skeleton from shared data and turns its poses into world transforms. The
 * constructor makes bones, slots and constraints, then sorts the constraints and notes for each
 * the bones that must be worked out again after it. updateWorldTransform first poses the active
 * bones, then applies each active constraint and refreshes its followers. Much here relies on
 * parents standing before their children in bones_. Changing the skins decides anew what is active
 * and which attachments the slots show.
 */
#include "spine/Skeleton.h"

#include "spine/Attachment.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <limits>

namespace spine {


Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), defaultSkin_(data_->getDefaultSkin()) {
    // A parent is taken from the bones already made, so the data must list it first. The deque
    // keeps earlier elements where they are as it grows, which keeps these pointers valid.
    for (const BoneData& bone : data_->getBones()) {
        bones_.emplace_back(bone, *this, bone.parent >= 0 ? &bones_[static_cast<std::size_t>(bone.parent)] : nullptr);
    }
    for (const SlotData& slot : data_->getSlots()) {
        slots_.emplace_back(slot, bones_[static_cast<std::size_t>(slot.bone)]);
    }
    for (const IkConstraintData& ik : data_->getIkConstraints()) ikConstraints_.emplace_back(ik, *this);
    for (const TransformConstraintData& transform : data_->getTransformConstraints()) {
        transformConstraints_.emplace_back(transform, *this);
    }
    for (const PathConstraintData& path : data_->getPathConstraints()) pathConstraints_.emplace_back(path, *this);
    for (const PhysicsConstraintData& physics : data_->getPhysicsConstraints()) {
        physicsConstraints_.emplace_back(physics, *this);
    }

    std::vector<Constraint*> constraints;
    for (IkConstraint& c : ikConstraints_) constraints.push_back(&c);
    for (TransformConstraint& c : transformConstraints_) constraints.push_back(&c);
    for (PathConstraint& c : pathConstraints_) constraints.push_back(&c);
    for (PhysicsConstraint& c : physicsConstraints_) constraints.push_back(&c);
    // Being stable, the sort leaves constraints of equal order as gathered above: IK, transform,
    // path, then physics.
    std::stable_sort(constraints.begin(), constraints.end(),
                     [](const Constraint* a, const Constraint* b) { return a->getOrder() < b->getOrder(); });
    // Parents come before their children, so one pass finds every bone below the
    // constrained ones. The constrained bones themselves keep what the constraint gave
    // them, even below one another (bones listed tip first).
    std::vector<char> moved(bones_.size());
    for (Constraint* constraint : constraints) {
        ConstraintStep step{constraint, {}};
        std::fill(moved.begin(), moved.end(), 0);
        for (const Bone* bone : constraint->getBones()) moved[static_cast<std::size_t>(bone->getData().index)] = 1;
        for (Bone& bone : bones_) {
            const Bone* parent = bone.getParent();
            const auto index = static_cast<std::size_t>(bone.getData().index);
            // In a chain a, b, c, d with b constrained, c is marked because b is, then d because c
            // is, and both follow. The root and bones already marked are passed over.
            if (!parent || moved[index] || !moved[static_cast<std::size_t>(parent->getData().index)]) continue;
            moved[index] = 1;
            step.followers.push_back(&bone);
        }
        constraintSteps_.push_back(std::move(step));
    }

    // The steps above must exist before the setup pose, which reaches the constraints through
    // them, and the active flags before the world transforms, which skip inactive bones.
    updateActive();
    setToSetupPose();
    updateWorldTransform();
    // Physics starts from the first pose an animation gives, not from the setup pose.
    resetPhysics();
}

void Skeleton::updateActive() {
    // Tells whether any worn skin has the index in the list that the member pointer picks, so one
    // lambda serves bones and all four kinds of constraint.
    const auto listed = [&](const std::vector<int>& (Skin::*list)() const, std::size_t index) {
        return std::any_of(skins_.begin(), skins_.end(), [&](const Skin* skin) {
            const std::vector<int>& members = (skin->*list)();
            return std::find(members.begin(), members.end(), static_cast<int>(index)) != members.end();
        });
    };
    // A bone a skin lists brings the bones it hangs from with it.
    std::vector<char> brought(bones_.size());
    // Going backwards meets children before their parents, so a mark climbs from a listed bone to
    // its root in a single pass.
    for (std::size_t i = bones_.size(); i-- > 0;) {
        const Bone& bone = bones_[i];
        if (!brought[i] && !listed(&Skin::getBones, i)) continue;
        if (const Bone* parent = bone.getParent()) brought[static_cast<std::size_t>(parent->getData().index)] = 1;
        brought[i] = 1;
    }
    // Going forwards, the parent's flag is settled before its children read it, so an inactive
    // bone switches off everything below it.
    for (Bone& bone : bones_) {
        const BoneData& data = bone.getData();
        const bool parentActive = !bone.getParent() || bone.getParent()->isActive();
        bone.setActive(parentActive && (!data.skinRequired || brought[static_cast<std::size_t>(data.index)]));
    }
    // A constraint also rests while what it follows is not posed.
    const auto posed = [&](int bone) { return bones_[static_cast<std::size_t>(bone)].isActive(); };
    for (std::size_t i = 0; i < ikConstraints_.size(); ++i) {
        const IkConstraintData& data = ikConstraints_[i].getData();
        ikConstraints_[i].setActive(posed(data.target) && (!data.skinRequired || listed(&Skin::getIkConstraints, i)));
    }
    for (std::size_t i = 0; i < transformConstraints_.size(); ++i) {
        const TransformConstraintData& data = transformConstraints_[i].getData();
        transformConstraints_[i].setActive(posed(data.target) &&
                                           (!data.skinRequired || listed(&Skin::getTransformConstraints, i)));
    }
    for (std::size_t i = 0; i < pathConstraints_.size(); ++i) {
        const PathConstraintData& data = pathConstraints_[i].getData();
        pathConstraints_[i].setActive(slots_[static_cast<std::size_t>(data.slot)].getBone().isActive() &&
                                      (!data.skinRequired || listed(&Skin::getPathConstraints, i)));
    }
    for (std::size_t i = 0; i < physicsConstraints_.size(); ++i) {
        PhysicsConstraint& physics = physicsConstraints_[i];
        physics.setActive(physics.getBones()[0]->isActive() &&
                          (!physics.getData().skinRequired || listed(&Skin::getPhysicsConstraints, i)));
    }
}

Bone* Skeleton::findBone(const std::string& name) {
    const BoneData* bone = data_->findBone(name);
    return bone ? &bones_[static_cast<std::size_t>(bone->index)] : nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    const SlotData* slot = data_->findSlot(name);
    return slot ? &slots_[static_cast<std::size_t>(slot->index)] : nullptr;
}

bool Skeleton::setSkin(const std::string& name) {
    return setSkins({name});
}

bool Skeleton::setSkins(const std::vector<std::string>& names) {
    // Names are gathered in a local list first, so an unknown one returns before the worn skins
    // change.
    std::vector<const Skin*> skins;
    for (const std::string& name : names) {
        const Skin* skin = data_->findSkin(name);
        if (!skin) {
            engine::log("Skeleton: %s has no skin %s", data_->getName().c_str(), name.c_str());
            return false;
        }
        skins.push_back(skin);
    }
    skins_ = std::move(skins);
    // Both steps read skins_, so they come after the new list is in place.
    updateActive();
    setSlotsToSetupPose();
    return true;
}

const Attachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    for (auto skin = skins_.rbegin(); skin != skins_.rend(); ++skin) {
        if (const Attachment* attachment = (*skin)->getAttachment(slot, name)) return attachment;
    }
    return defaultSkin_ ? defaultSkin_->getAttachment(slot, name) : nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) bone.setToSetupPose();
    for (const ConstraintStep& step : constraintSteps_) step.constraint->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // The draw order is filled again in the data's order, which undoes any reordering.
    drawOrder_.clear();
    for (Slot& slot : slots_) {
        const SlotData& data = slot.getData();
        slot.getColor() = data.color;
        slot.getDarkColor() = data.darkColor.value_or(Color{0, 0, 0, 1});
        slot.getDeform().clear();
        slot.setSequenceFrame(-1);
        // The name is looked up through the worn skins, so the same setup name can give another
        // picture after setSkins. An empty name shows nothing.
        slot.setAttachment(data.attachment.empty() ? nullptr : getAttachment(data.index, data.attachment));
        drawOrder_.push_back(&slot);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) {
        if (!bone.isActive()) continue;
        // The applied pose is set from the bone's pose again on each call, before any constraint
        // runs.
        bone.setAppliedPose(bone.getPose());
        bone.updateWorldTransform();
    }
    for (const ConstraintStep& step : constraintSteps_) {
        if (!step.constraint->isActive()) continue;
        step.constraint->apply();
        // Followers were gathered parents first, so each one finds its parent's transform already
        // brought up to date.
        for (Bone* follower : step.followers) {
            if (follower->isActive()) follower->updateWorldTransform();
        }
    }
}

void Skeleton::resetPhysics() {
    for (PhysicsConstraint& physics : physicsConstraints_) physics.reset();
}

engine::Rect Skeleton::getBounds() const {
    // The box starts inside out, so the first vertex sets all four sides. If no vertex is met,
    // minX stays above maxX, which the test at the end uses.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    std::vector<engine::Vec2> vertices;
    for (const Slot* slot : drawOrder_) {
        const Attachment* attachment = slot->getAttachment();
        // What draws nothing (a clipping polygon) has no part in the box.
        if (!attachment || !slot->getBone().isActive() || attachment->getTriangles().empty()) continue;
        attachment->computeWorldVertices(*this, *slot, vertices);
        for (const engine::Vec2& v : vertices) {
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
            maxX = std::max(maxX, v.x);
            maxY = std::max(maxY, v.y);
        }
    }
    if (minX > maxX) return {position_.x, position_.y, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace spine
