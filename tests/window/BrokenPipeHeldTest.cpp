// Writing to a connection whose peer has gone, while SIGPIPE is held: the
// write fails with EPIPE, the signal is dropped, the thread's mask comes back.
// Each test blocks SIGPIPE itself around the hold, so that a signal the hold
// failed to drop shows as pending instead of ending the test program.
#include "platform/qt/BrokenPipeHeld.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace kestrune::qt {
namespace {

sigset_t PipeOnly() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

bool PipePending() {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

bool PipeBlocked() {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

// Drops a pending SIGPIPE, so that one test's leftover cannot pass or fail the next.
void DropPendingPipe() {
  const sigset_t pipe = PipeOnly();
  const timespec no_wait{};
  while (sigtimedwait(&pipe, nullptr, &no_wait) == SIGPIPE) {
  }
}

// Writes to a stream socket whose other end is already closed; the errno of the write.
int WriteToClosedPeer() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -1;
  close(ends[1]);
  const char byte = 0;
  const ssize_t written = write(ends[0], &byte, 1);
  const int error = written < 0 ? errno : 0;
  close(ends[0]);
  return error;
}

class BrokenPipeHeldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const sigset_t pipe = PipeOnly();
    pthread_sigmask(SIG_BLOCK, &pipe, &before_);
    DropPendingPipe();
  }
  void TearDown() override {
    DropPendingPipe();
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }

 private:
  sigset_t before_;
};

TEST_F(BrokenPipeHeldTest, AWriteToAClosedConnectionFailsAndItsSignalIsDropped) {
  {
    const BrokenPipeHeld held;
    EXPECT_EQ(WriteToClosedPeer(), EPIPE);
  }
  EXPECT_FALSE(PipePending()) << "the hold left its SIGPIPE to end the program once unblocked";
  EXPECT_TRUE(PipeBlocked()) << "the thread had SIGPIPE blocked before the hold";
}

TEST_F(BrokenPipeHeldTest, ASignalPendingBeforeTheHoldIsLeftPending) {
  pthread_kill(pthread_self(), SIGPIPE);
  ASSERT_TRUE(PipePending());
  {
    const BrokenPipeHeld held;
    EXPECT_EQ(WriteToClosedPeer(), EPIPE);
  }
  EXPECT_TRUE(PipePending()) << "a SIGPIPE raised before the hold is not the hold's to drop";
}

TEST(BrokenPipeHeldMaskTest, TheThreadTakesSignalsAsBeforeOnceTheHoldEnds) {
  ASSERT_FALSE(PipeBlocked());
  {
    const BrokenPipeHeld held;
    EXPECT_TRUE(PipeBlocked());
  }
  EXPECT_FALSE(PipeBlocked());
}

}  // namespace
}  // namespace kestrune::qt
