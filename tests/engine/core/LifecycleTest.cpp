// The order of hooks is a contract the game's components rely on; this pins it.
#include <algorithm>

#include "CoreFixture.h"
#include "engine/core/Register.h"

namespace gallop::test {

// Writes each hook to the shared calls() list as "label.hook", for example "a.update", so one list
// shows the order across several recorders. The label must differ between recorders whose order a
// test compares.
class Recorder : public Component {
    GALLOP_COMPONENT(Recorder)
public:
    std::string label = "r";
    void onCreate() override { log("create"); }
    void onEnable() override { log("enable"); }
    void onStart() override { log("start"); }
    void onFixedUpdate() override { log("fixed"); }
    // Logs before it runs the callback, so whatever the callback causes is listed after this
    // recorder's own update, as in "a.update", "b.disable".
    void onUpdate() override {
        log("update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onLateUpdate() override { log("late"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    // Empty unless a test sets it, which is why onUpdate checks it first. A callback meant to act
    // once sets it to null itself, or it would run again on the next frame.
    std::function<void(Recorder&)> onUpdateDo;

private:
    void log(const char* what) { calls().push_back(label + "." + what); }
};
GALLOP_REGISTER(Recorder)

// A class with no per-frame hooks must not sit on the update lists.
class Quiet : public Component {
    GALLOP_COMPONENT(Quiet)
};
GALLOP_REGISTER(Quiet)

static std::vector<std::string> only(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "n.create" passes for "n.", and a label that merely contains the prefix further on does not.
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    return out;
}

using Steps = std::vector<std::string>;

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores, as GoogleTest requires.
struct OrderCase {
    const char* name;
    std::function<void()> scenario;
    Steps expected;
};

class HookOrder : public CoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HookOrder, MatchesTheFrameContract) {
    GetParam().scenario();
    // Compares the whole list, so an extra, missing or swapped hook fails the case. A scenario
    // that cares only about later frames clears calls() itself.
    EXPECT_EQ(calls(), GetParam().expected);
}

// Makes an entity with one Recorder. Inside the scope the hooks are held back; with no scope
// around it, create and enable would already be logged under the default label "r" when
// addComponent returns.
static Recorder* make(const char* label, Entity* parent = nullptr) {
    BuildScope scope; // the label is set before the hooks see it
    Entity* e = Entity::create(label, parent);
    auto* r = e->addComponent<Recorder>();
    r->label = label;
    // The scope ends as the function returns, and create and enable run then, unless a caller
    // holds a BuildScope of its own.
    return r;
}

static void stepOnce() {
    World::get().frame(0.02f);
} // exactly one fixed step a frame

INSTANTIATE_TEST_SUITE_P(
    Core, HookOrder,
    ::testing::Values(OrderCase{"creation_then_first_frame",
                                [] {
                                    make("a");
                                    stepOnce();
                                },
                                {"a.create", "a.enable", "a.start", "a.fixed", "a.update", "a.late"}},
                      OrderCase{"built_in_scope_hooks_after_fields",
                                [] {
                                    // This outer scope is still open when the one inside make()
                                    // closes, so only its own end lets the hooks run. That puts
                                    // "built" ahead of "a.create".
                                    BuildScope scope;
                                    make("a");
                                    calls().push_back("built");
                                },
                                {"built", "a.create", "a.enable"}},
                      OrderCase{
                          "created_inactive_waits_for_activation",
                          [] {
                              Entity* e = Entity::create("a");
                              // Has to come before addComponent. On an inactive entity not even
                              // onCreate runs, so the label can be set afterwards without a
                              // BuildScope.
                              e->setActive(false);
                              e->addComponent<Recorder>()->label = "a";
                              // Logs nothing, since the entity is inactive; "activate" is
                              // therefore the first entry in the expected list.
                              stepOnce();
                              calls().push_back("activate");
                              e->setActive(true);
                              stepOnce();
                          },
                          {"activate", "a.create", "a.enable", "a.start", "a.fixed", "a.update", "a.late"}},
                      OrderCase{"deactivated_mid_frame_by_another",
                                [] {
                                    Recorder* a = make("a");
                                    // Made after a, and so updated after it. The case depends on
                                    // this: a's callback must reach b before b has had its update.
                                    Recorder* b = make("b");
                                    stepOnce();
                                    // Drops the create, enable and start entries, so the expected
                                    // list covers only the frame under test.
                                    calls().clear();
                                    // The disable hook runs inside setActive, in the middle of a's
                                    // update. b has had its fixed step in this frame but gets
                                    // neither update nor late update.
                                    a->onUpdateDo = [b](Recorder&) { b->entity().setActive(false); };
                                    stepOnce();
                                },
                                {"a.fixed", "b.fixed", "a.update", "b.disable", "a.late"}},
                      OrderCase{"destroy_during_update_waits_for_end_of_frame",
                                [] {
                                    Recorder* a = make("a");
                                    make("b");
                                    stepOnce();
                                    calls().clear();
                                    a->onUpdateDo = [](Recorder& self) {
                                        self.onUpdateDo = nullptr;
                                        // Only marks the entity. Both recorders still finish
                                        // update and late update, then a gets disable and destroy,
                                        // and the second frame lists b alone.
                                        destroy(&self.entity());
                                    };
                                    stepOnce();
                                    stepOnce();
                                },
                                {"a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late",
                                 "a.disable", "a.destroy", "b.fixed", "b.update", "b.late"}},
                      OrderCase{"disabled_component_gets_no_updates",
                                [] {
                                    Recorder* a = make("a");
                                    // Enable has already run in make(), so disable follows at
                                    // once. The step after it logs nothing, and start is held
                                    // until the first frame in which the component is enabled.
                                    a->setEnabled(false);
                                    stepOnce();
                                    a->setEnabled(true);
                                    stepOnce();
                                },
                                {"a.create", "a.enable", "a.disable", "a.enable", "a.start", "a.fixed",
                                 "a.update", "a.late"}},
                      OrderCase{"child_deactivates_with_parent_and_returns",
                                [] {
                                    Recorder* p = make("p");
                                    make("c", &p->entity());
                                    stepOnce();
                                    calls().clear();
                                    // Both calls run their hooks at once, with no frame in
                                    // between, parent before child each time. Start is not
                                    // repeated, because both recorders had it in the earlier step.
                                    p->entity().setActive(false);
                                    p->entity().setActive(true);
                                },
                                {"p.disable", "c.disable", "p.enable", "c.enable"}},
                      OrderCase{"destroying_parent_destroys_children",
                                [] {
                                    Recorder* p = make("p");
                                    make("c", &p->entity());
                                    stepOnce();
                                    calls().clear();
                                    // The tree lives through one more full frame. At its end
                                    // disable runs for parent and child before destroy runs for
                                    // either, so no destroy hook sees a relative that is still
                                    // enabled.
                                    destroy(&p->entity());
                                    stepOnce();
                                },
                                {"p.fixed", "c.fixed", "p.update", "c.update", "p.late", "c.late",
                                 "p.disable", "c.disable", "p.destroy", "c.destroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    Recorder* a = make("a");
    // Makes n while the update pass is running. Its create and enable run straight away, but after
    // two frames it has just one update and one late update, so it took no part in the pass that
    // made it.
    a->onUpdateDo = [](Recorder& self) {
        self.onUpdateDo = nullptr;
        make("n");
    };
    stepOnce();
    stepOnce();
    EXPECT_EQ(only(calls(), "n."),
              (Steps{"n.create", "n.enable", "n.start", "n.fixed", "n.update", "n.late"}));
}

TEST_F(CoreTest, ComponentsWithoutFrameHooksCostNothingPerFrame) {
    // Quiet overrides no hook, so these fifty add nothing to the list and the one Recorder makes
    // its size 1. No frame is needed first: the recorder is on the list as soon as make() returns.
    for (int i = 0; i < 50; ++i) Entity::create("q")->addComponent<Quiet>();
    make("a");
    EXPECT_EQ(World::get().updateListSize(), 1u);
}

TEST_F(CoreTest, DestroyedEntityReadsAsMissingThroughItsRef) {
    Entity* e = Entity::create("gone");
    Recorder* r = e->addComponent<Recorder>();
    Ref<Entity> ref(e);
    Ref<Recorder> cref(r);
    // From here the refs are the only way to ask about the objects. The raw pointers e and r must
    // not be followed once the step below has run.
    destroy(e);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    stepOnce();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    // A new object in the same slot must not revive the old handle.
    Entity* reuse = Entity::create("new");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Entity>(reuse).get(), reuse);
}

TEST_F(CoreTest, DestroyingOneComponentLeavesTheEntity) {
    Recorder* r = make("a");
    // Taken before the destroy because r is gone after the step, while the entity it belonged to
    // stays.
    Entity& e = r->entity();
    stepOnce();
    calls().clear();
    destroy(r);
    stepOnce();
    EXPECT_EQ(e.getComponent<Recorder>(), nullptr);
    // A single component is destroyed on the same terms as an entity: it finishes the frame, then
    // gets disable and destroy.
    EXPECT_EQ(only(calls(), "a."), (Steps{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(CoreTest, SpawnCopiesTheTreeAndGivesCopiesTheirOwnHooks) {
    Recorder* p = make("p");
    // Changed after the hooks ran, so the label now differs from the entity's name "p". A copy
    // labelled "orig" must have taken the field's current value, not the one it had at creation.
    p->label = "orig";
    Entity* child = Entity::create("child", &p->entity());
    child->transform().setLocalPosition({1, 2, 3});
    child->setTag("Animal");
    calls().clear();
    // No frame is stepped after this, so the copy's create and enable must run within spawn.
    Entity* copy = spawn(p->entity());
    ASSERT_NE(copy, &p->entity());
    EXPECT_EQ(copy->name(), "p");
    // Asserted rather than expected, because the lines below follow the pointer.
    ASSERT_NE(copy->find("child"), nullptr);
    EXPECT_EQ(copy->find("child")->tag(), "Animal");
    EXPECT_EQ(copy->find("child")->transform().localPosition(), Vec3(1, 2, 3));
    auto* cr = copy->getComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_NE(cr, p);
    EXPECT_EQ(cr->label, "orig");
    // Original and copy share the label "orig", so a single pair shows two things: the fields were
    // copied before the copy's hooks ran, and the original's hooks did not run again.
    EXPECT_EQ(calls(), (Steps{"orig.create", "orig.enable"}));
}

TEST_F(CoreTest, SceneReplacementDestroysOldEntitiesButKeepsPersistentOnes) {
    Recorder* a = make("a");
    Recorder* kept = make("kept");
    keepAcrossScenes(&kept->entity());
    // The refs are taken before the scene goes, since the pointer a cannot be used afterwards to
    // ask whether its object still exists.
    Ref<Recorder> aRef(a), keptRef(kept);
    calls().clear();
    // Takes effect at once, unlike destroy(): the checks below run without a step. The kept
    // recorder sees no hook at all, neither disable nor a second enable.
    World::get().replaceActiveScene("Next", 1);
    EXPECT_FALSE(aRef);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(calls(), (Steps{"a.disable", "a.destroy"}));
    EXPECT_EQ(findEntity("kept"), &kept->entity());
}

TEST_F(CoreTest, FindsByNameTagAndTypeAmongActiveOnly) {
    Entity* a = Entity::create("Horse");
    a->setTag("Animal");
    a->addComponent<Recorder>();
    Entity* b = Entity::create("Hidden");
    b->setTag("Animal");
    // Shares the tag with "Horse" but is inactive, so the tag search finds 1 and not 2, and the
    // search by name returns null.
    b->setActive(false);
    EXPECT_EQ(findEntity("Horse"), a);
    EXPECT_EQ(findEntity("Hidden"), nullptr);
    EXPECT_EQ(findEntitiesWithTag("Animal").size(), 1u);
    EXPECT_EQ(findComponent<Recorder>(), a->getComponent<Recorder>());
    // Only "Horse" has a Recorder, so the count is 1 with the flag on as well.
    EXPECT_EQ(findComponents<Recorder>(true).size(), 1u);
}

} // namespace gallop::test
