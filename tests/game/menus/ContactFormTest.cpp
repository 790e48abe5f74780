/*
 * Fills in and sends the contact form through taps and typed text, then compares what the server
 * stored with what was typed. The fixture starts a server and writes its address into the
 * settings, where the form finds its endpoint. A test then opens the page, fills the fields, taps
 * send, runs frames until no transfer is left, and reads the toast on the dialog and the messages
 * in the inbox. The extra frames before a toast is read let the dialog act on the answer.
 */
#include "game/menus/MenuTest.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "app/GameSession.h"
#include "core/Language.h"
#include "core/Toast.h"
#include "menus/SettingLayer.h"

#include "engine/base/Json.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Menu.h"
#include "engine/ui/TextField.h"

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Message = std::map<std::string, std::string>;

// The contact page against a real tamberly-serve on loopback, read back from its inbox.
class ContactFormTest : public testing_support::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (HasFatalFailure()) return;
        startServer({});
    }

    // Replaces any server already running, which is how a test swaps the plain one from SetUp for
    // one with faults. The endpoint is written again because it is built from the new server's
    // url(), which has to end in a slash since none is added here.
    void startServer(const std::vector<std::string>& arguments) {
        server = std::make_unique<testing_support::ServedFolder>(arguments);
        ASSERT_TRUE(server->service().ready());
        Settings::getInstance()->setString(Settings::CONTACT_ENDPOINT, server->url() + "contact");
    }

    // Tab 5 and page 5 belong together: the other helpers look for the fields and the send item on
    // page 5. The wait lets the page change finish before anything on it is tapped.
    SettingLayer* openContact() {
        SettingLayer* dialog = openSettings();
        tapOn(dialog->getTab(5));
        wait(0.3f);
        return dialog;
    }

    // The position of a text is the tag of its field: 0 name, 1 email, 2 subject, 3 message. The
    // tap gives the field the focus and insertText() then types into it. An empty text types
    // nothing and so leaves old content in place, which is why tests that fill the form repeatedly
    // clear it themselves.
    void fill(SettingLayer* dialog, const std::vector<std::string>& texts) {
        for (int tag = 0; tag < static_cast<int>(texts.size()); ++tag) {
            auto* field = dynamic_cast<ui::TextField*>(dialog->getPage(5)->getChildByTag(tag));
            ASSERT_NE(field, nullptr) << tag;
            tapOn(field);
            if (!texts[static_cast<std::size_t>(tag)].empty()) TextInput::getInstance()->insertText(texts[static_cast<std::size_t>(tag)]);
        }
    }

    // The send item has tag 1 inside a menu on the page, so the menu is found by its type first.
    void send(SettingLayer* dialog) {
        for (Node* child : dialog->getPage(5)->getChildren()) {
            if (auto* menu = dynamic_cast<Menu*>(child)) tapOn(menu->getChildByTag(1));
        }
    }

    // True as soon as nothing is in flight, which also holds before a transfer has begun. Call it
    // only after the send has started, or it proves nothing.
    bool waitForAnswer() {
        return runFramesUntil([] { return network::transfersInFlight() == 0; });
    }

    // Reads one JSON object per line, in file order. Lines that don't parse or aren't objects are
    // skipped, and a file that can't be opened gives an empty list. The values must all be
    // strings, because GetString() is called on them without a type check.
    std::vector<Message> inbox() const {
        std::vector<Message> messages;
        std::ifstream in(server->inboxPath());
        std::string line;
        while (std::getline(in, line)) {
            rapidjson::Document document;
            if (!parseJson(line, document, "inbox") || !document.IsObject()) continue;
            Message message;
            for (const auto& member : document.GetObject()) message[member.name.GetString()] = member.value.GetString();
            messages.push_back(message);
        }
        return messages;
    }

    // The text of the newest toast on the dialog, without its blanks.
    static std::string toast(SettingLayer* dialog) {
        std::string text;
        for (Node* child : dialog->getChildren()) {
            if (dynamic_cast<Toast*>(child)) {
                // A later toast overwrites an earlier one, so the last in child order wins.
                if (auto* label = dynamic_cast<Label*>(child->getChildren().front())) text = label->getString();
            }
        }
        // Cuts one character from each end: " Sent " has six, and substr(1, 4) leaves "Sent". With
        // no toast the text is empty and comes back as it is.
        return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
    }
    std::string translated(const char* key) { return session().language().ui_getTranslate(key); }

    std::unique_ptr<testing_support::ServedFolder> server;
};

TEST_F(ContactFormTest, SeparatorsInAFieldArriveInsideItsOwnValue) {
    // These texts hold characters that separate or encode form data. Sent unescaped,
    // "x=1&y=2&subject=z" would split into extra fields and a second subject, which the count of
    // four and the comparison of each value would show.
    const std::vector<std::string> messages = {"a&b=c", "x=1&y=2&subject=z", "100% sure + café ☺ ?#/"};
    SettingLayer* dialog = openContact();
    for (const std::string& text : messages) {
        fill(dialog, {"Sara & Co", "sara+1@example.com", "hello=hi", text});
        send(dialog);
        ASSERT_TRUE(waitForAnswer());
        frames(2);
        EXPECT_EQ(toast(dialog), translated("send_message_succeed")) << text;
        for (int tag = 0; tag < 4; ++tag) dynamic_cast<ui::TextField*>(dialog->getPage(5)->getChildByTag(tag))->setString("");
    }
    const std::vector<Message> received = inbox();
    ASSERT_EQ(received.size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(received[i].size(), 4u) << messages[i];
        EXPECT_EQ(received[i].at("name"), "Sara & Co");
        EXPECT_EQ(received[i].at("email"), "sara+1@example.com");
        EXPECT_EQ(received[i].at("subject"), "hello=hi");
        EXPECT_EQ(received[i].at("message"), messages[i]);
    }
    EXPECT_NE(stage->getChildByName("SettingLayer"), nullptr) << "the dialog stays open";
}

TEST_F(ContactFormTest, AnEmptySubjectOrMessageSendsNothing) {
    const struct {
        const char* subject;
        const char* message;
    } cases[] = {{"", "hello"}, {"hi", ""}, {"", ""}};
    SettingLayer* dialog = openContact();
    // The gate is on so that a send which got past the empty-field check would show it. Finding no
    // gate proves that the check comes first.
    switchGate(true);
    for (const auto& c : cases) {
        fill(dialog, {"Sara", "", c.subject, c.message});
        send(dialog);
        EXPECT_EQ(gate(), nullptr) << c.subject << "/" << c.message << ": not even the gate opens";
        EXPECT_EQ(toast(dialog), translated("subject_message"));
        EXPECT_FALSE(dialog->isSending());
        for (int tag = 0; tag < 4; ++tag) dynamic_cast<ui::TextField*>(dialog->getPage(5)->getChildByTag(tag))->setString("");
    }
    EXPECT_TRUE(inbox().empty());
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(ContactFormTest, AWrongAnswerAtTheGateSendsNothingAndARightOneSends) {
    SettingLayer* dialog = openContact();
    switchGate(true);
    fill(dialog, {"Sara", "sara@example.com", "Hi", "A question"});
    send(dialog);
    answerGate(false);
    wait(0.2f);
    EXPECT_FALSE(dialog->isSending());
    EXPECT_TRUE(inbox().empty());
    EXPECT_TRUE(server->requests().empty());

    // The wrong answer leaves the dialog and its texts as they were, so the second send needs no
    // new fill.
    send(dialog);
    answerGate(true);
    // Gives the released action frames to start its transfer, since waitForAnswer() is satisfied
    // at once while nothing is in flight.
    frames(2);
    ASSERT_TRUE(waitForAnswer());
    ASSERT_EQ(inbox().size(), 1u);
    EXPECT_EQ(inbox()[0].at("message"), "A question");
}

TEST_F(ContactFormTest, AFailedAnswerShowsTheConnectionError) {
    const struct {
        const char* why;
        std::vector<std::string> arguments;
    } cases[] = {{"server error", {"--fault", "/contact=500"}}, {"connection reset", {"--fault", "/contact=reset"}}};
    // An HTTP 500 and a dropped connection must look the same to the user. Each round needs its
    // own server because the fault is set by its start arguments.
    for (const auto& c : cases) {
        startServer(c.arguments);
        SettingLayer* dialog = openContact();
        fill(dialog, {"Sara", "", "Hi", "Hello"});
        send(dialog);
        ASSERT_TRUE(waitForAnswer()) << c.why;
        frames(2);
        EXPECT_EQ(toast(dialog), translated("conection_error")) << c.why;
        // The first back key closes the dialog and the second the menu beneath it, so the next
        // round opens both afresh.
        keyBack();
        wait(0.4f);
        keyBack();
        wait(0.2f);
    }
}

TEST_F(ContactFormTest, ADialogClosedWhileItsMessageTravelsOutlivesTheAnswer) {
    // Capturing starts before the send so that the lines logged on completion are counted.
    testing_support::LogCapture log;
    SettingLayer* dialog = openContact();
    fill(dialog, {"Sara", "", "Hi", "Closing at once"});
    // The send item's own call, without the frames of a tap in which the answer could come.
    dialog->contactTouchEvent(nullptr);
    ASSERT_TRUE(dialog->isSending());
    // Closed and taken off the screen in the same frame, before any answer can arrive.
    keyBack();
    // The stage lets go of the dialog here, and the test doesn't use the pointer again.
    stage->removeChild(dialog);
    ASSERT_TRUE(waitForAnswer());
    frames(2);
    EXPECT_EQ(log.count("POST test1 completed"), 1);
    EXPECT_EQ(log.count("(the dialog has closed; shown on the screen)"), 1);
    ASSERT_EQ(inbox().size(), 1u);
    // The parent is told all the same, on the screen that is up.
    std::string shown;
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren()) {
        if (dynamic_cast<Toast*>(child))
            if (auto* label = dynamic_cast<Label*>(child->getChildren().front())) shown = label->getString();
    }
    // The label still has its surrounding blanks, so the text is searched for instead of compared
    // whole.
    EXPECT_NE(shown.find(translated("send_message_succeed")), std::string::npos) << shown;
}

// Filled with long texts, every field keeps its text inside its own box: the one-line
// fields scroll sideways, the message wraps within its box, and none runs over another.
TEST_F(ContactFormTest, LongTextsStayInsideTheirOwnFields) {
    SettingLayer* dialog = openContact();
    const std::string longLine = "Sara Mohammadi from the little house by the river";
    fill(dialog, {longLine, "sara.mohammadi.family@example-school.org", longLine, "Hello"});
    std::vector<Rect> shown;
    for (int tag = 0; tag < 4; ++tag) {
        auto* field = dynamic_cast<ui::TextField*>(dialog->getPage(5)->getChildByTag(tag));
        ASSERT_NE(field, nullptr);
        const Rect fieldBox = field->getBoundingBox();
        const Label* text = field->getVirtualRenderer();
        // The label's box is moved into the field's own coordinates to compare sizes, and further
        // down into the page's, where boxes of different fields can be compared with each other.
        const Rect textBox = text->getNodeToParentTransform().apply(Rect(Vec2(), text->getContentSize()));
        SCOPED_TRACE(tag);
        EXPECT_LE(textBox.size.width, fieldBox.size.width + 0.5f);
        EXPECT_LE(textBox.size.height, fieldBox.size.height + 0.5f);
        shown.push_back(field->getNodeToParentTransform().apply(textBox));
    }
    // Starting b after a tests each pair once and never a box against itself: four fields give six
    // pairs.
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) EXPECT_FALSE(shown[a].intersectsRect(shown[b])) << a << " " << b;
}

// With an empty endpoint the form fails at once: no transfer to wait for, and the same error text
// as a failed connection.
TEST_F(ContactFormTest, WithNoEndpointSetNothingIsSent) {
    Settings::getInstance()->setString(Settings::CONTACT_ENDPOINT, "");
    SettingLayer* dialog = openContact();
    fill(dialog, {"Sara", "", "Hi", "Hello"});
    send(dialog);
    EXPECT_FALSE(dialog->isSending());
    EXPECT_EQ(toast(dialog), translated("conection_error"));
}

} // namespace
