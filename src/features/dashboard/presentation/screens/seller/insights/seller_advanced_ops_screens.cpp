/*
 * Builds five report pages for the seller on top of SellerReportPage: staff activity, stock
 * history, returns and refunds, promotion analytics and driver performance. A load is a detached
 * coroutine that sets the loading phase, awaits the repository, stores the result in a member and
 * then sets loaded or failed; fillLoaded draws the cards from that member. After the await a
 * QPointer guard is checked before any member is touched. The three paged screens also number
 * their loads so that only the latest answer counts. Constructors call finishSetup last, after any
 * search field exists.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_advanced_ops_screens.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_activity_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_shared_reports.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace kivo {

using namespace seller;

namespace seller {

// A driver without an average shows a dash, which keeps "no data" apart from a real average of
// zero, shown as "0.0".
QString sellerDriverMinutes(std::optional<double> minutes) {
  return minutes ? formatFixedDecimals(*minutes, 1) : QStringLiteral("-");
}

// Only a truly empty string becomes a dash; the phone is not trimmed here.
QString sellerDriverPhone(const QString& phone) { return phone.isEmpty() ? QStringLiteral("-") : phone; }

// The value has to be a percentage already: 12.5 gives "12.5%". Nothing is multiplied by 100 here.
QString sellerConversionText(double conversion) { return formatFixedDecimals(conversion, 1) + QLatin1Char('%'); }

}  // namespace seller

namespace {

QLabel* opsLabel(const QString& text, QWidget* parent, const QString& objectName, KivoRole role = KivoRole::bodyText, int weight = 400,
                 int size = 0) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  // Names, reasons and other text from the service pass through here. Without the plain format
  // QLabel would guess the format and could render markup found in them instead of showing it as
  // written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  KivoShape shape{.weight = weight};
  // Size 0 means no size was asked for, and the shape then keeps its own default.
  if (size > 0) shape.pixelSize = size;
  setRole(label, role, std::nullopt, shape);
  return label;
}

// The page bar of a report: previous from page 2 on, next below the last page; both move from
// the screen's own page number.
QWidget* opsPageBar(const ApiPagination& paging, std::function<void(int)> move, QWidget* parent) {
  SellerPaginationOptions options;
  options.currentPage = int(paging.currentPage);
  options.pageCount = int(paging.lastPage);
  // The callbacks carry a step and not a target page. Page 1 of 3 gets only onNext, page 3 of 3
  // only onPrev, and page 1 of 1 neither. `move` is copied into both because the bar outlives this
  // call.
  if (paging.currentPage >= 2) options.onPrev = [move] { move(-1); };
  if (paging.currentPage < paging.lastPage) options.onNext = [move] { move(+1); };
  return new SellerPaginationBar(std::move(options), parent);
}

// The search field of the read-only lists: a search icon at its start.
QLineEdit* opsSearchField(QWidget* parent, const QString& objectName) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(objectName);
  // Emptying the field with its clear button does not load anything by itself: the screens here
  // listen to returnPressed only.
  field->setClearButtonEnabled(true);
  field->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  return field;
}

// A titled labelled drop-down, 280 wide.
QComboBox* opsDropdown(QWidget* parent, KivoFlowLayout* row, const QString& caption, const QString& objectName) {
  // Caption and box share one holder so that the flow layout wraps them to the next line together.
  // The caller's row has no parent widget when this runs, which is why the holder is given its
  // parent explicitly.
  auto* holder = new QWidget(parent);
  holder->setFixedWidth(280);
  auto* stack = new QVBoxLayout(holder);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(4);
  stack->addWidget(opsLabel(caption, holder, objectName + QStringLiteral("Label"), KivoRole::mutedText, 700));
  auto* box = new QComboBox(holder);
  box->setObjectName(objectName);
  // The visible caption is a separate label, so the box itself needs the name for screen readers.
  box->setAccessibleName(caption);
  stack->addWidget(box);
  row->addWidget(holder);
  return box;
}

}  // namespace

// ---- Staff activity --------------------------------------------------------------------------

SellerStaffActivityScreen::SellerStaffActivityScreen(SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerStaffActivityScreen"), deps, parent) {
  finishSetup();
}

SellerStaffActivityScreen::~SellerStaffActivityScreen() = default;

DashboardPage::Options SellerStaffActivityScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Shift / staff activity", "نشاط الطاقم والورديات");
  return options;
}

// load() is a coroutine and this hook returns nothing to await, so the task is run detached.
void SellerStaffActivityScreen::startFirstLoad() { runDetached(load()); }

// Reads one page of entries with the current actor and action. Loads may overlap when the user
// changes a filter quickly; the answers can then arrive in any order, and the number taken at the
// start decides which one is kept.
QCoro::Task<void> SellerStaffActivityScreen::load() {
  // Example: load 3 is waiting when a filter change starts load 4 and the member becomes 4. When
  // answer 3 arrives it finds 3 != 4 and is dropped, even if it comes after answer 4.
  const int number = ++m_loadNumber;
  setPhase(Phase::loading);
  // Without a client nothing is requested and the screen stays in the loading phase.
  if (!m_deps.http) co_return;
  // The repository lives in the coroutine's frame, so it stays alive across the await below.
  SellerPortalRepository repository(*m_deps.http);
  // The user can leave the page while the request runs. The pointer turns null when the screen is
  // destroyed, which `this` alone could not tell.
  QPointer<SellerStaffActivityScreen> guard(this);
  // The outcome is kept in locals and no member is written inside the try, because the screen may
  // no longer exist when the await returns.
  std::optional<SellerStaffActivityPayload> loaded;
  std::exception_ptr failure;
  try {
    QCoro::Task<SellerStaffActivityPayload> reading = repository.fetchStaffActivity(m_page, m_actor, m_action);
    SellerStaffActivityPayload read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    // The exception is carried out of the handler as a pointer, so the same guard and number check
    // below covers success and failure, and an outdated failure cannot replace a newer result.
    failure = std::current_exception();
  }
  // The guard has to be tested first: reading m_loadNumber goes through `this`, which is invalid
  // once the screen is gone.
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    // The payload is stored before the phase changes, since fillLoaded dereferences it without a
    // check. A failed load leaves the earlier payload in place.
    m_payload = std::move(loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

void SellerStaffActivityScreen::chooseActor(const QString& actor) {
  m_actor = actor;
  // A narrower list may have fewer pages than the one on display, so a new filter starts again at
  // page 1.
  m_page = 1;
  runDetached(load());
}

void SellerStaffActivityScreen::chooseAction(const QString& key) {
  m_action = key;
  m_page = 1;
  runDetached(load());
}

// Only the lower bound is enforced: setPage(0) loads page 1. The upper bound is kept by the page
// bar, which offers no next step on the last page.
void SellerStaffActivityScreen::setPage(int page) {
  m_page = std::max(1, page);
  runDetached(load());
}

// Rebuilds the filter panel, the card grid and the page bar from m_payload. The drop-downs are new
// widgets after a load, so their selection is restored from m_actor and m_action.
void SellerStaffActivityScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  QVBoxLayout* panelColumn = nullptr;
  GlassCard* panel = sellerCard(body, QStringLiteral("sellerStaffActivityFilters"), panelColumn);
  QWidget* content = panel->content();
  auto* row = new KivoFlowLayout(nullptr, 12);
  QComboBox* actors = opsDropdown(content, row, text("Filter by actor", "تصفية المنفذ"), QStringLiteral("sellerStaffActivityActor"));
  QComboBox* actions = opsDropdown(content, row, text("Filter by action", "تصفية النشاط"), QStringLiteral("sellerStaffActivityAction"));
  panelColumn->addLayout(row);
  actors->addItem(text("All actors", "كل المنفذين"), QStringLiteral("all"));
  for (const QString& actor : m_payload->filters.actors) {
    if (!actor.trimmed().isEmpty()) actors->addItem(actor, actor);
  }
  // findData returns -1 when the chosen actor is not among those sent, and max() turns that into
  // row 0, "All actors". Setting the index in code does not emit activated, so filling the box
  // cannot start a load.
  actors->setCurrentIndex(std::max(0, actors->findData(m_actor)));
  actions->addItem(text("All actions", "كل الأنشطة"), QStringLiteral("all"));
  for (const SellerActivityFilterAction& action : m_payload->filters.actions) {
    // The label is translated but the raw key is the item's data, so the filter sent to the
    // service does not depend on the language.
    if (!action.key.trimmed().isEmpty()) actions->addItem(sellerActivityActionText(this, action.key, action.label), action.key);
  }
  actions->setCurrentIndex(std::max(0, actions->findData(m_action)));
  QPointer<SellerStaffActivityScreen> self(this);
  // The body is drawn again by the load: the choice is taken on the next turn.
  connect(actors, &QComboBox::activated, this, [this, actors](int index) {
    // The value is read now and copied into the timer's lambda, because the box may already be
    // deleted when the timer fires.
    const QString value = actors->itemData(index).toString();
    // `this` is the timer's context object, so the call is dropped if the screen is destroyed
    // before the next turn.
    QTimer::singleShot(0, this, [this, value] { chooseActor(value); });
  });
  connect(actions, &QComboBox::activated, this, [this, actions](int index) {
    const QString value = actions->itemData(index).toString();
    QTimer::singleShot(0, this, [this, value] { chooseAction(value); });
  });
  column->addWidget(panel);

  const std::vector<SellerStaffActivityItem>& items = m_payload->items;
  column->addWidget(sellerResponsiveCardGrid(
      this,
      [&](int index) -> QWidget* {
        const SellerStaffActivityItem& item = items[std::size_t(index)];
        QList<QWidget*> lines{new SellerCardInfoRow(text("Actor", "المنفذ"), item.actor, 2),
                              new SellerCardInfoRow(text("Details", "التفاصيل"),
                                                    sellerActivityDetailText(this, item.actionKey, item.action, item.detail), 3)};
        auto* footer = new QWidget;
        auto* footerRow = new QHBoxLayout(footer);
        footerRow->setContentsMargins(0, 0, 0, 0);
        footerRow->setSpacing(6);
        footerRow->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 16, KivoColor::mutedText(), footer));
        auto* time = new ClampedTextLabel(latinRun(item.time), 1, footer);
        time->setObjectName(QStringLiteral("sellerStaffActivityTime"));
        setRole(time, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
        footerRow->addWidget(time, 1);
        QWidget* card = sellerActivityGridCard(KivoColor::primary(), lines, footer, QStringLiteral("groups"),
                                               sellerActivityActionText(this, item.actionKey, item.action));
        card->setObjectName(QStringLiteral("sellerStaffActivityCard"));
        return card;
      },
      int(items.size()), body));
  column->addWidget(opsPageBar(m_payload->pagination, [self](int step) {
    // The step is added to the page the screen holds at the moment of the click: with m_page at 2,
    // next asks for page 3. The weak pointer makes a late click harmless once the screen is gone.
    if (self) self->setPage(self->m_page + step);
  }, body));
}

// ---- Stock history ---------------------------------------------------------------------------

SellerStockHistoryScreen::SellerStockHistoryScreen(SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerStockHistoryScreen"), deps, parent) {
  // The field is made once, outside the part that fillLoaded draws, so the typed text survives the
  // redraw after a load.
  m_search = opsSearchField(m_container, QStringLiteral("sellerStockHistorySearch"));
  connect(m_search, &QLineEdit::returnPressed, this, [this] { runDetached(refresh()); });
  m_bodyLayout->addWidget(m_search);
  // Needs m_search, so it can only run once the field has been created.
  retranslateTop();
  finishSetup();
}

SellerStockHistoryScreen::~SellerStockHistoryScreen() = default;

DashboardPage::Options SellerStockHistoryScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Stock history", "سجل المخزون");
  return options;
}

// Sets the texts of the widgets that live outside the redrawn body. The placeholder doubles as the
// accessible name, as the field has no label of its own.
void SellerStockHistoryScreen::retranslateTop() {
  m_search->setPlaceholderText(text("Search by product or SKU", "ابحث بالمنتج أو SKU"));
  m_search->setAccessibleName(m_search->placeholderText());
}

void SellerStockHistoryScreen::startFirstLoad() { runDetached(refresh()); }

// Follows the same scheme as the staff activity load: a number for the newest request, a weak
// pointer for the screen's lifetime, and members written only after both have been checked.
QCoro::Task<void> SellerStockHistoryScreen::refresh() {
  const int number = ++m_loadNumber;
  setPhase(Phase::loading);
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerStockHistoryScreen> guard(this);
  std::optional<PagedResponse<std::vector<SellerStockHistoryItem>>> loaded;
  std::exception_ptr failure;
  try {
    // The search text is read from the field at the time of the load, so a page change also sends
    // what the field holds at that moment.
    QCoro::Task<PagedResponse<std::vector<SellerStockHistoryItem>>> reading = repository.fetchStockHistory(m_page, m_search->text());
    PagedResponse<std::vector<SellerStockHistoryItem>> read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // Guard first, number second: the member may be read only when the screen still exists.
  if (!guard || number != m_loadNumber) co_return;
  if (loaded) {
    m_result = std::move(loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

void SellerStockHistoryScreen::setPage(int page) {
  m_page = std::max(1, page);
  runDetached(refresh());
}

// Reads m_result unchecked, which holds because refresh() stores it before it sets the loaded
// phase.
void SellerStockHistoryScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  const std::vector<SellerStockHistoryItem>& items = m_result->data;
  column->addWidget(sellerResponsiveCardGrid(
      this,
      [&](int index) -> QWidget* {
        const SellerStockHistoryItem& item = items[std::size_t(index)];
        // The third row is a pair and not a subtraction: a stock going from 10 to 7 reads "10 -
        // 7".
        QList<QWidget*> lines{
            new SellerCardInfoRow(text("Movement", "الحركة"), item.actionKey + QStringLiteral(" - ") + item.direction, 2),
            new SellerCardInfoRow(text("Quantity", "الكمية"), QString::number(item.quantity), 2),
            new SellerCardInfoRow(text("Before / After", "قبل / بعد"),
                                  latinRun(QString::number(item.beforeQuantity) + QStringLiteral(" - ") + QString::number(item.afterQuantity)), 2)};
        // Stays null for a blank note, and the card is then built without a footer.
        QWidget* footer = nullptr;
        if (!item.note.trimmed().isEmpty()) {
          auto* note = new ClampedTextLabel(item.note.trimmed(), 2);
          note->setObjectName(QStringLiteral("sellerStockHistoryNote"));
          setRole(note, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
          footer = note;
        }
        QWidget* card = sellerActivityGridCard(KivoColor::secondary(), lines, footer, QStringLiteral("inventory_2"), item.product);
        card->setObjectName(QStringLiteral("sellerStockHistoryCard"));
        return card;
      },
      int(items.size()), body));
  QPointer<SellerStockHistoryScreen> self(this);
  column->addWidget(opsPageBar(m_result->pagination, [self](int step) {
    if (self) self->setPage(self->m_page + step);
  }, body));
}

// ---- Returns and refunds ---------------------------------------------------------------------

SellerReturnsRefundsScreen::SellerReturnsRefundsScreen(SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerReturnsScreen"), deps, parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  // Search field and reload button are created here and not in fillLoaded, so they stay in place
  // while the list is loading or has failed.
  m_search = opsSearchField(m_container, QStringLiteral("sellerReturnsSearch"));
  connect(m_search, &QLineEdit::returnPressed, this, [this] { runDetached(refresh()); });
  row->addWidget(m_search, 1);
  auto* reload = new QToolButton(m_container);
  // The button is not kept in a member. retranslateTop finds it by this name, so the two strings
  // have to stay the same or its tooltip and accessible name are never set.
  reload->setObjectName(QStringLiteral("sellerReturnsRefresh"));
  reload->setIcon(iconFor(QStringLiteral("refresh"), 20, KivoColor::primary()));
  connect(reload, &QToolButton::clicked, this, [this] { runDetached(refresh()); });
  row->addWidget(reload);
  m_bodyLayout->addLayout(row);
  retranslateTop();
  finishSetup();
}

SellerReturnsRefundsScreen::~SellerReturnsRefundsScreen() = default;

DashboardPage::Options SellerReturnsRefundsScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Returns & refunds", "المرتجعات والاسترجاع");
  return options;
}

// Texts for the widgets the constructor made. It has to run after both exist; a button that is not
// found is simply skipped.
void SellerReturnsRefundsScreen::retranslateTop() {
  m_search->setPlaceholderText(text("Search by order or customer", "ابحث برقم الطلب أو العميل"));
  m_search->setAccessibleName(m_search->placeholderText());
  if (auto* reload = m_container->findChild<QToolButton*>(QStringLiteral("sellerReturnsRefresh"))) {
    reload->setToolTip(text("Refresh", "تحديث"));
    reload->setAccessibleName(reload->toolTip());
  }
}

void SellerReturnsRefundsScreen::startFirstLoad() { runDetached(refresh()); }

// Loads the list for the current search and page, with two corrections to the page: a changed
// search goes back to page 1 before the request, and a page beyond the end is replaced by the last
// one after it.
QCoro::Task<void> SellerReturnsRefundsScreen::refresh() {
  const int number = ++m_loadNumber;
  setPhase(Phase::loading);
  if (!m_deps.http) co_return;
  // Another search is a new list: it starts at its first page.
  const QString search = m_search->text().trimmed();
  // The texts are compared trimmed, so adding a space does not count as a new search. On page 3 of
  // "tea", Enter with "tea " stays on page 3, while Enter with "milk" loads page 1. The same
  // applies when a page step starts the load after the text was changed.
  if (search != m_searched) m_page = 1;
  // Remembered only after the comparison; set earlier, the two would always be equal and the page
  // would never go back to 1.
  m_searched = search;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerReturnsRefundsScreen> guard(this);
  std::optional<PagedResponse<std::vector<SellerReturnRefundItem>>> loaded;
  std::exception_ptr failure;
  try {
    // Sends the local copy, the same text that decided the page, so typing during the request
    // cannot mix two searches.
    QCoro::Task<PagedResponse<std::vector<SellerReturnRefundItem>>> reading = repository.fetchReturnsRefunds(m_page, search);
    PagedResponse<std::vector<SellerReturnRefundItem>> read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // Comes before the page correction below, so an outdated answer cannot move m_page under a newer
  // load.
  if (!guard || number != m_loadNumber) co_return;
  // A page the list no longer reaches (it shrank since) gives way to its last page.
  if (loaded && loaded->data.empty() && loaded->pagination.lastPage >= 1 && m_page > loaded->pagination.lastPage) {
    // Example: page 5 comes back empty with lastPage 3, so page 3 is loaded. The condition demands
    // m_page > lastPage >= 1, so the page gets smaller with every retry and never drops below 1,
    // and the repetition must end. An empty page 1 does not retry and is shown as an empty list.
    m_page = int(loaded->pagination.lastPage);
    // The inner call takes a new load number and sets the phase and the result itself. This one
    // returns right after it without touching members, as the screen may have been destroyed
    // during the second wait.
    co_await refresh();
    co_return;
  }
  if (loaded) {
    m_result = std::move(loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

void SellerReturnsRefundsScreen::setPage(int page) {
  m_page = std::max(1, page);
  runDetached(refresh());
}

// Offers a retry that calls refresh() again, so it uses the page kept in m_page and the text now
// in the field.
void SellerReturnsRefundsScreen::fillFailed(QVBoxLayout* column, QWidget* body) {
  column->addSpacing(12);
  addFailedState(column, body, failureText(text("Could not load data", "تعذر تحميل البيانات")), [this] { runDetached(refresh()); });
}

void SellerReturnsRefundsScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  const std::vector<SellerReturnRefundItem>& items = m_result->data;
  // An empty list shows a message card and returns early, so no page bar is drawn under it.
  if (items.empty()) {
    column->addWidget(sellerSectionEmptyCard(text("No returned or refunded orders yet.", "لا توجد طلبات مرتجعة أو مسترجعة حاليًا."),
                                             text("Returns & refunds", "المرتجعات والاسترجاع"), 40, body));
    return;
  }
  for (const SellerReturnRefundItem& item : items) {
    QVBoxLayout* inner = nullptr;
    // sellerCard hands back the card's column through `inner`, which is null until this call.
    GlassCard* card = sellerCard(body, QStringLiteral("sellerReturnCard"), inner);
    QWidget* content = card->content();
    auto* header = new QHBoxLayout;
    QLabel* heading = opsLabel(QStringLiteral("#") + item.id + QStringLiteral(" • ") + item.customer, content,
                               QStringLiteral("sellerReturnHeading"), KivoRole::strongText, 800);
    followReadingDirection(heading);
    header->addWidget(heading, 1);
    // There are just two badges: whatever is not marked as refunded is shown as cancelled.
    QLabel* badge = item.isRefunded
                        ? statusBadge(KivoColor::primary().at(0.16), KivoColor::primaryText(), text("Refunded", "تم الاسترجاع"), content)
                        : statusBadge(KivoColor::error().at(0.16), KivoColor::error(), text("Cancelled", "ملغي"), content);
    badge->setObjectName(QStringLiteral("sellerReturnBadge"));
    header->addWidget(badge, 0, Qt::AlignTop);
    inner->addLayout(header);
    // Writes one "label: value" row. It refers to `inner` and `content` of this item by reference,
    // so it must not be kept beyond the current round of the loop.
    const auto line = [&](const QString& label, const QString& value, const char* name) {
      inner->addWidget(opsLabel(label + QStringLiteral(": ") + value, content, QLatin1String(name)));
    };
    line(text("Total", "الإجمالي"), formatFixedDecimals(item.total, 2), "sellerReturnTotal");
    line(text("Payment", "الدفع"), item.paymentMethod + QStringLiteral(" / ") + item.paymentStatus, "sellerReturnPayment");
    // The reason is the one optional row; a blank one is left out instead of showing a bare label.
    if (!item.cancelReason.trimmed().isEmpty()) line(text("Reason", "سبب الإلغاء"), item.cancelReason, "sellerReturnReason");
    line(text("Updated", "آخر تحديث"), latinRun(item.updatedAt), "sellerReturnUpdated");
    column->addWidget(card);
  }
  QPointer<SellerReturnsRefundsScreen> self(this);
  // The callback is stored in the bar and runs later, so it holds the weak pointer and reads
  // m_page at the click.
  column->addWidget(opsPageBar(m_result->pagination, [self](int step) {
    if (self) self->setPage(self->m_page + step);
  }, body));
}

// ---- Promotion analytics ---------------------------------------------------------------------

SellerPromotionAnalyticsScreen::SellerPromotionAnalyticsScreen(SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerPromotionAnalyticsScreen"), deps, parent) {
  finishSetup();
}

SellerPromotionAnalyticsScreen::~SellerPromotionAnalyticsScreen() = default;

DashboardPage::Options SellerPromotionAnalyticsScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Promotion analytics", "تحليلات العروض");
  return options;
}

void SellerPromotionAnalyticsScreen::startFirstLoad() { runDetached(load()); }

// This load has no number to compare: the page has no filter, search or paging that would start a
// second one, and startFirstLoad is the caller here. Only the screen's lifetime has to be checked
// after the await.
QCoro::Task<void> SellerPromotionAnalyticsScreen::load() {
  setPhase(Phase::loading);
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerPromotionAnalyticsScreen> guard(this);
  std::optional<std::vector<SellerPromotionAnalyticsItem>> loaded;
  std::exception_ptr failure;
  try {
    QCoro::Task<std::vector<SellerPromotionAnalyticsItem>> reading = repository.fetchPromotionAnalytics();
    std::vector<SellerPromotionAnalyticsItem> read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // The members below may be written only if the screen outlived the request.
  if (!guard) co_return;
  if (loaded) {
    // m_items is a plain vector, so the content of the optional is moved out. An empty vector
    // therefore means no promotions or nothing loaded yet, and the phase tells the two apart.
    m_items = std::move(*loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

// Shows its own message and passes an empty callback where the returns page passes a retry.
void SellerPromotionAnalyticsScreen::fillFailed(QVBoxLayout* column, QWidget* body) {
  addFailedState(column, body, failureText(text("Could not load analytics", "تعذر تحميل التحليلات")), {});
}

void SellerPromotionAnalyticsScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  for (const SellerPromotionAnalyticsItem& item : m_items) {
    QVBoxLayout* inner = nullptr;
    GlassCard* card = sellerCard(body, QStringLiteral("sellerPromotionAnalyticsCard"), inner);
    QWidget* content = card->content();
    auto* header = new QHBoxLayout;
    header->addWidget(opsLabel(item.name, content, QStringLiteral("sellerPromotionAnalyticsName"), KivoRole::strongText, 800), 1);
    QLabel* badge = statusBadge(KivoColor::secondary().at(0.18), KivoColor::strongText(),
                                item.active ? text("Active", "نشط") : text("Inactive", "متوقف"), content);
    badge->setObjectName(QStringLiteral("sellerPromotionAnalyticsBadge"));
    header->addWidget(badge, 0, Qt::AlignTop);
    inner->addLayout(header);
    // Like the row helper of the returns page, but the value goes through latinRun here, since all
    // the values are numbers.
    const auto line = [&](const QString& label, const QString& value, const char* name) {
      inner->addWidget(opsLabel(label + QStringLiteral(": ") + latinRun(value), content, QLatin1String(name)));
    };
    line(text("Orders", "الطلبات"), QString::number(item.ordersCount), "sellerPromotionAnalyticsOrders");
    line(text("Revenue", "الإيراد"), formatFixedDecimals(item.revenue, 2), "sellerPromotionAnalyticsRevenue");
    line(text("Conversion", "التحويل"), sellerConversionText(item.conversion), "sellerPromotionAnalyticsConversion");
    line(text("Impacted products", "المنتجات المتأثرة"), QString::number(item.impactedProducts), "sellerPromotionAnalyticsProducts");
    column->addWidget(card);
  }
}

// ---- Driver performance ----------------------------------------------------------------------

SellerDriverPerformanceScreen::SellerDriverPerformanceScreen(SellerReportPageDeps deps, QWidget* parent)
    : SellerReportPage(QStringLiteral("sellerDriverPerformanceScreen"), deps, parent) {
  finishSetup();
}

SellerDriverPerformanceScreen::~SellerDriverPerformanceScreen() = default;

DashboardPage::Options SellerDriverPerformanceScreen::pageOptions() {
  DashboardPage::Options options;
  options.title = text("Driver performance", "أداء السائقين");
  return options;
}

void SellerDriverPerformanceScreen::startFirstLoad() { runDetached(load()); }

// Works like the promotion load: one request without paging, the guard checked after the await,
// and the items stored before the loaded phase is set, because fillLoaded reads m_items.
QCoro::Task<void> SellerDriverPerformanceScreen::load() {
  setPhase(Phase::loading);
  if (!m_deps.http) co_return;
  SellerPortalRepository repository(*m_deps.http);
  QPointer<SellerDriverPerformanceScreen> guard(this);
  std::optional<std::vector<SellerDriverPerformanceItem>> loaded;
  std::exception_ptr failure;
  try {
    QCoro::Task<std::vector<SellerDriverPerformanceItem>> reading = repository.fetchDriverPerformance();
    std::vector<SellerDriverPerformanceItem> read = co_await std::move(reading);
    loaded = std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  // Covers success and failure alike, as setPhase is a call on the screen too.
  if (!guard) co_return;
  if (loaded) {
    m_items = std::move(*loaded);
    setPhase(Phase::loaded);
  } else {
    setPhase(Phase::failed, failure);
  }
}

// Draws one tappable card per driver with three figures; the rest of the driver's data appears in
// the dialog that showDetails opens.
void SellerDriverPerformanceScreen::fillLoaded(QVBoxLayout* column, QWidget* body) {
  QPointer<SellerDriverPerformanceScreen> self(this);
  column->addWidget(sellerResponsiveCardGrid(
      this,
      [&](int index) -> QWidget* {
        const SellerDriverPerformanceItem& item = m_items[std::size_t(index)];
        QList<QWidget*> lines{
            new SellerCardInfoRow(text("Assigned orders", "طلبات مسندة"), QString::number(item.assignedOrders)),
            new SellerCardInfoRow(text("Delivered orders", "طلبات مكتملة"), QString::number(item.deliveredOrders)),
            new SellerCardInfoRow(text("Avg acceptance", "متوسط القبول"), sellerDriverMinutes(item.avgAcceptanceMinutes))};
        auto* footer = new ClampedTextLabel(text("Tap to view details", "اضغط لعرض التفاصيل"), 1);
        setRole(footer, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
        QWidget* card = sellerActivityGridCard(KivoColor::secondary(), lines, footer, QStringLiteral("delivery_dining"), item.driver);
        // `item` is a reference, but capturing it by value copies the whole driver into the
        // callback. A tap therefore does not depend on m_items, which may be replaced while the
        // card still exists.
        QWidget* tappable = sellerTapGridCard(card, [self, item] {
          // showDetails is a coroutine that waits for the dialog, so the tap handler starts it
          // detached and returns at once.
          if (self) runDetached(self->showDetails(item));
        });
        tappable->setObjectName(QStringLiteral("sellerDriverPerformanceCard"));
        return tappable;
      },
      int(m_items.size()), body));
}

// Takes the driver by value so that the coroutine's frame owns the data, whatever happens to the
// card or to m_items while the dialog is open.
QCoro::Task<void> SellerDriverPerformanceScreen::showDetails(SellerDriverPerformanceItem driver) {
  auto* dialog = new KivoDialog(this);
  dialog->setObjectName(QStringLiteral("sellerDriverPerformanceDialog"));
  dialog->setCardWidth(420, 420);
  dialog->setWindowTitle(driver.driver);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(0);
  addKivoDialogHeading(column, driver.driver, dialog, QStringLiteral("sellerDriverPerformanceDialogTitle"));
  column->addSpacing(12);
  // The labels are resolved when the dialog is opened. Phone and averages go through the helpers
  // at the top, so a missing one shows a dash and not an empty value.
  const QList<QPair<QString, QString>> lines{
      {text("Driver ID", "رقم السائق"), driver.driverId},
      {text("Phone", "الهاتف"), sellerDriverPhone(driver.phone)},
      {text("Assigned orders", "طلبات مسندة"), QString::number(driver.assignedOrders)},
      {text("Delivered orders", "طلبات مكتملة"), QString::number(driver.deliveredOrders)},
      {text("Avg acceptance", "متوسط القبول"), sellerDriverMinutes(driver.avgAcceptanceMinutes)},
      {text("Avg arrival", "متوسط الوصول"), sellerDriverMinutes(driver.avgArrivalMinutes)}};
  for (const auto& [label, value] : lines) {
    QLabel* line = sellerDetailLine(label, latinRun(value), dialog);
    column->addWidget(line);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(text("Close", "إغلاق"), dialog);
  close->setObjectName(QStringLiteral("sellerDriverPerformanceClose"));
  // As the default button it also answers Enter in the dialog.
  close->setDefault(true);
  connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(close);
  column->addLayout(buttons);
  // Nothing after this await reads a member, so unlike the loads this coroutine needs no guard for
  // the screen's lifetime.
  co_await openKivoDialog(dialog);
}

}  // namespace kivo
