#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/presentation/screens/seller/printing/delivery_summary_receipt.h"

#include <QDate>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTime>
#include <QWidget>

#include <qcoro/qcorotask.h>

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

class KivoHttpClient;
class KivoTimer;
class SellerPortalRepository;
class TimeSource;

namespace seller {

enum class DeliveryRequestTab { active, delivered, cancelled };
// The scope the service lists a tab under: "current", "delivered", "cancelled".
QString deliveryRequestScope(DeliveryRequestTab tab);
QString deliveryRequestTabLabel(DeliveryRequestTab tab, bool arabic);

// The trimmed display id, else "Order #" / "طلب رقم " and the id.
QString deliveryRequestTitle(const SellerOrder& request, bool arabic);
// A driver name, phone or delivery user id is there.
bool deliveryRequestHasDriver(const SellerOrder& request);
// On the Active tab, while no driver has picked the order up and it is not over.
bool deliveryRequestCancellable(const SellerOrder& request, DeliveryRequestTab tab);

// The Delivered tab's filter; each part is optional and independent of the others.
struct DeliveryRequestFilter {
  std::optional<QDate> fromDate;
  std::optional<QDate> toDate;
  std::optional<QTime> fromTime;
  std::optional<QTime> toTime;
  bool isSet() const { return fromDate || toDate || fromTime || toTime; }
  bool operator==(const DeliveryRequestFilter&) const = default;
};
// The parts as the service reads them ("yyyy-MM-dd", "HH:mm").
DeliverySummaryPeriod deliveryRequestFilterTexts(const DeliveryRequestFilter& filter);

// A number as the fields read it: the trimmed text as a decimal number; none otherwise.
std::optional<double> readDeliveryNumber(const QString& text);
// A fee in a field: "25" for a whole amount, else two decimals ("12.50").
QString deliveryFeeFieldText(double fee);

// What one press of "Send request" carries.
struct DeliveryRequestDraft {
  double amount = 0;
  double fee = 0;
  QString destination;
  std::optional<QString> zoneId;
  QString storeOrderNumber;
  bool operator==(const DeliveryRequestDraft&) const = default;
};

// The idempotency key of the sends: a send that failed keeps its key for a retry of the same
// values, so a request that reached the service is never made twice; a success, or a change of
// any value sent, takes a new key ("seller-delivery-" and the clock's microseconds).
class DeliveryRequestKeys {
public:
  QString keyFor(const DeliveryRequestDraft& draft, const TimeSource& clock);
  void succeeded() { m_pending.reset(); }

private:
  struct Pending {
    DeliveryRequestDraft draft;
    QString key;
  };
  std::optional<Pending> m_pending;
  qint64 m_lastMicros = 0;
};

}  // namespace seller

struct SellerDeliveryRequestsScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the refresh timer, the snack bars and the keys; the system's when none
  // A request's receipt; printSellerOrderReceipt when empty.
  std::function<QCoro::Task<void>(QWidget*, SellerOrder)> printReceipt;
  // Opens a "tel:" address when the system can; the URL launcher when empty.
  std::function<QCoro::Task<void>(QString)> openPhone;
};

// The store's requests for platform drivers: the new-request panel, the Active, Delivered and
// Cancelled tabs with the Delivered filter and its summary receipt, and the request cards with
// the driver, the driver's payment to the store, cancel, receipt and the order page.
class SellerDeliveryRequestsScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerDeliveryRequestsScreen(SellerDeliveryRequestsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerDeliveryRequestsScreen() override;

  enum class Phase { loading, loaded, failed };
  Phase phase() const { return m_phase; }
  seller::DeliveryRequestTab tab() const { return m_tab; }
  int page() const { return m_page; }
  const seller::DeliveryRequestFilter& filter() const { return m_filter; }
  const std::vector<SellerDeliveryZone>& zones() const { return m_zones; }
  const std::optional<SellerDeliveryZone>& chosenZone() const { return m_chosenZone; }
  bool manualEntry() const { return m_manual; }
  bool submitting() const { return m_submitting; }
  bool zonesLoading() const { return m_zonesLoading; }
  bool printingSummary() const { return m_printingSummary; }
  bool busyWith(const QString& requestId) const;

  void selectTab(seller::DeliveryRequestTab tab);
  void goToPage(int page);
  // Zone choice of the drop-down: a zone, or none for the manual entry.
  void selectZone(std::optional<SellerDeliveryZone> zone);

  QCoro::Task<void> reload();
  QCoro::Task<void> loadZones();
  QCoro::Task<void> submit();
  QCoro::Task<void> pickFromDate();
  QCoro::Task<void> pickToDate();
  QCoro::Task<void> pickFromTime();
  QCoro::Task<void> pickToTime();
  void setPresetToday();
  void setPresetYesterday();
  void clearFilter();
  QCoro::Task<void> toggleDriverPaid(SellerOrder request, std::optional<bool> value = std::nullopt);
  QCoro::Task<void> cancelRequest(SellerOrder request);
  QCoro::Task<void> printRequestReceipt(SellerOrder request);
  QCoro::Task<void> printSummaryReceipt();
  QCoro::Task<void> openAreaPricingSheet();

signals:
  void rebuilt();
  void actionFinished();  // after every send, cancel, payment change and print

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  void showSnack(const QString& message, std::chrono::milliseconds duration = std::chrono::seconds(4));
  void buildPage();
  QWidget* buildPanel(QWidget* parent);
  void refreshPanel();
  void refreshZoneChoice();
  void refreshTabs();
  void renderFilter();
  void renderList();
  void applyFilter(const seller::DeliveryRequestFilter& filter);
  void onFieldChanged();
  bool validateFields();
  QWidget* buildFilterCard(QWidget* parent);
  QWidget* buildRequestCard(const SellerOrder& request, QWidget* parent);
  QWidget* buildListBody(QWidget* parent);

  SellerDeliveryRequestsScreenDeps m_deps;
  std::shared_ptr<SellerPortalRepository> m_repository;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QVBoxLayout* m_filterSlot = nullptr;
  QPointer<QWidget> m_filterBody;
  QVBoxLayout* m_listSlot = nullptr;
  QPointer<QWidget> m_listBody;
  QPointer<QWidget> m_panel;
  QList<QPushButton*> m_tabButtons;
  std::unique_ptr<KivoTimer> m_timer;
  bool m_started = false;

  // The list.
  seller::DeliveryRequestTab m_tab = seller::DeliveryRequestTab::active;
  int m_page = 1;
  seller::DeliveryRequestFilter m_filter;
  Phase m_phase = Phase::loading;
  std::optional<PagedResponse<std::vector<SellerOrder>>> m_result;
  QString m_error;
  int m_loadNumber = 0;
  QSet<QString> m_paying;
  QSet<QString> m_cancelling;
  QSet<QString> m_printing;
  bool m_printingSummary = false;

  // The new-request panel.
  std::vector<SellerDeliveryZone> m_zones;
  bool m_zonesLoading = false;
  std::optional<SellerDeliveryZone> m_chosenZone;
  bool m_manual = false;
  bool m_submitting = false;
  seller::DeliveryRequestKeys m_keys;
  QLineEdit* m_amountField = nullptr;
  QLineEdit* m_destinationField = nullptr;
  QLineEdit* m_feeField = nullptr;
  QLineEdit* m_numberField = nullptr;
  QComboBox* m_zoneChoice = nullptr;
  QWidget* m_zoneBox = nullptr;
  QWidget* m_destinationBox = nullptr;
  QLabel* m_zoneNote = nullptr;
  QLabel* m_amountError = nullptr;
  QLabel* m_destinationError = nullptr;
  QLabel* m_feeError = nullptr;
  QLabel* m_feeNote = nullptr;
  QWidget* m_summaryBox = nullptr;
  QLabel* m_summaryOrder = nullptr;
  QLabel* m_summaryDelivery = nullptr;
  QLabel* m_summaryTotal = nullptr;
  QPushButton* m_sendButton = nullptr;
  QPushButton* m_pricingButton = nullptr;
  QWidget* m_pricingSpinner = nullptr;
  QWidget* m_sendSpinner = nullptr;
};

}  // namespace kivo
