#pragma once

#include "content/StoryCatalogue.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/InputHold.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class LayerColor;
namespace ui {
class ImageView;
class Layout;
class LoadingBar;
class PageView;
class Text;
} // namespace ui
} // namespace engine

class ButtonTTF;
class GameSession;

// The pop-up a story launcher opens: it flies out of the launcher with the story's
// picture, its title ribbon, stars for how often it was read, the pages of its
// scripture references and one big button that downloads the story or its language
// pack, shows the download under way, or starts reading. It follows what the story
// catalogue says of the story: after a failed download the button offers "try again"
// and a line under it says what happened. A touch outside it or the back key flies it
// back into the launcher. Input is off while it flies. Its stars, its references and
// its download bar run the reading way: right to left in Persian and Arabic.
class StoryIntro : public engine::Layer {
public:
    // The only kind of opening: from a launcher, which shows again once the intro closes.
    static constexpr int FROM_LAUNCHER = 1;
    static constexpr int BACKDROP_TAG = 1000;
    static constexpr std::uint8_t BACKDROP_OPACITY = 150;
    static constexpr std::uint8_t ARROW_DIM = 50;
    static constexpr std::uint8_t ARROW_SINGLE_PAGE = 55;
    static constexpr std::uint8_t ARROW_BRIGHT = 255;
    static constexpr float FLY_SECONDS = 1;
    // The text under the button that says why the last download failed.
    static constexpr const char* MESSAGE_NAME = "introMessage";

    // The two reference lists hold one entry per page. Null when the dialog picture is
    // missing.
    static StoryIntro* create(GameSession& session, int type, engine::ui::Button* launcher, int story, int subStoryCount,
                              engine::Vec2 launcherPosition, const std::string& title,
                              const std::vector<std::string>& surahReferences,
                              const std::vector<std::string>& ayatReferences, float scrollX);

    void startAnimation();
    void backStartAnimation();
    void touchEventStartReading(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void touchEventLeft(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void touchEventRight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void pageViewEvent();
    // The translation key of the line that says why a download failed.
    static const char* failureMessage(StoryFailure failure);
    // The story's download percentage; with `start`, what the story lacks in the
    // current language is fetched when the catalogue offers it.
    int startDownload(bool start, int story, int subStoryCount);
    // The narration file of the story's part, from its language pack.
    std::string loadNarration(int story, int part) const;
    void startNarration();
    void activeEventDispatcher();

    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    const std::string& getTitle() const { return title_; }
    int getStory() const { return story_; }

private:
    explicit StoryIntro(GameSession& session) : session_(session) {}
    bool build();
    void addStars();
    void addReferences();
    void addButton();
    // Turns the references a page left (-1) or right (+1), where there is one.
    void turnReferences(int step);
    // Each arrow bright where it has a page to go to, dimmed where it has none.
    void showArrows();
    void addBar();
    void removeBar();
    void setButtonTitle(const std::string& key);
    // The button, the bar and the message as the catalogue has the story now.
    void showAvailability();
    void showMessage(const std::string& key);
    void startReading();
    static engine::Vec2 centreOf(const engine::Node* node);

    GameSession& session_;
    int type_ = FROM_LAUNCHER;
    engine::RefPtr<engine::ui::Button> launcher_;
    int story_ = 0;
    int subStoryCount_ = 0;
    engine::Vec2 launcherPosition_;
    float scrollX_ = 0;
    std::string title_;
    std::vector<std::string> surahs_;
    std::vector<std::string> verses_;

    engine::ui::Layout* dialog_ = nullptr;
    engine::ui::ImageView* picture_ = nullptr;
    engine::ui::ImageView* ribbon_ = nullptr;
    engine::ui::PageView* pages_ = nullptr;
    engine::ui::Layout* leftArrow_ = nullptr;
    engine::ui::Layout* rightArrow_ = nullptr;
    ButtonTTF* button_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::Node* barBackground_ = nullptr;
    engine::LayerColor* backdrop_ = nullptr;
    engine::ui::Text* message_ = nullptr;
    int percentage_ = 0;
    StoryCatalogue::Subscription subscription_;
    bool closing_ = false;
    // Input is held while the intro flies out or back, and from the start of reading
    // until the intro goes with the map.
    std::optional<engine::InputHold> inputHold_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
