/*
 * Turns a TMX map into plain structs that no longer depend on the loaded map. readStageMap walks
 * two object groups in map order, and a decoration's walk takes a second step, because it is JSON
 * text inside one property and goes through parseWalk. Missing properties fall back to defaults;
 * only a map that cannot be loaded yields no result.
 */
#include "stage/StageMap.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/tmx/TMXMap.h"

#include <algorithm>

namespace {

// A missing key gives a default Value, so the readers below convert without testing for it.
engine::Value property(const engine::ValueMap& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? engine::Value() : found->second;
}

// The type is tested first because GetFloat may only be called on a number. A quoted "5" therefore
// counts as 0.
float number(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsNumber() ? found->value.GetFloat() : 0.0f;
}

std::string text(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

LauncherDefinition readLauncher(const engine::ValueMap& object) {
    LauncherDefinition launcher;
    launcher.x = property(object, "x").asFloat();
    launcher.y = property(object, "y").asFloat();
    launcher.zOrder = property(object, "zorder").asInt();
    launcher.layer = property(object, "Layer").asInt();
    launcher.story = property(object, "subStory").asInt();
    launcher.storyCount = property(object, "storyCount").asInt();
    launcher.name = property(object, "name").asString();
    return launcher;
}

DecorationDefinition readDecoration(const engine::ValueMap& object) {
    DecorationDefinition decoration;
    decoration.name = property(object, "name").asString();
    decoration.autoAnimated = property(object, "isStartAnimation").asInt() == 1;
    decoration.sound = property(object, "sound").asString();
    decoration.x = property(object, "x").asFloat();
    decoration.y = property(object, "y").asFloat();
    decoration.zOrder = property(object, "zorder").asInt();
    decoration.layer = property(object, "Layer").asInt();
    const std::string move = property(object, "move").asString();
    // No "move" simply means no walk. A broken one is logged, and the decoration is kept without a
    // walk.
    if (!move.empty()) {
        decoration.walk = parseWalk(move);
        if (!decoration.walk) engine::log("Stage: decoration %s has a broken \"move\"; it stands", decoration.name.c_str());
    }
    return decoration;
}

} // namespace

std::optional<DecorationWalk> parseWalk(const std::string& description) {
    rapidjson::Document document;
    if (!engine::parseJson(description, document, "a decoration's move") || !document.IsObject()) return std::nullopt;
    // The fields sit one level down, as in {"move": {"start": 10, "end": 50}}. That example is
    // accepted, with step and speed 0; only bad JSON or a missing inner object is refused.
    const auto move = document.FindMember("move");
    if (move == document.MemberEnd() || !move->value.IsObject()) return std::nullopt;
    const rapidjson::Value& m = move->value;
    DecorationWalk walk;
    walk.start = number(m, "start");
    walk.end = number(m, "end");
    walk.step = number(m, "step");
    walk.speed = number(m, "speed");
    walk.direction = static_cast<int>(number(m, "direction"));
    const auto scale = m.FindMember("scale");
    // Only a JSON true counts; 1 or "true" gives false.
    walk.stopAtEnd = scale != m.MemberEnd() && scale->value.IsBool() && scale->value.GetBool();
    walk.t1 = text(m, "T1");
    walk.t2 = text(m, "T2");
    return walk;
}

std::optional<StageMap> readStageMap(const std::string& file) {
    // The reference must last for the whole function, as the groups below are plain pointers
    // obtained from the map.
    const engine::RefPtr<engine::TMXMap> map = engine::TMXMap::create(file);
    if (!map) return std::nullopt;
    StageMap stage;
    stage.skyHiddenBelow = std::max(0.f, property(map->getProperties(), "skyHiddenBelow").asFloat());
    if (const engine::TMXObjectGroup* launchers = map->getObjectGroup("story")) {
        // The order is part of the result: Shortcut takes the launcher at index 0 for story 1.
        for (const engine::ValueMap& object : launchers->getObjects()) stage.launchers.push_back(readLauncher(object));
    }
    if (const engine::TMXObjectGroup* decorations = map->getObjectGroup("SpineObjects")) {
        for (const engine::ValueMap& object : decorations->getObjects()) {
            stage.decorations.push_back(readDecoration(object));
        }
    }
    return stage;
}
