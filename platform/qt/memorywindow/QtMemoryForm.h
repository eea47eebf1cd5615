// The memory window: the newest part of the memory in a read-only box, in
// a window of a fixed size.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "modules/memorywindow/MemoryView.h"

namespace zerelda {

class QtMemoryForm : public QWidget, public MemoryView {
 public:
  // Placed against `mainWindow`; showing it gives the focus back to
  // `inputBox`.
  QtMemoryForm(QWidget& mainWindow, QWidget& inputBox);

  void SetText(TextView text) override;
  SideWindowGeometry Geometry() override;
  void Place(const WindowRect& frame) override;
  void Show() override;
  void Hide() override;

  // For the tests.
  QPlainTextEdit* Box() { return box_; }

 private:
  QWidget& mainWindow_;
  QWidget& inputBox_;
  QPlainTextEdit* box_;
};

}  // namespace zerelda
