// The page's side of the components that show something while the game runs:
// the window's title, the playfield canvas and the labels. Each is the
// component's peer and forwards its changes to the page.
#pragma once

#include "platform/Component.h"

class TForm;
class TImage;
class TLabel;

namespace kestrune::web {

// An image as a canvas: each new picture is handed to the page at once.
class WebImageView final : public PeerOf<TImage> {
 public:
  WebImageView(TImage& image, int id);
  void Changed() override;
  TImage* Image() const { return component(); }

 private:
  int id_;
};

// A label: its element shows each new caption and, sized to its text, grows
// and shrinks with it; an empty one shows the text a label measures for it.
class WebLabelView final : public PeerOf<TLabel> {
 public:
  WebLabelView(TLabel& label, int id);
  void Changed() override;

 private:
  int id_;
};

// The window: its title follows the form's caption, as the page's title and
// the window's name.
class WebFormView final : public PeerOf<TForm> {
 public:
  explicit WebFormView(TForm& form);
  void Changed() override;
};

}  // namespace kestrune::web
