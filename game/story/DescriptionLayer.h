#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

#include <string>

class AnimationLayer;
class Language;

// The panel a page opens with: the story's title and the page's text on a scroll that
// slides in from the side while the page moves aside. Nothing on screen takes touches
// while it slides in; afterwards a tap anywhere closes it (a drag on the text scrolls
// it), once the page is ready to slide back.
class DescriptionLayer : public engine::Layer {
public:
    // `pageLayer` is the page beside the panel: the panel closes only when it is ready
    // to slide back, and slides it back. `edgeClearance` is the width the overlay's
    // arrows take at the screen's edges; the text keeps clear of it.
    static DescriptionLayer* createWith(Language& language, int story, int page, AnimationLayer* pageLayer,
                                        float edgeClearance = 0);
    using Layer::init;
    bool init(int story, int page, AnimationLayer* pageLayer, float edgeClearance);

    // The name of the label that shows the page's text.
    static constexpr const char* TEXT_NAME = "descriptionText";

    // The page's text, "" when the story's texts lack it.
    static std::string loadDescription(Language& language, int story, int page);
    // The file of the page's narration ("%d_%d_sound" of the story's texts), "" when
    // the texts lack it.
    static std::string loadNarration(Language& language, int story, int page);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Slides the panel away and the page back, once, when the page is ready for it.
    void close();
    void activeEventDispatcher();
    void closeDescriptionCallback();

private:
    explicit DescriptionLayer(Language& language);

    Language& language_;
    bool rightToLeft_ = false;
    float backgroundWidth_ = 0;
    bool closing_ = false;
    // Input is off from entering until the slide-in ends.
    bool holdingInput_ = false;
    engine::LayerColor* dimming_ = nullptr;
    engine::RefPtr<AnimationLayer> pageLayer_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
