/*
 * Converts between Qt widget geometry and the placement code's rectangles. GeometryAgainst reports
 * the main window's frame, the side window's frame and the bottom of the available screen area.
 * PlaceFrame then applies a frame rectangle chosen from these. Frame margins come from the side
 * window itself or, before it has a frame, from the main window. The rest hands focus back and
 * fills text boxes.
 */
#include "qt/common/SideWindow.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

constexpr double kBoxFontPoints = 9.75;

WindowRect RectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// frameGeometry includes the decorations and geometry does not. A frame of (100,70)-(500,400)
// around an inner (105,100)-(495,395) gives margins of 5, 30, 5, 5.
QMargins MarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// A window that has not been shown yet has no frame so far; it will get
// the one the main window has.
QMargins FrameMargins(const QWidget& own, const QWidget& mainWindow) {
  const QMargins margins = MarginsOf(own);
  return margins.isNull() ? MarginsOf(mainWindow) : margins;
}

}  // namespace

SideWindowGeometry GeometryAgainst(const QWidget& mainWindow, const QWidget& own) {
  const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
  // With no screen the rectangle is empty, and the reported bottom is 0.
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const QRect ownFrame = own.geometry().marginsAdded(FrameMargins(own, mainWindow));
  // y + height is the row just below the available area.
  return {RectOf(mainWindow.frameGeometry()), RectOf(ownFrame), available.y() + available.height()};
}

void PlaceFrame(QWidget& own, const QWidget& mainWindow, const WindowRect& frame) {
  const QMargins margins = FrameMargins(own, mainWindow);
  // The client width is the frame width less the side margins: a 400-wide frame with margins of 5
  // gives 390.
  const int width = frame.width - margins.left() - margins.right();
  if (width != own.width()) own.resize(width, own.height());
  // A window's position is that of its frame.
  own.move(frame.left, frame.top);
}

void FocusBack(QWidget& mainWindow, QWidget& inputBox) {
  mainWindow.activateWindow();
  inputBox.setFocus(Qt::OtherFocusReason);
}

QFont BoxFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kBoxFontPoints);
  return font;
}

void SetBoxText(QPlainTextEdit& box, TextView text) {
  QString shown = ToQString(text);
  // CR LF pairs become single line breaks before the text goes in.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box.setPlainText(shown);
  box.moveCursor(QTextCursor::End);
  box.ensureCursorVisible();
}

}  // namespace zerelda
