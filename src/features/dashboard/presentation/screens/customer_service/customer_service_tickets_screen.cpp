/*
 * Shows the customer support tickets as a searchable, paged list of cards and lets the agent open
 * a new one. Search text flows from the header field into m_searchText, and each change hands the
 * section fresh options whose loader asks the repository for a page. The creation dialog sends its
 * own request and closes with the ticket it got back, after which the page navigates to that
 * ticket. Work that waits on the service or the dialog is written as coroutines, so pages and
 * dialogs are held through QPointer and checked again after a wait. The administrators' variant
 * only wraps the same page.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_tickets_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/ui/layout_builder.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

using namespace customer_service;

namespace {

// One fact of a ticket card: a 16 px icon and a muted line of at most `maxWidth`.
QWidget* csTicketFact(const QString& icon, const QString& text, int maxWidth, const QString& name, QWidget* parent) {
  auto* fact = new QWidget(parent);
  fact->setObjectName(name);
  // The limit covers the whole row, not the text alone: at 280, a 16 px icon and the 6 px gap
  // leave 258 px for the line.
  fact->setMaximumWidth(maxWidth);
  auto* mark = new KivoIconLabel(icon, 16, KivoColor::onSurface().at(0.72), fact);
  QLabel* line = csMutedLabel(text, 800, fact, true, 12);
  line->setObjectName(name + QStringLiteral("Text"));
  auto* row = new QHBoxLayout(fact);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(mark);
  row->addWidget(line, 1);
  return fact;
}

// The "New ticket" dialog: fields, validation and the creation request, which it waits for.
class CsCreateTicketDialog : public KivoDialog {
public:
  // Locale and layout direction are taken from the context first, because the texts below are
  // chosen by asking csArabic about the dialog itself. Without a context the dialog uses the
  // default locale and runs left to right.
  CsCreateTicketDialog(QWidget* context, KivoHttpClient* http, CustomerServiceScreenDeps deps)
      : KivoDialog(context), m_http(http), m_deps(std::move(deps)) {
    setObjectName(QStringLiteral("csNewTicketDialog"));
    setLocale(context ? context->locale() : QLocale());
    setLayoutDirection(context ? context->layoutDirection() : Qt::LeftToRight);
    const bool arabic = csArabic(this);
    // The content is 520 wide in a window of at least 560, else as wide as the dialog allows.
    const QWidget* window = context ? context->window() : nullptr;
    if (window && window->width() >= 560) {
      setCardWidth(520 + 48, 520 + 48);
    } else {
      setCardWidth(280, 100000);
    }
    setTitle(csText(arabic, "New ticket", "تذكرة جديدة"));
    QVBoxLayout* column = body();
    column->setSpacing(8);
    // Adds a label and its field to the column, so the order of these calls is the order on
    // screen. The fields are created without a parent; adding them to the column's layout gives
    // them their owner.
    const auto caption = [column, arabic](const char* english, const char* arabicText, QWidget* buddy) {
      auto* label = new QLabel(csText(arabic, english, arabicText));
      setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
      label->setBuddy(buddy);
      column->addWidget(label);
      column->addWidget(buddy);
    };
    m_subject = new QLineEdit;
    m_subject->setObjectName(QStringLiteral("csNewTicketSubject"));
    caption("Subject", "الموضوع", m_subject);
    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("csNewTicketEmail"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    caption("Customer email", "بريد العميل الإلكتروني", m_email);
    m_orderId = new QLineEdit;
    m_orderId->setObjectName(QStringLiteral("csNewTicketOrderId"));
    m_orderId->setInputMethodHints(Qt::ImhDigitsOnly);
    caption("Order id (optional)", "رقم الطلب (اختياري)", m_orderId);
    m_priority = new QComboBox;
    m_priority->setObjectName(QStringLiteral("csNewTicketPriority"));
    // The item data, not the label, is what submit() sends, so "Medium" goes out as "normal". The
    // preselection below is by position: index 1 is that entry, and reordering the items would
    // change the default.
    m_priority->addItem(csText(arabic, "Low", "منخفض"), QStringLiteral("low"));
    m_priority->addItem(csText(arabic, "Medium", "متوسط"), QStringLiteral("normal"));
    m_priority->addItem(csText(arabic, "High", "مرتفع"), QStringLiteral("high"));
    m_priority->addItem(csText(arabic, "Urgent", "عاجل"), QStringLiteral("urgent"));
    m_priority->setCurrentIndex(1);
    caption("Priority", "الأولوية", m_priority);
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("csNewTicketDescription"));
    m_description->setTabChangesFocus(true);
    // Heights follow the font: with a line spacing of 16 the field is between 68 px (three lines
    // plus 20) and 116 px (six lines plus 20) tall.
    const int line = m_description->fontMetrics().lineSpacing();
    m_description->setMinimumHeight(line * 3 + 20);
    m_description->setMaximumHeight(line * 6 + 20);
    caption("Description", "الوصف", m_description);
    // Enter in a one-line field moves on, as a keyboard's "next" action does.
    connect(m_subject, &QLineEdit::returnPressed, this, [this] { m_email->setFocus(Qt::TabFocusReason); });
    connect(m_email, &QLineEdit::returnPressed, this, [this] { m_orderId->setFocus(Qt::TabFocusReason); });
    connect(m_orderId, &QLineEdit::returnPressed, this, [this] { m_priority->setFocus(Qt::TabFocusReason); });
    m_cancel = addButton(csText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("csNewTicketCancel"));
    // A click on this button starts submit(), which calls accept() itself once a ticket has come
    // back; an invalid form or a failed request therefore leaves the dialog open with the typed
    // text.
    m_create = addButton(csText(arabic, "Create", "إنشاء"), KivoDialog::Neutral, QStringLiteral("csNewTicketCreate"));
    setRole(m_create, KivoRole::filledButton);
    // The spinner is a child of the button but in no layout; setBusy() positions it by hand each
    // time it is shown.
    m_spinner = new KivoSpinner(18, 2, KivoColor::onPrimaryFill(), m_create);
    m_spinner->hide();
    connect(m_create, &QPushButton::clicked, this, [this] { runDetached(submit()); });
  }

  // Filled by submit() just before accept() and read by showCreateTicketDialog() after an accepted
  // outcome; empty in every other case.
  std::optional<CustomerServiceTicket> created;

private:
  // Locks the form while a request runs. Cancel and dismissal are switched off along with the
  // fields, so the agent can't leave the dialog while the outcome of the creation is still
  // unknown.
  void setBusy(bool busy) {
    m_busy = busy;
    for (QWidget* field : {static_cast<QWidget*>(m_subject), static_cast<QWidget*>(m_email), static_cast<QWidget*>(m_orderId),
                           static_cast<QWidget*>(m_priority), static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_cancel),
                           static_cast<QWidget*>(m_create)}) {
      field->setEnabled(!busy);
    }
    setDismissible(!busy);
    m_create->setText(busy ? QString() : csText(csArabic(this), "Create", "إنشاء"));
    m_spinner->setVisible(busy);
    // Centres the 18 px spinner in the emptied button: a button of 120 by 40 puts it at (51, 11).
    if (busy) m_spinner->move((m_create->width() - 18) / 2, (m_create->height() - 18) / 2);
  }

  QCoro::Task<void> submit() {
    // One request at a time: a second call made before the first has finished returns at once
    // instead of creating a second ticket.
    if (m_busy) co_return;
    const bool arabic = csArabic(this);
    const QString subject = m_subject->text().trimmed();
    const QString email = m_email->text().trimmed();
    const QString orderId = m_orderId->text().trimmed();
    const QString description = m_description->toPlainText().trimmed();
    // The length is measured after trimming, so "Help me" followed by five spaces counts as 7
    // characters and is refused.
    if (subject.isEmpty() || email.isEmpty() || description.size() < 10) {
      showCsSnack(this,
                  csText(arabic, "Please fill subject, customer email, and description (min 10 chars).",
                         "يرجى إدخال الموضوع وبريد العميل والوصف (10 أحرف على الأقل)."),
                  m_deps);
      co_return;
    }
    QString priority = m_priority->currentData().toString();
    // A combo box without a current item yields empty data; the request then still carries a
    // priority.
    if (priority.isEmpty()) priority = QStringLiteral("normal");
    // The dialog can be destroyed while the request is pending, for instance together with its
    // parent. After the wait no member may be touched until this pointer has been checked.
    QPointer<CsCreateTicketDialog> self(this);
    setBusy(true);
    std::optional<CustomerServiceTicket> ticket;
    std::exception_ptr failure;
    try {
      // Thrown inside the try block so that a missing client takes the same route as a failed
      // request: a message, then an unlocked form.
      if (!m_http) throw std::logic_error("The page has no service client.");
      CustomerServiceRepository repository(*m_http);
      // A blank order field is passed as no value rather than as an empty string.
      std::optional<QString> order;
      if (!orderId.isEmpty()) order = orderId;
      auto creating = repository.createTicket(subject, email, description, priority, order);
      ticket = co_await std::move(creating);
    } catch (...) {
      // The exception is kept instead of handled here, so success and failure both pass the check
      // that the dialog still exists.
      failure = std::current_exception();
    }
    if (!self) co_return;
    if (ticket) {
      created = std::move(ticket);
      accept();
      co_return;
    }
    showCsSnack(this, formatError(failure), m_deps);
    setBusy(false);
  }

  KivoHttpClient* m_http;
  CustomerServiceScreenDeps m_deps;
  QLineEdit* m_subject;
  QLineEdit* m_email;
  QLineEdit* m_orderId;
  QComboBox* m_priority;
  QPlainTextEdit* m_description;
  QPushButton* m_cancel;
  QPushButton* m_create;
  KivoSpinner* m_spinner;
  bool m_busy = false;
};

}  // namespace

// Opens the dialog without blocking the event loop and finishes when it closes. The result is the
// created ticket, or nothing if the agent cancelled or the dialog was destroyed meanwhile.
QCoro::Task<std::optional<CustomerServiceTicket>> showCreateTicketDialog(QWidget* context, KivoHttpClient* http,
                                                                         CustomerServiceScreenDeps deps) {
  QPointer<CsCreateTicketDialog> dialog = new CsCreateTicketDialog(context, http, std::move(deps));
  dialog->setModal(true);
  dialog->open();
  if (auto* subject = dialog->findChild<QLineEdit*>(QStringLiteral("csNewTicketSubject"))) subject->setFocus();
  const int outcome = co_await dialogOutcome(dialog.data());
  std::optional<CustomerServiceTicket> created;
  if (dialog) {
    if (outcome == QDialog::Accepted) created = dialog->created;
    // Deletion is deferred because submit() may still be on the stack, inside its accept() call,
    // when this coroutine resumes. The ticket has been copied out by then.
    dialog->deleteLater();
  }
  co_return created;
}

// ---- The page ------------------------------------------------------------------------------------

CustomerServiceTicketsScreen::CustomerServiceTicketsScreen(CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceTicketsScreen"));
  m_column = startDashboardScreen(this, m_body, 12);

  // The header comes without texts; retranslateHeader() fills them in here and again on a language
  // change, which keeps the field and what was typed in it.
  const CsListHeader header = csListHeader(QStringLiteral("csTickets"), m_body);
  m_heading = header.heading;
  m_line = header.line;
  m_search = header.search;
  m_column->addWidget(header.card);

  m_section = new customer_service::PagedCardsSection<CustomerServiceTicket>(sectionOptions(), timeOf(m_deps), m_body);
  m_column->addWidget(m_section);
  m_column->addStretch(1);

  QPointer<CustomerServiceTicketsScreen> self(this);
  connect(m_search, &QLineEdit::textChanged, this, [self](const QString& text) {
    if (!self) return;
    // The text must be stored before sectionOptions() is called, since that reads m_searchText;
    // the other way round the list would search for the previous text.
    self->m_searchText = text;
    self->m_section->update(self->sectionOptions());
  });
  csRefreshOnF5(this, [self] {
    if (self) self->m_section->refresh();
  });
  retranslateHeader();
  rebuildFrame();
}

void CustomerServiceTicketsScreen::retranslateHeader() {
  const bool arabic = csArabic(this);
  m_heading->setText(csText(arabic, "Tickets", "التذاكر"));
  m_line->setText(csText(arabic, "Create, review, and reply to customer support tickets.", "أنشئ وراجع ورد على تذاكر دعم العملاء."));
  m_search->setPlaceholderText(csText(arabic, "Search tickets…", "ابحث في التذاكر…"));
}

// A blank subject falls back to the number: id 42 gives "Tickets #42" in English.
QString CustomerServiceTicketsScreen::ticketTitle(const CustomerServiceTicket& ticket, bool arabic) {
  const QString subject = ticket.subject.trimmed();
  if (!subject.isEmpty()) return subject;
  return csText(arabic, "Tickets", "التذاكر") + QStringLiteral(" #") + ticket.id;
}

void CustomerServiceTicketsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event can arrive before the constructor has built the section, when the header labels may
  // not exist yet, hence the check on m_section.
  if (event->type() == QEvent::LocaleChange && m_section) {
    retranslateHeader();
    rebuildFrame();
  }
}

// Builds the title bar texts and the create button anew for the current language, while the same
// m_body is handed over again, so the list and the search field are not recreated here.
void CustomerServiceTicketsScreen::rebuildFrame() {
  const bool arabic = csArabic(this);
  auto* create = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), csText(arabic, "New ticket", "تذكرة جديدة"));
  create->setObjectName(QStringLiteral("csNewTicketButton"));
  QPointer<CustomerServiceTicketsScreen> self(this);
  connect(create, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->createTicket());
  });
  // The capture lives in the lambda object, not in the coroutine's frame, so it is read only
  // before the first suspension. Code added after the co_await should not use it.
  auto pull = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  csReplacePageFrame(this, m_frame, m_body, csText(arabic, "Tickets", "التذاكر"), std::move(pull), false, {create});
}

QCoro::Task<void> CustomerServiceTicketsScreen::refreshForPull() {
  if (!m_section) co_return;
  QPointer<customer_service::PagedCardsSection<CustomerServiceTicket>> section(m_section);
  co_await section->refreshForPull();
}

QCoro::Task<void> CustomerServiceTicketsScreen::createTicket() {
  QPointer<CustomerServiceTicketsScreen> self(this);
  auto asking = showCreateTicketDialog(this, m_deps.http, m_deps);
  const std::optional<CustomerServiceTicket> ticket = co_await std::move(asking);
  // The page may have gone while the dialog was open, so self is tested before anything reads
  // this. An empty ticket means the dialog was cancelled, and the agent stays on the list.
  if (!self || !ticket) co_return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(areaPrefix(this) + QStringLiteral("/tickets/") + ticket->id);
}

// Takes a snapshot of the search: the loader keeps the trimmed text it was built with, so a
// changed search needs new options passed to the section. Client and text are captured by value,
// so the loader doesn't depend on the page.
customer_service::PagedCardsOptions<CustomerServiceTicket> CustomerServiceTicketsScreen::sectionOptions() {
  customer_service::PagedCardsOptions<CustomerServiceTicket> options;
  KivoHttpClient* http = m_deps.http;
  const QString search = m_searchText.trimmed();
  options.loader = [http, search](int page) -> QCoro::Task<PagedResponse<std::vector<CustomerServiceTicket>>> {
    if (!http) throw std::logic_error("The list has no service client.");
    // The repository is a local of the coroutine and so stays alive until the awaited page has
    // arrived.
    CustomerServiceRepository repository(*http);
    auto loading = repository.fetchTickets(page, search);
    co_return co_await std::move(loading);
  };
  QPointer<CustomerServiceTicketsScreen> self(this);
  options.itemBuilder = [self](QWidget* parent, const CustomerServiceTicket& ticket, std::function<void()>) -> QWidget* {
    return self ? self->ticketCard(parent, ticket) : nullptr;
  };
  // Trimmed like the request itself, so "abc" and "abc " give the same key.
  options.queryKey = search;
  return options;
}

QWidget* CustomerServiceTicketsScreen::ticketCard(QWidget* parent, const CustomerServiceTicket& ticket) {
  const bool arabic = csArabic(this);
  QPointer<CustomerServiceTicketsScreen> self(this);
  // The id is copied because the click handler runs long after this call, when the ticket
  // reference may no longer be valid.
  const QString id = ticket.id;
  auto* card = new CsTapCard(18, [self, id] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->push(areaPrefix(self) + QStringLiteral("/tickets/") + id);
  }, parent);
  card->setObjectName(QStringLiteral("csTicketCard"));
  QWidget* content = card->content();

  auto* title = new ClampedTextLabel(ticketTitle(ticket, arabic), 2, content);
  title->setObjectName(QStringLiteral("csTicketTitle"));
  title->setTextFormat(Qt::PlainText);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
  // The status code is preferred, and the status text stands in only when the code is empty.
  auto* badge = new TicketStatusBadge(ticket.statusCode.isEmpty() ? ticket.status : ticket.statusCode, false, content);

  auto* facts = new QWidget(content);
  facts->setObjectName(QStringLiteral("csTicketFacts"));
  auto* flow = new KivoFlowLayout(facts);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(csTicketFact(QStringLiteral("person"), ticket.customer, 280, QStringLiteral("csFactCustomer"), facts));
  flow->addWidget(csTicketFact(QStringLiteral("category"), ticket.category, 280, QStringLiteral("csFactCategory"), facts));
  flow->addWidget(csTicketFact(QStringLiteral("flag"), ticketPriorityLabel(ticket.priority, arabic), 220, QStringLiteral("csFactPriority"), facts));
  // An unassigned ticket has no such fact at all, unlike the three above, which are added even
  // when their text is empty.
  if (!ticket.assignedTo.trimmed().isEmpty()) {
    flow->addWidget(csTicketFact(QStringLiteral("support_agent"), ticket.assignedTo, 280, QStringLiteral("csFactAssigned"), facts));
  }

  QLabel* number = csMutedLabel(QStringLiteral("#") + ticket.id, 900, content, true, 12);
  number->setObjectName(QStringLiteral("csTicketNumber"));
  QLabel* created = csMutedLabel(ticket.createdAt, 800, content, true, 12);
  created->setObjectName(QStringLiteral("csTicketCreated"));
  created->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  // The arrow points towards the reading direction, taken from the page when the card is built;
  // the card itself doesn't react to a later change.
  auto* chevron = new KivoIconLabel(isRightToLeft() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 18,
                                    KivoColor::onSurface().at(0.72), content);
  chevron->setObjectName(QStringLiteral("csTicketChevron"));

  using namespace ui;
  // The title takes the spare width and the badge stays at the top, so it lines up with the first
  // line when the title wraps to two.
  Column{spacing(10),
         Row{spacing(10), Widget(title).stretch(1), Widget(badge).align(Qt::AlignTop)},
         Widget(facts),
         Row{spacing(8), Widget(number), Stretch(), Widget(created), Widget(chevron)}}
      .attachTo(content);
  return card;
}

// ---- The administrators' area --------------------------------------------------------------------

CustomerServiceTicketsAliasScreen::CustomerServiceTicketsAliasScreen(CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent) {
  // Margins are zero so the inner page fills this widget entirely. Its links are built with
  // areaPrefix() at the moment of navigation, so no path needs to be passed in here.
  setObjectName(QStringLiteral("CustomerServiceTicketsAliasScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CustomerServiceTicketsScreen(std::move(deps), this));
}

}  // namespace kivo
