/*
 * Keeps a fixed table of coats, finds one by name and turns a part's role into a colour. The
 * horse's hide and hair take their colours from the chosen coat, while the other roles use
 * constants or the caller's accent, so one coat can serve many horses.
 */
#include "animal/HorseCoat.h"

#include "engine/core/Log.h"

namespace gallop {

const std::vector<HorseCoat>& HorseCoat::all() {
    // Built on the first call and never changed, so references from named() stay valid while the
    // program runs. Rows follow the member order: name, coat, mane, points, muzzle.
    static const std::vector<HorseCoat> coats = {
        {"bay", {0.52f, 0.25f, 0.11f}, {0.06f, 0.05f, 0.04f}, {0.08f, 0.06f, 0.05f}, {0.16f, 0.12f, 0.1f}},
        {"chestnut", {0.7f, 0.34f, 0.14f}, {0.42f, 0.18f, 0.07f}, {0.62f, 0.3f, 0.12f}, {0.3f, 0.2f, 0.16f}},
        {"black",
         {0.1f, 0.09f, 0.09f},
         {0.03f, 0.03f, 0.03f},
         {0.08f, 0.075f, 0.075f},
         {0.08f, 0.07f, 0.07f}},
        {"grey", {0.74f, 0.74f, 0.72f}, {0.42f, 0.42f, 0.42f}, {0.56f, 0.56f, 0.55f}, {0.3f, 0.3f, 0.3f}},
        {"palomino", {0.86f, 0.66f, 0.32f}, {0.96f, 0.92f, 0.78f}, {0.8f, 0.6f, 0.3f}, {0.45f, 0.35f, 0.28f}},
        {"dun", {0.76f, 0.62f, 0.42f}, {0.22f, 0.16f, 0.11f}, {0.3f, 0.22f, 0.15f}, {0.25f, 0.2f, 0.16f}},
    };
    return coats;
}

const HorseCoat& HorseCoat::named(const std::string& name) {
    // The match is exact, so "Bay" does not find "bay".
    for (const HorseCoat& c : all())
        if (c.name == name) return c;
    Log::error("no horse coat named '", name, "'; using bay");
    // Relies on bay staying the first row of the table.
    return all().front();
}

Vec3 HorseCoat::colourOf(PartColour role, const Vec3& accent) const {
    switch (role) {
    case PartColour::Coat:
        return coat;
    case PartColour::Mane:
        return mane;
    case PartColour::Points:
        return points;
    case PartColour::Muzzle:
        return muzzle;
    case PartColour::Hoof:
        return {0.13f, 0.11f, 0.1f};
    case PartColour::Eye:
        return {0.03f, 0.02f, 0.02f};
    case PartColour::Leather:
        return {0.3f, 0.17f, 0.08f};
    case PartColour::Metal:
        return {0.7f, 0.7f, 0.72f};
    case PartColour::Cloth:
    case PartColour::Wrap:
    case PartColour::Jacket:
        return accent;
    case PartColour::Helmet:
        // A darker shade of the accent: 0.5 in a channel becomes 0.3.
        return accent * 0.6f;
    case PartColour::Breeches:
        return {0.93f, 0.92f, 0.88f};
    case PartColour::Boots:
    case PartColour::Glove:
        return {0.06f, 0.05f, 0.05f};
    case PartColour::Skin:
        return {0.93f, 0.76f, 0.63f};
    }
    // Reached only by a role without a case above.
    return coat;
}

} // namespace gallop
