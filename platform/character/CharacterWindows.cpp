/*
 * Draws the character and its speech balloon into two frameless windows that stay on top and do
 * not take focus. RenderPicture builds the figure's image layer by layer at the chosen scale.
 * FigureWindow shows that image and reports drags, and BalloonWindow sizes, places and paints a
 * rounded bubble with a tail pointing at the figure. When there is no compositor, both windows
 * also take the shape of their image's alpha channel.
 */
#include "character/CharacterWindows.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <string>

#ifdef ZERELDA_CHARACTER_X11
#include <X11/Xlib.h>
#endif

namespace zerelda {

namespace {

constexpr Qt::WindowFlags kFloating = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                                      Qt::WindowDoesNotAcceptFocus;

// The balloon's measures in pixels.
constexpr int kTextWidth = 250;
constexpr int kPadding = 12;
constexpr int kCorner = 14;
constexpr int kTail = 16;
constexpr int kFontPixels = 16;
// A long speech scrolls in a balloon of this many lines at most.
constexpr int kMostLines = 7;
const QColor kBalloonFill(246, 255, 244);
const QColor kBalloonEdge(0, 160, 0);
const QColor kBalloonInk(12, 36, 12);

// Tool windows that stay on top and show without activating, so typing continues in the user's
// window. The translucent background lets the alpha in the images show through.
void Float(QWidget& window) {
  window.setWindowFlags(kFloating);
  window.setAttribute(Qt::WA_TranslucentBackground);
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  window.setAttribute(Qt::WA_NoSystemBackground);
}

void Shape(QWidget& window, const QImage& image) {
  // Pixels whose alpha falls below the threshold are left out of the window's shape, so they
  // neither show nor take clicks.
  window.setMask(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
}

void DrawLayer(QPainter& painter, const Layer& layer, const QRectF& place) {
  const QString file = QString::fromStdString(layer.file);
  // The type is chosen by suffix. Anything other than .svg is loaded as a raster image.
  if (file.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgRenderer(file).render(&painter, place);
    return;
  }
  painter.drawImage(place, QImage(file));
}

}  // namespace

QImage RenderPicture(const CharacterPackage& package, const Picture& picture, int size) {
  // For example, at size 75 a 200 by 300 package becomes a 150 by 225 image. Each layer is
  // stretched to the whole package size, scaled, at its scaled offset.
  const double scale = size / 100.0;
  QImage image(std::max(1, qRound(package.width * scale)), std::max(1, qRound(package.height * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  for (const Layer& layer : picture.layers) {
    const QRectF place(layer.x * scale, layer.y * scale, package.width * scale, package.height * scale);
    DrawLayer(painter, layer, place);
  }
  painter.end();
  // Mirroring is applied after all layers are drawn, so offsets are given in unmirrored
  // coordinates.
  if (picture.mirror) return image.mirrored(true, false);
  return image;
}

bool WindowsNeedShape() {
  // Wayland always composites, and other platforms draw no desktop.
  if (QGuiApplication::platformName() != "xcb") return false;
#ifdef ZERELDA_CHARACTER_X11
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return true;
  ::Display* display = x11->display();
  // A compositing manager owns the _NET_WM_CM_S<screen> selection. If no one owns it, nothing
  // composites the translucent pixels, so the windows must be shaped.
  const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) == None;
#else
  return true;
#endif
}

FigureWindow::FigureWindow(bool shaped) : shaped_(shaped) {
  Float(*this);
  setWindowTitle("Character");
  setCursor(Qt::OpenHandCursor);
}

void FigureWindow::SetPicture(const QImage& picture) {
  // Skips all work when the same image is passed again, because a cached QImage keeps its cache
  // key.
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  if (size() != picture.size()) setFixedSize(picture.size());
  if (shaped_) Shape(*this, picture);
  update();
}

void FigureWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Source mode copies the image's alpha as it is instead of blending it over what the window held
  // before.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, picture_);
}

void FigureWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Remembers where in the window the press landed, so the figure keeps that point under the
  // cursor while it is dragged.
  grab_ = event->globalPosition().toPoint() - pos();
  setCursor(Qt::ClosedHandCursor);
}

void FigureWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint corner = event->globalPosition().toPoint() - grab_;
  move(corner);
  // The window moves first, then the owner is told of the new corner.
  if (dragged) dragged(corner);
}

void FigureWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
}

BalloonWindow::BalloonWindow(bool shaped) : shaped_(shaped) {
  Float(*this);
  // Clicks go through to whatever is under the balloon.
  setWindowFlag(Qt::WindowTransparentForInput);
  setWindowTitle("Character balloon");
  QFont face = font();
  face.setPixelSize(kFontPixels);
  setFont(face);
}

void BalloonWindow::Present(const QString& wholeText, const QString& shown, const QRect& figure, const QRect& screen) {
  const QRect text = Measure(wholeText);
  // The whole text is measured, not the words shown so far, so the balloon does not grow as speech
  // goes on. The height is capped at kMostLines lines.
  const int textHeight = std::min(text.height(), kMostLines * fontMetrics().lineSpacing());
  const QSize bubble(text.width() + 2 * kPadding, textHeight + 2 * kPadding);
  const QSize whole(bubble.width(), bubble.height() + kTail);
  // The balloon is centred over the figure, then held within the screen. For example, on a screen
  // from x=0 to x=1919 with a 300-wide balloon and the figure centred at 1900, left would be 1750
  // and is clamped to 1620. The inner max keeps the bounds ordered when the balloon is wider than
  // the screen.
  const int left = std::clamp(figure.center().x() - whole.width() / 2, screen.left(),
                              std::max(screen.left(), screen.right() + 1 - whole.width()));
  // Above her head when there is room, else below her feet.
  const bool above = figure.top() - whole.height() >= screen.top();
  const int top = above ? figure.top() - whole.height() : figure.bottom() + 1;
  // The tail stays clear of the rounded corners, even when the figure's centre lies past the
  // balloon's edge.
  const int tailX = std::clamp(figure.center().x() - left, kCorner + kTail, whole.width() - kCorner - kTail);
  const QRect place(QPoint(left, top), whole);
  // Nothing is redrawn or moved when the text, the words shown, the place and the visibility are
  // all unchanged.
  if (wholeText == wholeText_ && shown == shown_ && place == geometry() && isVisible()) return;
  wholeText_ = wholeText;
  shown_ = shown;
  // A balloon placed above the figure gets a tail that points down to it.
  image_ = Draw(bubble, above, tailX);
  setGeometry(place);
  if (shaped_) Shape(*this, image_);
  if (!isVisible()) {
    show();
    raise();
  }
  update();
}

QImage BalloonWindow::Draw(const QSize& bubble, bool tailDown, int tailX) const {
  QImage image(bubble.width(), bubble.height() + kTail, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The body is inset by a pixel for the 2-pixel pen. When the tail points up, the body starts
  // below the tail's room.
  const QRectF body(1, tailDown ? 1 : kTail + 1, bubble.width() - 2, bubble.height() - 2);
  QPainterPath shape;
  shape.addRoundedRect(body, kCorner, kCorner);
  QPainterPath tail;
  // The tail's base starts 2 pixels inside the body, so uniting the two paths leaves no outline
  // across the join.
  const double edge = tailDown ? body.bottom() - 2 : body.top() + 2;
  const double tip = tailDown ? image.height() - 1 : 1;
  tail.moveTo(tailX - kTail * 0.6, edge);
  tail.lineTo(tailX + kTail * 0.2, edge);
  tail.lineTo(tailX - kTail * 0.1, tip);
  tail.closeSubpath();
  painter.setPen(QPen(kBalloonEdge, 2));
  painter.setBrush(kBalloonFill);
  painter.drawPath(shape.united(tail));
  painter.setPen(kBalloonInk);
  painter.setFont(font());
  // The width the text was measured in, so that it wraps where it did then;
  // when it is longer than the balloon, the last words said stay in sight.
  const QRectF window = body.adjusted(kPadding - 1, kPadding - 1, -kPadding + 1, -kPadding + 1);
  // When the words shown are taller than the text area, they are drawn shifted up by the overflow
  // and clipped. This keeps the newest lines in sight.
  const int hidden = std::max(0, Measure(shown_).height() - static_cast<int>(window.height()));
  painter.setClipRect(window);
  painter.drawText(QRectF(window.left(), window.top() - hidden, kTextWidth, window.height() + hidden),
                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown_);
  painter.end();
  return image;
}

QRect BalloonWindow::Measure(const QString& text) const {
  // The very tall rectangle lets the measured height grow freely. Only the width of kTextWidth
  // constrains the wrapping.
  return fontMetrics().boundingRect(QRect(0, 0, kTextWidth, 100000), Qt::TextWordWrap, text);
}

void BalloonWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image_);
}

}  // namespace zerelda
