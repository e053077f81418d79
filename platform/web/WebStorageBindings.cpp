// The binding table in the page's local storage.
#include "platform/web/WebStorageBindings.h"

#include "controls/BindingsFile.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

namespace {

// Names the storage in every message: the failures below, and the problems ReadBindings reports
// about the text it parses.
constexpr const char* kWhere = "the page's local storage";

}  // namespace

// Three outcomes: a storage that cannot be read gives the defaults with one message; an absent
// item gives the defaults with none; otherwise the stored text is parsed.
controls::BindingsRead WebStorageBindings::Read() {
  const page::StorageRead read = page::ReadStorage(kControlsStorageKey);
  if (read.problem)
    return {controls::DefaultBindings(),
            {std::string(kWhere) + " cannot be read (" + *read.problem + "); the controls keep their defaults"}};
  // No item under the key is not a problem: the defaults stand, with no message.
  if (!read.text) return {controls::DefaultBindings(), {}};
  return controls::ReadBindings(*read.text, kWhere);
}

std::optional<std::string> WebStorageBindings::Write(const controls::Bindings& bindings) {
  // Returns nothing when the write succeeds, otherwise one message that names the storage and the
  // page's own reason.
  if (const auto problem = page::WriteStorage(kControlsStorageKey, controls::WriteBindings(bindings)))
    return std::string(kWhere) + " cannot be written (" + *problem + ")";
  return std::nullopt;
}

}  // namespace kestrune::web
