#include "content/scenes/PlayScene.h"

#include "content/builders/Daylight.h"
#include "content/scenes/SceneAssets.h"

#include <functional>
#include <memory>

#include "content/builders/ArenaBuilder.h"
#include "content/builders/FenceBuilder.h"
#include "content/builders/LevelDressing.h"
#include "content/builders/PlayLook.h"
#include "content/builders/RideControls.h"
#include "content/builders/RideHud.h"
#include "content/builders/RideManagerBuilder.h"
#include "content/builders/StableBuilder.h"
#include "content/records/ArenaPlan.h"
#include "content/records/CourseBook.h"
#include "content/records/StableBook.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/render/DeferredMesh.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"

namespace gallop::content {

namespace {

// Sections: the prepared assets; sky, sun and camera; the courses; the ride manager; the build.

struct PlayAssets {
    CourseBook course;
    ArenaPlan arena;
    StableBook stable;
    std::shared_ptr<PlayLook> look;
    ArenaShapes arenaShapes;
    // Only the level about to be ridden has its meshes made here; the others stay hidden on almost
    // every visit, so theirs are made when shown (empty shapes and frames until then).
    int plannedLevel = 0;
    std::vector<LevelShapes> levelShapes;
    std::vector<std::vector<FenceParts>> fences; // per level, per hurdle
};

// A fence's pole paint: turns through the paints along a course, offset by the level.
int paintOf(int level, int index) {
    return level * 2 + index;
}

Vec4 accentOf(const PlayLook& look, int level, int index) {
    const auto& paints = look.poleColours;
    return paints[size_t(paintOf(level, index)) % paints.size()];
}

// Meshes left out of the preparation are made the first time their entity is shown.
void makeWhenShown(Entity* e, std::function<void(Entity&)> make) {
    DeferredMesh::attach(*e, std::move(make));
}

void skyAndSun() {
    applyDaylight({});
}

// The lens and first view; the ride camera rig takes both over and follows the horse.
void camera(const ArenaPlan& arena) {
    // Behind the start until the first frame puts it behind the horse.
    const Vec3 start(arena.start.x, 0.f, arena.start.y);
    const float h = arena.startHeading * kDeg2Rad;
    const Vec3 ahead(std::sin(h), 0.f, std::cos(h));
    firstCamera(start - ahead * 7.5f + Vec3(0.f, 3.2f, 0.f), start + Vec3(0.f, 1.4f, 0.f), 600.f);
}

// Every level's scenery under "Levels" and its hurdles under "Courses", all hidden; the ride
// manager shows the selected level's.
std::vector<game::Level> courses(const PlayAssets& a) {
    Entity* levels = Entity::create("Levels");
    Entity* courses = Entity::create("Courses");
    std::vector<game::Level> data;
    for (size_t i = 0; i < a.course.levels.size(); ++i) {
        const LevelRecord& rec = a.course.levels[i];
        Entity* scenery = LevelDressing::build(rec, a.levelShapes[i], *a.look, a.arena, levels);
        if (rec.number != a.plannedLevel)
            makeWhenShown(scenery, [rec, arena = a.arena](Entity& e) {
                LevelDressing::dress(e, LevelDressing::plan(rec, arena));
            });
        Entity* course = Entity::create("Course" + std::to_string(rec.number), courses);
        game::Level level;
        level.time = rec.time;
        level.allowedPenalties = rec.allowedPenalties;
        for (size_t h = 0; h < rec.hurdles.size(); ++h) {
            const FenceParts& parts = a.fences[i][h];
            Entity* fence = FenceBuilder::build(rec.hurdles[h], parts, *a.look, course, int(h) + 1,
                                                paintOf(rec.number, int(h)), h == 0);
            if (!parts.frame)
                makeWhenShown(
                    fence, [rec = rec.hurdles[h], accent = accentOf(*a.look, rec.number, int(h))](Entity& e) {
                        if (auto* r = e.getComponent<MeshRenderer>())
                            r->mesh = FenceBuilder::plan(rec, accent).frame;
                    });
            level.hurdles.emplace_back(fence);
        }
        data.push_back(std::move(level));
    }
    return data;
}

void rideManager(std::vector<game::Level> levels, const ArenaObjects& arena, StableObjects stable,
                 const RideHud& hud) {
    RideManagerParts parts;
    parts.sharedContent = arena.showJumping;
    parts.raceContent = arena.raceDressing;
    parts.stable = std::move(stable);
    parts.levels = std::move(levels);
    parts.envir = {arena.audience};
    RideManagerBuilder::build(std::move(parts), hud);
}

} // namespace

std::any preparePlayScene(LoadProgress& progress) {
    auto a = std::make_shared<PlayAssets>();
    a->course = CourseBook::load();
    a->arena = ArenaPlan::load();
    a->stable = StableBook::load();
    StableBuilder::prepare(a->stable);
    progress.report(0.1f);
    a->look = PlayLook::make();
    progress.report(0.4f);
    a->arenaShapes = ArenaBuilder::plan(a->arena, Graphics::quality());
    progress.report(0.7f);
    a->plannedLevel = game::GameManager::LevelNo;
    for (const LevelRecord& level : a->course.levels) {
        const bool planned = level.number == a->plannedLevel;
        a->levelShapes.push_back(planned ? LevelDressing::plan(level, a->arena) : LevelShapes{});
        std::vector<FenceParts> parts;
        for (size_t h = 0; h < level.hurdles.size(); ++h) {
            parts.push_back(FenceBuilder::plan(level.hurdles[h], accentOf(*a->look, level.number, int(h))));
            // The rest of the plan (boxes, poles, coin, trigger) is what the hidden course's
            // entities are built from; only the drawn frame waits.
            if (!planned) parts.back().frame.reset();
        }
        a->fences.push_back(std::move(parts));
    }
    progress.report(1.f);
    return a;
}

void buildPlayScene(Scene&, std::any& assets) {
    const PlayAssets& a = *preparedAssets<PlayAssets>(assets, preparePlayScene);
    skyAndSun();
    camera(a.arena);
    const ArenaObjects arena = ArenaBuilder::build(a.arena, a.arenaShapes, *a.look);
    std::vector<game::Level> levels = courses(a);
    StableObjects stable = StableBuilder::build(a.stable, a.arena, game::RideSelection::horseIndex);
    const RideHud hud = buildRideHud();
    rideManager(std::move(levels), arena, std::move(stable), hud);
    // Last: the riding controls attach to the HUD and the ride manager built above.
    setUpRideControls();
}

} // namespace gallop::content
