/*
 * Shows the administrators of the governorates to a platform administrator: four totals on top,
 * then a search field with a status filter, then one card per person. The first show builds the
 * page and starts refresh, which fills m_admins; renderTiles and renderList then draw purely from
 * the members, so a change of state is followed by another render rather than by edits to existing
 * widgets. Search and filter work on the rows already loaded. A card leads to the detail page or
 * starts toggleAdminBlock, which asks, calls the service and reloads. Coroutines and callbacks
 * hold the screen through a QPointer, because it may be destroyed while they wait.
 */
#include "features/dashboard/presentation/screens/admin/people/admin_governorate_admins_screen.h"

#include "core/errors/state_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_parts.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/people/admin_governorate_parts.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/governorate_admin_block.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// QColor::fromRgb ignores the alpha byte and yields an opaque colour, so a six-digit value such as
// 0x1565C0 is enough here. Transparency is added afterwards with at().
KivoColor governorateAdminsHue(quint32 rgb) { return KivoColor::fixed(QColor::fromRgb(rgb)); }

// The upper part of a card: the details beside the buttons from 680 px, else above them.
class GovernorateAdminCardTop : public QWidget {
public:
  // Starts side by side; resizeEvent corrects that once the real width is known. The details take
  // the stretch, so the buttons keep their natural width at the far end. m_buttons is kept only
  // because its alignment has to change along with the direction.
  GovernorateAdminCardTop(QWidget* details, QWidget* buttons, QWidget* parent) : QWidget(parent), m_buttons(buttons) {
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    m_layout->addWidget(details, 1);
    m_layout->addWidget(buttons, 0, Qt::AlignVCenter);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // At 679 px the buttons go below the details, at 680 px they stand beside them.
    const bool stacked = width() < 680;
    const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Leaves the layout alone while the direction still fits, so a resize within the same range
    // does not invalidate it again.
    if (m_layout->direction() == direction) return;
    m_layout->setDirection(direction);
    // Vertical centring suits the row only. In the column the buttons need a horizontal alignment,
    // or they would be stretched over the whole card width.
    m_layout->setAlignment(m_buttons, stacked ? readingStart(this) : Qt::AlignVCenter);
  }

private:
  QBoxLayout* m_layout;
  QWidget* m_buttons;
};

}  // namespace

// Sets up only an empty layout. Page and request wait for the first showEvent, so constructing the
// screen loads nothing.
AdminGovernorateAdminsScreen::AdminGovernorateAdminsScreen(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(admin::withDefaults(std::move(deps))) {
  setObjectName(QStringLiteral("adminGovernorateAdminsScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
}

// Gives null while m_frame is empty or holds a widget that is not a DashboardPage, so callers have
// to check the result.
DashboardPage* AdminGovernorateAdminsScreen::frame() const { return qobject_cast<DashboardPage*>(m_frame.data()); }

void AdminGovernorateAdminsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the screen is hidden and shown; the flag keeps the page, the
  // typed search and the loaded rows, and prevents a second automatic load.
  if (m_started) return;
  m_started = true;
  buildFrame();
  // Must follow buildFrame, since refresh draws into the layouts created there. A QCoro task runs
  // at once up to its first wait, so the loading state is drawn within this same event.
  runDetached(refresh());
}

void AdminGovernorateAdminsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The comparison is strict: a width equal to the limit still gives two rows of tiles. Tiles are
  // rebuilt only when the limit is crossed, not for each pixel. A resize before the first show is
  // harmless, as renderTiles returns while its layout is missing.
  const bool oneRow = event->size().width() > admin::kGovernorateAdminTilesInOneRowAbove;
  if (oneRow != m_tilesInOneRow) {
    m_tilesInOneRow = oneRow;
    renderTiles();
  }
}

void AdminGovernorateAdminsScreen::buildFrame() {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminGovernorateAdminsBody"));
  // Child widgets inherit this direction, and Qt mirrors horizontal box layouts under it. The
  // LeftToRight rows on this page therefore fill from the right, with the search field right of
  // the filter.
  body->setLayoutDirection(Qt::RightToLeft);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* tiles = new QWidget(body);
  m_tilesLayout = new QVBoxLayout(tiles);
  m_tilesLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tiles);

  auto* searchCard = new GlassCard(GlassCard::Options{.padding = QMargins(14, 10, 14, 10), .borderRadius = 18}, body);
  auto* searchRow = new QBoxLayout(QBoxLayout::LeftToRight, searchCard->content());
  searchRow->setContentsMargins(0, 0, 0, 0);
  searchRow->setSpacing(10);
  auto* field = new QLineEdit(searchCard);
  field->setObjectName(QStringLiteral("adminGovernorateAdminsSearch"));
  field->setPlaceholderText(QStringLiteral("ابحث باسم الأدمن، المحافظة، الهاتف، أو البريد..."));
  field->setAccessibleName(field->placeholderText());
  field->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  // Shared by the callbacks below. The filter switch and onRefresh take plain callables with no Qt
  // receiver that would disconnect them, so they have to test for themselves whether the screen
  // still exists.
  QPointer<AdminGovernorateAdminsScreen> self(this);
  connect(field, &QLineEdit::textChanged, this, [self](const QString& typed) {
    if (!self) return;
    // Each change of the text redraws the list at once from m_admins. No request is sent, so there
    // is no delay to wait out.
    self->m_search = typed;
    self->renderList();
  });
  searchRow->addWidget(field, 1);
  // The first string of each entry is the key that lands in m_filter and is handed to
  // governorateAdminMatches; changing one means changing that function's expectations too. Passing
  // m_filter makes the switch start on the current choice.
  auto* filter = new admin::OfficeSegmentedSwitch({{QStringLiteral("all"), QStringLiteral("الكل"), QStringLiteral("adminGovernorateAdminsFilter_all")},
                                                   {QStringLiteral("active"), QStringLiteral("النشطون"), QStringLiteral("adminGovernorateAdminsFilter_active")},
                                                   {QStringLiteral("blocked"), QStringLiteral("المحظورون"), QStringLiteral("adminGovernorateAdminsFilter_blocked")}},
                                                  m_filter,
                                                  [self](QString value) {
                                                    if (!self) return;
                                                    self->m_filter = value;
                                                    self->renderList();
                                                  },
                                                  searchCard);
  searchRow->addWidget(filter);
  column->addWidget(searchCard);
  auto* list = new QWidget(body);
  m_listLayout = new QVBoxLayout(list);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  m_listLayout->setSpacing(12);
  column->addWidget(list);
  // Takes up the spare height, so a short list stays at the top instead of being spread over the
  // page.
  column->addStretch(1);

  DashboardPage::Options options;
  options.title = QStringLiteral("رقابة ومتابعة مدراء المحافظات");
  options.subtitle = QStringLiteral("متابعة شاملة لتحصيلات كل أدمن، الطلبات، المتاجر ونسب العمولات، ورصيد شحن المكن والمحافظ");
  options.maxWidth = 1160;
  options.scrollable = true;
  // Awaits the load instead of detaching it, so whoever awaits this task learns when the refresh
  // has ended. self is read only before the wait.
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto refreshing = self->refresh();
    co_await std::move(refreshing);
  };
  replaceDashboardPageFrame(this, m_frame, body, std::move(options));
  // Read from the current width before the first renderTiles, so the initial arrangement is right
  // whatever resize events came earlier.
  m_tilesInOneRow = width() > admin::kGovernorateAdminTilesInOneRowAbove;
  renderTiles();
  renderList();
}

// Loads the list and redraws tiles and cards. It catches its own failures and turns them into
// m_failed, so callers that await it get no exception from a failed load. Several loads may
// overlap; only the one started last may change the state.
QCoro::Task<void> AdminGovernorateAdminsScreen::refresh() {
  QPointer<AdminGovernorateAdminsScreen> self(this);
  // Each load takes the next number. If load 4 starts while load 3 is waiting, the answer to 3 is
  // dropped at the check below, whichever arrives first, and m_loading stays set until 4 is done.
  const quint64 number = ++m_loadNumber;
  m_loading = true;
  // Only an empty screen switches to the spinner. With rows already loaded, the present content
  // stays visible until the answer arrives.
  if (m_admins.empty()) renderList();
  // Keeps two outcomes apart: an empty optional is a failed load, an optional holding an empty
  // vector is a successful answer with no administrators.
  std::optional<std::vector<GovernorateAdminSummaryItem>> loaded;
  try {
    if (!m_deps.http) throw StateError(QStringLiteral("No connection to the service"));
    // Lives in the coroutine's frame, inside the block that awaits the request, so it outlasts the
    // call made through it.
    AdminRepository repository(*m_deps.http);
    auto loading = repository.fetchGovernorateAdmins();
    loaded = co_await std::move(loading);
  } catch (...) {
    loaded.reset();  // neither the list nor its fallback answered: shown as a failure, not as no one
  }
  // self has to be tested first: after the wait the screen may be gone, and m_loadNumber belongs
  // to it.
  if (!self || number != self->m_loadNumber) co_return;
  self->m_loading = false;
  self->m_failed = !loaded.has_value();
  // A failure leaves the earlier rows in m_admins. The tiles then go on showing their totals while
  // renderList shows the failure card.
  if (loaded) self->m_admins = std::move(*loaded);
  self->renderTiles();
  self->renderList();
}

// Sums m_admins anew on each call. The totals cover the complete list and ignore search and
// filter, which is why typing calls renderList alone.
void AdminGovernorateAdminsScreen::renderTiles() {
  if (!m_tilesLayout) return;
  clearDashboardColumn(m_tilesLayout);
  int active = 0;
  double collected = 0;
  double commission = 0;
  double topups = 0;
  for (const GovernorateAdminSummaryItem& item : m_admins) {
    if (!item.isBlocked) ++active;
    collected += item.totalCollectedRevenue;
    commission += item.platformCommission;
    topups += item.walletTopupsAmount;
  }
  auto* grid = new QWidget;
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  const QList<QWidget*> tiles = {
      admin::adminStatTile(QStringLiteral("مسؤولو المحافظات"),
                           QString::number(active) + QStringLiteral(" نشط / ") + QString::number(m_admins.size()) + QStringLiteral(" إجمالي"),
                           QStringLiteral("admin_panel_settings"), governorateAdminsHue(0x1565C0), grid),
      admin::adminStatTile(QStringLiteral("إجمالي التحصيل بالمحافظات"), admin::governorateMoney(collected), QStringLiteral("payments"),
                           governorateAdminsHue(0x2E7D32), grid),
      admin::adminStatTile(QStringLiteral("أرباح وعمولات المنصة"), admin::governorateMoney(commission), QStringLiteral("trending_up"),
                           governorateAdminsHue(0xB45309), grid),
      admin::adminStatTile(QStringLiteral("رصيد شحن المكن والمحافظ"), admin::governorateMoney(topups), QStringLiteral("account_balance_wallet"),
                           governorateAdminsHue(0x7B1FA2), grid)};
  // Index 3 lands in row 0, column 3 with four per row, and in row 1, column 1 with two per row.
  const int perRow = m_tilesInOneRow ? 4 : 2;
  for (int index = 0; index < tiles.size(); ++index) {
    tiles[index]->setProperty("tileIndex", index);
    layout->addWidget(tiles[index], index / perRow, index % perRow);
  }
  // Equal stretch gives the tiles equal shares of the width however long their texts are.
  for (int column = 0; column < perRow; ++column) layout->setColumnStretch(column, 1);
  m_tilesLayout->addWidget(grid);
  // The page may already be visible when the tiles are rebuilt, and widgets added to a visible
  // parent do not appear immediately by themselves. The cards in renderList are shown explicitly
  // for the same reason.
  grid->show();
}

// Clears the column and draws exactly one state, tested in this order: loading with nothing to
// show, failed, then the matching rows or the empty card. Once the layout exists, each path ends
// with listChanged, so a new early return has to emit it too.
void AdminGovernorateAdminsScreen::renderList() {
  if (!m_listLayout) return;
  clearDashboardColumn(m_listLayout);
  QWidget* host = m_listLayout->parentWidget();
  // Comes before the failure test because m_failed keeps its old value until the new answer
  // arrives. A retry on an empty screen thus shows the spinner and not the old failure card.
  if (m_loading && m_admins.empty()) {
    QWidget* spinner = admin::governorateListSpinner(host, QStringLiteral("adminGovernorateAdminsLoading"));
    m_listLayout->addWidget(spinner, 0, Qt::AlignCenter);
    spinner->show();
    emit listChanged();
    return;
  }
  // Takes precedence over rows left from an earlier load: after a failed refresh the card replaces
  // them until a later load succeeds.
  if (m_failed) {
    auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 24, 16, 24), .borderRadius = 18}, host);
    card->setObjectName(QStringLiteral("adminGovernorateAdminsFailed"));
    auto* column = new QVBoxLayout(card->content());
    column->addWidget(new KivoIconLabel(QStringLiteral("build_circle"), 36, governorateAdminsHue(0xEF6C00), card), 0, Qt::AlignCenter);
    QLabel* title = admin::governorateText(QStringLiteral("جاري العمل على معالجة المشكلة وتحديث البيانات"), card, KivoRole::strongText,
                                           KivoShape{.weight = 800});
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* text = admin::governorateText(QStringLiteral("نعمل على معالجة المشكلة حالياً، يرجى إعادة المحاولة بعد قليل."), card,
                                          KivoRole::mutedText);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("إعادة المحاولة"), card);
    retry->setObjectName(QStringLiteral("adminGovernorateAdminsRetry"));
    retry->setAutoDefault(false);
    setRole(retry, KivoRole::filledButton);
    QPointer<AdminGovernorateAdminsScreen> self(this);
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->refresh());
    });
    column->addWidget(retry, 0, Qt::AlignCenter);
    m_listLayout->addWidget(card);
    card->show();
    emit listChanged();
    return;
  }
  int shown = 0;
  for (const GovernorateAdminSummaryItem& item : m_admins) {
    if (!admin::governorateAdminMatches(item, m_search, m_filter)) continue;
    QWidget* card = adminCard(item, host);
    m_listLayout->addWidget(card);
    card->show();
    ++shown;
  }
  // Covers both an empty answer and a search or filter that matches no one; the same card is used
  // for the two cases.
  if (shown == 0) {
    QWidget* card = admin::governorateEmptyCard(host, QStringLiteral("person_off"), QStringLiteral("لا يوجد مسؤولو محافظات مطابقون للبحث"),
                                                QStringLiteral("adminGovernorateAdminsEmpty"));
    m_listLayout->addWidget(card);
    card->show();
  }
  emit listChanged();
}

// Builds one card from top to bottom: details and buttons, a divider, then the figures. The card
// keeps no link to the row; any change reaches it by being built again in renderList.
QWidget* AdminGovernorateAdminsScreen::adminCard(const GovernorateAdminSummaryItem& item, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 14, 16, 14), .borderRadius = 18}, parent);
  card->setObjectName(QStringLiteral("adminGovernorateAdminCard"));
  card->setProperty("adminId", qint64(item.id));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const KivoColor red = governorateAdminsHue(0xC62828);
  const KivoColor green = governorateAdminsHue(0x2E7D32);

  auto* details = new QWidget(card);
  auto* detailsRow = new QHBoxLayout(details);
  detailsRow->setContentsMargins(0, 0, 0, 0);
  detailsRow->setSpacing(12);
  auto* badge = new QFrame(details);
  badge->setFixedSize(46, 46);
  // A radius of 23 is half of the 46 px side, which makes the box a circle.
  setRole(badge, KivoRole::tintedBox, item.isBlocked ? red.at(0.12) : KivoColor::primary().at(0.12), KivoShape{.radius = 23});
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->addWidget(new KivoIconLabel(item.isBlocked ? QStringLiteral("block") : QStringLiteral("admin_panel_settings"), 24,
                                        item.isBlocked ? red : KivoColor::primary(), badge),
                      0, Qt::AlignCenter);
  detailsRow->addWidget(badge, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* titleRow = new KivoFlowLayout(nullptr, 6);
  QLabel* name = admin::governorateText(item.name, details, KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 15});
  name->setWordWrap(false);
  name->setObjectName(QStringLiteral("adminGovernorateAdminName"));
  titleRow->addWidget(name);
  auto* place = new admin::AdminBadge(QStringLiteral("محافظة ") + item.governorateName,
                                      {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primaryText(), .icon = QStringLiteral("location_on")},
                                      details);
  titleRow->addWidget(place);
  auto* status = new admin::AdminBadge(item.isBlocked ? QStringLiteral("محظور") : QStringLiteral("نشط"),
                                       {.background = (item.isBlocked ? red : green).at(0.12), .foreground = item.isBlocked ? red : green}, details);
  status->setObjectName(QStringLiteral("adminGovernorateAdminStatus"));
  titleRow->addWidget(status);
  auto* titleHost = new QWidget(details);
  // The name and the badges were created under details; setLayout moves them to titleHost, which
  // then owns them.
  titleHost->setLayout(titleRow);
  texts->addWidget(titleHost);
  auto* contact = new QHBoxLayout;
  contact->setSpacing(6);
  contact->addWidget(new KivoIconLabel(QStringLiteral("mail"), 16, KivoColor::mutedText(), details));
  QLabel* email = admin::governorateText(item.email, details, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  email->setWordWrap(false);
  contact->addWidget(email);
  // The phone is optional. A missing number and an empty one both leave out the icon as well as
  // the text.
  if (item.phone && !item.phone->isEmpty()) {
    contact->addSpacing(8);
    contact->addWidget(new KivoIconLabel(QStringLiteral("phone"), 16, KivoColor::mutedText(), details));
    QLabel* phone = admin::governorateText(latinRun(*item.phone), details, KivoRole::mutedText, KivoShape{.pixelSize = 12});
    phone->setWordWrap(false);
    contact->addWidget(phone);
  }
  contact->addStretch(1);
  texts->addLayout(contact);
  detailsRow->addLayout(texts, 1);

  auto* buttons = new QWidget(card);
  auto* buttonsRow = new QHBoxLayout(buttons);
  buttonsRow->setContentsMargins(0, 0, 0, 0);
  buttonsRow->setSpacing(8);
  auto* oversight = new QPushButton(QStringLiteral("رقابة وفحص شامل"), buttons);
  oversight->setObjectName(QStringLiteral("adminGovernorateAdminOversight"));
  oversight->setAutoDefault(false);
  oversight->setIcon(iconFor(QStringLiteral("query_stats"), 16, KivoColor::onPrimary()));
  setRole(oversight, KivoRole::filledButton);
  QPointer<AdminGovernorateAdminsScreen> self(this);
  // item refers to an element of m_admins, which a refresh replaces. The click handlers therefore
  // capture a copy that stays valid however long the card lives.
  const GovernorateAdminSummaryItem handed = item;
  connect(oversight, &QPushButton::clicked, this, [self, handed] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
      // The id goes into the route and the complete record travels along as std::any, so the
      // target can be given the row's data as well as its number.
      navigator->go(QStringLiteral("/admin/governorate-admins/") + QString::number(handed.id), std::any(handed));
    }
  });
  buttonsRow->addWidget(oversight);
  auto* block = new QPushButton(buttons);
  block->setObjectName(QStringLiteral("adminGovernorateAdminBlock"));
  block->setAutoDefault(false);
  // The running state is looked up by id in m_switching and not stored in the button, so it
  // survives the card being rebuilt while the request is under way. This branch connects no click
  // handler.
  if (m_switching.contains(item.id)) {
    block->setEnabled(false);
    auto* spinner = new KivoSpinner(16, 2, KivoColor::primary(), block);
    spinner->setObjectName(QStringLiteral("adminGovernorateAdminBlocking"));
    auto* inside = new QHBoxLayout(block);
    inside->setContentsMargins(12, 0, 12, 0);
    inside->addWidget(spinner, 0, Qt::AlignCenter);
    // A push button takes its size from its text and icon, not from a layout placed inside it.
    // Without text it needs this minimum to leave room for the spinner.
    block->setMinimumWidth(90);
    setRole(block, KivoRole::outlinedButton);
  } else {
    // The colour stands for the action offered, not for the present state: a blocked administrator
    // gets a green button to unblock, an active one a red button to block.
    const KivoColor& tone = item.isBlocked ? green : red;
    block->setText(item.isBlocked ? QStringLiteral("إلغاء الحظر") : QStringLiteral("حظر"));
    block->setIcon(iconFor(item.isBlocked ? QStringLiteral("check_circle") : QStringLiteral("block"), 16, tone));
    setLook(block, KivoLook{.role = KivoRole::outlinedButton, .tint = tone, .ink = tone, .side = tone.at(0.5)});
    // A row read from the governorates does not know its block state, and the service only
    // toggles it: pressing "block" could unblock a blocked administrator.
    block->setEnabled(!item.fromFallback);
    if (item.fromFallback) block->setToolTip(QStringLiteral("حالة الحظر غير معروفة حالياً"));
    connect(block, &QPushButton::clicked, this, [self, handed] {
      if (self) runDetached(self->toggleAdminBlock(handed));
    });
  }
  buttonsRow->addWidget(block);
  column->addWidget(new GovernorateAdminCardTop(details, buttons, card));

  auto* divider = new QFrame(card);
  setRole(divider, KivoRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);
  auto* pills = new QWidget(card);
  auto* flow = new KivoFlowLayout(pills, 8);
  // One entry per figure, drawn in this order by the loop below. A new figure needs only a new
  // entry; its icon name must be plain Latin-1, as it is converted with fromLatin1.
  const struct {
    QString label;
    QString value;
    const char* icon;
    quint32 rgb;
  } metrics[] = {
      {QStringLiteral("إجمالي التحصيل"), admin::governorateMoney(item.totalCollectedRevenue), "payments", 0x2E7D32},
      {QStringLiteral("أرباح المنصة (العمولة)"), admin::governorateMoney(item.platformCommission), "trending_up", 0xB45309},
      {QStringLiteral("الطلبات"),
       QString::number(item.deliveredOrders) + QStringLiteral(" مسلم / ") + QString::number(item.totalOrders) + QStringLiteral(" إجمالي"),
       "receipt_long", 0x1565C0},
      {QStringLiteral("المتاجر والمحلات"), QString::number(item.storesCount) + QStringLiteral(" متجر"), "storefront", 0x00796B},
      {QStringLiteral("مكاتب الدليفري"), QString::number(item.deliveryOfficesCount) + QStringLiteral(" مكتب"), "apartment", 0x3949AB},
      {QStringLiteral("المشاوير والكباتن"),
       QString::number(item.ridesCount) + QStringLiteral(" مشوار • ") + QString::number(item.captainsCount) + QStringLiteral(" كابتن"),
       "local_taxi", 0xE65100},
      {QStringLiteral("مناديب التوصيل"), QString::number(item.deliveryDriversCount) + QStringLiteral(" مندوب"), "two_wheeler", 0x00838F},
      {QStringLiteral("شحن المكن والمحافظ"), admin::governorateMoney(item.walletTopupsAmount), "account_balance_wallet", 0x7B1FA2},
  };
  for (const auto& metric : metrics) {
    flow->addWidget(admin::adminMetricPill(metric.label, metric.value, QString::fromLatin1(metric.icon), governorateAdminsHue(metric.rgb), pills));
  }
  column->addWidget(pills);
  return card;
}

// Asks, toggles on the service and reloads, with the id in m_switching from the confirmation to
// the end. The item is taken by value because the coroutine goes on using it after waits in which
// the card and m_admins may have been replaced.
QCoro::Task<void> AdminGovernorateAdminsScreen::toggleAdminBlock(GovernorateAdminSummaryItem item) {
  QPointer<AdminGovernorateAdminsScreen> self(this);
  // Repeats the conditions that disable the button, so the rule also holds for a call that does
  // not come from an enabled button.
  if (m_switching.contains(item.id) || item.fromFallback) co_return;
  auto asking = confirmGovernorateAdminBlock(this, item.isBlocked, item.name);
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !self) co_return;
  // Checked again because the first test predates the dialog: another call for the same id may
  // have been confirmed in the meantime, and a second toggle would undo the first.
  if (self->m_switching.contains(item.id)) co_return;
  self->m_switching.insert(item.id);
  // Redraws at once so the card shows its spinner before the request is sent.
  self->renderList();
  // A copy in the coroutine's own frame, so the steps after the waits read it without going
  // through the screen.
  const AdminScreenDeps deps = self->m_deps;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto toggling = repository.toggleGovernorateAdminBlock(item.id);
    const bool nowBlocked = co_await std::move(toggling);
    if (!self) co_return;
    // The service's answer says what happened, whatever the dialog announced.
    admin::showAdminSnack(self, governorateAdminBlockDoneText(nowBlocked, item.name), deps, std::chrono::seconds(4));
    // Awaited while the id is still in m_switching, so the cards redrawn by the reload keep the
    // spinner. A failed reload appears as the failure card and does not reach the handler below,
    // which reports errors of the toggle itself.
    auto reloading = self->refresh();
    co_await std::move(reloading);
  } catch (...) {
    if (self) {
      showKivoSnackBar(self, admin::formatError(self, std::current_exception()), std::nullopt, {}, std::chrono::seconds(4),
                       KivoSnackBarTone::error, *deps.time);
    }
  }
  // Reached after success and after an error alike. The screen may have gone during the reload, so
  // it is tested once more before the id is released and the button becomes usable again.
  if (!self) co_return;
  self->m_switching.remove(item.id);
  self->renderList();
}

}  // namespace kivo
