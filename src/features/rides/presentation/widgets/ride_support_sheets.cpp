/*
 * Builds two sheets in which a customer turns one ride into a support ticket: a complaint and a
 * lost-item report. The widgets' handlers write what is entered into m_input, and refresh() shows
 * whatever depends on that state, so tickets are made from the input struct and not from the
 * widgets. The send button works out a problem text and a ticket from m_input and hands both to
 * the base class's file(), which shows the problem or sends the ticket through the supplied
 * sender. finished() is emitted after a successful send and also when the sheet is closed without
 * one, and createdTicket() tells the two apart.
 */
#include "features/rides/presentation/widgets/ride_support_sheets.h"

#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/text_box_lines.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/presentation/ride_failure_text.h"
#include "features/rides/presentation/widgets/ride_ui_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

QLabel* rideSheetFieldLabel(const QString& text) {
  return ridesScreenLabel(text, KivoRole::strongText, {.weight = 600, .pixelSize = 12});
}

QPlainTextEdit* rideSheetTextArea(const QString& name, int lines) {
  auto* area = new QPlainTextEdit;
  area->setObjectName(name);
  // Tab moves on to the next control; by default a QPlainTextEdit would insert a tab character and
  // hold the keyboard focus.
  area->setTabChangesFocus(true);
  setTextBoxLines(area, lines, lines);
  return area;
}

// The sheet's header: an icon badge, the title (and a line under it) and the close button.
QHBoxLayout* rideSheetHeader(const QString& icon, const KivoColor& tint, const QString& title, const QString& subtitle,
                             const QString& closeName, bool arabic, std::function<void()> onClose, QToolButton** close) {
  // The close button is handed back through `close`, which must not be null, so that the caller
  // can put it among the controls disabled during sending. The row and its widgets have no parent
  // yet: they get one when the caller adds the row to a layout that already belongs to a widget.
  auto* row = new QHBoxLayout;
  auto* badge = ridesTintedBox(tint, QString(), 0.16, 12);
  badge->setFixedSize(44, 44);
  auto* badgeLayout = new QVBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  badgeLayout->addWidget(new KivoIconLabel(icon, 24, tint), 0, Qt::AlignCenter);
  row->addWidget(badge);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(ridesScreenLabel(title, KivoRole::strongText, {.weight = 800, .pixelSize = 16}));
  // An empty subtitle creates no label at all, so the title stands alone beside the badge and no
  // subtitle object can be found by name.
  if (!subtitle.isEmpty()) {
    auto* line = ridesScreenLabel(subtitle, KivoRole::mutedText, {.pixelSize = 12});
    // The name is built from the close button's: "rideLostItemClose" gives
    // "rideLostItemCloseSubtitle".
    line->setObjectName(closeName + QStringLiteral("Subtitle"));
    texts->addWidget(line);
  }
  row->addLayout(texts, 1);
  *close = ridesScreenIconButton(QStringLiteral("close"), arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"), closeName,
                                 std::move(onClose), KivoColor::mutedText());
  row->addWidget(*close);
  return row;
}

// What filing a ticket came to: its id, or the failure's text.
struct RideTicketOutcome {
  // Set on success and empty on failure; file() decides by this field, so `error` has a meaning
  // only while it is empty.
  std::optional<std::int64_t> id;
  QString error;
};

// The sender and the ticket are taken by value, so the coroutine's frame owns its own copies and a
// sheet destroyed during the wait does not take them away. A failure does not leave here as an
// exception but as text in the outcome, which lets file() reset its state on one path.
QCoro::Task<RideTicketOutcome> rideSheetFileTicket(RideTicketSender send, NewSupportTicket ticket) {
  RideTicketOutcome outcome;
  try {
    // An empty sender is turned into an ordinary failure here, inside the try, so it reaches the
    // customer as a message like a failed request does.
    if (!send) throw std::runtime_error("No connection to the service");
    const CustomerSupportTicket created = co_await send(ticket);
    outcome.id = created.id;
  } catch (...) {
    outcome.error = rideFailureText(std::current_exception());
  }
  co_return outcome;
}

}  // namespace

// An empty `send` is accepted here; it comes to light as an error message when a ticket is filed.
RideTicketSheet::RideTicketSheet(bool arabic, RideTicketSender send, QWidget* parent)
    : QWidget(parent), m_arabic(arabic), m_send(std::move(send)) {}

// Runs one attempt from click to result. With a problem nothing is sent and the text is shown;
// otherwise the sheet goes busy, waits, then either shows the failure with the input kept or
// records the id and finishes.
QCoro::Task<> RideTicketSheet::file(std::optional<QString> problem, NewSupportTicket ticket) {
  // A second call during a send is dropped before it touches any state, so it can neither file a
  // duplicate nor replace the message.
  if (m_submitting) co_return;
  // Taken before the wait because the sheet may be deleted while the request runs; the pointer
  // then turns null, whereas `this` would dangle.
  QPointer<RideTicketSheet> self(this);
  if (problem) {
    m_error = problem;
    refresh();
    co_return;
  }
  m_submitting = true;
  // The message of an earlier attempt goes away when a new one starts; until then it stays up,
  // even while the customer edits the fields.
  m_error.reset();
  refresh();
  const RideTicketOutcome outcome = co_await rideSheetFileTicket(m_send, ticket);
  // No member may be touched before this check. Leaving here does not cancel the request, which
  // has already run to its end.
  if (!self) co_return;
  // Cleared for both results before the next refresh(), since refresh() enables the controls from
  // this flag; left set, it would lock the sheet and turn away a retry.
  m_submitting = false;
  if (!outcome.id) {
    m_error = outcome.error;
    refresh();
    co_return;
  }
  // Stored before finished() is emitted, so a slot can read createdTicket(). The signal comes last
  // because a slot may dispose of the sheet, and nothing here uses a member after it.
  m_created = outcome.id;
  refresh();
  emit finished();
}

// ---- Complaint ---------------------------------------------------------------------------------

RideComplaintSheet::RideComplaintSheet(const Json& ride, bool arabic, RideTicketSender send, QWidget* parent)
    : RideTicketSheet(arabic, std::move(send), parent), m_ride(ride) {
  setObjectName(QStringLiteral("rideComplaintSheet"));
  // The language is chosen once, while the sheet is built; showing the texts in the other language
  // takes a new sheet.
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  // The input is filled before the widgets exist, so they can start from it and an untouched form
  // already carries a subject and details drawn from the ride.
  m_input.subject = rideComplaintSubject(ride, arabic);
  m_input.details = rideComplaintSummary(ride);
  m_expectedFare = rideExpectedFare(ride);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 6, 20, 18);
  column->setSpacing(10);
  QToolButton* close = nullptr;
  column->addLayout(rideSheetHeader(QStringLiteral("support_agent"), kRidesOrange,
                                    pick("Submit Ride Complaint / Follow-up", "تقديم شكوى أو متابعة مشوار"), QString(),
                                    QStringLiteral("rideComplaintClose"), arabic, [this] { emit finished(); }, &close));
  m_controls << close;

  auto* categories = new KivoFlowLayout(nullptr, 8);
  const QStringList names = rideComplaintCategories(arabic);
  for (int i = 0; i < names.size(); ++i) {
    const QString category = names[i];
    // The chips act as shortcuts and keep no selected look: a click replaces the subject,
    // including one typed by hand, and the customer can still edit the result.
    auto* chip = ridesScreenButton(category, KivoRole::chip, QStringLiteral("rideComplaintCategory") + QString::number(i),
                                   [this, category, i] {
                                     m_input.subject = rideComplaintCategorySubject(m_ride, category);
                                     m_subject->setText(m_input.subject);
                                     // The first category also opens the fare dispute. The others
                                     // leave the flag alone, so going from chip 0 to chip 2
                                     // changes the subject but keeps the dispute on until its box
                                     // is unticked.
                                     if (i == 0) m_input.fareDispute = true;
                                     refresh();
                                   },
                                   kRidesOrange);
    categories->addWidget(chip);
    m_controls << chip;
  }
  column->addLayout(categories);

  column->addWidget(rideSheetFieldLabel(pick("Subject *", "عنوان الشكوى *")));
  // The text is given before the signal is connected, so the prefill does not run the handler.
  // Later changes, from typing or from a chip, pass through it into m_input.
  m_subject = new QLineEdit(m_input.subject);
  m_subject->setObjectName(QStringLiteral("rideComplaintSubject"));
  connect(m_subject, &QLineEdit::textChanged, this, [this](const QString& text) { m_input.subject = text; });
  column->addWidget(m_subject);
  column->addWidget(rideSheetFieldLabel(pick("Complaint Details *", "تفاصيل المشكلة *")));
  m_details = rideSheetTextArea(QStringLiteral("rideComplaintDetails"), 4);
  m_details->setPlainText(m_input.details);
  connect(m_details, &QPlainTextEdit::textChanged, this, [this] { m_input.details = m_details->toPlainText(); });
  column->addWidget(m_details);
  column->addWidget(rideSheetFieldLabel(pick("Priority", "الأهمية")));
  m_priority = new QComboBox;
  m_priority->setObjectName(QStringLiteral("rideComplaintPriority"));
  m_priority->addItem(pick("Normal", "عادية"), QStringLiteral("normal"));
  m_priority->addItem(pick("High", "عالية"), QStringLiteral("high"));
  m_priority->addItem(pick("Urgent", "عاجلة"), QStringLiteral("urgent"));
  // Connected after the items are added: adding the first one moves the index from -1 to 0, and
  // that change goes unheard. m_input.priority therefore keeps its initial value until the
  // customer picks a different entry.
  connect(m_priority, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_input.priority = m_priority->itemData(index).toString(); });
  column->addWidget(m_priority);

  auto* disputeBox = new QFrame;
  disputeBox->setObjectName(QStringLiteral("rideComplaintDisputeBox"));
  m_disputeBox = disputeBox;
  auto* disputeColumn = new QVBoxLayout(disputeBox);
  m_dispute = new QCheckBox(pick("Dispute Fare / Request Refund Difference", "المطالبة باسترداد فرق أجرة / مشكلة فكة"));
  m_dispute->setObjectName(QStringLiteral("rideComplaintDispute"));
  // Turning the dispute off hides the amount field but does not clear it, so turning it on again
  // brings back the amount typed before.
  connect(m_dispute, &QCheckBox::toggled, this, [this](bool on) {
    m_input.fareDispute = on;
    refresh();
  });
  disputeColumn->addWidget(m_dispute);
  m_disputeFields = new QWidget;
  auto* fields = new QHBoxLayout(m_disputeFields);
  fields->setContentsMargins(0, 0, 0, 0);
  auto* expected = new QVBoxLayout;
  expected->addWidget(ridesScreenLabel(pick("Expected Fare", "الأجرة المقدرة"), KivoRole::mutedText, {.pixelSize = 12}));
  // The expected fare is read from the ride once and shown as a plain label; the customer can
  // enter just the paid side of the comparison.
  auto* expectedValue = ridesScreenLabel(moneyRun(formatFixedDecimals(m_expectedFare, 1) + QStringLiteral(" ج.م"), arabic),
                                         KivoRole::strongText, {.weight = 800});
  expectedValue->setObjectName(QStringLiteral("rideComplaintExpectedFare"));
  expected->addWidget(expectedValue);
  fields->addLayout(expected, 1);
  auto* paid = new QVBoxLayout;
  paid->addWidget(ridesScreenLabel(pick("Actual Paid *", "المبلغ المدفوع *"), KivoRole::mutedText, {.pixelSize = 12}));
  auto* paidRow = new QHBoxLayout;
  m_actualPaid = new QLineEdit;
  m_actualPaid->setObjectName(QStringLiteral("rideComplaintActualPaid"));
  m_actualPaid->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Unlike the subject and details, this text has a visible result, the refund line, so each
  // change needs a refresh().
  connect(m_actualPaid, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_input.actualPaid = text;
    refresh();
  });
  paidRow->addWidget(m_actualPaid, 1);
  paidRow->addWidget(ridesScreenLabel(QStringLiteral("ج.م"), KivoRole::mutedText));
  paid->addLayout(paidRow);
  fields->addLayout(paid, 1);
  disputeColumn->addWidget(m_disputeFields);
  m_refund = ridesTintedLabel(QString(), kRidesGreen, {.weight = 700});
  m_refund->setObjectName(QStringLiteral("rideComplaintRefund"));
  disputeColumn->addWidget(m_refund);
  column->addWidget(disputeBox);
  m_controls << m_dispute << m_actualPaid;

  // Without a captain on the ride the block box is not created: m_blockBox and m_block stay null,
  // and m_input.blockCaptain is never set by this sheet.
  if (rideHasCaptain(ride)) {
    auto* blockBox = new QFrame;
    blockBox->setObjectName(QStringLiteral("rideComplaintBlockBox"));
    m_blockBox = blockBox;
    auto* blockColumn = new QVBoxLayout(blockBox);
    m_block = new QCheckBox(pick("Do not assign this captain to my future rides", "عدم ترشيح هذا الكابتن لي في أي رحلات قادمة"));
    m_block->setObjectName(QStringLiteral("rideComplaintBlock"));
    connect(m_block, &QCheckBox::toggled, this, [this](bool on) {
      m_input.blockCaptain = on;
      refresh();
    });
    blockColumn->addWidget(m_block);
    blockColumn->addWidget(ridesScreenLabel(pick("This captain will be excluded from all your future dispatch requests",
                                                 "سيتم استبعاد هذا الكابتن تلقائياً ولن يتم إسناد أي مشوار مستقبلي له معك"),
                                            KivoRole::mutedText, {.pixelSize = 11}));
    column->addWidget(blockBox);
    m_controls << m_block;
  }

  m_errorLabel = ridesScreenLabel(QString(), KivoRole::errorText);
  m_errorLabel->setObjectName(QStringLiteral("rideComplaintError"));
  column->addWidget(m_errorLabel);
  auto* buttons = new QHBoxLayout;
  auto* all = ridesScreenButton(pick("All Tickets", "كل شكاويّ"), KivoRole::outlinedButton, QStringLiteral("rideComplaintAllTickets"),
                                [this] {
                                  // Set before finished() so that a slot can read
                                  // wantsTicketList(). No ticket is filed on this path, and what
                                  // was typed is not sent.
                                  m_ticketList = true;
                                  emit finished();
                                });
  buttons->addWidget(all, 1);
  m_sendButton = ridesScreenButton(pick("Submit Complaint", "إرسال الشكوى"), KivoRole::filledButton,
                                   QStringLiteral("rideComplaintSubmit"),
                                   [this] {
                                     // Both values are computed at the moment of the click from
                                     // the same m_input. The ticket is built even when there is a
                                     // problem; file() then ignores it.
                                     const std::optional<QString> problem = rideComplaintProblem(m_input, m_arabic);
                                     const NewSupportTicket ticket = rideComplaintTicket(m_ride, m_input);
                                     // A click handler cannot await, so the coroutine is started
                                     // on its own, and its result shows up through refresh() and
                                     // finished().
                                     runDetached(file(problem, ticket));
                                   },
                                   kRidesOrange);
  m_sendButton->setIcon(iconFor(QStringLiteral("send"), 18, Qt::white));
  m_sendSpinner = new KivoButtonSpinner(m_sendButton, 18, Qt::white);
  buttons->addWidget(m_sendButton, 2);
  column->addLayout(buttons);
  // The widgets that take part in a send must be in this list, since refresh() disables just what
  // it holds. A control added to the sheet but not here would stay usable while a ticket is on its
  // way.
  m_controls << m_subject << m_details << m_priority << all << m_sendButton;
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The frame puts `body` under the sheet, which makes the sheet the owner of all the widgets
  // above.
  layout->addWidget(ridesSheetFrame(body, QStringLiteral("rideComplaintScroll")));
  // Must stay last. It uses nearly all the members set above, and it may call setVisible(true),
  // which on a widget without a parent would open a separate window.
  refresh();
}

// Repaints from m_input, m_error and m_submitting and changes none of them, so any handler may
// call it at any time once the constructor has built the widgets.
void RideComplaintSheet::refresh() {
  const bool dispute = m_input.fareDispute;
  if (m_dispute->isChecked() != dispute) {
    // The tick has to follow when a chip turned the dispute on. With signals blocked, setting it
    // does not run the toggled handler, which would call refresh() again from inside this one.
    QSignalBlocker block(m_dispute);
    m_dispute->setChecked(dispute);
  }
  setRole(m_disputeBox, KivoRole::tintedBox, dispute ? kRidesGreen.at(0.10) : KivoColor::softSurface(), {.radius = 12});
  m_disputeFields->setVisible(dispute);
  // Paid minus expected: 55 paid against 40 expected gives 15, shown as 15.0. An amount that does
  // not parse counts as 0, which against the same fare gives -40 and keeps the line hidden.
  const double difference = rideActualPaid(m_input.actualPaid).value_or(0) - m_expectedFare;
  // Zero is left out too, so paying exactly the expected fare shows no refund line. The text below
  // is still set while the label is hidden, where a negative number does not matter.
  m_refund->setVisible(dispute && difference > 0);
  m_refund->setText(m_arabic ? QStringLiteral("المبلغ المطلوب إيداعه بمحفظتك: ") + latinRun(formatFixedDecimals(difference, 1)) + QStringLiteral(" ج.م")
                             : QStringLiteral("Refund difference: ") + formatFixedDecimals(difference, 1) + QStringLiteral(" EGP"));
  // Null for a ride without a captain.
  if (m_blockBox) {
    setRole(m_blockBox, KivoRole::tintedBox, m_input.blockCaptain ? kRidesRed.at(0.10) : KivoColor::softSurface(), {.radius = 12});
  }
  m_errorLabel->setText(m_error.value_or(QString()));
  // Visibility follows whether a message exists and not its length, so without an error the label
  // takes no room in the column.
  m_errorLabel->setVisible(m_error.has_value());
  // The close button is in this list as well, so the sheet cannot be closed with it in the middle
  // of a send.
  for (QWidget* control : m_controls) control->setEnabled(!m_submitting);
  m_sendSpinner->setRunning(m_submitting, iconFor(QStringLiteral("send"), 18, Qt::white));
}


// ---- Lost item ---------------------------------------------------------------------------------

RideLostItemSheet::RideLostItemSheet(const Json& ride, bool arabic, RideTicketSender send, QWidget* parent)
    : RideTicketSheet(arabic, std::move(send), parent), m_facts(rideLostItemFacts(ride)), m_types(rideLostItemTypes(arabic)) {
  setObjectName(QStringLiteral("rideLostItemSheet"));
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  const QStringList locations = rideLostItemLocations(arabic);
  // front() needs at least one type and one location. The location has to be set by hand because
  // the combo box below selects its first entry before its signal is connected, so that choice
  // would never reach m_input.
  m_input.itemType = m_types.front();
  m_input.location = locations.front();
  m_input.contactPhone = m_facts.passengerPhone;

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 6, 20, 18);
  column->setSpacing(10);
  QToolButton* close = nullptr;
  // Stays empty for a ride without a code, and the header then leaves the line out.
  const QString codeLine = m_facts.rideCode.isEmpty()
                               ? QString()
                               : (arabic ? QStringLiteral("المشوار: ") : QStringLiteral("Ride: ")) + latinRun(m_facts.rideCode);
  column->addLayout(rideSheetHeader(QStringLiteral("inventory_2"), kRidesAmber,
                                    pick("Report Lost Item in Vehicle 🎒", "الإبلاغ عن مفقودات داخل السيارة 🎒"), codeLine,
                                    QStringLiteral("rideLostItemClose"), arabic, [this] { emit finished(); }, &close));
  m_controls << close;
  auto* info = ridesTintedBox(kRidesBlue, QString(), 0.10, 12);
  auto* infoRow = new QHBoxLayout(info);
  infoRow->addWidget(new KivoIconLabel(QStringLiteral("info"), 20, kRidesBlue), 0, Qt::AlignTop);
  infoRow->addWidget(ridesTintedLabel(pick("Do not worry! We will immediately contact the captain to check the vehicle and arrange return.",
                                           "لا تقلق! سنقوم بالتواصل الفوري مع الكابتن للتحقق من السيارة والتنسيق معك لاستعادة مفقوداتك."),
                                      kRidesBlue, {.pixelSize = 12}),
                     1);
  column->addWidget(info);
  // A plate number alone does not bring up the box, but it is appended once there is a captain or
  // a vehicle name. With no captain name, vehicle "Van" and plate "123" the text reads "Van •
  // 123".
  if (!m_facts.captainName.isEmpty() || !m_facts.vehicleName.isEmpty()) {
    QStringList parts;
    if (!m_facts.captainName.isEmpty()) parts << pick("Captain", "الكابتن") + QStringLiteral(": ") + m_facts.captainName;
    if (!m_facts.vehicleName.isEmpty()) parts << m_facts.vehicleName;
    if (!m_facts.plateNumber.isEmpty()) parts << m_facts.plateNumber;
    auto* captainBox = ridesTintedBox(KivoColor::softSurface(), QStringLiteral("rideLostItemCaptain"), 1.0, 12);
    auto* captainRow = new QHBoxLayout(captainBox);
    captainRow->addWidget(new KivoIconLabel(QStringLiteral("person"), 20, KivoColor::mutedText()));
    auto* captainText = ridesScreenLabel(parts.join(QStringLiteral(" • ")), KivoRole::bodyText);
    captainText->setObjectName(QStringLiteral("rideLostItemCaptainText"));
    captainRow->addWidget(captainText, 1);
    column->addWidget(captainBox);
  }
  column->addWidget(rideSheetFieldLabel(pick("What did you lose?", "ما الشيء الذي فقدته؟")));
  auto* chips = new KivoFlowLayout(nullptr, 8);
  for (int i = 0; i < m_types.size(); ++i) {
    const QString type = m_types[i];
    // The click stores the type's text and not its index; refresh() finds the chip to mark by
    // comparing that text.
    auto* chip = ridesScreenButton(type, KivoRole::chip, QStringLiteral("rideLostItemType") + QString::number(i),
                                   [this, type] {
                                     m_input.itemType = type;
                                     refresh();
                                   },
                                   kRidesAmber);
    chips->addWidget(chip);
    // Added in the order of m_types, since refresh() pairs the two lists by index.
    m_typeChips << chip;
    m_controls << chip;
  }
  column->addLayout(chips);
  column->addWidget(rideSheetFieldLabel(pick("Approximate location in vehicle", "مكان تركه داخل السيارة (تقريبياً)")));
  m_location = new QComboBox;
  m_location->setObjectName(QStringLiteral("rideLostItemLocation"));
  m_location->addItems(locations);
  connect(m_location, &QComboBox::currentIndexChanged, this, [this](int index) {
    // A combo box reports index -1 when it has no current entry; the last real location is kept
    // then.
    if (index >= 0) m_input.location = m_location->itemText(index);
  });
  column->addWidget(m_location);
  column->addWidget(rideSheetFieldLabel(pick("Item description & color *", "مواصفات الشيء ولونه وعلامات مميزة *")));
  m_description = rideSheetTextArea(QStringLiteral("rideLostItemDescription"), 3);
  m_description->setPlaceholderText(pick("e.g. Black leather wallet with ID cards...", "مثال: محفظة جلدية سوداء بها بطاقات شخصية، أو آيفون كحلي..."));
  connect(m_description, &QPlainTextEdit::textChanged, this, [this] { m_input.description = m_description->toPlainText(); });
  column->addWidget(m_description);
  column->addWidget(rideSheetFieldLabel(pick("Contact phone for follow-up", "رقم هاتف للتواصل السريع معك")));
  // Starts with the passenger's phone from the ride, and the customer may replace it; the ticket
  // takes whatever m_input holds at the click.
  m_phone = new QLineEdit(m_input.contactPhone);
  m_phone->setObjectName(QStringLiteral("rideLostItemPhone"));
  m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_phone->addAction(iconFor(QStringLiteral("phone"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  connect(m_phone, &QLineEdit::textChanged, this, [this](const QString& text) { m_input.contactPhone = text; });
  column->addWidget(m_phone);
  m_errorLabel = ridesScreenLabel(QString(), KivoRole::errorText);
  m_errorLabel->setObjectName(QStringLiteral("rideLostItemError"));
  column->addWidget(m_errorLabel);
  m_sendButton = ridesScreenButton(pick("Submit Lost Item Report", "إرسال بلاغ المفقودات"), KivoRole::filledButton,
                                   QStringLiteral("rideLostItemSubmit"),
                                   [this] {
                                     // Same hand-over as in the complaint sheet: both are worked
                                     // out from the current input, and file() sends the ticket if
                                     // there is no problem.
                                     const std::optional<QString> problem = rideLostItemProblem(m_input, m_arabic);
                                     const NewSupportTicket ticket = rideLostItemTicket(m_facts, m_input, m_arabic);
                                     runDetached(file(problem, ticket));
                                   },
                                   KivoColor::fixed(QColor(0xE6, 0x51, 0x00)));
  m_sendButton->setFixedHeight(48);
  m_sendButton->setIcon(iconFor(QStringLiteral("send"), 18, Qt::white));
  m_sendSpinner = new KivoButtonSpinner(m_sendButton, 18, Qt::white);
  column->addWidget(m_sendButton);
  m_controls << m_location << m_description << m_phone << m_sendButton;
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ridesSheetFrame(body, QStringLiteral("rideLostItemScroll")));
  // Last, once the chips, the error label and the spinner exist; it also marks the first type,
  // chosen above, as selected.
  refresh();
}

void RideLostItemSheet::refresh() {
  // Comparing each chip with the single stored type makes the choice exclusive: marking a new chip
  // unmarks the old one in the same pass, with no button group needed.
  for (int i = 0; i < m_typeChips.size(); ++i) setSelected(m_typeChips[i], m_types[i] == m_input.itemType);
  m_errorLabel->setText(m_error.value_or(QString()));
  m_errorLabel->setVisible(m_error.has_value());
  // Covers the type chips too, so the report on screen cannot change while its ticket is being
  // sent.
  for (QWidget* control : m_controls) control->setEnabled(!m_submitting);
  m_sendSpinner->setRunning(m_submitting, iconFor(QStringLiteral("send"), 18, Qt::white));
}


}  // namespace kivo
