/*
 * Shows one support ticket as a page drawn from three pieces of state: the load state, the ticket
 * and the sending flag. refresh() takes the state from pending to loaded or failed and calls
 * render(), which empties the content column and builds the cards and bubbles anew. send() posts
 * the reply and then runs refresh(), so a new message appears once the service returns it with the
 * ticket. Both are coroutines that can outlast the widget, so they test a QPointer after each wait
 * before they touch a member. Changes of language or palette set the fixed texts again and render
 * once more.
 */
#include "features/customer/presentation/support/ticket_detail_screen.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/utils/date_forms.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/text_box_lines.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/data/customer_support_repository.h"
#include "features/customer/presentation/account/account_card_parts.h"
#include "features/customer/presentation/customer_shared/customer_page.h"
#include "features/customer/presentation/support/support_ticket_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kivo {

namespace {

// The two Arabic cards share these: the stage greys and the near-black also draw the captions,
// separators, note and official fare of the fare card, so a change of one shows in both.
const QColor kStageTeal(0x14, 0xB8, 0xA6);
const QColor kStageTealDark(0x0F, 0x76, 0x6E);
const QColor kStageGreyFill(0xF1, 0xF5, 0xF9);
const QColor kStageGreyLine(0xCB, 0xD5, 0xE1);
const QColor kStageGreyText(0x94, 0xA3, 0xB8);
const QColor kStageNearBlack(0x11, 0x18, 0x27);
const QColor kLostItemAmber(0xF5, 0x9E, 0x0B);
const QColor kLostItemAmberLight(0xFE, 0xF3, 0xC7);
const QColor kChipGreyLight(0xF3, 0xF4, 0xF6);
const QColor kFareGreen(0x16, 0xA3, 0x4A);
const QColor kFareOrange(0xEA, 0x58, 0x0C);

// A metadata value that is there and not null.
const Json* ticketMetaValue(const std::optional<Json>& metadata, std::string_view key) {
  // Missing metadata, and metadata that is no JSON object, count as having no value, so callers
  // need to test just the pointer. They turn the value into text at once and keep no pointer,
  // since refresh() drops the ticket.
  if (!metadata || !metadata->is_object()) return nullptr;
  const Json* value = json::find(*metadata, key);
  return value && !value->is_null() ? value : nullptr;
}

// The lost item and its place: the ride support sheet stores them as "item_type" and
// "location_in_vehicle", other lost-item reports as "item_category" and "item_location".
const Json* lostItemCategory(const std::optional<Json>& metadata) {
  // The "item_category" key wins when both are there. A null one counts as absent, so a null
  // "item_category" beside an "item_type" of "Phone" gives "Phone".
  const Json* value = ticketMetaValue(metadata, "item_category");
  return value ? value : ticketMetaValue(metadata, "item_type");
}

const Json* lostItemLocation(const std::optional<Json>& metadata) {
  const Json* value = ticketMetaValue(metadata, "item_location");
  return value ? value : ticketMetaValue(metadata, "location_in_vehicle");
}

// Plain text format matters because subjects, names and messages come from outside: a typed "<b>"
// shows as those three characters instead of turning into markup. The label has no parent yet; the
// layout it is added to gives it one.
QLabel* ticketPlainLabel(const QString& text, const QString& name = {}) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// A circular badge with an icon in white.
QLabel* ticketBadge(const QString& icon, const QColor& color) {
  // The radius of 18 is half the side of 36, which makes the square a circle; change the two
  // together.
  auto* badge = new QLabel;
  badge->setFixedSize(36, 36);
  badge->setAlignment(Qt::AlignCenter);
  setRole(badge, KivoRole::tintedBox, KivoColor::fixed(color), KivoShape{.radius = 18});
  badge->setPixmap(iconPixmap(icon, 20, Qt::white));
  return badge;
}

// Chips are rich text, unlike the other labels, because the icon is a glyph that needs the icon
// font while the text keeps the label's own. That is why the text has to be escaped before it is
// joined to the span.
QLabel* ticketChip(const QString& text, const QString& icon, const QColor& fill, const QColor& ink, const QString& name) {
  auto* chip = new QLabel;
  chip->setObjectName(name);
  chip->setTextFormat(Qt::RichText);
  const QString glyph = icon.isEmpty() ? QString()
                                       : QStringLiteral("<span style=\"font-family:'%1';font-size:14px;\">%2</span> ")
                                             .arg(iconFontFamily(), icon);
  chip->setText(glyph + text.toHtmlEscaped());
  // Keeps the wording as it was passed in, without the glyph's span and without escapes, which
  // text() would include.
  chip->setProperty("chipText", text);
  setLook(chip, {.role = KivoRole::tintedBox,
                 .tint = KivoColor::fixed(fill),
                 .ink = KivoColor::fixed(ink),
                 .shape = {.radius = 10, .padding = QMargins(10, 3, 10, 3), .weight = 600}});
  return chip;
}

// A card of Arabic texts (right to left in both languages) headed by a round badge and a bold
// title; `header` takes further parts at its end.
struct ArabicTicketCard {
  // The card owns the other two once arabicTicketCard() has run: the column is the layout of its
  // content widget and the header is nested in that column. The card itself stays without a parent
  // until the caller adds it to a layout.
  GlassCard* card;
  QVBoxLayout* column;
  QHBoxLayout* header;
};

ArabicTicketCard arabicTicketCard(const QString& name, const QString& icon, const QColor& color, const QString& title) {
  // The column starts as null because it can be made only on the content widget of a card that
  // already exists.
  ArabicTicketCard parts{new GlassCard, nullptr, new QHBoxLayout};
  parts.card->setObjectName(name);
  parts.card->setLayoutDirection(Qt::RightToLeft);
  parts.column = new QVBoxLayout(parts.card->content());
  parts.column->setSpacing(10);
  parts.header->setSpacing(10);
  parts.header->addWidget(ticketBadge(icon, color));
  QLabel* heading = ticketPlainLabel(title);
  heading->setStyleSheet(QStringLiteral("font-weight:800;"));
  // The title takes all the spare width, so whatever a caller adds to the header later lands at
  // its far end.
  parts.header->addWidget(heading, 1);
  parts.column->addLayout(parts.header);
  return parts;
}

// Qt's time formats mark a 12-hour clock with "AP" or "ap". "h:mm AP" holds an "a" and gives
// false; "HH:mm" holds none and gives true.
bool systemClockIsTwentyFourHour() {
  return !QLocale::system().timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

}  // namespace

// Builds the parts that stay for the screen's whole life: the top bar, the scrolling body and the
// reply row. render() later refills only the content column inside the body. Nothing is loaded
// here; the state is still none, so the first render shows the spinner and showEvent() starts the
// load.
TicketDetailScreen::TicketDetailScreen(QString routeId, TicketDetailScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_routeId(std::move(routeId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("ticketDetailScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("ticketAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 8, 8);
  m_back = new QToolButton;
  m_back->setObjectName(QStringLiteral("ticketBack"));
  m_back->setAutoRaise(true);
  m_back->setIconSize(QSize(22, 22));
  m_back->setCursor(Qt::PointingHandCursor);
  connect(m_back, &QToolButton::clicked, this, &TicketDetailScreen::handleBack);
  barRow->addWidget(m_back);
  m_title = new QLabel;
  m_title->setObjectName(QStringLiteral("ticketPageTitle"));
  m_title->setTextFormat(Qt::PlainText);
  m_title->setStyleSheet(QStringLiteral("font-weight:900;font-size:18px;"));
  barRow->addWidget(m_title, 1);
  column->addWidget(bar);

  m_content = new QWidget;
  m_content->setObjectName(QStringLiteral("ticketContent"));
  m_contentLayout = new QVBoxLayout(m_content);
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(12);
  CustomerPageOptions options;
  options.content = m_content;
  QPointer<TicketDetailScreen> self(this);
  // The page's callback holds a QPointer instead of a bare this, so a call that comes after the
  // screen is gone does nothing.
  options.refresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  };
  m_body = new CustomerPage(std::move(options));
  column->addWidget(m_body, 1);

  m_replyRow = new QWidget;
  m_replyRow->setObjectName(QStringLiteral("ticketReplyRow"));
  auto* replyLayout = new QHBoxLayout(m_replyRow);
  replyLayout->setContentsMargins(16, 8, 16, 12);
  replyLayout->setSpacing(10);
  m_reply = new QPlainTextEdit;
  m_reply->setObjectName(QStringLiteral("ticketReply"));
  // Tab moves on to the send button instead of typing a tab into the message.
  m_reply->setTabChangesFocus(true);
  // One line of either script high, growing with what is typed up to four; beyond them it scrolls.
  setTextBoxLines(m_reply, 1, 4, TextBoxStart::eitherScript);
  replyLayout->addWidget(m_reply, 1);
  m_send = new QPushButton;
  m_send->setObjectName(QStringLiteral("ticketSend"));
  m_send->setCursor(Qt::PointingHandCursor);
  m_send->setMinimumSize(48, 44);
  m_send->setIconSize(QSize(20, 20));
  m_sendSpinner = new KivoButtonSpinner(m_send, 18, themeFor(this).scheme.onPrimary);
  // A click handler cannot wait for a coroutine, so the task is handed to runDetached(). send()
  // itself ignores a click while a message is on its way.
  connect(m_send, &QPushButton::clicked, this, [this] { runDetached(send()); });
  replyLayout->addWidget(m_send, 0, Qt::AlignBottom);
  // Stays hidden until render() finds a loaded ticket, as there is nothing to answer before that.
  m_replyRow->hide();
  column->addWidget(m_replyRow);

  // These two come last because they reach into nearly every widget made above: applyTexts() needs
  // the reply box, send button and spinner, and render() needs the body and the reply row.
  applyTexts();
  render();
}

QString TicketDetailScreen::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// None when the route id is no whole number. refresh() then ends in the failure card without a
// request, and send() does nothing.
std::optional<std::int64_t> TicketDetailScreen::ticketNumber() const { return json::parseDecimalInteger(m_routeId); }

// None when no callback was given, when nobody is signed in, or when the user's id is no number.
// render() then treats no message as the customer's own, and all bubbles stand on the other side.
std::optional<std::int64_t> TicketDetailScreen::myId() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  if (!user) return std::nullopt;
  return json::parseDecimalInteger(user->id);
}

bool TicketDetailScreen::twentyFourHour() const {
  return m_deps.twentyFourHourClock ? m_deps.twentyFourHourClock() : systemClockIsTwentyFourHour();
}

QString TicketDetailScreen::pageTitle() const {
  // Until a first load succeeds this is made from the route id with its hash, such as "Ticket
  // #12". After that the stored title is used; refresh() drops the ticket but not this title, so
  // the bar keeps its wording during a reload.
  if (m_storedTitle) return *m_storedTitle;
  return text("Ticket #", "تذكرة #") + m_routeId;
}

void TicketDetailScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it comes back into view, so the flag limits the automatic
  // load to the first one. The state test below also skips it when somebody has already called
  // refresh().
  if (m_started) return;
  m_started = true;
  if (m_state == LoadState::none) runDetached(refresh());
}

void TicketDetailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Change events can arrive while the constructor is still running; m_body is null until the page
  // is made, and they are passed over until then. Afterwards everything is rendered again, because
  // the language and some of the measures are fixed in the labels when they are built.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_body) {
    applyTexts();
    render();
  }
}

void TicketDetailScreen::applyTexts() {
  const KivoTheme theme = themeFor(this);
  const bool ar = prefersArabic(this);
  // In Arabic the page runs right to left, so the way back points to the right.
  m_back->setIcon(iconFor(ar ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), 22, KivoColor::onSurface()));
  m_back->setToolTip(text("Back", "رجوع"));
  // The title is worded anew only with a ticket at hand. During a reload, or after a failed one,
  // the stored title stays as it was.
  if (m_ticket) m_storedTitle = ticketTitleFor(*m_ticket, m_routeId, ar);
  m_title->setText(pageTitle());
  m_reply->setPlaceholderText(text("Write a message…", "اكتب رسالة…"));
  // Besides the sending state this renews the send icon, whose colour depends on the theme.
  applySending();
}

void TicketDetailScreen::applySending() {
  const QIcon idle = iconFor(QStringLiteral("send"), 20, KivoColor::onPrimaryFill());
  m_reply->setReadOnly(m_sending);
  m_reply->setEnabled(!m_sending);
  m_send->setEnabled(!m_sending);
  // The spinner is left alone in just one case: it is running and a message is still being sent,
  // so a theme change midway does not start it again. When idle the call is made even if nothing
  // has changed, to hand over the icon in its present colour.
  if (m_sendSpinner->isRunning() != m_sending || !m_sending) m_sendSpinner->setRunning(m_sending, idle);
}

void TicketDetailScreen::handleBack() { leavePage(this, QStringLiteral("/customer/tickets"), true); }

bool TicketDetailScreen::handleSystemBack() {
  handleBack();
  return true;
}

QString TicketDetailScreen::ticketTitleFor(const CustomerSupportTicket& ticket, const QString& routeId, bool arabic) {
  // With no order id and the subject "Order # 45", the number is 45 and "Ticket #45" becomes
  // "Ticket 45". Without an order, route id 12 gives "Ticket 12". The hash is added first and then
  // dropped by removeOrderHash(), which also tidies the blanks.
  const std::optional<std::int64_t> order = supportTicketOrderNumber(ticket);
  return removeOrderHash((arabic ? QStringLiteral("تذكرة #") : QStringLiteral("Ticket #")) +
                         (order ? QString::number(*order) : routeId));
}

QString TicketDetailScreen::displaySubject(const CustomerSupportTicket& ticket, bool arabic) {
  // With a blank subject the order number can come only from the ticket's order id, as there is no
  // text to search. Order id 77 gives "Order #77" and, after the hash is dropped, "Order 77".
  QString subject = ticket.subject.trimmed();
  if (subject.isEmpty()) {
    if (const std::optional<std::int64_t> order = supportTicketOrderNumber(ticket)) {
      subject = (arabic ? QStringLiteral("طلب رقم ") : QStringLiteral("Order #")) + QString::number(*order);
    } else {
      subject = arabic ? QStringLiteral("تذكرة") : QStringLiteral("Ticket");
    }
  }
  return removeOrderHash(subject);
}

QString TicketDetailScreen::formatMessageDateTime(const std::optional<QString>& moment, bool arabic, bool twentyFourHour) {
  const QString trimmed = moment.value_or(QString()).trimmed();
  if (trimmed.isEmpty()) return QString();
  const std::optional<QDateTime> parsed = parseIsoDateTime(trimmed);
  if (!parsed || !parsed->isValid()) return trimmed;
  // The date and the time must both come from the converted value, since the day can change with
  // the zone: 22:30 UTC is 01:30 on the next day at UTC+3.
  const QDateTime local = parsed->toLocalTime();
  return shortDate(local, arabic) + QLatin1Char(' ') + timeOfDay(local, arabic, twentyFourHour);
}

// A status that is not one of the three named here, "open" and unknown ones included, stands at
// stage 1. Case is ignored, so "Resolved" gives 3.
int TicketDetailScreen::lostItemStage(const QString& status) {
  const QString key = status.toLower();
  if (key == QLatin1String("in_progress")) return 2;
  if (key == QLatin1String("resolved")) return 3;
  if (key == QLatin1String("closed")) return 4;
  return 1;
}

QCoro::Task<void> TicketDetailScreen::refresh() {
  QPointer<TicketDetailScreen> self(this);
  // Each call takes a new number, and only the newest may store its result. If load 4 is still
  // waiting when load 5 starts, 4 finds 5 on its return and leaves without a change, whichever
  // reply comes first.
  const quint64 generation = ++m_generation;
  // Must come before render(): emptying the column changes the scroll range, and a follower still
  // connected would move the bar in answer to it.
  stopFollowingConversationEnd();
  m_state = LoadState::pending;
  m_ticket.reset();
  render();
  std::optional<CustomerSupportTicket> loaded;
  try {
    const std::optional<std::int64_t> number = ticketNumber();
    // This and any other failure end in the catch below with nothing loaded, which is what turns
    // the state to failed. The failure card has its own wording and does not show the exception's
    // text.
    if (!number) throw std::runtime_error(text("Invalid ticket id.", "رقم التذكرة غير صحيح.").toStdString());
    if (!m_deps.http) throw std::runtime_error("no service");
    // The repository lives in the coroutine's frame until the reply is in. The client is only
    // borrowed: it has to outlast the request even if the screen is closed meanwhile.
    CustomerSupportRepository repository(*m_deps.http);
    loaded = co_await repository.fetchTicket(*number);
  } catch (...) {
  }
  // The pointer is tested first because m_generation belongs to the screen and cannot be read once
  // it is gone.
  if (!self || generation != m_generation) co_return;
  m_ticket = std::move(loaded);
  m_state = m_ticket ? LoadState::loaded : LoadState::failed;
  if (m_ticket) {
    const QString title = ticketTitleFor(*m_ticket, m_routeId, prefersArabic(this));
    if (m_storedTitle != title) {
      m_storedTitle = title;
      m_title->setText(title);
    }
  }
  render();
}

QCoro::Task<void> TicketDetailScreen::send() {
  const std::optional<std::int64_t> number = ticketNumber();
  const QString message = m_reply->toPlainText().trimmed();
  // There is no wait between this test and the setting of m_sending, so a second click cannot slip
  // in and post the same message twice. A blank message is dropped silently.
  if (!number || message.isEmpty() || m_sending || !m_deps.http) co_return;
  QPointer<TicketDetailScreen> self(this);
  m_sending = true;
  applySending();
  // The exception is kept and handled after the catch, where the screen is first known to be still
  // alive; showing it needs the widget.
  std::exception_ptr failure;
  try {
    CustomerSupportRepository repository(*m_deps.http);
    co_await repository.addMessage(*number, message);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // The box is unlocked before the outcome is looked at, so that after a failure the text is still
  // there and can be sent again.
  m_sending = false;
  applySending();
  if (failure) {
    showKivoSnackBar(this, formatAppError(this, failure));
    co_return;
  }
  // Only a message that went through is cleared. The box was locked during the sending, so nothing
  // typed in the meantime is lost.
  m_reply->clear();
  // During this wait the screen can close, the load can fail or a newer load can take over. The
  // test that follows therefore asks for a live screen and a loaded ticket before it scrolls.
  co_await refresh();
  // The reply is the conversation's last message: in view above the reply box, which the reload
  // hid and showed again, however the page lays the new conversation out.
  if (self && m_state == LoadState::loaded) followConversationEnd();
}

void TicketDetailScreen::followConversationEnd() {
  // Cuts an earlier pair of connections first, so that a second call does not leave two followers
  // on the same bar.
  stopFollowingConversationEnd();
  QScrollBar* bar = m_body->list()->verticalScrollBar();
  // One jump is not enough: the new bubbles may not be laid out yet and the maximum can still
  // grow. The connection below repeats the jump each time the range changes.
  bar->setValue(bar->maximum());
  m_followEnd = connect(bar, &QScrollBar::rangeChanged, this, [bar](int, int maximum) { bar->setValue(maximum); });
  // Qt emits actionTriggered for slider actions but not for setValue(), so the jumps made here do
  // not end the following, while scrolling by the reader does.
  m_followEndUntilScrolled = connect(bar, &QScrollBar::actionTriggered, this, [this] { stopFollowingConversationEnd(); });
}

void TicketDetailScreen::stopFollowingConversationEnd() {
  // Connections that were never made or are already cut are fine here; disconnect() then just
  // returns false.
  disconnect(m_followEnd);
  disconnect(m_followEndUntilScrolled);
}

QWidget* TicketDetailScreen::centred(QWidget* child) {
  auto* holder = new QWidget;
  // Gives the holder nearly the height of the visible area, so the stretches have room to centre
  // the child: a viewport 600 high gives 568. The floor of 0 covers a viewport lower than 32, as
  // it may be before the first layout.
  holder->setMinimumHeight(std::max(0, m_body->list()->viewport()->height() - 32));
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  layout->addWidget(child, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return holder;
}

// Picks one of three pages by state: the spinner, the failure card or the ticket. Each path emits
// contentChanged() once, after its widgets are in the column, so a listener finds the content
// complete.
void TicketDetailScreen::render() {
  clearAccountColumn(m_contentLayout);
  const KivoTheme theme = themeFor(this);
  m_replyRow->setVisible(m_state == LoadState::loaded && m_ticket);
  // The state none, before the first load, looks the same as a running load, so the page does not
  // open blank.
  if (m_state == LoadState::pending || m_state == LoadState::none) {
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary());
    spinner->setObjectName(QStringLiteral("ticketSpinner"));
    m_contentLayout->addWidget(centred(spinner));
    emit contentChanged();
    return;
  }
  if (m_state == LoadState::failed || !m_ticket) {
    auto* card = new GlassCard;
    card->setObjectName(QStringLiteral("ticketLoadError"));
    card->setMaximumWidth(560);
    auto* column = new QVBoxLayout(card->content());
    column->setSpacing(12);
    QLabel* message = ticketPlainLabel(text("Failed to load ticket.", "تعذر تحميل التذكرة."), QStringLiteral("ticketLoadErrorText"));
    message->setAlignment(Qt::AlignCenter);
    setRole(message, KivoRole::mutedText);
    column->addWidget(message);
    auto* retry = new QPushButton(text("Retry", "إعادة المحاولة"));
    retry->setObjectName(QStringLiteral("ticketRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(refresh()); });
    column->addWidget(retry, 0, Qt::AlignCenter);
    m_contentLayout->addWidget(centred(card));
    emit contentChanged();
    return;
  }
  const CustomerSupportTicket& ticket = *m_ticket;
  m_contentLayout->addWidget(summaryCard(ticket));
  // Either sign is enough: the exact category "lost_item", or metadata that names an item under a
  // different category. This test and the fare test below are independent, so one ticket can show
  // both cards.
  const bool lostItem = ticket.category.value_or(QString()) == QLatin1String("lost_item") || lostItemCategory(ticket.metadata);
  if (lostItem) m_contentLayout->addWidget(lostItemCard(ticket));
  if (ticket.metadata && ticket.metadata->is_object() && json::readBoolExactTrue(*ticket.metadata, "fare_dispute")) {
    m_contentLayout->addWidget(fareDisputeCard(ticket));
  }
  if (ticket.messages.empty()) {
    auto* card = new GlassCard;
    card->setObjectName(QStringLiteral("ticketNoMessages"));
    auto* column = new QVBoxLayout(card->content());
    QLabel* empty = ticketPlainLabel(text("No messages yet.", "لا توجد رسائل بعد."));
    setRole(empty, KivoRole::mutedText);
    column->addWidget(empty);
    m_contentLayout->addWidget(card);
  } else {
    const std::optional<std::int64_t> me = myId();
    auto* conversation = new QWidget;
    conversation->setObjectName(QStringLiteral("ticketConversation"));
    auto* bubbles = new QVBoxLayout(conversation);
    bubbles->setContentsMargins(0, 0, 0, 0);
    bubbles->setSpacing(10);
    for (const CustomerSupportMessage& message : ticket.messages) {
      // Without a known user id the comparison is never made and the message counts as someone
      // else's.
      const bool own = me && *me == message.senderId;
      auto* row = new QHBoxLayout;
      QWidget* shown = bubble(ticket, message, own);
      // The stretch goes before an own bubble and after another's, which pushes them to opposite
      // ends. A horizontal layout follows the reading direction, so the sides swap by themselves
      // in Arabic.
      if (own) row->addStretch(1);
      row->addWidget(shown, 0);
      if (!own) row->addStretch(1);
      bubbles->addLayout(row);
    }
    m_contentLayout->addWidget(conversation);
  }
  // Takes up the height left over, so a short ticket stays at the top instead of spreading its
  // cards apart.
  m_contentLayout->addStretch(1);
  emit contentChanged();
}

QWidget* TicketDetailScreen::summaryCard(const CustomerSupportTicket& ticket) {
  const bool ar = prefersArabic(this);
  auto* card = new GlassCard;
  card->setObjectName(QStringLiteral("ticketSummary"));
  auto* column = new QVBoxLayout(card->content());
  column->setSpacing(6);
  QLabel* subject = ticketPlainLabel(inReadingDirection(this, displaySubject(ticket, ar)), QStringLiteral("ticketSubject"));
  subject->setStyleSheet(QStringLiteral("font-weight:900;font-size:16px;"));
  column->addWidget(subject);
  QLabel* status = ticketPlainLabel(supportStatusLine(ticket, ar), QStringLiteral("ticketStatusLine"));
  setRole(status, KivoRole::mutedText);
  column->addWidget(status);
  return card;
}

// The wording is Arabic in both languages, so no language is asked for here. The card shows the
// ride and the reported details first, then the four stages with the ticket's status marked among
// them.
QWidget* TicketDetailScreen::lostItemCard(const CustomerSupportTicket& ticket) {
  const auto [card, column, header] = arabicTicketCard(QStringLiteral("lostItemCard"), QStringLiteral("find_in_page"),
                                                      kLostItemAmber, QStringLiteral("متابعة حالة بلاغ المفقودات"));
  // The hash is joined to the code before latinRun(), so both belong to one run inside the Arabic
  // text.
  if (ticket.rideCode) {
    header->addWidget(ticketChip(QStringLiteral("مشوار ") + latinRun(QLatin1Char('#') + *ticket.rideCode), {}, kChipGreyLight, QColor(0x4B, 0x55, 0x63),
                                 QStringLiteral("lostItemRide")),
                      0, Qt::AlignVCenter);
  }

  const Json* category = lostItemCategory(ticket.metadata);
  const Json* place = lostItemLocation(ticket.metadata);
  const Json* phone = ticketMetaValue(ticket.metadata, "contact_phone");
  // The row of chips is made only if at least one detail is there; otherwise an empty widget would
  // still take up the column's spacing.
  if (category || place || phone) {
    auto* chips = new QWidget;
    auto* flow = new KivoFlowLayout(chips, 8);
    if (category) {
      flow->addWidget(ticketChip(json::toText(*category), QStringLiteral("category"), kLostItemAmberLight, QColor(0x92, 0x40, 0x0E),
                                 QStringLiteral("lostItemChip")));
    }
    if (place) {
      flow->addWidget(ticketChip(QStringLiteral("المكان: ") + json::toText(*place), QStringLiteral("place"), kChipGreyLight,
                                 QColor(0x37, 0x41, 0x51), QStringLiteral("lostItemChip")));
    }
    if (phone) {
      flow->addWidget(ticketChip(QStringLiteral("هاتف: ") + json::toText(*phone), QStringLiteral("phone"), kChipGreyLight,
                                 QColor(0x37, 0x41, 0x51), QStringLiteral("lostItemChip")));
    }
    column->addWidget(chips);
  }
  auto* divider = new QFrame;
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider, KivoColor::divider());
  column->addWidget(divider);

  // One row for each stage that lostItemStage() can return, title first and explanation second;
  // stage n reads row n - 1. A fifth stage would need a row here, a return value there and a new
  // bound in the loop and in both "stage < 4" tests.
  static const char* const kStages[4][2] = {
      {"تم تسجيل البلاغ", "فريق الدعم استلم البلاغ وسيتم المتابعة فوراً"},
      {"جاري التواصل مع الكابتن", "فحص السيارة والتأكد من وجود المفقودات"},
      {"عُثر على المفقودات والتنسيق", "تم تأكيد المقتنيات وتنسيق استلامها"},
      {"تم التسليم بنجاح", "تم تسليم الأمانة للراكب وإغلاق البلاغ"},
  };
  const int current = lostItemStage(ticket.status);
  // Done titles are near-black on the light card; on a dark card they take the theme's text colour.
  const KivoTheme theme = themeFor(this);
  const KivoColor doneInk = KivoColor::byBrightness(KivoColor::fixed(kStageNearBlack), KivoColor::onSurface());
  auto* stages = new QVBoxLayout;
  stages->setSpacing(0);
  for (int stage = 1; stage <= 4; ++stage) {
    // Done includes the current stage. The status "in_progress" gives current 2: stages 1 and 2
    // carry a tick on teal, 2 also has the thicker dark ring and the heaviest title, while 3 and 4
    // show their numbers in grey.
    const bool done = stage <= current;
    const bool isCurrent = stage == current;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("lostItemStage"));
    row->setProperty("stage", stage);
    row->setProperty("done", done);
    row->setProperty("current", isCurrent);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(12);
    auto* marker = new QVBoxLayout;
    marker->setSpacing(0);
    auto* circle = new QLabel;
    circle->setFixedSize(30, 30);
    circle->setAlignment(Qt::AlignCenter);
    setLook(circle, {.role = KivoRole::tintedBox,
                     .tint = KivoColor::fixed(done ? kStageTeal : kStageGreyFill),
                     .ink = KivoColor::fixed(kStageGreyText),
                     .side = KivoColor::fixed(isCurrent ? kStageTealDark : done ? kStageTeal : kStageGreyLine),
                     .shape = {.radius = 14, .weight = 700, .borderWidth = isCurrent ? 2.5 : 1.5}});
    if (done) {
      circle->setPixmap(iconPixmap(QStringLiteral("check"), 18, Qt::white));
    } else {
      circle->setText(QString::number(stage));
    }
    marker->addWidget(circle, 0, Qt::AlignHCenter);
    if (stage < 4) {
      auto* line = new QFrame;
      line->setFixedSize(2, 22);
      // The line belongs to the step from this stage to the next, so it is teal only if the next
      // one has been reached. With current 2, the line under stage 1 is teal and those under 2 and
      // 3 are grey.
      setRole(line, KivoRole::divider, KivoColor::fixed(stage < current ? kStageTeal : kStageGreyLine));
      marker->addWidget(line, 0, Qt::AlignHCenter);
    }
    marker->addStretch(1);
    rowLayout->addLayout(marker);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = ticketPlainLabel(QString::fromUtf8(kStages[stage - 1][0]), QStringLiteral("lostItemStageTitle"));
    setRole(title, KivoRole::tintedText, done ? doneInk : KivoColor::fixed(kStageGreyText), {.weight = isCurrent ? 900 : 600});
    texts->addWidget(title);
    QLabel* subtitle = ticketPlainLabel(QString::fromUtf8(kStages[stage - 1][1]));
    setRole(subtitle, KivoRole::tintedText, KivoColor::fixed(kStageGreyText), KivoShape{.pixelSize = 12});
    texts->addWidget(subtitle);
    if (stage < 4) texts->addStretch(1);
    rowLayout->addLayout(texts, 1);
    stages->addWidget(row);
  }
  column->addLayout(stages);
  return card;
}

QWidget* TicketDetailScreen::fareDisputeCard(const CustomerSupportTicket& ticket) {
  const auto [card, column, header] = arabicTicketCard(QStringLiteral("fareDisputeCard"), QStringLiteral("account_balance_wallet"),
                                                      kFareGreen, QStringLiteral("طلب تسوية واسترداد فرق الأجرة"));
  // The chip reads the status as received: "Resolved" is still under review here.
  const bool handled = ticket.status == QLatin1String("resolved") || ticket.status == QLatin1String("closed");
  // One base colour serves both parts of the chip: a 14% tint as the fill and a darker shade as
  // the ink, green when handled and orange otherwise.
  header->addWidget(ticketChip(handled ? QStringLiteral("تمت المعالجة") : QStringLiteral("قيد المراجعة"), {},
                               withAlpha(handled ? kFareGreen : kFareOrange, 0.14), (handled ? kFareGreen : kFareOrange).darker(130),
                               QStringLiteral("fareDisputeChip")),
                    0, Qt::AlignVCenter);

  // An amount the ticket lacks shows as a dash alone.
  const auto amount = [&ticket](std::string_view key, const QString& sign) {
    // The amounts are shown as the metadata gives them; the difference is read like the other two,
    // not worked out from them. A difference of 25 becomes "+25" with the currency after it.
    const Json* value = ticketMetaValue(ticket.metadata, key);
    return value ? latinRun(sign + json::toText(*value)) + QStringLiteral(" ج.م") : QStringLiteral("-");
  };
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("fareDisputeAmounts"));
  setRole(box, KivoRole::tintedBox, KivoColor::fixed(kChipGreyLight), KivoShape{.radius = 12});
  auto* boxRow = new QHBoxLayout(box);
  boxRow->setContentsMargins(12, 10, 12, 10);
  // The lambda copies the layout pointer, and each cell is added with the same stretch, so the
  // three amounts share the width evenly with the thin separators between them.
  const auto addColumn = [boxRow](const QString& caption, const QString& value, const QColor& ink, bool heavy) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(4);
    QLabel* top = ticketPlainLabel(caption);
    top->setAlignment(Qt::AlignCenter);
    setRole(top, KivoRole::tintedText, KivoColor::fixed(kStageGreyText), KivoShape{.pixelSize = 12});
    cell->addWidget(top);
    QLabel* bottom = ticketPlainLabel(value, QStringLiteral("fareDisputeAmount"));
    bottom->setAlignment(Qt::AlignCenter);
    setRole(bottom, KivoRole::tintedText, KivoColor::fixed(ink), {.weight = heavy ? 900 : 700});
    cell->addWidget(bottom);
    boxRow->addLayout(cell, 1);
  };
  const auto addSeparator = [boxRow] {
    auto* line = new QFrame;
    line->setFixedWidth(1);
    setRole(line, KivoRole::divider, KivoColor::fixed(kStageGreyLine));
    boxRow->addWidget(line);
  };
  addColumn(QStringLiteral("الأجرة الرسمية"), amount("expected_fare", {}), kStageNearBlack, false);
  addSeparator();
  addColumn(QStringLiteral("المبلغ المدفوع"), amount("actual_paid", {}), kFareOrange, false);
  addSeparator();
  addColumn(QStringLiteral("فرق الاسترداد"), amount("difference", QStringLiteral("+")), kFareGreen, true);
  column->addWidget(box);
  QLabel* note = ticketPlainLabel(
      QStringLiteral("سيقوم فريق خدمة العملاء بالتحقق من الأجرة وإيداع فرق المبلغ مباشرة في محفظتك الإلكترونية."));
  setRole(note, KivoRole::tintedText, KivoColor::fixed(kStageGreyText), KivoShape{.pixelSize = 12});
  column->addWidget(note);
  return card;
}

QWidget* TicketDetailScreen::bubble(const CustomerSupportTicket& ticket, const CustomerSupportMessage& message, bool own) {
  const KivoTheme theme = themeFor(this);
  const bool ar = prefersArabic(this);
  auto* frame = new QFrame;
  frame->setObjectName(QStringLiteral("ticketBubble"));
  frame->setProperty("own", own);
  frame->setMaximumWidth(520);
  // The customer's own bubbles take a light tint of the primary colour; the others take the card
  // colour at a strength that depends on the theme's brightness.
  const KivoColor fill = own ? KivoColor::primary().at(0.22)
                             : KivoColor::byBrightness(KivoColor::card().at(0.92), KivoColor::card().at(0.85));
  setLook(frame, {.role = KivoRole::tintedBox, .tint = fill, .side = KivoColor::divider(), .shape = {.radius = 16}});
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(12, 8, 12, 10);
  column->setSpacing(4);
  // The sender's name, which may mix scripts, and the time each keep their own order.
  QString header = dataRun((message.sender ? message.sender->fullName : text("User", "المستخدم")).trimmed());
  const QString time = formatMessageDateTime(message.createdAt, ar, twentyFourHour());
  // The divider is added only together with a time, so a message without one shows the name alone.
  if (!time.isEmpty()) header += QStringLiteral(" | ") + dateRun(time, ar);
  QLabel* top = ticketPlainLabel(inReadingDirection(this, header), QStringLiteral("ticketBubbleHeader"));
  setRole(top, KivoRole::tintedText, KivoColor::onSurface().at(0.6), KivoShape{.pixelSize = 12});
  column->addWidget(top);
  QString body = message.message;
  // Blankness is judged on the trimmed text, but the text shown keeps its spaces and line breaks.
  // A blank message falls back to the ticket's description, and if that is blank too, to the
  // notice.
  if (body.trimmed().isEmpty()) body = ticket.description;
  if (body.trimmed().isEmpty()) body = text("No messages yet.", "لا توجد رسائل بعد.");
  // A message reads as its writer typed it, in the direction of its first letter as the field
  // showed it, at the page's start.
  QLabel* bodyLabel = ticketPlainLabel(body, QStringLiteral("ticketBubbleBody"));
  followReadingDirection(bodyLabel);
  bodyLabel->setStyleSheet(QStringLiteral("font-weight:600;"));
  bodyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(bodyLabel);
  // Word-wrapped labels ask for little width: the bubble takes what its longest line needs.
  QFont bold = bodyLabel->font();
  // The weight is set by hand to match the 600 of the style sheet above; measuring with a lighter
  // font would make the bubble too narrow and wrap its longest line.
  bold.setWeight(QFont::DemiBold);
  int widest = QFontMetrics(top->font()).horizontalAdvance(header);
  // Line breaks typed by the writer start new lines, so each part is measured alone and the
  // longest counts, the header included.
  for (const QString& part : body.split(QLatin1Char('\n'))) widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(part));
  // The 24 is the column's left and right margins of 12 each, and 8 is left as slack. A longest
  // line of 200 gives a width of 232; one of 600 would give 632 and is held at 520, the maximum
  // set above, where the text wraps.
  frame->setMinimumWidth(std::min(520, widest + 24 + 8));
  return frame;
}

}  // namespace kivo
