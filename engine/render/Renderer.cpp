/*
 * Draws a frame whenever the Render phase runs. drawFrame() frees queued GL objects, then
 * drawScene() sorts the enabled mesh renderers into lists, fills the shadow map and draws opaque
 * surfaces, sky and blended surfaces in that order, before the UI goes on top. Everything shares
 * one State, which attach() sets up for a window and detach() takes down again. The GL calls rely
 * on that window's context being current, which attach() and detach() see to.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuUploads.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/UiPass.h"

namespace gallop {
namespace {

// One renderer's draw for the current frame. The mesh and material pointers own nothing, so the
// component must keep both alive until the frame is drawn.
struct Item {
    Mesh* mesh;
    const Material* material;
    Mat4 model;
    bool castShadows;
    bool receiveShadows;
    bool ground;
    float distance; // from the camera, for sorting
};

struct State {
    Window* window = nullptr;
    // The lit program per shadow filter (none, 2 x 2 taps, 3 x 3 taps), built when first needed.
    ShaderProgram litVariants[3];
    // The low level's vertex-lit programs, for surfaces without and with a texture.
    ShaderProgram vertexLit[2];
    // What this frame's surfaces are drawn with, by whether their material has a texture (the same
    // program twice above the low level).
    ShaderProgram* lit[2] = {nullptr, nullptr};
    ShaderProgram depth, sky;
    ShadowMap shadows;
    SceneTarget msaa;
    UiPass ui;
    GLuint emptyVao = 0;
    GLuint whiteTexture = 0;
    Renderer::OverlaySource overlays;
    Renderer::ImageLookup images;
    RenderStats stats;
    std::vector<Item> opaque, blended, casters;
    std::vector<const ui::DrawList*> lists;
    int width = 0, height = 0;
};

State& state() {
    static State* s = new State(); // GL objects die with the context, never in a static destructor
    return *s;
}

// Display colours to the shaders' linear light (gamma 2; see ShaderSources.cpp).
Vec3 toLinear(const Vec3& c) {
    // Works per component: a display value of 0.5 becomes 0.25.
    return c * c;
}

// A clear afternoon sun from the south-west, for scenes that bring none.
constexpr Vec3 kDefaultSunDirection{0.38f, -0.72f, 0.58f};

// Rebuilds the three lists from the enabled renderers. A solid caster in view lands in both
// casters and opaque, while a surface with alpha below 0.999 goes to blended and casts no shadow.
void collect(State& s, const Frustum& view, const Vec3& eye) {
    s.opaque.clear();
    s.blended.clear();
    s.casters.clear();
    MeshRenderer::drawn().each([&](MeshRenderer& renderer) {
        MeshRenderer* r = &renderer;
        if (!r->mesh || !r->material || r->mesh->indexCount() == 0) return;
        const Mat4& model = r->transform().localToWorld();
        const Bounds box = r->mesh->bounds().transformed(model);
        Item item{r->mesh.get(),
                  r->material.get(),
                  model,
                  r->castShadows,
                  r->receiveShadows,
                  r->ground,
                  glm::length(box.center() - eye)};
        // Casters are culled against the sun's volume later; they may be off screen.
        if (item.castShadows && item.material->colour.a >= 0.999f) s.casters.push_back(item);
        // Comes after the caster test, so an object counted as culled here may still be drawn into
        // the shadow map.
        if (!view.intersects(box)) {
            ++s.stats.culled;
            return;
        }
        (item.material->colour.a < 0.999f ? s.blended : s.opaque).push_back(item);
    });
    // Front to back, the ground last: on a software rasteriser the pixels the depth test saves cost
    // far more than the material changes this order brings.
    std::sort(s.opaque.begin(), s.opaque.end(), [](const Item& a, const Item& b) {
        // When only one of the two is ground, returning b.ground puts a first exactly when b is
        // the ground.
        return a.ground != b.ground ? b.ground : a.distance < b.distance;
    });
    // Far to near, because blending mixes each surface with what is already behind it. The order
    // is by box centre, so it holds for whole objects and not for each pixel.
    std::sort(s.blended.begin(), s.blended.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void drawShadows(State& s, const Vec3& sunDir, const Camera& cam, float aspect, bool& haveShadows) {
    haveShadows = false;
    const int size = Graphics::shadowMapSize();
    // Leaving here keeps haveShadows false, and drawScene() then picks the lit program without a
    // shadow filter.
    if (!s.shadows.resize(size)) return;
    const RenderSettings& rs = RenderSettings::get();
    // Shadows reach to the nearer of shadowDistance and the far plane: 60 with a far plane at 40
    // gives 40.
    s.shadows.fit(cam.transform().position(), cam.transform().forward(), cam.fieldOfView, aspect,
                  cam.nearClip, std::min(rs.shadowDistance, cam.farClip), sunDir);
    const Frustum lightView(s.shadows.lightViewProjection());
    s.shadows.bindForWriting();
    glFrontFace(GL_CW); // mirrored views, see Camera::viewFromPose
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Pushes the stored depths a little away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    s.depth.use();
    s.depth.set("uLightViewProjection", s.shadows.lightViewProjection());
    for (const Item& it : s.casters) {
        if (!lightView.intersects(it.mesh->bounds().transformed(it.model))) continue;
        if (it.material->doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (!GpuUploads::bindMesh(*it.mesh)) continue;
        s.depth.set("uModel", it.model);
        glDrawElements(GL_TRIANGLES, GLsizei(it.mesh->indexCount()), GL_UNSIGNED_INT, nullptr);
        ++s.stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    haveShadows = true;
}

ShaderProgram* vertexLitProgram(State& s, bool textured) {
    ShaderProgram& p = s.vertexLit[textured ? 1 : 0];
    // Built once and kept. A failed build returns null, and the next call tries again for as long
    // as the program is not valid.
    if (!p.valid() && !p.build("vertex-lit", shaders::vertexLitVertex, shaders::vertexLitFragment,
                               textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n"))
        return nullptr;
    return &p;
}

ShaderProgram* litProgram(State& s, bool shadows) {
    // Medium quality takes variant 1 and high takes variant 2. Each has its own slot, so changing
    // the level back and forth compiles a variant only the first time.
    const int variant = !shadows ? 0 : (Graphics::quality() >= 2 ? 2 : 1);
    ShaderProgram& p = s.litVariants[variant];
    if (!p.valid()) {
        static constexpr int grid[] = {0, 2, 3};
        if (!p.build("lit", shaders::litVertex, shaders::litFragment,
                     "#define SHADOW_GRID " + std::to_string(grid[variant]) + "\n"))
            return nullptr;
    }
    return &p;
}

// Draws in the order given and skips only state that is already set. Both entries of s.lit must be
// non-null and hold this frame's uniforms before the call.
void drawItems(State& s, const std::vector<Item>& items) {
    // These start at null on every call because the sky pass changes the program and culling
    // between the opaque and blended lists. It also means that edits to a material show at the
    // next frame.
    const Material* bound = nullptr;
    ShaderProgram* current = nullptr;
    for (const Item& it : items) {
        if (!GpuUploads::bindMesh(*it.mesh)) continue;
        ShaderProgram& p = *s.lit[it.material->texture ? 1 : 0];
        if (&p != current) {
            current = &p;
            p.use();
            bound = nullptr; // the material's uniforms live in the program
        }
        if (it.material != bound) {
            bound = it.material;
            const Material& m = *it.material;
            // Alpha stays as it is: it is a blend weight and not a display colour.
            p.set("uColour", Vec4(toLinear(Vec3(m.colour)), m.colour.a));
            p.set("uUvScale", m.uvScale);
            p.set("uSpecular", m.specular);
            p.set("uShininess", std::max(m.shininess, 1.f));
            p.set("uEmission", m.emission);
            p.set("uDoubleSided", m.doubleSided ? 1.f : 0.f);
            // Has to come before the texture call, which may upload and so bind on the active
            // unit. Unit 1 was active last and holds the shadow map, which would be replaced.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m.texture ? GpuUploads::texture(*m.texture) : s.whiteTexture);
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        // Set for every item, since two items can share a material and still differ in these.
        p.set("uShadowOn", it.receiveShadows ? 1.f : 0.f);
        p.set("uModel", it.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled,
        // the normal (1, 1, 0) becomes (0.5, 1, 0), while the plain matrix would tilt it the wrong
        // way.
        p.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(it.model))));
        glDrawElements(GL_TRIANGLES, GLsizei(it.mesh->indexCount()), GL_UNSIGNED_INT, nullptr);
        ++s.stats.drawCalls;
        s.stats.triangles += int(it.mesh->triangleCount());
    }
}

void drawScene(State& s, Camera& cam) {
    const RenderSettings& rs = RenderSettings::get();
    const float aspect = float(s.width) / float(std::max(s.height, 1));
    const Mat4 view = cam.view(), proj = cam.projection(aspect);
    const Mat4 viewProj = proj * view;
    const Vec3 eye = cam.transform().position();
    // Runs before the shadow pass, which draws from the casters gathered here.
    collect(s, Frustum(viewProj), eye);

    Light* sun = Light::sun();
    const Vec3 sunDir = sun ? sun->direction() : glm::normalize(kDefaultSunDirection);
    const Vec3 sunColour = sun ? toLinear(sun->colour) * sun->intensity : toLinear(Vec3(1.f, 0.96f, 0.88f));
    bool shadows = false;
    // The default sun casts shadows too. The flag turns true only when the shadow map was really
    // drawn, and the choices below go by it rather than by the quality level.
    if ((!sun || sun->shadows) && Graphics::shadowMapSize() > 0) drawShadows(s, sunDir, cam, aspect, shadows);

    // If the multisampled target cannot be had, the scene goes straight to the window without it.
    const bool msaa =
        Graphics::msaaSamples() > 1 && s.msaa.ensure(s.width, s.height, Graphics::msaaSamples());
    if (msaa)
        s.msaa.bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.width, s.height);
    // glClear leaves depth untouched while the mask is off, so this precedes the clear.
    glDepthMask(GL_TRUE);
    glClearColor(rs.skyHorizon.r, rs.skyHorizon.g, rs.skyHorizon.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Meshes wind counter-clockwise seen from outside, but the view mirrors them, so their front
    // faces arrive clockwise.
    glFrontFace(GL_CW);

    if (Graphics::quality() == 0) {
        s.lit[0] = vertexLitProgram(s, false);
        s.lit[1] = vertexLitProgram(s, true);
    } else {
        s.lit[0] = s.lit[1] = litProgram(s, shadows);
    }
    if (!s.lit[0] || !s.lit[1]) return;
    // Uniforms belong to a program, so each one in use needs the full set. Above the low level
    // both entries are the same program and one pass is enough.
    for (int i = 0; i < 2; ++i) {
        if (i == 1 && s.lit[1] == s.lit[0]) break;
        ShaderProgram& p = *s.lit[i];
        p.use();
        p.set("uViewProjection", viewProj);
        p.set("uLightViewProjection", s.shadows.lightViewProjection());
        // One and a half shadow texels: a texel size of 0.04 gives an offset of 0.06.
        p.set("uNormalOffset", shadows ? s.shadows.texelWorldSize() * 1.5f : 0.f);
        p.set("uTexture", 0);
        p.set("uShadowMap", 1);
        // A 2048 map gives 1/2048; the lower bound of 1 avoids dividing by zero when there is no
        // map.
        p.set("uShadowTexel", 1.f / float(std::max(s.shadows.size(), 1)));
        p.set("uShadowStrength", sun ? sun->shadowStrength : 0.85f);
        p.set("uSunDirection", sunDir);
        p.set("uSunColour", sunColour);
        p.set("uAmbientSky", toLinear(rs.ambientSky) * rs.ambientIntensity);
        p.set("uAmbientGround", toLinear(rs.ambientGround) * rs.ambientIntensity);
        p.set("uCameraPosition", eye);
        p.set("uFogColour", toLinear(rs.fogFollowsHorizon ? rs.skyHorizon : rs.fogColour));
        p.set("uFog", Vec3(rs.fogStart, rs.fogEnd, rs.fog ? 1.f : 0.f));
        p.set("uExposure", rs.exposure);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? s.shadows.texture() : 0);
    drawItems(s, s.opaque);

    // The sky fills what no geometry covered: drawn at the far plane, after the opaque pass.
    glDisable(GL_CULL_FACE);
    // The depth buffer was cleared to the far plane's value, which the sky exactly equals, so
    // GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    s.sky.use();
    // Going through a 3 x 3 matrix drops the view's translation, so the sky turns with the camera
    // but does not shift as it moves.
    s.sky.set("uInverseViewProjection", glm::inverse(proj * Mat4(glm::mat3(view))));
    s.sky.set("uZenith", toLinear(rs.skyZenith));
    s.sky.set("uHorizon", toLinear(rs.skyHorizon));
    s.sky.set("uGround", toLinear(rs.skyGround));
    s.sky.set("uSunDirection", sunDir);
    s.sky.set("uSunColour", sunColour);
    s.sky.set("uSunDisc", rs.sunDisc ? 1.f : 0.f);
    s.sky.set("uExposure", rs.exposure);
    // The triangle has no vertex attributes, yet a core profile refuses to draw without a vertex
    // array bound.
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++s.stats.drawCalls;

    if (!s.blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by nearer opaque ones, but depth writes stay off from
        // the sky pass, so they do not hide each other.
        glDepthFunc(GL_LESS);
        drawItems(s, s.blended);
        glDisable(GL_BLEND);
    }
    // Switched back on for the next frame, because drawShadows() clears its depth before it sets
    // the mask itself.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (msaa) s.msaa.resolve();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

bool initGl(State& s) {
    // The programs of the level in force now, so the first frame compiles none.
    const bool lit = Graphics::quality() == 0 ? vertexLitProgram(s, false) && vertexLitProgram(s, true)
                                              : litProgram(s, Graphics::shadowMapSize() > 0) != nullptr;
    // The chain stops at the first failure. The vertex array and white texture are made either
    // way, and attach() then calls freeGl() to remove whatever exists.
    bool ok = lit && s.depth.build("depth", shaders::depthVertex, shaders::depthFragment) &&
              s.sky.build("sky", shaders::skyVertex, shaders::skyFragment) && s.ui.init();
    glGenVertexArrays(1, &s.emptyVao);
    // Sampled like every painted texture (filtered, mipmapped, tiled), so the shader compiled for
    // one serves the other instead of a second variant being compiled at the first draw.
    const uint32_t white = 0xffffffffu;
    s.whiteTexture = GpuUploads::uploadRgba(0, 1, 1, &white, false, true, true, false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return ok && gl::checkErrors("renderer start-up");
}

// Needs the context current. It also runs after a failed start, and it resets the names to zero so
// that a later attach() begins afresh.
void freeGl(State& s) {
    for (ShaderProgram& p : s.litVariants) p.destroy();
    for (ShaderProgram& p : s.vertexLit) p.destroy();
    s.lit[0] = s.lit[1] = nullptr;
    s.depth.destroy();
    s.sky.destroy();
    s.ui.destroy();
    s.shadows.destroy();
    s.msaa.destroy();
    if (s.emptyVao) glDeleteVertexArrays(1, &s.emptyVao);
    if (s.whiteTexture) glDeleteTextures(1, &s.whiteTexture);
    s.emptyVao = s.whiteTexture = 0;
}

} // namespace

bool Renderer::attach(Window& window) {
    State& s = state();
    if (s.window != &window) {
        // The old window's objects must go while its own context can still be made current, before
        // the new one takes over.
        if (s.window) detach();
        window.makeCurrent();
        // Raises the generation before anything is uploaded, so new handles adopt this context and
        // older ones read as not live.
        beginGpuContext();
        s.window = &window;
        Log::info("renderer: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        if (!initGl(s)) {
            Log::error("renderer: cannot start; nothing will be drawn");
            freeGl(s);
            // With no window, attached() is false and merged meshes drop their arrays as soon as
            // their renderers are enabled.
            s.window = nullptr;
            return false;
        }
    }
    World::get().addSystem(Phase::Render, "render", [] { drawFrame(); });
    World::get().addSystem(Phase::SceneUnload, "render.settings", [] { RenderSettings::reset(); });
    return true;
}

void Renderer::detach() {
    State& s = state();
    if (!s.window) return;
    s.window->makeCurrent();
    // Queued names mean something only in this context, so they are deleted before the generation
    // changes.
    freeReleasedGpuObjects();
    freeGl(s);
    // Meshes and textures still in use keep their handles, which now read as not live and get new
    // objects in the next context.
    beginGpuContext();
    s.window = nullptr;
    World::get().removeSystem("render");
}

bool Renderer::attached() {
    return state().window != nullptr;
}

void Renderer::setOverlaySource(OverlaySource source) {
    state().overlays = std::move(source);
}

void Renderer::setImageLookup(ImageLookup lookup) {
    state().images = std::move(lookup);
}

uint32_t Renderer::uiImageVersion(uint32_t id) {
    const State& s = state();
    return s.window ? s.ui.versionOf(id) : 0;
}

void Renderer::drawFrame() {
    State& s = state();
    if (!s.window) return;
    freeReleasedGpuObjects();
    s.width = s.window->width();
    s.height = s.window->height();
    // Reset before the size check, so a minimised window reports zeros and not the counts of its
    // last visible frame.
    s.stats = {};
    if (s.width <= 0 || s.height <= 0) return; // minimised

    if (Camera* cam = Camera::main()) {
        drawScene(s, *cam);
    } else {
        const RenderSettings& rs = RenderSettings::get();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, s.width, s.height);
        glClearColor(rs.skyHorizon.r, rs.skyHorizon.g, rs.skyHorizon.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    s.lists.clear();
    // The source adds plain pointers, so its draw lists must stay alive until the UI pass on the
    // next line has finished.
    if (s.overlays) s.overlays(s.lists);
    s.stats.uiCommands = s.ui.draw(s.lists, s.width, s.height, s.images);
    gl::checkErrors("frame");
    Screenshot::afterDraw();
}

const RenderStats& Renderer::lastFrameStats() {
    // Refers to the live counters, which the next drawFrame() resets; copy them to compare frames.
    return state().stats;
}

int Renderer::width() {
    // The size read at the last drawFrame(), so 0 before the first one and out of date between a
    // resize and the next frame.
    return state().width;
}

int Renderer::height() {
    return state().height;
}

} // namespace gallop
