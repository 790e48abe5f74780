/*
 * Writes the scene tree and the key-value store as indented JSON text. dumpSceneTree hands the
 * root to writeNode, which writes one object per node and calls itself for the children, while
 * dumpStore writes one flat object from the store's entries. Both send their output through a
 * single writer into a memory buffer, so keys, values and closing brackets must be written in
 * matching order. Strings pass through text and key, and the measurements through number, which
 * keep the result valid JSON.
 */
#include "SceneDump.h"

#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"
#include "spine/SkeletonNode.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Names and texts come from content and from players (a leaderboard name): a malformed
// UTF-8 sequence is written as U+FFFD, so the file is always JSON.
void text(Writer& out, const std::string& value) {
    // The length is passed along, so a zero byte inside the string does not cut it short.
    const std::string valid = engine::withValidUtf8(value);
    out.String(valid.c_str(), static_cast<rapidjson::SizeType>(valid.size()));
}

void key(Writer& out, const std::string& name) {
    const std::string valid = engine::withValidUtf8(name);
    out.Key(valid.c_str(), static_cast<rapidjson::SizeType>(valid.size()));
}

// JSON has no NaN or infinity: such a number is written as null, so the file stays JSON.
void number(Writer& out, double value) {
    if (std::isfinite(value)) out.Double(value);
    else out.Null();
}

// The node's class without its namespace: "Sprite", "StageScene".
std::string className(const engine::Node& node) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. When it fails,
    // status is not 0 and the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 ? demangled.get() : typeid(node).name();
    const auto colon = name.rfind("::");
    // In "engine::ui::Button" the last "::" is at 10, so the name starts at 12: "Button".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Package and writable files are shown by their names inside those roots.
std::string contentName(const std::string& fullPath) {
    auto* files = engine::FileUtils::getInstance();
    for (const std::string& root : {files->getPackageRoot(), files->getWritablePath()}) {
        // rfind with position 0 only tests whether the path starts with the root. An empty root
        // would match every path and end the loop before the next root was tried.
        if (!root.empty() && fullPath.rfind(root, 0) == 0) return fullPath.substr(root.size());
    }
    return fullPath;
}

// The node must not be null. Fields shared by all nodes come first, then those of its kind, then
// the children, so a parent's object encloses its whole subtree.
void writeNode(Writer& out, engine::Node* node) {
    const engine::AffineTransform toWorld = node->getNodeToWorldTransform();
    const engine::Size size = node->getContentSize();
    // A skeleton's box is that of its posed attachments; its content box is empty.
    const auto* skeleton = dynamic_cast<const spine::SkeletonNode*>(node);
    // The skeleton's box is taken to be in its parent's space, so it goes through the parent's
    // transform; using the node's own would apply its position and scale twice. A node without a
    // parent gets the identity.
    const engine::AffineTransform parentToWorld =
        node->getParent() ? node->getParent()->getNodeToWorldTransform() : engine::AffineTransform::identity();
    const engine::Rect box = skeleton ? parentToWorld.apply(skeleton->getSkeletonBoundingBox())
                                      : toWorld.apply(engine::Rect(0, 0, size.width, size.height));
    // A node's position is given in its parent's space, so the parent converts it. A root's
    // position is written as it is.
    const engine::Vec2 position =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();

    out.StartObject();
    out.Key("class");
    text(out, className(*node));
    out.Key("name");
    text(out, node->getName());
    out.Key("tag");
    out.Int(node->getTag());
    out.Key("x");
    number(out, position.x);
    out.Key("y");
    number(out, position.y);
    out.Key("width");
    // Width and height are the content size before any scaling, while the box below is in world
    // space: a plain node of 100 by 50 at scale 2 has a box 200 by 100.
    number(out, size.width);
    out.Key("height");
    number(out, size.height);
    out.Key("box");
    out.StartArray();
    // The box is written as two corners, minimum then maximum, not as an origin and a size.
    number(out, box.getMinX());
    number(out, box.getMinY());
    number(out, box.getMaxX());
    number(out, box.getMaxY());
    out.EndArray();
    out.Key("z");
    out.Int(node->getLocalZOrder());
    out.Key("visible");
    out.Bool(node->isVisible());
    out.Key("opacity");
    out.Int(node->getOpacity());
    auto writeString = [&out](const char* key, const std::string& value) {
        out.Key(key);
        text(out, value);
    };
    // Tested apart from the chain further down, so a button or text field gets this key as well as
    // those of its own kind.
    if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(node)) {
        out.Key("enabled");
        out.Bool(widget->isEnabled());
    }
    // Drawn mirrored: a negative sideways scale on the way to the screen, or a flipped sprite.
    const auto* flippable = dynamic_cast<const engine::Sprite*>(node);
    out.Key("mirrored");
    // Two mirrorings cancel out: a flipped sprite under a negative scale is reported as not
    // mirrored, while either one alone gives true.
    out.Bool((toWorld.a < 0) != (flippable && flippable->isFlippedX()));
    // What a clipping layout's children draw outside its box is not seen.
    if (const auto* layout = dynamic_cast<const engine::ui::Layout*>(node); layout && layout->isClippingEnabled()) {
        // The key is written only for a clipping layout; its absence means that the node does not
        // clip.
        out.Key("clipping");
        out.Bool(true);
    }
    // Only the first matching branch of this chain runs, so a class derived from another one
    // tested here has to come before it.
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        writeString("text", label->getString());
        writeString("shown", label->getShownText());
        out.Key("fontSize");
        number(out, label->getShownFontSize());
        const engine::Color4B& colour = label->getTextColor();
        out.Key("color");
        out.StartArray();
        for (const int channel : {colour.r, colour.g, colour.b, colour.a}) out.Int(channel);
        out.EndArray();
        // Where the glyphs were laid out, on the screen: what the text covers, not its node's box.
        engine::Rect glyphs;
        bool any = false;
        // The pieces come one a line.
        std::set<float> lines;
        for (const engine::Rect& piece : label->getBoxesOf(0, label->getString().size())) {
            const engine::Rect onScreen = toWorld.apply(piece);
            // The first piece replaces the default rectangle instead of being joined to it, which
            // keeps that rectangle out of the result.
            glyphs = any ? glyphs.unionWithRect(onScreen) : onScreen;
            any = true;
            // Lines are counted by their rounded lower edges in the label's own space, so the
            // label's scale or rotation on screen does not change the count. Edges at 40.2 and
            // 39.8 both become 40 and count once; another at 16 makes two lines.
            lines.insert(std::round(piece.getMinY()));
        }
        out.Key("lines");
        out.Int(static_cast<int>(lines.size()));
        const engine::TextHAlignment align = label->getHorizontalAlignment();
        writeString("align", align == engine::TextHAlignment::Left    ? "left"
                             : align == engine::TextHAlignment::Right ? "right"
                                                                      : "center");
        // A label without any laid-out piece reports 0 lines and has no "glyphs" key, rather than
        // a box that means nothing.
        if (any) {
            out.Key("glyphs");
            out.StartArray();
            number(out, glyphs.getMinX());
            number(out, glyphs.getMinY());
            number(out, glyphs.getMaxX());
            number(out, glyphs.getMaxY());
            out.EndArray();
        }
    } else if (const auto* bar = dynamic_cast<const engine::ui::LoadingBar*>(node)) {
        out.Key("percent");
        number(out, bar->getPercent());
        writeString("fillsFrom", bar->getDirection() == engine::ui::LoadingBar::Direction::Left ? "left" : "right");
    } else if (const auto* field = dynamic_cast<const engine::ui::TextField*>(node)) {
        writeString("text", field->getString());
    } else if (const auto* button = dynamic_cast<const engine::ui::Button*>(node)) {
        writeString("texture", contentName(button->getCurrentTextureFile()));
        if (!button->getTitleText().empty()) writeString("text", button->getTitleText());
    } else if (const auto* image = dynamic_cast<const engine::ui::ImageView*>(node)) {
        writeString("texture", contentName(image->getTextureFile()));
    } else if (const auto* layout = dynamic_cast<const engine::ui::Layout*>(node)) {
        if (!layout->getBackGroundImageFile().empty()) writeString("texture", layout->getBackGroundImageFile());
    } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        writeString("texture", contentName(sprite->getTextureFile()));
    }
    if (skeleton) {
        out.Key("tracks");
        out.StartObject();
        const spine::AnimationState* state = skeleton->getState();
        for (int track = 0; track < state->getTrackCount(); ++track) {
            // A track with nothing playing is left out, so the numbers may have gaps: with tracks
            // 0 and 2 in use the keys are "0" and "2".
            if (const spine::TrackEntry* entry = state->getCurrent(track)) {
                out.Key(std::to_string(track).c_str());
                text(out, entry->getAnimationName());
            }
        }
        out.EndObject();
    }
    out.Key("children");
    out.StartArray();
    // Children are written in the order getChildren gives, into the array opened above; a leaf
    // gets an empty array.
    for (engine::Node* child : node->getChildren()) writeNode(out, child);
    out.EndArray();
    out.EndObject();
}

} // namespace

// Without a root the text is "null" and a newline, which is still a valid JSON document.
std::string dumpSceneTree(engine::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    if (root) {
        writeNode(out, root);
    } else {
        out.Null();
    }
    return std::string(buffer.GetString()) + "\n";
}

// The store holds each value as text along with its type, and the type decides how it is written:
// the text 12 becomes a number for an Integer entry and a quoted string for a String entry.
std::string dumpStore() {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    using Type = engine::KeyValueStore::Type;
    for (const auto& entry : engine::KeyValueStore::getInstance()->entries()) {
        key(out, entry.key);
        switch (entry.type) {
        case Type::Bool:
            out.Bool(entry.value == "true");
            break;
        case Type::Integer:
            // Parsed and written at 64 bits, so an integer beyond the range of int keeps its
            // digits.
            out.Int64(std::strtoll(entry.value.c_str(), nullptr, 10));
            break;
        case Type::Float:
        case Type::Double: {
            // A number JSON cannot hold keeps its text ("nan", "inf"), as the store has it.
            const double value = std::strtod(entry.value.c_str(), nullptr);
            if (std::isfinite(value)) out.Double(value);
            else text(out, entry.value);
            break;
        }
        case Type::String:
            text(out, entry.value);
            break;
        }
    }
    out.EndObject();
    return std::string(buffer.GetString()) + "\n";
}
