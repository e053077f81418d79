// A display that turns away its first connections, as an X server does while
// it resets, and then hands every later one on to a real X server.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "XSession.h"

namespace kestrune::window_test {

class RefusingXServer {
 public:
  // One connection to this display, as the server saw it arrive.
  struct Attempt {
    std::chrono::steady_clock::time_point arrived;
    bool refused = false;
    // The earlier attempts that were let through and that their client still
    // held open when this one arrived.
    std::vector<int> still_open;
  };

  static constexpr int kRefuseAll = 1 << 30;

  // Closes each of the first refusals connections as soon as it arrives,
  // before the client has its setup reply; relays every later one, byte for
  // byte and with the file descriptors passed along, to real's display.
  RefusingXServer(const XSession& real, int refusals);
  ~RefusingXServer();
  RefusingXServer(const RefusingXServer&) = delete;
  RefusingXServer& operator=(const RefusingXServer&) = delete;

  const std::string& Display() const { return display_; }
  // The environment of a program shown on this display.
  std::map<std::string, std::optional<std::string>> Environment() const;
  // Every connection so far, in the order they came.
  std::vector<Attempt> Attempts() const;

 private:
  struct Relay;
  void Serve();
  void Accept();

  int refusals_;
  std::string real_socket_;
  std::string display_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::vector<Attempt> attempts_;
  std::vector<Relay> relays_;
  std::thread thread_;
};

}  // namespace kestrune::window_test
