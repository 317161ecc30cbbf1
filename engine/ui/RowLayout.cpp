/*
 * Registers RowLayout, with its inherited spacing retyped as a RowLayout member.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/Register.h"

namespace gallop::ui {

GALLOP_REGISTER(RowLayout, .property("spacing", static_cast<float RowLayout::*>(&RowLayout::spacing)))

} // namespace gallop::ui
