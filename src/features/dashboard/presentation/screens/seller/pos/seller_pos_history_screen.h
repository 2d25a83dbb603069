#pragma once

#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace kivo {

class SellerPosLocalStore;
class TimeSource;

// ---- The history's rules (all times in local time) ----

enum class LocalHistoryRangePreset { today, week, month, custom };

struct LocalHistoryRange {
  QDateTime start;
  QDateTime end;
  bool operator==(const LocalHistoryRange&) const = default;
};

// 00:00:00.000 and 23:59:59.999 of the moment's local date.
QDateTime localHistoryStartOfDay(const QDateTime& moment);
QDateTime localHistoryEndOfDay(const QDateTime& moment);
// today: today; week ("7 days"): from the start of the day of the moment 6 x 24 hours before now
// to the end of today; month: from the 1st of this month; custom: the custom range, else today.
LocalHistoryRange resolveLocalHistoryRange(LocalHistoryRangePreset preset,
                                           const std::optional<LocalHistoryRange>& custom, const QDateTime& now);
// "2026-03-01 → 2026-03-07".
QString localHistoryRangeLabel(const LocalHistoryRange& range);
// The days a custom range may take: 1 January 2024 to 365 days after today.
QDate localHistoryFirstPickableDay();
QDate localHistoryLastPickableDay(const QDateTime& now);

// The entry's time reads and lies within the range, both ends included.
bool historyEntryMatchesRange(const LocalPosHistoryEntry& entry, const LocalHistoryRange& range);
// The query trimmed and lowered is empty, or is in the title, details, order id, customer name
// and phone joined by spaces, lowered.
bool historyEntryMatchesQuery(const LocalPosHistoryEntry& entry, const QString& query);
// The entries of the range that match the query, in stored order.
std::vector<LocalPosHistoryEntry> filterLocalHistory(const std::vector<LocalPosHistoryEntry>& history,
                                                     const LocalHistoryRange& range, const QString& query);
// The type's label ("Sale" / "بيع", ...; an unknown type as it stands) and colour.
QString historyLabel(const QString& type, bool arabic);
QColor historyTypeColor(const QString& type);

// The figures of a range, from its "sale" entries only.
struct LocalHistoryFigures {
  int salesCount = 0;
  std::int64_t itemCount = 0;
  double total = 0.0;  // a missing amount counts 0
};
std::vector<LocalPosHistoryEntry> historySales(const std::vector<LocalPosHistoryEntry>& shown);
LocalHistoryFigures localHistoryFigures(const std::vector<LocalPosHistoryEntry>& sales);

// The A4 summary of a range's sales (Cairo, 2 cm margins, flowing pages; right to left in
// Arabic). Throws when the font cannot be loaded or the document cannot be written.
QByteArray buildHistorySummaryPdf(const std::vector<LocalPosHistoryEntry>& sales, const LocalHistoryRange& range,
                                  bool arabic);
inline constexpr const char* kHistorySummaryFileName = "kivo-pos-history-summary.pdf";

// ---- The screen ----

struct SellerPosHistoryScreenDeps {
  std::function<QString()> sellerId;  // the signed-in user's trimmed id
  LocalHubClient* hub = nullptr;      // null: LocalHubClient::forSeller of the seller id
  TimeSource* clock = nullptr;        // null: TimeSource::system()
  // The custom range dialog; null: the two calendars. None when dismissed.
  std::function<QCoro::Task<std::optional<LocalHistoryRange>>(QWidget*, LocalHistoryRange, QDate, QDate)> pickRange;
};

// What the point of sale recorded on this device, read from the local snapshot: filtered by a
// range and a search text, with the range's sale figures, its printable summary, and cancel,
// refund and reopen of a sale whose order is still active.
class SellerPosHistoryScreen : public QWidget, public LocalHubPage {
  Q_OBJECT
public:
  explicit SellerPosHistoryScreen(SellerPosHistoryScreenDeps deps, QWidget* parent = nullptr);
  ~SellerPosHistoryScreen() override;

  bool loading() const { return m_loading; }
  bool failed() const { return m_failed; }
  LocalHistoryRangePreset rangePreset() const { return m_preset; }
  const std::optional<LocalHistoryRange>& customRange() const { return m_customRange; }
  LocalHistoryRange resolvedRange() const;
  // The entries shown and the sales among them, as last drawn.
  const std::vector<LocalPosHistoryEntry>& shownEntries() const { return m_shown; }
  std::vector<LocalPosHistoryEntry> shownSales() const { return historySales(m_shown); }
  const std::optional<SellerPosSnapshot>& snapshot() const { return m_snapshot; }
  // A cancel, refund or reopen is running: the entry buttons wait and other presses do nothing.
  bool actionRunning() const { return m_actionRunning; }

  // Opens the store and reads the snapshot; pull-to-refresh and the actions run it again.
  QCoro::Task<void> refresh();
  void setRangePreset(LocalHistoryRangePreset preset);
  void setSearchText(const QString& text);
  QCoro::Task<void> pickCustomRange();
  QCoro::Task<void> previewHistorySummaryReport();
  QCoro::Task<void> cancelOrder(LocalPosOrder order);
  QCoro::Task<void> refundOrder(LocalPosOrder order);
  QCoro::Task<void> reopenOrder(LocalPosOrder order);

  // LocalHubPage
  bool isArabic() const override;
  void showHubMessage(const QString& text, std::chrono::milliseconds duration) override;
  QString currentRoutePath() const override;
  void goToRouteAfterFrame(const QString& route) override;
  bool openedAsCashier() const override { return false; }
  QCoro::Task<bool> confirmLocalPosAction(QString title, QString message, QString cancelLabel,
                                          QString confirmLabel) override;

signals:
  void rebuilt();
  void actionFinished();  // after every cancel, refund, reopen or report, whatever its end

protected:
  void changeEvent(QEvent* event) override;

private:
  struct ActionHold;
  void setActionRunning(bool running);
  QCoro::Task<void> finalizeOrderMutation(LocalPosOrder order, bool refund);
  QCoro::Task<LocalHubClient*> openHub();
  QCoro::Task<LocalHubClient*> openHubForAction();  // a failure to open is shown, then none
  void followFeed(SellerPosLocalStore* store);
  void showSnack(const QString& text);
  TimeSource& clock() const;
  void buildPage();
  void rebuild();
  QWidget* buildBody();
  QWidget* buildFilterCard(QWidget* parent, const std::vector<LocalPosHistoryEntry>& sales);
  QWidget* buildEntryCard(const LocalPosHistoryEntry& entry, QWidget* parent);
  QString text(const char* english, const char* arabic) const;

  SellerPosHistoryScreenDeps m_deps;
  QPointer<LocalHubClient> m_hub;
  bool m_attached = false;
  QMetaObject::Connection m_feedConnection;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QPointer<QLineEdit> m_search;

  bool m_loading = false;
  bool m_failed = false;
  std::optional<SellerPosSnapshot> m_snapshot;
  QString m_query;
  LocalHistoryRangePreset m_preset = LocalHistoryRangePreset::today;
  std::optional<LocalHistoryRange> m_customRange;
  std::vector<LocalPosHistoryEntry> m_shown;
  int m_loadNumber = 0;
  bool m_actionRunning = false;
};

}  // namespace kivo
