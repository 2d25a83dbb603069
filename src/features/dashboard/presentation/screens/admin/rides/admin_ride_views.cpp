// What the rides console shows of one ride or one captain: the ride's details sheet, a captain's
// full details with the document tiles and the photo viewer, and a captain's ratings with the
// customers' reviews. Names, notes and comments show as plain text.

#include "features/dashboard/presentation/screens/admin/rides/admin_ride_dialogs.h"

#include "core/network/public_files.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/egp_amount.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_dialog.h"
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
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace kivo::admin {

namespace {

// The shared palette of these views. Each number is red, green and blue only: QColor built from
// such a number ignores any alpha and is opaque, so translucent tints are made from these with
// at(). Green marks approval, calls and high ratings, amber middle ratings and missing documents,
// red blocks and low ratings.
const KivoColor kViewGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kViewAmber = KivoColor::fixed(QColor(0xF59E0B));
const KivoColor kViewRed = KivoColor::fixed(QColor(0xD32F2F));
// Blue and grey are the accents of a document tile: blue when a file was uploaded, grey when it is
// missing.
const KivoColor kViewBlue = KivoColor::fixed(QColor(0x1976D2));
const KivoColor kViewGrey = KivoColor::fixed(QColor(0x9E9E9E));

// Wraps `content` in a vertical scroller. The scroll area takes ownership of `content`, but is
// itself returned without a parent, so the caller must put it in a layout at once. The callers add
// it with a stretch of 1, which keeps the headers and buttons around it fixed while the middle
// scrolls.
QScrollArea* viewScroll(QWidget* content, const QString& name) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(name);
  // The content is resized to the viewport's width, so text wraps to the space there is. With the
  // horizontal bar off, anything with a wider minimum width would be cut at the edge and out of
  // reach.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  return scroll;
}

// A green call button of `phone`.
QToolButton* viewCallButton(AdminRidesScreen* screen, const QString& phone, const QString& name, QWidget* parent) {
  QToolButton* call = ridesIconButton(QStringLiteral("call"), 20, kViewGreen, phone, name, parent);
  // The click holds a guarded pointer, so it does nothing if the screen has gone. `parent` is the
  // context of the connection, which therefore ends when that widget is destroyed.
  QPointer<AdminRidesScreen> guard(screen);
  QObject::connect(call, &QToolButton::clicked, parent, [guard, phone] {
    if (guard) guard->callPhone(phone);
  });
  return call;
}

// A close cross that rejects `dialog`.
QToolButton* viewCloseButton(QDialog* dialog, bool arabic, QWidget* parent) {
  QToolButton* close = ridesIconButton(QStringLiteral("close"), 20, KivoColor::onSurface(), bilingualText(arabic, "Close", "إغلاق"),
                                       QStringLiteral("adminRideViewClose"), parent);
  // Closing goes through reject, the same way out as the footer's Close button, so both end the
  // dialog alike.
  QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
  return close;
}

// The document tiles of a captain: three or two columns by the width, each 1.15 times as wide as
// high, 12 px apart both ways.
class CaptainDocumentGrid : public QWidget {
public:
  // The size policy says nothing of height depending on width. Layouts learn that from the
  // hasHeightForWidth override below, and then ask heightForWidth for the room the tiles need.
  explicit CaptainDocumentGrid(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setObjectName(QStringLiteral("adminCaptainDocumentGrid"));
  }
  // Takes the tile as a child and queues it; no position is set here. Tiles get their geometry in
  // resizeEvent, so add them all before the grid is shown. A tile added to a visible grid would
  // wait for the next resize, and one that changes parent is hidden by Qt until shown again.
  void addTile(QWidget* tile) {
    tile->setParent(this);
    m_tiles << tile;
  }
  int columns() const { return captainDocumentColumns(width()); }
  bool hasHeightForWidth() const override { return true; }
  // Must use the same arithmetic as resizeEvent, or the reserved height and the placed tiles drift
  // apart. With three columns at a width of 600, a tile is (600 - 24) / 3 = 192 wide and int(192 /
  // 1.15) = 166 high; five tiles make two rows, so the height is 2 * 166 + 12 = 344.
  int heightForWidth(int width) const override {
    const int columns = captainDocumentColumns(width);
    // Rounds up, so a part-filled last row still counts: five tiles in three columns give (5 + 2)
    // / 3 = 2. No tiles give 0 rows, and the max below then keeps the gap from going negative, for
    // a height of 0.
    const int rows = (int(m_tiles.size()) + columns - 1) / columns;
    const int tileWidth = (width - 12 * (columns - 1)) / columns;
    return rows * int(tileWidth / 1.15) + std::max(0, rows - 1) * 12;
  }
  // 600 is only the width a layout hears before it knows the real one; the height goes with it
  // through the same formula.
  QSize sizeHint() const override { return QSize(600, heightForWidth(600)); }

protected:
  // Places the tiles by hand, as the grid has no layout of its own. Integer division can leave a
  // pixel or two unused at the far edge: a width of 601 in three columns still gives tiles of 192.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int columns = captainDocumentColumns(width());
    const int tileWidth = (width() - 12 * (columns - 1)) / columns;
    const int tileHeight = int(tileWidth / 1.15);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_tiles.size(); ++i) {
      const int column = i % columns;
      const int x = column * (tileWidth + 12);
      // Right to left mirrors the columns within each row, since setGeometry takes raw coordinates
      // that Qt does not flip. At a width of 600 with tiles of 192, column 0 lands at 600 - 0 -
      // 192 = 408 and column 2, whose x is 408, at 0. Rows run downwards either way.
      m_tiles[i]->setGeometry(rtl ? width() - x - tileWidth : x, (i / columns) * (tileHeight + 12), tileWidth, tileHeight);
    }
  }

private:
  QList<QWidget*> m_tiles;
};

// One labelled value of the captain's details: a small grey icon, the label over the value in
// bold, and a trailing control when given.
QWidget* captainDetailItem(const QString& icon, const QString& label, const QString& value, const QString& name, QWidget* parent,
                           const QList<QWidget*>& trailing = {}) {
  auto* item = new QWidget(parent);
  item->setObjectName(name);
  // Keeps short values from making very narrow items, so that those set side by side in the flow
  // panel stay readable.
  item->setMinimumWidth(200);
  auto* row = new QHBoxLayout(item);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(icon, 16, KivoColor::mutedText(), item), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  // One line, as wide as it reads: the column is the wider of the label and its value.
  QLabel* heading = ridesLabel(label, KivoRole::mutedText, item, 600, 11, true);
  heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  texts->addWidget(heading);
  QLabel* shown = ridesLabel(value, KivoRole::strongText, item, 800, 13);
  // The value's object name is built from the item's, so adminCaptainDetailsPhone holds
  // adminCaptainDetailsPhoneValue. Renaming an item renames both.
  shown->setObjectName(name + QStringLiteral("Value"));
  texts->addWidget(shown);
  row->addLayout(texts);
  // The trailing controls arrive without a parent, made by the caller before this item existed.
  // Here the item adopts them, which is what gets them freed with the dialog.
  for (QWidget* control : trailing) {
    control->setParent(item);
    row->addWidget(control, 0, Qt::AlignVCenter);
  }
  // Takes up the spare width, so the icon, texts and controls stay together at the leading edge.
  row->addStretch(1);
  return item;
}

// Lays the items out in a wrapping flow on a soft box. They were created as children of the
// dialog's body, so each is moved under the panel first; the panel then owns them and their
// geometry is relative to it.
QWidget* captainDetailPanel(const QList<QWidget*>& items, QWidget* parent) {
  auto* panel = new QFrame(parent);
  setRole(panel, KivoRole::softBox, std::nullopt, KivoShape{.radius = 12});
  auto* flow = new KivoFlowLayout(panel, 16);
  flow->setContentsMargins(12, 12, 12, 12);
  for (QWidget* item : items) {
    item->setParent(panel);
    flow->addWidget(item);
  }
  return panel;
}

// Builds one tile: a titled strip on top and, under it, either the picture with a zoom veil or a
// "Not uploaded" note. Tapping a tile with a file goes back to the screen's showPhoto with the
// title and the resolved address.
QWidget* captainDocumentTile(AdminRidesScreen* screen, const CaptainDocument& document, bool arabic, QWidget* parent) {
  // An unset address and an empty one both count as not uploaded. Everything below, from the
  // accent colour to the tap handler, hangs on this one flag.
  const bool uploaded = document.url && !document.url->isEmpty();
  QPointer<AdminRidesScreen> guard(screen);
  // Title and address are taken as copies because the tap handler keeps them long after
  // `document`, a reference into the caller's list, has gone.
  const QString title = document.title;
  const QString url = uploaded ? resolvePublicImageUrl(*document.url, screen->deps().apiBase) : QString();
  // Stays an empty function for a missing document, so there is no action to run and no empty
  // address can reach the photo viewer.
  std::function<void()> onTap;
  if (uploaded) {
    onTap = [guard, title, url] {
      if (guard) guard->showPhoto(title, url);
    };
  }
  auto* tile = new RidesTapBox(onTap, parent);
  tile->setObjectName(QStringLiteral("adminCaptainDocumentTile"));
  tile->setProperty("uploaded", uploaded);
  tile->setProperty("title", title);
  const KivoColor accent = uploaded ? kViewBlue : kViewGrey;
  setLook(tile, {.role = KivoRole::card, .side = accent, .shape = KivoShape{.radius = 12}});
  auto* column = new QVBoxLayout(tile);
  // The one pixel margin insets the strip and picture from the card's edge. The strip's radius of
  // 11 is the card's 12 less that pixel, so the two curves run in parallel; its lower corners are
  // square where it meets the picture.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  auto* strip = new QFrame(tile);
  setLook(strip, {.role = KivoRole::tintedBox, .tint = accent.at(0.14), .shape = KivoShape{.radius = 11, .bottomRadius = 0}});
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(8, 5, 8, 5);
  stripRow->setSpacing(6);
  stripRow->addWidget(new KivoIconLabel(document.icon, 16, accent, strip));
  stripRow->addWidget(ridesTintedLabel(title, accent, strip, 700, 12, true), 1);
  column->addWidget(strip);
  if (uploaded) {
    // The broken-image sign is made without a parent and handed to the picture as its placeholder
    // widget. The photo viewer uses the same argument for its spinner.
    auto* broken = new QWidget;
    auto* brokenLayout = new QVBoxLayout(broken);
    brokenLayout->addWidget(new KivoIconLabel(QStringLiteral("broken_image"), 32, KivoColor::mutedText(), broken), 0, Qt::AlignCenter);
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    // The picture lays out its own placeholder: the veil shares the picture's place in a grid cell.
    auto* frame = new QWidget(tile);
    auto* stack = new QGridLayout(frame);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* image = new KivoNetworkImage(url, broken, options, frame);
    image->setObjectName(QStringLiteral("adminCaptainDocumentImage"));
    image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The picture takes no mouse events itself. Plain frames such as the veil pass a press they
    // don't handle up to their parent, so a tap on the picture area can reach the tap box around
    // it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* veil = new QFrame(frame);
    veil->setObjectName(QStringLiteral("adminCaptainDocumentVeil"));
    // A light black wash, 60 of 255 in alpha, over the whole picture; the zoom disc on it is
    // darker at 120, so that its white icon stands out on bright photos too.
    setRole(veil, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 60)), KivoShape{.radius = 0});
    auto* veilLayout = new QVBoxLayout(veil);
    auto* zoom = new QFrame(veil);
    // A fixed 34 px square with a radius of 17, half its side, is drawn as a circle.
    zoom->setFixedSize(34, 34);
    setRole(zoom, KivoRole::tintedBox, KivoColor::fixed(QColor(0, 0, 0, 120)), KivoShape{.radius = 17});
    auto* zoomLayout = new QVBoxLayout(zoom);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    zoomLayout->addWidget(new KivoIconLabel(QStringLiteral("zoom_in"), 20, KivoColor::fixed(Qt::white), zoom), 0, Qt::AlignCenter);
    veilLayout->addWidget(zoom, 0, Qt::AlignCenter);
    // Both widgets sit in cell 0, 0 and so share one rectangle. The veil is created after the
    // picture, which stacks it on top; creating them the other way round would hide the veil
    // behind the photo.
    stack->addWidget(image, 0, 0);
    stack->addWidget(veil, 0, 0);
    column->addWidget(frame, 1);
  } else {
    auto* missing = new QWidget(tile);
    missing->setObjectName(QStringLiteral("adminCaptainDocumentMissing"));
    auto* missingColumn = new QVBoxLayout(missing);
    // This stretch and the one after the note share the spare height evenly, which centres the
    // icon and note in the tile.
    missingColumn->addStretch(1);
    missingColumn->addWidget(new KivoIconLabel(QStringLiteral("warning_amber"), 28, kViewAmber, missing), 0, Qt::AlignHCenter);
    QLabel* note = ridesLabel(bilingualText(arabic, "Not uploaded", "غير متوفر"), KivoRole::mutedText, missing, 700, 12);
    note->setAlignment(Qt::AlignCenter);
    missingColumn->addWidget(note);
    missingColumn->addStretch(1);
    column->addWidget(missing, 1);
  }
  return tile;
}

// Opens `dialog` and forgets it: it deletes itself once closed.
void viewPresent(KivoDialog* dialog) {
  // The task is started and handed on, so nobody waits for the dialog's result. As the dialog
  // frees itself on closing, code that may run later must hold it through a QPointer.
  auto presenting = KivoDialog::present(dialog);
  runDetached(std::move(presenting));
}

}  // namespace

// ---- Ride details ------------------------------------------------------------------------------

void showRideDetailsSheet(AdminRidesScreen* screen, const AdminRideItem& ride, bool arabic) {
  // Both amounts come from the shared ride rules instead of being worked out here. They are read
  // once, as the fare is always shown but the cash due only when there is a points discount.
  const double fare = rideFare(ride);
  const double cashDue = rideCashDue(ride);
  // Neither this widget nor the body below has a parent yet. The body is owned by the scroll area
  // once viewScroll wraps it, and the content goes to the bottom sheet at the end of the function.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("adminRideDetailsSheet"));
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(20, 0, 20, 16);
  outer->setSpacing(10);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 6, 0);
  column->setSpacing(8);

  auto* title = new QHBoxLayout;
  QLabel* heading = ridesLabel(bilingualText(arabic, "Ride", "مشوار") + QStringLiteral(" #") + ride.displayCode, KivoRole::strongText, body, 900, 17);
  heading->setObjectName(QStringLiteral("adminRideDetailsTitle"));
  title->addWidget(heading, 1);
  title->addWidget(rideStatusBadge(ride.status, arabic, body));
  column->addLayout(title);
  column->addWidget(ridesDivider(body));
  column->addWidget(ridesSectionHeader(QStringLiteral("groups"), bilingualText(arabic, "Parties Involved", "أطراف المشوار"), body));

  // Adds one person's row: icon, name over an optional second line, and a call button when a phone
  // is set. It captures locals by reference, so it may only be called within this function; the
  // call button keeps its own copy of the phone.
  const auto party = [&](const QString& icon, const QString& name, const QString& below, const std::optional<QString>& phone,
                         const QString& objectName) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new KivoIconLabel(icon, 22, KivoColor::mutedText(), body));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QLabel* nameLabel = ridesLabel(name, KivoRole::strongText, body, 800, 14);
    nameLabel->setObjectName(objectName);
    texts->addWidget(nameLabel);
    // The test is on the trimmed text, because the captain's second line is a single space when
    // there is neither a phone nor a vehicle. Without the trim that would leave a blank line under
    // the name.
    if (!below.trimmed().isEmpty()) {
      QLabel* belowLabel = ridesLabel(below, KivoRole::mutedText, body, std::nullopt, 12);
      belowLabel->setObjectName(objectName + QStringLiteral("Below"));
      texts->addWidget(belowLabel);
    }
    row->addLayout(texts, 1);
    if (phone) row->addWidget(viewCallButton(screen, *phone, objectName + QStringLiteral("Call"), body));
    column->addLayout(row);
  };
  party(QStringLiteral("person"), ride.customerName.value_or(bilingualText(arabic, "Customer", "عميل كيفو")), ride.customerPhone.value_or(QString()),
        ride.customerPhone, QStringLiteral("adminRideDetailsCustomer"));
  // Phone, a space, then the vehicle after a bullet. Either part can be missing, and with both
  // missing the text is just the space that the row builder drops.
  QString captainBelow = ride.captainPhone.value_or(QString()) + QLatin1Char(' ');
  if (ride.vehicleName) captainBelow += QStringLiteral("• ") + *ride.vehicleName;
  party(QStringLiteral("directions_car"), ride.captainName.value_or(bilingualText(arabic, "No Captain", "لم يعين كابتن")), captainBelow,
        ride.captainPhone, QStringLiteral("adminRideDetailsCaptain"));

  column->addWidget(ridesDivider(body));
  column->addWidget(ridesSectionHeader(QStringLiteral("payments"), bilingualText(arabic, "Financials & Rewards", "التفاصيل المالية والمكافآت"), body));
  // Counts the value rows actually added and numbers their object names. Optional rows shift the
  // numbers: with no discount, collected cash, change or points earned, the commission is row 2,
  // while a discount alone makes it row 4. The rowLabel property identifies a row whatever its
  // number.
  int rowIndex = 0;
  // A given colour makes the value a tinted label; without one it takes the theme's strong text
  // role. The label column is fixed at 170 px so that the values line up from row to row, across
  // the money and route sections alike.
  const auto detailRow = [&](const QString& label, const QString& value, std::optional<KivoColor> color) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    QLabel* labelWidget = ridesLabel(label, KivoRole::mutedText, body, 600, 12);
    labelWidget->setFixedWidth(170);
    row->addWidget(labelWidget, 0, Qt::AlignTop);
    QLabel* valueWidget = color ? ridesTintedLabel(value, *color, body, 800, 13) : ridesLabel(value, KivoRole::strongText, body, 800, 13);
    valueWidget->setObjectName(QStringLiteral("adminRideDetailsValue_%1").arg(rowIndex++));
    valueWidget->setProperty("rowLabel", label);
    row->addWidget(valueWidget, 1);
    column->addLayout(row);
  };
  // Points the customer redeemed on this ride, as money. It decides three rows: the discount
  // itself, the cash then due to the captain, and the net commission further down.
  const double discount = ride.rewardDiscountAmount;
  detailRow(bilingualText(arabic, "Estimated Fare", "الأجرة المقدرة"), QStringLiteral("EGP ") + rideNumberText(ride.estimatedFare), std::nullopt);
  detailRow(bilingualText(arabic, "Final Fare", "الأجرة النهائية"), formatEgpAmount(fare), std::nullopt);
  // Without a discount both rows are left out. The first shows the money taken off with a minus
  // sign and, in brackets, the points that paid for it.
  if (discount > 0) {
    detailRow(bilingualText(arabic, "Points Discount", "خصم نقاط العميل 🎁"),
              QStringLiteral("-EGP ") + formatFixedDecimals(discount, 2) + QStringLiteral(" (") + QString::number(ride.rewardPointsRedeemed) +
                  QStringLiteral(" نقطة)"),
              KivoColor::fixed(QColor(0xE64A19)));
    detailRow(bilingualText(arabic, "Cash Due to Captain", "المطلوب نقداً للكابتن"), formatEgpAmount(cashDue), std::nullopt);
  }
  // Collected cash is optional, and a recorded zero is treated like an unset value: no row,
  // instead of one reading zero.
  if (ride.collectedAmount && *ride.collectedAmount > 0) {
    detailRow(bilingualText(arabic, "Cash Collected", "المبلغ المستلم كاش من العميل"), formatEgpAmount(*ride.collectedAmount),
              KivoColor::fixed(QColor(0x1565C0)));
  }
  // Cash change that was turned into wallet points instead of being handed back: the amount, then
  // the points it became.
  if (ride.changeAmount > 0) {
    detailRow(bilingualText(arabic, "Change to Points", "فكة محولة لنقاط بمحفظة العميل 🪙"),
              formatEgpAmount(ride.changeAmount) + QStringLiteral(" (+") + QString::number(ride.changeAsPoints) + QStringLiteral(" نقطة)"),
              KivoColor::fixed(QColor(0x00695C)));
  }
  if (ride.pointsEarned > 0) {
    detailRow(bilingualText(arabic, "Ride Points Earned", "نقاط المشوار المكتسبة للعميل ⭐"),
              QStringLiteral("+") + QString::number(ride.pointsEarned) + QStringLiteral(" نقطة"), KivoColor::fixed(QColor(0xB45309)));
  }
  detailRow(bilingualText(arabic, "Admin Commission", "عمولة المنصة الأساسية"), formatEgpAmount(ride.adminCommission),
            KivoColor::fixed(QColor(0x3949AB)));
  detailRow(bilingualText(arabic, "Captain Share", "أرباح الكابتن الأساسية"), formatEgpAmount(ride.captainEarnings), kViewGreen);
  // Shown only when a discount or converted change moves the figure away from the plain commission
  // above. The captain kept the change in cash, so it is added, and gave up the discount, so that
  // is taken off: 20 commission, 3 change and 5 discount give 18. It is not clamped, so a discount
  // larger than the other two shows as a negative amount.
  if (discount > 0 || ride.changeAmount > 0) {
    detailRow(bilingualText(arabic, "Net Commission on Captain", "صافي عمولة الإدارة على الكابتن"),
              formatEgpAmount(ride.adminCommission + ride.changeAmount - discount), KivoColor::fixed(QColor(0x6A1B9A)));
  }

  column->addWidget(ridesDivider(body));
  column->addWidget(ridesSectionHeader(QStringLiteral("route"), bilingualText(arabic, "Route", "المسار ونقاط الرحلة"), body));
  // The route rows reuse the same builder, so their object names continue the numbering of the
  // money rows.
  detailRow(bilingualText(arabic, "Pickup", "نقطة الانطلاق 🟢"), ride.pickupPlace, std::nullopt);
  detailRow(bilingualText(arabic, "Dropoff", "وجهة الوصول 🔴"), ride.dropoffPlace, std::nullopt);
  detailRow(bilingualText(arabic, "Distance", "المسافة"), rideNumberText(ride.distanceKm) + QStringLiteral(" كم"), std::nullopt);
  // Notes are optional, and an empty note is treated as none.
  if (ride.bookingNotes && !ride.bookingNotes->isEmpty()) detailRow(bilingualText(arabic, "Notes", "ملاحظات العميل"), *ride.bookingNotes, std::nullopt);

  // The whole section, divider included, appears only for a ride that has been rated.
  if (ride.rating) {
    column->addWidget(ridesDivider(body));
    column->addWidget(ridesSectionHeader(QStringLiteral("star"), bilingualText(arabic, "Customer Rating ⭐️", "تقييم العميل للمشوار والكابتن ⭐️"), body));
    auto* stars = new QHBoxLayout;
    stars->setSpacing(8);
    // The star row gets a value held between 0 and 5, which also makes the narrowing from 64 bits
    // to int harmless. The text beside it is made from the stored number.
    stars->addWidget(ridesStarRow(int(std::clamp<std::int64_t>(*ride.rating, 0, 5)), 20, body));
    QLabel* score = ridesLabel(QString::number(*ride.rating) + QStringLiteral("/5"), KivoRole::strongText, body, 800, 14, true);
    score->setObjectName(QStringLiteral("adminRideDetailsRating"));
    stars->addWidget(score, 1);
    column->addLayout(stars);
    if (ride.ratingText && !ride.ratingText->isEmpty()) {
      QLabel* comment = ridesLabel(QStringLiteral("\"") + *ride.ratingText + QStringLiteral("\""), KivoRole::bodyText, body, std::nullopt, 13);
      // The label's own font is copied and only the italic flag changed, so the size given to
      // ridesLabel is kept.
      QFont italic = comment->font();
      italic.setItalic(true);
      comment->setFont(italic);
      column->addWidget(comment);
    }
  }
  // Takes up spare height when the details are shorter than the sheet, so the rows stay packed at
  // the top.
  column->addStretch(1);
  // Only the body scrolls. The Close button is added to the outer column after it, so it stays in
  // view however long the details are.
  outer->addWidget(viewScroll(body, QStringLiteral("adminRideDetailsScroll")), 1);
  QPushButton* close = ridesButton(bilingualText(arabic, "Close", "إغلاق"), QString(), KivoRole::filledButton, std::nullopt,
                                   QStringLiteral("adminRideDetailsClose"), content);
  // The sheet is looked up at the click and not captured, because it does not exist yet here:
  // `content` is placed in one only by the present call below. If none is found the click does
  // nothing.
  QObject::connect(close, &QPushButton::clicked, content, [content] {
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(content)) sheet->reject();
  });
  outer->addWidget(close);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.85;
  options.maxWidth = 760;
  auto presenting = KivoBottomSheet::present(screen, content, options);
  runDetached(std::move(presenting));
}

// ---- Captain details ---------------------------------------------------------------------------

void showCaptainDetailsDialog(AdminRidesScreen* screen, const RideCaptainItem& captain, bool arabic) {
  // Padding is 0 so that the tinted header can reach the card's edges; the header, body and footer
  // each set their own margins instead.
  KivoDialogOptions options;
  options.maxWidth = 820;
  options.maxHeight = 720;
  options.padding = 0;
  auto* dialog = new KivoDialog(screen, options);
  dialog->setObjectName(QStringLiteral("adminCaptainDetailsDialog"));
  // Most buttons here close the dialog and then call the screen, and each of the two may be gone
  // by then. Their handlers hold both as guarded pointers and test them separately.
  QPointer<AdminRidesScreen> guard(screen);
  QPointer<KivoDialog> shown(dialog);
  // One colour for the captain's status tints the header, the avatar's disc and the fallback
  // person icon. The badge picks its own darker fills further down.
  const KivoColor status = captainStatusColor(captain.status);
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QFrame(dialog);
  header->setObjectName(QStringLiteral("adminCaptainDetailsHeader"));
  setLook(header, {.role = KivoRole::tintedBox, .tint = status.at(0.12), .shape = KivoShape{.radius = 16, .bottomRadius = 0}});
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(18, 14, 12, 14);
  headerRow->setSpacing(12);
  auto* avatar = new QFrame(header);
  avatar->setFixedSize(56, 56);
  setRole(avatar, KivoRole::tintedBox, status.at(0.22), KivoShape{.radius = 28});
  auto* avatarLayout = new QVBoxLayout(avatar);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  // An unset photo becomes an empty string, and the choice between picture and icon is made on the
  // resolved address, not on the stored one.
  const QString photo = resolvePublicImageUrl(captain.personalPhotoUrl.value_or(QString()), screen->deps().apiBase);
  if (!photo.isEmpty()) {
    KivoNetworkImage::Options imageOptions;
    imageOptions.fit = KivoImageFit::cover;
    imageOptions.width = 56;
    imageOptions.height = 56;
    // No placeholder widget is given here, unlike in the document tiles. The fixed 56 px size
    // matches the frame, so the header's height does not depend on the picture arriving.
    auto* image = new KivoNetworkImage(photo, nullptr, imageOptions, avatar);
    image->setFixedSize(56, 56);
    avatarLayout->addWidget(image);
  } else {
    avatarLayout->addWidget(new KivoIconLabel(QStringLiteral("person"), 30, status, avatar), 0, Qt::AlignCenter);
  }
  headerRow->addWidget(avatar);
  auto* headerTexts = new QVBoxLayout;
  headerTexts->setSpacing(3);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  QLabel* name = ridesLabel(captainDisplayName(captain, arabic), KivoRole::strongText, header, 900, 17, true);
  name->setObjectName(QStringLiteral("adminCaptainDetailsName"));
  nameRow->addWidget(name, 1);
  auto* badge = new QLabel(captainDetailsStatusLabel(captain.status, arabic), header);
  badge->setObjectName(QStringLiteral("adminCaptainDetailsStatus"));
  // Red is the fallback: any status other than approved and pending gets it, not only suspended,
  // so a new status value would show red until it is given a branch.
  const QColor badgeFill = captain.status == QLatin1String("approved")   ? QColor(0x1B5E20)
                           : captain.status == QLatin1String("pending") ? QColor(0xB45309)
                                                                        : QColor(0xB71C1C);
  setLook(badge, {.role = KivoRole::fixedText, .tint = KivoColor::fixed(Qt::white), .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  // The fill sits on a frame around the label, while the label itself carries only the white text.
  // The frame's layout supplies the padding.
  auto* badgeBox = new QFrame(header);
  setRole(badgeBox, KivoRole::tintedBox, KivoColor::fixed(badgeFill), KivoShape{.radius = 10});
  auto* badgeLayout = new QHBoxLayout(badgeBox);
  badgeLayout->setContentsMargins(10, 3, 10, 3);
  badgeLayout->addWidget(badge);
  nameRow->addWidget(badgeBox);
  headerTexts->addLayout(nameRow);
  headerTexts->addWidget(ridesLabel(bilingualText(arabic, "Captain ID", "رقم الكابتن الداخلي") + QStringLiteral(": #") + QString::number(captain.id),
                                    KivoRole::mutedText, header, 600, 12, true));
  headerRow->addLayout(headerTexts, 1);
  headerRow->addWidget(viewCloseButton(dialog, arabic, header), 0, Qt::AlignTop);
  layout->addWidget(header);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(18, 14, 18, 14);
  column->setSpacing(12);
  // The warning depends on the count alone. The names are a second, separate line, so a captain
  // with a count but no listed names still gets the first one.
  if (captain.blockCount > 0) {
    auto* alert = new QFrame(body);
    alert->setObjectName(QStringLiteral("adminCaptainDetailsBlocked"));
    setLook(alert, {.role = KivoRole::tintedBox, .tint = kViewRed.at(0.10), .side = kViewRed.at(0.40), .shape = KivoShape{.radius = 12}});
    auto* alertColumn = new QVBoxLayout(alert);
    alertColumn->setContentsMargins(12, 10, 12, 10);
    alertColumn->setSpacing(4);
    alertColumn->addWidget(ridesTintedLabel(
        (arabic ? QStringLiteral("تنبيه: الكابتن محظور من قبل (%1) عميل 🚫") : QStringLiteral("Alert: Captain blocked by (%1) customer(s) 🚫"))
            .arg(captain.blockCount),
        kViewRed, alert, 800, 13));
    if (!captain.blockingCustomerNames.isEmpty()) {
      // The names are joined by concatenation and not put through arg, so a percent sign in a name
      // stays as typed. Arabic uses its own comma as separator.
      alertColumn->addWidget(ridesTintedLabel(
          bilingualText(arabic, "Blocked by customers: ", "العملاء الذين قاموا بحظره: ") +
              captain.blockingCustomerNames.join(arabic ? QStringLiteral("، ") : QStringLiteral(", ")),
          kViewRed, alert, 600, 12));
    }
    column->addWidget(alert);
  }

  column->addWidget(ridesSectionHeader(QStringLiteral("badge"), bilingualText(arabic, "Personal & Contact Details", "البيانات الشخصية والاتصال"), body));
  QList<QWidget*> personal;
  // From here on an unset phone and an empty one are the same. Copying is offered only when there
  // is a number, while editing is always there, since it also serves to add a missing one.
  const QString phone = captain.phone.value_or(QString());
  QList<QWidget*> phoneControls;
  if (!phone.isEmpty()) {
    // Made without a parent, as are the edit and reviews buttons below; captainDetailItem adopts
    // them. One that was never passed on would leak.
    QToolButton* copy = ridesIconButton(QStringLiteral("content_copy"), 16, KivoColor::mutedText(), bilingualText(arabic, "Copy", "نسخ الرقم"),
                                        QStringLiteral("adminCaptainDetailsCopyPhone"), nullptr);
    // The dialog stays open after a copy, unlike with the buttons that lead elsewhere. The snack
    // belongs to the screen, hence the check before either call.
    QObject::connect(copy, &QToolButton::clicked, dialog, [guard, phone, arabic] {
      if (!guard) return;
      copyPhoneToClipboard(guard, phone);
      guard->showSnack(bilingualText(arabic, "Phone copied", "تم نسخ رقم الهاتف"));
    });
    phoneControls << copy;
  }
  QToolButton* edit = ridesIconButton(QStringLiteral("edit"), 16, KivoColor::mutedText(), bilingualText(arabic, "Edit Phone", "إضافة / تعديل رقم الهاتف"),
                                      QStringLiteral("adminCaptainDetailsEditPhone"), nullptr);
  const std::int64_t id = captain.id;
  // Hands the prompt "no phone" instead of an empty string, so it need not tell the two apart.
  const std::optional<QString> currentPhone = phone.isEmpty() ? std::nullopt : std::optional<QString>(phone);
  // The dialog is closed first and the prompt opened from the screen after it. The details are a
  // snapshot taken when the dialog was built, so left open they would go on showing the old
  // number.
  QObject::connect(edit, &QToolButton::clicked, dialog, [guard, shown, id, currentPhone] {
    if (shown) shown->reject();
    if (guard) runDetached(guard->promptEditPhone(id, currentPhone));
  });
  phoneControls << edit;
  personal << captainDetailItem(QStringLiteral("phone"), bilingualText(arabic, "Phone", "رقم الهاتف"),
                                phone.isEmpty() ? bilingualText(arabic, "Not Provided", "غير مسجل") : phone, QStringLiteral("adminCaptainDetailsPhone"),
                                body, phoneControls);
  const QString email = captain.email.value_or(QString());
  personal << captainDetailItem(QStringLiteral("email"), bilingualText(arabic, "Email", "البريد الإلكتروني"),
                                email.isEmpty() ? bilingualText(arabic, "Not Provided", "غير متوفر") : email, QStringLiteral("adminCaptainDetailsEmail"),
                                body);
  const QString nationalId = captain.idCardNumber.value_or(QString());
  personal << captainDetailItem(QStringLiteral("credit_card"), bilingualText(arabic, "National ID", "الرقم القومي"),
                                nationalId.isEmpty() ? bilingualText(arabic, "N/A", "غير مدخل") : nationalId,
                                QStringLiteral("adminCaptainDetailsNationalId"), body);
  // Unlike the fields above, which say that they are missing, an unknown application date has no
  // item at all.
  if (captain.createdAt) {
    personal << captainDetailItem(QStringLiteral("event"), bilingualText(arabic, "Applied At", "تاريخ التقديم"), captainAppliedAtText(*captain.createdAt),
                                  QStringLiteral("adminCaptainDetailsAppliedAt"), body);
  }
  personal << captainDetailItem(QStringLiteral("account_balance_wallet"), bilingualText(arabic, "Wallet Balance", "رصيد المحفظة"),
                                formatFixedDecimals(captain.walletBalance, 2) + QLatin1Char(' ') + bilingualText(arabic, "EGP", "ج.م"),
                                QStringLiteral("adminCaptainDetailsWallet"), body);
  QPushButton* reviews = ridesButton(bilingualText(arabic, "View Reviews", "عرض الآراء والتقييمات ⭐"), QStringLiteral("star"), KivoRole::textButton,
                                     kViewAmber, QStringLiteral("adminCaptainDetailsReviews"), nullptr);
  // The click happens after this function has returned, when the caller's `captain` reference may
  // no longer be valid, so the handler keeps a full copy. The ratings dialog needs the whole
  // record, not just the id.
  const RideCaptainItem record = captain;
  QObject::connect(reviews, &QPushButton::clicked, dialog, [guard, shown, record] {
    if (shown) shown->reject();
    if (guard) guard->showCaptainRatings(record);
  });
  // Average to one decimal and, in brackets, the completed trips, not the number of ratings. The
  // button beside it opens the written reviews.
  personal << captainDetailItem(QStringLiteral("star"), bilingualText(arabic, "Rating", "التقييم"),
                                QStringLiteral("⭐ ") + formatFixedDecimals(captain.ratingAvg, 1) + QStringLiteral(" (") +
                                    QString::number(captain.tripsCompleted) + QLatin1Char(' ') + bilingualText(arabic, "trips", "مشوار") + QLatin1Char(')'),
                                QStringLiteral("adminCaptainDetailsRating"), body, {reviews});
  column->addWidget(captainDetailPanel(personal, body));

  column->addWidget(ridesSectionHeader(QStringLiteral("directions_car"), bilingualText(arabic, "Vehicle Information", "بيانات المركبة والترخيص"), body));
  QList<QWidget*> vehicle;
  vehicle << captainDetailItem(QStringLiteral("category"), bilingualText(arabic, "Vehicle Type", "نوع المركبة"), vehicleTypeLabel(captain.vehicleType, arabic),
                               QStringLiteral("adminCaptainDetailsVehicleType"), body);
  // Name and year fall back to a dash separately, so a vehicle with a known year but no name reads
  // as a dash followed by the year in brackets.
  vehicle << captainDetailItem(QStringLiteral("directions_car"), bilingualText(arabic, "Vehicle Model", "اسم وموديل المركبة"),
                               captain.vehicleName.value_or(QStringLiteral("—")) + QStringLiteral(" (") +
                                   captain.vehicleModelYear.value_or(QStringLiteral("—")) + QLatin1Char(')'),
                               QStringLiteral("adminCaptainDetailsVehicleModel"), body);
  vehicle << captainDetailItem(QStringLiteral("pin"), bilingualText(arabic, "Plate Number", "رقم اللوحة"), captain.plateNumber.value_or(QStringLiteral("—")),
                               QStringLiteral("adminCaptainDetailsPlate"), body);
  vehicle << captainDetailItem(QStringLiteral("palette"), bilingualText(arabic, "Color", "اللون"),
                               captain.vehicleColor.value_or(bilingualText(arabic, "N/A", "غير محدد")), QStringLiteral("adminCaptainDetailsColor"), body);
  column->addWidget(captainDetailPanel(vehicle, body));

  column->addWidget(ridesSectionHeader(QStringLiteral("folder_open"),
                                      bilingualText(arabic, "Uploaded Application Documents", "المستندات والوثائق المرفوعة في الطلب"), body));
  // The grid is filled in full before the dialog is presented, as its tiles only get their places
  // on a resize. Each tile is created with the grid as its parent, and addTile then lists it for
  // placing.
  auto* grid = new CaptainDocumentGrid(body);
  for (const CaptainDocument& document : captainDocumentTiles(captain, arabic)) grid->addTile(captainDocumentTile(screen, document, arabic, grid));
  column->addWidget(grid);

  const QString notes = captain.adminRemarks.value_or(QString());
  // Heading and note box appear together or not at all, so a captain without remarks does not get
  // an empty section.
  if (!notes.isEmpty()) {
    column->addWidget(ridesSectionHeader(QStringLiteral("sticky_note_2"), bilingualText(arabic, "Admin Notes", "ملاحظات الإدارة"), body));
    QLabel* notesLabel = ridesLabel(notes, KivoRole::bodyText, body, std::nullopt, 13);
    notesLabel->setObjectName(QStringLiteral("adminCaptainDetailsNotes"));
    setLook(notesLabel, {.role = KivoRole::tintedBox, .tint = kViewAmber.at(0.12), .shape = KivoShape{.radius = 10, .padding = QMargins(12, 8, 12, 8)}});
    column->addWidget(notesLabel);
  }
  column->addStretch(1);
  // The stretch of 1 gives the scroller all the height left by the header and footer, so the
  // action buttons stay visible at any scroll position.
  layout->addWidget(viewScroll(body, QStringLiteral("adminCaptainDetailsScroll")), 1);

  auto* footer = new QWidget(dialog);
  auto* footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(18, 10, 18, 14);
  footerRow->setSpacing(8);
  footerRow->addStretch(1);
  QPushButton* close = ridesButton(bilingualText(arabic, "Close", "إغلاق"), QString(), KivoRole::textButton, std::nullopt,
                                   QStringLiteral("adminCaptainDetailsClose"), footer);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  footerRow->addWidget(close);
  // Adds a footer button that closes the dialog and then runs `follow` on the screen, if it still
  // exists. The builder captures locals by reference and is for use within this function only; the
  // click handler inside it copies what it needs.
  const auto action = [&](const QString& label, KivoRole role, const KivoColor& tint, const QString& objectName,
                          std::function<void(AdminRidesScreen*)> follow) {
    QPushButton* button = ridesButton(label, QString(), role, tint, objectName, footer);
    QObject::connect(button, &QPushButton::clicked, dialog, [guard, shown, follow] {
      // Closing comes first so that the prompts opened by `follow` do not appear on top of details
      // that are about to be out of date.
      if (shown) shown->reject();
      if (guard) follow(guard);
    });
    footerRow->addWidget(button);
  };
  // The status picks the buttons: an approved captain can be suspended, a suspended one restored,
  // and any other status, pending or not, gets Reject and Approve. Suspending and rejecting go
  // through a prompt on the screen, while approving and restoring update at once.
  if (captain.status == QLatin1String("approved")) {
    action(bilingualText(arabic, "Suspend Account", "حظر / إيقاف الكابتن ⛔"), KivoRole::outlinedButton, kViewRed,
           QStringLiteral("adminCaptainDetailsSuspend"), [id](AdminRidesScreen* on) { runDetached(on->promptSuspendCaptain(id)); });
  } else if (captain.status == QLatin1String("suspended")) {
    // Lifting a suspension is the same update as a first approval: the status is set to approved,
    // with no value for the last argument. There is no way back to pending from here.
    action(bilingualText(arabic, "Unsuspend Captain", "فك الحظر وتفعيل الكابتن ✅"), KivoRole::filledButton, kViewGreen,
           QStringLiteral("adminCaptainDetailsUnsuspend"),
           [id](AdminRidesScreen* on) { runDetached(on->updateCaptain(id, QStringLiteral("approved"), std::nullopt)); });
  } else {
    // These lambdas capture only the id and receive the screen as `on`, already checked by the
    // button's handler, so they hold no pointer of their own.
    action(bilingualText(arabic, "Reject", "رفض الطلب"), KivoRole::outlinedButton, kViewRed, QStringLiteral("adminCaptainDetailsReject"),
           [id](AdminRidesScreen* on) { runDetached(on->promptRejection(id)); });
    action(bilingualText(arabic, "Approve", "اعتماد وتفعيل الكابتن ✅"), KivoRole::filledButton, kViewGreen, QStringLiteral("adminCaptainDetailsApprove"),
           [id](AdminRidesScreen* on) { runDetached(on->updateCaptain(id, QStringLiteral("approved"), std::nullopt)); });
  }
  layout->addWidget(footer);
  viewPresent(dialog);
}

// ---- Photo viewer ------------------------------------------------------------------------------

void showCaptainPhotoDialog(QWidget* context, const QString& title, const QString& url) {
  // Unlike the two captain dialogs, this one has no tinted header, so the card's own padding of 16
  // is used.
  KivoDialogOptions options;
  options.maxWidth = 648;
  options.padding = 16;
  auto* dialog = new KivoDialog(context, options);
  dialog->setObjectName(QStringLiteral("adminCaptainPhotoDialog"));
  auto* layout = new QVBoxLayout(dialog);
  layout->setSpacing(10);
  auto* bar = new QHBoxLayout;
  QLabel* heading = ridesLabel(title, KivoRole::strongText, dialog, 800, 15, true);
  heading->setObjectName(QStringLiteral("adminCaptainPhotoTitle"));
  bar->addWidget(heading, 1);
  // No language is passed in, so it is read from the widget that opened the viewer.
  bar->addWidget(viewCloseButton(dialog, prefersArabic(context), dialog));
  layout->addLayout(bar);

  // The picture's box is set before it loads, whole within 600 x 500 and the window: a card that
  // grew after it was placed would no longer fit the window it covers.
  const QSize window = context && context->window() ? context->window()->size() : QSize(1280, 800);
  // Keeps 96 px of width and 220 px of height for the card around the picture. A window of 1280 x
  // 800 gives 1184 x 580, cut to 600 x 500; one of 500 x 400 gives 404 x 180. The lower bounds win
  // in tiny windows: 250 x 300 gives 200 x 150, not 154 x 80.
  const QSize box(std::clamp(window.width() - 96, 200, 600), std::clamp(window.height() - 220, 150, 500));
  auto* loading = new QWidget;
  loading->setObjectName(QStringLiteral("adminCaptainPhotoLoading"));
  auto* loadingLayout = new QVBoxLayout(loading);
  loadingLayout->addWidget(new KivoSpinner(28, 3.0, KivoColor::primary(), loading), 0, Qt::AlignCenter);
  KivoNetworkImage::Options imageOptions;
  // Contain shows the whole document, with bars if the shape differs, where the tiles crop theirs
  // to fill. Text near the edge of a licence must stay readable here.
  imageOptions.fit = KivoImageFit::contain;
  imageOptions.cacheWidth = 0;
  // The spinner goes in as the picture's placeholder. The picture is fixed to the box below, so
  // the card's size is already right while the photo is loading.
  auto* image = new KivoNetworkImage(url, loading, imageOptions, dialog);
  image->setObjectName(QStringLiteral("adminCaptainPhotoImage"));
  image->setFixedSize(box);
  layout->addWidget(image, 0, Qt::AlignHCenter);
  // The error text is part of the layout from the start but hidden, and a hidden widget takes no
  // room. On failure it only has to trade places with the picture.
  auto* failed = ridesLabel(QStringLiteral("تعذر تحميل الصورة"), KivoRole::mutedText, dialog, 700, 13);
  failed->setObjectName(QStringLiteral("adminCaptainPhotoFailed"));
  failed->setAlignment(Qt::AlignCenter);
  failed->setFixedHeight(150);
  failed->hide();
  layout->addWidget(failed);
  QPointer<KivoDialog> shown(dialog);
  // Success needs nothing, as the picture already has its box. The picture and the label are
  // captured as plain pointers because both are children of the dialog, which is also the context
  // of this connection.
  QObject::connect(image, &KivoNetworkImage::loadFinished, dialog, [shown, image, failed](bool ok) {
    if (!shown || ok) return;
    image->hide();
    failed->show();
    // The failure note is 150 px high where the picture may have been 500, so the card must be
    // fitted again or it would keep an empty gap.
    shown->fitContent();
  });
  viewPresent(dialog);
}

// ---- Ratings -----------------------------------------------------------------------------------

namespace {

// Builds the scrolling part of the ratings dialog from two sources: the captain's record for the
// average, trips and block count, and the fetched `details` for the reviews, the breakdown and the
// blocking customers. It checks the type of each part, so a missing one just reads as empty. The
// widget has no parent; the caller must wrap and place it.
QWidget* ratingsBody(const RideCaptainItem& captain, const Json& details, bool arabic) {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("adminCaptainRatingsBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(18, 12, 18, 12);
  column->setSpacing(12);
  QList<Json> reviews;
  if (const Json* list = json::find(details, "reviews"); list && list->is_array()) {
    // An entry that is not an object becomes an empty one. The later lookups can then rely on an
    // object, and the entry still counts towards the total and gets a card with default values.
    for (const Json& review : *list) reviews << (review.is_object() ? review : Json::object());
  }
  const Json* breakdownValue = json::find(details, "rating_breakdown");
  // A missing or malformed breakdown becomes an empty object, so the bars below are still built
  // from it.
  const Json breakdown = breakdownValue && breakdownValue->is_object() ? *breakdownValue : Json::object();
  QList<Json> blocked;
  if (const Json* list = json::find(details, "blocked_by_customers"); list && list->is_array()) {
    for (const Json& entry : *list) blocked << (entry.is_object() ? entry : Json::object());
  }

  // Either source is enough for the warning: the fetched list or the count in the record.
  if (!blocked.isEmpty() || captain.blockCount > 0) {
    // The fetched list wins when it has entries, so the number agrees with the chips below it: two
    // entries against a recorded count of 5 show 2. The recorded count is used only when the list
    // is empty.
    const std::int64_t count = blocked.isEmpty() ? captain.blockCount : blocked.size();
    auto* panel = new QFrame(body);
    panel->setObjectName(QStringLiteral("adminCaptainRatingsBlocked"));
    setLook(panel, {.role = KivoRole::tintedBox, .tint = kViewRed.at(0.10), .side = kViewRed.at(0.40), .shape = KivoShape{.radius = 12}});
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(12, 10, 12, 10);
    panelColumn->setSpacing(6);
    QLabel* line = ridesTintedLabel(
        (arabic ? QStringLiteral("تنبيه: الكابتن محظور من (%1) عميل 🚫") : QStringLiteral("Alert: Captain is blocked by (%1) customer(s) 🚫")).arg(count),
        kViewRed, panel, 800, 13);
    line->setObjectName(QStringLiteral("adminCaptainRatingsBlockedLine"));
    panelColumn->addWidget(line);
    panelColumn->addWidget(ridesLabel(bilingualText(arabic, "These customers blocked this captain from serving their future rides.",
                                               "قام هؤلاء العملاء بحظر الكابتن من استقبال طلباتهم مستقبلاً بسبب شكاوى أو سوء تقييم."),
                                      KivoRole::bodyText, panel, std::nullopt, 12));
    if (!blocked.isEmpty()) {
      auto* chipsHolder = new QWidget(panel);
      auto* chips = new KivoFlowLayout(chipsHolder, 6);
      for (const Json& entry : blocked) {
        // The name is taken from "name", then "full_name", then a general word for a customer. The
        // choice goes by whether the key is there, not by whether its text is empty.
        QString who = json::readText(entry, "name");
        if (!json::has(entry, "name")) who = json::has(entry, "full_name") ? json::readText(entry, "full_name") : QStringLiteral("عميل");
        auto* chip = new QFrame(chipsHolder);
        chip->setObjectName(QStringLiteral("adminCaptainRatingsBlockedChip"));
        setLook(chip, {.role = KivoRole::tintedBox, .tint = kViewRed.at(0.14), .shape = KivoShape{.radius = 12}});
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(8, 3, 10, 3);
        chipRow->setSpacing(4);
        chipRow->addWidget(new KivoIconLabel(QStringLiteral("block"), 14, kViewRed, chip));
        QLabel* text = ridesTintedLabel(who + QStringLiteral(" (") + json::readText(entry, "phone") + QLatin1Char(')'), kViewRed, chip, 700, 12, true);
        text->setObjectName(QStringLiteral("adminCaptainRatingsBlockedChipText"));
        // Lets the chip be as wide as its text, so the flow layout can set several on a line.
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        chipRow->addWidget(text);
        chips->addWidget(chip);
      }
      panelColumn->addWidget(chipsHolder);
    }
    column->addWidget(panel);
  }

  auto* summary = new QFrame(body);
  summary->setObjectName(QStringLiteral("adminCaptainRatingsSummary"));
  setRole(summary, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
  auto* summaryRow = new QHBoxLayout(summary);
  summaryRow->setContentsMargins(16, 14, 16, 14);
  summaryRow->setSpacing(20);
  auto* scoreColumn = new QVBoxLayout;
  scoreColumn->setSpacing(4);
  // The text is kept because it is used twice, in the large score and in the note for a captain
  // without reviews, and the two must agree.
  const QString score = captainRatingText(captain.ratingAvg);
  QLabel* scoreLabel = ridesTintedLabel(score, kViewAmber, summary, 900, 36, true);
  scoreLabel->setObjectName(QStringLiteral("adminCaptainRatingsScore"));
  scoreLabel->setAlignment(Qt::AlignCenter);
  scoreLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  scoreColumn->addWidget(scoreLabel, 0, Qt::AlignHCenter);
  scoreColumn->addWidget(ridesStarRow(ratingFilledStars(captain.ratingAvg), 18, summary), 0, Qt::AlignHCenter);
  // With no reviews the score is called the account's own rating, so that it does not look like an
  // average of zero reviews. Otherwise this is the number of entries fetched, which is counted
  // apart from the breakdown beside it.
  QLabel* counted = ridesLabel(reviews.isEmpty() ? bilingualText(arabic, "Account Rating", "تقييم الحساب العام")
                                                 : QString::number(reviews.size()) + QLatin1Char(' ') + bilingualText(arabic, "ratings", "تقييم مسجل"),
                               KivoRole::mutedText, summary, 600, 12, true);
  counted->setObjectName(QStringLiteral("adminCaptainRatingsCounted"));
  counted->setAlignment(Qt::AlignCenter);
  counted->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  scoreColumn->addWidget(counted, 0, Qt::AlignHCenter);
  summaryRow->addLayout(scoreColumn);
  auto* bars = new QVBoxLayout;
  bars->setSpacing(6);
  // The counts are read in a first pass because each bar's length is a share of the total, which
  // must be complete before the first bar is drawn.
  std::int64_t total = 0;
  // Indexed by the number of stars, 1 to 5; slot 0 exists only so that no offset is needed.
  std::int64_t counts[6] = {};
  for (int stars = 5; stars >= 1; --stars) {
    counts[stars] = ratingBreakdownCount(breakdown, stars);
    total += counts[stars];
  }
  for (int stars = 5; stars >= 1; --stars) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* label = ridesLabel(QString::number(stars) + QStringLiteral(" ⭐"), KivoRole::bodyText, summary, 700, 12, true);
    label->setFixedWidth(46);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(label);
    auto* track = new QFrame(summary);
    track->setFixedHeight(8);
    setRole(track, KivoRole::tintedBox, KivoColor::mutedText().at(0.18), KivoShape{.radius = 4});
    auto* trackRow = new QHBoxLayout(track);
    trackRow->setContentsMargins(0, 0, 0, 0);
    trackRow->setSpacing(0);
    const double fill = ratingBarFill(counts[stars], total);
    // Four and five stars are green, three amber, one and two red. The avatars of the review cards
    // use the same steps, so change both together.
    const KivoColor barColor = stars >= 4 ? kViewGreen : stars == 3 ? kViewAmber : kViewRed;
    auto* filled = new QFrame(track);
    filled->setObjectName(QStringLiteral("adminCaptainRatingsBar_%1").arg(stars));
    filled->setProperty("fill", fill);
    setRole(filled, KivoRole::tintedBox, barColor, KivoShape{.radius = 4});
    // The fill becomes a whole number of thousandths, since layout stretch factors are integers:
    // 0.25 gives 250 for the bar and 750 for the empty rest. The fill must lie between 0 and 1, or
    // the second stretch would be negative.
    const int permille = int(std::round(fill * 1000));
    trackRow->addWidget(filled, permille);
    trackRow->addStretch(1000 - permille);
    // A share that rounds to 0, which includes anything below 0.0005, hides the bar. A hidden
    // widget takes no room, so only the empty track is left, while the number beside it still
    // shows the exact count.
    if (permille == 0) filled->hide();
    row->addWidget(track, 1);
    QLabel* count = ridesLabel(QString::number(counts[stars]), KivoRole::strongText, summary, 800, 11, true);
    count->setObjectName(QStringLiteral("adminCaptainRatingsCount_%1").arg(stars));
    setRole(count, KivoRole::pill, std::nullopt, KivoShape{.radius = 8, .padding = QMargins(6, 1, 6, 1), .weight = 800, .pixelSize = 11});
    count->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(count);
    bars->addLayout(row);
  }
  summaryRow->addLayout(bars, 1);
  column->addWidget(summary);

  // Explains how there can be a score without reviews: it is the one stored on the captain's
  // account. The trips fill the first place in the sentence and the score the second, in both
  // languages, so a new wording must keep that order.
  if (reviews.isEmpty()) {
    QLabel* note = ridesLabel((arabic ? QStringLiteral("نفّذ الكابتن (%1) مشوار، ولم يقم الركاب بإرسال تقييمات تفصيلية لها حتى الآن. التقييم (%2) هو التقييم المعتمد المسجل بملف الكابتن.")
                                      : QStringLiteral("Captain completed (%1) trips with no detailed passenger ratings yet. Current score (%2) is the account rating."))
                                  .arg(captain.tripsCompleted)
                                  .arg(score),
                              KivoRole::bodyText, body, 600, 12);
    note->setObjectName(QStringLiteral("adminCaptainRatingsNote"));
    setLook(note, {.role = KivoRole::tintedBox, .tint = kViewAmber.at(0.12), .shape = KivoShape{.radius = 10, .padding = QMargins(12, 8, 12, 8)}});
    column->addWidget(note);
  }
  column->addWidget(ridesLabel(bilingualText(arabic, "Customer Reviews History:", "سجل آراء وتقييمات الركاب:"), KivoRole::strongText, body, 900, 14));
  // Comes in addition to the note above: the note explains the score, and this fills the place
  // where the list would be.
  if (reviews.isEmpty()) {
    auto* empty = new QWidget(body);
    empty->setObjectName(QStringLiteral("adminCaptainRatingsEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("reviews"), 40, KivoColor::mutedText(), empty), 0, Qt::AlignHCenter);
    QLabel* text = ridesLabel(bilingualText(arabic, "No written reviews yet", "لا توجد تقييمات مكتوبة لهذا الكابتن حتى الآن"), KivoRole::mutedText, empty, 700, 13);
    text->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(text);
    column->addWidget(empty);
  }
  for (const Json& review : reviews) {
    const Json* ratingValue = json::find(review, "rating");
    // A missing or non-numeric rating counts as 5. A fraction is cut and not rounded, so 2.9
    // becomes 2 and is marked as a low rating.
    const std::int64_t rating = ratingValue && ratingValue->is_number() ? json::toIntTruncating(*ratingValue) : 5;
    auto* card = new QFrame(body);
    card->setObjectName(QStringLiteral("adminCaptainReviewCard"));
    // Ratings of 1 and 2 are low and give the card a red edge. The property carries the same
    // result as the border, so the two tests must stay alike.
    card->setProperty("lowRating", rating <= 2);
    setLook(card, {.role = KivoRole::card, .side = rating <= 2 ? kViewRed.at(0.6) : KivoColor::border(), .shape = KivoShape{.radius = 12}});
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    cardColumn->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    const QString name = json::has(review, "customer_name") ? json::readText(review, "customer_name") : bilingualText(arabic, "Customer", "عميل");
    const KivoColor avatarColor = rating >= 4 ? kViewGreen : rating == 3 ? kViewAmber : kViewRed;
    auto* avatar = new QLabel(ratingAvatarText(name), card);
    avatar->setObjectName(QStringLiteral("adminCaptainReviewAvatar"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(36, 36);
    setLook(avatar, {.role = KivoRole::pill, .tint = avatarColor, .shape = KivoShape{.radius = 18, .weight = 900, .pixelSize = 15}});
    top->addWidget(avatar);
    auto* who = new QVBoxLayout;
    who->setSpacing(1);
    QLabel* nameLabel = ridesLabel(name, KivoRole::strongText, card, 800, 13, true);
    nameLabel->setObjectName(QStringLiteral("adminCaptainReviewName"));
    who->addWidget(nameLabel);
    const QString phone = json::readText(review, "customer_phone");
    // The phone is optional, and without one the name stands alone, with no empty line under it.
    if (!phone.isEmpty()) who->addWidget(ridesLabel(latinRun(phone), KivoRole::mutedText, card, std::nullopt, 11, true));
    top->addLayout(who, 1);
    QLabel* pill = ridesTintedLabel(QStringLiteral("⭐ ") + QString::number(rating) + QStringLiteral(" / 5"), kViewAmber, card, 800, 12, true);
    pill->setObjectName(QStringLiteral("adminCaptainReviewRating"));
    pill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    top->addWidget(pill);
    cardColumn->addLayout(top);
    const QString comment = json::readText(review, "rating_comment");
    // A comment of nothing but spaces or line breaks is treated as none. The trim serves the test
    // only; a real comment is shown as it was written.
    if (!comment.trimmed().isEmpty()) {
      QLabel* quote = ridesLabel(comment, KivoRole::bodyText, card, std::nullopt, 13);
      quote->setObjectName(QStringLiteral("adminCaptainReviewComment"));
      setRole(quote, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10, .padding = QMargins(10, 6, 10, 6), .pixelSize = 13});
      cardColumn->addWidget(quote);
    }
    // Collects the ride code, route and date, all of them optional. It is created without a parent
    // and joins the card only if something was put in it.
    auto* last = new QHBoxLayout;
    last->setSpacing(10);
    const QString code = json::readText(review, "ride_code");
    if (!code.isEmpty()) {
      QLabel* codeLabel = ridesLabel(QStringLiteral("#") + code, KivoRole::primaryText, card, 800, 11, true);
      codeLabel->setObjectName(QStringLiteral("adminCaptainReviewRide"));
      codeLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      last->addWidget(codeLabel);
    }
    // Both ends must be there: half a route would be an arrow pointing to or from nothing. The
    // tooltip holds the same text in full, for a narrow card where the single line does not fit.
    if (json::has(review, "pickup_address") && json::has(review, "dropoff_address")) {
      const QString route = json::readText(review, "pickup_address") + QStringLiteral(" ➔ ") + json::readText(review, "dropoff_address");
      if (!route.trimmed().isEmpty()) {
        QLabel* routeLabel = ridesLabel(route, KivoRole::mutedText, card, std::nullopt, 11, true);
        routeLabel->setObjectName(QStringLiteral("adminCaptainReviewRoute"));
        routeLabel->setToolTip(route);
        last->addWidget(routeLabel, 1);
      }
    }
    // Keeps what stands before the first T of a timestamp, so YYYY-MM-DDThh:mm becomes YYYY-MM-DD.
    // Text without a T is shown whole, and a missing value stays empty and gives no label.
    const QString completed = json::readText(review, "completed_at").section(QLatin1Char('T'), 0, 0);
    if (!completed.isEmpty()) {
      QLabel* date = ridesLabel(latinRun(completed), KivoRole::mutedText, card, std::nullopt, 11, true);
      date->setObjectName(QStringLiteral("adminCaptainReviewDate"));
      date->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      last->addWidget(date);
    }
    if (last->count() > 0) cardColumn->addLayout(last);
    else delete last;  // an empty row is never added, so nothing else would free it
    column->addWidget(card);
  }
  column->addStretch(1);
  return body;
}

// Fetches the captain's details and swaps the spinner in `slot` for the reviews or an error line.
// It runs on after its caller has returned, so the captain is taken by value, and the dialog and
// slot as guarded pointers.
QCoro::Task<void> loadCaptainRatings(QPointer<KivoDialog> dialog, QPointer<QVBoxLayout> slot, KivoHttpClient* http, RideCaptainItem captain,
                                     bool arabic) {
  std::optional<Json> details;
  QString failure;
  try {
    // A missing client is raised as an exception so that it takes the same path as a failed
    // request and ends in the same error line.
    if (!http) throw std::runtime_error("no API client");
    // The repository is a local of the coroutine and so stays alive across the co_await below, for
    // as long as the request needs it.
    RidesRepository repository(*http);
    auto fetching = repository.fetchAdminCaptainDetails(captain.id);
    details = co_await std::move(fetching);
  } catch (...) {
    // The current exception can only be read inside the handler, so it is turned into text here.
    // Building the error label waits until the dialog is known to be still open. Nothing is thrown
    // on to runDetached from the request.
    failure = rideFailureText(std::current_exception());
  }
  // The admin may have closed the dialog while the request was running, which destroys the slot
  // with it. This must come before any use of either; a result that arrives too late is dropped.
  if (!dialog || !slot) co_return;
  // Taking an item out of a layout frees neither the item nor its widget, so both are done by
  // hand. The spinner goes through deleteLater and is removed once control is back in the event
  // loop.
  while (QLayoutItem* item = slot->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  if (details) {
    slot->addWidget(viewScroll(ratingsBody(captain, *details, arabic), QStringLiteral("adminCaptainRatingsScroll")), 1);
  } else {
    QLabel* text = ridesLabel(arabic ? QStringLiteral("تعذر تحميل التقييمات: ") + failure : QStringLiteral("Failed to load ratings"),
                              KivoRole::errorText, dialog, 700, 13);
    text->setObjectName(QStringLiteral("adminCaptainRatingsFailed"));
    text->setAlignment(Qt::AlignCenter);
    slot->addWidget(text, 1);
  }
  // The content has been exchanged, so the card is fitted again, within the minimum and maximum
  // heights set when it was opened.
  dialog->fitContent();
}

}  // namespace

// Opens at once with a header, a spinner and a Close button, and then starts loadCaptainRatings to
// fill the middle. The header uses only the record passed in, so the captain's name is there
// before the request ends, and stays there if it fails.
void showCaptainRatingsDialog(AdminRidesScreen* screen, const RideCaptainItem& captain, bool arabic) {
  KivoDialogOptions options;
  options.maxWidth = 720;
  options.maxHeight = 750;
  // The card takes its height before the reviews arrive, so the loaded list scrolls inside it
  // rather than growing the card past the window it covers.
  const int windowHeight = screen->window() ? screen->window()->height() : 800;
  // Leaves 80 px of the window free, between 420 and 750: a window of 800 gives 720, one of 1000
  // gives 920 cut to 750, and one of 480 gives 400 raised to 420. The upper bound equals
  // maxHeight, so the minimum cannot exceed the maximum.
  options.minHeight = std::clamp(windowHeight - 80, 420, 750);
  options.padding = 0;
  auto* dialog = new KivoDialog(screen, options);
  dialog->setObjectName(QStringLiteral("adminCaptainRatingsDialog"));
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* header = new QFrame(dialog);
  setLook(header, {.role = KivoRole::tintedBox, .tint = kViewAmber.at(0.12), .shape = KivoShape{.radius = 16, .bottomRadius = 0}});
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(18, 14, 12, 14);
  headerRow->setSpacing(12);
  auto* starBox = new QFrame(header);
  starBox->setFixedSize(40, 40);
  setRole(starBox, KivoRole::tintedBox, kViewAmber.at(0.22), KivoShape{.radius = 10});
  auto* starLayout = new QVBoxLayout(starBox);
  starLayout->setContentsMargins(0, 0, 0, 0);
  auto* star = new KivoIconLabel(QStringLiteral("star"), 22, kViewAmber, starBox);
  star->setIconStyle(KivoIconStyle::filled);
  starLayout->addWidget(star, 0, Qt::AlignCenter);
  headerRow->addWidget(starBox);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(ridesLabel(bilingualText(arabic, "Captain Ratings & Customer Reviews", "تقييمات وآراء العملاء عن الكابتن"), KivoRole::strongText, header, 900, 16));
  // Vehicle and plate have fixed words to fall back on, so the subtitle keeps its shape when the
  // record lacks either.
  QLabel* subtitle = ridesLabel(captainDisplayName(captain, arabic) + QStringLiteral(" • ") + captain.vehicleName.value_or(QStringLiteral("مركبة")) +
                                    QStringLiteral(" (") + captain.plateNumber.value_or(QStringLiteral("بدون لوحة")) + QLatin1Char(')'),
                                KivoRole::mutedText, header, 600, 12, true);
  subtitle->setObjectName(QStringLiteral("adminCaptainRatingsSubtitle"));
  texts->addWidget(subtitle);
  headerRow->addLayout(texts, 1);
  headerRow->addWidget(viewCloseButton(dialog, arabic, header), 0, Qt::AlignTop);
  layout->addWidget(header);

  // The middle has a layout of its own so that the loader can empty it completely without touching
  // the header or the footer. It holds only the spinner at first.
  auto* slot = new QVBoxLayout;
  slot->setContentsMargins(0, 0, 0, 0);
  auto* loading = new QWidget(dialog);
  loading->setObjectName(QStringLiteral("adminCaptainRatingsLoading"));
  auto* loadingLayout = new QVBoxLayout(loading);
  loadingLayout->addWidget(new KivoSpinner(30, 3.0, KivoColor::primary(), loading), 0, Qt::AlignCenter);
  slot->addWidget(loading, 1);
  // The stretch of 1 gives the slot all the spare height, which keeps the footer at the bottom
  // while the spinner is showing.
  layout->addLayout(slot, 1);

  auto* footer = new QWidget(dialog);
  auto* footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(18, 10, 18, 14);
  footerRow->addStretch(1);
  QPushButton* close = ridesButton(bilingualText(arabic, "Close", "إغلاق"), QString(), KivoRole::outlinedButton, std::nullopt,
                                   QStringLiteral("adminCaptainRatingsClose"), footer);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  footerRow->addWidget(close);
  layout->addWidget(footer);
  // The dialog is presented before the request starts, so the spinner is visible for the whole
  // wait and even an immediate failure has an open dialog to report to.
  viewPresent(dialog);
  // The record is copied into the coroutine by its by-value parameter, so the caller's reference
  // need only last until this call. The client is passed as a plain pointer, and the loader
  // handles null itself.
  auto loadingRatings = loadCaptainRatings(QPointer<KivoDialog>(dialog), QPointer<QVBoxLayout>(slot), screen->deps().http, captain, arabic);
  runDetached(std::move(loadingRatings));
}

}  // namespace kivo::admin
