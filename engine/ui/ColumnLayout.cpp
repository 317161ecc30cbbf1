/*
 * Registers ColumnLayout with its spacing property, cast because that member is inherited.
 */
#include "engine/ui/ColumnLayout.h"

#include "engine/core/Register.h"

namespace gallop::ui {

GALLOP_REGISTER(ColumnLayout,
                .property("spacing", static_cast<float ColumnLayout::*>(&ColumnLayout::spacing)))

} // namespace gallop::ui
