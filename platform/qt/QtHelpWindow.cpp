// The help window.
#include "platform/qt/QtHelpWindow.h"

#include <QDesktopServices>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include "platform/HelpPlacement.h"
#include "platform/HelpWords.h"
#include "platform/qt/HelpHtml.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtScale.h"

namespace kestrune::qt {

QtHelpWindow::QtHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Every link comes to FollowLink, which knows the links between languages.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &QtHelpWindow::FollowLink);
  // From the keyboard too: without a window manager nothing else closes it.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
  new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
  PlaceBeside(owner);
}

void QtHelpWindow::PlaceBeside(const QWidget* owner) {
  if (owner == nullptr) return;
  const QScreen* screen = owner->screen();
  if (screen == nullptr) return;
  const auto rect_of = [](const QRect& r) { return ScreenRect{r.x(), r.y(), r.width(), r.height()}; };
  // Qt counts in pixels its screen's scale already multiplies: in them the
  // screen's scale, the one the help takes, is 1.
  const ScreenRect place = HelpPlacement(rect_of(owner->frameGeometry()), rect_of(screen->availableGeometry()),
                                         ScaledHelpSizes(kQtScreenScale));
  place_ = QRect(place.left, place.top, place.width, place.height);
  resize(place_.size());
  move(place_.topLeft());
}

void QtHelpWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The place is the frame's, but resize sizes what lies inside it: once the
  // window is shown its frame is known, and the first time it comes off, so
  // that the frame keeps to the place (and to the screen).
  if (placed_ || place_.isNull() || windowHandle() == nullptr) return;
  placed_ = true;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  resize(place_.width() - frame.left() - frame.right(), place_.height() - frame.top() - frame.bottom());
  move(place_.topLeft());
}

void QtHelpWindow::ShowDocument(const HelpDocument& document) {
  if (document.readable) {
    help_ = SplitHelpLanguages(document.markdown);
    ShowLanguage(HelpLanguageFromEnvironment());
    return;
  }
  help_ = {};
  // The title says at a glance, also in the task bar, whether there is help
  // to read. The reason itself (a path and the system's words) stays as it is.
  const std::string language = HelpLanguageFromEnvironment();
  setWindowTitle(ToQString(HelpWordsIn(language).unavailable_title));
  browser_->setHtml(ToQString(HelpHtml(HelpUnavailableMarkdown(language, document.problem))));
}

void QtHelpWindow::ShowLanguage(const std::string& wish) {
  const std::string language = ShownHelpLanguage(help_, wish);
  // The title is in the language of the text below it.
  setWindowTitle(ToQString(HelpWordsIn(language).title));
  browser_->setHtml(ToQString(HelpHtml(HelpTextIn(help_, language))));
}

void QtHelpWindow::FollowLink(const QUrl& link) {
  const std::string language = HelpLanguageOfLink(link.toString().toStdString(), help_);
  if (!language.empty())
    ShowLanguage(language);
  else if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
    browser_->scrollToAnchor(link.fragment());
  else
    QDesktopServices::openUrl(link);
}

}  // namespace kestrune::qt
