/*
 * Looks up an SDL scancode in a fixed table and gives the game's key for it, or Key::Unknown when
 * no row matches.
 */
#include "engine/input/KeyMap.h"

#include <SDL.h>

namespace gallop {
namespace {

struct Pair {
    SDL_Scancode scancode;
    Key key;
};

// Several scancodes may lead to one key, as with the digits of the main row and the keypad, but
// each scancode has one row; a scancode with two rows would use only the first.
constexpr Pair kPairs[] = {
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_R, Key::R},
    {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_1, Key::Num1},
    {SDL_SCANCODE_KP_1, Key::Num1},
    {SDL_SCANCODE_2, Key::Num2},
    {SDL_SCANCODE_KP_2, Key::Num2},
    {SDL_SCANCODE_3, Key::Num3},
    {SDL_SCANCODE_KP_3, Key::Num3},
};

} // namespace

Key KeyMap::fromScancode(int scancode) {
    for (const Pair& p : kPairs)
        if (p.scancode == scancode) return p.key;
    // Input::handleEvent still counts such a press for anyPressBegan.
    return Key::Unknown;
}

} // namespace gallop
