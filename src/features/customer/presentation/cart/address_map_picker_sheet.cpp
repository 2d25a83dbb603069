/*
 * Shows a map on which one point is chosen and hands that point back to an awaiting caller. A tap
 * goes through select, which moves the pin and rewrites the coordinate line, while m_selected
 * holds the current choice. Confirm emits it and closes the sheet; cancel only closes. The static
 * show wraps this in a bottom sheet and turns the signal into an optional result, so callers need
 * not handle the widget.
 */
#include "features/customer/presentation/cart/address_map_picker_sheet.h"

#include "core/theme/kivo_role.h"

#include "core/l10n/app_localizations.h"
#include "core/network/kivo_map_tile_layer.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kivo {

// Six fixed decimals for each number, latitude first: -1.5 and 36.25 give "-1.500000, 36.250000".
QString addressPointText(const MapLatLng& point) {
  return formatFixedDecimals(point.latitude, 6) + QStringLiteral(", ") + formatFixedDecimals(point.longitude, 6);
}

AddressMapPickerSheet::AddressMapPickerSheet(MapLatLng center, TimeSource* time, const QLocale& locale, QWidget* parent,
                                             const MapPickerWording& wording)
    : QWidget(parent), m_selected(center) {
  setObjectName(QStringLiteral("addressMapPicker"));
  // Set before any text is made, because pickText is given this widget to choose between the
  // English and Arabic wording.
  setLocale(locale);
  setLayoutDirection(AppLocalizations::isArabicLocale(locale) ? Qt::RightToLeft : Qt::LeftToRight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 16);
  column->setSpacing(10);

  auto* heading = kivoTextLabel(pickText(this, wording.englishHeading, wording.arabicHeading),
                                17, QFont::ExtraBold);
  heading->setObjectName(QStringLiteral("mapPickerHeading"));
  setRole(heading, KivoRole::bodyText);
  column->addWidget(heading);
  auto* hint = kivoTextLabel(pickText(this, wording.englishHint, wording.arabicHint),
                             13, QFont::Normal);
  hint->setObjectName(QStringLiteral("mapPickerHint"));
  hint->setWordWrap(true);
  setRole(hint, KivoRole::mutedText);
  column->addWidget(hint);

  m_map = new KivoMapView(this, time);
  m_map->setObjectName(QStringLiteral("addressPickerMap"));
  // Always the light tiles: the picker is read against the street names, whatever the theme.
  m_map->setTileLayer(kivoMapTileLayer());
  m_map->setRotationEnabled(wording.rotation);
  m_map->setMinimumHeight(220);
  m_map->move(center, kInitialZoom);
  auto* pin = new KivoIconLabel(QStringLiteral("location_on"), 40, QColor(0xE5, 0x39, 0x35));
  pin->setObjectName(QStringLiteral("addressPickerPin"));
  pin->setAlignment(Qt::AlignCenter);
  // The handle is kept so that select can move this same marker instead of adding another. Until
  // the first tap the pin stands on the starting point, which Confirm would return as it is.
  m_pin = m_map->addMarker(pin, center, QSizeF(44, 44), Qt::AlignCenter, false);
  m_map->setTapCallback([this](MapLatLng point) { select(point); });
  column->addWidget(m_map, 1);

  m_pointText = new QLabel(addressPointText(center), this);
  m_pointText->setObjectName(QStringLiteral("mapPickerPoint"));
  setRole(m_pointText, KivoRole::bodyText);
  m_pointText->setAlignment(Qt::AlignCenter);
  m_pointText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(m_pointText);

  auto* actions = new QHBoxLayout;
  auto* cancel = new QPushButton(pickText(this, QStringLiteral("Cancel"), QStringLiteral("إلغاء")), this);
  cancel->setObjectName(QStringLiteral("mapPickerCancel"));
  cancel->setAutoDefault(true);
  auto* confirm = new QPushButton(iconFor(QStringLiteral("check"), 18, KivoColor::onPrimaryFill()),
                                  pickText(this, QStringLiteral("Confirm location"), QStringLiteral("تأكيد الموقع")), this);
  confirm->setObjectName(QStringLiteral("mapPickerConfirm"));
  confirm->setAutoDefault(true);
  confirm->setDefault(true);
  setRole(cancel, KivoRole::outlinedButton);
  // Emits nothing, so show finds no stored point and returns none.
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->reject();
  });
  connect(confirm, &QPushButton::clicked, this, [this] {
    // Must come before accept: show reads the stored point once the sheet has ended, so the signal
    // has to have delivered it by then.
    emit confirmed(m_selected);
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->accept();
  });
  actions->addWidget(cancel, 1);
  actions->addWidget(confirm, 1);
  column->addLayout(actions);
}

// Changes the value, the pin and the text together, so what Confirm emits is what the customer
// sees. The map itself is not moved.
void AddressMapPickerSheet::select(MapLatLng point) {
  m_selected = point;
  m_map->setMarkerPoint(m_pin, point);
  m_pointText->setText(addressPointText(point));
}

QCoro::Task<std::optional<MapLatLng>> AddressMapPickerSheet::show(QWidget* context, MapLatLng center, TimeSource* time,
                                                                  MapPickerWording wording) {
  // Built under `context` so that it takes its theme; the bottom sheet adopts it afterwards.
  auto* picker = new AddressMapPickerSheet(center, time, context ? context->locale() : QLocale(), context, wording);
  picker->setParent(nullptr);
  // Shared between this coroutine and the connection's lambda, so the lambda never writes to a
  // local that has already gone.
  auto chosen = std::make_shared<std::optional<MapLatLng>>();
  QObject::connect(picker, &AddressMapPickerSheet::confirmed, picker, [chosen](MapLatLng point) { *chosen = point; });
  KivoBottomSheetOptions options;
  options.heightFraction = wording.heightShare;
  options.fixedHeight = true;
  co_await KivoBottomSheet::present(context, picker, options);
  // Still empty unless Confirm was pressed, which covers both cancelling and dismissing the sheet.
  co_return *chosen;
}

}  // namespace kivo
