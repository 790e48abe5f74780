/*
 * Reads atlas text line by line into pages and regions. A line without a colon is a name, a line
 * with one sets a property of the page or region named last, and a blank line closes the page so
 * that the next name opens a new one. Loading from a file only finds the text and its directory,
 * then takes the same path as loading from text. Pictures are fetched as their page names are met,
 * so a missing one abandons the whole atlas.
 */
#include "spine/Atlas.h"

#include "spine/SkeletonLimits.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace spine {

namespace {

std::string trim(const std::string& text) {
    // Carriage returns count as blanks, so text with Windows line ends reads the same and its
    // empty lines still end a page.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> splitValues(const std::string& text) {
    std::vector<std::string> values;
    std::stringstream stream(text);
    std::string value;
    while (std::getline(stream, value, ',')) values.push_back(trim(value));
    return values;
}

// A number of pixels; what lies beyond what any picture could measure is clamped, so
// that sums of sizes and offsets cannot overflow.
int intAt(const std::vector<std::string>& values, std::size_t i, bool& clamped) {
    // Missing values read as 0, as does text that is not a number. Numbers too big even for long
    // long are capped by strtoll and then clamped like the rest. The flag is only ever set, so one
    // variable can gather the result of many calls.
    if (i >= values.size()) return 0;
    const long long value = std::strtoll(values[i].c_str(), nullptr, 10);
    const long long kept = std::clamp<long long>(value, -limits::MAX_ATLAS_SIZE, limits::MAX_ATLAS_SIZE);
    if (kept != value) clamped = true;
    return static_cast<int>(kept);
}

} // namespace

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& file, Pictures pictures) {
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(file);
    if (fullPath.empty()) {
        engine::log("Atlas: no atlas %s", file.c_str());
        return nullptr;
    }
    const auto slash = fullPath.find_last_of('/');
    // The slash is kept because page names are appended directly: "a/b/hero.atlas" gives "a/b/".
    const std::string directory = slash == std::string::npos ? "" : fullPath.substr(0, slash + 1);
    return createFromText(files->getStringFromFile(fullPath), directory, file, pictures);
}

std::unique_ptr<Atlas> Atlas::createFromText(const std::string& text, const std::string& pictureDirectory,
                                             const std::string& name, Pictures pictures) {
    auto atlas = std::make_unique<Atlas>();
    // Starts true so that the first name is taken as a page, as after a blank line.
    bool pageEnded = true;
    bool inRegion = false;
    // A region's original size defaults to its packed size once its lines are read.
    bool originalGiven = false;
    // Waits until the region's lines are all read, since the packed size may come after the
    // offsets. Called wherever a region can end: at a blank line, at the next name and at the end
    // of the text.
    const auto finishRegion = [&] {
        if (!inRegion) return;
        AtlasRegion& region = atlas->regions_.back();
        if (!originalGiven) {
            region.originalWidth = region.width;
            region.originalHeight = region.height;
        }
        inRegion = false;
    };

    bool clamped = false;
    std::stringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        const std::string line = trim(raw);
        if (line.empty()) {
            finishRegion();
            pageEnded = true;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            finishRegion();
            // The first name after a blank line is a page; further names up to the next blank line
            // are regions of it.
            if (pageEnded || atlas->pages_.empty()) {
                AtlasPage page;
                page.name = line;
                if (pictures == Pictures::Load) {
                    engine::Texture2D* texture =
                        engine::TextureCache::getInstance()->addImage(pictureDirectory + line);
                    if (!texture) {
                        engine::log("Atlas: %s: picture %s is missing", name.c_str(), line.c_str());
                        return nullptr;
                    }
                    // Provisional: a "size" line for the page replaces these. Region positions are
                    // then divided by the listed size, so a picture loaded at 512 pixels for a
                    // page listed as 1024 still maps correctly.
                    page.width = texture->getPixelsWide();
                    page.height = texture->getPixelsHigh();
                    page.texture = texture;
                }
                atlas->pages_.push_back(std::move(page));
                pageEnded = false;
            } else {
                // The page's values are copied as they stand now, so its own lines have to come
                // before its first region.
                const AtlasPage& page = atlas->pages_.back();
                AtlasRegion region;
                region.name = line;
                region.texture = page.texture;
                region.premultipliedAlpha = page.premultipliedAlpha;
                region.pageWidth = page.width;
                region.pageHeight = page.height;
                atlas->regions_.push_back(std::move(region));
                inRegion = true;
                originalGiven = false;
            }
            continue;
        }

        const std::string key = trim(line.substr(0, colon));
        const std::vector<std::string> values = splitValues(line.substr(colon + 1));
        // Once a region is open, keys belong to it; "size" therefore means the page's size before
        // the first region and the packed size after it. Unknown keys are passed over.
        if (inRegion) {
            AtlasRegion& region = atlas->regions_.back();
            if (key == "bounds") {
                region.x = intAt(values, 0, clamped);
                region.y = intAt(values, 1, clamped);
                region.width = intAt(values, 2, clamped);
                region.height = intAt(values, 3, clamped);
            } else if (key == "xy") {
                region.x = intAt(values, 0, clamped);
                region.y = intAt(values, 1, clamped);
            } else if (key == "size") {
                region.width = intAt(values, 0, clamped);
                region.height = intAt(values, 1, clamped);
            } else if (key == "offsets") {
                region.offsetX = intAt(values, 0, clamped);
                // Measured from the bottom of the original picture: with an original height of
                // 100, a packed height of 60 and an offset of 10, textureCoords puts the region's
                // top 30 pixels down.
                region.offsetY = intAt(values, 1, clamped);
                region.originalWidth = intAt(values, 2, clamped);
                region.originalHeight = intAt(values, 3, clamped);
                // Keeps finishRegion from overwriting the original size. An "offset" line alone
                // leaves this false, as it says nothing about size.
                originalGiven = true;
            } else if (key == "offset") {
                region.offsetX = intAt(values, 0, clamped);
                region.offsetY = intAt(values, 1, clamped);
            } else if (key == "orig") {
                region.originalWidth = intAt(values, 0, clamped);
                region.originalHeight = intAt(values, 1, clamped);
                originalGiven = true;
            } else if (key == "rotate") {
                const std::string& value = values.empty() ? "" : values[0];
                if (value == "true" || value == "90") {
                    // Width and height stay those of the upright picture; textureCoords swaps the
                    // axes, so a turned region of 100 by 40 covers 40 by 100 pixels of the page.
                    region.rotated = true;
                } else if (value != "false" && value != "0") {
                    engine::log("Atlas: %s: region %s is turned by %s, which is not supported; drawn unturned",
                                name.c_str(), region.name.c_str(), value.c_str());
                }
            } else if (key == "index") {
                region.index = intAt(values, 0, clamped);
            }
        } else if (!atlas->pages_.empty() && !pageEnded) {
            AtlasPage& page = atlas->pages_.back();
            if (key == "size") {
                page.width = intAt(values, 0, clamped);
                page.height = intAt(values, 1, clamped);
            } else if (key == "pma") {
                page.premultipliedAlpha = !values.empty() && values[0] == "true";
            } else if (key == "filter" && values.size() == 2 && page.texture) {
                if (values[1] == "Nearest") page.texture->setAliasTexParameters();
                else page.texture->setAntiAliasTexParameters();
            }
        }
    }
    // The text may end without a blank line, which would leave the last region without its default
    // original size.
    finishRegion();

    // Reported once for the whole atlas, however many numbers were clamped.
    if (clamped) {
        engine::log("Atlas: %s: sizes or positions beyond %d pixels were clamped", name.c_str(),
                    limits::MAX_ATLAS_SIZE);
    }
    if (atlas->pages_.empty()) {
        engine::log("Atlas: %s lists no page", name.c_str());
        return nullptr;
    }
    return atlas;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    // A linear search by exact name; where several regions share a name, the first in the text is
    // found. The pointer is into the atlas's own list, so it must not outlive the atlas.
    for (const AtlasRegion& region : regions_) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

} // namespace spine
