#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {

namespace {

// Pictures of fewer pixels are drawn whole: their fill costs little.
constexpr int MIN_TRIMMED_PIXELS = 256 * 256;
// The visible areas are made of squares of this many pixels a side, which keeps a
// picture's areas to a few hundred at most.
constexpr int TRIM_TILE = 32;
// Trimming that would keep more than this share of the picture is not worth its vertices.
constexpr float MAX_TRIMMED_SHARE = 0.85f;

std::vector<Texture2D*>& liveTextures() {
    static std::vector<Texture2D*> textures;
    return textures;
}
} // namespace

Texture2D::Texture2D() {
    liveTextures().push_back(this);
}

Texture2D::~Texture2D() {
    std::erase(liveTextures(), this);
    if (name_) glDeleteTextures(1, &name_);
}

Texture2D* Texture2D::createWithPixels(std::vector<std::uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        log("Texture2D: %d x %d pixels do not match %zu bytes", width, height, rgba.size());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->pixels_ = std::move(rgba);
    texture->width_ = width;
    texture->height_ = height;
    texture->measureAlpha();
    return autoreleased(texture);
}

void Texture2D::measureAlpha() {
    const std::uint8_t* rgba = pixels_.data();
    const auto alphaAt = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3]; };
    opaque_ = true;
    for (std::size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
    if (opaque_ || width_ * height_ < MIN_TRIMMED_PIXELS) return;

    // A square is kept when a pixel in it, or on the one-pixel ring around it, is not
    // fully transparent: a point drawn from a dropped square is then too far from any
    // such pixel for filtering to reach it.
    const int columns = (width_ + TRIM_TILE - 1) / TRIM_TILE;
    const int rows = (height_ + TRIM_TILE - 1) / TRIM_TILE;
    std::vector<bool> kept(static_cast<std::size_t>(columns) * rows, false);
    for (int row = 0; row < rows; ++row) {
        const int y0 = std::max(0, row * TRIM_TILE - 1);
        const int y1 = std::min(height_, (row + 1) * TRIM_TILE + 1);
        for (int column = 0; column < columns; ++column) {
            const int x0 = std::max(0, column * TRIM_TILE - 1);
            const int x1 = std::min(width_, (column + 1) * TRIM_TILE + 1);
            bool visible = false;
            for (int y = y0; y < y1 && !visible; ++y) {
                for (int x = x0; x < x1 && !visible; ++x) visible = alphaAt(x, y) != 0;
            }
            kept[static_cast<std::size_t>(row) * columns + column] = visible;
        }
    }

    // Runs of kept squares along each row; a run with the same ends as one in the row
    // above extends it downwards.
    std::vector<Rect> areas;
    std::vector<std::size_t> open;
    float keptArea = 0;
    for (int row = 0; row < rows; ++row) {
        const float top = static_cast<float>(row * TRIM_TILE);
        const float bottom = static_cast<float>(std::min(height_, (row + 1) * TRIM_TILE));
        std::vector<std::size_t> nowOpen;
        for (int column = 0; column < columns;) {
            if (!kept[static_cast<std::size_t>(row) * columns + column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && kept[static_cast<std::size_t>(row) * columns + column]) ++column;
            const float left = static_cast<float>(start * TRIM_TILE);
            const float right = static_cast<float>(std::min(width_, column * TRIM_TILE));
            const auto above = std::ranges::find_if(open, [&](std::size_t k) {
                return areas[k].getMinX() == left && areas[k].getMaxX() == right;
            });
            if (above != open.end()) {
                areas[*above].size.height = bottom - areas[*above].getMinY();
                nowOpen.push_back(*above);
            } else {
                nowOpen.push_back(areas.size());
                areas.emplace_back(left, top, right - left, bottom - top);
            }
            keptArea += (right - left) * (bottom - top);
        }
        open = std::move(nowOpen);
    }
    if (keptArea > MAX_TRIMMED_SHARE * static_cast<float>(width_) * static_cast<float>(height_)) return;
    // Made row by row, the areas stand in the order of their tops.
    visibleAreas_ = std::move(areas);
    trimmed_ = true;
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Texture2D: a render target of %d x %d cannot be made", width, height);
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->renderTarget_ = true;
    return autoreleased(texture);
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    return createWithPicture(PictureDecoder::decode(fullPath), fullPath);
}

Texture2D* Texture2D::createWithPicture(Picture picture, const std::string& fullPath) {
    if (picture.empty()) return nullptr;
    Texture2D* texture = createWithPixels(std::move(picture.pixels), picture.width, picture.height);
    if (!texture) return nullptr;
    texture->path_ = fullPath;
    texture->fromFile_ = true;
    return texture;
}

const std::vector<std::uint8_t>& Texture2D::getPixels() const {
    if (fromFile_ && pixels_.empty()) pixels_ = decodeAgain();
    return pixels_;
}

std::vector<std::uint8_t> Texture2D::decodeAgain() const {
    Picture picture = PictureDecoder::decode(path_);
    if (picture.width != width_ || picture.height != height_) {
        log("Texture2D: %s changed since it was loaded; drawn empty", path_.c_str());
        return std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4, 0);
    }
    return std::move(picture.pixels);
}

unsigned int Texture2D::getName() {
    if (!name_) upload();
    return name_;
}

void Texture2D::upload() {
    glGenTextures(1, &name_);
    if (!name_) return;
    // After a lost context a texture from a file reads it again.
    if (fromFile_ && pixels_.empty()) pixels_ = decodeAgain();
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 renderTarget_ ? nullptr : pixels_.data());
    const GLint filter = antiAlias_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Pictures of any size: GL ES 2 repeats only power-of-two textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The file is the copy kept off the GPU.
    if (fromFile_) std::vector<std::uint8_t>().swap(pixels_);
}

void Texture2D::uploadRows(int firstRow, int endRow) {
    // Without a GL name yet, the next use uploads every row.
    firstRow = std::clamp(firstRow, 0, height_);
    endRow = std::clamp(endRow, firstRow, height_);
    if (!name_ || firstRow == endRow) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, endRow - firstRow, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<std::size_t>(firstRow) * width_ * 4);
}

void Texture2D::setAliasTexParameters() {
    antiAlias_ = false;
    if (name_) {
        glBindTexture(GL_TEXTURE_2D, name_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

void Texture2D::setAntiAliasTexParameters() {
    antiAlias_ = true;
    if (name_) {
        glBindTexture(GL_TEXTURE_2D, name_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
}

void Texture2D::invalidateAll() {
    for (Texture2D* texture : liveTextures()) texture->name_ = 0;
}

} // namespace engine
