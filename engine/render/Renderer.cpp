#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {
// Indices are 16-bit, so a batch holds at most this many vertices.
constexpr std::size_t MAX_BATCH_VERTICES = 65535;
// Quads that show fewer of a picture's pixels are drawn whole: their fill costs little.
constexpr float MIN_TRIMMED_TEXELS = 128 * 128;

// Blending that leaves the target as it is where the source's alpha is 0, so that
// leaving out fully transparent pixels changes nothing.
bool ignoresTransparent(BlendFunc blend) {
    return blend.src == GL_SRC_ALPHA && (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE);
}

// From `from` to `to` by the share `at`, landing on the ends exactly.
float mix(float from, float to, float at) {
    if (at == 0) return from;
    if (at == 1) return to;
    return from + (to - from) * at;
}

float triangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}
} // namespace

Renderer* Renderer::getInstance() {
    static Renderer* renderer = new Renderer();
    return renderer;
}

void Renderer::addTriangles(Texture2D* texture, GLProgramState* program, BlendFunc blend, const Vertex* vertices,
                            std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
                            float globalZOrder) {
    addCommand(texture, program, blend, vertices, vertexCount, indices, indexCount, globalZOrder, false);
}

void Renderer::addCommand(Texture2D* texture, GLProgramState* program, BlendFunc blend, const Vertex* vertices,
                          std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
                          float globalZOrder, bool quads) {
    if (vertexCount == 0 || indexCount == 0) return;
    if (vertexCount > MAX_BATCH_VERTICES) {
        log("Renderer: %zu vertices in one command are more than %zu; not drawn", vertexCount, MAX_BATCH_VERTICES);
        return;
    }
    const bool clipped = !clips_.empty();
    const Rect clip = clipped ? clips_.back() : Rect();
    // A z-order that is not a number would leave the commands without an order to sort by.
    if (std::isnan(globalZOrder)) globalZOrder = 0;
    // Triangles in the state of the command just before, at its z-order and of its kind
    // (quads or a mesh), join it: they would stand next to it in any order the commands
    // are sorted into, and it saves a command a sprite.
    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.drawsLike(texture, program, blend, clipped, clip) && last.quads == quads &&
            last.globalZOrder == globalZOrder &&
            last.vertexCount + vertexCount <= MAX_BATCH_VERTICES) {
            vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
            if (!quads) {
                const auto offset = static_cast<std::uint16_t>(last.vertexCount);
                const std::size_t at = indices_.size();
                indices_.resize(at + indexCount);
                for (std::size_t k = 0; k < indexCount; ++k) indices_[at + k] = static_cast<std::uint16_t>(offset + indices[k]);
            }
            last.vertexCount += vertexCount;
            last.indexCount += indexCount;
            return;
        }
    }
    commands_.push_back({RefPtr<Texture2D>(texture), RefPtr<GLProgramState>(program), blend, globalZOrder, clipped,
                         clip, commands_.size(), vertices_.size(), vertexCount, indices_.size(), indexCount, quads});
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (!quads) indices_.insert(indices_.end(), indices, indices + indexCount);
}

void Renderer::addQuads(Texture2D* texture, GLProgramState* program, BlendFunc blend, const Quad* quads,
                        std::size_t quadCount, float globalZOrder) {
    if (quadCount == 0) return;
    // Large pictures with transparent parts are drawn over their visible areas alone.
    // A program of its own may show what the picture's alpha hides, so it draws whole.
    if (texture && !program && ignoresTransparent(blend) && texture->getVisibleAreas()) {
        trimmed_.clear();
        for (std::size_t i = 0; i < quadCount; ++i) trimQuad(quads[i], *texture);
        quads = trimmed_.data();
        quadCount = trimmed_.size();
        constexpr std::size_t MOST_QUADS = MAX_BATCH_VERTICES / 4;
        for (; quadCount > MOST_QUADS; quadCount -= MOST_QUADS, quads += MOST_QUADS) {
            addCommand(texture, program, blend, &quads->bottomLeft, MOST_QUADS * 4, nullptr, MOST_QUADS * 6, globalZOrder, true);
        }
        if (quadCount == 0) return;
    }
    // A quad's corners in memory: bottom-left, bottom-right, top-left, top-right. Its
    // indices are the one quad pattern, so they are not stored.
    addCommand(texture, program, blend, &quads->bottomLeft, quadCount * 4, nullptr, quadCount * 6, globalZOrder, true);
}

void Renderer::trimQuad(const Quad& quad, const Texture2D& texture) {
    const Vertex& a = quad.bottomLeft;
    const Vertex& b = quad.bottomRight;
    const Vertex& c = quad.topLeft;
    const Vertex& d = quad.topRight;
    // The quad's sides from its first corner: s to the second corner, t to the third.
    const Vec2 screenS = b.position - a.position;
    const Vec2 screenT = c.position - a.position;
    const Vec2 pictureS = b.texCoords - a.texCoords;
    const Vec2 pictureT = c.texCoords - a.texCoords;
    const auto upright = [](Vec2 s, Vec2 t) { return (s.x == 0) != (s.y == 0) && (t.x == 0) != (t.y == 0) && (s.x == 0) != (t.x == 0); };
    // The corner across from the first, from the side that runs along each axis.
    const auto across = [](Vec2 s, Vec2 sEnd, Vec2 tEnd) { return Vec2{s.x != 0 ? sEnd.x : tEnd.x, s.y != 0 ? sEnd.y : tEnd.y}; };
    const auto sameTint = [&](const Vertex& v) { return v.color == a.color && v.dark == a.dark; };
    // Cut exactly only an upright rectangle on the screen that shows an upright rectangle
    // of the picture in one tint; anything else is drawn whole.
    const bool cuttable = upright(screenS, screenT) && upright(pictureS, pictureT) &&
                          d.position == across(screenS, b.position, c.position) &&
                          d.texCoords == across(pictureS, b.texCoords, c.texCoords) && sameTint(b) && sameTint(c) &&
                          sameTint(d);
    // The shown rectangle's ends in the picture's pixels: x0 and y0 at the first corner.
    const bool sAlongX = pictureS.x != 0;
    const float width = static_cast<float>(texture.getPixelsWide());
    const float height = static_cast<float>(texture.getPixelsHigh());
    const float x0 = a.texCoords.x * width, x1 = (sAlongX ? b : c).texCoords.x * width;
    const float y0 = a.texCoords.y * height, y1 = (sAlongX ? c : b).texCoords.y * height;
    const Rect shown(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
    if (!cuttable || shown.size.width * shown.size.height < MIN_TRIMMED_TEXELS) {
        trimmed_.push_back(quad);
        return;
    }
    // The vertex over a point of the picture: each screen coordinate and each texture
    // coordinate follows one side only, and the quad's own corners come out exactly.
    const auto vertexAt = [&](float x, float y) {
        const float alongX = (x - x0) / (x1 - x0), alongY = (y - y0) / (y1 - y0);
        const float s = sAlongX ? alongX : alongY, t = sAlongX ? alongY : alongX;
        Vertex v = a;
        v.position.x = screenS.x != 0 ? mix(a.position.x, b.position.x, s) : mix(a.position.x, c.position.x, t);
        v.position.y = screenS.y != 0 ? mix(a.position.y, b.position.y, s) : mix(a.position.y, c.position.y, t);
        v.texCoords.x = sAlongX ? mix(a.texCoords.x, b.texCoords.x, s) : mix(a.texCoords.x, c.texCoords.x, t);
        v.texCoords.y = sAlongX ? mix(a.texCoords.y, c.texCoords.y, t) : mix(a.texCoords.y, b.texCoords.y, s);
        return v;
    };
    // The areas stand in the order of their tops: those below the shown rows end the search.
    for (const Rect& area : *texture.getVisibleAreas()) {
        if (area.getMinY() >= shown.getMaxY()) break;
        const float left = std::max(area.getMinX(), shown.getMinX());
        const float right = std::min(area.getMaxX(), shown.getMaxX());
        const float top = std::max(area.getMinY(), shown.getMinY());
        const float bottom = std::min(area.getMaxY(), shown.getMaxY());
        if (left >= right || top >= bottom) continue;
        // The part's ends on the side of the quad's first corner, and across.
        const float nearX = x0 <= x1 ? left : right, farX = x0 <= x1 ? right : left;
        const float nearY = y0 <= y1 ? top : bottom, farY = y0 <= y1 ? bottom : top;
        trimmed_.push_back({vertexAt(nearX, nearY), sAlongX ? vertexAt(farX, nearY) : vertexAt(nearX, farY),
                            sAlongX ? vertexAt(nearX, farY) : vertexAt(farX, nearY), vertexAt(farX, farY)});
    }
}

float Renderer::getCoveredArea() const {
    float area = 0;
    for (const Command& command : commands_) {
        const Vertex* v = vertices_.data() + command.firstVertex;
        if (command.quads) {
            for (std::size_t q = 0; q < command.vertexCount; q += 4) {
                area += triangleArea(v[q].position, v[q + 1].position, v[q + 2].position) +
                        triangleArea(v[q + 3].position, v[q + 2].position, v[q + 1].position);
            }
            continue;
        }
        const std::uint16_t* i = indices_.data() + command.firstIndex;
        for (std::size_t k = 0; k + 2 < command.indexCount; k += 3)
            area += triangleArea(v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position);
    }
    return area;
}

void Renderer::addColorRect(const AffineTransform& transform, const Size& size, const Color4B& color,
                            float globalZOrder) {
    if (color.a == 0) return;
    const Quad quad{{transform.apply(Vec2(0, 0)), color, {0, 0}},
                    {transform.apply(Vec2(size.width, 0)), color, {1, 0}},
                    {transform.apply(Vec2(0, size.height)), color, {0, 1}},
                    {transform.apply(Vec2(size.width, size.height)), color, {1, 1}}};
    // No texture: the renderer fills with its white one, tinted.
    addQuads(nullptr, nullptr, BlendFunc::ALPHA, &quad, 1, globalZOrder);
}

void Renderer::render(const Size& designSize, const Color4F& clearColor) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // Nothing draws with a depth test or a stencil, so the surface has neither.
    glClear(GL_COLOR_BUFFER_BIT);
    flush(designSize);
}

void Renderer::flush(const Size& designSize) {
    drawCalls_ = 0;
    // Arrival order breaks ties, which keeps the sort stable without the buffer that
    // std::stable_sort would allocate every frame.
    const auto drawnBefore = [](const Command& a, const Command& b) {
        if (a.globalZOrder != b.globalZOrder) return a.globalZOrder < b.globalZOrder;
        return a.order < b.order;
    };
    // Most frames add their commands in drawing order: then the vertices are already in
    // place and are sent as they are, without a copy.
    const bool inArrivalOrder = std::ranges::is_sorted(commands_, drawnBefore);
    if (!inArrivalOrder) std::ranges::sort(commands_, drawnBefore);

    // Every batch goes into one vertex stream and, unless it is made of quads alone, one
    // index stream, each sent to GL once.
    batches_.clear();
    batchVertices_.clear();
    // At most every command's indices; quads need none unless they share a batch with a mesh.
    std::size_t indexTotal = 0;
    for (const Command& c : commands_) indexTotal += c.indexCount;
    if (batchIndices_.size() < indexTotal) batchIndices_.resize(indexTotal);
    std::uint16_t* const streamIndices = batchIndices_.data();
    std::size_t indexCount = 0;
    for (std::size_t i = 0; i < commands_.size();) {
        const Command& first = commands_[i];
        Batch batch{i, inArrivalOrder ? first.firstVertex : batchVertices_.size(), indexCount, 0, true};
        std::size_t batchVertexCount = 0;
        std::size_t j = i;
        for (; j < commands_.size(); ++j) {
            const Command& c = commands_[j];
            const bool sameState =
                c.drawsLike(first.texture.get(), first.program.get(), first.blend, first.clipped, first.clip);
            const std::size_t base = inArrivalOrder ? c.firstVertex - batch.firstVertex : batchVertexCount;
            if (!sameState || base + c.vertexCount > MAX_BATCH_VERTICES) break;
            if (!inArrivalOrder) {
                batchVertices_.insert(batchVertices_.end(),
                                      vertices_.begin() + static_cast<std::ptrdiff_t>(c.firstVertex),
                                      vertices_.begin() + static_cast<std::ptrdiff_t>(c.firstVertex + c.vertexCount));
            }
            batchVertexCount = base + c.vertexCount;
            batch.quadPattern = batch.quadPattern && c.quads;
        }
        if (batch.quadPattern) {
            batch.firstIndex = 0;
            batch.indexCount = batchVertexCount / 4 * 6;
        } else {
            // Each command's indices go into the stream once, moved by where its vertices
            // stand in the batch.
            std::size_t base = 0;
            for (std::size_t k = i; k < j; ++k) {
                const Command& c = commands_[k];
                if (inArrivalOrder) base = c.firstVertex - batch.firstVertex;
                const auto offset = static_cast<std::uint16_t>(base);
                const std::uint16_t* commandIndices = c.quads ? quadPattern().data() : indices_.data() + c.firstIndex;
                for (std::size_t n = 0; n < c.indexCount; ++n) {
                    streamIndices[indexCount++] = static_cast<std::uint16_t>(offset + commandIndices[n]);
                }
                base += c.vertexCount;
            }
            batch.indexCount = indexCount - batch.firstIndex;
        }
        batches_.push_back(batch);
        i = j;
    }

    if (!batches_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        projection_ = {2 / designSize.width, 0, 0, 0, 0, 2 / designSize.height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        upload(inArrivalOrder ? vertices_ : batchVertices_, indexCount);
        glEnableVertexAttribArray(GLProgram::POSITION);
        glEnableVertexAttribArray(GLProgram::COLOR);
        glEnableVertexAttribArray(GLProgram::TEX_COORD);
        glEnableVertexAttribArray(GLProgram::DARK_COLOR);
        applied_ = {};
        for (const Batch& batch : batches_) drawBatch(batch, designSize);
    }

    glDisable(GL_SCISSOR_TEST);
    discard();
}

void Renderer::discard() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void Renderer::upload(const std::vector<Vertex>& stream, std::size_t indexCount) {
    if (!vertexBuffer_) {
        glGenBuffers(1, &vertexBuffer_);
        vertexCapacity_ = 0;
    }
    if (!indexBuffer_) {
        glGenBuffers(1, &indexBuffer_);
        indexCapacity_ = 0;
    }
    // The buffers are rewritten in place; storage is made anew only when a frame needs
    // more than any frame before, and then with room to spare.
    auto send = [](GLenum target, unsigned int buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
        glBindBuffer(target, buffer);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    send(GL_ARRAY_BUFFER, vertexBuffer_, vertexCapacity_, stream.data(), stream.size() * sizeof(Vertex));
    if (indexCount > 0) {
        send(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indexCapacity_, batchIndices_.data(),
             indexCount * sizeof(std::uint16_t));
    }
}

const std::vector<std::uint16_t>& Renderer::quadPattern() {
    if (quadIndices_.empty()) {
        for (std::size_t quad = 0; quad < MAX_BATCH_VERTICES / 4; ++quad) {
            const auto base = static_cast<std::uint16_t>(quad * 4);
            for (const std::uint16_t corner : {0, 1, 2, 3, 2, 1}) quadIndices_.push_back(static_cast<std::uint16_t>(base + corner));
        }
    }
    return quadIndices_;
}

void Renderer::bindQuadIndices() {
    if (quadIndexBuffer_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
        return;
    }
    const std::vector<std::uint16_t>& pattern = quadPattern();
    glGenBuffers(1, &quadIndexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(std::uint16_t)),
                 pattern.data(), GL_STATIC_DRAW);
}

void Renderer::pushClip(const Rect& designRect) {
    if (clips_.empty()) {
        clips_.push_back(designRect);
        return;
    }
    // Nested clips show only what lies inside all of them.
    const Rect& outer = clips_.back();
    const float minX = std::max(outer.getMinX(), designRect.getMinX());
    const float minY = std::max(outer.getMinY(), designRect.getMinY());
    const float maxX = std::min(outer.getMaxX(), designRect.getMaxX());
    const float maxY = std::min(outer.getMaxY(), designRect.getMaxY());
    clips_.emplace_back(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Renderer::drawBatch(const Batch& batch, const Size& designSize) {
    const Command& first = commands_[batch.command];
    // The standard program object outlives a lost context (it is rebuilt in place), so
    // its state is looked up once.
    if (!first.program && !defaultProgram_) {
        defaultProgram_ = GLProgramState::getOrCreateWithGLProgram(
            GLProgramCache::getInstance()->getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR_NO_MVP));
    }
    GLProgramState* state = first.program ? first.program.get() : defaultProgram_.get();
    if (!state) return;
    if (applied_.program != state) {
        if (!state->apply()) return;
        applied_.program = state;
        glUniformMatrix4fv(state->getGLProgram()->getUniformLocation("u_projection"), 1, GL_FALSE, projection_.data());
        glUniform1i(state->getGLProgram()->getUniformLocation("u_texture"), 0);
    }
    if (!white_) {
        white_ = Texture2D::createWithPixels({255, 255, 255, 255}, 1, 1);
    }
    Texture2D* texture = first.texture ? first.texture.get() : white_.get();
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    if (applied_.blend != first.blend) {
        glBlendFuncSeparate(first.blend.src, first.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        applied_.blend = first.blend;
    }
    const std::pair<bool, Rect> clip{first.clipped, first.clipped ? first.clip : Rect()};
    if (applied_.clip != clip) {
        applyClip(first, designSize);
        applied_.clip = clip;
    }
    if (applied_.quadIndices != batch.quadPattern) {
        if (batch.quadPattern) {
            bindQuadIndices();
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        }
        applied_.quadIndices = batch.quadPattern;
    }
    const std::size_t base = batch.firstVertex * sizeof(Vertex);
    glVertexAttribPointer(GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, position)));
    glVertexAttribPointer(GLProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
    glVertexAttribPointer(GLProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, texCoords)));
    glVertexAttribPointer(GLProgram::DARK_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, dark)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint16_t)));
    ++drawCalls_;
}

void Renderer::applyClip(const Command& command, const Size& designSize) {
    if (!command.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Design space maps onto the viewport; the scissor box is in framebuffer pixels.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float sx = viewport[2] / designSize.width;
    const float sy = viewport[3] / designSize.height;
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0] + static_cast<GLint>(std::floor(command.clip.getMinX() * sx)),
              viewport[1] + static_cast<GLint>(std::floor(command.clip.getMinY() * sy)),
              static_cast<GLsizei>(std::ceil(command.clip.size.width * sx)),
              static_cast<GLsizei>(std::ceil(command.clip.size.height * sy)));
}

void Renderer::pushCommands() {
    setAside_.push_back({std::move(commands_), std::move(vertices_), std::move(indices_)});
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void Renderer::popCommands() {
    if (setAside_.empty()) return;
    Pending pending = std::move(setAside_.back());
    setAside_.pop_back();
    commands_ = std::move(pending.commands);
    vertices_ = std::move(pending.vertices);
    indices_ = std::move(pending.indices);
}

void Renderer::invalidate() {
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    quadIndexBuffer_ = 0;
    vertexCapacity_ = 0;
    indexCapacity_ = 0;
}

} // namespace engine
