/*
 * Plays a skeleton's animations inside a scene graph node and turns the posed attachments into
 * textured geometry. Both ways of creating a node end in adopt(), which must succeed before the
 * node is played, updated or drawn, because those methods use skeleton_ and state_ without a
 * check. update() moves the state, applies it to the skeleton and then recomputes the world
 * transforms; draw() reads that pose slot by slot. The vertex buffers and the clipper are members
 * shared by the slots: drawSlot() refills the buffers, while clipping carries over from one slot
 * to the next.
 */
#include "spine/SkeletonNode.h"

#include "spine/Atlas.h"
#include "spine/Attachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/SkeletonJson.h"

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

constexpr unsigned int kOne = 1;
constexpr unsigned int kOneMinusSrcColor = 0x0301;
constexpr unsigned int kDstColor = 0x0306;

// Premultiplied alpha changes the source factor of Normal and Additive only. Multiply weights the
// picture by the colour already on screen, and Screen weights the screen by one minus the
// picture's colour.
engine::BlendFunc blendFor(BlendMode mode, bool premultipliedAlpha) {
    // A premultiplied picture's colour is already weighted by its alpha.
    const unsigned int source = premultipliedAlpha ? kOne : engine::BlendFunc::ALPHA.src;
    switch (mode) {
    case BlendMode::Normal: return {source, engine::BlendFunc::ALPHA.dst};
    case BlendMode::Additive: return {source, engine::BlendFunc::ADDITIVE.dst};
    case BlendMode::Multiply: return {kDstColor, engine::BlendFunc::ALPHA.dst};
    case BlendMode::Screen: return {kOne, kOneMinusSrcColor};
    }
    // Reached only when mode holds a value outside the four cases.
    return engine::BlendFunc::ALPHA;
}

// Clamps before the cast, because a byte would wrap: 1.2 gives 255 here, whereas 1.2 * 255 = 306
// would end as 50. Rounding makes 0.5 (127.5) become 128.
std::uint8_t toByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.f, 1.f) * 255));
}

} // namespace

// The return type is deduced from the change, void included, so this definition has to stay above
// its first use.
template <typename Change>
decltype(auto) SkeletonNode::keepingAlive(Change change) {
    // A listener may remove this node from its parent, which may be its last owner.
    const engine::RefPtr<SkeletonNode> keepAlive(this);
    return change();
}

SkeletonNode* SkeletonNode::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto* node = new SkeletonNode();
    // A node that failed to load was never handed out, so it is released here.
    if (!node->initWithJsonFile(jsonFile, atlasFile, scale)) {
        node->release();
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool SkeletonNode::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    // The atlas lives only until this function returns, while the skeleton data read with it stays
    // with the node.
    const std::unique_ptr<Atlas> atlas = Atlas::createFromFile(atlasFile);
    if (!atlas) return false;
    // A null result from the reader needs no check here, as adopt() turns it into false.
    return adopt(SkeletonJson(*atlas, scale).readFile(jsonFile));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    auto* node = new SkeletonNode();
    if (!node->initWithData(std::move(data))) {
        node->release();
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool SkeletonNode::initWithData(std::shared_ptr<const SkeletonData> data) {
    return Node::init() && adopt(std::move(data));
}

// The skeleton and the state are built from the same data_, which is declared before them and so
// is destroyed after them. The update is scheduled last, once everything it touches exists.
bool SkeletonNode::adopt(std::shared_ptr<const SkeletonData> data) {
    if (!data) return false;
    data_ = std::move(data);
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    tintBlack_ = std::any_of(data_->getSlots().begin(), data_->getSlots().end(),
                             [](const SlotData& slot) { return slot.darkColor.has_value(); });
    scheduleUpdate();
    return true;
}

SkeletonNode::~SkeletonNode() = default;

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return keepingAlive([&] { return state_->setAnimation(track, name, loop); });
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return keepingAlive([&] { return state_->addAnimation(track, name, loop, delay); });
}

TrackEntry* SkeletonNode::getCurrent(int track) const {
    return state_->getCurrent(track);
}

void SkeletonNode::clearTrack(int track) {
    keepingAlive([&] { state_->clearTrack(track); });
}

void SkeletonNode::clearTracks() {
    keepingAlive([&] { state_->clearTracks(); });
}

const Animation* SkeletonNode::findAnimation(const std::string& name) const {
    return data_->findAnimation(name);
}

bool SkeletonNode::setSkin(const std::string& name) {
    return skeleton_->setSkin(name);
}

bool SkeletonNode::setSkins(const std::vector<std::string>& names) {
    return skeleton_->setSkins(names);
}

void SkeletonNode::setTimeScale(float scale) {
    state_->setTimeScale(scale);
}

float SkeletonNode::getTimeScale() const {
    return state_->getTimeScale();
}

void SkeletonNode::setStartListener(AnimationState::EntryListener listener) {
    state_->setStartListener(std::move(listener));
}

void SkeletonNode::setEndListener(AnimationState::EntryListener listener) {
    state_->setEndListener(std::move(listener));
}

void SkeletonNode::setCompleteListener(AnimationState::EntryListener listener) {
    state_->setCompleteListener(std::move(listener));
}

void SkeletonNode::setEventListener(AnimationState::EventListener listener) {
    state_->setEventListener(std::move(listener));
}

engine::Rect SkeletonNode::getSkeletonBoundingBox() const {
    return getNodeToParentTransform().apply(skeleton_->getBounds());
}

void SkeletonNode::update(float dt) {
    // A listener called in here may drop the node's last owner, and the remaining steps would then
    // use a destroyed skeleton. The order matters too: time moves before the keys are applied, so
    // the pose shows the new time, and world transforms come last because they follow from the
    // posed bones.
    keepingAlive([&] {
        state_->update(dt);
        skeleton_->update(dt);
        state_->apply(*skeleton_);
        skeleton_->updateWorldTransform();
    });
}

void SkeletonNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform) {
    const engine::Color3B& tint = getDisplayedColor();
    const Color nodeColor{tint.r / 255.f, tint.g / 255.f, tint.b / 255.f, getDisplayedOpacity() / 255.f};
    // While no program is found, each draw looks again; once found it is kept.
    if (tintBlack_ && !tintBlackProgram_) {
        if (engine::GLProgram* program = engine::GLProgramCache::getInstance()->getGLProgram(
                engine::GLProgramCache::POSITION_TEXTURE_COLOR_TINT_BLACK_NO_MVP)) {
            tintBlackProgram_ = engine::GLProgramState::getOrCreateWithGLProgram(program);
        }
    }
    // The slot that ends the clipping polygon in force, -1 while none is.
    int clipEnd = -1;
    for (const Slot* slot : skeleton_->getDrawOrder()) {
        drawSlot(*slot, nodeColor, renderer, transform, clipEnd);
        // Tested after the slot is drawn, so the end slot itself is still clipped. The test sits
        // here and not in drawSlot(), which returns early for slots that show nothing but may
        // still be the end slot.
        if (clipper_.isClipping() && slot->getData().index == clipEnd) clipper_.stop();
    }
    // The end slot may come earlier in the draw order than the clipping slot; without this stop
    // the polygon would still clip the next frame.
    clipper_.stop();
}

void SkeletonNode::drawSlot(const Slot& slot, const Color& nodeColor, engine::Renderer* renderer,
                            const engine::AffineTransform& transform, int& clipEnd) {
    const Attachment* attachment = slot.getAttachment();
    // This comes before the clipping case, so a clipping polygon on an inactive bone does not
    // start.
    if (!attachment || !slot.getBone().isActive()) return;
    if (const auto* clipping = dynamic_cast<const ClippingAttachment*>(attachment)) {
        clipping->computeWorldVertices(*skeleton_, slot, positions_);
        // clipEnd changes only when the clipper accepts the polygon; otherwise the end slot in
        // force stays.
        if (clipper_.start(positions_)) clipEnd = clipping->getEndSlot();
        return;
    }
    const Attachment& shown = attachment->shownFor(slot);
    // Paths and bounding boxes draw nothing.
    if (shown.getTriangles().empty()) return;
    // The factors multiply per channel: a node at alpha 0.5 and a slot at 0.5 give 0.25. A fully
    // transparent result leaves before any vertices are computed.
    Color color = nodeColor * slot.getColor() * shown.getColor();
    if (color.a <= 0) return;
    const bool premultiplied = shown.isPremultipliedAlpha();
    // Black is tinted to the slot's dark colour, under the node's own tint; alpha has
    // no part in it (the light colour's alpha stands for both).
    Color dark{0, 0, 0, 1};
    if (slot.getData().darkColor) {
        const Color& slotDark = slot.getDarkColor();
        dark = {slotDark.r * nodeColor.r, slotDark.g * nodeColor.g, slotDark.b * nodeColor.b, 1};
    }
    // The source factor is then one for Normal and Additive, so the blend no longer applies alpha
    // and the tint has to carry it: {1, 0.5, 0, 0.5} becomes {0.5, 0.25, 0, 0.5}.
    if (premultiplied) {
        color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
        dark = {dark.r * color.a, dark.g * color.a, dark.b * color.a, 1};
    }
    const engine::Color4B vertexColor{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    // The dark colour's alpha tells the program whether the picture is premultiplied.
    const engine::Color4B vertexDark{toByte(dark.r), toByte(dark.g), toByte(dark.b),
                                     static_cast<std::uint8_t>(premultiplied ? 255 : 0)};

    shown.computeWorldVertices(*skeleton_, slot, positions_);
    // Pointers let the unclipped case use the attachment's own lists without copying; clipping
    // redirects all three together, since the triangles index the points and the coordinates
    // alike.
    const std::vector<engine::Vec2>* points = &positions_;
    const std::vector<engine::Vec2>* textureCoords = &shown.getTextureCoords();
    const std::vector<std::uint16_t>* triangles = &shown.getTriangles();
    // Clipping runs in skeleton space, where the polygon was computed too; the node's transform is
    // applied only afterwards.
    if (clipper_.isClipping()) {
        clipper_.clip(positions_, *textureCoords, *triangles, clippedPositions_, clippedCoords_, clippedTriangles_);
        points = &clippedPositions_;
        textureCoords = &clippedCoords_;
        triangles = &clippedTriangles_;
        if (triangles->empty()) return;
    }
    vertices_.clear();
    for (std::size_t i = 0; i < points->size(); ++i) {
        vertices_.push_back({transform.apply((*points)[i]), vertexColor, (*textureCoords)[i], vertexDark});
    }
    const engine::BlendFunc blend = blendFor(slot.getData().blend, premultiplied);
    // A whole region goes as a quad, which the renderer may draw over its picture's
    // visible areas alone.
    if (!clipper_.isClipping() && dynamic_cast<const RegionAttachment*>(&shown)) {
        // The region's corners: bottom-left, bottom-right, top-right, top-left.
        const engine::Quad quad{vertices_[0], vertices_[1], vertices_[3], vertices_[2]};
        // The quad wants top-left before top-right, hence indices 3 and 2 swapped above. A clipped
        // region may have other corners, so it goes as triangles.
        renderer->addQuads(shown.getTexture(), tintBlackProgram_.get(), blend, &quad, 1, getGlobalZOrder());
        return;
    }
    // vertices_ is refilled for the next slot, so these pointers show this slot's data only until
    // then.
    renderer->addTriangles(shown.getTexture(), tintBlackProgram_.get(), blend,
                           vertices_.data(), vertices_.size(), triangles->data(), triangles->size(), getGlobalZOrder());
}

} // namespace spine
