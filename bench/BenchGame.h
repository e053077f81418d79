// The real window for the benchmarks, built headless from the embedded layout
// with the player's controls wired to it, and the steady game-in-progress
// state a frame step is measured in.
#pragma once

#include <cstddef>

#include "game/Unit1.h"
#include "platform/PlayfieldControls.h"

namespace kestrune::bench {

// Form1 as the program builds it (embedded layout, headless back-end, the
// player's controls in the path of its pointer, keys, pads and frames), with a
// game started; made on first use and kept for the whole run.
TForm1& Game();

// The keys and pads of Game(), as the program's start wired them. A case that
// holds a key or tilts the stick lets go before it ends, so that every other
// case finds nothing held.
TPlayfieldControls& Controls();

// Where SetSteadyState puts the gun's centre: the keys go on from there.
constexpr int kSteadyAim = 140 + kGunHalfWidth;

// The playfield's pixels and bytes, as the layout built Game()'s.
std::size_t FramePixels();
std::size_t FrameBytes();

// The gun, three climbing shots and four falling enemies, shots and enemies
// far enough apart that no hit happens, and the last of the fifty enemies
// already started so none starts. A frame moves everything, so each timed
// step puts it back first: a dozen stores, nothing next to the frame's pixels.
// The controls' aim goes back with the gun, so a held slide moves it every frame.
void SetSteadyState();

// The layout's sprite with a picture of that side: the gun (32), an enemy (20)
// or a shot (16).
TSprite& SpriteOfSide(int side);

// True when the state after one step from SetSteadyState is still a game in
// progress with every object active and no score: the step did what the
// measurement claims it did.
bool StayedSteady();

}  // namespace kestrune::bench
