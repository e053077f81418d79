// The page's message boxes: modal, with one OK button.
#pragma once

#include <string>

namespace kestrune::web {

// Shows the box and returns once the player has closed it, with IDOK: the
// running handler waits inside, as on the desktop (see WebMessageBox.cpp).
int RunMessageBox(const std::string& text, const std::string& caption);

// A handler's uncaught exception: the same box, marked as an error.
void ShowException(const std::string& message, const std::string& caption);

}  // namespace kestrune::web
