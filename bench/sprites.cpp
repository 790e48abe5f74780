// Frames per second and CPU time per frame for 2,000 sprites over 20 textures drawn
// through the engine, beside a raw GL loop drawing the same quads from one prepared
// buffer: the ratio shows what the scene graph and batching cost.
//
//   build/bin/bench_sprites [frames]

#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace engine;

namespace {

constexpr int SPRITES = 2000;
constexpr int TEXTURES = 20;

struct Timing {
    double framesPerSecond;
    double cpuMillisecondsPerFrame;
};

template <typename DrawFrame>
Timing measure(int frames, DrawFrame drawFrame) {
    drawFrame();
    glFinish();
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < frames; ++i) drawFrame();
    glFinish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return {frames / wall, cpu * 1000 / frames};
}

std::vector<Texture2D*> makeTextures() {
    std::vector<Texture2D*> textures;
    for (int t = 0; t < TEXTURES; ++t) {
        std::vector<std::uint8_t> pixels(32 * 32 * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = static_cast<std::uint8_t>(t * 12);
            pixels[i + 1] = static_cast<std::uint8_t>(255 - t * 12);
            pixels[i + 2] = 128;
            pixels[i + 3] = 255;
        }
        Texture2D* texture = Texture2D::createWithPixels(std::move(pixels), 32, 32);
        texture->retain();
        textures.push_back(texture);
    }
    return textures;
}

Vec2 placeOf(int i) {
    return {static_cast<float>((i * 37) % 1248 + 16), static_cast<float>((i * 53) % 688 + 16)};
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    GLView* view = GLView::create("bench", 1280, 720, true);
    if (!view) return 1;
    auto* director = Director::getInstance();
    director->setOpenGLView(view);
    const auto textures = makeTextures();

    // The engine: sprites in tree order, each texture's sprites together.
    Scene* scene = Scene::create();
    for (int i = 0; i < SPRITES; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[static_cast<std::size_t>(i * TEXTURES / SPRITES)]);
        sprite->setPosition(placeOf(i));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->mainLoop(1.f / 60);
    const Timing engineTiming = measure(frames, [&] { director->mainLoop(1.f / 60); });

    // Raw GL: the same quads prepared once, one draw call per texture.
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (int i = 0; i < SPRITES; ++i) {
        const Vec2 p = placeOf(i);
        const Color4B white{255, 255, 255, 255};
        vertices.push_back({{p.x - 16, p.y - 16}, white, {0, 1}});
        vertices.push_back({{p.x + 16, p.y - 16}, white, {1, 1}});
        vertices.push_back({{p.x - 16, p.y + 16}, white, {0, 0}});
        vertices.push_back({{p.x + 16, p.y + 16}, white, {1, 0}});
    }
    const int perTexture = SPRITES / TEXTURES;
    for (int q = 0; q < perTexture; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        for (const std::uint16_t corner : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<std::uint16_t>(base + corner));
    }
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR_NO_MVP);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    const float projection[16] = {2.f / 1280, 0, 0, 0, 0, 2.f / 720, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    const Timing rawTiming = measure(frames, [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program->getProgram());
        glUniformMatrix4fv(program->getUniformLocation("u_projection"), 1, GL_FALSE, projection);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (int t = 0; t < TEXTURES; ++t) {
            glBindTexture(GL_TEXTURE_2D, textures[static_cast<std::size_t>(t)]->getName());
            const auto offset = static_cast<std::size_t>(t * perTexture * 4) * sizeof(Vertex);
            glEnableVertexAttribArray(GLProgram::POSITION);
            glEnableVertexAttribArray(GLProgram::COLOR);
            glEnableVertexAttribArray(GLProgram::TEX_COORD);
            glVertexAttribPointer(GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
            glVertexAttribPointer(GLProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset + 8));
            glVertexAttribPointer(GLProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset + 12));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        view->swapBuffers();
    });
    glDeleteBuffers(2, buffers);

    std::printf("%d sprites over %d textures, %d frames, %s\n", SPRITES, TEXTURES, frames,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("engine: %8.1f frames/s  %6.3f ms CPU/frame  (%zu draw calls)\n", engineTiming.framesPerSecond,
                engineTiming.cpuMillisecondsPerFrame, Renderer::getInstance()->getDrawCalls());
    std::printf("raw GL: %8.1f frames/s  %6.3f ms CPU/frame  (%d draw calls)\n", rawTiming.framesPerSecond,
                rawTiming.cpuMillisecondsPerFrame, TEXTURES);
    std::printf("ratio:  %8.2f (raw frames/s over engine frames/s)\n",
                rawTiming.framesPerSecond / engineTiming.framesPerSecond);
    for (Texture2D* texture : textures) texture->release();
    director->reset();
    director->setOpenGLView(nullptr);
    return 0;
}
