// The ads settings as authored in AdsManagerSettings.json: the switches, the ad-unit and app ids,
// and the banner's place and size. The one place the ids live.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/AdsManagerSettings.h"

namespace gallop::content {

class AdsSettingsRecord {
public:
    // The record from the content folder, or (with one line in the log) the defaults: test ads.
    static void load(game::AdsManagerSettings& into);
    // Reads DOC into INTO; false with `error` naming the first fault, INTO then as it was.
    static bool read(const nlohmann::json& doc, game::AdsManagerSettings& into, std::string& error);
};

} // namespace gallop::content
