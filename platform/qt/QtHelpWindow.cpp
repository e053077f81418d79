// The help window.
#include "platform/qt/QtHelpWindow.h"

#include <QDesktopServices>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/QtConvert.h"

namespace kestrune::qt {

namespace {
constexpr int kHelpWidth = 520;
constexpr int kHelpHeight = 600;
constexpr int kNarrowestHelp = 320;
constexpr int kGapBesideOwner = 8;
}  // namespace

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
  // Beside the game, right if there is room, else left, so the playfield stays
  // in view while one reads; only a screen too small for both gets an overlap.
  const QRect game = owner->frameGeometry();
  const QRect room = screen->availableGeometry();
  const int room_right = room.right() - game.right() - kGapBesideOwner;
  const int room_left = game.left() - room.left() - kGapBesideOwner;
  const int height = std::min(kHelpHeight, room.height());
  if (room_right >= kNarrowestHelp || room_right >= room_left) {
    const int width = std::clamp(room_right, kNarrowestHelp, kHelpWidth);
    resize(width, height);
    move(std::min(game.right() + 1 + kGapBesideOwner, room.right() + 1 - width), game.top());
  } else {
    const int width = std::clamp(room_left, kNarrowestHelp, kHelpWidth);
    resize(width, height);
    move(std::max(game.left() - kGapBesideOwner - width, room.left()), game.top());
  }
  if (y() + height > room.bottom() + 1) move(x(), std::max(room.top(), room.bottom() + 1 - height));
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
  const QString problem = ToQString(document.problem).toHtmlEscaped();
  if (HelpLanguageFromEnvironment() == "ja") {
    setWindowTitle(QStringLiteral("Kestrune ヘルプ（表示できません）"));
    browser_->setHtml(
        QStringLiteral("<h2>ヘルプを表示できません</h2><p>%1</p><p>ゲームはこのまま続けられます。</p>").arg(problem));
  } else {
    setWindowTitle(QStringLiteral("Kestrune Help (not available)"));
    browser_->setHtml(
        QStringLiteral("<h2>Help is not available</h2><p>%1</p><p>The game goes on as before.</p>").arg(problem));
  }
}

void QtHelpWindow::ShowLanguage(const std::string& wish) {
  const std::string language = ShownHelpLanguage(help_, wish);
  // The title is in the language of the text below it.
  setWindowTitle(language == "ja" ? QStringLiteral("Kestrune ヘルプ") : QStringLiteral("Kestrune Help"));
  browser_->setMarkdown(ToQString(HelpTextIn(help_, language)));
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
