#pragma once

// The paged list screen of the administration: the page frame, the search, the status chips, the
// table/cards choice, the list section (admin_paged_section.h) with its pull-to-refresh, and the
// rows' actions that stay busy until their answer. A list screen derives from it and gives only
// its texts, filters, columns, rows, cards and actions:
//
//   AdminSellersScreen::AdminSellersScreen(AdminScreenDeps deps, QWidget* parent)
//       : AdminPagedListScreen(std::move(deps), {.key = "sellers", .names = "adminSellers", .title = {"Sellers", "البائعون"}, ...}, parent) {
//     admin::PagedListRows<AdminSellerRow> rows;
//     rows.load = [](KivoHttpClient& http, const admin::ListQuery& query, int page) -> QCoro::Task<...> { ... };
//     rows.columns = admin::guarded(this, &AdminSellersScreen::columns);
//     rows.row = admin::guarded(this, &AdminSellersScreen::tableCells);
//     rows.card = admin::guarded(this, &AdminSellersScreen::sellerCard);
//     setRows(admin::pagedListSections(std::move(rows)));
//   }
//   QList<QWidget*> AdminSellersScreen::listHeader(QWidget* body) { return {peopleTabs(body), searchBar(body), viewToggleRow(body)}; }
//
// The list is identified by its key: the list's name, "_table_" or "_cards_", the applied search,
// "_" and the status filter (for a list with one), "_" and the refresh generation; a new key starts
// a new section at page 1. The latest section is the one that ends a pull-to-refresh.

#include "core/network/paging.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class AdminRepository;
class DashboardPage;
class KivoHttpClient;

namespace admin {

class AdminListSearch;
class AdminRefreshSignal;

// What a list shows: the applied search (trimmed) and the status filter.
struct ListQuery {
  QString search;
  QString filter;
};

// The table or the cards until the administrator picks one on the switch: the table from
// `tableFrom` of window width and the cards below; without `tableFrom`, `start`.
struct ListViews {
  std::optional<int> tableFrom = 900;
  AdminCollectionViewMode start = AdminCollectionViewMode::table;
};

struct PagedListSetup {
  QString key;    // the list's name in its key: "sellers" gives "sellers_table_…"
  QString names;  // the stem of the controls' names: "adminSellers" gives "adminSellersSearch", "adminSellersSection"
  QString path;   // the route's path, for the people tabs when no navigator tells it
  AdminText title;
  AdminText subtitle;
  AdminText sectionTitle;
  ListViews views;
  std::optional<QString> filter;       // the status filter at start; none: the list has no filter
  bool filterRestartsOnEveryPress = false;  // the selected chip, pressed again, starts the list again
  bool searchOnEnter = true;           // Enter applies the typed text at once
  bool searchOnlyWhileShown = false;   // a search that settles while the page is covered applies nothing
};

// A status chip: the filter value it sets and its label.
struct FilterChip {
  QString value;
  QString label;
};
enum class ChipRow { sideways, wrapping };
// "All" / "الكل" (""), "Active" / "نشط" ("active") and "Inactive" / "غير نشط" ("inactive").
QList<FilterChip> activeInactiveChips(const QWidget* page);

// What the screen's section builder gets for one new section.
struct SectionBuild {
  QString key;
  QString title;
  AdminCollectionViewMode view = AdminCollectionViewMode::table;
  ListQuery query;
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;
  std::function<void()> arrived;  // a page arrived
  QWidget* parent = nullptr;
  // The section shown, of this key: given the build's texts (a change of language) and kept.
  AdminPagedSectionView* shown = nullptr;
};
using SectionBuilder = std::function<AdminPagedSectionView*(const SectionBuild&)>;

// What a list's rows are: how a page loads (its size and the filters' form are the screen's),
// the columns and cells of the table, and the card of the card view.
template <typename T>
struct PagedListRows {
  using Page = PagedResponse<std::vector<T>>;
  std::function<QCoro::Task<Page>(KivoHttpClient& http, ListQuery query, int page)> load;
  std::function<QStringList()> columns;
  std::function<QList<QWidget*>(const T& row, SectionRefresh refresh)> row;
  std::function<QWidget*(QWidget* grid, const T& row, SectionRefresh refresh)> card;
  int cardColumns = 3;
  HeaderActionBuilder headerAction;
  // The table's cells set their own texts again at a change of language (PagedTableOptions).
  bool rowsFollowLanguage = false;
};

// The table or the cards section of `rows` for one build.
template <typename T>
SectionBuilder pagedListSections(PagedListRows<T> rows) {
  return [rows = std::move(rows)](const SectionBuild& build) -> AdminPagedSectionView* {
    using Page = PagedResponse<std::vector<T>>;
    KivoHttpClient* http = build.http;
    const ListQuery query = build.query;
    const auto load = rows.load;
    PageLoader<T> loader = [http, query, load](int page) -> QCoro::Task<Page> {
      auto loading = load(connectedHttp(http), query, page);
      co_return co_await std::move(loading);
    };
    const std::function<void()> arrived = build.arrived;
    PageListener<T> onLoaded = [arrived](const Page&) {
      if (arrived) arrived();
    };
    if (build.view == AdminCollectionViewMode::table) {
      PagedTableOptions<T> options;
      options.key = build.key;
      options.title = build.title;
      options.columns = rows.columns ? rows.columns() : QStringList();
      options.loadPage = std::move(loader);
      options.onLoaded = std::move(onLoaded);
      options.headerActionBuilder = rows.headerAction;
      options.rowBuilder = rows.row;
      options.rowsFollowLanguage = rows.rowsFollowLanguage;
      if (auto* shown = dynamic_cast<PagedTableSection<T>*>(build.shown)) {
        shown->update(std::move(options));
        return shown;
      }
      return new PagedTableSection<T>(std::move(options), *build.time, build.parent);
    }
    PagedCardsOptions<T> options;
    options.key = build.key;
    options.title = build.title;
    options.loadPage = std::move(loader);
    options.onLoaded = std::move(onLoaded);
    options.headerActionBuilder = rows.headerAction;
    options.wideColumnCount = rows.cardColumns;
    options.itemBuilder = rows.card;
    if (auto* shown = dynamic_cast<PagedCardsSection<T>*>(build.shown)) {
      shown->update(std::move(options));
      return shown;
    }
    return new PagedCardsSection<T>(std::move(options), *build.time, build.parent);
  };
}

// A screen's member bound to a guard: it answers nothing once the screen is gone.
template <typename Screen, typename Result, typename... Args>
std::function<Result(Args...)> guarded(Screen* screen, Result (Screen::*member)(Args...)) {
  QPointer<Screen> self(screen);
  return [self, member](Args... args) -> Result {
    if (!self) return Result();
    return (self.data()->*member)(std::forward<Args>(args)...);
  };
}
template <typename Screen, typename Result, typename... Args>
std::function<Result(Args...)> guarded(Screen* screen, Result (Screen::*member)(Args...) const) {
  QPointer<Screen> self(screen);
  return [self, member](Args... args) -> Result {
    if (!self) return Result();
    return (self.data()->*member)(std::forward<Args>(args)...);
  };
}

// One row's request: sent once at a time for the row, which stays busy until the answer; then,
// after a success, the shown page reloads.
struct RowRequest {
  QString row;
  std::function<QCoro::Task<void>()> send;
  SectionRefresh reload;
  bool insideLoadingDialog = false;
  std::function<void()> succeeded;                // before the reload
  std::function<void(std::exception_ptr)> failed;  // none: the failure's text in the screen's snack bar
};

// The View, Block or Unblock and Delete of a partner account's row (sellers, delivery partners):
// View opens `path` + the row's id; the others send the id's digits with the repository's
// requests (an id without digits sends nothing), inside the loading dialog, and reload the shown
// page.
struct AccountRowActions {
  QString names;        // "adminSeller": adminSellerView, adminSellerBlock, adminSellerUnblock, adminSellerDelete
  QString rowProperty;  // the row id on every button, for the page to find them by
  QString path;
  AdminText deleteTitle;
  QCoro::Task<void> (AdminRepository::*block)(std::int64_t id, bool permanent, std::optional<QString> reason,
                                              std::optional<QDateTime> until) = nullptr;
  QCoro::Task<void> (AdminRepository::*unblock)(std::int64_t id) = nullptr;
  QCoro::Task<void> (AdminRepository::*remove)(std::int64_t id) = nullptr;
};

// Two parts of a list's header side by side (the first taking the room, `spacing` apart) while
// `besideAt` holds for the row's width; else the second under the first, placed by
// `stackedAlignment` (none: at the reading start).
class AdminListHeaderRow : public QWidget {
  Q_OBJECT
public:
  AdminListHeaderRow(QWidget* first, QWidget* second, int spacing, std::function<bool(int width)> besideAt,
                     std::optional<Qt::Alignment> stackedAlignment, QWidget* parent = nullptr);
  bool beside() const { return m_beside; }
  // What else follows the arrangement (the second part's width).
  void onArranged(std::function<void(bool beside)> arranged) { m_arranged = std::move(arranged); }
  void arrange();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* m_second;
  QBoxLayout* m_layout;
  std::function<bool(int)> m_besideAt;
  std::optional<Qt::Alignment> m_stackedAlignment;
  std::function<void(bool)> m_arranged;
  bool m_beside = true;
};

// ---- The screen --------------------------------------------------------------------------------

class AdminPagedListScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSearchDelay{250};

  ~AdminPagedListScreen() override;

  QString appliedSearch() const;
  QString statusFilter() const { return m_filter; }
  // Raised by a pull-to-refresh and whatever else starts the list again at page 1.
  int generation() const { return m_generation; }
  AdminCollectionViewMode effectiveViewMode() const;
  QString sectionKey() const;
  AdminPagedSectionView* section() const { return m_section; }
  DashboardPage* frame() const;

  // The pull-to-refresh: the list starts again at page 1; ends with its first page or after 2 s.
  virtual QCoro::Task<void> handleRefresh();
  void setStatus(const QString& filter);
  void pickViewMode(AdminCollectionViewMode mode);

protected:
  AdminPagedListScreen(AdminScreenDeps deps, PagedListSetup setup, QWidget* parent);

  const AdminScreenDeps& deps() const { return m_deps; }
  QString text(const char* english, const char* arabic) const;
  void setRows(SectionBuilder rows) { m_rows = std::move(rows); }

  // The parts above the list, in order, built again in a new language.
  virtual QList<QWidget*> listHeader(QWidget* body) = 0;
  // After the page or, in a new language, its parts above the list were built.
  virtual void pageBuilt() {}
  // After the first build of the page.
  virtual void firstShown() {}

  // Parts for listHeader: the people tabs, the search bar, the status chips and the switch,
  // alone or at the reading start of a row of their own (at most 360 wide).
  QWidget* peopleTabs(QWidget* parent);
  QWidget* searchBar(QWidget* parent);
  QWidget* filterChips(QWidget* parent, const QList<FilterChip>& chips, ChipRow row);
  AdminCollectionViewToggle* viewToggle(QWidget* parent);
  QWidget* viewToggleRow(QWidget* parent);

  // Starts the list again at page 1.
  void restartList();

  // Row actions: `button` is one of row `row`'s actions, off while the row is busy, else as
  // `enabled` says.
  void trackRowAction(QAbstractButton* button, const QString& row, bool enabled);
  bool rowBusy(const QString& row) const { return m_busyRows.contains(row); }
  void setRowBusy(const QString& row, bool busy);
  // Sends `request` unless its row is busy; true when it was sent and succeeded.
  QCoro::Task<bool> runRowRequest(RowRequest request);
  // The row's View, Block or Unblock and Delete, as `actions` says.
  QList<QWidget*> accountRowActions(const AccountRowActions& actions, const QString& rowId, const QString& name,
                                    const QString& status, SectionRefresh refresh);

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildPage();
  void buildHeader();
  // A change of language: the frame and the list stay, the list with its page, rows and data;
  // the parts above it are built again and both are given the new language's texts.
  void relabelPage();
  SectionBuild sectionBuild(const QString& key);
  void placeSection(AdminPagedSectionView* section);
  void syncChips();
  void syncList();
  void pageArrived(const QString& key);
  using AccountRequest = std::function<QCoro::Task<void>(KivoHttpClient& http)>;
  // The row id's digits; none, told to the administrator, for an id without digits.
  std::optional<std::int64_t> accountId(const QString& rowId);
  QCoro::Task<void> sendAccountRequest(QString rowId, AccountRequest request, SectionRefresh refresh);
  QCoro::Task<void> blockAccount(AccountRowActions actions, QString rowId, QString name, SectionRefresh refresh);
  QCoro::Task<void> unblockAccount(AccountRowActions actions, QString rowId, SectionRefresh refresh);
  QCoro::Task<void> deleteAccount(AccountRowActions actions, QString rowId, QString name, SectionRefresh refresh);

  AdminScreenDeps m_deps;
  PagedListSetup m_setup;
  SectionBuilder m_rows;
  AdminListSearch* m_search = nullptr;
  QPointer<QWidget> m_frame;
  QPointer<AdminCollectionViewToggle> m_toggle;
  QList<QPointer<QPushButton>> m_chips;
  QPointer<QWidget> m_body;
  QVBoxLayout* m_bodyColumn = nullptr;
  QList<QPointer<QWidget>> m_headerParts;
  QWidget* m_listHost = nullptr;
  QVBoxLayout* m_listLayout = nullptr;
  QPointer<AdminPagedSectionView> m_section;
  QString m_builtFor;
  QString m_filter;
  int m_generation = 0;
  std::optional<AdminCollectionViewMode> m_chosenView;
  std::shared_ptr<AdminRefreshSignal> m_pendingRefresh;
  QSet<QString> m_busyRows;
  bool m_pageArabic = false;
};

}  // namespace admin
}  // namespace kivo
