// Components: who frees whom, in what order, finding one by name, and the
// bitmap an image's canvas draws on.
#include "platform/Component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace {

using ::testing::ElementsAre;

// Writes its name into a shared log when it is destroyed.
class Recorder : public TComponent {
 public:
  Recorder(TComponent* owner, std::string name, std::vector<std::string>& log) : TComponent(owner), log_(log) {
    Name = std::move(name);
  }
  ~Recorder() override { log_.push_back(Name); }

 private:
  std::vector<std::string>& log_;
};

TEST(Component, AnOwnerFreesItsComponentsInReverseOrderOfCreation) {
  std::vector<std::string> log;
  {
    TComponent owner(nullptr);
    new Recorder(&owner, "Image1", log);
    new Recorder(&owner, "Timer1", log);
    new Recorder(&owner, "Sprite1", log);
    EXPECT_EQ(owner.ComponentCount(), 3);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_THAT(log, ElementsAre("Sprite1", "Timer1", "Image1"));
}

TEST(Component, OwnershipNestsAndEachLevelFreesItsOwn) {
  std::vector<std::string> log;
  {
    auto* window = new Recorder(nullptr, "Form1", log);
    auto* menu = new Recorder(window, "MainMenu1", log);
    new Recorder(menu, "Game1", log);
    new Recorder(menu, "Help1", log);
    new Recorder(window, "Label1", log);
    EXPECT_EQ(window->ComponentCount(), 2);
    EXPECT_EQ(menu->ComponentCount(), 2);
    delete window;
  }
  // Each component's own destructor runs before the base frees what it owns.
  EXPECT_THAT(log, ElementsAre("Form1", "Label1", "MainMenu1", "Help1", "Game1"));
}

TEST(Component, AComponentDeletedDirectlyLeavesItsOwnersList) {
  std::vector<std::string> log;
  {
    TComponent owner(nullptr);
    new Recorder(&owner, "First", log);
    auto* middle = new Recorder(&owner, "Middle", log);
    new Recorder(&owner, "Last", log);
    delete middle;
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.FindComponent("Middle"), nullptr);
    std::vector<std::string> left;
    for (const TComponent* c : owner.Components()) left.push_back(c->Name);
    EXPECT_THAT(left, ElementsAre("First", "Last"));
  }
  // Freed once each: the sanitizer build reports a second free.
  EXPECT_THAT(log, ElementsAre("Middle", "Last", "First"));
}

// A component whose destructor frees a sibling, as a window may free a control it made.
class Freer : public TComponent {
 public:
  Freer(TComponent* owner, TComponent* victim) : TComponent(owner), victim_(victim) {}
  ~Freer() override { delete victim_; }

 private:
  TComponent* victim_;
};

TEST(Component, ASiblingFreedDuringTheOwnersTeardownIsNotFreedAgain) {
  std::vector<std::string> log;
  {
    TComponent owner(nullptr);
    auto* victim = new Recorder(&owner, "Victim", log);
    new Recorder(&owner, "Bystander", log);
    new Freer(&owner, victim);
  }
  EXPECT_THAT(log, ElementsAre("Victim", "Bystander"));
}

TEST(Component, FindComponentLooksOnlyAmongTheOwnersOwnComponents) {
  std::vector<std::string> log;
  TComponent owner(nullptr);
  auto* image = new Recorder(&owner, "Image1", log);
  auto* unnamed = new TComponent(&owner);
  new Recorder(image, "Inner", log);
  EXPECT_EQ(owner.FindComponent("Image1"), image);
  EXPECT_EQ(owner.FindComponent("Image2"), nullptr);
  EXPECT_EQ(owner.FindComponent("Inner"), nullptr) << "only direct components are searched";
  EXPECT_EQ(owner.FindComponent(""), nullptr) << "an unnamed component is not found by the empty name";
  EXPECT_EQ(image->Owner(), &owner);
  EXPECT_EQ(unnamed->Owner(), &owner);
  EXPECT_THAT(owner.Components(), ElementsAre(image, unnamed));
}

class RecordingPeer : public ComponentPeer {
 public:
  void Changed() override { ++changes; }
  void ComponentDestroyed() override { destroyed = true; }
  int changes = 0;
  bool destroyed = false;
};

TEST(Component, ThePeerHearsOfTheComponentsEnd) {
  RecordingPeer peer;
  {
    TComponent component(nullptr);
    component.SetPeer(&peer);
    EXPECT_EQ(component.Peer(), &peer);
  }
  EXPECT_TRUE(peer.destroyed);
}

// A back-end's view of a label, attached the usual way.
class LabelView : public PeerOf<TLabel> {
 public:
  explicit LabelView(TLabel& label) : PeerOf<TLabel>(label) {}
  void Changed() override { shown = component() == nullptr ? "" : component()->Caption(); }
  TLabel* Label() const { return component(); }
  std::string shown;
  int gone = 0;

 private:
  void ComponentGone() override { ++gone; }
};

TEST(Component, AnAttachedPeerFollowsItsComponentAndLetsGoOfIt) {
  TLabel label(nullptr);
  {
    LabelView view(label);
    EXPECT_EQ(label.Peer(), &view);
    label.SetCaption("Score 10");
    EXPECT_EQ(view.shown, "Score 10");
  }
  EXPECT_EQ(label.Peer(), nullptr) << "a view destroyed first left itself attached";
  label.SetCaption("Score 20");  // reaches no freed view (the sanitizer build sees it)
}

TEST(Component, AnAttachedPeerOutlivingItsComponentForgetsIt) {
  auto* label = new TLabel(nullptr);
  LabelView view(*label);
  delete label;
  EXPECT_EQ(view.Label(), nullptr);
  EXPECT_EQ(view.gone, 1);
}

TEST(Component, ADetachedPeerLeavesItsSuccessorAttached) {
  TLabel label(nullptr);
  auto first = std::make_unique<LabelView>(label);
  LabelView second(label);  // a window built afresh for the same component
  first.reset();
  EXPECT_EQ(label.Peer(), &second);
}

// The canvas draws on a bitmap of the image's size, also when it was first
// asked for while the image had no size yet.
TEST(Component, AnImagesCanvasHasTheImagesSizeBeforeAndAfterAResize) {
  TImage image(nullptr);
  image.Width = 4;
  image.Height = 2;
  image.Canvas();
  EXPECT_EQ(image.Picture().Bitmap().Width(), 4);
  EXPECT_EQ(image.Picture().Bitmap().Height(), 2);

  TImage unsized(nullptr);
  unsized.Canvas();
  EXPECT_TRUE(unsized.Picture().Bitmap().Empty());
  unsized.Width = 5;
  unsized.Height = 3;
  unsized.Canvas()->FillRect(Rect(0, 0, 5, 3));
  EXPECT_EQ(unsized.Picture().Bitmap().Width(), 5);
  EXPECT_EQ(unsized.Picture().Bitmap().Height(), 3);
  EXPECT_EQ(unsized.Picture().Bitmap().Pixels().Pixel(4, 2), clWhite) << "the brush as created";
}

}  // namespace
