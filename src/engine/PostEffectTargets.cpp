/*
 * Renders the scene into an off-screen picture and turns that into the window's picture by
 * full-screen passes. Begin links the programs on first use, makes or reuses the targets and binds
 * the scene target; the caller then clears and draws, and Resolve runs threshold, blur, composite
 * and, if asked, anti-aliasing. The two half-size targets trade places as source and destination
 * during the blur. Resolve relies on what a successful Begin set up, so it must not follow a Begin
 * that returned false. All of it needs a current GL context.
 */
#include "engine/PostEffectTargets.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "core/Log.h"
#include "engine/GlProgram.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// A full-screen quad; the targets' rows run from the bottom, so the picture is read upside up.
const char* QuadVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The threshold is taken off each channel by itself, so a glow can differ in hue from its source:
// with 1.15, the colour (2.15, 1.25, 0.5) leaves (1.0, 0.1, 0).
const char* ThresholdFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    fragColor = vec4(max(c - vec3(uThreshold), vec3(0.0)), 1.0);
}
)";

// Nine taps of a Gaussian along one direction.
const char* BlurFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float w0 = 0.2270270270, w1 = 0.1945945946, w2 = 0.1216216216, w3 = 0.0540540541, w4 = 0.0162162162;
    vec3 c = texture(uSource, vUv).rgb * w0;
    c += (texture(uSource, vUv + uStep).rgb + texture(uSource, vUv - uStep).rgb) * w1;
    c += (texture(uSource, vUv + 2.0 * uStep).rgb + texture(uSource, vUv - 2.0 * uStep).rgb) * w2;
    c += (texture(uSource, vUv + 3.0 * uStep).rgb + texture(uSource, vUv - 3.0 * uStep).rgb) * w3;
    c += (texture(uSource, vUv + 4.0 * uStep).rgb + texture(uSource, vUv - 4.0 * uStep).rgb) * w4;
    fragColor = vec4(c, 1.0);
}
)";

// The bloom picture has half the scene's size and is enlarged here by the texture's linear filter.
// The sum is capped per channel: 0.7 of scene plus 0.5 of glow gives 1.
const char* CompositeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec3 uBloomColor;  // tint × intensity; zero without bloom
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomColor;
    fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

// Fast approximate anti-aliasing: blends along the local edge where the luma contrast is high.
const char* FxaaFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uSource, vUv).rgb;
    float lumaM = Luma(m);
    float lumaNW = Luma(texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lumaNE = Luma(texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lumaSW = Luma(texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lumaSE = Luma(texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.0312, lumaMax * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * 0.125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uSource, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uSource, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uSource, vUv - dir * 0.5).rgb + texture(uSource, vUv + dir * 0.5).rgb);
    float lumaB = Luma(b);
    fragColor = vec4((lumaB < lumaMin || lumaB > lumaMax) ? a : b, 1.0);
}
)";

// Core OpenGL 3 has no single extension string, so the names are fetched by index. Whole names are
// compared: a longer name that merely contains this one does not count.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

}  // namespace

// Skips names that are zero and ends as a blank target, so a second call does nothing and Make
// builds afresh.
void PostEffectTargets::Target::Release() {
    if (Framebuffer) glDeleteFramebuffers(1, &Framebuffer);
    if (Texture) glDeleteTextures(1, &Texture);
    if (Depth) glDeleteRenderbuffers(1, &Depth);
    *this = Target{};
}

// The answer is a first guess from the API and the extension list; Begin lowers it when the driver
// still refuses such a target.
PostEffectTargets::PostEffectTargets(GraphicsApi api) : api_(api) {
    // OpenGL ES renders into half floats only with the colour-buffer extension; desktop GL always can.
    floatingPoint_ = api_ == GraphicsApi::OpenGL33Core || HasExtension("GL_EXT_color_buffer_float") ||
                     HasExtension("GL_EXT_color_buffer_half_float");
}

PostEffectTargets::~PostEffectTargets() {
    scene_.Release();
    half_[0].Release();
    half_[1].Release();
    finished_.Release();
    // The names are still zero if Begin never got as far as linking.
    for (unsigned program : {threshold_, blur_, composite_, fxaa_})
        if (program) glDeleteProgram(program);
}

// Makes the target fit the size, rebuilding it only when the size differs. Format and depth are
// not compared, so a target must be released before it can change those at the same size. False
// leaves it blank.
bool PostEffectTargets::Make(Target& target, int width, int height, bool depth, bool floating) {
    if (target.Framebuffer && target.Width == width && target.Height == height) return true;
    target.Release();
    target.Width = width;
    target.Height = height;
    glGenFramebuffers(1, &target.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
    glGenTextures(1, &target.Texture);
    glBindTexture(GL_TEXTURE_2D, target.Texture);
    if (floating)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which these textures do not have. Clamping
    // makes blur taps beyond the border repeat the edge pixel instead of fetching the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Texture, 0);
    // Only the scene is drawn with a depth test; the full-screen passes switch it off and need no
    // depth buffer.
    if (depth) {
        glGenRenderbuffers(1, &target.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.Depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // After a build the window's framebuffer is bound whether or not it worked, which Begin relies
    // on when it gives up.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) target.Release();
    return complete;
}

bool PostEffectTargets::Begin(int width, int height) {
    // An empty drawing area is refused without setting failed_, so a later call with a real size
    // can still succeed. A driver's refusal is remembered and not tried again.
    if (failed_ || width <= 0 || height <= 0) return false;
    // threshold_ stands for all four programs, which are linked together.
    if (!threshold_) {
        threshold_ = LinkProgram(api_, "", QuadVertex, ThresholdFragment);
        blur_ = LinkProgram(api_, "", QuadVertex, BlurFragment);
        composite_ = LinkProgram(api_, "", QuadVertex, CompositeFragment);
        fxaa_ = LinkProgram(api_, "", QuadVertex, FxaaFragment);
    }
    // Halves round down but stay at least one pixel: 1281 × 1 gives 640 × 1.
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    bool made = Make(scene_, width, height, true, floatingPoint_);
    // A refused half-float target is tried once more with 8 bits per channel. floatingPoint_ then
    // stays false, so callers should ask FloatingPoint after Begin, not before.
    if (!made && floatingPoint_) {
        Log().warn("No floating-point colour target: bloom keeps to colours up to 1");
        floatingPoint_ = false;
        made = Make(scene_, width, height, true, false);
    }
    made = made && Make(half_[0], halfWidth, halfHeight, false, floatingPoint_) &&
           Make(half_[1], halfWidth, halfHeight, false, floatingPoint_) && Make(finished_, width, height, false, false);
    if (!made) {
        Log().warn("No colour targets for the post effects: bloom and anti-aliasing are off");
        failed_ = true;
        return false;
    }
    // Building a target unbinds it, and reusing one binds nothing, so the scene target is bound
    // last. Its old content is still there: clearing is left to the caller.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.Framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

// Draws the quad into a target, or into the window at the scene's size when `into` is null. The
// caller has already bound the source texture and set the uniforms; the source must not be the
// target's own texture.
void PostEffectTargets::Pass(unsigned program, Target* into, unsigned quadArray) {
    glBindFramebuffer(GL_FRAMEBUFFER, into ? into->Framebuffer : 0);
    glViewport(0, 0, into ? into->Width : scene_.Width, into ? into->Height : scene_.Height);
    glUseProgram(program);
    glBindVertexArray(quadArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

int PostEffectTargets::Resolve(const Settings& settings, unsigned quadArray) {
    // Each pass replaces every pixel of its target, so depth, facing and blending must not
    // interfere.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    if (settings.Bloom) {
        glBindTexture(GL_TEXTURE_2D, scene_.Texture);
        glUseProgram(threshold_);
        glUniform1i(glGetUniformLocation(threshold_, "uScene"), 0);
        glUniform1f(glGetUniformLocation(threshold_, "uThreshold"), settings.Threshold);
        Pass(threshold_, &half_[0], quadArray);
        glUseProgram(blur_);
        glUniform1i(glGetUniformLocation(blur_, "uSource"), 0);
        // One step is one pixel of the half-size picture: 640 wide gives 1/640.
        const glm::vec2 texel(1.0f / static_cast<float>(half_[0].Width), 1.0f / static_cast<float>(half_[0].Height));
        // Blurring across and then down costs 9 + 9 samples a pixel instead of 81 for the full
        // square. Each round goes from half_[0] to half_[1] and back, so the result ends in
        // half_[0], where the composite reads it. The nine weights add up to 1, so the second
        // round widens the glow without changing its overall brightness.
        for (int round = 0; round < 2; ++round) {
            glBindTexture(GL_TEXTURE_2D, half_[0].Texture);
            glUniform2f(glGetUniformLocation(blur_, "uStep"), texel.x, 0.0f);
            Pass(blur_, &half_[1], quadArray);
            glBindTexture(GL_TEXTURE_2D, half_[1].Texture);
            glUniform2f(glGetUniformLocation(blur_, "uStep"), 0.0f, texel.y);
            Pass(blur_, &half_[0], quadArray);
        }
        // One threshold pass and two rounds of two blur passes.
        calls += 5;
    }
    glUseProgram(composite_);
    glUniform1i(glGetUniformLocation(composite_, "uScene"), 0);
    glUniform1i(glGetUniformLocation(composite_, "uBloom"), 1);
    // The intensity is the strength of the glow at the brightest; a tenth of it keeps the look even.
    const glm::vec3 bloom = settings.Bloom ? settings.Tint * settings.Intensity * 0.1f : glm::vec3(0.0f);
    // Tint 1 and intensity 8 give 0.8 per channel. Without bloom the factor is zero, so whatever
    // half_[0] still holds from an earlier frame adds nothing.
    glUniform3f(glGetUniformLocation(composite_, "uBloomColor"), bloom.r, bloom.g, bloom.b);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, half_[0].Texture);
    // Back to unit 0, which the scene bind below and the anti-aliasing pass both expect to be
    // active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.Texture);
    // Anti-aliasing has to read the composite, so it goes to finished_ first; otherwise it goes
    // straight to the window.
    Pass(composite_, settings.AntiAliasing ? &finished_ : nullptr, quadArray);
    ++calls;
    if (settings.AntiAliasing) {
        // The shader leaves a pixel alone when the luma range around it is small: with a brightest
        // luma of 0.8 the limit is 0.8 × 0.125 = 0.1.
        glUseProgram(fxaa_);
        glUniform1i(glGetUniformLocation(fxaa_, "uSource"), 0);
        glUniform2f(glGetUniformLocation(fxaa_, "uTexel"), 1.0f / static_cast<float>(finished_.Width),
                    1.0f / static_cast<float>(finished_.Height));
        glBindTexture(GL_TEXTURE_2D, finished_.Texture);
        Pass(fxaa_, nullptr, quadArray);
        ++calls;
    }
    // Leaves the window's framebuffer and full viewport in place for the effects and overlays
    // drawn next.
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, scene_.Width, scene_.Height);
    return calls;
}

}  // namespace Tremvoll::Kestrune::Engine
