#pragma once

#include "core/widgets/kivo_dialog.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_import_rules.h"

#include <QPointer>

#include <chrono>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kivo {

class KivoHttpClient;
class TimeSource;

// "Review import": the read rows, the first 50 of them editable in cards, with the counts of
// valid and invalid rows following every edit. Import answers every row (valid or not).
class SellerExcelImportDialog final : public KivoDialog {
  Q_OBJECT
public:
  static constexpr int kEditableRows = 50;

  SellerExcelImportDialog(QWidget* context, product_import::ExcelImportPayload payload, KivoHttpClient* http, TimeSource& time);
  ~SellerExcelImportDialog() override;

  std::vector<seller::SellerExcelEditedRow> editedRows() const;
  const std::vector<seller::EditableExcelRow>& rows() const { return m_rows; }
  // The actions of one row's editor.
  QCoro::Task<void> fetchFromSku(int index);
  QCoro::Task<void> pickImages(int index);
  void clearImages(int index);

signals:
  void rowsChanged();

private:
  struct Editor;
  void refresh();
  void refreshEditor(int index);
  QWidget* buildEditor(int index, QWidget* parent);
  void snack(const QString& message, std::chrono::milliseconds duration);
  QString text(const char* english, const char* arabicText) const;

  std::vector<seller::EditableExcelRow> m_rows;
  QStringList m_missingColumns;
  KivoHttpClient* m_http;
  TimeSource* m_time;
  bool m_arabic = false;
  QLabel* m_summary = nullptr;
  QPushButton* m_import = nullptr;
  std::vector<std::unique_ptr<Editor>> m_editors;
};

}  // namespace kivo
