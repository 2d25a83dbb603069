#include "features/dashboard/data/common/xlsx_text_writer.h"

#include "core/errors/state_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace kivo {

namespace {

[[noreturn]] void throwWriterError(lxw_error error) {
  throw StateError(QStringLiteral("The workbook could not be written: %1").arg(QString::fromUtf8(lxw_strerror(error))));
}

}  // namespace

QByteArray encodeXlsxTextWorkbook(const std::vector<XlsxTextSheet>& sheets) {
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kivo-xlsx-XXXXXX"));
  if (!folder.isValid()) throw StateError(QStringLiteral("The workbook could not be written: no temporary folder."));
  const QByteArray file = QFile::encodeName(folder.filePath(QStringLiteral("workbook.xlsx")));
  QByteArray tempDir = QFile::encodeName(folder.path());
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  options.tmpdir = tempDir.data();
  options.use_zip64 = LXW_FALSE;
  lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
  if (!workbook) throw StateError(QStringLiteral("The workbook could not be written."));
  lxw_error failure = LXW_NO_ERROR;
  for (const XlsxTextSheet& sheet : sheets) {
    const QByteArray name = sheet.name.toUtf8();
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, name.isEmpty() ? nullptr : name.constData());
    if (!worksheet) {
      failure = LXW_ERROR_SHEETNAME_ALREADY_USED;
      break;
    }
    for (std::size_t row = 0; row < sheet.rows.size() && failure == LXW_NO_ERROR; ++row) {
      const QStringList& cells = sheet.rows[row];
      for (qsizetype column = 0; column < cells.size(); ++column) {
        if (cells[column].isEmpty()) continue;
        const QByteArray text = cells[column].toUtf8();
        failure = worksheet_write_string(worksheet, lxw_row_t(row), lxw_col_t(column), text.constData(), nullptr);
        if (failure != LXW_NO_ERROR) break;
      }
    }
    if (failure != LXW_NO_ERROR) break;
  }
  const lxw_error closed = workbook_close(workbook);  // frees the workbook in every case
  if (failure != LXW_NO_ERROR) throwWriterError(failure);
  if (closed != LXW_NO_ERROR) throwWriterError(closed);
  QFile written(QString::fromLocal8Bit(file));
  if (!written.open(QIODevice::ReadOnly)) throw StateError(QStringLiteral("The workbook could not be read back."));
  return written.readAll();
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw StateError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    throw StateError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
  }
}

}  // namespace kivo
