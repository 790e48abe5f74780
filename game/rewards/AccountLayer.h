#pragma once

#include "core/ButtonTTF.h"
#include "core/DialogLayer.h"
#include "core/myButton.h"

// The account dialog: an avatar over a panel with three tiles (the category medals,
// the messenger and the gem medals) and the leaderboard button. It stays open, dimmed
// and paused, under what its tiles open.
class AccountLayer : public DialogLayer {
public:
    static AccountLayer* initAccount(GameSession& session);

    void Visibleenabel() override;

    myButton* messengerTile = nullptr;
    myButton* insigniaTile = nullptr;
    myButton* diamondTile = nullptr;
    ButtonTTF* rankingButton = nullptr;

private:
    explicit AccountLayer(GameSession& session);
    bool build();
    myButton* addTile(const char* caption, const char* icon, const engine::Vec2& position, float rotation, int tag);
    void openTile(int tag);
    void openRanking();
};
