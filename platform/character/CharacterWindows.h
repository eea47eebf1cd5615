// The character's two windows: the figure itself and her word balloon.
// Both float above the other windows without a frame and without taking
// the keyboard from the window the user types in.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

#include "character/CharacterPackage.h"

namespace zerelda {

// Draws one picture of a package at a size in percent.
QImage RenderPicture(const CharacterPackage& package, const Picture& picture, int size);

// True on an X11 desktop without a compositing manager: see-through pixels
// would not show the desktop there, so the windows take the shape of what
// they draw.
bool WindowsNeedShape();

class FigureWindow : public QWidget {
 public:
  explicit FigureWindow(bool shaped);
  void SetPicture(const QImage& picture);
  // Called as the user drags her, with the window's new top left corner.
  std::function<void(QPoint)> dragged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool shaped_;
  QImage picture_;
  bool dragging_ = false;
  QPoint grab_;
};

class BalloonWindow : public QWidget {
 public:
  explicit BalloonWindow(bool shaped);
  // Lays the balloon out for the whole text, shows the words so far, and
  // places it by the figure's rectangle, within the screen.
  void Present(const QString& wholeText, const QString& shown, const QRect& figure, const QRect& screen);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage Draw(const QSize& bubble, bool tailDown, int tailX) const;
  QRect Measure(const QString& text) const;

  bool shaped_;
  QString wholeText_;
  QString shown_;
  QImage image_;
};

}  // namespace zerelda
