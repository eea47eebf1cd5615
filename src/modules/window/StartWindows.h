// The small windows around the main window: the splash window of the
// start-up, the about box and the help window.
#pragma once

#include "text/Text.h"

namespace zerelda {

class FileStore;

inline constexpr TextView kSplashStartingStatus = U"Initializing, please wait...";
inline constexpr TextView kAboutCaption = U"About...";
inline constexpr TextView kAboutOk = U"OK";
inline constexpr TextView kHelpCaption = U"Zerelda 3.0 Help";
inline constexpr TextView kHelpHeading = U"Zerelda 3.0 - Artificial Intelligence Program";
inline constexpr const char* kHelpFileName = "Readme.txt";

// "V3.0" on the splash, "Version 3.0" in the about box.
Text SplashVersionLabel(TextView version);
Text AboutVersionLabel(TextView version);

// A click closes the splash only once the start-up has put a ready phrase
// in its status line.
bool SplashClickCloses(TextView status);

// The text of Readme.txt in the program folder; empty when it is missing.
Text HelpText(FileStore& files);

// The start-up progress bar, in pixels: just below the status line, 10
// twips in from its left edge, as wide as the line less 750 twips, 8 twips
// high (but never thinner than two pixels, so that it can be seen).
struct ProgressBarGeometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Pixels from the left end filled in bright green; the rest is dark green.
  int Filled(double fraction) const;
};
ProgressBarGeometry ProgressBarBelow(int lineLeft, int lineBottom, int lineWidth, double twipsPerPixel);

}  // namespace zerelda
