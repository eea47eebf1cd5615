// The history window: the record of the bot's replies in a read-only box
// that fills the window, the newest entry in view.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "modules/history/HistoryView.h"

namespace zerelda {

class QtHistoryForm : public QWidget, public HistoryView {
 public:
  // Placed against `mainWindow`; showing it gives the focus back to
  // `inputBox`.
  QtHistoryForm(QWidget& mainWindow, QWidget& inputBox);

  void SetText(TextView text) override;
  SideWindowGeometry Geometry() override;
  void Place(const WindowRect& frame) override;
  void Show() override;
  void Hide() override;
  bool IsVisible() override;

  // For the tests.
  QPlainTextEdit* Box() { return box_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QWidget& mainWindow_;
  QWidget& inputBox_;
  QPlainTextEdit* box_;
};

}  // namespace zerelda
