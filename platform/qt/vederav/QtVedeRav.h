// The Vede Rav window: the word columns side by side, the composition line
// and the "Talk" and "Oops" buttons.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "modules/vederav/EasyInput.h"

namespace zerelda {

// A column of words, one a line. The release of a mouse button over it
// reports the caret as the column's own text counts it, where every line
// ends in CR LF and the box's lines in one character each.
class WordColumn : public QPlainTextEdit {
 public:
  explicit WordColumn(QWidget* parent);
  void SetColumnText(TextView text);
  std::size_t CaretInColumnText() const;
  std::function<void(std::size_t caret)> released;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class QtVedeRav : public QWidget, public EasyInputView {
 public:
  QtVedeRav();

  void Attach(EasyInput& pad) override { pad_ = &pad; }
  void Show() override;
  void Hide() override;
  bool IsVisible() override;
  void ShowNouns(TextView nouns) override;
  void ShowComposition(TextView line) override;

  // For the tests.
  WordColumn* Column(std::size_t k) { return columns_[k]; }
  QLineEdit* CompositionLine() { return composition_; }
  QPushButton* TalkButton() { return talk_; }
  QPushButton* OopsButton() { return oops_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EasyInput* pad_ = nullptr;
  std::array<WordColumn*, kPadColumnCount> columns_{};
  QLineEdit* composition_;
  QPushButton* talk_;
  QPushButton* oops_;
};

}  // namespace zerelda
