#pragma once

#include "features/dashboard/domain/seller/seller_cash_remittances_payload.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class SellerPortalRepository;
class TimeSource;

namespace seller {

// The store's cash settlement mode, trimmed and lower-cased; "platform" when none was sent.
QString cashRemittanceMode(const SellerCashRemittancesPayload& payload);
// In "platform" only the store's acknowledgement counts; elsewhere the status "confirmed" or a
// confirmation time.
bool cashRemittanceConfirmed(const SellerCashRemittanceOrder& order, const QString& mode);
// The display id, else "ORD-" and the trimmed order id.
QString cashRemittanceReference(const SellerCashRemittanceOrder& order);
// The badge text of an order's status: "Remitted", "Confirmed", else "Due".
QString cashRemittanceStatusText(const SellerCashRemittanceOrder& order, bool arabic);

struct CashRemittanceCounts {
  int pending = 0;
  int confirmed = 0;
  bool operator==(const CashRemittanceCounts&) const = default;
};
// Over every order of every driver.
CashRemittanceCounts cashRemittanceCounts(const SellerCashRemittancesPayload& payload, const QString& mode);

// A driver with the orders of one filter and their total.
struct CashRemittanceDriverView {
  SellerCashRemittanceDriver driver;
  std::vector<SellerCashRemittanceOrder> orders;
  double total = 0.0;
};
// In payload order, the drivers with at least one order that is pending (`confirmed` false) or
// confirmed (`confirmed` true).
std::vector<CashRemittanceDriverView> cashRemittanceDrivers(const SellerCashRemittancesPayload& payload, const QString& mode,
                                                           bool confirmed);

}  // namespace seller

struct SellerCashRemittancesScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the snack bars' clock; the system's when none
};

// The cash that drivers hold for the store, per driver, pending or confirmed, and its
// confirmation per order or per driver in the store's settlement mode.
class SellerCashRemittancesScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerCashRemittancesScreen(SellerCashRemittancesScreenDeps deps, QWidget* parent = nullptr);
  ~SellerCashRemittancesScreen() override;

  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  bool busy() const { return m_busy; }
  int filter() const { return m_filter; }
  void setFilter(int filter);
  const std::optional<SellerCashRemittancesPayload>& payload() const { return m_payload; }

  QCoro::Task<void> reload();
  QCoro::Task<void> confirmOrder(SellerCashRemittanceDriver driver, SellerCashRemittanceOrder order);
  QCoro::Task<void> confirmForDriver(seller::CashRemittanceDriverView view);

signals:
  void rebuilt();
  void confirmFinished();  // after every confirmation that was sent

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void showSnack(const QString& message);
  void buildPage();
  void render();
  QWidget* buildBody();
  QWidget* buildList(QWidget* parent);
  QWidget* buildDriverCard(const seller::CashRemittanceDriverView& view, const QString& mode, QWidget* parent);
  QWidget* buildOrderRow(const SellerCashRemittanceDriver& driver, const SellerCashRemittanceOrder& order, QWidget* parent);

  SellerCashRemittancesScreenDeps m_deps;
  std::shared_ptr<SellerPortalRepository> m_repository;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  bool m_started = false;

  Phase m_phase = Phase::idle;
  std::optional<SellerCashRemittancesPayload> m_payload;
  QString m_error;
  int m_loadNumber = 0;
  bool m_busy = false;
  std::optional<QString> m_confirmingOrder;
  int m_filter = 0;  // 0 pending, 1 confirmed
};

}  // namespace kivo
