// What every window of the desktop shares: texts in Qt's form, the fonts,
// the program's icon, and placing a window on the screen.
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

#include "text/Text.h"

class QWidget;

namespace zerelda {

inline QString ToQString(TextView text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}
inline Text FromQString(const QString& text) { return text.toStdU32String(); }

// The fonts of the windows: the named ones where installed, else the
// desktop's sans serif at the same sizes.
QFont WindowFont(double points);
// The program's own icon, drawn rather than loaded.
QIcon ZereldaIcon();

// Puts a window in the middle of the screen it is on.
void CentreOnScreen(QWidget& window);

// Qt 6.4 on Linux starts with its GStreamer media backend, which crashes
// the program at the first sound when GStreamer's own plugins are not
// installed; the FFmpeg backend talks to PulseAudio by itself. Called once,
// first thing, before anything uses Qt Multimedia (the alarm clock's
// sounds, the voice); a backend chosen with QT_MEDIA_BACKEND is kept.
void ChooseMediaBackend();

}  // namespace zerelda
