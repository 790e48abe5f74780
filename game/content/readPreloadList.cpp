/*
 * Extracts one named string array from a JSON file, reporting failure only through an empty result
 * and an optional log line.
 */
#include "content/readPreloadList.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <rapidjson/document.h>

std::vector<std::string> readPreloadList(const std::string& file, const char* member, MissingList missing) {
    rapidjson::Document document;
    std::string fault;
    engine::parseJson(engine::FileUtils::getInstance()->getStringFromFile(file), document, file.c_str(), &fault);
    std::vector<std::string> names;
    // The order of the tests matters: RapidJSON allows HasMember only on an object and indexing
    // only by a name that exists.
    if (!document.IsObject() || !document.HasMember(member) ||
        !document[member].IsArray()) {
        if (missing == MissingList::Logged) {
            engine::log("readPreloadList: %s has no \"%s\" list; nothing to load from it", file.c_str(), member);
        }
        return names;
    }
    // ["a", 3, "b"] gives "a" and "b", in file order and with duplicates kept.
    for (const auto& name : document[member].GetArray()) {
        if (name.IsString()) names.emplace_back(name.GetString());
    }
    return names;
}
