// The Controls window's lines as one string for the page.
#include "platform/web/WebControlsLines.h"

namespace kestrune::web {

namespace {

constexpr char kLineApart = '\x1E';
constexpr char kFieldApart = '\x1F';

const char* KindName(ControlsLineKind kind) {
  switch (kind) {
    case ControlsLineKind::Title: return "title";
    case ControlsLineKind::Action: return "action";
    case ControlsLineKind::Setting: return "setting";
    case ControlsLineKind::Button: return "button";
    case ControlsLineKind::Message: return "message";
    case ControlsLineKind::Hint: return "hint";
  }
  return "message";
}

// The separators out of a text, should one ever come in it.
std::string Clean(const std::string& text) {
  std::string clean = text;
  for (char& c : clean)
    if (c == kLineApart || c == kFieldApart) c = ' ';
  return clean;
}

}  // namespace

std::string ControlsLinesText(const std::vector<ControlsLine>& lines) {
  std::string text;
  for (const ControlsLine& line : lines) {
    if (!text.empty()) text += kLineApart;
    std::string marks = line.chosen ? "chosen" : "";
    if (line.listening) marks += marks.empty() ? "listening" : " listening";
    text += std::string(KindName(line.kind)) + kFieldApart + marks + kFieldApart + Clean(line.label) + kFieldApart +
            Clean(line.value);
  }
  return text;
}

}  // namespace kestrune::web
