#pragma once
// Small GL helpers of the drawing module: programs, and the version line that
// makes one shader body serve GL 3.3 core and GLES 3.0.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h> // WebGL 2
#else
#include <GL/glcorearb.h>
#endif
#include <string>

namespace Engine::Render::Gl {

// Compiles and links a program. On failure returns 0 with the compiler's log in `error`.
// `retrievable`: the driver is told its binary will be read back (ProgramCache).
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error,
                    bool retrievable = false);
// Lets the driver free its shader compiler's state (Mesa keeps megabytes of
// built-in functions) once the programs needed for now are built; a later
// compile brings it back. Leaves no GL error behind.
void ReleaseCompiler();
// The line(s) put before every shader body.
const char* VersionPrefix(bool gles);

} // namespace Engine::Render::Gl
