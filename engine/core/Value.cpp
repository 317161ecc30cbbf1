/*
 * Reads the held variant as the type a caller wants, giving nullopt where no conversion exists, so
 * a mismatch differs from a zero.
 */
#include "engine/core/Value.h"

namespace gallop {

const char* Value::typeName() const {
    // Indexed by the variant's alternative, so the order must match the declaration of data.
    static const char* names[] = {"none", "int", "float", "bool", "string", "entity"};
    return names[data.index()];
}

std::optional<int> Value::asInt() const {
    if (auto* i = std::get_if<int>(&data)) return *i;
    // Truncates towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&data)) return int(*f);
    if (auto* b = std::get_if<bool>(&data)) return int(*b);
    return std::nullopt;
}

std::optional<float> Value::asFloat() const {
    if (auto* f = std::get_if<float>(&data)) return *f;
    if (auto* i = std::get_if<int>(&data)) return float(*i);
    return std::nullopt;
}

std::optional<bool> Value::asBool() const {
    if (auto* b = std::get_if<bool>(&data)) return *b;
    if (auto* i = std::get_if<int>(&data)) return *i != 0;
    return std::nullopt;
}

std::optional<std::string> Value::asString() const {
    if (auto* s = std::get_if<std::string>(&data)) return *s;
    return std::nullopt;
}

std::optional<Entity*> Value::asEntity() const {
    if (auto* e = std::get_if<Entity*>(&data)) return *e;
    // An empty value is a valid null entity, not a mismatch.
    if (empty()) return nullptr;
    return std::nullopt;
}

} // namespace gallop
