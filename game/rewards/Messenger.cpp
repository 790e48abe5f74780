/*
 * Builds a five-page dialog of prophets and their medals and turns it with two arrows. build makes
 * a page for each prophet, gathers its medals in items and lets MessengerLevel fill the page that
 * currentLayout points to. From then on touchEvent drives the turns: it fades the old page out,
 * and the callback at the end of that fade moves currentIndex, the page view and the arrows
 * together. turnReady drops taps that come while the old page is fading out.
 */
#include "rewards/Messenger.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/ListView.h"

#include <cstdlib>

namespace {

const DialogStyle SUB_STYLE{DialogFamily::AccountSubDialog, 0.01f, true, "", engine::Node::INVALID_TAG, false};

// Up and down refer to the page index, not to a place on the screen.
constexpr int UP_TAG = 0;
constexpr int DOWN_TAG = 1;
constexpr int ARROW_Z = 2000;

} // namespace

Messenger::Messenger(GameSession& session) : DialogLayer(session, SUB_STYLE) {}

// A failed init or build ends in release and a null result, so a half-built dialog never reaches
// the caller.
Messenger* Messenger::initMessenger(GameSession& session) {
    auto* dialog = new Messenger(session);
    if (!dialog->init() || !dialog->build()) {
        dialog->release();
        return nullptr;
    }
    return engine::autoreleased(dialog);
}

// Creates the arrows before the pages and stops with false if the background or an arrow is
// absent. The loop reuses the members currentLayout and items for each page in turn, so the order
// of its steps matters.
bool Messenger::build() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    setCascadeOpacityEnabled(true);

    pageView = engine::ui::PageView::create();
    pageView->setAnchorPoint({0.5f, 0.5f});
    pageView->setContentSize({PAGE_WIDTH, PAGE_HEIGHT});
    pageView->setPosition(w * 0.5f, h * 0.5f);
    addChild(pageView, 1);

    background = engine::Sprite::create(Config::uiImage("backgroundPage.png"));
    if (!background) return false;
    background->setPosition(w / 2, h / 2);
    // Beneath the pages: a node's global z-order does not carry to its children, so
    // the order among siblings is what puts the pages on top.
    addChild(background, 0);
    setPanel(background);

    const float half = background->getContentSize().width * 0.5f;
    const auto turn = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { touchEvent(sender, type); };
    engine::ui::Button* prev = addPageArrow("prevPage.png", w * 0.5f - half, ARROW_Z, turn);
    engine::ui::Button* next = addPageArrow("nextPage.png", w * 0.5f + half, ARROW_Z, turn);
    if (!prev || !next) return false;
    const bool rtl = session_.language().isRightToLeft();
    // Left to right, the left arrow leads to the higher index; right to left, the two change
    // places. Since the dialog opens at index 4, the arrow usable at first is the one on the right
    // for left-to-right readers and on the left for the others.
    upArrow_ = rtl ? next : prev;
    downArrow_ = rtl ? prev : next;
    upArrow_->setTag(UP_TAG);
    downArrow_->setTag(DOWN_TAG);
    // It opens on the last page, where there is no higher one.
    upArrow_->setEnabled(false);

    Language* language = &session_.language();
    auto* store = &session_.store();
    // Keys and picture names count prophets from 1, while the page view and pages count from 0,
    // hence the p - 1 below.
    for (int p = 1; p <= PROPHETS; ++p) {
        currentLayout = engine::ui::Layout::create();
        currentLayout->setContentSize({PAGE_WIDTH, PAGE_HEIGHT});
        currentLayout->setCascadeOpacityEnabled(true);
        const float backgroundWidth = background->getContentSize().width;
        if (engine::Sprite* left = engine::Sprite::create(Config::uiImage("titleLeft.png"))) {
            left->setPosition(PAGE_WIDTH * 0.5f + 22, PAGE_HEIGHT / 1.32f);
            currentLayout->addChild(left);
        }
        if (engine::Sprite* right = engine::Sprite::create(Config::uiImage("titleRight.png"))) {
            right->setPosition(PAGE_WIDTH * 0.5f + backgroundWidth / 2.7f, PAGE_HEIGHT / 1.32f);
            currentLayout->addChild(right);
        }
        const std::string prophet = "prophet_" + std::to_string(p);
        // The medal range comes from the language texts and includes both ends: "3" and "6" would
        // give the four medals 3, 4, 5 and 6. A start above the end leaves the list empty. atoi
        // gives 0 for a text that does not begin with a number.
        const int start = std::atoi(language->getTrnsMessanger(prophet + "_start").c_str());
        const int end = std::atoi(language->getTrnsMessanger(prophet + "_end").c_str());
        for (int n = start; n <= end; ++n) {
            // One key serves twice, for the earned flag in the store and for the medal's title.
            const std::string key = StoreKeys::medal(n);
            const bool earned = store->getBoolForKey(key, false);
            items.push_back({language->getTrnsMedalType(key), Config::uiImage("messengerJam.png"), earned});
        }
        MessengerLevel(language->getTrnsMessanger(prophet), Config::uiImage("messengerSprite" + std::to_string(p) + ".png"),
                       items);
        // Emptied after each page, or the next prophet's list would also hold the medals of those
        // before him.
        items.clear();
        pageView->insertPage(currentLayout, static_cast<std::size_t>(p - 1));
        pages.push_back(currentLayout);
    }
    pageView->setCurrentPageIndex(static_cast<std::size_t>(currentIndex));
    // Turns go through touchEvent alone. A swipe on the page view would move it without updating
    // currentIndex, the arrows or which page is visible.
    pageView->setTouchEnabled(false);
    // The title ribbon reaches past its page's edge: the neighbours stay hidden, so
    // none of theirs shows beside the page on show.
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->setVisible(static_cast<int>(i) == currentIndex);
    return true;
}

// Adds everything to currentLayout, which must already point to the page being filled. The
// prophet's picture goes left of the centre, the title and the list right of it; a picture that
// cannot be created is left out and the rest still appears.
void Messenger::MessengerLevel(const std::string& title, const std::string& picture, const std::vector<itemList>& list) {
    const float pw = PAGE_WIDTH, ph = PAGE_HEIGHT;
    if (engine::Sprite* prophet = engine::Sprite::create(picture)) {
        prophet->setPosition(pw * 0.5f - 93, ph * 0.5f);
        currentLayout->addChild(prophet, 100);
    }
    engine::Label* titleLabel = engine::Label::createWithTTF(title, session_.language().fntMain, 30, engine::Size(250, 0),
                                                             engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    titleLabel->setName("title");
    // On the ribbon's band: a long name shrinks, then shortens, rather than running over its edges.
    titleLabel->setFitWithin(engine::Size(240, 44), 16);
    titleLabel->setPosition(pw * 0.5f + 125, ph / 1.32f);
    titleLabel->setTextColor(palette::opaque(palette::TITLE));
    currentLayout->addChild(titleLabel);

    engine::ui::ListView* listView = engine::ui::ListView::create();
    listView->setName("list");
    listView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // Five cards fill the height exactly, 5 * 56 plus 4 margins of 5 making 300, so scrolling
    // starts with the sixth. Changing the card height or the margin alters that fit.
    listView->setContentSize({320, 300});
    listView->setAnchorPoint({0.5f, 0.5f});
    listView->setPosition(pw * 0.5f + 105, ph * 0.5f - 20);
    listView->setScrollBarEnabled(true);
    listView->setScrollBarWidth(7);
    listView->setScrollBarAutoHideEnabled(false);
    listView->setScrollBarPositionFromCorner({15, 20});
    listView->setBounceEnabled(true);
    listView->setTouchEnabled(true);
    listView->setGravity(engine::ui::ListView::Gravity::CENTER_HORIZONTAL);
    listView->setItemsMargin(5);
    currentLayout->addChild(listView, 1);

    if (engine::Sprite* track = engine::Sprite::create(Config::uiImage("messengerScrollBackground.png"))) {
        // Derived from the list so that the track follows it when it moves: the list's centre is
        // at 298.5 + 105 = 403.5, and adding half its width less 15 puts the track at 548.5.
        track->setPosition(listView->getPositionX() + listView->getContentSize().width * 0.5f - 15, listView->getPositionY());
        currentLayout->addChild(track, 3);
    }
    for (const itemList& entry : list) {
        engine::ui::Layout* item = engine::ui::Layout::create();
        item->setContentSize({280, 56});
        item->setBackGroundImage(
            Config::uiImage(entry.enabled ? "messengerItemListEnable.png" : "messengerItemListDisable.png"));
        if (engine::Sprite* mark = engine::Sprite::create(entry.iconImage)) {
            mark->setName("mark");
            // Measured from the card's right edge: a mark 40 wide lands at 280 - 40 - 10 = 230. It
            // is created for locked cards too and merely hidden there.
            mark->setPosition(280 - mark->getContentSize().width - 10, 28);
            mark->setVisible(entry.enabled);
            item->addChild(mark, 3);
        }
        engine::Label* text = engine::Label::createWithTTF(entry.text, session_.language().fntMain, 20, engine::Size(250, 0),
                                                           engine::TextHAlignment::Center, engine::TextVAlignment::Top);
        text->setPosition(140, 28);
        // A card not yet earned shows on its greyed item picture, without its mark.
        text->setTextColor(palette::opaque(entry.enabled ? palette::INK_STRONG : palette::INK));

        item->addChild(text);
        listView->pushBackCustomItem(item);
    }
}

// Gives null for a tag that is neither of the two.
engine::ui::Button* Messenger::getArrow(int tag) const {
    return tag == UP_TAG ? upArrow_ : tag == DOWN_TAG ? downArrow_ : nullptr;
}

// From index 4 the down arrow leads to 3. A tag other than UP_TAG counts as down, so just the two
// arrows should be wired to this method.
void Messenger::touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !turnReady) return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    const int to = tag == UP_TAG ? currentIndex + 1 : currentIndex - 1;
    // Checked before turnReady is cleared; the other way round, a refused turn would leave the
    // flag false with no callback to restore it.
    if (to < 0 || to >= PROPHETS) return;
    turnReady = false;
    engine::ui::Layout* leaving = pages[static_cast<std::size_t>(currentIndex)];
    // The index changes once the old page has faded, so getCurrentIndex reports the old page until
    // then. The lambda copies the target and the tag because it runs after this method has
    // returned.
    leaving->runAction(engine::Sequence::create(engine::FadeOut::create(0.15f), engine::CallFunc::create([this, leaving, to, tag] {
        leaving->setVisible(false);
        currentIndex = to;
        pageView->setCurrentPageIndex(static_cast<std::size_t>(to));
        // Comes after the new currentIndex is stored, since updateArrows decides from it.
        updateArrows(tag);
        engine::ui::Layout* arriving = pages[static_cast<std::size_t>(to)];
        arriving->setVisible(true);
        // Made transparent first, so that the page does not show at full strength during the 0.1 s
        // pause before its fade.
        arriving->setOpacity(0);
        arriving->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeTo::create(0.2f, 255)));
        turnReady = true;
    })));
}

// Enables both arrows, then disables the one just used if it has reached its end; the opposite end
// cannot be reached by that move. Going down from 1 to 0 turns the down arrow off, and going back
// up to 1 turns it on again. The 3 stands for PROPHETS - 2 and has to follow that number.
void Messenger::updateArrows(int movedWith) {
    upArrow_->setEnabled(true);
    downArrow_->setEnabled(true);
    if (movedWith == UP_TAG && currentIndex > 3) upArrow_->setEnabled(false);
    if (movedWith == DOWN_TAG && currentIndex < 1) downArrow_->setEnabled(false);
}
