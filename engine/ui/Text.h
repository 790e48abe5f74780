#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A line or box of TTF text as a widget. Its content size is the label's: the text's
// own size, or the text area when one is set. It takes no touches unless told to.
class Text : public Widget {
public:
    // Empty, in the labels' default font at size 20.
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

    using Widget::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return label_->getFontFile(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    // Lines wrap at a positive width and are clipped below a positive height; a zero
    // side is the text's own.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return label_->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

    // The label that draws the text, a child of the widget.
    Label* getVirtualRenderer() const { return label_.get(); }

protected:
    ~Text() override;

private:
    void fitLabel();

    RefPtr<Label> label_;
};

} // namespace engine::ui
