/*
 * Small helpers for the splash, about and help windows: version labels, when a splash click
 * closes, the help file's text and the progress bar's pixel geometry.
 */
#include "modules/window/StartWindows.h"

#include <algorithm>
#include <cmath>

#include "core/Ports.h"

namespace zerelda {

Text SplashVersionLabel(TextView version) { return U"V" + Text(version); }

Text AboutVersionLabel(TextView version) { return U"Version " + Text(version); }

bool SplashClickCloses(TextView status) { return status != kSplashStartingStatus; }

Text HelpText(FileStore& files) {
  const auto bytes = files.Read(kHelpFileName);
  if (!bytes) return {};
  return DecodeFileText(*bytes);
}

int ProgressBarGeometry::Filled(double fraction) const {
  // A zero, negative or NaN fraction fills nothing, since NaN fails every comparison.
  if (!(fraction > 0)) return 0;
  if (fraction >= 1) return width;
  return static_cast<int>(std::lround(fraction * width));
}

ProgressBarGeometry ProgressBarBelow(int lineLeft, int lineBottom, int lineWidth, double twipsPerPixel) {
  // At 15 twips per pixel, 10 twips rounds to 1 pixel and 750 twips to 50.
  const auto pixels = [&](double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); };
  ProgressBarGeometry bar;
  bar.left = lineLeft + pixels(10);
  bar.top = lineBottom;
  bar.width = std::max(0, lineWidth - pixels(750));
  bar.height = std::max(2, pixels(8));
  return bar;
}

}  // namespace zerelda
