#pragma once

#include "story/Qustion.h"

#include "engine/ui/Button.h"

#include <string>

class GameSession;

// A collectable gem on a story page: silver ("simin") and bronze ("blorin") gems give
// points and a reward, question gems open a quiz. A gem collected once is never placed
// again: its key (the answer text, or the question text for question gems) is stored.
class Gem : public engine::ui::Button {
public:
    // Null when the gem's picture cannot be loaded.
    static Gem* initGem(GameSession& session, const std::string& type);

    // The touch handler installed by the page loader.
    void onTouched(engine::ui::Widget::TouchEventType event);
    // The key stored once the gem is taken.
    const std::string& persistedKey() const;

    std::string type;
    std::string level;
    // The gem's texts in the page's question record: for a question gem its quiz
    // ("qustion", "choices", "answer", "choice1" to "choice3"); for a silver or bronze
    // gem the result dialog's texts ("qustion" and "answer" name the medal, "choice1"
    // the question a silver medal recalls).
    Qustion question;

private:
    explicit Gem(GameSession& session) : session_(session) {}

    GameSession& session_;
};
