// The invoices section of the rides console: the key figures, the search with the weekly sync
// and the status chips, the captains' payout requests, and one card per invoice. The figures,
// chips and lists follow the console's invoices and payouts; the search field is never rebuilt.

#include "features/dashboard/presentation/screens/admin/rides/admin_rides_sections.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_pull_to_refresh.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_money_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// QColor built from a plain number takes red, green and blue from the low three bytes and ignores
// the top one, so these six-digit values are opaque: 0xD4A13A is red 212, green 161, blue 58.
const KivoColor kInvoicesGold = KivoColor::fixed(QColor(0xD4A13A));
const KivoColor kInvoicesAmber = KivoColor::fixed(QColor(0xFF8F00));
const KivoColor kInvoicesBlue = KivoColor::fixed(QColor(0x1976D2));
const KivoColor kInvoicesGreen = KivoColor::fixed(QColor(0x16A34A));
const KivoColor kInvoicesRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kPayoutGreen = KivoColor::fixed(QColor(0x16B364));
const KivoColor kPayoutRed = KivoColor::fixed(QColor(0xF44336));
// Shared by both card kinds: it edges a pending payout request and also an invoice in the
// pending_review status, so a change here shows in both lists.
const KivoColor kPayoutPendingBorder = KivoColor::fixed(QColor(0xFFCA28));

// The order here is the order of the chips on screen. Each key serves as the chip's object name
// suffix, as the value handed to the screen when the chip is clicked, and as the key its label is
// looked up by, so a changed spelling has to match the screen's filter values.
const char* const kInvoiceFilters[] = {"all", "pending_review", "pending", "paid", "rejected"};

// "all" is a filter but not an invoice status, so it gets its colour here; the other keys share
// the colour that the status badge on an invoice card uses.
KivoColor invoiceFilterColor(const QString& filter) {
  return filter == QLatin1String("all") ? kInvoicesGold : rideInvoiceStatusColor(filter);
}

// Empties a layout whose items are widgets added to it directly. takeAt hands over the item but
// not its widget, so both have to be disposed of. The widget is hidden at once because deleteLater
// only acts when control returns to the event loop, and until then the old cards would show among
// the new ones. The delay also keeps a button alive if its own click leads to the refresh. Widgets
// inside a nested layout would not be reached, so cards must be added whole.
void invoicesClear(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (item->widget()) {
      item->widget()->hide();
      item->widget()->deleteLater();
    }
    delete item;
  }
}

// A figure chip of an invoice card: a caption over its value, or one line with an icon.
QWidget* invoiceFigureChip(const QString& caption, const QString& value, const std::optional<KivoColor>& accent, const QString& name,
                           QWidget* parent) {
  auto* chip = new QFrame(parent);
  chip->setObjectName(name);
  // With an accent the chip gets a faint fill and a stronger edge of the same colour, 0.12 against
  // 0.45, and its value is drawn in that colour; without one it is a plain soft box.
  if (accent) {
    setLook(chip, {.role = KivoRole::tintedBox, .tint = accent->at(0.12), .side = accent->at(0.45), .shape = KivoShape{.radius = 10}});
  } else {
    setRole(chip, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
  }
  auto* column = new QVBoxLayout(chip);
  column->setContentsMargins(10, 5, 10, 5);
  column->setSpacing(1);
  column->addWidget(ridesLabel(caption, KivoRole::mutedText, chip, 600, 10, true));
  QLabel* shown = accent ? ridesTintedLabel(value, *accent, chip, 900, 13, true) : ridesLabel(value, KivoRole::strongText, chip, 900, 13, true);
  shown->setObjectName(name + QStringLiteral("Value"));
  // The width of the text, measured with the label's own font, becomes its minimum, plus 2 pixels
  // of slack, so that a tight row cannot cut off the digits of an amount.
  shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(value) + 2);
  column->addWidget(shown);
  return chip;
}

}  // namespace

// Builds the fixed frame once and then fills it through the four refresh methods, which rely on
// the labels, chips and layouts stored on the way. The screen must not be null, since its language
// and search text are read at once. Captions of the figures, the search hint and the sync button
// are set only here, in the language that holds at construction.
AdminRideInvoicesSection::AdminRideInvoicesSection(AdminRidesScreen* screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
  setObjectName(QStringLiteral("adminRideInvoicesSection"));
  const bool ar = screen->arabic();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("adminRideInvoicesScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("adminRideInvoicesContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 6, 12);
  column->setSpacing(12);
  scroll->setWidget(content);
  // The callbacks below can run after the screen is gone. A QPointer turns null when its object is
  // destroyed, so each of them tests it before use.
  QPointer<AdminRidesScreen> guard(screen);
  // Pulling reloads the invoices only, not the payout requests.
  auto* pull = new KivoPullToRefresh(scroll, [guard]() -> QCoro::Task<void> {
    if (!guard) co_return;
    // The load is started and kept in a local before the wait, and the captured guard is not
    // touched after it. The outer task finishes only when the load has finished, so whoever awaits
    // the pull learns when the invoices have been dealt with.
    QCoro::Task<void> loading = guard->loadInvoices();
    co_await std::move(loading);
  });
  pull->setObjectName(QStringLiteral("adminRideInvoicesPull"));
  outer->addWidget(pull);

  // Key figures.
  auto* figures = new QWidget(content);
  figures->setObjectName(QStringLiteral("adminInvoiceFigures"));
  // The function returns one weight per column. From kFiguresInOneRowFrom upwards the four tiles
  // stand in one row; below it there are two columns, which makes two rows of two.
  auto* grid = new ResponsiveColumnsLayout(
      [](int width) { return width >= kFiguresInOneRowFrom ? std::vector<int>{1, 1, 1, 1} : std::vector<int>{1, 1}; }, 8, 8, 8, figures);
  grid->setContentsMargins(0, 0, 0, 0);
  // The first tile loses its subtitle when nothing is under review; equal heights keep it level
  // with its neighbours.
  grid->setEqualHeights(true);
  // The order of the rows is a contract with refreshFigures, which writes to the value labels by
  // position: 0 under review, 1 pending, 2 paid, 3 due commission. A row moved or inserted here
  // needs the same change there.
  const struct {
    const char* name;
    const char* english;
    const char* arabicText;
    const char* icon;
    KivoColor accent;
    const char* subtitleEnglish;
    const char* subtitleArabic;
  } cards[] = {
      {"underReview", "Under Review", "قيد مراجعة التحويل", "hourglass_top", kInvoicesAmber, "Action needed", "يتطلب فحص الإيصال"},
      {"pending", "Pending Payment", "بانتظار سداد الكابتن", "pending_actions", kInvoicesBlue, "Unpaid invoices", "فواتير غير مسددة"},
      {"paid", "Paid & Settled", "معتمدة ومسددة", "check_circle", kInvoicesGreen, "Completed", "تم تأكيد التحصيل"},
      {"due", "Due Commission", "إجمالي مستحق للمنصة", "account_balance_wallet", kInvoicesGold, "Total outstanding", "عمولات معلقة"},
  };
  for (const auto& card : cards) {
    auto* tile = new QFrame(figures);
    tile->setObjectName(QStringLiteral("adminInvoiceKpi_") + QString::fromLatin1(card.name));
    setLook(tile, {.role = KivoRole::card, .side = KivoColor::divider(), .shape = KivoShape{.radius = 16}});
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* square = new QFrame(tile);
    square->setFixedSize(40, 40);
    setRole(square, KivoRole::tintedBox, card.accent.at(0.15), KivoShape{.radius = 10});
    auto* squareLayout = new QVBoxLayout(square);
    squareLayout->setContentsMargins(0, 0, 0, 0);
    squareLayout->addWidget(new KivoIconLabel(QString::fromLatin1(card.icon), 22, card.accent, square), 0, Qt::AlignCenter);
    row->addWidget(square, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(ridesLabel(bilingualText(ar, card.english, card.arabicText), KivoRole::mutedText, tile, 600, 12, true));
    // The zero is only a placeholder; refreshFigures replaces it before the constructor ends.
    QLabel* value = ridesLabel(QStringLiteral("0"), KivoRole::strongText, tile, 900, 16, true);
    value->setObjectName(tile->objectName() + QStringLiteral("Value"));
    texts->addWidget(value);
    m_figureValues << value;
    QLabel* subtitle = ridesTintedLabel(bilingualText(ar, card.subtitleEnglish, card.subtitleArabic), card.accent, tile, 700, 10, true);
    subtitle->setObjectName(tile->objectName() + QStringLiteral("Subtitle"));
    texts->addWidget(subtitle);
    // Only this subtitle is kept, because it is the only one whose visibility depends on the
    // figures.
    if (QLatin1String(card.name) == QLatin1String("underReview")) m_underReviewNote = subtitle;
    row->addLayout(texts, 1);
    grid->addWidget(tile);
  }
  column->addWidget(figures);

  // Search, sync and chips.
  auto* panel = new QFrame(content);
  panel->setObjectName(QStringLiteral("adminInvoiceControls"));
  setRole(panel, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
  auto* panelColumn = new QVBoxLayout(panel);
  panelColumn->setContentsMargins(12, 12, 12, 12);
  panelColumn->setSpacing(10);
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(8);
  // The field starts with the text the screen holds, so a section built anew shows the search
  // still in force. After that text flows one way, from the field to the screen: no refresh writes
  // it back, which leaves the caret alone when results arrive during typing.
  const RidesSearchField search = ridesSearchField(
      panel, QStringLiteral("adminInvoiceSearch"), QStringLiteral("adminInvoiceSearchClear"), bilingualText(ar, "Search by captain, phone, invoice code...", "بحث باسم الكابتن، الهاتف، أو كود الفاتورة..."), screen->invoiceSearchText(), ar,
      [this](const QString& text) {
        if (m_screen) m_screen->setInvoiceSearchText(text);
      },
      [this] {
        if (m_screen) m_screen->clearInvoiceSearch();
      });
  m_search = search.edit;
  m_clear = search.clear;
  searchRow->addWidget(m_search, 1);
  m_sync = ridesButton(bilingualText(ar, "Sync Week ⚡", "إصدار/تحديث تسويات الأسبوع ⚡"), QStringLiteral("sync"), KivoRole::filledButton,
                       kInvoicesGold, QStringLiteral("adminInvoiceSync"), panel);
  connect(m_sync, &QPushButton::clicked, this, [guard] {
    // A click handler cannot await the task that the screen returns, so it is started detached.
    // Progress comes back through invoicesChanged, and refreshFigures then enables or disables the
    // button.
    if (guard) runDetached(guard->generateWeeklyInvoices());
  });
  searchRow->addWidget(m_sync);
  panelColumn->addLayout(searchRow);
  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const char* key : kInvoiceFilters) {
    const QString filter = QString::fromLatin1(key);
    // The raw key is a temporary caption; refreshChips puts the proper label in its place at the
    // end of the constructor.
    QPushButton* chip = ridesButton(filter, QString(), KivoRole::chip, invoiceFilterColor(filter), QStringLiteral("adminInvoiceChip_") + filter, chips);
    // refreshChips reads the key back from this property, so it needs no second list running
    // parallel to m_chips.
    chip->setProperty("filter", filter);
    // The click only passes the filter on. The chip is marked as selected by refreshChips, from
    // the filter the screen reports, so the marking cannot drift from the screen's state.
    connect(chip, &QPushButton::clicked, this, [guard, filter] {
      if (guard) guard->setInvoiceStatusFilter(filter);
    });
    chipRow->addWidget(chip);
    m_chips << chip;
  }
  chipRow->addStretch(1);
  panelColumn->addWidget(new AdminSidewaysScroll(chips, panel));
  column->addWidget(panel);

  // Payouts and invoices each get a layout of their own, so one can be emptied and refilled
  // without disturbing the other or the controls above.
  m_payouts = new QVBoxLayout;
  m_payouts->setContentsMargins(0, 0, 0, 0);
  m_payouts->setSpacing(10);
  column->addLayout(m_payouts);
  m_list = new QVBoxLayout;
  m_list->setContentsMargins(0, 0, 0, 0);
  m_list->setSpacing(10);
  column->addLayout(m_list);
  // Takes up the spare height, so that a short list stays at the top instead of being spread over
  // the view.
  column->addStretch(1);

  // One signal covers all four parts. With this section as the context object the connection ends
  // when the section is destroyed, so the lambda never runs on a dead object.
  connect(screen, &AdminRidesScreen::invoicesChanged, this, [this] {
    refreshFigures();
    refreshChips();
    refreshPayouts();
    refreshList();
  });
  // The screen may already hold data when the section is created, and no signal would follow for
  // it, so the first fill is done by hand.
  refreshFigures();
  refreshChips();
  refreshPayouts();
  refreshList();
}

// Derives the four figures from the screen's invoice counts rather than from the invoices on show.
// The positions used here follow the order of the card table in the constructor.
void AdminRideInvoicesSection::refreshFigures() {
  if (!m_screen) return;
  const RideInvoiceFigures figures = rideInvoiceFigures(m_screen->invoiceCounts());
  m_figureValues[0]->setText(QString::number(figures.underReview));
  m_figureValues[1]->setText(QString::number(figures.pending));
  m_figureValues[2]->setText(QString::number(figures.paid));
  m_figureValues[3]->setText(ridesFigure(ridesMoney(figures.dueCommission, 1), m_screen->arabic()));
  // The note asks for action, so it appears from one invoice under review and is hidden at zero.
  m_underReviewNote->setVisible(figures.underReview >= 1);
  // The button is locked while invoices load. The state is read only when this method runs, so the
  // screen has to signal both the start and the end of a load for the button to lock and unlock.
  m_sync->setEnabled(!m_screen->invoicesLoading());
}

// Labels are built from the current counts, so the text is set again on each refresh along with
// the selection.
void AdminRideInvoicesSection::refreshChips() {
  if (!m_screen) return;
  const bool ar = m_screen->arabic();
  for (QPushButton* chip : m_chips) {
    const QString filter = chip->property("filter").toString();
    chip->setText(rideInvoiceChipLabel(filter, m_screen->invoiceCounts(), ar));
    setSelected(chip, filter == m_screen->invoiceStatusFilter());
  }
}

void AdminRideInvoicesSection::refreshPayouts() {
  // Clearing comes before the checks, so that the old header and cards also vanish when the last
  // request is gone. With no requests nothing is added, not even the header.
  invoicesClear(m_payouts);
  if (!m_screen || m_screen->payouts().isEmpty()) return;
  const bool ar = m_screen->arabic();
  auto* header = new QWidget;
  header->setObjectName(QStringLiteral("adminPayoutsHeader"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(ridesSectionHeader(QStringLiteral("payments"), bilingualText(ar, "Captain Payout Requests", "طلبات سحب وصرف أرباح الكباتن"), header),
                 1);
  // The pill is optional: when the rule returns no text, the header stands alone.
  if (const std::optional<QString> pending = ridePayoutPendingPill(m_screen->payouts(), ar)) {
    const KivoColor amber = KivoColor::fixed(QColor(0xFF6F00));
    auto* pill = new QFrame(header);
    pill->setObjectName(QStringLiteral("adminPayoutsPending"));
    pill->setProperty("pillText", *pending);
    setLook(pill, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(QColor(0xFFB300)).at(0.15), .side = KivoColor::fixed(QColor(0xFFB300)),
                   .shape = KivoShape{.radius = 12}});
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 4, 10, 4);
    pillRow->setSpacing(6);
    pillRow->addWidget(new KivoIconLabel(QStringLiteral("pending_actions"), 16, amber, pill));
    QLabel* text = ridesTintedLabel(*pending, amber, pill, 700, 11, true);
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(*pending) + 4);
    pillRow->addWidget(text);
    row->addWidget(pill);
  }
  m_payouts->addWidget(header);
  // The cards are created without a parent; adding them to the layout gives them to the widget it
  // is installed on, which then owns them.
  for (const Json& payout : m_screen->payouts()) m_payouts->addWidget(buildPayoutCard(payout, nullptr));
}

// Needs a live screen, which refreshPayouts has checked. The request is read into a row for
// display, while the untouched Json goes to the approve and reject calls.
QWidget* AdminRideInvoicesSection::buildPayoutCard(const Json& payout, QWidget* parent) {
  const bool ar = m_screen->arabic();
  const RidePayoutRow row = readRidePayout(payout);
  const bool pending = ridePayoutPending(row);
  const bool paid = row.status == QLatin1String("paid");
  const KivoColor color = ridePayoutStatusColor(row.status);
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("adminPayoutCard"));
  card->setProperty("payoutId", qint64(row.id));
  // A request still waiting for a decision gets a thicker amber edge to stand out from the settled
  // ones, which have the plain divider colour.
  if (pending) {
    setLook(card, {.role = KivoRole::card, .side = kPayoutPendingBorder, .shape = KivoShape{.radius = 14, .borderWidth = 1.5}});
  } else {
    setLook(card, {.role = KivoRole::card, .side = KivoColor::divider(), .shape = KivoShape{.radius = 14}});
  }
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* circle = new QFrame(card);
  circle->setFixedSize(32, 32);
  // A radius of 16 is half of the 32 pixel side, which turns the square frame into a circle.
  setRole(circle, KivoRole::tintedBox, color.at(0.15), KivoShape{.radius = 16});
  auto* circleLayout = new QVBoxLayout(circle);
  circleLayout->setContentsMargins(0, 0, 0, 0);
  circleLayout->addWidget(new KivoIconLabel(ridePayoutMethodIcon(row.method), 18, color, circle), 0, Qt::AlignCenter);
  top->addWidget(circle, 0, Qt::AlignTop);
  auto* who = new QVBoxLayout;
  who->setSpacing(2);
  // For id 12 the title reads "#12 • " followed by the captain's name.
  QLabel* title = ridesLabel(QStringLiteral("#") + QString::number(row.id) + QStringLiteral(" • ") + row.captainName, KivoRole::strongText, card, 700, 14, true);
  title->setObjectName(QStringLiteral("adminPayoutTitle"));
  who->addWidget(title);
  if (!row.phone.isEmpty()) who->addWidget(ridesLabel(latinRun(row.phone), KivoRole::mutedText, card, std::nullopt, 11, true));
  top->addLayout(who, 1);
  auto* end = new QVBoxLayout;
  end->setSpacing(4);
  const QString amountText = ridesFigure(ridesMoney(row.amount, 2), ar);
  QLabel* amount = paid ? ridesTintedLabel(amountText, kPayoutGreen, card, 900, 15, true) : ridesLabel(amountText, KivoRole::strongText, card, 900, 15, true);
  amount->setObjectName(QStringLiteral("adminPayoutAmount"));
  amount->setMinimumWidth(amount->fontMetrics().horizontalAdvance(amountText) + 4);
  end->addWidget(amount, 0, Qt::AlignTrailing);
  end->addWidget(ridesTintBadge(ridePayoutBadgeText(row.status, ar), color, QStringLiteral("adminPayoutBadge"), card), 0, Qt::AlignTrailing);
  top->addLayout(end);
  column->addLayout(top);
  column->addWidget(ridesDivider(card));

  auto* method = new QHBoxLayout;
  method->setSpacing(6);
  // The arrow points along the reading direction, from the method to the destination: left in
  // Arabic, right in English.
  method->addWidget(new KivoIconLabel(ar ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 16, KivoColor::mutedText(), card));
  method->addWidget(ridesLabel(ridePayoutMethodLabel(row.method, ar) + QStringLiteral(": "), KivoRole::strongText, card, 700, 12));
  QLabel* destination = ridesTintedLabel(row.destination, KivoColor::fixed(QColor(0x1565C0)), card, 600, 12);
  destination->setObjectName(QStringLiteral("adminPayoutDestination"));
  // The destination can be selected with mouse or keyboard, so it can be copied for the transfer
  // instead of being typed again.
  destination->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  method->addWidget(destination, 1);
  if (!row.date.isEmpty()) method->addWidget(ridesLabel(row.date, KivoRole::mutedText, card, std::nullopt, 11));
  column->addLayout(method);
  // The text is trimmed for this test only, so a note of nothing but spaces adds no line, while a
  // real note is shown as written.
  if (!row.notes.trimmed().isEmpty()) {
    QLabel* note = ridesLabel(bilingualText(ar, "Note: ", "ملاحظة الكابتن: ") + dataRun(row.notes), KivoRole::bodyText, card, std::nullopt, 11);
    note->setObjectName(QStringLiteral("adminPayoutNote"));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    column->addWidget(note);
  }
  if (!row.adminNotes.isEmpty()) {
    // The same field carries two meanings: on a paid request it is shown in green as the transfer
    // reference, otherwise in red as the rejection reason.
    const KivoColor tint = paid ? kPayoutGreen : kPayoutRed;
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("adminPayoutAdminNotes"));
    setRole(box, KivoRole::tintedBox, tint.at(0.10), KivoShape{.radius = 8});
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(10, 6, 10, 6);
    QLabel* text = ridesTintedLabel((paid ? bilingualText(ar, "Transfer Ref: ", "كود التحويل / المرجع: ") : bilingualText(ar, "Rejection Reason: ", "سبب الرفض: ")) +
                                        row.adminNotes,
                                    tint, box, 700, 12);
    text->setObjectName(QStringLiteral("adminPayoutAdminNotesText"));
    boxLayout->addWidget(text);
    column->addWidget(box);
  }
  if (pending) {
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    // While a decision on this request is under way both buttons are off, so it cannot be approved
    // and rejected at the same time. The state is read when the card is built; the buttons change
    // when the next refresh builds a new card.
    const bool busy = m_screen->isPayoutBusy(row.id);
    QPointer<AdminRidesScreen> guard(m_screen);
    QPushButton* reject = ridesButton(bilingualText(ar, "Reject", "رفض"), QStringLiteral("close"), KivoRole::outlinedButton, kPayoutRed,
                                      QStringLiteral("adminPayoutReject"), card);
    reject->setEnabled(!busy);
    // The lambda holds its own copy of the request, so it does not depend on the list the card was
    // built from, which a reload may replace. With the card as context, the connection ends with
    // the card.
    connect(reject, &QPushButton::clicked, card, [guard, payout] {
      if (guard) runDetached(guard->rejectPayout(payout));
    });
    actions->addWidget(reject);
    QPushButton* approve = ridesButton(bilingualText(ar, "Approve & Pay", "صرف وتحويل ✓"), QStringLiteral("check"), KivoRole::filledButton, kPayoutGreen,
                                       QStringLiteral("adminPayoutApprove"), card);
    approve->setEnabled(!busy);
    connect(approve, &QPushButton::clicked, card, [guard, payout] {
      if (guard) runDetached(guard->approvePayout(payout));
    });
    actions->addWidget(approve);
    column->addLayout(actions);
  }
  return card;
}

// Shows exactly one of four states, tested in this order: loading, error, empty, cards. Loading
// comes first so that an older error or result does not stay up during a reload. The error comes
// before the empty test, since a failed load with no invoices would otherwise read as a search
// without matches.
void AdminRideInvoicesSection::refreshList() {
  invoicesClear(m_list);
  if (!m_screen) return;
  const bool ar = m_screen->arabic();
  if (m_screen->invoicesLoading()) {
    auto* waiting = new QWidget;
    waiting->setObjectName(QStringLiteral("adminInvoicesLoading"));
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->setContentsMargins(0, 24, 0, 24);
    waitingColumn->addWidget(new KivoSpinner(32, 3.0, KivoColor::primary(), waiting), 0, Qt::AlignHCenter);
    m_list->addWidget(waiting);
    return;
  }
  if (const std::optional<QString>& error = m_screen->invoicesError()) {
    QLabel* text = ridesLabel(*error, KivoRole::errorText, nullptr, 700, 13);
    text->setObjectName(QStringLiteral("adminInvoicesError"));
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(0, 24, 0, 24);
    m_list->addWidget(text);
    return;
  }
  if (m_screen->invoices().isEmpty()) {
    QWidget* empty = buildAdminEmptyState(nullptr, QStringLiteral("receipt_long"),
                                          bilingualText(ar, "No invoices found", "لا توجد فواتير أو تسويات مطابقة للبحث"), QString());
    empty->setObjectName(QStringLiteral("adminInvoicesEmpty"));
    m_list->addWidget(empty);
    return;
  }
  for (const Json& invoice : m_screen->invoices()) m_list->addWidget(buildInvoiceCard(invoice, nullptr));
}

// Needs a live screen, which refreshList has checked. The whole card is the tap target and keeps
// its own copy of the invoice, so opening the details does not depend on the list as it stands at
// that moment.
QWidget* AdminRideInvoicesSection::buildInvoiceCard(const Json& invoice, QWidget* parent) {
  const bool ar = m_screen->arabic();
  const RideInvoiceRow row = readRideInvoiceRow(invoice, ar);
  QPointer<AdminRidesScreen> guard(m_screen);
  auto* card = new RidesTapBox(
      [guard, invoice] {
        if (guard) guard->showInvoiceDetails(invoice);
      },
      parent);
  card->setObjectName(QStringLiteral("adminInvoiceCard"));
  card->setProperty("invoiceId", qint64(row.id));
  // The card is a custom box without a caption of its own; the invoice code gives assistive tools
  // a name to announce.
  card->setAccessibleName(row.code);
  if (row.status == QLatin1String("pending_review")) {
    setLook(card, {.role = KivoRole::card, .side = kPayoutPendingBorder, .shape = KivoShape{.radius = 14, .borderWidth = 1.5}});
  } else {
    setLook(card, {.role = KivoRole::card, .side = KivoColor::divider(), .shape = KivoShape{.radius = 14}});
  }
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  QLabel* code = ridesLabel(row.code, KivoRole::strongText, card, 800, 12, true);
  code->setObjectName(QStringLiteral("adminInvoiceCode"));
  code->setMinimumWidth(code->fontMetrics().horizontalAdvance(row.code) + 4);
  auto* codeBox = new QFrame(card);
  setRole(codeBox, KivoRole::softBox, std::nullopt, KivoShape{.radius = 8});
  auto* codeLayout = new QHBoxLayout(codeBox);
  codeLayout->setContentsMargins(8, 2, 8, 2);
  codeLayout->addWidget(code);
  header->addWidget(codeBox);
  header->addWidget(ridesTintBadge(rideInvoiceBadgeText(row.status, ar), rideInvoiceStatusColor(row.status), QStringLiteral("adminInvoiceBadge"), card));
  // The badge depends on the receipt's address alone, not on the status, so it can appear beside
  // any status badge.
  if (!row.receiptUrl.isEmpty()) {
    header->addWidget(ridesTintBadge(QStringLiteral("إيصال مرفق"), kInvoicesGold, QStringLiteral("adminInvoiceReceiptBadge"), card, QStringLiteral("receipt")));
  }
  header->addStretch(1);
  QLabel* week = ridesLabel(rideInvoiceWeekText(row, ar), KivoRole::mutedText, card, 600, 11, true);
  week->setObjectName(QStringLiteral("adminInvoiceWeek"));
  // Beside the stretch a one-line label would be laid out at its (ignored) hint of nothing.
  week->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  week->setMinimumWidth(week->fontMetrics().horizontalAdvance(week->text()) + 4);
  header->addWidget(week);
  column->addLayout(header);

  // A QBoxLayout is used instead of a QHBoxLayout because its direction is switched later by the
  // width watcher.
  auto* body = new QBoxLayout(QBoxLayout::LeftToRight);
  body->setSpacing(12);
  auto* captain = new QHBoxLayout;
  captain->setSpacing(8);
  auto* avatar = new QFrame(card);
  avatar->setFixedSize(34, 34);
  setRole(avatar, KivoRole::tintedBox, kInvoicesGold.at(0.20), KivoShape{.radius = 17});
  auto* avatarLayout = new QVBoxLayout(avatar);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  avatarLayout->addWidget(new KivoIconLabel(QStringLiteral("person"), 18, kInvoicesGold, avatar), 0, Qt::AlignCenter);
  captain->addWidget(avatar);
  auto* captainTexts = new QVBoxLayout;
  captainTexts->setSpacing(2);
  QLabel* name = ridesLabel(row.captainName, KivoRole::strongText, card, 800, 13, true);
  name->setObjectName(QStringLiteral("adminInvoiceCaptain"));
  captainTexts->addWidget(name);
  QLabel* line = ridesLabel(rideInvoiceCaptainLine(row), KivoRole::mutedText, card, std::nullopt, 11, true);
  line->setObjectName(QStringLiteral("adminInvoiceCaptainLine"));
  captainTexts->addWidget(line);
  captain->addLayout(captainTexts, 1);
  // The captain takes the spare width through the stretch factor, which leaves the figures at the
  // width they ask for.
  body->addLayout(captain, 1);

  auto* chips = new QWidget;
  chips->setObjectName(QStringLiteral("adminInvoiceFiguresRow"));
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  auto* trips = new QFrame(chips);
  trips->setObjectName(QStringLiteral("adminInvoiceTrips"));
  setRole(trips, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
  auto* tripsRow = new QHBoxLayout(trips);
  tripsRow->setContentsMargins(10, 6, 10, 6);
  tripsRow->setSpacing(6);
  tripsRow->addWidget(new KivoIconLabel(QStringLiteral("local_taxi"), 16, kInvoicesBlue, trips));
  const QString tripsText = QString::number(row.trips) + QLatin1Char(' ') + bilingualText(ar, "trips", "مشوار");
  QLabel* tripsLabel = ridesLabel(tripsText, KivoRole::strongText, trips, 800, 12, true);
  tripsLabel->setObjectName(QStringLiteral("adminInvoiceTripsValue"));
  tripsLabel->setMinimumWidth(tripsLabel->fontMetrics().horizontalAdvance(tripsText) + 2);
  tripsRow->addWidget(tripsLabel);
  chipRow->addWidget(trips);
  chipRow->addWidget(invoiceFigureChip(bilingualText(ar, "Total Fare", "إجمالي الأجرة"), ridesFigure(ridesMoney(row.fares, 1), ar),
                                       std::nullopt, QStringLiteral("adminInvoiceFares"), chips));
  // The net due is the amount to be settled, so it gets the gold accent and two decimals; the
  // total fare beside it is plain and has one.
  chipRow->addWidget(invoiceFigureChip(bilingualText(ar, "Net Due", "صافي للمنصة"), ridesFigure(ridesMoney(row.netDue, 2), ar),
                                       kInvoicesGold, QStringLiteral("adminInvoiceNetDue"), chips));
  // This is only a visual cue without a click handler; the details are opened by the card itself.
  // Its chevron follows the reading direction.
  auto* details = new QFrame(chips);
  auto* detailsRow = new QHBoxLayout(details);
  detailsRow->setContentsMargins(6, 0, 0, 0);
  detailsRow->setSpacing(2);
  const KivoColor hint = KivoColor::fixed(QColor(0xB07A00));
  detailsRow->addWidget(ridesTintedLabel(bilingualText(ar, "Details", "التفاصيل"), hint, details, 800, 12, true));
  detailsRow->addWidget(new KivoIconLabel(ar ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 18, hint, details));
  // Measured after both the text and the chevron have been added, as an earlier size hint would
  // leave them out and let the row squeeze the cue.
  details->setMinimumWidth(details->sizeHint().width());
  chipRow->addWidget(details);
  auto* sideways = new AdminSidewaysScroll(chips, card);
  body->addWidget(sideways);
  column->addLayout(body);
  // Wide, the figures follow the captain on one line; narrow, they stand below and scroll sideways.
  new RidesWidthWatcher(card, [body](int width) {
    body->setDirection(width >= kCardInOneLineFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  });
  return card;
}

}  // namespace kivo::admin
