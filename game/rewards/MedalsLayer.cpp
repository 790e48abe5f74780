/*
 * Builds a dialog of three medal pages and turns between them with two arrows. initMedal creates
 * the dialog; build lays out the background and the arrows, takes plain facts from readPages and
 * has addPage make one hidden page from each. A tap reaches touchEvent, which checks for running
 * fades and for a page in that direction, then calls turn to swap the pages and move currentPage.
 * The background and medalMode must be set before the first addPage, because it reads both.
 */
#include "rewards/MedalsLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

#include <cstdio>

namespace {

const DialogStyle SUB_STYLE{DialogFamily::AccountSubDialog, 0.01f, true, "", engine::Node::INVALID_TAG, false};

constexpr int BACK_TAG = 0;
constexpr int FORWARD_TAG = 1;

struct Category {
    int first;
    int size;
};
// Medal numbers run on without gaps: category 1 holds 1 to 6, category 2 holds 7 to 13 and
// category 3 holds 14 to 18. A changed size shifts the first number of the categories after it,
// and it is also the goal that readPages reports.
constexpr Category CATEGORIES[] = {{1, 6}, {7, 7}, {14, 5}};

struct GemMedal {
    const char* counter;
    int pointsEach;
    int goal;
};
// The order matters: the index plus one picks the picture and the title key in readPages. Three
// silver gems, for example, give 3 * 20 = 60 points and a progress of 3 from 5.
constexpr GemMedal GEM_MEDALS[] = {{StoreKeys::BRONZE_GEMS, 10, 50}, {StoreKeys::SILVER_GEMS, 20, 5}, {StoreKeys::GOLD_GEMS, 100, 1}};

// The spaces let the number be joined to words without further separators, so 5 becomes " 5 ". The
// longest 32-bit int takes 11 characters, which leaves room in the buffer for both spaces and the
// terminator.
std::string padded(int value) {
    char text[24];
    std::snprintf(text, sizeof text, " %d ", value);
    return text;
}

} // namespace

MedalsLayer::MedalsLayer(GameSession& session) : DialogLayer(session, SUB_STYLE) {}

// The category counts from 1 and is checked before it indexes the table; a value outside 1 to 3
// gives 0. A flag the store does not hold counts as not earned.
int MedalsLayer::countEarned(engine::KeyValueStore& store, int category) {
    if (category < 1 || category > 3) return 0;
    const Category& c = CATEGORIES[category - 1];
    int earned = 0;
    for (int n = c.first; n < c.first + c.size; ++n) {
        if (store.getBoolForKey(StoreKeys::medal(n), false)) ++earned;
    }
    return earned;
}

// Returns three entries in page order, whatever the mode. A category with 4 of its 7 flags set
// gives 40 points, progress 4 and goal 7, and stays disabled until all 7 are set; a gem page is
// enabled even at a count of 0.
std::vector<MedalsLayer::PageFacts> MedalsLayer::readPages(engine::KeyValueStore& store, int mode) {
    std::vector<PageFacts> facts;
    for (int i = 0; i < 3; ++i) {
        if (mode == 0) {
            const GemMedal& gem = GEM_MEDALS[i];
            const int count = store.getIntegerForKey(gem.counter, 0);
            facts.push_back({i + 1, true, "medal_type_" + std::to_string(i + 1), count * gem.pointsEach, count, gem.goal});
        } else {
            const int earned = countEarned(store, i + 1);
            const int size = CATEGORIES[i].size;
            // The category pictures follow the three gem pictures, so they are medal4.png to
            // medal6.png, while the title keys start from 1 again.
            facts.push_back({i + 4, earned == size, "medal_cat_" + std::to_string(i + 1), earned * 10, earned, size});
        }
    }
    return facts;
}

// Folds each nonzero mode into 1. When init or build fails, the reference held since new is
// released here and the caller gets null, so the result needs a check before use.
MedalsLayer* MedalsLayer::initMedal(GameSession& session, int mode) {
    auto* dialog = new MedalsLayer(session);
    if (!dialog->init() || !dialog->build(mode == 0 ? 0 : 1)) {
        dialog->release();
        return nullptr;
    }
    return engine::autoreleased(dialog);
}

bool MedalsLayer::build(int mode) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    medalMode = mode;
    setCascadeOpacityEnabled(true);

    background = engine::Sprite::create(Config::uiImage("backgroundPage.png"));
    if (!background) return false;
    background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    addChild(background, 1);
    setPanel(background);

    const float half = background->getContentSize().width * 0.5f;
    // Within build this name hides the method turn; the arrows call touchEvent, which decides
    // whether a turn happens.
    const auto turn = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { touchEvent(sender, type); };
    engine::ui::Button* prev = addPageArrow("prevPage.png", visible.width * 0.5f - half, 0, turn);
    engine::ui::Button* next = addPageArrow("nextPage.png", visible.width * 0.5f + half, 0, turn);
    if (!prev || !next) return false;
    const bool rtl = session_.language().isRightToLeft();
    // Right-to-left readers turn forward with the left arrow.
    prevArrow_ = rtl ? next : prev;
    nextArrow_ = rtl ? prev : next;
    // Tagged after the swap, so a tag stands for a direction and not for a side of the screen.
    // touchEvent can then ignore the reading direction.
    prevArrow_->setTag(BACK_TAG);
    nextArrow_->setTag(FORWARD_TAG);
    prevArrow_->setEnabled(false);

    for (const PageFacts& facts : readPages(session_.store(), mode)) addPage(facts, rtl);
    pages.front()->setVisible(true);
    currentPage = 0;
    return true;
}

void MedalsLayer::addPage(const PageFacts& facts, bool rtl) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size backgroundSize = background->getContentSize();
    engine::ui::Layout* page = engine::ui::Layout::create();
    // Both are centred on the same point, so the extra 20 lets the page reach 10 past the
    // background at its top and bottom. Positions below are measured in this taller page.
    page->setContentSize({backgroundSize.width, backgroundSize.height + 20});
    page->setCascadeOpacityEnabled(true);
    page->setAnchorPoint({0.5f, 0.5f});
    page->setPosition(visible.width / 2, visible.height / 2);
    const float pw = page->getContentSize().width, ph = page->getContentSize().height;

    char medalFile[32];
    std::snprintf(medalFile, sizeof medalFile, "medal%i.png", facts.image);
    const std::string medalImage = Config::uiImage(medalFile);
    if (engine::ui::Button* medal = engine::ui::Button::create(medalImage, medalImage)) {
        medal->setName("medal");
        medal->setPosition(pw * 0.5f, ph - medal->getContentSize().height / 3);
        medal->setEnabled(facts.enabled);
        // Without a picture of its own for the locked state, a locked medal is dimmed.
        if (!facts.enabled) medal->setColor({110, 110, 110});
        page->addChild(medal);
    }
    for (const auto& [file, dx] : {std::pair{"titleLeft.png", -120.0f}, std::pair{"titleRight.png", 120.0f}}) {
        if (engine::Sprite* ribbon = engine::Sprite::create(Config::uiImage(file))) {
            ribbon->setPosition(pw * 0.5f + dx, ph * 0.5f + 20);
            page->addChild(ribbon);
        }
    }
    Language* language = &session_.language();
    // The two modes look their titles up through different calls, which is why build stores the
    // mode before it adds pages.
    const std::string title =
        medalMode == 0 ? language->getTrnsMedalType(facts.titleKey) : language->getTrnsMedalCat(facts.titleKey);
    engine::Label* titleLabel = engine::Label::createWithTTF(
        title, session_.language().fntStoreResultDialogsTitle, static_cast<float>(session_.language().fntStoreResultDialogsTitleSize),
        engine::Size(250, 0), engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    titleLabel->setName("title");
    // On the ribbon's band: a long title shrinks, then shortens, rather than running over its edges.
    titleLabel->setFitWithin(engine::Size(340, 44), 18);
    titleLabel->setPosition(pw * 0.5f, ph * 0.5f + 20);
    titleLabel->setTextColor(palette::opaque(palette::TITLE));
    page->addChild(titleLabel);

    const std::string pointWord = language->ui_getTranslate("point");
    engine::Label* points = engine::Label::createWithTTF(
        rtl ? padded(facts.points) + pointWord : pointWord + padded(facts.points), session_.language().fntStageScore, 50,
        engine::Size(250, 0), engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    points->setName("points");
    points->setPosition(pw * 0.5f, ph * 0.5f - 70);
    points->setTextColor(palette::opaque(palette::TEAL));
    page->addChild(points);

    if (ButtonTTF* progress = ButtonTTF::initButton(Config::uiImage("button.png"), Config::uiImage("button.png"))) {
        progress->setName("progress");
        progress->setAnchorPoint({0.5f, 0.5f});
        progress->setCascadeOpacityEnabled(true);
        progress->setPosition(pw * 0.5f, 110);
        // Joined in a fixed order: the first phrase, the progress, the linking word, the goal.
        // With 4 of 7 medals the numbers appear as " 4 " and " 7 ".
        progress->settitleText(language->ui_getTranslate("get_points") + padded(facts.progress) +
                                   language->ui_getTranslate("from") + padded(facts.goal),
                               session_.language().fntStageScore, 20, palette::INK);

        page->addChild(progress, 2);
    }
    // Each page starts hidden, and build then shows the first one.
    page->setVisible(false);
    addChild(page, 2);
    pages.push_back(page);
}

engine::ui::Button* MedalsLayer::getArrow(int tag) const {
    return tag == BACK_TAG ? prevArrow_ : tag == FORWARD_TAG ? nextArrow_ : nullptr;
}

// Acts when the finger lifts, so one tap turns at most one page. The bounds are checked here
// because turn indexes pages without a check of its own.
void MedalsLayer::touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    // A tap while a page still fades out or in is ignored.
    for (const engine::ui::Layout* page : pages) {
        if (page->getNumberOfRunningActions() > 0) return;
    }
    if (tag == BACK_TAG && currentPage > 0) turn(currentPage - 1);
    if (tag == FORWARD_TAG && currentPage < static_cast<int>(pages.size()) - 1) turn(currentPage + 1);
}

// Expects an index within pages. The swap takes 0.15 s of fading out, a 0.1 s pause and 0.2 s of
// fading in, but currentPage and the arrows change at once; the callback works on its own copies
// of the two page pointers.
void MedalsLayer::turn(int to) {
    engine::ui::Layout* leaving = pages[static_cast<std::size_t>(currentPage)];
    engine::ui::Layout* arriving = pages[static_cast<std::size_t>(to)];
    leaving->runAction(engine::Sequence::create(engine::FadeOut::create(0.15f), engine::CallFunc::create([=] {
        leaving->setVisible(false);
        arriving->setVisible(true);
        // Cleared before the pause, or a page shown for the first time would stand at full opacity
        // for 0.1 s and then start its fade.
        arriving->setOpacity(0);
        arriving->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeIn::create(0.2f)));
    })));
    currentPage = to;
    prevArrow_->setEnabled(true);
    nextArrow_->setEnabled(true);
    if (currentPage < 1) prevArrow_->setEnabled(false);
    // Index 2 is the last of the three pages. The limit is written out here, so a change in the
    // number of pages has to reach this line too.
    if (currentPage > 1) nextArrow_->setEnabled(false);
}
