// Draws a world into the current GL context: the main camera's view of every mesh renderer, lit by the first
// directional light and the ambient colour, instanced per mesh and material (instances outside the view are
// skipped), then the overlay rectangles and texts. Uses only what OpenGL ES 3.0 offers, so the same code runs on phones.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FontSet.h"
#include "engine/Image.h"
#include "engine/Window.h"
#include "engine/ui/UiDrawList.h"

namespace Tremvoll::Kestrune::Engine {

class Mesh;
class PostEffectTargets;
class PostProcessing;
class UiRenderer;
class World;

class Renderer {
  public:
    explicit Renderer(GraphicsApi api);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void Render(World& world, int width, int height);
    // The pixels of what was drawn last, rows from the top.
    Image ReadPixels(int width, int height) const;
    FontSet& Fonts() { return fonts_; }
    // Waits until the GPU has drawn everything asked of it, so a measured frame includes the drawing.
    void Finish() const;

    // Draw calls and drawn instances (those inside the view) of the last frame, for tests and benchmarks.
    int DrawCalls() const { return drawCalls_; }
    int Instances() const { return instances_; }
    std::int64_t Triangles() const { return triangles_; }

  private:
    struct GpuMesh;
    struct Program;
    struct Instance {
        float Distance;
        glm::mat4 Model;
        glm::vec4 Color;
    };

    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    Program& LitProgram(const std::set<std::string>& keywords);
    void DrawScene(World& world, bool highDynamicRange);
    void DrawEffects(const PostProcessing& effects, int width, int height);
    void DrawVignetteGrid(const glm::vec3& color, float intensity, int width, int height);
    static float VignetteWeight(float x, float y, int width, int height, float intensity);
    void DrawOverlay(World& world, int width, int height);
    void ForgetUnused();

    GraphicsApi api_;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::map<std::set<std::string>, std::unique_ptr<Program>> litPrograms_;
    std::unique_ptr<Program> postProgram_;
    std::unique_ptr<Program> vignetteProgram_;
    struct VignetteGrid {
        unsigned Array = 0, Vertices = 0, Indices = 0;
        int IndexCount = 0, Width = 0, Height = 0;
        float Intensity = -1.0f;
    } vignette_;
    unsigned instanceBuffer_ = 0;
    unsigned quadArray_ = 0;
    unsigned quadBuffer_ = 0;
    std::vector<Instance> sorted_;
    std::vector<float> instanceData_;
    UiDrawList overlayQuads_;
    FontSet fonts_;
    std::unique_ptr<UiRenderer> ui_;  // after the fonts, which it uses
    std::unique_ptr<PostEffectTargets> post_;  // made on the first frame that needs it
    int drawCalls_ = 0;
    int instances_ = 0;
    std::int64_t triangles_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace Tremvoll::Kestrune::Engine
