#pragma once

#include "core/DialogLayer.h"

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <optional>
#include <string>

namespace engine::ui {
class Layout;
class ScrollView;
} // namespace engine::ui

class Row;

// The leaderboard dialog, opened from the account dialog onto the stage layer. While
// it polls it drives the online client once a frame; when the players have arrived it
// lists one row per player score, highlights the player's own row and keeps a pinned
// copy of it at the top or bottom of the list window while the own row is scrolled out.
// Without an answer "Loading" stays; the dialog can always be closed. Nothing is asked
// of the service until a grown-up has agreed to share (OnlineSharing): the first
// opening on a device asks, and without agreement the dialog shows the child's own
// score alone with a way to join.
//
// A run starts with the client's first four steps; the fifth, the player list, joins
// the run PLAYER_LIST_DELAY seconds later (counted in update, before anything else
// there), whether or not the first four are done by then.
class Ranking : public DialogLayer {
public:
    static constexpr float PLAYER_LIST_DELAY = 1;
    static constexpr float LIST_WIDTH = 870;
    static constexpr float LIST_HEIGHT = 400;
    static constexpr float PANEL_WIDTH = 1049;
    static constexpr float PANEL_HEIGHT = 561;

    static Ranking* create(GameSession& session);
    // What the account dialog's ranking button does: places a new ranking beside the
    // account dialog (on its parent, the stage layer), lets it poll, hands it its
    // backdrop and fades it in.
    static Ranking* open(GameSession& session, engine::Node* accountDialog);

    bool init() override;
    // The end of the opening motion; on a device not yet asked, the sharing question.
    void Visibleenabel() override;
    void update(float delta) override;
    // Builds the list from the client's players and empties the client's list.
    void getPlayers();
    void createRow(int index, int score, const std::string& name);
    void createPlayerRow(int ownIndex, float offset, float pitch, int score, const std::string& name);

    engine::ui::ScrollView* getList() const { return list_; }
    Row* getOwnRow() const { return ownRow_; }
    Row* getPinnedRow() const { return pinnedRow_; }
    int getRowCount() const { return rowCount_; }
    int getOwnIndex() const { return ownIndex_; }

private:
    explicit Ranking(GameSession& session);
    void willClose() override;
    // Shows the pinned copy at the spot and hides the own row, or the other way round.
    void pinAt(float spotY);
    void unpin();
    void followScroll();
    // Asks a grown-up to share; agreeing starts the run.
    void askToShare();
    // Signs in, publishes, uploads and fetches: only once sharing is agreed.
    void startRun();
    // Not sharing: the own score alone and a way to join.
    void showAlone();
    std::string ownName();
    void addBorder();

    engine::Size visibleSize_;
    engine::ui::Layout* panel_ = nullptr;
    engine::ui::ScrollView* list_ = nullptr;
    engine::Size rowTemplateSize_;
    engine::Size innerSize_;
    float rowPitch_ = 0;
    int ownIndex_ = 1;
    int rowCount_ = 0;
    float ownOffset_ = 10;
    Row* ownRow_ = nullptr;
    Row* pinnedRow_ = nullptr;
    bool polling_ = false;
    engine::Node* alone_ = nullptr;
    Row* aloneRow_ = nullptr;
    // Seconds until the player list joins the run; unset once it has, or when no run started.
    std::optional<float> playerListIn_;
};
