// The goal table printed after a run.
#include "bench/Goals.h"

#include "controls/Gamepad.h"
#include "game/Unit1.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace kestrune::bench {

namespace {

struct Goal {
  const char* what;
  const char* measured;
  const char* reference;  // a benchmark, or none for a fixed time
  double at_most;
  double measured_times = 1;  // how many of the measured make one
  double reference_ns = 0;    // the fixed time, where there is no reference benchmark
  bool per_pixel = false;     // both times divided by their "pixels" first
};

// The game's frame, and how many pad polls the desktop window makes in one.
constexpr double kFrameNanoseconds = kFrameInterval * 1e6;
constexpr double kPadPollsPerFrame = static_cast<double>(kFrameInterval) / kestrune::controls::kPadPollInterval;

// One named row per goal.
constexpr Goal kGoals[] = {
    {"frame step / frame floor", "BM_FrameStep", "BM_FrameFloor", 1.25},
    {"gun draw / Qt drawImage", "BM_SpriteDraw/32", "BM_QtDrawImage/32", 0.33},
    {"enemy draw / Qt drawImage", "BM_SpriteDraw/20", "BM_QtDrawImage/20", 0.33},
    {"shot draw / Qt drawImage", "BM_SpriteDraw/16", "BM_QtDrawImage/16", 0.33},
    {"present / Qt's own blit", "BM_Present", "BM_PresentFloor", 1.1},
    // Keys and pads add nothing to the frame: a held slide's work in a frame
    // is under half a percent of the frame step, and one pad reading (about
    // three come a frame) under one percent.
    {"held slide / frame step", "BM_ControlsStepFrame", "BM_FrameStep", 0.005},
    {"pad reading / frame step", "BM_PadRead/1", "BM_FrameStep", 0.01},
    // Asking the system for the pads costs a few microseconds whatever the
    // game does (SDL reads the devices and looks for new ones with system
    // calls), several times the tiny frame step itself; what must stay small
    // is its share of the time: the polls of one frame, at most 1% of it.
    {"pad polls in a frame / 55 ms", "BM_PadPoll", nullptr, 0.01, kPadPollsPerFrame, kFrameNanoseconds},
    // A zoomed window costs about its pixels: per pixel on the screen, the
    // present at step 3 at most half as much again as at step 1.
    {"present per pixel, zoom 3 / 1", "BM_PresentAtZoom/3", "BM_PresentAtZoom/1", 1.5, 1, 0, true},
};

// Ratios that explain a goal rather than set one.
constexpr Goal kReferences[] = {
    {"present / one frame memcpy", "BM_Present", "BM_FrameCopy", 0},
    {"present / blit, painter held", "BM_Present", "BM_PresentBlit", 0},
    {"present / bare widget repaint", "BM_Present", "BM_PresentBareWidget", 0},
    {"bare widget repaint / floor", "BM_PresentBareWidget", "BM_PresentFloor", 0},
    {"present / row-wise copy", "BM_Present", "BM_FrameCopyByRows", 0},
    {"row-wise copy / one memcpy", "BM_FrameCopyByRows", "BM_FrameCopy", 0},
    {"frame, keys and pad / frame", "BM_FrameStepWithKeysAndPad", "BM_FrameStep", 0},
    {"stick-only reading / frame", "BM_PadRead/0", "BM_FrameStep", 0},
    {"pad poll / frame step", "BM_PadPoll", "BM_FrameStep", 0},
};

// The growth cases in the order of the table: playfield scale, then sprites.
constexpr int kGrowthScales[] = {1, 2, 4};
constexpr int kGrowthSprites[] = {8, 32, 128};

double NanosecondsPer(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return 1;
    case benchmark::kMicrosecond: return 1e3;
    case benchmark::kMillisecond: return 1e6;
    case benchmark::kSecond: return 1e9;
  }
  return 1;
}

}  // namespace

void GoalReporter::ReportRuns(const std::vector<Run>& reports) {
  ConsoleReporter::ReportRuns(reports);
  const bool has_aggregates = [&] {
    for (const Run& run : reports)
      if (run.run_type == Run::RT_Aggregate) return true;
    return false;
  }();
  for (const Run& run : reports) {
    if (run.error_occurred) continue;
    const bool wanted = has_aggregates ? run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"
                                       : run.run_type == Run::RT_Iteration;
    if (!wanted) continue;
    const std::string name = run.run_name.str();
    Figure figure;
    figure.cpu_ns = run.GetAdjustedCPUTime() * NanosecondsPer(run.time_unit);
    if (auto it = run.counters.find("pixels"); it != run.counters.end()) figure.pixels = it->second.value;
    medians_.emplace(name, figure);
  }
}

void GoalReporter::Finalize() {
  std::FILE* out = stdout;
  std::fflush(out);
  GetOutputStream().flush();
  std::fprintf(out, "\nGoals (ratios of CPU-time medians from this run)\n");
  auto print_ratio = [&](const Goal& goal) {
    const auto measured = medians_.find(goal.measured);
    const auto reference = goal.reference != nullptr ? medians_.find(goal.reference) : medians_.end();
    if (measured == medians_.end() || (goal.reference != nullptr && reference == medians_.end())) {
      std::fprintf(out, "  %-30s not run\n", goal.what);
      return;
    }
    const auto per = [&](const Figure& f) { return goal.per_pixel && f.pixels > 0 ? f.pixels : 1.0; };
    const double measured_ns = measured->second.cpu_ns * goal.measured_times / per(measured->second);
    const double reference_ns =
        goal.reference != nullptr ? reference->second.cpu_ns / per(reference->second) : goal.reference_ns;
    const double ratio = measured_ns / reference_ns;
    // A share of a frame needs more digits than a ratio near one, and a
    // pixel's time more than a whole call's.
    if (goal.per_pixel)
      std::fprintf(out, "  %-30s %7.4f ns/px / %7.4f ns/px = %5.2f", goal.what, measured_ns, reference_ns, ratio);
    else
      std::fprintf(out, ratio < 0.1 ? "  %-30s %10.0f ns / %10.0f ns = %7.5f" : "  %-30s %10.0f ns / %10.0f ns = %5.2f",
                   goal.what, measured_ns, reference_ns, ratio);
    if (goal.at_most > 0)
      std::fprintf(out, "  (at most %g: %s)", goal.at_most, ratio <= goal.at_most ? "met" : "NOT met");
    std::fprintf(out, "\n");
  };
  for (const Goal& goal : kGoals) print_ratio(goal);
  std::fprintf(out, "\nReferences\n");
  for (const Goal& goal : kReferences) print_ratio(goal);

  // Growth: time per pixel touched, against the real playfield with the game's sprites.
  const Figure* base = nullptr;
  for (const int scale : kGrowthScales)
    for (const int sprites : kGrowthSprites) {
      const std::string name = "BM_FrameGrowth/scale:" + std::to_string(scale) + "/sprites:" + std::to_string(sprites);
      const auto it = medians_.find(name);
      if (it == medians_.end() || it->second.pixels <= 0) continue;
      const Figure& f = it->second;
      if (base == nullptr) {
        base = &f;
        std::fprintf(out, "\nGrowth (time per pixel touched, against the first row)\n");
      }
      const double per_pixel = f.cpu_ns / f.pixels;
      std::fprintf(out, "  %-36s %9.0f pixels %9.0f ns %7.4f ns/pixel %5.2f\n", name.c_str(), f.pixels, f.cpu_ns,
                   per_pixel, per_pixel / (base->cpu_ns / base->pixels));
    }
  std::fflush(out);
}

}  // namespace kestrune::bench
