/*
 * Shows one support ticket with its facts, its messages and a card for answering it or changing
 * its status. reload() fetches the ticket and rebuild() turns the load state into widgets: a
 * spinner, a failure with a retry, or the ticket, reply and message cards. submitReply() and
 * changeStatus() each send one request and then reload, and they share one busy flag so that
 * neither starts while the other runs. The draft text, note switch, selected status and busy flag
 * live in members, because the widgets showing them are made anew by each successful rebuild. Each
 * coroutine checks a QPointer to the page after waiting, before it touches members again.
 */
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_ticket_details_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/text_box_lines.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/screens/delivery_office/tickets/delivery_office_tickets_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace kivo::office {

namespace {

// Used both as the spacing of the fact cards' flow layout and in their width calculation. The two
// must agree, or a pair of half-width cards would no longer fit one row.
constexpr int kTicketMetaGap = 12;

}  // namespace

// From 500 pixels up a card is a fixed 220 wide; below that two cards share the row with one gap.
// A width of 400 gives (400 - 12) / 2 = 194, and 194 + 12 + 194 fills it exactly. An odd remainder
// rounds down, so 399 gives 193 and leaves a pixel over instead of wrapping. Widths under the gap
// would go negative and are held at 0, since the result goes to setFixedWidth().
int officeTicketMetaCardWidth(int availableWidth) {
  if (availableWidth >= 500) return 220;
  return std::max(0, (availableWidth - kTicketMetaGap) / 2);
}

// The width set here fits only the availableWidth passed in. A caller whose row can be resized has
// to set the fixed width again from officeTicketMetaCardWidth(), as ticketCard() does.
QWidget* officeTicketMetaCard(const QString& label, const QString& value, int availableWidth, QWidget* parent, const QString& name) {
  auto* card = new QFrame(parent);
  card->setObjectName(name);
  setRole(card, KivoRole::softBox, KivoColor::softSurface().at(0.32), KivoShape{.radius = 16});
  card->setFixedWidth(officeTicketMetaCardWidth(availableWidth));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(4);
  addOfficeCaptionedValue(column, label, value, card, QStringLiteral("officeTicketMetaLabel"), QStringLiteral("officeTicketMetaValue"));
  return card;
}

// A failed refresh adds a second sentence and leaves the first standing, so the user still reads
// that the message went out and has no reason to send it again.
QString officeTicketSentText(bool note, bool refreshed, bool arabic) {
  QString text = note ? officeText(arabic, "Note added.", "تمت إضافة الملاحظة.") : officeText(arabic, "Reply sent.", "تم إرسال الرد.");
  if (!refreshed) {
    text += QLatin1Char(' ') + officeText(arabic, "The conversation could not be refreshed.", "تعذر تحديث المحادثة.");
  }
  return text;
}

// The id is stored before the body runs, so whatever startOfficeScreen() sets going can already
// read it. Starting from this body also matters for overrides: virtual calls made while the base
// constructor runs would not reach this class.
DeliveryOfficeTicketDetailsScreen::DeliveryOfficeTicketDetailsScreen(QString ticketId, OfficeScreenDeps deps, QWidget* parent)
    : OfficeLoadedScreen(std::move(deps), QStringLiteral("DeliveryOfficeTicketDetailsScreen"), parent), m_ticketId(std::move(ticketId)) {
  startOfficeScreen();
}

DeliveryOfficeTicketDetailsScreen::~DeliveryOfficeTicketDetailsScreen() = default;

void DeliveryOfficeTicketDetailsScreen::snack(const QString& text) { showPlainSnackBar(this, text, std::chrono::seconds(4), time()); }

DashboardPage::Options DeliveryOfficeTicketDetailsScreen::frameOptions() const {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  const QString number = QStringLiteral("#") + m_ticketId;
  // In Arabic the number goes through latinRun() because it stands inside right-to-left text; the
  // English title needs no such wrapping.
  options.title = arabic ? QStringLiteral("الشكوى ") + latinRun(number) : QStringLiteral("Ticket ") + number;
  options.maxWidth = 1160;
  return options;
}

// The failure is kept in a variable so that the page state can be settled first and the exception
// still reach the caller. An answer overtaken by a newer load changes nothing on the page, but its
// failure is rethrown all the same.
QCoro::Task<void> DeliveryOfficeTicketDetailsScreen::reload() {
  QPointer<DeliveryOfficeTicketDetailsScreen> self(this);
  const quint64 load = beginOfficeLoad();
  std::optional<CustomerServiceTicket> ticket;
  std::exception_ptr failure;
  try {
    DeliveryOfficeRepository repository(officeHttp());
    ticket = co_await repository.fetchTicket(m_ticketId);
  } catch (...) {
    failure = std::current_exception();
  }
  // The order of the tests matters: isLatestOfficeLoad() is a member call and may run only once
  // the page is known to exist.
  if (self && isLatestOfficeLoad(load)) {
    if (ticket) {
      // A blank status counts as "in_progress" for the selection, while the ticket itself keeps
      // its blank code. Both status members are set before finishOfficeLoad(), so a reply card
      // built afterwards selects the fresh status. A failed load skips this block and leaves the
      // earlier ticket and statuses in place.
      const QString code = ticket->statusCode.trimmed();
      m_loadedStatus = code.isEmpty() ? QStringLiteral("in_progress") : code;
      m_selectedStatus = m_loadedStatus;
      m_ticket = std::move(ticket);
    }
    finishOfficeLoad(failure);
  }
  if (failure) std::rethrow_exception(failure);
}

// Sends the trimmed text with the selected status, as an internal note or as a reply. Blank text,
// a request under way or a missing HTTP client ends it silently. When sending fails the draft and
// the switch stay as they are, so the user can press the button again.
QCoro::Task<void> DeliveryOfficeTicketDetailsScreen::submitReply() {
  const QString message = m_replyText.trimmed();
  if (message.isEmpty() || m_busy || !m_deps.http) co_return;
  QPointer<DeliveryOfficeTicketDetailsScreen> self(this);
  const bool arabic = officeArabic(this);
  setBusy(true);
  // Copied before the first wait: the switch is turned off after sending, yet the closing message
  // still has to say whether a note or a reply went out.
  const bool note = m_internalNote;
  bool sent = false;
  try {
    DeliveryOfficeRepository repository(*m_deps.http);
    if (note) {
      co_await repository.addInternalNote(m_ticketId, message, m_selectedStatus);
    } else {
      co_await repository.replyToTicket(m_ticketId, message, m_selectedStatus);
    }
    sent = true;
  } catch (...) {
  }
  if (!self) co_return;
  if (!sent) {
    snack(officeText(arabic, "Could not send reply now.", "تعذر إرسال الرد الآن."));
    setBusy(false);
    co_return;
  }
  // Stored: nothing is left to send twice, whatever the reload after it brings.
  m_replyText.clear();
  if (m_replyBox) m_replyBox->clear();
  // The switch falls back to a public reply after each message, so a note has to be chosen anew
  // each time.
  setInternalNote(false);
  bool refreshed = true;
  try {
    co_await reload();
  } catch (...) {
    refreshed = false;  // the page shows the load's failure with its Retry
  }
  if (!self) co_return;
  snack(officeTicketSentText(note, refreshed, arabic));
  // Released only after the reload. A reply card built during it takes m_busy over, so its new
  // button and status box stay disabled until this line.
  setBusy(false);
}

// The code is taken by value because the coroutine outlives the call, and the caller passes a
// temporary string. The new status is selected at once, before the service has answered.
QCoro::Task<void> DeliveryOfficeTicketDetailsScreen::changeStatus(QString code) {
  if (m_busy || code == m_selectedStatus || !m_deps.http) {
    // The combo box has already moved to the user's choice by now, so a refused change must put it
    // back to m_selectedStatus.
    showSelectedStatus();
    co_return;
  }
  QPointer<DeliveryOfficeTicketDetailsScreen> self(this);
  const bool arabic = officeArabic(this);
  setBusy(true);
  m_selectedStatus = code;
  showSelectedStatus();
  std::exception_ptr failure;
  try {
    DeliveryOfficeRepository repository(*m_deps.http);
    co_await repository.updateTicketStatus(m_ticketId, code);
    if (self) co_await reload();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    snack(officeErrorText(failure, arabic));
    // The next reply must not carry a status the service did not take.
    m_selectedStatus = m_loadedStatus;
    showSelectedStatus();
  }
  setBusy(false);
}

// The flag is stored even when no reply card exists yet; replyCard() applies it to the controls it
// creates.
void DeliveryOfficeTicketDetailsScreen::setBusy(bool busy) {
  m_busy = busy;
  if (m_sendButton) m_sendButton->setEnabled(!busy);
  if (m_statusBox) m_statusBox->setEnabled(!busy);
}

// Keeps the member, the switch and the button caption in step, whether the change comes from the
// user or from code. setChecked() fires toggled, which calls this method again; that inner call
// finds the switch already matching and goes no further.
void DeliveryOfficeTicketDetailsScreen::setInternalNote(bool on) {
  m_internalNote = on;
  if (m_internalSwitch && m_internalSwitch->isChecked() != on) m_internalSwitch->setChecked(on);
  if (m_sendButton) {
    const bool arabic = officeArabic(this);
    m_sendButton->setText(on ? officeText(arabic, "Add note", "إضافة ملاحظة") : officeText(arabic, "Send reply", "إرسال الرد"));
  }
}

void DeliveryOfficeTicketDetailsScreen::showSelectedStatus() {
  if (!m_statusBox) return;
  // A code outside the four stays selected with no choice shown.
  m_statusBox->setCurrentIndex(m_statusBox->findData(m_selectedStatus));
}

// ---- View --------------------------------------------------------------------------------------------

void DeliveryOfficeTicketDetailsScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearDashboardColumn(m_column);
  // A load that succeeded without a ticket also shows the spinner, so that state never reaches the
  // branch that dereferences m_ticket.
  if (m_state == LoadState::running || (m_state == LoadState::succeeded && !m_ticket)) {
    addOfficeSpinner(QStringLiteral("officeTicketSpinner"));
  } else if (m_state == LoadState::failed) {
    addOfficeLoadFailure(officeText(arabic, "Could not load ticket", "تعذر تحميل الشكوى"), QStringLiteral("officeTicketFailed"),
                         QStringLiteral("officeTicketRetry"));
  } else {
    m_column->addWidget(ticketCard(*m_ticket, m_body));
    m_column->addWidget(replyCard(m_body));
    for (const CustomerServiceTicketMessage& message : m_ticket->messages) m_column->addWidget(messageCard(message, m_body));
  }
  // The stretch takes up spare height below, which keeps the cards at the top of the page.
  m_column->addStretch(1);
  emit rebuilt();
}

QWidget* DeliveryOfficeTicketDetailsScreen::ticketCard(const CustomerServiceTicket& ticket, QWidget* parent) {
  const bool arabic = officeArabic(this);
  const auto latin = [arabic](const QString& text) { return arabic ? latinRun(text) : text; };
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(16, 16, 16, 16);
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("officeTicketCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  QLabel* title = officeLabel(officeTicketTitle(ticket), KivoRole::strongText, card, 800, 20);
  title->setObjectName(QStringLiteral("officeTicketTitle"));
  title->setAlignment(readingStart(this, Qt::AlignVCenter));
  titleRow->addWidget(title, 1);
  titleRow->addWidget(officeTicketStatusBadge(ticket.statusCode, arabic, card), 0, Qt::AlignTop);
  column->addLayout(titleRow);

  auto* facts = new QWidget(card);
  facts->setObjectName(QStringLiteral("officeTicketFacts"));
  auto* flow = new KivoFlowLayout(facts, kTicketMetaGap);
  flow->setContentsMargins(0, 0, 0, 0);
  const QString order = ticket.orderId ? QStringLiteral("#") + *ticket.orderId : QStringLiteral("-");
  // Only a starting width, since facts has not been laid out yet. The callback given to
  // followOfficeWidth() below sets the cards again from the width it is told.
  const int width = facts->width();
  QList<QWidget*> cards{
      officeTicketMetaCard(officeText(arabic, "Customer", "العميل"), ticket.customer, width, facts, QStringLiteral("officeTicketCustomer")),
      officeTicketMetaCard(officeText(arabic, "Order", "رقم الطلب"), latin(order), width, facts, QStringLiteral("officeTicketOrder")),
      officeTicketMetaCard(officeText(arabic, "Priority", "الأولوية"), ticket.priority, width, facts, QStringLiteral("officeTicketPriority")),
      officeTicketMetaCard(officeText(arabic, "Updated", "آخر تحديث"), latin(ticket.updatedAt), width, facts,
                           QStringLiteral("officeTicketUpdated")),
  };
  for (QWidget* fact : cards) flow->addWidget(fact);
  // The list is captured by value because the callback outlives this function. The cards are
  // children of facts and are deleted with it.
  followOfficeWidth(facts, [cards](int available) {
    for (QWidget* fact : cards) fact->setFixedWidth(officeTicketMetaCardWidth(available));
  });
  column->addWidget(facts);

  if (!ticket.description.trimmed().isEmpty()) {
    QLabel* description = officeLabel(ticket.description, KivoRole::bodyText, card, std::nullopt, 16);
    description->setObjectName(QStringLiteral("officeTicketDescription"));
    description->setAlignment(readingStart(this, Qt::AlignTop));
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(description);
  }
  if (ticket.orderId && !ticket.orderId->trimmed().isEmpty()) {
    // Copied out of the ticket because the click comes later, when a reload may have replaced the
    // ticket this reference points into.
    const QString orderId = *ticket.orderId;
    QPushButton* open = officeButton(officeText(arabic, "Open order", "عرض الأوردر"), QStringLiteral("receipt_long"),
                                     KivoRole::filledButton, std::nullopt, QStringLiteral("officeTicketOpenOrder"), card);
    QPointer<DeliveryOfficeTicketDetailsScreen> self(this);
    connect(open, &QPushButton::clicked, this, [self, orderId] {
      if (!self) return;
      if (ScreenNavigator* navigator = ScreenNavigator::of(self)) {
        // Percent-encoding keeps the id within one path segment: "A/7" becomes "A%2F7" and not two
        // segments. The encoded bytes are plain ASCII, so fromLatin1() loses nothing.
        navigator->push(QStringLiteral("/delivery-office/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(orderId)));
      }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(open);
    row->addStretch(1);
    column->addLayout(row);
  }
  return card;
}

// Builds fresh controls and fills them from the members, so a rebuild loses neither a half-written
// reply nor the chosen status or note switch. Each value is put in before its signal is connected,
// so that restoring it does not look like user input.
QWidget* DeliveryOfficeTicketDetailsScreen::replyCard(QWidget* parent) {
  const bool arabic = officeArabic(this);
  QPointer<DeliveryOfficeTicketDetailsScreen> self(this);
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(16, 16, 16, 16);
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("officeTicketReplyCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  const QString caption = officeText(arabic, "Status", "الحالة");
  QLabel* statusCaption = officeLabel(caption, KivoRole::mutedText, card, 700, 12);
  statusCaption->setAlignment(readingStart(this, Qt::AlignTop));
  column->addWidget(statusCaption);
  auto* status = new QComboBox(card);
  status->setObjectName(QStringLiteral("officeTicketStatus"));
  status->setAccessibleName(caption);
  // The label is what the user sees; the code travels as item data, which showSelectedStatus()
  // searches and changeStatus() receives.
  for (const OfficeTicketStatus& entry : deliveryOfficeTicketStatuses(arabic)) status->addItem(entry.label, entry.code);
  statusCaption->setBuddy(status);
  m_statusBox = status;
  showSelectedStatus();
  // activated fires only when the user picks an entry, not on setCurrentIndex(), so showing a
  // status from code never sends a status change.
  connect(status, &QComboBox::activated, this, [self, status](int index) {
    if (self) runDetached(self->changeStatus(status->itemData(index).toString()));
  });
  column->addWidget(status);

  auto* reply = new QPlainTextEdit(card);
  reply->setObjectName(QStringLiteral("officeTicketReply"));
  reply->setPlaceholderText(officeText(arabic, "Write reply", "اكتب الرد"));
  reply->setTabChangesFocus(true);
  reply->setPlainText(m_replyText);
  m_replyBox = reply;
  // Copies each edit to the member, since submitReply() reads m_replyText and not the box.
  connect(reply, &QPlainTextEdit::textChanged, this, [self, reply] {
    if (!self) return;
    self->m_replyText = reply->toPlainText();
  });
  // Four lines of either script high from the start, as the theme styles the box, so the first
  // keys move nothing below it; it grows with the text up to seven.
  setTextBoxLines(reply, 4, 7, TextBoxStart::eitherScript);
  column->addWidget(reply);

  auto* internal = new QCheckBox(officeText(arabic, "Internal note", "ملاحظة داخلية"), card);
  internal->setObjectName(QStringLiteral("officeTicketInternal"));
  setRole(internal, KivoRole::switchToggle);
  // Set before toggled is connected, because the handler also writes the caption of m_sendButton,
  // which is assigned only further down.
  internal->setChecked(m_internalNote);
  m_internalSwitch = internal;
  connect(internal, &QCheckBox::toggled, this, [self](bool on) {
    if (self) self->setInternalNote(on);
  });
  column->addWidget(internal);

  // Created without a caption; the setInternalNote() call below writes "Send reply" or "Add note"
  // to match the switch.
  QPushButton* send = officeButton(QString(), QStringLiteral("send"), KivoRole::filledButton, std::nullopt,
                                   QStringLiteral("officeTicketSend"), card);
  m_sendButton = send;
  setInternalNote(m_internalNote);
  // Applied again because a reload inside submitReply() or changeStatus() can build this card
  // while the request is still marked as running.
  setBusy(m_busy);
  connect(send, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->submitReply());
  });
  auto* row = new QHBoxLayout;
  row->addWidget(send);
  row->addStretch(1);
  column->addLayout(row);
  return card;
}

QWidget* DeliveryOfficeTicketDetailsScreen::messageCard(const CustomerServiceTicketMessage& message, QWidget* parent) {
  const bool arabic = officeArabic(this);
  GlassCard::Options options;
  options.borderRadius = 24;
  options.padding = QMargins(16, 14, 16, 14);
  auto* card = new GlassCard(options, parent);
  card->setObjectName(QStringLiteral("officeTicketMessage"));
  // Marks the card itself as internal, so that the difference can be read from the widget without
  // looking for the tag label.
  card->setProperty("internal", message.isInternal);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  // The sender's name is preferred; when it is empty or only spaces, the sender field stands in.
  const QString sender = message.senderName.trimmed().isEmpty() ? message.sender : message.senderName;
  QLabel* name = officeLabel(inReadingDirection(this, sender), KivoRole::strongText, card, 700);
  name->setObjectName(QStringLiteral("officeTicketMessageSender"));
  name->setAlignment(readingStart(this, Qt::AlignVCenter));
  head->addWidget(name);
  if (message.isInternal) {
    auto* tag = new QLabel(officeText(arabic, "Internal", "داخلي"), card);
    tag->setObjectName(QStringLiteral("officeTicketMessageInternal"));
    tag->setAlignment(Qt::AlignCenter);
    const KivoColor amber = KivoColor::fixed(kOfficeAmber);
    setLook(tag, {.role = KivoRole::pill, .tint = amber, .shape = KivoShape{.radius = 11, .padding = QMargins(10, 3, 10, 3), .weight = 900, .pixelSize = 12}});
    // Maximum stops the pill from growing past its text, and the stretch added after it takes the
    // rest of the row.
    tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    head->addWidget(tag, 0, Qt::AlignVCenter);
  }
  head->addStretch(1);
  column->addLayout(head);
  // A message reads as its writer typed it, in the direction of its first letter as the field
  // showed it, at the page's start.
  QLabel* text = officeLabel(message.message, KivoRole::bodyText, card);
  text->setObjectName(QStringLiteral("officeTicketMessageText"));
  text->setAlignment(readingStart(this, Qt::AlignTop));
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(text);
  QLabel* at = officeLabel(dateRun(message.createdAt, arabic), KivoRole::mutedText, card, 700, 12);
  at->setObjectName(QStringLiteral("officeTicketMessageTime"));
  at->setAlignment(readingStart(this, Qt::AlignTop));
  column->addWidget(at);
  return card;
}

}  // namespace kivo::office
