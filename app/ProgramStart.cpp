// Program start, in the order the platform's application object expects.
#include "app/ProgramStart.h"

#include <exception>

#include "app/LayoutReader.h"
#include "game/PlayerControlsWiring.h"
#include "game/Unit1.h"
#include "platform/Application.h"
#include "platform/RunTime.h"

namespace kestrune {

namespace {
std::function<void()>& WindowBuiltHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SetWindowBuiltHook(std::function<void()> hook) { WindowBuiltHook() = std::move(hook); }

void StartProgram() {
  Application->Initialize();
  Application->SetFormLoader(LoadEmbeddedLayout);
  Application->CreateForm(Form1);
  if (WindowBuiltHook()) WindowBuiltHook()();
  // Keys and pads aim the gun at the ladder's lines and fire as the pointer
  // does, and can hold the game.
  WirePlayerControls(*Form1);
  Application->Run();
}

int RunProgram(int argc, char** argv, const std::function<void(const std::string& problem)>& report) {
  SetProgramArguments(argc, argv);
  try {
    StartProgram();
  } catch (const std::exception& e) {
    report(e.what());
    return 1;
  }
  return 0;
}

}  // namespace kestrune
