// The graphics quality level, 0 (low), 1 (medium) or 2 (high), applied at run time, and what each
// level means: 0 no shadows and small textures; 1 a shadow map; 2 a larger shadow map,
// multisampling and more scenery.
#pragma once

namespace gallop {

class Graphics {
public:
    static int quality();
    // Clamped to 0..2; takes effect at the next frame.
    static void setQuality(int level);

    static int shadowMapSize(); // 0: no shadows
    static int msaaSamples();   // 1: none
    // A texture's size at this level for its size at level 2 (never below 16).
    static int textureSize(int highSize);
    // Whether to add the optional scenery (extra trees, grass tufts, crowds).
    static bool moreScenery();
};

} // namespace gallop
