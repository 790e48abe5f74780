#pragma once

#include "core/DialogLayer.h"
#include "stage/TumbnailStory.h"

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

#include <set>
#include <vector>

// The quick-access story browser over the stage map: the seven stories as thumbnails
// on two swipeable pages that run the reading way (right to left in Persian and
// Arabic, opening at the rightmost page). A tap opens a story that is here in the
// current language, or starts the download of what it lacks and shows the progress
// on its thumbnail.
// Opened (as the menu dialog "Shortcut" on the stage layer) by the stage's
// quick-access button and the main menu; every touch its widgets do not take closes
// it, and so does the back key.
class Shortcut : public DialogLayer {
public:
    static Shortcut* create(GameSession& session);
    // Opens a new browser on the stage layer, as the menu and the map both do.
    static void open(GameSession& session, engine::Node* stageLayer);
    bool init() override;

    void touchEventStory(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void pageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    void scrollTabsUpdate();
    // Stops the thumbnails' actions, as the browser leaves for a story.
    void unscheduleTumbnailStory();

    const std::vector<TumbnailStory*>& getThumbnails() const { return thumbnails_; }
    engine::ui::PageView* getPageView() const { return pageView_; }

    static constexpr const char* NAME = "Shortcut";
    static constexpr int LEFT_ARROW_TAG = 100;
    static constexpr int RIGHT_ARROW_TAG = 101;
    static constexpr int STORIES = 7;
    static constexpr int PER_PAGE = 4;
    static constexpr float DIALOG_WIDTH = 1115;
    static constexpr float DIALOG_HEIGHT = 395;
    static constexpr float PAGE_WIDTH = 1030;
    static constexpr float PAGE_HEIGHT = 300;
    static constexpr float THUMB_WIDTH = 196;
    static constexpr float THUMB_HEIGHT = 198;
    static constexpr float SLOT_WIDTH = THUMB_WIDTH + 30;
    static constexpr float DOT_STEP = 24;

private:
    explicit Shortcut(GameSession& session);
    void addThumbnails(const std::vector<int>& storyCounts);
    void addPages();
    void addPageIndicator();
    void addArrows();
    void turnPage(int step);
    // The number of sub-stories of each story, from the stage map's launchers.
    static std::vector<int> readStoryCounts();
    // A toast with the reason when a download started from here has failed.
    void tellFailure(int story);

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    engine::ui::Layout* dialog_ = nullptr;
    engine::ui::PageView* pageView_ = nullptr;
    std::vector<TumbnailStory*> thumbnails_;
    std::vector<int> storyCounts_;
    std::vector<engine::ui::ImageView*> dots_;
    engine::ui::ImageView* pageBar_ = nullptr;
    float firstDotX_ = 0;
    // Stories whose download a tap here started and that have not ended yet.
    std::set<int> started_;
    StoryCatalogue::Subscription subscription_;
};
