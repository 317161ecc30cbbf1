#include "engine/ui/NoticeCard.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace gallop::ui {
namespace {

constexpr Vec2 kCardSize{700, 88};
// Below the row of readouts a riding screen keeps along its top edge.
constexpr float kTopGap = 124;
// Dark enough for light text over a bright sky or a white menu alike.
const Vec4 kPanel = rgba(0x1a120ce6);
const Vec4 kInk = rgb(0xfff4e0);

Image* picture(Entity* parent, const char* name, const char* sprite, Vec4 colour) {
    Entity* e = Entity::create(name, parent);
    auto* image = e->addComponent<Image>();
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->colour = colour;
    image->raycastTarget = false;
    return image;
}

} // namespace

GALLOP_REGISTER(NoticeCard)

NoticeCard* NoticeCard::build() {
    BuildScope scope;
    Entity* root = Entity::create("Notices");
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->keyNavigation = false;
    Entity* card = Entity::create("NoticeCard", root);
    card->addComponent<Rect>()->place(Align::Top, {0, kTopGap}, kCardSize);
    // The shadow sprite is drawn 20 units larger than its card all round, dropped a little.
    Image* shadow = picture(card, "Shadow", "shadow", Vec4(1.f));
    shadow->rect().stretch(-20, -16, -20, -24);
    Image* panel = picture(card, "Panel", "panel", kPanel);
    Text* text = Text::label("Text", card, "", 24, true, Align::Center, kInk);
    text->rect().stretch(32, 10, 32, 10);
    text->bestFit = true;
    text->minSize = 16;
    text->maxSize = 24;
    card->setActive(false);

    auto* self = root->addComponent<NoticeCard>();
    self->card_ = card;
    self->panel_ = panel;
    self->shadow_ = shadow;
    self->text_ = text;
    keepAcrossScenes(root);
    return self;
}

void NoticeCard::add(const std::string& text, float seconds) {
    if (text.empty()) return;
    if (text == current_) {
        // Said again while on screen: it stays the longer, without fading in again.
        age_ = std::min(age_, kFadeIn);
        length_ = std::max(length_, seconds);
        return;
    }
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Waiting& w) { return w.text == text; })) return;
    queue_.push_back({text, seconds});
    if (current_.empty()) next();
}

void NoticeCard::next() {
    current_.clear();
    if (queue_.empty()) {
        opacity_ = 0;
        if (Entity* card = card_.get()) card->setActive(false);
        return;
    }
    current_ = std::move(queue_.front().text);
    length_ = std::max(queue_.front().seconds, kFadeIn + kFadeOut);
    queue_.pop_front();
    age_ = 0;
    if (Text* text = text_.get()) text->text = current_;
    if (Entity* card = card_.get()) card->setActive(true);
    paint();
}

void NoticeCard::onUpdate() {
    if (current_.empty()) return;
    // Real time, so a paused ride does not hold it; a long first frame (a scene being built) is
    // not allowed to eat the notice before anyone saw it.
    age_ += std::min(Time::unscaledDelta(), 0.1f);
    if (age_ >= length_) {
        next();
        return;
    }
    paint();
}

void NoticeCard::paint() {
    opacity_ = std::clamp(age_ / kFadeIn, 0.f, 1.f) * std::clamp((length_ - age_) / kFadeOut, 0.f, 1.f);
    if (Image* panel = panel_.get()) panel->colour.a = kPanel.a * opacity_;
    if (Image* shadow = shadow_.get()) shadow->colour.a = opacity_;
    if (Text* text = text_.get()) text->colour.a = kInk.a * opacity_;
}

} // namespace gallop::ui
