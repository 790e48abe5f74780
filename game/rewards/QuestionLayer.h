#pragma once

#include "app/ScoreSource.h"
#include "core/DialogLayer.h"
#include "story/Qustion.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <array>
#include <string>

// The quiz: a question with two or three choices, text or pictures. A choice is
// checked against the answer once: a right one earns the points of `scoreSource`, the
// right choice (and a wrong one taken) is marked and every choice is disabled. It stays
// open until the close button or a touch outside its background; the back key is not
// its own.
//
// Opened by a question gem on a page (source 4) and by the stage map after a story
// (source 5): create, set scoreSource, loadQuestion, then DialogLayer::openStoryDialog.
class QuestionLayer : public DialogLayer {
public:
    static QuestionLayer* create(GameSession& session);

    // Kind 2: two text choices; 3: three text choices; 33: three pictures, shuffled;
    // any other kind builds nothing. Question and text choices are keys of the story's
    // question texts; pictures are "story%d/%d/<resource dir>/<choice>.png" of the
    // current page.
    void loadQuestion(const std::string& question, int kind, const std::string& answer,
                      const std::string& choice1, const std::string& choice2, const std::string& choice3);
    // The same from the question record a page or a gem carries.
    void loadQuestion(const Qustion& question);

    void twoChoise(const std::string& question, const std::string& choice1, const std::string& choice2,
                   const std::string& answer);
    void threeChoise(const std::string& question, const std::string& first, const std::string& second,
                     const std::string& third, const std::string& answer);
    void threePicChoise(const std::string& question, const std::string& first, const std::string& second,
                        const std::string& third, const std::string& answer);

    // The two-choice kind: marks the buttons found by their tags.
    void checkYesNo(const std::string& answer, const std::string& chosen);
    // The three-choice kinds: marks the buttons of the choice fields.
    void showTrueChoise(const std::string& chosen, const std::string& answer);

    ScoreSource scoreSource = ScoreSource::QuizDefault;
    engine::Sprite* background = nullptr;
    engine::ui::Button* choice1Button = nullptr;
    engine::ui::Button* choice2Button = nullptr;
    engine::ui::Button* choice3Button = nullptr;
    int firstChoiceTag = 100;
    int secondChoiceTag = 200;

private:
    explicit QuestionLayer(GameSession& session);
    // The panel, its badge, the question and the close button, for both sizes of panel.
    void buildPanel(const std::string& panelFile, const std::string& question, float questionY, float closeInset);
    // Each of the six orders of the three choices is equally likely.
    static std::array<std::string, 3> shuffled(const std::string& c1, const std::string& c2, const std::string& c3);
    // Places choice `index` (0 to 2) of a three-choice kind, `gap` apart from its
    // neighbours, and keeps it in its choice field.
    void addChoice(engine::ui::Button* button, int index, float gap, const std::string& choice,
                   const std::string& answer);
    // Mirrored when the layout is right-to-left.
    float leftOfCentre(float offset) const;
    // Only the first choice taken counts.
    bool takeAnswer();

    engine::Size visibleSize_;
    bool rightToLeft_ = false;
    // Two fingers may end on two choices before either is disabled.
    bool answered_ = false;
};
