// Xvfb, child processes, xdotool and screenshots for the window tests.
#include "XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kestrune::window_test {

namespace {

// In the child, before exec: die with the test, take the given environment.
void PrepareChild(const Process::Options& options, int output_fd) {
  // The child gets SIGKILL if the parent dies, so a crashed test leaves no Xvfb or game behind.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // An entry holding no value unsets the variable; every other entry overrides the inherited
  // environment.
  for (const auto& [name, value] : options.environment) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  // Exit status 126 tells a bad working directory apart from 127, which Exec uses when the program
  // cannot be run.
  if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) _exit(126);
  // Standard input comes from /dev/null so a child never reads the test's terminal.
  const int null_fd = open("/dev/null", O_RDONLY);
  dup2(null_fd, STDIN_FILENO);
  // With -1 the child keeps the parent's stdout and stderr; RunCommand redirects them itself
  // afterwards.
  if (output_fd >= 0) {
    dup2(output_fd, STDOUT_FILENO);
    dup2(output_fd, STDERR_FILENO);
  }
}

// Builds the null-terminated argument array that execvp needs. execvp searches PATH and returns
// only on failure, which becomes exit status 127.
[[noreturn]] void Exec(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Puts a backslash before each regular-expression special character so a title matches literally;
// "a.b" becomes "a\.b".
std::string EscapeRegex(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) out += '\\';
    out += c;
  }
  return out;
}

// Reads whitespace-separated numbers until the first non-number. Empty text gives an empty list.
std::vector<unsigned long> ParseIds(const std::string& text) {
  std::vector<unsigned long> ids;
  std::istringstream in(text);
  unsigned long id = 0;
  while (in >> id) ids.push_back(id);
  return ids;
}

}  // namespace

void Sleep(milliseconds duration) { std::this_thread::sleep_for(duration); }

// ---- Process ----

Process::Process(const Options& options) {
  // The child's stdout and stderr both go to this file. Output() reads it and the destructor
  // removes it.
  char name[] = "/tmp/kestrune-window-output-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("cannot make an output file");
  output_file_ = name;
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // The child never returns from this branch, because Exec either replaces the process or exits.
  if (pid_ == 0) {
    PrepareChild(options, fd);
    Exec(options.argv);
  }
  // The parent's copy of the descriptor is not needed; the child keeps its own.
  close(fd);
}

// Kills and reaps a child that is still running, waiting at most five seconds, then deletes its
// output file.
Process::~Process() {
  if (Running()) {
    kill(pid_, SIGKILL);
    WaitForExit(milliseconds(5000));
  }
  std::error_code ignored;
  std::filesystem::remove(output_file_, ignored);
}

// A child can be reaped only once. The first status waitpid returns is therefore cached, and every
// later call answers from that cache without calling waitpid again.
bool Process::Running() {
  if (status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
  return !status_;
}

// Polls every 10 ms and returns nothing if the child is still running when the timeout ends.
std::optional<int> Process::WaitForExit(milliseconds timeout) {
  WaitUntil([this] { return !Running(); }, timeout, milliseconds(10));
  return status_;
}

// A child that has ended without exiting was ended by a signal; SIGKILL, for example, gives "ended
// by signal 9" followed by the system's name for it.
std::string Process::HowItEnded() {
  if (Running()) return "is still running";
  if (WIFEXITED(*status_)) return "exited with status " + std::to_string(WEXITSTATUS(*status_));
  const int signal = WTERMSIG(*status_);
  return "ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

// Can be read while the child runs, and then holds what it has written so far.
std::string Process::Output() const {
  std::ifstream in(output_file_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns only the child's stdout; stderr goes to /dev/null. The call blocks until the child
// closes its output.
std::string RunCommand(const std::vector<std::string>& argv,
                       const std::map<std::string, std::optional<std::string>>& env) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(pipe_fds[0]);
    // -1 keeps PrepareChild's output redirection out of the way, so that stdout can be pointed at
    // the pipe just below.
    PrepareChild({argv, env, {}}, -1);
    dup2(pipe_fds[1], STDOUT_FILENO);
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, STDERR_FILENO);
    Exec(argv);
  }
  // The parent must close its write end, or read would never see end of file.
  close(pipe_fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  // Reaps the child so it does not linger, and discards its exit status.
  waitpid(pid, &status, 0);
  return out;
}

// ---- Picture ----

std::uint32_t Picture::At(int x, int y) const {
  // Points outside the picture read as 0, black. Edge checks such as FindClient's look at x - 1
  // rely on this instead of failing.
  if (x < 0 || y < 0 || x >= area_.width || y >= area_.height) return 0;
  // Pixels are stored row by row, width words to a row.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(area_.width) + static_cast<std::size_t>(x)];
}

// Counts the pixels in r that differ between the two pictures. Points outside both pictures read
// as 0 there, so they count as equal.
int Picture::CountDifferences(const Picture& other, Rect r) const {
  int n = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) n += At(x, y) != other.At(x, y) ? 1 : 0;
  return n;
}

// Writes a binary PPM (P6): a text header, then three bytes per pixel taken from 0x00RRGGBB as
// red, green and blue.
void Picture::Save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << area_.width << ' ' << area_.height << "\n255\n";
  for (std::uint32_t p : pixels_) {
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

// ---- XSession ----

struct XSession::Connection {
  // Owns the xcb connection and disconnects it when destroyed.
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  ~Connection() {
    if (connection != nullptr) xcb_disconnect(connection);
  }
};

XSession::XSession(const Options& options) : options_(options) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  // fork copies both pipe ends into Xvfb. Close-on-exec keeps the read end out of it, while the
  // write end stays open for -displayfd.
  fcntl(pipe_fds[0], F_SETFD, FD_CLOEXEC);
  // Xvfb picks a free display number itself and writes it to the pipe when ready.
  server_ = std::make_unique<Process>(Process::Options{
      {"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
       std::to_string(options.width) + "x" + std::to_string(options.height) + "x24", "-nolisten", "tcp"},
      {},
      {}});
  // With the parent's write end closed, read returns end of file if Xvfb dies before it writes a
  // number.
  close(pipe_fds[1]);
  std::string number;
  pollfd ready{pipe_fds[0], POLLIN, 0};
  // Reads until a newline arrives, ten seconds pass with no data, or the pipe closes.
  while (number.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0) {
    char buffer[32];
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  if (number.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start: " + server_->Output());
  // A reply of "99\n" gives the display ":99".
  display_ = ":" + number.substr(0, number.find('\n'));
  // Without stay_connected the session holds no connection of its own, so the server can reset
  // whenever its other clients leave. Connected() then connects only when a method needs X.
  if (options.stay_connected) Connected();
}

// Connects lazily on first use and reuses that connection afterwards.
XSession::Connection& XSession::Connected() {
  if (connection_) return *connection_;
  connection_ = std::make_unique<Connection>();
  connection_->connection = xcb_connect(display_.c_str(), nullptr);
  if (xcb_connection_has_error(connection_->connection) != 0)
    throw std::runtime_error("cannot connect to our Xvfb on " + display_);
  // The root window of the first screen, which Grab, StackingOrder and SetResources work on.
  connection_->root = xcb_setup_roots_iterator(xcb_get_setup(connection_->connection)).data->root;
  return *connection_;
}

XSession::~XSession() {
  // The test's own connection is dropped before Xvfb is stopped.
  connection_.reset();
  if (server_ && server_->Running()) {
    kill(server_->Pid(), SIGTERM);
    if (!server_->WaitForExit(milliseconds(3000))) kill(server_->Pid(), SIGKILL);
  }
}

std::map<std::string, std::optional<std::string>> XSession::Environment() const {
  return {{"DISPLAY", display_},
          {"QT_QPA_PLATFORM", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"XDG_CONFIG_HOME", settings_dir_.Path().string()}};
}

// Runs xdotool with this session's environment and returns its stdout.
std::string XSession::Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  return RunCommand(args, Environment());
}

std::vector<unsigned long> XSession::FindWindows(const std::string& title) {
  // The anchored, escaped pattern matches the whole title exactly, and only visible windows count.
  return ParseIds(Xdotool({"search", "--onlyvisible", "--name", "^" + EscapeRegex(title) + "$"}));
}

std::vector<unsigned long> XSession::FindWindowsOfClass(const std::string& class_name) {
  return ParseIds(Xdotool({"search", "--onlyvisible", "--classname", "^" + EscapeRegex(class_name) + "$"}));
}

// Polls every 100 ms and returns the first id found, or nothing on timeout.
std::optional<unsigned long> XSession::WaitForWindow(const std::string& title, milliseconds timeout) {
  std::optional<unsigned long> found;
  WaitUntil(
      [&] {
        const auto ids = FindWindows(title);
        if (!ids.empty()) found = ids.front();
        return found.has_value();
      },
      timeout, milliseconds(100));
  return found;
}

// Reads the KEY=value lines of xdotool's shell output and ignores any other key. A field that is
// missing keeps Rect's default.
Rect XSession::Geometry(unsigned long window) {
  std::istringstream in(Xdotool({"getwindowgeometry", "--shell", std::to_string(window)}));
  Rect r;
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") r.x = value;
    if (key == "Y") r.y = value;
    if (key == "WIDTH") r.width = value;
    if (key == "HEIGHT") r.height = value;
  }
  return r;
}

Picture XSession::Grab(Rect area) {
  xcb_connection_t* c = Connected().connection;
  // A plane mask of all ones asks for every bit plane of each pixel.
  xcb_get_image_cookie_t cookie =
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, connection_->root, static_cast<std::int16_t>(area.x),
                    static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
                    static_cast<std::uint16_t>(area.height), ~0u);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
  if (reply == nullptr) throw std::runtime_error("screenshot failed");
  // Depth 24 at 32 bits a pixel: one little-endian word 0x00RRGGBB each.
  const auto* words = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
  // Copies width times height words, one for each pixel of the area.
  std::vector<std::uint32_t> pixels(words, words + static_cast<std::size_t>(area.width) * area.height);
  for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
  // xcb replies are allocated with malloc and belong to the caller.
  std::free(reply);
  return Picture(area, std::move(pixels));
}

void XSession::MoveMouse(int x, int y) {
  Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
  // Let the program see the pointer arrive before anything else happens there.
  Sleep(milliseconds(60));
}

// Moving first gives the program the pause MoveMouse adds before the click.
void XSession::Click(int x, int y) {
  MoveMouse(x, y);
  Xdotool({"click", "1"});
}

void XSession::DoubleClick(int x, int y) {
  MoveMouse(x, y);
  // Two clicks of button 1, 60 ms apart.
  Xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
}

void XSession::Press(int x, int y) {
  MoveMouse(x, y);
  Xdotool({"mousedown", "1"});
}

void XSession::Release(int x, int y) {
  MoveMouse(x, y);
  Xdotool({"mouseup", "1"});
}

// 30 ms between characters.
void XSession::Type(const std::string& text) { Xdotool({"type", "--delay", "30", text}); }

void XSession::Key(const std::string& keys) {
  // xdotool takes each key as an argument of its own: "1 space" in one
  // argument is no key at all, and it would press nothing.
  std::vector<std::string> args = {"key"};
  std::istringstream each(keys);
  for (std::string key; each >> key;) args.push_back(key);
  Xdotool(args);
}
void XSession::KeyDown(const std::string& key) { Xdotool({"keydown", key}); }
void XSession::KeyUp(const std::string& key) { Xdotool({"keyup", key}); }

// Returns 0 when the server sends no reply.
unsigned long XSession::Focus() {
  xcb_connection_t* c = Connected().connection;
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const unsigned long focus = reply != nullptr ? reply->focus : 0;
  std::free(reply);
  return focus;
}

// The X server lists a window's children bottom-most first, so this is the viewable top-level
// windows from bottom to top.
std::vector<unsigned long> XSession::StackingOrder() {
  xcb_connection_t* c = Connected().connection;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, connection_->root), nullptr);
  if (tree == nullptr) throw std::runtime_error("cannot list the windows");
  std::vector<unsigned long> visible;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
    if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE) visible.push_back(children[i]);
    std::free(attributes);
  }
  std::free(tree);
  return visible;
}

// Sends the ICCCM WM_PROTOCOLS / WM_DELETE_WINDOW message a window manager sends when the user
// closes a window. An empty event mask delivers it to the client that created the window.
void XSession::RequestClose(unsigned long window) {
  xcb_connection_t* c = Connected().connection;
  auto intern = [c](const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    // A failed intern gives XCB_ATOM_NONE.
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  };
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window);
  event.type = intern("WM_PROTOCOLS");
  event.data.data32[0] = intern("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, static_cast<xcb_window_t>(window), XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  // No reply is awaited, so the flush is what actually sends the request.
  xcb_flush(c);
}

// Puts the window on top of its siblings and gives it the input focus.
void XSession::RaiseAndFocus(unsigned long window) {
  xcb_connection_t* c = Connected().connection;
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(c, static_cast<xcb_window_t>(window), XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, static_cast<xcb_window_t>(window), XCB_CURRENT_TIME);
  // The reply is used only as a round trip, so both requests are carried out before this returns.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Replaces the RESOURCE_MANAGER string on the root window, the X resource database that programs
// read at start.
void XSession::SetResources(const std::string& resources) {
  xcb_connection_t* c = Connected().connection;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, connection_->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(resources.size()), resources.data());
  // Round trip: the property is there before any program asks for it.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// ---- TempDir ----

TempDir::TempDir() {
  // mkdtemp fills in the X's and creates the directory.
  char name[] = "/tmp/kestrune-window-XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  path_ = name;
}

// Removes the whole tree and ignores any error, since a destructor cannot throw.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kestrune::window_test
