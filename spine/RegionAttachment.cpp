/*
 * Turns a placed atlas picture into a textured quad. The constructor works out the four corners in
 * bone space and their texture coordinates once; computeWorldVertices then only passes the corners
 * through the bone's current world transform. Corners, texture coordinates and triangle indices
 * share one order, so a change to one of them must be made in all three.
 */
#include "spine/RegionAttachment.h"

#include "spine/Angle.h"
#include "spine/Bone.h"
#include "spine/Slot.h"

namespace spine {

RegionAttachment::RegionAttachment(std::string name, const AtlasRegion& region, Color color,
                                   const Placement& placement)
    : Attachment(std::move(name), region, color) {
    // The packer may have cut the picture's transparent margins: only what is left is
    // drawn, at its place within the full picture.
    const float originalWidth = static_cast<float>(region.originalWidth);
    const float originalHeight = static_cast<float>(region.originalHeight);
    // A picture without a size gives 0 here instead of a division by zero, and the quad shrinks to
    // nothing along that axis.
    const float perPixelX = originalWidth > 0 ? placement.width / originalWidth : 0;
    const float perPixelY = originalHeight > 0 ? placement.height / originalHeight : 0;
    // Placed 200 wide, a 100-pixel picture has 2 units per pixel; a region 60 pixels wide at
    // offset 10 runs from -100 + 20 = -80 to -80 + 120 = 40.
    const float left = -placement.width / 2 + static_cast<float>(region.offsetX) * perPixelX;
    const float bottom = -placement.height / 2 + static_cast<float>(region.offsetY) * perPixelY;
    const float right = left + static_cast<float>(region.width) * perPixelX;
    const float top = bottom + static_cast<float>(region.height) * perPixelY;

    const float radians = angle::toRadians(placement.rotation);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const auto place = [&](float x, float y) {
        // Scaling before the turn stretches the picture along its own axes; the position is added
        // last, so neither changes it.
        x *= placement.scaleX;
        y *= placement.scaleY;
        return engine::Vec2(placement.x + x * cosine - y * sine, placement.y + x * sine + y * cosine);
    };
    corners_ = {place(left, bottom), place(right, bottom), place(right, top), place(left, top)};

    // The same corners as fractions of the full picture, from its top-left.
    const auto fraction = [&](float x, float y) {
        const float s = perPixelX > 0 ? (x + placement.width / 2) / placement.width : 0;
        // Corners run y up but the picture's fractions run down from its top, hence the 1 - ....
        const float t = perPixelY > 0 ? 1 - (y + placement.height / 2) / placement.height : 0;
        return region.textureCoords(s, t);
    };
    textureCoords_ = {fraction(left, bottom), fraction(right, bottom), fraction(right, top), fraction(left, top)};
    triangles_ = {0, 1, 2, 2, 3, 0};
}

void RegionAttachment::computeWorldVertices(const Skeleton&, const Slot& slot,
                                            std::vector<engine::Vec2>& vertices) const {
    const engine::AffineTransform& world = slot.getBone().getWorldTransform();
    vertices.clear();
    for (const engine::Vec2& corner : corners_) vertices.push_back(world.apply(corner));
}

} // namespace spine
