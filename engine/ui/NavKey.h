// The keys the UI listens to, whatever device they come from: arrows or a D-pad move the focus
// (and repeat while held), Enter or A presses, Escape or B goes back, Backspace erases.
#pragma once

namespace gallop::ui {

enum class NavKey { Left, Right, Up, Down, Submit, Back, Erase, Count };

} // namespace gallop::ui
