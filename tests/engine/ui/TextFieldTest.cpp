/*
 * Checks a text field together with the keyboard it attaches to: what typing and deleting do to
 * its text, which events it reports, and what its label shows. Text enters mostly through the
 * shared TextInput, which passes it to the attached field, so a field has to be tapped or attached
 * first. The fixture's listener journals each event and its sender. The field's own string and the
 * string of its renderer are checked apart, since the renderer may show a placeholder or a
 * shortened text.
 */
#include "UiTest.h"

#include "engine/platform/TextInput.h"
#include "engine/ui/TextField.h"

#include <string>
#include <vector>

using namespace engine;
using namespace ui_testing;
using engine::ui::TextField;

namespace {

using Event = TextField::EventType;

constexpr Vec2 CENTRE{640, 360};
// Well off the default field, which covers x 490 to 790 and y 330 to 390.
constexpr Vec2 ELSEWHERE{100, 100};

// One instance serves all fields, so attaching one field takes the keyboard from another.
TextInput* keyboard() {
    return TextInput::getInstance();
}

class TextFieldTest : public UiTest {
protected:
    // A fixed 300 x 60 field around the centre of the screen.
    TextField* addField(const Vec2& position = CENTRE) {
        TextField* field = TextField::create("name", Label::getDefaultFontFile(), 30);
        field->setTextAreaSize({300, 60});
        field->setPosition(position);
        // Both lists grow together, so the last sender belongs to the last event. Some tests clear
        // only events; after that the indexes no longer match, but the backs still do once a new
        // event has come.
        field->addEventListener([this](Ref* sender, Event type) {
            events.push_back(type);
            senders.push_back(sender);
        });
        scene->addChild(field);
        return field;
    }

    std::vector<Event> events;
    std::vector<Ref*> senders;
};

TEST_F(TextFieldTest, ATapAttachesTypedTextLandsAndATouchElsewhereDetaches) {
    TextField* field = addField();
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "name") << "the placeholder shows while empty";

    tap(CENTRE);
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(keyboard()->getAttached(), field);

    keyboard()->insertText("Ali");
    keyboard()->insertText(" B");
    // Takes the B of "Ali B" and leaves the space, so the expected text ends in one.
    keyboard()->deleteBackward();
    EXPECT_EQ(field->getString(), "Ali ");
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "Ali ");
    EXPECT_EQ(field->getContentSize(), Size(300, 60)) << "a fixed field does not grow with its text";

    tap(ELSEWHERE);
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(keyboard()->getAttached(), nullptr);
    // With no field attached the text goes nowhere: the string stays and no INSERT_TEXT joins the
    // journal checked below.
    keyboard()->insertText("dropped");
    EXPECT_EQ(field->getString(), "Ali ");

    EXPECT_EQ(events, (std::vector<Event>{Event::ATTACH_WITH_IME, Event::INSERT_TEXT, Event::INSERT_TEXT,
                                          Event::DELETE_BACKWARD, Event::DETACH_WITH_IME}));
    EXPECT_EQ(senders.front(), field);
}

struct LengthCase {
    const char* name;
    // 0 stands for no limit; the test then switches the limit off.
    int maxLength;
    std::vector<std::string> typed;
    std::string expected;
    // An insertion of which nothing fits reports nothing: "ab" and the four letters fill the limit
    // of 6, so "cd" brings no third event.
    int insertEvents;
};

TEST_F(TextFieldTest, TheMaximumLengthCountsCharactersNotBytes) {
    const LengthCase cases[] = {
        // Persian letters take two bytes each.
        {"cut inside a word", 5, {"سلام دنیا"}, "سلام ", 1},
        {"nothing fits once full", 4, {"سلام", "!"}, "سلام", 1},
        {"mixed scripts", 6, {"ab", "سلام", "cd"}, "abسلام", 2},
        {"no limit", 0, {"سلام", " دنیا"}, "سلام دنیا", 2},
    };
    // The first text has 9 characters in 17 bytes. Cut at 5 characters it keeps four letters and
    // the space, 9 bytes; a limit of 5 bytes would split the third letter.
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextField* field = addField();
        field->setMaxLengthEnabled(c.maxLength > 0);
        field->setMaxLength(c.maxLength);
        field->attachWithIME();
        // Drops the attach event, so that the size counts insertions only.
        events.clear();
        for (const std::string& text : c.typed) keyboard()->insertText(text);
        EXPECT_EQ(field->getString(), c.expected);
        EXPECT_EQ(static_cast<int>(events.size()), c.insertEvents);
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, DeletingBackwardTakesAWholeCharacter) {
    TextField* field = addField();
    // Three letters in six bytes. One deletion has to take two bytes and leave a length of 2,
    // counted in characters.
    field->setString("نام");
    field->attachWithIME();
    keyboard()->deleteBackward();
    EXPECT_EQ(field->getString(), "نا");
    EXPECT_EQ(field->getStringLength(), 2u);
    keyboard()->deleteBackward();
    keyboard()->deleteBackward();
    // The two deletions above emptied the field and reported it; from here the journal shows only
    // what deleting from an empty field does.
    events.clear();
    keyboard()->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(events.empty()) << "nothing to delete, nothing to report";
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "name");
}

TEST_F(TextFieldTest, TheInputModeReachesTheKeyboardWhenItAttachesOrFromTheAttachHandler) {
    // This field covers y 470 to 530 and the second one y 170 to 230, so each tap hits exactly
    // one.
    TextField* phone = addField({640, 500});
    phone->setInputMode(InputMode::PhoneNumber);
    tap({640, 500});
    EXPECT_EQ(keyboard()->getInputMode(), InputMode::PhoneNumber);
    // Pins the number behind the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(keyboard()->getInputMode()), 3);

    // Set by the attach handler, as a form does per field.
    TextField* email = addField({640, 200});
    // The mode changes while the field is attaching, so a keyboard that took the mode only before
    // this event would keep the old one.
    email->addEventListener([email](Ref*, Event type) {
        if (type == Event::ATTACH_WITH_IME) email->setInputMode(InputMode::EmailAddress);
    });
    tap({640, 200});
    EXPECT_EQ(keyboard()->getAttached(), email);
    EXPECT_EQ(keyboard()->getInputMode(), InputMode::EmailAddress);
    EXPECT_FALSE(phone->isAttachedWithIME());
    EXPECT_EQ(events.back(), Event::DETACH_WITH_IME) << "the first field hears that it lost the keyboard";
    EXPECT_EQ(senders.back(), phone);
}

TEST_F(TextFieldTest, AFieldThatGoesAwayLetsTheKeyboardGo) {
    TextField* field = addField();
    tap(CENTRE);
    ASSERT_EQ(keyboard()->getAttached(), field);
    field->removeFromParent();
    // The field is given a frame after its removal before the keyboard is checked.
    frames(1);
    EXPECT_EQ(keyboard()->getAttached(), nullptr);
    keyboard()->insertText("after");
}

TEST_F(TextFieldTest, AFieldWithoutASetSizeFollowsItsText) {
    // No setTextAreaSize() here, unlike addField(), so the content size comes from the text.
    TextField* field = TextField::create("", Label::getDefaultFontFile(), 30);
    scene->addChild(field);
    field->setString("Ali");
    const float shortWidth = field->getContentSize().width;
    field->setString("Ali Reza Karimi");
    EXPECT_GT(field->getContentSize().width, shortWidth);
    EXPECT_EQ(field->getVirtualRenderer()->getPosition(),
              Vec2(field->getContentSize().width / 2, field->getContentSize().height / 2));
    // From here the size stays as it is: the shorter "Ali" must not shrink the field from the
    // width of the longer text.
    field->ignoreContentAdaptWithSize(false);
    const Size fixed = field->getContentSize();
    field->setString("Ali");
    EXPECT_EQ(field->getContentSize(), fixed);
}

// A one-line field never wraps: typed past its width, it shows the end of the text,
// where typing goes on, after an ellipsis, and always stays one line high inside it.
TEST_F(TextFieldTest, AOneLineFieldShowsTheEndOfALongTextOnOneLine) {
    TextField* field = addField();
    field->setSingleLine(true);
    field->attachWithIME();
    // Held through all the edits below, so the field has to keep updating this same label.
    const Label* shown = field->getVirtualRenderer();
    field->insertText("sara");
    // Height of a text that fits, the measure for each longer one; a wrapped text would be taller.
    const float oneLine = shown->getContentSize().height;
    EXPECT_EQ(shown->getString(), "sara");
    // The first addition already makes the text wider than the field's 300, so each round expects
    // the ellipsis.
    for (const char* more : {"@example-family.org", ".uk", "\u0633\u0644\u0627\u0645 \u062F\u0648\u0633\u062A"}) {
        field->insertText(more);
        EXPECT_EQ(shown->getContentSize().height, oneLine);
        EXPECT_LE(shown->getContentSize().width, 300);
        EXPECT_TRUE(shown->getString().starts_with("\u2026")) << shown->getString();
        // The ellipsis takes three bytes in UTF-8. What follows it must be an unbroken tail of the
        // full text, which the field keeps uncut.
        EXPECT_TRUE(field->getString().ends_with(shown->getString().substr(3)));
    }
    EXPECT_EQ(field->getString(), "sara@example-family.org.uk\u0633\u0644\u0627\u0645 \u062F\u0648\u0633\u062A");
    // Deleting back to a text that fits shows it whole again.
    field->setString("sara");
    EXPECT_EQ(shown->getString(), "sara");
}

} // namespace
