// Continuous collision for bodies that ask for it: a body's move over a step is swept by a ball at
// the heart of each of its parts, and ended where a ball first meets something solid, so a thin or
// fast body cannot end a step deep inside something (or past it), where the contacts push it the
// wrong way or not at all. Internal to the physics layer.
#pragma once

#include <memory>
#include <vector>

class btCollisionWorld;

namespace gallop {

struct BodyProxy;

// BODY has stepped from body.before to where its Bullet body stands; BODIES are the world's bodies,
// each at its own before and after.
void sweepMove(btCollisionWorld& world, BodyProxy& body,
               const std::vector<std::unique_ptr<BodyProxy>>& bodies);

} // namespace gallop
