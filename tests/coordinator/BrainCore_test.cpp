#include "coordinator/BrainCore.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "coordinator/Options.h"

namespace zerelda {
namespace {

class TestView : public InterfaceView {
 public:
  void ShowInput(TextView text) override { input = Text(text); }
  Text InputText() override { return input; }
  void SetEnabled(bool on) override { enabled = on; }
  bool IsVisible() override { return visible; }
  void Show() override { visible = true; }
  Text input;
  bool enabled = true;
  bool visible = false;
};

class CoordinatorTest : public BrainFixture {
 protected:
  CoordinatorTest() { files.files["Memory.dat"] = "Cats purr."; }

  // The ticks as the front ends run them, for `seconds` of simulated time.
  void RunFor(double seconds) {
    for (int tick = 0; tick < static_cast<int>(seconds * 25) && !core.Ended(); ++tick) {
      clock.Advance(0.04);
      core.Pump();
      if (tick % 2 == 1) core.BrainTick();
    }
  }
  void Type(TextView line) {
    core.interface().CommitLine(line);
    RunFor(0.2);
  }

  TestView view;
  BrainCore core{shared, FrontEndViews{&view}};
};

TEST_F(CoordinatorTest, StartsShowsTheWindowAndGreets) {
  ASSERT_TRUE(core.Start());
  EXPECT_EQ(observer.bot.front(), U" ") << "the options reader readies the voice";
  RunFor(0.5);
  EXPECT_TRUE(view.visible);
  EXPECT_TRUE(core.brain().GreetingDone);
  EXPECT_EQ(BrainCore::VersionText(), U"3.0");
}

TEST_F(CoordinatorTest, AMissingMemoryEndsTheProgramWithABox) {
  files.files.clear();
  EXPECT_FALSE(core.Start());
  EXPECT_TRUE(core.Ended());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Error!!");
  EXPECT_EQ(boxes.shown[0].text, U"Can't find a memory file within the current folder:- /fake/home");
}

TEST_F(CoordinatorTest, TypedLinesArriveTidiedAndDoNotComeBackToTheBox) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  Type(U"  the sky   is blue\x01");
  ASSERT_FALSE(observer.user.empty());
  EXPECT_EQ(observer.user.back(), U"The sky is blue.");
  EXPECT_EQ(view.input, U"");
  EXPECT_EQ(core.interface().RecallList[0], U"  the sky   is blue");
  shared.bus.PostUserMessage(U"Show recent messages.");
  RunFor(0.1);
  EXPECT_EQ(view.input, U"Show recent messages.") << "another module's line shows in the box";
}

TEST_F(CoordinatorTest, ShutdownWritesEverythingAndEnds) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  Type(U"The sky is blue.");
  Type(U"Shutdown.");
  EXPECT_EQ(observer.bot.back(), U"Preparing to shutdown...");
  RunFor(6.5);
  EXPECT_FALSE(core.Ended()) << "seven seconds to show and speak the last reply";
  RunFor(1);
  EXPECT_TRUE(core.Ended());
  EXPECT_TRUE(app.quit);
  EXPECT_TRUE(files.files.count("Options.Cfg"));
  EXPECT_TRUE(files.files.count("Memory.bak"));
  EXPECT_NE(files.files["General.FCT"].find("The sky is blue."), std::string::npos);
  EXPECT_NE(files.files["Personal.FCT"].find("My name is Unknown."), std::string::npos);
}

TEST_F(CoordinatorTest, ExitWithoutSavingAsksFirst) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  const MenuEntry exit = *OfferedMenuEntry(U"Exit without saving memory.", {});
  boxes.answer = BoxAnswer::No;
  core.interface().ChooseMenuEntry(exit);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Memory not saved..");
  EXPECT_EQ(boxes.shown[0].text, U"Do you really want to exit without saving my memory?");
  EXPECT_TRUE(boxes.shown[0].defaultNo);
  RunFor(9);
  EXPECT_FALSE(core.Ended());

  boxes.answer = BoxAnswer::Yes;
  core.interface().ChooseMenuEntry(exit);
  RunFor(9);
  EXPECT_TRUE(core.Ended());
  EXPECT_FALSE(files.files.count("Memory.bak")) << "the memory file was not written";
  EXPECT_TRUE(files.files.count("General.FCT")) << "the fact files are written all the same";
}

TEST_F(CoordinatorTest, FirstCloseIsRefusedTheSecondLetThrough) {
  ASSERT_TRUE(core.Start());
  RunFor(0.5);
  EXPECT_FALSE(core.RequestClose());
  EXPECT_FALSE(view.enabled);
  RunFor(0.3);
  EXPECT_EQ(observer.user.back(), U"Shutdown.");
  EXPECT_TRUE(core.RequestClose());
  EXPECT_TRUE(core.Ended());
  EXPECT_TRUE(files.files.count("Memory.bak")) << "nothing is lost on the way out";
}

TEST_F(CoordinatorTest, OptionsAreReadAndWritten) {
  files.files["Options.Cfg"] = "AutoReturnTime=4\r\n";
  ASSERT_TRUE(core.Start());
  EXPECT_EQ(shared.desktop.AutoReturnTime, 4);
  EXPECT_FALSE(shared.desktop.AgentActive);
  shared.reading.FactFilePath = U"/data/facts.txt";
  shared.reading.ReadingPosition = 120;
  EXPECT_EQ(OptionsText(shared), U"AutoReturnTime=4\r\nFactFilePath=/data/facts.txt\r\nReadingPosition=120\r\n\r\n");
}

TEST_F(BrainFixture, OptionsSwitchOnWhatTheyName) {
  bool agent = false;
  bool speech = false;
  bool voice = false;
  const OptionsActions actions{[&] { agent = true; }, [&] { voice = true; }, [&] { speech = true; }};
  files.files["Options.Cfg"] = "msagent=on\r\nSpeechRecognition=On\r\nAutoReturnTime=1234567\r\n";
  ReadOptions(shared, actions);
  EXPECT_FALSE(agent) << "keys are matched with case";
  EXPECT_TRUE(voice);
  EXPECT_TRUE(speech);
  EXPECT_EQ(shared.desktop.AutoReturnTime, 12345);

  files.files["Options.Cfg"] = "MSAgent=On\r\nAutoReturnTime=80\r\nFactFilePath=/f/a.txt\r\nReadingPosition=42\r\n";
  files.files["/f/a.txt"] = "One.\r\n\r\nTwo.";
  ReadOptions(shared, actions);
  EXPECT_TRUE(agent);
  EXPECT_EQ(shared.reading.FactFileName, U"a.txt");
  EXPECT_EQ(shared.reading.ReadingPosition, 42);
  EXPECT_EQ(shared.reading.FactText, U"One.\r\n\r\nTwo.");

  files.files.erase("Options.Cfg");
  shared.desktop.AutoReturnTime = 80;
  ReadOptions(shared, actions);
  EXPECT_EQ(shared.desktop.AutoReturnTime, 80);

  files.files["Options.Cfg"] = "AutoReturnTime=0\r\n";
  ReadOptions(shared, actions);
  EXPECT_EQ(shared.desktop.AutoReturnTime, 80) << "a stored pause below a second turns auto-return off";
}

}  // namespace
}  // namespace zerelda
