/*
 * Sets the state attachments share; one built without a region gets only a name and keeps the
 * default tint.
 */
#include "spine/Attachment.h"

namespace spine {

Attachment::Attachment(std::string name, const AtlasRegion& region, Color color)
    : name_(std::move(name)), color_(color), texture_(region.texture), premultipliedAlpha_(region.premultipliedAlpha) {}

Attachment::Attachment(std::string name) : name_(std::move(name)), premultipliedAlpha_(false) {}

} // namespace spine
