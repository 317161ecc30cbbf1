#include "engine/ui/Notices.h"

#include "engine/core/Object.h"
#include "engine/ui/NoticeCard.h"

namespace gallop::ui {
namespace {

// Gone with the world it lived in (tests reset it), and then made again on the next notice.
Ref<NoticeCard>& overlay() {
    static Ref<NoticeCard> card;
    return card;
}

} // namespace

void Notices::show(const std::string& text, float seconds) {
    if (!overlay()) overlay() = NoticeCard::build();
    overlay()->add(text, seconds);
}

std::string Notices::showing() {
    return overlay() ? overlay()->current() : std::string();
}

std::size_t Notices::waiting() {
    return overlay() ? overlay()->waiting() : 0;
}

} // namespace gallop::ui
