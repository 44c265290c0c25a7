/*
 * Draws a world's frame in layers: the 3D scene, bloom and anti-aliasing, vignette and grain,
 * overlays, then the interface. Render sets the order and passes the scene through off-screen
 * targets only when an effect needs them. DrawScene groups renderers by mesh and material, drops
 * those out of view and draws each group from one shared instance buffer. GPU copies of meshes and
 * compiled shader variants are cached between frames; a mesh's copy is refilled when its version
 * changes and dropped once the mesh is gone. Construction, drawing and destruction all need the
 * same current GL context.
 */
#include "engine/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "core/Log.h"
#include "engine/Camera.h"
#include "engine/DirectionalLight.h"
#include "engine/GlProgram.h"
#include "engine/MeshRenderer.h"
#include "engine/OverlayRect.h"
#include "engine/OverlayText.h"
#include "engine/PostEffectTargets.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/UiRenderer.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// 16 for the matrix and 4 for the colour, 80 bytes in all. The shader reads them as five vec4 at
// locations 2 to 6, so this count, the order in which DrawScene appends them and the attribute
// pointers must change together.
constexpr int FloatsPerInstance = 20;  // model matrix, colour

// With the VERTEXLIGHT keyword the light is worked out per vertex: the same result for flat-shaded meshes
// (one normal per face), with highlights only approximated, for far less work per pixel.
const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aVertexColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
#ifdef VERTEXLIGHT
uniform vec4 uMaterialColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uLit;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor * aVertexColor;
#ifdef VERTEXLIGHT
    vec4 base = uMaterialColor * vColor;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#ifdef HIGHQUALITY
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toCamera - uLightDirection);
    light += uLightColor * pow(max(dot(n, halfway), 0.0), 32.0) * 0.25;
#endif
#ifdef HDRTARGET
    vColor = vec4(mix(base.rgb, base.rgb * light, uLit), base.a);
#else
    vColor = vec4(min(mix(base.rgb, base.rgb * light, uLit), vec3(1.0)), base.a);
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// The two lighting branches here and in the vertex shader hold the same formula and should be
// changed together. uLit mixes between the plain colour (0) and the lit one (1): ambient 0.35 plus
// a white light met at a cosine of 0.5 multiplies the colour by 0.85. The light direction points
// away from the light, hence its minus sign.
const char* LitFragment = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
#ifndef VERTEXLIGHT
uniform vec4 uMaterialColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uLit;
#endif
out vec4 fragColor;
void main() {
#ifdef VERTEXLIGHT
    fragColor = vColor;
#else
    vec4 base = uMaterialColor * vColor;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#ifdef HIGHQUALITY
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toCamera - uLightDirection);
    light += uLightColor * pow(max(dot(n, halfway), 0.0), 32.0) * 0.25;
#endif
    vec3 shaded = mix(base.rgb, base.rgb * light, uLit);
#ifdef HDRTARGET
    fragColor = vec4(shaded, base.a);  // a floating-point target keeps the light above 1 for bloom
#else
    fragColor = vec4(min(shaded, vec3(1.0)), base.a);
#endif
#endif
}
)";

// Turns pixels counted from the top left into clip space: in an area 800 wide, x = 400 becomes 0,
// and y = 0 becomes 1, the top edge.
const char* OverlayVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 p = uRect.xy + aCorner * uRect.zw;
    vUv = aCorner;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Vignette and grain over the whole drawing area: a blend of the effect colour by a per-pixel weight.
const char* PostFragment = R"(
precision highp float;
in vec2 vUv;
uniform vec2 uScreen;
uniform vec4 uVignette;  // colour, intensity (0 switches it off)
uniform float uGrain;
uniform float uFrame;
out vec4 fragColor;
void main() {
    vec2 centred = (vUv - 0.5) * vec2(uScreen.x / uScreen.y, 1.0);
    float edge = smoothstep(0.25, 1.0, length(centred) * 1.2);
    float vignette = uVignette.a * edge;
    // Without grain the noise never shows: spare every pixel its sine.
    float noise = uGrain > 0.0 ? fract(sin(dot(floor(vUv * uScreen) + uFrame, vec2(12.9898, 78.233))) * 43758.5453) : 0.5;
    float grain = uGrain * abs(noise - 0.5);
    float weight = clamp(vignette + grain, 0.0, 1.0);
    vec3 colour = mix(vec3(noise), uVignette.rgb, vignette / max(weight, 0.0001));
    fragColor = vec4(colour, weight);
}
)";

// Without grain the vignette is a smooth weight with no per-pixel detail: it is worked out at the corners of
// a coarse grid and interpolated, so each pixel only blends a colour.
const char* VignetteVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in float aWeight;
uniform vec2 uScreen;
out float vWeight;
void main() {
    vWeight = aWeight;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The colour is the same everywhere and only alpha varies, so the picture depends on the blending
// that DrawEffects switches on.
const char* VignetteFragment = R"(
precision mediump float;
in float vWeight;
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor, vWeight);
}
)";

constexpr int VignetteCell = 32;  // pixels; the weight's curve is far too gentle for the grid to show

// Guards the generated #define lines: a space, line break or other sign in a keyword would change
// the shader's source. An empty word is refused as well.
bool IsIdentifier(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

// The GL copy of one mesh. The weak pointer keeps the cache from prolonging the mesh's life and
// shows when the copy can go. The struct owns its GL names, so it must not be copied: the second
// destructor would delete them again.
struct Renderer::GpuMesh {
    std::weak_ptr<const Mesh> Source;
    // The mesh version held in the buffers; Upload refills them when the mesh reports another.
    std::uint64_t Version = 0;
    unsigned Array = 0, Vertices = 0, Indices = 0;
    int IndexCount = 0;
    // Bounding sphere in the mesh's own frame, for skipping instances outside the view.
    glm::vec3 Centre{0.0f};
    // Half the diagonal of the bounding box, so it covers every corner: a 2 × 2 × 2 box gives
    // about 1.73.
    float Radius = 0.0f;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &Array);
        glDeleteBuffers(1, &Vertices);
        glDeleteBuffers(1, &Indices);
    }
};

// Owns one linked program and deletes it with itself.
struct Renderer::Program {
    unsigned Id = 0;
    Program(GraphicsApi api, const std::string& defines, const char* vertex, const char* fragment)
        : Id(LinkProgram(api, defines, vertex, fragment)) {}
    ~Program() { glDeleteProgram(Id); }
    // Gives -1 for a uniform that the variant lacks or does not use. GL ignores values set at -1,
    // so DrawScene can set the same list for every variant.
    int Uniform(const char* name) const { return glGetUniformLocation(Id, name); }
};

// Makes what does not depend on the world. The instance buffer must exist before the first Upload,
// which ties each mesh's vertex array to it; the target passes wait until a camera asks for them.
Renderer::Renderer(GraphicsApi api) : api_(api) {
    postProgram_ = std::make_unique<Program>(api_, "", OverlayVertex, PostFragment);
    vignetteProgram_ = std::make_unique<Program>(api_, "", VignetteVertex, VignetteFragment);
    ui_ = std::make_unique<UiRenderer>(api_, fonts_);
    glGenBuffers(1, &instanceBuffer_);
    // In strip order: (0,0), (1,0), (0,1), (1,1) make two triangles that cover the unit square.
    // The overlay shader and the post passes scale it to their own needs.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadArray_);
    glBindVertexArray(quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// The remaining programs go with their members after this body, so the context must outlive the
// whole object. The vignette's names may still be zero, which GL's delete calls ignore.
Renderer::~Renderer() {
    ui_.reset();
    post_.reset();
    meshes_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteBuffers(1, &vignette_.Vertices);
    glDeleteBuffers(1, &vignette_.Indices);
    glDeleteVertexArrays(1, &vignette_.Array);
}

// Returns the mesh's GPU copy, filling it only when it is new or its version has moved on.
// Changing a mesh's lists without MarkChanged therefore leaves the old picture on screen.
Renderer::GpuMesh& Renderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    // An unseen mesh gets an empty slot here, which is filled below.
    auto& slot = meshes_[mesh.get()];
    // The address may belong to a new mesh once the old one is gone.
    if (slot && (slot->Source.expired() || slot->Source.lock() != mesh)) slot.reset();
    if (slot && slot->Version == mesh->Version()) return *slot;
    // A mesh that merely changed keeps its GL names, and their contents are replaced.
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->Array);
        glGenBuffers(1, &slot->Vertices);
        glGenBuffers(1, &slot->Indices);
    }
    slot->Source = mesh;
    slot->Version = mesh->Version();
    std::vector<float> vertices;
    vertices.reserve(mesh->Positions.size() * 10);
    // Zero stands only for a mesh without vertices. The first vertex overwrites both limits, so
    // the origin is not drawn into the box: x from 4 to 6 is centred at 5, not 3.
    glm::vec3 low(0.0f), high(0.0f);
    for (std::size_t i = 0; i < mesh->Positions.size(); ++i) {
        const glm::vec3 p = mesh->Positions[i];
        // Shorter lists are filled up per vertex: a missing normal points up and a missing colour
        // is white, which leaves the product of colours unchanged.
        const glm::vec3 n = i < mesh->Normals.size() ? mesh->Normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < mesh->Colors.size() ? mesh->Colors[i] : glm::vec4(1.0f);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    slot->Centre = (low + high) * 0.5f;
    slot->Radius = glm::length(high - low) * 0.5f;
    glBindVertexArray(slot->Array);
    glBindBuffer(GL_ARRAY_BUFFER, slot->Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // 40 bytes a vertex: position at 0, normal at 12, colour at 24.
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    // Location 7, because 2 to 6 belong to the instance data.
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // The vertex array records this binding, so it has to be made while slot->Array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->Indices.size() * sizeof(std::uint32_t)), mesh->Indices.data(),
                 GL_STATIC_DRAW);
    slot->IndexCount = static_cast<int>(mesh->Indices.size());
    // The per-instance attributes read the shared instance buffer, refilled before every draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. The
    // pointers start at the buffer's beginning here; DrawScene moves them to the batch's part
    // before each draw.
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, FloatsPerInstance * sizeof(float),
                              reinterpret_cast<void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + i, 1);
    }
    // Unbound so that a later index buffer binding cannot replace the one recorded in this array.
    glBindVertexArray(0);
    return *slot;
}

// Links one variant per distinct keyword set, on first use. The set is sorted, so the order in
// which keywords were added makes no difference, but each new combination costs a link during a
// frame.
Renderer::Program& Renderer::LitProgram(const std::set<std::string>& keywords) {
    auto& slot = litPrograms_[keywords];
    if (!slot) {
        std::string defines;
        for (const std::string& k : keywords)
            if (IsIdentifier(k)) defines += "#define " + k + " 1\n";
        slot = std::make_unique<Program>(api_, defines, LitVertex, LitFragment);
    }
    return *slot;
}

// Without a main camera the area is cleared to black and only overlays and interface are drawn.
// The counters are reset here and added up by the steps below, so they describe the latest frame.
void Renderer::Render(World& world, int width, int height) {
    ++frame_;
    ui_->BeginFrame();
    drawCalls_ = 0;
    instances_ = 0;
    triangles_ = 0;
    glViewport(0, 0, width, height);
    Camera* camera = Camera::Main(world);
    const glm::vec4 background = camera ? camera->BackgroundColor : glm::vec4(0, 0, 0, 1);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask, so with writing left off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const PostProcessing* effects = camera ? PostProcessing::Of(*camera) : nullptr;
    // The defaults leave both effects off when the camera has no settings.
    PostEffectTargets::Settings post;
    if (effects) {
        post.Bloom = effects->Bloom.Enabled;
        post.Threshold = effects->Bloom.Threshold;
        post.Intensity = effects->Bloom.Intensity;
        post.Tint = effects->Bloom.Tint;
    }
    post.AntiAliasing = camera && camera->AntiAliasing == AntiAliasingMode::FastApproximate;
    bool throughTargets = false;
    // Without bloom or anti-aliasing the scene goes straight into the window's framebuffer, which
    // saves the extra passes. Once made, the targets are kept for later frames.
    if (camera && (post.Bloom || post.AntiAliasing)) {
        if (!post_) post_ = std::make_unique<PostEffectTargets>(api_);
        throughTargets = post_->Begin(width, height);
        // The first clear reached the window's framebuffer only; the scene target needs its own,
        // with the same clear colour.
        if (throughTargets) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (camera) {
        // Set before DrawScene asks the camera for its projection.
        camera->SetViewportSize(width, height);
        // Colours above 1 are let through only when the target can hold them; otherwise the shader
        // caps them.
        DrawScene(world, throughTargets && post_->FloatingPoint());
        // Resolve writes to the window first, so vignette and grain lie on the finished picture
        // and are neither blurred by bloom nor smoothed by anti-aliasing.
        if (throughTargets) drawCalls_ += post_->Resolve(post, quadArray_);
        if (effects) DrawEffects(*effects, width, height);
    }
    DrawOverlay(world, width, height);
    drawCalls_ += ui_->Render(world, width, height);
    // Comes last, when no draw of this frame still refers to a cached mesh.
    ForgetUnused();
}

// Needs a main camera, which Render has checked. Works in two steps: it gathers the visible
// instances of all batches into one buffer, then issues one instanced draw per batch.
void Renderer::DrawScene(World& world, bool highDynamicRange) {
    Camera& camera = *Camera::Main(world);
    struct Batch {
        const MeshRenderer* First;
        std::vector<const MeshRenderer*> Members;
    };
    std::vector<Batch> batches;
    // Maps a mesh and material pair to its place in `batches`. The vector keeps the order in which
    // pairs were first met, which the map's order by address would not.
    std::map<std::pair<const void*, const void*>, std::size_t> index;
    for (const MeshRenderer* r : world.Live<MeshRenderer>().Items()) {
        if (!r->MeshShape || !r->Look || r->MeshShape->Indices.empty()) continue;
        // batches.size() is the place a new batch is about to take: the first pair gets 0, the
        // next 1. A known pair keeps its place and adds no batch.
        auto [it, added] = index.try_emplace({r->MeshShape.get(), r->Look.get()}, batches.size());
        if (added) batches.push_back({r, {}});
        batches[it->second].Members.push_back(r);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);  // meshes wind their faces counter-clockwise seen from outside
    glCullFace(GL_BACK);
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    DirectionalLight* light = DirectionalLight::First(world);
    const glm::vec3 lightDirection = light ? light->Direction() : glm::vec3(0, -1, 0);
    // Without a light the colour is zero and only the ambient part remains; the downward direction
    // is a placeholder of unit length.
    const glm::vec3 lightColor = light ? light->Color * light->Intensity : glm::vec3(0.0f);
    const RenderSettings& settings = world.Rendering();
    const glm::vec3 eye = camera.Object().WorldPosition();
    // The six planes of the view volume (left, right, bottom, top, near, far), pointing inwards.
    std::array<glm::vec4, 6> planes;
    // glm stores columns, so the transpose makes t[i] the matrix's row i. A point is inside when
    // -w <= x <= w, that is when row 3 plus row 0 and row 3 minus row 0 both give at least 0; y
    // and z work alike.
    const glm::mat4 t = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        planes[static_cast<std::size_t>(2 * i)] = t[3] + t[i];
        planes[static_cast<std::size_t>(2 * i + 1)] = t[3] - t[i];
    }
    // With normals of unit length the plane equation gives a distance in world units, which can be
    // compared with a radius.
    for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
    // Out of view only if the whole sphere lies beyond one plane: with radius 2, a distance of -3
    // is out and -1 is kept. A sphere near a corner of the view may be kept though unseen, which
    // costs a little work but loses nothing visible.
    const auto outside = [&planes](const glm::vec3& centre, float radius) {
        for (const glm::vec4& plane : planes)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return true;
        return false;
    };

    // First every batch's instances in the view, nearest first (hidden fragments then fail the depth test
    // before they are shaded), into one buffer: a software driver copies a buffer that is replaced while
    // draws that read it are pending, so one upload serves all the draws.
    struct Drawn {
        // Points into `batches`, which no longer grows at this stage.
        const Batch* Source;
        GpuMesh* Gpu;
        // Counted in instances, not floats or bytes.
        std::size_t First, Count;
    };
    std::vector<Drawn> drawn;
    drawn.reserve(batches.size());
    // A member, so its memory is reused from frame to frame.
    instanceData_.clear();
    std::size_t total = 0;
    for (const Batch& batch : batches) {
        GpuMesh& gpu = Upload(batch.First->MeshShape);
        sorted_.clear();
        sorted_.reserve(batch.Members.size());
        for (const MeshRenderer* r : batch.Members) {
            const glm::mat4& model = r->Object().WorldMatrix();
            // The sphere has to cover the most stretched axis: radius 1 under a scale of (1, 3, 2)
            // is tested as 3.
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            if (outside(glm::vec3(model * glm::vec4(gpu.Centre, 1.0f)), gpu.Radius * scale)) continue;
            // The squared distance sorts the same way and saves the root. It is measured to the
            // object's origin, not to the sphere's centre.
            const glm::vec3 offset = glm::vec3(model[3]) - eye;
            sorted_.push_back({glm::dot(offset, offset), model, r->Color});
        }
        // A batch wholly out of view gets no draw call.
        if (sorted_.empty()) continue;
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const Instance& a, const Instance& b) { return a.Distance < b.Distance; });
        for (const Instance& instance : sorted_) {
            // The matrix goes first, column by column, then the colour, matching attributes 2 to 5
            // and 6.
            const float* m = glm::value_ptr(instance.Model);
            instanceData_.insert(instanceData_.end(), m, m + 16);
            const float* c = glm::value_ptr(instance.Color);
            instanceData_.insert(instanceData_.end(), c, c + 4);
        }
        // With 3 and 5 visible instances, the first two batches start at 0 and 3.
        drawn.push_back({&batch, &gpu, total, sorted_.size()});
        total += sorted_.size();
    }
    if (drawn.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);

    for (const Drawn& d : drawn) {
        const Material& material = *d.Source->First->Look;
        // A copy, because the material is shared and must not gain the global keywords.
        std::set<std::string> keywords = material.Keywords;
        keywords.insert(settings.GlobalKeywords.begin(), settings.GlobalKeywords.end());
        if (highDynamicRange) keywords.insert("HDRTARGET");
        Program& program = LitProgram(keywords);
        // Uniform values belong to a program, and batches may share one or switch between several,
        // so the full list is set for each draw.
        glUseProgram(program.Id);
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform4fv(program.Uniform("uMaterialColor"), 1, glm::value_ptr(material.Color));
        glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
        glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(settings.AmbientColor));
        glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
        glUniform1f(program.Uniform("uLit"), material.Lit ? 1.0f : 0.0f);

        // The mesh's instance attributes read this batch's part of the buffer.
        glBindVertexArray(d.Gpu->Array);
        // OpenGL ES 3.0 and desktop 3.3 have no draw call with a first instance, so the pointers
        // are moved instead: a batch starting at instance 3 begins at byte 3 × 20 × 4 = 240. They
        // take the buffer bound to GL_ARRAY_BUFFER, which must still be instanceBuffer_.
        const std::size_t base = d.First * FloatsPerInstance * sizeof(float);
        for (int i = 0; i < 5; ++i)
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, FloatsPerInstance * sizeof(float),
                                  reinterpret_cast<void*>(base + static_cast<std::size_t>(i) * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, d.Gpu->IndexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(d.Count));
        ++drawCalls_;
        instances_ += static_cast<int>(d.Count);
        // Ten instances of a mesh with 36 indices count as 120 triangles.
        triangles_ += static_cast<std::int64_t>(d.Count) * (d.Gpu->IndexCount / 3);
    }
    glBindVertexArray(0);
}

// Blends vignette and grain over the picture in one draw, taking the cheaper grid when there is no
// grain. Intensities are clamped to 0 to 1, and a disabled effect counts as 0.
void Renderer::DrawEffects(const PostProcessing& effects, int width, int height) {
    const float vignette =
        effects.Vignette.Enabled ? std::clamp(effects.Vignette.Intensity, 0.0f, 1.0f) : 0.0f;
    const float grain = effects.Grain.Enabled ? std::clamp(effects.Grain.Intensity, 0.0f, 1.0f) : 0.0f;
    if (vignette == 0 && grain == 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The colour is mixed by the effect's alpha, while the framebuffer's own alpha stays as it
    // was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (grain == 0) {
        DrawVignetteGrid(effects.Vignette.Color, vignette, width, height);
        glDisable(GL_BLEND);
        return;
    }
    glUseProgram(postProgram_->Id);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    glUniform4f(postProgram_->Uniform("uRect"), 0, 0, w, h);
    glUniform2f(postProgram_->Uniform("uScreen"), w, h);
    glUniform4f(postProgram_->Uniform("uVignette"), effects.Vignette.Color.r, effects.Vignette.Color.g,
                effects.Vignette.Color.b, vignette);
    glUniform1f(postProgram_->Uniform("uGrain"), grain);
    // The wrap keeps the number small enough for the shader's sine to stay fine-grained; the noise
    // pattern repeats after 1024 frames.
    glUniform1f(postProgram_->Uniform("uFrame"), static_cast<float>(frame_ % 1024));
    glBindVertexArray(quadArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++drawCalls_;
}

// This is the shader's smoothstep from 0.25 to 1 written out, and it must stay equal to it or the
// vignette would jump when grain is switched. At 1920 × 1080 a corner lies 1.02 from the middle, ×
// 1.2 = 1.22, so t is clamped to 1 and the weight is the full intensity; at the middle it is 0.
float Renderer::VignetteWeight(float x, float y, int width, int height, float intensity) {
    // As the full-screen shader has it, from the point's place in the drawing area.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const glm::vec2 centred = (glm::vec2(x / w, y / h) - 0.5f) * glm::vec2(w / h, 1.0f);
    const float t = std::clamp((glm::length(centred) * 1.2f - 0.25f) / 0.75f, 0.0f, 1.0f);
    return intensity * t * t * (3.0f - 2.0f * t);
}

// Expects DrawEffects to have set up blending. The grid lives on between frames, so most of the
// work is done only when its shape changes.
void Renderer::DrawVignetteGrid(const glm::vec3& color, float intensity, int width, int height) {
    VignetteGrid& grid = vignette_;
    if (!grid.Array) {
        glGenVertexArrays(1, &grid.Array);
        glGenBuffers(1, &grid.Vertices);
        glGenBuffers(1, &grid.Indices);
    }
    glBindVertexArray(grid.Array);
    // The colour is not part of the test because it is a uniform and can change without a rebuild.
    if (grid.Width != width || grid.Height != height || grid.Intensity != intensity) {
        grid.Width = width;
        grid.Height = height;
        grid.Intensity = intensity;
        // Rounded up so that a partial cell still covers the border: 100 pixels need (100 + 31) /
        // 32 = 4 cells.
        const int columns = (width + VignetteCell - 1) / VignetteCell, rows = (height + VignetteCell - 1) / VignetteCell;
        std::vector<float> vertices;
        std::vector<float> weights;
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column) {
                // The last corner is pulled back to the edge: for 100 pixels the corners lie at 0,
                // 32, 64, 96 and 100.
                const float x = static_cast<float>(std::min(column * VignetteCell, width));
                const float y = static_cast<float>(std::min(row * VignetteCell, height));
                const float weight = VignetteWeight(x, y, width, height, intensity);
                vertices.insert(vertices.end(), {x, y, weight});
                weights.push_back(weight);
            }
        // Cells weightless at every corner lie inside the untouched middle (a disc): nothing to blend there.
        std::vector<std::uint32_t> indices;
        // A row has one more corner than cells: with 4 columns, corner (2, 1) has index 1 × 5 + 2
        // = 7.
        const auto at = [&](int column, int row) { return static_cast<std::uint32_t>(row * (columns + 1) + column); };
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const std::uint32_t a = at(column, row), b = at(column + 1, row), c = at(column, row + 1),
                                    d = at(column + 1, row + 1);
                // Comparing with exactly 0 works because VignetteWeight clamps t to 0 near the
                // middle.
                if (weights[a] == 0 && weights[b] == 0 && weights[c] == 0 && weights[d] == 0) continue;
                // Two triangles that share the edge from b to c.
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        grid.IndexCount = static_cast<int>(indices.size());
        // The vertex array bound above records these attributes and the index buffer, so later
        // frames only need to bind it.
        glBindBuffer(GL_ARRAY_BUFFER, grid.Vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 3 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, grid.Indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glUseProgram(vignetteProgram_->Id);
    glUniform2f(vignetteProgram_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform3f(vignetteProgram_->Uniform("uColor"), color.r, color.g, color.b);
    glDrawElements(GL_TRIANGLES, grid.IndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
}

// Turns live rectangles and texts into one list of quads, sorted from back to front.
void Renderer::DrawOverlay(World& world, int width, int height) {
    struct Item {
        int Order;
        std::size_t Sequence;
        // One of the two pointers is set and the other is null.
        const OverlayRect* Rect;
        const OverlayText* Text;
    };
    std::vector<Item> items;
    // Rectangles are gathered before texts, and the sort below is stable, so at equal order a text
    // lies over a rectangle.
    for (const OverlayRect* r : world.Live<OverlayRect>().Items())
        items.push_back({r->Order, items.size(), r, nullptr});
    for (const OverlayText* t : world.Live<OverlayText>().Items())
        items.push_back({t->Order, items.size(), nullptr, t});
    if (items.empty()) return;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.Order < b.Order; });

    // As interface quads (pixels upwards), so that rectangles and lines share the interface's text atlas and
    // go out in a few draws rather than one each.
    overlayQuads_.Quads.clear();
    const auto h = static_cast<float>(height);
    for (const Item& item : items) {
        UiQuad quad;
        glm::vec2 at, size;
        if (item.Rect) {
            at = item.Rect->Position;
            size = item.Rect->Size;
            quad.Color = item.Rect->Color;
        } else {
            // Such a line has nothing to show and gets no quad.
            if (item.Text->Text.empty() || item.Text->Size <= 0) continue;
            // Whole pixels line the text's picture up with the screen, which keeps the letters
            // sharp.
            at = glm::round(item.Text->Position);
            size = glm::vec2(ui_->TextPictureSize(item.Text->Text, item.Text->Size, false));
            quad.Color = item.Text->Color;
            quad.Texture.Text = item.Text->Text;
            quad.Texture.TextSize = item.Text->Size;
        }
        // From bottom left clockwise, with y turned over: in an area 600 high, an item at y = 10
        // and 20 high spans 570 to 590.
        quad.Corners[0] = {at.x, h - (at.y + size.y)};
        quad.Corners[1] = {at.x, h - at.y};
        quad.Corners[2] = {at.x + size.x, h - at.y};
        quad.Corners[3] = {at.x + size.x, h - (at.y + size.y)};
        overlayQuads_.Quads.push_back(std::move(quad));
    }
    drawCalls_ += ui_->Draw(overlayQuads_, width, height);
}

// Drops the GPU copies of meshes that nobody owns any more, and their GL objects with them.
void Renderer::ForgetUnused() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second->Source.expired(); });
}

// Blocks until the driver has carried out all commands issued so far.
void Renderer::Finish() const {
    glFinish();
}

// Reads the framebuffer that is bound for reading, from its lower left corner, and returns the
// rows from the top down.
Image Renderer::ReadPixels(int width, int height) const {
    Image image;
    image.Width = width;
    image.Height = height;
    // Widened before multiplying, so the product is not worked out in int.
    image.Pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::vector<std::uint8_t> upsideDown(image.Pixels.size());
    // Rows are packed without padding, as the row arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first: at height 600, the image's row 0 comes from row 599.
    for (int y = 0; y < height; ++y)
        std::copy_n(&upsideDown[static_cast<std::size_t>(height - 1 - y) * row], row, &image.Pixels[y * row]);
    for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;  // screenshots are opaque
    return image;
}

}  // namespace Tremvoll::Kestrune::Engine
