#pragma once

#include "spine/Attachment.h"

#include <array>

namespace spine {

// A picture placed on its slot's bone: its centre at (x, y) in bone space, turned by
// `rotation` degrees and sized width × height times the scale.
class RegionAttachment : public Attachment {
public:
    struct Placement {
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
        float width = 0;
        float height = 0;
    };

    RegionAttachment(std::string name, const AtlasRegion& region, Color color, const Placement& placement);

    // Corners in the bone's space: bottom-left, bottom-right, top-right, top-left.
    const std::array<engine::Vec2, 4>& getCorners() const { return corners_; }

    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                              std::vector<engine::Vec2>& vertices) const override;

private:
    std::array<engine::Vec2, 4> corners_;
};

} // namespace spine
