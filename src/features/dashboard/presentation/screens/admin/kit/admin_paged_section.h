#pragma once

// One page of server data at a time, as a table (PagedTableSection) or a grid of cards
// (PagedCardsSection), generic over the row type. The section owns the page number, the loads,
// the live refresh and the pager; the screen owns the filters, the page size (both inside
// `loadPage`) and what a row or card shows.
//
//   admin::PagedTableOptions<AdminOrderRow> options;
//   options.key = QStringLiteral("orders-table|") + m_lane + QLatin1Char('|') + m_search;
//   options.title = pickText(this, "Orders", "الطلبات");
//   options.columns = {...};
//   options.loadPage = [http, lane](int page) -> QCoro::Task<PagedResponse<std::vector<AdminOrderRow>>> {
//     AdminRepository repository(*http);  // lives while the page loads
//     auto loading = repository.fetchOrders(lane, page);
//     co_return co_await std::move(loading);
//   };
//   options.rowBuilder = [this](const AdminOrderRow& row, admin::SectionRefresh refresh) { return cellsOf(row, refresh); };
//   m_section = new admin::PagedTableSection<AdminOrderRow>(std::move(options), *m_deps.time, this);
//   ...
//   m_section->update(std::move(changedOptions));  // a new key starts afresh at page 1
//
// Loads: the first when the section is first shown, an explicit one for each refresh, page change
// or new reload token (the shown page stays on screen meanwhile), and with a live interval a
// silent one on every tick while the section is visible (the router hides covered pages) and no
// silent one runs. The latest answer wins: an older explicit answer is dropped, a silent answer
// counts only when no explicit load started since and the page is unchanged, and a section that
// got a new key or was destroyed drops every answer still on its way (no `onLoaded` for them).
//
// The page area shows, in this order of precedence: a progress indicator while the first data
// loads; when there is no data and the last load failed, the not-allowed card for the service's
// refusal (which asks nothing again by itself) or else the maintenance card (retrying by itself
// every 12 s); the empty panel; or the rows (table, 10 px, pager) or cards (grid, 8 px, pager).
// Over data, a failed load shows the sync banner until the next load completes.

#include "core/errors/format_app_error.h"
#include "core/network/paging.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_table.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace kivo::admin {

using staff::AdminDataTable;
using staff::AdminSidewaysScroll;

// Reloads the section's current page; handed to row, card and header builders.
using SectionRefresh = std::function<void()>;
// An extra control in a section's title row, or nullptr.
using HeaderActionBuilder = std::function<QWidget*(SectionRefresh)>;

// ---- Pager -------------------------------------------------------------------------------------

// What stands in the pager's row of chips for pages left out.
inline constexpr int kPagerGap = 0;

// The chips of the pager: every page up to 7 pages; otherwise page 1, a gap when the run starts
// after 2, the pages around the current one (clamped to 2..last-1), a gap when it ends before
// last-1, and the last page.
//   visiblePages(3, 10) -> 1, 2, 3, 4, gap, 10      visiblePages(10, 10) -> 1, gap, 9, 10
QList<int> visiblePages(int currentPage, int lastPage);

// "Page 4 of 10 — 295 items" / "صفحة 4 من 10 — 295 عنصر".
QString pagerSummary(bool arabic, std::int64_t currentPage, std::int64_t lastPage, std::int64_t total);

// A page request held to 1..lastPage (a last page under 1 counts as 1).
int clampedPageRequest(int requested, std::int64_t lastPage);

// The pager: the summary with Prev and Next (disabled without their action; the chevrons follow
// the reading direction), and under it a sideways-scrolling row of page chips, the current one
// filled. With fewer than 2 pages and neither action it is empty: hidden, taking no room.
class AdminPaginationBar : public QWidget {
  Q_OBJECT
public:
  AdminPaginationBar(std::int64_t currentPage, std::int64_t lastPage, std::int64_t total, std::function<void()> onPrev,
                     std::function<void()> onNext, std::function<void(int)> onPage, QWidget* parent = nullptr);
  bool isEmpty() const { return m_empty; }

private:
  bool m_empty = false;
};

// ---- Shared panels -----------------------------------------------------------------------------

// The empty-list panel: centred with 40 px above and below, the icon (30 px) in a 64 px circle
// tinted with the primary colour, the bold title and, when not blank, the small dimmed message.
QWidget* buildAdminEmptyState(QWidget* parent, const QString& icon, const QString& title, const QString& message);

// Takes the shadow off `card` when `parent` or a widget above it draws through an effect of its
// own (a card in a card): a scrolling part inside two nested effects is painted by two painters
// at once, which Qt refuses.
void dropShadowWhenNested(QWidget* card, const QWidget* parent);
// The same for every card below `root`: only the outermost keeps its shadow.
void dropNestedShadows(QWidget* root);

// The title row of a section or panel: the title (heavy) with its subtitle 4 px under it, then
// the controls. From 520 px of width the controls stand beside the title 8 px apart; narrower
// they stand in one end-aligned row 6 px under it, without gaps.
class AdminSectionTitleRow : public QWidget {
  Q_OBJECT
public:
  static constexpr int kSideBySideFrom = 520;

  AdminSectionTitleRow(const QString& title, const std::optional<QString>& subtitle, QList<QWidget*> controls,
                       QWidget* parent = nullptr);
  bool controlsBeside() const { return m_beside; }
  QWidget* controls() const { return m_controls; }
  // The height of the arrangement that `width` gives.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange(int width);
  QWidget* m_titleBlock;
  QWidget* m_controls;
  QBoxLayout* m_layout;
  QBoxLayout* m_controlsLayout;
  bool m_hasControls = false;
  bool m_beside = true;
  bool m_arranged = false;
};

// Card columns: `wideColumnCount` clamped to 1..6 from 1180 px, 2 from 760, else 1.
int cardColumnsFor(int width, int wideColumnCount);

// The card grid of a section (cardColumnsFor its width, each card (width - (n - 1) x 12) / n
// wide, 12 px between cards and rows, in the reading direction), and putting the cards into it.
QWidget* adminCardGrid(int wideColumnCount, QWidget* parent);
void fillAdminCardGrid(QWidget* grid, const QList<QWidget*>& cards);

// ---- Section state -----------------------------------------------------------------------------

// What a section keeps between builds, for every row type: the page, which loads are current,
// whether the last one failed, what the shown data looks like and the silent-refresh flag.
class PagedSectionState : public QObject {
  Q_OBJECT
public:
  // One load: of which section life (a new key starts a new one), which explicit load, which page.
  struct Ticket {
    quint64 life = 0;
    quint64 explicitNumber = 0;  // an explicit load's own number; a silent one's: the last explicit before it
    int page = 1;
    bool silent = false;
  };
  // What to do with an answer.
  struct Verdict {
    bool deliver = false;  // hand it to onLoaded
    bool store = false;    // make it the shown data
  };

  explicit PagedSectionState(QObject* parent = nullptr) : QObject(parent) {}

  int currentPage() const { return m_page; }
  bool started() const { return m_started; }
  bool loading() const { return m_loadingNumber != 0; }  // the newest explicit load runs
  bool failed() const { return m_failed; }
  // The last explicit load failed as the service's refusal.
  bool refused() const { return m_failed && m_refused; }
  bool silentRunning() const { return m_silentRunning; }
  bool hasData() const { return m_hasData; }
  bool shownEmpty() const { return m_shownEmpty; }
  const ApiPagination& shownPagination() const { return m_shownPagination; }
  quint64 dataVersion() const { return m_dataVersion; }

  Ticket beginExplicit();
  // None while a silent load runs or when the section is not on screen.
  std::optional<Ticket> beginSilent(bool onScreen);
  // Settles a load that ended (`succeeded` or failed, `refused` when the service refused it), given
  // whether the section is on screen.
  Verdict settle(const Ticket& ticket, bool succeeded, bool onScreen, bool refused = false);
  // Records the data a stored answer made shown.
  void stored(const ApiPagination& pagination, bool empty);
  // The page a request leads to, or none when it is the current one.
  std::optional<int> pageFor(int requested) const;
  void setCurrentPage(int page) { m_page = page; }
  // A fresh section: page 1, no data, no load running, every answer still on its way dropped.
  void reset();

private:
  quint64 m_life = 1;
  quint64 m_explicitCount = 0;
  quint64 m_loadingNumber = 0;
  int m_page = 1;
  bool m_started = false;
  bool m_failed = false;
  bool m_refused = false;
  bool m_silentRunning = false;
  bool m_hasData = false;
  bool m_shownEmpty = true;
  ApiPagination m_shownPagination;
  quint64 m_dataVersion = 0;
};

// What the page area shows, from the state.
enum class PageAreaKind { progress, maintenance, refused, nothing, empty, items };
PageAreaKind pageAreaFor(bool loading, bool failed, bool hasData, bool empty, bool refused = false);

// ---- Section view ------------------------------------------------------------------------------

// The frame of a section, shared by the table and the cards: the title row, the page area and
// the loads. The typed fronts below hold the rows.
class AdminPagedSectionView : public QWidget {
  Q_OBJECT
public:
  enum class Layout { table, cards };
  struct Frame {
    QString title;
    std::optional<QString> subtitle;
    HeaderActionBuilder headerActionBuilder;
    bool showRefreshButton = true;
    bool showHeader = true;
    bool framed = true;
  };

  ~AdminPagedSectionView() override;

  PagedSectionState& state() { return m_state; }
  const PagedSectionState& state() const { return m_state; }
  PageAreaKind pageArea() const { return m_shownKind; }
  AdminSectionTitleRow* titleRow() const { return m_titleRow; }

  // Loads the current page again (the shown page stays meanwhile); completes when it ended.
  QCoro::Task<void> refresh();
  // Moves to `page` (held to the shown page's range); the current page is ignored.
  void goTo(int page);
  // The live refresh's tick: one silent load unless one runs or the section is not visible.
  void refreshSilently();
  bool liveRefreshRunning() const;

signals:
  // The page area was built again.
  void pageAreaChanged();

protected:
  AdminPagedSectionView(Layout layout, Frame frame, std::optional<std::chrono::milliseconds> liveInterval,
                        TimeSource& time, QWidget* parent);

  // Runs one load and settles it (settleAnswer); the front holds the typed rows.
  virtual QCoro::Task<void> startLoad(PagedSectionState::Ticket ticket) = 0;
  // The table or the grid of the shown data.
  virtual QWidget* buildItems(QWidget* parent) = 0;
  // Whether the items shown set their own texts again at a change of language; if so a language
  // switch keeps them, with relabelItems() for what the section gave them.
  virtual bool itemsFollowLanguage() const { return false; }
  // The texts the section gave the items shown (a table's headings), as its options have them now.
  virtual void relabelItems() {}

  void setFrame(Frame frame);
  void setLiveInterval(std::optional<std::chrono::milliseconds> interval);
  // Starts afresh: page 1, no data, a new first load once shown.
  void restart();
  void rebuildPageArea(bool force = false);
  SectionRefresh refreshCallback();
  TimeSource& time() const { return m_time; }

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildTitleRow();
  void syncLiveTimer();
  AdminPaginationBar* buildPager(QWidget* area);
  // After a change of language: the items shown stay when they follow it, and the pager is built
  // in the new language; false, and nothing changed, when the page area must be built anew.
  bool relabelPageArea();

  Layout m_layout;
  Frame m_frame;
  std::optional<std::chrono::milliseconds> m_liveInterval;
  TimeSource& m_time;
  PagedSectionState m_state;
  std::unique_ptr<KivoTimer> m_liveTimer;
  QVBoxLayout* m_column = nullptr;
  AdminSectionTitleRow* m_titleRow = nullptr;
  QWidget* m_titleGap = nullptr;
  QWidget* m_areaHost = nullptr;
  QVBoxLayout* m_areaLayout = nullptr;
  QPointer<QWidget> m_area;
  QPointer<AdminPaginationBar> m_pager;
  PageAreaKind m_shownKind = PageAreaKind::nothing;
  struct Shown {
    PageAreaKind kind;
    bool failed;
    quint64 dataVersion;
    bool arabic;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> m_shown;
};

// The typed half of a section: its options and the data of its rows.
template <typename T, typename Options>
class PagedSectionFront : public AdminPagedSectionView {
public:
  using Page = PagedResponse<std::vector<T>>;

  const Options& options() const { return m_options; }
  // The latest page made shown.
  const std::optional<Page>& lastData() const { return m_data; }

  // The owner's rebuild: a new key starts afresh at page 1; a new reload token reloads the
  // current page; a new live interval restarts the live refresh. The rest takes effect at the
  // next load or build.
  void update(Options options) {
    const bool fresh = options.key != m_options.key;
    const bool reload = options.reloadToken != m_options.reloadToken;
    const bool live = options.liveRefreshInterval != m_options.liveRefreshInterval;
    m_options = std::move(options);
    setFrame(frameOf(m_options));
    if (live) setLiveInterval(m_options.liveRefreshInterval);
    if (fresh) {
      m_data.reset();
      restart();
      return;
    }
    relabelItems();
    if (reload) runDetached(refresh());
  }

protected:
  PagedSectionFront(AdminPagedSectionView::Layout layout, Options options, TimeSource& time, QWidget* parent)
      : AdminPagedSectionView(layout, frameOf(options), options.liveRefreshInterval, time, parent),
        m_options(std::move(options)) {}

  static Frame frameOf(const Options& options) {
    Frame frame;
    frame.title = options.title;
    frame.subtitle = options.subtitle;
    frame.headerActionBuilder = options.headerActionBuilder;
    frame.showRefreshButton = options.showRefreshButton;
    if constexpr (requires { options.framed; }) {
      frame.showHeader = options.showHeader;
      frame.framed = options.framed;
    }
    return frame;
  }

  QCoro::Task<void> startLoad(PagedSectionState::Ticket ticket) override {
    QPointer<AdminPagedSectionView> self(this);
    const auto loader = m_options.loadPage;
    std::optional<Page> page;
    bool refused = false;
    if (loader) {
      try {
        auto loading = loader(ticket.page);
        page = co_await std::move(loading);
      } catch (...) {
        page.reset();
        refused = isRefusal(std::current_exception());
      }
    }
    if (!self) co_return;
    const PagedSectionState::Verdict verdict = state().settle(ticket, page.has_value(), isVisible(), refused);
    std::optional<Page> delivered;
    if (verdict.deliver && m_options.onLoaded) delivered = *page;
    if (verdict.store) {
      state().stored(page->pagination, page->data.empty());
      m_data = std::move(page);
    }
    rebuildPageArea();
    // Last: the owner may give the section a new key from here.
    if (delivered) m_options.onLoaded(*delivered);
  }

  std::optional<Page> m_data;
  Options m_options;
};

// What a page of rows is loaded with and handed to.
template <typename T>
using PageLoader = std::function<QCoro::Task<PagedResponse<std::vector<T>>>(int page)>;
template <typename T>
using PageListener = std::function<void(const PagedResponse<std::vector<T>>&)>;

template <typename T>
struct PagedTableOptions {
  QString key;  // the section's identity: a new one gives a fresh section
  QString title;
  std::optional<QString> subtitle;
  QStringList columns;
  PageLoader<T> loadPage;
  // The cells of one row, in column order.
  std::function<QList<QWidget*>(const T& item, SectionRefresh refresh)> rowBuilder;
  PageListener<T> onLoaded;
  HeaderActionBuilder headerActionBuilder;
  bool showRefreshButton = true;
  int reloadToken = 0;
  std::optional<std::chrono::milliseconds> liveRefreshInterval;
  // The cells set their own texts again at a change of language (as the kit's row buttons with a
  // page's text and text cells do): a language switch keeps the rows and sets the headings from
  // `columns`, instead of building the page of rows anew.
  bool rowsFollowLanguage = false;
};

// A titled glass card with the table of the current page and the pager under it.
template <typename T>
class PagedTableSection : public PagedSectionFront<T, PagedTableOptions<T>> {
public:
  using Base = PagedSectionFront<T, PagedTableOptions<T>>;
  explicit PagedTableSection(PagedTableOptions<T> options, TimeSource& time = TimeSource::system(),
                             QWidget* parent = nullptr)
      : Base(AdminPagedSectionView::Layout::table, std::move(options), time, parent) {
    this->setObjectName(QStringLiteral("adminPagedTableSection"));
  }

protected:
  QWidget* buildItems(QWidget* parent) override {
    QList<QList<QWidget*>> rows;
    if (this->m_data && this->m_options.rowBuilder) {
      const SectionRefresh refresh = this->refreshCallback();
      for (const T& item : this->m_data->data) rows.append(this->m_options.rowBuilder(item, refresh));
    }
    m_table = new AdminDataTable(this->m_options.columns, rows, parent);
    return m_table;
  }
  bool itemsFollowLanguage() const override { return this->m_options.rowsFollowLanguage; }
  void relabelItems() override {
    if (m_table) m_table->setHeadings(this->m_options.columns);
  }

private:
  QPointer<AdminDataTable> m_table;
};

template <typename T>
struct PagedCardsOptions {
  QString key;
  QString title;
  std::optional<QString> subtitle;
  PageLoader<T> loadPage;
  PageListener<T> onLoaded;
  // One card; `parent` is the grid it stands in.
  std::function<QWidget*(QWidget* parent, const T& item, SectionRefresh refresh)> itemBuilder;
  HeaderActionBuilder headerActionBuilder;
  bool showRefreshButton = true;
  int reloadToken = 0;
  std::optional<std::chrono::milliseconds> liveRefreshInterval;
  int wideColumnCount = 3;
  bool framed = true;
  bool showHeader = true;
};

// A grid of cards of the current page (cardColumnsFor, 12 px apart) with the pager under it.
template <typename T>
class PagedCardsSection : public PagedSectionFront<T, PagedCardsOptions<T>> {
public:
  using Base = PagedSectionFront<T, PagedCardsOptions<T>>;
  explicit PagedCardsSection(PagedCardsOptions<T> options, TimeSource& time = TimeSource::system(),
                             QWidget* parent = nullptr)
      : Base(AdminPagedSectionView::Layout::cards, std::move(options), time, parent) {
    this->setObjectName(QStringLiteral("adminPagedCardsSection"));
  }

protected:
  QWidget* buildItems(QWidget* parent) override {
    QList<QWidget*> cards;
    QWidget* grid = adminCardGrid(this->m_options.wideColumnCount, parent);
    if (this->m_data && this->m_options.itemBuilder) {
      const SectionRefresh refresh = this->refreshCallback();
      for (const T& item : this->m_data->data) {
        if (QWidget* card = this->m_options.itemBuilder(grid, item, refresh)) cards.append(card);
      }
    }
    fillAdminCardGrid(grid, cards);
    return grid;
  }
};

}  // namespace kivo::admin
