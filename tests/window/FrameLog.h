// The frame log the game with test hooks writes (KESTRUNE_TEST_LOG): one line
// per frame ("tick") and per click on the playfield ("click"), each with what
// the game had then and when.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace kestrune::window_test {

struct LogLine {
  std::string what;
  int frame = 0, clicks = 0, shots = 0, spawned = 0, score = 0, high = 0, gun = 0;
  std::string pixels;  // the checksum of the playfield's frame, in hex
  long long ms = 0;    // when, on the program's steady clock
};

// The log's lines, or those of one kind, in the order written.
inline std::vector<LogLine> Lines(const std::filesystem::path& log, const std::string& what = "") {
  std::ifstream in(log);
  std::vector<LogLine> lines;
  for (std::string line; std::getline(in, line);) {
    LogLine l;
    char kind[16] = {};
    char pixels[17] = {};
    const int read = std::sscanf(
        line.c_str(), "%15s frame %d clicks %d shots %d spawned %d score %d high %d gun %d pixels %16s ms %lld", kind,
        &l.frame, &l.clicks, &l.shots, &l.spawned, &l.score, &l.high, &l.gun, pixels, &l.ms);
    // A line the program is still writing is left for the next read.
    if (read < 10) continue;
    l.what = kind;
    l.pixels = pixels;
    if (what.empty() || l.what == what) lines.push_back(l);
  }
  return lines;
}

// The log's last line, or its last of one kind.
inline std::optional<LogLine> LastLine(const std::filesystem::path& log, const std::string& what = "") {
  std::vector<LogLine> lines = Lines(log, what);
  if (lines.empty()) return std::nullopt;
  return lines.back();
}

}  // namespace kestrune::window_test
