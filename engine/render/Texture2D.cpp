/*
 * Makes textures from raw pixels, decoded files or bare GPU storage, and puts off the GL work
 * until a name is asked for. The create functions only check sizes and fill fields; getName()
 * calls upload() while the name is 0. Live textures are also in one shared list, through which
 * invalidateAll() sets their names back to 0 after a lost context, so that getName() uploads them
 * again.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {

namespace {
std::vector<Texture2D*>& liveTextures() {
    static std::vector<Texture2D*> textures;
    return textures;
}
} // namespace

Texture2D::Texture2D() {
    liveTextures().push_back(this);
}

Texture2D::~Texture2D() {
    // Leaving the list keeps invalidateAll() from reaching a dead object. A name it has already
    // set to 0 is not deleted below, as the old number may belong to another texture in the new
    // context.
    std::erase(liveTextures(), this);
    if (name_) glDeleteTextures(1, &name_);
}

Texture2D* Texture2D::createWithPixels(std::vector<std::uint8_t> rgba, int width, int height) {
    // The cast makes the product a size_t before it could overflow an int. A picture of 2 x 3
    // pixels must come with 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        log("Texture2D: %d x %d pixels do not match %zu bytes", width, height, rgba.size());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->pixels_ = std::move(rgba);
    texture->width_ = width;
    texture->height_ = height;
    return autoreleased(texture);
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
    // This flag, not the path, decides whether pixels are freed and decoded again, so setPath() on
    // a texture made from pixels does not turn it into a file's.
    texture->fromFile_ = true;
    return texture;
}

const std::vector<std::uint8_t>& Texture2D::getPixels() const {
    if (fromFile_ && pixels_.empty()) pixels_ = decodeAgain();
    return pixels_;
}

std::vector<std::uint8_t> Texture2D::decodeAgain() const {
    Picture picture = PictureDecoder::decode(path_);
    // upload() has GL read width_ x height_ x 4 bytes from the result, so a picture of another
    // size cannot stand in for the first one.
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
    // The pixels are kept on this early return, so a later getName() can try again.
    if (!name_) return;
    // After a lost context a texture from a file reads it again.
    if (fromFile_ && pixels_.empty()) pixels_ = decodeAgain();
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 renderTarget_ ? nullptr : pixels_.data());
    // Only level 0 is uploaded, so neither filter may use mipmaps: GL's default minifying filter
    // does, and would leave the texture incomplete.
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
    // With 10 rows, [8, 15) becomes [8, 10) and [12, 5) becomes the empty [10, 10).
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
    // The names died with the old context, so they are dropped without glDeleteTextures().
    for (Texture2D* texture : liveTextures()) texture->name_ = 0;
}

} // namespace engine
