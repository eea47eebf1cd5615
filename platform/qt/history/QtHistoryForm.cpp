/*
 * Shows text in a read-only box that fills a resizable top-level window, placed beside the main
 * window, and hands the keyboard back to the input box when shown. SetText replaces the box
 * contents. Geometry and Place measure and move the window against the main window. event keeps
 * the end of the text in view after each show, activation or resize.
 */
#include "qt/history/QtHistoryForm.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

#include "qt/common/QtCommon.h"
#include "qt/common/SideWindow.h"

namespace zerelda {

namespace {

constexpr int kDesignWidth = 440;
constexpr int kDesignHeight = 160;

}  // namespace

QtHistoryForm::QtHistoryForm(QWidget& mainWindow, QWidget& inputBox)
    : QWidget(nullptr, Qt::Window), mainWindow_(mainWindow), inputBox_(inputBox), box_(new QPlainTextEdit(this)) {
  setWindowTitle(ToQString(kHistoryCaption));
  setWindowIcon(ZereldaIcon());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box_);
  box_->setReadOnly(true);
  // The bar stays even for short text, so the width the text wraps to does not change as entries
  // are added.
  box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box_->setFont(BoxFont());
  // Drawn in the system's window-text colour, writing in its window colour.
  QPalette palette = box_->palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Text));
  palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Base));
  box_->setPalette(palette);
  resize(kDesignWidth, kDesignHeight);
}

void QtHistoryForm::SetText(TextView text) { SetBoxText(*box_, text); }

SideWindowGeometry QtHistoryForm::Geometry() { return GeometryAgainst(mainWindow_, *this); }

void QtHistoryForm::Place(const WindowRect& frame) { PlaceFrame(*this, mainWindow_, frame); }

void QtHistoryForm::Show() {
  show();
  // Showing may activate this window, so the keyboard is handed back to the input box after it.
  FocusBack(mainWindow_, inputBox_);
}

void QtHistoryForm::Hide() { hide(); }

bool QtHistoryForm::IsVisible() { return isVisible(); }

// Shown, activated or resized, the box shows the newest entry.
bool QtHistoryForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  const QEvent::Type type = event->type();
  if (type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::Resize) {
    box_->moveCursor(QTextCursor::End);
    box_->ensureCursorVisible();
  }
  return handled;
}

}  // namespace zerelda
