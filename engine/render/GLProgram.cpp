/*
 * Compiles and links shader programs from kept sources, and can build them again after the GL
 * context is replaced. Each program enters itself in a process-wide list on construction and
 * leaves it on destruction, and rebuildAll() walks that list. getProgram() builds on demand, and
 * uniform locations are looked up through it and cached by name.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The pointers own nothing; they stay valid because the destructor takes each program out.
std::vector<GLProgram*>& livePrograms() {
    static std::vector<GLProgram*> programs;
    return programs;
}

unsigned int compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram(vertexSource, fragmentSource);
    if (!program->build()) {
        program->release();
        return nullptr;
    }
    return autoreleased(program);
}

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {
    livePrograms().push_back(this);
}

GLProgram::~GLProgram() {
    std::erase(livePrograms(), this);
    if (program_) glDeleteProgram(program_);
}

bool GLProgram::build() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    // Both shaders are compiled before this test, so one attempt logs the errors of both.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect only at the next link, so they must be bound before
    // glLinkProgram. Fixed numbers let the same vertex layout serve every program.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, COLOR, "a_color");
    glBindAttribLocation(program, TEX_COORD, "a_texCoord");
    glBindAttribLocation(program, DARK_COLOR, "a_darkColor");
    glLinkProgram(program);
    // GL keeps an attached shader until the program lets go of it, so these calls only give up our
    // names, whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        log("GLProgram: program does not link: %s", message);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

unsigned int GLProgram::getProgram() {
    // After one failure this skips the build and returns 0 until rebuildAll() tries again.
    if (!program_ && !failed_) failed_ = !build();
    return program_;
}

int GLProgram::getUniformLocation(const std::string& name) {
    const unsigned int program = getProgram();
    if (!program) return -1;
    const auto found = uniformLocations_.find(name);
    if (found != uniformLocations_.end()) return found->second;
    const int location = glGetUniformLocation(program, name.c_str());
    // A location of -1 is cached as well, so a missing uniform is asked for only once.
    uniformLocations_.emplace(name, location);
    return location;
}

void GLProgram::rebuildAll() {
    for (GLProgram* program : livePrograms()) {
        // The old name is dropped without glDeleteProgram: it belonged to the lost context, and
        // the new one may give the same number to something else. Locations can change with a new
        // link, so they are cleared too.
        program->program_ = 0;
        program->uniformLocations_.clear();
        program->failed_ = !program->build();
    }
}

} // namespace engine
