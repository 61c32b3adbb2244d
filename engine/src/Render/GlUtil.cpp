/*
 * Turns pairs of shader bodies into linked GL programs and hands failures back as text.
 * BuildProgram runs both bodies through Compile, which puts VersionPrefix in front of them, then
 * links the two shaders and drops them. A failure at any step returns 0 with the driver's log in
 * `error`, after deleting what was made so far, so callers have nothing to free.
 */
#include "GlUtil.h"

#include <vector>

namespace Engine::Render::Gl {
namespace {

GLuint Compile(GLenum type, const char* body, bool gles, std::string& error) {
    const GLuint shader = glCreateShader(type);
    // GLSL wants #version before anything else, so the prefix is the first of the two strings and
    // a body must not bring its own.
    const char* sources[2] = {VersionPrefix(gles), body};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A driver may report length 0 for an empty log; one zero byte then still makes log.data() a
    // valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

} // namespace

void ReleaseCompiler() {
    if (glGetError() != GL_NO_ERROR)
        return; // an earlier error stays for whoever checks for it
    glReleaseShaderCompiler();
    (void)glGetError(); // a context without the call reports it as unknown: nothing to keep
}

const char* VersionPrefix(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error,
                    bool retrievable) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, gles, error);
    if (!vs)
        return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, gles, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint takes effect at the next link, so it has to come before glLinkProgram.
    if (retrievable)
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("program link: ") + log.data();
    glDeleteProgram(program);
    return 0;
}

} // namespace Engine::Render::Gl
