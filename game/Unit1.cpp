// The game state, the window's field and handler tables, and the shell's
// handlers: creation, Close and Help.
#include "game/Unit1.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/RunTime.h"

TRung Rungs[kRungCount];
TShot Shots[kShotSlots];
TEnemy Enemies[kEnemySlots];
std::int32_t GunX = 0;
std::int32_t Score = 0;
std::int32_t HighScore = 0;
std::int32_t SpawnCount = 0;

TForm1* Form1 = nullptr;

void ResetUnit1State() {
  std::fill(std::begin(Rungs), std::end(Rungs), TRung{});
  std::fill(std::begin(Shots), std::end(Shots), TShot{});
  std::fill(std::begin(Enemies), std::end(Enemies), TEnemy{});
  GunX = Score = HighScore = SpawnCount = 0;
}

namespace {

// One row of the window's component fields: the name the layout gives it and
// the member it is stored in.
template <typename T>
struct FieldRow {
  const char* name;
  T* TForm1::*member;
};

template <typename T>
constexpr FieldRow<T> Field(const char* name, T* TForm1::*member) {
  return {name, member};
}

// The row of field `member`, named as it is declared, so name and member cannot drift apart.
#define KESTRUNE_FIELD(member) Field(#member, &TForm1::member)

// Every component field of TForm1, in declaration order: the one list that
// both binding and the check for empty fields walk.
constexpr auto kFormFields =
    std::make_tuple(KESTRUNE_FIELD(Image1), KESTRUNE_FIELD(Sprite1), KESTRUNE_FIELD(Label1), KESTRUNE_FIELD(Image2),
                    KESTRUNE_FIELD(Timer1), KESTRUNE_FIELD(Sprite2), KESTRUNE_FIELD(Sprite3), KESTRUNE_FIELD(Sprite4),
                    KESTRUNE_FIELD(Sprite5), KESTRUNE_FIELD(Sprite6), KESTRUNE_FIELD(Sprite7), KESTRUNE_FIELD(Sprite8),
                    KESTRUNE_FIELD(MainMenu1), KESTRUNE_FIELD(G1), KESTRUNE_FIELD(Start1), KESTRUNE_FIELD(Help1),
                    KESTRUNE_FIELD(Label2), KESTRUNE_FIELD(Label3), KESTRUNE_FIELD(Label4), KESTRUNE_FIELD(Memo1),
                    KESTRUNE_FIELD(Label5), KESTRUNE_FIELD(Close1));

#undef KESTRUNE_FIELD

}  // namespace

bool TForm1::BindField(const std::string& name, TComponent* c) {
  return std::apply([&](const auto&... row) { return ((name == row.name && BindAs(this->*row.member, c)) || ...); },
                    kFormFields);
}

std::vector<std::string> TForm1::UnboundFields() const {
  std::vector<std::string> unbound;
  const auto note_if_empty = [&](const auto& row) {
    if (this->*row.member == nullptr) unbound.emplace_back(row.name);
  };
  std::apply([&](const auto&... row) { (note_if_empty(row), ...); }, kFormFields);
  return unbound;
}

std::optional<TEventHandler> TForm1::FindMethod(const std::string& name) {
  auto notify = [this](void (TForm1::*handler)(TObject*)) -> TEventHandler {
    return TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); });
  };
  if (name == "FormCreate") return notify(&TForm1::FormCreate);
  if (name == "Timer1Timer") return notify(&TForm1::Timer1Timer);
  if (name == "Image2Click") return notify(&TForm1::Image2Click);
  if (name == "Start1Click") return notify(&TForm1::Start1Click);
  if (name == "Close1Click") return notify(&TForm1::Close1Click);
  if (name == "Help1Click") return notify(&TForm1::Help1Click);
  if (name == "Image2MouseMove")
    return TMouseMoveEvent(
        [this](TObject* sender, TShiftState shift, int x, int y) { Image2MouseMove(sender, shift, x, y); });
  return std::nullopt;
}

TSprite* TForm1::ShotSprite(int k) const {
  TSprite* const sprites[kShotSlots] = {Sprite2, Sprite3, Sprite4};
  return sprites[k];
}

TSprite* TForm1::EnemySprite(int k) const {
  TSprite* const sprites[kEnemySlots] = {Sprite5, Sprite6, Sprite7, Sprite8};
  return sprites[k];
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  Randomize();
  HighScore = 0;
  Application->HelpFile = ExtractFilePath(ParamStr(0)) + kHelpFileName;
}

void TForm1::Close1Click(TObject* /*Sender*/) { Close(); }

void TForm1::Help1Click(TObject* /*Sender*/) { Application->HelpCommand(HELP_CONTENTS, 0); }
