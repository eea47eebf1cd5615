/*
 * Makes a non-modal window with one list, whose clicks report the row index through `clicked`.
 * Showing it raises it and gives the keyboard back to the focus target's window.
 */
#include "qt/speaker/QtEngineList.h"

#include <QListWidget>

#include "qt/common/QtCommon.h"
#include "qt/common/SideWindow.h"

namespace zerelda {

namespace {

// At the usual 96 dots an inch.
constexpr double kTwipsPerPixel = 15;

// Rounds to the nearest pixel: 6600 twips gives 6600 / 15 + 0.5 = 440.5, truncated to 440; 5535
// gives 369.5, truncated to 369.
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
  // Clicking an item must not take the keyboard from the focus target either.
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
  if (focusTarget_) FocusBack(*focusTarget_->window(), *focusTarget_);
}

void QtEngineList::Hide() { hide(); }

bool QtEngineList::IsVisible() { return isVisible(); }

// With no focus target, or once it has been deleted, the window measures against itself.
SideWindowGeometry QtEngineList::Geometry() { return GeometryAgainst(focusTarget_ ? *focusTarget_->window() : *this, *this); }

void QtEngineList::MoveTo(int left, int top) { move(left, top); }

}  // namespace zerelda
