#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_cart_item.h"
#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;
class LocalHubClient;
class LocalHubPage;
class SellerPosLocalStore;
class TimeSource;

struct SellerPosStateDeps {
  // The signed-in user's id; trimmed and normalised ("seller" when blank) by the state.
  std::function<QString()> sellerId;
  // The seller's shared hub client; LocalHubClient::forSeller(sellerId) when null.
  LocalHubClient* hub = nullptr;
  // The service. Without it the product sync, the policy refresh and the billing sync fail quietly
  // (the sync shows its failure).
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the system clock when null
};

// What the state needs of the order being built, given by whoever holds the cart (the cashier
// page). Every function may be empty.
struct SellerPosCartAccess {
  std::function<std::vector<LocalPosCartItem>()> lines;               // the cart lines in line order
  std::function<void(std::vector<LocalPosCartItem>)> replaceLines;    // after a product sync
  std::function<void(const LocalPosOrder&)> applyDraftOrder;          // a reopened order into the cart
};

// The state one point-of-sale page (the cashier or a desk) works from. Its local data is a mirror
// of the seller's shared snapshot: it follows the hub client's store and its feed, and every change
// it makes is one update of the latest stored snapshot, so pages open side by side never overwrite
// each other. It runs the page's start-up, the product sync, the policy refresh and the monthly
// billing report, and computes the grid's categories and products.
class SellerPosState : public QObject {
  Q_OBJECT
public:
  static constexpr int kProductPageSize = 200;
  static constexpr int kInvoiceLimit = 12;

  // `page` is the page this state serves: it is attached to the hub client once the local data is
  // applied, and speaks the snack bars.
  SellerPosState(SellerPosWorkspaceMode workspace, SellerPosStateDeps deps, LocalHubPage* page,
                 QObject* parent = nullptr);
  // Detaches the page and stores a draft the cart never took back as the pending draft.
  ~SellerPosState() override;

  SellerPosWorkspaceMode workspaceMode() const { return m_workspace; }
  const QString& sellerId() const { return m_sellerId; }
  LocalHubClient& hub() const { return *m_hub; }
  // The seller's local store; null until start-up applied the local data.
  SellerPosLocalStore* store() const;
  TimeSource& time() const;
  KivoHttpClient* http() const { return m_deps.http; }
  bool isArabic() const;
  PosStrings strings() const { return PosStrings(isArabic()); }
  // A 3-second snack bar on the page, while it is shown.
  void showSnack(const QString& text) const;

  // ---- Local data (the shared snapshot as last stored) ----
  const SellerPosSnapshot& snapshot() const { return m_snapshot; }
  const std::vector<PosLocalProduct>& products() const { return m_snapshot.products; }
  const std::vector<LocalPosOrder>& orders() const { return m_snapshot.orders; }
  const std::vector<LocalPosOrder>& salesOrders() const { return m_snapshot.salesOrders; }
  const std::vector<LocalPosExpenseEntry>& expenses() const { return m_snapshot.expenses; }
  const std::vector<LocalPosCustomerRecord>& customerRecords() const { return m_snapshot.customerRecords; }
  const std::optional<QDateTime>& lastSyncedAt() const { return m_snapshot.lastSyncedAt; }
  const std::optional<QDateTime>& lastBillingSyncedAt() const { return m_snapshot.lastBillingSyncedAt; }
  const std::optional<SellerPosSettings>& posSettings() const { return m_snapshot.posSettings; }
  const std::vector<SellerPosInvoiceSummary>& posInvoices() const { return m_snapshot.posInvoices; }
  const LocalPosMonthlySummaries& monthlySummaries() const { return m_snapshot.monthlySummaries; }
  const std::vector<LocalPosHistoryEntry>& history() const { return m_snapshot.history; }
  // The hub client's preferred workspace of this device.
  SellerPosWorkspaceMode preferredWorkspaceMode() const;

  // ---- Start-up ----
  // Starts start-up once (later calls do nothing).
  void start();
  // Start-up again after a failure; nothing while it runs or once it succeeded.
  void retryStartup();
  // Loads the hub client (store, snapshot, hub settings, workspace, device id, devices, log),
  // takes the pending draft on the cashier, applies the local data, configures the hub, hands the
  // draft to the cart, applies the preferred workspace and starts the policy refresh. A failure
  // ends it with startupFailure() set and the taken draft stored back.
  QCoro::Task<void> bootstrap();
  bool isBootstrapped() const { return m_bootstrapped; }
  bool isStartingUp() const { return m_startingUp; }
  // True until the local data is applied; a failed start-up keeps it.
  bool isLoading() const { return m_loading; }
  // The failure text of the last start-up, shown with a retry; none while it runs or once done.
  const std::optional<QString>& startupFailure() const { return m_startupFailure; }
  // True once start-up went through every step.
  bool isStarted() const { return m_started; }

  // ---- The cart's access and the reopened draft ----
  void setCartAccess(SellerPosCartAccess access);
  // A draft taken from the store that the cart has not yet taken.
  const std::optional<LocalPosOrder>& heldDraft() const { return m_heldDraft; }
  // Takes the pending draft of the store (on the cashier, once started) and hands it to the cart;
  // the cashier runs it whenever it becomes the current page again.
  QCoro::Task<void> takePendingDraftIntoCart();

  // ---- The grid ----
  const QString& selectedCategory() const { return m_selectedCategory; }
  void setSelectedCategory(const QString& category);
  const QString& searchText() const { return m_searchText; }
  void setSearchText(const QString& text);
  const std::optional<QString>& highlightedProductId() const { return m_highlightedProductId; }
  void setHighlightedProductId(std::optional<QString> productId);
  QStringList categoryKeys() const;
  std::vector<PosLocalProduct> filteredProducts() const;
  std::map<QString, std::int64_t> salesCountByProductId() const;

  // ---- Running operations ----
  bool isSyncingProducts() const { return m_syncingProducts; }
  bool isCheckingOut() const { return m_checkingOut; }
  // The checkout keeps one at a time with this flag.
  void setCheckingOut(bool checkingOut);

  // The product sync: every page of 200 products with availability "all", each product's
  // description, the cart held to the new stock, a "sync" history entry, one update of the
  // snapshot; "productsSynced" or the failure in a snack bar.
  QCoro::Task<void> syncProducts();
  // The description of one product from GET "/seller/products/<id>"; "" on any failure.
  QCoro::Task<QString> fetchProductDescription(QString productId);
  // The profile's point-of-sale policy and the invoices (limit 12) into the snapshot, then the
  // monthly billing report. Failures end it quietly.
  QCoro::Task<void> refreshPosPolicy();
  // Reports the current month's local sales (only with a policy and a summary of this month) and
  // stores the service's answer. Failures end it quietly.
  QCoro::Task<void> syncMonthlyBillingSummary();
  QString currentBillingMonth() const;

signals:
  // Any field changed (the local data, the grid, a running operation, start-up).
  void changed();
  // Start-up went through: the cashier's SKU entry takes the focus.
  void startedUp();

private:
  void applyLatestSnapshot();
  void connectFeed();
  void deliverHeldDraft();

  SellerPosWorkspaceMode m_workspace;
  SellerPosStateDeps m_deps;
  QString m_sellerId;
  LocalHubClient* m_hub = nullptr;
  LocalHubPage* m_page = nullptr;
  bool m_pageAttached = false;
  SellerPosCartAccess m_cart;
  SellerPosSnapshot m_snapshot;
  std::optional<LocalPosOrder> m_heldDraft;
  QString m_selectedCategory = QStringLiteral("all");
  QString m_searchText;
  std::optional<QString> m_highlightedProductId;
  std::optional<QString> m_startupFailure;
  bool m_loading = true;
  bool m_bootstrapped = false;
  bool m_startingUp = false;
  bool m_started = false;
  bool m_feedConnected = false;
  bool m_syncingProducts = false;
  bool m_checkingOut = false;
  bool m_takingDraft = false;
};

}  // namespace kivo
