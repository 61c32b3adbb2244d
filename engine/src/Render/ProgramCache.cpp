// The program cache: its file format, the key that ties a binary to its driver
// and sources, loading with a fall-back to compiling, and writing.
//
// File: "HPGLPRG1" (8 bytes), key (8), binary format (4), binary length (4),
// the binary. Integers in the machine's byte order: the file never leaves it.

#include "ProgramCache.h"

#include <Engine/Core/Log.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Engine::Render::Gl {
namespace {

constexpr char Magic[8] = {'H', 'P', 'G', 'L', 'P', 'R', 'G', '1'};
constexpr std::size_t HeaderSize = sizeof Magic + 8 + 4 + 4;
constexpr std::uint32_t MaximumBinary = 4u << 20; // a UI program's binary is some 7 KiB

std::uint64_t Fnv1a(std::uint64_t hash, const char* text) {
    for (const char* c = text ? text : ""; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    return (hash ^ 0xFFu) * 1099511628211ull; // a separator, so that "ab"+"c" and "a"+"bc" differ
}

const char* GlString(GLenum which) {
    const GLubyte* s = glGetString(which);
    return s ? reinterpret_cast<const char*>(s) : "";
}

} // namespace

std::string ProgramCache::FileFor(const char* name) const {
    if (_folder.empty())
        return {};
    return (std::filesystem::path(_folder) / (std::string(name) + ".glprogram")).string();
}

bool ProgramCache::Available() {
#if defined(__EMSCRIPTEN__)
    _support = Support::No;
#else
    if (_support == Support::Unknown) {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        _support = formats > 0 ? Support::Yes : Support::No;
    }
#endif
    return !_folder.empty() && _support == Support::Yes;
}

std::uint64_t ProgramCache::KeyFor(const char* vertexBody, const char* fragmentBody, bool gles) const {
    std::uint64_t key = 14695981039346656037ull;
    for (GLenum s : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION})
        key = Fnv1a(key, GlString(s));
    for (const char* s : {VersionPrefix(gles), vertexBody, fragmentBody})
        key = Fnv1a(key, s);
    return key;
}

GLuint ProgramCache::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                           std::string& error) {
    if (!Available()) {
        ++_counts.compiled;
        return BuildProgram(vertexBody, fragmentBody, gles, error);
    }
    const std::string path = FileFor(name);
    const std::uint64_t key = KeyFor(vertexBody, fragmentBody, gles);
    if (const GLuint program = Load(path, key)) {
        ++_counts.loaded;
        return program;
    }
    ++_counts.compiled;
    const GLuint program = BuildProgram(vertexBody, fragmentBody, gles, error, true);
    if (program)
        Save(path, key, program);
    return program;
}

GLuint ProgramCache::Load(const std::string& path, std::uint64_t key) {
#if defined(__EMSCRIPTEN__)
    (void)path;
    (void)key;
    return 0;
#else
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    char header[HeaderSize];
    if (!in.read(header, HeaderSize) || std::memcmp(header, Magic, sizeof Magic) != 0)
        return 0;
    std::uint64_t fileKey = 0;
    std::uint32_t format = 0, length = 0;
    std::memcpy(&fileKey, header + 8, 8);
    std::memcpy(&format, header + 16, 4);
    std::memcpy(&length, header + 20, 4);
    if (fileKey != key || length == 0 || length > MaximumBinary)
        return 0;
    std::vector<char> binary(length);
    if (!in.read(binary.data(), length))
        return 0; // cut short: written again below
    const GLuint program = glCreateProgram();
    glProgramBinary(program, static_cast<GLenum>(format), binary.data(), static_cast<GLsizei>(length));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    // The driver refused it (another build of the same version, say): the error it may have
    // raised belongs to this attempt, not to whoever checks for errors next.
    glDeleteProgram(program);
    while (glGetError() != GL_NO_ERROR) {
    }
    return 0;
#endif
}

void ProgramCache::Save(const std::string& path, std::uint64_t key, GLuint program) {
#if defined(__EMSCRIPTEN__)
    (void)path;
    (void)key;
    (void)program;
#else
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > MaximumBinary)
        return;
    std::vector<char> bytes(HeaderSize + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + HeaderSize);
    if (written != length)
        return;
    const std::uint32_t format32 = format, length32 = static_cast<std::uint32_t>(length);
    std::memcpy(bytes.data(), Magic, sizeof Magic);
    std::memcpy(bytes.data() + 8, &key, 8);
    std::memcpy(bytes.data() + 16, &format32, 4);
    std::memcpy(bytes.data() + 20, &length32, 4);
    // Whole or not at all under the name that is read: a torn write stays in the temporary file.
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::remove(temporary.c_str());
            return; // a folder that keeps nothing only costs the next start a compile
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return;
    }
    ++_counts.written;
#endif
}

} // namespace Engine::Render::Gl
