#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/PictureDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture on the GPU. Pixels are RGBA, 8 bits each, straight (not premultiplied)
// alpha, rows from the top of the picture down. A texture made from pixels keeps them
// so it can be uploaded again when the GL context is made anew; one decoded from a
// file frees them once uploaded and decodes the file again when it needs them.
class Texture2D : public Ref {
public:
    // Null when the size is empty or the pixel count does not match.
    static Texture2D* createWithPixels(std::vector<std::uint8_t> rgba, int width, int height);
    // Storage on the GPU only, for drawing into (render textures); its pixels are not kept.
    static Texture2D* createRenderTarget(int width, int height);
    // Decodes a PNG or JPEG file given by its full path, within the limits of
    // PictureDecoder; null (and a log line) when it cannot.
    static Texture2D* createWithFile(const std::string& fullPath);
    // A picture decoded from the file at fullPath (empty: null).
    static Texture2D* createWithPicture(Picture picture, const std::string& fullPath);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The size in design points: the same as the pixel size (content scale is 1).
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The pixels; a texture decoded from a file decodes it again to answer.
    const std::vector<std::uint8_t>& getPixels() const;
    // Changes the pixels of a texture made from pixels in place: `edit` gets them (rows
    // of getPixelsWide() RGBA pixels, top down), then only the rows [firstRow, endRow)
    // go to the GPU again. Nothing is allocated. Ignored for a texture decoded from a
    // file or a render target.
    template <typename Edit>
    void editRows(int firstRow, int endRow, Edit&& edit) {
        if (fromFile_ || renderTarget_ || pixels_.empty()) return;
        edit(pixels_.data());
        uploadRows(firstRow, endRow);
    }
    // The full path it was loaded from, or "" when made from pixels.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // The GL name, uploading the pixels first when needed; 0 when no context exists.
    unsigned int getName();
    bool isRenderTarget() const { return renderTarget_; }
    // Texture coordinates of a point given in pixels from the picture's top-left corner,
    // as texture rectangles are; a render target's rows start at the bottom.
    Vec2 texCoordsAt(float x, float y) const {
        const float v = y / static_cast<float>(height_);
        return {x / static_cast<float>(width_), renderTarget_ ? 1 - v : v};
    }
    // After the context was lost: every texture forgets its GL name, so that the next
    // use uploads its pixels again (a render target comes back empty).
    static void invalidateAll();

    // Pixel-exact sampling (no filtering), for pictures shown at their own size.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();

protected:
    ~Texture2D() override;

private:
    Texture2D();
    void upload();
    void uploadRows(int firstRow, int endRow);
    // The file's pixels again; transparent ones if the file no longer matches.
    std::vector<std::uint8_t> decodeAgain() const;

    // Empty once a texture decoded from a file is uploaded.
    mutable std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    unsigned int name_ = 0;
    bool antiAlias_ = true;
    bool renderTarget_ = false;
    bool fromFile_ = false;
};

} // namespace engine
