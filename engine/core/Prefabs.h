// Objects made on demand by name ("SceneLoader", "PlainDialog", ...): a builder registered under
// the name creates the entity tree; its components get their hooks once the tree is complete.
#pragma once

#include <functional>
#include <string>

namespace gallop {

class Entity;
class Transform;

class Prefabs {
public:
    using Builder = std::function<Entity*(Transform* parent)>;
    static void add(std::string name, Builder builder);
    static bool exists(const std::string& name);
    // Null, with an error in the log, when no builder has the name.
    static Entity* spawn(const std::string& name, Transform* parent = nullptr);
};

} // namespace gallop
