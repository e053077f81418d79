// Builds Form1 by hand, as the layout reader would, so that the game's tests
// need no layout description beyond the images' sizes, which are read from it.
#include "support/TestForm.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/LayoutSyntax.h"
#include "platform/Application.h"
#include "platform/EmbeddedResource.h"
#include "platform/drawing/Bitmap.h"
#include "platform/headless/HeadlessBackend.h"

namespace kestrune::test {
namespace {

// Creates the component with the form as its owner, names it, and binds it to the TForm1 field of
// that name. A name with no matching field throws logic_error, so a misspelt name fails as the
// form is built.
template <typename T>
T* Make(TForm1& form, const std::string& name) {
  T* component = new T(&form);
  component->Name = name;
  if (!form.BindField(name, component)) throw std::logic_error("TForm1 has no field " + name);
  return component;
}

// The window's layout, as the program embeds it.
const LayoutObject& WindowLayout() {
  // The layout is parsed once, on the first call. If the resource is missing the lambda throws,
  // the static stays uninitialised, and the next call tries again.
  static const std::unique_ptr<LayoutObject> root = [] {
    const auto bytes = FindEmbeddedResource("Unit1.layout");
    if (!bytes) throw std::logic_error("the window's layout is not embedded in this test");
    return ParseLayout(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), "Unit1.layout");
  }();
  return *root;
}

// An integer property of one of the window's components, as the layout stores it.
int LayoutInteger(const std::string& component, const std::string& property) {
  // Looks only at the root's direct children. The first property with this name and an integer
  // value wins; one of another kind is skipped. If nothing matches, it throws, so a test never
  // runs with a guessed size.
  for (const auto& child : WindowLayout().children) {
    if (child->name != component) continue;
    for (const LayoutProperty& p : child->properties)
      if (p.name == property && p.value.kind == LayoutValue::Kind::Integer) return static_cast<int>(p.value.integer);
  }
  throw std::logic_error("the window's layout gives " + component + " no " + property);
}

// Width and Height come from the layout, so Image1 and Image2 match the real window's playfield.
TImage* MakeImage(TForm1& form, const std::string& name) {
  TImage* image = Make<TImage>(form, name);
  image->Width = LayoutInteger(name, "Width");
  image->Height = LayoutInteger(name, "Height");
  return image;
}

TLabel* MakeLabel(TForm1& form, const std::string& name, const std::string& caption) {
  TLabel* label = Make<TLabel>(form, name);
  label->SetCaption(caption);
  return label;
}

// A size by size picture: black (the key colour) with a coloured square inside
// a one-pixel border.
TSprite* MakeSprite(TForm1& form, const std::string& name, int size, TColor color) {
  // Sprites draw onto Image1, the back buffer. For size 20 the fill covers Rect(1, 1, 19, 19), and
  // the one-pixel ring around it stays black. The black colour key then makes that ring show what
  // lies underneath.
  TSprite* sprite = Make<TSprite>(form, name);
  sprite->Destination = form.Image1;
  TBitmap picture;
  picture.SetSize(size, size);
  picture.Canvas()->Brush.Color = color;
  picture.Canvas()->FillRect(Rect(1, 1, size - 1, size - 1));
  sprite->SetPicture(&picture);
  sprite->SetColorKey(clBlack);
  return sprite;
}

TMenuItem* MakeMenuItem(TForm1& form, const std::string& name, const std::string& caption) {
  TMenuItem* item = Make<TMenuItem>(form, name);
  item->Caption = caption;
  return item;
}

// The components in the layout's order, with the values the game relies on.
void BuildComponents(TForm& base) {
  // A reference dynamic_cast throws std::bad_cast if the loader is handed a form other than
  // TForm1.
  TForm1& form = dynamic_cast<TForm1&>(base);
  form.Caption = "Kestrune";
  MakeImage(form, "Image1");
  MakeSprite(form, "Sprite1", kGunSize, kGunColor)->Y = kGunY;
  MakeLabel(form, "Label1", "Score ");
  TImage* image2 = MakeImage(form, "Image2");
  // The handlers capture the form by reference and forward to its own methods. They hold only
  // while the form lives.
  image2->OnClick = [&form](TObject* sender) { form.Image2Click(sender); };
  image2->OnMouseMove = [&form](TObject* sender, TShiftState shift, int x, int y) {
    form.Image2MouseMove(sender, shift, x, y);
  };
  TTimer* timer = Make<TTimer>(form, "Timer1");
  timer->SetEnabled(false);
  timer->SetInterval(kFrameInterval);
  timer->OnTimer = [&form](TObject* sender) { form.Timer1Timer(sender); };
  MakeSprite(form, "Sprite2", kShotSize, kShotColor);
  MakeSprite(form, "Sprite3", kShotSize, kShotColor);
  MakeSprite(form, "Sprite4", kShotSize, kShotColor);
  MakeSprite(form, "Sprite5", kEnemySize, kEnemyColor);
  MakeSprite(form, "Sprite6", kEnemySize, kEnemyColor);
  MakeSprite(form, "Sprite7", kEnemySize, kEnemyColor);
  MakeSprite(form, "Sprite8", kEnemySize, kBonusEnemyColor);
  // All items are made in the layout's order before any is attached. The menu then holds Game and
  // Help, and Game holds Start and Close.
  TMainMenu* menu = Make<TMainMenu>(form, "MainMenu1");
  form.Menu = menu;
  TMenuItem* game = MakeMenuItem(form, "G1", "Game");
  TMenuItem* start = MakeMenuItem(form, "Start1", "Start");
  start->OnClick = [&form](TObject* sender) { form.Start1Click(sender); };
  TMenuItem* help = MakeMenuItem(form, "Help1", "Help");
  MakeLabel(form, "Label2", "あと");
  MakeLabel(form, "Label3", "");
  MakeLabel(form, "Label4", "メモらん");
  Make<TMemo>(form, "Memo1");
  MakeLabel(form, "Label5", "High ");
  TMenuItem* close = MakeMenuItem(form, "Close1", "Close");
  menu->Add(game);
  menu->Add(help);
  game->Add(start);
  game->Add(close);
}

}  // namespace

// Both sizes are read from Image2's entry in the layout on every call.
int FieldWidth() { return LayoutInteger("Image2", "Width"); }
int FieldHeight() { return LayoutInteger("Image2", "Height"); }

TestForm::TestForm() {
  // The game state and the headless back-end are cleared before the form exists. The loader is set
  // only around CreateForm, so no later form is built by it.
  ResetUnit1State();
  Application->Initialize();
  Headless().Clear();
  Application->SetFormLoader(BuildComponents);
  Application->CreateForm(Form1);
  Application->SetFormLoader(nullptr);
  Application->Run();  // headless: shows the window, which starts tracking Timer1
}

TestForm::~TestForm() {
  // Form1 is nulled after the delete so that later code sees no form. The back-end is cleared so
  // that the next TestForm starts empty.
  delete Form1;
  Form1 = nullptr;
  Headless().Clear();
}

void TestForm::RunFrames(int n) {
  // Calls the handler whether or not Timer1 is on, unlike TickFrames.
  for (int i = 0; i < n; ++i) Form1->Timer1Timer(Form1->Timer1);
}

void TestForm::TickFrames(int n) {
  // Each step advances the headless clock by one kFrameInterval; the timer fires only while it is
  // enabled.
  for (int i = 0; i < n; ++i) Headless().AdvanceTime(kFrameInterval);
}

TColor TestForm::BackPixel(int x, int y) { return Form1->Image1->Canvas()->Handle()->Pixel(x, y); }

TColor TestForm::ShownPixel(int x, int y) const { return Form1->Image2->Picture().Bitmap().Pixels().Pixel(x, y); }

// Rungs 0 to 3 take one value (Y); later rungs take Column then Y. With ten rungs that is 4 + 6×2
// = 16 values.
void PushLadderDraws(ScriptedDraws& draws, const Ladder& ladder) {
  for (int i = 0; i < kRungCount; ++i) {
    if (i >= 4) draws.Push(ladder[i].Column);
    draws.Push(ladder[i].Y);
  }
}

// Writes the rung table straight, with no check against the ladder's rules.
void SetRungs(const Ladder& ladder) {
  for (int i = 0; i < kRungCount; ++i) Rungs[i] = ladder[i];
}

Ladder CurrentRungs() {
  Ladder ladder;
  for (int i = 0; i < kRungCount; ++i) ladder[i] = Rungs[i];
  return ladder;
}

}  // namespace kestrune::test
