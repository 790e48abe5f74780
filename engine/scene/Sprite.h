#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Renderer;

// A textured rectangle. The texture rectangle is in the texture's pixels, measured
// from its top-left corner as atlases give regions. A negative scale mirrors it.
class Sprite : public Node {
public:
    static Sprite* create();
    // Through the texture cache and the file lookup; null when the picture is missing.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Replaces the texture and shows all of it.
    void setTexture(Texture2D* texture);
    // Replaces the picture with another file through the texture cache.
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    // The file the texture came from ("" when it was made in memory).
    std::string getTextureFile() const;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The program the sprite is drawn with; the standard textured, tinted one unless set.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ~Sprite() override;
    // The texture rectangle's corners in design space, tinted.
    Quad makeQuad(const AffineTransform& transform) const;

private:
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    BlendFunc blend_ = BlendFunc::ALPHA;
    bool flippedX_ = false;
    bool flippedY_ = false;
    RefPtr<GLProgramState> programState_;
};

} // namespace engine
