/*
 * Reads and writes the characters folder's two small text files, and lists the packages installed
 * there. options.txt holds key=value lines for the balloon, the voice and the size. default.txt
 * names a package folder on its first non-blank line. A missing or unreadable file yields the
 * defaults, and every write goes through QSaveFile so a failed write leaves the previous file
 * intact.
 */
#include "character/CharacterSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "character/CharacterPackage.h"

namespace zerelda {

namespace {

constexpr const char* kOptionsFile = "options.txt";
constexpr const char* kDefaultFile = "default.txt";

QString PathIn(const std::string& folder, const char* file) {
  return QDir(QString::fromStdString(folder)).filePath(file);
}

QStringList ReadLines(const QString& path) {
  QFile file(path);
  // A missing file gives an empty list, so each reader falls back to its defaults. Text mode turns
  // CRLF endings into '\n' before the split.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split('\n');
}

bool WriteText(const QString& path, const QString& text) {
  // Creates the characters folder if needed. Its result is not checked here, because a failed
  // mkpath shows up as a failed open.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  file.write(text.toUtf8());
  // Nothing replaces the target file until commit succeeds, so a failed write leaves the old
  // settings in place.
  return file.commit();
}

// Only "on", in any case, counts as true, so "yes" or "1" turns the option off.
bool IsOn(const QString& value) { return value.compare("on", Qt::CaseInsensitive) == 0; }

}  // namespace

CharacterOptions ReadCharacterOptions(const std::string& charactersFolder) {
  CharacterOptions options;
  // Lines without '=' and unknown keys are skipped. If a key appears twice, the later line wins.
  for (const QString& line : ReadLines(PathIn(charactersFolder, kOptionsFile))) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    const QString key = line.left(equals).trimmed().toLower();
    const QString value = line.mid(equals + 1).trimmed();
    if (key == "balloon") options.balloon = IsOn(value);
    if (key == "voice") options.voice = IsOn(value);
    if (key == "size") {
      // toInt returns 0 for non-numbers, and 0 is not an allowed size, so a bad value keeps the
      // default of 100.
      const int size = value.toInt();
      if (std::find(std::begin(kCharacterSizes), std::end(kCharacterSizes), size) != std::end(kCharacterSizes)) {
        options.size = size;
      }
    }
  }
  return options;
}

bool WriteCharacterOptions(const std::string& charactersFolder, const CharacterOptions& options) {
  const QString text = QString("balloon=%1\nvoice=%2\nsize=%3\n")
                           .arg(options.balloon ? "on" : "off", options.voice ? "on" : "off")
                           .arg(options.size);
  return WriteText(PathIn(charactersFolder, kOptionsFile), text);
}

std::string ReadDefaultCharacter(const std::string& charactersFolder) {
  for (const QString& line : ReadLines(PathIn(charactersFolder, kDefaultFile))) {
    const std::string package = line.trimmed().toStdString();
    // Only the first non-blank line counts. If it names a folder outside the characters folder,
    // the default is used instead.
    if (!package.empty()) return IsPackageName(package) ? package : kDefaultCharacter;
  }
  return kDefaultCharacter;
}

bool WriteDefaultCharacter(const std::string& charactersFolder, const std::string& package) {
  if (!IsPackageName(package)) return false;
  return WriteText(PathIn(charactersFolder, kDefaultFile), QString::fromStdString(package) + "\n");
}

std::vector<InstalledCharacter> InstalledCharacters(const std::string& charactersFolder) {
  std::vector<InstalledCharacter> found;
  const QDir folder(QString::fromStdString(charactersFolder));
  // The listing is sorted by name and leaves out "." and "..". Each package is fully loaded and
  // checked, and the reason for any failure is discarded.
  for (const QString& entry : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    std::string error;
    const auto package = LoadCharacterPackage(folder.filePath(entry).toStdString(), error);
    if (package) found.push_back({entry.toStdString(), package->name});
  }
  return found;
}

bool IsPackageName(const std::string& name) {
  // Rejects "." and "..", and any name with a slash or backslash, so the name cannot reach outside
  // the characters folder.
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos;
}

}  // namespace zerelda
