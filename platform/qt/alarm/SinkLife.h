// The end of a QAudioSink's life, shared by everything that plays PCM: the
// alarm clock's sounds and the flite voice.
#pragma once

#include <QPointer>
#include <QtGlobal>
#include <functional>

class QAudioSink;

namespace zerelda {

// Once the sink has handed the last of `soundUs` of sound to the server
// and the server has played it, the sink is closed, so that an ended sound
// holds no stream open, and `ended` is called. A sink that stops with an
// error ends at once. Nothing is called once the sink is gone.
void CloseWhenPlayedOut(QAudioSink* sink, qint64 soundUs, std::function<void()> ended = {});

// Stops the sink, whatever it is doing, and deletes it later from the
// event loop: Qt's PulseAudio sink runs pending events as it is destroyed,
// and must not do so in the middle of the caller's tick or of one of its
// own signals.
void StopAndRelease(QPointer<QAudioSink>& sink);

}  // namespace zerelda
