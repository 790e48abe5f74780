/*
 * Keeps uniform values by name on the CPU, in one map per type, and sends them to GL when apply()
 * is called. The setters only write to the maps and need no GL context, so a value set once is
 * sent again at every apply(), also after the program has been rebuilt. A state can be made for
 * one user with create() or shared by program through getOrCreateWithGLProgram().
 */
#include "engine/render/GLProgramState.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    auto* state = autoreleased(new GLProgramState(program));
    // A program with a model-view matrix draws untransformed until told otherwise.
    if (program->getUniformLocation("u_modelView") >= 0) {
        // The identity matrix. Without a value the uniform would start as all zeros in GL and
        // collapse every vertex to one point.
        state->setUniformMat4("u_modelView", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    }
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (!program) return nullptr;
    // Shared states live as long as the process, like the programs they belong to.
    static std::vector<RefPtr<GLProgramState>> shared;
    for (const auto& state : shared) {
        if (state->program_.get() == program) return state.get();
    }
    // The pointer returned is to the state and not to the vector's element, so it survives the
    // vector growing.
    shared.emplace_back(create(program));
    return shared.back().get();
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    floats_[name] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    vec2s_[name] = value;
}

void GLProgramState::setUniformMat4(const std::string& name, const std::array<float, 16>& value) {
    mat4s_[name] = value;
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    // A picture that failed to load must not take the draw down with it.
    if (!texture) {
        log("GLProgramState: no texture for %s; the uniform is left unset", name.c_str());
        // Any texture set earlier under this name is dropped as well, so apply() no longer binds
        // it.
        textures_.erase(name);
        return;
    }
    textures_[name] = {RefPtr<Texture2D>(texture), unit};
}

std::optional<float> GLProgramState::getUniformFloat(const std::string& name) const {
    // Uses find() because operator[] would add a zero entry, which apply() would then send.
    const auto found = floats_.find(name);
    if (found == floats_.end()) return std::nullopt;
    return found->second;
}

std::optional<Vec2> GLProgramState::getUniformVec2(const std::string& name) const {
    const auto found = vec2s_.find(name);
    if (found == vec2s_.end()) return std::nullopt;
    return found->second;
}

unsigned int GLProgramState::apply() {
    const unsigned int program = program_->getProgram();
    if (!program) return 0;
    // glUniform calls write to the program in use, so this comes before them. GL ignores location
    // -1, so values for uniforms the program lacks do no harm.
    glUseProgram(program);
    for (const auto& [name, value] : floats_) glUniform1f(program_->getUniformLocation(name), value);
    for (const auto& [name, value] : vec2s_) glUniform2f(program_->getUniformLocation(name), value.x, value.y);
    for (const auto& [name, value] : mat4s_) {
        glUniformMatrix4fv(program_->getUniformLocation(name), 1, GL_FALSE, value.data());
    }
    for (const auto& [name, binding] : textures_) {
        const auto& [texture, unit] = binding;
        // The bind goes to the active unit, and the sampler takes the unit's number, not the
        // texture's name: unit 2 means GL_TEXTURE0 + 2 here and plain 2 in glUniform1i.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glUniform1i(program_->getUniformLocation(name), unit);
    }
    // Leaves unit 0 active, so that the next plain glBindTexture sets the drawn texture and not
    // one of these.
    glActiveTexture(GL_TEXTURE0);
    return program;
}

} // namespace engine
