#include "core/platform/file_dialogs.h"

#include "core/l10n/app_localizations.h"
#include "core/settings/preferences.h"
#include "core/utils/bidi_text.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/dialog_outcome.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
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

// The program's language, as the dialog speaks it: a window of its own, it keeps the locale it
// was opened with, while the program's default follows a switch.
bool fileDialogSpeaksArabic() { return AppLocalizations::isArabicLocale(QLocale()); }

// The file list's sizes, dates and folders' kind in the program's language and forms. Qt writes
// them in the system's locale ("303 bytes", "29 Dec 2026 09:33:33", "Folder"), English words that
// a right-to-left list turned round.
class FileListTexts final : public QIdentityProxyModel {
public:
  explicit FileListTexts(QFileDialog* dialog) : QIdentityProxyModel(dialog) {}

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() < kSizeColumn || index.column() > kDateColumn) {
      return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    const bool arabic = fileDialogSpeaksArabic();
    if (index.column() == kDateColumn) return fileDialogTimeText(files->lastModified(source), arabic);
    // A file's kind comes from the system's own names in the language; a folder's is Qt's word.
    if (index.column() == kTypeColumn) {
      return files->isDir(source) ? bilingualText(arabic, "Folder", "مجلد") : QIdentityProxyModel::data(index, role);
    }
    return files->isDir(source) ? QString() : fileDialogSizeText(files->size(source), arabic);
  }

  // The shown texts change with the language; the files stay as they are.
  void languageChanged() {
    emit layoutAboutToBeChanged();
    emit layoutChanged();
  }

private:
  static constexpr int kSizeColumn = 1;  // QFileSystemModel's: name, size, type, date modified
  static constexpr int kTypeColumn = 2;
  static constexpr int kDateColumn = 3;
};

// The dialog's filter entries with their patterns as one left-to-right run ("(*.png *.jpg)" after
// an Arabic name), shown whole: the entries keep their own text as the filters Qt reads.
void showFiltersInTheirOwnOrder(QFileDialog* dialog) {
  auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (!types) return;
  for (int i = 0; i < types->count(); ++i) {
    const QString entry = types->itemText(i);
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !entry.endsWith(QLatin1Char(')'))) {
      types->setItemText(i, isolateLeftToRight(entry));  // patterns alone
      continue;
    }
    QString name = entry.left(open);
    name.remove(QChar(0x200E));
    name = name.trimmed();
    const QString patterns = isolateLeftToRight(entry.mid(open));
    types->setItemText(i, name.isEmpty() ? patterns : name + QLatin1Char(' ') + patterns);
  }
  types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  types->setMinimumWidth(types->sizeHint().width());
}

// The program's own word for the dialog's Cancel, as on its other dialogs (Qt's Arabic one reads
// "ألغِ", which looks cut), again after a switch of language while the dialog is open: the
// button box puts Qt's word back on a switch, so ours follows the box's own handling.
class FileDialogLanguage final : public QObject {
public:
  FileDialogLanguage(QFileDialog* dialog, FileListTexts* texts)
      : QObject(dialog), m_dialog(dialog), m_dialogObject(dialog), m_texts(texts) {
    dialog->installEventFilter(this);
    speak();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Told apart as objects: the filter also sees the events of the dialog and of its buttons while
    // they are destroyed, when they are no longer of their own classes.
    // Qt makes the dialog's widgets when it is first shown.
    if (watched == m_dialogObject && event->type() == QEvent::Show && !m_buttonsObject) {
      m_buttons = m_dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      m_buttonsObject = m_buttons.data();
      if (m_buttons) m_buttons->installEventFilter(this);
      speak();
    }
    if (!m_buttonsObject || watched != m_buttonsObject || event->type() != QEvent::LanguageChange) return false;
    static_cast<QObject*>(m_buttons)->event(event);
    speak();
    if (m_texts) m_texts->languageChanged();
    return true;
  }

private:
  void speak() {
    if (m_dialog) m_dialog->setLabelText(QFileDialog::Reject, bilingualText(fileDialogSpeaksArabic(), "Cancel", "إلغاء"));
  }

  QPointer<QFileDialog> m_dialog;
  QPointer<QObject> m_dialogObject;
  QPointer<QDialogButtonBox> m_buttons;
  QPointer<QObject> m_buttonsObject;
  QPointer<FileListTexts> m_texts;
};

QFileDialog* newFileDialog(QWidget* context, const QString& title, FileDialogFolder kind) {
  auto* dialog = new QFileDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("kivoFileDialog"));
  auto* texts = new FileListTexts(dialog);
  dialog->setProxyModel(texts);
  new FileDialogLanguage(dialog, texts);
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
    showFiltersInTheirOwnOrder(dialog);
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
    showFiltersInTheirOwnOrder(dialog);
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

QString fileDialogSizeText(qint64 bytes, bool arabic) {
  struct Unit {
    double bytes;
    const char* english;
    const char* arabic;
  };
  static constexpr Unit kUnits[] = {{1024.0 * 1024.0 * 1024.0, " GB", " جيجابايت"},
                                    {1024.0 * 1024.0, " MB", " ميجابايت"},
                                    {1024.0, " KB", " كيلوبايت"}};
  for (const Unit& unit : kUnits) {
    if (double(bytes) >= unit.bytes) {
      return formatFixedDecimals(double(bytes) / unit.bytes, 1) + bilingualText(arabic, unit.english, unit.arabic);
    }
  }
  return QString::number(std::max<qint64>(bytes, 0)) + bilingualText(arabic, " bytes", " بايت");
}

QString fileDialogTimeText(const QDateTime& moment, bool arabic) {
  if (!moment.isValid()) return QString();
  return shortDate(moment, arabic) + QLatin1Char(' ') + timeOfDay(moment, arabic);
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
