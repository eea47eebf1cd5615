/*
 * Puts the coordinator's window on Qt widgets: a ReplyArea that keeps its drawing in an offscreen
 * pixmap, a frameless input line, a green clock label and an alarm box placed by hand over the
 * clock line, under File, Commands and Help menus. Nothing reaches the coordinator until Attach
 * sets core_. After that, the window passes on input-line key presses and releases, resizes of the
 * inner widget, window state changes, menu openings, menu choices and close requests. The
 * coordinator drives the window back through the InterfaceView, Caption, CommandsMenuView and
 * AlarmBox methods, and moves the reply, input and clock widgets through ApplyLayout.
 */
#include "qt/window/QtMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>

#include "coordinator/BrainCore.h"
#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

// Font sizes are in points, and the reply area also measures its text in points, through
// PixelsPerPoint.
constexpr double kWindowFontPoints = 9.75;
constexpr double kClockFontPoints = 12;
// The window is small and wide: about 440 by 80 pixels inside.
constexpr int kDesignInnerWidth = 440;
// The alarm box: 1038 by 285 twips, at 15 twips a pixel.
constexpr int kAlarmBoxWidth = 69;
constexpr int kAlarmBoxHeight = 19;
constexpr double kAlarmFontPoints = 7.5;

QColor ToQColor(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

// The system's window-text colour (black on most desktops) and window
// colour (white): the window is drawn in the one and writes in the other.
QColor SystemWindowText() { return QApplication::palette().color(QPalette::Text); }
QColor SystemWindow() { return QApplication::palette().color(QPalette::Base); }

// Only Enter (main or keypad key), Up and Down are told apart; every other key reaches the
// coordinator as Other.
InputKey KeyOf(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return InputKey::Enter;
    case Qt::Key_Up:
      return InputKey::Up;
    case Qt::Key_Down:
      return InputKey::Down;
    default:
      return InputKey::Other;
  }
}

}  // namespace

// The canvas starts as a single black pixel, and resizeEvent replaces it with one of the widget's
// size. Opaque painting is declared because paintEvent copies the whole canvas over the widget.
ReplyArea::ReplyArea(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(WindowFont(kWindowFontPoints));
  canvas_ = QPixmap(1, 1);
  canvas_.fill(Qt::black);
}

// At 96 logical dots an inch this is 96 / 72 = 1.33 pixels a point, so a 440-pixel area is 330
// points wide.
double ReplyArea::PixelsPerPoint() const { return logicalDpiX() / 72.0; }

double ReplyArea::WidthInPoints() const { return width() / PixelsPerPoint(); }

double ReplyArea::TextWidthInPoints(const QString& text) const {
  return fontMetrics().horizontalAdvance(text) / PixelsPerPoint();
}

void ReplyArea::Clear() {
  canvas_.fill(Qt::black);
  update();
}

void ReplyArea::Print(const QString& text, double leftPoints, Colour colour) {
  // The area only ever holds the one line it was last given, so it is drawn
  // afresh: printed over itself, again and again as it brightens, smoothed
  // edges would thicken into a smudge.
  canvas_.fill(Qt::black);
  QPainter painter(&canvas_);
  painter.setFont(font());
  painter.setPen(ToQColor(colour));
  const QFontMetrics metrics = fontMetrics();
  // The line is centred vertically. The constructor fixes the height at the font height plus 6, so
  // top is 3 and the baseline sits at 3 plus the ascent.
  const int top = (height() - metrics.height()) / 2;
  // Only the left offset arrives in points and is converted; the vertical position is already in
  // pixels.
  painter.drawText(QPointF(leftPoints * PixelsPerPoint(), top + metrics.ascent()), text);
  painter.end();
  update();
}

// Only copies the kept canvas; all drawing happens in Print and Clear, so a repaint never needs
// the text again.
void ReplyArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, canvas_);
}

// The new canvas is made in device pixels and tagged with the ratio, so drawing on it stays in
// logical pixels. The old drawing is copied to its top-left corner, and any newly exposed part is
// black.
void ReplyArea::resizeEvent(QResizeEvent*) {
  const qreal ratio = devicePixelRatioF();
  QPixmap grown(size() * ratio);
  grown.setDevicePixelRatio(ratio);
  grown.fill(Qt::black);
  QPainter painter(&grown);
  painter.drawPixmap(0, 0, canvas_);
  painter.end();
  canvas_ = grown;
}

MainWindow::MainWindow() : inner_(new QWidget(this)) {
  setWindowTitle(ToQString(kMainWindowCaption));
  setWindowIcon(ZereldaIcon());

  // The inner widget is filled with the system text colour, and the input line swaps the two
  // colours. On a light theme this gives a dark window with light typing.
  QPalette innerPalette = inner_->palette();
  innerPalette.setColor(QPalette::Window, SystemWindowText());
  inner_->setPalette(innerPalette);
  inner_->setAutoFillBackground(true);
  inner_->installEventFilter(this);

  reply_ = new ReplyArea(inner_);
  reply_->setFixedHeight(QFontMetrics(reply_->font()).height() + 6);

  input_ = new QLineEdit(inner_);
  input_->setFrame(false);
  input_->setMaxLength(static_cast<int>(kLongestLine));
  input_->setFont(WindowFont(kWindowFontPoints));
  QPalette inputPalette = input_->palette();
  inputPalette.setColor(QPalette::Base, SystemWindowText());
  inputPalette.setColor(QPalette::Text, SystemWindow());
  input_->setPalette(inputPalette);
  input_->installEventFilter(this);

  clock_ = new QLabel(inner_);
  clock_->setFont(WindowFont(kClockFontPoints));
  QPalette clockPalette = clock_->palette();
  clockPalette.setColor(QPalette::WindowText, QColor(0, 255, 0));
  clock_->setPalette(clockPalette);

  setCentralWidget(inner_);
  BuildMenus();
  // The alarm box comes last because its position is computed from the sizes of reply_, input_ and
  // clock_.
  BuildAlarmBox();
  // The window's inner area matches DesignInnerSize, with the menu bar's height added for the
  // menus above it.
  resize(DesignInnerSize().width(), DesignInnerSize().height() + menuBar()->sizeHint().height());
  input_->setFocus();
}

QSize MainWindow::DesignInnerSize() const {
  // The height stacks the reply area, the kInputGap gap, then the input line's and clock line's
  // preferred heights; the width is the fixed design width.
  const int height = reply_->height() + kInputGap + input_->sizeHint().height() + clock_->sizeHint().height();
  return {kDesignInnerWidth, height};
}

QMenu* MainWindow::AddMenu(MenuName name) {
  QMenu* menu = menuBar()->addMenu(ToQString(TitleOf(name).title));
  // Each opening of a menu is reported to the coordinator before the menu appears, but only once
  // attached.
  connect(menu, &QMenu::aboutToShow, this, [this, name] {
    if (core_) core_->interface().OpenMenu(name);
  });
  return menu;
}

void MainWindow::AddEntry(QMenu* menu, const MenuEntry& entry) {
  connect(menu->addAction(ToQString(entry.caption)), &QAction::triggered, this, [this, entry] {
    if (core_) core_->interface().ChooseMenuEntry(entry);
  });
}

void MainWindow::BuildMenus() {
  fileMenu_ = AddMenu(MenuName::File);
  for (const MenuEntry& entry : kFileMenu) AddEntry(fileMenu_, entry);

  commandsMenu_ = AddMenu(MenuName::Commands);
  // The Commands menu has a fixed number of actions, all made hidden here; SetEntries later gives
  // them captions. Each handler reads captions_[i] when it fires, so new captions need no new
  // connections.
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    QAction* action = commandsMenu_->addAction(QString());
    action->setVisible(false);
    connect(action, &QAction::triggered, this, [this, i] {
      if (core_) core_->interface().ChooseMenuEntry(CommandsEntry(captions_[i]));
    });
    commands_[i] = action;
  }

  helpMenu_ = AddMenu(MenuName::Help);
  for (const MenuEntry& entry : kHelpMenu) AddEntry(helpMenu_, entry);
}

// The box sits over the right end of the clock line as the window opens,
// and stays there: the layout never moves it.
void MainWindow::BuildAlarmBox() {
  alarm_ = new QLineEdit(ToQString(kInitialAlarmText), inner_);
  alarm_->setToolTip(ToQString(kAlarmTooltip));
  QFont font = WindowFont(kAlarmFontPoints);
  font.setBold(false);
  alarm_->setFont(font);
  alarm_->setTextMargins(0, 0, 0, 0);
  // clockTop stacks the same heights as DesignInnerSize. The box is then centred on the clock
  // line: a 22-pixel clock line gives (22 - 19) / 2 = 1 pixel below its top.
  const int clockTop = reply_->height() + kInputGap + input_->sizeHint().height();
  const int top = clockTop + (clock_->sizeHint().height() - kAlarmBoxHeight) / 2;
  alarm_->setGeometry(kDesignInnerWidth - kAlarmBoxWidth, top, kAlarmBoxWidth, kAlarmBoxHeight);
  // raise puts the box above its sibling the clock label, which ApplyLayout stretches across the
  // full width beneath it.
  alarm_->raise();
}

void MainWindow::Attach(BrainCore& core) { core_ = &core; }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Before Attach, every event passes straight through.
  if (!core_) return QMainWindow::eventFilter(watched, event);
  if (watched == input_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    KeyEvent(event);
  } else if (watched == inner_ && event->type() == QEvent::Resize) {
    core_->interface().Resized();
  }
  // The event is never consumed: the input line still receives the key after the coordinator hears
  // of it.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::KeyEvent(QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  Interface& window = core_->interface();
  // A press carries no key; only the release tells which key it was, through KeyOf.
  if (event->type() == QEvent::KeyPress) {
    window.KeyDown();
    return;
  }
  // A key held down repeats its presses; it is released once.
  if (key->isAutoRepeat()) return;
  window.KeyUp(KeyOf(key));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // An unattached window closes; an attached one asks the coordinator's RequestClose, and a false
  // answer keeps it open.
  if (!core_ || core_->RequestClose()) {
    event->accept();
    return;
  }
  event->ignore();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A minimise or restore changes what Geometry reports through isMinimized, so the coordinator is
  // told as for a resize.
  if (core_ && event->type() == QEvent::WindowStateChange) core_->interface().Resized();
}

void MainWindow::ShowInput(TextView text) {
  input_->setText(ToQString(text));
  // end(false) puts the caret after the last character without selecting anything.
  input_->end(false);
}

Text MainWindow::InputText() { return FromQString(input_->text()); }

int MainWindow::CaretPosition() { return input_->cursorPosition(); }

void MainWindow::ClearReplyArea() { reply_->Clear(); }

void MainWindow::PrintReply(TextView text, double left, Colour colour) { reply_->Print(ToQString(text), left, colour); }

double MainWindow::ReplyAreaWidth() { return reply_->WidthInPoints(); }

double MainWindow::ReplyTextWidth(TextView text) { return reply_->TextWidthInPoints(ToQString(text)); }

WindowGeometry MainWindow::Geometry() {
  return {inner_->width(), inner_->height(), reply_->height(), input_->sizeHint().height(), isMinimized()};
}

void MainWindow::ApplyLayout(const WindowLayout& layout) {
  // Laid out on every tick: only a change costs anything.
  if (layoutApplied_ && layout == applied_) return;
  applied_ = layout;
  layoutApplied_ = true;
  // The reply area keeps its fixed height; only its width follows the layout.
  reply_->setGeometry(0, 0, layout.width, reply_->height());
  reply_->setVisible(layout.replyVisible);
  const int inputHeight = input_->sizeHint().height();
  input_->setGeometry(0, layout.inputTop, layout.width, inputHeight);
  clock_->setGeometry(0, layout.clockTop, layout.width, clock_->sizeHint().height());
}

void MainWindow::SetClockLine(TextView text) { clock_->setText(ToQString(text)); }

void MainWindow::SetEnabled(bool enabled) { setEnabled(enabled); }

bool MainWindow::IsVisible() { return isVisible(); }

void MainWindow::Show() {
  show();
  activateWindow();
  input_->setFocus();
}

void MainWindow::ShowHelpWindow() {
  if (showHelp) showHelp();
}

void MainWindow::ShowAboutBox() {
  if (showAbout) showAbout();
}

Text MainWindow::Get() { return FromQString(windowTitle()); }

void MainWindow::Set(TextView caption) { setWindowTitle(ToQString(caption)); }

Text MainWindow::AlarmText() { return FromQString(alarm_->text()); }

void MainWindow::SetEntries(const CommandsMenuEntries& entries) {
  captions_ = entries;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    QString caption = ToQString(entries[i]);
    // An ampersand marks a shortcut letter in Qt menu text, so each one is doubled: "Tom & Jerry"
    // becomes "Tom && Jerry" and shows as typed.
    commands_[i]->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // An empty caption hides its action, so the menu shows only the filled slots.
    commands_[i]->setVisible(!entries[i].empty());
  }
}

}  // namespace zerelda
