/*
 * Draws the start-up windows in code. The splash is frameless and paints a green face, the name,
 * the version, a status line and an optional progress bar. The about box stacks the same face over
 * labels and a thanks box, and the help window shows HelpText from the file store under a shadowed
 * heading. Sizes given in twips become pixels through Pixels at 15 twips a pixel. While shown, the
 * splash repaints at once, not through update, on each change of status or of filled width.
 */
#include "qt/window/QtStartWindows.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

// At the usual 96 dots an inch.
constexpr double kTwipsPerPixel = 15;

// Rounds to the nearest pixel: Pixels(4485) is 4485 / 15 + 0.5 = 299.5, cut to 299; Pixels(30) is
// 2.5, cut to 2.
int Pixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

constexpr TextView kSplashCredit = U"Written for the Linux desktop";
constexpr TextView kAboutCredit = U"Zerelda, a chat companion for the desktop.";
constexpr TextView kAboutContact = U"Tell her what you know, and ask her what she knows.";
constexpr TextView kAcknowledgements =
    U"Thanks to everybody who taught her a fact or two, and to the authors of the free fonts, "
    U"toolkits and compilers she is built with.";

const QColor kBrightGreen(0, 255, 0);
const QColor kDarkGreen(0, 128, 0);

// A picture of our own: a round green face on black.
void DrawFace(QPainter& painter, const QRect& area) {
  // save and restore leave the caller's render hint, pen and brush as they were.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The face is a square of side min(width, height) centred in area, and every feature scales with
  // it. For 96 by 96, eyes of radius 9 sit at x 33 and 62 and at y 38 from the face's corner.
  const int size = std::min(area.width(), area.height());
  const QRect face(area.center().x() - size / 2, area.center().y() - size / 2, size, size);
  painter.setPen(QPen(kBrightGreen, 3));
  painter.setBrush(Qt::NoBrush);
  // The outline is inset 4 pixels so the 3-pixel pen stays inside the square.
  painter.drawEllipse(face.adjusted(4, 4, -4, -4));
  painter.setBrush(kBrightGreen);
  const int eye = size / 10;
  painter.drawEllipse(QPoint(face.left() + size * 35 / 100, face.top() + size * 40 / 100), eye, eye);
  painter.drawEllipse(QPoint(face.left() + size * 65 / 100, face.top() + size * 40 / 100), eye, eye);
  painter.setBrush(Qt::NoBrush);
  // Qt angles are sixteenths of a degree, counter-clockwise from three o'clock. The arc therefore
  // runs from 200 to 340 degrees, along the lower part of the inner rectangle.
  painter.drawArc(face.adjusted(size / 4, size / 4, -size / 4, -size / 5), 200 * 16, 140 * 16);
  painter.restore();
}

class FaceLabel : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return {96, 96}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    DrawFace(painter, rect());
  }
};

}  // namespace

SplashWindow::SplashWindow(TextView version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), version_(SplashVersionLabel(version)) {
  // 299 by 255 pixels.
  setFixedSize(Pixels(4485), Pixels(3825));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(QStringLiteral("Zerelda"));
}

void SplashWindow::Show() {
  CentreOnScreen(*this);
  show();
  // Shown without waiting, and painted at once: the start-up does not
  // give the event loop a turn until it is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
}

void SplashWindow::Close() { close(); }

bool SplashWindow::IsShown() { return isVisible(); }

void SplashWindow::SetStatus(TextView status) {
  status_ = Text(status);
  if (isVisible()) repaint();
}

void SplashWindow::SetProgress(double fraction) {
  progressShown_ = true;
  // Bar().Filled turns the fraction into a filled width in pixels; progressShown_ is set even when
  // that width has not changed.
  const int filled = Bar().Filled(fraction);
  // One repaint per pixel of progress, not per statement.
  if (filled == filled_) return;
  filled_ = filled;
  if (isVisible()) repaint();
}

void SplashWindow::EraseProgress() {
  progressShown_ = false;
  // filled_ at -1 hides the bar in paintEvent and makes the next SetProgress repaint even for the
  // width shown before.
  filled_ = -1;
  if (isVisible()) repaint();
}

QRect SplashWindow::StatusRect() const {
  const QFontMetrics metrics(WindowFont(11));
  // A 20-pixel left margin, a width 40 pixels short of the window's, and a top at 62% of the
  // height: 158 on the 255-pixel splash.
  return {Pixels(300), height() * 62 / 100, width() - Pixels(600), metrics.height()};
}

ProgressBarGeometry SplashWindow::Bar() const {
  const QRect line = StatusRect();
  // The bar sits 3 pixels under the status line and is as wide as it.
  return ProgressBarBelow(line.left(), line.bottom() + 3, line.width(), kTwipsPerPixel);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  // The face fills a band from 10% to 48% of the height, where the title band begins.
  DrawFace(painter, QRect(0, height() / 10, width(), height() * 38 / 100));

  QFont title = WindowFont(20);
  painter.setFont(title);
  painter.setPen(kBrightGreen);
  painter.drawText(QRect(0, height() * 48 / 100, width(), height() / 8), Qt::AlignCenter, QStringLiteral("Zerelda"));

  painter.setFont(WindowFont(9));
  painter.setPen(QColor(160, 160, 160));
  painter.drawText(rect().adjusted(0, 6, -8, 0), Qt::AlignRight | Qt::AlignTop, ToQString(version_));

  painter.setFont(WindowFont(11));
  painter.setPen(Qt::white);
  painter.drawText(StatusRect(), Qt::AlignLeft | Qt::AlignVCenter, ToQString(status_));

  // The bright part is the filled width; the dark rest shows the progress still to come.
  if (progressShown_ && filled_ >= 0) {
    const ProgressBarGeometry bar = Bar();
    painter.fillRect(bar.left, bar.top, filled_, bar.height, kBrightGreen);
    painter.fillRect(bar.left + filled_, bar.top, bar.width - filled_, bar.height, kDarkGreen);
  }

  painter.setFont(WindowFont(8));
  painter.setPen(QColor(0, 200, 0));
  painter.drawText(rect().adjusted(0, 0, 0, -6), Qt::AlignHCenter | Qt::AlignBottom, ToQString(kSplashCredit));
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
  // A click closes the splash only when SplashClickCloses accepts the current status.
  if (SplashClickCloses(status_)) Close();
}

AboutBox::AboutBox(TextView version, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(ToQString(kAboutCaption));
  auto* layout = new QVBoxLayout(this);
  auto* face = new FaceLabel(this);
  face->setFixedSize(96, 96);
  layout->addWidget(face, 0, Qt::AlignHCenter);
  version_ = new QLabel(ToQString(AboutVersionLabel(version)), this);
  version_->setFont(WindowFont(10));
  layout->addWidget(version_, 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(ToQString(kAboutCredit), this), 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(ToQString(kAboutContact), this), 0, Qt::AlignHCenter);
  auto* thanks = new QPlainTextEdit(ToQString(kAcknowledgements), this);
  thanks->setReadOnly(true);
  thanks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  thanks->setFixedHeight(80);
  layout->addWidget(thanks);
  auto* ok = new QPushButton(ToQString(kAboutOk), this);
  ok->setDefault(true);
  // OK only hides the dialog; it is not destroyed.
  connect(ok, &QPushButton::clicked, this, &QWidget::hide);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // The fixed-size constraint makes the dialog exactly as large as its contents ask and keeps it
  // from being resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

ShadowHeading::ShadowHeading(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setFont(WindowFont(18));
}

QSize ShadowHeading::sizeHint() const {
  const QFontMetrics metrics(font());
  // The extra 8 by 6 pixels leave room for the shadow, drawn 2 pixels right and down.
  return {metrics.horizontalAdvance(text_) + 8, metrics.height() + 6};
}

void ShadowHeading::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  const int offset = Pixels(30);
  // The area is shrunk by the 2-pixel offset so the shadow, moved by it, still fits inside the
  // widget.
  const QRect area = rect().adjusted(0, 0, -offset, -offset);
  painter.setPen(QColor(128, 128, 128));
  painter.drawText(area.translated(offset, offset), Qt::AlignCenter, text_);
  painter.setPen(QColor(0, 0, 160));
  painter.drawText(area, Qt::AlignCenter, text_);
}

HelpWindow::HelpWindow(FileStore& files, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(ToQString(kHelpCaption));
  // 744 by 481 pixels.
  setFixedSize(Pixels(11160), Pixels(7215));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ShadowHeading(ToQString(kHelpHeading), this));
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setFont(WindowFont(10));
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(text_);
  const Text help = HelpText(files);
  // With no help text the box stays empty.
  if (help.empty()) return;
  QString shown = ToQString(help);
  // Windows line ends become single line feeds before the text is set.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(shown);
}

}  // namespace zerelda
