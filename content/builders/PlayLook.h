// The paints and shared shapes of the show-jumping scene, made once per load on the loading worker:
// sand, grass, wood and painted surfaces, the pole paints, the coin, and a board for each fence
// number.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace gallop::content {

struct PlayLook {
    MaterialPtr sand, grass, paint, wood, leaves, coin, water, canvas, cloth;
    std::vector<MaterialPtr> poles;  // banded pole paints, picked in turn by fence
    std::vector<Vec4> poleColours;   // the paint of each, for the wings' slats
    std::vector<MaterialPtr> boards; // boards[n - 1] shows the number n
    MeshPtr pole;                    // a 3.6 m pole lying along X
    MeshPtr coinDisc;                // facing Z
    MeshPtr block;                   // a loose wall block, 0.85 x 0.3 x 0.45
    MeshPtr boardPanel;              // a number board's face, facing -Z

    static constexpr float kPoleLength = 3.6f;
    static constexpr float kPoleRadius = 0.055f;
    static constexpr int kBoardNumbers = 20;

    static std::shared_ptr<PlayLook> make();
    // A board texture: the number in dark figures on white, for 1 .. 99.
    static TexturePtr numberTexture(int number, int size);
};

} // namespace gallop::content
