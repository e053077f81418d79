// The player's binding table kept in the page's local storage, under one
// item, as the settings file's Controls group would hold it.
#pragma once

#include <optional>
#include <string>

#include "platform/KeptBindings.h"

namespace kestrune::web {

// The local storage item that holds the table.
inline constexpr const char* kControlsStorageKey = "kestrune.controls";

class WebStorageBindings final : public BindingsStore {
 public:
  controls::BindingsRead Read() override;
  std::optional<std::string> Write(const controls::Bindings& bindings) override;
};

}  // namespace kestrune::web
