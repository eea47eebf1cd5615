/*
 * A window for browsing: a combo box of places, a list of folders (the current one, its parent and
 * its subfolders), and a list of the folder's files that pass PassesFactFilter. Every change of
 * folder goes through ChangeFolder, which refills both lists and selects the place that holds the
 * folder. A double-click on a file hands the folder and file name to chosen_, which comes from the
 * constructor or from Attach. Places are filled only at construction; Show refreshes the two
 * lists.
 */
#include "qt/factfiler/QtFactPicker.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

#include "modules/factfiler/FactFiler.h"
#include "qt/common/QtCommon.h"

namespace zerelda {

namespace {

// Where a folder entry leads.
constexpr int kPathRole = Qt::UserRole;

// File systems that hold no files of the user's.
bool IsUserVolume(const QStorageInfo& volume) {
  // Volumes that are invalid or not ready are left out.
  if (!volume.isValid() || !volume.isReady()) return false;
  const QByteArray type = volume.fileSystemType();
  static const QList<QByteArray> pseudo = {"proc",    "sysfs",  "devtmpfs", "devpts",    "cgroup", "cgroup2",
                                           "tmpfs",   "overlay", "squashfs", "autofs",   "mqueue", "securityfs",
                                           "pstore",  "bpf",    "tracefs",  "debugfs",   "configfs", "fusectl",
                                           "hugetlbfs", "binfmt_misc", "ramfs", "nsfs"};
  // The listed pseudo file systems are dropped, but the root is kept whatever its type, such as an
  // overlay root.
  return !pseudo.contains(type) || volume.rootPath() == QLatin1String("/");
}

}  // namespace

void QtFactPicker::Attach(FactFiler& filer) {
  // This replaces any callback given to the constructor. The filer is captured by reference, so it
  // must outlive the window.
  chosen_ = [&filer](TextView folder, TextView fileName) { filer.FileChosen(folder, fileName); };
}

// folder_ is made absolute before FillPlaces, whose program-folder entry uses it.
QtFactPicker::QtFactPicker(const QString& startFolder, Chosen chosen)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      chosen_(std::move(chosen)),
      folder_(QDir(startFolder).absolutePath()) {
  setWindowTitle(ToQString(kFactPickerCaption));
  auto* layout = new QVBoxLayout(this);
  places_ = new QComboBox(this);
  folders_ = new QListWidget(this);
  files_ = new QListWidget(this);
  layout->addWidget(places_);
  layout->addWidget(folders_, 1);
  layout->addWidget(files_, 1);
  setFixedSize(320, 420);

  // activated comes only from the user, so the setCurrentIndex in SelectPlace does not call back
  // into ChangeFolder.
  connect(places_, &QComboBox::activated, this, [this](int index) {
    ChangeFolder(places_->itemData(index).toString());
  });
  // itemActivated covers a double-click or Enter on a folder entry.
  connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ChangeFolder(item->data(kPathRole).toString());
  });
  // Without a callback, a double-click does nothing.
  connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (chosen_) chosen_(FromQString(folder_), FromQString(item->text()));
  });
  // Both lists are filled before SelectPlace, which needs folder_ and the places.
  FillPlaces();
  FillFolders();
  FillFiles();
  SelectPlace();
}

void QtFactPicker::Show() {
  FillFolders();
  FillFiles();
  // The window is centred whenever it is shown from hidden. A window already visible keeps its
  // place.
  if (!isVisible()) CentreOnScreen(*this);
  show();
  raise();
  activateWindow();
}

void QtFactPicker::Hide() { hide(); }

void QtFactPicker::ChangeFolder(const QString& folder) {
  const QFileInfo info(folder);
  // A path that is not a readable folder leaves the current folder and lists unchanged.
  if (!info.isDir() || !info.isReadable()) return;
  folder_ = QDir(folder).absolutePath();
  FillFolders();
  FillFiles();
  SelectPlace();
}

// The place shown is the one the folder lies in.
void QtFactPicker::SelectPlace() {
  // The longest matching place wins. For /home/user/docs, with places "/" and "/home/user", it
  // picks "/home/user".
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < places_->count(); ++i) {
    const QString place = places_->itemData(i).toString();
    // The slash is added so that "/media/disk" does not claim "/media/disk2"; "/" already ends in
    // one.
    const bool inside = folder_ == place || folder_.startsWith(place.endsWith(QLatin1Char('/')) ? place : place + '/');
    if (inside && place.size() > bestLength) {
      best = i;
      bestLength = place.size();
    }
  }
  // When no place holds the folder, the selection is left as it was.
  if (best >= 0) places_->setCurrentIndex(best);
}

// The places to start from: home, the program folder, the top of the file
// system, and every mounted drive.
void QtFactPicker::FillPlaces() {
  places_->clear();
  const auto add = [this](const QString& name, const QString& path) {
    // Paths already listed are skipped, so the first name wins, for example when the program
    // folder is the home folder.
    if (path.isEmpty() || places_->findData(path) >= 0) return;
    places_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), name, path);
  };
  add(QStringLiteral("Home (%1)").arg(QDir::homePath()), QDir::homePath());
  add(QStringLiteral("Zerelda (%1)").arg(folder_), folder_);
  add(QStringLiteral("/"), QStringLiteral("/"));
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!IsUserVolume(volume)) continue;
    // A volume with no display name is shown by its root path. When the name equals that path, it
    // is shown once.
    const QString name = volume.displayName().isEmpty() ? volume.rootPath() : volume.displayName();
    add(name == volume.rootPath() ? name : QStringLiteral("%1 (%2)").arg(name, volume.rootPath()), volume.rootPath());
  }
}

// The folder itself, the way up, and the folders inside it.
void QtFactPicker::FillFolders() {
  folders_->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const auto add = [&](const QString& caption, const QString& path) {
    auto* item = new QListWidgetItem(folderIcon, caption, folders_);
    item->setData(kPathRole, path);
    return item;
  };
  // The first entry is the folder itself, and it ends up selected.
  QListWidgetItem* here = add(folder_, folder_);
  QDir dir(folder_);
  // At the root cdUp fails, so no ".." entry is added there.
  if (dir.cdUp()) add(QStringLiteral(".."), dir.absolutePath());
  const QDir inside(folder_);
  for (const QString& name : inside.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                              QDir::Name | QDir::IgnoreCase)) {
    // The indent marks the entries inside the folder.
    add(QStringLiteral("    ") + name, inside.absoluteFilePath(name));
  }
  folders_->setCurrentItem(here);
}

void QtFactPicker::FillFiles() {
  files_->clear();
  const QDir dir(folder_);
  // Readable files are listed case-insensitively by name, and only those whose names pass the
  // filter are added.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
    if (PassesFactFilter(FromQString(name))) files_->addItem(name);
  }
}

}  // namespace zerelda
