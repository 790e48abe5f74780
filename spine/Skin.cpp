#include "spine/Skin.h"

namespace spine {

void Skin::setAttachment(int slot, const std::string& name, std::unique_ptr<Attachment> attachment) {
    attachments_[{slot, name}] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slot, const std::string& name) const {
    const auto found = attachments_.find({slot, name});
    return found == attachments_.end() ? nullptr : found->second.get();
}

} // namespace spine
