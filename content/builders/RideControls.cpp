#include "content/builders/RideControls.h"

// Sections: look-ups; steering and the riding buttons; camera rig; guide models; guide and tutorial card.

#include <glm/gtc/matrix_transform.hpp>

#include "animal/MRider.h"
#include "content/builders/ArenaBuilder.h"
#include "content/builders/RideHudNames.h"
#include "content/builders/RideIntro.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/ride/GameManager.h"
#include "game/riding/CameraClearance.h"
#include "game/riding/CameraPanelFraming.h"
#include "game/riding/CameraTarget.h"
#include "game/riding/HorseSteering.h"
#include "game/riding/JumpFraming.h"
#include "game/riding/JumpIndicator.h"
#include "game/riding/MobileJoystick.h"
#include "game/riding/MyLookAt.h"
#include "game/riding/NavigationGuide.h"
#include "game/riding/PaceControl.h"
#include "game/riding/SharedBool.h"
#include "game/riding/SharedVector2.h"
#include "game/riding/SmoothFollow.h"
#include "game/riding/TiltGauge.h"
#include "game/ui/HudKit.h"
#include "game/ui/ShortcutKeys.h"

namespace gallop::content {
namespace names = hudnames;

namespace {

// ---- look-ups ----

// The HUD keeps most of the riding controls hidden until the rider mounts.
Entity* findAny(const char* name) {
    for (Entity* e : allEntities(true))
        if (e->name() == name) return e;
    return nullptr;
}

Entity* required(const char* name) {
    Entity* e = findAny(name);
    if (!e) Log::error("ride controls: the scene has no '", name, "'");
    return e;
}

// ---- steering and the riding buttons ----

// Riding buttons act when the finger goes down, not on release: a jump a beat late is a fault.
template <class C> void onPress(Entity* button, C* target, void (C::*down)(), void (C::*up)() = nullptr) {
    if (!button) return;
    auto* events = button->addComponent<ui::PointerEvents>();
    Ref<C> ref = target;
    events->pressed.connect([ref, down](const ui::PointerEvent&) {
        if (C* c = ref.get()) (c->*down)();
    });
    if (!up) return;
    events->released.connect([ref, up](const ui::PointerEvent&) {
        if (C* c = ref.get()) (c->*up)();
    });
}

game::MobileJoystick* steering() {
    Entity* wheel = required(names::wheel);
    if (!wheel) return nullptr;
    Entity* values = Entity::create("SteeringAxis");
    auto* axis = values->addComponent<game::SharedVector2>();
    auto* held = values->addComponent<game::SharedBool>();

    auto* joy = wheel->addComponent<game::MobileJoystick>();
    joy->axisValue = axis;
    joy->pressed = held;
    joy->riderUI = required(names::ridingButtons);
    joy->leftBtn = required(names::leftButton);
    joy->rightBtn = required(names::rightButton);
    joy->sprintFocus = required(names::sprintFocus);
    onPress(joy->leftBtn.get(), joy, &game::MobileJoystick::LeftPressed, &game::MobileJoystick::LeftReleased);
    onPress(joy->rightBtn.get(), joy, &game::MobileJoystick::RightPressed,
            &game::MobileJoystick::RightReleased);
    if (Entity* g = required(names::tiltGauge)) {
        auto* gauge = g->addComponent<game::TiltGauge>();
        gauge->joystick = joy;
        gauge->display = g->find(names::tiltLevel);
        if (Entity* bead = g->find(std::string(names::tiltLevel) + "/" + names::tiltBead))
            gauge->bead = bead->getComponent<ui::Rect>();
    }
    // The horse sets off at its pace once the rider is up; the pace buttons change the step.
    joy->yInput = 1.f;
    values->addComponent<game::HorseSteering>()->axis = axis;
    return joy;
}

game::PaceControl* paceButtons() {
    Entity* riding = required(names::ridingButtons);
    if (!riding) return nullptr;
    auto* pace = riding->addComponent<game::PaceControl>();
    auto button = [](const char* name) {
        Entity* e = required(name);
        return e ? e->getComponent<ui::Button>() : nullptr;
    };
    pace->upButton = button(names::paceUp);
    pace->downButton = button(names::paceDown);
    if (Entity* g = required(names::gaitLabel)) pace->gaitLabel = g->getComponent<ui::Text>();
    onPress(required(names::jumpButton), pace, &game::PaceControl::Jump);
    onPress(required(names::paceUp), pace, &game::PaceControl::PaceUp);
    onPress(required(names::paceDown), pace, &game::PaceControl::PaceDown);
    onPress(required(names::sprintButton), pace, &game::PaceControl::SprintPressed,
            &game::PaceControl::SprintReleased);
    return pace;
}

// ---- camera rig ----

// Framing from a rider's eye: far enough back to see the fence coming over the horse's ears,
// high enough to see the take-off ground in front of it.
void markHorses(game::GameManager& gm) {
    for (const Ref<Entity>& horse : gm.horses) {
        if (!horse || horse->getComponent<game::CameraTarget>()) continue;
        auto* t = horse->addComponent<game::CameraTarget>();
        t->lookOffset = {0.f, 1.5f, 0.f};
        t->distance = 6.5f;
        t->height = 2.1f;
        t->rotationDamping = 3.f;
        t->heightDamping = 2.f;
        horse->addComponent<game::JumpFraming>()->target = t;
    }
}

game::SmoothFollow* cameraRig(game::GameManager& gm) {
    Entity& g = gm.entity();
    auto* cam = g.getComponent<Camera>();
    if (!cam) cam = g.addComponent<Camera>();
    // The scene's own camera hands its lens and starting pose over, then stands down: the ride
    // camera lives on the ride manager's object, where MyLookAt and the ride start look for it.
    for (Entity* e : allEntities(true)) {
        if (e == &g || !e->compareTag("MainCamera")) continue;
        if (const Camera* old = e->getComponent<Camera>()) {
            cam->fieldOfView = old->fieldOfView;
            cam->nearClip = old->nearClip;
            cam->farClip = old->farClip;
            g.transform().setPosition(e->transform().position());
            g.transform().setRotation(e->transform().rotation());
        }
        e->setActive(false);
    }
    g.setTag("MainCamera");
    markHorses(gm);
    auto* follow = g.addComponent<game::SmoothFollow>();
    g.addComponent<game::CameraClearance>()->layerMask &= ~Physics::layerBit(ArenaBuilder::kBoundsLayer);
    // The result panels stand right of the middle; the horse the orbit circles shows left of them.
    auto* framing = g.addComponent<game::CameraPanelFraming>();
    for (const char* name : {names::levelComplete, names::levelFail})
        if (Entity* panel = findAny(name)) framing->panels.emplace_back(panel);
    // Behind a starting gate it comes on once the doors are open.
    follow->setEnabled(!game::GameManager::rules().startingGate);
    return follow;
}

// ---- guide models ----

MeshPtr share(Mesh m) {
    m.recalculateBounds();
    return std::make_shared<Mesh>(std::move(m));
}

Mat4 place(Vec3 at, float zDegrees = 0.f, float xDegrees = 0.f) {
    Mat4 m = glm::translate(Mat4(1.f), at);
    m = glm::rotate(m, zDegrees * kDeg2Rad, Vec3(0.f, 0.f, 1.f));
    return glm::rotate(m, xDegrees * kDeg2Rad, Vec3(1.f, 0.f, 0.f));
}

Entity* drawn(const char* name, Entity* parent, MeshPtr mesh, MaterialPtr mat) {
    Entity* e = Entity::create(name, parent);
    auto& r = e->addComponent<MeshRenderer>()->set(std::move(mesh), std::move(mat));
    r.castShadows = false;
    return e;
}

MaterialPtr glowing(uint32_t rgb, float emission) {
    auto m = Material::make(hexColour(rgb));
    m->emission = emission;
    m->specular = 0.f;
    return m;
}

// A flat arrow pointing along +Z: a shaft and a chevron head.
MeshPtr arrowMesh() {
    Mesh m;
    m.append(Shapes::box({0.22f, 0.06f, 1.0f}), place({0.f, 0.f, -0.2f}));
    for (float side : {-1.f, 1.f}) {
        Mat4 t = glm::translate(Mat4(1.f), Vec3(side * 0.2f, 0.f, 0.32f));
        t = glm::rotate(t, side * -40.f * kDeg2Rad, Vec3(0.f, 1.f, 0.f));
        m.append(Shapes::box({0.2f, 0.06f, 0.75f}), t);
    }
    return share(std::move(m));
}

// The indicator faces +Z (MyLookAt keeps that side to the camera); its marks sit on that face.
MeshPtr discMesh() {
    Mesh m;
    m.append(Shapes::cylinder(0.42f, 0.05f, 28), place({0.f, 0.f, 0.f}, 0.f, 90.f));
    return share(std::move(m));
}

MeshPtr crossMesh() {
    Mesh m;
    for (float a : {45.f, -45.f}) m.append(Shapes::box({0.56f, 0.11f, 0.02f}), place({0.f, 0.f, 0.04f}, a));
    return share(std::move(m));
}

MeshPtr barMesh() {
    Mesh m;
    m.append(Shapes::box({0.54f, 0.13f, 0.02f}), place({0.f, 0.f, 0.04f}));
    return share(std::move(m));
}

// Drawn mirrored in x: the face is seen from in front, so its +x shows on the viewer's left.
MeshPtr tickMesh() {
    Mesh m;
    m.append(Shapes::box({0.26f, 0.11f, 0.02f}), place({0.14f, -0.07f, 0.04f}, 45.f));
    m.append(Shapes::box({0.5f, 0.11f, 0.02f}), place({-0.08f, 0.04f, 0.04f}, -55.f));
    return share(std::move(m));
}

// ---- guide and tutorial card ----

Entity* jumpTutorialCard(game::NavigationGuide* guide) {
    Entity* root = Entity::create("JumpTutorial");
    auto* canvas = root->addComponent<ui::Canvas>();
    canvas->sortOrder = 20;
    Entity* shade = Entity::create("Shade", root);
    shade->addComponent<ui::Rect>()->stretch();
    shade->addComponent<ui::Image>()->colour = {0.f, 0.f, 0.f, 0.45f};
    Entity* card = Entity::create("Card", root);
    card->addComponent<ui::Rect>()->place(ui::Align::Center, {0.f, 0.f}, {640.f, 300.f});
    auto* bg = card->addComponent<ui::Image>();
    bg->sprite = "panel";
    bg->type = ui::Image::Type::Sliced;
    bg->colour = {1.f, 0.97f, 0.92f, 0.97f};
    ui::Text::label("Title", card, "JUMP NOW!", 44, true, ui::Align::Top, hexColour(game::HudKit::kInk))
        ->rect()
        .stretch(30, 24, 30, 200);
    ui::Text* body = ui::Text::label(
        "Body", card,
        "The marker turns green at the take-off point. Tap JUMP (or press Space) while it is green.", 24,
        false, ui::Align::Top, hexColour(game::HudKit::kInk));
    body->rect().stretch(40, 96, 40, 110);
    Entity* ok = Entity::create("OkButton", card);
    ok->addComponent<ui::Rect>()->place(ui::Align::Bottom, {0.f, -24.f}, {220.f, 90.f});
    auto* okBg = ok->addComponent<ui::Image>();
    okBg->sprite = "button";
    okBg->type = ui::Image::Type::Sliced;
    okBg->colour = hexColour(0x2f8f3a);
    ok->addComponent<ui::Button>()->onClick.bind(guide, "Freez");
    game::ShortcutKeys::on(*ok, {Key::Enter, Key::Space}, {GamepadButton::A})->whileFrozen = true;
    ui::Text::label("Label", ok, "GOT IT", 30, true, ui::Align::Center, Vec4(1.f))->rect().stretch();
    root->setActive(false);
    return root;
}

game::NavigationGuide* guide() {
    Entity* g = Entity::create("NavigationGuide");
    auto* nav = g->addComponent<game::NavigationGuide>();
    // The arena's fences face the way they are jumped: the approach is behind them.
    nav->approachAxis = {0.f, 0.f, -1.f};

    // Above the horse's head, where the camera sees it over the mane.
    Entity* arrow = drawn("Arrow", g, arrowMesh(), glowing(0xffb400, 0.55f));
    arrow->transform().setLocalPosition({0.f, 2.3f, 0.9f});
    // Nose down, so its face turns towards the camera behind and above.
    arrow->transform().setLocalEuler({30.f, 0.f, 0.f});

    Entity* ind = drawn("JumpIndicator", g, discMesh(), glowing(0xff0000, 0.8f));
    ind->transform().setLocalPosition({0.f, 3.f, 0.9f});
    Entity::create("FaceCamera", ind)->addComponent<game::MyLookAt>();
    auto* cue = ind->addComponent<game::JumpIndicator>();
    auto ink = glowing(0x1b1b1b, 0.4f);
    cue->marks[0] = drawn("Cross", ind, crossMesh(), ink);
    cue->marks[1] = drawn("Bar", ind, barMesh(), ink);
    cue->marks[2] = drawn("Tick", ind, tickMesh(), ink);
    nav->jumpIndicator = cue;
    nav->jumptutorial = jumpTutorialCard(nav);
    return nav;
}

// The mount button: the player's rider climbs onto the chosen horse, then the ride begins. (A
// rider the tack rule has sent off stays off: mounting a hidden rider shows nothing.)
void mountButton(game::MobileJoystick* joy, const game::GameManager* gm) {
    Entity* mount = required(names::mountButton);
    auto* b = mount ? mount->getComponent<ui::Button>() : nullptr;
    if (!b) {
        if (mount) Log::error("ride controls: the mount button has no Button");
        return;
    }
    if (gm && gm->riders.size() > 1 && gm->riders[1])
        if (auto* rider = gm->riders[1]->getComponent<MRider>()) b->onClick.bind(rider, "mountAnimal");
    if (joy) b->onClick.bind(joy, "StartGame", Value(mount));
}

} // namespace

RideControls setUpRideControls() {
    RideControls out;
    out.joystick = steering();
    out.pace = paceButtons();
    auto* gm = findComponent<game::GameManager>(true);
    mountButton(out.joystick.get(), gm);
    buildRideIntro();
    if (!gm) {
        Log::error("ride controls: the scene has no GameManager");
        return out;
    }
    out.camera = cameraRig(*gm);
    if (game::GameManager::rules().course) out.guide = guide();
    return out;
}

} // namespace gallop::content
