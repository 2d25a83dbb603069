#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/domain/seller/seller_dashboard_stats.h"
#include "features/dashboard/domain/seller/seller_me_profile_payload.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class KivoSpinner;
class TimeSource;

namespace seller {

// What the signed-in user may do from the home page; nothing without a user.
struct SellerHomePermissions {
  bool switchStore = false;     // "can_open_close"
  bool manageProducts = false;  // owner or "can_products"
  bool reviewOrders = false;    // "can_orders"
  bool inventoryAlerts = false; // owner or "can_inventory"
  bool topUp = false;           // owner or "can_finance"
  bool operator==(const SellerHomePermissions&) const = default;
};
SellerHomePermissions sellerHomePermissions(const std::optional<AppUser>& user);
// Today's figures are recounted over the store's orders only for those who may see them.
bool sellerHomeRecounts(const std::optional<AppUser>& user);
// The lock banner's line, or none when the monthly-invoice store may operate (or bills by wallet).
std::optional<QString> sellerHomeLockText(const SellerBillingSettings& billing, bool arabic);
// How far a wallet-billed balance is below the allowed minimum (at least 0), or none when it is not.
std::optional<double> sellerHomeWalletOver(const SellerMeProfilePayload& profile);
// The rating with exactly one decimal ("4.0").
QString sellerHomeRatingText(double rating);

}  // namespace seller

struct SellerHomeScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<std::optional<AppUser>()> currentUser;
  TimeSource* time = nullptr;  // the snack bars' clock; the system's when none
};

// The seller dashboard's landing page: the billing banners, the store switch, today's figures, the
// latest orders and the shortcuts the user may take.
class SellerHomeScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerHomeScreen(SellerHomeScreenDeps deps, QWidget* parent = nullptr);
  ~SellerHomeScreen() override;

  struct Payload {
    SellerDashboardStats stats;
    SellerMeProfilePayload profile;
  };
  enum class Phase { loading, loaded, failed };

  Phase phase() const { return m_phase; }
  const std::optional<Payload>& payload() const { return m_payload; }
  QString errorText() const { return m_error; }
  std::optional<bool> storeOverride() const { return m_storeOverride; }
  bool switching() const { return m_switching; }
  // The store flag shown: the override when set, else the last load's.
  bool storeShownOpen() const;

  // Starts a new load and makes it the shown one; completes when it has finished. Never fails.
  QCoro::Task<void> refresh();
  // Opens or closes the store; nothing while a change runs.
  QCoro::Task<void> toggleStore(bool open);

signals:
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildPage();
  void render();
  QWidget* buildBody();
  QWidget* buildLoaded(QWidget* parent);
  QWidget* buildLockBanner(const QString& line, QWidget* parent);
  QWidget* buildWalletBanner(double over, bool mayTopUp, QWidget* parent);
  QWidget* buildStoreCard(QWidget* parent);
  QWidget* buildLatestOrders(bool wide, QWidget* parent);
  QWidget* buildQuickActions(const seller::SellerHomePermissions& can, QWidget* parent);
  void open(const QString& location);
  int availableWidth() const;

  SellerHomeScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  bool m_started = false;
  int m_builtWide = -1;  // the width band the loaded page was laid out for

  Phase m_phase = Phase::loading;
  std::optional<Payload> m_payload;
  QString m_error;
  int m_loadNumber = 0;
  std::optional<bool> m_storeOverride;
  bool m_switching = false;
  QPointer<QPushButton> m_switch;
  QPointer<KivoSpinner> m_switchSpinner;
};

}  // namespace kivo
