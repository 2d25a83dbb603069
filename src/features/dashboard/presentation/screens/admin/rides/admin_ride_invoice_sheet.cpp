// An invoice's details sheet of the rides console: loaded from the service when it opens, it shows
// the captain, the week's figures, the adjustments, what the captain submitted with the receipt,
// the settlement and the trips, and the actions of the invoice's status (each closes the sheet
// first). Names, addresses and notes show as plain text.

#include "features/dashboard/presentation/screens/admin/rides/admin_ride_dialogs.h"

#include "core/network/public_files.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/presentation/ride_failure_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kivo::admin {

namespace {

// The sheet's palette, reused so that a colour keeps its meaning: amber marks the commission both
// in the week's tile and in each trip, green the paid banner, the approve button and the captain's
// earnings, red a rejection. Changing one constant changes those places together.
const KivoColor kSheetGold = KivoColor::fixed(QColor(0xD4A13A));
const KivoColor kSheetBlue = KivoColor::fixed(QColor(0x1976D2));
const KivoColor kSheetTeal = KivoColor::fixed(QColor(0x00796B));
const KivoColor kSheetAmber = KivoColor::fixed(QColor(0xFF8F00));
const KivoColor kSheetGreen = KivoColor::fixed(QColor(0x16A34A));
const KivoColor kSheetRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kSheetPurple = KivoColor::fixed(QColor(0x7B1FA2));

// The label at the start in grey and the value at the end.
QWidget* invoiceFinancialRow(const QString& label, QWidget* value, const QString& name, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(10);
  // The stretch gives the free width to the label, so the value keeps its own size and is pushed
  // to the end of the row.
  layout->addWidget(ridesLabel(label, KivoRole::mutedText, row, std::nullopt, 12, true), 1);
  // The callers create the value under the panel. Moving it into the row ties its lifetime and its
  // place to that row.
  value->setParent(row);
  layout->addWidget(value);
  return row;
}

// The common object name lets the values be looked up as a group. A caller that needs to find one
// value by itself renames it afterwards, as the payment reference does.
QLabel* invoiceRowValue(const QString& text, QWidget* parent, std::optional<int> weight = std::nullopt) {
  QLabel* value = ridesLabel(text, KivoRole::bodyText, parent, weight, 12);
  value->setObjectName(QStringLiteral("adminInvoiceRowValue"));
  // The value stands at the end of the reading direction.
  const bool rtl = value->layoutDirection() == Qt::RightToLeft;
  // Qt mirrors AlignLeft and AlignRight in a right-to-left widget unless AlignAbsolute is given.
  // With it the sides are physical: Arabic text goes to the left edge, English to the right edge,
  // the end of reading in both. The direction is read once, when the row is built.
  value->setAlignment((rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
  return value;
}

// A figure of the week: icon and label on one line, the value below in bold; the highlighted one
// on gold.
QWidget* invoiceMetricTile(const KivoColor& color, const QString& icon, const QString& label, const QString& value, const QString& name,
                           bool highlighted, QWidget* parent) {
  // The name given to the tile also names its value label with "Value" added, so
  // "adminInvoiceTileNetDue" holds "adminInvoiceTileNetDueValue". Renaming a tile renames both.
  auto* tile = new QFrame(parent);
  tile->setObjectName(name);
  if (highlighted) {
    setLook(tile, {.role = KivoRole::tintedBox, .tint = kSheetGold.at(0.12), .side = kSheetGold, .shape = KivoShape{.radius = 12, .borderWidth = 1.5}});
  } else {
    setLook(tile, {.role = KivoRole::card, .side = KivoColor::divider(), .shape = KivoShape{.radius = 12}});
  }
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  top->addWidget(new KivoIconLabel(icon, 16, color, tile));
  top->addWidget(ridesLabel(label, KivoRole::mutedText, tile, 600, 11, true), 1);
  column->addLayout(top);
  // The highlight decides the colour of the figure as well as the frame; weight and size stay
  // equal, so the tiles of the grid line up.
  QLabel* shown = highlighted ? ridesTintedLabel(value, kSheetGold, tile, 900, 15, true) : ridesLabel(value, KivoRole::strongText, tile, 900, 15, true);
  shown->setObjectName(name + QStringLiteral("Value"));
  column->addWidget(shown);
  return tile;
}

// A coloured banner with its icon and text.
QWidget* invoiceBanner(const KivoColor& color, const QString& icon, const QString& text, const QString& name, QWidget* parent) {
  auto* banner = new QFrame(parent);
  banner->setObjectName(name);
  setLook(banner, {.role = KivoRole::tintedBox, .tint = color.at(0.10), .side = color.at(0.40), .shape = KivoShape{.radius = 12}});
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(8);
  // Aligned to the top, the icon stays beside the first line when a long rejection reason or
  // settlement text takes several lines.
  row->addWidget(new KivoIconLabel(icon, 20, color, banner), 0, Qt::AlignTop);
  QLabel* label = ridesTintedLabel(text, color, banner, 700, 13);
  label->setObjectName(name + QStringLiteral("Text"));
  row->addWidget(label, 1);
  return banner;
}

// The content of the sheet, built in two stages. The constructor shows a header from the tapped
// list row and a spinner; load() then fetches the details and replaces the header and the body, or
// only the body when the fetch fails. m_header and m_body point at the widgets that stand in
// m_column at the moment, which the replacing code relies on.
class RideInvoiceSheetView : public QWidget {
public:
  RideInvoiceSheetView(AdminRidesScreen* screen, Json row, bool arabic) : m_screen(screen), m_row(std::move(row)), m_arabic(arabic) {
    setObjectName(QStringLiteral("adminInvoiceSheet"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 0, 20, 16);
    m_column->setSpacing(10);
    // The list row already has the code, the status and the period, so the header is readable
    // while the details are still being fetched.
    const RideInvoiceRow tapped = readRideInvoiceRow(m_row, arabic);
    m_header = buildHeader(tapped);
    m_column->addWidget(m_header);
    m_column->addWidget(ridesDivider(this));
    auto* waiting = new QWidget(this);
    waiting->setObjectName(QStringLiteral("adminInvoiceSheetLoading"));
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addStretch(1);
    waitingColumn->addWidget(new KivoSpinner(32, 3.0, KivoColor::primary(), waiting), 0, Qt::AlignHCenter);
    waitingColumn->addStretch(1);
    // The spinner counts as the first body, so replaceBody() needs no special case for the first
    // change.
    m_body = waiting;
    // The stretch belongs to this slot of the layout, not to the spinner. A body put in later by
    // replaceWidget() inherits it and fills the height below the header.
    m_column->addWidget(waiting, 1);
  }

  // Started once by showInvoiceDetailsSheet and left to run on its own, so no one waits for it or
  // handles its errors. A failed fetch therefore has to end as text in the sheet.
  QCoro::Task<void> load() {
    // The sheet can be closed while the request is under way, which may destroy this view in the
    // middle of the coroutine. The guard is a local, so it can still be asked when `this` is no
    // longer valid.
    QPointer<RideInvoiceSheetView> self(this);
    if (!m_screen || !m_screen->deps().http) co_return;
    const RideInvoiceRow tapped = readRideInvoiceRow(m_row, m_arabic);
    // After the try block one of these two is set: the reply on success, the text on an exception.
    // This is what allows *reply to be read further down once `failure` has been ruled out.
    std::optional<Json> reply;
    std::optional<QString> failure;
    try {
      // The repository is a local of the coroutine and stays alive for the whole await.
      RidesRepository repository(*m_screen->deps().http);
      auto fetching = repository.fetchAdminInvoiceDetails(tapped.id);
      Json answer = co_await std::move(fetching);
      reply = std::move(answer);
    } catch (...) {
      // Only the text is stored here. The view may be gone by now, so no widget is touched before
      // the check below has passed.
      failure = rideFailureText(std::current_exception());
    }
    // The order matters: m_screen is a member, so it may be read only after `self` has shown that
    // the view still exists.
    if (!self || !m_screen) co_return;
    if (failure) {
      // Only the body changes on failure. The header built from the tapped row stays, and with it
      // the close button.
      auto* holder = new QWidget(this);
      auto* holderColumn = new QVBoxLayout(holder);
      holderColumn->addStretch(1);
      QLabel* text = ridesLabel(QStringLiteral("تعذر تحميل تفاصيل الفاتورة والمشاوير: ") + *failure, KivoRole::errorText, holder, 700, 13);
      text->setObjectName(QStringLiteral("adminInvoiceSheetFailure"));
      text->setAlignment(Qt::AlignCenter);
      holderColumn->addWidget(text);
      holderColumn->addStretch(1);
      replaceBody(holder);
      co_return;
    }
    const RideInvoiceDetails details = readRideInvoiceDetails(*reply, m_row, m_arabic);
    // The header is built anew from the loaded row, so a status that changed since the list was
    // fetched shows in the badge and agrees with the actions in the body.
    QWidget* header = buildHeader(details.row);
    delete m_column->replaceWidget(m_header, header);  // the old item is ours to free
    // The old header has left the layout but is still a child of the view. deleteLater() frees it
    // once control is back in the event loop, and the pointer moves to the new header right after.
    m_header->deleteLater();
    m_header = header;
    replaceBody(buildBody(details));
  }

private:
  // Needs m_body to be the widget now standing in m_column; the new one takes over its slot
  // together with its stretch. m_body is updated last, because both steps before it still need the
  // old widget.
  void replaceBody(QWidget* body) {
    delete m_column->replaceWidget(m_body, body);  // the old item is ours to free
    m_body->deleteLater();
    m_body = body;
  }

  void closeSheet() {
    // The lookup starts from this view and does nothing when the view is in no sheet. Rejecting
    // closes the sheet without an answer.
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->reject();
  }

  // Called for the tapped row and again for the loaded one, so it only builds and returns. Putting
  // the header into the column and storing it in m_header is left to the caller.
  QWidget* buildHeader(const RideInvoiceRow& row) {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("adminInvoiceSheetHeader"));
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new KivoIconLabel(QStringLiteral("receipt_long"), 26, kSheetGold, header), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    QLabel* code = ridesLabel(row.code, KivoRole::strongText, header, 900, 18, true);
    code->setObjectName(QStringLiteral("adminInvoiceSheetCode"));
    code->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    titleRow->addWidget(code);
    titleRow->addWidget(ridesTintBadge(rideInvoiceBadgeText(row.status, m_arabic), rideInvoiceStatusColor(row.status),
                                       QStringLiteral("adminInvoiceSheetBadge"), header));
    // The spare width goes here, so the badge follows the code directly instead of drifting to the
    // far end of the row.
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    QLabel* period = ridesLabel(rideInvoicePeriodText(row, m_arabic), KivoRole::mutedText, header, 600, 12, true);
    period->setObjectName(QStringLiteral("adminInvoiceSheetPeriod"));
    texts->addWidget(period);
    layout->addLayout(texts, 1);
    QToolButton* close = ridesIconButton(QStringLiteral("close"), 22, KivoColor::onSurface(), bilingualText(m_arabic, "Close", "إغلاق"),
                                         QStringLiteral("adminInvoiceSheetClose"), header);
    // The header is the context of the connection, so the connection ends when load() replaces
    // this header. Capturing `this` is fine because the header is a child of the view and does not
    // outlive it.
    QObject::connect(close, &QToolButton::clicked, header, [this] { closeSheet(); });
    layout->addWidget(close, 0, Qt::AlignTop);
    return header;
  }

  // Builds the part below the header from top to bottom: captain, figures, adjustments, transfer,
  // banner, actions, trips. The details are a local of load() and are gone soon after this
  // returns, so the click handlers made here and in the helpers copy what they need.
  QWidget* buildBody(const RideInvoiceDetails& details) {
    const bool ar = m_arabic;
    const RideInvoiceRow& row = details.row;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("adminInvoiceSheetScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An unfilled viewport lets the background of the sheet show through behind the cards.
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("adminInvoiceSheetBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 6, 4);
    column->setSpacing(12);
    // The scroll area takes ownership of the body here, which is why it was created without a
    // parent. The layout has to be set before this call, since Qt does not show a body that gets
    // its layout later; the rows may still be added afterwards.
    scroll->setWidget(body);

    // The captain.
    auto* captain = new QHBoxLayout;
    captain->setSpacing(10);
    auto* avatar = new QFrame(body);
    avatar->setFixedSize(40, 40);
    setRole(avatar, KivoRole::tintedBox, kSheetGold.at(0.20), KivoShape{.radius = 20});
    auto* avatarLayout = new QVBoxLayout(avatar);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    avatarLayout->addWidget(new KivoIconLabel(QStringLiteral("person"), 22, kSheetGold, avatar), 0, Qt::AlignCenter);
    captain->addWidget(avatar, 0, Qt::AlignTop);
    auto* captainTexts = new QVBoxLayout;
    captainTexts->setSpacing(3);
    QLabel* name = ridesLabel(row.captainName, KivoRole::strongText, body, 800, 14, true);
    name->setObjectName(QStringLiteral("adminInvoiceSheetCaptain"));
    captainTexts->addWidget(name);
    if (!row.phone.isEmpty()) {
      QPushButton* phone = ridesButton(row.phone, QStringLiteral("phone"), KivoRole::textButton, KivoColor::fixed(QColor(0x1565C0)),
                                       QStringLiteral("adminInvoiceSheetPhone"), body);
      QFont underlined = phone->font();
      underlined.setUnderline(true);
      phone->setFont(underlined);
      // Keeps the digits, and a leading plus sign, in dialling order and the phone icon in front
      // when the sheet itself runs from right to left.
      phone->setLayoutDirection(Qt::LeftToRight);
      // The screen can go away before the sheet does. The guard turns a late press into nothing,
      // and the number is a copy because `row` refers to details that no longer exist by then.
      QPointer<AdminRidesScreen> guard(m_screen);
      const QString number = row.phone;
      QObject::connect(phone, &QPushButton::clicked, phone, [guard, number] {
        if (guard) guard->callPhone(number);
      });
      captainTexts->addWidget(phone, 0, readingStart(body));
    }
    // One of the two is enough for the line, so a captain with a plate but no vehicle name still
    // gets it.
    if (!row.vehicleName.isEmpty() || !row.plateNumber.isEmpty()) {
      QLabel* line = ridesLabel(bilingualText(ar, "Vehicle", "المركبة") + QStringLiteral(": ") + rideInvoiceVehicleText(row), KivoRole::mutedText, body,
                                600, 12);
      line->setObjectName(QStringLiteral("adminInvoiceSheetVehicle"));
      captainTexts->addWidget(line);
    }
    captain->addLayout(captainTexts, 1);
    column->addLayout(captain);

    // The week's figures, two rows of two.
    auto* tiles = new QGridLayout;
    tiles->setSpacing(10);
    tiles->addWidget(invoiceMetricTile(kSheetBlue, QStringLiteral("local_taxi"), bilingualText(ar, "Trips", "مشاوير الأسبوع"),
                                       ridesFigure(QString::number(row.trips) + QStringLiteral(" مشوار"), ar), QStringLiteral("adminInvoiceTileTrips"), false, body),
                     0, 0);
    tiles->addWidget(invoiceMetricTile(kSheetTeal, QStringLiteral("payments"), bilingualText(ar, "Total Fares", "إجمالي الأجرة"),
                                       ridesFigure(ridesMoney(row.fares, 2), ar), QStringLiteral("adminInvoiceTileFares"), false, body),
                     0, 1);
    // The rate is held as a percentage and not as a fraction, since it is printed without decimals
    // right before the sign: 15 gives "(15%)". Only the Arabic caption shows it.
    tiles->addWidget(invoiceMetricTile(kSheetAmber, QStringLiteral("percent"),
                                       ar ? QStringLiteral("عمولة المنصة (") + formatFixedDecimals(details.commissionRate, 0) + QStringLiteral("%)")
                                          : QStringLiteral("Commission"),
                                       ridesFigure(ridesMoney(details.commission, 2), ar), QStringLiteral("adminInvoiceTileCommission"), false, body),
                     1, 0);
    // The one highlighted tile. Its figure is the same netDue that buildActions() hands over when
    // a payment is recorded.
    tiles->addWidget(invoiceMetricTile(kSheetGold, QStringLiteral("account_balance_wallet"), bilingualText(ar, "Net Due", "صافي المستحق للمنصة"),
                                       ridesFigure(ridesMoney(row.netDue, 2), ar), QStringLiteral("adminInvoiceTileNetDue"), true, body),
                     1, 1);
    // Equal stretch on both columns keeps the tiles equally wide, whatever the length of their
    // figures.
    tiles->setColumnStretch(0, 1);
    tiles->setColumnStretch(1, 1);
    column->addLayout(tiles);

    // Adjustments.
    if (details.changeAmount > 0 || details.pointsDiscount > 0) {
      // The outer test keeps an empty holder, and the spacing around it, out of the column. Each
      // badge then tests its own amount: a change of 5 with a points discount of 0 gives a single
      // badge, "Change (+5.00)" in English.
      auto* holder = new QWidget(body);
      holder->setObjectName(QStringLiteral("adminInvoiceSheetAdjustments"));
      auto* flow = new KivoFlowLayout(holder, 8);
      flow->setContentsMargins(0, 0, 0, 0);
      if (details.changeAmount > 0) {
        const QString amount = formatFixedDecimals(details.changeAmount, 2);
        flow->addWidget(ridesTintBadge(ar ? QStringLiteral("فكة الكابتن عهدة (+") + amount + QStringLiteral(" ج.م)")
                                          : QStringLiteral("Change (+") + amount + QStringLiteral(")"),
                                       kSheetPurple, QStringLiteral("adminInvoiceSheetChange"), holder));
      }
      // The minus sign belongs to the text; the discount itself is a positive number, and a value
      // of zero or below is not shown.
      if (details.pointsDiscount > 0) {
        const QString amount = formatFixedDecimals(details.pointsDiscount, 2);
        flow->addWidget(ridesTintBadge(ar ? QStringLiteral("خصم نقاط العملاء (-") + amount + QStringLiteral(" ج.م)")
                                          : QStringLiteral("Points (-") + amount + QStringLiteral(")"),
                                       kSheetGreen, QStringLiteral("adminInvoiceSheetPoints"), holder));
      }
      column->addWidget(holder);
    }

    if (rideInvoiceHasTransfer(details)) column->addWidget(buildTransfer(details, body));

    // This test and the next one look for different statuses, so at most one banner appears. A
    // rejected invoice without admin notes gets none, because the banner would have no reason to
    // give.
    if (row.status == QLatin1String("paid")) {
      column->addWidget(invoiceBanner(kSheetGreen, QStringLiteral("verified"), rideInvoiceSettledText(details, ar),
                                      QStringLiteral("adminInvoiceSheetSettled"), body));
    }
    if (row.status == QLatin1String("rejected") && !details.adminNotes.isEmpty()) {
      column->addWidget(invoiceBanner(kSheetRed, QStringLiteral("error"), bilingualText(ar, "Reason: ", "سبب الرفض: ") + details.adminNotes,
                                      QStringLiteral("adminInvoiceSheetRejected"), body));
    }
    // A null result means that the status allows no action, and the column gets no empty row. The
    // buttons stand above the trips, so a long list does not push them out of reach.
    if (QWidget* actions = buildActions(details, body)) column->addWidget(actions);

    QLabel* heading = ridesLabel(ar ? QStringLiteral("سجل مشاوير الفاتورة (") + QString::number(details.trips.size()) + QStringLiteral(" مشوار)")
                                    : QStringLiteral("Trips in Invoice (") + QString::number(details.trips.size()) + QStringLiteral(")"),
                                 KivoRole::strongText, body, 900, 14);
    heading->setObjectName(QStringLiteral("adminInvoiceSheetTripsHeading"));
    column->addWidget(heading);
    if (details.trips.isEmpty()) {
      QLabel* none = ridesLabel(bilingualText(ar, "No trips found for this period", "لا توجد مشاوير مسجلة في كشف حساب هذه الفترة"),
                                KivoRole::mutedText, body, 600, 13);
      none->setObjectName(QStringLiteral("adminInvoiceSheetNoTrips"));
      none->setAlignment(Qt::AlignCenter);
      column->addWidget(none);
    }
    // One card per trip, in the order in which the details hold them. They are built together, so
    // the cost of opening grows with the number of trips.
    for (const RideInvoiceTrip& trip : details.trips) column->addWidget(buildTrip(trip, body));
    // With few or no trips this takes the remaining height, so the rows stay together at the top
    // instead of spreading over the sheet.
    column->addStretch(1);
    return scroll;
  }

  // Called only when rideInvoiceHasTransfer() says so. Each row below tests its own value, because
  // a captain may send a reference without notes or a receipt without a reference.
  QWidget* buildTransfer(const RideInvoiceDetails& details, QWidget* parent) {
    const bool ar = m_arabic;
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("adminInvoiceSheetTransfer"));
    setRole(panel, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    column->addWidget(ridesLabel(bilingualText(ar, "Transfer Details", "بيانات التحويل المسجلة من الكابتن"), KivoRole::strongText, panel, 800, 13));
    if (details.paymentMethod) {
      column->addWidget(invoiceFinancialRow(bilingualText(ar, "Method", "طريقة التحويل"),
                                            invoiceRowValue(rideInvoiceMethodText(*details.paymentMethod), panel),
                                            QStringLiteral("adminInvoiceSheetMethod"), panel));
    }
    if (details.paymentReference && !details.paymentReference->isEmpty()) {
      const QString reference = *details.paymentReference;
      auto* value = new QWidget(panel);
      auto* valueRow = new QHBoxLayout(value);
      valueRow->setContentsMargins(0, 0, 0, 0);
      valueRow->setSpacing(4);
      QLabel* text = invoiceRowValue(reference, value, 800);
      // Replaces the common name set by invoiceRowValue(), so that the reference can be found
      // apart from the other values of the panel.
      text->setObjectName(QStringLiteral("adminInvoiceSheetReferenceText"));
      valueRow->addWidget(text);
      QToolButton* copy = ridesIconButton(QStringLiteral("content_copy"), 16, KivoColor::mutedText(), bilingualText(ar, "Copy", "نسخ"),
                                          QStringLiteral("adminInvoiceSheetCopyReference"), value);
      QPointer<AdminRidesScreen> guard(m_screen);
      // The screen does the copying and gets the sheet as its context. Both are watched
      // separately, since either may be destroyed first; when only the sheet is gone, the screen
      // receives a null pointer.
      QPointer<QWidget> sheet(this);
      QObject::connect(copy, &QToolButton::clicked, copy, [guard, sheet, reference] {
        if (guard) guard->copyReference(sheet, reference);
      });
      valueRow->addWidget(copy);
      column->addWidget(invoiceFinancialRow(bilingualText(ar, "Tx Reference", "الرقم المرجعي"), value, QStringLiteral("adminInvoiceSheetReference"), panel));
    }
    if (details.submittedAt) {
      column->addWidget(invoiceFinancialRow(bilingualText(ar, "Submitted At", "تاريخ ووقت الإرسال"),
                                            invoiceRowValue(rideInvoiceDateTime(*details.submittedAt, ar), panel),
                                            QStringLiteral("adminInvoiceSheetSubmitted"), panel));
    }
    if (!details.paymentNotes.isEmpty()) {
      column->addWidget(invoiceFinancialRow(bilingualText(ar, "Notes", "ملاحظات الكابتن"), invoiceRowValue(details.paymentNotes, panel),
                                            QStringLiteral("adminInvoiceSheetNotes"), panel));
    }
    if (details.receiptUrl && !details.receiptUrl->isEmpty()) {
      const QString url = *details.receiptUrl;
      const QString title = ar ? QStringLiteral("إيصال سداد الفاتورة ") + details.row.code : QStringLiteral("Receipt ") + details.row.code;
      QPointer<AdminRidesScreen> guard(m_screen);
      // The whole thumbnail is one tap target. The handler passes the address as the invoice holds
      // it; resolving it against the API base is done below for the small picture only.
      auto* thumbnail = new RidesTapBox(
          [guard, url, title] {
            if (guard) guard->openReceipt(url, title);
          },
          panel);
      thumbnail->setObjectName(QStringLiteral("adminInvoiceSheetReceipt"));
      thumbnail->setFixedHeight(120);
      setRole(thumbnail, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 10});
      // The pill lies over the photo, at the bottom in the middle.
      auto* thumbLayout = new QGridLayout(thumbnail);
      // One pixel on each side keeps the photo from covering the outline of the box.
      thumbLayout->setContentsMargins(1, 1, 1, 1);
      auto* failure = new QWidget;
      auto* failureLayout = new QVBoxLayout(failure);
      QLabel* failureText = ridesLabel(bilingualText(ar, "Image error", "تعذر تحميل صورة الإيصال"), KivoRole::mutedText, failure, 600, 11);
      failureText->setObjectName(QStringLiteral("adminInvoiceSheetReceiptFailure"));
      failureText->setAlignment(Qt::AlignCenter);
      failureLayout->addWidget(failureText, 0, Qt::AlignCenter);
      KivoNetworkImage::Options options;
      options.fit = KivoImageFit::cover;
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(url, m_screen ? m_screen->deps().apiBase : QString()), failure, options, thumbnail);
      image->setObjectName(QStringLiteral("adminInvoiceSheetReceiptImage"));
      // The picture lies on top of the tap box and would otherwise take the clicks itself. The
      // overlay with the pill is made transparent to the mouse for the same reason.
      image->setAttribute(Qt::WA_TransparentForMouseEvents);
      // The failure's text shows only once the picture failed, not while it loads.
      failureText->hide();
      // Success hides the text and failure shows it, so a picture that loads after an earlier
      // failure clears the message. The label is the context, so the connection ends with it.
      QObject::connect(image, &KivoNetworkImage::loadFinished, failureText, [failureText](bool ok) { failureText->setVisible(!ok); });
      thumbLayout->addWidget(image, 0, 0);
      auto* overlay = new QWidget(thumbnail);
      overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
      auto* overlayLayout = new QVBoxLayout(overlay);
      overlayLayout->setContentsMargins(0, 0, 0, 8);
      overlayLayout->addStretch(1);
      auto* pill = new QLabel(bilingualText(ar, "Zoom Receipt", "تكبير الإيصال الكامل"), overlay);
      pill->setObjectName(QStringLiteral("adminInvoiceSheetZoom"));
      setLook(pill, {.role = KivoRole::tintedBox, .tint = KivoColor::fixed(QColor(0, 0, 0, 170)), .ink = KivoColor::fixed(Qt::white),
                     .shape = KivoShape{.radius = 12, .padding = QMargins(10, 4, 10, 4), .weight = 700, .pixelSize = 11}});
      overlayLayout->addWidget(pill, 0, Qt::AlignHCenter);
      // Picture and overlay share one grid cell and so cover each other. Among siblings the widget
      // created later lies above, so creating the overlay before the image would put the pill
      // behind the photo.
      thumbLayout->addWidget(overlay, 0, 0);
      column->addWidget(thumbnail);
    }
    return panel;
  }

  // Returns null for a status without actions, approve and reject for one under review, and a
  // single button for recording a payment in the remaining case. A new value of RideInvoiceActions
  // would fall into that last branch unless it is handled before it.
  QWidget* buildActions(const RideInvoiceDetails& details, QWidget* parent) {
    const bool ar = m_arabic;
    const RideInvoiceActions actions = rideInvoiceActions(details.row.status);
    if (actions == RideInvoiceActions::none) return nullptr;
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("adminInvoiceSheetActions"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QPointer<AdminRidesScreen> guard(m_screen);
    // Plain copies for the handlers, which run long after the details have been destroyed.
    const std::int64_t id = details.row.id;
    const QString code = details.row.code;
    // Read once while the row is built. If an action on this invoice is already running, its
    // buttons are disabled together, which prevents a second request from this sheet. They are not
    // updated again while the sheet stays open.
    const bool busy = m_screen && m_screen->isInvoiceBusy(id);
    // Each action closes the sheet before it asks.
    const auto add = [&](QPushButton* button, std::function<QCoro::Task<void>(AdminRidesScreen*)> run) {
      button->setEnabled(!busy);
      QPointer<RideInvoiceSheetView> self(this);
      QObject::connect(button, &QPushButton::clicked, button, [self, guard, run] {
        // Closing comes first, so the question of the action opens over the page and not over the
        // sheet. What follows uses only the captured guard and task maker and no member of the
        // view, which may be on its way out.
        if (self) self->closeSheet();
        if (guard) runDetached(run(guard));
      });
      row->addWidget(button, 1);
    };
    if (actions == RideInvoiceActions::review) {
      add(ridesButton(bilingualText(ar, "Approve ✓", "اعتماد واستلام الدفع ✓"), QStringLiteral("check_circle"), KivoRole::filledButton, kSheetGreen,
                      QStringLiteral("adminInvoiceApprove"), holder),
          [id, code](AdminRidesScreen* screen) { return screen->approveInvoice(id, code); });
      QPushButton* reject = ridesButton(bilingualText(ar, "Reject", "رفض الإيصال"), QStringLiteral("close"), KivoRole::outlinedButton, kSheetRed,
                                        QStringLiteral("adminInvoiceReject"), holder);
      add(reject, [id, code](AdminRidesScreen* screen) { return screen->rejectInvoice(id, code); });
    } else {
      // The amount is fixed when the sheet is built and equals the net due shown in its tile, so
      // the question asks about the figure the admin has just read.
      const double amount = details.row.netDue;
      add(ridesButton(bilingualText(ar, "Record Payment 💵", "تسجيل سداد نقدي / يدوي 💵"), QStringLiteral("payments"), KivoRole::filledButton,
                      kSheetGold, QStringLiteral("adminInvoiceRecordPayment"), holder),
          [id, code, amount](AdminRidesScreen* screen) { return screen->markInvoicePaid(id, code, amount); });
    }
    return holder;
  }

  QWidget* buildTrip(const RideInvoiceTrip& trip, QWidget* parent) {
    const bool ar = m_arabic;
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("adminInvoiceTrip"));
    setLook(card, {.role = KivoRole::card, .side = KivoColor::divider(), .shape = KivoShape{.radius = 12}});
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(ridesTintBadge(trip.code, kSheetGold, QStringLiteral("adminInvoiceTripCode"), card));
    top->addStretch(1);
    top->addWidget(ridesLabel(trip.completedAt, KivoRole::mutedText, card, std::nullopt, 11, true), 0);
    column->addLayout(top);
    auto* customer = new QHBoxLayout;
    customer->setSpacing(6);
    customer->addWidget(new KivoIconLabel(QStringLiteral("person"), 16, KivoColor::mutedText(), card));
    customer->addWidget(ridesLabel(trip.customerName, KivoRole::strongText, card, 700, 12, true), 1);
    // Name and phone have the same stretch and share the free width. Without a phone the name gets
    // it alone, and the distance stays at the end in both cases.
    if (trip.customerPhone) {
      QLabel* phone = ridesTintedLabel(latinRun(*trip.customerPhone), KivoColor::fixed(QColor(0x1565C0)), card, 600, 12, true);
      customer->addWidget(phone, 1);
    }
    customer->addWidget(ridesLabel(formatFixedDecimals(trip.distanceKm, 1) + QStringLiteral(" كم"), KivoRole::mutedText, card, 700, 11, true));
    column->addLayout(customer);
    // Draws one stop of the trip and appends it to the column at once, so the order of the two
    // calls below, pickup before dropoff, is the order on the card.
    const auto place = [&](const KivoColor& color, const QString& icon, const QString& text) {
      auto* line = new QHBoxLayout;
      line->setSpacing(6);
      line->addWidget(new KivoIconLabel(icon, 14, color, card));
      line->addWidget(ridesLabel(text, KivoRole::bodyText, card, std::nullopt, 12, true), 1);
      column->addLayout(line);
    };
    place(kSheetGreen, QStringLiteral("circle"), trip.pickup);
    place(kSheetRed, QStringLiteral("place"), trip.dropoff);
    // Fare, commission and captain's earnings are shown as delivered, in three equally wide parts.
    // Nothing is calculated here, so the card does not correct figures that fail to add up.
    auto* strip = new QFrame(card);
    setRole(strip, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 8});
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(8, 4, 8, 4);
    stripRow->setSpacing(12);
    stripRow->addWidget(ridesLabel(bilingualText(ar, "Fare", "الأجرة") + QStringLiteral(": ") + ridesMoney(trip.fare, 2), KivoRole::bodyText, strip, 700, 11, true), 1);
    stripRow->addWidget(ridesTintedLabel(bilingualText(ar, "Comm", "عمولة") + QStringLiteral(": ") + ridesMoney(trip.commission, 2), kSheetAmber, strip, 700, 11, true), 1);
    stripRow->addWidget(ridesTintedLabel(bilingualText(ar, "Captain", "الكابتن") + QStringLiteral(": ") + ridesMoney(trip.captainEarnings, 2), kSheetGreen, strip, 700, 11, true), 1);
    column->addWidget(strip);
    return card;
  }

  // A guarded pointer, because the screen may be destroyed while the sheet is open or a request is
  // running. Code that runs later has to test it before use.
  QPointer<AdminRidesScreen> m_screen;
  // Kept as received, since it is read twice: for the first header and the invoice id, and again
  // beside the reply when the details are read.
  Json m_row;
  bool m_arabic;
  // The three pointers below own nothing. The layout and the widgets belong to the view through
  // Qt's parent relation, and m_header and m_body change whenever their widget is replaced.
  QVBoxLayout* m_column = nullptr;
  QWidget* m_header = nullptr;
  QWidget* m_body = nullptr;
};

}  // namespace

void showInvoiceDetailsSheet(AdminRidesScreen* screen, const Json& row, bool arabic) {
  // Created without a parent and handed to the sheet below, which takes it into its own widget
  // tree.
  auto* view = new RideInvoiceSheetView(screen, row, arabic);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.85;
  // With a fixed height the sheet has the same size with the spinner and with the loaded body, so
  // it does not jump when the reply arrives.
  options.fixedHeight = true;
  options.maxWidth = 880;
  auto presenting = KivoBottomSheet::present(screen, view, options);
  runDetached(std::move(presenting));
  // Comes after presenting, so the view already belongs to a sheet when loading begins. Both tasks
  // run detached, which is why this function returns at once and why load() guards itself against
  // a view that has gone.
  runDetached(view->load());
}

}  // namespace kivo::admin
