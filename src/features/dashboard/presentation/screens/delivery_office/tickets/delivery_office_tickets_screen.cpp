/*
 * Loads one page of the office's tickets, filtered by a search text and a status, and draws it as
 * cards. The filter widgets write straight into m_query and m_status but load nothing themselves;
 * submitFilters() and goToPage() set m_page and start reload(), which asks the repository and
 * stores the answer in m_tickets and m_pagination. rebuild() then clears the column and draws it
 * anew from m_state, so widgets last only until the next rebuild and anything to be kept across
 * loads has to live in a member. Callbacks and the load hold a QPointer to the screen, since it
 * can be deleted before they run. The status helpers at the top turn a status code into its label
 * and colour.
 */
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_tickets_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kivo::office {

namespace {

const QColor kTicketClosedSlate{0x47, 0x55, 0x69};

// Ids are percent-encoded before they join a route, so a character such as "/" cannot split the
// path: "A/7" becomes "A%2F7". The encoded bytes are plain ASCII, so fromLatin1 loses nothing.
QString ticketsPathSegment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

}  // namespace

// ---- Statuses ---------------------------------------------------------------------------------------

std::vector<OfficeTicketStatus> deliveryOfficeTicketStatuses(bool arabic) {
  // The codes are what the status filter keeps and sends to the repository; the labels are for
  // display only. The same labels are written again in officeTicketStatusLook(), so a change to
  // one has to be made in both.
  return {{QStringLiteral("open"), officeText(arabic, "Open", "مفتوح")},
          {QStringLiteral("in_progress"), officeText(arabic, "In progress", "قيد المتابعة")},
          {QStringLiteral("resolved"), officeText(arabic, "Resolved", "تم الحل")},
          {QStringLiteral("closed"), officeText(arabic, "Closed", "مغلق")}};
}

OfficeTicketStatusLook officeTicketStatusLook(const QString& statusCode, bool arabic) {
  // Only this local copy is normalised, so " Closed " still finds the slate look while the ticket
  // keeps its code as received.
  const QString code = statusCode.trimmed().toLower();
  if (code == QLatin1String("resolved")) return {officeText(arabic, "Resolved", "تم الحل"), kOfficeGreen};
  if (code == QLatin1String("closed")) return {officeText(arabic, "Closed", "مغلق"), kTicketClosedSlate};
  if (code == QLatin1String("in_progress")) return {officeText(arabic, "In progress", "قيد المتابعة"), kOfficeAmber};
  // "open" has no branch of its own and lands here with every unmatched code. A status added to
  // the list above would therefore show as a red "Open" until it gets a branch here.
  return {officeText(arabic, "Open", "مفتوح"), kOfficeRed};
}

QLabel* officeTicketStatusBadge(const QString& statusCode, bool arabic, QWidget* parent) {
  const OfficeTicketStatusLook look = officeTicketStatusLook(statusCode, arabic);
  auto* pill = new QLabel(look.label, parent);
  pill->setObjectName(QStringLiteral("officeTicketStatusBadge"));
  pill->setTextFormat(Qt::PlainText);
  pill->setAlignment(Qt::AlignCenter);
  const KivoColor colour = KivoColor::fixed(look.colour);
  setLook(pill, {.role = KivoRole::pill,
                 .tint = colour,
                 .side = colour.at(0.24),
                 .shape = KivoShape{.radius = 12, .padding = QMargins(10, 4, 10, 4), .weight = 900, .pixelSize = 12}});
  // Maximum lets the pill shrink but not grow past its text, so in a ticket card's title row the
  // spare width goes to the title.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

// Trimming serves only the blank test: a subject of spaces on ticket 42 gives "#42", while a
// subject with text is returned with its outer spaces as they are.
QString officeTicketTitle(const CustomerServiceTicket& ticket) {
  return ticket.subject.trimmed().isEmpty() ? QStringLiteral("#") + ticket.id : ticket.subject;
}

// ---- The screen --------------------------------------------------------------------------------------

DeliveryOfficeTicketsScreen::DeliveryOfficeTicketsScreen(OfficeScreenDeps deps, QWidget* parent)
    : OfficeLoadedScreen(std::move(deps), QStringLiteral("DeliveryOfficeTicketsScreen"), parent) {
  // Called from this constructor's body, where virtual calls already reach this class's overrides;
  // from the base constructor they would not.
  startOfficeScreen();
}

DeliveryOfficeTicketsScreen::~DeliveryOfficeTicketsScreen() = default;

// The widest limit is tested first, as a width of 1300 would also pass the 800 test. The limits
// are inclusive: 799 gives 1 column, 800 and 1279 give 2, and 1280 gives 3.
int DeliveryOfficeTicketsScreen::ticketColumnsFor(int width) {
  if (width >= 1280) return 3;
  if (width >= 800) return 2;
  return 1;
}

DashboardPage::Options DeliveryOfficeTicketsScreen::frameOptions() const {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  // The page says "complaints" in Arabic where the navigation says "tickets".
  options.title = officeText(arabic, "Tickets", "الشكاوى");
  options.maxWidth = 1160;
  return options;
}

// Runs one load from start to finish: remembers the focus, takes a load number, waits for the
// answer, and stores it only if the screen still exists and no newer load has begun. After the
// co_await, members may be touched only behind the self check.
QCoro::Task<void> DeliveryOfficeTicketsScreen::reload() {
  QPointer<DeliveryOfficeTicketsScreen> self(this);
  // Read before the load begins, because the spinner replaces the filter card and its search box.
  // The flag is only raised here, never lowered, so a second reload() started while the spinner
  // shows does not lose it.
  if (m_search && m_search->hasFocus()) m_searchHadFocus = true;
  const quint64 load = beginOfficeLoad();
  // After the try block exactly one of these two is set: answer when the fetch returned, failure
  // when it threw.
  std::optional<PagedResponse<std::vector<CustomerServiceTicket>>> answer;
  std::exception_ptr failure;
  try {
    DeliveryOfficeRepository repository(officeHttp());
    // The filters as they stand when the load starts.
    answer = co_await repository.fetchTickets(m_page, kPageSize, m_status, m_query);
  } catch (...) {
    // Kept rather than rethrown at once, so that the page can first be brought into its failed
    // state below.
    failure = std::current_exception();
  }
  // If page 2 is asked for and then page 3 before the first answer arrives, the answer for page 2
  // has an outdated number and is dropped, so it cannot overwrite the newer rows or end the newer
  // spinner.
  if (self && isLatestOfficeLoad(load)) {
    // On a failure the previous tickets and pagination stay in the members, though rebuild() does
    // not draw them in the failed state.
    if (answer) {
      m_tickets = std::move(answer->data);
      m_pagination = answer->pagination;
    }
    finishOfficeLoad(failure);
  }
  // The caller learns of the failure even when the load was overtaken or the screen is gone; this
  // touches only the coroutine's own local, so it needs no self check.
  if (failure) std::rethrow_exception(failure);
}

void DeliveryOfficeTicketsScreen::submitFilters() {
  // The page number belongs to the old filter: staying on page 5 when the new filter matches only
  // two pages would ask for a page past the end.
  m_page = 1;
  runDetached(reload());
}

// The page is taken without a range check; the pager's disabled buttons keep it between 1 and the
// last page. It is set before the load and stays set if that fails, so the next reload() asks for
// the same page.
void DeliveryOfficeTicketsScreen::goToPage(int page) {
  m_page = page;
  runDetached(reload());
}

void DeliveryOfficeTicketsScreen::openTicket(const CustomerServiceTicket& ticket) {
  // Without a navigator the tap does nothing.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/delivery-office/tickets/") + ticketsPathSegment(ticket.id));
  }
}

void DeliveryOfficeTicketsScreen::openOrder(const QString& orderId) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
    navigator->push(QStringLiteral("/delivery-office/orders/") + ticketsPathSegment(orderId));
  }
}

// ---- View --------------------------------------------------------------------------------------------

void DeliveryOfficeTicketsScreen::rebuild() {
  const bool arabic = officeArabic(this);
  // Each of the three outcomes below starts from an empty column and ends by emitting rebuilt(),
  // the early returns included; a new branch has to do the same.
  clearDashboardColumn(m_column);
  // m_searchHadFocus is left alone here, since the search box that should take the focus back is
  // only built once the load has ended.
  if (m_state == LoadState::running) {
    addOfficeSpinner(QStringLiteral("officeTicketsSpinner"));
    m_column->addStretch(1);
    emit rebuilt();
    return;
  }
  if (m_state == LoadState::failed) {
    addOfficeLoadFailure(officeText(arabic, "Could not load tickets", "تعذر تحميل الشكاوى"), QStringLiteral("officeTicketsFailed"),
                         QStringLiteral("officeTicketsRetry"));
    m_column->addStretch(1);
    // There is no search box on the failure page, so the wish to refocus is dropped; otherwise a
    // later successful retry would pull the focus into the search.
    m_searchHadFocus = false;
    emit rebuilt();
    return;
  }

  // Added before the test for tickets, so a filter that matches nothing can still be changed.
  m_column->addWidget(filterCard(m_body));
  if (m_tickets.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "No tickets", "لا توجد شكاوى");
    empty.message = officeText(arabic, "Nothing to show right now.", "لا يوجد ما يمكن عرضه الآن.");
    empty.icon = QStringLiteral("support_agent");
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeTicketsEmpty"));
    m_column->addWidget(state);
  } else {
    auto* grid = new QWidget(m_body);
    grid->setObjectName(QStringLiteral("officeTicketsGrid"));
    // The function returns one equal weight per column, so a width of 900 gives {1, 1}.
    auto* layout = new ResponsiveColumnsLayout(
        [](int width) { return std::vector<int>(std::size_t(ticketColumnsFor(width)), 1); }, 12, 12, 12, grid);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const CustomerServiceTicket& ticket : m_tickets) layout->addWidget(ticketCard(ticket, grid));
    m_column->addWidget(grid);
  }
  // The pager follows the answer's pages, an empty page included.
  if (m_pagination.lastPage > 1) m_column->addWidget(pager(m_body));
  m_column->addStretch(1);
  if (m_searchHadFocus) {
    // Lowered once used, so a later rebuild without a new load does not take the focus from
    // another widget.
    m_searchHadFocus = false;
    if (m_search) m_search->setFocus();
  }
  emit rebuilt();
}

QWidget* DeliveryOfficeTicketsScreen::filterCard(QWidget* parent) {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeTicketsScreen> self(this);
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(16, 16, 16, 16);
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("officeTicketsFilters"));
  auto* row = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(kFilterRowFromWidth, {3, 2}), 12, 12, 12, card->content());
  row->setContentsMargins(0, 0, 0, 0);

  // The search keeps the text as typed across pages and reloads.
  auto* search = new QLineEdit(m_query, card);
  search->setObjectName(QStringLiteral("officeTicketsSearch"));
  search->setPlaceholderText(officeText(arabic, "Search", "بحث"));
  search->setClearButtonEnabled(true);
  m_search = search;
  search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  // Each keystroke, and the clear button too, updates m_query without loading. A page turn
  // therefore already sends text that was never submitted with Enter or "Apply".
  connect(search, &QLineEdit::textChanged, this, [self](const QString& text) {
    if (self) self->m_query = text;
  });
  connect(search, &QLineEdit::returnPressed, this, [self] {
    if (self) self->submitFilters();
  });
  row->addWidget(search);

  auto* controls = new QWidget(card);
  auto* controlsRow = new QHBoxLayout(controls);
  controlsRow->setContentsMargins(0, 0, 0, 0);
  controlsRow->setSpacing(12);
  auto* status = new QComboBox(controls);
  status->setObjectName(QStringLiteral("officeTicketsStatus"));
  const QString caption = officeText(arabic, "Status", "الحالة");
  status->setPlaceholderText(caption);
  status->setAccessibleName(caption);
  status->setToolTip(caption);
  // "All" carries an empty code, and an empty m_status is how this screen holds "no status
  // filter".
  status->addItem(officeText(arabic, "All", "الكل"), QString());
  int shown = -1;
  for (const OfficeTicketStatus& entry : deliveryOfficeTicketStatuses(arabic)) {
    // count() is read before the item is added, so it is the index the entry is about to get. With
    // m_status "resolved", "All" is 0, "open" 1 and "in_progress" 2, so shown becomes 3.
    if (entry.code == m_status) shown = status->count();
    status->addItem(entry.label, entry.code);
  }
  // No selection while the filter is empty ("All" included).
  status->setCurrentIndex(shown);
  // activated fires only for a choice made by the user, so setting the index to -1 below does not
  // call this again. With -1 the box shows its "Status" caption instead of "All". The choice waits
  // in m_status for the next load.
  connect(status, &QComboBox::activated, this, [self, status](int index) {
    if (!self) return;
    self->m_status = status->itemData(index).toString().trimmed();
    if (self->m_status.isEmpty()) status->setCurrentIndex(-1);
  });
  controlsRow->addWidget(status, 1);
  QPushButton* apply = officeButton(officeText(arabic, "Apply", "تطبيق"), QString(), KivoRole::filledButton, std::nullopt,
                                    QStringLiteral("officeTicketsApply"), controls);
  connect(apply, &QPushButton::clicked, this, [self] {
    if (self) self->submitFilters();
  });
  controlsRow->addWidget(apply);
  row->addWidget(controls);
  return card;
}

QWidget* DeliveryOfficeTicketsScreen::ticketCard(const CustomerServiceTicket& ticket, QWidget* parent) {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeTicketsScreen> self(this);
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(16, 16, 16, 16);
  auto* card = new OfficeTapCard(
      options,
      [self, ticket] {
        if (self) self->openTicket(ticket);
      },
      parent);
  card->setObjectName(QStringLiteral("officeTicketCard"));
  card->setProperty("ticketId", ticket.id);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  QLabel* title = officeLabel(officeTicketTitle(ticket), KivoRole::strongText, card, 800, 16, true);
  title->setObjectName(QStringLiteral("officeTicketTitle"));
  title->setAlignment(readingStart(this, Qt::AlignVCenter));
  titleRow->addWidget(title, 1);
  titleRow->addWidget(officeTicketStatusBadge(ticket.statusCode, arabic, card), 0, Qt::AlignVCenter);
  column->addLayout(titleRow);

  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("officeTicketChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // In Arabic only the order number and the date go through latinRun(); the customer and the
  // category are shown as received.
  const auto latin = [arabic](const QString& text) { return arabic ? latinRun(text) : text; };
  // The chip stays in place for a ticket without an order and reads "#-".
  const QString order = ticket.orderId ? QStringLiteral("#") + *ticket.orderId : QStringLiteral("#-");
  flow->addWidget(officeInfoChip(QStringLiteral("receipt_long"), latin(order), chips));
  flow->addWidget(officeInfoChip(QStringLiteral("person"), ticket.customer, chips));
  flow->addWidget(officeInfoChip(QStringLiteral("storefront"), ticket.category, chips));
  flow->addWidget(officeInfoChip(QStringLiteral("schedule"), latin(ticket.createdAt), chips));
  column->addWidget(chips);

  if (!ticket.description.trimmed().isEmpty()) {
    ClampedTextLabel* description = officeClampedText(ticket.description, 2, KivoRole::mutedText, card);
    description->setObjectName(QStringLiteral("officeTicketDescription"));
    column->addWidget(description);
  }
  // The button needs an id that is both present and not blank, since the id becomes the last part
  // of the order's route.
  if (ticket.orderId && !ticket.orderId->trimmed().isEmpty()) {
    const QString orderId = *ticket.orderId;
    QPushButton* open = officeButton(officeText(arabic, "Open order", "فتح الأوردر"), QStringLiteral("receipt_long"),
                                     KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeTicketOpenOrder"), card);
    connect(open, &QPushButton::clicked, this, [self, orderId] {
      if (self) self->openOrder(orderId);
    });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(open);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
  }
  // Takes up spare height, so the content stays at the top of a card taller than it needs.
  column->addStretch(1);
  return card;
}

QWidget* DeliveryOfficeTicketsScreen::pager(QWidget* parent) {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeTicketsScreen> self(this);
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("officeTicketsPager"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(10);
  // Both numbers come from the last answer, not from m_page, so the text and the buttons describe
  // the tickets on show.
  const int current = int(m_pagination.currentPage);
  const int last = int(m_pagination.lastPage);
  row->addStretch(1);
  // The arrows point the way the pages go in the reading direction.
  QPushButton* previous = officeButton(officeText(arabic, "Prev", "السابق"), arabic ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                                       KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeTicketsPrev"), bar);
  // On page 1 of 3 only "Next" works, on page 3 only "Prev". Together the two conditions keep
  // current - 1 and current + 1 within the pages.
  previous->setEnabled(current >= 2);
  // The page is captured as a number when the pager is built; this holds because every rebuild
  // makes a new pager.
  connect(previous, &QPushButton::clicked, this, [self, current] {
    if (self) self->goToPage(current - 1);
  });
  row->addWidget(previous);
  QLabel* page = officeLabel(arabic ? QStringLiteral("صفحة %1 من %2").arg(current).arg(last)
                                    : QStringLiteral("Page %1 of %2").arg(current).arg(last),
                             KivoRole::bodyText, bar, 700);
  page->setObjectName(QStringLiteral("officeTicketsPage"));
  page->setWordWrap(false);
  row->addWidget(page);
  QPushButton* next = officeButton(officeText(arabic, "Next", "التالي"), arabic ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                   KivoRole::outlinedButton, std::nullopt, QStringLiteral("officeTicketsNext"), bar);
  // Set against the reading direction so that the icon follows the label, as a button puts its
  // icon on the leading side: "Next" is followed by an arrow on its right in English and on its
  // left in Arabic.
  next->setLayoutDirection(arabic ? Qt::LeftToRight : Qt::RightToLeft);
  next->setEnabled(current < last);
  connect(next, &QPushButton::clicked, this, [self, current] {
    if (self) self->goToPage(current + 1);
  });
  row->addWidget(next);
  row->addStretch(1);
  return bar;
}

}  // namespace kivo::office
