/*
 * Files attachments by slot and name, and owns them.
 */
#include "spine/Skin.h"

namespace spine {

void Skin::setAttachment(int slot, const std::string& name, std::unique_ptr<Attachment> attachment) {
    // Filing under a taken slot and name destroys the earlier attachment, leaving pointers to it
    // dangling.
    attachments_[slot][name] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slot, const std::string& name) const {
    const auto inSlot = attachments_.find(slot);
    if (inSlot == attachments_.end()) return nullptr;
    const auto found = inSlot->second.find(name);
    return found == inSlot->second.end() ? nullptr : found->second.get();
}

} // namespace spine
