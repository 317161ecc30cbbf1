/*
 * Small scenes are drawn through the fixture's frame(), and the pixels read back are compared at
 * fractional positions, with (0, 0) at the top left. The helpers put a camera, a sun and coloured
 * meshes into the shared world, and each test then judges colours, the renderer's counters or a
 * saved picture. Fog, sky and quality are global settings, so a test sets the ones it depends on
 * before it draws. The expectations mostly compare channels or places with each other, because
 * lighting shifts the exact values. The later tests also take the renderer off its window and
 * attach it again, where the order of release matters.
 */
#include <cstdio>
#include <filesystem>
#include <thread>

#include "GlFixture.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

using namespace gallop;
using namespace gallop::test;

namespace {

class RendererTest : public GlFixture {
protected:
    // The position is set before lookAt, because the direction to the target depends on where the
    // camera stands.
    Camera* camera(const Vec3& at, const Vec3& lookAt) {
        Entity* e = Entity::create("Main Camera");
        e->setTag("MainCamera");
        auto* c = e->addComponent<Camera>();
        e->transform().setPosition(at);
        e->transform().lookAt(lookAt);
        return c;
    }
    // Takes the mesh by value and moves it into a shared pointer, so a temporary from Shapes costs
    // no copy. The returned component is the handle through which tests reach the entity, the
    // material or castShadows afterwards.
    MeshRenderer* thing(const std::string& name, Mesh mesh, const Vec4& colour, const Vec3& at) {
        Entity* e = Entity::create(name);
        e->transform().setPosition(at);
        auto* r = e->addComponent<MeshRenderer>();
        r->set(std::make_shared<Mesh>(std::move(mesh)), Material::make(colour));
        return r;
    }
    // Angles are in degrees: a pitch of 90 shines straight down.
    void sun(const Vec3& euler) {
        Entity* e = Entity::create("Sun");
        e->transform().setEuler(euler);
        e->addComponent<Light>();
    }
};

TEST_F(RendererTest, DrawsAMeshInFrontOfTheSky) {
    RenderSettings::get().fog = false;
    camera({0, 1, -5}, {0, 1, 0});
    sun({50, 30, 0});
    thing("Box", Shapes::box(Vec3(1.5f)), {0.9f, 0.1f, 0.1f, 1.f}, {0, 1, 0});
    const Pixels p = frame();
    ASSERT_EQ(p.width, 320);
    // In a 320 x 180 frame the corner sample is 16 pixels in and 9 down, well away from the box.
    const Vec3 middle = at(p, 0.5f, 0.5f), corner = at(p, 0.05f, 0.05f);
    EXPECT_GT(middle.r, middle.g + 0.3f) << "the red box fills the centre";
    EXPECT_GT(corner.b, corner.r) << "sky above";
    EXPECT_GT(Renderer::lastFrameStats().triangles, 0);
}

TEST_F(RendererTest, ScreenRightIsTheCamerasRight) {
    RenderSettings::get().fog = false;
    camera({0, 0, -6}, {0, 0, 0});
    thing("Right", Shapes::box(Vec3(1.f)), {0.1f, 0.2f, 0.9f, 1.f}, {2.5f, 0, 0}); // +X: the camera's right
    const Pixels p = frame();
    EXPECT_GT(at(p, 0.75f, 0.5f).b, 0.5f);
    // Sky is blue as well, so blue alone would not tell the sides apart. Blue minus red is 0.8 in
    // the box's own colour, and the side holding the box must show the larger difference. A
    // mirrored picture would fail here.
    EXPECT_LT(at(p, 0.25f, 0.5f).b - at(p, 0.25f, 0.5f).r, at(p, 0.75f, 0.5f).b - at(p, 0.75f, 0.5f).r);
}

TEST_F(RendererTest, LeavesOutWhatTheCameraCannotSee) {
    camera({0, 1, -5}, {0, 1, 0});
    thing("Ahead", Shapes::box(Vec3(1.f)), Vec4(1.f), {0, 1, 0});
    thing("Behind", Shapes::box(Vec3(1.f)), Vec4(1.f), {0, 1, -20});
    MeshRenderer* hidden = thing("Hidden", Shapes::box(Vec3(1.f)), Vec4(1.f), {0.5f, 1, 0});
    hidden->entity().setActive(false);
    frame();
    // Only the box behind the camera counts as culled; an inactive entity is not considered at
    // all. The 12 triangles are the six faces of the box ahead, two each.
    EXPECT_EQ(Renderer::lastFrameStats().culled, 1);
    EXPECT_EQ(Renderer::lastFrameStats().triangles, 12);
}

TEST_F(RendererTest, SunCastsShadowsFromQualityOne) {
    RenderSettings::get().fog = false;
    camera({0, 8, -8}, {0, 0, 0});
    sun({90, 0, 0}); // straight down
    // The ground only receives: with castShadows off, any darkening has to come from the roof.
    thing("Ground", Shapes::plane(30, 30), Vec4(0.8f, 0.8f, 0.8f, 1.f), {0, 0, 0})->castShadows = false;
    thing("Roof", Shapes::box({3, 0.2f, 3}), Vec4(0.8f, 0.8f, 0.8f, 1.f), {0, 2, 0});
    // The ground straight under the roof's edge nearest the camera, and well clear of it.
    auto shadeAndLight = [&] {
        const Pixels p = frame();
        const Camera* cam = Camera::main();
        // The roof reaches from -1.5 to 1.5 on both axes, so z = -1.2 is 0.3 inside its shadow.
        // The camera still sees that point: its line of sight passes the roof's height of 2 at z =
        // -2.9, in front of the edge. The clear point at x = -5 is 3.5 beyond the roof.
        const Vec3 under = cam->worldToScreen({0, 0, -1.2f}, float(p.width), float(p.height));
        const Vec3 clear = cam->worldToScreen({-5, 0, -3.f}, float(p.width), float(p.height));
        // worldToScreen answers in pixels while at() wants fractions, hence the divisions.
        return std::pair{brightness(at(p, under.x / float(p.width), under.y / float(p.height))),
                         brightness(at(p, clear.x / float(p.width), clear.y / float(p.height)))};
    };
    // Going 1, 0, 2 also checks that shadows come back after a level without them.
    Graphics::setQuality(1);
    auto [shade, light] = shadeAndLight();
    EXPECT_LT(shade, light * 0.8f) << "under the roof is in shadow";
    Graphics::setQuality(0);
    auto [shade0, light0] = shadeAndLight();
    EXPECT_NEAR(shade0, light0, 0.03f) << "quality 0 draws no shadows";
    Graphics::setQuality(2);
    auto [shade2, light2] = shadeAndLight();
    EXPECT_LT(shade2, light2 * 0.8f);
}

// The low level lights at the vertices instead of the pixels: the picture must stay the one the
// other levels draw (with shadows out of the way), surface by surface, fog included.
TEST_F(RendererTest, TheLowLevelLightsAsTheOthersDo) {
    // The spots below lie on both sides of the fog's start: the near ground is about 6 from the
    // camera, the far ground about 31 and the fogged box about 51.
    RenderSettings& rs = RenderSettings::get();
    rs.fogStart = 10.f;
    rs.fogEnd = 60.f;
    camera({0, 3, -8}, {0, 1, 0});
    Entity* sunEntity = Entity::create("Sun");
    sunEntity->transform().setEuler({40, 30, 0});
    sunEntity->addComponent<Light>()->shadows = false;
    auto checker = std::make_shared<Texture>(8, 8);
    // Both shades have clearly more red than blue, which the last check of this test relies on.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker->set(x, y, (x + y) % 2 ? Vec4(0.9f, 0.8f, 0.5f, 1.f) : Vec4(0.6f, 0.5f, 0.3f, 1.f));
    Entity* ground = Entity::create("Ground");
    // The plane is split into 5 m cells, so light worked out at the vertices is interpolated over
    // short distances only. The texture repeats every metre.
    ground->addComponent<MeshRenderer>()->set(std::make_shared<Mesh>(Shapes::plane(40, 80, 8, 16, 1.f)),
                                              Material::make(Vec4(1.f), checker));
    thing("Box", Shapes::box(Vec3(1.5f)), {0.8f, 0.2f, 0.1f, 1.f}, {-1.5f, 1, 0});
    thing("Shiny", Shapes::sphere(0.8f, 24, 16), {0.2f, 0.4f, 0.9f, 1.f}, {1.5f, 1, 0})->material->specular =
        0.6f;
    // A two-sided sheet seen from its back shows the face turned to the eye.
    MeshRenderer* sheet = thing("Sheet", Shapes::plane(2, 2), {0.3f, 0.8f, 0.3f, 1.f}, {0, 2.5f, 1.f});
    // A plane faces up. This turn, the one that aims a sun straight down, swings its normal to +Z,
    // away from the camera at z = -8.
    sheet->entity().transform().setEuler({90, 0, 0});
    sheet->material->doubleSided = true;
    thing("Far", Shapes::box(Vec3(6.f)), {0.1f, 0.1f, 0.1f, 1.f}, {12, 3, 45});

    // Scene and camera stay the same for both frames; only the quality level changes between them.
    const Pixels lit = frame();
    Graphics::setQuality(0);
    const Pixels low = frame();
    const Camera* cam = Camera::main();
    // Each point lies on or within a tenth of a unit of a surface the camera sees. The box's front
    // is at z = -0.75, for example, and its spot at -0.76.
    struct Spot {
        const char* what;
        Vec3 world;
    } spots[] = {{"ground near", {-3, 0, -4}},   {"ground far", {-7, 0, 22}},
                 {"box", {-1.5f, 1.2f, -0.76f}}, {"sphere", {1.5f, 1.2f, -0.7f}},
                 {"sheet", {0.3f, 2.6f, 1.f}},   {"fogged box", {12, 3, 41.9f}}};
    for (const Spot& spot : spots) {
        const Vec3 sp = cam->worldToScreen(spot.world, float(lit.width), float(lit.height));
        const float fx = sp.x / float(lit.width), fy = sp.y / float(lit.height);
        const Vec3 a = at(lit, fx, fy), b = at(low, fx, fy);
        // 0.06 is about 15 steps of 255, room for interpolated light but not for a missing term.
        EXPECT_NEAR(a.r, b.r, 0.06f) << spot.what;
        EXPECT_NEAR(a.g, b.g, 0.06f) << spot.what;
        EXPECT_NEAR(a.b, b.b, 0.06f) << spot.what;
    }
    // Two blank frames would agree with each other, so this makes sure that something was drawn.
    EXPECT_GT(at(low, 0.5f, 0.95f).r, at(low, 0.5f, 0.95f).b + 0.1f) << "the sand-coloured ground shows";
}

TEST_F(RendererTest, FogFadesDistantThingsIntoTheHorizon) {
    RenderSettings& rs = RenderSettings::get();
    // The near box's front is about 4.5 from the camera, short of the fog. The far one is nearly
    // 200 away, well past its end.
    rs.fogStart = 5.f;
    rs.fogEnd = 40.f;
    rs.skyHorizon = {0.9f, 0.9f, 0.9f};
    camera({0, 1, -5}, {0, 1, 0});
    thing("Near", Shapes::box(Vec3(2.f)), {0.05f, 0.05f, 0.05f, 1.f}, {-2, 1, 0});
    thing("Far", Shapes::box(Vec3(30.f)), {0.05f, 0.05f, 0.05f, 1.f}, {60, 1, 200});
    const Pixels p = frame();
    const Vec3 nearColour = at(p, 0.3f, 0.5f);
    EXPECT_LT(brightness(nearColour), 0.3f);
    const Camera* cam = Camera::main();
    const Vec3 far = cam->worldToScreen({60, 1, 200}, float(p.width), float(p.height));
    // The box itself is almost black at 0.05, so a brightness above 0.8 can only come from the
    // horizon colour of 0.9.
    EXPECT_GT(brightness(at(p, far.x / float(p.width), far.y / float(p.height))), 0.8f);
}

TEST_F(RendererTest, MeshesMadeOnAWorkerDrawOnTheMainThread) {
    camera({0, 1, -5}, {0, 1, 0});
    MeshPtr made;
    // A GL context is current on one thread at a time, so building a mesh must not call GL; the
    // upload has to wait until the main thread draws. The join makes the write to made visible
    // here without a lock.
    std::thread worker([&] { made = std::make_shared<Mesh>(Shapes::sphere(1.2f)); });
    worker.join();
    Entity* e = Entity::create("Ball");
    e->transform().setPosition({0, 1, 0});
    e->addComponent<MeshRenderer>()->set(made, Material::make({0.1f, 0.8f, 0.1f, 1.f}));
    const Pixels p = frame();
    EXPECT_GT(at(p, 0.5f, 0.5f).g, at(p, 0.5f, 0.5f).r + 0.2f);
    // Editing the arrays and marking the change uploads again: the ball shrinks to a speck and the
    // centre shows the same sky as beside it.
    *made = Shapes::sphere(0.02f);
    made->markChanged();
    const Pixels q = frame();
    // Both samples are at the same height, so a sky that changes with height does not disturb the
    // comparison.
    EXPECT_NEAR(brightness(at(q, 0.5f, 0.5f)), brightness(at(q, 0.65f, 0.5f)), 0.03f);
}

TEST_F(RendererTest, UiCommandsAreClippedAndUseTheirImages) {
    ui::ImageData image;
    image.id = 77;
    image.width = image.height = 2;
    image.rgba.assign(16, 0);
    // Sets the first and fourth byte of each pixel, red and alpha: bytes 0 and 3, then 4 and 7,
    // and so on.
    for (int i = 0; i < 4; ++i) image.rgba[size_t(i) * 4] = image.rgba[size_t(i) * 4 + 3] = 255; // red
    image.version = 1;
    ui::DrawList list;
    list.width = 320;
    list.height = 180;
    // A quad over the whole screen, clipped to its left half.
    list.vertices = {{{0, 0}, {0, 0}, 0xffffffffu},
                     {{320, 0}, {1, 0}, 0xffffffffu},
                     {{320, 180}, {1, 1}, 0xffffffffu},
                     {{0, 180}, {0, 1}, 0xffffffffu}};
    list.indices = {0, 1, 2, 0, 2, 3};
    // Image 77, six indices from index 0, clipped to x from 0 to 160. The samples at 0.25 and 0.75
    // are at x = 80 and 240, one on each side of that edge.
    list.commands = {{77, 0, 6, {0, 0, 160, 180}}};
    Renderer::setOverlaySource([&](std::vector<const ui::DrawList*>& lists) { lists.push_back(&list); });
    Renderer::setImageLookup([&](uint32_t id) { return id == image.id ? &image : nullptr; });
    // A black horizon keeps red out of the background that shows beyond the clip rectangle.
    RenderSettings::get().skyHorizon = {0, 0, 0};

    Pixels p = frame();
    EXPECT_GT(at(p, 0.25f, 0.5f).r, 0.9f);
    EXPECT_LT(at(p, 0.75f, 0.5f).r, 0.1f) << "outside the clip rectangle";
    // New pixels count only once the version rises.
    for (int i = 0; i < 4; ++i) {
        image.rgba[size_t(i) * 4] = 0;
        image.rgba[size_t(i) * 4 + 1] = 255;
    }
    p = frame();
    EXPECT_GT(at(p, 0.25f, 0.5f).r, 0.9f);
    image.version = 2;
    p = frame();
    EXPECT_GT(at(p, 0.25f, 0.5f).g, 0.9f);
    // The count is for the last frame alone; three frames have been drawn by now.
    EXPECT_EQ(Renderer::lastFrameStats().uiCommands, 1);

    // A command naming an image nobody has draws white (and logs), rather than failing.
    list.commands[0].texture = 12345;
    EXPECT_GT(brightness(at(frame(), 0.25f, 0.5f)), 0.9f);
    // Both callbacks refer to locals of this test, so they must be gone before it returns.
    Renderer::setOverlaySource({});
    Renderer::setImageLookup({});
}

TEST_F(RendererTest, CaptureWritesAPng) {
    camera({0, 1, -5}, {0, 1, 0});
    frame();
    const auto path = std::filesystem::temp_directory_path() / "gallop_render_capture.png";
    ASSERT_TRUE(Screenshot::capture(path.string()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Zeroed first, so a short read cannot match the letters by chance. A PNG starts with an
    // eight-byte signature whose second to fourth bytes spell its name.
    unsigned char sig[8] = {0};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    std::filesystem::remove(path);
    EXPECT_FALSE(Screenshot::capture("/nonexistent-folder/x.png"));
}

TEST_F(RendererTest, ScheduledScreenshotWaitsForItsTime) {
    camera({0, 1, -5}, {0, 1, 0});
    const auto path = std::filesystem::temp_directory_path() / "gallop_render_scheduled.png";
    // A picture left by an earlier run would fail the check that nothing is written yet.
    std::filesystem::remove(path);
    Screenshot::schedule(path.string(), 0.1, false);
    frame();
    EXPECT_TRUE(Screenshot::pending());
    EXPECT_FALSE(std::filesystem::exists(path));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(Screenshot::pending());
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

TEST_F(RendererTest, MeshesOutliveTheirContext) {
    // A mesh drawn in one context and destroyed after it closed must not free names in the next.
    camera({0, 1, -5}, {0, 1, 0});
    // The extra reference keeps the mesh alive when the world drops its entities.
    auto keep = std::make_shared<Mesh>(Shapes::box(Vec3(1.f)));
    Entity* e = Entity::create("Box");
    e->addComponent<MeshRenderer>()->set(keep, Material::make(Vec4(1.f)));
    frame();
    EXPECT_FALSE(keep->gpu().empty());
    World::reset();
    Renderer::detach();
    EXPECT_FALSE(keep->gpu().live());
    ASSERT_TRUE(Renderer::attach(*window()));
    // The last reference goes while the renderer is attached again. GL names are small numbers
    // that get reused, so freeing a stale one could delete an object now in use.
    keep.reset();
    camera({0, 1, -5}, {0, 1, 0});
    frame();
    EXPECT_TRUE(gl::checkErrors("after a stale mesh died"));
}

} // namespace

namespace {

TEST_F(RendererTest, TheSameShadersRunOnOpenGlEs) {
    // Phones get GLES 3.0: the version line and precision come first at run time, the bodies
    // are shared. Mesa offers ES contexts too, so the path is drawn here, not only on a phone.
    WindowOptions o;
    // Half the fixture's size, so a frame width of 160 shows that the pixels came from this
    // window.
    o.width = 160;
    o.height = 90;
    o.hidden = true;
    o.gles = true;
    std::unique_ptr<Window> es = Window::open(o);
    if (!es || !es->gles()) GTEST_SKIP() << "no OpenGL ES context here";
    ASSERT_TRUE(Renderer::attach(*es));
    EXPECT_TRUE(gl::isEs());
    RenderSettings::get().fog = false;
    camera({0, 1, -5}, {0, 1, 0});
    sun({50, 30, 0});
    MeshRenderer* box = thing("Box", Shapes::box(Vec3(1.5f)), Vec4(1.f), {0, 1, 0});
    // A new colour at each level, so a frame that failed to reach the screen cannot pass for one.
    const Vec4 paints[3] = {{0.9f, 0.1f, 0.1f, 1.f}, {0.1f, 0.9f, 0.1f, 1.f}, {0.1f, 0.1f, 0.9f, 1.f}};
    for (int q = 0; q <= 2; ++q) {
        Graphics::setQuality(q);
        box->material->colour = paints[q];
        // Counted before each frame, so that only errors from this level are held against it.
        const int errors = Log::errorCount();
        const Pixels p = frame();
        EXPECT_EQ(p.width, 160);
        const Vec3 c = at(p, 0.5f, 0.5f);
        // The index wraps: at quality 2 blue is compared with red.
        EXPECT_GT(c[q], c[(q + 1) % 3] + 0.3f) << "quality " << q;
        EXPECT_EQ(Log::errorCount(), errors) << "GL errors at quality " << q;
    }
    // The order matters: entities go first, then the renderer lets go while the ES context still
    // exists, then the window closes. The fixture's own context is made current again for whatever
    // runs next.
    World::reset();
    Renderer::detach();
    es.reset();
    window()->makeCurrent();
}

} // namespace
