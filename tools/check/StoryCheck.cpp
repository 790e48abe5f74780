/*
 * Walks one story folder and gathers each fault as a line of text instead of stopping at the
 * first. Checker goes through the page folders first: each page's map is read with the game's
 * PageReader, and the names it gives are looked up among the skeletons, atlases, pictures and
 * sounds on disk. The keys of the question texts are collected on the way, and only then are the
 * language tables read, because they are checked against those keys. Paths are kept relative to
 * the story folder's parent, so the same string serves to open a file and to name it in a report.
 */
#include "tools/check/StoryCheck.h"

#include "tools/check/StoryArchive.h"

#include "content/ContentLayout.h"
#include "story/PageReader.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SoundFileCheck.h"
#include "engine/render/PictureLimits.h"
#include "spine/Atlas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace check {

namespace {

// Folder names under "storyN/i18n/". A story that lacks one of them gets a single "missing" report
// for its Strings.json.
const char* const LANGUAGES[] = {"fa", "ar", "en"};
// The message in checkPage spells these names out, so a new type has to be added there as well.
const std::set<std::string> GEM_TYPES = {"simin", "blorin", "question"};
// 2 offers two text choices, 3 offers three, and 33 offers three whose names are pictures.
// checkQuestion repeats the numbers in its branches and in its message.
const std::set<int> QUIZ_KINDS = {2, 3, 33};
// An MP3's length from its frames is a frame or so long; a timing may end inside it.
constexpr double SOUND_LENGTH_SLACK = 0.05;

// The words of a text (as the game counts them) that no timing's range touches.
std::vector<std::pair<std::size_t, std::size_t>> untimedWords(const std::string& text,
                                                              const std::vector<WordTiming>& timings) {
    // The overlap test treats both ranges as half open, so a timing that ends where a word starts
    // does not touch it. For a word at 4..8, a timing of 0..4 leaves it untimed, while 0..5 is
    // enough to cover it. With no timings, all the words come back.
    std::vector<std::pair<std::size_t, std::size_t>> untimed;
    for (const std::pair<std::size_t, std::size_t>& word : PageReader::textWords(text)) {
        if (std::none_of(timings.begin(), timings.end(),
                         [&](const WordTiming& t) { return t.from < word.second && t.to > word.first; })) {
            untimed.push_back(word);
        }
    }
    return untimed;
}

// Holds the state of one check. The methods add to problems_ and carry on where they can, so one
// run shows as many faults as possible; an early return means that what follows would have nothing
// to work on.
class Checker {
public:
    // Splits the path into parent and name, so it needs a path without a trailing separator;
    // checkStory sees to that.
    explicit Checker(const fs::path& folder) : root_(folder.parent_path()), name_(folder.filename().string()) {}

    // The pages must come before the languages: checkQuestion fills questionKeys_, which
    // checkLanguages then looks up in each string table.
    std::vector<std::string> run() {
        // A result of 0 means that the name holds no story number. Without the number the
        // narration keys cannot be built, so the check ends with this one problem.
        story_ = ContentLayout::storyNumberOf(name_);
        if (story_ == 0) {
            report(name_, "folder", "a story folder is named storyN");
            return problems_;
        }
        // PageReader is given names such as "story3/1/story.tmx", so the package root has to be
        // the folder above the story, the same one that exists() uses. This is set on the shared
        // FileUtils instance and stays set after the run.
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(root_.string());
        files->setSearchPaths({""});
        // The reader's faults come back as its problem list; its log lines would repeat them.
        const engine::LogSink previous = engine::setLogSink([](const std::string&) {});
        for (const int page : pages()) checkPage(page);
        engine::setLogSink(previous);
        checkLanguages();
        return problems_;
    }

private:
    // All problems found here take the form "file: object: what". Those from PageReader are added
    // to the list as they come, without this method.
    void report(const std::string& file, const std::string& object, const std::string& what) {
        problems_.push_back(file + ": " + object + ": " + what);
    }

    // Takes a name relative to root_. A folder of that name does not count as a file.
    bool exists(const std::string& name) const { return fs::is_regular_file(root_ / name); }

    // Finds the page folders by their names and returns their numbers in ascending order,
    // reporting a missing first page and gaps on the way.
    std::vector<int> pages() {
        std::vector<int> numbers;
        for (const fs::directory_entry& entry : fs::directory_iterator(root_ / name_)) {
            const std::string folder = entry.path().filename().string();
            // At most four digits and no leading zero, so "1" to "9999" are pages, while "0", "01"
            // and "i18n" are passed over. The length limit also keeps std::stoi within the range
            // of int.
            if (entry.is_directory() && !folder.empty() && folder.size() < 5 &&
                folder.find_first_not_of("0123456789") == std::string::npos && folder[0] != '0') {
                numbers.push_back(std::stoi(folder));
            }
        }
        // A directory iterator gives no set order, and both the test for page 1 and the search for
        // gaps rely on neighbours being in sequence.
        std::sort(numbers.begin(), numbers.end());
        if (numbers.empty() || numbers.front() != 1) report(name_ + "/1/story.tmx", "story", "missing: the story's presence mark");
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            // One report for each gap, naming its first missing page: with 1, 2 and 5 present,
            // page 3 is reported and page 4 is not.
            if (numbers[i] != numbers[i - 1] + 1) {
                report(name_ + "/" + std::to_string(numbers[i - 1] + 1), "story", "page folder missing between the pages");
            }
        }
        return numbers;
    }

    // Sets, because the names are only tested for membership and a name listed twice makes no
    // difference.
    struct SkeletonNames {
        std::set<std::string> animations;
        std::set<std::string> skins;
    };

    // The animation and skin names of a skeleton file, read without its pictures;
    // nullopt (reported) when the file cannot be read.
    std::optional<SkeletonNames> namesOf(const std::string& file, const std::string& object) {
        std::ifstream in(root_ / file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document document;
        std::string fault;
        // Two failures meet here. A parse error leaves its text in fault, while a valid text whose
        // root is, say, an array leaves it empty and gets the wording "not a JSON object".
        if (!engine::parseJson(text, document, file.c_str(), &fault) || !document.IsObject()) {
            report(file, object, "the skeleton is " + (fault.empty() ? std::string("not a JSON object") : fault));
            return std::nullopt;
        }
        // A skeleton without animations or skins is not a fault in itself. Its sets stay empty,
        // and the problem shows up only when the page names something from them.
        SkeletonNames names;
        if (document.HasMember("animations") && document["animations"].IsObject()) {
            for (const auto& animation : document["animations"].GetObject()) {
                names.animations.insert(animation.name.GetString());
            }
        }
        // A list of named skins; before 3.8, an object of them.
        if (document.HasMember("skins") && document["skins"].IsArray()) {
            // Entries without a string name are passed over, so a page that refers to such a skin
            // gets the "is not a skin" report.
            for (const auto& skin : document["skins"].GetArray()) {
                if (skin.IsObject() && skin.HasMember("name") && skin["name"].IsString()) {
                    names.skins.insert(skin["name"].GetString());
                }
            }
        } else if (document.HasMember("skins") && document["skins"].IsObject()) {
            for (const auto& skin : document["skins"].GetObject()) names.skins.insert(skin.name.GetString());
        }
        return names;
    }

    // The picture pages of an atlas, read as the game reads it (without the pictures);
    // none (reported) when the game would find no page in it.
    std::vector<std::string> atlasPages(const std::string& file, const std::string& object) {
        std::ifstream in(root_ / file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The texture folder is left empty and the pictures are skipped, as only the page names
        // are wanted. checkPage then looks at the picture files itself.
        const auto atlas = spine::Atlas::createFromText(text, "", file, spine::Atlas::Pictures::Skip);
        std::vector<std::string> pages;
        if (!atlas) {
            report(file, object, "lists no picture page");
            return pages;
        }
        for (const spine::AtlasPage& page : atlas->getPages()) pages.push_back(page.name);
        return pages;
    }

    // A ".png" file: its signature and its size against what the renderer takes.
    void checkPicture(const std::string& file, const std::string& object) {
        // Reported here so that callers can pass a name without testing for the file first.
        if (!exists(file)) {
            report(file, object, "missing");
            return;
        }
        std::ifstream in(root_ / file, std::ios::binary);
        // 24 bytes reach just far enough: the 8-byte signature, the first chunk's length at 8, its
        // type at 12, the width at 16 and the height at 20. The rest of the picture is not read,
        // so damage further in goes unnoticed.
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // A file shorter than 24 bytes fails on gcount, before the zeros left in the buffer could
        // be taken for sizes.
        if (in.gcount() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, header) ||
            std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR") {
            report(file, object, "not a PNG picture");
            return;
        }
        // PNG stores its numbers with the highest byte first, so they are put together by hand,
        // whatever the machine's byte order. The bytes 00 00 08 00 give 8 << 8 = 2048.
        const auto side = [&](int at) {
            return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                   (std::uint32_t{header[at + 2]} << 8) | header[at + 3];
        };
        const std::uint32_t width = side(16);
        const std::uint32_t height = side(20);
        const auto limit = static_cast<std::uint32_t>(engine::MAX_PICTURE_SIDE);
        // Four bytes a pixel once decoded. The product is taken in 64 bits because it can pass 32:
        // 65536 x 65536 x 4 would wrap to 0 there and seem to fit. A picture can keep within both
        // sides and still be too large in bytes.
        if (width == 0 || height == 0 || width > limit || height > limit ||
            std::uint64_t{width} * height * 4 > engine::MAX_PICTURE_BYTES) {
            report(file, object,
                   std::to_string(width) + " x " + std::to_string(height) + " pixels; the renderer takes up to " +
                       std::to_string(limit) + " a side and " + std::to_string(engine::MAX_PICTURE_BYTES >> 20) +
                       " MB decoded");
        }
    }

    void checkFile(const std::string& file, const std::string& object) {
        if (!exists(file)) report(file, object, "missing");
    }

    // Checks one page from its map outwards: skeletons first, then the action table against their
    // animations, then the touch points against the action table. Each step uses names gathered by
    // the one before, so the order matters.
    void checkPage(int page) {
        const std::string folder = name_ + "/" + std::to_string(page) + "/";
        const std::string map = folder + "story.tmx";
        if (!exists(map)) {
            report(map, "page", "missing");
            return;
        }
        const PageDefinition definition = PageReader::read(map);
        // What the reader made is autoreleased; with no frame loop here, it goes now.
        engine::AutoreleasePool::getInstance()->clear();
        for (const std::string& problem : definition.problems) problems_.push_back(problem);
        // The reader's problems are already in the list. Checking an unreadable page any further
        // would only report things that follow from that.
        if (!definition.readable) return;

        const std::string pictures = folder + "resources-large/";
        const std::string sounds = folder + "sounds/";
        // The union over all skeletons of the page. An action in the table passes when at least
        // one of them has its animation.
        std::set<std::string> everyAnimation;
        bool hasStart = false;
        for (const SpineObjectDefinition& object : definition.spineObjects) {
            const std::string json = pictures + object.name + ".json";
            const std::string atlas = pictures + object.name + ".atlas";
            if (!exists(json)) report(json, object.object, "missing");
            if (!exists(atlas)) {
                report(atlas, object.object, "missing");
            } else {
                // The atlas is checked even when the JSON is missing, so both files are covered in
                // one run. Picture names in an atlas are taken relative to the page's picture
                // folder.
                for (const std::string& picture : atlasPages(atlas, object.object)) checkPicture(pictures + picture, atlas);
            }
            // Already reported above; without the file there are no names to compare.
            if (!exists(json)) continue;
            const auto names = namesOf(json, object.object);
            if (!names) continue;
            for (const std::string& skin : object.skins) {
                if (!names->skins.count(skin)) {
                    report(map, object.object, "\"skin\" \"" + skin + "\" is not a skin of " + json);
                }
            }
            const std::set<std::string>* const animations = &names->animations;
            everyAnimation.insert(animations->begin(), animations->end());
            // These sounds are tied to animation names and are not listed in the map. A skeleton
            // that has the animation therefore makes the file a requirement.
            if (animations->count("default")) checkFile(sounds + "default.mp3", object.object + " (plays \"default\")");
            if (animations->count("default3")) checkFile(sounds + "default3.mp3", object.object + " (plays \"default3\")");
            hasStart = hasStart || animations->count("start");
            // An empty action means that none was given and passes. A mover's action must belong
            // to this object's own skeleton, unlike those in the action table, which may come from
            // another skeleton of the page.
            const auto checkMoverAction = [&](const std::string& action, const char* which) {
                if (!action.empty() && !animations->count(action)) {
                    report(map, object.object, std::string("\"") + which + "\" \"" + action + "\" is not an animation of " + json);
                }
            };
            if (object.walk) {
                checkMoverAction(object.walk->T1, "T1");
                checkMoverAction(object.walk->T2, "T2");
            }
            if (object.drift) {
                checkMoverAction(object.drift->T1, "T1");
                checkMoverAction(object.drift->T2, "T2");
            }
        }
        // Asked once for the page after the loop, however many skeletons have "start".
        if (hasStart) checkFile(sounds + "intro.mp3", "page (a skeleton plays \"start\")");
        checkFile(sounds + "back.mp3", "page music");

        std::set<std::string> actions;
        for (const structAnimation& action : definition.animationTable) {
            const std::string object = "action \"" + action.name + "\"";
            // The name is entered even if no skeleton has the animation. The touch rules that use
            // it then pass, and the fault is reported once, at the action itself.
            actions.insert(action.name);
            if (!everyAnimation.count(action.name)) report(map, object, "no skeleton of the page has this animation");
            if (!action.sound.empty()) checkFile(sounds + action.sound, object);
        }
        // Empty names pass, since runAnimationAtEnd may be left unset.
        const auto inTable = [&](const std::string& object, const char* rule, const std::string& name) {
            if (!name.empty() && !actions.count(name)) {
                report(map, object, std::string("\"") + rule + "\" names \"" + name + "\", which is not in the action table");
            }
        };
        for (const TouchPointDefinition& point : definition.touchPoints) {
            if (point.rule.touches.empty()) report(map, point.object, "\"touches\" names no action");
            for (const std::string& name : point.rule.touches) inTable(point.object, "touches", name);
            inTable(point.object, "runAnimationAtEnd", point.rule.runAnimationAtEnd);
            if (point.width <= 0 || point.height <= 0) report(map, point.object, "the region has no area");
        }
        // A page may do without a question, hence the true. A gem of type "question" may not, and
        // passes false below.
        checkQuestion(map, "SpineObjects (the page's question)", definition.question, folder, true);
        for (const GemDefinition& gem : definition.gems) {
            // An unknown type is reported without looking at the rest of the gem, as its type
            // decides which fields count. Gems other than questions need only an answer, which
            // serves as their key.
            if (!GEM_TYPES.count(gem.type)) {
                report(map, gem.object, "\"type\" \"" + gem.type + "\" is none of simin, blorin, question");
            } else if (gem.type == "question") {
                checkQuestion(map, gem.object, gem.question, folder, false);
            } else if (gem.question.answer.empty()) {
                report(map, gem.object, "\"answer\" is empty: it names the key that marks the gem taken");
            }
        }
        checkPreloadList(folder);
    }

    // Checks a question's own fields and its picture choices at once. Its texts can only be
    // checked against the language tables, so their keys are put aside in questionKeys_ for
    // checkLanguages.
    void checkQuestion(const std::string& map, const std::string& object, const Qustion& question,
                       const std::string& folder, bool optional) {
        if (optional && question.qustion.empty()) return;
        if (question.qustion.empty()) report(map, object, "\"qustion\" is empty");
        if (!QUIZ_KINDS.count(question.choices)) {
            report(map, object, "\"choices\" " + std::to_string(question.choices) + " is none of 2, 3, 33");
            // Without a known kind it is unclear how many choices count and whether they are texts
            // or pictures, so none of them is looked up.
            return;
        }
        // With two choices the third field is left out. An answer equal to choice3 is then
        // reported, and choice3 needs no text.
        const std::vector<std::string> choices =
            question.choices == 2 ? std::vector<std::string>{question.choice1, question.choice2}
                                  : std::vector<std::string>{question.choice1, question.choice2, question.choice3};
        if (std::find(choices.begin(), choices.end(), question.answer) == choices.end()) {
            report(map, object, "\"answer\" \"" + question.answer + "\" is none of the choices");
        }
        for (const std::string& choice : choices) {
            // For kind 33 a choice "cat" on page 2 of story3 means the file
            // "story3/2/resources-large/cat.png". For the other kinds it is a key in the
            // "question" section.
            if (question.choices == 33) {
                checkPicture(folder + "resources-large/" + choice + ".png", object + " (picture choice)");
            } else {
                questionKeys_.insert(choice);
            }
        }
        questionKeys_.insert(question.qustion);
    }

    void checkPreloadList(const std::string& folder) {
        const std::string list = folder + "resource.jsn";
        // The list is optional, so a page without one is not a fault.
        if (!exists(list)) return;
        std::ifstream in(root_ / list, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document document;
        std::string fault;
        if (!engine::parseJson(text, document, list.c_str(), &fault) || !document.IsObject()) {
            report(list, "preload list", fault.empty() ? "not a JSON object" : fault);
            return;
        }
        // Each member of the list has its own folder, and the names in it are relative to that
        // folder.
        const std::pair<const char*, std::string> members[] = {{"resource", folder + "resources-large/"},
                                                              {"sounds", folder + "sounds/"}};
        for (const auto& [member, where] : members) {
            // Either member may be absent. One that is present but is not a list is reported, and
            // the other is still checked.
            if (!document.HasMember(member)) continue;
            if (!document[member].IsArray()) {
                report(list, member, "not a list");
                continue;
            }
            for (const auto& name : document[member].GetArray()) {
                if (!name.IsString()) {
                    report(list, member, "holds an entry that is not a file name");
                } else if (std::string(member) == "resource") {
                    // Entries under "resource" must be PNG pictures within the renderer's limits,
                    // while for sounds it is enough that the file exists.
                    checkPicture(where + name.GetString(), std::string("preload list \"") + member + "\"");
                } else {
                    checkFile(where + name.GetString(), std::string("preload list \"") + member + "\"");
                }
            }
        }
    }

    // Every language the story has: the same string keys, the narration of every page
    // and the question texts the pages ask.
    void checkLanguages() {
        // Holds an entry only for languages whose table could be read. A missing or broken table
        // is reported once and then left out of the comparison at the end, instead of being
        // reported again for each key.
        std::map<std::string, std::set<std::string>> keys;  // language → "section.key"
        const int pages = pageCount_();
        for (const char* language : LANGUAGES) {
            const std::string file = name_ + "/i18n/" + language + "/Strings.json";
            if (!exists(file)) {
                report(file, "language", "missing");
                continue;
            }
            std::ifstream in(root_ / file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            rapidjson::Document document;
            std::string fault;
            if (!engine::parseJson(text, document, file.c_str(), &fault) || !document.IsObject()) {
                report(file, "string table", fault.empty() ? "not a JSON object" : fault);
                continue;
            }
            std::set<std::string>& found = keys[language];
            for (const auto& section : document.GetObject()) {
                if (!section.value.IsObject()) continue;
                for (const auto& entry : section.value.GetObject()) {
                    // The section is part of the key, so the same key in two sections counts as
                    // two: "question.a" and "narration.a".
                    found.insert(std::string(section.name.GetString()) + "." + entry.name.GetString());
                }
            }
            // RapidJSON's operator[] must not be used for a member that is absent, so each level
            // is tested before the next one is opened. The reads further down rely on this having
            // returned true.
            const auto has = [&](const std::string& section, const std::string& key) {
                return document.HasMember(section.c_str()) && document[section.c_str()].IsObject() &&
                       document[section.c_str()].HasMember(key.c_str()) &&
                       document[section.c_str()][key.c_str()].IsString();
            };
            for (const std::string& key : questionKeys_) {
                if (!has("question", key)) report(file, "\"question\"", "no text for \"" + key + "\"");
            }
            // Starts at 0, for which narration is optional: it is checked if present but not
            // missed if absent. For story 3, page 2 has its sound under "3_2_sound" and its text
            // under "3_2".
            for (int page = 0; page <= pages; ++page) {
                const std::string key = std::to_string(story_) + "_" + std::to_string(page) + "_sound";
                if (!has("narration", key)) {
                    if (page > 0) report(file, "\"narration\"", "no \"" + key + "\"");
                    continue;
                }
                const std::string sound = document["narration"][key.c_str()].GetString();
                checkFile(name_ + "/i18n/" + language + "/" + sound, "narration \"" + key + "\"");
                const std::string textKey = std::to_string(story_) + "_" + std::to_string(page);
                // Timings refer to character ranges of the text, so without a text there is
                // nothing to compare them with.
                if (has("narration", textKey)) {
                    checkTimings(name_ + "/i18n/" + language + "/" + sound, document["narration"][textKey.c_str()].GetString());
                }
            }
        }
        // Each language is compared with the union of all, so no language serves as the model. A
        // key found only in "en" is reported for each other table that was read.
        std::set<std::string> all;
        for (const auto& [language, found] : keys) all.insert(found.begin(), found.end());
        for (const auto& [language, found] : keys) {
            for (const std::string& key : all) {
                if (!found.count(key)) {
                    report(name_ + "/i18n/" + language + "/Strings.json", "\"" + key + "\"",
                           "missing here, present in another language");
                }
            }
        }
    }

    // The word timings beside a narration, as the description panel reads them, against
    // the sound's length and the words of its text.
    void checkTimings(const std::string& sound, const std::string& text) {
        // The language is taken back out of the sound's path: for "story3/i18n/en/a.mp3" the
        // parent folder's name is "en". The timing file's own name comes from PageReader.
        const std::string file = name_ + "/i18n/" + fs::path(sound).parent_path().filename().string() + "/" +
                                 PageReader::timingFileOf(fs::path(sound).filename().string());
        // Timings are optional; a narration without them is accepted.
        if (!exists(file)) return;
        // run() has put the old sink back by now, so the reader is silenced again for this one
        // call.
        const engine::LogSink previous = engine::setLogSink([](const std::string&) {});
        const NarrationTimings timings = PageReader::readTimings(file, text);
        engine::setLogSink(previous);
        problems_.insert(problems_.end(), timings.problems.begin(), timings.problems.end());
        // If no length can be found, only this comparison is dropped. The words are still checked
        // below.
        if (const auto length = engine::SoundFileCheck::durationOf((root_ / sound).string())) {
            for (std::size_t i = 0; i < timings.words.size(); ++i) {
                // With a sound of 12.000 s, a word ending at 12.040 passes and one ending at
                // 12.060 is reported.
                if (timings.words[i].end > *length + SOUND_LENGTH_SLACK) {
                    report(file, "word " + std::to_string(i + 1),
                           "ends at " + seconds(timings.words[i].end) + " s, past the sound's " + seconds(*length) + " s");
                }
            }
        }
        const auto untimed = untimedWords(text, timings.words);
        // One line for the whole text, with the count and the first place, so that a narration
        // with many gaps does not flood the report.
        if (!untimed.empty()) {
            const auto& [from, to] = untimed.front();
            report(file, "timings", std::to_string(untimed.size()) + " of the text's words have none, the first at characters " +
                                        std::to_string(from) + ".." + std::to_string(to));
        }
    }

    // Three decimals, so that an overrun just above the slack still shows as a difference between
    // the two times.
    static std::string seconds(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", value);
        return text;
    }

    // Counts from 1 up to the first missing folder, unlike pages(), which takes in the folders
    // after a gap too. With 1, 2 and 4 present it gives 2, and the narration of page 4 is not
    // asked for.
    int pageCount_() const {
        int count = 0;
        while (fs::is_directory(root_ / name_ / std::to_string(count + 1))) ++count;
        return count;
    }

    // The story folder's parent, from which all the names in this class are resolved.
    fs::path root_;
    std::string name_;
    // Stays 0 until run() has read it from the folder name.
    int story_ = 0;
    // Gathered from all the pages. As a set it makes a key shared by several questions count once
    // for each language.
    std::set<std::string> questionKeys_;
    std::vector<std::string> problems_;
};

} // namespace

// A path such as "story3/" or "story3/." still ends in a separator after normalising, which makes
// its filename empty. Going up one level drops the separator and keeps "story3" as the last part.
// The path is made absolute first, so that "." also yields a real folder name.
std::vector<std::string> checkStory(const fs::path& folder) {
    fs::path normal = fs::absolute(folder).lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();
    return Checker(normal).run();
}

} // namespace check
