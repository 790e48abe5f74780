/*
 * Shows a story question with two or three answers, takes one answer and marks the result on the
 * buttons. loadQuestion picks the layout by kind: two text buttons in fixed order, or three text
 * or picture buttons in shuffled order. Each button carries its choice key as its name, and its
 * touch listener passes that key and the right answer to checkYesNo or showTrueChoise. Both
 * methods compare keys, not translated titles, and both go through takeAnswer first, so a later
 * tap changes neither score nor marks.
 */
#include "rewards/QuestionLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"


namespace {

const DialogStyle QUESTION_STYLE{DialogFamily::Story, 2.0f, false, "", 1000, false, 0.5f};
const char* const CHOICE_FONT = "fonts/arial.ttf";
constexpr int CHOICE_FONT_SIZE = 25;
constexpr int CHOICE_Z_ORDER = 2;
constexpr float CHOICE_ZOOM = -0.1f;

using TouchType = engine::ui::Widget::TouchEventType;

// The choice key doubles as the file name: "apple" leads to a path ending in "/apple.png". The
// folder comes from the story and sub-story in the config, so these must already be those of the
// question.
std::string choicePicture(const Config& config, const std::string& choice) {
    return ContentLayout::pageFolder(config.currentStory, config.currentSubStory) + config.resourceDir + "/" + choice +
           ".png";
}

// The mark becomes a child of the button, so its position is in the button's own coordinates and
// it moves and scales with the button. Returns null if the button or the picture is absent.
engine::Sprite* addMark(engine::Node* button, const std::string& file, const engine::Vec2& position, int zOrder) {
    if (!button) return nullptr;
    engine::Sprite* mark = engine::Sprite::create(Config::uiImage(file));
    if (mark) {
        mark->setPosition(position);
        button->addChild(mark, zOrder);
    }
    return mark;
}

// Where a text choice shows its mark: in its icon's slot, right of its centre.
void markIconSlot(engine::Node* button, const std::string& file) {
    if (!button) return;
    const engine::Size size = button->getContentSize();
    addMark(button, file, {size.width * 0.5f + 70, size.height * 0.5f}, 100);
}

// A text choice's title keeps to the room left of its mark's slot, on one line: a
// long answer shrinks, then shortens, rather than running into the slot or off the button.
constexpr float CHOICE_EDGE = 18;
constexpr float CHOICE_SLOT_GAP = 6;
constexpr float CHOICE_SMALLEST_SIZE = 16;

// The room ends left of the icon's slot, or at the right edge if there is none. With a slot 40
// wide centred at 170, room is 170 - 20 - 6 = 144, the title gets 144 - 18 = 126 in width and its
// centre is at (18 + 144) / 2 = 81. Call it after settitleText, since it measures the title's
// present height.
void fitChoiceTitle(ButtonTTF* button) {
    engine::Label* title = button->titleLabel;
    if (!title) return;
    const engine::Size size = button->getContentSize();
    float room = size.width - CHOICE_EDGE;
    if (engine::Sprite* slot = button->iconSprite) {
        room = slot->getPositionX() - slot->getContentSize().width * 0.5f - CHOICE_SLOT_GAP;
    }
    // As high as the unwrapped title: two lines of the smallest size do not fit.
    title->setFitWithin({room - CHOICE_EDGE, title->getContentSize().height}, CHOICE_SMALLEST_SIZE);
    title->setPosition((CHOICE_EDGE + room) * 0.5f, size.height * 0.5f);
}

// Accepts null so that checkYesNo can pass on a button that was not found.
void setEnabled(engine::ui::Widget* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

// CANCELED restores the size as well, or a button would stay at 0.9 after the finger slides off
// it. The scales are absolute, so repeated presses do not add up.
void pressFeedback(engine::Node* button, TouchType type) {
    if (type == TouchType::BEGAN) button->runAction(engine::ScaleTo::create(0.1f, 0.9f));
    if (type == TouchType::ENDED || type == TouchType::CANCELED) button->runAction(engine::ScaleTo::create(0.1f, 1.0f));
}

} // namespace

QuestionLayer::QuestionLayer(GameSession& session) : DialogLayer(session, QUESTION_STYLE) {}

// Gives an empty dialog; the question and its buttons come with a later loadQuestion.
QuestionLayer* QuestionLayer::create(GameSession& session) {
    auto* dialog = new QuestionLayer(session);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    return engine::autoreleased(dialog);
}

// Kinds 2 and 3 draw the panel here, while threePicChoise draws its own larger one for kind 33.
// Another kind adds nothing to the dialog.
void QuestionLayer::loadQuestion(const std::string& question, int kind, const std::string& answer,
                                 const std::string& choice1, const std::string& choice2, const std::string& choice3) {
    // Both values are set before anything is built, because buildPanel and leftOfCentre place
    // everything by them.
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    rightToLeft_ = session_.language().isRightToLeft();
    switch (kind) {
    case 2:
        buildPanel("qbackground.png", question, 50, 20);
        // Not shuffled: the first choice belongs to the okButton picture and the second to the
        // noButton picture, so their order carries meaning.
        twoChoise(question, choice1, choice2, answer);
        break;
    case 3: {
        buildPanel("qbackground.png", question, 50, 20);
        // Shuffling is harmless to the check, since a button is judged by its name and not by its
        // place.
        const auto order = shuffled(choice1, choice2, choice3);
        threeChoise(question, order[0], order[1], order[2], answer);
        break;
    }
    case 33: {
        const auto order = shuffled(choice1, choice2, choice3);
        threePicChoise(question, order[0], order[1], order[2], answer);
        break;
    }
    default:
        break;
    }
}

void QuestionLayer::loadQuestion(const Qustion& question) {
    loadQuestion(question.qustion, question.choices, question.answer, question.choice1, question.choice2,
                 question.choice3);
}

// The six cases are the six possible orders of three items. The last one sits in default, so that
// each path returns a value.
std::array<std::string, 3> QuestionLayer::shuffled(const std::string& c1, const std::string& c2,
                                                   const std::string& c3) {
    switch (engine::randomBetween(1, 6)) {
    case 1: return {c1, c2, c3};
    case 2: return {c1, c3, c2};
    case 3: return {c2, c1, c3};
    case 4: return {c2, c3, c1};
    case 5: return {c3, c1, c2};
    default: return {c3, c2, c1};
    }
}

// A positive offset means left, and right-to-left languages mirror it. On a width of 1000, an
// offset of 150 gives 350, or 650 when mirrored.
float QuestionLayer::leftOfCentre(float offset) const {
    return visibleSize_.width / 2 + (rightToLeft_ ? offset : -offset);
}

// Places the badge, the question and the close button relative to the panel's size, so a panel of
// another size needs no new numbers beyond questionY and closeInset. closeInset moves the close
// button in from the panel's top right corner by the same amount on both axes.
void QuestionLayer::buildPanel(const std::string& panelFile, const std::string& question, float questionY,
                               float closeInset) {
    const float w = visibleSize_.width;
    const float h = visibleSize_.height;
    background = engine::Sprite::create(Config::uiImage(panelFile));
    engine::Size panel;
    if (background) {
        background->setPosition(w / 2, h / 2);
        addChild(background);
        panel = background->getContentSize();
    }
    setPanel(background);

    if (engine::Sprite* badge = engine::Sprite::create(Config::uiImage("sprite.png"))) {
        badge->setPosition(w * 0.5f, h * 0.5f + panel.height * 0.5f);
        addChild(badge);
    }

    // The width is limited to the panel's width divided by 1.3, so a panel 650 wide wraps the text
    // at 500; the height of 0 leaves the number of lines open.
    engine::Label* label = engine::Label::createWithTTF(
        session_.language().getStoryQustion(question), session_.language().fntStoreQuestionDialogs,
        static_cast<float>(session_.language().fntStoreQuestionDialogsSize), engine::Size(panel.width / 1.3f, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    label->setTextColor({80, 80, 80, 255});
    label->setPosition(w * 0.5f, h * 0.5f + questionY);
    addChild(label);

    const std::string closePicture = Config::uiImage("close.png");
    if (engine::ui::Button* close = engine::ui::Button::create(closePicture, closePicture)) {
        close->setPosition({w * 0.5f + panel.width * 0.5f - closeInset, h * 0.5f + panel.height * 0.5f - closeInset});
        close->setPressedActionEnabled(true);
        close->addTouchEventListener([this](engine::Ref*, TouchType type) {
            if (type == TouchType::ENDED) closeDialog();
        });
        addChild(close);
    }
}

// The question's text is unused here, as buildPanel has already drawn it.
void QuestionLayer::twoChoise(const std::string&, const std::string& choice1, const std::string& choice2,
                              const std::string& answer) {
    const float h = visibleSize_.height;
    // Holds references to the caller's strings, so it must not outlive this call; the listener
    // below therefore copies the text.
    struct Choice {
        const std::string& text;
        const char* picture;
        float side;  // 1 for the left-hand button
        bool pressedZoom;
        int tag;
    };
    const Choice choices[] = {{choice1, "okButton.png", 1, false, firstChoiceTag},
                              {choice2, "noButton.png", -1, true, secondChoiceTag}};
    for (const Choice& choice : choices) {
        ButtonTTF* button = ButtonTTF::initButtonQ(Config::uiImage(choice.picture), Config::uiImage(choice.picture),
                                                   Config::uiImage("empty.png"));
        if (!button) continue;
        const float bw = button->getContentSize().width;
        button->setAnchorPoint({0.5f, 0.5f});
        // The sides 1 and -1 put the buttons at equal distances from the centre: with a width of
        // 260 the offset is 200 either way. leftOfCentre swaps them for right-to-left languages,
        // so the first choice then stands on the right.
        button->setPosition({leftOfCentre(choice.side * bw / 1.3f), h / 2 - bw * 0.25f});
        button->settitleText(session_.language().getStoryQustion(choice.text), CHOICE_FONT, CHOICE_FONT_SIZE,
                             palette::ON_BUTTON);
        fitChoiceTitle(button);
        button->setZoomScale(CHOICE_ZOOM);
        button->setPressedActionEnabled(choice.pressedZoom);
        // The untranslated key, which checkYesNo later compares with the answer.
        button->setName(choice.text);
        button->addTouchEventListener([this, button, answer, chosen = choice.text](engine::Ref*, TouchType type) {
            // Answers when the finger lifts, so sliding off cancels the choice. The three-answer
            // buttons already answer on touch-down.
            if (type == TouchType::ENDED) {
                checkYesNo(answer, chosen);
            } else {
                pressFeedback(button, type);
            }
        });
        // The tag is how checkYesNo finds this button again, as no member keeps it.
        addChild(button, CHOICE_Z_ORDER, choice.tag);
    }
}

void QuestionLayer::threeChoise(const std::string&, const std::string& first, const std::string& second,
                                const std::string& third, const std::string& answer) {
    const std::string picture = Config::uiImage("okButton.png");
    const std::string* texts[] = {&first, &second, &third};
    // A button that cannot be made is skipped, and the others keep their places because the
    // position depends on the index.
    for (int i = 0; i < 3; ++i) {
        ButtonTTF* button = ButtonTTF::initButtonQ(picture, picture, Config::uiImage("empty.png"));
        if (!button) continue;
        button->settitleText(session_.language().getStoryQustion(*texts[i]), CHOICE_FONT, CHOICE_FONT_SIZE,
                             palette::ON_BUTTON);
        fitChoiceTitle(button);
        button->setZoomScale(CHOICE_ZOOM);
        addChoice(button, i, 0, *texts[i], answer);
    }
}

void QuestionLayer::threePicChoise(const std::string& question, const std::string& first, const std::string& second,
                                   const std::string& third, const std::string& answer) {
    buildPanel("bigbackgorund.png", question, 150, 50);
    const std::string* texts[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
        // The choices are pictures named by their keys, so nothing is translated here. A choice
        // without a picture gets no button, and its field is not set.
        const std::string picture = choicePicture(session_.config(), *texts[i]);
        if (engine::ui::Button* button = engine::ui::Button::create(picture, picture, picture)) {
            addChoice(button, i, 100, *texts[i], answer);
        }
    }
}

// Shared by the text and picture layouts. The index must be 0 to 2, as it selects both the place
// and the member that showTrueChoise reads later.
void QuestionLayer::addChoice(engine::ui::Button* button, int index, float gap, const std::string& choice,
                              const std::string& answer) {
    const float bw = button->getContentSize().width;
    button->setAnchorPoint({0.5f, 0.5f});
    // Index 0 lies one step left, 1 in the centre and 2 one step right. With a button 200 wide and
    // a gap of 100 on a width of 1000, they stand at 200, 500 and 800, or in reverse for
    // right-to-left languages.
    button->setPosition(
        {leftOfCentre(static_cast<float>(1 - index) * (bw + gap)), visibleSize_.height / 2 - bw * 0.25f});
    button->setPressedActionEnabled(index > 0);
    button->setName(choice);
    // Checked on touch-down, text and pictures alike.
    button->addTouchEventListener([this, button, answer, choice](engine::Ref*, TouchType type) {
        if (type == TouchType::BEGAN) showTrueChoise(choice, answer);
        pressFeedback(button, type);
    });
    addChild(button, CHOICE_Z_ORDER);
    engine::ui::Button** fields[] = {&choice1Button, &choice2Button, &choice3Button};
    *fields[index] = button;
}

// Returns true for the first answer and false from then on. Both checks call it before they score
// or mark, so quick taps on two buttons cannot score twice or add marks over each other.
bool QuestionLayer::takeAnswer() {
    if (answered_) return false;
    answered_ = true;
    return true;
}

// The right button gets okIcon.png whatever was chosen; noIcon.png goes on the other one if that
// was the wrong choice. When the answer is the first key and the second was tapped, the first
// shows ok and the second no; when the first was tapped, the second stays unmarked.
void QuestionLayer::checkYesNo(const std::string& answer, const std::string& chosen) {
    if (!takeAnswer()) return;
    // Either pointer may be null if its button was not made, which the lines below allow for.
    auto* first = dynamic_cast<engine::ui::Widget*>(getChildByTag(firstChoiceTag));
    auto* second = dynamic_cast<engine::ui::Widget*>(getChildByTag(secondChoiceTag));
    if (chosen == answer) session_.config().setScore(scoreSource);
    const std::string firstName = first ? first->getName() : "";
    const std::string secondName = second ? second->getName() : "";
    setEnabled(first, false);
    setEnabled(second, false);
    if (answer == firstName) {
        markIconSlot(first, "okIcon.png");
        if (firstName != chosen) markIconSlot(second, "noIcon.png");
    } else {
        markIconSlot(second, "okIcon.png");
        if (secondName != chosen) markIconSlot(first, "noIcon.png");
    }
}

// Marks the right answer in any case and the chosen one if it was wrong; a third button stays
// plain. Each button is disabled, marked or not.
void QuestionLayer::showTrueChoise(const std::string& chosen, const std::string& answer) {
    if (!takeAnswer()) return;
    if (chosen == answer) session_.config().setScore(scoreSource);
    for (engine::ui::Button* button : {choice1Button, choice2Button, choice3Button}) {
        // A field stays null when its button could not be created.
        if (!button) continue;
        const engine::Size box = button->getBoundingBox().size;
        // A picture is marked in its middle; a text choice in its mark's slot, the mark
        // made the slot's size, so that its words stay readable and its neighbour clear.
        const engine::Sprite* slot = nullptr;
        // The cast tells the two layouts apart: a picture choice is a plain button, so slot stays
        // null and the mark goes in the middle at its own size.
        if (auto* text = dynamic_cast<ButtonTTF*>(button)) slot = text->iconSprite;
        const engine::Vec2 place = slot ? slot->getPosition() : engine::Vec2(box.width / 2, box.height / 2);
        // The answer is tested first, so a correct choice gets the right mark and never the wrong
        // one.
        const char* file = button->getName() == answer ? "corect.png" : button->getName() == chosen ? "worng.png" : nullptr;
        engine::Sprite* mark = file ? addMark(button, file, place, 10) : nullptr;
        // The width is checked because it is the divisor. A mark 60 wide in a slot 30 wide is
        // scaled to 0.5.
        if (mark && slot && mark->getContentSize().width > 0) {
            mark->setScale(slot->getContentSize().width / mark->getContentSize().width);
        }
        button->setEnabled(false);
    }
}
