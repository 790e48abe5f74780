#include "game/support/GameTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Screenshot.h"
#include "core/SpriteBlur.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <cmath>

using namespace engine;

namespace {

class ScreenshotTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        session().config().resourceDir = "resources-large";
        FileUtils::getInstance()->setSearchPaths({"resources-large"});
    }

    // A black scene with a white square in the middle: a sharp edge to blur.
    Scene* squareScene() {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({0, 0, 0, 255}));
        LayerColor* square = LayerColor::create({255, 255, 255, 255}, 400, 400);
        square->setPosition(440, 160);
        scene->addChild(square);
        return scene;
    }

    struct Measure {
        double mean;         // mean brightness over the screen
        double edgeJump;     // largest brightness step between neighbours across the left edge
    };
    Measure measure() {
        capture();
        double sum = 0;
        for (std::size_t i = 0; i < captured().size(); i += 4) sum += captured()[i];
        double jump = 0;
        for (float x = 400; x < 480; ++x) jump = std::max(jump, std::abs(double(pixel(x + 1, 360).r) - pixel(x, 360).r));
        return {sum / (captured().size() / 4), jump};
    }
};

TEST_F(ScreenshotTest, TheBlurredPictureKeepsTheMeanColourAndSoftensEdges) {
    Scene* source = squareScene();
    runScene(source);
    const Measure sharp = measure();

    Scene* shown = Scene::create();
    Screenshot* screenshot = Screenshot::createWith(source);
    ASSERT_NE(screenshot, nullptr);
    ASSERT_NE(screenshot->getChildByName("blur"), nullptr);
    EXPECT_EQ(screenshot->getChildByName("Screenshot"), nullptr);
    EXPECT_EQ(screenshot->getChildrenCount(), 1u);
    shown->addChild(screenshot);
    runScene(shown);
    const Measure blurred = measure();

    EXPECT_GT(sharp.edgeJump, 250);
    EXPECT_LT(blurred.edgeJump, 60) << "the edge is still sharp";
    EXPECT_NEAR(blurred.mean, sharp.mean, sharp.mean * 0.03);
    // Upright and in place: the square's centre is still white, the corners black.
    EXPECT_GT(pixel(640, 360).r, 240);
    EXPECT_LT(pixel(100, 100).r, 10);
}

TEST_F(ScreenshotTest, AFractionalVisibleSizeGivesWholePixelsPlacedAtExactHalves) {
    Director::getInstance()->setDesignResolutionSize(1280.5f, 720.75f, ResolutionPolicy::ExactFit);
    Screenshot* screenshot = Screenshot::createWith(squareScene());
    Director::getInstance()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ExactFit);
    auto* picture = dynamic_cast<Sprite*>(screenshot->getChildByName("blur"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 1280);
    EXPECT_EQ(picture->getTexture()->getPixelsHigh(), 720);
    EXPECT_EQ(picture->getPosition(), Vec2(640.25f, 360.375f));
}

TEST_F(ScreenshotTest, ARecreatedRendererGivesTheBlurItsStoredRadiusAndSevenSamples) {
    Scene* scene = runScene(squareScene());
    SpriteBlur* blur = SpriteBlur::create(Texture2D::createWithPixels(std::vector<std::uint8_t>(64 * 32 * 4, 255), 64, 32),
                                          Rect(0, 0, 64, 32));
    ASSERT_NE(blur, nullptr);
    scene->addChild(blur);
    GLProgramState* state = blur->getGLProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getUniformFloat("blurRadius"), 11.f);
    EXPECT_EQ(state->getUniformFloat("sampleNum"), 7.f);
    EXPECT_EQ(state->getUniformVec2("resolution"), Vec2(64, 32));
    blur->setBlurRadius(4);
    blur->setBlurSampleNum(3);
    view()->recreateContext();
    state = blur->getGLProgramState();
    EXPECT_EQ(state->getUniformFloat("blurRadius"), 4.f);
    EXPECT_EQ(state->getUniformFloat("sampleNum"), 7.f);
}

} // namespace
