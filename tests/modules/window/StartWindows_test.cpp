/*
 * Checks the helpers behind the splash and about windows: when a click may close the splash, the
 * version labels, the help text read from the readme, and where the progress bar sits and how much
 * of it fills.
 */
#include "modules/window/StartWindows.h"

#include <gtest/gtest.h>

#include "fake/FakePorts.h"

namespace zerelda {
namespace {

TEST(StartWindows, TheSplashClosesOnAClickOnlyOnceItIsReady) {
  EXPECT_FALSE(SplashClickCloses(U"Initializing, please wait..."));
  for (TextView ready : {U"Shoot...", U"Fire away...", U"Ready for action...", U"I'm all yours..", U"Okay, lets do it..."}) {
    EXPECT_TRUE(SplashClickCloses(ready)) << ToUtf8(ready);
  }
}

TEST(StartWindows, LabelsCarryTheVersion) {
  EXPECT_EQ(SplashVersionLabel(U"3.0"), U"V3.0");
  EXPECT_EQ(AboutVersionLabel(U"3.0"), U"Version 3.0");
}

TEST(StartWindows, TheHelpTextIsReadmeOrNothing) {
  MemoryFiles files;
  EXPECT_EQ(HelpText(files), U"");
  files.files["Readme.txt"] = "Zerelda\r\nType and press Enter. Caf\xe9.";
  EXPECT_EQ(HelpText(files), U"Zerelda\r\nType and press Enter. Caf\u00e9.") << "an older file in Windows-1252";
}

TEST(StartWindows, TheProgressBarSitsBelowTheStatusLine) {
  // For left 20, top 100, width 250 and height 15, the bar starts at 21, is 200 wide and 2 high,
  // and Filled clamps 1.5 to the full 200. A line only 10 wide leaves a bar of width 0.
  const ProgressBarGeometry bar = ProgressBarBelow(20, 100, 250, 15);
  EXPECT_EQ(bar.left, 21);
  EXPECT_EQ(bar.top, 100);
  EXPECT_EQ(bar.width, 200);
  EXPECT_EQ(bar.height, 2);
  EXPECT_EQ(bar.Filled(0), 0);
  EXPECT_EQ(bar.Filled(0.25), 50);
  EXPECT_EQ(bar.Filled(1.5), 200);
  EXPECT_EQ(ProgressBarBelow(0, 0, 10, 15).width, 0);
}

}  // namespace
}  // namespace zerelda
