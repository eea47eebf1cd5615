/*
 * Shows the same kind of read-only box as the history window, but in a window fixed at 440 by 260
 * pixels with only a title bar and a close button. It is placed against the main window and, once
 * shown, hands the keyboard back to the input box.
 */
#include "qt/memorywindow/QtMemoryForm.h"

#include <QVBoxLayout>

#include "qt/common/QtCommon.h"
#include "qt/common/SideWindow.h"

namespace zerelda {

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 260;

}  // namespace

QtMemoryForm::QtMemoryForm(QWidget& mainWindow, QWidget& inputBox)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow),
      inputBox_(inputBox),
      box_(new QPlainTextEdit(this)) {
  setWindowTitle(ToQString(kMemoryCaption));
  setWindowIcon(ZereldaIcon());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box_);
  box_->setReadOnly(true);
  box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box_->setFont(BoxFont());
  setFixedSize(kWidth, kHeight);
}

void QtMemoryForm::SetText(TextView text) { SetBoxText(*box_, text); }

SideWindowGeometry QtMemoryForm::Geometry() { return GeometryAgainst(mainWindow_, *this); }

void QtMemoryForm::Place(const WindowRect& frame) { PlaceFrame(*this, mainWindow_, frame); }

void QtMemoryForm::Show() {
  show();
  FocusBack(mainWindow_, inputBox_);
}

void QtMemoryForm::Hide() { hide(); }

}  // namespace zerelda
