#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "BrainFixture.h"
#include "coordinator/BrainCore.h"
#include "qt/QtPorts.h"
#include "qt/window/QtMainWindow.h"

namespace zerelda {
namespace {

// A search over a 50 MB memory in a real window with the Qt event pump:
// how long the window waits for its turn, and how soon a new line ends the
// search. A measurement to run by hand on an X display (it needs about
// 200 MB and a second or two); the bounds are loose so that a busy machine
// does not fail it, and only a search that never pauses or ignores the new
// line does:
//   DISPLAY=:1 qt_tests --gtest_also_run_disabled_tests --gtest_filter='SearchPause*'
class SearchPauseTest : public BrainFixture {
 protected:
  SearchPauseTest() {
    Wire(qtPump);
    std::string memory = "* 34563 *\r\n\r\n";
    const char* words[] = {"the garden", "a gardener", "my garden", "old gardens"};
    for (int k = 0; memory.size() < 50'000'000; ++k) {
      memory += "Statement " + std::to_string(k) + " speaks of " + words[k % 4] +
                " and of many other things that nobody asked about.\r\n\r\n";
    }
    files.files["Memory.dat"] = memory;
    window.Attach(core);
  }
  FrontEndViews Views() {
    FrontEndViews views;
    views.window = &window;
    views.commandsMenu = &window;
    return views;
  }

  QtEventPump qtPump;
  MainWindow window;
  BrainCore core{shared, Views()};
};

TEST_F(SearchPauseTest, DISABLED_EventsRunWhileALongSearchRunsAndANewLineEndsIt) {
  ASSERT_TRUE(core.Start());
  window.show();
  for (int tick = 0; tick < 20; ++tick) {
    clock.Advance(0.04);
    core.Pump();
    if (tick % 2 == 1) core.BrainTick();
    QCoreApplication::processEvents();
  }
  QLineEdit* box = window.InputBox();
  QElapsedTimer since;
  qint64 last = 0;
  qint64 longestGap = 0;
  std::vector<qint64> gaps;
  // A new line once the search has run for a tenth of a second.
  QTimer ticker;
  ticker.setInterval(1);
  qint64 cancelAt = -1;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = since.nsecsElapsed();
    gaps.push_back(now - last);
    longestGap = std::max(longestGap, now - last);
    last = now;
    if (cancelAt < 0 && now > 100'000'000) {
      cancelAt = now;
      QTest::keyClicks(box, QStringLiteral("hello"));
      QTest::keyClick(box, Qt::Key_Return);
    }
  });
  QTest::keyClicks(box, QStringLiteral("tell me about the garden and zebra and moon and star"));
  QTest::keyClick(box, Qt::Key_Return);
  since.start();
  ticker.start();
  qint64 longestCall = 0;
  qint64 endOfLongest = 0;
  for (int tick = 0; tick < 100; ++tick) {
    clock.Advance(0.04);
    const qint64 before = since.nsecsElapsed();
    core.Pump();
    if (tick % 2 == 1) core.BrainTick();
    const qint64 after = since.nsecsElapsed();
    if (after - before > longestCall) {
      longestCall = after - before;
      endOfLongest = after;
    }
    QCoreApplication::processEvents();
  }
  ticker.stop();
  std::sort(gaps.begin(), gaps.end());
  std::printf("longest call %.1f ms, ticks %zu, longest gap %.2f ms, p99 gap %.2f ms, cancel at %.1f ms, "
              "search ended %.2f ms after the new line\n",
              static_cast<double>(longestCall) / 1e6, gaps.size(), static_cast<double>(longestGap) / 1e6,
              gaps.empty() ? 0.0 : static_cast<double>(gaps[gaps.size() * 99 / 100]) / 1e6,
              static_cast<double>(cancelAt) / 1e6, static_cast<double>(endOfLongest - cancelAt) / 1e6);
  std::printf("memory %zu characters, %d found\n", static_cast<std::size_t>(shared.memory.Length()),
              core.brain().recall.found.FoundCount);
  EXPECT_LT(longestGap, 100'000'000);
  ASSERT_GT(cancelAt, 0);
  EXPECT_LT(cancelAt, endOfLongest) << "the search ended before the new line";
  EXPECT_LT(endOfLongest - cancelAt, 50'000'000);
  EXPECT_EQ(observer.user.back(), U"Hello.");
}

}  // namespace
}  // namespace zerelda
