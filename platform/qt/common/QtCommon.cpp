/*
 * Small Qt helpers that the windows share: a bold window font, an icon painted at run time,
 * centring a window on its screen, and a default media backend.
 */
#include "qt/common/QtCommon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace zerelda {

QFont WindowFont(double points) {
  // The style hint lets Qt substitute the desktop's sans serif where Arial is missing.
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

QIcon ZereldaIcon() {
  // On a transparent 64-pixel square it paints a black rounded square with a green border and a
  // large green Z in the middle.
  QPixmap picture(64, 64);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::black);
  painter.setPen(QPen(QColor(0, 160, 0), 3));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  QFont font = WindowFont(30);
  // The pixel size replaces the 30 points, so the letter is 44 pixels whatever the screen's DPI.
  font.setPixelSize(44);
  painter.setFont(font);
  painter.setPen(QColor(0, 255, 0));
  painter.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("Z"));
  painter.end();
  return QIcon(picture);
}

void CentreOnScreen(QWidget& window) {
  // A window not yet on any screen falls back to the primary one. With no screen at all, the
  // window stays where it is.
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // The window's own size is used, not its frame's.
  window.move(available.center() - QPoint(window.width() / 2, window.height() / 2));
}

void ChooseMediaBackend() {
  // The backend is set only when the variable is unset or empty.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

}  // namespace zerelda
