/*
 * Builds small story pages as text, most of them with one fault or extreme value, and checks how
 * the game loads and plays them. The string helpers make XML properties and objects, and map()
 * joins them around a hero, an action and a touch point that are the same in each page. A test
 * writes the result to story7/1/story.tmx, opens it through pageFiles() and hands it to an
 * AnimationLayer, then compares the layer's state and the captured log with its table. The file
 * has to be written before pageFiles() is called, and the log capture has to begin before the
 * load.
 */
#include "game/support/FreshGameState.h"
#include "support/EngineTest.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/StoryCatalogue.h"
#include "story/AnimationLayer.h"
#include "story/PageReader.h"
#include "story/SkeletonAnimationNode.h"

#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A page of story 7 written into the writable folder: the fixture hero, an action
// "a1" and a touch point that runs it at (50, 50), plus what a case adds.
struct Hostile {
    // Pasted straight after the "a1" entry of the JSON array, so the text must bring its own
    // leading comma, as onTrack() does. The case tables fill these fields by position, so a new
    // field belongs at the end.
    std::string actions = "";       // more entries of the action table
    std::string spineObjects = "";  // more objects of "SpineObjects"
    std::string touchPoints = "";   // more objects of "touchPoints"
    std::string gems = "";          // objects of "Gem"
};

// The value stands in single quotes, so the double quotes of JSON pass through as they are and
// only the apostrophe, & and < need escaping. Name and type are not escaped. Without a type the
// attribute is left out: property("x", "600") gives <property name="x" value='600'/>.
std::string property(const std::string& name, const std::string& value, const char* type = nullptr) {
    std::string escaped;
    for (const char c : value) {
        if (c == '\'') escaped += "&apos;";
        else if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else escaped += c;
    }
    return "<property name=\"" + name + "\"" + (type ? std::string(" type=\"") + type + "\"" : "") + " value='" +
           escaped + "'/>";
}

std::string object(const std::string& properties) {
    return "<object x=\"0\" y=\"0\" width=\"10\" height=\"10\"><properties>" + properties + "</properties></object>";
}

// The cases place their own regions at x 200, clear of the tap at (50, 50). What is passed as
// "more" comes after the standard properties, so a case that gives its own "Layer" writes the
// property twice, 10 first and its own value second.
std::string region(float x, const std::string& touches, const std::string& more = "") {
    const std::string at = std::to_string(static_cast<int>(x));
    return object(property("x", at, "int") + property("y", "0", "int") + property("width", "100", "int") +
                  property("height", "100", "int") + property("Layer", "10", "int") +
                  property("touches", touches) + more);
}

std::string gem(const std::string& type) {
    return object(property("type", type) + property("show", "true", "bool") + property("x", "600") +
                  property("y", "300") + property("Layer", "10", "int") + property("answer", "a gem"));
}

std::string repeated(const std::string& item, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += item;
    return all;
}

// The hero, the action "a1" and the touch point at x 0 come first in their lists, so what a case
// adds is counted from 2 in the expected log lines. The "Gem" group has no entry of its own, so a
// case's gem is object 1.
std::string map(const Hostile& page) {
    const std::string wave = R"({"name": "a1", "index": 1, "loop": false, "set": true, "sound": "",
        "enableBefore": "", "disableAfter": "", "fireEventInEnd": "", "fireEventAtStart": ""})";
    return "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"80\" height=\"45\" "
           "tilewidth=\"16\" tileheight=\"16\"><objectgroup name=\"SpineObjects\"><properties>" +
           property("Animations", "{\"animations\": [" + wave + page.actions + "]}") +
           property("maxWidth", "0", "int") + property("minWidth", "0", "int") + "</properties>" +
           object(property("name", "hero") + property("zorder", "1", "int") + property("Layer", "10", "int")) +
           page.spineObjects + "</objectgroup><objectgroup name=\"touchPoints\">" +
           region(0, R"({"touches": ["a1"]})") + page.touchPoints + "</objectgroup><objectgroup name=\"Gem\">" +
           page.gems + "</objectgroup></map>";
}

// The brackets are balanced, so the text is valid JSON and its depth is the only fault: nested(2)
// gives {"touches": [[]]}.
std::string nested(int depth) {
    return "{\"touches\": " + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

struct HostileCase {
    const char* fault;
    Hostile page;
    const char* logged;  // the log line names the file and this item
};

class HostilePageTest : public testing_support::FreshGameState<testing_support::EngineTest> {
protected:
    // pageFiles() looks for story9/1/resources-large/ under the package root, so the fixture named
    // here has to hold that folder.
    std::string packageFixture() const override { return "story"; }

    // Story 7's page as the catalogue opens it (on disk, never recorded), with the
    // story fixture's pictures folder behind it for the hero.
    PageFiles pageFiles() {
        std::vector<std::string> folders = session().catalogue().open(7, 1, "fa").folders();
        // An ASSERT cannot be used in a function that returns a value, so an empty list is
        // recorded as a failure and the function goes on with the fixture's folder alone.
        EXPECT_FALSE(folders.empty()) << "the page on disk is open";
        folders.push_back(FileUtils::getInstance()->getPackageRoot() + "story9/1/resources-large/");
        return PageFiles(7, 1, folders);
    }
};

TEST_F(HostilePageTest, EachFaultIsLoggedSkippedAndThePageRuns) {
    const std::string action = R"({"name": "far", "index": TRACK, "loop": false, "set": true, "sound": "",
        "enableBefore": "", "disableAfter": "", "fireEventInEnd": "", "fireEventAtStart": ""})";
    // Puts the track in as bare text, so it reads as a JSON number: onTrack("-1") gives "index":
    // -1. The copy keeps the template whole for the next call, and 5 is the length of "TRACK".
    const auto onTrack = [&](const std::string& track) {
        std::string text = action;
        return ", " + text.replace(text.find("TRACK"), 5, track);
    };
    // 1e300 is a valid JSON number and fits a double, but lies far beyond the largest float, about
    // 3.4e38.
    const std::string walk = R"({"move": {"start": 0, "end": 900, "speed": 1e300, "direction": -1e300,
        "scale": false, "repeat": true, "T1": "", "T2": ""}})";
    // The inner braces fill Hostile in order: actions, spineObjects, touchPoints, gems. {"", "",
    // region(...)} therefore adds a touch point and nothing else. The 300 repeated regions and the
    // one map() writes make the 301 in the log line, while the 100 gems are counted alone.
    const HostileCase cases[] = {
        {"an enormous track number", {onTrack("2000000000")}, "SpineObjects: action 2 \"far\": track"},
        {"a negative track number", {onTrack("-1")}, "SpineObjects: action 2 \"far\": track"},
        {"a huge float track number", {onTrack("1e300")}, "SpineObjects: action 2 \"far\": track"},
        {"JSON nested ten thousand deep", {"", "", region(200, nested(10000))}, "touchPoints object 2: \"touches\""},
        {"a page's JSON text that does not parse", {"", "", region(200, "{\"touches\": [")},
         "touchPoints object 2: \"touches\" is not valid JSON"},
        {"more touch points than a page may have", {"", "", repeated(region(200, R"({"touches": ["a1"]})"), 300)},
         "touchPoints: 301 objects"},
        {"more gems than a page may have", {"", "", "", repeated(gem("simin"), 100)}, "Gem: 100 objects"},
        {"a gem type that leaves the picture folder", {"", "", "", gem("../../../etc/passwd")},
         "Gem object 1: \"type\""},
        {"a skeleton name that leaves the page's folders",
         {"", object(property("name", "../../../../hero") + property("Layer", "10", "int"))},
         "SpineObjects object 2 \"../../../../hero\": \"name\""},
        {"huge float-to-int and float values in a walk",
         {"", object(property("name", "hero") + property("Layer", "10", "int") + property("move", walk))},
         "SpineObjects object 2 \"hero\": \"move\": \"speed\""},
        {"a layer far beyond the parallax layers", {"", "", region(200, R"({"touches": ["a1"]})",
                                                                   property("Layer", "2147483647", "int"))},
         "touchPoints object 2: \"Layer\""},
        {"a number that is not one", {"", "", region(200, R"({"touches": ["a1"]})", property("EnableInOrder", "lots"))},
         "touchPoints object 2: \"EnableInOrder\" is not a number"},
        {"a skin list with an empty name",
         {"", object(property("name", "hero") + property("Layer", "10", "int") + property("skin", "a,, b"))},
         "SpineObjects object 2 \"hero\": \"skin\" \"a,, b\" holds an empty skin name"},
        {"an action sequence of numbers", {"", "", region(200, R"({"touches": [1, 2, "a1"]})")},
         "touchPoints object 2: \"touches\" holds an entry that is not a string"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.fault);
        writable().write("story7/1/story.tmx", map(c.page));
        session().config().resourceDir = "resources-large";
        // Made anew for each case and before the load, so the counts below include the load's
        // messages and none from an earlier case.
        testing_support::LogCapture log;
        Scene* scene = runScene(Scene::create());
        AnimationLayer* layer = AnimationLayer::create(session());
        layer->loadSubStory(pageFiles());
        layer->touchEnabled = true;
        scene->addChild(layer);
        frames(2);
        tap({50, 50});
        frames(2);
        // Exactly one run shows that the page still answers a tap despite its fault, and that no
        // added region answered the same tap, though several of them name "a1" too.
        EXPECT_EQ(std::count(layer->ranActions.begin(), layer->ranActions.end(), "a1"), 1);
        // The lambda runs only when the check fails. It cuts each line to 300 characters because a
        // message may quote its input, and the deepest case holds 20,000 brackets.
        EXPECT_GE(log.count(std::string("story7/1/story.tmx: ") + c.logged), 1) << [&] {
            std::string all;
            for (const std::string& line : log.lines()) all += line.substr(0, 300) + "\n";
            return all;
        }();
        // Tells most in the case with 301 touch points; the other pages write two at most.
        EXPECT_LE(layer->touchRegions.size(), PageReader::MAX_OBJECTS);
    }
}

// "skin" dresses a skeleton in one skin or several worn together; a skin the skeleton
// lacks leaves it in its default skin, logged, and the page plays on.
TEST_F(HostilePageTest, TheSkinPropertyDressesTheSkeleton) {
    // The box in three sizes: 100 (default), 60 (hat/tall's own), 40 (coat/red).
    const auto box = [](int size) {
        // All three sizes draw the same atlas region through "path", so the width alone tells
        // which skin an attachment came from.
        return "{\"y\": 50, \"width\": " + std::to_string(size) + ", \"height\": " + std::to_string(size) + ", \"path\": \"box\"}";
    };
    // The default skin has an attachment for the coat slot but none for the hat slot, so the hat
    // shows nothing until hat/tall is worn. The skeleton has an empty "a1" because the page's
    // action table names that animation.
    writable().write("story7/1/resources-large/dressed.json",
                     R"({"skeleton": {"spine": "4.2.00"}, "bones": [{"name": "root"}],
        "slots": [{"name": "hat", "bone": "root", "attachment": "hat"}, {"name": "coat", "bone": "root", "attachment": "coat"}],
        "skins": [{"name": "default", "attachments": {"coat": {"coat": )" + box(100) + R"(}}},
                  {"name": "hat/tall", "attachments": {"hat": {"hat": )" + box(60) + R"(}}},
                  {"name": "coat/red", "attachments": {"coat": {"coat": )" + box(40) + R"(}}}],
        "animations": {"a1": {}}})");
    writable().write("story7/1/resources-large/dressed.atlas", "hero.png\nsize: 100,100\nbox\nbounds: 0,0,100,100\n");
    // The atlas names hero.png as its picture, so a copy is put beside it.
    writable().write("story7/1/resources-large/hero.png",
                     testing_support::readFile(std::string(TAMBERLY_TEST_FIXTURES) + "/story/story9/1/resources-large/hero.png"));
    // Spaces around a name are dropped and the order of the list is kept: " hat/tall , coat/red "
    // wears both, with widths 60 and 40. One unknown name discards the whole list, so "hat/tall,
    // coat/blue" does not wear the hat either and shows 0 and 100. An empty "worn" means the
    // default skin alone.
    const struct {
        const char* skin;
        std::vector<std::string> worn;
        float hat;  // the width each slot shows; 0 for none
        float coat;
        int logged;
    } cases[] = {
        {"", {}, 0, 100, 0},
        {"hat/tall", {"hat/tall"}, 60, 100, 0},
        {" hat/tall , coat/red ", {"hat/tall", "coat/red"}, 60, 40, 0},
        {"hat/tall, coat/blue", {}, 0, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        Hostile page;
        page.spineObjects = object(property("name", "dressed") + property("Layer", "10", "int") + property("skin", c.skin));
        writable().write("story7/1/story.tmx", map(page));
        session().config().resourceDir = "resources-large";
        testing_support::LogCapture log;
        // The layer is not added to this scene and no frame is run, so the skins are checked just
        // as the load leaves them.
        runScene(Scene::create());
        AnimationLayer* layer = AnimationLayer::create(session());
        layer->loadSubStory(pageFiles());
        // The hero from map() is node 0 and the dressed skeleton node 1. This has to be an ASSERT
        // because node 1 is read next.
        ASSERT_EQ(layer->spineNodes.size(), 2u) << [&] {
            std::string all;
            for (const std::string& line : log.lines()) all += line + "\n";
            return all;
        }();
        const spine::Skeleton& skeleton = *layer->spineNodes[1]->getSkeleton();
        std::vector<std::string> worn;
        for (const spine::Skin* skin : skeleton.getSkins()) worn.push_back(skin->getName());
        EXPECT_EQ(worn, c.worn);
        // The slot name must exist in the skeleton, since the result of findSlot() is used
        // unchecked. A slot with no attachment fails the cast and counts as width 0; otherwise the
        // width is the distance in x between two corners, 40 for coat/red.
        const auto width = [&](const char* slot) {
            const auto* region = dynamic_cast<const spine::RegionAttachment*>(
                skeleton.getSlots()[static_cast<std::size_t>(skeleton.getData().findSlot(slot)->index)].getAttachment());
            return region ? region->getCorners()[1].x - region->getCorners()[0].x : 0.f;
        };
        EXPECT_FLOAT_EQ(width("hat"), c.hat);
        EXPECT_FLOAT_EQ(width("coat"), c.coat);
        // An exact count: the missing skin is reported once, and the lists without it must not
        // report it.
        EXPECT_EQ(log.count("has no skin coat/blue"), c.logged);
    }
}

} // namespace
