#include "core/platform/file_dialogs.h"

#include "core/settings/preferences.h"
#include "core/widgets/dialog_outcome.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace kivo {

namespace {

// Opens `dialog` with open() (never a nested event loop of its own) and waits for its answer.
QCoro::Task<QStringList> fileDialogAnswer(QFileDialog* opened) {
  QPointer<QFileDialog> dialog = opened;
  dialog->setModal(true);
  auto finished = dialogOutcome(dialog.data());
  dialog->open();
  const int result = co_await std::move(finished);
  if (!dialog) co_return QStringList();
  dialog->deleteLater();
  if (result != QDialog::Accepted) co_return QStringList();
  co_return dialog->selectedFiles();
}

// Qt sizes the columns of the file list from sample texts in the dialog's own font when it builds
// them; drawn in the program's fonts and style, the headings and values ("JPEG image", "Date
// Modified") were cut. Each column grows to what its heading and values ask whenever the list
// fills (never narrower than the user left it); the names' column keeps the rest.
void fitFileListColumns(QFileDialog* dialog) {
  auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!list || !list->model()) return;
  auto* pending = new QTimer(list);
  pending->setSingleShot(true);
  pending->setInterval(0);
  QObject::connect(pending, &QTimer::timeout, list, [list] {
    QHeaderView* header = list->header();
    const QAbstractItemView* view = list;
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const int wanted = column == 0 ? header->sectionSizeHint(column)
                                     : std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
      if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
    }
  });
  const auto fit = [pending] { pending->start(); };
  QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, pending, fit);
  QObject::connect(list->model(), &QAbstractItemModel::layoutChanged, pending, fit);
  QObject::connect(list->model(), &QAbstractItemModel::dataChanged, pending, fit);
  fit();
}

QFileDialog* newFileDialog(QWidget* context, const QString& title, FileDialogFolder kind) {
  auto* dialog = new QFileDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("kivoFileDialog"));
  dialog->setDirectory(fileDialogStartFolder(kind));
  if (!title.isEmpty()) dialog->setWindowTitle(title);
  fitFileListColumns(dialog);
  // Its window's language and direction are its own, also after a switch while it is open.
  return dialog;
}

class SystemFileDialogs final : public FileDialogs {
public:
  QCoro::Task<std::optional<QStringList>> openFiles(QWidget* context, FileOpenOptions options) override {
    const FileDialogFolder kind = fileDialogFolderFor(options.extensions);
    QFileDialog* dialog = newFileDialog(context, options.title, kind);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QString filter = fileDialogNameFilter(options.filterLabel, options.extensions);
    if (!filter.isEmpty()) dialog->setNameFilter(filter);
    const QStringList chosen = co_await fileDialogAnswer(dialog);
    std::optional<QStringList> kept = keptDialogPaths(chosen);
    if (kept) rememberFileDialogFolder(kind, kept->front());
    co_return kept;
  }

  QCoro::Task<std::optional<QString>> saveFile(QWidget* context, FileSaveOptions options) override {
    const FileDialogFolder kind = fileDialogFolderFor(options.extensions);
    QFileDialog* dialog = newFileDialog(context, options.title, kind);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QString filter = fileDialogNameFilter(options.filterLabel, options.extensions);
    if (!filter.isEmpty()) dialog->setNameFilter(filter);
    if (!options.suggestedName.isEmpty()) dialog->selectFile(options.suggestedName);
    const QStringList chosen = co_await fileDialogAnswer(dialog);
    const std::optional<QStringList> kept = keptDialogPaths(chosen);
    if (!kept) co_return std::nullopt;
    rememberFileDialogFolder(kind, kept->front());
    co_return kept->front();
  }
};

FileDialogs* g_fileDialogs = nullptr;

}  // namespace

FileDialogs& FileDialogs::current() {
  static SystemFileDialogs system;
  return g_fileDialogs ? *g_fileDialogs : system;
}

void FileDialogs::setCurrent(FileDialogs* dialogs) { g_fileDialogs = dialogs; }

namespace {

QString fileDialogFolderKey(FileDialogFolder kind) {
  return kind == FileDialogFolder::pictures ? QStringLiteral("kivo.file_dialogs.pictures_folder")
                                            : QStringLiteral("kivo.file_dialogs.documents_folder");
}

}  // namespace

FileDialogFolder fileDialogFolderFor(const QStringList& extensions) {
  static const QStringList kPictures{"png", "jpg", "jpeg", "webp", "bmp", "gif", "heic", "heif", "svg", "tif", "tiff"};
  bool any = false;
  for (const QString& extension : extensions) {
    const QString bare = extension.trimmed().toLower();
    if (bare.isEmpty()) continue;
    if (!kPictures.contains(bare)) return FileDialogFolder::documents;
    any = true;
  }
  return any ? FileDialogFolder::pictures : FileDialogFolder::documents;
}

QString fileDialogStartFolder(FileDialogFolder kind) {
  const std::optional<QString> last = Preferences::instance().getString(fileDialogFolderKey(kind));
  if (last && !last->isEmpty() && QFileInfo(*last).isDir()) return *last;
  const QString own = QStandardPaths::writableLocation(kind == FileDialogFolder::pictures ? QStandardPaths::PicturesLocation
                                                                                         : QStandardPaths::DocumentsLocation);
  if (!own.isEmpty() && QFileInfo(own).isDir()) return own;
  return QDir::homePath();
}

void rememberFileDialogFolder(FileDialogFolder kind, const QString& chosenPath) {
  if (chosenPath.trimmed().isEmpty()) return;
  const QString folder = QFileInfo(chosenPath).absolutePath();
  if (QFileInfo(folder).isDir()) Preferences::instance().setString(fileDialogFolderKey(kind), folder);
}

QString fileDialogNameFilter(const QString& label, const QStringList& extensions) {
  QStringList patterns;
  for (const QString& extension : extensions) {
    const QString bare = extension.trimmed().toLower();
    if (bare.isEmpty()) continue;
    const QString pattern = QStringLiteral("*.") + bare;
    if (!patterns.contains(pattern)) patterns << pattern;
  }
  if (patterns.isEmpty()) return QString();
  const QString joined = patterns.join(QLatin1Char(' '));
  const QString name = label.trimmed();
  if (name.isEmpty()) return joined;
  // After an Arabic name a left-to-right mark keeps the patterns and their brackets in their own
  // order ("(*.png *.jpg)", not "(png. ... (") and still last, where the dialog reads them.
  return name + (name.isRightToLeft() ? QStringLiteral(" \u200E(") : QStringLiteral(" (")) + joined + QLatin1Char(')');
}

std::optional<QStringList> keptDialogPaths(const QStringList& paths) {
  QStringList kept;
  for (const QString& path : paths) {
    if (!path.trimmed().isEmpty()) kept << path;
  }
  if (kept.isEmpty()) return std::nullopt;
  return kept;
}

}  // namespace kivo
