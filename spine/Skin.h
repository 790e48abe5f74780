#pragma once

#include "spine/Attachment.h"

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <utility>

namespace spine {

// A named set of attachments, each filed under a slot and the name slots and timelines
// use for it.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& getName() const { return name_; }
    void setAttachment(int slot, const std::string& name, std::unique_ptr<Attachment> attachment);
    // Null when the skin has no such attachment.
    const Attachment* getAttachment(int slot, const std::string& name) const;
    // Bones and constraints (by index in the data's lists) that are only active while
    // this skin is shown.
    std::vector<int>& getBones() { return bones_; }
    const std::vector<int>& getBones() const { return bones_; }
    std::vector<int>& getIkConstraints() { return ikConstraints_; }
    const std::vector<int>& getIkConstraints() const { return ikConstraints_; }
    std::vector<int>& getTransformConstraints() { return transformConstraints_; }
    const std::vector<int>& getTransformConstraints() const { return transformConstraints_; }
    std::vector<int>& getPathConstraints() { return pathConstraints_; }
    const std::vector<int>& getPathConstraints() const { return pathConstraints_; }
    std::vector<int>& getPhysicsConstraints() { return physicsConstraints_; }
    const std::vector<int>& getPhysicsConstraints() const { return physicsConstraints_; }

    // Slot index -> attachment name -> attachment.
    const std::map<int, std::map<std::string, std::unique_ptr<Attachment>>>& getAttachments() const {
        return attachments_;
    }

private:
    std::string name_;
    std::vector<int> bones_;
    std::vector<int> ikConstraints_;
    std::vector<int> transformConstraints_;
    std::vector<int> pathConstraints_;
    std::vector<int> physicsConstraints_;
    // By slot, then by name, so that a lookup needs no key built from the name.
    std::map<int, std::map<std::string, std::unique_ptr<Attachment>>> attachments_;
};

} // namespace spine
