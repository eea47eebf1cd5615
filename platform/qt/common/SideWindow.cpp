#include "qt/common/SideWindow.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

constexpr double kBoxFontPoints = 9.75;

WindowRect RectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

SideWindowGeometry GeometryAgainst(const QWidget& mainWindow, const QWidget& own) {
  const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  return {RectOf(mainWindow.frameGeometry()), RectOf(own.frameGeometry()), available.y() + available.height()};
}

void PlaceFrame(QWidget& own, const WindowRect& frame) {
  const int frameExtra = own.frameGeometry().width() - own.width();
  if (frame.width != own.frameGeometry().width()) own.resize(frame.width - frameExtra, own.height());
  own.move(frame.left, frame.top);
}

void FocusBack(QWidget& mainWindow, QWidget& inputBox) {
  mainWindow.activateWindow();
  mainWindow.raise();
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
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box.setPlainText(shown);
  box.moveCursor(QTextCursor::End);
  box.ensureCursorVisible();
}

}  // namespace zerelda
