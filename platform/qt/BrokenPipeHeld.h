// Writing to a connection its peer has closed raises SIGPIPE, which by default
// ends the program without a word; this holds it off the calling thread.
#pragma once

#include <signal.h>

namespace kestrune::qt {

// For code that reports a closed connection as an error of its own (libxcb,
// for one): while this lives, SIGPIPE is blocked on this thread; when it ends,
// the SIGPIPEs raised meanwhile are dropped and the thread's mask is as before.
// One that was already pending when it began is left pending.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld();
  ~BrokenPipeHeld();
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t before_;
  bool was_pending_ = false;
  bool held_ = false;
};

}  // namespace kestrune::qt
