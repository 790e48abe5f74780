/*
 * Turns PNG and JPEG files into RGBA pixels in memory, or into an empty Picture with a log line
 * when a check or a library call fails. The extension picks the path; libpng then decodes PNG and
 * SDL_image decodes JPEG. On either path a hand-written walk over the file's header runs first, so
 * a declared size outside the limits is refused before the library is called and before the pixel
 * buffer is allocated. The one piece of shared state is the atomic side limit, which one thread
 * may set while others decode.
 */
#include "engine/render/PictureDecoder.h"

#include "engine/base/Log.h"
#include "engine/render/PictureLimits.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::atomic<int> contextMaxSide{MAX_PICTURE_SIDE};

enum class Format { Png, Jpeg, Unknown };

// Takes what follows the last dot, in lower case, so "hero.PNG" gives Png. A name without a dot
// gives Unknown, and so does a dot in a folder name, since the rest of the path then counts as the
// extension.
Format formatOfName(const std::string& name) {
    const auto dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension == "png") return Format::Png;
    if (extension == "jpg" || extension == "jpeg") return Format::Jpeg;
    return Format::Unknown;
}

// Each byte is widened before its shift: as a plain int, a first byte of 128 or more shifted by 24
// would not fit. The caller makes sure that four bytes are there.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

int bigEndian16(const std::uint8_t* p) {
    return p[0] << 8 | p[1];
}

// The size a header declares, checked against the renderer and the memory budget.
bool sizeIsAllowed(const std::string& name, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) {
        log("PictureDecoder: %s declares %llu x %llu pixels; not decoded", name.c_str(),
            static_cast<unsigned long long>(width), static_cast<unsigned long long>(height));
        return false;
    }
    // Read once, so that the comparison and the log line agree even if the limit changes
    // meanwhile.
    const auto side = static_cast<std::uint64_t>(PictureDecoder::maxSide());
    if (width > side || height > side) {
        log("PictureDecoder: %s is %llu x %llu pixels, larger than the %llu the renderer takes; not decoded",
            name.c_str(), static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
            static_cast<unsigned long long>(side));
        return false;
    }
    // The side check has to come first: with both sides at most 4096 the product cannot overflow,
    // while two raw 32-bit sizes could. 4096 x 2048 takes exactly 32 MiB and passes; 4096 x 4096
    // takes 64 MiB and is refused.
    if (width * height * 4 > MAX_PICTURE_BYTES) {
        log("PictureDecoder: %s would take %llu bytes decoded, more than the %zu allowed; not decoded", name.c_str(),
            static_cast<unsigned long long>(width * height * 4), MAX_PICTURE_BYTES);
        return false;
    }
    return true;
}

// The chunks must follow each other to IEND, each inside the file, IHDR first.
bool pngHeaderIsSound(const std::string& name, const std::vector<std::uint8_t>& data) {
    static constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 25 bytes are a whole IHDR chunk: length 4, type 4, data 13, checksum 4. Having them here
    // keeps the fixed reads of the header below inside the data.
    if (data.size() < SIGNATURE.size() + 25 || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), data.begin())) {
        log("PictureDecoder: %s is not a PNG file (no PNG signature); not decoded", name.c_str());
        return false;
    }
    const std::uint8_t* header = data.data() + SIGNATURE.size();
    if (bigEndian32(header) != 13 || std::memcmp(header + 4, "IHDR", 4) != 0) {
        log("PictureDecoder: %s does not begin with its header chunk; not decoded", name.c_str());
        return false;
    }
    if (!sizeIsAllowed(name, bigEndian32(header + 8), bigEndian32(header + 12))) return false;
    std::size_t at = SIGNATURE.size();
    // 12 bytes are what a chunk takes besides its data: length, type and checksum.
    while (data.size() - at >= 12) {
        const std::uint64_t length = bigEndian32(data.data() + at);
        // Compared by subtraction, which cannot wrap because the loop condition leaves at least 12
        // bytes. Passing it also keeps the next position at or before the end of the data.
        if (length > data.size() - at - 12) {
            log("PictureDecoder: %s has a chunk of %llu bytes, more than the file holds; not decoded", name.c_str(),
                static_cast<unsigned long long>(length));
            return false;
        }
        if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    log("PictureDecoder: %s ends before its last chunk; not decoded", name.c_str());
    return false;
}

Picture decodePng(const std::string& name, const std::vector<std::uint8_t>& data) {
    if (!pngHeaderIsSound(name, data)) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        log("PictureDecoder: cannot decode %s: %s", name.c_str(), image.message);
        png_image_free(&image);
        return {};
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which computes the buffer's size from it.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // Decoded straight into the buffer that is uploaded.
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, top row first.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        log("PictureDecoder: cannot decode %s: %s", name.c_str(), image.message);
        png_image_free(&image);
        return {};
    }
    return picture;
}

// Walks the markers to the frame header, which holds the size.
bool jpegHeaderIsSound(const std::string& name, const std::vector<std::uint8_t>& data) {
    if (data.size() < 4 || data[0] != 0xff || data[1] != 0xd8 || data[2] != 0xff) {
        log("PictureDecoder: %s is not a JPEG file (no JPEG signature); not decoded", name.c_str());
        return false;
    }
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (data[at] != 0xff) break;
        const std::uint8_t marker = data[at + 1];
        // A marker may be preceded by any number of 0xff fill bytes, so step one byte and look
        // again.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // 0xc0 to 0xcf are frame headers except for three: 0xc4 holds Huffman tables, 0xc8 is
        // reserved and 0xcc holds arithmetic coding settings.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        const auto length = static_cast<std::size_t>(bigEndian16(data.data() + at + 2));
        if (frame) {
            // After the marker come length (2 bytes), sample precision (1), height (2) and width
            // (2), so height is at 5, width at 7, and 9 bytes are needed.
            if (at + 9 > data.size()) break;
            return sizeIsAllowed(name, static_cast<std::uint64_t>(bigEndian16(data.data() + at + 7)),
                                 static_cast<std::uint64_t>(bigEndian16(data.data() + at + 5)));
        }
        // The length counts its own two bytes but not the marker's. A segment at 2 with length 16
        // therefore leads to 20, and a length below 2 is malformed.
        if (length < 2) break;
        at += 2 + length;
    }
    log("PictureDecoder: %s has no readable frame header; not decoded", name.c_str());
    return false;
}

Picture decodeJpeg(const std::string& name, const std::vector<std::uint8_t>& data) {
    if (!jpegHeaderIsSound(name, data)) return {};
    // The stream reads from data in place, so data has to outlive it.
    SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* loaded = source ? IMG_LoadJPG_RW(source) : nullptr;
    if (source) SDL_RWclose(source);
    // RGBA32 names the byte order in memory, so the bytes are R, G, B, A on any processor. A
    // failure in any step above arrives here as null and is reported once below.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        log("PictureDecoder: cannot decode %s: %s", name.c_str(), SDL_GetError());
        return {};
    }
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    picture.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be wider than its pixels, while Picture
    // holds rows without padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.pixels.data() + row * static_cast<std::size_t>(y),
                    from + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace

Picture PictureDecoder::decode(const std::string& fullPath) {
    const Format format = formatOfName(fullPath);
    if (format == Format::Unknown) {
        log("PictureDecoder: %s is named as no picture format the game reads; not decoded", fullPath.c_str());
        return {};
    }
    // Opened at its end so that tellg gives the size, which is checked before any memory is taken
    // for the content.
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        log("PictureDecoder: cannot read %s", fullPath.c_str());
        return {};
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > MAX_PICTURE_FILE_BYTES) {
        log("PictureDecoder: %s is larger than the %zu bytes a picture file may have; not decoded", fullPath.c_str(),
            MAX_PICTURE_FILE_BYTES);
        return {};
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) {
        log("PictureDecoder: cannot read %s", fullPath.c_str());
        return {};
    }
    return decode(fullPath, data);
}

Picture PictureDecoder::decode(const std::string& name, const std::vector<std::uint8_t>& data) {
    switch (formatOfName(name)) {
    case Format::Png:
        return decodePng(name, data);
    case Format::Jpeg:
        return decodeJpeg(name, data);
    case Format::Unknown:
        break;
    }
    log("PictureDecoder: %s is named as no picture format the game reads; not decoded", name.c_str());
    return {};
}

int PictureDecoder::maxSide() {
    return contextMaxSide.load();
}

void PictureDecoder::setMaxTextureSize(int glMaxTextureSize) {
    // A context that reports 2048 lowers the limit to 2048; one that reports 8192 leaves it at
    // 4096, as does zero or a negative figure.
    contextMaxSide.store(glMaxTextureSize > 0 ? std::min(glMaxTextureSize, MAX_PICTURE_SIDE) : MAX_PICTURE_SIDE);
}

} // namespace engine
