/*
 * Keeps a paged list of support tickets and rebuilds the content column from it when it changes. A
 * first-page load lands in m_firstResult, render() adopts a non-empty one into m_shown, and from
 * there loadMore() extends that list and removeTicketFromList() shortens it. m_generation rises
 * with each first-page load, so a reply that belongs to an older load is dropped. Deleting runs
 * from a row through deleteFromRow() to confirmAndDelete(), whose answer either takes the ticket
 * out or slides the row back. The coroutines hold a QPointer to the screen and test it after a
 * wait, because the widget may be destroyed meanwhile.
 */
#include "features/customer/presentation/support/tickets_screen.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_support_repository.h"
#include "features/customer/presentation/account/account_card_parts.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "features/customer/presentation/support/new_ticket_dialog.h"
#include "features/customer/presentation/support/support_ticket_text.h"
#include "features/customer/presentation/support/ticket_swipe_row.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The reply's "message", trimmed, when the reply is an object holding a non-blank one.
std::optional<QString> ticketReplyMessage(const Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const QString message = json::readTrimmedText(reply, "message");
  if (message.isEmpty()) return std::nullopt;
  return message;
}

}  // namespace

TicketsScreen::TicketsScreen(TicketsScreenDeps deps, QWidget* parent) : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("ticketsScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("ticketsAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 8, 8);
  m_back = new QToolButton;
  m_back->setObjectName(QStringLiteral("ticketsBack"));
  m_back->setAutoRaise(true);
  m_back->setIconSize(QSize(22, 22));
  m_back->setCursor(Qt::PointingHandCursor);
  connect(m_back, &QToolButton::clicked, this, &TicketsScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = new QLabel;
  m_title->setObjectName(QStringLiteral("ticketsTitle"));
  m_title->setStyleSheet(QStringLiteral("font-weight:900;font-size:18px;"));
  barRow->addWidget(m_title, 1);
  m_add = new QToolButton;
  m_add->setObjectName(QStringLiteral("ticketsAdd"));
  m_add->setAutoRaise(true);
  m_add->setIconSize(QSize(24, 24));
  m_add->setCursor(Qt::PointingHandCursor);
  connect(m_add, &QToolButton::clicked, this, [this] { runDetached(newTicket()); });
  barRow->addWidget(m_add);
  column->addWidget(bar);

  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("ticketsContent"));
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(12);
  CustomerPageOptions options;
  options.content = m_content;
  QPointer<TicketsScreen> self(this);
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_body = new CustomerPage(std::move(options));
  column->addWidget(m_body, 1);
  applyTexts();
  render();
}

QString TicketsScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Loading starts at the first show, not at construction, and m_started keeps later shows from
// repeating it. If refresh() has already begun a load, the state is no longer none and no second
// request goes out.
void TicketsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  m_started = true;
  if (m_firstState == FirstLoad::none) runDetached(loadFirstPage());
}

void TicketsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // m_body is the last widget the constructor makes, so a null there means the bar's widgets may
  // not exist yet and must not be touched.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_body) {
    applyTexts();
    render();
  }
}

void TicketsScreen::applyTexts() {
  const KivoTheme theme = themeFor(this);
  const bool ar = prefersArabic(this);
  m_back->setIcon(iconFor(ar ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_back->setToolTip(text("Back", "رجوع"));
  m_title->setText(text("Support tickets", "تذاكر الدعم"));
  m_add->setIcon(iconFor(QStringLiteral("add"), 24, KivoColor::onSurface()));
  m_add->setToolTip(text("New ticket", "تذكرة جديدة"));
}

void TicketsScreen::handleBack() { leavePage(this, QStringLiteral("/customer/home"), false); }

bool TicketsScreen::handleSystemBack() {
  handleBack();
  return true;
}

// Fetches page 1 and records how it ended. A null http throws inside the try, so it ends in the
// same failed state as a request that did not succeed; the cause is not kept, as the failure card
// has one fixed text.
QCoro::Task<void> TicketsScreen::loadFirstPage() {
  QPointer<TicketsScreen> self(this);
  const quint64 generation = ++m_generation;
  m_firstState = FirstLoad::pending;
  m_firstResult.reset();
  render();
  std::optional<Paginated<CustomerSupportTicket>> page;
  try {
    if (!m_deps.http) throw std::runtime_error("no service");
    CustomerSupportRepository repository(*m_deps.http);
    page = co_await repository.fetchTickets(1);
  } catch (...) {
  }
  // With a load of generation 1 under way, a refresh makes it 2; the reply to the first then finds
  // 1 against 2 and must not overwrite the newer state.
  if (!self || generation != m_generation) co_return;
  m_firstState = page ? FirstLoad::loaded : FirstLoad::failed;
  m_firstResult = std::move(page);
  render();
}

QCoro::Task<void> TicketsScreen::refresh() {
  m_page = 1;
  // render() shows the spinner only while m_shown is empty, so the old list must go before the
  // load starts.
  m_shown.reset();
  QCoro::Task<void> load = loadFirstPage();
  co_await std::move(load);
}

// Does nothing without a shown list, without further pages, without a service or while another
// page is on its way. A failed request leaves the list and m_page alone, so the button asks for
// the same page again.
QCoro::Task<void> TicketsScreen::loadMore() {
  if (!m_shown || !m_shown->hasMore() || m_loadingMore || !m_deps.http) co_return;
  QPointer<TicketsScreen> self(this);
  m_loadingMore = true;
  render();
  const int next = m_page + 1;
  const quint64 generation = m_generation;
  std::optional<Paginated<CustomerSupportTicket>> page;
  try {
    CustomerSupportRepository repository(*m_deps.http);
    page = co_await repository.fetchTickets(next);
  } catch (...) {
  }
  if (!self) co_return;
  // A reload meanwhile dropped the page this one would extend.
  if (page && m_shown && generation == m_generation) {
    // The newest reply becomes the shown page with the older rows put in front of its own, so its
    // other fields replace the earlier ones: ten rows of page 1 and ten of page 2 give twenty rows
    // and m_page 2.
    std::vector<CustomerSupportTicket> merged = m_shown->data;
    merged.insert(merged.end(), page->data.begin(), page->data.end());
    page->data = std::move(merged);
    m_shown = std::move(page);
    m_page = next;
  }
  // Cleared for a failed or outdated reply as well; otherwise the button would stay disabled and
  // loadMore() would keep returning early.
  m_loadingMore = false;
  render();
}

// Takes a deleted ticket out without a new request. With no shown list there is nothing to edit,
// so it reloads instead; the total goes down by one but not below 0.
void TicketsScreen::removeTicketFromList(std::int64_t id) {
  if (!m_shown) {
    runDetached(refresh());
    return;
  }
  std::erase_if(m_shown->data, [id](const CustomerSupportTicket& ticket) { return ticket.id == id; });
  m_shown->total = std::max<std::int64_t>(0, m_shown->total - 1);
  render();
}

QString TicketsScreen::ticketTitle(const CustomerSupportTicket& ticket, bool arabic) {
  QString title;
  if (const std::optional<std::int64_t> order = supportTicketOrderNumber(ticket)) {
    title = (arabic ? QStringLiteral("طلب رقم ") : QStringLiteral("Order #")) + QString::number(*order);
  } else if (!ticket.subject.trimmed().isEmpty()) {
    title = ticket.subject.trimmed();
  } else {
    title = (arabic ? QStringLiteral("تذكرة #") : QStringLiteral("Ticket #")) + QString::number(ticket.id);
  }
  return removeOrderHash(title);
}

QString TicketsScreen::ticketContext(const CustomerSupportTicket& ticket) {
  return ticketContextParts(ticket).join(QStringLiteral(" | "));
}

// A place beats the description: with a store or an address, the description is not used.
// Otherwise runs of white space, line breaks included, shrink to one space, so a description typed
// over three lines comes out as one.
QStringList TicketsScreen::ticketContextParts(const CustomerSupportTicket& ticket) {
  const QString store = ticket.storeName.value_or(QString()).trimmed();
  const QString address = ticket.deliveryAddress.value_or(QString()).trimmed();
  if (!store.isEmpty() && !address.isEmpty()) return {store, address};
  if (!address.isEmpty()) return {address};
  if (!store.isEmpty()) return {store};
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QString description = removeOrderHash(QString(ticket.description).replace(blanks, QStringLiteral(" ")).trimmed());
  return description.isEmpty() ? QStringList() : QStringList{description};
}

// Rethrowing is how the type behind the pointer is recovered, so failure must hold an exception. A
// 405 on a support path gets a fixed text, with the order number when the ticket has one; a 409
// passes on the service's own message if it sent one. The rest, including a 409 without a message
// and errors of other types, falls through to formatAppError().
QString TicketsScreen::deleteErrorMessage(const QWidget* context, std::exception_ptr failure,
                                          const CustomerSupportTicket& ticket) {
  try {
    std::rethrow_exception(failure);
  } catch (const ApiException& error) {
    if (error.statusCode() == 405 && error.url().path().toLower().contains(QLatin1String("/customer/support/"))) {
      if (const std::optional<std::int64_t> order = supportTicketOrderNumber(ticket)) {
        return QStringLiteral("Cannot delete this support ticket because it is linked to order ") + QString::number(*order) +
               QStringLiteral(". This action never deletes orders.");
      }
      return QStringLiteral("Ticket delete is not available on this server yet. Please update backend deployment.");
    }
    if (error.statusCode() == 409) {
      if (const std::optional<QString> message = ticketReplyMessage(error.data())) return removeOrderHash(*message);
    }
  } catch (...) {
  }
  return formatAppError(context, failure);
}

// Takes the ticket by value because the coroutine may run on after the caller's own copy has died.
// It answers true when the delete request ended without an exception, even if the screen has gone
// by then; cancelling, a missing service and a failed request give false, and only the last shows
// a snack bar.
QCoro::Task<bool> TicketsScreen::confirmAndDelete(CustomerSupportTicket ticket) {
  if (m_deleting.contains(ticket.id)) co_return false;
  QPointer<TicketsScreen> self(this);
  QPointer<KivoDialog> dialog = new KivoDialog(this, {.maxWidth = 420});
  dialog->setObjectName(QStringLiteral("deleteTicketDialog"));
  dialog->setWindowTitle(text("Delete", "حذف"));
  dialog->setTitle(text("Delete", "حذف"));
  auto* question = new QLabel(QStringLiteral("Delete this support ticket?\n") + ticketTitle(ticket, prefersArabic(this)));
  question->setObjectName(QStringLiteral("deleteTicketQuestion"));
  question->setWordWrap(true);
  // A subject is the customer's own text, so markup in it must appear as typed and not be
  // interpreted.
  question->setTextFormat(Qt::PlainText);
  dialog->body()->addWidget(question);
  QPushButton* cancel = dialog->addButton(text("Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("deleteTicketCancel"));
  dialog->addButton(text("Delete", "حذف"), KivoDialog::Accept, QStringLiteral("deleteTicketConfirm"));
  dialog->setModal(true);
  dialog->open();
  cancel->setFocus();
  const int answer = co_await dialogOutcome(dialog.data());
  if (dialog) dialog->deleteLater();
  // The ticket is checked again because m_deleting is filled only after the answer: another dialog
  // for the same ticket may have been confirmed while this one was open.
  if (!self || answer != QDialog::Accepted || !m_deps.http || m_deleting.contains(ticket.id)) co_return false;
  m_deleting.insert(ticket.id);
  std::exception_ptr failure;
  try {
    CustomerSupportRepository repository(*m_deps.http);
    co_await repository.deleteTicket(ticket.id);
  } catch (...) {
    // The failure is kept rather than handled here, so that the id leaves m_deleting on both
    // outcomes before the result is judged.
    failure = std::current_exception();
  }
  if (self) m_deleting.remove(ticket.id);
  if (!failure) co_return true;
  if (!self) co_return false;
  showKivoSnackBar(this, deleteErrorMessage(this, failure, ticket));
  co_return false;
}

// The row is null when the delete button asked, since nothing was dragged then. The list may be
// rebuilt during the question, which may destroy the row, so it is held by a QPointer; the cast of
// a null pointer gives null and settle() is skipped.
QCoro::Task<void> TicketsScreen::deleteFromRow(CustomerSupportTicket ticket, QWidget* row) {
  QPointer<TicketsScreen> self(this);
  QPointer<QWidget> rowGuard(row);
  const std::int64_t id = ticket.id;
  QCoro::Task<bool> asking = confirmAndDelete(std::move(ticket));
  const bool deleted = co_await std::move(asking);
  if (!self) co_return;
  if (deleted) {
    removeTicketFromList(id);
  } else if (auto* swipe = qobject_cast<TicketSwipeRow*>(rowGuard.data())) {
    swipe->settle();
  }
}

// Asks through the dialog, sends the ticket, then reloads the list and opens the new conversation
// without waiting for the reload. A cancelled dialog ends it quietly, a failed request with a
// snack bar.
QCoro::Task<void> TicketsScreen::newTicket() {
  QPointer<TicketsScreen> self(this);
  QCoro::Task<std::optional<CreateTicketData>> asking = NewTicketDialog::ask(this);
  const std::optional<CreateTicketData> data = co_await std::move(asking);
  if (!self || !data || !m_deps.http) co_return;
  NewSupportTicket ticket;
  ticket.subject = data->subject;
  ticket.description = data->description;
  ticket.priority = data->priority;
  ticket.orderId = data->orderId;
  std::optional<CustomerSupportTicket> created;
  std::exception_ptr failure;
  try {
    CustomerSupportRepository repository(*m_deps.http);
    created = co_await repository.createTicket(std::move(ticket));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showKivoSnackBar(this, formatAppError(this, failure));
    co_return;
  }
  runDetached(refresh());
  openTicket(created->id);
}

void TicketsScreen::openTicket(std::int64_t id) {
  if (ScreenNavigator* nav = ScreenNavigator::of(this)) nav->push(QStringLiteral("/customer/tickets/") + QString::number(id));
}

// Empties the column and builds it again from the state, ending in one of four views: spinner,
// failure card, list or empty card. m_shown takes precedence over the load state, and each path
// emits contentChanged() once its widgets are in place.
void TicketsScreen::render() {
  clearAccountColumn(m_contentLayout);
  const KivoTheme theme = themeFor(this);
  if ((m_firstState == FirstLoad::pending || m_firstState == FirstLoad::none) && !m_shown) {
    m_contentLayout->addSpacing(24);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary());
    spinner->setObjectName(QStringLiteral("ticketsSpinner"));
    m_contentLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_contentLayout->addSpacing(24);
    emit contentChanged();
    return;
  }
  if (m_firstState == FirstLoad::failed && !m_shown) {
    auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("ticketsRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
    DashboardEmptyState::Options options;
    options.title = text("Failed to load tickets.", "تعذر تحميل التذاكر.");
    options.icon = QStringLiteral("error_outline");
    options.action = retry;
    auto* card = new DashboardEmptyState(options);
    card->setObjectName(QStringLiteral("ticketsFailure"));
    m_contentLayout->addWidget(card);
    emit contentChanged();
    return;
  }
  // A list emptied by deletes stays set in m_shown, so the old first result, which still holds
  // those tickets, is not adopted again; the empty card appears instead.
  if (!m_shown && m_firstResult && !m_firstResult->data.empty()) m_shown = m_firstResult;
  if (m_shown && !m_shown->data.empty()) {
    for (const CustomerSupportTicket& ticket : m_shown->data) m_contentLayout->addWidget(ticketRow(ticket));
    if (m_shown->hasMore()) {
      auto* more = new QPushButton;
      more->setObjectName(QStringLiteral("ticketsLoadMore"));
      setRole(more, KivoRole::outlinedButton);
      more->setCursor(Qt::PointingHandCursor);
      more->setMinimumHeight(42);
      more->setEnabled(!m_loadingMore);
      if (m_loadingMore) {
        auto* row = new QHBoxLayout(more);
        row->addWidget(new KivoSpinner(18, 2, KivoColor::primary()), 0, Qt::AlignCenter);
      } else {
        more->setText(text("Load more", "تحميل المزيد"));
      }
      connect(more, &QPushButton::clicked, this, [this] { runDetached(loadMore()); });
      m_contentLayout->addWidget(more);
    }
  } else {
    auto* create = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), text("New ticket", "تذكرة جديدة"));
    create->setObjectName(QStringLiteral("ticketsEmptyNew"));
    create->setCursor(Qt::PointingHandCursor);
    connect(create, &QPushButton::clicked, this, [this] { runDetached(newTicket()); });
    DashboardEmptyState::Options options;
    options.title = text("No tickets yet.", "لا توجد تذاكر بعد.");
    options.icon = QStringLiteral("support_agent");
    options.action = create;
    auto* card = new DashboardEmptyState(options);
    card->setObjectName(QStringLiteral("ticketsEmpty"));
    m_contentLayout->addWidget(card);
  }
  m_contentLayout->addStretch(1);
  emit contentChanged();
}

// Builds one row: the card with its labels and buttons, wrapped in a TicketSwipeRow that is named
// by the ticket id and reports taps and drags. The context line is left out when there is nothing
// to say.
QWidget* TicketsScreen::ticketRow(const CustomerSupportTicket& ticket) {
  const KivoTheme theme = themeFor(this);
  const bool ar = prefersArabic(this);
  const KivoColor muted = KivoColor::mutedText();
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 12, 8, 12), 16, true, std::nullopt, std::nullopt});
  card->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* icon = new KivoIconLabel(QStringLiteral("support_agent"), 26, KivoColor::primary());
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* title = accountLabel(inReadingDirection(this, ticketTitle(ticket, ar)), QStringLiteral("ticketTitle"), true);
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::Black);
  title->setFont(titleFont);
  texts->addWidget(title);
  QLabel* status = accountLabel(supportStatusLine(ticket, ar), QStringLiteral("ticketStatusLine"));
  setRole(status, KivoRole::tintedText, muted);
  texts->addWidget(status);
  const QString context = ticketContext(ticket);
  if (!context.isEmpty()) {
    auto* line = new QLabel;
    line->setObjectName(QStringLiteral("ticketContext"));
    line->setTextFormat(Qt::PlainText);
    line->setProperty("fullText", context);
    // The store and the address each in their own order, in the page's: the store first.
    QStringList parts;
    for (const QString& part : ticketContextParts(ticket)) parts << dataRun(part);
    // Cut to 560 pixels first and put in reading direction after, so nothing added by the last
    // step can be cut off.
    line->setText(inReadingDirection(this, line->fontMetrics().elidedText(parts.join(QStringLiteral(" | ")), Qt::ElideRight, 560)));
    line->setToolTip(context);
    setRole(line, KivoRole::tintedText, muted);
    texts->addWidget(line);
  }
  row->addLayout(texts, 1);
  auto* remove = new QToolButton;
  remove->setObjectName(QStringLiteral("ticketDelete"));
  remove->setAutoRaise(true);
  remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
  remove->setIconSize(QSize(20, 20));
  remove->setToolTip(text("Delete", "حذف"));
  remove->setCursor(Qt::PointingHandCursor);
  row->addWidget(remove, 0, Qt::AlignVCenter);
  auto* chevron = new KivoIconLabel(ar ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 22, muted);
  row->addWidget(chevron, 0, Qt::AlignVCenter);

  auto* swipe = new TicketSwipeRow(card);
  swipe->setObjectName(QStringLiteral("ticket_") + QString::number(ticket.id));
  swipe->setProperty("ticketId", QVariant::fromValue<qlonglong>(ticket.id));
  const std::int64_t id = ticket.id;
  connect(swipe, &TicketSwipeRow::tapped, this, [this, id] { openTicket(id); });
  // The ticket is copied into the handlers because the list that holds it may be replaced while
  // the row still exists. A drag passes its row along so it can slide back when the answer is no.
  connect(swipe, &TicketSwipeRow::dismissRequested, this, [this, ticket, swipe] { runDetached(deleteFromRow(ticket, swipe)); });
  connect(remove, &QToolButton::clicked, this, [this, ticket] { runDetached(deleteFromRow(ticket, nullptr)); });
  return swipe;
}

}  // namespace kivo
