// The sound player heard for real: a PulseAudio daemon of the test's own,
// with a null sink whose monitor is recorded with parec while the player
// plays. Run with --without-sound-server, it checks that the player stays
// quiet and harmless when there is no sound server at all.
#include "qt/alarm/QtSoundPlayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/prctl.h>

#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "qt/alarm/WaveLayout.h"
#include "qt/common/QtCommon.h"

namespace zerelda {
namespace {

// The null sink, the silence stream, parec and the test tones all use this one rate, so recorded
// samples line up with generated ones.
constexpr int kRecordRate = 22050;
constexpr const char* kSink = "alarm_test_sink";

// The daemon and the recorders end with the test, even a test killed.
void EndWithTheTest(QProcess& process) {
  // The modifier runs in the child before the program starts, asking the kernel to send it SIGTERM
  // when its parent dies.
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// A local event loop rather than a sleep, so timers, queued signals and process I/O keep being
// handled during the wait.
void Wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Writes the lowest byte first, for `bytes` bytes. For example, 22050 (0x5622) with 4 bytes gives
// 0x22, 0x56, 0, 0.
std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

using Chunk = std::pair<std::string, std::string>;

// A RIFF WAVE file of the given chunks, each padded to an even length.
std::string Riff(const std::vector<Chunk>& chunks) {
  // Each chunk is its id, its unpadded size and its data, plus a zero pad byte when the size is
  // odd. The RIFF size counts everything after itself, "WAVE" included. A 16-byte format chunk
  // plus 100 bytes of data gives a body of 4 + 24 + 108 = 136, with the data starting at offset
  // 44.
  std::string body = "WAVE";
  for (const auto& [id, data] : chunks) {
    body += id + LittleEndian(static_cast<std::uint32_t>(data.size()), 4) + data;
    if (data.size() % 2) body += '\0';
  }
  return "RIFF" + LittleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string Fmt(int tag, int channels, int rate, int bits, int blockAlign = -1) {
  // The default block alignment is a whole frame: for 1 channel at 16 bits, 2 bytes, making the
  // byte rate 44100 at 22050 Hz.
  if (blockAlign < 0) blockAlign = channels * bits / 8;
  return LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
         LittleEndian(rate * blockAlign, 4) + LittleEndian(blockAlign, 2) + LittleEndian(bits, 2);
}

std::string Extensible(int subTag, int channels, int rate, int bits) {
  // The format body grows by an extension size of 22, the valid bits, a channel mask and a 16-byte
  // sub-format: its first two bytes are the given tag and the fixed 14 bytes fill the rest. That
  // makes 40 bytes in all, a 48-byte chunk with its header.
  return Fmt(0xFFFE, channels, rate, bits) + LittleEndian(22, 2) + LittleEndian(bits, 2) + LittleEndian(3, 4) +
         LittleEndian(subTag, 2) + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

std::optional<WaveLayout> LayoutOfBytes(const std::string& file) {
  return ReadWaveLayout(
      [&file](std::uint64_t offset, std::size_t count) {
        // A read starting at or past the end returns nothing, and substr trims a read that runs
        // over the end, so a truncated file yields short reads.
        return offset >= file.size() ? std::string() : file.substr(offset, count);
      },
      file.size());
}

TEST(WaveLayout, FindsTheSoundOrRefusesTheFile) {
  struct Case {
    const char* name;
    std::string file;
    std::optional<WaveLayout> layout;
  };
  const std::string hundred(100, 'x');
  // Expected offsets trace the chunk sizes. With other chunks present the data starts at 8 + 4 +
  // (8 + 26) + (8 + 16) + (8 + 3 + 1 pad) + 8 = 90. Extensible stereo float has 8-byte frames, so
  // 100 bytes keep 96. The cut-short file has 103 data bytes of 4-byte frames, keeping 100.
  // Replacing offset 16 overwrites the first chunk's size field.
  const std::string mono16 = Fmt(1, 1, 22050, 16);
  const Case cases[] = {
      {"16-bit mono", Riff({{"fmt ", mono16}, {"data", hundred}}), WaveLayout{1, 22050, WaveSample::Int16, 44, 100}},
      {"other chunks, odd ones padded, are passed over",
       Riff({{"LIST", std::string(26, 'i')}, {"fmt ", mono16}, {"junk", "abc"}, {"data", hundred}, {"LIST", "zz"}}),
       WaveLayout{1, 22050, WaveSample::Int16, 8 + 4 + 34 + 24 + 12 + 8, 100}},
      {"extensible float stereo", Riff({{"fmt ", Extensible(3, 2, 48000, 32)}, {"data", hundred}}),
       WaveLayout{2, 48000, WaveSample::Float32, 12 + 48 + 8, 96}},
      {"8-bit and 32-bit PCM", Riff({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", "ab"}}),
       WaveLayout{1, 8000, WaveSample::UInt8, 44, 2}},
      {"32-bit extensible PCM", Riff({{"fmt ", Extensible(1, 1, 44100, 32)}, {"data", hundred}}),
       WaveLayout{1, 44100, WaveSample::Int32, 12 + 48 + 8, 100}},
      {"a file cut short keeps its whole frames",
       Riff({{"fmt ", Fmt(1, 2, 44100, 16)}, {"data", std::string(1000, 'x')}}).substr(0, 44 + 103),
       WaveLayout{2, 44100, WaveSample::Int16, 44, 100}},
      {"24-bit PCM", Riff({{"fmt ", Fmt(1, 1, 44100, 24)}, {"data", hundred}}), std::nullopt},
      {"compressed (ADPCM)", Riff({{"fmt ", Fmt(2, 1, 22050, 4, 256)}, {"data", hundred}}), std::nullopt},
      {"data before its format", Riff({{"data", hundred}, {"fmt ", mono16}}), std::nullopt},
      {"no data chunk", Riff({{"fmt ", mono16}}), std::nullopt},
      {"no data in it", Riff({{"fmt ", mono16}, {"data", ""}}), std::nullopt},
      {"a frame size that does not add up", Riff({{"fmt ", Fmt(1, 2, 22050, 16, 2)}, {"data", hundred}}), std::nullopt},
      {"no channels", Riff({{"fmt ", Fmt(1, 0, 22050, 16)}, {"data", hundred}}), std::nullopt},
      {"nine channels", Riff({{"fmt ", Fmt(1, 9, 22050, 16)}, {"data", std::string(180, 'x')}}), std::nullopt},
      {"no sample rate", Riff({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", hundred}}), std::nullopt},
      {"a format chunk too short", Riff({{"fmt ", mono16.substr(0, 14)}, {"data", hundred}}), std::nullopt},
      {"not RIFF", "RIFX" + Riff({{"fmt ", mono16}, {"data", hundred}}).substr(4), std::nullopt},
      {"not WAVE", Riff({{"fmt ", mono16}, {"data", hundred}}).replace(8, 4, "AVI "), std::nullopt},
      {"a header cut short", Riff({{"fmt ", mono16}, {"data", hundred}}).substr(0, 30), std::nullopt},
      {"a chunk that claims to run past the end",
       Riff({{"junk", ""}, {"fmt ", mono16}, {"data", hundred}}).replace(16, 4, "\xFF\xFF\xFF\xFF"), std::nullopt},
      {"nothing at all", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayoutOfBytes(c.file), c.layout);
  }
}

// The daemon lives in a folder of its own, so it needs no session and runs
// as root too; it goes when the tests end.
class PulseSession {
 public:
  // The search for the four tools returns false if any is missing. Pointing HOME and the runtime,
  // config and state paths at the temporary folder gives the daemon its own setup, and removing
  // PULSE_SERVER keeps it from any outside server.
  bool Start() {
    if (!folder_.isValid()) return false;
    for (const char* program : {"pulseaudio", "parec", "pacat", "pactl"}) {
      if (QStandardPaths::findExecutable(program).isEmpty()) return false;
    }
    const QString dir = folder_.path();
    server_ = "unix:" + dir + "/native";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"}) {
      environment.insert(name, dir);
    }
    environment.remove("PULSE_SERVER");
    daemon_.setProcessEnvironment(environment);
    EndWithTheTest(daemon_);
    daemon_.setStandardOutputFile(dir + "/pulseaudio.log");
    daemon_.setStandardErrorFile(dir + "/pulseaudio.log");
    // The daemon serves a native socket in the folder with anonymous access, plus a null sink at
    // the record rate.
    daemon_.start("pulseaudio",
                  {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                   "--load=module-native-protocol-unix socket=" + dir + "/native auth-anonymous=1",
                   QString("--load=module-null-sink sink_name=") + kSink + " rate=" + QString::number(kRecordRate)});
    if (!daemon_.waitForStarted(5000)) return false;
    // The daemon counts as up once pactl info succeeds, with up to 100 tries 100 ms apart. Only
    // then are PULSE_SERVER and XDG_RUNTIME_DIR set in this process, so the player under test
    // connects to this daemon.
    for (int tries = 0; tries < 100; ++tries) {
      QProcess info;
      info.start("pactl", {"-s", server_, "info"});
      if (info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0) {
        qputenv("PULSE_SERVER", server_.toUtf8());
        qputenv("XDG_RUNTIME_DIR", dir.toUtf8());
        return KeepLatencyLow();
      }
      Wait(100);
    }
    return false;
  }

  // The silence stream is stopped before the daemon it plays into. Each process is killed if it
  // has not ended within 5 s of being asked to terminate.
  ~PulseSession() {
    for (QProcess* process : {&silence_, &daemon_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(5000)) process->kill();
      process->waitForFinished(2000);
    }
  }

  const QString& Server() const { return server_; }
  QString Folder() const { return folder_.path(); }

 private:
  // Left to itself the null sink renders in blocks of up to two seconds, and
  // a new stream waits for the block under way; a stream of silence that
  // asks for 20 ms keeps it quick, as a sound card is.
  bool KeepLatencyLow() {
    // /dev/zero feeds pacat endless zero samples, so the sink always has a running stream.
    silence_.setStandardInputFile("/dev/zero");
    EndWithTheTest(silence_);
    silence_.start("pacat", {"-s", server_, "-d", kSink, "--playback", "--raw", "--format=s16le", "--channels=1",
                             "--rate=" + QString::number(kRecordRate), "--latency-msec=20"});
    if (!silence_.waitForStarted(5000)) return false;
    // The half second lets pacat connect. A pacat that has already exited means no low-latency
    // stream, and Start fails.
    Wait(500);
    return silence_.state() == QProcess::Running;
  }

  QTemporaryDir folder_;
  QProcess daemon_;
  QProcess silence_;
  QString server_;
};

// Stays null when no daemon could be started, so server tests skip. withoutServer is set from the
// command line in main.
PulseSession* session = nullptr;
bool withoutServer = false;

// What reached the sink while it was recorded, 16-bit mono at our rate.
// With the stream of silence the monitor never pauses, so the recording has
// begun once its file grows, and parec's last moments, which it may not
// write out, are silence too.
class SinkRecording {
 public:
  // The wait lasts until the file holds kRecordRate / 5 = 4410 bytes (about 0.1 s of 16-bit mono),
  // giving up after 100 tries of 50 ms.
  explicit SinkRecording(const QString& file) : file_(file) {
    parec_.setStandardOutputFile(file_);
    EndWithTheTest(parec_);
    parec_.start("parec", {"-s", session->Server(), "-d", QString(kSink) + ".monitor", "--raw", "--format=s16le",
                           "--channels=1", "--rate=" + QString::number(kRecordRate), "--latency-msec=20"});
    parec_.waitForStarted(5000);
    for (int tries = 0; tries < 100 && QFileInfo(file_).size() < kRecordRate / 5; ++tries) Wait(50);
  }

  // One second of extra recording catches the end of a sound before parec is stopped. The bytes
  // are read as 16-bit samples, with an odd trailing byte dropped, and the file is removed so the
  // next case starts fresh. The result is empty if the file cannot be opened.
  std::vector<std::int16_t> Stop() {
    Wait(1000);
    parec_.terminate();
    parec_.waitForFinished(5000);
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    file.remove();
    return samples;
  }

 private:
  QString file_;
  QProcess parec_;
};

// Seconds of sound, counted in 20 ms windows louder than -40 dBFS.
double SecondsOfSound(const std::vector<std::int16_t>& samples) {
  // The window is 22050 / 50 = 441 samples. A window counts as loud when its RMS exceeds 327.68,
  // and a trailing partial window is ignored. About 0.85 s of sound gives some 42 loud windows, so
  // 0.84 s.
  const std::size_t window = kRecordRate / 50;
  int loud = 0;
  for (std::size_t start = 0; start + window <= samples.size(); start += window) {
    double sum = 0;
    for (std::size_t i = start; i < start + window; ++i) sum += double(samples[i]) * samples[i];
    if (std::sqrt(sum / window) > 0.01 * 32768) ++loud;
  }
  return loud * 0.02;
}

// A 440 Hz tone of `seconds`, in a file whose header claims `claimed`.
std::string Tone(double seconds, double claimed) {
  std::string data;
  const int frames = static_cast<int>(seconds * kRecordRate);
  // Amplitude 12000 stays well inside the 16-bit range. The signed sample is cast to unsigned only
  // to write its bit pattern.
  for (int i = 0; i < frames; ++i) {
    data += LittleEndian(static_cast<std::uint16_t>(static_cast<std::int16_t>(
                             12000 * std::sin(2 * 3.14159265358979 * 440 * i / kRecordRate))),
                         2);
  }
  std::string file = Riff({{"fmt ", Fmt(1, 1, kRecordRate, 16)}, {"data", data}});
  // Offset 40 is the data size field in this 44-byte header, so the header can claim more than it
  // holds. Tone(0.3, 1.0) carries 6615 frames but claims 22050 × 2 bytes.
  return file.replace(40, 4, LittleEndian(static_cast<std::uint32_t>(claimed * kRecordRate * 2), 4));
}

class QtSoundPlayerTest : public ::testing::Test {
 protected:
  // Both skips come before any file work. The player reads from the temporary folder, so the stock
  // sounds are copied there next to two made-up files.
  void SetUp() override {
    if (withoutServer) GTEST_SKIP() << "run without a sound server";
    if (!session) GTEST_SKIP() << "no PulseAudio daemon could be started";
    ASSERT_TRUE(folder_.isValid());
    for (const char* name : {"siren.wav", "cuckoo.wav"}) {
      ASSERT_TRUE(QFile::copy(QString(ZERELDA_DEFAULTS_DIR) + "/" + name, folder_.filePath(name))) << name;
    }
    // The explicit length keeps the zero bytes embedded in the literal.
    Write("broken.wav", std::string("RIFF\x10\0\0\0WAVEfmt this is no sound at all", 40));
    Write("short.wav", Tone(0.3, 1.0));
  }
  void Write(const char* name, const std::string& bytes) {
    QFile file(folder_.filePath(name));
    // A file that cannot be opened fails the test at once.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  QTemporaryDir folder_;
};

TEST_F(QtSoundPlayerTest, PlaysOneSoundAtATime) {
  struct Step {
    const char* file;
    int waitAfterMs;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double leastSeconds;
    double mostSeconds;
  };
  // The siren lasts 2.5 s; the cuckoo about 1 s, some 0.85 s of it sound.
  const Case cases[] = {
      {"the cuckoo reaches the sink", {{"cuckoo.wav", 2000}}, 0.7, 1.1},
      {"the cuckoo cuts the siren off", {{"siren.wav", 600}, {"cuckoo.wav", 2500}}, 1.2, 1.9},
      {"a missing file plays nothing", {{"nothing.wav", 1500}}, 0, 0},
      {"a file that is no sound plays nothing, and the next one plays",
       {{"broken.wav", 1000}, {"cuckoo.wav", 2000}}, 0.7, 1.1},
      {"a missing file stops the siren too", {{"siren.wav", 600}, {"nothing.wav", 2500}}, 0.3, 0.9},
      {"a file cut short plays what it has", {{"short.wav", 1500}, {"cuckoo.wav", 2000}}, 0.9, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Recording starts before the player exists, so the first sound is caught from its start.
    SinkRecording recording(session->Folder() + "/recording.raw");
    {
      // The player lives in its own block and is destroyed before the recording stops.
      QtSoundPlayer player(folder_.path().toStdString());
      for (const Step& step : c.steps) {
        QElapsedTimer call;
        call.start();
        player.Play(step.file);
        // Asynchronous: the call returns long before the sound could end.
        EXPECT_LT(call.elapsed(), 300) << step.file;
        Wait(step.waitAfterMs);
      }
    }
    const double seconds = SecondsOfSound(recording.Stop());
    EXPECT_GE(seconds, c.leastSeconds);
    EXPECT_LE(seconds, c.mostSeconds);
  }
}

TEST_F(QtSoundPlayerTest, SurvivesAStormOfPlays) {
  // Fifty plays cycle through five files. Play 49 (49 % 5 = 4) is the cuckoo, which is last. A 10
  // ms pause follows every third play, and the 2.5 s wait lets the cuckoo finish.
  SinkRecording recording(session->Folder() + "/storm.raw");
  QtSoundPlayer player(folder_.path().toStdString());
  const char* files[] = {"siren.wav", "nothing.wav", "broken.wav", "short.wav", "cuckoo.wav"};
  for (int i = 0; i < 50; ++i) {
    player.Play(files[i % 5]);
    if (i % 3 == 0) Wait(10);
  }
  Wait(2500);
  // The last Play was the cuckoo, heard alone once the storm had passed.
  const double seconds = SecondsOfSound(recording.Stop());
  EXPECT_GE(seconds, 0.7);
  EXPECT_LE(seconds, 1.4);
}

// Streams playing into the test's sink, the stream of silence included.
int PlayingStreams() {
  QProcess list;
  // Prints one line per stream. A -1 means pactl did not finish within 2 s.
  list.start("pactl", {"-s", session->Server(), "list", "short", "sink-inputs"});
  if (!list.waitForFinished(2000)) return -1;
  return static_cast<int>(list.readAllStandardOutput().trimmed().split('\n').size());
}

TEST_F(QtSoundPlayerTest, AnEndedSoundHoldsNoStream) {
  // At 300 ms the cuckoo plays beside the silence stream, making two. By 2.8 s it has ended and
  // its stream is gone, leaving one.
  QtSoundPlayer player(folder_.path().toStdString());
  player.Play("cuckoo.wav");
  Wait(300);
  EXPECT_EQ(PlayingStreams(), 2);
  Wait(2500);
  EXPECT_EQ(PlayingStreams(), 1);
}

TEST(QtSoundPlayerWithoutServer, StaysQuietAndReturnsAtOnce) {
  // Each Play must return within a second even though no server answers, the last file name
  // included, which does not exist.
  if (!withoutServer) GTEST_SKIP() << "run with --without-sound-server";
  QtSoundPlayer player(ZERELDA_DEFAULTS_DIR);
  for (const char* file : {"siren.wav", "cuckoo.wav", "nothing.wav", "bell.wav"}) {
    QElapsedTimer call;
    call.start();
    player.Play(file);
    EXPECT_LT(call.elapsed(), 1000) << file;
    Wait(200);
  }
}

}  // namespace
}  // namespace zerelda

int main(int argc, char** argv) {
  // The media backend is chosen before the application object is created.
  zerelda::ChooseMediaBackend();
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed the flags it recognises, so only this program's own flag is
  // looked for.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--without-sound-server") == 0) zerelda::withoutServer = true;
  }
  std::unique_ptr<zerelda::PulseSession> pulse;
  QTemporaryDir nowhere;
  if (zerelda::withoutServer) {
    // The server address names a socket in an empty temporary folder, and the runtime path points
    // there too, so no sound server can be reached. `nowhere` lives until main returns.
    qputenv("PULSE_SERVER", ("unix:" + nowhere.path() + "/no-server").toUtf8());
    qputenv("XDG_RUNTIME_DIR", nowhere.path().toUtf8());
  } else {
    pulse = std::make_unique<zerelda::PulseSession>();
    // If the daemon fails to start, `session` stays null and each server test skips.
    if (pulse->Start()) zerelda::session = pulse.get();
  }
  const int result = RUN_ALL_TESTS();
  // Tests are done with the session, so the pointer is cleared before the daemon is shut down with
  // it.
  zerelda::session = nullptr;
  pulse.reset();
  return result;
}
