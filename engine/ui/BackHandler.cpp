/*
 * Registers onBack by name, so the class registry can reach it.
 */
#include "engine/ui/BackHandler.h"

#include "engine/core/Register.h"

namespace gallop::ui {

GALLOP_REGISTER(BackHandler, .event("onBack", &BackHandler::onBack))

} // namespace gallop::ui
