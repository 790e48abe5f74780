#pragma once

#include "core/DialogLayer.h"

#include <functional>

// The question put to a grown-up before anything of this device goes on the leaderboard:
// one plain sentence of what is shared (a nickname and the score, nothing else) and two
// choices. "Yes, share" leads through the grown-up gate, so a child cannot agree;
// "Not now" needs no gate, as declining shares nothing. The back key or a touch outside
// closes it undecided.
class SharingConsent : public DialogLayer {
public:
    static constexpr int YES_TAG = 1;
    static constexpr int NO_TAG = 2;

    // Lays the question over `parent`. `onAgree` runs once the gate has been answered
    // right; `onDecline` when "Not now" is chosen.
    static SharingConsent* ask(GameSession& session, engine::Node* parent, std::function<void()> onAgree,
                               std::function<void()> onDecline);

private:
    SharingConsent(GameSession& session, std::function<void()> onAgree, std::function<void()> onDecline);
    void build();
    void choose(int tag);

    std::function<void()> onAgree_;
    std::function<void()> onDecline_;
};
