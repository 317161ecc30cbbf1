/*
 * Registers the fixture's ContactLog component with the engine, once, in a source file.
 */
#include "engine/core/Register.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gallop::test {
GALLOP_REGISTER(ContactLog)
}
