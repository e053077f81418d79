// The headless back-end: the same components, a clock that tests move, and
// message boxes answered in code.
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <limits>

#include "platform/Application.h"
#include "platform/ControlMaker.h"
#include "platform/HelpDocument.h"

namespace kestrune {

// Follows one timer: when it ticks next, restarting the count whenever it is
// enabled or its interval changes, as the real timer does.
class HeadlessBackend::TimerPeer final : public PeerOf<TTimer> {
 public:
  TimerPeer(HeadlessBackend& backend, TTimer& timer) : PeerOf<TTimer>(timer), backend_(backend) { Changed(); }
  bool gone() const { return timer() == nullptr; }
  void Changed() override {
    due_ = timer() != nullptr && timer()->Ticking() ? backend_.now_ + timer()->Interval() : -1;
  }
  // The timer followed; null once it has been destroyed.
  TTimer* timer() const { return component(); }
  std::int64_t due() const { return due_; }
  // Only while due() is not -1, so the timer is there. At least a
  // millisecond on: a timer that wrongly ticks with no interval then ticks
  // once a millisecond, and AdvanceTime ends, rather than for ever at one
  // instant.
  void Ticked() { due_ += std::max(timer()->Interval(), 1); }

 private:
  void ComponentGone() override { due_ = -1; }

  HeadlessBackend& backend_;
  std::int64_t due_ = -1;
};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::Track(TTimer& timer) {
  std::erase_if(timers_, [](const auto& t) { return t->gone(); });
  for (const auto& t : timers_)
    if (t->timer() == &timer) return;
  timers_.push_back(std::make_unique<TimerPeer>(*this, timer));
}

// Nothing is shown; only the timers run, on the backend's clock.
class HeadlessBackend::Maker final : public ControlMaker {
 public:
  explicit Maker(HeadlessBackend& backend) : backend_(backend) {}
  void MakeImage(TImage& /*image*/) override {}
  void MakeLabel(TLabel& /*label*/) override {}
  void MakeMemo(TMemo& /*memo*/) override {}
  void MakeTimer(TTimer& timer) override { backend_.Track(timer); }

 private:
  HeadlessBackend& backend_;
};

void HeadlessBackend::Show(TForm& form) {
  shown_ = &form;
  quit_ = false;
  Maker maker(*this);
  MakeControls(form, maker);
}

int HeadlessBackend::MessageBox(const std::string& text, const std::string& caption) {
  message_boxes_.push_back({text, caption});
  return AnswerMessageBox ? AnswerMessageBox(message_boxes_.back()) : IDOK;
}

void HeadlessBackend::ShowException(const std::string& message) {
  exceptions_.push_back(message);
  if (AnswerException) AnswerException(message);
}

void HeadlessBackend::ShowHelp(const std::string& help_file) {
  const HelpDocument doc = LoadHelpDocument(help_file);
  help_shown_.push_back(doc.readable ? doc.markdown : doc.problem);
}

void HeadlessBackend::AdvanceTime(std::int64_t milliseconds) {
  static bool advancing = false;
  const std::int64_t target = now_ + std::max<std::int64_t>(milliseconds, 0);
  if (advancing) {  // a handler standing for slow work: no ticks while it runs
    now_ = target;
    return;
  }
  advancing = true;
  for (;;) {
    TimerPeer* next = nullptr;
    for (const auto& t : timers_)
      if (t->due() >= 0 && t->due() <= target && (next == nullptr || t->due() < next->due())) next = t.get();
    if (next == nullptr) break;
    now_ = std::max(now_, next->due());
    next->Ticked();
    TTimer* timer = next->timer();
    Application->Dispatch([timer] { timer->Tick(); });
  }
  now_ = std::max(now_, target);
  advancing = false;
}

std::int64_t HeadlessBackend::NextTick(const TTimer& timer) const {
  for (const auto& t : timers_)
    if (t->timer() == &timer) return t->due();
  return -1;
}

void HeadlessBackend::Clear() {
  message_boxes_.clear();
  exceptions_.clear();
  help_shown_.clear();
  quit_ = false;
  AnswerMessageBox = nullptr;
  AnswerException = nullptr;
}

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<HeadlessBackend>(); }

HeadlessBackend& Headless() { return static_cast<HeadlessBackend&>(Application->Backend()); }

}  // namespace kestrune
