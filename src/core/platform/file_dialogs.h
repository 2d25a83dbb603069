#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace kivo {

// What an open dialog offers: files of these extensions (without the dot, compared without
// case; none: every file), one file or several, under the system's title unless one is given.
// Only paths come back; no file is read.
struct FileOpenOptions {
  QStringList extensions;
  QString filterLabel;  // the name of the filter entry ("Images"); the extensions alone when empty
  bool allowMultiple = false;
  QString title;
};

// What a save dialog asks: its title and the name it suggests (in the dialog's folder).
struct FileSaveOptions {
  QString title;
  QString suggestedName;
  QStringList extensions;  // offered as the filter; none: every file
  QString filterLabel;
};

// The system's file open and save dialogs. Screens ask through current(); tests put their own in
// place. A cancelled dialog, and one that answers only blank paths, gives none.
class FileDialogs {
public:
  virtual ~FileDialogs() = default;
  // The chosen paths in the dialog's order, blank ones left out; none when nothing was chosen.
  virtual QCoro::Task<std::optional<QStringList>> openFiles(QWidget* context, FileOpenOptions options) = 0;
  // The chosen path; none when cancelled or blank.
  virtual QCoro::Task<std::optional<QString>> saveFile(QWidget* context, FileSaveOptions options) = 0;

  static FileDialogs& current();
  // Puts `dialogs` in place of the system's (nullptr: the system's again). The caller keeps it alive.
  static void setCurrent(FileDialogs* dialogs);
};

// Where the system's dialogs open: in the folder a file of the same kind was last chosen in (kept
// with the preferences, while the folder exists), else in the user's own folder for such files
// (pictures for a dialog that offers only pictures, documents for the rest: exports, receipts,
// backups), else in the home folder; never in the program's own folder.
enum class FileDialogFolder { pictures, documents };
FileDialogFolder fileDialogFolderFor(const QStringList& extensions);
QString fileDialogStartFolder(FileDialogFolder kind);
// Keeps the folder of `chosenPath` for the next dialog of that kind.
void rememberFileDialogFolder(FileDialogFolder kind, const QString& chosenPath);

// The name filter of a dialog: "Images (*.jpg *.png)"; "" (every file) for no extensions.
QString fileDialogNameFilter(const QString& label, const QStringList& extensions);
// The file list's size of a file, "303 bytes", "1.5 KB" / "303 بايت", "1.5 كيلوبايت" (1,024 bytes
// a kilobyte), and its time of change, "12/29/2026 9:33 AM" / "29/12/2026 9:33 ص": Latin digits.
QString fileDialogSizeText(qint64 bytes, bool arabic);
QString fileDialogTimeText(const QDateTime& moment, bool arabic);
// The paths of a dialog's answer that are not blank, in order; none when none is left.
std::optional<QStringList> keptDialogPaths(const QStringList& paths);

}  // namespace kivo
