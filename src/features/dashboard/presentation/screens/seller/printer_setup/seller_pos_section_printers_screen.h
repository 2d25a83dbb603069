/*
 * Declares a page that edits one in-memory printer configuration, m_working, beside a product list
 * and an optional open or closed state for the store. Loading, the store toggle, product moves and
 * test prints are coroutines, while the printer setters are ordinary calls. The finish signals
 * carry no result, so a listener reads the outcome from the accessors afterwards.
 */
#pragma once

#include "core/platform/direct_printing.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_setup_page.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

// KivoTimer is held below in a unique_ptr, which needs the complete type wherever the screen is
// destroyed. The destructor is therefore only declared in this header and defined where that type
// is known. The shared_ptr to the saver has no such need, because it fixes its deleter when it is
// created.
class KivoHttpClient;
class KivoTimer;
class SellerPrinterConfigSaver;
class TimeSource;

// The screen keeps this struct as a member, so the objects behind http and time must outlive it.
// The two callbacks are functions rather than values, so their answers may change between calls.
struct SellerPosSectionPrintersScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<QString()> sellerId;     // the signed-in user's id; normalised by the screen
  std::function<bool()> canOpenClose;    // the user may open and close the store; none: false
  TimeSource* time = nullptr;            // the save delay and the snack bars; none: the system clock
};

// The store's sections and their printers, the cashier and delivery printers, opening and
// closing the store, and the section of each product. Configuration changes save on their own
// 450 ms after the last one.
class SellerPosSectionPrintersScreen : public PrinterSetupPage {
  Q_OBJECT
public:
  static constexpr auto kRoutePath = "/seller/pos/section-printers";
  static constexpr std::chrono::milliseconds kSaveDelay{450};

  explicit SellerPosSectionPrintersScreen(SellerPosSectionPrintersScreenDeps deps, QWidget* parent = nullptr);
  ~SellerPosSectionPrintersScreen() override;

  bool loading() const { return m_loading; }
  bool loadedOnce() const { return m_loadedOnce; }
  bool saving() const;
  bool savePending() const;
  // Empty means that no status is known, which is different from a closed store; test it before
  // reading the value.
  std::optional<bool> storeOpen() const { return m_storeOpen; }
  // The accessors that return references expose the live members. Copy whatever must stay the same
  // across a co_await or any other step that can change the screen.
  const SellerSectionPrinterConfig& workingConfig() const { return m_working; }
  const std::vector<SellerProductItem>& products() const { return m_products; }
  const QStringList& knownSections() const { return m_knownSections; }
  QStringList shownSections() const;
  bool productBusy(const QString& id) const { return m_busy.contains(id); }

  QCoro::Task<void> load();
  QCoro::Task<void> loadStoreOpen();
  QCoro::Task<void> toggleStore();
  void setCashierPrinter(const QString& printerUrl);
  void setDeliveryPrinter(const QString& printerUrl);
  void addCustomSection();
  void removeCustomSection(const QString& section);
  void setPrinterForSection(const QString& section, const QString& printerUrl);
  QString selectedPrinterName(const QString& printerUrl) const;
  // Product and section are taken by value because a coroutine can outlive the call that started
  // it; a reference to a caller's temporary would dangle after the first suspension.
  QCoro::Task<void> assignProductToSection(SellerProductItem product, QString section);
  QCoro::Task<void> moveProductToSection(SellerProductItem product, QString section);
  QCoro::Task<void> testSectionPrinter(QString section);
  QCoro::Task<void> reprintLastSection(QString section);
  QCoro::Task<void> testCashierPrinter();
  QByteArray buildCashierPreviewBytes() const;
  QByteArray buildSectionPreviewBytes(const QString& section) const;
  void previewCashierReceipt();
  void previewSectionReceipt(const QString& section);
  // Sends a change still waiting for its delay now.
  void flushPendingSave();

signals:
  void loadFinished();
  void storeStatusFinished();
  void storeToggleFinished();
  void productChangeFinished();
  void saveFinished();
  void printFinished();


private:
  bool arabic() const;
  bool applicationEnglish() const;
  QString sellerKey() const;
  TimeSource& time() const;
  QCoro::Task<std::vector<SellerProductItem>> loadAllProducts();
  void scheduleSave();
  void save();
  void snack(const QString& message, bool failure = false);
  void setWorking(const SellerSectionPrinterConfig& config);
  void openPrinterSettings();

  void buildPage() override;
  void buildBody() override;
  QWidget* buildStoreCard(QWidget* parent);
  QWidget* buildCashierCard(QWidget* parent);
  QWidget* buildDeliveryCard(QWidget* parent);
  void rebuildSections();
  QWidget* buildSectionsTableCard(QWidget* parent);
  QWidget* buildProductsInSectionsCard(QWidget* parent);
  QWidget* buildProductsWithoutSectionCard(QWidget* parent);
  QWidget* buildPrinterCell(const QString& section, QWidget* parent);
  QWidget* buildMoveMenu(const SellerProductItem& product, const QString& tileSection, QWidget* parent);
  void refreshStoreCard();
  void refreshPrinterCards();
  QList<QPair<QString, QString>> printerEntries(const QString& emptyText) const;

  SellerPosSectionPrintersScreenDeps m_deps;
  // Shared ownership lets the saver live on after the screen for as long as another owner holds
  // it.
  std::shared_ptr<SellerPrinterConfigSaver> m_saver;
  std::unique_ptr<KivoTimer> m_saveTimer;
  // A QPointer turns null when its widget is deleted. The raw widget pointers below do not, so
  // they must be reset before use once the widgets they point to have been replaced.
  QPointer<QWidget> m_body;
  QVBoxLayout* m_sectionsLayout = nullptr;
  QPointer<QWidget> m_sections;
  QPushButton* m_storeButton = nullptr;
  QWidget* m_disabledNotice = nullptr;
  QComboBox* m_cashierCombo = nullptr;
  QComboBox* m_deliveryCombo = nullptr;
  QLabel* m_cashierWidth = nullptr;
  QLineEdit* m_customField = nullptr;
  QString m_customText;

  // Starts true, so a new screen reports that it is loading even before load() has run;
  // m_loadedOnce tells the two situations apart.
  bool m_loading = true;
  bool m_loadedOnce = false;
  int m_loadNumber = 0;
  QList<ListedPrinter> m_printers;
  QStringList m_knownSections;
  std::vector<SellerProductItem> m_products;
  // A set of product ids, so several products can be busy at once and productBusy() answers for
  // each separately.
  QSet<QString> m_busy;
  QHash<QString, QString> m_chosenSections;
  QSet<QString> m_expandedSections;
  SellerSectionPrinterConfig m_working;
  std::optional<bool> m_storeOpen;
  bool m_storeStatusLoading = false;
  bool m_storeToggling = false;
};

}  // namespace kivo
