/*
 * Turns one fetched seller application into the widgets of its review page: a profile card, a
 * payout card, a location card and, when there are documents, a gallery, stacked in one column.
 * The constructor gives the shared review base its titles, its approve and reject calls and the
 * function that fetches the record; buildDetails is the override that lays a record out. The
 * file-local helpers make the card, heading and chip groups, so the three cards look alike.
 * Optional fields go through one blank test before they are dereferenced. The class adds no
 * fields: what it builds hangs in the Qt parent tree and goes with the widget buildDetails
 * returns.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_seller_application_screen.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_applicant_documents.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_info_screen.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_seller_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The four colours are function-local statics, built on first use. Returning a reference is fine
// because they live until the program ends; buildProfileCard binds one of them to `tone`.
const KivoColor& sellerApplicationRed() {
  static const KivoColor color = KivoColor::fixed(QColor(0xDC, 0x26, 0x26));
  return color;
}
const KivoColor& sellerApplicationGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  return color;
}
const KivoColor& sellerApplicationAmber() {
  static const KivoColor color = KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B));
  return color;
}
// The ink of the amber status pill: its text lies on a 15 % tint of the lighter amber, where that
// same amber would be hard to read.
const KivoColor& sellerApplicationDarkAmber() {
  static const KivoColor color = KivoColor::fixed(QColor(0xB4, 0x53, 0x09));
  return color;
}

// The store's point: a red disc with a white storefront.
class SellerApplicationMarker : public QWidget {
public:
  // The 52 x 52 size is repeated in the addMarker call in buildMap; change both together.
  explicit SellerApplicationMarker(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("adminSellerApplicationMarker"));
    setFixedSize(52, 52);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(sellerApplicationRed().resolve(themeFor(this)));
    // The 3-wide pen is centred on the outline, so 1.5 of it falls outside the ellipse. The inset
    // of 2 keeps that ring inside the widget: the ellipse spans 2 to 50 and the ring 0.5 to 51.5
    // of 52.
    painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    // Centred by hand: (52 - 26) / 2 = 13. A new marker or icon size needs a new offset.
    iconFor(QStringLiteral("storefront"), 26, KivoColor::fixed(QColor(Qt::white))).paint(&painter, QRect(13, 13, 26, 26));
  }
};

// The map with the coordinates label held in its bottom corner on the reading start side.
class SellerApplicationMapFrame : public QFrame {
public:
  // Takes over two widgets made without a parent. As children they are deleted with the frame, so
  // the plain pointers need no cleanup. The label is raised because the two overlap and the map
  // would cover it if it came later in the stacking order.
  SellerApplicationMapFrame(QWidget* map, QWidget* label, bool rightToLeft, QWidget* parent)
      : QFrame(parent), m_map(map), m_label(label), m_rightToLeft(rightToLeft) {
    map->setParent(this);
    label->setParent(this);
    label->raise();
  }

protected:
  // Places both children by hand, since a box layout would set them side by side instead of one
  // over the other. The map is inset by 1 to leave the frame's outline visible. With a frame of
  // 600 x 260 and a label of 180 x 30, the label sits at y = 260 - 30 - 12 = 218 and at x = 12, or
  // at x = 600 - 180 - 12 = 408 when reading from right to left.
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    m_map->setGeometry(rect().adjusted(1, 1, -1, -1));
    const QSize size = m_label->sizeHint();
    const int x = m_rightToLeft ? width() - size.width() - 12 : 12;
    m_label->setGeometry(x, height() - size.height() - 12, size.width(), size.height());
  }

private:
  QWidget* m_map;
  QWidget* m_label;
  bool m_rightToLeft;
};

}  // namespace

// Only configuration is passed here; the order in decisionBy matters, approve first and reject
// second. Virtual calls made while the base constructor runs do not reach this class, so
// buildDetails can only be used once construction is over.
AdminSellerApplicationScreen::AdminSellerApplicationScreen(QString id, AdminScreenDeps deps, QWidget* parent)
    : AdminApplicationReviewOf(std::move(id), std::move(deps),
                               {.screenName = QStringLiteral("adminSellerApplicationScreen"),
                                .names = QStringLiteral("adminSellerApplication"),
                                .title = {"Seller application #", "طلب بائع #"},
                                .approveTitle = {"Approve seller", "موافقة على البائع"},
                                .rejectTitle = {"Reject seller", "رفض البائع"},
                                .decide = admin::decisionBy(&AdminRepository::approveSeller, &AdminRepository::rejectSeller)},
                               &admin::fetchSellerDetailsOrNone, parent) {}

// The choice is made once, when a label is built, so a label already on screen keeps its text
// until the page is built again. The Arabic literals are UTF-8 bytes, hence fromUtf8 and not
// fromLatin1.
QString AdminSellerApplicationScreen::directional(const char* english, const char* arabic) const {
  return QString::fromUtf8(isRightToLeft() ? arabic : english);
}

// Reads `details` only during the call: labels get their strings and the map buttons' handlers
// capture copies, so the record may go away once this returns. The result is a child of `parent`.
QWidget* AdminSellerApplicationScreen::buildDetails(QWidget* parent, const AdminSellerDetails& details) {
  const AdminSellerDetailsSeller& seller = details.seller;
  auto* shown = new QWidget(parent);
  shown->setObjectName(QStringLiteral("adminSellerApplicationShown"));
  auto* column = new QVBoxLayout(shown);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(buildProfileCard(shown, seller));
  column->addWidget(buildPayoutCard(shown, seller));
  column->addWidget(buildLocationCard(shown, seller));
  // Document items win over plain images and the two are never mixed: with 3 items and 5 images
  // the gallery is built from the 3 items. With neither, no card is added.
  if (!seller.docItems.empty() || !seller.docImages.isEmpty()) {
    const bool arabic = prefersArabic(this);
    const QList<admin::GalleryImage> images =
        !seller.docItems.empty() ? admin::sellerDocItems(arabic, seller.docItems) : admin::sellerDocImages(arabic, seller.docImages);
    auto* gallery = new admin::ImageGalleryCard(text("Documents", "المستندات"), images, deps().apiBase, shown);
    gallery->setObjectName(QStringLiteral("adminSellerApplicationDocuments"));
    column->addWidget(gallery);
  }
  // Takes up the spare height, so that the cards stay together at the top instead of being spread
  // apart.
  column->addStretch(1);
  // Comes after the last card has been added, so that the whole finished tree is under `shown`
  // when it runs.
  admin::dropNestedShadows(shown);
  return shown;
}

namespace {

// Returns the card and hands its column back through `column`. Callers may create widgets with the
// card as parent: when the column takes them in, Qt moves them under content(), which owns that
// layout.
GlassCard* sellerApplicationCard(QWidget* parent, const char* name, QVBoxLayout*& column) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QString::fromLatin1(name));
  column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  return card;
}

// A wrapping group of label/value chips; `add` puts one in (its label kept as "chipLabel").
struct SellerApplicationChips {
  QWidget* host;
  KivoFlowLayout* flow;
  // Adds a chip even for a blank value; leaving blanks out is up to the caller. All chips share
  // one object name, so the property is what tells them apart.
  void add(const QString& label, const QString& value) const {
    auto* made = new admin::InfoChip(label, value, {}, host);
    made->setObjectName(QStringLiteral("adminSellerApplicationChip"));
    made->setProperty("chipLabel", label);
    flow->addWidget(made);
  }
};

// The host is not yet in any layout: the caller must add `host` to its column, or the chips have
// no place on the card. The struct holds plain pointers to parented objects and can be copied or
// dropped freely.
SellerApplicationChips sellerApplicationChips(QWidget* parent, const char* name) {
  auto* host = new QWidget(parent);
  host->setObjectName(QString::fromLatin1(name));
  return {host, new KivoFlowLayout(host, 8)};
}

// False for a missing value, an empty one and one of spaces only, so a true result also means the
// optional may be dereferenced. Nothing is trimmed for display: " Cairo " passes and is shown with
// its spaces.
bool sellerApplicationSet(const std::optional<QString>& value) { return value && !value->trimmed().isEmpty(); }

// The returned layout has no parent until the caller adds it to a column, which lets
// buildLocationCard append its button first. The title takes all the spare width, so it wraps and
// pushes later items to the end; top alignment keeps the icon at the first line of a wrapped
// title.
QHBoxLayout* sellerApplicationHeading(QWidget* card, const char* icon, const QString& title, const char* name) {
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 22, KivoColor::primary(), card), 0, Qt::AlignTop);
  auto* label = new QLabel(title, card);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  setRole(label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  header->addWidget(label, 1);
  return header;
}

}  // namespace

// Store, ID, email and phone chips are always shown, even when blank, while the other chips and
// the description appear only when filled in.
QWidget* AdminSellerApplicationScreen::buildProfileCard(QWidget* parent, const AdminSellerDetailsSeller& seller) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerApplicationCard(parent, "adminSellerApplicationProfile", column);
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  auto* tile = new QLabel(card);
  tile->setFixedSize(44, 44);
  tile->setAlignment(Qt::AlignCenter);
  // A pixmap is a snapshot in the colours of the moment, so it follows a theme change only because
  // the page is built anew then.
  tile->setPixmap(iconFor(QStringLiteral("storefront"), 24, KivoColor::primary()).pixmap(24, 24));
  setRole(tile, KivoRole::tintedBox, KivoColor::primary().at(0.12), KivoShape{.radius = 12});
  header->addWidget(tile, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  auto* name = new QLabel(seller.name, card);
  name->setObjectName(QStringLiteral("adminSellerApplicationName"));
  name->setWordWrap(true);
  name->setAlignment(readingStart(this));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
  names->addWidget(name);
  // The application time is shown as the text that came with the record; it is not parsed or
  // reformatted here.
  if (sellerApplicationSet(seller.appliedAt)) {
    auto* applied = new QLabel(directional("Applied", "تاريخ تقديم الطلب") + QStringLiteral(": ") + admin::bidiLtr(*seller.appliedAt), card);
    applied->setObjectName(QStringLiteral("adminSellerApplicationApplied"));
    applied->setAlignment(readingStart(this));
    setRole(applied, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    names->addWidget(applied);
  }
  header->addLayout(names, 1);
  // Only the tone depends on this test; the pill prints the status as received. "Active" and
  // "ACTIVE" turn green, whereas "pending", an empty status or any other word gets amber.
  const bool active = seller.status.toLower() == QLatin1String("active");
  auto* status = new QLabel(seller.status, card);
  status->setObjectName(QStringLiteral("adminSellerApplicationStatus"));
  status->setProperty("statusTone", active ? QStringLiteral("green") : QStringLiteral("amber"));
  const KivoColor& tone = active ? sellerApplicationGreen() : sellerApplicationAmber();
  setLook(status, KivoLook{.role = KivoRole::pill, .tint = tone.at(0.15), .ink = active ? tone : sellerApplicationDarkAmber(),
                           .side = tone, .shape = KivoShape{.radius = 999, .padding = QMargins(12, 4, 12, 4), .weight = 800, .pixelSize = 12}});
  header->addWidget(status, 0, Qt::AlignTop);
  column->addLayout(header);

  const SellerApplicationChips chips = sellerApplicationChips(card, "adminSellerApplicationChips");
  chips.add(text("ID", "المعرف"), seller.id);
  chips.add(text("Store", "المتجر"), seller.storeName);
  // The readable label comes first, then the raw activity value, then nothing: a label of spaces
  // with the activity "food" gives "food". The fallback can itself be blank, so the result is
  // tested again before a chip is made.
  const QString activity =
      sellerApplicationSet(seller.storeActivityLabel) ? *seller.storeActivityLabel : seller.storeActivity.value_or(QString());
  if (!activity.trimmed().isEmpty()) chips.add(directional("Activity Type", "نوع النشاط"), activity);
  chips.add(text("Email", "البريد الإلكتروني"), seller.email);
  chips.add(text("Phone", "الهاتف"), seller.phone);
  if (sellerApplicationSet(seller.nationalIdNumber)) chips.add(directional("National ID", "الرقم القومي"), *seller.nationalIdNumber);
  if (sellerApplicationSet(seller.governorate)) chips.add(directional("Governorate", "المحافظة"), *seller.governorate);
  // The city is a plain string and not an optional, so the blank test is written out here and
  // again in the location card.
  if (!seller.city.trimmed().isEmpty()) chips.add(directional("City", "المدينة"), seller.city);
  if (sellerApplicationSet(seller.country)) {
    chips.add(directional("Country", "الدولة"), admin::sellerCountryLabel(*seller.country, isRightToLeft()));
  }
  column->addWidget(chips.host);

  if (sellerApplicationSet(seller.description)) {
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("adminSellerApplicationDescription"));
    setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.06), KivoShape{.radius = 14});
    auto* inside = new QHBoxLayout(box);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->setSpacing(10);
    inside->addWidget(new KivoIconLabel(QStringLiteral("notes"), 20, KivoColor::primary(), box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* label = new QLabel(directional("Store Description:", "وصف المتجر / النشاط:"), box);
    setRole(label, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 13});
    texts->addWidget(label);
    auto* description = new QLabel(*seller.description, box);
    description->setWordWrap(true);
    description->setAlignment(readingStart(this));
    setRole(description, KivoRole::bodyText);
    texts->addWidget(description);
    inside->addLayout(texts, 1);
    column->addWidget(box);
  }
  return card;
}

// Each chip depends on its own fields and not on the payout method: a record with the wallet
// method and a bank account shows both. When no payout field is filled in, the card still appears
// with its heading and an empty chip group.
QWidget* AdminSellerApplicationScreen::buildPayoutCard(QWidget* parent, const AdminSellerDetailsSeller& seller) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerApplicationCard(parent, "adminSellerApplicationPayout", column);
  column->addLayout(sellerApplicationHeading(card, "account_balance_wallet",
                                             directional("Payout Information", "بيانات استلام وتحويل الأرباح"),
                                             "adminSellerApplicationPayoutTitle"));
  const SellerApplicationChips chips = sellerApplicationChips(card, "adminSellerApplicationPayoutChips");
  if (sellerApplicationSet(seller.payoutMethod)) {
    chips.add(directional("Payout Method", "طريقة الاستلام"), admin::sellerPayoutMethodLabel(*seller.payoutMethod, isRightToLeft()));
  }
  if (sellerApplicationSet(seller.payoutAccountName)) chips.add(directional("Account Name", "اسم المستفيد"), *seller.payoutAccountName);
  if (sellerApplicationSet(seller.payoutBankAccount)) {
    chips.add(directional("Bank Account / IBAN", "رقم الحساب / IBAN"), *seller.payoutBankAccount);
  }
  // A provider means little without a number, so it needs both: a provider alone gives no chip, a
  // number alone gives just the number chip below.
  if (sellerApplicationSet(seller.payoutWalletProvider) && sellerApplicationSet(seller.payoutWalletNumber)) {
    chips.add(directional("Wallet Provider", "مزود المحفظة"), *seller.payoutWalletProvider);
  }
  if (sellerApplicationSet(seller.payoutWalletNumber)) chips.add(directional("Wallet Number", "رقم المحفظة"), *seller.payoutWalletNumber);
  if (sellerApplicationSet(seller.payoutInstaEmail)) {
    chips.add(directional("InstaPay IPA", "عنوان إنستاباي IPA"), *seller.payoutInstaEmail);
  }
  column->addWidget(chips.host);
  return card;
}

QWidget* AdminSellerApplicationScreen::buildLocationCard(QWidget* parent, const AdminSellerDetailsSeller& seller) {
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerApplicationCard(parent, "adminSellerApplicationLocation", column);
  // One flag decides the button, the coordinates chip and the choice between map and note, so they
  // cannot disagree. It also guards every dereference of latitude and longitude below; keep new
  // uses behind it.
  const bool usable = admin::usablePosition(seller.latitude, seller.longitude);
  QHBoxLayout* header = sellerApplicationHeading(card, "location_on", directional("Store Location & Map", "موقع المتجر والعنوان على الخريطة"),
                                                 "adminSellerApplicationLocationTitle");
  // The click handlers run long after this method has returned, so they carry a guarded pointer to
  // the page and copies of the position or query and of the deps, never a reference into `seller`.
  QPointer<AdminSellerApplicationScreen> self(this);
  const AdminScreenDeps deps = this->deps();
  QPushButton* open = nullptr;
  if (usable) {
    open = new QPushButton(directional("Google Maps", "فتح في خرائط Google"), card);
    open->setObjectName(QStringLiteral("adminSellerApplicationOpenMap"));
    setRole(open, KivoRole::tonalButton);
    open->setIcon(iconFor(QStringLiteral("open_in_new"), 18, KivoColor::primaryText()));
    const double lat = *seller.latitude;
    const double lng = *seller.longitude;
    connect(open, &QPushButton::clicked, this, [self, lat, lng, deps] {
      // The slot cannot wait for a coroutine, so the task is started detached and the click
      // returns at once.
      if (self) runDetached(admin::openAdminMapUrl(self, lat, lng, QString(), deps));
    });
  } else {
    open = new QPushButton(directional("Search Maps", "بحث في خرائط Google"), card);
    open->setObjectName(QStringLiteral("adminSellerApplicationSearchMap"));
    setRole(open, KivoRole::outlinedButton);
    open->setIcon(iconFor(QStringLiteral("search"), 18, KivoColor::primaryText()));
    // The query is put together now, while the record is at hand, and the handler keeps the
    // finished string.
    const QString query = admin::sellerMapQuery(seller);
    connect(open, &QPushButton::clicked, this, [self, query, deps] {
      if (self) runDetached(admin::openAdminMapUrl(self, std::nullopt, std::nullopt, query, deps));
    });
  }
  // Inside a dialog, an auto-default button could be pressed by the Return key; this one should
  // open a map only when it is chosen.
  open->setAutoDefault(false);
  header->addWidget(open, 0, Qt::AlignTop);
  column->addLayout(header);

  const SellerApplicationChips chips = sellerApplicationChips(card, "adminSellerApplicationPlaceChips");
  if (sellerApplicationSet(seller.governorate)) chips.add(directional("Governorate", "المحافظة"), *seller.governorate);
  if (!seller.city.trimmed().isEmpty()) chips.add(directional("City", "المدينة"), seller.city);
  if (sellerApplicationSet(seller.line1)) chips.add(directional("Street", "الشارع / العنوان"), *seller.line1);
  if (sellerApplicationSet(seller.line2)) chips.add(directional("Landmark", "تفاصيل إضافية / علامة مميزة"), *seller.line2);
  // Six decimals of a degree are about 11 cm of latitude. buildMap formats its label with the same
  // expression, so a change here belongs there too, or the chip and the map would show different
  // text.
  const QString coordinates =
      usable ? formatFixedDecimals(*seller.latitude, 6) + QStringLiteral(", ") + formatFixedDecimals(*seller.longitude, 6) : QString();
  if (usable) chips.add(directional("Coordinates", "الإحداثيات"), coordinates);
  column->addWidget(chips.host);

  // Unlike the chips, the address line is added unconditionally: with an empty address the caption
  // still stands.
  auto* address = new QLabel(text("Address", "العنوان") + QStringLiteral(": ") + dataRun(seller.address), card);
  address->setObjectName(QStringLiteral("adminSellerApplicationAddress"));
  address->setWordWrap(true);
  address->setAlignment(readingStart(this));
  setRole(address, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 600, .pixelSize = 14});
  column->addWidget(address);

  if (usable) {
    column->addWidget(buildMap(card, *seller.latitude, *seller.longitude));
  } else {
    auto* note = new QFrame(card);
    note->setObjectName(QStringLiteral("adminSellerApplicationNoMap"));
    setRole(note, KivoRole::tintedBox, KivoColor::primary().at(0.06), KivoShape{.radius = 14});
    auto* inside = new QHBoxLayout(note);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->setSpacing(10);
    inside->addWidget(new KivoIconLabel(QStringLiteral("info"), 20, KivoColor::primary(), note), 0, Qt::AlignTop);
    auto* label = new QLabel(directional("The merchant did not pinpoint exact GPS coordinates on the map. You can search the address using "
                                         "the button above.",
                                         "لم يقم التاجر بتحديد إحداثيات GPS مباشرة على الخريطة أثناء التقديم. يمكنك البحث عن العنوان عبر "
                                         "زر البحث بالأعلى."),
                             note);
    label->setWordWrap(true);
    setRole(label, KivoRole::bodyText, std::nullopt, KivoShape{.pixelSize = 13});
    inside->addWidget(label, 1);
    column->addWidget(note);
  }
  return card;
}

// Needs a position that has passed the usable test, as it checks nothing itself. The map and its
// label are made without a parent and handed to the frame, which owns them and is what the card
// receives.
QWidget* AdminSellerApplicationScreen::buildMap(QWidget* parent, double latitude, double longitude) {
  auto* map = new KivoMapView(nullptr, deps().time);
  map->setObjectName(QStringLiteral("adminSellerApplicationMap"));
  // An explicit direction is not overridden by the parent's, so an Arabic page does not mirror the
  // map. The label below is fixed the same way, keeping its icon before the numbers.
  map->setLayoutDirection(Qt::LeftToRight);
  map->setTileLayer(kivoMapTileLayer(this));
  map->setRotationEnabled(false);
  const MapLatLng point{latitude, longitude};
  map->move(point, kMapZoom);
  // The marker is a round disc and not a pin with a tip, so its centre, not its bottom edge, is
  // laid on the point.
  map->addMarker(new SellerApplicationMarker, point, QSizeF(52, 52), Qt::AlignCenter, false);

  auto* label = new QFrame;
  label->setObjectName(QStringLiteral("adminSellerApplicationMapLabel"));
  label->setLayoutDirection(Qt::LeftToRight);
  // Fixed colours, because the label lies on map tiles and not on a themed surface.
  setRole(label, KivoRole::tintedBox, KivoColor::fixed(QColor(0x11, 0x18, 0x27)).at(0.82), KivoShape{.radius = 10});
  auto* row = new QHBoxLayout(label);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 16, KivoColor::fixed(QColor(Qt::white)), label));
  auto* coordinates = new QLabel(formatFixedDecimals(latitude, 6) + QStringLiteral(", ") + formatFixedDecimals(longitude, 6), label);
  coordinates->setObjectName(QStringLiteral("adminSellerApplicationMapCoordinates"));
  setRole(coordinates, KivoRole::fixedText, KivoColor::fixed(QColor(Qt::white)), KivoShape{.weight = 700, .pixelSize = 12});
  row->addWidget(coordinates);

  // The page's direction is passed in because the label's own is always left to right and could
  // not tell which corner to use. It is read once, so another direction needs a new frame.
  auto* frame = new SellerApplicationMapFrame(map, label, isRightToLeft(), parent);
  frame->setObjectName(QStringLiteral("adminSellerApplicationMapFrame"));
  setRole(frame, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 16});
  // Only the height is fixed; the width comes from the card's column, and each change of it
  // reaches the frame's resizeEvent, which lays the map and label out again.
  frame->setFixedHeight(kMapHeight);
  return frame;
}

}  // namespace kivo
