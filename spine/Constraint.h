#pragma once

#include <vector>

namespace spine {

class Bone;

// Something that adjusts bones after the pose is computed, in the skeleton's
// constraint order.
class Constraint {
public:
    virtual ~Constraint() = default;
    virtual int getOrder() const = 0;
    // The bones whose world transforms it changes.
    virtual const std::vector<Bone*>& getBones() const = 0;
    // Settings that animations key go back to the setup's.
    virtual void setToSetupPose() = 0;
    virtual void apply() = 0;

    // False while the constraint belongs to a skin that is not shown.
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

private:
    bool active_ = true;
};

} // namespace spine
