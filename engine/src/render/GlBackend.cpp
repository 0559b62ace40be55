/*
 * Draws a frame with OpenGL 3.3 into an offscreen colour and depth target, then copies that target
 * to the window. Ready() builds the shaders and shared buffers and must succeed before anything is
 * drawn; BeginFrame() sizes and clears the screen target; BeginCamera(), DrawRenderers() and
 * EndCamera() run per camera; Draw2D() lays flat lists over the result and Present() shows it.
 * Meshes and textures are uploaded on first use and cached by address, with a version number
 * telling when to upload again. Sprites, text, lines, trails and particles are turned into
 * world-space triangles on the CPU and streamed through one dynamic buffer. GL state is shared by
 * all of this, so methods put back what they change.
 */
#include "render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

// Must come before the include: glcorearb.h declares its function prototypes only when this is
// defined, and otherwise gives just the pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "render/FontAtlas.h"
#include "render/TextLayout.h"

namespace engine {

namespace {

// The attribute locations must match the attribute setup in Impl::Upload. Interpolation between
// vertices shortens normals, so they are normalized in the fragment shader and not here.
const char* const MeshVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// uLightDirection points the way the light travels, hence the minus sign: a surface facing the
// light gets a diffuse term of 1. With ambient 0.2, light 0.8 and a dot product of 0.5 the albedo
// is scaled by 0.2 + 0.8 * 0.5 = 0.6. Emissive is added after uBrightness, so brightness does not
// scale it.
const char* const MeshFragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform float uBrightness;
uniform int uLit;
uniform int uHasMap;
uniform sampler2D uBaseMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 albedo = uBaseColor * vColor;
    if (uHasMap == 1) albedo *= texture(uBaseMap, vUv);
    vec3 c = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        c = albedo.rgb * (uAmbient + uLightColor * diffuse);
    }
    fragColor = vec4(c * uBrightness + uEmissive, albedo.a);
}
)";

// There is no model matrix here: positions must already be in world space when they are queued.
const char* const DynamicVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The soft dot applies only without a map. Its alpha falls off as 1 - r * r from the middle of the
// quad: 0.75 at half radius, 0 at the edge, and clamped to 0 in the corners, where r exceeds 1.
// The discard limit lies below one 8-bit step (1/255 is about 0.0039), so the faintest vertex
// alpha still draws under a full tint.
const char* const DynamicFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uTint;
uniform int uHasMap;
uniform int uSoftDot;
uniform sampler2D uBaseMap;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uTint;
    if (uHasMap == 1) c *= texture(uBaseMap, vUv);
    else if (uSoftDot == 1) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= clamp(1.0 - r * r, 0.0, 1.0);
    }
    if (c.a <= 0.003) discard;
    fragColor = c;
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a screen 800 wide, x = 200
// becomes 200 / 800 * 2 - 1 = -0.5.
const char* const UiVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UiFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Streamed vertex of 24 bytes. Init describes this layout to GL through offsetof, and MakeVertex
// fills it by position, so a change of field order must be carried into MakeVertex.
struct DynamicVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

// Vertex of an uploaded mesh, 12 floats. Colours stay floats here, so values above 1 reach the
// shader, unlike the bytes in DynamicVertex. Upload fills it by position.
struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};

// A linked shader program with a cache of its uniform locations. The cache is not cleared, so
// linking a different program into the same object would leave old locations behind.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    // Asks GL once per name. A name the program does not use gives -1, which is cached too;
    // glUniform calls ignore that location. The program must be linked first, and must be the one
    // in use when the location is set.
    GLint Loc(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
};

// Returns 0 on failure, with the driver's log in error; GL gives no shader that name, so callers
// can test for it.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        // One byte less than the buffer is offered, and the array starts zeroed, so the text is
        // terminated whatever the driver writes.
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Leaves p.id at 0 on failure, which the Impl destructor takes as nothing to delete.
bool Link(Program& p, const char* vs, const char* fs, const char* name) {
    std::string error;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    // The fragment shader is skipped if the vertex shader failed, so error still holds the first
    // message.
    GLuint f = v != 0 ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (v == 0 || f == 0) {
        Log::Error(std::string("Renderer: the ") + name + " shader does not compile: " + error);
        if (v != 0) glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
        Log::Error(std::string("Renderer: the ") + name + " shader does not link: " + log);
        glDeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    return true;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
uint8_t To8(float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); }

// Vertex colours are cut to the 0 to 1 range here; the material tint is multiplied in the shader
// as floats and is not.
DynamicVertex MakeVertex(Vector3 p, float u, float v, Color c) { return {p.x, p.y, p.z, u, v, To8(c.r), To8(c.g), To8(c.b), To8(c.a)}; }

// The colour a renderer's block gives a property, or the material's.
Color ColorOf(const Material& m, const MaterialPropertyBlock& block, int id) {
    // The result of TryGetColor decides, not the colour itself, so a block can override with black
    // or with zero alpha.
    Color c;
    if (block.Properties().TryGetColor(id, c)) return c;
    return m.GetColor(id);
}

// Same precedence as ColorOf: a value of 0 set in the block still wins over the material.
float FloatOf(const Material& m, const MaterialPropertyBlock& block, int id) {
    float f = 0.0f;
    if (block.Properties().TryGetFloat(id, f)) return f;
    return m.GetFloat(id);
}

// The block wins over the material here as well. A null result means no map, which Texture()
// answers with the white texture.
TexturePtr TextureOf(const Material& m, const MaterialPropertyBlock& block, int id) {
    TexturePtr t;
    if (block.Properties().TryGetTexture(id, t)) return t;
    return m.GetTexture(id);
}

} // namespace

// Owns the GL objects and the scratch lists. The context that made the objects must be current
// whenever its methods run, the destructor included.
struct RenderSystem::Backend::Impl {
    // Ready() sets this before it calls Init, so a failed start is not attempted again.
    bool tried = false;
    bool ready = false;
    Program mesh, dynamic, ui;

    // GPU copy of a mesh. The map is keyed by address, and a freed mesh's address can be given to
    // a new one; the weak pointer tells the two apart without keeping the mesh alive.
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        // False for a mesh with no triangles or with bad indices, even while buffers from an
        // earlier version are still held.
        bool drawable = false;
        // Limits the bad-index error to one per mesh, although Upload may run for that mesh on
        // each draw.
        bool warned = false;
    };
    std::unordered_map<const Mesh*, GpuMesh> meshes;

    // GPU copy of a texture, with the same address and weak pointer scheme as GpuMesh.
    struct GpuTexture {
        std::weak_ptr<Texture2D> source;
        uint64_t version = 0;
        GLuint id = 0;
    };
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    // One white pixel, bound where there is no texture: multiplying by it changes nothing, so the
    // 2D shader needs no case for untextured commands.
    GLuint white = 0;

    // Framebuffer with a colour texture and, if depthBits is above 0, a depth renderbuffer. The
    // sizes record what was allocated, so that EnsureTarget can see when to rebuild.
    struct GpuTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, depthBits = 0;
        int64_t lastUse = 0;
    };
    // Keyed by render texture id and filled on a camera's first use of the texture.
    std::unordered_map<uint64_t, GpuTarget> targets;
    // What cameras without a target texture and the 2D lists draw into; Present copies it to the
    // window.
    GpuTarget screen;
    // Counts BeginFrame calls. It dates the use of targets and paces CollectGarbage.
    int64_t frame = 0;

    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    // Triangles waiting for FlushDynamic. Flushing empties both lists but keeps their memory, so
    // later draws seldom allocate.
    std::vector<DynamicVertex> dynVertices;
    std::vector<uint32_t> dynIndices;
    std::vector<GlyphQuad> glyphs;
    std::vector<Vector3> linePoints;
    std::vector<float> lineTimes;

    // Also correct after a failed or absent Init: names that were never generated are 0, and the
    // GL delete calls for textures, buffers and vertex arrays ignore 0.
    ~Impl() {
        for (auto& [k, m] : meshes) FreeMesh(m);
        for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
        for (auto& [k, t] : targets) FreeTarget(t);
        FreeTarget(screen);
        if (white) glDeleteTextures(1, &white);
        GLuint vaos[] = {dynVao, uiVao};
        glDeleteVertexArrays(2, vaos);
        GLuint buffers[] = {dynVbo, dynIbo, uiVbo, uiIbo};
        glDeleteBuffers(4, buffers);
        for (Program* p : {&mesh, &dynamic, &ui})
            if (p->id) glDeleteProgram(p->id);
    }

    static void FreeMesh(GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        GLuint b[] = {m.vbo, m.ibo};
        glDeleteBuffers(2, b);
        m.vao = m.vbo = m.ibo = 0;
    }
    // Resets the whole struct, lastUse and the sizes included, so anything worth keeping must be
    // set after this call.
    static void FreeTarget(GpuTarget& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = GpuTarget{};
    }

    // Programs come first, so a shader failure returns before any texture or buffer is made.
    // Programs already linked by then are deleted by the destructor.
    bool Init() {
        if (!Link(mesh, MeshVertexSource, MeshFragmentSource, "mesh") ||
            !Link(dynamic, DynamicVertexSource, DynamicFragmentSource, "effects") ||
            !Link(ui, UiVertexSource, UiFragmentSource, "2D"))
            return false;
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        const uint8_t px[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // GL's default minifying filter wants mipmaps. This texture has none and would be
        // incomplete for sampling without a plain filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenVertexArrays(1, &dynVao);
        glGenBuffers(1, &dynVbo);
        glGenBuffers(1, &dynIbo);
        // The vertex array must be bound first: it records the element buffer binding and, at each
        // glVertexAttribPointer call, the array buffer bound at that moment.
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, u)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, r)));

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiIbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Draw2DVertex), reinterpret_cast<void*>(offsetof(Draw2DVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Draw2DVertex), reinterpret_cast<void*>(offsetof(Draw2DVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Draw2DVertex), reinterpret_cast<void*>(offsetof(Draw2DVertex, color)));
        // Unbound so that a later element buffer binding cannot replace the one recorded in this
        // vertex array.
        glBindVertexArray(0);
        return true;
    }

    // Rebuilds the target if size or depth changed. A reused target is not bound, while a new one
    // is left bound, so callers bind the framebuffer themselves. On failure the struct is empty
    // again and the next call retries.
    bool EnsureTarget(GpuTarget& t, int w, int h, int depthBits) {
        if (t.fbo != 0 && t.width == w && t.height == h && t.depthBits == depthBits) return true;
        // Must precede the assignments below, because it clears the fields they set.
        FreeTarget(t);
        t.width = w;
        t.height = h;
        t.depthBits = depthBits;
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (depthBits > 0) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            // Only 16 selects the 16-bit format; any other positive value gets 24 bits.
            glRenderbufferStorage(GL_RENDERBUFFER, depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: a " + std::to_string(w) + "x" + std::to_string(h) + " render target cannot be made");
            FreeTarget(t);
            return false;
        }
        return true;
    }

    // Returns the GL name for a texture, uploading if it is new, has a new version, or sits at the
    // address of a texture that is gone. An upload binds the texture to the active unit but a
    // cache hit binds nothing, so callers select the unit first and bind the result.
    GLuint Texture(const TexturePtr& tex) {
        if (!tex) return white;
        GpuTexture& g = textures[tex.get()];
        bool stale = g.source.expired() || g.source.lock() != tex;
        if (g.id == 0 || stale || g.version != tex->Version()) {
            // A stale entry keeps its GL name; the upload below replaces the old picture.
            if (g.id == 0) glGenTextures(1, &g.id);
            g.source = tex;
            g.version = tex->Version();
            glBindTexture(GL_TEXTURE_2D, g.id);
            // Pixel rows are read as tightly packed, whatever alignment was set before.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->Pixels().data());
            // The filter is set only along with an upload, so a change of filter reaches GL
            // together with a new version.
            GLint filter = tex->Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        return g.id;
    }

    // Returns the GPU copy ready to draw, or null if there is nothing to draw. The pointer refers
    // into the map and holds until CollectGarbage erases the entry; adding other meshes does not
    // move it.
    GpuMesh* Upload(const MeshPtr& meshPtr) {
        if (!meshPtr) return nullptr;
        const Mesh& m = *meshPtr;
        GpuMesh& g = meshes[&m];
        bool stale = g.source.expired() || g.source.lock() != meshPtr;
        // An unchanged mesh ends here, including one whose current version was found undrawable
        // after an earlier version had been uploaded.
        if (g.vao != 0 && !stale && g.version == m.Version()) return g.drawable ? &g : nullptr;
        // A different mesh now lives at this address and gets an error message of its own.
        if (stale) g.warned = false;
        g.source = meshPtr;
        g.version = m.Version();
        // Cleared before the checks, so that a mesh that became invalid or empty is not drawn from
        // its old buffers.
        g.drawable = false;
        if (!m.IndicesValid()) {
            if (!g.warned) Log::Error("Renderer: mesh '" + m.Name() + "' has triangle indices past its vertices; not drawn");
            g.warned = true;
            return nullptr;
        }
        if (m.TriangleCount() == 0) return nullptr;
        std::vector<MeshVertex> vertices(m.Vertices().size());
        std::vector<Vector2> uv;
        m.GetUVs(0, uv);
        // Short or missing attribute lists are filled up: normals with up, texture coordinates
        // with zero, colours with white. With 4 vertices and 3 colours the fourth vertex is white.
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vector3& p = m.Vertices()[i];
            Vector3 n = i < m.Normals().size() ? m.Normals()[i] : Vector3::Up();
            Vector2 t = i < uv.size() ? uv[i] : Vector2::Zero();
            Color c = i < m.Colors().size() ? m.Colors()[i] : Color::White();
            vertices[i] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        }
        // The layout is recorded once. Later versions refill the same buffers, and glBufferData
        // keeps their names, so the vertex array stays valid.
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            const GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, px)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, r)));
        } else {
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        // Copied to 32 bits to match the GL_UNSIGNED_INT that drawMesh passes.
        std::vector<uint32_t> indices(m.Triangles().begin(), m.Triangles().end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(indices.size());
        g.drawable = true;
        return &g;
    }

    // Sets blending and depth writes together. Blended surfaces are still tested against depth but
    // do not write it, so they cannot hide what is drawn behind them later. The mask also governs
    // glClear, so depth writes must be on again before a depth clear.
    static void SetBlend(BlendMode mode) {
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            return;
        }
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // Additive adds the source times its alpha: 0.8 at alpha 0.5 adds 0.4. The other mode
        // weighs alpha separately, so the target gathers coverage: alpha 0.5 over 0 leaves 0.5,
        // where a shared factor would leave 0.25.
        if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Draws everything queued by Quad and Ribbon in one call and empties the queue, so whatever
    // needs another material, block or texture must be flushed apart. It leaves the dynamic
    // program in use and the blend state set.
    void FlushDynamic(const Matrix4x4& viewProjection, const Material& material, const MaterialPropertyBlock& block,
                      const TexturePtr& texture, bool softDot, RenderStats& stats) {
        // Covers effects that queued nothing, such as empty text or a line with one point: no draw
        // call is made or counted.
        if (dynIndices.empty()) return;
        glUseProgram(dynamic.id);
        glUniformMatrix4fv(dynamic.Loc("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
        Color tint = ColorOf(material, block, Shader::BaseColorId());
        glUniform4f(dynamic.Loc("uTint"), tint.r, tint.g, tint.b, tint.a);
        glUniform1i(dynamic.Loc("uHasMap"), texture ? 1 : 0);
        glUniform1i(dynamic.Loc("uSoftDot"), softDot ? 1 : 0);
        glUniform1i(dynamic.Loc("uBaseMap"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Texture(texture));
        // An opaque material is drawn as transparent here, since text and soft dots get their
        // shape from alpha.
        SetBlend(material.Blend() == BlendMode::Opaque ? BlendMode::Transparent : material.Blend());
        // Ribbons and flat quads may be seen from either side. Culling is turned back on after the
        // draw because meshes rely on it.
        glDisable(GL_CULL_FACE);
        glBindVertexArray(dynVao);
        // The array buffer binding is not part of the vertex array state, so glBufferData needs it
        // bound explicitly.
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dynVertices.size() * sizeof(DynamicVertex)), dynVertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(dynIndices.size() * sizeof(uint32_t)), dynIndices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(dynIndices.size()), GL_UNSIGNED_INT, nullptr);
        glEnable(GL_CULL_FACE);
        stats.drawCalls++;
        stats.triangles += int(dynIndices.size() / 3);
        dynVertices.clear();
        dynIndices.clear();
    }

    // Queues two triangles, a-b-c and a-c-d. Corners go around the quad: a takes uvMin, c takes
    // uvMax, b has the maximum u and d the maximum v. With 4 vertices already queued the indices
    // are 4, 5, 6, 4, 6, 7.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvMin, Vector2 uvMax, Color color) {
        auto base = static_cast<uint32_t>(dynVertices.size());
        dynVertices.push_back(MakeVertex(a, uvMin.x, uvMin.y, color));
        dynVertices.push_back(MakeVertex(b, uvMax.x, uvMin.y, color));
        dynVertices.push_back(MakeVertex(c, uvMax.x, uvMax.y, color));
        dynVertices.push_back(MakeVertex(d, uvMin.x, uvMax.y, color));
        dynIndices.insert(dynIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // A camera-facing strip through the points; widths and colours run from the first point to the last.
    void Ribbon(const std::vector<Vector3>& pts, bool loop, float startWidth, float endWidth, Color startColor,
                Color endColor, Vector3 cameraPosition) {
        size_t n = pts.size();
        if (n < 2) return;
        std::vector<float> along(n, 0.0f);
        // Distance travelled up to each point, so that width and colour follow length and not
        // point count: points at 0, 1 and 4 along a straight line get t = 0, 0.25 and 1.
        for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
        // The lower limit avoids dividing by zero when the points all coincide.
        float total = std::max(along.back(), 1e-6f);
        auto base = static_cast<uint32_t>(dynVertices.size());
        for (size_t i = 0; i < n; ++i) {
            // At the ends of an open strip the point stands in for its missing neighbour, so the
            // tangent comes from the one segment there. A loop takes the neighbour from the other
            // end.
            Vector3 prev = i > 0 ? pts[i - 1] : (loop ? pts[n - 1] : pts[i]);
            Vector3 next = i + 1 < n ? pts[i + 1] : (loop ? pts[0] : pts[i]);
            Vector3 tangent = (next - prev).Normalized();
            // Perpendicular to both the path and the direction to the camera, which turns the
            // strip's flat side to the viewer.
            Vector3 side = Vector3::Cross(tangent, (cameraPosition - pts[i]).Normalized()).Normalized();
            float t = along[i] / total;
            // Halved because the strip extends by w to both sides of the point.
            float w = Mathf::Lerp(startWidth, endWidth, t) * 0.5f;
            Color c = Color::Lerp(startColor, endColor, t);
            // Two vertices per point, so point i owns vertices base + 2i and base + 2i + 1. u runs
            // across the strip and v along it.
            dynVertices.push_back(MakeVertex(pts[i] - side * w, 0.0f, t, c));
            dynVertices.push_back(MakeVertex(pts[i] + side * w, 1.0f, t, c));
        }
        // A loop has one more segment, joining the last point to the first. With 3 points, segment
        // 2 joins vertices 4 and 5 to 0 and 1 through the modulo below.
        size_t segments = loop ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            uint32_t a = base + uint32_t(i * 2), b = base + uint32_t(((i + 1) % n) * 2);
            dynIndices.insert(dynIndices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
};

// Makes no GL calls; those wait for Ready(), so the object can be built before a context exists.
RenderSystem::Backend::Backend() : impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type and can be destroyed.
RenderSystem::Backend::~Backend() = default;

// Initializes on the first call and repeats that answer afterwards. The GL context must be current
// on the first call.
bool RenderSystem::Backend::Ready() {
    if (!impl->tried) {
        impl->tried = true;
        impl->ready = impl->Init();
    }
    return impl->ready;
}

// Starts a frame: counts it, fits the screen target to the given size and sets the depth, culling
// and winding state that the draws below assume.
void RenderSystem::Backend::BeginFrame(int width, int height) {
    ++impl->frame;
    // A size of 0, as a minimized window may have, becomes 1, because a framebuffer with an empty
    // attachment is not complete.
    impl->EnsureTarget(impl->screen, std::max(width, 1), std::max(height, 1), 24);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a mesh drawn again with a second material shows over its first pass.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
    // The scissor also limits glClear, so it must be off for the clear to reach the whole target.
    glDisable(GL_SCISSOR_TEST);
    // Black where no camera draws (a frame without cameras shows something defined).
    glBindFramebuffer(GL_FRAMEBUFFER, impl->screen.fbo);
    glViewport(0, 0, impl->screen.width, impl->screen.height);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (impl->frame % 300 == 0) CollectGarbage();
}

// Size of the screen target, not of the window; 0 until BeginFrame has made it.
int RenderSystem::Backend::ScreenWidth() const { return impl->screen.width; }
int RenderSystem::Backend::ScreenHeight() const { return impl->screen.height; }

// Binds the camera's render texture or the screen target, sets the viewport and clears as the
// camera asks. DrawRenderers draws into whatever is bound here.
void RenderSystem::Backend::BeginCamera(const Camera& camera) {
    Impl::GpuTarget* target = &impl->screen;
    if (const RenderTexturePtr& rt = camera.TargetTexture()) {
        Impl::GpuTarget& t = impl->targets[rt->Id()];
        if (!impl->EnsureTarget(t, rt->Width(), rt->Height(), rt->DepthBits())) return;
        // Set after EnsureTarget, which resets this field when it rebuilds. CollectGarbage reads
        // it to find idle targets.
        t.lastUse = impl->frame;
        target = &t;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    Rect r = camera.PixelRect();
    glViewport(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
    if (camera.ClearFlags() != CameraClearFlags::Nothing) {
        // glClear ignores the viewport but obeys the scissor. Without this a camera covering part
        // of the target would wipe the parts drawn by others.
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
        glDepthMask(GL_TRUE);
        // Depth is cleared for each setting but Nothing, and colour only for SolidColor, so
        // another setting keeps the picture so far and draws over it.
        GLbitfield mask = GL_DEPTH_BUFFER_BIT;
        if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
            Color c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
        glDisable(GL_SCISSOR_TEST);
    }
}

// Marks the camera's render texture as drawn and goes back to the screen target, so that later
// drawing does not land in the texture.
void RenderSystem::Backend::EndCamera(const Camera& camera) {
    if (const RenderTexturePtr& rt = camera.TargetTexture()) rt->MarkDrawn(true);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->screen.fbo);
}

// Sorts the visible renderers into an opaque and a blended list, then draws opaque ones first so
// that blended ones are tested against finished depth. Light and camera uniforms are set once per
// call: a program keeps its uniforms while another is in use, so the effects drawn in between do
// not disturb them.
void RenderSystem::Backend::DrawRenderers(const Camera& camera, const std::vector<Renderer*>& visible,
                                          const DrawLight& light, RenderStats& stats) {
    Impl& I = *impl;
    const Matrix4x4 viewProjection = camera.ViewProjectionMatrix();
    const Transform& ct = camera.GetTransform();
    const Vector3 camPos = ct.Position(), camRight = ct.Right(), camUp = ct.Up(), camForward = ct.Forward();
    static const MaterialPtr fallbackLit = std::make_shared<Material>(Shader::Lit(), "Default");

    // One draw of one renderer with one material. The raw pointers are used only during this call.
    struct Item {
        Renderer* renderer;
        const Material* material;
        int queue;
        float depth;
    };
    std::vector<Item> opaque, blended;
    for (Renderer* r : visible) {
        // Depth along the view direction, not distance: from the origin looking down +z, a centre
        // at (3, 0, 5) has depth 5.
        float depth = Vector3::Dot(r->WorldBounds().center - camPos, camForward);
        const auto& mats = r->SharedMaterials();
        const bool meshKind = r->Kind() == RendererKind::Mesh || r->Kind() == RendererKind::SkinnedMesh;
        if (mats.empty()) {
            // Without materials a mesh takes the shared lit one. An effect keeps null, and the
            // drawing switch below picks the default for its kind.
            const Material* m = meshKind ? fallbackLit.get() : nullptr;
            (meshKind ? opaque : blended).push_back({r, m, meshKind ? 2000 : 3000, depth});
            continue;
        }
        // A mesh gets one item per material, and each item draws the whole mesh.
        for (const MaterialPtr& m : mats) {
            const Material* mat = m ? m.get() : fallbackLit.get();
            // Effects are always placed here; a mesh is if it blends or its queue is 2500 or more.
            // An opaque mesh with queue 2600 is thus drawn among the blended items, though still
            // without blending.
            bool isBlended = !meshKind || mat->Blend() != BlendMode::Opaque || mat->RenderQueue() >= 2500;
            (isBlended ? blended : opaque).push_back({r, mat, mat->RenderQueue(), depth});
            if (!meshKind) break;  // effects draw with their first material
        }
    }
    // Within a queue, equal materials are grouped by address, then sorted near to far so that the
    // depth test can reject hidden pixels early.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.material != b.material) return a.material < b.material;
        return a.depth < b.depth;
    });
    // Sorting order outranks depth: order 1 at depth 9 is drawn after order 0 at depth 2. The sort
    // is stable, so full ties keep the order of the visible list and do not swap between frames
    // for an unchanged list.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        return a.depth > b.depth;
    });

    // Meshes.
    glUseProgram(I.mesh.id);
    glUniformMatrix4fv(I.mesh.Loc("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    Vector3 ld = light.direction.Normalized();
    glUniform3f(I.mesh.Loc("uLightDirection"), ld.x, ld.y, ld.z);
    glUniform3f(I.mesh.Loc("uLightColor"), light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(I.mesh.Loc("uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform1i(I.mesh.Loc("uBaseMap"), 0);
    // Draws one item. Both lists use it, so it may run right after an effect and sets its own
    // program, blending and winding.
    auto drawMesh = [&](const Item& item) {
        MeshPtr mesh;
        // The casts rely on Kind(): only the two mesh kinds reach this lambda.
        if (item.renderer->Kind() == RendererKind::Mesh) mesh = static_cast<MeshRenderer*>(item.renderer)->DrawnMesh();
        else mesh = static_cast<SkinnedMeshRenderer*>(item.renderer)->SharedMesh();
        Impl::GpuMesh* g = I.Upload(mesh);
        if (g == nullptr) return;
        // FlushDynamic may have switched programs since the last mesh.
        glUseProgram(I.mesh.id);
        const Material& m = *item.material;
        const MaterialPropertyBlock& block = item.renderer->PropertyBlock();
        const Matrix4x4& model = item.renderer->GetTransform().LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) multiplies normals by (0.5, 1, 1), where the model matrix itself would tilt them.
        Matrix4x4 normal4 = model.Inverse().Transpose();
        // The upper left 3x3 of a column-major matrix: elements 3 and 7 end their columns in the
        // fourth row and are skipped.
        float normal3[9] = {normal4.m[0], normal4.m[1], normal4.m[2], normal4.m[4], normal4.m[5],
                            normal4.m[6], normal4.m[8], normal4.m[9], normal4.m[10]};
        glUniformMatrix4fv(I.mesh.Loc("uModel"), 1, GL_FALSE, model.m.data());
        glUniformMatrix3fv(I.mesh.Loc("uNormalMatrix"), 1, GL_FALSE, normal3);
        Color base = ColorOf(m, block, Shader::BaseColorId());
        Color emissive = ColorOf(m, block, Shader::EmissiveId());
        glUniform4f(I.mesh.Loc("uBaseColor"), base.r, base.g, base.b, base.a);
        glUniform3f(I.mesh.Loc("uEmissive"), emissive.r, emissive.g, emissive.b);
        glUniform1f(I.mesh.Loc("uBrightness"), FloatOf(m, block, Shader::BrightnessId()));
        glUniform1i(I.mesh.Loc("uLit"), m.GetShader().Kind() == ShaderKind::Lit ? 1 : 0);
        TexturePtr map = TextureOf(m, block, Shader::BaseMapId());
        glUniform1i(I.mesh.Loc("uHasMap"), map ? 1 : 0);
        // Chosen before Texture() runs, since an upload binds to the active unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, I.Texture(map));
        Impl::SetBlend(m.Blend());
        // A mirrored object (negative scale) turns its winding over.
        float det = Vector3::Dot(Vector3::Cross(Vector3(model.m[0], model.m[1], model.m[2]), Vector3(model.m[4], model.m[5], model.m[6])),
                                 Vector3(model.m[8], model.m[9], model.m[10]));
        // The triple product is the determinant of the 3x3 part. A scale of (-1, 1, 1) gives -1
        // and flips the front face; two mirrored axes give +1 and need no flip.
        glFrontFace(det < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        // Back to the winding that BeginFrame set for everything else.
        glFrontFace(GL_CW);
        stats.drawCalls++;
        stats.triangles += g->count / 3;
    };
    Impl::SetBlend(BlendMode::Opaque);
    for (const Item& item : opaque) drawMesh(item);

    // Blended meshes and effects, far to near.
    for (const Item& item : blended) {
        Renderer* r = item.renderer;
        const MaterialPropertyBlock& block = r->PropertyBlock();
        // Built once and shared by later calls. The cases below pick by position: sprite, text,
        // line (trails too), particle.
        static const Material defaults[] = {Material(Shader::Sprite()), Material(Shader::Text()),
                                            Material(Shader::Line()), Material(Shader::Particle())};
        switch (r->Kind()) {
        case RendererKind::Mesh:
        case RendererKind::SkinnedMesh: drawMesh(item); break;
        case RendererKind::Sprite: {
            auto* s = static_cast<SpriteRenderer*>(r);
            const Material& m = item.material ? *item.material : defaults[0];
            const Matrix4x4& model = r->GetTransform().LocalToWorldMatrix();
            Vector2 size = s->Size();
            Rect region = s->Region();
            float u0 = region.x, u1 = region.x + region.width, v0 = region.y, v1 = region.y + region.height;
            // Flipping swaps texture coordinates and leaves the corners in place, so the geometry
            // is the same either way.
            if (s->FlipX()) std::swap(u0, u1);
            if (s->FlipY()) std::swap(v0, v1);
            // Column and row stops of the picture (a plain sprite has no inner stops).
            std::vector<float> xs{-size.x * 0.5f, size.x * 0.5f}, ys{-size.y * 0.5f, size.y * 0.5f};
            std::vector<float> us{u0, u1}, vs{v0, v1};
            const TexturePtr& tex = s->Texture();
            if (s->DrawMode() == SpriteDrawMode::Sliced && tex) {
                const SpriteBorder& b = s->Border();
                float ppu = s->PixelsPerUnit();
                // Borders go from pixels to units and are capped at half the size so that opposite
                // ones cannot cross. A 16 pixel border at 100 pixels per unit is 0.16; on a sprite
                // 0.2 wide it is cut to 0.1, and two such borders leave no middle.
                float bl = std::min(b.left / ppu, size.x * 0.5f), br = std::min(b.right / ppu, size.x * 0.5f);
                float bb = std::min(b.bottom / ppu, size.y * 0.5f), bt = std::min(b.top / ppu, size.y * 0.5f);
                float tw = float(tex->Width()), th = float(tex->Height());
                // Four stops per axis make nine cells: the corners keep their border size while
                // the middle row and column stretch.
                xs = {-size.x * 0.5f, -size.x * 0.5f + bl, size.x * 0.5f - br, size.x * 0.5f};
                ys = {-size.y * 0.5f, -size.y * 0.5f + bb, size.y * 0.5f - bt, size.y * 0.5f};
                // Insets must run from u0 towards u1, which a flip reverses: with u0 = 1, u1 = 0
                // and a 16 pixel left border on a 64 pixel texture, the second stop is 1 - 0.25 =
                // 0.75.
                float du = u1 >= u0 ? 1.0f : -1.0f, dv = v1 >= v0 ? 1.0f : -1.0f;
                us = {u0, u0 + du * b.left / tw, u1 - du * b.right / tw, u1};
                vs = {v0, v0 + dv * b.bottom / th, v1 - dv * b.top / th, v1};
            }
            Color c = s->GetColor();
            // One quad per cell between neighbouring stops: one for a plain sprite, nine for a
            // sliced one.
            for (size_t yi = 0; yi + 1 < ys.size(); ++yi)
                for (size_t xi = 0; xi + 1 < xs.size(); ++xi) {
                    auto at = [&](size_t x, size_t y) { return model.MultiplyPoint3x4(Vector3(xs[x], ys[y], 0.0f)); };
                    I.Quad(at(xi, yi), at(xi + 1, yi), at(xi + 1, yi + 1), at(xi, yi + 1), Vector2(us[xi], vs[yi]),
                           Vector2(us[xi + 1], vs[yi + 1]), c);
                }
            // The sprite's own texture comes before any map in the block or the material.
            TexturePtr map = tex ? tex : TextureOf(m, block, Shader::BaseMapId());
            I.FlushDynamic(viewProjection, m, block, map, false, stats);
            break;
        }
        case RendererKind::Text: {
            auto* t = static_cast<TextMesh*>(r);
            const Material& m = item.material ? *item.material : defaults[1];
            const Matrix4x4& model = r->GetTransform().LocalToWorldMatrix();
            TextLayout::Build(*t, I.glyphs);
            // Glyph corners are in the text's local plane and are transformed here, since the
            // dynamic shader has no model matrix.
            for (const GlyphQuad& q : I.glyphs) {
                I.Quad(model.MultiplyPoint3x4({q.min.x, q.min.y, 0}), model.MultiplyPoint3x4({q.max.x, q.min.y, 0}),
                       model.MultiplyPoint3x4({q.max.x, q.max.y, 0}), model.MultiplyPoint3x4({q.min.x, q.max.y, 0}),
                       q.uvMin, q.uvMax, t->GetColor());
            }
            // Text samples the font atlas; a base map in its material or block is not consulted.
            I.FlushDynamic(viewProjection, m, block, FontAtlas::Get().Texture(), false, stats);
            break;
        }
        case RendererKind::Line: {
            auto* l = static_cast<LineRenderer*>(r);
            const Material& m = item.material ? *item.material : defaults[2];
            // Already world positions, so no model matrix is applied. Fewer than two points queue
            // nothing.
            l->WorldPositions(I.linePoints);
            I.Ribbon(I.linePoints, l->Loop(), l->StartWidth(), l->EndWidth(), l->StartColor(), l->EndColor(), camPos);
            I.FlushDynamic(viewProjection, m, block, TextureOf(m, block, Shader::BaseMapId()), false, stats);
            break;
        }
        case RendererKind::Trail: {
            auto* tr = static_cast<TrailRenderer*>(r);
            const Material& m = item.material ? *item.material : defaults[2];
            // Newest point first: the trail starts wide at the object and thins out behind it.
            I.linePoints.clear();
            for (auto it = tr->Points().rbegin(); it != tr->Points().rend(); ++it) I.linePoints.push_back(it->position);
            I.Ribbon(I.linePoints, false, tr->StartWidth(), tr->EndWidth(), tr->StartColor(), tr->EndColor(), camPos);
            I.FlushDynamic(viewProjection, m, block, TextureOf(m, block, Shader::BaseMapId()), false, stats);
            break;
        }
        case RendererKind::Particles: {
            auto* pr = static_cast<ParticleSystemRenderer*>(r);
            ParticleSystem* ps = pr->System();
            if (ps == nullptr || ps->ParticleCount() == 0) break;
            const Material& m = item.material ? *item.material : defaults[3];
            const bool local = ps->Main().simulationSpace == ParticleSimulationSpace::Local;
            const Transform& pt = ps->GetTransform();
            const Matrix4x4& model = pt.LocalToWorldMatrix();
            Vector3 ls = pt.LossyScale();
            // The quads are built from camera axes and miss the object's scale, so local
            // simulation applies the largest axis by hand: a scale of (1, -3, 2) gives 3. World
            // simulation ignores the object's scale.
            float scale = local ? std::max({std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z)}) : 1.0f;
            const auto& col = ps->ColorOverLifetime();
            const auto& sol = ps->SizeOverLifetime();
            for (const Particle& p : ps->Particles()) {
                // Runs from 0 at birth to 1 at the end: 1.5 seconds left of a 2 second life is
                // 0.25.
                float age = 1.0f - p.remaining / p.lifetime;
                Vector3 centre = local ? model.MultiplyPoint3x4(p.position) : p.position;
                float size = p.startSize * scale * (sol.enabled ? Mathf::Lerp(sol.start, sol.end, age) : 1.0f);
                Color c = p.startColor;
                if (col.enabled) c = c * Color::Lerp(col.start, col.end, age);
                // The factors hold half the size, so right and up below reach from the centre to
                // the edges. At 90 degrees right becomes the camera's up and up its negative
                // right, a counterclockwise turn on screen.
                float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a) * size * 0.5f, sn = std::sin(a) * size * 0.5f;
                Vector3 right = camRight * cs + camUp * sn, up = camUp * cs - camRight * sn;
                I.Quad(centre - right - up, centre + right - up, centre + right + up, centre - right + up, Vector2(0, 0),
                       Vector2(1, 1), c);
            }
            stats.particles += ps->ParticleCount();
            TexturePtr map = TextureOf(m, block, Shader::BaseMapId());
            // Particles without a map get the round soft dot in place of a plain square.
            I.FlushDynamic(viewProjection, m, block, map, !map, stats);
            break;
        }
        }
    }
    // Turns depth writes on again for what follows, including depth clears.
    Impl::SetBlend(BlendMode::Opaque);
    glBindVertexArray(0);
}

// Draws the lists over the finished picture in the order given, with depth testing off, so later
// commands cover earlier ones. Positions are in pixels of the screen target.
void RenderSystem::Backend::Draw2D(const std::vector<const Draw2DList*>& lists, RenderStats& stats) {
    Impl& I = *impl;
    glBindFramebuffer(GL_FRAMEBUFFER, I.screen.fbo);
    glViewport(0, 0, I.screen.width, I.screen.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(I.ui.id);
    glUniform2f(I.ui.Loc("uScreenSize"), float(I.screen.width), float(I.screen.height));
    glUniform1i(I.ui.Loc("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(I.uiVao);
    for (const Draw2DList* list : lists) {
        if (list == nullptr || list->vertices.empty() || list->indices.empty()) continue;
        stats.lists2D++;
        glBindBuffer(GL_ARRAY_BUFFER, I.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->vertices.size() * sizeof(Draw2DVertex)), list->vertices.data(),
                     GL_STREAM_DRAW);
        // uiVao is bound, so this binding is recorded in it and used by the draws below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.uiIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->indices.size() * sizeof(uint32_t)), list->indices.data(),
                     GL_STREAM_DRAW);
        const auto vertexCount = static_cast<uint32_t>(list->vertices.size());
        for (const Draw2DCommand& cmd : list->commands) {
            // Commands reaching past the lists would read outside the buffers: skipped.
            if (cmd.indexCount == 0 || uint64_t(cmd.firstIndex) + cmd.indexCount > list->indices.size()) continue;
            bool inRange = true;
            // One index at or past vertexCount drops the whole command: with 4 vertices, index 4
            // is already out of range.
            for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount && inRange; ++i)
                inRange = list->indices[i] < vertexCount;
            if (!inRange) continue;
            // A clip with no width means unclipped. With a width but a height of 0 or less the
            // scissor is empty and hides the command; glScissor rejects negative sizes, hence the
            // limit at 0.
            if (cmd.clip.width > 0.0f) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(GLint(std::floor(cmd.clip.x)), GLint(std::floor(cmd.clip.y)), GLsizei(std::ceil(cmd.clip.width)),
                          GLsizei(std::ceil(std::max(cmd.clip.height, 0.0f))));
            } else {
                // An earlier command may have left its clip on.
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, I.Texture(cmd.texture));
            // With an element buffer bound, the last argument is a byte offset: firstIndex 6
            // starts at byte 24.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
            stats.drawCalls++;
            stats.triangles += int(cmd.indexCount / 3);
        }
    }
    // Restores the state that camera drawing expects: no scissor, depth test and culling on,
    // blending off.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// Makes the screen target current again, with a viewport over all of it.
void RenderSystem::Backend::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, impl->screen.fbo);
    glViewport(0, 0, impl->screen.width, impl->screen.height);
}

// Copies the screen target to the window and swaps. An offscreen window gets no copy and no swap.
void RenderSystem::Backend::Present(Window& window) {
    if (window.IsOffscreen()) {
        // Nothing is shown: finishing here makes the frame complete when Render() returns (frame
        // times measured off screen are then true ones).
        glFinish();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Framebuffer 0 is the window's own. If its size differs from the target's, the blit scales
    // with nearest sampling.
    glBlitFramebuffer(0, 0, impl->screen.width, impl->screen.height, 0, 0, window.Width(), window.Height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets both the read and the draw binding, undoing the split above.
    glBindFramebuffer(GL_FRAMEBUFFER, impl->screen.fbo);
    window.SwapBuffers();
}

// Copies the screen target into out, whose size must match exactly; otherwise, or before the first
// frame, it returns false and leaves out untouched. GL hands over the bottom row first.
// glReadPixels waits for pending drawing to finish.
bool RenderSystem::Backend::ReadScreen(Texture2D& out) {
    if (impl->screen.fbo == 0 || out.Width() != impl->screen.width || out.Height() != impl->screen.height) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->screen.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.Width(), out.Height(), GL_RGBA, GL_UNSIGNED_BYTE, out.MutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, impl->screen.fbo);
    return true;
}

// Reads a render texture's pixels back to its CPU copy. A target that was not drawn into, or that
// CollectGarbage has dropped, keeps the CPU pixels it has.
void RenderSystem::Backend::Download(const RenderTexture& target) {
    auto it = impl->targets.find(target.Id());
    if (it == impl->targets.end() || it->second.fbo == 0) return;
    std::vector<uint8_t>& px = target.CpuPixels();
    // Four bytes per pixel: 64 x 32 needs 8192. The size must be set before glReadPixels writes
    // through the raw pointer.
    px.resize(size_t(target.Width()) * size_t(target.Height()) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, impl->screen.fbo);
    // The CPU copy now matches the GPU, so the flag is cleared once the read is done.
    target.SetGpuNewer(false);
}

// Frees GPU copies whose mesh or texture is gone, and idle targets. BeginFrame runs it on every
// 300th frame, before any draw, when no pointer into the maps is held.
void RenderSystem::Backend::CollectGarbage() {
    Impl& I = *impl;
    for (auto it = I.meshes.begin(); it != I.meshes.end();) {
        if (it->second.source.expired()) {
            // The entry has no destructor that frees GL objects, so they must be deleted before
            // erase drops their names.
            Impl::FreeMesh(it->second);
            it = I.meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = I.textures.begin(); it != I.textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = I.textures.erase(it);
        } else {
            ++it;
        }
    }
    // Targets not drawn into for a while belong to gone or idle cameras; they are made again on use.
    for (auto it = I.targets.begin(); it != I.targets.end();) {
        // Checked only at each sweep, so the real delay is longer: a target last used in frame 100
        // survives the sweeps at 300 and 600 and goes at 900.
        if (I.frame - it->second.lastUse > 600) {
            Impl::FreeTarget(it->second);
            it = I.targets.erase(it);
        } else {
            ++it;
        }
    }
}

// May be called outside a frame, so the window's context is made current before any GL call.
// Without a backend or window it does nothing.
void RenderSystemBackendAccess::Download(RenderSystem& system, const RenderTexture& target) {
    if (system._backend && system._window != nullptr) {
        system._window->MakeCurrent();
        system._backend->Download(target);
    }
}

} // namespace engine
