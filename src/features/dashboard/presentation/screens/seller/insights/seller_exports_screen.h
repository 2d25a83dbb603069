#pragma once

#include "features/dashboard/domain/common/csv_text.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

struct SellerExportsScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the file names' and snack bars' clock; the system's when none
};

// The seller's CSV downloads: the store's orders, products and wallet movements, each read anew
// from the service and saved where the user chooses.
class SellerExportsScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerExportsScreen(SellerExportsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerExportsScreen() override;

  // While one export runs (its save dialog included) every "Export" button is disabled.
  bool busy() const { return m_busy; }
  // One export of "orders", "products" or "finance"; returns at once while another runs. Orders
  // and products are read page after page, as many as the service has, with the count read
  // shown on the export's card; a failure on any page offers no file.
  QCoro::Task<void> exportKind(QString kind);

signals:
  void exportFinished();  // after every export that ran, whatever its end

protected:
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabicText) const;
  TimeSource& clock() const;
  void buildPage();
  void showBusy();
  // The count read by the export of `kind`; none hides it.
  void showProgress(const QString& kind, std::optional<qsizetype> read);
  // The export's rows, the header first; none when the screen went away while they were read.
  QCoro::Task<std::optional<std::vector<CsvRow>>> readRows(QString kind);
  QWidget* exportCard(const QString& title, const QString& icon, const QString& kind, QWidget* parent);

  SellerExportsScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QList<QPointer<QPushButton>> m_buttons;
  bool m_busy = false;
  QMap<QString, QPointer<QLabel>> m_progressLabels;
  QString m_progressKind;  // the export whose count shows; empty for none
  qsizetype m_progressRead = 0;
};

}  // namespace kivo
