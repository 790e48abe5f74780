/*
 * Renders small scenes and checks the result by single pixels, whole frames or draw-call counts. A
 * test adds nodes to the fixture's scene, calls capture to draw a frame, then reads it through
 * pixel, whose y runs upward from the bottom. Many textures are built in memory so that the
 * expected colours are known, and many tests change a node and capture again to compare two states
 * of one scene. Many checks sit a few pixels to either side of an edge, so positions, sizes and
 * sampled coordinates have to be changed together.
 */
#include "support/EmptyScene.h"
#include "support/RenderTest.h"

#include "engine/actions/ActionInstant.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/LoadingBar.h"

#include <array>
#include <cmath>

using namespace engine;
using namespace testing_support::colours;
using testing_support::near;

namespace {

// A picture of the given size whose left half is one colour and right half another.
Texture2D* twoColourTexture(int width, int height, Color4B left, Color4B right) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = x < width / 2 ? left : right;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture2D::createWithPixels(std::move(pixels), width, height);
}

using DrawingTest = testing_support::WithEmptyScene<testing_support::RenderTest>;

// A large picture that is mostly transparent: a disc fading out at its edge, a bar and
// lone pixels on the borders of the squares trimming cuts the picture into. Its
// transparent pixels carry colour, which straight-alpha blending must never show.
Texture2D* sparsePicture(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = static_cast<float>(x - 150), dy = static_cast<float>(y - 120);
            const float distance = std::sqrt(dx * dx + dy * dy);
            // The rim fades linearly over 20 pixels: 255 at distance 80, 127 at 90 and 0 at 100,
            // which gives trimming partly transparent pixels to keep.
            int alpha = distance < 80 ? 255 : distance < 100 ? static_cast<int>((100 - distance) * 12.75f) : 0;
            if (y >= 300 && y < 310 && x >= 40 && x < 560) alpha = 200;
            if ((x == 383 && y == 64) || (x == 448 && y == 191) || (x == 511 && y == 32)) alpha = 255;
            // The casts wrap above 255, so column 300 has red 44. The colours need only vary from
            // pixel to pixel, so that a shifted texture coordinate shows.
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                         static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(alpha)});
        }
    }
    return Texture2D::createWithPixels(std::move(pixels), width, height);
}

TEST_F(DrawingTest, SpriteDrawsItsTextureAtItsPlaceTintedAndFaded) {
    Sprite* sprite = Sprite::createWithTexture(twoColourTexture(100, 50, RED, BLUE));
    // Centred here, the 100 x 50 sprite covers x 590 to 690 and y 335 to 385, with the colours
    // meeting at 640. The samples at x 580 and y 390 lie just outside.
    sprite->setPosition(640, 360);
    scene->addChild(sprite);
    capture();
    EXPECT_TRUE(near(pixel(600, 360), RED));
    EXPECT_TRUE(near(pixel(680, 360), BLUE));
    EXPECT_TRUE(near(pixel(580, 360), BLACK)) << "drawn outside its rectangle";
    EXPECT_TRUE(near(pixel(640, 390), BLACK));

    // Mirrored by a negative scale: the colours swap sides.
    sprite->setScaleX(-1);
    capture();
    EXPECT_TRUE(near(pixel(600, 360), BLUE));
    EXPECT_TRUE(near(pixel(680, 360), RED));

    sprite->setScaleX(1);
    sprite->setColor({0, 255, 255});
    // The tint multiplies the texture, which leaves blue at 255, and an opacity of 128 over black
    // then halves it to 128.
    sprite->setOpacity(128);
    capture();
    EXPECT_TRUE(near(pixel(680, 360), {0, 0, 128, 255}));
}

TEST_F(DrawingTest, ALargeMostlyTransparentPictureIsDrawnOverItsVisibleAreasAloneWithTheSamePixels) {
    Texture2D* picture = sparsePicture(600, 400);
    // The areas are dereferenced below, so a null has to end the test here.
    ASSERT_NE(picture->getVisibleAreas(), nullptr);
    float kept = 0;
    for (const Rect& area : *picture->getVisibleAreas()) kept += area.size.width * area.size.height;
    // The limit is 96,000 of the picture's 240,000 pixels.
    EXPECT_LT(kept, 0.4f * 600 * 400);
    EXPECT_FALSE(picture->isOpaque());

    // What the rasteriser fills for the picture at its own size: its visible areas alone.
    Sprite* probe = Sprite::createWithTexture(picture);
    Renderer* renderer = Renderer::getInstance();
    // Drawn directly, without the scene. The identity transform keeps the scale at 1, so the
    // covered area can be compared with the sum of the areas in texture pixels.
    probe->draw(renderer, AffineTransform::identity());
    EXPECT_FLOAT_EQ(renderer->getCoveredArea(), kept);
    // The probe was drawn for measuring alone, so what it queued is dropped before the first
    // capture.
    renderer->discard();

    // Under its own program (the standard one, given explicitly) a sprite is drawn whole:
    // the reference each trimmed drawing must match.
    GLProgramState* whole = GLProgramState::getOrCreateWithGLProgram(
        GLProgramCache::getInstance()->getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR_NO_MVP));
    // The background is coloured, so a missing part or a transparent pixel that adds its colour
    // changes the picture.
    scene->addChild(LayerColor::create({40, 90, 160, 255}));
    struct Case {
        const char* name;
        Vec2 position;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
        Rect rect;
        BlendFunc blend;
    };
    const Rect all(0, 0, 600, 400);
    // The region case spans x 70 to 470 and y 20 to 320. It cuts through the disc, which begins at
    // x 50, and through both ends of the bar, so visible areas cross the region's edges.
    const Case cases[] = {
        {"own size", {640, 360}, 1, 1, 0, false, false, all, BlendFunc::ALPHA},
        {"moved by a fraction, enlarged", {613.4f, 351.7f}, 1.37f, 1.37f, 0, false, false, all, BlendFunc::ALPHA},
        {"shrunk unevenly", {640, 360}, 0.61f, 0.83f, 0, false, false, all, BlendFunc::ALPHA},
        {"mirrored", {640, 360}, -1, 1, 0, false, false, all, BlendFunc::ALPHA},
        {"flipped both ways", {640, 360}, 1, 1, 0, true, true, all, BlendFunc::ALPHA},
        {"turned a quarter", {640, 360}, 1, 1, 90, false, false, all, BlendFunc::ALPHA},
        {"turned at a slant (drawn whole)", {640, 360}, 1, 1, 30, false, false, all, BlendFunc::ALPHA},
        {"a region of it", {640, 360}, 1.2f, 1.2f, 0, false, false, Rect(70, 20, 400, 300), BlendFunc::ALPHA},
        {"additive", {640, 360}, 1, 1, 0, false, false, all, BlendFunc::ADDITIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(picture, c.rect);
        sprite->setPosition(c.position);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setBlendFunc(c.blend);
        // An opacity below 255 brings the sprite's own fading into both drawings.
        sprite->setOpacity(230);
        scene->addChild(sprite);
        capture();
        // A copy is kept because the next capture replaces the frame that captured returns.
        const std::vector<std::uint8_t> trimmed = captured();
        // The same sprite is drawn a second time with nothing changed but its program state, so
        // any difference comes from the trimming.
        sprite->setGLProgramState(whole);
        capture();
        // The parts' triangles interpolate the texture coordinates from other corners
        // than the whole quad's, which may round a lone channel the other way.
        int differing = 0, worst = 0;
        for (std::size_t i = 0; i < trimmed.size(); ++i) {
            // The bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and then 2
            // instead of wrapping around.
            const int difference = std::abs(captured()[i] - trimmed[i]);
            differing += difference != 0;
            worst = std::max(worst, difference);
        }
        EXPECT_LE(worst, 1);
        // Counts colour channels, not pixels, over the whole frame.
        EXPECT_LE(differing, 8);
        // The next case must find the background alone, or this sprite would show beneath the new
        // one.
        sprite->removeFromParent();
    }
}

TEST_F(DrawingTest, AdditiveBlendingAddsLight) {
    scene->addChild(LayerColor::create({100, 0, 0, 255}));
    Sprite* normal = Sprite::createWithTexture(twoColourTexture(100, 100, {0, 100, 0, 255}, {0, 100, 0, 255}));
    normal->setPosition(300, 360);
    Sprite* additive = Sprite::createWithTexture(twoColourTexture(100, 100, {0, 100, 0, 255}, {0, 100, 0, 255}));
    additive->setPosition(900, 360);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(normal);
    scene->addChild(additive);
    capture();
    // Opaque normal blending replaces the red background, while additive blending keeps its 100
    // and adds the green to it.
    EXPECT_TRUE(near(pixel(300, 360), {0, 100, 0, 255}));
    EXPECT_TRUE(near(pixel(900, 360), {100, 100, 0, 255}));
}

TEST_F(DrawingTest, TreeOrderAndGlobalZOrderDecideWhatIsOnTopAndBatchesShareState) {
    Texture2D* red = twoColourTexture(200, 200, RED, RED);
    Texture2D* green = twoColourTexture(200, 200, GREEN, GREEN);
    Sprite* below = Sprite::createWithTexture(red);
    Sprite* above = Sprite::createWithTexture(green);
    below->setPosition(640, 360);
    above->setPosition(640, 360);
    // The sprite meant to be on top is added first, so the local z-order has to decide and not the
    // order of adding.
    scene->addChild(above, 2);
    scene->addChild(below, 1);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), GREEN));
    // A global z-order of 1 outranks the tree, where this sprite still comes before the other one.
    below->setGlobalZOrder(1);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), RED));

    // Forty sprites over two textures, in two runs of twenty: two draw calls.
    below->setGlobalZOrder(0);
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createWithTexture(i < 20 ? red : green);
        s->setScale(0.1f);
        s->setPosition(30.f * i, 50);
        // Local order 10 places the runs after both large sprites. The green one at order 2
        // therefore separates the first red sprite from the red run, and the two cannot share a
        // call.
        scene->addChild(s, 10);
    }
    capture();
    EXPECT_EQ(Renderer::getInstance()->getDrawCalls(), 4u);  // below, above, then the two runs
}

TEST_F(DrawingTest, ARunOfOneStateLongerThanABatchIsDrawnWholeAndKeepsItsOrder) {
    Texture2D* red = twoColourTexture(200, 200, RED, RED);
    Texture2D* green = twoColourTexture(200, 200, GREEN, GREEN);
    // Earlier in the tree, later by its global z-order: drawn over the whole run.
    Sprite* over = Sprite::createWithTexture(green);
    over->setGlobalZOrder(1);
    over->setPosition(900, 360);
    scene->addChild(over);
    // 17,001 quads of one state are 68,004 vertices: more than one batch takes.
    for (int i = 0; i < 17000; ++i) {
        Sprite* dot = Sprite::createWithTexture(red);
        // Two pixels wide and parked near the corner, the dots fill the batch without touching the
        // sampled points.
        dot->setScale(0.01f);
        dot->setPosition(10, 10);
        scene->addChild(dot);
    }
    Sprite* last = Sprite::createWithTexture(red);
    // Added after all the dots and alone at the centre, it is visible there only if the run is
    // drawn to its end.
    last->setPosition(640, 360);
    scene->addChild(last);
    Sprite* under = Sprite::createWithTexture(red);
    // Shares its place with the green sprite and comes last in the tree, so the sample there shows
    // whether the split run still respects the global order.
    under->setPosition(900, 360);
    scene->addChild(under);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), RED)) << "the end of the run was not drawn";
    EXPECT_TRUE(near(pixel(900, 360), GREEN)) << "the run was drawn over a sprite of a higher z-order";
    EXPECT_EQ(Renderer::getInstance()->getDrawCalls(), 3u);  // the run in two batches, then the green sprite
}

// A triangle of a texture, drawn as a skeleton's mesh is: through addTriangles.
class TriangleNode : public Node {
public:
    // The node is returned autoreleased, so the caller has to add it to a parent, or retain it, to
    // keep it. The node holds its texture through a RefPtr.
    static TriangleNode* create(Texture2D* texture, Vec2 a, Vec2 b, Vec2 c) {
        auto* node = new TriangleNode();
        node->texture_ = texture;
        node->corners_ = {a, b, c};
        node->autorelease();
        return node;
    }
    void draw(Renderer* renderer, const AffineTransform& transform) override {
        const Color4B white{255, 255, 255, 255};
        // The corners are transformed here, so triangles from nodes at different places can go
        // into one batch. The texture coordinates hardly matter, since the texture used has a
        // single colour.
        const Vertex vertices[3] = {{transform.apply(corners_[0]), white, {0, 1}},
                                    {transform.apply(corners_[1]), white, {1, 1}},
                                    {transform.apply(corners_[2]), white, {0, 0}}};
        const std::uint16_t indices[3] = {0, 1, 2};
        renderer->addTriangles(texture_.get(), nullptr, BlendFunc::ALPHA, vertices, 3, indices, 3, getGlobalZOrder());
    }

private:
    RefPtr<Texture2D> texture_;
    std::array<Vec2, 3> corners_;
};

TEST_F(DrawingTest, QuadsAndMeshesOfOneStateShareADrawCallInEitherOrder) {
    Texture2D* red = twoColourTexture(8, 8, RED, RED);
    const auto sprite = [&](float x) {
        Sprite* s = Sprite::createWithTexture(red);
        // Eight pixels scaled by 10 give 80, so the sprite at 200 covers x 160 to 240 and y 320 to
        // 400.
        s->setScale(10);
        s->setPosition(x, 360);
        scene->addChild(s);
        return s;
    };
    sprite(200);
    // The slanted side follows x + y = 820. The sample at (420, 330) sums to 750 and is inside,
    // while (500, 410) sums to 910 and is outside, though still within the bounding box that a
    // quad would fill.
    scene->addChild(TriangleNode::create(red, {400, 300}, {520, 300}, {400, 420}));
    sprite(700);
    scene->addChild(TriangleNode::create(red, {900, 300}, {1020, 300}, {900, 420}));
    Sprite* last = sprite(1150);
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted by global z-order" : "in tree order");
        // The last sprite is drawn first, under nothing: the frame's commands are sorted.
        last->setGlobalZOrder(sorted ? -1.f : 0.f);
        capture();
        // Quads and triangles alternate in the tree, so a single call means that a change of shape
        // does not end a batch.
        EXPECT_EQ(Renderer::getInstance()->getDrawCalls(), 1u);
        for (const float x : {200.f, 420.f, 700.f, 920.f, 1150.f}) EXPECT_TRUE(near(pixel(x, 330), RED)) << x;
        EXPECT_TRUE(near(pixel(500, 410), BLACK)) << "a triangle drawn as a quad";
        EXPECT_TRUE(near(pixel(1000, 410), BLACK)) << "a triangle drawn as a quad";
        EXPECT_TRUE(near(pixel(300, 360), BLACK));
    }
}

TEST_F(DrawingTest, NineSliceKeepsItsCornersWhileStretching) {
    // 30 x 30: a 10-pixel red frame around a green centre.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The centre is the square from 10 to 19 on both axes, which matches the inset
            // rectangle passed below.
            const bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
            const Color4B c = frame ? RED : GREEN;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    Scale9Sprite* panel =
        Scale9Sprite::createWithTexture(Texture2D::createWithPixels(pixels, 30, 30), Rect(10, 10, 10, 10));
    // Anchored at its bottom left corner, the panel covers x 100 to 400 and y 100 to 300. Edges of
    // 10 pixels leave a centre of 280 x 180 to be stretched.
    panel->setPreferredSize({300, 200});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    capture();
    EXPECT_TRUE(near(pixel(105, 105), RED));   // corner
    // The frame stays 10 wide (the stretched centre blends into it over a few pixels).
    EXPECT_TRUE(near(pixel(107, 200), RED));
    // Sampled 20 pixels inside the frame's edge, clear of the blended zone.
    EXPECT_TRUE(near(pixel(130, 200), GREEN));
    EXPECT_TRUE(near(pixel(395, 295), RED));
    EXPECT_TRUE(near(pixel(250, 200), GREEN));
    EXPECT_TRUE(near(pixel(250, 105), RED));  // bottom edge stretched along x
}

TEST_F(DrawingTest, LoadingBarShowsItsPercentageFromTheChosenSide) {
    ui::LoadingBar* bar = ui::LoadingBar::create("bar.png");
    // Stops the test if bar.png did not load, before the pointer is used.
    ASSERT_NE(bar, nullptr);
    bar->setPosition(640, 360);  // 400 x 20, centred: x 440 .. 840
    scene->addChild(bar);
    // A quarter of 400 is 100 pixels, so the bar ends at x 540, between the samples at 535 and
    // 545. Filled from the right it covers 740 to 840 instead.
    bar->setPercent(25);
    capture();
    EXPECT_TRUE(near(pixel(445, 360), WHITE));
    EXPECT_TRUE(near(pixel(535, 360), WHITE));
    EXPECT_TRUE(near(pixel(545, 360), BLACK));
    bar->setDirection(ui::LoadingBar::Direction::Right);
    capture();
    EXPECT_TRUE(near(pixel(445, 360), BLACK));
    EXPECT_TRUE(near(pixel(835, 360), WHITE));
    EXPECT_TRUE(near(pixel(745, 360), WHITE));
    EXPECT_TRUE(near(pixel(735, 360), BLACK));
}

TEST_F(DrawingTest, PicturesDecodeFromPngAndJpegAndAreCached) {
    auto* cache = TextureCache::getInstance();
    // Starts from an empty cache, so that pictures loaded by earlier tests do not affect the
    // lookups and the final size.
    cache->removeAllTextures();
    Texture2D* png = cache->addImage("bar.png");
    Texture2D* jpeg = cache->addImage("photo.jpg");
    ASSERT_NE(png, nullptr);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(png->getContentSize(), Size(400, 20));
    EXPECT_EQ(jpeg->getContentSize(), Size(64, 32));
    // Pointer equality shows that the second request returned the cached texture and did not
    // decode the file again.
    EXPECT_EQ(cache->addImage("bar.png"), png);
    EXPECT_EQ(cache->getTextureForKey("bar.png"), png);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);

    frames(1);
    // The sprite keeps photo.jpg in use, while nothing in this test holds bar.png, so the purge
    // below has one texture to keep and one to drop.
    Sprite* holder = Sprite::create("photo.jpg");
    scene->addChild(holder);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("bar.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("photo.jpg"), jpeg);
    // Removal by key drops the entry even though the sprite still uses the texture. With bar.png
    // already purged, the cache is then empty.
    cache->removeTextureForKey("photo.jpg");
    EXPECT_EQ(cache->size(), 0u);
}

TEST_F(DrawingTest, ExactFitStretchesTheDesignSpaceToTheFrame) {
    LayerColor* corner = LayerColor::create(RED, 640, 360);
    scene->addChild(corner);
    // A frame of half the surface on each axis: the design space shrinks into it.
    Director::getInstance()->setFrameSize({640, 360});
    capture();
    // The Director is shared, so the frame size is put back before the checks; the pixels already
    // captured are not affected.
    Director::getInstance()->setFrameSize({1280, 720});
    // The surface stays 1280 x 720, the design size, so pixel() reads surface pixels:
    // the red quarter now covers 320 x 180 of them from the bottom left.
    EXPECT_TRUE(near(pixel(310, 170), RED));
    EXPECT_TRUE(near(pixel(330, 170), BLACK));
    EXPECT_TRUE(near(pixel(310, 190), BLACK));
}

TEST_F(DrawingTest, RenderTextureCapturesANodeUprightAndShowsItAsASprite) {
    Node* picture = Node::create();
    LayerColor* bottom = LayerColor::create(RED, 100, 50);
    LayerColor* top = LayerColor::create(BLUE, 100, 50);
    top->setPosition(0, 50);
    picture->addChild(bottom);
    picture->addChild(top);
    // The node never joins the scene, so this reference keeps it alive for the whole test. The
    // release at the end balances it.
    picture->retain();

    RenderTexture* target = RenderTexture::create(100, 100);
    ASSERT_NE(target, nullptr);
    target->begin();
    // The visit has to stand between begin and end for its drawing to go to the target and not to
    // the screen.
    picture->visit(Renderer::getInstance(), AffineTransform::identity());
    target->end();
    const auto pixels = target->readPixels();
    ASSERT_EQ(pixels.size(), 100u * 100 * 4);
    // The first row read back is the top one. Index 2 is the blue channel of its first pixel, and
    // 99 * 100 * 4 = 39,600 is the red channel of the first pixel in the bottom row.
    EXPECT_EQ(pixels[2], 255) << "top row is blue";
    EXPECT_EQ(pixels[(99 * 100) * 4], 255) << "bottom row is red";

    // The target is 100 pixels high and centred, so it covers y 310 to 410 with the colours
    // meeting at 360. An upside-down picture would swap the two samples below.
    target->setPosition(640, 360);
    scene->addChild(target);
    capture();
    EXPECT_TRUE(near(pixel(640, 390), BLUE));
    EXPECT_TRUE(near(pixel(640, 330), RED));

    // Shown as nine slices or through a progress timer, the picture is upright too.
    Scale9Sprite* panel = Scale9Sprite::createWithTexture(target->getTexture());
    panel->setPosition(440, 360);
    scene->addChild(panel);
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(target->getTexture()));
    // At 100 percent the timer shows the whole picture, so both halves can be sampled.
    timer->setPercentage(100);
    timer->setPosition(840, 360);
    scene->addChild(timer);
    capture();
    for (const float x : {440.f, 840.f}) {
        EXPECT_TRUE(near(pixel(x, 390), BLUE)) << x;
        EXPECT_TRUE(near(pixel(x, 330), RED)) << x;
    }
    picture->release();
}

TEST_F(DrawingTest, ProgramsTakeUniformsAndComeBackWhenTheContextIsMadeAgain) {
    const char* fragment = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_green;
uniform vec2 u_redBlue;
void main() { gl_FragColor = vec4(u_redBlue.x, u_green, u_redBlue.y, 1.0) * texture2D(u_texture, v_texCoord).a; }
)";
    GLProgram* program = GLProgram::createWithSources(GLProgramCache::vertexSource(false), fragment);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    // With red 1, green 1 and blue 0 on an opaque white texture the shader gives yellow, so each
    // uniform is needed for the expected colour.
    state->setUniformFloat("u_green", 1);
    state->setUniformVec2("u_redBlue", {1, 0});
    Sprite* sprite = Sprite::createWithTexture(twoColourTexture(100, 100, WHITE, WHITE));
    sprite->setGLProgramState(state);
    sprite->setPosition(640, 360);
    scene->addChild(sprite);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), {255, 255, 0, 255}));

    int recreated = 0;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_renderer_recreated", [&](EventCustom*) { ++recreated; });
    // A new context has none of the old one's GL objects, so the program, the texture and the
    // uniform values must all be set up again for the same yellow to appear.
    view()->recreateContext();
    // The event has already arrived when recreateContext returns, and it came once.
    EXPECT_EQ(recreated, 1);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), {255, 255, 0, 255}));
    // The value is kept in the state object, not just in the GL program, so it can be read back
    // after the old context has gone.
    EXPECT_EQ(state->getUniformFloat("u_green"), 1.f);

    // A source that does not compile gives null and no half-made program, so callers have to check
    // the result.
    EXPECT_EQ(GLProgram::createWithSources(GLProgramCache::vertexSource(false), "not glsl"), nullptr);
}

TEST_F(DrawingTest, AMissingPictureForAProgramTextureIsSkippedAndTheSpriteStillDraws) {
    GLProgramState* state = GLProgramState::create(
        GLProgramCache::getInstance()->getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR_NO_MVP));
    // addImage gives null for a missing file, and that null is passed on as the uniform's texture.
    // The state has to skip it and still draw the sprite's own texture.
    state->setUniformTexture("u_mask", TextureCache::getInstance()->addImage("no/such/mask.png"), 1);
    Sprite* sprite = Sprite::createWithTexture(twoColourTexture(100, 100, RED, RED));
    sprite->setGLProgramState(state);
    sprite->setPosition(640, 360);
    scene->addChild(sprite);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), RED));
}

TEST_F(DrawingTest, FadeThroughWhitePassesThroughAWhiteFrame) {
    scene->addChild(LayerColor::create(RED));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(BLUE));
    Director::getInstance()->replaceScene(TransitionFade::create(1, next, Color3B::WHITE));
    // One frame lets the transition begin. Some white may already be mixed in by then, hence the
    // wider tolerance of 20 for the red.
    frames(1);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), RED, 20));
    // The fade starts with the transition's first frame.
    frames(30);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), WHITE)) << "half way the screen is white";
    // The second thirty frames finish the one-second fade, and the next scene must show in its
    // plain colour, so the default tolerance applies again.
    frames(30);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), BLUE));
}

} // namespace
