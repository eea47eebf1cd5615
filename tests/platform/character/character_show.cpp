// Shows a character on the real display as the agent would: at the bottom
// centre, appearing, waving, saying hello, blinking and walking off. Each
// request is printed as it begins, for the screen test to take its pictures.
//   character_show PROGRAM_FOLDER [--hold MS] [--play NAME]... [--say TEXT] [--dialogs options|chooser]
// With --sheet, draws every picture of a package into one image instead.
//   character_show PROGRAM_FOLDER --sheet OUT.png [PACKAGE]
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <iostream>

#include "character/CharacterWindows.h"
#include "character/QtCharacterPlatform.h"

namespace {

using namespace zerelda;

int DrawSheet(const QString& folder, const QString& out, const QString& name) {
  std::string error;
  const QString path = QDir(folder).filePath("characters/" + name);
  const auto package = LoadCharacterPackage(path.toStdString(), error);
  if (!package) {
    std::cerr << "character_show: " << error << '\n';
    return 1;
  }
  // Each picture with the first animation that shows it.
  std::vector<QString> labels(package->pictures.size());
  for (const Animation& animation : package->animations) {
    for (std::size_t i = 0; i < animation.frames.size(); ++i) {
      QString& label = labels[static_cast<std::size_t>(animation.frames[i].picture)];
      if (label.isEmpty()) label = QString("%1 %2").arg(QString::fromStdString(animation.name)).arg(i + 1);
    }
  }
  const int columns = 10;
  const int cellWidth = package->width + 8;
  const int cellHeight = package->height + 22;
  const int rows = static_cast<int>((package->pictures.size() + columns - 1) / columns);
  QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(226, 230, 234));
  QPainter painter(&sheet);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  for (std::size_t i = 0; i < package->pictures.size(); ++i) {
    const int x = static_cast<int>(i % columns) * cellWidth + 4;
    const int y = static_cast<int>(i / columns) * cellHeight + 2;
    painter.drawImage(x, y, RenderPicture(*package, package->pictures[i], 100));
    painter.drawText(QRect(x, y + package->height, package->width, 18), Qt::AlignCenter, labels[i]);
  }
  painter.end();
  return sheet.save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() < 2) {
    std::cerr << "usage: character_show PROGRAM_FOLDER [--hold MS] [--play NAME]... [--say TEXT]\n"
                 "                      [--dialogs options|chooser]\n"
                 "       character_show PROGRAM_FOLDER --sheet OUT.png [PACKAGE]\n";
    return 2;
  }
  const QString folder = args[1];
  if (args.size() >= 4 && args[2] == "--sheet") return DrawSheet(folder, args[3], args.value(4, "Zerelda"));

  ActorTiming timing;
  QStringList plays;
  QString words = "Hello, I am pleased to meet you.";
  QString dialogs;
  for (int i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == "--hold") timing.balloonHold = args[i + 1].toInt();
    if (args[i] == "--play") plays << args[i + 1];
    if (args[i] == "--say") words = args[i + 1];
    if (args[i] == "--dialogs") dialogs = args[i + 1];
  }
  if (plays.isEmpty()) plays << "Wave";

  const auto say = [](TextView text) { std::cout << "voice " << ToUtf8(text) << std::endl; };
  QtCharacterPlatform platform(folder.toStdString(), CharacterVoice{say, {}});
  platform.SetTiming(timing);
  platform.SetWatcher([](TextView, std::string_view request) { std::cout << "start " << request << std::endl; });
  if (!platform.Connect()) return 1;
  Character* body = platform.Load(U"Body", U"");
  if (!body) return 1;
  const ScreenSize screen = platform.Screen();
  body->SetTop(screen.height - body->Height());
  body->SetLeft(static_cast<int>(std::lround(screen.width / 2.0 - body->Width() / 2.0)));
  std::cout << "at " << body->Left() << ' ' << body->Top() << ' ' << body->Width() << ' ' << body->Height()
            << std::endl;
  if (dialogs == "options") platform.SetOptionsVisible(true);
  if (dialogs == "chooser") platform.ShowDefaultCharacterDialog();
  body->Show();
  for (const QString& play : plays) body->Play(play.toStdU32String());
  body->Speak(words.toStdU32String());
  body->Play(U"Blink");
  body->MoveTo(40, body->Top(), 5);
  body->Play(U"Pleased");
  body->Hide();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (body->Visible()) return;
    std::cout << "done" << std::endl;
    application.quit();
  });
  // Visible turns true with the first request; look only after that.
  QTimer::singleShot(1000, [&] { poll.start(100); });
  return application.exec();
}
