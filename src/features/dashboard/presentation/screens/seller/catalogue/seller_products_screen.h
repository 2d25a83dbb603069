#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_bulk_edit_drafts.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class KivoTimer;
class TimeSource;
struct SellerProductsQuickActions;

enum class SellerProductsViewMode { cards, table };

struct SellerProductsScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;             // resolves the product pictures
  TimeSource* time = nullptr;  // the search's wait; the system clock when null
};

// The seller's catalogue at "/seller/products": ten products a page as a table or as cards, the
// search (typed, or a barcode scanner's input), the availability and category filters, paging,
// the availability switch, deletion and the ways into the product form and detail.
//
// Everything the list shows lives in this one state; the catalogue tools (bulk edit, spreadsheet
// import and export, duplicate merge, pictures by SKU) work on the same fields and reload the list
// through refresh() or applyFilters() after they changed the catalogue.
class SellerProductsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPerPage = 10;

  explicit SellerProductsScreen(SellerProductsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerProductsScreen() override;

  // ---- What the list holds ----------------------------------------------------------------------
  bool loadRunning() const { return m_loadRunning; }
  // The page on screen, as the service sent it.
  const std::optional<PagedResponse<std::vector<SellerProductItem>>>& pageData() const { return m_pageData; }
  // Its products without repeated ids (the first kept): what the table, the cards and the empty
  // check show.
  std::vector<SellerProductItem> shownProducts() const;
  QString failureText() const { return m_failure; }
  int page() const { return m_page; }
  const QSet<QString>& busyProductIds() const { return m_busyProductIds; }
  SellerProductsViewMode viewMode() const { return m_viewMode; }
  bool suggestedProductsEnabled() const { return m_suggestedProductsEnabled; }
  QString availabilityFilter() const { return m_availabilityFilter; }
  QLineEdit* searchField() const { return m_searchField; }
  QLineEdit* categoryField() const { return m_categoryField; }
  bool searchPending() const;

  // ---- Operations -------------------------------------------------------------------------------
  // Reloads the current page with the current filters; completes when that load has ended. The
  // page on screen stays until it answers, and only the newest load is applied.
  QCoro::Task<void> refresh();
  // Page 1 with the current filters.
  QCoro::Task<void> applyFilters();
  // Loads page `n` (above 0).
  void setPage(int n);
  // Starts the search's wait again: 120 ms for scanner-like text, else 350 ms; then applies.
  void onSearchChanged(const QString& text);
  // Applies at once; a pending wait still runs.
  void handleSearchScannerAction();
  // On the next turn of the event loop, gives the focus back to the search field.
  void refocusSearchField();
  void setAvailabilityFilter(const QString& value);
  // The view switch: a choice already shown does nothing.
  void setViewMode(SellerProductsViewMode mode);
  QCoro::Task<void> toggleAvailability(SellerProductItem product, bool value);
  QCoro::Task<void> deleteProduct(SellerProductItem product);
  // Replaces the first product with `id` in the page on screen.
  void updateCurrentItem(const QString& id, const SellerProductItem& product);
  QCoro::Task<void> openSuggestedProducts();
  // The store-activity check behind the suggested-products tile; a failure leaves it hidden.
  QCoro::Task<void> loadSuggestedProductsEnabled();

  // ---- The catalogue tools, each in a file of its own -------------------------------------------
  // Bulk edit in the table (seller_products_bulk_edit.cpp).
  void openBulkUpdate();
  void enterBulkEditMode();
  void cancelBulkEdit();
  QCoro::Task<void> saveBulkEdits();
  QCoro::Task<void> pickDraftImage(QString productId);
  bool bulkEditMode() const { return m_bulkEditMode; }
  bool savingBulkEdits() const { return m_savingBulkEdits; }
  QString bulkStatusText() const { return m_bulkStatusText; }
  seller::SellerBulkDrafts& bulkDrafts() { return m_bulkDrafts; }
  // The spreadsheet import (seller_products_import.cpp), the export and the template guide
  // (seller_products_export.cpp).
  QCoro::Task<void> importExcel();
  QCoro::Task<void> exportExcel();
  QCoro::Task<void> showExcelTemplate();
  bool importing() const { return m_importing; }
  bool exporting() const { return m_exporting; }
  // Every product of the store, 100 a page, each id once.
  QCoro::Task<std::vector<SellerProductItem>> loadAllProductsForImport();
  // The duplicate merge (seller_duplicate_merge_dialog.cpp).
  QCoro::Task<void> openDuplicateMergeDialog();
  // Pictures by SKU (seller_sku_images_review.cpp).
  QCoro::Task<void> reviewStoreImagesFromSku();
  bool reviewingSkuImages() const { return m_reviewingSkuImages; }

signals:
  void loadFinished();  // after every page load, also one a newer load made void
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildPage();
  void buildFilterPanel();
  void retranslateFilterPanel();
  void render();
  QWidget* buildCataloguePanel(QWidget* parent);
  QWidget* buildTable(const std::vector<SellerProductItem>& products, QWidget* parent);
  QWidget* buildCards(const std::vector<SellerProductItem>& products, QWidget* parent);
  void clearFilters();
  void openRoute(const QString& location);
  void showSnack(const QString& message);
  // The tools' header buttons, tiles and table form.
  void addToolHeaderButtons(QList<QWidget*>& actions);
  void refreshToolButtons();
  void fillToolActions(SellerProductsQuickActions& actions);
  QWidget* buildBulkStatusLine(QWidget* parent);
  QWidget* buildBulkTable(const std::vector<SellerProductItem>& products, QWidget* parent);
  void refreshBulkStatus();
  void showToolSnack(const QString& message, std::chrono::milliseconds duration);

  SellerProductsScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPushButton* m_addProduct = nullptr;
  QProgressBar* m_progress = nullptr;
  QWidget* m_filterPanel = nullptr;
  QWidget* m_panels = nullptr;  // the quick actions, the filters, the catalogue and the page bar
  QVBoxLayout* m_panelsLayout = nullptr;
  QPointer<QWidget> m_quickActions;
  QPointer<QWidget> m_catalogue;
  QPointer<QWidget> m_pager;
  QPointer<QWidget> m_stateView;  // the spinner or the failure panel

  // The state of the list.
  bool m_started = false;
  std::uint64_t m_loadGeneration = 0;  // numbers the loads; only the newest is applied
  bool m_loadRunning = false;
  bool m_suggestedCheckStarted = false;
  std::optional<PagedResponse<std::vector<SellerProductItem>>> m_pageData;
  QString m_failure;  // the last load's failure while no page is on screen
  int m_page = 1;
  QSet<QString> m_busyProductIds;
  bool m_savingBulkEdits = false;
  bool m_bulkEditMode = false;
  bool m_importing = false;
  bool m_exporting = false;
  bool m_suggestedProductsEnabled = false;
  SellerProductsViewMode m_viewMode = SellerProductsViewMode::table;
  std::unique_ptr<KivoTimer> m_searchDebounce;
  QLineEdit* m_searchField = nullptr;
  QLineEdit* m_categoryField = nullptr;
  QComboBox* m_availability = nullptr;
  QString m_availabilityFilter = QStringLiteral("all");

  // The tools' state.
  seller::SellerBulkDrafts m_bulkDrafts;
  QString m_bulkStatusText;
  QPointer<QLabel> m_bulkStatus;
  bool m_reviewingSkuImages = false;
  QPointer<QPushButton> m_saveAll;
  QPointer<QPushButton> m_cancelEdit;
  QPointer<QPushButton> m_bulkEditButton;
  QPointer<QPushButton> m_skuImagesButton;
  QPointer<QPushButton> m_mergeButton;
};

}  // namespace kivo
