/*
 * Builds the tuning dialog: three sliders for rate, pitch and volume that count in hundredths of
 * the ranges VoiceTuning holds. Load turns a tuning into slider positions and Chosen turns the
 * positions back into a tuning. OK passes Chosen to the apply callback and then closes, so Cancel
 * closes without calling it.
 */
#include "qt/speaker/VoiceOptionsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace zerelda {

namespace {

// Sliders count in hundredths of Qt's ranges.
constexpr int kSteps = 100;

QSlider* NewSlider(int minimum, int maximum, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(minimum, maximum);
  slider->setTickPosition(QSlider::TicksBelow);
  // A tick every 25 steps marks each quarter of the range, and a page step moves the slider by a
  // tenth.
  slider->setTickInterval(kSteps / 4);
  slider->setPageStep(kSteps / 10);
  slider->setMinimumWidth(200);
  return slider;
}

// Rounds to the nearest step. For example, a rate of 0.237 becomes 24 steps, which reads back as
// 0.24, so a value loaded and then confirmed can move by up to half a hundredth.
int ToSteps(double value) { return static_cast<int>(std::lround(value * kSteps)); }
double FromSteps(int steps) { return static_cast<double>(steps) / kSteps; }

}  // namespace

VoiceOptionsDialog::VoiceOptionsDialog(QWidget* owner, std::function<void(const VoiceTuning&)> apply)
    : QDialog(owner), apply_(std::move(apply)) {
  setWindowTitle(QStringLiteral("Test"));
  rate_ = NewSlider(-kSteps, kSteps, this);
  pitch_ = NewSlider(-kSteps, kSteps, this);
  // Volume has no negative half, so its slider runs from 0 to 100 steps while rate and pitch run
  // from -100 to 100.
  volume_ = NewSlider(0, kSteps, this);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Rate:"), rate_);
  form->addRow(QStringLiteral("&Pitch:"), pitch_);
  form->addRow(QStringLiteral("&Volume:"), volume_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void VoiceOptionsDialog::Load(const VoiceTuning& tuning) {
  rate_->setValue(ToSteps(tuning.rate));
  pitch_->setValue(ToSteps(tuning.pitch));
  volume_->setValue(ToSteps(tuning.volume));
}

VoiceTuning VoiceOptionsDialog::Chosen() const {
  return {FromSteps(rate_->value()), FromSteps(pitch_->value()), FromSteps(volume_->value())};
}

void VoiceOptionsDialog::accept() {
  // With no callback, OK only closes the dialog.
  if (apply_) apply_(Chosen());
  QDialog::accept();
}

}  // namespace zerelda
