// A busy overlay with a message, made from the resource "PlainLoading" on demand and destroyed
// by Hide().
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class PlainLoading : public Component {
    GALLOP_COMPONENT(PlainLoading)
public:
    Ref<ui::Text> resizerLabel;
    Ref<ui::Text> displayLabel;

    // Null (and an error in the log) when the resource is missing.
    static PlainLoading* Create();
    void Show(const std::string& message);
    void Hide();
};

} // namespace gallop::game
