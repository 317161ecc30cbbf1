/*
 * Assembles a horse or a rider from layout data: the layout gives joints and parts, ModelBuilder
 * turns them into entities under a given root, and a shared palette supplies a material for each
 * colour role. For a horse the result is then wired to components: tack parts go to TackPiece
 * objects and the mount joint to the horse's seat. The gait animator goes on before the hair,
 * which swings from the body that animator poses.
 */
#include "animal/HorseModel.h"

#include <iterator>
#include <map>
#include <tuple>

#include "animal/HairSway.h"
#include "animal/HorseCoat.h"
#include "animal/HorseGaitAnimator.h"
#include "animal/HorseLayout.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "animal/ModelBuilder.h"
#include "animal/RiderLayout.h"
#include "animal/RiderPoseAnimator.h"
#include "animal/TackPiece.h"
#include "engine/core/Entity.h"
#include "engine/render/Graphics.h"
#include "engine/render/Textures.h"

namespace gallop {

namespace {

// Materials per coat, accent and quality level; every horse of the same look shares them, so
// the hide and hair are painted once per look, not once per horse.
ModelBuilder::MaterialFor palette(const HorseCoat& coat, const Vec3& accent) {
    using Key = std::tuple<std::string, float, float, float, int>;
    // Accents match by exact float value, so even a tiny difference makes a separate set. Quality
    // is in the key because texture sizes depend on it.
    static std::map<Key, std::shared_ptr<std::map<PartColour, MaterialPtr>>> looks;
    auto& cache = looks[Key{coat.name, accent.x, accent.y, accent.z, Graphics::quality()}];
    if (!cache) cache = std::make_shared<std::map<PartColour, MaterialPtr>>();
    // The function keeps its own copies of coat and accent and a share of the cache, so it stays
    // usable after palette returns. Materials are made on first request for a role.
    return [cache, coat, accent](PartColour role) {
        auto it = cache->find(role);
        if (it != cache->end()) return it->second;
        Vec4 c(coat.colourOf(role, accent), 1.f);
        MaterialPtr m;
        const int size = Graphics::textureSize(128);
        switch (role) {
        case PartColour::Coat:
        case PartColour::Points:
            // The coat colour is painted into the texture, so the material's own colour stays
            // white.
            m = Material::make(Vec4(1.f), Textures::hide(c, size, role == PartColour::Coat ? 4u : 9u));
            m->specular = 0.12f;
            break;
        case PartColour::Mane:
            m = Material::make(Vec4(1.f), Textures::hair(c, Graphics::textureSize(64)));
            break;
        case PartColour::Hoof:
        case PartColour::Boots:
        case PartColour::Helmet:
        case PartColour::Metal:
            m = Material::make(c);
            m->specular = 0.35f;
            m->shininess = 40.f;
            break;
        default:
            m = Material::make(c);
            break;
        }
        return (*cache)[role] = m;
    };
}

// The tail below the dock and each lock of the mane swing on their own, after the gait has posed
// the body they hang from (so this comes after the gait animator).
void addHair(Entity& horse, const Entity& model, const ModelLayout& layout) {
    auto* hair = horse.addComponent<HairSway>();
    auto path = [&](const std::string& joint) { return model.name() + "/" + layout.path(joint); };
    HairSway::Chain tail;
    const auto& links = HorseLayout::kTailChain;
    // Starts at 1 to leave out the dock joint. The three names give two links: TailMid, reaching
    // to TailEnd's position, and TailEnd, reaching to its own offset with z halved.
    for (size_t i = 1; i < std::size(links); ++i) {
        // Each link's hair reaches to the next joint; the last one's to the tip of the tail.
        Vec3 tip = i + 1 < std::size(links) ? layout.joint(links[i + 1])->position
                                            : layout.joint(links[i])->position * Vec3(1.f, 1.f, 0.5f);
        tail.links.push_back({path(links[i]), tip});
    }
    tail.stiffness = 60.f;
    tail.damping = 6.f;
    tail.gravity = 4.f;
    hair->chains.push_back(tail);
    // Each lock is a chain of one link. Stiffness climbs from 140 at the withers to 200 for the
    // fifth lock (140 + 15 * 4).
    for (int i = 0; i < HorseLayout::kManeLocks; ++i) {
        HairSway::Chain lock;
        lock.links.push_back({path(HorseLayout::maneLock(i)), HorseLayout::maneHang() * 0.14f});
        // Short hair is springier than the tail.
        lock.stiffness = 140.f + 15.f * float(i);
        lock.damping = 9.f;
        lock.gravity = 2.f;
        lock.maxSwing = 50.f;
        hair->chains.push_back(lock);
    }
}

} // namespace

// Only the height matters here; no materials are made.
void HorseModel::prepare(const HorseLook& look) {
    HorseGaitAnimator::prepareClips(HorseLayout::make(look.withersHeight));
}

Entity* HorseModel::addTo(Entity& horse, const HorseLook& look) {
    const HorseCoat& coat = HorseCoat::named(look.coat);
    ModelLayout layout = HorseLayout::make(look.withersHeight);
    Entity* model = Entity::create("Model", &horse);
    ModelBuilder::Built built = ModelBuilder::build(layout, *model, palette(coat, look.accent));

    Entity* tack = Entity::create("Tack", model);
    for (const char* name :
         {HorseLayout::kSaddle, HorseLayout::kSaddleCloth, HorseLayout::kBridle, HorseLayout::kLegWraps}) {
        Entity* e = Entity::create(name, tack);
        auto* piece = e->addComponent<TackPiece>();
        // The piece refers to entities the builder made elsewhere and does not become their
        // parent. The list is filled before show(false) runs.
        for (Entity* holder : built.tack[name]) piece->parts.emplace_back(holder);
        if (!look.tackShown) piece->show(false);
    }
    // The seat must be on the horse before this call; without one the mount joint is left
    // unassigned.
    if (auto* mount = horse.getComponent<MMount>())
        mount->mountPoint = built.joints[HorseLayout::kMountPoint];
    HorseGaitAnimator::addTo(horse, *model, layout);
    addHair(horse, *model, layout);
    return model;
}

MRider* HorseModel::makeRider(const std::string& name, const HorseLook& look, Entity* horse, bool mounted) {
    Entity* root = Entity::create(name);
    const HorseCoat& coat = HorseCoat::named(look.coat);
    ModelBuilder::build(RiderLayout::make(look.withersHeight), *root, palette(coat, look.accent));
    auto* rider = root->addComponent<MRider>();
    if (horse) rider->storedMount = horse->getComponent<MMount>();
    // Without a horse the rider starts unmounted, whatever `mounted` says.
    rider->mountOnStart = mounted && horse;
    RiderPoseAnimator::addTo(*root, look.withersHeight);
    rider->mountSeconds = 0.9f;
    return rider;
}

} // namespace gallop
