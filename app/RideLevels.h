// How many levels each chapter holds, for checking a ride asked for on the command line.
#pragma once

namespace gallop::app {

// 0 for a chapter that does not exist.
int levelsIn(int chapter);

} // namespace gallop::app
