#include "core/platform/file_dialogs.h"

#include "core/widgets/dialog_outcome.h"

#include <QFileDialog>
#include <QPointer>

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

QFileDialog* newFileDialog(QWidget* context, const QString& title) {
  auto* dialog = new QFileDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("kivoFileDialog"));
  if (!title.isEmpty()) dialog->setWindowTitle(title);
  if (context) {
    dialog->setLocale(context->locale());
    dialog->setLayoutDirection(context->layoutDirection());
  }
  return dialog;
}

class SystemFileDialogs final : public FileDialogs {
public:
  QCoro::Task<std::optional<QStringList>> openFiles(QWidget* context, FileOpenOptions options) override {
    QFileDialog* dialog = newFileDialog(context, options.title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QString filter = fileDialogNameFilter(options.filterLabel, options.extensions);
    if (!filter.isEmpty()) dialog->setNameFilter(filter);
    const QStringList chosen = co_await fileDialogAnswer(dialog);
    co_return keptDialogPaths(chosen);
  }

  QCoro::Task<std::optional<QString>> saveFile(QWidget* context, FileSaveOptions options) override {
    QFileDialog* dialog = newFileDialog(context, options.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QString filter = fileDialogNameFilter(options.filterLabel, options.extensions);
    if (!filter.isEmpty()) dialog->setNameFilter(filter);
    if (!options.suggestedName.isEmpty()) dialog->selectFile(options.suggestedName);
    const QStringList chosen = co_await fileDialogAnswer(dialog);
    const std::optional<QStringList> kept = keptDialogPaths(chosen);
    if (!kept) co_return std::nullopt;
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
  return label.trimmed().isEmpty() ? joined : label.trimmed() + QStringLiteral(" (") + joined + QLatin1Char(')');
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
