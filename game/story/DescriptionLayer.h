#pragma once

#include "app/StoreKeys.h"
#include "story/PageDefinition.h"

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/InputHold.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

#include <functional>
#include <optional>
#include <string>

class AnimationLayer;
class GameSession;
class Language;

namespace engine {
class Label;
class Scale9Sprite;
namespace ui {
class ScrollView;
}
} // namespace engine

// The panel a page opens with: the story's title and the page's text on a scroll that
// slides in from the side while the page moves aside. Nothing on screen takes touches
// while it slides in; afterwards a tap anywhere closes it (a drag on the text scrolls
// it), once the page is ready to slide back.
//
// Reading along: when the page's narration has word timings and "ReadAlong" is on, the
// word being said is lit (its glyphs in another colour over a soft shape) as the sound
// goes, and a tap on a word plays that word alone, the narration pausing meanwhile.
class DescriptionLayer : public engine::Layer {
public:
    // `pageLayer` is the page beside the panel: the panel closes only when it is ready
    // to slide back, and slides it back. `edgeClearance` is the width the overlay's
    // arrows take at the screen's edges; the text keeps clear of it.
    static DescriptionLayer* createWith(GameSession& session, int story, int page, AnimationLayer* pageLayer,
                                        float edgeClearance = 0);
    using Layer::init;
    bool init(int story, int page, AnimationLayer* pageLayer, float edgeClearance);

    // The names of the labels that show the page's text and the story's title, and of
    // the node holding the shapes behind the lit word (one a line the word stands on).
    static constexpr const char* TEXT_NAME = "descriptionText";
    static constexpr const char* TITLE_NAME = "descriptionTitle";
    static constexpr const char* HIGHLIGHT_NAME = "readAlongHighlight";
    // The setting (1 on, 0 off; on when absent).
    static constexpr const char* READ_ALONG_KEY = StoreKeys::READ_ALONG;
    // The colours of the lit word and of the shape behind it.
    static constexpr engine::Color4B LIT_TEXT_COLOR{22, 30, 66, 255};
    static constexpr engine::Color3B LIT_SHAPE_COLOR{255, 211, 92};

    // Where the narration is, in seconds into its sound; none once it has ended (or
    // never played). Paused, it stays where it is.
    using NarrationClock = std::function<std::optional<double>()>;
    // By default the panel follows the page's narration as the audio engine plays it.
    void setNarrationClock(NarrationClock clock);
    // The page's word timings (empty without a timing file, or with reading along off)
    // and the word lit now, if any.
    const std::vector<WordTiming>& getWordTimings() const { return timings_; }
    const WordTiming* getLitWord() const;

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

    void update(float dt) override;

private:
    explicit DescriptionLayer(GameSession& session);

    GameSession& session_;
    bool rightToLeft_ = false;
    float backgroundWidth_ = 0;
    bool closing_ = false;
    // Input is held from entering until the slide-in ends.
    std::optional<engine::InputHold> inputHold_;
    engine::LayerColor* dimming_ = nullptr;
    engine::RefPtr<AnimationLayer> pageLayer_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;

    // Reading along.
    void setUpReadAlong(int story, const std::string& narration, const std::string& text);
    // The word under a point of the screen, if any.
    std::optional<std::size_t> wordAt(engine::Vec2 world) const;
    // Plays the word alone, pausing the narration until it has been said.
    void playWord(std::size_t index);
    void light(std::optional<std::size_t> index);
    void keepInView(std::size_t index);
    void endWord();

    std::string narrationFile_;
    std::vector<WordTiming> timings_;
    NarrationClock clock_;
    engine::Label* text_ = nullptr;
    engine::ui::ScrollView* textView_ = nullptr;
    engine::Node* highlight_ = nullptr;
    // Made once, so that lighting a word allocates nothing: each word's glyph boxes in
    // the text's space (the text never changes), the shape's picture, and the pieces of
    // it behind the lit word (as many as a word has taken lines so far; those it does
    // not take now are hidden).
    std::vector<std::vector<engine::Rect>> wordBoxes_;
    engine::RefPtr<engine::Texture2D> shape_;
    std::vector<engine::Scale9Sprite*> pieces_;
    std::optional<std::size_t> lit_;
    // The word played on its own after a tap, and whether the narration waits for it.
    int wordSound_ = -1;
    std::size_t tappedWord_ = 0;
    int pausedNarration_ = -1;
};
