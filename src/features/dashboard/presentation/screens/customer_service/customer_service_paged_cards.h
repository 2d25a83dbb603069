#pragma once

// The paged card list of the customer-service lists (tickets, customers, orders): one page of
// rows as a column of cards with the pager under it. The section owns the page number and the
// loads; the list screen owns the loader (with its page size and search), the cards and an
// optional filter on the shown page. A new query key starts again at page 1.
//
//   customer_service::PagedCardsOptions<CustomerServiceTicket> options;
//   options.loader = [http, search](int page) { ... co_return co_await repository.fetchTickets(page, search); };
//   options.itemBuilder = [this](QWidget* parent, const CustomerServiceTicket& row, std::function<void()> refresh) { ... };
//   options.queryKey = m_search.trimmed();
//   m_section->update(std::move(options));
//
// Shown, in this order: a spinner while no page ever arrived and a load runs; the maintenance
// card (retrying by itself every 12 s) when the loads failed and no page ever arrived, or the
// not-allowed card (asking nothing again by itself) when the service refused them; else the
// last page that arrived, under the sync banner while the latest load failed, its cards or
// "No results.", and the pager. Only the newest load is applied.

#include "core/network/paging.h"
#include "core/utils/time_source.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class QVBoxLayout;

namespace kivo::customer_service {

// The pager: "Page 2 of 5 — 47 items" with Prev and Next (each disabled without its action, the
// chevrons following the reading direction). Empty and hidden when lastPage is below 2 and it has
// neither action.
class CustomerServicePaginationBar : public QWidget {
  Q_OBJECT
public:
  CustomerServicePaginationBar(std::int64_t page, std::int64_t lastPage, std::int64_t total, std::function<void()> onNext,
                               std::function<void()> onPrev, QWidget* parent = nullptr);
  bool isEmpty() const { return m_empty; }
  static QString summary(bool arabic, std::int64_t page, std::int64_t lastPage, std::int64_t total);

private:
  bool m_empty = false;
};

// The untyped half of the section: page, loads, what is shown.
class PagedCardsView : public QWidget {
  Q_OBJECT
public:
  ~PagedCardsView() override;

  int page() const { return m_page; }
  bool loading() const { return m_pending; }
  bool failed() const { return m_failed; }
  bool hasData() const { return m_hasData; }

  // Loads page 1 and completes when that load ended, successfully or not.
  QCoro::Task<void> refreshForPull();
  // Reloads the current page.
  void refresh();
  // Moves to `target` held to 1..lastPage of `lastPage` (0 counts as 1); the current page starts
  // nothing.
  void goTo(int target, std::int64_t lastPage);

signals:
  void contentChanged();

protected:
  PagedCardsView(QString queryKey, TimeSource& time, QWidget* parent);

  // Fetches `page`; the answer's commit makes it the shown data. Throws when the load failed.
  virtual QCoro::Task<std::function<void()>> fetchPage(int page) = 0;
  // The cards of the shown page, after the filter (none: "No results.").
  virtual QList<QWidget*> buildCards(QWidget* parent) = 0;
  virtual ApiPagination shownPagination() const = 0;

  // A new query key goes back to page 1 and loads it; the same key starts nothing.
  void applyQueryKey(const QString& queryKey);
  QCoro::Task<void> load();
  void rebuild();
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString m_queryKey;
  TimeSource& m_time;
  int m_page = 1;
  quint64 m_generation = 0;
  bool m_started = false;
  bool m_pending = false;
  bool m_failed = false;
  bool m_refused = false;  // the latest failed load was the service's refusal
  bool m_hasData = false;
  QVBoxLayout* m_column = nullptr;
  QPointer<QWidget> m_content;
};

template <typename T>
struct PagedCardsOptions {
  std::function<QCoro::Task<PagedResponse<std::vector<T>>>(int page)> loader;
  // One card; `refresh` reloads the current page.
  std::function<QWidget*(QWidget* parent, const T& row, std::function<void()> refresh)> itemBuilder;
  std::function<bool(const T& row)> filter;  // none: every row
  QString queryKey;
};

template <typename T>
class PagedCardsSection : public PagedCardsView {
public:
  using Page = PagedResponse<std::vector<T>>;

  explicit PagedCardsSection(PagedCardsOptions<T> options, TimeSource& time = TimeSource::system(), QWidget* parent = nullptr)
      : PagedCardsView(options.queryKey, time, parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("csPagedCardsSection"));
  }

  // The list screen's rebuild: the new callbacks serve from now on; a changed key reloads page 1.
  void update(PagedCardsOptions<T> options) {
    const QString key = options.queryKey;
    m_options = std::move(options);
    applyQueryKey(key);
    rebuild();
  }

  const std::optional<Page>& lastData() const { return m_data; }

protected:
  QCoro::Task<std::function<void()>> fetchPage(int page) override {
    auto loader = m_options.loader;
    if (!loader) throw std::logic_error("The list has no loader.");
    auto loading = loader(page);
    Page answer = co_await std::move(loading);
    QPointer<PagedCardsView> self(this);
    std::function<void()> commit = [self, this, answer = std::move(answer)]() mutable {
      if (self) m_data = std::move(answer);
    };
    co_return commit;
  }

  QList<QWidget*> buildCards(QWidget* parent) override {
    QList<QWidget*> cards;
    if (!m_data || !m_options.itemBuilder) return cards;
    QPointer<PagedCardsView> self(this);
    const std::function<void()> refresher = [self] {
      if (self) self->refresh();
    };
    for (const T& row : m_data->data) {
      if (m_options.filter && !m_options.filter(row)) continue;
      if (QWidget* card = m_options.itemBuilder(parent, row, refresher)) cards.append(card);
    }
    return cards;
  }

  ApiPagination shownPagination() const override { return m_data ? m_data->pagination : ApiPagination{}; }

private:
  PagedCardsOptions<T> m_options;
  std::optional<Page> m_data;
};

}  // namespace kivo::customer_service
