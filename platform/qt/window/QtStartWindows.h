// The splash window of the start-up, the about box and the help window.
#pragma once

#include <QDialog>
#include <QWidget>

#include "core/Ports.h"
#include "modules/window/StartWindows.h"

class QLabel;
class QPlainTextEdit;

namespace zerelda {

class SplashWindow : public QWidget, public Splash {
 public:
  explicit SplashWindow(TextView version);

  void Show() override;
  void Close() override;
  bool IsShown() override;
  void SetStatus(TextView status) override;
  void SetProgress(double fraction) override;
  void EraseProgress() override;

  Text Status() const { return status_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect StatusRect() const;
  ProgressBarGeometry Bar() const;

  Text version_;
  Text status_;
  bool progressShown_ = false;
  int filled_ = -1;
};

class AboutBox : public QDialog {
 public:
  AboutBox(TextView version, QWidget* parent);
  QLabel* VersionLabel() { return version_; }

 private:
  QLabel* version_;
};

// The heading of the help window, drawn twice: a shadow a few twips off in
// another colour, then the heading itself.
class ShadowHeading : public QWidget {
 public:
  ShadowHeading(const QString& text, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

class HelpWindow : public QDialog {
 public:
  // Loads Readme.txt from the program folder as it is created.
  HelpWindow(FileStore& files, QWidget* parent);
  QPlainTextEdit* TextBox() { return text_; }

 private:
  QPlainTextEdit* text_;
};

}  // namespace zerelda
