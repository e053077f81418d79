// The zoom part of a probe for a back-end with no window of its own to zoom
// (headless; the page, which the browser zooms): the zoom cases skip there.
#pragma once

#include <optional>
#include <stdexcept>

#include "BackendProbe.h"

namespace kestrune::contract {

class WindowlessZoomProbe : public BackendProbe {
 public:
  std::optional<ShownZoom> Zoom() final { return std::nullopt; }
  // The zoom cases ask for these only where Zoom() says there is a window.
  void PressKeyWith(int /*key*/, bool /*ctrl*/, bool /*alt*/) final {
    throw std::logic_error("no window to zoom: there are no zoom keys");
  }
  void MovePointerOver(const TControl& /*control*/, int /*x*/, int /*y*/) final {
    throw std::logic_error("no window to zoom: the zoom cases move no pointer");
  }
};

}  // namespace kestrune::contract
