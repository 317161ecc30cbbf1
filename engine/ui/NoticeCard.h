// The overlay behind Notices: a canvas above every other, kept across scenes, with one card whose
// text, opacity and time left it drives on real time.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop::ui {

class Image;
class Text;

class NoticeCard : public Component {
    GALLOP_COMPONENT(NoticeCard)
public:
    // Above any canvas a scene builds.
    static constexpr int kSortOrder = 30000;
    static constexpr float kFadeIn = 0.25f, kFadeOut = 0.6f;

    // The overlay's entity and its card, built on the spot.
    static NoticeCard* build();

    void add(const std::string& text, float seconds);
    const std::string& current() const { return current_; }
    std::size_t waiting() const { return queue_.size(); }
    // How opaque the card is now, 0 to 1.
    float opacity() const { return opacity_; }

    void onUpdate() override;

private:
    struct Waiting {
        std::string text;
        float seconds;
    };
    void next();
    void paint();

    Ref<Entity> card_;
    Ref<Image> panel_, shadow_;
    Ref<Text> text_;
    std::deque<Waiting> queue_;
    std::string current_;
    float length_ = 0, age_ = 0, opacity_ = 0;
};

} // namespace gallop::ui
