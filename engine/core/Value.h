// The one argument a call or routine started by name may carry, and the value of a property read
// or written by name.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace gallop {

class Entity;

struct Value {
    std::variant<std::monostate, int, float, bool, std::string, Entity*> data;

    Value() = default;
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(double v) : data(float(v)) {}
    Value(bool v) : data(v) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(Entity* v) : data(v) {}

    bool empty() const { return data.index() == 0; }
    const char* typeName() const;
    // Numbers convert between each other and to bool; everything else must match exactly.
    std::optional<int> asInt() const;
    std::optional<float> asFloat() const;
    std::optional<bool> asBool() const;
    std::optional<std::string> asString() const;
    std::optional<Entity*> asEntity() const;
};

template <class T> struct ValueType; // maps a C++ type to how Value carries it
template <> struct ValueType<int> {
    static constexpr const char* name = "int";
    static std::optional<int> from(const Value& v) { return v.asInt(); }
};
template <> struct ValueType<float> {
    static constexpr const char* name = "float";
    static std::optional<float> from(const Value& v) { return v.asFloat(); }
};
template <> struct ValueType<bool> {
    static constexpr const char* name = "bool";
    static std::optional<bool> from(const Value& v) { return v.asBool(); }
};
template <> struct ValueType<std::string> {
    static constexpr const char* name = "string";
    static std::optional<std::string> from(const Value& v) { return v.asString(); }
};
template <> struct ValueType<Entity*> {
    static constexpr const char* name = "entity";
    static std::optional<Entity*> from(const Value& v) { return v.asEntity(); }
};

} // namespace gallop
