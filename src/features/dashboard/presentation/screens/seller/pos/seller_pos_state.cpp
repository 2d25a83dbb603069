/*
 * Carries the data of one point-of-sale page: it loads the seller's store through the hub client,
 * mirrors the latest snapshot in m_snapshot and announces changes through changed. Most operations
 * need bootstrap first, since store() stays null while loading and drafts wait for m_started.
 * Writes are transforms applied to the latest stored snapshot, after which the mirror is read
 * again. A draft taken from the store sits in m_heldDraft until the cart accepts it, or returns to
 * the store if the page closes first. Coroutines that use members after a wait check a QPointer to
 * the state before they go on.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_feed.h"
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_rebuild.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state_rules.h"

#include <chrono>

namespace kivo {

namespace {

constexpr std::chrono::milliseconds kPosStateSnackDuration{3000};

// A draft the page could not hand to its cart goes back to the store for the next cashier.
QCoro::Task<void> storePosDraftBack(SellerPosLocalStore store, LocalPosOrder draft) {
  // Store and draft are by-value parameters, so they live in the coroutine's frame and the save
  // can finish after the state that started it is destroyed.
  co_await store.savePendingDraftOrder(std::move(draft));
}

// The store's pending draft, once; a broken one is gone and counts as none.
QCoro::Task<std::optional<LocalPosOrder>> takePosDraft(SellerPosLocalStore store) {
  try {
    std::optional<LocalPosOrder> draft = co_await store.takePendingDraftOrder();
    co_return draft;
  } catch (const FormatError&) {
  }
  co_return std::nullopt;
}

}  // namespace

SellerPosState::SellerPosState(SellerPosWorkspaceMode workspace, SellerPosStateDeps deps, LocalHubPage* page,
                               QObject* parent)
    : QObject(parent), m_workspace(workspace), m_deps(std::move(deps)), m_page(page) {
  std::optional<QString> user;
  if (m_deps.sellerId) user = m_deps.sellerId().trimmed();
  m_sellerId = SellerPosDeviceStore::normalizeSellerId(user);
  // The hub is shared and not owned here; the destructor only detaches the page. The id has to be
  // normalised first, because it is what selects the shared client.
  m_hub = m_deps.hub ? m_deps.hub : &LocalHubClient::forSeller(m_sellerId);
  // Passes the hub's signal straight on without reading the snapshot again; new snapshots reach
  // the mirror through the feed connected in connectFeed.
  connect(m_hub, &LocalHubClient::changed, this, &SellerPosState::changed);
}

SellerPosState::~SellerPosState() {
  if (m_pageAttached) m_hub->detachPage(m_page);
  // The draft was removed from the store when it was taken, so without this save an order the cart
  // never received would be lost.
  if (m_heldDraft && store()) runDetached(storePosDraftBack(*store(), *m_heldDraft));
}

// Opens only once the mirror is filled. bootstrap works before that point and therefore asks the
// hub for its store directly.
SellerPosLocalStore* SellerPosState::store() const { return m_loading ? nullptr : m_hub->store(); }

TimeSource& SellerPosState::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

bool SellerPosState::isArabic() const { return m_page ? m_page->isArabic() : posIsArabic(nullptr); }

void SellerPosState::showSnack(const QString& text) const {
  if (m_page) m_page->showHubMessage(text, kPosStateSnackDuration);
}

SellerPosWorkspaceMode SellerPosState::preferredWorkspaceMode() const { return m_hub->workspaceMode(); }

// ---- Start-up --------------------------------------------------------------------------------

void SellerPosState::start() {
  if (m_bootstrapped) return;
  m_bootstrapped = true;
  runDetached(bootstrap());
}

void SellerPosState::retryStartup() {
  // Before the first start() this does nothing either, so a retry can only repeat a start-up that
  // has failed.
  if (!m_bootstrapped || m_startingUp || m_started) return;
  runDetached(bootstrap());
}

QCoro::Task<void> SellerPosState::bootstrap() {
  if (m_startingUp || m_started) co_return;
  m_bootstrapped = true;
  m_startingUp = true;
  // Clearing the old failure before the signal lets the page leave its failure view while the new
  // attempt runs.
  m_startupFailure.reset();
  emit changed();
  QPointer<SellerPosState> self(this);
  // A local copy, because m_hub cannot be read once the state is gone, and a draft may still have
  // to go back to the store then.
  LocalHubClient* hub = m_hub;
  const bool takesDraft = m_workspace == SellerPosWorkspaceMode::pos && !m_heldDraft;

  // The exception is kept in a variable because C++ does not allow co_await inside a catch
  // handler, and the failure path below has to wait for the draft to be saved.
  std::exception_ptr failure;
  try {
    co_await hub->load();
  } catch (...) {
    failure = std::current_exception();
  }
  std::optional<LocalPosOrder> draft;
  if (!failure && takesDraft) {
    draft = co_await takePosDraft(*hub->store());
    if (!self) {
      // The page closed while the draft was being taken, so it is no longer in the store and
      // nobody here can use it: it goes back for the next cashier.
      if (draft) co_await storePosDraftBack(*hub->store(), *draft);
      co_return;
    }
    m_heldDraft = std::move(draft);
  }
  if (!self) co_return;
  if (!failure) {
    // The feed is connected before the snapshot is read, so no change falls between the two.
    // m_loading drops only after the mirror is filled, because the signal below lets the page
    // build itself from that data.
    connectFeed();
    applyLatestSnapshot();
    m_loading = false;
    // A retry after a failed hub configuration passes here again; the flag keeps the page from
    // being attached twice.
    if (m_page && !m_pageAttached) {
      hub->attachPage(m_page);
      m_pageAttached = true;
    }
    emit changed();
    try {
      co_await hub->configureLocalHub();
    } catch (...) {
      failure = std::current_exception();
    }
    if (!self) co_return;
  }
  if (failure) {
    m_startingUp = false;
    m_startupFailure = formatPosUiError(failure, isArabic());
    if (m_heldDraft && hub->store()) {
      // The draft leaves m_heldDraft before anything is signalled or awaited, so the destructor
      // cannot store it a second time.
      const LocalPosOrder held = *std::exchange(m_heldDraft, std::nullopt);
      emit changed();
      co_await storePosDraftBack(*hub->store(), held);
    } else {
      emit changed();
    }
    co_return;
  }
  // The cart access may have been set while the hub was being configured; setCartAccess leaves the
  // draft alone until m_started, so it is handed over here.
  deliverHeldDraft();
  hub->maybeApplyPreferredWorkspaceRoute();
  m_startingUp = false;
  m_started = true;
  // Detached, so start-up counts as done without waiting for the service, and a policy that cannot
  // be fetched does not fail it.
  runDetached(refreshPosPolicy());
  emit changed();
  emit startedUp();
}


void SellerPosState::connectFeed() {
  // A retry reaches this again; a second connection would apply and announce each snapshot twice.
  if (m_feedConnected || !m_hub->store()) return;
  m_feedConnected = true;
  SellerPosSnapshotFeed& feed = m_hub->store()->feed();
  connect(&feed, &SellerPosSnapshotFeed::changed, this, [this] {
    applyLatestSnapshot();
    emit changed();
  });
  // Told once, by the page that takes the notice, however many are open.
  const auto tellRecovery = [this] {
    if (m_hub->store() && m_hub->store()->feed().takeRecoveryNotice()) showSnack(strings().snapshotRestoredFromCopy());
  };
  connect(&feed, &SellerPosSnapshotFeed::recoveredFromCopy, this, tellRecovery);
  tellRecovery();  // a recovery made before this page listened (its own start-up read, the hub's)
}

void SellerPosState::applyLatestSnapshot() {
  // When the hub has no snapshot the previous mirror stays as it is.
  if (const std::optional<SellerPosSnapshot> latest = m_hub->snapshot()) m_snapshot = *latest;
}

// ---- The cart and the reopened draft ----------------------------------------------------------

void SellerPosState::setCartAccess(SellerPosCartAccess access) {
  m_cart = std::move(access);
  // Covers a cart that arrives after start-up; an earlier one gets its draft from bootstrap.
  if (m_started) deliverHeldDraft();
}

void SellerPosState::deliverHeldDraft() {
  if (!m_heldDraft || !m_cart.applyDraftOrder) return;
  // Emptied before the call, so a nested delivery set off by the cart or by changed finds nothing
  // and the order is not applied twice. Without a cart the draft simply stays held.
  const LocalPosOrder draft = *std::exchange(m_heldDraft, std::nullopt);
  m_cart.applyDraftOrder(draft);
  emit changed();
}

QCoro::Task<void> SellerPosState::takePendingDraftIntoCart() {
  // Only one draft can be held, so nothing is taken while another is held or on its way; a second
  // one would overwrite the first.
  if (m_workspace != SellerPosWorkspaceMode::pos || !m_started || m_takingDraft || m_heldDraft) co_return;
  SellerPosLocalStore* localStore = store();
  if (!localStore) co_return;
  m_takingDraft = true;
  QPointer<SellerPosState> self(this);
  // Copied before the wait, so the draft can be put back even if the state is destroyed meanwhile.
  const SellerPosLocalStore storeCopy = *localStore;
  std::optional<LocalPosOrder> draft = co_await takePosDraft(storeCopy);
  if (!self) {
    if (draft) co_await storePosDraftBack(storeCopy, *draft);
    co_return;
  }
  m_takingDraft = false;
  if (!draft) co_return;
  m_heldDraft = std::move(draft);
  deliverHeldDraft();
}

// ---- The grid --------------------------------------------------------------------------------

void SellerPosState::setSelectedCategory(const QString& category) {
  // Setting the same value again is silent, so a handler of changed may write the value back
  // without starting a loop.
  if (category == m_selectedCategory) return;
  m_selectedCategory = category;
  emit changed();
}

void SellerPosState::setSearchText(const QString& text) {
  if (text == m_searchText) return;
  m_searchText = text;
  emit changed();
}

void SellerPosState::setHighlightedProductId(std::optional<QString> productId) {
  if (productId == m_highlightedProductId) return;
  m_highlightedProductId = std::move(productId);
  emit changed();
}

QStringList SellerPosState::categoryKeys() const { return posCategoryKeys(products()); }

std::vector<PosLocalProduct> SellerPosState::filteredProducts() const {
  return filterPosProducts(products(), orders(), m_selectedCategory, m_searchText);
}

std::map<QString, std::int64_t> SellerPosState::salesCountByProductId() const {
  return posSalesCountByProductId(orders());
}

void SellerPosState::setCheckingOut(bool checkingOut) {
  if (checkingOut == m_checkingOut) return;
  m_checkingOut = checkingOut;
  emit changed();
}

QString SellerPosState::currentBillingMonth() const { return posBillingMonthKey(time().now()); }

// ---- Product sync ----------------------------------------------------------------------------

QCoro::Task<QString> SellerPosState::fetchProductDescription(QString productId) {
  KivoHttpClient* http = m_deps.http;
  if (!http) co_return QString();
  try {
    const HttpResponse response = co_await http->get(QStringLiteral("/seller/products/") + pathSegment(productId));
    const Json body = response.data.is_object() ? response.data : Json::object();
    // The description inside "product" wins over one at the top level:
    // {"product":{"description":"Red"},"description":"Blue"} gives "Red". A body or product that
    // is not an object counts as empty, which leads to "" and not to an error.
    const Json* found = json::find(body, "product");
    const Json product = found && found->is_object() ? *found : Json::object();
    const Json* description = json::find(product, "description");
    if (!description) description = json::find(body, "description");
    co_return description ? json::toText(*description).trimmed() : QString();
  } catch (...) {
  }
  co_return QString();
}

QCoro::Task<void> SellerPosState::syncProducts() {
  SellerPosLocalStore* localStore = store();
  if (!localStore || m_syncingProducts) co_return;
  m_syncingProducts = true;
  emit changed();
  QPointer<SellerPosState> self(this);
  KivoHttpClient* http = m_deps.http;
  std::exception_ptr failure;
  try {
    // Thrown inside the try so that a missing client takes the same way out as a service error: a
    // snack bar, then the running flag cleared.
    if (!http) throw StateError(QStringLiteral("No connection to the service."));
    SellerPortalRepository repository(*http);
    std::vector<SellerProductItem> items;
    // With 450 products at 200 a page, lastPage is 3 and pages 1, 2 and 3 are fetched. If the
    // service reported currentPage 1 each time, the loop would still stop at page 3 by its own
    // counter.
    for (int page = 1;; ++page) {
      auto fetch = repository.fetchProducts(page, kProductPageSize, QString(), QStringLiteral("all"));
      PagedResponse<std::vector<SellerProductItem>> reply = co_await std::move(fetch);
      if (!self) co_return;
      for (SellerProductItem& item : reply.data) items.push_back(std::move(item));
      // A service that keeps echoing an early page never makes the sync endless.
      if (reply.pagination.currentPage >= reply.pagination.lastPage || page >= reply.pagination.lastPage) break;
    }
    std::vector<PosLocalProduct> products;
    products.reserve(items.size());
    // One request per product, one after the other. Nothing is stored until all are done, so a
    // sync cut short leaves the stored products untouched; a description that fails to load is
    // just empty.
    for (const SellerProductItem& item : items) {
      const QString description = co_await fetchProductDescription(item.id);
      if (!self) co_return;
      products.push_back(PosLocalProduct::fromRemote(item, description));
    }
    const QDateTime now = time().now();
    const LocalPosHistoryEntry entry = posProductSyncHistoryEntry(now, std::int64_t(products.size()), isArabic());
    // Captures copies, not this: the store applies it to whatever snapshot is latest then, and the
    // products are still needed below for the cart.
    SellerPosLocalStore::Transform transform = [products, entry, now](const SellerPosSnapshot& latest) {
      return applyPosProductSync(latest, products, entry, now);
    };
    co_await localStore->update(std::move(transform));
    if (!self) co_return;
    applyLatestSnapshot();
    // The cart lines are read only now, after all the waits, so items added during the sync are
    // kept and checked against the new products.
    if (m_cart.lines && m_cart.replaceLines) m_cart.replaceLines(rebuildPosCartAgainstProducts(products, m_cart.lines()));
    // Needs the refreshed mirror: a category whose last product is gone would otherwise leave the
    // grid filtered by a key that no longer exists.
    if (!categoryKeys().contains(m_selectedCategory)) m_selectedCategory = QStringLiteral("all");
    showSnack(strings().productsSynced());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) showSnack(strings().productSyncFailed(formatPosUiError(failure, isArabic())));
  m_syncingProducts = false;
  emit changed();
}

// ---- Policy and billing ----------------------------------------------------------------------

QCoro::Task<void> SellerPosState::refreshPosPolicy() {
  SellerPosLocalStore* localStore = store();
  KivoHttpClient* http = m_deps.http;
  if (!localStore || !http) co_return;
  QPointer<SellerPosState> self(this);
  bool refreshed = false;
  try {
    SellerProfileRepository profiles(*http);
    const SellerMeProfilePayload profile = co_await profiles.fetchMeProfile();
    if (!self) co_return;
    SellerPortalRepository repository(*http);
    const std::vector<SellerPosInvoiceSummary> invoices = co_await repository.fetchPosInvoices(kInvoiceLimit);
    if (!self) co_return;
    const SellerPosSettings settings = profile.pos;
    SellerPosLocalStore::Transform transform = [settings, invoices](const SellerPosSnapshot& latest) {
      return applyPosPolicy(latest, settings, invoices);
    };
    co_await localStore->update(std::move(transform));
    refreshed = true;
  } catch (...) {
  }
  // Any failure before the store update ends here, billing report included, because the report
  // depends on the stored policy.
  if (!self || !refreshed) co_return;
  applyLatestSnapshot();
  emit changed();
  co_await syncMonthlyBillingSummary();
}

QCoro::Task<void> SellerPosState::syncMonthlyBillingSummary() {
  SellerPosLocalStore* localStore = store();
  KivoHttpClient* http = m_deps.http;
  if (!localStore || !http || !posSettings()) co_return;
  // Fixed before the request: a report sent on the last day of a month and answered on the first
  // of the next is still stored under the month it covers.
  const QString month = currentBillingMonth();
  const LocalPosMonthlySummary* found = monthlySummaries().find(month);
  if (!found) co_return;
  // Copied because found points into m_snapshot, which the feed can replace during the signal or
  // the wait below.
  const LocalPosMonthlySummary summary = *found;
  const SellerPosSettings settings = *posSettings();
  emit changed();
  QPointer<SellerPosState> self(this);
  try {
    const HttpResponse response =
        co_await http->post(QStringLiteral("/seller/pos/monthly-summary"), posMonthlySummaryBody(summary));
    const PosMonthlySummaryReply reply = PosMonthlySummaryReply::fromJson(response.data);
    const QDateTime now = time().now();
    SellerPosLocalStore::Transform transform = [reply, month, settings, now](const SellerPosSnapshot& latest) {
      return applyPosMonthlySummaryReply(latest, reply, month, settings, now);
    };
    co_await localStore->update(std::move(transform));
  } catch (...) {
  }
  if (!self) co_return;
  applyLatestSnapshot();
  emit changed();
}

}  // namespace kivo
