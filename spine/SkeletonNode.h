#pragma once

#include "spine/AnimationState.h"
#include "spine/Clipper.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/TrackEntry.h"

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace spine {

// A skeleton with its animation state in the scene graph. The skeleton's own
// coordinates are the node's; the node advances its animations every frame and draws
// the attachments in draw order, tinted by the slots and by its displayed colour and
// opacity. A skeleton with a two-colour slot draws every slot with the tint-black
// program, so that its attachments still share draw calls.
class SkeletonNode : public engine::Node {
public:
    // Loads the atlas, then the skeleton file with its pictures, lengths and positions
    // scaled by `scale`; autoreleased. Null (logged) when either cannot be read.
    static SkeletonNode* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                            float scale = 1);
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // A node over skeleton data that is already read, shared with other nodes.
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);
    bool initWithData(std::shared_ptr<const SkeletonData> data);

    // Animations on tracks, as AnimationState does them: null (logged) for an unknown name.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Null when the track plays nothing.
    TrackEntry* getCurrent(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();
    // Null when the skeleton has no animation of that name.
    const Animation* findAnimation(const std::string& name) const;
    bool setSkin(const std::string& name);
    // Skins worn together, as Skeleton::setSkins combines them.
    bool setSkins(const std::vector<std::string>& names);
    void setTimeScale(float scale);
    float getTimeScale() const;

    void setStartListener(AnimationState::EntryListener listener);
    void setEndListener(AnimationState::EntryListener listener);
    void setCompleteListener(AnimationState::EntryListener listener);
    void setEventListener(AnimationState::EventListener listener);

    const SkeletonData* getSkeletonData() const { return data_.get(); }
    Skeleton* getSkeleton() const { return skeleton_.get(); }
    AnimationState* getState() const { return state_.get(); }

    // The box around the posed skeleton's attachments in the parent's space (the node's
    // content box, which Node::getBoundingBox gives, is empty).
    engine::Rect getSkeletonBoundingBox() const;

    // Advances the animations by dt seconds and poses the skeleton; 0 only re-poses it.
    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;

protected:
    ~SkeletonNode() override;

private:
    // Draws one slot's attachment, clipped by the polygon in force; a clipping polygon
    // comes into force instead, until its end slot (`clipEnd`).
    void drawSlot(const Slot& slot, const Color& nodeColor, engine::Renderer* renderer,
                  const engine::AffineTransform& transform, int& clipEnd);
    // Poses a skeleton of the data and plays it from the next frame; false for none.
    bool adopt(std::shared_ptr<const SkeletonData> data);
    // Runs a change to the animation state, which may call the listeners.
    template <typename Change>
    decltype(auto) keepingAlive(Change change);

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<engine::Vec2> positions_;
    std::vector<engine::Vertex> vertices_;
    // Some slot of the data tints black (its "dark" colour).
    bool tintBlack_ = false;
    // The tint-black program, found on first draw; null without GL, and the slots' dark
    // colours are then not drawn.
    engine::RefPtr<engine::GLProgramState> tintBlackProgram_;
    Clipper clipper_;
    std::vector<engine::Vec2> clippedPositions_;
    std::vector<engine::Vec2> clippedCoords_;
    std::vector<std::uint16_t> clippedTriangles_;
};

} // namespace spine
