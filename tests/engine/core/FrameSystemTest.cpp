// The lists engine systems keep of switched-on components, and the once-a-frame walk over them:
// sign-on order, changes during the walk, and the system surviving scene changes and resets.
#include "engine/core/FrameSystem.h"
#include "engine/core/Register.h"
#include "tests/engine/core/CoreFixture.h"

namespace gallop::test {
namespace {

class Ticked : public Component {
    GALLOP_COMPONENT(Ticked)
public:
    static FrameSystem<Ticked>& system();
    int ticks = 0;
    std::function<void(Ticked&)> onTick; // what a tick does besides counting
    void onEnable() override { system().add(*this); }
    void onDisable() override { system().remove(*this); }
};
GALLOP_REGISTER(Ticked)

FrameSystem<Ticked>& Ticked::system() {
    static auto* s = new FrameSystem<Ticked>(Phase::Animation, "ticks", [](Ticked& t) {
        ++t.ticks;
        calls().push_back(t.entity().name());
        if (t.onTick) t.onTick(t);
    });
    return *s;
}

Ticked* ticked(const char* name) {
    return Entity::create(name)->addComponent<Ticked>();
}

using FrameSystemTest = CoreTest;

TEST_F(FrameSystemTest, VisitsTheSwitchedOnOnceAFrameInSignOnOrder) {
    Ticked* a = ticked("a");
    Ticked* b = ticked("b");
    Ticked* c = ticked("c");
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b", "c"}));
    calls().clear();
    b->setEnabled(false);
    c->entity().setActive(false);
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"a"}));
    calls().clear();
    b->setEnabled(true);
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b"})) << "b signs on again at the end";
    EXPECT_EQ(a->ticks, 3);
    EXPECT_EQ(Ticked::system().count(), 2u);
}

TEST_F(FrameSystemTest, ChangesDuringTheWalkTakeEffectSafely) {
    Ticked* a = ticked("a");
    Ticked* b = ticked("b");
    Ticked* c = ticked("c");
    Ticked* late = ticked("late");
    late->setEnabled(false);
    // The first one switches off the one after it and switches on another, which joins this walk.
    a->onTick = [&](Ticked&) {
        b->setEnabled(false);
        late->setEnabled(true);
    };
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "c", "late"}));
    EXPECT_EQ(b->ticks, 0);
    calls().clear();
    a->onTick = [&](Ticked& self) { destroy(&self.entity()); };
    step();
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "c", "late", "c", "late"}));
    (void)c;
}

TEST_F(FrameSystemTest, KeepsRunningAcrossSceneChangesAndResets) {
    Scenes::add("Ticking", 0, [](Scene&, std::any&) { ticked("in scene"); });
    ASSERT_TRUE(Scenes::load("Ticking"));
    step();
    ASSERT_TRUE(Scenes::load("Ticking"));
    step();
    World::reset();
    ticked("after reset");
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"in scene", "in scene", "after reset"}));
}

} // namespace
} // namespace gallop::test
