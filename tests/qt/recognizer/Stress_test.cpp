/*
 * Repeatedly builds a Flite voice and a QtDictation together, has the voice speak while dictation
 * is created and switched on, and pumps the event loop between steps, so that both are torn down
 * each round. The round count and each pause in milliseconds come from environment variables that
 * read as 0 when unset, so by default the test runs no rounds. STRESS_NODICT leaves dictation
 * uncreated, and STRESS_STOPFIRST speaks empty text and waits 300 ms before the round's objects
 * are destroyed.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include "qt/recognizer/QtDictation.h"
#include "qt/speaker/QtVoice.h"
namespace zerelda {
namespace {
// Unlike a wait with a condition, this always runs the full time. An argument of 0 returns at
// once.
void Idle(int ms) { QElapsedTimer t; t.start(); while (t.elapsed() < ms) { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); QThread::msleep(2);} }
TEST(Stress, VoiceAndDictationTogether) {
  int rounds = qEnvironmentVariableIntValue("STRESS_ROUNDS");
  for (int r = 0; r < rounds; ++r) {
    QtVoiceEngines engines;
    auto voice = engines.CreateFlite();
    ASSERT_TRUE(voice);
    const bool dict = !qEnvironmentVariableIsSet("STRESS_NODICT");
    QtDictation dictation;
    if (dict) ASSERT_TRUE(dictation.Create());
    Idle(qEnvironmentVariableIntValue("STRESS_PRE"));
    voice->Speak(U"Speech engine activated.");
    if (dict) ASSERT_TRUE(dictation.SetDictation(true));
    Idle(qEnvironmentVariableIntValue("STRESS_MID"));
    voice->Speak(U"Preparing to shutdown...");
    Idle(qEnvironmentVariableIntValue("STRESS_END"));
    if (qEnvironmentVariableIsSet("STRESS_STOPFIRST")) { voice->Speak(U""); Idle(300); }
  }
}
}  // namespace
}  // namespace zerelda
