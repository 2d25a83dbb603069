#pragma once

#include "features/customer/domain/customer_order_summary.h"
#include "features/customer/domain/paginated.h"

#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;
class QHBoxLayout;

namespace kivo {

class CustomerPage;
class KivoHttpClient;
class TimeSource;

// What the customer's order screens reach beyond their own data.
struct CustomerOrderScreensDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // polls, retries and snack bars (none: the system clock)
};

// The Orders tab: the customer's orders ten to a page with "Load more", narrowed by a search
// text and a status chip without asking the service again. Reloads its first page on a pull, on
// a retry and whenever the orders counter changes (the shell bumps it each time the tab shows).
class OrderScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPageSize = 10;
  static const QStringList& statusFilters();

  enum class ListState { loading, unavailable, empty, shown };

  explicit OrderScreen(CustomerOrderScreensDeps deps, QWidget* parent = nullptr);
  ~OrderScreen() override;

  ListState listState() const { return m_listState; }
  // The orders of every page added so far, and those the search and chip leave.
  std::vector<CustomerOrderSummary> shownOrders() const;
  std::vector<CustomerOrderSummary> narrowedOrders() const;
  const std::optional<Paginated<CustomerOrderSummary>>& pageData() const { return m_pageData; }
  bool latestLoadFailed() const { return m_loadFailed; }
  QLineEdit* searchField() const { return m_search; }
  QPushButton* chip(const QString& status) const { return m_chips.value(status); }
  QPushButton* loadMoreButton() const { return m_loadMore; }
  QWidget* cardFor(std::int64_t orderId) const { return m_cards.value(orderId); }
  CustomerPage* page() const { return m_page; }

  void refresh();
  QCoro::Task<void> handlePullToRefresh();
  QCoro::Task<void> loadMore();

signals:
  void loadFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> loadFirstPage(quint64 generation);
  void onPageRefresh();
  void rebuildChips();
  void rebuildList();
  QWidget* buildCard(const CustomerOrderSummary& order);
  TimeSource& time() const;

  CustomerOrderScreensDeps m_deps;
  bool m_started = false;
  quint64 m_generation = 0;
  bool m_loadRunning = false;
  bool m_loadFailed = false;
  bool m_loadRefused = false;  // the latest load failed as the service's refusal
  std::optional<Paginated<CustomerOrderSummary>> m_pageData;
  int m_pageNumber = 1;  // the last page asked for
  bool m_loadingMore = false;
  QString m_query;
  QString m_statusFilter = QStringLiteral("all");
  ListState m_listState = ListState::loading;
  QMetaObject::Connection m_refreshListener;

  CustomerPage* m_page = nullptr;
  QLineEdit* m_search = nullptr;
  QWidget* m_chipsRow = nullptr;
  QHBoxLayout* m_chipsLayout = nullptr;
  QMap<QString, QPushButton*> m_chips;
  QWidget* m_list = nullptr;
  QVBoxLayout* m_listLayout = nullptr;
  QPointer<QPushButton> m_loadMore;
  QMap<std::int64_t, QWidget*> m_cards;
};

}  // namespace kivo
