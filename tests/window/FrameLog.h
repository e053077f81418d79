// The frame log the game with test hooks writes (KESTRUNE_TEST_LOG): one line
// per frame ("tick") and per click on the playfield ("click"), each with what
// the game had then.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace kestrune::window_test {

struct LogLine {
  std::string what;
  int frame = 0, clicks = 0, shots = 0, spawned = 0, score = 0, high = 0, gun = 0;
  std::string pixels;  // the checksum of the playfield's frame, in hex
};

// The log's last line, or its last of one kind.
inline std::optional<LogLine> LastLine(const std::filesystem::path& log, const std::string& what = "") {
  std::ifstream in(log);
  std::optional<LogLine> last;
  for (std::string line; std::getline(in, line);) {
    LogLine l;
    char kind[16] = {};
    char pixels[17] = {};
    const int read =
        std::sscanf(line.c_str(), "%15s frame %d clicks %d shots %d spawned %d score %d high %d gun %d pixels %16s",
                    kind, &l.frame, &l.clicks, &l.shots, &l.spawned, &l.score, &l.high, &l.gun, pixels);
    if (read < 8) continue;
    l.what = kind;
    l.pixels = pixels;
    if (what.empty() || l.what == what) last = l;
  }
  return last;
}

}  // namespace kestrune::window_test
