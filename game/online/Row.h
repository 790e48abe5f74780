#pragma once

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <string>

class Language;

// One row of the leaderboard: avatar, name, score and medal, laid out from the right
// as right-to-left text is. A touch only scales it a little; rows open nothing.
class Row : public engine::ui::Layout {
public:
    enum TYPE {
        PLAYER = 1,  // a player's row in the list
        OWN = 2,     // the player's own row in the list
        PINNED = 3,  // the copy of the own row kept at an edge of the list window
    };

    // A row of the type; null if the widget cannot be initialised.
    static Row* createWith(Language& language, int type);
    // The size a row of the type is made with.
    static engine::Size sizeOf(int type);
    // The widest a name is shown: from the avatar's side to a gap after the widest score.
    static constexpr float NAME_BOX_WIDTH = 480;
    static constexpr const char* ELLIPSIS = "\u2026";

    // A name wider than its box is cut at a character and ends in an ellipsis, so that
    // it never runs into the score.
    void setName(const std::string& text);
    void setScore(int score);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    int getType() const { return type_; }
    engine::ui::Text* getNameText() const { return name_; }
    engine::ui::Text* getScoreText() const { return score_; }

private:
    explicit Row(Language& language) : language_(language) {}
    bool initWithType(int type);

    Language& language_;
    int type_ = PLAYER;
    engine::ui::ImageView* avatar_ = nullptr;
    engine::ui::Text* rank_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::ui::Text* score_ = nullptr;
    engine::ui::ImageView* medal_ = nullptr;
    engine::ui::ImageView* dots_ = nullptr;
};
