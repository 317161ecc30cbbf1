// Number boards read the right way round from where a rider sees them: a fence's board from the
// approach, the level's board from the ring. Drawn in a hidden window; the figure 7 tells a
// mirrored board (its stem on the left) and an upside-down one (its bar at the bottom) apart.
#include "engine/render/GlFixture.h"

#include "content/builders/FenceBuilder.h"
#include "content/builders/LevelDressing.h"
#include "content/builders/PlayLook.h"
#include "content/records/ArenaPlan.h"
#include "content/records/CourseBook.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace gallop::test {
namespace {

using namespace content;

// Where a cell of the figure's 3 x 5 grid falls on a board that fills the view as set up below.
Vec2 cell(int col, int row) {
    // The board texture (64 px): a figure of 9 px cells starting 18 px in and 9 px down.
    const float u = (18.f + 9.f * float(col) + 4.5f) / 64.f, v = (9.f + 9.f * float(row) + 4.5f) / 64.f;
    // A board seen from 0.55 of its width away fills 0.488 of the 16:9 view's width and 0.866 of
    // its height.
    return {0.256f + u * 0.488f, 0.067f + v * 0.866f};
}

struct Board {
    const char* what;
    bool levelBoard;
};

class NumberBoardRenderTest : public GlFixture, public ::testing::WithParamInterface<Board> {};

TEST_P(NumberBoardRenderTest, ReadsTheRightWayRound) {
    RenderSettings::get().fog = false;
    const auto look = PlayLook::make();
    Entity* board = nullptr;
    float size = 0.55f;
    {
        BuildScope scope;
        Entity::create("Sun")->addComponent<Light>();
        if (GetParam().levelBoard) {
            LevelRecord level;
            level.number = 7;
            const ArenaPlan arena;
            Entity* e = LevelDressing::build(level, LevelDressing::plan(level, arena), *look, arena, nullptr);
            e->setActive(true);
            board = e->find("LevelBoard");
            size *= 3.f;
        } else {
            FenceRecord f;
            f.name = "Seven";
            f.heading = 90.f; // turned, so the board's world pose is tested, not just its mesh
            Entity* e = FenceBuilder::build(f, FenceBuilder::plan(f, Vec4(1.f)), *look, nullptr, 7, 0, false);
            e->setActive(true);
            board = e->find("Number");
        }
        ASSERT_NE(board, nullptr);
        // The rider's side: the board faces back along the way the course is ridden.
        const Vec3 centre = board->transform().position();
        const Vec3 facing = -board->transform().forward();
        Entity* cam = Entity::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->nearClip = 0.05f;
        cam->transform().setPosition(centre + facing * size);
        cam->transform().lookAt(centre);
    }
    const Pixels p = frame();
    auto ink = [&](int col, int row) { return brightness(at(p, cell(col, row).x, cell(col, row).y)); };
    // 7: a full bar on top, then the stem leaves the right-hand side and drops down the middle.
    EXPECT_LT(ink(0, 0), ink(0, 2) - 0.2f) << "the bar is not on top: the board is upside down";
    EXPECT_LT(ink(2, 1), ink(0, 1) - 0.2f) << "the stem is on the left: the board is mirrored";
    EXPECT_LT(ink(1, 4), ink(0, 4) - 0.2f) << "the stem does not reach the bottom middle";
}

INSTANTIATE_TEST_SUITE_P(Boards, NumberBoardRenderTest,
                         ::testing::Values(Board{"FenceNumber", false}, Board{"LevelNumber", true}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace gallop::test
