#pragma once

#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"

#include <memory>
#include <string>
#include <vector>

namespace spine {

// A texture atlas in the packer's text form, both the current layout ("bounds",
// "offsets") and the older one ("xy", "size", "orig", "offset").
class Atlas {
public:
    // Skip reads the regions alone, for tools: pages then have no texture and take
    // their sizes from the atlas text.
    enum class Pictures { Load, Skip };

    // Reads the file through the file lookup; its pictures are looked up beside it.
    // Null (logged) when the file or one of its pictures is missing or it lists no page.
    static std::unique_ptr<Atlas> createFromFile(const std::string& file, Pictures pictures = Pictures::Load);
    // The same from text; pictures are looked up as pictureDirectory + page name and
    // `name` is what the log calls the atlas.
    static std::unique_ptr<Atlas> createFromText(const std::string& text, const std::string& pictureDirectory,
                                                 const std::string& name, Pictures pictures = Pictures::Load);

    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    // Null when there is no region of that name.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

} // namespace spine
