#pragma once

#include "core/platform/file_dialogs.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace kivo::test {

// The file dialogs of a test: every open or save answers at once with what the test set (none:
// the user cancelled), and records what the screen asked for. Put in place for the object's life.
class ScriptedFileDialogs final : public FileDialogs {
public:
  ScriptedFileDialogs() { FileDialogs::setCurrent(this); }
  ~ScriptedFileDialogs() override { FileDialogs::setCurrent(nullptr); }
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

  QCoro::Task<std::optional<QStringList>> openFiles(QWidget*, FileOpenOptions options) override {
    opened << options;
    co_return keptDialogPaths(nextOpen.value_or(QStringList()));
  }
  QCoro::Task<std::optional<QString>> saveFile(QWidget*, FileSaveOptions options) override {
    saved << options;
    if (!nextSave || nextSave->trimmed().isEmpty()) co_return std::nullopt;
    std::optional<QString> answer = nextSave;  // a copy: co_return of a member's value would move it out
    co_return answer;
  }

  std::optional<QStringList> nextOpen;
  std::optional<QString> nextSave;
  QList<FileOpenOptions> opened;
  QList<FileSaveOptions> saved;
};

}  // namespace kivo::test
