/*
 * Lists sellers through the shared paged list screen, which gets its fixed texts and a set of row
 * callbacks in the constructor. A page is loaded through AdminRepository, and each loaded row
 * becomes either a line of table cells or a card. Both forms take their buttons from the same
 * rowActions(), so an action behaves alike in either view. The refresh callback that comes with a
 * row is passed on to those buttons.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_sellers_screen.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "features/dashboard/data/admin/admin_repository.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Built on the first call and then shared by the rows of both views. The three requests are
// pointers to AdminRepository members, so the shared action code can run them without knowing that
// the account is a seller.
const admin::AccountRowActions& sellerActions() {
  static const admin::AccountRowActions actions{
      .names = QStringLiteral("adminSeller"),
      .rowProperty = QStringLiteral("sellerRowId"),
      .path = QStringLiteral("/admin/sellers/"),
      .deleteTitle = {"Delete seller", "حذف البائع"},
      .block = &AdminRepository::blockSeller,
      .unblock = &AdminRepository::unblockSeller,
      .remove = &AdminRepository::deleteSeller,
  };
  return actions;
}

}  // namespace

AdminSellersScreen::AdminSellersScreen(AdminScreenDeps deps, QWidget* parent)
    : AdminPagedListScreen(std::move(deps),
                           {.key = QStringLiteral("sellers"),
                            .names = QStringLiteral("adminSellers"),
                            .path = QStringLiteral("/admin/sellers"),
                            .title = {"Sellers", "البائعون"},
                            .subtitle = {"Manage all approved sellers and monitor their performance.",
                                         "إدارة جميع البائعين المعتمدين ومتابعة أدائهم."},
                            .sectionTitle = {"Sellers", "البائعون"}},
                           parent) {
  admin::PagedListRows<AdminSellerRow> rows;
  // The query and page are taken by value because the coroutine goes on after its caller has
  // returned. The client comes by reference and must outlive the request. The lambda captures
  // nothing, so the running load doesn't depend on the closure.
  rows.load = [](KivoHttpClient& http, admin::ListQuery query, int page) -> QCoro::Task<PagedResponse<std::vector<AdminSellerRow>>> {
    // The repository lives in the coroutine's frame, so it is still there when the awaited fetch
    // resumes.
    AdminRepository repository(http);
    auto loading = repository.fetchSellers(page, kPerPage, query.search);
    co_return co_await std::move(loading);
  };
  rows.columns = admin::guarded(this, &AdminSellersScreen::columns);
  rows.row = admin::guarded(this, &AdminSellersScreen::tableCells);
  // Ids, names and figures with the kit's text cells and account actions: each follows the language.
  rows.rowsFollowLanguage = true;
  rows.card = admin::guarded(this, &AdminSellersScreen::sellerCard);
  setRows(admin::pagedListSections(std::move(rows)));
}

QList<QWidget*> AdminSellersScreen::listHeader(QWidget* body) { return {peopleTabs(body), searchBar(body), viewToggleRow(body)}; }

QStringList AdminSellersScreen::columns() const {
  // The order here must match tableCells(): eight headings for eight cells. A column added,
  // dropped or moved in one place needs the same change in the other.
  return {text("Seller ID", "معرف البائع"), text("Name", "الاسم"),         text("Email", "البريد الإلكتروني"),
          text("Store", "المتجر"),          text("Products", "المنتجات"), text("Orders", "الطلبات"),
          text("Status", "الحالة"),          text("Actions", "إجراءات")};
}

QList<QWidget*> AdminSellersScreen::rowActions(const AdminSellerRow& row, admin::SectionRefresh refresh) {
  // Takes over the refresh callback, so a caller hands it in once per row and doesn't use it
  // afterwards.
  return accountRowActions(sellerActions(), row.id, row.name, row.status, std::move(refresh));
}

QList<QWidget*> AdminSellersScreen::tableCells(const AdminSellerRow& row, admin::SectionRefresh refresh) {
  QList<QWidget*> cells;
  cells << admin::adminCellBadge(row.id, admin::adminIdBadgeLook());
  cells << new admin::AdminTextCell(row.name, 180, {.bold = true});
  cells << new admin::AdminTextCell(row.email, 220, {.ltr = true, .fontWeight = 600});
  cells << new admin::AdminTextCell(row.storeName, 180, {.fontWeight = 600});
  cells << admin::adminCellBadge(QString::number(row.products));
  cells << admin::adminCellBadge(QString::number(row.orders));
  cells << admin::adminCellBadge(row.status, {.outlined = true}, QStringLiteral("adminSellerStatusBadge"));
  // The action bar comes last, under the "Actions" heading, and takes the refresh callback by
  // move.
  cells << new admin::AdminActionBar(rowActions(row, std::move(refresh)), 290);
  return cells;
}

QWidget* AdminSellersScreen::sellerCard(QWidget* parent, const AdminSellerRow& row, admin::SectionRefresh refresh) {
  // Starts without a parent because the card that receives it is built last; the widgets made
  // before that are parented to this content.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* name = new ClampedTextLabel(row.name, 1, content);
  name->setObjectName(QStringLiteral("adminSellerCardName"));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 15});
  auto* status = new QLabel(row.status, content);
  status->setObjectName(QStringLiteral("adminSellerCardStatus"));
  setRole(status, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 12});
  column->addWidget(new admin::AdminCardSplit(340, name, status, false, content));
  column->addWidget(admin::adminCardField(content, text("Seller ID", "معرف البائع"), row.id, true));
  column->addWidget(admin::adminCardField(content, text("Email", "البريد الإلكتروني"), row.email, true));
  column->addWidget(admin::adminCardField(content, text("Store", "المتجر"), row.storeName));
  QWidget* products = admin::adminCardField(content, text("Products", "المنتجات"), QString::number(row.products), true);
  QWidget* orders = admin::adminCardField(content, text("Orders", "الطلبات"), QString::number(row.orders), true);
  // The two figures are handed over as a pair, so they can share a line when the card has room.
  column->addWidget(new admin::AdminCardSplit(420, products, orders, true, content));
  column->addWidget(new admin::AdminActionBar(rowActions(row, std::move(refresh)), 360));
  auto* card = new admin::AdminItemCard(content, std::nullopt, parent);
  card->setObjectName(QStringLiteral("adminSellerCard"));
  return card;
}

}  // namespace kivo
