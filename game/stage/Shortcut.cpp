/*
 * Builds the story browser once in init, then reacts to touches, page turns and download news. The
 * build order matters: the sub-story counts feed the thumbnails, the thumbnails must exist before
 * the pages take them in, and the page marks read the current index of the finished page view. A
 * story's number links the parts: its thumbnail carries it as tag, and number minus one indexes
 * both storyCounts_ and thumbnails_. A tap either starts a download and stays in the browser, or
 * saves the map's position in the config and replaces the scene.
 */
#include "stage/Shortcut.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/Language.h"
#include "core/Toast.h"
#include "stage/StageMap.h"
#include "stage/StageScene.h"
#include "stage/StoryIntro.h"
#include "story/StoryScene.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

// Filled by a lambda called on the spot, so the style can be const although it is set field by
// field. Fields not set here keep their DialogStyle defaults.
const DialogStyle SHORTCUT_STYLE = [] {
    DialogStyle style;
    style.family = DialogFamily::Menu;
    style.backdropFade = 1.0f;
    style.backdropCascades = true;
    style.returnsInputToOpener = true;
    return style;
}();

constexpr const char* STAGE_MAP = "stage/1/stage.tmx";
constexpr int TOAST_Z_ORDER = 100;
constexpr float ARROW_TURN_SECONDS = 1.0f;
constexpr float TITLE_Y = 60;
constexpr float TITLE_HEIGHT = 84;
const engine::Color4B TITLE_COLOUR{100, 100, 100, 255};

// The centre anchor makes setPosition mean the middle of the layout. Opacity has to cascade at
// every level from the browser down to a thumbnail, since one node without it would keep its
// children opaque during a fade.
engine::ui::Layout* centredLayout(const engine::Size& size) {
    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setContentSize(size);
    layout->setCascadeOpacityEnabled(true);
    return layout;
}

} // namespace

Shortcut::Shortcut(GameSession& session) : DialogLayer(session, SHORTCUT_STYLE) {}

Shortcut* Shortcut::create(GameSession& session) {
    return engine::createAutoreleased(new Shortcut(session), &Shortcut::init);
}

void Shortcut::open(GameSession& session, engine::Node* stageLayer) {
    DialogLayer::openMenuDialog(create(session), stageLayer, NAME, false);
}

bool Shortcut::init() {
    if (!DialogLayer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    setCascadeOpacityEnabled(true);

    dialog_ = centredLayout({DIALOG_WIDTH, DIALOG_HEIGHT});
    dialog_->setBackGroundImage(Config::uiImage("dialogShortcut.png"));
    dialog_->setName("dialog");
    // Dividing by 2.1 sets the panel a little below the middle: a visible height of 630 gives y
    // 300 instead of 315.
    dialog_->setPosition(visibleSize_.width * 0.5f, visibleSize_.height / 2.1f);
    addChild(dialog_);
    // Every touch the widgets leave closes the browser: its panel has no extent.
    setPanel(nullptr);

    pageView_ = engine::ui::PageView::create();
    pageView_->setName("pageView");
    pageView_->setAnchorPoint({0.5f, 0.5f});
    pageView_->setContentSize({PAGE_WIDTH, PAGE_HEIGHT});
    pageView_->setCascadeOpacityEnabled(true);
    pageView_->setPosition(DIALOG_WIDTH / 2, DIALOG_HEIGHT / 2);

    // Kept in a member because touchEventStory needs the same counts again when it opens a story.
    storyCounts_ = readStoryCounts();
    // A download started here that fails says why.
    subscription_ = session_.catalogue().observe([this](int story) { tellFailure(story); });
    addThumbnails(storyCounts_);
    addPages();
    addPageIndicator();

    // The border is a sibling of the dialog, equal in size and position and added after it, so it
    // is drawn over the edges of the pages. The arrows follow so that they lie over the border.
    engine::ui::Layout* frame = centredLayout({DIALOG_WIDTH, DIALOG_HEIGHT});
    frame->setBackGroundImage(Config::uiImage("dialogBorder.png"));
    frame->setPosition(dialog_->getPosition());
    addChild(frame);
    addArrows();
    return true;
}

// Launchers are matched by their place in the map, not by a story number they carry: the first
// belongs to story 1. An unreadable map, a missing launcher or a count of zero or less leaves that
// story at 1, so the result has STORIES entries, each at least 1.
std::vector<int> Shortcut::readStoryCounts() {
    std::vector<int> counts(STORIES, 1);
    const std::optional<StageMap> map = readStageMap(STAGE_MAP);
    if (!map) return counts;
    for (int n = 0; n < STORIES; ++n) {
        if (n < static_cast<int>(map->launchers.size()) && map->launchers[n].storyCount > 0) {
            counts[n] = map->launchers[n].storyCount;
        } else {
            engine::log("Shortcut: %s has no launcher %d with a story count; story %d counts one page", STAGE_MAP,
                        n + 1, n + 1);
        }
    }
    return counts;
}

void Shortcut::addThumbnails(const std::vector<int>& storyCounts) {
    for (int n = 0; n < STORIES; ++n) {
        const std::string picture = Config::uiImage("story" + std::to_string(n + 1) + ".png");
        TumbnailStory* thumbnail = TumbnailStory::createWith(session_, picture, n, storyCounts[n]);
        if (!thumbnail) {
            engine::log("Shortcut: no thumbnail %s; its slot stays empty", picture.c_str());
            // The null keeps later stories at their own index; without it story 5 would be found
            // at index 3 after one failure. Whoever walks thumbnails_ must therefore test for
            // null.
            thumbnails_.push_back(nullptr);
            continue;
        }
        thumbnail->setTag(n + 1);
        // A story still arriving from an earlier opening takes no tap until it is done.
        const bool busy = session_.catalogue().availability(n + 1, session_.language().code()).isBusy();
        // The last story, index 6, is left without touch here whatever the catalogue reports.
        thumbnail->setTouchEnabled(n != STORIES - 1 && !busy);
        thumbnail->setCascadeOpacityEnabled(true);
        thumbnail->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            touchEventStory(sender, type);
        });
        thumbnail->setContentSize({THUMB_WIDTH, THUMB_HEIGHT});
        thumbnails_.push_back(thumbnail);
    }
}

void Shortcut::addPages() {
    const bool rightToLeft = session_.language().isRightToLeft();
    const std::string titleFont = engine::FileUtils::getInstance()->fullPathForFilename(session_.language().fntMain);
    // The stories run the reading way, as on the map: right to left, story 1 stands at
    // the right of the rightmost page, where the browser opens.
    std::vector<engine::ui::Layout*> pages;
    for (int first = 0; first < STORIES; first += PER_PAGE) {
        engine::ui::Layout* page = centredLayout({PAGE_WIDTH, PAGE_HEIGHT});
        for (int slot = 0; slot < PER_PAGE && first + slot < STORIES; ++slot) {
            const int n = first + slot;
            const int column = rightToLeft ? PER_PAGE - 1 - slot : slot;
            // Centres the row of four slots on the page and gives the middle of one slot. The row
            // is 4 * 226 = 904 wide, which leaves 63 at each side, so the columns stand at x 176,
            // 402, 628 and 854. Right to left, story 1 takes column 3 at 854, and the last page,
            // with three stories, has its gap at the left.
            const float x = (PAGE_WIDTH - PER_PAGE * SLOT_WIDTH) / 2 + SLOT_WIDTH / 2 + SLOT_WIDTH * column;
            if (TumbnailStory* thumbnail = thumbnails_[n]) {
                thumbnail->setPosition(x, PAGE_HEIGHT / 1.5f);
                page->addChild(thumbnail);
            }
            // The title is added even when the thumbnail is missing, so an empty slot still names
            // its story.
            const std::string title = session_.language().getStoryDescriptionTitle(n + 1);
            if (auto* label = engine::ui::Text::create(title, titleFont, rightToLeft ? 30 : 18)) {
                // Long titles wrap within their slot instead of running into the next one.
                label->setTextAreaSize({SLOT_WIDTH - 16, TITLE_HEIGHT});
                label->setTextHorizontalAlignment(engine::TextHAlignment::Center);
                label->setTextVerticalAlignment(engine::TextVAlignment::Top);
                label->setTextColor(TITLE_COLOUR);
                label->setPosition(x, TITLE_Y);
                page->addChild(label);
            }
        }
        pages.push_back(page);
    }
    // Reversing the pages puts stories 5 to 7 at index 0 and stories 1 to 4 at index 1, and the
    // view then starts at index 1. Each page has already mirrored its own columns, so both steps
    // are needed for an unbroken right-to-left run.
    if (rightToLeft) std::reverse(pages.begin(), pages.end());
    for (engine::ui::Layout* page : pages) pageView_->addPage(page);
    pageView_->setCurrentPageIndex(rightToLeft ? pages.size() - 1 : 0);
    pageView_->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
        pageViewEvent(sender, type);
    });
    dialog_->addChild(pageView_, 1);
}

void Shortcut::addPageIndicator() {
    // Centres three steps of 24 on the screen: the first dot stands 24 left of the middle, the
    // second on it and the third 24 right of it.
    firstDotX_ = (visibleSize_.width - 3 * DOT_STEP) / 2 + DOT_STEP / 2;
    const float y = dialog_->getPositionY() - 10 - DIALOG_HEIGHT / 2;
    for (int k = 0; k < 3; ++k) {
        engine::ui::ImageView* dot = engine::ui::ImageView::create(Config::uiImage("scrollTab.png"));
        if (!dot) continue;
        dot->setContentSize({14, 14});
        dot->setAnchorPoint({0.5f, 1.0f});
        dot->setPosition(firstDotX_ + DOT_STEP * k, y);
        // The dots start hidden; scrollTabsUpdate at the end of this method decides which of them
        // show.
        dot->setVisible(false);
        addChild(dot);
        dots_.push_back(dot);
    }
    pageBar_ = engine::ui::ImageView::create(Config::uiImage("scrollButton.png"));
    if (pageBar_) {
        pageBar_->setContentSize({38, 14});
        pageBar_->setAnchorPoint({0.5f, 1.0f});
        addChild(pageBar_);
    }
    scrollTabsUpdate();
}

void Shortcut::addArrows() {
    const engine::Vec2 centre = dialog_->getPosition();
    // The browser opens at its first page: the arrow towards the others is the one
    // enabled, at the left when the pages run right to left.
    const bool rightToLeft = session_.language().isRightToLeft();
    // The step counts page indices, not reading direction: left is -1 in both directions, because
    // addPages has already reversed the pages. The anchors 0 and 1 keep each arrow inside the
    // panel's edge.
    const struct {
        const char* picture;
        int tag;
        float x;
        float anchorX;
        bool enabled;
        int step;
    } arrows[] = {
        {"arrowLeftShortcut.png", LEFT_ARROW_TAG, centre.x - DIALOG_WIDTH / 2, 0.0f, rightToLeft, -1},
        {"arrowRightShortcut.png", RIGHT_ARROW_TAG, centre.x + DIALOG_WIDTH / 2, 1.0f, !rightToLeft, 1},
    };
    for (const auto& arrow : arrows) {
        const std::string file = Config::uiImage(arrow.picture);
        engine::ui::Button* button = engine::ui::Button::create(file, file);
        if (!button) continue;
        button->setAnchorPoint({arrow.anchorX, 0.5f});
        button->setPosition(arrow.x, centre.y + 15);
        button->setTag(arrow.tag);
        button->setEnabled(arrow.enabled);
        // Copied so that the listener can hold it by value; the table is local and gone by the
        // time the button is touched.
        const int step = arrow.step;
        button->addTouchEventListener([this, step](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) turnPage(step);
        });
        addChild(button);
    }
}

// The indices are unsigned, so the test for current > 0 must come before the subtraction. At
// either end the call does nothing: with two pages, a step of 1 from index 1 is ignored.
void Shortcut::turnPage(int step) {
    const std::size_t current = pageView_->getCurrentPageIndex();
    const std::size_t count = pageView_->getItems().size();
    if (step < 0 && current > 0) pageView_->scrollToPage(current - 1, ARROW_TURN_SECONDS);
    if (step > 0 && current + 1 < count) pageView_->scrollToPage(current + 1, ARROW_TURN_SECONDS);
}

void Shortcut::pageViewEvent(engine::Ref*, engine::ui::PageView::EventType type) {
    if (type != engine::ui::PageView::EventType::TURNING) return;
    auto* left = dynamic_cast<engine::ui::Widget*>(getChildByTag(LEFT_ARROW_TAG));
    auto* right = dynamic_cast<engine::ui::Widget*>(getChildByTag(RIGHT_ARROW_TAG));
    // Both arrows are enabled first and the ends then switched off, so the result does not depend
    // on the page left behind. Of two pages, index 1 leaves only the left arrow enabled.
    if (left) left->setEnabled(true);
    if (right) right->setEnabled(true);
    const std::size_t index = pageView_->getCurrentPageIndex();
    if (index + 1 >= pageView_->getItems().size() && right) right->setEnabled(false);
    if (index == 0 && left) left->setEnabled(false);
    scrollTabsUpdate();
}

void Shortcut::scrollTabsUpdate() {
    if (dots_.size() < 2) return;
    const std::size_t page = pageView_->getCurrentPageIndex();
    if (pageBar_) {
        // The bar is 38 wide and its centre lies 14 right of the dot of the current page, which
        // lets it span that dot and the next. Turning the page moves it by one dot step.
        pageBar_->setPosition(firstDotX_ + 14 + DOT_STEP * static_cast<float>(page),
                              dialog_->getPositionY() - 10 - DIALOG_HEIGHT / 2);
    }
    // The bar lies over two dots: the third shows on the first page, the first on the second.
    for (std::size_t k = 0; k < dots_.size(); ++k) dots_[k]->setVisible(k != page && k != page + 1);
}

void Shortcut::touchEventStory(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* thumbnail = dynamic_cast<TumbnailStory*>(sender);
    if (!thumbnail || isClosing()) return;
    const int story = thumbnail->getTag();
    const int count = storyCounts_[static_cast<std::size_t>(story - 1)];
    if (!session_.catalogue().isReady(story, session_.language().code())) {
        // Touch goes off before the download starts, so a second tap cannot start it again. This
        // tap does not open the story afterwards.
        thumbnail->setTouchEnabled(false);
        thumbnail->startDownload(story, count);
        started_.insert(story);
        return;
    }
    Config* config = &session_.config();
    config->currentStory = story;
    // The scroll and parallax positions are read while the map's scene is still in place. Under a
    // parent of another type they are left as they were, and the story opens all the same.
    if (auto* stage = dynamic_cast<StageScene*>(getParent())) {
        if (engine::ui::ScrollView* scroll = stage->getScrollView()) {
            config->stageScrollX = scroll->getInnerContainerPosition().x;
        }
        if (engine::Node* parallax = stage->getParallaxLayer()) config->launchPoint = parallax->getPosition();
    }
    unscheduleTumbnailStory();
    engine::Scene* scene = StoryScene::createScene(session_, story, 1, count);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1, scene, engine::Color3B::WHITE));
}

void Shortcut::tellFailure(int story) {
    // An entry lives from the tap to the end of the download. Say story 3 was tapped: busy notices
    // leave it in the set, the first notice that is not busy removes it, and only a failure shows
    // a toast. A repeated failure notice then finds no entry and stays silent.
    if (!started_.contains(story)) return;
    const StoryAvailability now = session_.catalogue().availability(story, session_.language().code());
    if (now.isBusy()) return;
    started_.erase(story);
    if (now.state != StoryState::Failed) return;
    Language& language = session_.language();
    if (Toast* toast = Toast::initToast(language, language.ui_getTranslate(StoryIntro::failureMessage(now.failure)))) {
        addChild(toast, TOAST_Z_ORDER);
    }
}

void Shortcut::unscheduleTumbnailStory() {
    for (TumbnailStory* thumbnail : thumbnails_) {
        if (!thumbnail) continue;
        thumbnail->stopAllActions();
    }
}
