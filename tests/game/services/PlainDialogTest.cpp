// The plain dialog and the busy overlay made from their resources, and the layout group that
// turns with the screen.
#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/services/DynamicLayoutGroup.h"
#include "game/services/PlainDialog.h"
#include "game/services/PlainLoading.h"

namespace gallop::game::test {
namespace {

// Registers small builders under the resource names, each with just the two labels the code fills
// in. The tests then go through the same lookup by name as the game does.
class PlainDialogTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Prefabs::add("PlainDialog", [](Transform* parent) {
            Entity* e = Entity::create("PlainDialog", parent);
            auto* d = e->addComponent<PlainDialog>();
            d->displayLabel = Entity::create("Message", e)->addComponent<ui::Text>();
            d->resizerLabel = Entity::create("Sizer", e)->addComponent<ui::Text>();
            return e;
        });
        Prefabs::add("PlainLoading", [](Transform* parent) {
            Entity* e = Entity::create("PlainLoading", parent);
            auto* p = e->addComponent<PlainLoading>();
            p->displayLabel = Entity::create("Message", e)->addComponent<ui::Text>();
            p->resizerLabel = Entity::create("Sizer", e)->addComponent<ui::Text>();
            return e;
        });
    }
};

TEST_F(PlainDialogTest, TheDialogShowsItsMessageAndItsOkayRunsTheCallbackOnceThenGoes) {
    int closed = 0;
    PlainDialog* d = PlainDialog::ShowMessage("No connection", [&] { ++closed; });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->displayLabel->text, "No connection");
    EXPECT_EQ(d->resizerLabel->text, "No connection");
    // Taken before Okay(), because the dialog must not be touched after it is destroyed. The Ref
    // turns false once its entity has gone.
    Ref<Entity> e = &d->entity();
    d->Okay();
    EXPECT_EQ(closed, 1);
    // Closing has two steps: the entity is switched off at once, and it is destroyed in the frame
    // that follows. The callback has already run by then.
    EXPECT_FALSE(e->activeSelf());
    frame();
    EXPECT_FALSE(e) << "destroyed";

    PlainDialog* plain = PlainDialog::ShowMessage("Saved", nullptr);
    Ref<Entity> p = &plain->entity();
    plain->Okay(); // no callback: it just closes
    frame();
    EXPECT_FALSE(p);
}

TEST_F(PlainDialogTest, TheOverlayShowsAMessageUntilHidden) {
    PlainLoading* l = PlainLoading::Create();
    ASSERT_NE(l, nullptr);
    l->Show("Checking for updates");
    EXPECT_EQ(l->displayLabel->text, "Checking for updates");
    Ref<Entity> e = &l->entity();
    l->Hide();
    frame();
    EXPECT_FALSE(e);
}

TEST_F(PlainDialogTest, WithoutTheirResourcesNeitherIsMade) {
    // Adding the name again replaces the builder from SetUp. The new one makes an entity without
    // the dialog component, and ShowMessage reports that with null, so callers must check the
    // result.
    Prefabs::add("PlainDialog", [](Transform* parent) { return Entity::create("Empty", parent); });
    EXPECT_EQ(PlainDialog::ShowMessage("x", nullptr), nullptr);
}

TEST(DynamicLayoutGroupTest, StacksVerticallyByTheShapeOfTheScreen) {
    using O = DynamicLayoutGroup::Orientation;
    struct Case {
        int w, h;
        O when;
        bool vertical;
    };
    // The group is vertical when the screen's shape matches verticalWhen. A square screen counts
    // as portrait: 800 by 800 is vertical for Portrait and not for Landscape.
    const Case cases[] = {
        {1280, 720, O::Landscape, true},  {1280, 720, O::Portrait, false}, {720, 1280, O::Portrait, true},
        {720, 1280, O::Landscape, false}, {800, 800, O::Portrait, true},   {800, 800, O::Landscape, false},
    };
    // This test has no fixture, so it clears the world itself before and after.
    World::reset();
    auto* group = Entity::create("Group")->addComponent<DynamicLayoutGroup>();
    EXPECT_EQ(group->verticalWhen, O::Portrait);
    // One group serves all the cases, so IsVertical() has to follow the current screen size and
    // setting and must not keep an earlier answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Input::setScreenSize(c.w, c.h);
        group->verticalWhen = c.when;
        EXPECT_EQ(group->IsVertical(), c.vertical);
    }
    World::reset();
}

} // namespace
} // namespace gallop::game::test
