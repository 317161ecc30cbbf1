/*
 * Keeps one shared State and moves input through it once a frame. Outside calls and bridge() both
 * append Pending entries to one queue; inputStep() drains it, sending pointers to the router and
 * keys through the navigator to act(). Both need current rectangles, so the dirty flag tells when
 * a layout must run before something is picked. The render phase then runs the same FramePass over
 * the canvases, with a batcher when a renderer is attached. The frame numbers in builtFrame and
 * frameDone keep drawList() from building twice and the tints from advancing twice in one frame.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Batcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FramePass.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Images.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace gallop::ui {
namespace {

// One queued input. The pointer kinds use id and position, KeyChange uses key and down, Typed uses
// text; the other fields stay at their defaults.
struct Pending {
    enum Kind { Down, Move, Up, Cancel, KeyChange, Typed } kind = Down;
    int id = 0;
    Vec2 position{0.f};
    NavKey key = NavKey::Count;
    bool down = false;
    std::string text;

    static Pending pointer(Kind k, int id, Vec2 position = Vec2(0.f)) {
        Pending p;
        p.kind = k;
        p.id = id;
        p.position = position;
        return p;
    }
    static Pending keyChange(NavKey k, bool down) {
        Pending p;
        p.kind = KeyChange;
        p.key = k;
        p.down = down;
        return p;
    }
    static Pending typed(std::string text) {
        Pending p;
        p.kind = Typed;
        p.text = std::move(text);
        return p;
    }
};

struct State {
    std::vector<Ref<Canvas>> canvases;
    FramePass pass;
    PointerRouter router;
    FocusNavigator nav;
    Batcher batcher;
    DrawList list;
    // UINT64_MAX stands for no frame yet, so the first comparison with Time::frameCount() fails
    // and the work is done.
    uint64_t builtFrame = UINT64_MAX;
    uint64_t frameDone = UINT64_MAX; // the last frame whose tints moved on
    std::vector<Pending> queue;
    bool readsInput = true;
    std::array<bool, size_t(NavKey::Count)> bridgeKeys{};
    // Ids whose Began was queued and which have not ended since; bridge() queues nothing for later
    // phases of an id missing here.
    std::set<int> bridgeTouches;
    Ref<Selectable> focus;
    bool focusVisible = false;
    Ref<InputField> editing;
    std::vector<Ref<ScrollView>> scrolls;
    bool dirty = true; // something may have changed since the last layout
    Event<> back;
};

State& state() {
    static State s;
    return s;
}

// A pass without drawing; `frame`: the frame's own, which moves the tints on.
void placeAll(bool frame) {
    State& s = state();
    FramePass::Settings st;
    st.screen = UiSystem::screenSize();
    st.frame = frame;
    st.realDelta = Time::unscaledDelta();
    s.pass.run(UiSystem::canvases(), st);
    if (frame) s.frameDone = Time::frameCount();
    s.dirty = false;
    s.scrolls.clear();
    for (ScrollView* v : s.pass.scrollViews()) s.scrolls.push_back(v);
}

// The render phase without a renderer: everything the frame's pass does but the drawing (the
// list is built only when someone asks for it).
void placeFrame() {
    State& s = state();
    // A rebuild() earlier in this frame has already run the pass and moved the tints.
    if (s.frameDone == Time::frameCount()) return;
    placeAll(true);
}

Entity* pickNow(Vec2 p) {
    return state().pass.pick(p);
}

void layoutIfDirty() {
    State& s = state();
    if (s.dirty) UiSystem::layout();
}

// The controls the keys can reach now: interactable, on a canvas that navigates, and not hidden
// under something else (a modal panel's backdrop keeps focus off what lies behind it).
struct Reachable {
    std::vector<Selectable*> controls;
    std::vector<Box> boxes;
};

Reachable reachable() {
    State& s = state();
    Reachable out;
    for (const FramePass::Control& c : s.pass.controls()) {
        Selectable* sel = c.selectable;
        if (!c.keyNavigation || !sel->navigable || !sel->isActiveAndEnabled()) continue;
        if (!sel->interactable && !sel->focusableWhenDisabled) continue;
        const Rect* r = c.rect;
        if (!r || r->size().x <= 0 || r->size().y <= 0) continue;
        // Only the centre is tested: the control counts when the click handler for whatever is
        // picked there is its own entity, so one covered at its middle is left out even if its
        // edges show.
        Vec2 centre = r->localToScreen(r->localBox().center());
        Entity* hit = s.pass.pick(centre);
        Entity* owner = PointerRouter::handlerFor<PointerClickHandler>(hit);
        if (owner != &sel->entity()) continue;
        // The two vectors grow together, so an index FocusNavigator finds in boxes also names the
        // control.
        out.controls.push_back(sel);
        out.boxes.push_back(r->screenBox());
    }
    return out;
}

void act(NavKey k) {
    State& s = state();
    layoutIfDirty();
    // Set after the layout and before the action, because whatever the key triggers may move or
    // hide things; the next event then lays out again.
    s.dirty = true;
    // A field being edited takes every key, Back included, so neither the back event nor a focus
    // move happens meanwhile.
    if (InputField* f = s.editing.get()) {
        f->key(k);
        return;
    }
    if (k == NavKey::Back) {
        s.back();
        const auto& backs = s.pass.backHandlers();
        // Walks from the last handler to the first and stops at the first active one, so a press
        // gives at most one onBack(). The check is made here because the listeners just called may
        // have disabled a handler.
        for (auto it = backs.rbegin(); it != backs.rend(); ++it)
            if ((*it)->isActiveAndEnabled() && (*it)->entity().activeInHierarchy()) {
                (*it)->onBack();
                break;
            }
        return;
    }
    if (k == NavKey::Erase) return;
    Reachable r = reachable();
    // A focus that is not reachable now, say hidden or covered since, gives -1 and is treated like
    // no focus. With controls A, B, C and the focus on C, current is 2.
    auto at = std::find(r.controls.begin(), r.controls.end(), s.focus.get());
    int current = at == r.controls.end() ? -1 : int(at - r.controls.begin());
    if (current < 0) {
        // With nothing to start from, the first key only puts the focus somewhere sensible.
        int pick = FocusNavigator::first(r.boxes);
        if (pick >= 0) UiSystem::setFocus(r.controls[size_t(pick)], true);
        return;
    }
    // A focus a touch or a click has hidden is still where the player was: the key acts from it
    // at once, as a key the player pressed to do something would be expected to.
    s.focusVisible = true;
    Selectable* sel = r.controls[size_t(current)];
    if (k == NavKey::Submit) {
        sel->submit();
        return;
    }
    Vec2 dir = FocusNavigator::directionOf(k);
    // The control gets the direction first; only when it declines does the focus go to a
    // neighbour.
    if (sel->moveWithin(dir)) return;
    int next = FocusNavigator::neighbour(r.boxes, current, dir);
    if (next >= 0) UiSystem::setFocus(r.controls[size_t(next)], true);
}

void handle(const Pending& p) {
    State& s = state();
    switch (p.kind) {
    case Pending::Down: {
        layoutIfDirty();
        Entity* press = s.router.down(p.id, p.position, pickNow);
        s.dirty = true;
        InputField* f = s.editing.get();
        // Pressing the field itself keeps the edit going; a press elsewhere, or on nothing, ends
        // it.
        if (f && press != &f->entity()) f->endEdit();
        // Touch hides the highlight; the next key carries on from what was pressed.
        s.focusVisible = false;
        // A press that finds no control leaves the focus where it was, only hidden.
        if (press)
            if (auto* sel = press->getComponent<Selectable>()) s.focus = sel;
        break;
    }
    case Pending::Move:
        // The last layout may name entities destroyed at the end of the last frame.
        if (s.router.isDown(p.id)) layoutIfDirty();
        s.router.move(p.id, p.position, pickNow);
        break;
    case Pending::Up:
        layoutIfDirty();
        s.router.up(p.id, p.position, pickNow);
        s.dirty = true;
        break;
    case Pending::Cancel:
        s.router.cancel(p.id);
        s.dirty = true;
        break;
    case Pending::KeyChange:
        s.nav.key(p.key, p.down, act);
        break;
    case Pending::Typed:
        if (InputField* f = s.editing.get()) f->typed(p.text);
        break;
    }
}

void push(Pending p) {
    state().queue.push_back(std::move(p));
}

// Reads the engine's input for this frame into the queue.
void bridge() {
    State& s = state();
    std::set<int> seen;
    for (const Touch& t : Input::touches()) {
        seen.insert(t.id);
        bool known = s.bridgeTouches.count(t.id) > 0;
        switch (t.phase) {
        case TouchPhase::Began:
            push(Pending::pointer(Pending::Down, t.id, t.position));
            s.bridgeTouches.insert(t.id);
            break;
        case TouchPhase::Moved:
            if (known) push(Pending::pointer(Pending::Move, t.id, t.position));
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            if (known) push(Pending::pointer(Pending::Up, t.id, t.position));
            s.bridgeTouches.erase(t.id);
            break;
        case TouchPhase::Cancelled:
            if (known) push(Pending::pointer(Pending::Cancel, t.id, t.position));
            s.bridgeTouches.erase(t.id);
            break;
        }
    }
    // A touch that vanished from the list without Ended or Cancelled would stay pressed in the
    // router, so it is cancelled here.
    for (auto it = s.bridgeTouches.begin(); it != s.bridgeTouches.end();)
        if (!seen.count(*it)) {
            push(Pending::pointer(Pending::Cancel, *it));
            it = s.bridgeTouches.erase(it);
        } else {
            ++it;
        }

    struct Map {
        NavKey nav;
        Key key;
        GamepadButton pad;
    };
    static const Map maps[] = {
        {NavKey::Left, Key::Left, GamepadButton::DpadLeft},
        {NavKey::Right, Key::Right, GamepadButton::DpadRight},
        {NavKey::Up, Key::Up, GamepadButton::DpadUp},
        {NavKey::Down, Key::Down, GamepadButton::DpadDown},
        {NavKey::Submit, Key::Enter, GamepadButton::A},
        {NavKey::Back, Key::Escape, GamepadButton::B},
        {NavKey::Erase, Key::Backspace, GamepadButton::Count},
    };
    // went means pressed during this frame, held means down now, was means down at the previous
    // read. A tap inside one frame has went without held and queues down, up. A key released and
    // pressed again has all three and queues up, down, so the navigator sees a fresh press.
    for (const Map& m : maps) {
        bool pad = m.pad != GamepadButton::Count;
        bool went = Input::keyDown(m.key) || (pad && Input::gamepadButtonDown(m.pad));
        bool held = Input::key(m.key) || (pad && Input::gamepadButton(m.pad));
        bool& was = s.bridgeKeys[size_t(m.nav)];
        if (went && was) push(Pending::keyChange(m.nav, false)); // up and down again in one frame
        if (went || (held && !was)) push(Pending::keyChange(m.nav, true));
        if (!held && (was || went)) push(Pending::keyChange(m.nav, false));
        was = held;
    }
    if (!Input::typedText().empty()) push(Pending::typed(Input::typedText()));
}

} // namespace

void UiSystem::install() {
    World& w = World::get();
    w.addSystem(Phase::Input, "ui.input", inputStep);
    // Without a renderer nobody draws the list: only the layout is kept fresh, for picking and for
    // what game code reads of the rectangles.
    w.addSystem(Phase::Render, "ui.draw", [] {
        if (Renderer::attached())
            drawList();
        else
            placeFrame();
    });
    // The renderer asks for the overlay when it draws, which may come before our own render step.
    Renderer::setOverlaySource([](std::vector<const DrawList*>& lists) { lists.push_back(&drawList()); });
    Renderer::setImageLookup([](uint32_t id) { return Images::find(id); });
}

// Canvases, back listeners and the readsInput setting stay as they are.
void UiSystem::reset() {
    State& s = state();
    s.router = PointerRouter{};
    s.nav.releaseAll();
    s.queue.clear();
    s.bridgeKeys.fill(false);
    s.bridgeTouches.clear();
    s.focus = nullptr;
    s.focusVisible = false;
    // Goes through setEditing rather than a plain clear, so that text input is switched off if a
    // field was being edited.
    setEditing(nullptr);
    s.scrolls.clear();
    s.builtFrame = UINT64_MAX;
    s.frameDone = UINT64_MAX;
    s.dirty = true;
    s.list.clear();
}

void UiSystem::pointerDown(int id, Vec2 p) {
    push(Pending::pointer(Pending::Down, id, p));
}
void UiSystem::pointerMove(int id, Vec2 p) {
    push(Pending::pointer(Pending::Move, id, p));
}
void UiSystem::pointerUp(int id, Vec2 p) {
    push(Pending::pointer(Pending::Up, id, p));
}
void UiSystem::pointerCancel(int id) {
    push(Pending::pointer(Pending::Cancel, id));
}
void UiSystem::key(NavKey k, bool down) {
    push(Pending::keyChange(k, down));
}
void UiSystem::typeText(const std::string& utf8) {
    push(Pending::typed(utf8));
}
void UiSystem::setReadsInput(bool on) {
    state().readsInput = on;
}

Vec2 UiSystem::screenSize() {
    return {float(Input::screenWidth()), float(Input::screenHeight())};
}

Entity* UiSystem::pick(Vec2 screen) {
    // Lays out on every call, whatever dirty says, as game code may have changed things without
    // setting it.
    layout();
    return state().pass.pick(screen);
}

Selectable* UiSystem::focused() {
    return state().focus.get();
}

bool UiSystem::focusVisible() {
    State& s = state();
    return s.focusVisible && s.focus;
}

void UiSystem::setFocus(Selectable* sel, bool visible) {
    State& s = state();
    s.focus = sel;
    s.focusVisible = sel && visible;
}

InputField* UiSystem::editing() {
    return state().editing.get();
}

void UiSystem::setEditing(InputField* field) {
    State& s = state();
    bool was = s.editing.get() != nullptr;
    s.editing = field;
    // Only a change between some field and none switches text input; going from one field to
    // another leaves it on.
    if (was != (field != nullptr)) Input::setTextInput(field != nullptr);
}

Event<>& UiSystem::backPressed() {
    return state().back;
}

void UiSystem::addCanvas(Canvas* c) {
    State& s = state();
    install();
    if (std::find(s.canvases.begin(), s.canvases.end(), Ref<Canvas>(c)) == s.canvases.end())
        s.canvases.push_back(c);
    s.dirty = true;
}

void UiSystem::removeCanvas(Canvas* c) {
    std::erase_if(state().canvases, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
    state().dirty = true;
}

std::vector<Canvas*> UiSystem::canvases() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : state().canvases)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    // Lower sortOrder comes first and so is drawn underneath; equal orders fall back to serial().
    // The pairs (1, 2), (0, 7), (0, 3) sort to (0, 3), (0, 7), (1, 2).
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial() < b->serial();
    });
    return out;
}

void UiSystem::layout() {
    placeAll(false);
}

void UiSystem::inputStep() {
    State& s = state();
    GlyphCache::beginFrame();
    if (s.readsInput) bridge();
    // About 10 pixels of a 720-line screen: a drag is the same reach of the thumb on any screen.
    s.router.dragThreshold = 10.f * std::max(1.f, screenSize().y / 720.f);
    // Game code ran since the last frame's layout: rectangles may have moved.
    s.dirty = true;
    // Input queued by a handler during the loop lands in the emptied queue and waits for the next
    // frame; the vector being walked does not grow.
    std::vector<Pending> now;
    now.swap(s.queue);
    for (const Pending& p : now) handle(p);
    float dt = Time::unscaledDelta();
    if (s.nav.anyHeld()) s.nav.update(dt, act);
    for (const Ref<ScrollView>& r : s.scrolls)
        if (ScrollView* v = r.get(); v && v->isActiveAndEnabled()) v->step(dt);
}

// Changes made after the first build in a frame do not show in the list until the next frame or a
// rebuild().
const DrawList& UiSystem::drawList() {
    State& s = state();
    if (s.builtFrame == Time::frameCount()) return s.list;
    return rebuild();
}

const DrawList& UiSystem::rebuild() {
    State& s = state();
    Vec2 screen = screenSize();
    Atlas::get().paint();
    s.batcher.begin(s.list, int(screen.x), int(screen.y), Atlas::get().imageId());
    FramePass::Settings st;
    st.screen = screen;
    st.batcher = &s.batcher;
    // False on a second build in the same frame, so the tints advance once per frame however often
    // the list is rebuilt.
    st.frame = s.frameDone != Time::frameCount();
    st.realDelta = Time::unscaledDelta();
    st.editing = s.editing.get();
    st.focused = s.focus.get();
    st.showFocus = s.focusVisible;
    s.pass.run(canvases(), st);
    s.batcher.finish();
    s.builtFrame = s.frameDone = Time::frameCount();
    s.dirty = false;
    s.scrolls.clear();
    for (ScrollView* v : s.pass.scrollViews()) s.scrolls.push_back(v);
    return s.list;
}

} // namespace gallop::ui
