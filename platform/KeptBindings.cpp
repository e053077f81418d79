// The binding table read from and written to where a back-end keeps it.
#include "platform/KeptBindings.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/SettingsGroup.h"

namespace kestrune {
namespace {

std::string FileName(const std::filesystem::path& file) {
  const std::u8string name = file.u8string();
  return std::string(name.begin(), name.end());
}

// The whole file; none, with why, where it is there but cannot be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string& why) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::string();
  if (!std::filesystem::is_regular_file(file, error)) {
    why = "it is not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    why = "it cannot be read";
    return std::nullopt;
  }
  // Windows' Notepad can save the file as UTF-16, which lines of UTF-8 would
  // spoil: it is told, and left as it is.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    why = "it is written in UTF-16; save it as UTF-8 or ANSI";
    return std::nullopt;
  }
  return text;
}

std::optional<std::string>& ProcessKept() {
  static std::optional<std::string> kept;
  return kept;
}

}  // namespace

controls::BindingsRead SettingsFileBindings::Read() {
  std::string why;
  const std::optional<std::string> text = ReadWhole(file_, why);
  if (!text)
    return {controls::DefaultBindings(),
            {"ignoring \"" + FileName(file_) + "\": " + why + "; the controls keep their defaults"}};
  const auto group = FindSettingsGroup(*text, controls::kControlsSettingsGroup);
  if (!group) return {controls::DefaultBindings(), {}};
  return controls::ReadBindings(group->lines, FileName(file_), group->first_line);
}

std::optional<std::string> SettingsFileBindings::Write(const controls::Bindings& bindings) {
  std::string why;
  const std::optional<std::string> text = ReadWhole(file_, why);
  if (!text) return "\"" + FileName(file_) + "\": " + why;
  const std::string written =
      WithSettingsGroup(*text, controls::kControlsSettingsGroup, controls::WriteBindings(bindings));
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  // Written beside the file and then put in its place, so that a full disk
  // or a crash halfway leaves the old file whole.
  std::filesystem::path partial = file_;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << written;
    out.close();
    if (!out) {
      std::filesystem::remove(partial, error);
      return "\"" + FileName(file_) + "\" cannot be written";
    }
  }
  std::filesystem::rename(partial, file_, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return "\"" + FileName(file_) + "\" cannot be written";
  }
  return std::nullopt;
}

controls::BindingsRead ProcessBindings::Read() {
  if (!ProcessKept()) return {controls::DefaultBindings(), {}};
  return controls::ReadBindings(*ProcessKept(), "the kept controls");
}

std::optional<std::string> ProcessBindings::Write(const controls::Bindings& bindings) {
  ProcessKept() = controls::WriteBindings(bindings);
  return std::nullopt;
}

void ProcessBindings::Forget() { ProcessKept().reset(); }

}  // namespace kestrune
