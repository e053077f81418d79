// TForm1's component fields: which names bind, to which class, and which stay empty.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Unit1.h"
#include "sprite/Sprite.h"

namespace {

// Every field, in declaration order: what a fresh window reports missing.
const std::vector<std::string> kAllFields = {"Image1",    "Sprite1", "Label1",  "Image2",  "Timer1",  "Sprite2",
                                             "Sprite3",   "Sprite4", "Sprite5", "Sprite6", "Sprite7", "Sprite8",
                                             "MainMenu1", "G1",      "Start1",  "Help1",   "Label2",  "Label3",
                                             "Label4",    "Memo1",   "Label5",  "Close1"};

TEST(FormFieldsTest, AFreshWindowHasEveryFieldEmptyInDeclarationOrder) {
  const TForm1 form(nullptr);
  EXPECT_EQ(form.UnboundFields(), kAllFields);
}

// Each binding fills the field of its name and no other.
TEST(FormFieldsTest, ABoundComponentFillsItsOwnFieldOnly) {
  TForm1 form(nullptr);
  const struct {
    const char* name;
    TComponent* component;
    TComponent* (*field)(const TForm1&);
  } cases[] = {
      {"Image2", new TImage(&form), [](const TForm1& f) -> TComponent* { return f.Image2; }},
      {"Sprite8", new TSprite(&form), [](const TForm1& f) -> TComponent* { return f.Sprite8; }},
      {"Close1", new TMenuItem(&form), [](const TForm1& f) -> TComponent* { return f.Close1; }},
      {"Memo1", new TMemo(&form), [](const TForm1& f) -> TComponent* { return f.Memo1; }},
  };
  std::vector<std::string> expected_unbound = kAllFields;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(form.BindField(c.name, c.component));
    EXPECT_EQ(c.field(form), c.component);
    std::erase(expected_unbound, c.name);
    EXPECT_EQ(form.UnboundFields(), expected_unbound);
  }
}

// A name the window does not have, or a component of another class, binds
// nothing, and the reader can name it.
TEST(FormFieldsTest, AnUnknownNameOrAWrongClassIsRefused) {
  TForm1 form(nullptr);
  const struct {
    const char* name;
    TComponent* component;
  } cases[] = {
      {"Image3", new TImage(&form)},   // no such field
      {"image1", new TImage(&form)},   // names are matched exactly
      {"Image1", new TLabel(&form)},   // a label where an image belongs
      {"Sprite1", new TImage(&form)},  // an image where a sprite belongs
      {"Timer1", nullptr},             // nothing at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(form.BindField(c.name, c.component));
    EXPECT_EQ(form.UnboundFields(), kAllFields);
  }
}

}  // namespace
