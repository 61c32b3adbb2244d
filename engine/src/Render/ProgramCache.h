#pragma once
// Built GL programs kept on disk as the driver's own binaries, so that a later
// start loads them instead of compiling. What it saves is mostly the first
// compile of a process: Mesa builds its GLSL built-in functions then (about
// 8 ms on llvmpipe, on the path to the first drawn frame), and a program
// loaded from its binary never needs them. Internal to the drawing module.
//
// One file per program in the folder given, named after the program. A file is
// used only when it was written by the same driver (vendor, renderer, version)
// from the same shader sources, and the driver takes it back; anything else
// (missing, stale, torn, refused) is compiled from source and written afresh.
// Browsers (WebGL 2) have no program binaries: there every program is compiled.

#include "GlUtil.h"

#include <Engine/Render/Renderer.h>
#include <cstdint>
#include <string>

namespace Engine::Render::Gl {

class ProgramCache {
public:
    // `folder`: where the binaries live; empty keeps nothing (every program is compiled).
    explicit ProgramCache(std::string folder = {}) : _folder(std::move(folder)) {}

    // Like BuildProgram, through the cache: `name` names the program's file ("ui" → ui.glprogram).
    GLuint Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                 std::string& error);

    const ProgramCacheCounts& Stats() const { return _counts; }
    // The file that holds the program `name` (empty when the cache keeps nothing).
    std::string FileFor(const char* name) const;

private:
    bool Available();
    std::uint64_t KeyFor(const char* vertexBody, const char* fragmentBody, bool gles) const;
    GLuint Load(const std::string& path, std::uint64_t key);
    void Save(const std::string& path, std::uint64_t key, GLuint program);

    std::string _folder;
    enum class Support { Unknown, Yes, No } _support = Support::Unknown;
    ProgramCacheCounts _counts;
};

} // namespace Engine::Render::Gl
