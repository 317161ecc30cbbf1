/*
 * Lays children out along axis `a`, with `c` the axis across it, so one body of code serves rows
 * and columns. preferredSize sums lengths along `a` and takes the deepest child across; arrange
 * then gives each child its slot.
 */
#include "engine/ui/LinearLayout.h"

#include <algorithm>

namespace gallop::ui {

Vec2 LinearLayout::preferredSize(const Box&, const std::vector<Child>& children) const {
    const int a = axis(), c = 1 - a;
    Vec2 need(0.f);
    for (const Child& ch : children) {
        need[a] += ch.size[a];
        need[c] = std::max(need[c], ch.size[c]);
    }
    if (children.size() > 1) need[a] += spacing * float(children.size() - 1);
    return need + Vec2(padding.x + padding.z, padding.y + padding.w);
}

void LinearLayout::arrange(const Box& box, std::vector<Child>& children) const {
    if (children.empty()) return;
    const int a = axis(), c = 1 - a;
    Box in = inner(box);
    Vec2 room = glm::max(in.size(), Vec2(0.f));
    float total = spacing * float(children.size() - 1);
    for (const Child& ch : children) total += ch.size[a];
    float extra = 0;
    // With room for 290, three children of 80 and spacing 10, total is 260 and each child grows by
    // 10. The block then fills the room, so alignment along the axis no longer shifts it.
    if (expandChildren && total < room[a]) {
        extra = (room[a] - total) / float(children.size());
        total = room[a];
    }
    Vec2 align = alignPoint(childAlignment);
    // When the children overflow, the difference is negative and a centred block sticks out
    // equally at both ends.
    float pos = in.min[a] + (room[a] - total) * align[a];
    for (Child& ch : children) {
        Vec2 size = ch.size;
        size[a] += extra;
        if (stretchChildren) size[c] = room[c];
        Vec2 min;
        min[a] = pos;
        min[c] = in.min[c] + (room[c] - size[c]) * align[c];
        ch.slot = Box::fromSize(min, size);
        pos += size[a] + spacing;
    }
}

} // namespace gallop::ui
