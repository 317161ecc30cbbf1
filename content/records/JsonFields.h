// Typed reads of the fields of a JSON record for the content loaders: each read checks type and
// range, and the first fault is kept with where it was, so a loader can reject the whole file.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace gallop::content {

class JsonFields {
public:
    std::string error; // the first fault, empty while there is none

    bool fail(const std::string& where, const std::string& what);
    // A value as a message shows it, short whatever the input: a number or true, false and null
    // as written, a text quoted and cut, a list or record by its kind alone.
    static std::string shown(const nlohmann::json& value);
    // An optional sub-record of `doc`: an empty one when missing; a fault (and an empty one) when
    // it is there but not a record.
    const nlohmann::json& section(const nlohmann::json& doc, const char* key);
    // A missing optional field leaves `out` as it was; a missing required one is a fault.
    bool number(const nlohmann::json& j, const char* key, const std::string& where, float& out, float lo,
                float hi, bool required = false);
    bool integer(const nlohmann::json& j, const char* key, const std::string& where, int& out, int lo, int hi,
                 bool required = false);
    bool text(const nlohmann::json& j, const char* key, const std::string& where, std::string& out,
              bool required = false);
    // [r, g, b] in 0..1.
    bool colour(const nlohmann::json& j, const char* key, const std::string& where, Vec3& out);
};

} // namespace gallop::content
