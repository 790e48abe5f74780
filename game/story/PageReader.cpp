/*
 * Turns a page's map and the JSON texts in its properties into plain values, and a narration's
 * timing file into word timings, leaving out or correcting a bad item and reading on. A Reading
 * works on one page: it wraps an object's properties in Properties and a JSON object in Members,
 * and both report through Reading::problem into the page's list and the log. The map is opened
 * first, then the "SpineObjects" group, without which nothing else is read; its action table,
 * Spine objects, touch points and gems follow. The timing reader and the word splitter share no
 * state with this, but both count characters as code points, so their ranges can be compared on
 * well-formed UTF-8.
 */
#include "story/PageReader.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TMXMap.h"

#include <hb.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <algorithm>

namespace {

// True when the whole text is one number: "12px" fails because parsing stops at the p, and " 5"
// fails because from_chars skips no blanks. "inf" and "nan" do pass, so coordinate() has to deal
// with values that are not finite.
bool isNumberText(const std::string& text) {
    double number = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a leading minus but no plus, so "+5" is parsed from the 5.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, error] = std::from_chars(begin, end, number);
    return error == std::errc() && ptr == end && begin != end;
}

// Formats a number for a report with up to six significant digits: 0.5 stays "0.5" and 1500000
// becomes "1.5e+06", well within the buffer.
std::string shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// A file name that stays inside the page's folders.
bool isPlainName(const std::string& name) {
    // An empty name, an absolute path or a backslash is refused outright; forward slashes are
    // allowed, since a name may point into a subfolder.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t begin = 0;
    // Checks the name part by part, so "a/../b" is refused while "a..b" passes. The test is <= so
    // that the part after the last slash is checked too: for "a/.." begin goes 0, 2, then 5, and
    // the part at 2 is the one refused.
    while (begin <= name.size()) {
        const std::size_t end = std::min(name.find('/', begin), name.size());
        if (name.compare(begin, end - begin, "..") == 0) return false;
        begin = end + 1;
    }
    return true;
}

// Reads one page, writing each fault into the definition's problem list and the log.
class Reading {
public:
    // Keeps references to both arguments, so the file name and the page must outlive the Reading.
    Reading(const std::string& file, PageDefinition& page) : file_(file), page_(page) {}

    // The one place where a page's faults are recorded. The line is stored first and then logged
    // from the list, so the list and the log carry the same text.
    void problem(const std::string& object, const std::string& what) {
        page_.problems.push_back(file_ + ": " + object + ": " + what);
        engine::log("PageReader: %s", page_.problems.back().c_str());
    }

    // A map's properties read for one object, each fault named after it.
    class Properties {
    public:
        // Refers to the map without copying it, so the map must outlive this object; the name is
        // kept as its own copy.
        Properties(Reading& reading, const engine::ValueMap& map, std::string object)
            : reading_(reading), map_(map), object_(std::move(object)) {}

        const std::string& object() const { return object_; }
        bool has(const std::string& key) const { return map_.count(key) != 0; }
        void problem(const std::string& what) { reading_.problem(object_, what); }

        // An absent key and an empty value both give "", without a report. The readers of JSON
        // texts rely on this to treat either as "not set".
        std::string text(const std::string& key) const {
            const auto found = map_.find(key);
            return found == map_.end() ? std::string() : found->second.asString();
        }

        // 0 when the key is absent (silent) or its text is not a number (reported by numeric()).
        int integer(const std::string& key) {
            const engine::Value* value = numeric(key);
            return value ? value->asInt() : 0;
        }

        // Clamped to `limit` either side.
        int integer(const std::string& key, int limit) {
            // With a limit of 10, the value 25 is reported and becomes 10, and -25 becomes -10.
            // The limit must not be negative, or the bounds given to std::clamp would be reversed.
            const int value = integer(key);
            if (value >= -limit && value <= limit) return value;
            problem("\"" + key + "\" " + std::to_string(value) + " is outside -" + std::to_string(limit) + ".." +
                    std::to_string(limit) + "; clamped");
            return std::clamp(value, -limit, limit);
        }

        // Goes through double so that coordinate() can check the range before the value is
        // narrowed to float.
        float number(const std::string& key) {
            const engine::Value* value = numeric(key);
            return value ? reading_.coordinate(value->asDouble(), object_, key) : 0;
        }

        // Absent means false. Only string values are checked, accepting "true", "false" or a
        // number's text; "yes" is reported and read as false instead of being left to the
        // conversion.
        bool flag(const std::string& key) {
            const auto found = map_.find(key);
            if (found == map_.end()) return false;
            const engine::Value& value = found->second;
            if (value.getType() == engine::Value::Type::String) {
                const std::string& written = value.asString();
                if (written != "true" && written != "false" && !isNumberText(written)) {
                    problem("\"" + key + "\" is not a bool: \"" + written + "\"");
                    return false;
                }
            }
            return value.asBool();
        }

    private:
        // Null both for an absent key and for a text that is not a number, but only the second is
        // reported: leaving a property out is normal. The pointer leads into the map.
        const engine::Value* numeric(const std::string& key) {
            const auto found = map_.find(key);
            if (found == map_.end()) return nullptr;
            const engine::Value& value = found->second;
            if (value.getType() == engine::Value::Type::String && !isNumberText(value.asString())) {
                problem("\"" + key + "\" is not a number: \"" + value.asString() + "\"");
                return nullptr;
            }
            return &value;
        }

        Reading& reading_;
        const engine::ValueMap& map_;
        std::string object_;
    };

    // Brings a value into ±MAX_COORDINATE. The finite test comes first because NaN compares false
    // with everything and would pass through the clamp unchanged.
    float coordinate(double value, const std::string& object, const std::string& key) {
        if (!std::isfinite(value)) {
            problem(object, "\"" + key + "\" is not a finite number; 0 used");
            return 0;
        }
        // Compared as double: a value too large for a float must be clamped before the cast, not
        // after it.
        const double limit = PageReader::MAX_COORDINATE;
        if (std::fabs(value) <= limit) return static_cast<float>(value);
        problem(object, "\"" + key + "\" " + shown(value) + " is beyond ±" + shown(limit) + "; clamped");
        return static_cast<float>(std::clamp(value, -limit, limit));
    }

    // A JSON text of the page's properties; null (reported) when it does not parse or
    // is not an object holding `member`.
    const rapidjson::Value* jsonMember(Properties& owner, const std::string& key, const char* member,
                                       rapidjson::Document& document) {
        // The pointer returned leads into `document`, which is why the caller supplies the
        // document and must keep it alive while using the result.
        const std::string text = owner.text(key);
        std::string fault;
        const std::string source = file_ + ": " + owner.object() + ": \"" + key + "\"";
        if (!engine::parseJson(text, document, source.c_str(), &fault)) {
            owner.problem("\"" + key + "\" is " + fault);
            return nullptr;
        }
        // The object test must come first, since RapidJSON allows HasMember on objects only.
        if (!document.IsObject() || !document.HasMember(member)) {
            owner.problem("\"" + key + "\" has no member \"" + member + "\"");
            return nullptr;
        }
        return &document[member];
    }

    // Members of a JSON object, each fault named after the text it came from.
    struct Members {
        Reading& reading;
        // Must be a JSON object, as HasMember requires; moveOf() and actionTable() check this
        // before they build a Members.
        const rapidjson::Value& object;
        std::string where;

        // Looks a member up and checks its kind with the RapidJSON test passed in `is`, so one
        // function serves strings, numbers and bools. Unlike an absent map property, an absent
        // member is reported: these JSON objects are expected to be complete.
        const rapidjson::Value* find(const char* key, bool (rapidjson::Value::*is)() const, const char* kind) {
            if (!object.HasMember(key)) {
                reading.problem(where, std::string("no \"") + key + "\"");
                return nullptr;
            }
            const rapidjson::Value& value = object[key];
            if (!(value.*is)()) {
                reading.problem(where, std::string("\"") + key + "\" is not " + kind);
                return nullptr;
            }
            return &value;
        }
        // The length is passed along so that a string holding a zero character is not cut short
        // there.
        std::string text(const char* key) {
            const rapidjson::Value* value = find(key, &rapidjson::Value::IsString, "a string");
            return value ? std::string(value->GetString(), value->GetStringLength()) : std::string();
        }
        double number(const char* key) {
            const rapidjson::Value* value = find(key, &rapidjson::Value::IsNumber, "a number");
            return value ? value->GetDouble() : 0;
        }
        // Takes a JSON bool only: 1 or "true" in quotes is reported and gives false, unlike
        // Properties::flag, which accepts such texts.
        bool flag(const char* key) {
            const rapidjson::Value* value = find(key, &rapidjson::Value::IsBool, "a bool");
            return value && value->GetBool();
        }
    };

    // The object "move" of the text `key`: null (reported when unreadable) otherwise.
    const rapidjson::Value* moveOf(Properties& owner, const char* key, rapidjson::Document& document) {
        // A list or number under "move" is turned away here because the callers hand the result to
        // Members, which needs an object.
        const rapidjson::Value* move = jsonMember(owner, key, "move", document);
        if (move && !move->IsObject()) {
            owner.problem(std::string("\"") + key + "\" member \"move\" is not an object");
            return nullptr;
        }
        return move;
    }

    // Has three outcomes: none when there is no "move" text, a default walk of speed 0 when the
    // text is unreadable, and otherwise the values read. The default still counts as a walk, so
    // spineObjects() does not go on to look for a drift.
    std::optional<WalkDefinition> walk(Properties& owner) {
        if (owner.text("move").empty()) return std::nullopt;
        rapidjson::Document document;
        WalkDefinition walk;
        const rapidjson::Value* move = moveOf(owner, "move", document);
        if (!move) return walk;
        // Names later faults after the object and the text, such as: SpineObjects object 2 "fox":
        // "move".
        Members values{*this, *move, owner.object() + ": \"move\""};
        walk.start = coordinate(values.number("start"), values.where, "start");
        walk.end = coordinate(values.number("end"), values.where, "end");
        walk.speed = coordinate(values.number("speed"), values.where, "speed");
        walk.direction = engine::truncateToInt(values.number("direction"));
        walk.scale = values.flag("scale");
        walk.repeat = values.flag("repeat");
        walk.T1 = values.text("T1");
        walk.T2 = values.text("T2");
        return walk;
    }

    // Works like walk(): no "isMove" text gives none, and an unreadable one gives a default drift
    // of speed 0.
    std::optional<DriftDefinition> drift(Properties& owner) {
        if (owner.text("isMove").empty()) return std::nullopt;
        rapidjson::Document document;
        DriftDefinition drift;
        const rapidjson::Value* move = moveOf(owner, "isMove", document);
        if (!move) return drift;
        Members values{*this, *move, owner.object() + ": \"isMove\""};
        drift.speed = coordinate(values.number("speed"), values.where, "speed");
        drift.T1 = values.text("T1");
        drift.T2 = values.text("T2");
        return drift;
    }

    // "skin": one skin name or several separated by commas, spaces around each ignored.
    std::vector<std::string> skins(Properties& owner) {
        std::vector<std::string> names;
        const std::string text = owner.text("skin");
        // A text that is empty or blank means the default skin and is no fault. Without this
        // return the loop would report it as an empty name.
        if (text.find_first_not_of(" \t") == std::string::npos) return names;
        std::size_t begin = 0;
        // Splits at the commas, the last part included. For "a, b" the first pass takes "a" and
        // moves begin to 2, the second takes " b", trimmed to "b", and begin becomes 5, past the
        // size of 4. A trailing comma therefore yields one more, empty part.
        while (begin <= text.size()) {
            const std::size_t end = std::min(text.find(',', begin), text.size());
            std::string name = text.substr(begin, end - begin);
            // For an all-blank part the search gives npos and this erases everything; the next
            // line then computes npos + 1, which is 0, and erases nothing more.
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            // Advanced before the empty-name test, because the `continue` there would otherwise
            // repeat the same part forever.
            begin = end + 1;
            if (name.empty()) {
                owner.problem("\"skin\" \"" + text + "\" holds an empty skin name; left out");
                continue;
            }
            // Tested only when one more real name is at hand, so exactly MAX_NAMES names give no
            // report and empty parts do not count towards the limit.
            if (names.size() == PageReader::MAX_NAMES) {
                owner.problem("\"skin\" names more than " + std::to_string(PageReader::MAX_NAMES) +
                              " skins; the rest are left out");
                break;
            }
            names.push_back(std::move(name));
        }
        return names;
    }

    // The action names of the list `member` in the text `key`, up to MAX_NAMES; `nameOf`
    // gives an entry's name, or null for an entry that names none (reported, left out).
    template <typename NameOf>
    std::vector<std::string> names(Properties& owner, const char* key, const char* member, NameOf nameOf) {
        // Collects names in the order written. Repeated names are kept, and a bad entry is dropped
        // without losing the others.
        std::vector<std::string> found;
        // A list that was never written is ordinary and goes unreported; past this point an
        // unreadable text is a fault.
        if (owner.text(key).empty()) return found;
        rapidjson::Document document;
        const rapidjson::Value* list = jsonMember(owner, key, member, document);
        const std::string quoted = std::string("\"") + key + "\"";
        if (!list) return found;
        if (!list->IsArray()) {
            owner.problem(quoted + " is not a list");
            return found;
        }
        for (const auto& entry : list->GetArray()) {
            // The limit counts names kept, not entries seen, so entries left out earlier do not
            // use up room.
            if (found.size() == PageReader::MAX_NAMES) {
                owner.problem(quoted + " names more than " + std::to_string(PageReader::MAX_NAMES) +
                              " actions; the rest are left out");
                break;
            }
            // `nameOf` must return null or a JSON string, since GetString may be called on nothing
            // else.
            if (const rapidjson::Value* name = nameOf(entry)) {
                found.emplace_back(name->GetString(), name->GetStringLength());
            } else {
                owner.problem(quoted + " holds an entry that is not " +
                              (std::string(key) == "touches" ? "a string" : "an object with a \"name\" string") +
                              "; left out");
            }
        }
        return found;
    }

    // {"key": [{"name": "a"}, ...]} → ["a", ...]
    std::vector<std::string> nameList(Properties& owner, const char* key) {
        // The key is passed twice because the property and the list inside its JSON carry the same
        // name.
        return names(owner, key, key, [](const rapidjson::Value& entry) -> const rapidjson::Value* {
            return entry.IsObject() && entry.HasMember("name") && entry["name"].IsString() ? &entry["name"] : nullptr;
        });
    }

    // {"touches": ["a", ...]} → ["a", ...]
    std::vector<std::string> sequence(Properties& owner) {
        return names(owner, "touches", "touches",
                     [](const rapidjson::Value& entry) { return entry.IsString() ? &entry : nullptr; });
    }

    // Fills the page's action table from the JSON in the group's "Animations" property. An action
    // whose members are absent or of the wrong kind is kept with empty, false or 0 values; one is
    // left out only when it is not an object or its track is out of range.
    void actionTable(Properties& group) {
        if (group.text("Animations").empty()) return;
        rapidjson::Document document;
        const rapidjson::Value* entries = jsonMember(group, "Animations", "animations", document);
        if (!entries) return;
        if (!entries->IsArray()) {
            group.problem("\"Animations\" member \"animations\" is not a list");
            return;
        }
        for (rapidjson::SizeType i = 0; i < entries->Size(); ++i) {
            // Counted from 1 for the reports, and taken from the position in the list, so the
            // number stays right after entries were left out.
            const std::string where = group.object() + ": action " + std::to_string(i + 1);
            if (page_.animationTable.size() == PageReader::MAX_ACTIONS) {
                problem(where, "more than " + std::to_string(PageReader::MAX_ACTIONS) + " actions; the rest are left out");
                break;
            }
            const rapidjson::Value& entry = (*entries)[i];
            if (!entry.IsObject()) {
                problem(where, "not an object; left out");
                continue;
            }
            Members values{*this, entry, where};
            structAnimation action;
            action.name = values.text("name");
            // Kept as a double until its range is checked, because converting a number too large
            // for an int is undefined. The members after it are read before that check, so their
            // faults are reported even when the action is then left out.
            const double track = values.number("index");
            action.loop = values.flag("loop");
            action.set = values.flag("set");
            action.sound = values.text("sound");
            action.enableBefore = values.text("enableBefore");
            action.disableAfter = values.text("disableAfter");
            action.fireEventInEnd = values.text("fireEventInEnd");
            action.fireEventAtStart = values.text("fireEventAtStart");
            // Written as a negated range so that NaN, which fails every comparison, is refused as
            // well.
            if (!(track >= 0 && track <= PageReader::MAX_TRACK)) {
                problem(where + " \"" + action.name + "\"", "track " + shown(track) + " is outside 0.." +
                                                                std::to_string(PageReader::MAX_TRACK) + "; left out");
                continue;
            }
            // The fraction is dropped: a track of 2.7 becomes 2.
            action.index = static_cast<int>(track);
            page_.animationTable.push_back(std::move(action));
        }
    }

    // The objects of a group up to `limit`; the rest are reported once and left out.
    std::size_t counted(const engine::TMXObjectGroup& group, std::size_t limit) {
        // Gives how many objects the caller may read, taken from the front: five objects with a
        // limit of three give 3 and one report for the whole group.
        const std::size_t count = group.getObjects().size();
        if (count > limit) {
            problem(group.getGroupName(), std::to_string(count) + " objects, more than " + std::to_string(limit) +
                                              "; the rest are left out");
        }
        return std::min(count, limit);
    }

    // Builds the name used in reports, such as: touchPoints object 3 "door". The position is
    // always there, so objects without a name, or sharing one, can still be told apart.
    static std::string objectName(const engine::TMXObjectGroup& group, std::size_t index, const engine::ValueMap& object) {
        std::string name = group.getGroupName() + " object " + std::to_string(index + 1);
        const auto found = object.find("name");
        if (found != object.end() && !found->second.asString().empty()) name += " \"" + found->second.asString() + "\"";
        return name;
    }

    // Adds the group's objects to the page in map order. The file name is checked before the other
    // properties, so an object left out for it gives just that one report.
    void spineObjects(const engine::TMXObjectGroup& group) {
        const std::size_t count = counted(group, PageReader::MAX_OBJECTS);
        for (std::size_t i = 0; i < count; ++i) {
            const engine::ValueMap& map = group.getObjects()[i];
            Properties object(*this, map, objectName(group, i, map));
            SpineObjectDefinition spine;
            spine.object = object.object();
            spine.name = object.text("name");
            if (!isPlainName(spine.name)) {
                object.problem("\"name\" \"" + spine.name + "\" is not a file name in the page's folders; left out");
                continue;
            }
            // Taken as written, while the layer on the next line is clamped to ±MAX_LAYER.
            spine.zorder = object.integer("zorder");
            spine.layer = object.integer("Layer", PageReader::MAX_LAYER);
            spine.skins = skins(object);
            spine.walk = walk(object);
            // A walk takes precedence: when "move" is present, even unreadable, "isMove" is not
            // looked at and its faults are not reported.
            if (!spine.walk) spine.drift = drift(object);
            page_.spineObjects.push_back(std::move(spine));
        }
    }

    // A polygon region stands in the box round its corners and keeps them, from the
    // box's lower-left corner; corners that are not finite leave it a plain box.
    static void outline(const std::vector<engine::Vec2>& corners, TouchPointDefinition& point) {
        // Fewer than three corners enclose no area, so the point keeps the rectangle read from its
        // own properties.
        if (corners.size() < 3) return;
        engine::Vec2 low = corners[0], high = corners[0];
        for (const engine::Vec2& corner : corners) {
            // Leaves before anything in `point` has changed, so a bad corner never results in a
            // half-converted region.
            if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return;
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        // For a region at (100, 50) with corners (0, 0), (40, -20) and (10, 30), low is (0, -20)
        // and high is (40, 30). The point moves to (100, 30) with a size of 40 by 50, and the
        // corners are kept as (0, 20), (40, 0) and (10, 50).
        point.x += low.x;
        point.y += low.y;
        point.width = high.x - low.x;
        point.height = high.y - low.y;
        for (const engine::Vec2& corner : corners) point.outline.push_back(corner - low);
    }

    // Reads each region's box first and then the rule its author wrote. No region is left out for
    // a bad value: the property readers report it and put a default or clamped value in its place.
    void touchPoints(const engine::TMXObjectGroup& group) {
        const std::size_t count = counted(group, PageReader::MAX_OBJECTS);
        for (std::size_t i = 0; i < count; ++i) {
            const engine::ValueMap& map = group.getObjects()[i];
            Properties object(*this, map, objectName(group, i, map));
            TouchPointDefinition point;
            point.object = object.object();
            point.x = object.number("x");
            point.y = object.number("y");
            point.width = object.number("width");
            point.height = object.number("height");
            // Must follow the four reads above, since a polygon shifts the x and y already read
            // and replaces the width and height.
            outline(group.getPoints(i), point);
            point.layer = object.integer("Layer", PageReader::MAX_LAYER);
            point.startAtSecond = object.flag("index");

            TouchRule& rule = point.rule;
            rule.touches = sequence(object);
            rule.loop = object.flag("loop");
            rule.runOnly = object.flag("runOnly");
            rule.singleplay = object.flag("singleplay");
            rule.reset = object.flag("reset");
            rule.setAsRelativeAction = object.flag("setAsRelativeAction");
            rule.removeRelativeAction = object.flag("removeRelativeAction");
            rule.enableIFActionIsRuning = object.text("enableIFActionIsRuning");
            rule.disableAtRunAction = object.text("disableAtRunAction");
            rule.runAnimationAtEnd = object.text("runAnimationAtEnd");
            // The raw text is kept beside the parsed list, so a text that could not be read can
            // still be told from one never written: the list is empty in both cases, the text only
            // in the second.
            rule.runAfterActionText = object.text("runAfterAction");
            rule.runAfterAction = nameList(object, "runAfterAction");
            rule.disableAfterActionText = object.text("disableAfterAction");
            rule.disableAfterAction = nameList(object, "disableAfterAction");
            rule.disableIFActionIsRuning = nameList(object, "disableIFActionIsRuning");
            rule.removeTheAction = nameList(object, "removeTheAction");
            rule.toggle = object.flag("toggle");
            // The two actions are read only for a toggle; otherwise both stay empty even if the
            // map gives them.
            if (rule.toggle) {
                rule.firstAction = object.text("firstAction");
                rule.secondAction = object.text("secondAction");
            }
            rule.action = object.text("Action");
            rule.regionName = object.text("Name");
            rule.moveable = object.flag("moveable");
            rule.sound = object.text("sound");
            // The test keeps the default of 1 for an absent property, where integer() alone would
            // give 0.
            if (object.has("EnableInOrder")) rule.enableInOrder = object.integer("EnableInOrder");
            point.walk = walk(object);
            page_.touchPoints.push_back(std::move(point));
        }
    }

    // Reads the gems up to their own limit, MAX_GEMS. The question texts are copied without
    // checks, whatever the gem's type, because their meaning depends on the type.
    void gems(const engine::TMXObjectGroup& group) {
        const std::size_t count = counted(group, PageReader::MAX_GEMS);
        for (std::size_t i = 0; i < count; ++i) {
            const engine::ValueMap& map = group.getObjects()[i];
            Properties object(*this, map, objectName(group, i, map));
            GemDefinition gem;
            gem.object = object.object();
            gem.type = object.text("type");
            // The type names the gem's picture.
            if (!isPlainName(gem.type) || gem.type.find('/') != std::string::npos) {
                // isPlainName() lets subfolders through, so the slash is refused separately: the
                // type must be a bare picture name, to which Gem::initGem adds ".png".
                object.problem("\"type\" \"" + gem.type + "\" is not a picture name; left out");
                continue;
            }
            gem.show = object.flag("show");
            gem.x = object.number("x");
            gem.y = object.number("y");
            gem.zorder = object.integer("zorder");
            gem.layer = object.integer("Layer", PageReader::MAX_LAYER);
            gem.level = object.text("level");
            gem.question.qustion = object.text("qustion");
            gem.question.answer = object.text("answer");
            // Not limited here: Gem opens a quiz for 2, 3 or 33, and with any other number a
            // question gem is taken without one.
            gem.question.choices = object.integer("choices");
            gem.question.choice1 = object.text("choice1");
            gem.question.choice2 = object.text("choice2");
            gem.question.choice3 = object.text("choice3");
            page_.gems.push_back(std::move(gem));
        }
    }

    // Reads the page in a fixed order, which is also the order of its problem list. The two early
    // returns leave `readable` false and the rest of the definition at its defaults.
    void read() {
        // Held until the end of the function because the groups and property maps used below
        // belong to the map. The page takes copies, so it does not depend on the map afterwards.
        const engine::RefPtr<engine::TMXMap> map(engine::TMXMap::create(file_));
        if (!map) {
            problem("map", "cannot be read");
            return;
        }
        // A tileset or picture it names but lacks: the page still plays (its tiles are not shown).
        for (const std::string& missing : map->getProblems()) problem("map", missing);
        const engine::TMXObjectGroup* spineGroup = map->getObjectGroup("SpineObjects");
        if (!spineGroup) {
            problem("map", "has no object group \"SpineObjects\"");
            return;
        }
        // Set before the contents are read: faults found from here on cost single items or values
        // and do not make the page unreadable.
        page_.readable = true;
        Properties properties(*this, spineGroup->getProperties(), "SpineObjects");
        page_.maxWidth = properties.integer("maxWidth", static_cast<int>(PageReader::MAX_COORDINATE));
        page_.minWidth = properties.integer("minWidth", static_cast<int>(PageReader::MAX_COORDINATE));
        page_.question.qustion = properties.text("qustion");
        page_.question.answer = properties.text("answer");
        page_.question.choices = properties.integer("choices");
        page_.question.choice1 = properties.text("choice1");
        page_.question.choice2 = properties.text("choice2");
        page_.question.choice3 = properties.text("choice3");
        actionTable(properties);

        spineObjects(*spineGroup);
        // A page without this group, or without the gem group below, is reported but still counts
        // as readable, with an empty list in its place.
        if (const engine::TMXObjectGroup* group = map->getObjectGroup("touchPoints")) {
            touchPoints(*group);
        } else {
            problem("map", "has no object group \"touchPoints\"");
        }
        if (const engine::TMXObjectGroup* group = map->getObjectGroup("Gem")) {
            gems(*group);
        } else {
            problem("map", "has no object group \"Gem\"");
        }
    }

private:
    const std::string& file_;
    PageDefinition& page_;
};

} // namespace

// Does not fail outright: a map that cannot be read gives a definition with `readable` false and
// the reason in `problems`, so callers must check that flag.
PageDefinition PageReader::read(const std::string& mapFile) {
    PageDefinition page;
    Reading(mapFile, page).read();
    return page;
}

// Swaps the extension: "sounds/1_2.mp3" gives "sounds/1_2.timing.json".
std::string PageReader::timingFileOf(const std::string& soundFile) {
    const std::size_t slash = soundFile.rfind('/');
    const std::size_t dot = soundFile.rfind('.');
    // A dot counts only after the last slash, so "v1.2/intro" has no extension and becomes
    // "v1.2/intro.timing.json" instead of being cut at the folder's dot.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? soundFile.substr(0, dot) : soundFile) + ".timing.json";
}

// Reads the timings for `text`, which must be the very text the file was written for, since the
// ranges are positions in it. A bad entry is reported and left out, and the rest are kept.
NarrationTimings PageReader::readTimings(const std::string& file, std::string_view text) {
    NarrationTimings timings;
    const auto problem = [&](const std::string& object, const std::string& what) {
        timings.problems.push_back(file + ": " + object + ": " + what);
        engine::log("PageReader: %s", timings.problems.back().c_str());
    };
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(file);
    // Having no timing file is normal, so this gives an empty result with no problem listed.
    if (fullPath.empty()) return timings;
    std::error_code error;
    // The size is asked for before the content is loaded, so an oversized file is never read into
    // memory.
    const auto size = std::filesystem::file_size(fullPath, error);
    if (error || size > MAX_TIMING_BYTES) {
        problem("timings", error ? "cannot be read" : "larger than " + std::to_string(MAX_TIMING_BYTES) + " bytes");
        return timings;
    }
    rapidjson::Document document;
    std::string fault;
    // The order matters: the document may be inspected only once it has parsed, and "words" only
    // once it is known to be an object that has it.
    if (!engine::parseJson(files->getStringFromFile(fullPath), document, file.c_str(), &fault) ||
        !document.IsObject() || !document.HasMember("words") || !document["words"].IsArray()) {
        // An empty `fault` is taken to mean that the text parsed but has the wrong shape.
        problem("timings", fault.empty() ? "not an object with a list \"words\"" : fault);
        return timings;
    }

    // Where each character of the text begins, in bytes, and where the text ends.
    std::vector<std::size_t> characterStarts;
    // UTF-8 continuation bytes have 10 as their top bits, so every other byte begins a character.
    // For "né!", stored in four bytes, the starts are 0, 1 and 3.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) characterStarts.push_back(i);
    }
    const std::size_t characters = characterStarts.size();
    // One extra entry after the count is taken, so that a range ending at the last character also
    // has an end byte: 4 for "né!".
    characterStarts.push_back(text.size());

    const auto& words = document["words"].GetArray();
    if (words.Size() > MAX_TIMED_WORDS) {
        problem("timings", std::to_string(words.Size()) + " words, more than " + std::to_string(MAX_TIMED_WORDS) +
                               "; the rest are left out");
    }
    for (rapidjson::SizeType i = 0; i < words.Size() && i < MAX_TIMED_WORDS; ++i) {
        const std::string where = "word " + std::to_string(i + 1);
        const auto& entry = words[i];
        // Gives none for an absent or non-numeric member, and also when the entry is not an
        // object, which is tested first because HasMember needs one.
        const auto number = [&](const char* key) -> std::optional<double> {
            if (!entry.IsObject() || !entry.HasMember(key) || !entry[key].IsNumber()) return std::nullopt;
            return entry[key].GetDouble();
        };
        const auto from = number("from");
        const auto to = number("to");
        const auto start = number("start");
        const auto end = number("end");
        if (!from || !to || !start || !end) {
            problem(where, "needs the numbers \"from\", \"to\", \"start\" and \"end\"; left out");
            continue;
        }
        // The range must be whole numbers, not empty, and inside the text: with 10 characters,
        // 7..10 is accepted while 7..11, 7..7 and 2.5..4 are not. The check is done on doubles,
        // before the casts below.
        if (!(*from >= 0 && *from < *to && *to <= static_cast<double>(characters)) || std::floor(*from) != *from ||
            std::floor(*to) != *to) {
            problem(where, "characters " + shown(*from) + ".." + shown(*to) + " are not a range inside the text's " +
                               std::to_string(characters) + "; left out");
            continue;
        }
        if (!(*start >= 0 && *start < *end && *end <= MAX_NARRATION_SECONDS)) {
            problem(where, "the time " + shown(*start) + ".." + shown(*end) + " s is not a stretch within 0.." +
                               shown(MAX_NARRATION_SECONDS) + " s; left out");
            continue;
        }
        WordTiming word;
        word.from = static_cast<std::size_t>(*from);
        word.to = static_cast<std::size_t>(*to);
        // Both lookups are in bounds because `to` is at most the character count and the table has
        // one entry more. In "né!" the characters 0..2 become the bytes 0..3.
        word.firstByte = characterStarts[word.from];
        word.endByte = characterStarts[word.to];
        word.start = *start;
        word.end = *end;
        // Compared with the last word kept, not the last entry, so one left out does not hold back
        // those after it. Starts must strictly increase, but a word may begin before the previous
        // one ends: after 1.0..1.5 s, a start of 1.4 is accepted. Its characters may begin exactly
        // where the last range stopped.
        if (!timings.words.empty()) {
            const WordTiming& last = timings.words.back();
            if (word.start <= last.start || word.from < last.to) {
                problem(where, "does not follow the word before (starts " + shown(last.start) + " s, characters " +
                                   std::to_string(last.from) + ".." + std::to_string(last.to) +
                                   "): times and ranges must increase; left out");
                continue;
            }
        }
        timings.words.push_back(word);
    }
    return timings;
}

// Finds the words of a text as [first, last) character ranges: runs between white space, trimmed
// of punctuation at both ends and holding at least one letter or number. "Hi, it's - me!" gives
// 0..2, 4..8 and 11..13; the lone dash gives none.
std::vector<std::pair<std::size_t, std::size_t>> PageReader::textWords(std::string_view text) {
    // HarfBuzz's shared default table, which is not owned here and so is not released.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // The text's characters with their general categories.
    std::vector<hb_unicode_general_category_t> categories;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length. A byte that cannot lead one counts as
        // a single character, so the loop still moves on.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For é, stored as C3 A9, this gives 3, and the loop below makes it (3 << 6) |
        // 0x29, which is E9.
        std::uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // The size test keeps a sequence cut off at the end of the text from being read past it.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        // Unicode classes these three as control characters, not spaces; without this, two words
        // parted only by a line break would be taken as one.
        const bool control = c == '\n' || c == '\t' || c == '\r';
        categories.push_back(control ? HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR : hb_unicode_general_category(unicode, c));
    }
    const auto isSpace = [](hb_unicode_general_category_t g) {
        return g == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR || g == HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR ||
               g == HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR;
    };
    // What makes a run a word: any letter or number. Combining marks may stand inside a word but
    // do not make one by themselves.
    const auto isSpoken = [](hb_unicode_general_category_t g) {
        switch (g) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
            return true;
        default:
            return false;
        }
    };
    // Relies on HarfBuzz listing its punctuation categories side by side, from connector to open.
    // Symbols lie outside that range, so the currency sign in "$5" is not trimmed.
    const auto isPunctuation = [](hb_unicode_general_category_t g) {
        return g >= HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION && g <= HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION;
    };
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t i = 0; i < categories.size();) {
        if (isSpace(categories[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < categories.size() && !isSpace(categories[end])) ++end;
        // Trimming works on copies, leaving `end` at the end of the whole run; punctuation inside,
        // like the apostrophe in "it's", stays.
        std::size_t first = i;
        std::size_t last = end;
        while (first < last && isPunctuation(categories[first])) ++first;
        while (last > first && isPunctuation(categories[last - 1])) --last;
        // A run of punctuation alone has been trimmed to an empty range, for which any_of is
        // false; a lone "+" survives the trimming but holds nothing spoken, so it is dropped as
        // well.
        if (std::any_of(categories.begin() + static_cast<std::ptrdiff_t>(first),
                        categories.begin() + static_cast<std::ptrdiff_t>(last), isSpoken)) {
            words.emplace_back(first, last);
        }
        // Continues from the end of the run, not of the trimmed word, so trailing punctuation is
        // not looked at again. The run holds at least one character, so the loop always advances.
        i = end;
    }
    return words;
}
