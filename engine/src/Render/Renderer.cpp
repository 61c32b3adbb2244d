// The drawing module's GL side.
//   Impl          GL objects: programs, mesh and texture caches, UI batcher, post target
//   DrawFrame     cameras (from the camera registry) → meshes (opaque, outlines, transparent)
//                 → world canvases → post pass; then overlay canvases and ImGui panels
//   Gather        the camera's mesh draws: frustum-culled by world bounds, grouped into runs of
//                 one mesh, each run drawn instanced from one per-frame instance buffer
//   UI batching   quads (images, glyphs) in one stream, broken at texture changes and masks
//   ReadPixels / SaveScreenshot

#include "Font.h"
#include "GlUtil.h"
#include "ProgramCache.h"
#include "Shaders.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Renderer.h>
#include <Engine/Render/Sprites.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/ImGuiLayer.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <stb_image_write.h>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace Engine::Render {
namespace {

// Index 0 and 1 of the font arrays. A missing bold file makes bold text use the regular face; a
// missing regular file leaves regular text undrawn.
constexpr const char* RegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Outline widths are authored for a screen 1080 pixels wide.
constexpr float OutlineReferenceWidth = 1080.f;

// The vertex of images, glyphs and ImGui panels alike. MakeUiArrays describes this layout to GL as
// attributes 0 to 2, so a changed field needs a change there.
struct UiVertex {
    Vector3 position;
    Vector2 uv;
    std::uint32_t color;
};

// Red goes in the lowest byte, which on a little-endian machine is the byte order r, g, b, a that
// the colour attribute reads. (1, 0.5, 0, 1) becomes 0xFF0080FF; values outside 0..1 are clamped
// first.
std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(Math::Clamp01(v) * 255.f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// GL copy of one mesh. `version` is the mesh version last uploaded, and `owner` shows when the
// mesh has gone or its address belongs to another one. It has no destructor: Impl::Release must
// free the names before an entry is dropped.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Mesh> owner;
    Vector3 centre{0.f}, extents{0.f}; // local bounds of the vertices
};

// Vertex attribute locations: the mesh's own, then one instance's values (divisor 1).
constexpr GLuint InstanceFirstAttribute = 3; // 3..6 the full transform's columns
// Together with the mesh's own 0..2 this takes 13 locations, within the 16 that GL 3.3 and GLES
// 3.0 guarantee.
constexpr GLuint InstanceAttributes = 10;    // 3..12

// One lit draw's values, read per instance: the same numbers the shader took as uniforms.
struct LitInstance {
    // 30 floats without gaps, 120 bytes per instance. PointInstances finds the fields by offsetof,
    // and the attribute sizes there must match these arrays.
    float modelViewProj[16];
    float normalMatrix[9];
    float color[4];
    float lit;
};

// One outline draw's values.
struct OutlineInstance {
    // 37 floats, 148 bytes per instance. The two matrices and the colour fill other locations than
    // in LitInstance, so the attributes are pointed again for each run.
    float modelViewProj[16];
    float normalToClip[16];
    float color[4];
    float width;
};

// One sprite's texture with the version of the pixels it was made from; SpriteTexture makes it
// again when the two differ.
struct GpuTexture {
    GLuint texture = 0;
    std::uint64_t version = 0;
};

// One sub-mesh of one renderer, for one camera. The raw pointers lead into the scene and the mesh
// cache, so a draw is good only until the next Gather or SweepMeshes.
struct MeshDraw {
    const MeshRenderer* renderer;
    const GpuMesh* gpu;
    SubMesh sub;
    const Material* material;
    float distance; // from the eye to the object's position: transparent draws go far to near by it
    // From the eye to the farthest corner of the world bounds. Opaque draws go near to far by it:
    // a room's floor and walls, around everything else, then come last, whatever their centre.
    float farthest;
    float groupDistance; // the nearest `farthest` of the same mesh part (opaque and outlines)
    std::uint32_t order; // gathered order: ties resolve the same way in every run
    std::uint32_t group; // the first gathered order of the same mesh part
    Matrix4 modelViewProj;
    glm::mat3 normal;
};

// The six planes of a view-projection's frustum (a·x + b·y + c·z + d ≥ 0 inside), the
// side planes widened by `marginX`, `marginY` in normalised device units.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m, float marginX = 0.f, float marginY = 0.f) {
    // GLM stores columns, m[column][row], so a row has to be picked from four columns. A row's dot
    // product with a point is one clip coordinate of that point.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
    // Inside means -w <= x <= w, so w + x and w - x must not be negative. A marginX of 0.1 lets x
    // reach 1.1 w; near and far get no margin.
    return {w * (1.f + marginX) + x,
            w * (1.f + marginX) - x,
            w * (1.f + marginY) + y,
            w * (1.f + marginY) - y,
            w + z,
            w - z};
}

// Whether a world box (centre, half extents) lies wholly outside one of the planes.
bool OutsideFrustum(const std::array<Vector4, 6>& planes, const Vector3& centre, const Vector3& extents) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // How far the box extends along the plane's normal. With normal (1,0,0), d 0, centre x -2
        // and extent 3 the sum is 1, so part of the box is inside. The planes need no unit length,
        // as both terms scale alike.
        const float reach = std::abs(n.x) * extents.x + std::abs(n.y) * extents.y + std::abs(n.z) * extents.z;
        if (glm::dot(n, centre) + p.w + reach < 0.f)
            return true;
    }
    // A box beside a corner of the frustum can get here while out of view. That costs a draw but
    // loses nothing visible.
    return false;
}

// `rgba` holds tightly packed rows, or is null to reserve storage alone, as the post target does.
// The new texture stays bound to the active unit, and the caller owns it.
GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool linear) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// A glyph atlas: signed distances, one byte a texel, which the UI shader reads
// from the red channel (an R8 texture: GL 3.3, GLES 3 and WebGL 2 all have it).
GLuint MakeDistanceTexture(const Font& font) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are one byte a texel, so a width that is no multiple of 4 would be read askew with GL's
    // default alignment of 4, which is set again after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.AtlasPixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// The regular and the bold face, read from their files; a null font carries its reason.
struct LoadedFonts {
    std::unique_ptr<Font> fonts[2];
    std::string errors[2];
};

// Reads files and makes no GL call itself, so it can run on the worker thread; the atlas textures
// are made later in Impl::Build, where the context is current.
LoadedFonts LoadFonts() {
    LoadedFonts loaded;
    const char* paths[2] = {RegularFontPath, BoldFontPath};
    for (int i = 0; i < 2; ++i)
        loaded.fonts[i] = Font::Load(paths[i], loaded.errors[i]);
    return loaded;
}

} // namespace

// Fonts being read on a worker thread while the window and its GL context are made.
class Renderer::FontLoading {
public:
#if defined(__EMSCRIPTEN__)
    LoadedFonts Take() {
        return LoadFonts();
    } // no threads in the page: read when needed
#else
    // The worker alone touches _loaded until it is joined, so no lock is needed.
    FontLoading() : _worker([this] { _loaded = LoadFonts(); }) {}
    ~FontLoading() {
        // Reached with a running worker when the fonts were never taken. Destroying a joinable
        // std::thread would end the process.
        if (_worker.joinable())
            _worker.join();
    }
    // Blocks until both files are read. It may be called once: a second join on the same thread
    // throws.
    LoadedFonts Take() {
        _worker.join();
        return std::move(_loaded);
    }

private:
    LoadedFonts _loaded;
    std::thread _worker; // last: it starts once the result it writes exists
#endif
};

class Renderer::Impl {
public:
    // Chooses the version prefix for each program, including those built later on first use.
    bool gles = false;
    Gl::ProgramCache programs;
    // Uniform locations are filled after the program has linked and mean nothing while `program`
    // is 0.
    struct {
        GLuint program = 0;
        GLint toLight, sun, sky, ground;
    } lit;
    struct {
        GLuint program = 0;
        GLint viewport;
    } outline;
    struct {
        GLuint program = 0;
        GLint viewProj, texture, alphaClip, distanceField, spread;
    } ui;
    struct {
        GLuint program = 0;
        GLint scene, texel, smooth, grain, grainResponse, time;
    } post;

    // White stands in wherever a quad has no picture, so plain colour and textures go through one
    // shader. The empty vertex array is for the post pass: a core profile draws nothing without
    // one bound.
    GLuint whiteTexture = 0, emptyVao = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    // How many quads uiIbo has indices for; Flush enlarges it when a batch is bigger.
    std::size_t uiIndexQuads = 0;
    GLuint imguiVao = 0, imguiVbo = 0, imguiIbo = 0, imguiFont = 0;
    // Index 0 is the regular face, 1 the bold one; fontTextures and frameTexts use the same
    // numbers.
    std::unique_ptr<Font> fonts[2];
    GLuint fontTextures[2] = {0, 0};
    bool fontWarned = false;
    // Draws keep pointers to these values. An unordered_map leaves its elements in place when it
    // grows, so uploading more meshes during Gather does not disturb them; erasing does.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    GLuint instanceVbo = 0;
    std::size_t outlineBase = 0; // bytes: where the outline values start in the instance buffer
    // Keyed by the address of the pixels that Sprites::Find returns.
    std::unordered_map<const SpritePixels*, GpuTexture> sprites;
    GLuint postFbo = 0, postColor = 0, postDepth = 0;
    int postWidth = 0, postHeight = 0;
    std::uint64_t frames = 0;

    // Per frame, reused.
    std::vector<MeshDraw> opaque, outlines, transparent;
    std::vector<LitInstance> litInstances;
    std::vector<OutlineInstance> outlineInstances;
    std::vector<UiVertex> uiVertices;
    std::vector<GlyphQuad> glyphs;
    std::vector<Camera*> cameras;
    std::vector<UiVertex> immediateVertices;
    // Texture and alpha clip of the quads waiting in uiVertices. They apply to the whole batch, so
    // a change must go through UseTexture, which draws the waiting quads first.
    GLuint batchTexture = 0;
    float batchAlphaClip = 0.f;
    // Number of masks now open, which is also the stencil value inside the innermost one.
    int maskDepth = 0;
    // Points at the renderer's counters during DrawFrame and is null otherwise, so the drawing
    // methods must not be called outside it.
    FrameStats* stats = nullptr;

    ~Impl() {
        // The last frame is drawn whole before the drawing goes: after an offscreen frame
        // nothing else waits for it, and the process may end right after.
        glFinish();
        for (auto& [_, g] : meshes)
            Release(g);
        for (auto& [_, t] : sprites)
            glDeleteTextures(1, &t.texture);
        GLuint textures[] = {whiteTexture, fontTextures[0], fontTextures[1], imguiFont, postColor};
        // GL ignores the name 0 here, so textures, arrays and buffers that were never made need no
        // test. The context has to be current still.
        glDeleteTextures(5, textures);
        GLuint vaos[] = {emptyVao, uiVao, imguiVao};
        glDeleteVertexArrays(3, vaos);
        GLuint buffers[] = {uiVbo, uiIbo, imguiVbo, imguiIbo, instanceVbo};
        glDeleteBuffers(5, buffers);
        if (postFbo)
            glDeleteFramebuffers(1, &postFbo);
        if (postDepth)
            glDeleteRenderbuffers(1, &postDepth);
        for (GLuint p : {lit.program, outline.program, ui.program, post.program})
            if (p)
                glDeleteProgram(p);
    }

    // Resetting the entry also forgets version, owner and bounds, so a following Upload starts
    // afresh.
    static void Release(GpuMesh& g) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        g = {};
    }

    // Builds what the UI needs and leaves the mesh and post programs to their first use. On false
    // the caller destroys this Impl, and the destructor frees whatever had been made.
    bool Build(bool isGles, const std::string& programCacheFolder, FontLoading* fontsLoading,
               std::string& error) {
        gles = isGles;
        programs = Gl::ProgramCache(programCacheFolder);
        std::string e;
        ui.program = programs.Build("ui", Shaders::UiVertex, Shaders::UiFragment, gles, e);
        if (!ui.program)
            return error = "UI " + e, false;
        auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        ui.viewProj = u(ui.program, "uViewProj");
        ui.texture = u(ui.program, "uTexture");
        ui.alphaClip = u(ui.program, "uAlphaClip");
        ui.distanceField = u(ui.program, "uDistanceField");
        ui.spread = u(ui.program, "uSpread");

        const std::uint8_t white[4] = {255, 255, 255, 255};
        whiteTexture = MakeTexture(1, 1, white, true);
        glGenVertexArrays(1, &emptyVao);
        glGenBuffers(1, &instanceVbo);
        MakeUiArrays(uiVao, uiVbo, uiIbo);
        MakeUiArrays(imguiVao, imguiVbo, imguiIbo);

        // Waits for the worker if StartLoading began one, otherwise reads the files now.
        LoadedFonts loaded = fontsLoading ? fontsLoading->Take() : LoadFonts();
        for (int i = 0; i < 2; ++i) {
            fonts[i] = std::move(loaded.fonts[i]);
            // A missing face is logged and not fatal: the renderer starts, and text in that face
            // is left out or falls back.
            if (!fonts[i]) {
                Log::Error("Text will not be drawn: " + loaded.errors[i]);
                continue;
            }
            fontTextures[i] = MakeDistanceTexture(*fonts[i]);
            // The texture was just made from the complete atlas, so the changes recorded so far
            // must not be sent again.
            fonts[i]->AtlasUploaded();
        }
        // glUniform writes to the program in use. The spread is a constant and stays in the
        // program, so no draw has to set it again.
        glUseProgram(ui.program);
        glUniform1f(ui.spread, Font::DistanceSpread);
        glUseProgram(0);
        // GL keeps an error until it is asked for, so this one check covers the calls above. It
        // also has to come before ReleaseCompiler, which does nothing while an error is pending.
        if (GLenum err = glGetError(); err != GL_NO_ERROR)
            return error = "GL error " + std::to_string(err) + " while setting up the renderer", false;
        Gl::ReleaseCompiler();
        return true;
    }

    static void MakeUiArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The index buffer binding belongs to the vertex array, so binding the array later brings
        // it along. The GL_ARRAY_BUFFER binding does not, which is why users bind the vertex
        // buffer again before filling it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        // GL_TRUE turns the four bytes of Pack back into 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);
    }

    // The scene's programs are compiled when a frame first draws a mesh or a
    // post pass, so a start whose first frames are UI alone (the loading screen)
    // compiles only the UI program. A program that fails logs once and its
    // draws are left out.
    enum class Lazy { NotBuilt, Built, Failed };
    Lazy meshPrograms = Lazy::NotBuilt, postProgram = Lazy::NotBuilt;

    // Runs `build` at most once: both outcomes are remembered, so a broken shader costs one log
    // line and not a compile every frame. True means the program can be used.
    bool LazyBuilt(Lazy& state, const char* what, const std::function<bool(std::string&)>& build) {
        if (state == Lazy::NotBuilt) {
            std::string e;
            state = build(e) ? Lazy::Built : Lazy::Failed;
            Gl::ReleaseCompiler();
            if (state == Lazy::Failed)
                Log::Error(std::string("The ") + what +
                           " program does not build, so nothing is drawn with it: " + e);
        }
        return state == Lazy::Built;
    }

    bool MeshProgramsReady() {
        return LazyBuilt(meshPrograms, "mesh", [this](std::string& e) {
            lit.program = programs.Build("lit", Shaders::LitVertex, Shaders::LitFragment, gles, e);
            if (!lit.program)
                return e = "lit " + e, false;
            // One state covers both programs, so an outline shader that fails leaves out the plain
            // meshes too. The lit program then stays until the destructor deletes it.
            outline.program =
                programs.Build("outline", Shaders::OutlineVertex, Shaders::OutlineFragment, gles, e);
            if (!outline.program)
                return e = "outline " + e, false;
            auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
            lit.toLight = u(lit.program, "uToLight");
            lit.sun = u(lit.program, "uSun");
            lit.sky = u(lit.program, "uSky");
            lit.ground = u(lit.program, "uGround");
            outline.viewport = u(outline.program, "uViewport");
            return true;
        });
    }

    bool PostProgramReady() {
        return LazyBuilt(postProgram, "post-processing", [this](std::string& e) {
            post.program = programs.Build("post", Shaders::PostVertex, Shaders::PostFragment, gles, e);
            if (!post.program)
                return false;
            auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
            post.scene = u(post.program, "uScene");
            post.texel = u(post.program, "uTexel");
            post.smooth = u(post.program, "uSmooth");
            post.grain = u(post.program, "uGrain");
            post.grainResponse = u(post.program, "uGrainResponse");
            post.time = u(post.program, "uTime");
            return true;
        });
    }

    // Meshes -----------------------------------------------------------------

    const GpuMesh* Upload(const MeshPtr& mesh) {
        // Creates an empty entry on first sight. The returned pointer stays good until the entry
        // is erased.
        GpuMesh& g = meshes[mesh.get()];
        // An expired owner locks to null, which differs from `mesh`, so buffers of a dead mesh at
        // the same address are not taken for this one's.
        if (g.vao && g.owner.lock() != mesh)
            Release(g); // the address was reused by another mesh
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            g.owner = mesh;
            glBindVertexArray(g.vao);
            // Divisor 1 moves these attributes on once per instance. Their pointers are set for
            // each run by PointInstances, as all meshes share one instance buffer.
            for (GLuint a = InstanceFirstAttribute; a < InstanceFirstAttribute + InstanceAttributes; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            glBindVertexArray(0);
        }
        // Later frames normally end here. A change to the vertices or indices shows up only once
        // the mesh's version has changed.
        if (g.version == mesh->Version())
            return &g;
        // Interleaved: position, normal, smoothed normal (the outline pushes along it, so
        // split corners of a box do not open gaps in the band).
        struct Key {
            std::int64_t x, y, z;
            bool operator==(const Key&) const = default;
        };
        struct KeyHash {
            std::size_t operator()(const Key& k) const {
                return std::hash<std::int64_t>()(k.x * 73856093 ^ k.y * 19349663 ^ k.z * 83492791);
            }
        };
        // Sum of the normals of the vertices at one place, whatever triangle they belong to;
        // normalised further down.
        std::unordered_map<Key, Vector3, KeyHash> smooth;
        auto keyOf = [](Vector3 p) {
            // Rounds to steps of 0.0001 units, so that tiny differences do not split a corner:
            // 0.50001 and 0.50004 both become 5000.
            return Key{std::llround(p.x * 1e4f), std::llround(p.y * 1e4f), std::llround(p.z * 1e4f)};
        };
        Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const Vertex& v : mesh->vertices) {
            smooth[keyOf(v.position)] += v.normal;
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Without vertices lo and hi still hold their starting extremes, which would give
        // meaningless extents.
        g.centre = mesh->vertices.empty() ? Vector3(0.f) : (lo + hi) * 0.5f;
        g.extents = mesh->vertices.empty() ? Vector3(0.f) : (hi - lo) * 0.5f;
        std::vector<float> data;
        data.reserve(mesh->vertices.size() * 9);
        for (const Vertex& v : mesh->vertices) {
            // At a box corner the face normals (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1),
            // about 0.58 on each axis, and the three split vertices get that same direction.
            const Vector3 s = Math::Normalized(smooth[keyOf(v.position)]);
            data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                     v.normal.z, s.x, s.y, s.z});
        }
        // Bound before the index buffer, so that GL records that buffer in this array and not in
        // whichever was bound last.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        // 36 bytes a vertex, with position at 0, normal at 12 and smoothed normal at 24; the
        // loop's a * 3 floats gives these offsets.
        const GLsizei stride = 9 * sizeof(float);
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(
                a, 3, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(a * 3 * sizeof(float))));
        }
        glBindVertexArray(0);
        g.version = mesh->Version();
        return &g;
    }

    // Frees the buffers of meshes that no longer exist. It must not run between Gather and the end
    // of drawing, since the draws point into this map.
    void SweepMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The camera's draws: what lies outside its frustum is left out (an outlined mesh only
    // when its band too would be off the screen); opaque draws and outlines go in runs of one
    // mesh part, the runs near to far by their nearest draw; transparent ones far to near.
    void Gather(World& world, const Camera& camera, const Matrix4& viewProj, int width, int height) {
        // clear() keeps the capacity, so a steady scene stops allocating for its lists after the
        // first frames.
        opaque.clear();
        outlines.clear();
        transparent.clear();
        const auto* registry = world.FindExtension<MeshRendererRegistry>();
        if (!registry)
            return;
        const Vector3 eye = camera.GetTransform().Position();
        const std::array<Vector4, 6> planes = FrustumPlanes(viewProj);
        // The screen is 2 units wide in normalised device coordinates, so a pixel is 2 / width: at
        // 1080 pixels a band of 5.4 widens the frustum by 0.01.
        const float pixelsToNdcX = 2.f / static_cast<float>(width),
                    pixelsToNdcY = 2.f / static_cast<float>(height);
        std::uint32_t order = 0;
        for (const MeshRenderer* r : registry->renderers) {
            const MeshPtr& mesh = r->GetMesh();
            const auto& materials = r->SharedMaterials();
            if (!mesh || mesh->indices.empty() || materials.empty() || !r->IsActiveAndEnabled())
                continue;
            const GpuMesh* gpu = Upload(mesh);
            const Matrix4& m = r->GetTransform().LocalToWorldMatrix();
            const Vector3 centre(m * Vector4(gpu->centre, 1.f));
            const glm::mat3 axes(m);
            // Half size of the upright world box around the turned local box. Extents (1,2,3)
            // turned a quarter round Y become (3,2,1). It can be larger than the mesh but not
            // smaller.
            const Vector3 extents = glm::abs(axes[0]) * gpu->extents.x + glm::abs(axes[1]) * gpu->extents.y +
                                    glm::abs(axes[2]) * gpu->extents.z;
            float band = 0.f; // the widest outline band, in pixels
            for (const MaterialPtr& mp : materials)
                if (mp && mp->HasOutline())
                    band = std::max(band, OutlinePixels(*mp, width));
            const bool outside =
                band > 0.f ? OutsideFrustum(FrustumPlanes(viewProj, band * pixelsToNdcX, band * pixelsToNdcY),
                                            centre, extents)
                           : OutsideFrustum(planes, centre, extents);
            if (outside) {
                stats->culled++;
                continue;
            }
            MeshDraw d{};
            d.renderer = r;
            d.gpu = gpu;
            d.distance = SortKey(Math::Distance(eye, r->GetTransform().Position()));
            // |eye - centre| + extents is the offset to the corner farthest away: eye at 0, centre
            // x 3 and extent 1 give 4 along that axis.
            d.farthest = SortKey(glm::length(glm::abs(eye - centre) + extents));
            d.modelViewProj = viewProj * m;
            // The inverse transpose keeps normals square to the surface under uneven scale.
            d.normal = glm::transpose(glm::inverse(axes));
            for (std::size_t s = 0; s < mesh->SubMeshCount(); ++s) {
                // Sub-meshes beyond the material list use its last entry: four sub-meshes with two
                // materials take 0, 1, 1, 1. A null material leaves its part undrawn.
                const Material* mat = materials[std::min(s, materials.size() - 1)].get();
                if (!mat)
                    continue;
                d.sub = mesh->GetSubMesh(s);
                d.material = mat;
                d.order = order++;
                (mat->transparent ? transparent : opaque).push_back(d);
                // The outline is an extra draw next to the lit one. DrawMeshes relies on that when
                // it stops early on empty opaque and transparent lists.
                if (mat->HasOutline())
                    outlines.push_back(d);
            }
        }
        Group(opaque);
        Group(outlines);
        // Not grouped by mesh, because blending needs far surfaces first. The stable sort keeps
        // the gathered order for equal distances, so they do not flicker between frames.
        std::stable_sort(transparent.begin(), transparent.end(), [](const MeshDraw& a, const MeshDraw& b) {
            if (a.material->renderQueue != b.material->renderQueue)
                return a.material->renderQueue < b.material->renderQueue;
            return a.distance > b.distance;
        });
    }

    // A distance to sort by: not a number (a transform gone wrong) sorts last, as std::sort
    // needs every key comparable.
    static float SortKey(float distance) {
        return std::isnan(distance) ? std::numeric_limits<float>::max() : distance;
    }

    // Scales with the screen, so a band keeps its share of the picture: width 4 is 4 pixels at
    // 1080 and 8 at 2160.
    static float OutlinePixels(const Material& m, int width) {
        return m.outlineWidth * static_cast<float>(width) / OutlineReferenceWidth;
    }

    // Sorts draws into runs of one mesh part (so a run is one instanced draw), the runs near
    // to far by their nearest draw's `farthest` (what is hidden behind a nearer surface fails
    // the depth test before it is shaded: in the classroom a third fewer fragments pass it
    // than in order of the objects' positions), each run near to far inside. Ties keep the
    // gathered order, so every run of a scene draws alike. In place: nothing allocated.
    static void Group(std::vector<MeshDraw>& list) {
        // The material counts only by its queue. Colours travel with the instance, so the same
        // mesh in different colours still makes one run.
        auto part = [](const MeshDraw& d) {
            return std::tuple(d.material->renderQueue, d.gpu, d.sub.indexStart, d.sub.indexCount);
        };
        // First sort: brings equal parts together, with the nearest draw at the head of its run.
        std::sort(list.begin(), list.end(), [&](const MeshDraw& a, const MeshDraw& b) {
            const auto pa = part(a), pb = part(b);
            return pa != pb ? pa < pb : std::tie(a.farthest, a.order) < std::tie(b.farthest, b.order);
        });
        for (std::size_t i = 0; i < list.size();) {
            std::size_t end = i + 1;
            std::uint32_t first = list[i].order;
            for (; end < list.size() && part(list[end]) == part(list[i]); ++end)
                first = std::min(first, list[end].order);
            // Gives the members of a run common keys, so that the second sort moves the run as a
            // block.
            for (std::size_t k = i; k < end; ++k) {
                list[k].groupDistance = list[i].farthest; // the run's nearest
                list[k].group = first;
            }
            i = end;
        }
        // Second sort: orders the runs. Part A at 2 and 9 with part B at 5 comes out as A2, A9,
        // B5. `group` keeps two parts whose nearest draws are equally far from mixing.
        std::sort(list.begin(), list.end(), [](const MeshDraw& a, const MeshDraw& b) {
            return std::tie(a.material->renderQueue, a.groupDistance, a.group, a.farthest, a.order) <
                   std::tie(b.material->renderQueue, b.groupDistance, b.group, b.farthest, b.order);
        });
    }

    // Queue and material are left out: neighbours that share a mesh part can go in one draw call,
    // and its instances are still drawn in list order.
    static bool SameRun(const MeshDraw& a, const MeshDraw& b) {
        return a.gpu == b.gpu && a.sub.indexStart == b.sub.indexStart && a.sub.indexCount == b.sub.indexCount;
    }

    static void CopyColor(const Color& c, float* out) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    }

    // The instance values of every draw of the three lists, in drawing order, into one buffer:
    // the lit values of the opaque then the transparent draws, then the outlines'.
    void UploadInstances(const Matrix4& viewProj, int width) {
        // Instance numbers follow from the order of pushing here, and drawRuns counts on it:
        // opaque from 0, transparent from opaque.size(), outlines from 0 in their own part.
        litInstances.clear();
        outlineInstances.clear();
        auto lit = [&](const MeshDraw& d) {
            LitInstance& i = litInstances.emplace_back();
            std::copy_n(glm::value_ptr(d.modelViewProj), 16, i.modelViewProj);
            std::copy_n(glm::value_ptr(d.normal), 9, i.normalMatrix);
            CopyColor(d.material->color, i.color);
            i.lit = d.material->lit ? 1.f : 0.f;
        };
        for (const MeshDraw& d : opaque)
            lit(d);
        for (const MeshDraw& d : transparent)
            lit(d);
        for (const MeshDraw& d : outlines) {
            OutlineInstance& i = outlineInstances.emplace_back();
            std::copy_n(glm::value_ptr(d.modelViewProj), 16, i.modelViewProj);
            // Takes a local normal through the normal matrix and on into clip space, so the
            // outline shader has its direction on the screen from one matrix.
            const Matrix4 normalToClip = viewProj * Matrix4(d.normal);
            std::copy_n(glm::value_ptr(normalToClip), 16, i.normalToClip);
            CopyColor(d.material->outlineColor, i.color);
            i.width = OutlinePixels(*d.material, width);
        }
        const std::size_t litBytes = litInstances.size() * sizeof(LitInstance);
        const std::size_t outlineBytes = outlineInstances.size() * sizeof(OutlineInstance);
        // The outlines start right behind the lit values: ten lit instances of 120 bytes put them
        // at byte 1200.
        outlineBase = litBytes;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Passing no data gives the buffer new storage, so the driver need not wait for draws of
        // an earlier camera or frame that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(litBytes + outlineBytes), nullptr,
                     GL_STREAM_DRAW);
        if (litBytes)
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(litBytes), litInstances.data());
        if (outlineBytes)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(litBytes),
                            static_cast<GLsizeiptr>(outlineBytes), outlineInstances.data());
    }

    // Points the bound mesh's instance attributes at instance `first` of the lit or the outline
    // values. Every instance attribute is pointed somewhere valid, used by the program or not.
    void PointInstances(bool outlinePass, std::size_t first) const {
        auto at = [](std::size_t bytes) {
            return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bytes));
        };
        // A matrix attribute takes one location per column, so it is set as `count` vectors of
        // `size` floats one behind the other.
        auto columns = [&](GLuint location, int count, GLint size, GLsizei stride, std::size_t bytes) {
            for (int c = 0; c < count; ++c)
                glVertexAttribPointer(location + static_cast<GLuint>(c), size, GL_FLOAT, GL_FALSE, stride,
                                      at(bytes + static_cast<std::size_t>(c * size) * sizeof(float)));
        };
        if (!outlinePass) {
            const GLsizei stride = sizeof(LitInstance);
            const std::size_t base = first * sizeof(LitInstance);
            // Locations 3 to 6 hold the matrix, 7 to 9 the three normal columns and 10 the colour;
            // they must agree with the lit shader.
            columns(3, 4, 4, stride, base + offsetof(LitInstance, modelViewProj));
            columns(7, 3, 3, stride, base + offsetof(LitInstance, normalMatrix));
            columns(10, 1, 4, stride, base + offsetof(LitInstance, color));
            columns(11, 2, 1, stride, base + offsetof(LitInstance, lit)); // 12 is the outline's only
            return;
        }
        const GLsizei stride = sizeof(OutlineInstance);
        const std::size_t base = outlineBase + first * sizeof(OutlineInstance);
        columns(3, 4, 4, stride, base + offsetof(OutlineInstance, modelViewProj));
        // Four columns here, so this matrix runs from 7 to 10 and pushes the colour to 11 and the
        // width to 12.
        columns(7, 4, 4, stride, base + offsetof(OutlineInstance, normalToClip));
        columns(11, 1, 4, stride, base + offsetof(OutlineInstance, color));
        columns(12, 1, 1, stride, base + offsetof(OutlineInstance, width));
    }

    void DrawMeshes(const Matrix4& viewProj, const Lighting& lighting, int width) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        // Meshes wind clockwise seen from outside, as FixWinding leaves them, while GL's default
        // front is counter-clockwise.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Readiness is asked last, so a frame without meshes does not compile their programs. The
        // state above is set even then.
        if ((opaque.empty() && transparent.empty()) || !MeshProgramsReady())
            return;
        UploadInstances(viewProj, width);

        // Each run of draws of one mesh part as one instanced draw; `first` is the list's first
        // instance in its part of the instance buffer.
        auto drawRuns = [&](const std::vector<MeshDraw>& list, bool outlinePass, std::size_t first) {
            const GpuMesh* bound = nullptr;
            for (std::size_t i = 0; i < list.size();) {
                // Takes in the following draws of the same part. The lists were sorted for this;
                // an unsorted one would draw correctly in more calls.
                std::size_t end = i + 1;
                while (end < list.size() && SameRun(list[i], list[end]))
                    ++end;
                const MeshDraw& d = list[i];
                if (d.gpu != bound) {
                    glBindVertexArray(d.gpu->vao);
                    bound = d.gpu;
                }
                // GL 3.3 and GLES 3.0 cannot start an instanced draw at a later instance, so the
                // attributes are moved instead. The pointers take the buffer bound to
                // GL_ARRAY_BUFFER, which UploadInstances left bound; binding a vertex array does
                // not change that.
                PointInstances(outlinePass, first + i);
                const GLsizei count = static_cast<GLsizei>(end - i);
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.sub.indexCount), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(static_cast<std::uintptr_t>(
                                            d.sub.indexStart * sizeof(std::uint32_t))),
                                        count);
                stats->drawCalls++;
                stats->instances += count;
                stats->triangles += static_cast<int>(d.sub.indexCount / 3) * count;
                i = end;
            }
        };

        glUseProgram(lit.program);
        // `direction` is the way the light travels; the shader gets the way back to it.
        const Vector3 toLight = -Math::Normalized(lighting.direction);
        glUniform3f(lit.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(lit.sun, lighting.sun.r, lighting.sun.g, lighting.sun.b);
        glUniform3f(lit.sky, lighting.skyAmbient.r, lighting.skyAmbient.g, lighting.skyAmbient.b);
        glUniform3f(lit.ground, lighting.groundAmbient.r, lighting.groundAmbient.g, lighting.groundAmbient.b);
        drawRuns(opaque, false, 0);

        if (!outlines.empty()) {
            glUseProgram(outline.program);
            // Read from GL because it may be the screen's viewport or the post target's.
            int viewport[4];
            glGetIntegerv(GL_VIEWPORT, viewport);
            glUniform2f(outline.viewport, static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
            // With front faces culled, what remains of the widened mesh is its far side. The
            // opaque mesh already in the depth buffer covers the middle, and a band is left round
            // the silhouette.
            glCullFace(GL_FRONT);
            drawRuns(outlines, true, 0);
            glCullFace(GL_BACK);
            glUseProgram(lit.program);
        }

        if (!transparent.empty()) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over an opaque 1 gives
            // 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still hidden by opaque ones, but writing no depth keeps
            // them from hiding one another.
            glDepthMask(GL_FALSE);
            // Their instances lie behind the opaque ones in the buffer, hence the offset.
            drawRuns(transparent, false, opaque.size());
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
    }

    // UI -----------------------------------------------------------------------

    GLuint SpriteTexture(const std::string& name) {
        const SpritePixels* pixels = Sprites::Find(name);
        // A name without usable pixels is drawn as a plain rectangle in the image's colour.
        if (!pixels || pixels->width <= 0 || pixels->height <= 0)
            return whiteTexture;
        GpuTexture& t = sprites[pixels];
        // Uploads on first use, and again when the sprite's pixels have a new version.
        if (!t.texture || t.version != pixels->version) {
            if (t.texture)
                glDeleteTextures(1, &t.texture);
            t.texture = MakeTexture(pixels->width, pixels->height, pixels->rgba.data(), true);
            t.version = pixels->version;
        }
        return t.texture;
    }

    // Sets the state that DrawCanvas and Flush count on, and starts an empty batch without masks.
    // One call serves a series of canvases as long as nothing else changes program, vertex array
    // or array buffer in between.
    void BeginUi(const Matrix4& viewProj, bool depthTest) {
        glUseProgram(ui.program);
        glUniformMatrix4fv(ui.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(ui.texture, 0);
        glUniform1f(ui.alphaClip, 0.f);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        batchTexture = whiteTexture;
        batchAlphaClip = 0.f;
        maskDepth = 0;
        glDisable(GL_STENCIL_TEST);
    }

    // Draws the waiting quads as one call and empties the batch. It has to run before any state
    // they depend on changes: texture, stencil, colour mask or projection.
    void Flush() {
        if (uiVertices.empty())
            return;
        const std::size_t quads = uiVertices.size() / 4;
        if (quads > uiIndexQuads) {
            // Starts at 256 quads and doubles: a first batch of 300 makes indices for 512. The
            // pattern is the same for all quads, so the buffer is refilled only when it grows.
            std::size_t capacity = std::max<std::size_t>(256, uiIndexQuads * 2);
            while (capacity < quads)
                capacity *= 2;
            std::vector<std::uint32_t> indices;
            indices.reserve(capacity * 6);
            // Four vertices and two triangles a quad; quad 1 uses 4, 5, 6 and 4, 6, 7.
            for (std::uint32_t q = 0; q < capacity; ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                         GL_STATIC_DRAW);
            uiIndexQuads = capacity;
        }
        // Bound here and not in UseTexture, because making a sprite texture or uploading glyphs
        // binds other textures in between.
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glUniform1f(ui.alphaClip, batchAlphaClip);
        // The atlases hold distances and not colours, so the shader has to treat them differently;
        // comparing the texture names saves a flag in the batch.
        const bool glyphs = batchTexture == fontTextures[0] || batchTexture == fontTextures[1];
        glUniform1f(ui.distanceField, glyphs ? 1.f : 0.f);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                     uiVertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        stats->drawCalls++;
        stats->uiQuads += static_cast<int>(quads);
        uiVertices.clear();
    }

    void UseTexture(GLuint texture, float alphaClip) {
        if (texture != batchTexture || alphaClip != batchAlphaClip) {
            Flush();
            batchTexture = texture;
            batchAlphaClip = alphaClip;
        }
    }

    // Corners in local units (lower-left, upper-left, upper-right, lower-right), uv likewise.
    void Quad(const Matrix4& m, const std::array<Vector2, 4>& local, const std::array<Vector2, 4>& uv,
              std::uint32_t color) {
        // Corners are transformed here and not in the shader, so quads of differently placed
        // objects can share a draw call.
        for (int i = 0; i < 4; ++i)
            uiVertices.push_back({Vector3(m * Vector4(local[i], 0.f, 1.f)), uv[i], color});
    }

    void AddImage(const UI::Image& image, float alpha, float alphaClip = 0.f) {
        const UI::RectTransform& rect = image.GetRectTransform();
        const Rect r = rect.GetRect();
        const Matrix4& m = image.GetTransform().LocalToWorldMatrix();
        Color c = image.GetColor();
        c.a *= alpha;
        const std::uint32_t color = Pack(c);
        // Tests the packed byte, so an alpha too small to round up to 1/255 counts as nothing as
        // well.
        if ((color >> 24) == 0)
            return; // blends to what is under it: a full-screen blocker or a faded-out picture costs nothing
        UseTexture(image.Sprite().empty() ? whiteTexture : SpriteTexture(image.Sprite()), alphaClip);
        const float fill = image.FillAmount();
        // Maps the unit square, with v upwards, onto the rectangle. The fill methods below cut in
        // these units and use them for position and texture alike, so a partly filled picture is
        // uncovered and not squeezed.
        auto point = [&](float u, float v) { return Vector2(r.x + u * r.width, r.y + v * r.height); };
        auto tex = [](float u, float v) { return Vector2(u, 1.f - v); }; // sprite rows run from the top
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        switch (image.GetFillMethod()) {
        case UI::FillMethod::None:
            break;
        case UI::FillMethod::Vertical:
            // Keeps the part next to the origin: a fill of 0.25 from the top leaves v from 0.75 to
            // 1, from the bottom 0 to 0.25.
            if (image.GetFillOrigin() == UI::FillOrigin::Top)
                v0 = 1.f - fill;
            else
                v1 = fill;
            break;
        case UI::FillMethod::Horizontal:
            if (image.GetFillOrigin() == UI::FillOrigin::Right)
                u0 = 1.f - fill;
            else
                u1 = fill;
            break;
        case UI::FillMethod::Radial360: {
            if (fill <= 0.f)
                return;
            // A fan from the centre, clockwise from the origin side, as quads with a doubled corner.
            const float start = image.GetFillOrigin() == UI::FillOrigin::Bottom ? -0.5f * Math::Pi
                                : image.GetFillOrigin() == UI::FillOrigin::Top  ? 0.5f * Math::Pi
                                : image.GetFillOrigin() == UI::FillOrigin::Left ? Math::Pi
                                                                                : 0.f;
            // A full turn takes 48 steps of 7.5 degrees, a quarter takes 12; at least one for tiny
            // fills.
            const int steps = std::max(1, static_cast<int>(std::ceil(48.f * fill)));
            auto edge = [&](float angle) {
                // Where the ray from the centre at `angle` leaves the unit square.
                const float dx = std::cos(angle), dy = std::sin(angle);
                // Stretches the ray until its larger component is 0.5. At 45 degrees both are
                // about 0.707, t is 0.707 and the point is the corner (1,1).
                const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                return Vector2(0.5f + dx * t, 0.5f + dy * t);
            };
            for (int s = 0; s < steps; ++s) {
                // The angle falls from step to step, which is clockwise with y pointing up.
                const float a0 =
                    start - 2.f * Math::Pi * fill * static_cast<float>(s) / static_cast<float>(steps);
                const float a1 =
                    start - 2.f * Math::Pi * fill * static_cast<float>(s + 1) / static_cast<float>(steps);
                const Vector2 e0 = edge(a0), e1 = edge(a1);
                // The fourth corner repeats the third, so the quad's second triangle has no area
                // and the batch can stay quads throughout.
                Quad(m, {point(0.5f, 0.5f), point(e0.x, e0.y), point(e1.x, e1.y), point(e1.x, e1.y)},
                     {tex(0.5f, 0.5f), tex(e0.x, e0.y), tex(e1.x, e1.y), tex(e1.x, e1.y)}, color);
            }
            return;
        }
        }
        // A fill of 0 leaves an empty range and draws nothing.
        if (u1 <= u0 || v1 <= v0)
            return;
        Quad(m, {point(u0, v0), point(u0, v1), point(u1, v1), point(u1, v0)},
             {tex(u0, v0), tex(u0, v1), tex(u1, v1), tex(u1, v0)}, color);
    }

    void AddRectShape(const UI::RectTransform& rect) {
        const Rect r = rect.GetRect();
        const Matrix4& m = rect.GetTransform().LocalToWorldMatrix();
        // The shape of a mask without an image: a solid opaque rectangle, which fills the stencil
        // evenly.
        UseTexture(whiteTexture, 0.f);
        Quad(m,
             {Vector2(r.x, r.y), Vector2(r.x, r.YMax()), Vector2(r.XMax(), r.YMax()), Vector2(r.XMax(), r.y)},
             {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)}, 0xFFFFFFFFu);
    }

    // Glyphs the last layout made go to the GPU before anything draws them.
    void UploadNewGlyphs(int face) {
        // Must follow each Layout before its quads are drawn. Glyphs that fit into the existing
        // atlas leave older quads valid, so the waiting batch needs no flush in that case.
        Font& font = *fonts[face];
        const Font::AtlasChange& change = font.PendingChange();
        if (!change.Any())
            return;
        if (change.resized) {
            // The texture is made again at the new size; quads batched before the
            // growth carry coordinates for the old one, so they draw first.
            if (batchTexture == fontTextures[face])
                Flush();
            glDeleteTextures(1, &fontTextures[face]);
            fontTextures[face] = MakeDistanceTexture(font);
        } else {
            glBindTexture(GL_TEXTURE_2D, fontTextures[face]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Sends whole rows, so the source is one unbroken block starting at firstRow * width:
            // row 10 of an atlas 512 wide begins at byte 5120.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, change.firstRow, font.AtlasWidth(), change.rowCount, GL_RED,
                            GL_UNSIGNED_BYTE,
                            font.AtlasPixels().data() + static_cast<std::size_t>(change.firstRow) *
                                                            static_cast<std::size_t>(font.AtlasWidth()));
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
        // Clears the record; without it the same rows would go up again with each text.
        font.AtlasUploaded();
    }

    void AddText(const UI::Text& text, float alpha) {
        if (text.GetText().empty())
            return;
        // PrepareGlyphs picks the face by the same test; the two must stay alike or glyphs are
        // prepared in the wrong atlas.
        const int face = text.Bold && fonts[1] ? 1 : 0;
        const Font* font = fonts[face].get();
        if (!font)
            return;
        const Rect r = text.GetRectTransform().GetRect();
        const Matrix4& m = text.GetTransform().LocalToWorldMatrix();
        Color c = text.GetColor();
        c.a *= alpha;
        const std::uint32_t color = Pack(c);
        // Layout may make glyphs and enlarge the atlas, which replaces its texture. So the upload
        // follows, and fontTextures[face] is read only after that.
        font->Layout(text.GetText(), text.FontSize, r, text.Alignment, text.Wrap, text.LineSpacing, glyphs);
        UploadNewGlyphs(face);
        UseTexture(fontTextures[face], 0.f);
        // Atlas t runs downwards and local y upwards, so the lower corners take t1 and the upper
        // ones t0.
        for (const GlyphQuad& g : glyphs)
            Quad(m, {Vector2(g.x0, g.y0), Vector2(g.x0, g.y1), Vector2(g.x1, g.y1), Vector2(g.x1, g.y0)},
                 {Vector2(g.s0, g.t1), Vector2(g.s0, g.t0), Vector2(g.s1, g.t0), Vector2(g.s1, g.t1)}, color);
    }

    // The texts this frame draws, by face, in the order their canvases draw: the glyphs
    // they lack are made together (Font::Prepare) before the first of them is laid out.
    std::vector<std::string_view> frameTexts[2];

    // Needs the sorted cameras and a finished draw list, as DrawFrame arranges. The views point
    // into the Text components' strings, so the texts must not change until Prepare returns.
    void PrepareGlyphs(const UI::UISystem& ui) {
        for (auto& texts : frameTexts)
            texts.clear();
        auto gather = [&](const UI::UICanvasDraw& c) {
            for (const UI::UIDrawItem& item : c.items)
                if (item.kind == UI::UIDrawItem::Kind::Graphic)
                    if (const auto* text = dynamic_cast<const UI::Text*>(item.graphic);
                        text && !text->GetText().empty())
                        frameTexts[text->Bold && fonts[1] ? 1 : 0].push_back(text->GetText());
        };
        for (const Camera* camera :
             cameras) // as DrawFrame goes: world canvases camera by camera, then overlays
            for (const UI::UICanvasDraw& c : ui.DrawList())
                if (c.canvas->Mode == UI::RenderMode::WorldSpace && c.canvas->EventCamera() == camera)
                    gather(c);
        for (const UI::UICanvasDraw& c : ui.DrawList())
            if (c.canvas->Mode == UI::RenderMode::ScreenSpaceOverlay)
                gather(c);
        // Prepare places glyphs in the order given, so gathering in drawing order puts them where
        // the layouts alone would have.
        for (int face = 0; face < 2; ++face)
            if (fonts[face] && !frameTexts[face].empty())
                fonts[face]->Prepare(frameTexts[face]);
    }

    void AddGraphic(const UI::Graphic& g, float alpha) {
        // Images and texts are drawn; another kind of graphic passes through without a trace.
        if (const auto* image = dynamic_cast<const UI::Image*>(&g))
            AddImage(*image, alpha);
        else if (const auto* text = dynamic_cast<const UI::Text*>(&g))
            AddText(*text, alpha);
    }

    // The mask's shape into the stencil (and, when visible, onto the screen).
    void MaskShape(const UI::UIDrawItem& item, bool push) {
        // The quads waiting now belong outside this change and must be drawn under the old stencil
        // state.
        Flush();
        glEnable(GL_STENCIL_TEST);
        const int level = push ? maskDepth : maskDepth;
        glStencilFunc(GL_EQUAL, level, 0xFF);
        // Opening a mask raises the stencil inside its shape, closing it draws the same shape
        // again and lowers it. At depth 1 a second mask raises 1 to 2 only where it overlaps the
        // first, so nested masks intersect.
        glStencilOp(GL_KEEP, GL_KEEP, push ? GL_INCR : GL_DECR);
        const bool visible = push && item.visible;
        // Closing, and masks meant to stay hidden, touch the stencil alone.
        if (!visible)
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        if (const auto* image = dynamic_cast<const UI::Image*>(item.graphic))
            AddImage(*image, item.alpha, 0.01f);
        else if (item.rect)
            AddRectShape(*item.rect);
        // Brings the shape out while the stencil operation and colour mask set above still hold.
        Flush();
        if (!visible)
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        maskDepth += push ? 1 : -1;
        // The contents pass where the stencil equals the new depth, and leave it unchanged.
        glStencilFunc(GL_EQUAL, maskDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (maskDepth == 0)
            glDisable(GL_STENCIL_TEST);
    }

    void DrawCanvas(const UI::UICanvasDraw& canvas) {
        for (const UI::UIDrawItem& item : canvas.items) {
            switch (item.kind) {
            case UI::UIDrawItem::Kind::Graphic:
                AddGraphic(*item.graphic, item.alpha);
                break;
            case UI::UIDrawItem::Kind::PushMask:
                MaskShape(item, true);
                break;
            case UI::UIDrawItem::Kind::PopMask:
                MaskShape(item, false);
                break;
            }
        }
        Flush();
        // A list that ended with masks open must not leave the stencil test on for the next
        // canvas.
        if (maskDepth != 0) {
            maskDepth = 0;
            glDisable(GL_STENCIL_TEST);
        }
    }

    // Post pass ------------------------------------------------------------------

    void EnsurePostTarget(int w, int h) {
        // Kept while the size stays the same, and shared by the cameras that use the post pass,
        // one after another.
        if (postFbo && postWidth == w && postHeight == h)
            return;
        if (!postFbo) {
            glGenFramebuffers(1, &postFbo);
            glGenRenderbuffers(1, &postDepth);
        }
        if (postColor)
            glDeleteTextures(1, &postColor);
        // No pixels are given, since the camera's clear fills it. The colour texture is made anew
        // for a new size, while the framebuffer and the depth storage keep their names.
        postColor = MakeTexture(w, h, nullptr, true);
        glBindRenderbuffer(GL_RENDERBUFFER, postDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, postFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor, 0);
        // Stencil is attached as well because masks of world canvases are drawn into this target.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, postDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("The post-processing target is incomplete; the post pass is skipped");
        postWidth = w;
        postHeight = h;
    }

    // The window's framebuffer, drawn only in the game's area of it (Screen::OriginX/Y).
    void BindScreen(int w, int h) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const int ox = Screen::OriginX(), oy = Screen::OriginY();
        glViewport(ox, oy, w, h);
        if (ox != 0 || oy != 0) { // clears too stay inside the game's area
            glEnable(GL_SCISSOR_TEST);
            glScissor(ox, oy, w, h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }

    // Draws the camera's finished picture from the post target onto the screen. Blending and the
    // tests are off, so it replaces the game's area completely.
    void Composite(const Camera& camera, const FilmGrainSettings& grain, int w, int h) {
        BindScreen(w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glUseProgram(post.program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, postColor);
        glUniform1i(post.scene, 0);
        glUniform2f(post.texel, 1.f / static_cast<float>(w), 1.f / static_cast<float>(h));
        glUniform1f(post.smooth, camera.PostProcessAntialiasing ? 1.f : 0.f);
        // The pass may run for antialiasing alone; grain then gets strength 0.
        glUniform1f(post.grain, camera.FilmGrain ? grain.intensity : 0.f);
        glUniform1f(post.grainResponse, grain.response);
        glUniform1f(post.time, Time::UnscaledTime());
        glBindVertexArray(emptyVao);
        // One triangle without vertex data: the bound array has no attributes, so the vertex
        // shader has only the vertex number to go by.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        stats->drawCalls++;
    }

    // ImGui ------------------------------------------------------------------------

    void DrawImmediate(World& world, int w, int h) {
        UI::ImGuiLayer* layer = world.FindExtension<UI::ImGuiLayer>();
        // The frame was built in this world frame's input phase (see ImGuiLayer.h).
        if (!layer || layer->LastFrame().Empty())
            return;
        const UI::ImmediateDrawData& immediate = layer->LastFrame();
        // Uploaded on the first frame with panels. The layer drops its pixels afterwards, so this
        // texture has to live as long as the renderer.
        if (!imguiFont) {
            const UI::FontAtlasPixels& atlas = layer->FontAtlas();
            imguiFont = MakeTexture(atlas.width, atlas.height, atlas.rgba.data(), true);
            layer->ReleaseFontAtlas(); // the GPU holds it now
        }
        immediateVertices.clear();
        // ImGui counts y from the top and the projection below from the bottom: with height 1080,
        // y 100 becomes 980.
        for (const UI::ImmediateVertex& v : immediate.vertices)
            immediateVertices.push_back(
                {{v.position.x, static_cast<float>(h) - v.position.y, 0.f}, v.uv, v.color});
        // Sets its own state instead of using BeginUi, since panels bring their own indices and
        // clip rectangles and do not go through the quad batch.
        glUseProgram(ui.program);
        const Matrix4 ortho = glm::ortho(0.f, static_cast<float>(w), 0.f, static_cast<float>(h), -1.f, 1.f);
        glUniformMatrix4fv(ui.viewProj, 1, GL_FALSE, glm::value_ptr(ortho));
        glUniform1i(ui.texture, 0);
        glUniform1f(ui.alphaClip, 0.f);
        // The last batch may have been text and have left this at 1 in the shared program.
        glUniform1f(ui.distanceField, 0.f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, imguiFont);
        glBindVertexArray(imguiVao);
        glBindBuffer(GL_ARRAY_BUFFER, imguiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(immediateVertices.size() * sizeof(UiVertex)),
                     immediateVertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, imguiIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(immediate.indices.size() * sizeof(std::uint32_t)),
                     immediate.indices.data(), GL_STREAM_DRAW);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        for (const UI::ImmediateCommand& c : immediate.commands) {
            const int x0 = static_cast<int>(c.clipRect.x), y0 = static_cast<int>(c.clipRect.y);
            const int x1 = static_cast<int>(c.clipRect.z), y1 = static_cast<int>(c.clipRect.w);
            // Nothing to see, and glScissor raises an error for a negative size.
            if (x1 <= x0 || y1 <= y0)
                continue;
            // The clip rectangle counts from the top, the scissor from the bottom: with height
            // 1080, y 100 to 300 becomes a box at 780, 200 high, moved by the game area's origin.
            glScissor(Screen::OriginX() + x0, Screen::OriginY() + h - y1, x1 - x0, y1 - y0);
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.indexOffset * sizeof(std::uint32_t))));
            stats->drawCalls++;
        }
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }
};

Renderer::Renderer(World& world) : _world(world) {}

// The world was given a reference to this object as a system and must not keep it any longer.
Renderer::~Renderer() {
    _world.RemoveSystem(*this);
}

// Needs a current GL context. A second call after success changes nothing.
bool Renderer::Initialize(bool gles, std::string& error) {
    if (_impl)
        return true;
    auto impl = std::make_unique<Impl>();
    const bool built = impl->Build(gles, _programCacheFolder, _fontsLoading.get(), error);
    // Dropped on failure too: the fonts can be taken only once, and if Build stopped before taking
    // them this joins the worker.
    _fontsLoading.reset();
    if (!built)
        return false;
    // Set only after a complete build. Until then DrawFrame, Submit and ReadPixels see null and do
    // nothing, and Initialize can be tried again.
    _impl = std::move(impl);
    _world.AddSystem(FramePhase::Draw, *this, 0);
    return true;
}

// Optional head start, to be called before Initialize; once the renderer exists or loading has
// begun it does nothing.
void Renderer::StartLoading() {
    if (!_impl && !_fontsLoading)
        _fontsLoading = std::make_unique<FontLoading>();
}

const ProgramCacheCounts& Renderer::ProgramCounts() const {
    // Before Initialize there are no counts; the static zeros give the returned reference
    // something lasting to refer to.
    static const ProgramCacheCounts none;
    return _impl ? _impl->programs.Stats() : none;
}

void Renderer::Run(World&, FramePhase phase, float) {
    if (phase == FramePhase::Draw)
        DrawFrame();
}

// Draws one frame into the window's framebuffer without presenting it. With no size, as for a
// minimised window, it leaves early with the counters at zero.
void Renderer::DrawFrame() {
    if (!_impl)
        return;
    Impl& g = *_impl;
    _stats = {};
    g.stats = &_stats;
    const int w = Screen::Width(), h = Screen::Height();
    if (w <= 0 || h <= 0)
        return;
    // Here, before Gather takes pointers into the mesh cache. Dead meshes may keep their buffers
    // for up to 120 frames.
    if (++g.frames % 120 == 0)
        g.SweepMeshes();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Off for the moment, so that the clear below reaches the bars outside the game's area.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (Screen::OriginX() != 0 || Screen::OriginY() != 0) { // the bars beside the game's area
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    g.BindScreen(w, h);
    // glClear obeys the write masks, so a mask left off would keep old depth or stencil values in
    // the clears that follow.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);

    g.cameras.clear();
    if (const auto* registry = _world.FindExtension<CameraRegistry>())
        registry->Live(g.cameras);
    // Lower Depth first, so higher ones are drawn on top; equal ones keep the registry's order.
    std::stable_sort(g.cameras.begin(), g.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });

    UI::UISystem* ui = _world.FindExtension<UI::UISystem>();
    if (ui && !ui->WantDrawList())
        ui->BuildDrawList(); // the first drawn frame: from the next one on the UI system makes it
    // After the cameras are sorted and the draw list exists, since the order of the texts depends
    // on both.
    if (ui)
        g.PrepareGlyphs(*ui);
    // Without a camera nobody clears, and the overlay would land on the previous picture.
    if (g.cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    bool first = true;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    for (Camera* camera : g.cameras) {
        // The program is asked for only when the camera wants an effect. If it does not build, the
        // camera is drawn straight to the screen without one.
        const bool post = (camera->FilmGrain || camera->PostProcessAntialiasing) && g.PostProgramReady();
        if (post) {
            g.EnsurePostTarget(w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, g.postFbo);
            // The post target is exactly w by h, so the game area's offset does not apply until
            // Composite.
            glViewport(0, 0, w, h);
            glDisable(GL_SCISSOR_TEST);
        } else {
            g.BindScreen(w, h);
        }
        const Color bg = camera->BackgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        // On the screen only the first camera clears colour, so later ones add to its picture with
        // fresh depth. The post target is cleared for each camera, as it may hold the one before.
        glClear((first || post ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        first = false;
        const Matrix4 viewProj = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        g.Gather(_world, *camera, viewProj, w, h);
        g.DrawMeshes(viewProj, lighting, w);
        // World canvases follow the meshes with the depth test on, so nearer meshes hide them, and
        // they go through the camera's post pass as well.
        if (ui) {
            bool began = false;
            for (const UI::UICanvasDraw& c : ui->DrawList()) {
                if (c.canvas->Mode != UI::RenderMode::WorldSpace || c.canvas->EventCamera() != camera)
                    continue;
                if (!began)
                    g.BeginUi(viewProj, true);
                began = true;
                g.DrawCanvas(c);
            }
        }
        if (post)
            g.Composite(*camera, filmGrain, w, h);
    }

    g.BindScreen(w, h);
    if (ui) {
        // One unit is one pixel, counted from the lower-left corner. The deep range keeps elements
        // that are tilted or moved in z from being cut off.
        const Matrix4 ortho =
            glm::ortho(0.f, static_cast<float>(w), 0.f, static_cast<float>(h), -10000.f, 10000.f);
        bool began = false;
        for (const UI::UICanvasDraw& c : ui->DrawList()) {
            if (c.canvas->Mode != UI::RenderMode::ScreenSpaceOverlay)
                continue;
            if (!began)
                g.BeginUi(ortho, false);
            began = true;
            g.DrawCanvas(c);
        }
    }
    // Last, so the panels lie on top of everything else.
    g.DrawImmediate(_world, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    g.stats = nullptr;
}

// Waits until the GPU has carried out everything given to it, while Submit only sends it off and
// returns at once.
void Renderer::Finish() {
    glFinish();
}

void Renderer::Submit() {
    if (_impl)
        glFlush();
}

// Copies the game's area of the window's framebuffer as RGBA with the top row first. `rgba` is
// written on success alone, but width and height may be set before a false return.
bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!_impl)
        return false;
    width = Screen::Width();
    height = Screen::Height();
    if (width <= 0 || height <= 0)
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(Screen::OriginX(), Screen::OriginY(), width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // An error left over from earlier calls counts as well and makes this fail.
    if (glGetError() != GL_NO_ERROR)
        return false;
    rgba.resize(raw.size());
    // Turns the rows over: with height 3, output row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y) // GL rows start at the bottom
        std::copy_n(raw.data() + row * static_cast<std::size_t>(height - 1 - y), row,
                    rgba.data() + row * static_cast<std::size_t>(y));
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // the screen is opaque whatever the blending left in alpha
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        error = "could not read the frame back from the GL context";
        return false;
    }
    return WritePng(path, w, h, rgba, error);
}

// Expects tightly packed RGBA rows from the top, as ReadPixels delivers them. Too few bytes are
// refused before the encoder could read past the end; extra ones are ignored.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no pixels to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path + " (does its folder exist and is it writable?)";
        return false;
    }
    return true;
}

} // namespace Engine::Render
