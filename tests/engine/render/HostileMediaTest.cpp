// Small hostile pictures, sounds and font sizes: each is refused (or held to a limit)
// with a log line naming it, and the scene goes on drawing.

#include "support/EmptyScene.h"
#include "support/LogCapture.h"
#include "support/RenderTest.h"

#include "engine/platform/AudioEngine.h"
#include "engine/render/GLView.h"
#include "engine/render/FontFace.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::colours::RED;

namespace {

// The bases supply the `scene`, frames(), capture() and pixel() that the tests below rely on.
// Relative file names such as "pictures/good.png" belong to the package fixture chosen here.
class HostileMediaTest : public testing_support::WithEmptyScene<testing_support::RenderTest> {
protected:
    std::string packageFixture() const override { return "media"; }

    // The scene still draws: a sprite of a good picture shows.
    void expectTheSceneStillDraws() {
        // A failed ASSERT leaves just this helper, not the test that called it, so a caller's loop
        // still goes on to its next case.
        Sprite* good = Sprite::create("pictures/good.png");
        ASSERT_NE(good, nullptr);
        // The picture is 8 x 8 pixels, so at ten times its size it spans 80 x 80 and the sampled
        // point lies well inside it, away from any blended edge.
        good->setScale(10);
        good->setPosition({640, 360});
        scene->addChild(good);
        frames(2);
        capture();
        EXPECT_TRUE(testing_support::near(pixel(640, 360), RED));
        // Taken out again because a red square left from an earlier round would let the next check
        // pass even if a new sprite no longer showed.
        good->removeFromParent();
    }
};

// `logged` is a piece of the expected log line that gives the reason, so a picture turned down for
// some other reason fails its case.
struct PictureCase {
    const char* file;
    const char* logged;
};

const PictureCase PICTURES[] = {
    {"pictures/zero-width.png", "declares 0 x 16 pixels"},
    {"pictures/huge-chunk.png", "more than the file holds"},
    {"pictures/gif-named-png.png", "is not a PNG file"},
    {"pictures/huge-size.png", "larger than the 4096 the renderer takes"},
    {"pictures/over-budget.png", "more than the 33554432 allowed"},
    {"pictures/truncated.png", "ends before its last chunk"},
    {"pictures/bad-data.png", "cannot decode"},
    {"pictures/png-named-jpg.jpg", "is not a JPEG file"},
    {"pictures/picture.gif", "named as no picture format"},
};

TEST_F(HostileMediaTest, PicturesAreRefusedBeforeDecodingOnTheMainThreadAndOnWorkers) {
    // The second round asks for the same files again, now through the preloader, and expects the
    // log line again: a refusal in the first round must not silence the second.
    for (const bool preloaded : {false, true}) {
        for (const PictureCase& c : PICTURES) {
            SCOPED_TRACE(std::string(c.file) + (preloaded ? " preloaded" : ""));
            // Made anew for each picture, and before the preload starts, so that the counts cover
            // this picture alone and include what is logged while preloading.
            testing_support::LogCapture log;
            if (preloaded) TextureCache::getInstance()->preloadImages({c.file});
            EXPECT_EQ(TextureCache::getInstance()->addImage(c.file), nullptr);
            // With a preload the file is asked for twice, yet the reason may be logged just once.
            // The message guards front() because this check can also fail with an empty log.
            EXPECT_EQ(log.count(c.logged), 1) << (log.lines().empty() ? "" : log.lines().front());
            EXPECT_EQ(log.count(c.file), 1);
            expectTheSceneStillDraws();
        }
    }
}

TEST_F(HostileMediaTest, APreloadedPictureIsDecodedOnceAndItsPixelsAreNotKeptOnceUploaded) {
    // The same path is given twice on purpose: both requests must end in a single cache entry. The
    // preloads have to be finished before size() is read, or the count could be taken too early.
    TextureCache::getInstance()->preloadImages({"pictures/good.png", "pictures/good.png"});
    TextureCache::getInstance()->finishPreloads();
    EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
    Texture2D* texture = TextureCache::getInstance()->addImage("pictures/good.png");
    ASSERT_NE(texture, nullptr);
    // OpenGL keeps 0 for "no texture", so another name shows that a texture object was made.
    EXPECT_NE(texture->getName(), 0u);
    // Asked for after the upload, the pixels come from the file again.
    const std::vector<std::uint8_t>& pixels = texture->getPixels();
    // Eight by eight pixels of four bytes each make 256 bytes. It is an ASSERT because the next
    // lines index into the vector.
    ASSERT_EQ(pixels.size(), 8u * 8 * 4);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
}

TEST_F(HostileMediaTest, APictureFromAFileIsReadAgainWhenTheContextIsMadeAnew) {
    Sprite* sprite = Sprite::create("pictures/good.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(10);
    sprite->setPosition({320, 360});
    scene->addChild(sprite);
    capture();
    ASSERT_TRUE(testing_support::near(pixel(320, 360), RED));
    // The first capture proved that the texture was drawn in the old context. Nothing is loaded by
    // hand after this call, so the red in the next capture must come from the engine restoring the
    // texture itself.
    view()->recreateContext();
    capture();
    EXPECT_TRUE(testing_support::near(pixel(320, 360), RED));
}

struct SoundCase {
    const char* file;
    const char* logged;
};

// A minimal MPEG-2.5 layer III stream of 8 kHz, 8 kbit/s frames: 72 bytes a frame, each
// 0.072 s, so that a small file says it lasts long.
void writeLongMp3(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    // At 8 kbit/s a second takes 1000 bytes, so 0.072 s takes 72. The bytes after the four of the
    // header stay zero.
    std::vector<char> frame(72, 0);
    frame[0] = static_cast<char>(0xff);
    frame[1] = static_cast<char>(0xe3);
    frame[2] = static_cast<char>(0x18);
    frame[3] = static_cast<char>(0xc4);
    for (int i = 0; i < frames; ++i) out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
}

TEST_F(HostileMediaTest, SoundsAreRefusedUnlessTheyAreTheFormatTheirNameSaysAndFitTheBudget) {
    // Three hours of sound in 270 KB.
    const std::string longMp3 = writable().str() + "long.mp3";
    // 150000 frames of 0.072 s are 10800 s, which is three hours. At 8000 samples a second that is
    // 86400000 samples, beyond the limit of 33554432 even at one byte a sample.
    writeLongMp3(longMp3, 150000);
    // One row borrows the characters of `longMp3`, so that string must stay alive and unchanged as
    // long as the table is used.
    const SoundCase cases[] = {
        {"sounds/flac-named-mp3.mp3", "is not a .mp3 file"},
        {"sounds/text-named-wav.wav", "is not a .wav file"},
        {"sounds/ogg-without-vorbis.ogg", "is not a .ogg file"},
        {"sounds/slow-rate.wav", "more than the 33554432 allowed"},
        {longMp3.c_str(), "more than the 33554432 allowed"},
        {"pictures/good.png", "named as no sound format"},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::LogCapture log;
        EXPECT_EQ(AudioEngine::getInstance()->play2d(c.file), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_FALSE(AudioEngine::getInstance()->preload(c.file));
        // Refused once, then at once without a second check.
        EXPECT_EQ(log.count(c.logged), 1) << (log.lines().empty() ? "" : log.lines().front());
        expectTheSceneStillDraws();
    }
    // Streamed, a long sound is fine: it is never decoded whole. A false name is not.
    testing_support::LogCapture log;
    // Streaming takes the very file that play2d() and preload() refused above, so the limit on
    // decoded size does not apply to this path.
    EXPECT_NE(AudioEngine::getInstance()->playStream(longMp3), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getInstance()->playStream("sounds/flac-named-mp3.mp3"), AudioEngine::INVALID_AUDIO_ID);
    // The same file was already refused in the loop, but this fresh capture must still see one
    // line: the earlier refusal does not silence the one from streaming.
    EXPECT_EQ(log.count("is not a .mp3 file"), 1);
}

TEST_F(HostileMediaTest, TheFormatsTheGameShipsPassTheCheck) {
    testing_support::LogCapture log;
    for (const char* file : {"sounds/beep.mp3", "sounds/beep.ogg", "sounds/beep.wav"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(AudioEngine::getInstance()->preload(file));
        EXPECT_NE(AudioEngine::getInstance()->playStream(file), AudioEngine::INVALID_AUDIO_ID);
    }
    // The message is evaluated only when the check fails, that is when there is at least one line,
    // so front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(HostileMediaTest, FontSizesAndTextBoxesAreHeldToWhatTheRendererTakes) {
    Label::setDefaultFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    struct Case {
        float size;
        Size box;
        const char* logged;
    };
    // The second size is far beyond what an int can hold, and its expected text leaves out how the
    // number is printed. In the third row just the width is cut; the height of 100 is within
    // bounds and stays.
    const Case cases[] = {
        {5000, Size(), "font size 5000 drawn as 256"},
        {1e30f, Size(), "drawn as 256"},
        {24, Size(1e9f, 100), "is cut to 4096 x 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        testing_support::LogCapture log;
        Label* label = Label::createWithSystemFont("Tamberly", "", c.size, c.box);
        ASSERT_NE(label, nullptr);
        scene->addChild(label);
        frames(1);
        EXPECT_EQ(log.count(c.logged), 1) << (log.lines().empty() ? "" : log.lines().front());
        ASSERT_NE(label->getTexture(), nullptr);
        // The limit is checked on the finished texture as well as in the log, since the message
        // alone would not prove that the size was really held.
        EXPECT_LE(label->getTexture()->getPixelsWide(), MAX_PICTURE_SIDE);
        EXPECT_LE(label->getTexture()->getPixelsHigh(), MAX_PICTURE_SIDE);
        label->removeFromParent();
        expectTheSceneStillDraws();
    }
    Label::setDefaultFontFile("");
}

} // namespace
