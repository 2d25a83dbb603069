/*
 * Presents one delivery partner's application for a decision. The constructor hands the shared
 * review base its texts, the repository calls for approving and rejecting, and the function that
 * fetches the details. buildDetails turns loaded details into a column of cards: the applicant's
 * data, the work area when some place is known, and the documents when there are images. The
 * builders read the record they are given and keep no state of their own; click handlers copy what
 * they need from it, because they run after the builder has returned.
 */
#include "features/dashboard/presentation/screens/admin/approvals/admin_delivery_application_screen.h"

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
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_info_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Built at the first call and then shared, so the returned reference stays valid; the map marker
// takes its colour from here.
const KivoColor& applicationBlue() {
  static const KivoColor color = KivoColor::fixed(QColor(0x25, 0x63, 0xEB));
  return color;
}

}  // namespace

// The text pairs hold English first and Arabic second. decisionBy takes the approving call first
// and the rejecting call second, so their order carries the meaning of the decision.
AdminDeliveryApplicationScreen::AdminDeliveryApplicationScreen(QString id, AdminScreenDeps deps, QWidget* parent)
    : AdminApplicationReviewOf(std::move(id), std::move(deps),
                               {.screenName = QStringLiteral("adminDeliveryApplicationScreen"),
                                .names = QStringLiteral("adminApplication"),
                                .title = {"Delivery application #", "طلب مندوب #"},
                                .approveTitle = {"Approve delivery partner", "موافقة على مندوب التوصيل"},
                                .rejectTitle = {"Reject delivery partner", "رفض مندوب التوصيل"},
                                .decide = admin::decisionBy(&AdminRepository::approveDelivery, &AdminRepository::rejectDelivery)},
                               &admin::fetchDeliveryDetailsOrNone, parent) {}

// Makes a new widget tree under `parent` for one set of details. The applicant card is added in
// any case, while the work area and the documents are left out when there is nothing to show in
// them.
QWidget* AdminDeliveryApplicationScreen::buildDetails(QWidget* parent, const AdminDeliveryDetails& details) {
  const AdminDeliveryDetailsDelivery& applicant = details.delivery;
  auto* shown = new QWidget(parent);
  shown->setObjectName(QStringLiteral("adminApplicationShown"));
  auto* column = new QVBoxLayout(shown);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(buildApplicantCard(shown, applicant));
  // The coordinates are tested for being set, not for their value, so a latitude of 0 counts and
  // one coordinate without the other is enough for the card. Whether a map can be drawn is decided
  // in buildWorkArea.
  const bool hasPlace = applicant.latitude || applicant.longitude || !applicant.city.value_or(QString()).isEmpty() ||
                        !applicant.governorate.value_or(QString()).isEmpty();
  if (hasPlace) column->addWidget(buildWorkArea(shown, applicant));
  const bool arabic = prefersArabic(this);
  // The two sources are not merged: a single entry in docItems means that docImages is not looked
  // at. Both are turned into the same gallery type, so the code below does not depend on the
  // source.
  const QList<admin::GalleryImage> images = !applicant.docItems.empty() ? admin::deliveryDocItems(arabic, applicant.docItems)
                                                                         : admin::deliveryDocImages(arabic, applicant.docImages);
  if (!images.isEmpty()) {
    auto* gallery = new admin::ImageGalleryCard(text("Documents", "المستندات"), images, deps().apiBase, shown);
    gallery->setObjectName(QStringLiteral("adminApplicationDocuments"));
    column->addWidget(gallery);
  }
  column->addStretch(1);
  // Comes last, when the tree under `shown` is complete.
  admin::dropNestedShadows(shown);
  return shown;
}

// Chips come in two kinds: id, email, phone, region, vehicle and status are added whatever they
// hold, the others when the record has something for them. A missing value therefore stays visible
// in the first kind and leaves no chip in the second.
QWidget* AdminDeliveryApplicationScreen::buildApplicantCard(QWidget* parent, const AdminDeliveryDetailsDelivery& applicant) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminApplicationCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* name = new QLabel(applicant.name, card);
  name->setObjectName(QStringLiteral("adminApplicationName"));
  name->setAlignment(readingStart(this));
  name->setWordWrap(true);
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 22});
  column->addWidget(name);
  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("adminApplicationChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  // The chips share one object name, so the label is also stored as a property by which a single
  // chip can be told apart.
  const auto chip = [chips, flow](const QString& label, const QString& value) {
    auto* made = new admin::InfoChip(label, value, {}, chips);
    made->setObjectName(QStringLiteral("adminApplicationChip"));
    made->setProperty("chipLabel", label);
    flow->addWidget(made);
  };
  // "If present": given and not empty; a text of blanks is present and shows the kit's "N/A".
  const auto present = [](const std::optional<QString>& value) { return value && !value->isEmpty(); };
  // A licence number of exactly "N/A" stands for none.
  const auto licence = [&present](const std::optional<QString>& value) { return present(value) && *value != QLatin1String("N/A"); };
  chip(text("ID", "المعرف"), applicant.id);
  chip(text("Email", "البريد الإلكتروني"), applicant.email);
  chip(text("Phone", "الهاتف"), applicant.phone);
  if (present(applicant.nationalIdNumber)) chip(QStringLiteral("الرقم القومي"), *applicant.nationalIdNumber);
  if (present(applicant.governorate)) chip(QStringLiteral("المحافظة"), *applicant.governorate);
  if (present(applicant.city)) chip(QStringLiteral("المدينة"), *applicant.city);
  chip(text("Region", "المنطقة"), applicant.region);
  // Tests for a missing value alone, unlike `present`: an empty vehicle text goes to the chip as
  // it is.
  chip(text("Vehicle", "المركبة"), applicant.vehicle ? *applicant.vehicle : admin::notAvailableText(prefersArabic(this)));
  // Three states: unset adds no chip, while true and false add one with different texts. The outer
  // test is on the optional, the inner one on its value.
  if (applicant.hasVehicleLicense) {
    chip(QStringLiteral("رخصة المركبة"), *applicant.hasVehicleLicense ? QStringLiteral("متوفرة") : QStringLiteral("غير متوفرة"));
  }
  // A number such as "12345" gets a chip; an unset or empty one does not, nor does "N/A". A
  // lower-case "n/a" would be shown, since the comparison is case-sensitive.
  if (licence(applicant.vehicleLicenseNumber)) chip(QStringLiteral("رقم رخصة المركبة"), *applicant.vehicleLicenseNumber);
  if (licence(applicant.drivingLicenseNumber)) chip(QStringLiteral("رقم رخصة القيادة"), *applicant.drivingLicenseNumber);
  chip(text("Status", "الحالة"), applicant.status);
  // The method goes through a text function, while the payout fields below are shown as received.
  // They are tested one by one and not against the method, so a record with both bank and wallet
  // data shows both.
  if (present(applicant.payoutMethod)) {
    chip(QStringLiteral("طريقة استلام الأرباح"), admin::applicationPayoutMethodText(*applicant.payoutMethod));
  }
  if (present(applicant.payoutAccountName)) chip(QStringLiteral("اسم صاحب الحساب"), *applicant.payoutAccountName);
  if (present(applicant.payoutBankAccount)) chip(QStringLiteral("رقم الحساب البنكي"), *applicant.payoutBankAccount);
  if (present(applicant.payoutWalletProvider)) chip(QStringLiteral("مزود المحفظة"), *applicant.payoutWalletProvider);
  if (present(applicant.payoutWalletNumber)) chip(QStringLiteral("رقم المحفظة"), *applicant.payoutWalletNumber);
  if (present(applicant.payoutInstaEmail)) chip(QStringLiteral("عنوان إنستاباي IPA"), *applicant.payoutInstaEmail);
  column->addWidget(chips);
  // bidiLtr keeps the date's own order when the label before it is Arabic.
  auto* applied = new QLabel(text("Applied at", "تاريخ التقديم") + QStringLiteral(": ") + admin::bidiLtr(applicant.appliedAt), card);
  applied->setObjectName(QStringLiteral("adminApplicationAppliedAt"));
  applied->setWordWrap(true);
  setRole(applied, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600, .pixelSize = 13});
  column->addWidget(applied);
  return card;
}

// `usable` decides three things together: which map button appears, whether there is a coordinates
// chip and whether a map is drawn. The coordinates are dereferenced under it alone, so it has to
// imply that both are set.
QWidget* AdminDeliveryApplicationScreen::buildWorkArea(QWidget* parent, const AdminDeliveryDetailsDelivery& applicant) {
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminApplicationWorkArea"));
  // The fixed texts of this card are Arabic in either language, so it reads from the right
  // whatever the interface does. Child widgets inherit the direction unless they set their own.
  card->setLayoutDirection(Qt::RightToLeft);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const bool usable = admin::usablePosition(applicant.latitude, applicant.longitude);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 22, KivoColor::primary(), card));
  auto* title = new QLabel(QStringLiteral("نطاق وموقع العمل على الخريطة"), card);
  title->setWordWrap(true);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 16});
  header->addWidget(title, 1);
  QPointer<AdminDeliveryApplicationScreen> self(this);
  // A copy, because the click handlers capture it and run after this call has returned.
  const AdminScreenDeps deps = this->deps();
  QPushButton* open = nullptr;
  if (usable) {
    open = new QPushButton(QStringLiteral("فتح في خرائط Google"), card);
    open->setObjectName(QStringLiteral("adminApplicationOpenMap"));
    setRole(open, KivoRole::tonalButton);
    open->setIcon(iconFor(QStringLiteral("open_in_new"), 18, KivoColor::primaryText()));
    // Plain doubles are captured instead of the record, which is a reference that need not outlive
    // the builder.
    const double lat = *applicant.latitude;
    const double lng = *applicant.longitude;
    connect(open, &QPushButton::clicked, this, [self, lat, lng, deps] {
      if (self) runDetached(admin::openAdminMapUrl(self, lat, lng, QString(), deps));
    });
  } else {
    open = new QPushButton(QStringLiteral("بحث في خرائط Google"), card);
    open->setObjectName(QStringLiteral("adminApplicationSearchMap"));
    setRole(open, KivoRole::outlinedButton);
    open->setIcon(iconFor(QStringLiteral("search"), 18, KivoColor::primaryText()));
    // Missing parts count as empty: with the governorate "Giza" alone the joined text is "  Giza"
    // and the trim leaves "Giza". Blanks in the middle stay, so an address line and a governorate
    // without a city are two blanks apart.
    const QString query = (applicant.line1.value_or(QString()) + QLatin1Char(' ') + applicant.city.value_or(QString()) +
                           QLatin1Char(' ') + applicant.governorate.value_or(QString()))
                              .trimmed();
    // Calls the same function as the other button with the opposite half filled: a search text and
    // no position, where that one passes a position and an empty text.
    connect(open, &QPushButton::clicked, this, [self, query, deps] {
      if (self) runDetached(admin::openAdminMapUrl(self, std::nullopt, std::nullopt, query, deps));
    });
  }
  // Qt makes push buttons auto-default inside a dialog, where Enter could then press this one;
  // turning it off prevents that wherever the screen is placed.
  open->setAutoDefault(false);
  header->addWidget(open, 0, Qt::AlignTop);
  column->addLayout(header);

  auto* chips = new QWidget(card);
  chips->setObjectName(QStringLiteral("adminApplicationPlaceChips"));
  auto* flow = new KivoFlowLayout(chips, 8);
  const auto chip = [chips, flow](const QString& label, const QString& value) {
    auto* made = new admin::InfoChip(label, value, {}, chips);
    made->setObjectName(QStringLiteral("adminApplicationPlaceChip"));
    made->setProperty("chipLabel", label);
    flow->addWidget(made);
  };
  const auto present = [](const std::optional<QString>& value) { return value && !value->isEmpty(); };
  // Tested part by part, so a record with usable coordinates and no address shows the coordinates
  // chip alone.
  if (present(applicant.governorate)) chip(QStringLiteral("المحافظة"), *applicant.governorate);
  if (present(applicant.city)) chip(QStringLiteral("المدينة"), *applicant.city);
  if (present(applicant.line1)) chip(QStringLiteral("العنوان"), *applicant.line1);
  if (usable) {
    // Latitude comes first, with six decimals: 30.5 and 31.25 read "30.500000, 31.250000".
    chip(QStringLiteral("الإحداثيات"),
         formatFixedDecimals(*applicant.latitude, 6) + QStringLiteral(", ") + formatFixedDecimals(*applicant.longitude, 6));
  }
  column->addWidget(chips);

  if (usable) {
    auto* frame = new QFrame(card);
    frame->setObjectName(QStringLiteral("adminApplicationMapFrame"));
    setRole(frame, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 16});
    frame->setFixedHeight(kMapHeight);
    auto* inside = new QVBoxLayout(frame);
    // The margin of 1 leaves room for the frame's outline, which the map would otherwise cover.
    inside->setContentsMargins(1, 1, 1, 1);
    auto* map = new KivoMapView(frame, deps.time);
    map->setObjectName(QStringLiteral("adminApplicationMap"));
    // Undoes the right-to-left direction that the map would inherit from the card.
    map->setLayoutDirection(Qt::LeftToRight);
    map->setTileLayer(kivoMapTileLayer(this));
    map->setRotationEnabled(false);
    // One point serves both the view and the marker, so the two cannot drift apart when this code
    // changes.
    const MapLatLng point{*applicant.latitude, *applicant.longitude};
    map->move(point, 15);
    auto* marker = new KivoIconLabel(QStringLiteral("delivery_dining"), 40, applicationBlue());
    marker->setObjectName(QStringLiteral("adminApplicationMarker"));
    marker->setAlignment(Qt::AlignCenter);
    // The 48 by 48 box leaves 4 on each side of the 40 icon and is centred on the point, so the
    // middle of the icon marks the place, not its lower edge.
    map->addMarker(marker, point, QSizeF(48, 48), Qt::AlignCenter, false);
    inside->addWidget(map);
    column->addWidget(frame);
  }
  return card;
}

}  // namespace kivo
