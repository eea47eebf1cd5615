#include "qt/speaker/QtEngineList.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

// At the usual 96 dots an inch.
constexpr double kTwipsPerPixel = 15;

constexpr int Pixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

constexpr int kWindowWidth = Pixels(6600);
constexpr int kWindowHeight = Pixels(5535);
constexpr int kListLeft = Pixels(120);
constexpr int kListTop = Pixels(120);
constexpr int kListWidth = Pixels(6375);
constexpr int kListHeight = Pixels(5325);

}  // namespace

QtEngineList::QtEngineList(QWidget* focusTarget, QWidget* parent)
    : QWidget(parent, Qt::Window), list_(new QListWidget(this)), focusTarget_(focusTarget) {
  setWindowTitle(QStringLiteral("Speech Engines:"));
  setFixedSize(kWindowWidth, kWindowHeight);
  // Showing the list must not take the keyboard from the input box.
  setAttribute(Qt::WA_ShowWithoutActivating);
  list_->setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
  list_->setFocusPolicy(Qt::NoFocus);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (clicked) clicked(list_->row(item));
  });
}

void QtEngineList::SetEntries(const std::vector<Text>& entries) {
  list_->clear();
  for (const Text& entry : entries) list_->addItem(ToQString(entry));
}

void QtEngineList::Show() {
  show();
  raise();
  if (!focusTarget_) return;
  focusTarget_->activateWindow();
  focusTarget_->setFocus(Qt::OtherFocusReason);
}

void QtEngineList::Hide() { hide(); }

bool QtEngineList::IsVisible() { return isVisible(); }

int QtEngineList::Width() { return frameGeometry().width(); }

int QtEngineList::Height() { return frameGeometry().height(); }

void QtEngineList::MoveTo(int left, int top) { move(left, top); }

WindowFrame QtEngineList::MainWindow() {
  if (!focusTarget_) return {};
  const QRect frame = focusTarget_->window()->frameGeometry();
  return {frame.left(), frame.top(), frame.width(), frame.height()};
}

int QtEngineList::ScreenHeight() {
  const QScreen* screen = focusTarget_ ? focusTarget_->window()->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

}  // namespace zerelda
