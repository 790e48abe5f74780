#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace engine {

// A program together with the values of its uniforms. The values live here, not in
// GL, so they survive the context being made anew and can be read back.
class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program);
    // One state shared by everything drawn with that program.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);

    GLProgram* getGLProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    // Column-major, as GL takes it.
    void setUniformMat4(const std::string& name, const std::array<float, 16>& value);
    // The texture is bound to the given unit above 0 (unit 0 is the drawn texture).
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit);

    std::optional<float> getUniformFloat(const std::string& name) const;
    std::optional<Vec2> getUniformVec2(const std::string& name) const;

    // Uses the program and sends the uniform values; returns the GL program (0 if none).
    unsigned int apply();

protected:
    ~GLProgramState() override = default;

private:
    explicit GLProgramState(GLProgram* program) : program_(program) {}

    RefPtr<GLProgram> program_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec2> vec2s_;
    std::map<std::string, std::array<float, 16>> mat4s_;
    std::map<std::string, std::pair<RefPtr<Texture2D>, int>> textures_;
};

} // namespace engine
