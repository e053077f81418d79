// The refusing display: a listening socket of its own, and a relay to a real X server.
#include "RefusingXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace kestrune::window_test {

namespace {

// Where libxcb looks for display n: first this name in the abstract socket
// namespace, then the same path as a file.
std::string SocketName(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }

sockaddr_un Address(const std::string& name, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() + 1 >= sizeof address.sun_path) throw std::runtime_error("socket name too long: " + name);
  std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
  return address;
}

// An abstract name is as long as its bytes after the leading zero; a path
// counts its closing zero.
socklen_t Length(const std::string& name) {
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

// Passes one read's bytes, and whatever descriptors came with them, from one
// socket to the other: X clients hand the server descriptors for shared memory.
// False once from has nothing more to give.
bool Forward(int from, int to) {
  char data[65536];
  constexpr int kMaxFds = 16;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxFds)];
  iovec io{data, sizeof data};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t n = recvmsg(from, &message, MSG_CMSG_CLOEXEC);
  if (n <= 0) return false;
  std::vector<int> fds;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < count; ++i) {
      int fd = -1;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
      fds.push_back(fd);
    }
  }
  std::size_t sent = 0;
  while (sent < static_cast<std::size_t>(n)) {
    iovec out_io{data + sent, static_cast<std::size_t>(n) - sent};
    msghdr out{};
    out.msg_iov = &out_io;
    out.msg_iovlen = 1;
    alignas(cmsghdr) char out_control[CMSG_SPACE(sizeof(int) * kMaxFds)];
    if (sent == 0 && !fds.empty()) {
      out.msg_control = out_control;
      out.msg_controllen = CMSG_SPACE(sizeof(int) * fds.size());
      cmsghdr* c = CMSG_FIRSTHDR(&out);
      c->cmsg_level = SOL_SOCKET;
      c->cmsg_type = SCM_RIGHTS;
      c->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
      std::memcpy(CMSG_DATA(c), fds.data(), sizeof(int) * fds.size());
    }
    const ssize_t m = sendmsg(to, &out, MSG_NOSIGNAL);
    if (m <= 0) break;
    sent += static_cast<std::size_t>(m);
  }
  for (int fd : fds) close(fd);
  return true;
}

}  // namespace

struct RefusingXServer::Relay {
  int attempt = 0;
  int client = -1;
  int upstream = -1;
  bool client_done = false;
  bool upstream_done = false;
};

RefusingXServer::RefusingXServer(const XSession& real, int refusals)
    : refusals_(refusals), real_socket_(SocketName(std::stoi(real.Display().substr(1)))) {
  // A display number far above those Xvfb picks for itself; binding its
  // abstract name claims it, and a real server's socket file rules it out.
  for (int n = 6100; n < 6400 && listener_ < 0; ++n) {
    const std::string name = SocketName(n);
    if (std::filesystem::exists(name) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(name, true);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), Length(name)) == 0 && listen(fd, 16) == 0) {
      listener_ = fd;
      display_ = ":" + std::to_string(n);
    } else {
      close(fd);
    }
  }
  if (listener_ < 0) throw std::runtime_error("no free display number for the refusing X server");
  if (pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  thread_ = std::thread([this] { Serve(); });
}

RefusingXServer::~RefusingXServer() {
  const char stop = 1;
  (void)!write(wake_[1], &stop, 1);
  thread_.join();
  for (const Relay& relay : relays_) {
    close(relay.client);
    if (relay.upstream >= 0) close(relay.upstream);
  }
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

std::map<std::string, std::optional<std::string>> RefusingXServer::Environment() const {
  return {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
}

std::vector<RefusingXServer::Attempt> RefusingXServer::Attempts() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return attempts_;
}

void RefusingXServer::Accept() {
  const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  Attempt attempt;
  // Taken before the refusal closes the connection, so the client's next try
  // cannot begin before this moment.
  attempt.arrived = std::chrono::steady_clock::now();
  for (const Relay& relay : relays_) {
    // A client that has closed its end shows as hung up, whatever it sent before.
    pollfd state{relay.client, POLLRDHUP, 0};
    if (poll(&state, 1, 0) == 0) attempt.still_open.push_back(relay.attempt);
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  const int index = static_cast<int>(attempts_.size());
  attempt.refused = index < refusals_;
  attempts_.push_back(attempt);
  if (attempt.refused) {
    close(client);
    return;
  }
  Relay relay;
  relay.attempt = index;
  relay.client = client;
  relay.upstream = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = Address(real_socket_, false);
  if (connect(relay.upstream, reinterpret_cast<const sockaddr*>(&address), Length(real_socket_)) != 0) {
    close(relay.upstream);
    relay.upstream = -1;
    // The client is kept open until the end: whether it hangs up is still told.
    shutdown(client, SHUT_WR);
    relay.client_done = relay.upstream_done = true;
  }
  relays_.push_back(relay);
}

void RefusingXServer::Serve() {
  for (;;) {
    std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    // For each relay, the slot of its client and of its upstream in fds, or -1.
    std::vector<std::pair<int, int>> slots;
    for (const Relay& relay : relays_) {
      std::pair<int, int> slot{-1, -1};
      if (!relay.client_done) {
        slot.first = static_cast<int>(fds.size());
        fds.push_back({relay.client, POLLIN, 0});
      }
      if (!relay.upstream_done) {
        slot.second = static_cast<int>(fds.size());
        fds.push_back({relay.upstream, POLLIN, 0});
      }
      slots.push_back(slot);
    }
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents != 0) return;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Relay& relay = relays_[i];
      if (slots[i].first >= 0 && fds[static_cast<std::size_t>(slots[i].first)].revents != 0 &&
          !Forward(relay.client, relay.upstream)) {
        relay.client_done = true;
        shutdown(relay.upstream, SHUT_WR);
      }
      if (slots[i].second >= 0 && fds[static_cast<std::size_t>(slots[i].second)].revents != 0 &&
          !Forward(relay.upstream, relay.client)) {
        relay.upstream_done = true;
        shutdown(relay.client, SHUT_WR);
      }
    }
    if (fds[1].revents != 0) Accept();
  }
}

}  // namespace kestrune::window_test
