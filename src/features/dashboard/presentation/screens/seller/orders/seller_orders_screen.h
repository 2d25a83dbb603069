#pragma once

#include "core/network/cancel_token.h"
#include "core/platform/app_lifecycle.h"
#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "core/network/paging.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class KivoTimer;
class LocalNotificationService;
class SellerBoardAutoPrint;
class Preferences;
class SellerPortalRepository;
class TimeSource;

struct SellerOrdersScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;                         // resolves receipt pictures
  TimeSource* time = nullptr;              // the system clock when null
  Preferences* preferences = nullptr;      // the shared store when null
  std::function<QString()> currentPath;    // the router's current path; the navigator's when empty
  std::function<QCoro::Task<void>()> playNewOrderAlert;  // the application's alarm when empty
  std::function<QCoro::Task<bool>(QString)> launchUrl;   // the system's URL launcher when empty
  std::function<QString()> sellerId;                     // the signed-in seller's id (printer settings)
  std::function<QCoro::Task<void>(QWidget*, SellerOrder)> printReceipt;  // printSellerOrderReceipt when empty
  LocalNotificationService* notifications = nullptr;     // the new-order toasts; the platform's when null
};

// The seller's order board at "/seller/orders": one page of the store's open orders in three
// lanes, polled every 15 s while it is the current route and the window is in the foreground,
// with the buttons that move each order on and hand delivery orders to a driver.
class SellerOrdersScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kPollInterval{15};
  static inline const QString kRoutePath = QStringLiteral("/seller/orders");
  static inline const QString kSoundEnabledKey = QStringLiteral("kivo.seller.auto_print.sound_enabled");

  explicit SellerOrdersScreen(SellerOrdersScreenDeps deps, QWidget* parent = nullptr);
  ~SellerOrdersScreen() override;

  // Compares the current path with the board's own; entering loads and starts the poll,
  // leaving stops it.
  void handleRouteChanged();
  // The single-flight load: a call made while one runs waits for that one.
  QCoro::Task<void> load(bool silent = false);

  // What the board shows (tests and the page's own widgets).
  int page() const { return m_page; }
  int perPage() const { return m_perPage; }
  bool hasPage() const { return m_response.has_value(); }
  QString errorText() const { return m_error; }
  bool isPolling() const;
  // The board's automatic printing (tests).
  const SellerBoardAutoPrint& autoPrint() const { return *m_autoPrint; }
  bool routeActive() const { return m_routeActive; }
  seller::SellerOrdersLane lane() const { return m_lane; }
  const std::vector<SellerInternalDriver>& drivers() const { return m_drivers; }
  std::optional<QDateTime> waitingStart(const SellerOrder& order) const;

  void setLane(seller::SellerOrdersLane lane);
  void changePerPage(int size);
  void goToPage(int page);

signals:
  void loadFinished();
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private slots:
  void handleRouteChangedSlot();

private:
  TimeSource& time() const;
  Preferences& preferences() const;
  QString currentPath() const;
  bool arabic() const;

  void startPolling();
  void stopPolling();
  void onLifecycleChanged(AppLifecycle::State state);
  QCoro::Task<void> loadBody(bool silent);
  void afterLoad(const std::vector<SellerOrder>& orders);
  void hydrateWaitingStart(const SellerOrder& order);
  QCoro::Task<void> lookUpWaitingStart(QString id, SellerOrder listed);
  QCoro::Task<void> syncNewOrderAlertFeed(std::vector<SellerOrder> orders);
  QCoro::Task<void> showFirstOrderAlertIfNeeded(std::vector<SellerOrder> orders);

  // Card actions.
  QCoro::Task<void> advance(SellerOrder order);
  QCoro::Task<void> chooseStoreDriver(SellerOrder order);
  QCoro::Task<void> requestPlatformDriver(SellerOrder order);
  QCoro::Task<SellerOrder> autoConfirmSellerManagedCashIfNeeded(QString target, SellerOrder before, SellerOrder after);
  void runOrderAction(const QString& orderId, std::function<QCoro::Task<void>()> action);
  void openDetail(const QString& orderId);
  void openInMaps(const SellerOrder& order);
  void openDepositReceiptPreview(const QString& address, const QString& title);
  void showSnack(const QString& text);

  // What the body shows is made of; a poll that changes none of it leaves the cards as they are.
  struct BoardInputs {
    std::optional<PagedResponse<std::vector<SellerOrder>>> response;
    QString error;
    bool refused = false;
    bool loading = false;
    seller::SellerOrdersLane lane = seller::SellerOrdersLane::pending;
    int page = 1;
    int perPage = 10;
    std::vector<SellerInternalDriver> drivers;
    QHash<QString, QDateTime> firstSeenAt;
    QHash<QString, QDateTime> waitingStarts;
    QSet<QString> busyOrders;
    bool arabic = false;
  };
  BoardInputs boardInputs() const;

  void buildPage();
  void rebuild();
  // rebuild() unless the body already shows the board as it stands.
  void rebuildIfChanged();
  QWidget* buildBody();
  QWidget* buildLanesPanel(const std::vector<SellerOrder>& open, QWidget* parent);
  QWidget* buildOrderCard(const SellerOrder& order, QWidget* parent);
  QWidget* buildPaginationBar(QWidget* parent);

  SellerOrdersScreenDeps m_deps;
  std::unique_ptr<SellerPortalRepository> m_repository;
  std::unique_ptr<KivoTimer> m_pollTimer;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;  // the page's body, kept across pages
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;

  std::optional<CancelToken> m_loadFlight;  // the load in flight, fired when it ends
  std::optional<PagedResponse<std::vector<SellerOrder>>> m_response;
  QString m_error;
  bool m_refused = false;  // the failure in m_error was the service's refusal
  bool m_loading = false;
  bool m_appResumed = true;
  bool m_routeActive = false;
  int m_page = 1;
  int m_perPage = 10;
  seller::SellerOrdersLane m_lane = seller::SellerOrdersLane::pending;

  std::vector<SellerInternalDriver> m_drivers;
  std::optional<QDateTime> m_driversFetchedAt;
  QHash<QString, QDateTime> m_firstSeenAt;
  QHash<QString, QDateTime> m_waitingStarts;
  QSet<QString> m_waitingLookups;
  QSet<QString> m_knownPendingIds;
  bool m_pendingFeedSeeded = false;
  QSet<QString> m_shownAlertKeys;
  QSet<QString> m_busyOrders;  // orders whose action request is out
  std::optional<BoardInputs> m_builtFrom;  // what the body was built from
  SellerBoardAutoPrint* m_autoPrint = nullptr;
};

}  // namespace kivo
