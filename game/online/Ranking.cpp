/*
 * Shows the leaderboard dialog, or only the child's own score while sharing has not been agreed
 * to. Opening it either starts a run of the session's online client or shows the lone row with a
 * button that asks a grown-up; agreeing turns the second case into the first. While a run is on,
 * the frame update ticks the client until its player list is in, builds the rows once and then
 * unschedules itself. From then on scroll events alone drive the dialog: they keep the own row in
 * sight by swapping it for a pinned copy at the list's edge. The stage layer, when it is a
 * RankingHost, carries the flag that stops the ticking.
 */
#include "online/Ranking.h"

#include "app/StoreKeys.h"
#include "online/MyPlayFabStatistics.h"
#include "online/OnlineSharing.h"
#include "online/RankingHost.h"
#include "online/Row.h"
#include "online/SharingConsent.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

const DialogStyle RANKING_STYLE{DialogFamily::AccountSubDialog, 0.01f, true, "", engine::Node::INVALID_TAG, true,
                                0.2f, false, true};

constexpr int DIALOG_Z_ORDER = 1001;
constexpr int PINNED_Z_ORDER = 2;
const char* const LOADING_NAME = "Loading";
constexpr float LOADING_SMALLEST_SIZE = 24;

// Gives null for a node that is no RankingHost, and for a null node, so callers must test the
// result.
RankingHost* hostOf(engine::Node* node) {
    return dynamic_cast<RankingHost*>(node);
}

} // namespace

Ranking::Ranking(GameSession& session) : DialogLayer(session, RANKING_STYLE) {}

Ranking* Ranking::create(GameSession& session) {
    return engine::createAutoreleased(new Ranking(session), &Ranking::init);
}

Ranking* Ranking::open(GameSession& session, engine::Node* accountDialog) {
    // The ranking becomes a sibling of the account dialog, so that dialog must already be on a
    // layer.
    if (!accountDialog || !accountDialog->getParent()) return nullptr;
    engine::Node* stageLayer = accountDialog->getParent();
    Ranking* ranking = create(session);
    if (!ranking) return nullptr;
    stageLayer->addChild(ranking, DIALOG_Z_ORDER);
    // Closing an earlier ranking left this flag set on the same layer; unless it is cleared,
    // update() returns before it ticks the client.
    if (RankingHost* host = hostOf(stageLayer)) host->rankingPollingStopped = false;
    ranking->setBackgroundBlur(engine::LayerColor::create({0, 0, 0, 255}));
    // The fade comes first because Visibleenabel() may put the sharing question on top of the
    // ranking.
    ranking->runAction(engine::Sequence::create(engine::FadeIn::create(0.01f),
                                                engine::CallFunc::create([ranking] { ranking->Visibleenabel(); })));
    return ranking;
}

bool Ranking::init() {
    if (!DialogLayer::init()) return false;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    const float w = visibleSize_.width;
    const float h = visibleSize_.height;
    ownIndex_ = 1;
    // Starts invisible for the fade in open(); with cascading on, the panel and its children fade
    // along.
    setOpacity(0);
    setCascadeOpacityEnabled(true);
    // Scheduled even when nothing is shared yet: update() does nothing until polling_ is set, so a
    // later agreement needs no scheduling of its own.
    scheduleUpdate();

    panel_ = engine::ui::Layout::create();
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setBackGroundImage(Config::uiImage("RankingDialog.png"));
    panel_->setContentSize({PANEL_WIDTH, PANEL_HEIGHT});
    panel_->setPosition(w / 2, h / 2.1f);
    panel_->setCascadeOpacityEnabled(true);
    addChild(panel_);
    setPanel(panel_);

    list_ = engine::ui::ScrollView::create();
    list_->setContentSize({LIST_WIDTH, LIST_HEIGHT});
    list_->setAnchorPoint({0.5f, 0.5f});
    list_->setBounceEnabled(true);
    list_->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    list_->setBackGroundColor({166, 166, 166});
    list_->setBackGroundColorOpacity(100);
    list_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list_->setInnerContainerSize({LIST_WIDTH, 0});
    list_->setScrollBarPositionFromCorner({4, 4});
    list_->setScrollBarColor({255, 255, 0});
    list_->setScrollBarEnabled(false);
    list_->setCascadeOpacityEnabled(true);
    list_->setPosition(PANEL_WIDTH / 2, PANEL_HEIGHT / 1.8f);
    panel_->addChild(list_);

    const std::string font = engine::FileUtils::getInstance()->fullPathForFilename(session_.language().fntMain);
    engine::Label* loading = engine::Label::createWithTTF(session_.language().ui_getTranslate("loading"), font,
                                                          50, {}, engine::TextHAlignment::Center);
    // One line across the list, as high as the unwrapped text (two lines of the smallest
    // size do not fit): smaller rather than wrapped where a language's words are long.
    loading->setFitWithin({LIST_WIDTH - 80, loading->getContentSize().height}, LOADING_SMALLEST_SIZE);
    loading->setTextColor(palette::opaque(palette::INK_STRONG));
    loading->setPosition(w / 2, h / 2.1f);
    loading->setName(LOADING_NAME);
    addChild(loading);

    rowCount_ = 0;
    rowTemplateSize_ = Row::sizeOf(Row::PLAYER);
    // Rows are placed downwards from this height, so the size is read back from the scroll view
    // rather than taken from the zero asked for above.
    innerSize_ = list_->getInnerContainerSize();
    // The distance from one row's centre to the next: the row's height and a gap of 10.
    rowPitch_ = rowTemplateSize_.height + 10;

    OnlineSharing sharing(session_.store(), session_.language());
    if (sharing.isSharing()) {
        startRun();
    } else {
        // Hidden, not removed: startRun() finds the label by name and shows it again if a grown-up
        // agrees later.
        loading->setVisible(false);
        showAlone();
        // Sharing stopped while the service could not be reached: its name goes now.
        if (sharing.withdrawalDue()) session_.online().withdraw(nullptr);
    }
    return true;
}

void Ranking::Visibleenabel() {
    DialogLayer::Visibleenabel();
    // The first opening on a device asks a grown-up before anything is shared.
    if (OnlineSharing(session_.store(), session_.language()).choice() == OnlineSharing::NOT_ASKED) askToShare();
}

void Ranking::askToShare() {
    // Both answers hold this reference, so the ranking still exists when one arrives after it has
    // left the screen.
    engine::RefPtr<Ranking> self(this);
    SharingConsent::ask(
        session_, this,
        [self] {
            // An agreement that arrives while the ranking closes is dropped and the stored choice
            // stays as it was; a refusal is stored in either case.
            if (self->isClosing()) return;
            OnlineSharing(self->session_.store(), self->session_.language()).agree();
            self->startRun();
        },
        [self] { OnlineSharing(self->session_.store(), self->session_.language()).decline(); });
}

void Ranking::startRun() {
    // At most one run per ranking: a second agreement must not replace the steps already under
    // way.
    if (polling_) return;
    polling_ = true;
    if (alone_) {
        alone_->removeFromParent();
        alone_ = nullptr;
    }
    if (aloneRow_) {
        aloneRow_->removeFromParent();
        aloneRow_ = nullptr;
    }
    if (engine::Node* loading = getChildByName(LOADING_NAME)) {
        loading->setVisible(true);
        loading->setOpacity(255);
    }
    MyPlayFabStatistics& online = session_.online();
    // This begins a new run, so the steps can only be added after it. If it returns false, no step
    // is queued and the countdown for the player list stays unset.
    if (online.InitializeStatistic()) {
        // The order matters, as the client works through the steps in the order they were added:
        // the sign-in has to come before the calls that act on the account.
        online.AddTest("LoginOrRegister", &MyPlayFabStatistics::LoginOrRegister);
        online.AddTest("UpdateUserDisplay", &MyPlayFabStatistics::UpdateUserDisplay);
        online.AddTest("UpdateEmailContact", &MyPlayFabStatistics::UpdateEmailContact);
        online.AddTest("PlayerStatisticsApi", &MyPlayFabStatistics::PlayerStatisticsApi);
        // The fifth step, getPlayers, is not queued here. update() appends it when this countdown
        // runs out, which still puts it behind these four.
        playerListIn_ = PLAYER_LIST_DELAY;
    } else {
        engine::log("Ranking: the leaderboard service has no title id or e-mail; nothing is asked");
    }
}

void Ranking::showAlone() {
    // The child's own score, seen by nobody else, with a way in for a grown-up.
    aloneRow_ = Row::createWith(session_.language(), Row::OWN);
    if (aloneRow_) {
        aloneRow_->setScore(session_.store().getIntegerForKey(StoreKeys::SCORE, 0));
        aloneRow_->setName(ownName());
        aloneRow_->setAnchorPoint({0.5f, 0.5f});
        // The same spot that createRow() gives index 0, at the top of the list.
        aloneRow_->setPosition(LIST_WIDTH / 2, innerSize_.height - rowPitch_ / 2);
        // The node's name, not the row's text (Row::setName).
        static_cast<engine::Node*>(aloneRow_)->setName("aloneRow");
        list_->addChild(aloneRow_);
    }
    alone_ = engine::Node::create();
    alone_->setName("RankingAlone");
    alone_->setCascadeOpacityEnabled(true);
    panel_->addChild(alone_, PINNED_Z_ORDER);
    Language& language = session_.language();
    engine::Label* note =
        engine::Label::createWithTTF(language.ui_getTranslate("sharing_alone"), session_.language().fntMain,
                                     static_cast<float>(session_.language().fntMainSize), {LIST_WIDTH - 40, 0},
                                     engine::TextHAlignment::Center);
    note->setTextColor(palette::opaque(palette::ON_BUTTON));
    note->setPosition(PANEL_WIDTH / 2, list_->getPositionY() + 20);
    alone_->addChild(note);
    engine::ui::Button* join =
        engine::ui::Button::create(Config::uiImage("okButton.png"), Config::uiImage("okButton.png"));
    if (join) {
        join->setName("joinRanking");
        join->setPosition({PANEL_WIDTH / 2, list_->getPositionY() - 70});
        join->setTitleFontName(session_.language().fntMain);
        join->setTitleFontSize(20);
        join->setTitleColor(palette::ON_BUTTON);
        join->setTitleText(language.ui_getTranslate("sharing_join"));
        join->setPressedActionEnabled(true);
        join->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && !isClosing()) askToShare();
        });
        alone_->addChild(join);
    }
    addBorder();
}

std::string Ranking::ownName() {
    OnlineSharing sharing(session_.store(), session_.language());
    // What others see while sharing; the profile's name (which stays here) otherwise.
    if (sharing.isSharing()) return sharing.nickname();
    const std::string user = session_.store().getStringForKey(StoreKeys::USER, "");
    return user.empty() ? session_.language().ui_getTranslate("username") : user;
}

void Ranking::addBorder() {
    // The lone view may have added the border before a run started; the name check keeps it
    // single. It is a child of the dialog, added after the panel, so it is drawn over the list and
    // the pinned row.
    if (getChildByName("RankingBorder")) return;
    engine::ui::Layout* border = engine::ui::Layout::create();
    border->setName("RankingBorder");
    border->setBackGroundImage(Config::uiImage("RankingDialogBorder.png"));
    border->setAnchorPoint({0.5f, 0.5f});
    border->setCascadeOpacityEnabled(true);
    border->setContentSize({PANEL_WIDTH, PANEL_HEIGHT});
    border->setPosition(visibleSize_.width / 2, visibleSize_.height / 2.1f);
    addChild(border);
}

void Ranking::update(float delta) {
    // An empty value means no countdown is running. With 0.01 seconds left and a frame of 0.016 it
    // drops to -0.006 and the step is added; the reset makes that happen once.
    if (playerListIn_ && (*playerListIn_ -= delta) <= 0) {
        playerListIn_.reset();
        session_.online().AddTest("getPlayers", &MyPlayFabStatistics::getPlayers);
    }
    // Closing sets the host's flag; a ranking on a layer without one stops on its own.
    if (const RankingHost* host = hostOf(getParent()); (host && host->rankingPollingStopped) || isClosing()) return;
    // Nothing is asked of the service until a grown-up has agreed.
    if (!polling_) return;
    session_.online().TickTestSuite();
    // Checked right after the tick, so an answer is shown in the same frame. Unscheduling then
    // ends the ticking and keeps the rows from being built twice.
    if (session_.online().getPlayer) {
        getPlayers();
        unscheduleUpdate();
    }
}

void Ranking::getPlayers() {
    if (engine::Node* loading = getChildByName(LOADING_NAME)) loading->runAction(engine::FadeOut::create(1.0f));

    // The own row is the one of the account this device signed in to.
    const auto& players = session_.online()._Players;
    const std::string& self = session_.online().playFabId;
    const auto isOwn = [&self](const playfab::ServerModels::PlayerProfile& player) {
        // Without a sign-in the id is empty, and an empty id must not match a player whose own id
        // is empty.
        return !self.empty() && player.PlayerId == self;
    };
    const bool ownListed = std::any_of(players.begin(), players.end(), isOwn);
    // A player the list does not name is shown after the last row, in a row of its own.
    const std::size_t slots = players.size() + (ownListed ? 0 : 1);
    // The height must be set before any row is placed, since rows are measured down from it. With
    // 100 players and the own account not among them there are 101 slots.
    list_->setInnerContainerSize({innerSize_.width, rowPitch_ * static_cast<float>(slots)});
    innerSize_ = list_->getInnerContainerSize();

    bool ownFound = false;
    float offset = 10;
    for (const auto& player : players) {
        for (const auto& statistic : player.PlayerStatistics) {
            // Players may carry other statistics too; one without the ranked statistic gets no row
            // and uses up no index.
            if (statistic.Name != MyPlayFabStatistics::TEST_STAT_NAME) continue;
            if (isOwn(player) && !ownFound) {
                // An ordinary row is still created at this index. createPlayerRow() later adds the
                // own row at the same place, on top of it.
                ownIndex_ = rowCount_;
                ownFound = true;
                // A larger offset for a listed player; it shifts the heights at which the own row
                // is swapped for its pinned copy.
                offset = 15;
            }
            createRow(rowCount_, statistic.StatisticValue, player.DisplayName);
            ++rowCount_;
        }
    }
    // Also covers a player who is listed but has no score yet. With three players, one of them the
    // own account without a score, rows 0 and 1 are filled and the own row takes index 2, the
    // third slot.
    if (!ownFound) ownIndex_ = rowCount_;

    // Score and name come from the device, not from the answer, so the own row shows the local
    // score even if the upload failed.
    createPlayerRow(ownIndex_, offset, rowPitch_, session_.store().getIntegerForKey(StoreKeys::SCORE, 0), ownName());
    // Must stay last: players refers to this very list.
    session_.online()._Players.clear();
}

void Ranking::createRow(int index, int score, const std::string& name) {
    Row* row = Row::createWith(session_.language(), Row::PLAYER);
    // The caller counts the index on regardless, so a row that can't be made leaves an empty slot
    // and the others keep their places.
    if (!row) return;
    row->setScore(score);
    row->setName(name);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setCascadeOpacityEnabled(true);
    // Heights count from the bottom of the container. With a height of 1000 and a pitch of 100,
    // index 0 is centred at 950 and index 1 at 850.
    row->setPosition(LIST_WIDTH / 2, innerSize_.height - rowPitch_ * static_cast<float>(index) - rowPitch_ / 2);
    list_->addChild(row);
}

void Ranking::createPlayerRow(int ownIndex, float offset, float pitch, int score, const std::string& name) {
    ownOffset_ = offset;
    ownRow_ = Row::createWith(session_.language(), Row::OWN);
    pinnedRow_ = Row::createWith(session_.language(), Row::PINNED);
    // Both rows are needed, as pinning always shows one and hides the other. Without them no
    // scroll listener is added.
    if (!ownRow_ || !pinnedRow_) return;
    ownRow_->setScore(score);
    ownRow_->setName(name);
    ownRow_->setAnchorPoint({0.5f, 0.5f});
    ownRow_->setPosition(LIST_WIDTH / 2, innerSize_.height - pitch * static_cast<float>(ownIndex) - pitch / 2);
    ownRow_->setCascadeOpacityEnabled(true);
    list_->addChild(ownRow_);

    pinnedRow_->setScore(score);
    pinnedRow_->setName(name);
    pinnedRow_->setAnchorPoint({0.5f, 0.5f});
    // The copy lies over the list: a finger on it drags the list beneath.
    pinnedRow_->setTouchEnabled(false);
    // The container's y changes as the list scrolls, so this sum follows the own row's height; the
    // remaining terms are a fixed shift. Only the lower edge is tested at opening, while
    // followScroll() tests both.
    const float estimate = ownRow_->getPositionY() + list_->getInnerContainerPosition().y + 1.5f * pitch - offset / 2;
    // Half a row above the list's lower edge, then lowered by half the offset less 2: 3 lower for
    // an offset of 10, 5.5 lower for 15.
    const float bottom = list_->getPositionY() - LIST_HEIGHT / 2 + pitch / 2 - offset / 2 + 2;
    if (estimate < bottom) pinAt(bottom);
    else unpin();
    panel_->addChild(pinnedRow_, PINNED_Z_ORDER);

    addBorder();

    // Added last, when both rows are in place. The kind of event doesn't matter, since each one
    // works out the position afresh.
    list_->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType) { followScroll(); });
}

void Ranking::followScroll() {
    if (!ownRow_ || !pinnedRow_) return;
    const float pitch = rowPitch_;
    const float listY = list_->getPositionY();
    // The mirror image of the lower spot: with an offset of 10 it lies 3 above the place half a
    // row below the list's upper edge.
    const float top = listY + LIST_HEIGHT / 2 - pitch / 2 + ownOffset_ / 2 - 2;
    const float bottom = listY - LIST_HEIGHT / 2 + pitch / 2 - ownOffset_ / 2 + 2;
    // The shift differs from the one used at opening: with an offset of 10 this value is 12 lower,
    // so the first scroll event can pin a row that opened unpinned.
    const float estimate =
        ownRow_->getPositionY() + list_->getInnerContainerPosition().y + 1.5f * pitch - 1.5f * ownOffset_ - 2;
    if (estimate > top) pinAt(top);
    else if (estimate < bottom) pinAt(bottom);
    else unpin();
}

// Keeps the rule that exactly one of the two rows is visible; unpin() is its counterpart. Both
// expect the two rows to exist, which their callers check first.
void Ranking::pinAt(float spotY) {
    pinnedRow_->setPosition(list_->getPositionX(), spotY);
    pinnedRow_->setLocalZOrder(PINNED_Z_ORDER);
    pinnedRow_->setVisible(true);
    ownRow_->setVisible(false);
}

void Ranking::unpin() {
    pinnedRow_->setVisible(false);
    ownRow_->setVisible(true);
}

void Ranking::willClose() {
    if (engine::Node* backdrop = getBackdrop()) backdrop->setVisible(false);
    // The flag lives on the layer, which stops update() from ticking the client; the next open()
    // clears it.
    if (RankingHost* host = hostOf(getParent())) host->rankingPollingStopped = true;
}
