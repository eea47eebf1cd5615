/*
 * Ties one CharacterActor to its two windows. It advances the actor by real elapsed time, draws
 * the actor's current state, and sets a single-shot timer for the actor's next change. Every entry
 * point runs CatchUp before it acts and Schedule after, so the actor never acts on stale time.
 * Rendered pictures are cached per index at the current size and thrown away when the size
 * changes.
 */
#include "character/CharacterStage.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace zerelda {

namespace {

// After a long pause (a suspended machine, a blocked event loop) she picks
// up where she was rather than racing through what she missed.
constexpr qint64 kLongestStep = 1000;

// Line breaks of either kind break the balloon's lines.
QString BalloonText(TextView text) {
  // Converts the UCS-4 code points into a QString. CRLF is replaced before lone CR, so that a CRLF
  // pair becomes a single line break rather than two.
  QString shown = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  return shown;
}

}  // namespace

CharacterStage::CharacterStage(CharacterPackage package, const CharacterOptions& options, CharacterVoice voice,
                               ActorTiming timing, std::function<void(std::string_view)> started)
    : package_(std::move(package)),
      options_(options),
      voice_(std::move(voice)),
      actor_(package_,
             ActorHooks{[this](TextView text) {
                          // These hooks read options_ each time they are called, so turning the
                          // voice off with Apply affects later speech at once.
                          if (options_.voice && voice_.speak) voice_.speak(text);
                        },
                        [this] {
                          if (options_.voice && voice_.silence) voice_.silence();
                        },
                        std::move(started)},
             timing),
      figure_(WindowsNeedShape()),
      balloon_(WindowsNeedShape()),
      pictures_(package_.pictures.size()) {
  timer_.setSingleShot(true);
  // Each timeout brings the actor up to date and then arms the timer for the next change.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    CatchUp();
    Schedule();
  });
  figure_.dragged = [this](QPoint corner) { Dragged(corner); };
  clock_.start();
}

// Unloading her in the middle of a speech silences the voice too.
CharacterStage::~CharacterStage() { actor_.Stop(); }

CharacterActor& CharacterStage::Actor() {
  CatchUp();
  return actor_;
}

void CharacterStage::CatchUp() {
  // restart returns the time since the last call and resets the clock. For example, after 5000 ms
  // asleep the actor advances by only 1000 ms.
  actor_.Advance(static_cast<int>(std::min(clock_.restart(), kLongestStep)));
  Sync();
}

void CharacterStage::Schedule() {
  Sync();
  const int next = actor_.NextChange();
  // A negative result means nothing will change on its own, so no timer is needed.
  if (next < 0) {
    timer_.stop();
    return;
  }
  timer_.start(next);
}

void CharacterStage::Sync() {
  if (!actor_.Visible()) {
    figure_.hide();
    balloon_.hide();
    return;
  }
  // When the cached image is unchanged, the same QImage is passed, and SetPicture skips the redraw
  // by comparing cache keys.
  figure_.SetPicture(PictureImage(actor_.Picture()));
  const QPoint corner(actor_.Left(), actor_.Top());
  if (figure_.pos() != corner) figure_.move(corner);
  if (!figure_.isVisible()) figure_.show();
  const Text& speech = actor_.SpeechText();
  if (!options_.balloon || speech.empty()) {
    balloon_.hide();
    return;
  }
  balloon_.Present(BalloonText(speech), BalloonText(actor_.Balloon()), QRect(corner, figure_.size()), ScreenRect());
}

void CharacterStage::Dragged(QPoint corner) {
  CatchUp();
  actor_.SetPosition(corner.x(), corner.y());
  Schedule();
}

const QImage& CharacterStage::PictureImage(int picture) {
  // The picture index comes from the actor and is not range-checked here.
  QImage& image = pictures_[static_cast<std::size_t>(picture)];
  if (image.isNull()) {
    image = RenderPicture(package_, package_.pictures[static_cast<std::size_t>(picture)], options_.size);
  }
  return image;
}

QRect CharacterStage::ScreenRect() const {
  const QScreen* screen = QGuiApplication::screenAt(figure_.geometry().center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  // With no screen at all, a 1x1 rectangle keeps the balloon's arithmetic well-defined.
  return screen ? screen->geometry() : QRect(0, 0, 1, 1);
}

void CharacterStage::Apply(const CharacterOptions& options) {
  CatchUp();
  // The old size must be read before options_ changes, so the position can be corrected after the
  // change.
  const int oldWidth = Width();
  const int oldHeight = Height();
  const bool resized = options.size != options_.size;
  options_ = options;
  if (resized) {
    // Clearing the cache makes every picture render again at the new size.
    std::fill(pictures_.begin(), pictures_.end(), QImage());
    // She grows and shrinks about her feet, so that she stays on the ground.
    actor_.SetPosition(actor_.Left() + (oldWidth - Width()) / 2, actor_.Top() + oldHeight - Height());
  }
  Schedule();
}

// For example, a width of 120 at 75% gives 90. A result of zero is raised to 1 so that the windows
// never have an empty size.
int CharacterStage::Width() const { return std::max(1, qRound(package_.width * options_.size / 100.0)); }
int CharacterStage::Height() const { return std::max(1, qRound(package_.height * options_.size / 100.0)); }

}  // namespace zerelda
