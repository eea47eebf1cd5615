// The "Speech Engines:" window: one list box of the installed voices, not
// modal, that hands the keyboard back to the main window when it is shown.
#pragma once

#include <QPointer>
#include <QWidget>

#include "modules/speaker/VoicePort.h"

class QListWidget;

namespace zerelda {

class QtEngineList : public QWidget, public EngineListView {
 public:
  // `focusTarget` takes the keyboard focus whenever the list is shown:
  // the main window's input box.
  explicit QtEngineList(QWidget* focusTarget = nullptr, QWidget* parent = nullptr);

  void SetFocusTarget(QWidget* focusTarget) { focusTarget_ = focusTarget; }

  void SetEntries(const std::vector<Text>& entries) override;
  void Show() override;
  void Hide() override;
  bool IsVisible() override;
  // Against the window of the focus target.
  SideWindowGeometry Geometry() override;
  void MoveTo(int left, int top) override;

  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
  QPointer<QWidget> focusTarget_;
};

}  // namespace zerelda
