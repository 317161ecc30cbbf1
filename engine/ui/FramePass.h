// One walk over every canvas's entity tree, in draw order: places each rectangle (anchors,
// layouts, turns and scales), and, when drawing, adds each graphic to the batch. It also records
// what the pointer and the keys need this frame: the pickable graphics, the controls, the back
// handlers and the scroll views, topmost last.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Affine.h"
#include "engine/ui/Box.h"

namespace gallop {
class Entity;
}

namespace gallop::ui {

class Batcher;
class BackHandler;
class Canvas;
class InputField;
class Rect;
class ScrollView;
class Selectable;
class Text;

class FramePass {
public:
    struct Pickable {
        Entity* entity;
        const Rect* rect;
    };
    struct Control {
        Selectable* selectable;
        const Rect* rect;
        bool keyNavigation;
    };

    struct Settings {
        Vec2 screen{1280, 720};
        Batcher* batcher = nullptr; // null: place only
        bool frame = false;         // the frame's own pass: tints move on by realDelta
        float realDelta = 0;
        const InputField* editing = nullptr;
        const Selectable* focused = nullptr;
        bool showFocus = false;
    };

    void run(const std::vector<Canvas*>& canvases, const Settings& settings);

    const std::vector<Pickable>& pickables() const { return pickables_; }
    const std::vector<Control>& controls() const { return controls_; }
    const std::vector<BackHandler*>& backHandlers() const { return backs_; }
    const std::vector<ScrollView*>& scrollViews() const { return scrolls_; }
    uint64_t number() const { return number_; }
    // The topmost pickable entity at a screen point, or null.
    Entity* pick(Vec2 screen) const;

private:
    struct Visit;
    void visit(Entity& e, const Box& parentBox, const Affine& parentM, const Box& clip, const Box* slot,
               bool root, bool keyNav);
    void drawFocus();
    void drawCaret(Text& text, const Rect& rect);

    Settings s_;
    uint64_t number_ = 0;
    std::vector<Pickable> pickables_;
    std::vector<Control> controls_;
    std::vector<BackHandler*> backs_;
    std::vector<ScrollView*> scrolls_;
    const Rect* focusRect_ = nullptr;
};

} // namespace gallop::ui
