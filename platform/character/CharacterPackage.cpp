/*
 * Loads a character package by parsing its JSON manifest into a CharacterPackage and checking
 * every value on the way in. LoadCharacterPackage opens and parses the file, then hands the root
 * object to ManifestReader. The reader reads the sizes and timing first, then the named poses,
 * then the animations whose frames refer to those poses. Each distinct combination of layers and
 * mirroring becomes one shared entry in the package's pictures, and frames refer to it by index.
 * The first problem found stops the load and becomes the error text, prefixed by the pose or
 * animation being read.
 */
#include "character/CharacterPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>

#include <cmath>
#include <map>

namespace zerelda {

namespace {

// Upper bounds that ReadInt enforces on sizes, frame durations, repeat counts and layer offsets.
constexpr int kLargestSide = 2048;
constexpr int kLongestFrame = 60000;
constexpr int kMostRepeats = 1000;
constexpr int kLargestOffset = 4096;

// Compares names with ASCII letters folded to lower case, so "rest" matches "Rest". Other bytes,
// including those of non-ASCII UTF-8 letters, must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Wraps the text in double quotes for error messages, without escaping anything inside it.
std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

// Fills the package it is given as it reads, so after a failed Read that package is partly filled
// and should be discarded.
class ManifestReader {
 public:
  explicit ManifestReader(CharacterPackage& package)
      : package_(package), folder_(QString::fromStdString(package.folder)) {}

  // The order matters: frameDuration_ must be read before any frame takes it as a default, and
  // poses_ must be filled before animation frames look poses up by name.
  bool Read(const QJsonObject& root) {
    if (!ReadName(root)) return false;
    if (!ReadInt(root, "width", 0, 1, kLargestSide, package_.width)) return false;
    if (!ReadInt(root, "height", 0, 1, kLargestSide, package_.height)) return false;
    if (!ReadInt(root, "frameDuration", 100, 1, kLongestFrame, frameDuration_)) return false;
    // idleInterval is optional because its fallback of 0 lies inside its range, while width and
    // height have a fallback of 0 below their least value of 1, which makes them required.
    if (!ReadInt(root, "idleInterval", 0, 0, 24 * 3600 * 1000, package_.idleInterval)) return false;
    if (!ReadPoses(root.value("poses"))) return false;
    if (!ReadAnimations(root.value("animations"))) return false;
    // Find ignores case, so an animation named "rest" also meets this requirement.
    if (!package_.Find(kRestAnimation)) return Fail("it has no \"Rest\" animation");
    return true;
  }

  // Holds the reason for the last failure, and is set only through Fail.
  std::string error;

 private:
  // Always returns false, so callers can write "return Fail(...)". With context_ set to pose
  // "wave", the reason becomes: pose "wave": the layers must be a list of pictures.
  bool Fail(std::string reason) {
    error = context_.empty() ? std::move(reason) : context_ + ": " + reason;
    return false;
  }

  bool ReadName(const QJsonObject& root) {
    const QString name = root.value("name").toString().trimmed();
    if (name.isEmpty()) return Fail("\"name\" is missing or empty");
    package_.name = name.toStdString();
    return true;
  }

  // A whole number within [least, most]; `fallback` when the key is absent,
  // or required when `fallback` lies outside the range.
  bool ReadInt(const QJsonObject& object, const char* key, int fallback, int least, int most, int& value) {
    const QJsonValue field = object.value(key);
    if (field.isUndefined()) {
      if (fallback < least) return Fail(std::string("\"") + key + "\" is missing");
      value = fallback;
      return true;
    }
    // A value that is not a number turns into NaN here, but the isDouble test below rejects it
    // first. For example, 2.5 fails the floor test, and the string "12" fails isDouble.
    const double number = field.toDouble(std::nan(""));
    if (!field.isDouble() || std::floor(number) != number || number < least || number > most) {
      return Fail(std::string("\"") + key + "\" must be a whole number from " + std::to_string(least) + " to " +
                  std::to_string(most));
    }
    value = static_cast<int>(number);
    return true;
  }

  bool ReadBool(const QJsonObject& object, const char* key, bool& value) {
    const QJsonValue field = object.value(key);
    if (field.isUndefined()) return true;
    if (!field.isBool()) return Fail(std::string("\"") + key + "\" must be true or false");
    value = field.toBool();
    return true;
  }

  bool ReadPoses(const QJsonValue& poses) {
    // Poses are optional, because frames can give their layers inline instead.
    if (poses.isUndefined()) return true;
    if (!poses.isObject()) return Fail("\"poses\" must be an object");
    const QJsonObject table = poses.toObject();
    for (auto pose = table.begin(); pose != table.end(); ++pose) {
      // Sets the prefix for any error raised while reading this pose. context_ is cleared only
      // after every pose has been read; a failure returns early and leaves it set.
      context_ = "pose " + Quoted(pose.key());
      std::vector<Layer> layers;
      if (!ReadLayers(pose.value(), layers)) return false;
      poses_[pose.key()] = std::move(layers);
    }
    context_.clear();
    return true;
  }

  bool ReadLayers(const QJsonValue& value, std::vector<Layer>& layers) {
    // An empty list is rejected, so every pose and every inline frame has at least one layer.
    if (!value.isArray() || value.toArray().isEmpty()) return Fail("the layers must be a list of pictures");
    for (const QJsonValue item : value.toArray()) {
      Layer layer;
      if (!ReadLayer(item, layer)) return false;
      layers.push_back(std::move(layer));
    }
    return true;
  }

  // A layer is either a bare file name or an object with "file" and optional "x" and "y" offsets.
  // Any other JSON type leaves file empty and fails below.
  bool ReadLayer(const QJsonValue& item, Layer& layer) {
    QString file;
    if (item.isString()) file = item.toString();
    if (item.isObject()) {
      const QJsonObject object = item.toObject();
      file = object.value("file").toString();
      if (!ReadInt(object, "x", 0, -kLargestOffset, kLargestOffset, layer.x)) return false;
      if (!ReadInt(object, "y", 0, -kLargestOffset, kLargestOffset, layer.y)) return false;
    }
    if (file.isEmpty()) return Fail("a layer names no picture file");
    return CheckPicture(file, layer.file);
  }

  // Pictures stay inside the package folder, and each must be one that can
  // be drawn.
  bool CheckPicture(const QString& file, std::string& path) {
    // cleanPath collapses any inner "..", so "a/../../b" becomes "../b" and is caught by the
    // prefix test that follows.
    const QString clean = QDir::cleanPath(file);
    if (QDir::isAbsolutePath(clean) || clean == ".." || clean.startsWith("../")) {
      return Fail("the picture " + Quoted(file) + " lies outside the package");
    }
    const QString full = QDir(folder_).filePath(clean);
    // The path is stored in the layer before the checks run. That does no harm, because any
    // failure ends the whole load.
    path = full.toStdString();
    // checked_ keeps the result for each full path, so a picture shared by many layers is opened
    // and decoded only once. A remembered failure still produces its own error.
    if (const auto known = checked_.find(full); known != checked_.end()) {
      return known->second || Fail("the picture " + Quoted(file) + " cannot be drawn");
    }
    if (!QFileInfo(full).isFile()) return Fail("the picture " + Quoted(file) + " is missing");
    const QString suffix = QFileInfo(full).suffix().toLower();
    if (suffix != "svg" && suffix != "png") return Fail("the picture " + Quoted(file) + " is neither PNG nor SVG");
    const bool drawable = suffix == "svg" ? QSvgRenderer(full).isValid() : !QImage(full).isNull();
    checked_[full] = drawable;
    return drawable || Fail("the picture " + Quoted(file) + " cannot be drawn");
  }

  bool ReadAnimations(const QJsonValue& animations) {
    // Unlike poses, animations are required and there must be at least one.
    if (!animations.isObject() || animations.toObject().isEmpty()) return Fail("\"animations\" is missing or empty");
    const QJsonObject table = animations.toObject();
    // Animations are added in the order the JSON object iterates its keys. If two names differ
    // only in case, Find returns whichever comes first.
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
      context_ = "animation " + Quoted(entry.key());
      Animation animation;
      animation.name = entry.key().toStdString();
      if (!ReadAnimation(entry.value(), animation)) return false;
      package_.animations.push_back(std::move(animation));
    }
    context_.clear();
    return true;
  }

  bool ReadAnimation(const QJsonValue& value, Animation& animation) {
    if (!value.isObject()) return Fail("it must be an object");
    const QJsonObject object = value.toObject();
    const QJsonValue frames = object.value("frames");
    if (!frames.isArray() || frames.toArray().isEmpty()) return Fail("\"frames\" is missing or empty");
    for (const QJsonValue item : frames.toArray()) {
      Frame frame;
      if (!ReadFrame(item, frame)) return false;
      animation.frames.push_back(frame);
    }
    // repeat defaults to 1. loop stays false unless the key is present.
    if (!ReadInt(object, "repeat", 1, 1, kMostRepeats, animation.repeat)) return false;
    if (!ReadBool(object, "loop", animation.loop)) return false;
    // The optional "return" frame uses the same grammar as the entries in "frames".
    if (const QJsonValue last = object.value("return"); !last.isUndefined()) {
      Frame frame;
      if (!ReadFrame(last, frame)) return false;
      animation.returnFrame = frame;
    }
    return true;
  }

  // A frame is a pose's name, or an object with "pose" or "layers" and
  // optionally "duration" and "mirror".
  bool ReadFrame(const QJsonValue& item, Frame& frame) {
    // Set before the string case returns, so a bare pose name also gets the default duration.
    frame.duration = frameDuration_;
    if (item.isString()) return UsePose(item.toString(), false, frame);
    if (!item.isObject()) return Fail("a frame must be a pose's name or an object");
    const QJsonObject object = item.toObject();
    if (!ReadInt(object, "duration", frameDuration_, 1, kLongestFrame, frame.duration)) return false;
    bool mirror = false;
    if (!ReadBool(object, "mirror", mirror)) return false;
    // When "layers" is present it takes precedence, and any "pose" key in the same object is
    // ignored.
    if (object.contains("layers")) {
      std::vector<Layer> layers;
      if (!ReadLayers(object.value("layers"), layers)) return false;
      frame.picture = PictureOf(std::move(layers), mirror);
      return true;
    }
    return UsePose(object.value("pose").toString(), mirror, frame);
  }

  bool UsePose(const QString& name, bool mirror, Frame& frame) {
    const auto pose = poses_.find(name);
    if (pose == poses_.end()) return Fail("there is no pose " + Quoted(name));
    frame.picture = PictureOf(pose->second, mirror);
    return true;
  }

  // Builds a key from the mirror flag and each layer's path and offset, so frames with the same
  // content share one picture index. For example, one unmirrored layer /pkg/a.png at (0,0) gives
  // the key "-|/pkg/a.png@0,0". A new key appends a Picture and gets the next index.
  int PictureOf(std::vector<Layer> layers, bool mirror) {
    QString key = mirror ? "m" : "-";
    for (const Layer& layer : layers) {
      key += QString("|%1@%2,%3").arg(QString::fromStdString(layer.file)).arg(layer.x).arg(layer.y);
    }
    if (const auto known = pictures_.find(key); known != pictures_.end()) return known->second;
    const int index = static_cast<int>(package_.pictures.size());
    package_.pictures.push_back(Picture{std::move(layers), mirror});
    pictures_[key] = index;
    return index;
  }

  CharacterPackage& package_;
  // Copied from package.folder when the reader is constructed, so the caller must set that folder
  // first.
  QString folder_;
  int frameDuration_ = 100;
  std::string context_;
  // Keyed by the exact pose name, so UsePose lookups are case-sensitive even though animation
  // lookups are not.
  std::map<QString, std::vector<Layer>> poses_;
  std::map<QString, int> pictures_;
  std::map<QString, bool> checked_;
};

}  // namespace

// A linear scan that returns the first animation whose name matches without regard to case.
const Animation* CharacterPackage::Find(std::string_view animation) const {
  for (const Animation& candidate : animations) {
    if (SameName(candidate.name, animation)) return &candidate;
  }
  return nullptr;
}

std::optional<CharacterPackage> LoadCharacterPackage(const std::string& folder, std::string& error) {
  // The manifest's name is joined onto the package folder, so it is read from the top level of
  // that folder.
  const QString manifest = QString::fromUtf8(kManifestName.data(), static_cast<qsizetype>(kManifestName.size()));
  QFile file(QDir(QString::fromStdString(folder)).filePath(manifest));
  if (!file.open(QIODevice::ReadOnly)) {
    error = "cannot read " + std::string(kManifestName);
    return std::nullopt;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  // The message includes the parser's byte offset so the author can find the bad spot in the file.
  if (parseError.error != QJsonParseError::NoError) {
    error = std::string(kManifestName) + " is not valid JSON: " + parseError.errorString().toStdString() +
            " at byte " + std::to_string(parseError.offset);
    return std::nullopt;
  }
  if (!document.isObject()) {
    error = std::string(kManifestName) + " must hold one object";
    return std::nullopt;
  }
  CharacterPackage package;
  package.folder = folder;
  ManifestReader reader(package);
  // The reader holds a reference to the local package, which is returned only after the reader has
  // finished with it.
  if (!reader.Read(document.object())) {
    error = reader.error;
    return std::nullopt;
  }
  return package;
}

}  // namespace zerelda
