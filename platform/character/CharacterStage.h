// One loaded character on the desktop: her queue, her two windows and the
// timer that wakes only when she is about to look different.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <functional>
#include <string_view>
#include <vector>

#include "character/CharacterActor.h"
#include "character/CharacterPackage.h"
#include "character/CharacterSettings.h"
#include "character/CharacterWindows.h"
#include "text/Text.h"

namespace zerelda {

// What she says aloud; the voice should drop what it is still saying when
// it is given something new.
struct CharacterVoice {
  std::function<void(TextView)> speak;
  std::function<void()> silence;
};

class CharacterStage {
 public:
  CharacterStage(CharacterPackage package, const CharacterOptions& options, CharacterVoice voice,
                 ActorTiming timing, std::function<void(std::string_view)> started);
  ~CharacterStage();
  CharacterStage(const CharacterStage&) = delete;
  CharacterStage& operator=(const CharacterStage&) = delete;

  const CharacterPackage& Package() const { return package_; }
  // Brings the queue up to the present before a request, then draws.
  CharacterActor& Actor();
  // Sets the timer for the next change; after every request.
  void Schedule();
  void Apply(const CharacterOptions& options);
  int Width() const;
  int Height() const;

 private:
  void CatchUp();
  void Sync();
  void Dragged(QPoint corner);
  const QImage& PictureImage(int picture);
  QRect ScreenRect() const;

  CharacterPackage package_;
  CharacterOptions options_;
  CharacterVoice voice_;
  CharacterActor actor_;
  FigureWindow figure_;
  BalloonWindow balloon_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::vector<QImage> pictures_;
};

}  // namespace zerelda
