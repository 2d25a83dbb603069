/*
 * Shows one support ticket and lets an agent change its status, assign it, answer it and confirm
 * the wallet top-up its description names. The page is drawn from member state: an action sets its
 * flags, calls rebuild(), awaits the repository and, if the screen still exists, stores the answer
 * and rebuilds. Ticket answers end in showTicket(); rebuild() also starts the top-up load. The two
 * loads carry generation counters so that a late answer is dropped. m_busy keeps status,
 * assignment and reply from overlapping, while the top-up confirmation has a flag of its own.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_ticket_detail_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/theme/kivo_role.h"
#include "core/ui/layout_builder.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/text_box_lines.h"
#include "core/widgets/widget_theme.h"
#include "core/widgets/zoomable_picture_view.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/domain/customer_service/customer_service_ticket_rules.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_topup_links.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_cards.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextCursor>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

using namespace customer_service;

namespace {

// Names a status for the choice in the reply card. A code outside these four is shown as it is, so
// an unfamiliar status still has a readable entry and keeps its code.
QString csStatusLabelFor(const QString& code, bool arabic) {
  if (code == QLatin1String("open")) return csText(arabic, "Open", "مفتوح");
  if (code == QLatin1String("in_progress")) return csText(arabic, "In progress", "قيد المعالجة");
  if (code == QLatin1String("resolved")) return csText(arabic, "Resolved", "تم الحل");
  if (code == QLatin1String("closed")) return csText(arabic, "Closed", "مغلق");
  return code;
}

struct CsCannedReply {
  const char* english;
  const char* arabic;
};

// Plain character pointers keep the table constexpr; csText() picks the language when the reply
// card is built, so a language change needs only a rebuild.
constexpr CsCannedReply kCsCannedReplies[] = {
    {"We received your request and will get back to you shortly.", "تم استلام طلبك وسيتم مراجعته والرد عليك قريبًا."},
    {"Please share the order number or more details to help us.", "من فضلك أرسل رقم الطلب أو أي تفاصيل إضافية تساعدنا."},
    {"Thanks for reaching out. The ticket is assigned to the right agent.", "شكرًا لتواصلك معنا، تم تحويل التذكرة للمختص."},
    {"Issue resolved. If anything else comes up, let us know.", "تم حل المشكلة، إذا واجهت أي شيء آخر بلغنا."},
};

QLabel* csHeading(const QString& text, QWidget* parent) { return csLabel(text, 16, 900, parent); }

// A label/value line: the label bold at the start, the value heavier at the end.
QWidget* csKvRow(const QString& label, const QString& value, const QString& name, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  QLabel* left = csLabel(label, 13, 700, row);
  QLabel* right = csLabel(value, 14, 900, row);
  // The value gets a name derived from its row: "csTopupAmount" gives "csTopupAmountValue", so
  // both can be found by object name.
  right->setObjectName(name + QStringLiteral("Value"));
  right->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  line->addWidget(left, 1);
  line->addWidget(right, 0);
  return row;
}

// The receipt picture: cropped to fill at 1.6 : 1, corners 16; "Failed" in its place when it does
// not load.
QWidget* csReceiptImage(const QString& link, std::function<void()> onTap, QWidget* parent) {
  // The language is read once and copied into the callback below. That is enough, because a
  // language change redraws the page and builds a new picture.
  const bool arabic = csArabic(parent);
  auto* placeholder = new QLabel;
  placeholder->setAlignment(Qt::AlignCenter);
  setRole(placeholder, KivoRole::softBox, std::nullopt, KivoShape{.radius = 16});
  auto* image = new KivoNetworkImage(link, placeholder, KivoNetworkImage::Options{.fit = KivoImageFit::cover});
  // The placeholder is the context object of the connection, so Qt drops the callback when the
  // label is destroyed and the captured pointer is not used after that.
  QObject::connect(image, &KivoNetworkImage::loadFinished, placeholder, [placeholder, arabic](bool ok) {
    if (!ok) placeholder->setText(csText(arabic, "Failed", "فشل"));
  });
  auto* card = new CsTapCard(16, std::move(onTap), parent, false);
  card->setObjectName(QStringLiteral("csTopupReceipt"));
  auto* layout = new QVBoxLayout(card->content());
  layout->setContentsMargins(0, 0, 0, 0);
  image->setParent(card->content());
  layout->addWidget(image);
  image->setMinimumHeight(180);
  card->setMaximumWidth(520);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // 520 / 1.6 is 325, the height that belongs to the maximum width set above.
  card->setFixedHeight(int(520 / 1.6));
  return card;
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------------

QString CustomerServiceTicketDetailScreen::ticketCode(const CustomerServiceTicket& ticket) {
  // The code wins over the label; only a blank code is derived from the label. The code is trimmed
  // so that it can be compared directly with m_selectedStatus: " open " and "open" count as the
  // same status.
  const QString code = ticket.statusCode.trimmed();
  return code.isEmpty() ? statusCodeFromLabel(ticket.status) : code;
}

// Keeps the first agent of each id and the order of the list. Ids are compared trimmed and blank
// ones are dropped: "7", " 7 ", "" and "9" leave the first and the last. The kept agent is copied
// unchanged, so its own id may still carry spaces and readers trim it again.
std::vector<CustomerServiceAgent> CustomerServiceTicketDetailScreen::dedupeAgents(const std::vector<CustomerServiceAgent>& agents) {
  std::vector<CustomerServiceAgent> kept;
  QSet<QString> seen;
  for (const CustomerServiceAgent& agent : agents) {
    const QString key = agent.id.trimmed();
    if (key.isEmpty() || seen.contains(key)) continue;
    seen.insert(key);
    kept.push_back(agent);
  }
  return kept;
}

// Decides between the "not found" and the general error page. A 404 settles it; a client failure
// with another status, or a different exception, falls through to a search for "not found" in the
// formatted message. A null error, which cannot be rethrown, is answered first with false.
bool CustomerServiceTicketDetailScreen::isNotFound(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const HttpClientException& failure) {
    if (failure.statusCode() == 404) return true;
  } catch (...) {
  }
  return formatError(error).toLower().contains(QLatin1String("not found"));
}

// ---- Life ----------------------------------------------------------------------------------------

CustomerServiceTicketDetailScreen::CustomerServiceTicketDetailScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceTicketDetailScreen"));
  m_column = startDashboardScreen(this, m_body, 12);
  // One field serves the screen for its whole life. rebuild() uses it without a null check, so it
  // has to exist before the first call further down.
  m_message = new QPlainTextEdit(this);
  m_message->setObjectName(QStringLiteral("csReplyMessage"));
  m_message->setTabChangesFocus(true);
  m_message->hide();
  // Two lines of either script high from the start, growing with the text up to five.
  setTextBoxLines(m_message, 2, 5, TextBoxStart::eitherScript);
  rebuildFrame();
  // The callback holds a guarded pointer, which turns null when the screen is destroyed, instead
  // of a bare `this`.
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  csRefreshOnF5(this, [self] {
    if (self) self->refresh();
  });
  rebuild();
}

CustomerServiceTicketDetailScreen::~CustomerServiceTicketDetailScreen() = default;

// The ticket is loaded on the first show only, the agents are asked for on each one. loadAgents()
// returns at once when it has a list or is fetching it, so the repeated call serves as a retry
// after a failed or empty answer.
void CustomerServiceTicketDetailScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_started) {
    m_started = true;
    runDetached(loadTicket());
  }
  runDetached(loadAgents());
}

void CustomerServiceTicketDetailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Texts are chosen while widgets are built, so a new language means building the frame and the
    // column again. The ticket, the chosen status and the typed reply live in members and stay;
    // the agents are fetched only if there are none yet.
    rebuildFrame();
    rebuild();
    runDetached(loadAgents());
  }
}

void CustomerServiceTicketDetailScreen::rebuildFrame() {
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  // The task handed to the frame ends when the load has ended. refresh() differs: it starts the
  // same load and returns at once, so nobody can wait for it.
  auto pull = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  csReplacePageFrame(this, m_frame, m_body, csText(csArabic(this), "Tickets", "التذاكر") + QStringLiteral(" #") + m_id, std::move(pull), true);
}

// ---- Loads ---------------------------------------------------------------------------------------

void CustomerServiceTicketDetailScreen::refresh() { runDetached(loadTicket()); }

QCoro::Task<void> CustomerServiceTicketDetailScreen::refreshForPull() { co_await loadTicket(); }

// Fetches the ticket and replaces the page with a spinner meanwhile. A failure ends as
// LoadState::failed with the exception kept in m_loadError, from which buildErrorState() picks its
// words; nothing is thrown to the caller.
QCoro::Task<void> CustomerServiceTicketDetailScreen::loadTicket() {
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  // Also set here, so that a refresh before the first show is not followed by a second load from
  // showEvent().
  m_started = true;
  // Each load remembers its own number. If a second one starts while the first is under way, the
  // counter goes from 1 to 2; the first then finds 1 against 2 and drops its answer, whichever
  // arrives earlier.
  const quint64 generation = ++m_ticketGeneration;
  m_state = LoadState::loading;
  m_loadError = nullptr;
  rebuild();
  std::optional<CustomerServiceTicket> ticket;
  std::exception_ptr failure;
  try {
    // Thrown inside the try, so a page without a client ends on the error page like a failed
    // request, not in an endless spinner.
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    CustomerServiceRepository repository(*m_deps.http);
    auto loading = repository.fetchTicket(m_id);
    ticket = co_await std::move(loading);
  } catch (...) {
    failure = std::current_exception();
  }
  // The screen may have been destroyed during the await. `self` is a local of the coroutine and
  // can still be read; m_ticketGeneration is a member, so it must be the second operand.
  if (!self || generation != m_ticketGeneration) co_return;
  if (ticket) {
    showTicket(std::move(*ticket));
  } else {
    m_state = LoadState::failed;
    m_loadError = failure;
    rebuild();
  }
}

// The one place where a ticket goes on screen, for the load as well as for the answers to status
// changes, assignments, replies and a confirmed top-up. After such an action the caller sets
// m_selectedStatus and clears m_statusDirty first, because the rebuild() here draws the status
// choice from them.
void CustomerServiceTicketDetailScreen::showTicket(CustomerServiceTicket ticket) {
  ++m_ticketGeneration;  // a load still on its way is older than this answer
  m_state = LoadState::shown;
  m_loadError = nullptr;
  m_ticket = std::move(ticket);
  rebuild();
}

QCoro::Task<void> CustomerServiceTicketDetailScreen::loadAgents() {
  // The guard allows one fetch at a time and none once a list is held, so this load needs no
  // generation counter.
  if (!m_agents.empty() || m_loadingAgents || !m_deps.http) co_return;
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  m_loadingAgents = true;
  rebuild();
  std::optional<std::vector<CustomerServiceAgent>> agents;
  try {
    CustomerServiceRepository repository(*m_deps.http);
    auto loading = repository.fetchAgents();
    agents = co_await std::move(loading);
  } catch (...) {
    agents.reset();  // no agent choice then; the other assignment buttons still work
  }
  if (!self) co_return;
  // A failed fetch leaves m_agents as it was, that is empty, and so does an answer without usable
  // ids. The assignment card then leaves the choice out, and the next show tries again.
  if (agents) m_agents = dedupeAgents(*agents);
  m_loadingAgents = false;
  rebuild();
}

// Runs on each rebuild() that has a ticket and starts a load only when the description names a
// top-up other than the one last asked for.
void CustomerServiceTicketDetailScreen::maybeLoadWalletTopup(const CustomerServiceTicket& ticket) {
  const std::optional<QString> id = customer_service_tickets::walletTopupIdIn(ticket.description);
  if (!id || !m_deps.http) return;
  const QString tid = id->trimmed();
  // This test ends a loop: loadTopup() finishes with rebuild(), which calls this method again. The
  // id is remembered before the load starts and stays after a failure, so a top-up that could not
  // be fetched is not asked for again with each redraw.
  if (m_topupId && *m_topupId == tid) return;
  m_topupId = tid;
  runDetached(loadTopup(tid));
}

// The id is taken by value because the coroutine goes on after its caller has returned; a
// reference to the caller's string would dangle by then.
QCoro::Task<void> CustomerServiceTicketDetailScreen::loadTopup(QString id) {
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  const quint64 generation = ++m_topupGeneration;
  // A QCoro task runs at once up to its first suspension, so this state is set before the call
  // returns to rebuild(). The redraw already under way sees it and puts in the spinner, which is
  // why no rebuild() is called here.
  m_topupState = TopupState::loading;
  m_topup.reset();
  std::optional<CustomerServiceWalletTopup> topup;
  try {
    if (!m_deps.http) throw std::logic_error("The page has no service client.");
    CustomerServiceRepository repository(*m_deps.http);
    auto loading = repository.fetchWalletTopup(id);
    topup = co_await std::move(loading);
  } catch (...) {
    topup.reset();
  }
  if (!self || generation != m_topupGeneration) co_return;
  m_topup = std::move(topup);
  // The exception is not kept: `failed` makes buildTopupCard() fall back on what the description
  // says about the amount and the receipt.
  m_topupState = m_topup ? TopupState::shown : TopupState::failed;
  rebuild();
}

// ---- Actions -------------------------------------------------------------------------------------

QCoro::Task<void> CustomerServiceTicketDetailScreen::saveStatus(QString code) {
  // One of the three actions that share m_busy. While one of them waits, the other two return here
  // at their first line, even if a control could still be used.
  if (m_busy || !m_deps.http) co_return;
  QString wanted = code.trimmed();
  if (wanted.isEmpty()) wanted = QStringLiteral("open");
  const QString current = m_ticket ? ticketCode(*m_ticket) : QString();
  // Choosing the status the ticket already has sends nothing; it only drops a pending choice and
  // redraws. Without a ticket `current` is empty, which a `wanted` filled in above cannot equal,
  // so the request goes out.
  if (wanted == current) {
    m_statusDirty = false;
    m_selectedStatus = wanted;
    rebuild();
    co_return;
  }
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  m_busy = true;
  // Marks the choice as newer than the ticket. Without it the rebuild() below would put
  // m_selectedStatus back to the ticket's old code, and the choice would jump back while the
  // request is under way.
  m_statusDirty = true;
  m_selectedStatus = wanted;
  rebuild();
  std::optional<CustomerServiceTicket> answer;
  std::exception_ptr failure;
  try {
    CustomerServiceRepository repository(*m_deps.http);
    auto saving = repository.updateTicketStatus(m_id, wanted);
    answer = co_await std::move(saving);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_busy = false;
  m_statusDirty = false;
  if (answer) {
    // The answer decides, not the request: if the service settles on another status than the one
    // asked for, that one is shown.
    m_selectedStatus = ticketCode(*answer);
    showTicket(std::move(*answer));
    co_return;
  }
  showCsSnack(this, formatError(failure), m_deps);
  // After a failure the choice returns to the status of the ticket still held, so the page does
  // not show a change that did not happen.
  m_selectedStatus = m_ticket ? ticketCode(*m_ticket) : QStringLiteral("open");
  rebuild();
}

// Takes "me" for the signed-in agent, an agent's id, or no value to take the assignment away; the
// value is passed on to the repository unchanged. The answer is a whole ticket, so its status is
// taken over along with the assignment.
QCoro::Task<void> CustomerServiceTicketDetailScreen::assignTo(std::optional<QString> assignee) {
  if (m_busy || !m_deps.http) co_return;
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  m_busy = true;
  rebuild();
  std::optional<CustomerServiceTicket> answer;
  std::exception_ptr failure;
  try {
    CustomerServiceRepository repository(*m_deps.http);
    auto assigning = repository.assignTicket(assignee, m_id);
    answer = co_await std::move(assigning);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_busy = false;
  if (answer) {
    m_statusDirty = false;
    m_selectedStatus = ticketCode(*answer);
    showTicket(std::move(*answer));
    co_return;
  }
  showCsSnack(this, formatError(failure), m_deps);
  // m_ticket has not changed, so this redraw puts the agent choice back to the agent assigned
  // before and enables the controls again.
  rebuild();
}

// Sends the typed text as a reply or as an internal note, with the chosen status alongside. Blank
// text sends nothing: "  \n" is empty after trimming.
QCoro::Task<void> CustomerServiceTicketDetailScreen::sendReply() {
  const QString text = m_message->toPlainText().trimmed();
  if (text.isEmpty() || m_busy || !m_deps.http) co_return;
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  m_busy = true;
  rebuild();
  // Read after the rebuild(), which may have brought m_selectedStatus in line with the ticket, and
  // copied before the await, so what is sent does not depend on later changes of the members.
  const bool internal = m_internalNote;
  const QString status = m_selectedStatus;
  std::optional<CustomerServiceTicket> answer;
  std::exception_ptr failure;
  try {
    CustomerServiceRepository repository(*m_deps.http);
    if (internal) {
      auto sending = repository.addInternalNote(m_id, text, status);
      answer = co_await std::move(sending);
    } else {
      auto sending = repository.replyToTicket(m_id, text, status);
      answer = co_await std::move(sending);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_busy = false;
  if (answer) {
    // Cleared only after success. When sending fails the text stays in the field and can be sent
    // again.
    m_message->clear();
    m_statusDirty = false;
    m_selectedStatus = ticketCode(*answer);
    showTicket(std::move(*answer));
    co_return;
  }
  showCsSnack(this, formatError(failure), m_deps);
  rebuild();
}

// ---- Drawing -------------------------------------------------------------------------------------

void CustomerServiceTicketDetailScreen::rebuild() {
  // The message field outlives the rebuilds, so a typed text stays.
  m_message->hide();
  // While the reply card is on screen the field is a descendant of it, and Qt destroys children
  // with their parent. Taking it back to the screen has to come before the column is cleared;
  // buildReplyCard() puts it in again and shows it.
  m_message->setParent(this);
  clearDashboardColumn(m_column);
  QWidget* parent = m_body;
  if (m_state == LoadState::loading) {
    csAddLoadingSpinner(m_column, parent, QStringLiteral("csTicketSpinner"));
    return;
  }
  if (m_state == LoadState::failed || !m_ticket) {
    m_column->addWidget(buildErrorState(parent), 0, Qt::AlignHCenter);
    m_column->addStretch(1);
    return;
  }
  // From here on a ticket is present. The assignment and conversation cards dereference m_ticket
  // without a test of their own and rely on the two returns above.
  const CustomerServiceTicket& ticket = *m_ticket;
  // Comes before the top-up section below, so that a load started here already counts as loading
  // and its spinner appears in this same pass.
  maybeLoadWalletTopup(ticket);
  // With no choice pending, the status follows the ticket: a held "open" becomes "resolved" when a
  // refresh brings a resolved ticket. While saveStatus() waits, m_statusDirty keeps the agent's
  // choice.
  if (!m_statusDirty && m_selectedStatus != ticketCode(ticket)) m_selectedStatus = ticketCode(ticket);
  const bool arabic = csArabic(this);

  auto* summary = new staff::KeyValueCard(
      csText(arabic, "Summary", "الملخص"),
      {{csText(arabic, "Customer", "العميل"), ticket.customer},
       {csText(arabic, "Email", "البريد الإلكتروني"), ticket.customerEmail},
       {csText(arabic, "Subject", "الموضوع"), ticket.subject},
       {csText(arabic, "Status", "الحالة"), ticketStatusLabel(ticket.statusCode.isEmpty() ? ticket.status : ticket.statusCode, arabic)},
       {csText(arabic, "Priority", "الأولوية"), ticket.priority},
       {csText(arabic, "Assigned", "المُسند"), ticket.assignedTo},
       {csText(arabic, "Created", "تاريخ الإنشاء"), ticket.createdAt},
       {csText(arabic, "Updated", "تم التحديث"), ticket.updatedAt}},
      staff::KeyValueCardOptions{.radius = 18, .lineGap = 8, .copyablePhones = true}, parent);
  summary->setObjectName(QStringLiteral("csTicketSummary"));
  m_column->addWidget(summary);

  if (!ticket.description.trimmed().isEmpty()) {
    GlassCard* card = csSectionCard(QStringLiteral("csTicketDescription"), parent);
    auto* text = csLabel(ticket.description, 14, 500, card->content());
    text->setObjectName(QStringLiteral("csTicketDescriptionText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The direction comes from the description's own text, not from the page: an Arabic
    // description reads right to left on an English page, and the other way round.
    text->setLayoutDirection(ticket.description.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(csHeading(csText(arabic, "Description", "الوصف"), card->content()));
    column->addWidget(text);
    m_column->addWidget(card);
  }
  if (m_topupState != TopupState::none) {
    // buildTopupCard() returns null when neither the service nor the description offers anything
    // to show; the section is then left out.
    if (QWidget* topup = buildTopupCard(parent)) m_column->addWidget(topup);
  }
  m_column->addWidget(buildAssignmentCard(parent));
  m_column->addWidget(buildConversationCard(parent));
  m_column->addWidget(buildReplyCard(parent));
  // Takes the spare height at the end, so that short pages keep their cards at the top instead of
  // spreading them.
  m_column->addStretch(1);
}

// Draws the page for a ticket that could not be shown, in two kinds: not found, in amber with a
// fixed explanation, and any other failure, in the error colour with the formatted message and a
// technical line. Both offer a retry, the list and the home page.
QWidget* CustomerServiceTicketDetailScreen::buildErrorState(QWidget* parent) {
  const bool arabic = csArabic(this);
  // The error can be null, since rebuild() also comes here when there is simply no ticket. The
  // message then stays empty and the general sentence below is used.
  const QString message = m_loadError ? formatError(m_loadError) : QString();
  const bool notFound = isNotFound(m_loadError);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(24, 24, 24, 24), .borderRadius = 20}, parent);
  card->setObjectName(QStringLiteral("csTicketError"));
  card->setMaximumWidth(580);
  card->setMinimumWidth(std::min(580, 320));
  QWidget* content = card->content();
  const KivoColor tone = notFound ? KivoColor::fixed(QColor(0xFF, 0xC1, 0x07)) : KivoColor::error();
  auto* circle = new QWidget(content);
  circle->setFixedSize(64, 64);
  setRole(circle, KivoRole::tintedBox, tone.at(0.14), KivoShape{.radius = 32});
  auto* icon = new KivoIconLabel(notFound ? QStringLiteral("search_off") : QStringLiteral("error"), 32, tone, circle);
  auto* iconLayout = new QVBoxLayout(circle);
  iconLayout->setContentsMargins(0, 0, 0, 0);
  iconLayout->addWidget(icon, 0, Qt::AlignCenter);

  // The title names the ticket the page was opened for.
  const QString number = QStringLiteral("#") + m_id.trimmed();
  // The id is trimmed for the title: " 42 " gives "Ticket #42 Not Found".
  const QString title = notFound ? csText(arabic, "Ticket %1 Not Found", "التذكرة %1 غير موجودة").arg(number)
                                 : csText(arabic, "Failed to load ticket %1", "تعذر تحميل بيانات التذكرة %1").arg(number);
  QString text;
  if (notFound) {
    text = csText(arabic, "This ticket could not be found. It may have been deleted or the ticket ID is incorrect.",
                  "لم يتم العثور على هذه التذكرة، قد تكون حُذفت أو أن رقم التذكرة غير صحيح.");
  } else if (!message.isEmpty()) {
    text = message;
  } else {
    text = csText(arabic, "An error occurred while loading ticket details. Please try again.",
                  "حدث خطأ أثناء الاتصال بالخادم لجلب تفاصيل التذكرة، يرجى المحاولة مرة أخرى.");
  }
  QLabel* titleLabel = csLabel(title, 18, 900, content);
  titleLabel->setObjectName(QStringLiteral("csTicketErrorTitle"));
  titleLabel->setAlignment(Qt::AlignCenter);
  QLabel* textLabel = csMutedLabel(text, 600, content, false, 13);
  textLabel->setObjectName(QStringLiteral("csTicketErrorText"));
  textLabel->setAlignment(Qt::AlignCenter);
  QLabel* technical = nullptr;
  // The unformatted text of the exception, for whoever looks into the failure. An exception_ptr
  // can be read only by rethrowing it, hence the try; something not derived from std::exception
  // has no what() and gets a fixed text.
  if (!notFound && m_loadError) {
    QString description;
    try {
      std::rethrow_exception(m_loadError);
    } catch (const std::exception& failure) {
      description = QString::fromUtf8(failure.what());
    } catch (...) {
      description = QStringLiteral("Unknown failure");
    }
    technical = new ClampedTextLabel(description, 2, content);
    technical->setObjectName(QStringLiteral("csTicketErrorTechnical"));
    // The text may come from outside the program. Plain text keeps QLabel from reading angle
    // brackets in it as markup; the fixed font and left to right hold for an Arabic page too.
    technical->setTextFormat(Qt::PlainText);
    technical->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    technical->setLayoutDirection(Qt::LeftToRight);
    setLook(technical, {.role = KivoRole::tintedText, .tint = KivoColor::onSurface().at(0.6), .shape = {.pixelSize = 11}});
  }

  QPointer<CustomerServiceTicketDetailScreen> self(this);
  auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), csText(arabic, "Retry", "إعادة المحاولة"), content);
  retry->setObjectName(QStringLiteral("csTicketRetry"));
  connect(retry, &QPushButton::clicked, this, [self] {
    if (self) self->refresh();
  });
  auto* all = new QPushButton(iconFor(QStringLiteral("confirmation_number"), 18, KivoColor::primaryText()), csText(arabic, "All Tickets", "قائمة التذاكر"), content);
  all->setObjectName(QStringLiteral("csTicketAllTickets"));
  setRole(all, KivoRole::outlinedButton);
  connect(all, &QPushButton::clicked, this, [self] {
    if (!self) return;
    ScreenNavigator* navigator = ScreenNavigator::of(self);
    if (!navigator) return;
    // Goes back when a page lies beneath this one. Opened directly, there is nothing to go back
    // to, so the list of the same area is opened: "/admin/tickets" for a location under "/admin",
    // else "/customer-service/tickets".
    if (navigator->canPop()) {
      navigator->pop();
    } else {
      navigator->go(areaPrefix(self) + QStringLiteral("/tickets"));
    }
  });
  auto* home = new QPushButton(iconFor(QStringLiteral("home"), 18, KivoColor::primaryText()), csText(arabic, "Home", "الرئيسية"), content);
  home->setObjectName(QStringLiteral("csTicketHome"));
  setRole(home, KivoRole::textButton);
  connect(home, &QPushButton::clicked, this, [self] {
    if (!self) return;
    if (ScreenNavigator* navigator = ScreenNavigator::of(self)) navigator->go(areaPrefix(self) + QStringLiteral("/home"));
  });
  auto* buttons = new QWidget(content);
  auto* flow = new KivoFlowLayout(buttons, 10);
  flow->setCentered(true);
  flow->addWidget(retry);
  flow->addWidget(all);
  flow->addWidget(home);

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(circle, 0, Qt::AlignHCenter);
  column->addWidget(titleLabel);
  column->addWidget(textLabel);
  if (technical) column->addWidget(technical);
  column->addSpacing(6);
  column->addWidget(buttons);
  return card;
}

// Offers "me", "unassign" and, depending on the agents' load, a spinner, a choice of agents or
// nothing more. The buttons work without the list, so a failed load does not block assigning. All
// of them end in assignTo() and are disabled while m_busy is set.
QWidget* CustomerServiceTicketDetailScreen::buildAssignmentCard(QWidget* parent) {
  const bool arabic = csArabic(this);
  const CustomerServiceTicket& ticket = *m_ticket;
  GlassCard* card = csSectionCard(QStringLiteral("csTicketAssignment"), parent);
  QWidget* content = card->content();
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  auto* me = new QPushButton(iconFor(QStringLiteral("person"), 18, KivoColor::onPrimaryFill()), csText(arabic, "Assign to me", "إسناد لي"), content);
  me->setObjectName(QStringLiteral("csAssignMe"));
  me->setEnabled(!m_busy);
  connect(me, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->assignTo(QStringLiteral("me")));
  });
  auto* none = new QPushButton(iconFor(QStringLiteral("person_off"), 18, KivoColor::primaryText()), csText(arabic, "Unassign", "إلغاء الإسناد"), content);
  none->setObjectName(QStringLiteral("csUnassign"));
  setRole(none, KivoRole::outlinedButton);
  none->setEnabled(!m_busy);
  connect(none, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->assignTo(std::nullopt));
  });
  auto* controls = new QWidget(content);
  auto* flow = new KivoFlowLayout(controls, 10);
  flow->addWidget(me);
  flow->addWidget(none);
  if (m_loadingAgents) {
    auto* spinner = new KivoSpinner(20, 2, KivoColor::primary(), controls);
    spinner->setObjectName(QStringLiteral("csAgentsSpinner"));
    flow->addWidget(spinner);
  } else if (!m_agents.empty()) {
    auto* box = new QWidget(controls);
    box->setMaximumWidth(320);
    auto* label = new QLabel(csText(arabic, "Assign to agent", "إسناد لموظف"), box);
    setRole(label, KivoRole::mutedText);
    auto* choice = new QComboBox(box);
    choice->setObjectName(QStringLiteral("csAgentChoice"));
    label->setBuddy(choice);
    // The entry carries an invalid QVariant, which the handler below turns into an empty optional:
    // choosing it takes the assignment away, as the button does.
    choice->addItem(csText(arabic, "Unassigned", "غير مسند"), QVariant());
    const std::vector<CustomerServiceAgent> listed = dedupeAgents(m_agents);
    const QString assigned = ticket.assignedToId.value_or(QString()).trimmed();
    // Index 0 is "Unassigned" and stays when the ticket has no agent or one outside the list. For
    // agents "3" and "8" and a ticket assigned to "8", the second agent is the third entry,
    // count() is 3 and `shown` becomes 2.
    int shown = 0;
    for (const CustomerServiceAgent& agent : listed) {
      const QString key = agent.id.trimmed();
      // An agent without a name is listed by e-mail. The data is the trimmed id, the same form the
      // ticket's agent id is compared in and assignTo() receives.
      choice->addItem(agent.name.isEmpty() ? agent.email : agent.name, key);
      if (!assigned.isEmpty() && key == assigned) shown = choice->count() - 1;
    }
    choice->setCurrentIndex(shown);
    choice->setEnabled(!m_busy);
    // activated() reports a pick by the user, not the setCurrentIndex() of a redraw, so drawing
    // the card cannot send a request. It also comes when the shown entry is picked again.
    connect(choice, &QComboBox::activated, this, [self, choice](int index) {
      if (!self) return;
      const QVariant value = choice->itemData(index);
      std::optional<QString> assignee;
      if (value.isValid() && !value.toString().isEmpty()) assignee = value.toString();
      runDetached(self->assignTo(assignee));
    });
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(label);
    boxColumn->addWidget(choice);
    flow->addWidget(box);
  }
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(csHeading(csText(arabic, "Assigned", "المُسند"), content));
  column->addWidget(controls);
  return card;
}

// Lists the messages in the order the ticket holds them, one bubble each. The sender decides the
// side: the customer at the start of the line, everyone else at the end; internal notes have their
// own fill and a mark in the head line.
QWidget* CustomerServiceTicketDetailScreen::buildConversationCard(QWidget* parent) {
  const bool arabic = csArabic(this);
  const CustomerServiceTicket& ticket = *m_ticket;
  GlassCard* card = csSectionCard(QStringLiteral("csTicketConversation"), parent);
  QWidget* content = card->content();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(csHeading(csText(arabic, "Conversation", "المحادثة"), content));
  if (ticket.messages.empty()) {
    QLabel* none = csMutedLabel(csText(arabic, "No messages yet.", "لا توجد رسائل بعد."), 600, content, false);
    none->setObjectName(QStringLiteral("csNoMessages"));
    column->addWidget(none);
  }
  for (const CustomerServiceTicketMessage& message : ticket.messages) {
    const QString sender = message.sender.trimmed().toLower();
    const bool customer = sender == QLatin1String("customer");
    // Either sign is enough: the flag of the message or "internal" as its sender, compared trimmed
    // and in lower case. The fill below tests this before the sender, so the note colour wins.
    const bool internal = message.isInternal || sender == QLatin1String("internal");
    const KivoColor fill = internal ? KivoColor::divider().at(0.10) : customer ? KivoColor::secondary().at(0.10) : KivoColor::primary().at(0.12);
    auto* bubble = new QFrame(content);
    bubble->setObjectName(customer ? QStringLiteral("csBubbleCustomer") : internal ? QStringLiteral("csBubbleInternal") : QStringLiteral("csBubbleAgent"));
    setLook(bubble, {.role = KivoRole::tintedBox, .tint = fill, .side = KivoColor::border(), .shape = {.radius = 14}});
    bubble->setMaximumWidth(820);
    // The sender's name and the time keep their own order; both start at the page's reading start.
    QString head = dataRun(message.senderName) + QStringLiteral(" • ") + dateRun(message.createdAt, arabic);
    if (internal) head += QStringLiteral(" (internal)");
    QLabel* headLabel = csLabel(inReadingDirection(this, head), 12, 700, bubble);
    headLabel->setObjectName(QStringLiteral("csBubbleHead"));
    followReadingDirection(headLabel);
    QString text = message.message;
    // Two fallbacks for a message without text: first the ticket's description, then, if that is
    // blank too, a fixed phrase. A bubble is therefore not left empty.
    if (text.trimmed().isEmpty()) text = ticket.description;
    if (text.trimmed().isEmpty()) text = csText(arabic, "No message content", "بدون نص");
    // A message reads as its writer typed it, in the direction of its first letter as the field
    // showed it (an English reply keeps its full stop at its end), at the page's start.
    QLabel* body = csLabel(text, 14, 500, bubble);
    body->setObjectName(QStringLiteral("csBubbleText"));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    followReadingDirection(body);
    auto* inner = new QVBoxLayout(bubble);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->setSpacing(4);
    inner->addWidget(headLabel);
    inner->addWidget(body);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    // Under right to left the row mirrors: the customer's side is the left in English, the right
    // in Arabic.
    if (customer) {
      // Stretch 3 to 1 gives the bubble about three quarters of the row, some 600 of 800 pixels,
      // up to its maximum of 820. The other branch has the same shares with the free quarter in
      // front.
      line->addWidget(bubble, 3);
      line->addStretch(1);
    } else {
      line->addStretch(1);
      line->addWidget(bubble, 3);
    }
    column->addLayout(line);
  }
  return card;
}

// Builds the form for an answer: canned text, status, internal mark, the message field and the
// send button. The card is new after each rebuild(), so what must last is kept outside it:
// m_selectedStatus, m_internalNote and the field m_message itself.
QWidget* CustomerServiceTicketDetailScreen::buildReplyCard(QWidget* parent) {
  const bool arabic = csArabic(this);
  GlassCard* card = csSectionCard(QStringLiteral("csTicketReply"), parent);
  QWidget* content = card->content();
  QPointer<CustomerServiceTicketDetailScreen> self(this);

  auto* cannedLabel = new QLabel(csText(arabic, "Canned reply", "رد جاهز"), content);
  setRole(cannedLabel, KivoRole::mutedText);
  auto* canned = new QComboBox(content);
  canned->setObjectName(QStringLiteral("csCannedReply"));
  cannedLabel->setBuddy(canned);
  canned->addItem(QStringLiteral("—"), QString());
  for (const CsCannedReply& reply : kCsCannedReplies) {
    const QString text = csText(arabic, reply.english, reply.arabic);
    // The list shows the reply cut to 420 pixels, the item data holds the full text. The handler
    // reads the data, so a shortened entry still fills in the whole sentence.
    canned->addItem(QFontMetrics(canned->font()).elidedText(text, Qt::ElideRight, 420), text);
  }
  // Nothing is selected at first, not even the dash. The dash carries an empty text, and picking
  // it leaves the field alone.
  canned->setCurrentIndex(-1);
  canned->setEnabled(!m_busy);
  connect(canned, &QComboBox::activated, this, [self, canned](int index) {
    if (!self) return;
    const QString reply = canned->itemData(index).toString().trimmed();
    if (reply.isEmpty()) return;
    // Replaces what was typed. setPlainText() leaves the cursor at the start, so it is moved to
    // the end for the agent to go on writing after the reply.
    self->m_message->setPlainText(reply);
    QTextCursor cursor = self->m_message->textCursor();
    cursor.movePosition(QTextCursor::End);
    self->m_message->setTextCursor(cursor);
  });

  auto* statusLabel = new QLabel(csText(arabic, "Set status", "تحديد الحالة"), content);
  setRole(statusLabel, KivoRole::mutedText);
  auto* status = new QComboBox(content);
  status->setObjectName(QStringLiteral("csStatusChoice"));
  statusLabel->setBuddy(status);
  // Only the statuses the ticket rules offer for the selected one are listed, with the code as
  // item data and its label as text.
  const QStringList offered = customer_service_tickets::nextStatuses(m_selectedStatus.trimmed());
  for (const QString& code : offered) status->addItem(csStatusLabelFor(code, arabic), code);
  // indexOf() gives -1 for a status that is not in the list; max() raises it to 0, so the first
  // entry is shown. A blank status is looked up as "open".
  status->setCurrentIndex(std::max<qsizetype>(0, offered.indexOf(m_selectedStatus.trimmed().isEmpty() ? QStringLiteral("open") : m_selectedStatus.trimmed())));
  // A closed ticket offers no further change here, so the choice is disabled even when no request
  // is under way.
  status->setEnabled(!m_busy && m_selectedStatus != QLatin1String("closed"));
  connect(status, &QComboBox::activated, this, [self, status](int index) {
    if (!self) return;
    QString code = status->itemData(index).toString();
    if (code.isEmpty()) code = QStringLiteral("open");
    // A pick is saved at once and does not wait for the send button. The reply later carries the
    // selected status along as well.
    runDetached(self->saveStatus(code));
  });

  auto* internal = new QCheckBox(QStringLiteral("Internal note (not visible to customer)"), content);
  internal->setObjectName(QStringLiteral("csInternalNote"));
  setRole(internal, KivoRole::switchToggle);
  internal->setChecked(m_internalNote);
  internal->setEnabled(!m_busy);
  // Connected after setChecked(), so restoring the mark on a redraw does not call back. The member
  // carries the mark from one rebuild to the next.
  connect(internal, &QCheckBox::toggled, this, [self](bool on) {
    if (self) self->m_internalNote = on;
  });

  auto* messageLabel = new QLabel(csText(arabic, "Message", "الرسالة"), content);
  setRole(messageLabel, KivoRole::mutedText);
  messageLabel->setBuddy(m_message);
  m_message->setPlaceholderText(csText(arabic, "Type your reply…", "اكتب ردك…"));
  m_message->setEnabled(!m_busy);

  QPushButton* send = csBusyButton(QStringLiteral("send"), csText(arabic, "Send", "إرسال"), m_busy, QStringLiteral("csSendReply"), content);
  connect(send, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->sendReply());
  });

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(csHeading(csText(arabic, "Reply", "رد"), content));
  column->addWidget(cannedLabel);
  column->addWidget(canned);
  column->addWidget(statusLabel);
  column->addWidget(status);
  column->addWidget(internal);
  column->addWidget(messageLabel);
  column->addWidget(m_message);
  // Needed each time: rebuild() has hidden the field, and setParent() hides a widget too. Adding
  // it to a layout does not make up for an explicit hide().
  m_message->show();
  auto* end = new QHBoxLayout;
  end->addStretch(1);
  end->addWidget(send);
  column->addLayout(end);
  return card;
}

// ---- The wallet top-up ---------------------------------------------------------------------------

QWidget* CustomerServiceTicketDetailScreen::buildTopupCard(QWidget* parent) {
  // The card has three forms: a spinner while the top-up loads, the full record once it has come,
  // and otherwise what can be read from the ticket's description.
  const bool arabic = csArabic(this);
  const std::optional<QString> origin = apiOrigin(m_deps.apiBase);
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  if (m_topupState == TopupState::loading) {
    GlassCard* card = csSectionCard(QStringLiteral("csTopupCard"), parent);
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new KivoSpinner(20, 2, KivoColor::primary(), card->content()), 0, Qt::AlignLeading);
    return card;
  }
  if (m_topupState == TopupState::shown && m_topup) {
    const CustomerServiceWalletTopup& topup = *m_topup;
    GlassCard* card = csSectionCard(QStringLiteral("csTopupCard"), parent);
    QWidget* content = card->content();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel* heading = csHeading(csText(arabic, "Top up wallet", "شحن المحفظة") + QStringLiteral(" #") + topup.id, content);
    heading->setObjectName(QStringLiteral("csTopupHeading"));
    column->addWidget(heading);
    column->addWidget(csKvRow(csText(arabic, "Amount (EGP)", "المبلغ (جنيه)"), formatEgp(topup.amount), QStringLiteral("csTopupAmount"), content));
    column->addWidget(csKvRow(csText(arabic, "Method", "الطريقة"), topupProviderLabel(topup.provider, arabic), QStringLiteral("csTopupMethod"), content));
    if (!topup.providerReference.trimmed().isEmpty()) {
      column->addWidget(csKvRow(csText(arabic, "Reference", "المرجع"), topup.providerReference, QStringLiteral("csTopupReference"), content));
    }
    // The button depends on both the status and the provider of the top-up. m_confirmingTopup
    // turns it into its busy form while confirmWalletTopup() waits for the service.
    if (topupConfirmable(topup.status, topup.provider)) {
      QPushButton* confirm = csBusyButton(QStringLiteral("check_circle"), csText(arabic, "Confirm", "تأكيد"), m_confirmingTopup,
                                          QStringLiteral("csTopupConfirm"), content);
      connect(confirm, &QPushButton::clicked, this, [self] {
        if (self) runDetached(self->confirmWalletTopup());
      });
      auto* end = new QHBoxLayout;
      end->addStretch(1);
      end->addWidget(confirm);
      column->addLayout(end);
    }
    // The proxy address is preferred to the receipt's own; with neither, the link is empty and the
    // picture is left out. The address is then adapted to the origin of the API before it is
    // loaded.
    const QString link = rewriteToApiOrigin(origin, topup.receiptProxyUrl.value_or(topup.receiptUrl.value_or(QString())).trimmed());
    if (!link.isEmpty()) {
      QLabel* label = csLabel(csText(arabic, "Transfer receipt (image)", "صورة التحويل (إجباري)"), 13, 700, content);
      column->addWidget(label);
      // The link is captured by value, since the string is a local of this method and the tap
      // comes long after it has returned.
      column->addWidget(csReceiptImage(link, [self, link] {
        if (self) self->openReceiptPreview(link);
      }, content));
    }
    return card;
  }
  // The top-up could not be fetched: what the description itself says.
  const QString description = m_ticket ? m_ticket->description : QString();
  const std::optional<QString> path = receiptPathIn(description);
  // Without a path in the description, or when no address can be made from it, the link is empty.
  // Link and amount are independent: either one alone is enough for a card, and only when both are
  // missing does the method return null.
  const QString link = path ? publicFileUrlFromPath(origin, *path).value_or(QString()) : QString();
  const std::optional<double> amount = topupAmountIn(description);
  if (link.isEmpty() && !amount) return nullptr;
  GlassCard* card = csSectionCard(QStringLiteral("csTopupCard"), parent);
  QWidget* content = card->content();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  QLabel* heading = csHeading(csText(arabic, "Top up wallet", "شحن المحفظة"), content);
  heading->setObjectName(QStringLiteral("csTopupHeading"));
  column->addWidget(heading);
  if (amount) column->addWidget(csKvRow(csText(arabic, "Amount (EGP)", "المبلغ (جنيه)"), formatEgp(*amount), QStringLiteral("csTopupAmount"), content));
  if (!link.isEmpty()) {
    column->addWidget(csLabel(csText(arabic, "Transfer receipt (image)", "صورة التحويل (إجباري)"), 13, 700, content));
    column->addWidget(csReceiptImage(link, {}, content));
  }
  return card;
}

// Opens the receipt in a dialog of its own, where it can be zoomed between 0.7 and 4 times. The
// picture is fitted whole, unlike the cropped one in the card. Presenting runs detached, so the
// method returns while the dialog is open.
void CustomerServiceTicketDetailScreen::openReceiptPreview(const QString& link) {
  const bool arabic = csArabic(this);
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 100000, .padding = 0});
  dialog->setObjectName(QStringLiteral("csReceiptPreview"));
  auto* placeholder = new QLabel;
  placeholder->setAlignment(Qt::AlignCenter);
  auto* image = new KivoNetworkImage(link, placeholder, KivoNetworkImage::Options{.fit = KivoImageFit::contain});
  connect(image, &KivoNetworkImage::loadFinished, placeholder, [placeholder, arabic](bool ok) {
    if (!ok) placeholder->setText(csText(arabic, "Failed", "فشل"));
  });
  auto* view = new ZoomablePictureView(image);
  view->setObjectName(QStringLiteral("csReceiptZoom"));
  view->setScaleRange(0.7, 4.0);
  const QWidget* window = this->window();
  // A square from the shorter side of the window, less 72 for the space around it: 1280 by 720
  // gives 720 - 72 = 648. A side of 260 would give 188 and is raised to 200.
  const int side = std::max(200, std::min(window->width(), window->height()) - 32 - 40);
  view->setFixedSize(side, side);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(view);
  runDetached(KivoDialog::present(dialog));
}

// Asks for amount, reference and note, and ends when the dialog closes: with the answer after a
// valid confirmation, without a value otherwise. Nothing is sent from here; confirmWalletTopup()
// does that. The top-up is taken by value because the coroutine outlasts the call.
QCoro::Task<std::optional<CsTopupAnswer>> CustomerServiceTicketDetailScreen::promptConfirmTopup(CustomerServiceWalletTopup topup) {
  const bool arabic = csArabic(this);
  QPointer<KivoDialog> dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 520 + 48});
  dialog->setObjectName(QStringLiteral("csConfirmTopupDialog"));
  dialog->setTitle(csText(arabic, "Top up wallet", "شحن المحفظة"));
  QVBoxLayout* body = dialog->body();
  body->setSpacing(6);
  auto* amountLabel = new QLabel(csText(arabic, "Amount (EGP)", "المبلغ (جنيه)"));
  auto* amount = new QLineEdit;
  amount->setObjectName(QStringLiteral("csTopupAmountField"));
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // A known amount is filled in with two decimals, 150 as "150.00". Zero or less leaves the field
  // empty, so the agent has to enter the amount.
  if (topup.amount > 0) amount->setText(formatFixedDecimals(topup.amount, 2));
  amountLabel->setBuddy(amount);
  auto* invalid = new QLabel(csText(arabic, "Invalid amount.", "مبلغ غير صحيح."));
  invalid->setObjectName(QStringLiteral("csTopupAmountInvalid"));
  setRole(invalid, KivoRole::errorText);
  invalid->hide();
  auto* referenceLabel = new QLabel(csText(arabic, "Reference", "المرجع"));
  auto* reference = new QLineEdit;
  reference->setObjectName(QStringLiteral("csTopupReferenceField"));
  referenceLabel->setBuddy(reference);
  auto* noteLabel = new QLabel(csText(arabic, "Note", "ملاحظة"));
  auto* note = new QPlainTextEdit;
  note->setObjectName(QStringLiteral("csTopupNoteField"));
  note->setTabChangesFocus(true);
  setTextBoxLines(note, 2, 2);
  noteLabel->setBuddy(note);
  // The three fields of the top-up; whose it is, the card above names.
  for (QWidget* part : {static_cast<QWidget*>(amountLabel), static_cast<QWidget*>(amount), static_cast<QWidget*>(invalid),
                        static_cast<QWidget*>(referenceLabel), static_cast<QWidget*>(reference), static_cast<QWidget*>(noteLabel),
                        static_cast<QWidget*>(note)}) {
    body->addWidget(part);
  }
  dialog->addButton(csText(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("csTopupCancel"));
  QPushButton* confirm = dialog->addButton(csText(arabic, "Confirm", "تأكيد"), KivoDialog::Neutral, QStringLiteral("csTopupConfirmDialog"));
  setRole(confirm, KivoRole::filledButton);
  // Shared by the click handler and this coroutine. Either side may be gone first when the dialog
  // closes, and the value lives until the last of them lets go.
  auto answer = std::make_shared<std::optional<CsTopupAnswer>>();
  KivoDialog* raw = dialog.data();
  connect(confirm, &QPushButton::clicked, raw, [raw, amount, reference, note, invalid, answer] {
    const std::optional<double> value = parseTopupAmount(amount->text());
    // Set on each attempt, so the line appears with a wrong amount and goes away with a right one.
    // The dialog is fitted again afterwards because its content has changed height; with no valid
    // amount it stays open.
    invalid->setVisible(!value);
    raw->fitContent();
    if (!value) return;
    *answer = CsTopupAnswer{*value, note->toPlainText().trimmed(), reference->text().trimmed()};
    // Accepting ends the wait below, so the answer has to be stored before this call.
    raw->accept();
  });
  // Enter in the amount field clicks the button and so passes through the same check.
  connect(amount, &QLineEdit::returnPressed, confirm, &QPushButton::click);
  amount->setFocus();
  auto presenting = KivoDialog::present(raw);
  const int outcome = co_await std::move(presenting);
  if (outcome != QDialog::Accepted) co_return std::nullopt;
  co_return *answer;
}

// Confirms the top-up in two waits: first the agent's dialog, then the service. On success the new
// top-up is shown and the ticket fetched again; on failure the old top-up stays and can be
// confirmed anew.
QCoro::Task<void> CustomerServiceTicketDetailScreen::confirmWalletTopup() {
  if (m_confirmingTopup || !m_topup || !m_deps.http) co_return;
  QPointer<CustomerServiceTicketDetailScreen> self(this);
  // A copy, because m_topup may be reset or replaced by a load while the dialog is open; the id
  // sent later must be the one the agent was asked about.
  const CustomerServiceWalletTopup topup = *m_topup;
  auto asking = promptConfirmTopup(topup);
  const std::optional<CsTopupAnswer> answer = co_await std::move(asking);
  if (!answer || !self) co_return;
  // Set only after the dialog has been confirmed, so a cancelled one leaves no flag to reset.
  m_confirmingTopup = true;
  rebuild();
  std::optional<CustomerServiceWalletTopup> confirmed;
  std::exception_ptr failure;
  try {
    CustomerServiceRepository repository(*m_deps.http);
    auto marking = repository.markWalletTopupPaid(topup.id, answer->amount, answer->note, answer->reference);
    confirmed = co_await std::move(marking);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (confirmed) {
    // Makes a top-up load still under way stale; its older record would otherwise replace the
    // confirmed one.
    ++m_topupGeneration;
    m_topup = std::move(confirmed);
    m_topupState = TopupState::shown;
    // Shows the confirmed top-up at once, before the slower step of fetching the ticket.
    rebuild();
    std::optional<CustomerServiceTicket> reloaded;
    try {
      CustomerServiceRepository repository(*m_deps.http);
      // Fetched here rather than through loadTicket(), which would swap the page for a spinner
      // and, on failure, for the error page.
      auto loading = repository.fetchTicket(m_id);
      reloaded = co_await std::move(loading);
    } catch (...) {
      reloaded.reset();  // the top-up is confirmed; an older ticket on screen is no failure of it
    }
    if (!self) co_return;
    if (reloaded) {
      m_statusDirty = false;
      m_selectedStatus = ticketCode(*reloaded);
      showTicket(std::move(*reloaded));
    }
    showCsSnack(this, csText(csArabic(this), "Top up completed.", "تم الشحن بنجاح."), m_deps);
  } else {
    showCsSnack(this, formatError(failure), m_deps);
  }
  // Both branches arrive here, with no await since the last test of `self`, so the members can
  // still be used. The redraw takes the button out of its busy form.
  m_confirmingTopup = false;
  rebuild();
}

// ---- The administrators' area --------------------------------------------------------------------

CustomerServiceTicketDetailAliasScreen::CustomerServiceTicketDetailAliasScreen(QString id, CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent) {
  // Wraps the same ticket screen under a second object name and adds no behaviour. The inner
  // screen fills it without margins and is its child, so both are destroyed together. Its links
  // still lead to the right area, because areaPrefix() asks the navigator's location and not the
  // type of the page.
  setObjectName(QStringLiteral("CustomerServiceTicketDetailAliasScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CustomerServiceTicketDetailScreen(std::move(id), std::move(deps), this));
}

}  // namespace kivo
