#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/seller/seller_inventory_alert_item.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

// ---- Restocking ----------------------------------------------------------------------------------

// What the received-quantity field refuses, checked in turn: a blank text ("Required."), a text
// that is no whole number within the 64-bit range ("Invalid number."), a quantity of 0 or less
// ("Quantity must be greater than 0.") and a quantity whose sum with `stock` leaves the 64-bit
// range ("Invalid number."); none when the quantity may be added.
std::optional<QString> restockQuantityError(const QString& text, std::int64_t stock, bool arabic);
// The stock after adding `quantity`; none when the sum does not fit 64 bits.
std::optional<std::int64_t> restockedStock(std::int64_t stock, std::int64_t quantity);

struct SellerInventoryAlertsScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the snack bars' clock; the system clock when null
};

// The products the service reports as low in stock, at "/seller/inventory-alerts": ten a page,
// each with its stock, its minimum and its availability, and with View (the product detail),
// the availability switch and restocking by a received quantity.
class SellerInventoryAlertsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPageSize = 10;

  explicit SellerInventoryAlertsScreen(SellerInventoryAlertsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerInventoryAlertsScreen() override;

  // The current load has not answered yet.
  bool loading() const { return m_loading; }
  // Its page, once it answered; none while loading and after a failure.
  const std::optional<PagedResponse<std::vector<SellerInventoryAlertItem>>>& pageData() const { return m_pageData; }
  bool loadFailed() const { return m_failed; }
  int page() const { return m_page; }
  const QSet<QString>& busyProducts() const { return m_busy; }

  // A new request for the current page in place of the shown one; completes when it answered.
  QCoro::Task<void> refresh();
  // Loads page `page` (above 0; anything else does nothing).
  void setPage(int page);
  // Switches the product's availability, without asking.
  QCoro::Task<void> toggle(SellerInventoryAlertItem item);
  // Asks for the received quantity and sends the stock plus it, with the product available.
  QCoro::Task<void> restock(SellerInventoryAlertItem item);
  // The product's actions dialog, then the chosen action.
  QCoro::Task<void> openActions(SellerInventoryAlertItem item);

signals:
  void loadFinished();  // after every load, also one a newer load made void
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  void buildPage();
  void render();
  QWidget* buildBody();
  QWidget* buildRow(const SellerInventoryAlertItem& item, QWidget* parent);
  void openProduct(const QString& id);
  void showSnack(const QString& message);

  SellerInventoryAlertsScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;

  bool m_started = false;
  std::uint64_t m_generation = 0;  // numbers the loads; only the newest is shown
  bool m_loading = false;
  bool m_failed = false;
  std::optional<PagedResponse<std::vector<SellerInventoryAlertItem>>> m_pageData;
  int m_page = 1;
  QSet<QString> m_busy;  // products with a call on its way
};

}  // namespace kivo
