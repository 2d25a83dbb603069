#pragma once

#include "core/platform/direct_printing.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_setup_page.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class SellerPrinterConfigSaver;
class TimeSource;

struct SellerPrinterSettingsScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<QString()> sellerId;  // the signed-in user's id; normalised by the screen
  TimeSource* time = nullptr;         // the snack bars' clock; none: the system clock
};

// The style area's boxes a row for the width it has: three from 1180, two from 760, else one.
int printerStyleColumnsForWidth(int width);
// The advice for a paper width (normalised first).
QString sellerPaperWidthHint(double widthMm, bool arabic);
// A width as its field shows it: without decimals when whole ("72"), else one ("79.5").
QString printerWidthFieldText(double widthMm);

// The seller's cashier printer, receipt styles, section-printing switch and the roll width of
// every printer the device lists. Edits stay on the screen until Save (the switch saves at once).
class SellerPrinterSettingsScreen : public PrinterSetupPage {
  Q_OBJECT
public:
  static constexpr auto kRoutePath = "/seller/pos/printer-settings";

  explicit SellerPrinterSettingsScreen(SellerPrinterSettingsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerPrinterSettingsScreen() override;

  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  const SellerSectionPrinterConfig& workingConfig() const { return m_working; }
  const QList<ListedPrinter>& printers() const { return m_printers; }
  int styleColumns() const { return m_styleColumns; }

  void save();
  void updatePrinterWidth(const QString& printerUrl, double widthMm);
  QByteArray buildSettingsReceiptPreviewBytes() const;
  void previewReceiptTest();

signals:
  void loadFinished();
  void saveFinished();  // after every save, whatever its outcome

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  bool arabic() const;
  QString sellerKey() const;
  QCoro::Task<void> load();
  void buildPage() override;
  void buildBody() override;
  QWidget* buildCashierCard(QWidget* parent);
  QWidget* buildPrintersCard(QWidget* parent);
  QWidget* buildLayoutCard(QWidget* parent);
  QWidget* templateInfoBox(const QString& templateKey, const QString& label, QWidget* parent);
  void arrangeStyleArea();
  void refresh();
  void setWorking(const SellerSectionPrinterConfig& config);
  void snack(const QString& message, bool failure = false);

  SellerPrinterSettingsScreenDeps m_deps;
  std::shared_ptr<SellerPrinterConfigSaver> m_saver;
  QPointer<QWidget> m_body;
  QPushButton* m_saveButton = nullptr;

  // The body's live parts.
  QComboBox* m_cashierCombo = nullptr;
  QWidget* m_styleArea = nullptr;
  QGridLayout* m_styleGrid = nullptr;
  QList<QWidget*> m_styleBoxes;
  QList<QComboBox*> m_templateCombos;
  QCheckBox* m_sectionSwitch = nullptr;
  QList<QPair<QString, QWidget*>> m_printerRows;       // address, row
  QList<QPair<QString, QLineEdit*>> m_widthFields;     // address, field
  QLabel* m_paperWidthValue = nullptr;
  QLabel* m_qtyColumnValue = nullptr;
  QLabel* m_sideMarginValue = nullptr;
  QLabel* m_widthHint = nullptr;
  int m_styleColumns = 1;

  bool m_loading = true;
  bool m_saving = false;
  QList<ListedPrinter> m_printers;
  SellerSectionPrinterConfig m_working;
};

}  // namespace kivo
