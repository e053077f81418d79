/*
 * Blocks SIGPIPE on the calling thread while the object lives and notes whether one was already
 * pending; the destructor polls away those raised meanwhile, then restores the earlier mask.
 */
#include "platform/qt/BrokenPipeHeld.h"

#include <pthread.h>

#include <ctime>

namespace kestrune::qt {

BrokenPipeHeld::BrokenPipeHeld() {
  sigemptyset(&pipe_);
  sigaddset(&pipe_, SIGPIPE);
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  held_ = pthread_sigmask(SIG_BLOCK, &pipe_, &before_) == 0;
}

BrokenPipeHeld::~BrokenPipeHeld() {
  if (!held_) return;
  if (!was_pending_) {
    // A zero timeout makes sigtimedwait poll, so the loop never waits.
    const timespec no_wait{};
    while (sigtimedwait(&pipe_, nullptr, &no_wait) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace kestrune::qt
