// Where the scene is seen, and heard, from. Cameras sign on here while they are enabled, so that the
// layers beside the renderer find the main view without knowing what a camera is (the audio's ears
// in a scene with no listener of its own). The main view is the first signed on whose entity is
// tagged "MainCamera", else the first signed on.
#pragma once

namespace gallop {

class Component;

class Viewpoint {
public:
    static void add(Component& camera);
    static void remove(Component& camera);
    static Component* main();
};

} // namespace gallop
