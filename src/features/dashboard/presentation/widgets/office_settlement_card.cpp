/*
 * Shows an office's daily settlement as a card and collects the declaration that goes with it in a
 * dialog. The card is filled once from its constructor arguments and has no setters, so new data
 * or another busy state needs a new card; only its header rearranges itself, by width. The dialog
 * gathers the receiver, amount, reason and notes, and declare() parses the amount, stores the
 * result and then accepts. promptOfficeDeclaration() waits for that and hands the result to the
 * caller. Storing and sending are left to the callers.
 */
#include "features/dashboard/presentation/widgets/office_settlement_card.h"

#include "core/utils/egp_amount.h"

#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Card width from which the title and the button share a row; below it they are stacked.
constexpr int kSettlementHeaderRowFrom = 540;

QString settlementText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// Expects a status already lower-cased. An unknown status and the empty one used for no settlement
// today both read "Not submitted".
QString defaultSettlementState(const QString& lowerStatus, bool arabic) {
  if (lowerStatus == QLatin1String("confirmed")) return settlementText(arabic, "Confirmed", "مؤكدة");
  if (lowerStatus == QLatin1String("submitted")) return settlementText(arabic, "Submitted", "مرفوعة");
  return settlementText(arabic, "Not submitted", "غير مرفوعة");
}


// A name of spaces counts as missing and gives way to the phone; otherwise the name is used
// untrimmed.
QString defaultReceiverLabel(const OfficeMemberEntry& member) {
  const QString name = member.name.trimmed().isEmpty() ? member.phone : member.name;
  return name + QStringLiteral(" - ") + member.role;
}

// One figure of the card: its icon and "label: value" in bold on a rounded soft pill; a figure
// keeps its own left-to-right order in Arabic.
QWidget* settlementPill(const QString& icon, const QString& label, const QString& value, bool figure, QList<QLabel*>& texts,
                        QWidget* parent) {
  // Only the value goes through latinRun(), so the label keeps the order of its own language.
  auto* pill = new QFrame(parent);
  pill->setObjectName(QStringLiteral("officeSettlementPill"));
  setRole(pill, KivoRole::softBox, std::nullopt, KivoShape{.radius = 13});
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(10, 5, 10, 5);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, KivoColor::mutedText(), pill));
  auto* text = new QLabel(label + QStringLiteral(": ") + (figure ? latinRun(value) : value), pill);
  text->setObjectName(QStringLiteral("officeSettlementPillText"));
  setRole(text, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  row->addWidget(text);
  // The width may not grow past the text's own, so pills stay compact and the flow layout can wrap
  // them.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // The list only refers to the label, which the pill owns; the order of calls becomes the order
  // of pillTexts().
  texts.append(text);
  return pill;
}

}  // namespace

// The conversion to local time comes before the date is taken, or late evenings could give the
// wrong day: 22:30 UTC on 1 May is 2 May at UTC+3. The format has to match settlementDate, which
// todaysSettlement() compares as text.
QString localDateText(const QDateTime& moment) { return moment.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

// The pointer leads into the caller's vector, so it holds only while that vector lives unchanged;
// null means no entry for the day.
const OfficeSettlementEntry* todaysSettlement(const std::vector<OfficeSettlementEntry>& settlements, const QString& today) {
  for (const OfficeSettlementEntry& settlement : settlements) {
    if (settlement.settlementDate == today) return &settlement;
  }
  return nullptr;
}

std::vector<OfficeMemberEntry> settlementReceivers(const std::vector<OfficeMemberEntry>& members) {
  std::vector<OfficeMemberEntry> receivers;
  for (const OfficeMemberEntry& member : members) {
    const bool receives = member.role == QLatin1String("manager") || member.role == QLatin1String("supervisor");
    if (member.status == QLatin1String("active") && receives) receivers.push_back(member);
  }
  return receivers;
}

// Normalises digits first and checks the form afterwards, so one pattern serves three digit sets.
// "١٢٫٥" becomes "12.5" and gives 12.5, while "-5", ".5" and "5." are unreadable.
DeclaredAmount readDeclaredAmount(const QString& text) {
  const QString trimmed = text.trimmed();
  // Blank input is kept apart from unreadable input, because declare() accepts the first and may
  // refuse the second.
  if (trimmed.isEmpty()) return {};
  QString normal;
  // Walks whole code points, so a character outside the basic plane is copied intact and then
  // fails the pattern.
  for (const char32_t code : trimmed.toUcs4()) {
    if (code >= U'\u0660' && code <= U'\u0669') {
      // The offset within the block is the digit's value: U+0663 less U+0660 is 3, which gives
      // "3".
      normal += QChar(u'0' + char16_t(code - U'\u0660'));
    } else if (code >= U'\u06F0' && code <= U'\u06F9') {
      normal += QChar(u'0' + char16_t(code - U'\u06F0'));
    } else if (code == U'\u066B') {
      normal += QLatin1Char('.');
    } else {
      normal += QString::fromUcs4(&code, 1);
    }
  }
  // Digits with at most one point between them: "1,150" is not read as 1.15 or 1150.
  static const QRegularExpression plainDecimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
  if (!plainDecimal.match(normal).hasMatch()) return {DeclaredAmount::Kind::unreadable, 0.0};
  return {DeclaredAmount::Kind::amount, normal.toDouble()};
}

OfficeSettlementCard::OfficeSettlementCard(std::optional<double> commissionRate, std::vector<OfficeSettlementEntry> settlements,
                                           QString today, bool submitting, OfficeSettlementCardOptions options,
                                           std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("officeSettlementCard"));
  const bool arabic = prefersArabic(parent ? parent : this);
  const auto money = options.money ? options.money : std::function<QString(double)>(&formatEgpAmount);
  const auto stateOf = options.stateLabel ? options.stateLabel
                                          : std::function<QString(const QString&, bool)>(&defaultSettlementState);
  // Both pointers lead into the by-value parameter, which lasts until the constructor ends;
  // neither may be kept in a member or a lambda that outlives it.
  const OfficeSettlementEntry* todays = todaysSettlement(settlements, today);
  // Relies on the list coming newest first; nothing here sorts it.
  const OfficeSettlementEntry* latest = settlements.empty() ? nullptr : &settlements.front();
  m_state = stateOf(todays ? todays->status.toLower() : QString(), arabic);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 24, true, std::nullopt, std::nullopt}, this);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  m_header = new QWidget(card->content());
  m_title = new QLabel(settlementText(arabic, "Delivery office settlement", "مستخلص مكتب الدليفري"), m_header);
  m_title->setObjectName(QStringLiteral("officeSettlementTitle"));
  m_title->setWordWrap(true);
  setRole(m_title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  m_button = new QPushButton(iconFor(QStringLiteral("upload"), 18, KivoColor::onPrimaryFill()),
                             settlementText(arabic, "Submit today settlement", "رفع مستخلص اليوم"), m_header);
  m_button->setObjectName(QStringLiteral("officeSettlementSubmit"));
  setRole(m_button, KivoRole::filledButton);
  // The status is matched as received, not in the lower-cased form used for the label, so
  // closedStatuses must spell it the same way.
  const bool closed = todays && options.closedStatuses.contains(todays->status);
  m_button->setEnabled(!submitting && !closed);
  setBusyInPlaceOfIcon(m_button, submitting);
  // The click only tells the owner. The button does not disable itself; the busy look comes from a
  // card built with submitting set.
  connect(m_button, &QPushButton::clicked, this, [onSubmit] {
    if (onSubmit) onSubmit();
  });
  column->addWidget(m_header);
  // Width 0 gives the stacked form, so the header has a layout before the first resize picks the
  // right one.
  arrangeHeader(0);

  auto* pills = new QWidget(card->content());
  auto* flow = new KivoFlowLayout(pills, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Captures by reference, which is fine only because it is called within this constructor.
  const auto add = [&](const char* icon, const QString& label, const QString& value, bool figure) {
    flow->addWidget(settlementPill(QString::fromLatin1(icon), label, value, figure, m_pills, pills));
  };
  // A missing rate shows as "0.00%", the same as a rate of zero; 10 shows as "10.00%".
  add("percent", settlementText(arabic, "Rate", "النسبة"), formatFixedDecimals(commissionRate.value_or(0.0), 2) + QLatin1Char('%'),
      true);
  add("flag", settlementText(arabic, "Today", "حالة اليوم"), m_state, false);
  // Without a settlement today there are no figures to show, so only the rate, the state and
  // perhaps the latest date appear.
  if (todays) {
    add("shopping_bag", settlementText(arabic, "Today orders", "طلبات اليوم"), QString::number(todays->orderCount), true);
    add("payments", arabic ? options.grossLabelArabic : options.grossLabelEnglish, money(todays->grossCollected), true);
    add("remove_circle_outline", settlementText(arabic, "Commission", "العمولة"), money(todays->commissionAmount), true);
    add("account_balance_wallet", settlementText(arabic, "Net", "الصافي"), money(todays->netAmount), true);
  }
  // Skipped when the latest entry is today's own, as its figures already stand above.
  if (latest && latest->id != (todays ? todays->id : QString())) {
    add("history", settlementText(arabic, "Latest settlement", "آخر مستخلص"), latest->settlementDate, true);
  }
  column->addWidget(pills);
}

QStringList OfficeSettlementCard::pillTexts() const {
  QStringList texts;
  // Strips the invisible direction marks U+2066 and U+2069 around figures, so callers can compare
  // with plain text such as "Rate: 10.00%".
  for (const QLabel* label : m_pills) texts << label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
  return texts;
}

void OfficeSettlementCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrangeHeader(event->size().width());
}

// Changes the layout only when the width crosses the limit: 539 stacks, 540 makes a row.
void OfficeSettlementCard::arrangeHeader(int width) {
  const bool inRow = width >= kSettlementHeaderRowFrom;
  // The layout test matters on the first call, when m_headerInRow is already false and would
  // otherwise look up to date.
  if (m_header->layout() && inRow == m_headerInRow) return;
  m_headerInRow = inRow;
  // A widget holds one layout at a time, so the old one must go before the new one is made.
  // Deleting it leaves the title and the button alive, as the header owns them.
  delete m_header->layout();
  QBoxLayout* box = inRow ? static_cast<QBoxLayout*>(new QHBoxLayout(m_header)) : new QVBoxLayout(m_header);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(10);
  // In a row the title takes the spare width and pushes the button to the far end; stacked, the
  // button keeps its natural width at the reading start.
  box->addWidget(m_title, inRow ? 1 : 0);
  box->addWidget(m_button, 0, inRow ? Qt::AlignVCenter : Qt::AlignLeading);
}

OfficeDeclarationDialog::OfficeDeclarationDialog(QWidget* context, std::vector<OfficeMemberEntry> receivers,
                                                 OfficeDeclarationDialogOptions options)
    : KivoDialog(context), m_receivers(std::move(receivers)), m_options(std::move(options)), m_arabic(prefersArabic(context)) {
  setObjectName(QStringLiteral("officeDeclarationDialog"));
  setCardWidth(420, 520);
  setTitle(settlementText(m_arabic, "Collection declaration", "إقرار تحصيل وتسليم عهدة"));
  QVBoxLayout* body = this->body();
  body->setSpacing(8);
  const auto label = [this](const char* english, const char* arabicText) {
    return new QLabel(settlementText(m_arabic, english, arabicText), this);
  };
  // With no receivers there is no list, m_receiver stays null and m_chosen stays empty, so the
  // declaration goes out with an empty receiver id.
  if (!m_receivers.empty()) {
    const auto labelOf = m_options.receiverLabel ? m_options.receiverLabel
                                                 : std::function<QString(const OfficeMemberEntry&)>(&defaultReceiverLabel);
    body->addWidget(label("Receiver", "المستلم"));
    m_receiver = new QComboBox(this);
    m_receiver->setObjectName(QStringLiteral("officeDeclarationReceiver"));
    for (const OfficeMemberEntry& member : m_receivers) m_receiver->addItem(labelOf(member), member.userId);
    // Set by hand because the combo box selected its first item while being filled, before the
    // signal below was connected.
    m_chosen = m_receivers.front().userId;
    connect(m_receiver, &QComboBox::currentIndexChanged, this, [this](int index) {
      const QString id = m_receiver->itemData(index).toString();
      // A cleared selection or an item without an id keeps the previous choice.
      if (!id.isEmpty()) m_chosen = id;
    });
    body->addWidget(m_receiver);
  }
  body->addWidget(label("Actual collected", "المحصّل الفعلي من حساب التوصيل"));
  m_amount = new QLineEdit(this);
  m_amount->setObjectName(QStringLiteral("officeDeclarationAmount"));
  m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  body->addWidget(m_amount);
  m_amountError = new QLabel(this);
  m_amountError->setObjectName(QStringLiteral("officeDeclarationAmountError"));
  setRole(m_amountError, KivoRole::errorText);
  m_amountError->hide();
  body->addWidget(m_amountError);
  body->addWidget(label("Difference reason", "سبب الفرق إن وجد"));
  m_reason = new QLineEdit(this);
  m_reason->setObjectName(QStringLiteral("officeDeclarationReason"));
  body->addWidget(m_reason);
  body->addWidget(label("Notes", "ملاحظات"));
  m_notes = new QLineEdit(this);
  m_notes->setObjectName(QStringLiteral("officeDeclarationNotes"));
  body->addWidget(m_notes);
  addButton(settlementText(m_arabic, "Cancel", "إلغاء"), Reject, QStringLiteral("officeDeclarationCancel"));
  QPushButton* declareButton =
      addButton(settlementText(m_arabic, "Declare", "إرسال الإقرار"), Neutral, QStringLiteral("officeDeclarationDeclare"));
  setRole(declareButton, KivoRole::filledButton);
  // Closing is left to declare(), so a refused amount keeps the dialog and its typed texts.
  connect(declareButton, &QPushButton::clicked, this, &OfficeDeclarationDialog::declare);
}

// Tests isHidden() rather than isVisible(), since a label is also not visible while its dialog has
// yet to be shown.
QString OfficeDeclarationDialog::amountError() const { return m_amountError->isHidden() ? QString() : m_amountError->text(); }

void OfficeDeclarationDialog::declare() {
  const DeclaredAmount amount = readDeclaredAmount(m_amount->text());
  // A blank amount passes here; only text that cannot be read is refused, and only if the option
  // asks for it.
  if (amount.kind == DeclaredAmount::Kind::unreadable && m_options.refuseUnreadableAmount) {
    m_amountError->setText(settlementText(m_arabic, "Invalid amount.", "مبلغ غير صحيح."));
    m_amountError->show();
    // The error line has just appeared, so the dialog is fitted to its taller content.
    fitContent();
    return;
  }
  OfficeSettlementDeclaration declaration;
  declaration.receiverUserId = m_chosen;
  // For a blank amount, or an unreadable one that is let through, actualAmount is left unset
  // rather than made 0, which is itself a valid amount.
  if (amount.kind == DeclaredAmount::Kind::amount) declaration.actualAmount = amount.value;
  declaration.differenceReason = m_reason->text();
  declaration.notes = m_notes->text();
  // Stored before accept(), because accepting ends the wait in promptOfficeDeclaration(), which
  // then reads it.
  m_result = std::move(declaration);
  accept();
}

QCoro::Task<std::optional<OfficeSettlementDeclaration>> promptOfficeDeclaration(OfficeDeclarationDialog* opened) {
  // The dialog can be destroyed while the coroutine is suspended; the guarded pointer then turns
  // null and is tested before use.
  QPointer<OfficeDeclarationDialog> dialog(opened);
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  // This result() is the dialog's own and returns the declaration, hiding the integer result of
  // QDialog.
  co_return dialog->result();
}

}  // namespace kivo
