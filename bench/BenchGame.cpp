// The real window for the benchmarks and the steady state of a game in progress.
#include "bench/BenchGame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "app/ProgramStart.h"

namespace kestrune::bench {

namespace {

// Shots 160 below the enemies: no hit for several frames whatever the ladder.
constexpr TShot kShots[kShotSlots] = {{40, 200, 0, true}, {140, 200, 0, true}, {240, 200, 0, true}};
constexpr TEnemy kEnemies[kEnemySlots] = {{10, 40, 0, true}, {90, 40, 0, true}, {170, 40, 0, true}, {250, 40, 1, true}};
constexpr int kGunX = kSteadyAim - kGunHalfWidth;

}  // namespace

TForm1& Game() {
  static TForm1* const form = [] {
    StartProgram();  // headless: builds the window and its controls, shows it, tracks Timer1 and returns
    Form1->Start1->Click();
    return Form1;
  }();
  return *form;
}

TPlayfieldControls& Controls() {
  static TPlayfieldControls* const controls = [] {
    auto* found = dynamic_cast<TPlayfieldControls*>(Game().FindComponent("PlayfieldControls"));
    if (found == nullptr) std::abort();  // the program's start no longer wires them: every figure would be wrong
    return found;
  }();
  return *controls;
}

std::size_t FramePixels() {
  const TImage& field = *Game().Image2;
  return static_cast<std::size_t>(field.Width) * static_cast<std::size_t>(field.Height);
}

std::size_t FrameBytes() { return FramePixels() * sizeof(std::uint32_t); }

void SetSteadyState() {
  std::copy(std::begin(kShots), std::end(kShots), std::begin(Shots));
  std::copy(std::begin(kEnemies), std::end(kEnemies), std::begin(Enemies));
  GunX = kGunX;
  Controls().Controls().PointerMoved(kSteadyAim);
  SpawnCount = kEnemiesPerGame;
  Score = 0;
}

TSprite& SpriteOfSide(int side) {
  TForm1& game = Game();
  switch (side) {
    case 32: return *game.Sprite1;
    case 20: return *game.Sprite5;
    default: return *game.Sprite2;
  }
}

bool StayedSteady() {
  const bool all_active = std::all_of(std::begin(Shots), std::end(Shots), [](const TShot& s) { return s.Active; }) &&
                          std::all_of(std::begin(Enemies), std::end(Enemies), [](const TEnemy& e) { return e.Active; });
  return all_active && Score == 0 && SpawnCount == kEnemiesPerGame && Game().Timer1->Enabled();
}

}  // namespace kestrune::bench
