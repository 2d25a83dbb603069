/*
 * Lets the user choose one place on a map inside a bottom sheet and hands back its coordinates,
 * address and optional title. Map taps, pin drags, picked search results and device fixes all end
 * in setSelectedPoint, which moves the selected point and its marker together. The address line
 * then follows, either from a reverse lookup or straight from the picked result. Lookups and
 * searches run as coroutines that can outlive the sheet, so they hold a guarded pointer and a
 * request number, and an answer whose number has passed is dropped. Handlers change the state
 * fields first and then call the refresh methods, which redraw the widgets from those fields.
 */
#include "features/rides/presentation/widgets/map_location_picker.h"
#include "core/widgets/dialog_outcome.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/map_place_search_service.h"
#include "core/network/reverse_geocoding.h"
#include "core/platform/geolocation.h"
#include "core/platform/platform_channel.h"
#include "core/theme/kivo_style.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/data/egypt_city_coordinates.h"
#include "features/rides/data/recent_ride_places_store.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "features/rides/presentation/widgets/map_location_picker_text.h"
#include "features/rides/presentation/widgets/place_results_card.h"
#include "features/rides/presentation/widgets/place_results_card_icons.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcoro/qcorosignal.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace kivo {

namespace {

// The last resort for the opening point, used when the input has no initial point, no reference
// point and no city that the coordinate table knows.
constexpr MapLatLng kCairo{30.0444, 31.2357};
// Used only when the picker opens without an initial point; a known point, a picked result and a
// device fix use kFocusZoom instead.
constexpr double kStartZoom = 16;
// The wait after a keystroke before a search starts. Each further keystroke restarts it, so typing
// "ca", "cai", "cair" with less than 160 ms between them runs one search, for "cair".
constexpr auto kSearchDelay = 160ms;
// The wait between a tap and its address lookup, so several quick taps cost one lookup, for the
// last point.
constexpr auto kTapAddressDelay = 200ms;
constexpr auto kDeviceAddressDelay = 220ms;
constexpr auto kFreshFixLimit = 7s;
constexpr auto kMessageDuration = 4s;
// The pin paints itself against this box: the chip fills y 2 to 24, the resting head 44 to 88 and
// the shadow bar 91 to 95. A lower box would push the head into the chip, the more so as the head
// grows upwards during a drag.
const QSizeF kPinBox(190, 96);

// Looks up the address of a point and passes it to apply, with no value when the lookup fails or
// throws. The parameters are taken by value because the coroutine goes on after its caller has
// returned, and references would then dangle.
QCoro::Task<> resolveInto(QPointer<MapLocationPickerDialog> picker, MapLatLng point, QString language,
                          std::function<void(std::optional<ResolvedAddress>, MapLatLng)> apply) {
  std::optional<ResolvedAddress> address;
  try {
    address = co_await ReverseGeocoding::lookup(point.latitude, point.longitude, language);
  } catch (...) {
    address.reset();
  }
  // The sheet may have been closed during the lookup, so the picker is tested again after the wait
  // and before apply touches it.
  if (!picker) co_return;
  apply(std::move(address), point);
}

// Waits for a search to end and then calls onEnd, after a failure as well as a success; otherwise
// a failed search would leave the spinner turning. The caller drops the returned task, which in
// QCoro lets the coroutine run on by itself.
QCoro::Task<> followSearch(QCoro::Task<> stream, std::function<void()> onEnd) {
  try {
    co_await std::move(stream);
  } catch (...) {
    // A failed search only stops the spinner; the results already shown stay.
  }
  onEnd();
}

// The text of the hint on the map and of the address line.
KivoColor mapPickerInk() { return KivoColor::byBrightness(KivoColor::fixed(QColor(0x33, 0x33, 0x33)), KivoColor::fixed(Qt::white)); }

// Stores the place in the background. A failure to store is swallowed, since the choice on the map
// holds without it.
QCoro::Task<> saveRecentPlace(MapPlaceResult place) {
  try {
    co_await RecentRidePlacesStore::savePlace(std::move(place));
  } catch (...) {
  }
}

}  // namespace

// ---- The pin ---------------------------------------------------------------------------------------

// The draggable pin: a speech chip, a round head and a small shadow. Presses outside what it
// draws fall through to the map, so the map can still be tapped around it.
class MapPickerPin : public QWidget {
public:
  // The pin keeps no drag state of its own except the animation's progress: it asks the picker
  // whether a drag is on, and reports presses, moves and releases back to it.
  explicit MapPickerPin(MapLocationPickerDialog* picker) : QWidget(nullptr), m_picker(picker) {
    setObjectName(QStringLiteral("mapPickerPin"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::OpenHandCursor);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(150);
    QObject::connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      m_progress = v.toDouble();
      update();
    });
  }

  void setDragging(bool dragging) {
    // The animation starts from the present progress, not from 0 or 1, so a quick release does not
    // make the head jump. A pin let go at 0.4 shrinks from 0.4 back to 0.
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(dragging ? 1.0 : 0.0);
    m_animation->start();
    setCursor(dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    update();
  }

  QString chipText() const {
    const bool arabic = m_picker->isArabic();
    if (m_picker->isDraggingPin()) {
      return arabic ? QStringLiteral("إفلات لتأكيد المكان 📍") : QStringLiteral("Release to place 📍");
    }
    return arabic ? QStringLiteral("اسحب أو اضغط بالخريطة") : QStringLiteral("Drag or tap to place");
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KivoTheme theme = themeFor(this);
    const QColor primary = theme.scheme.primary;
    const bool dragging = m_picker->isDraggingPin();
    // Chip.
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const QRectF chip = chipRect();
    p.setPen(Qt::NoPen);
    p.setBrush(dragging ? primary : QColor(0x1E, 0x29, 0x3B));
    p.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    p.setPen(dragging ? theme.onPrimaryFill() : QColor(Qt::white));
    p.drawText(chip, Qt::AlignCenter, chipText());
    // Head.
    const double scale = 1.0 + 0.22 * m_progress;
    // The head's diameter goes from 44 at rest to 44 * 1.22 = 53.68 when fully lifted. The centre
    // is worked out from the diameter so that the lower edge stays 8 above the bottom of the box
    // and the head grows upwards only.
    const double d = 44 * scale;
    const QPointF centre(width() / 2.0, height() - 8 - d / 2);
    QLinearGradient gradient(centre - QPointF(0, d / 2), centre + QPointF(0, d / 2));
    gradient.setColorAt(0, primary.lighter(125));
    gradient.setColorAt(1, primary.darker(115));
    p.setBrush(gradient);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(centre, d / 2, d / 2);
    paintPlaceGlyph(p, QRectF(centre.x() - d * 0.27, centre.y() - d * 0.27, d * 0.54, d * 0.54), PlaceGlyph::pin,
                    Qt::white);
    // Shadow bar.
    const double bar = 10 + 8 * m_progress;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(width() / 2.0 - bar / 2, height() - 5, bar, 4), 2, 2);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !takesPress(event->position())) {
      // Ignoring the event makes Qt offer the press to the parent widget; accepting it here would
      // swallow map taps in the empty corners of the pin's box.
      event->ignore();
      return;
    }
    event->accept();
    m_picker->setPinDragging(true);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!m_picker->isDraggingPin()) return event->ignore();
    // The global position is used because the pin moves under the pointer during the drag, so a
    // position relative to the pin would shift with each step.
    m_picker->dragPinTo(event->globalPosition().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!m_picker->isDraggingPin()) return event->ignore();
    m_picker->endPinDrag();
  }

private:
  QRectF chipRect() const {
    // The font must match the one set in paintEvent, or the measured chip would not fit the drawn
    // text. The width is the text plus 10 on either side, cut to the width of the box.
    QFont font = this->font();
    font.setPixelSize(11);
    font.setBold(true);
    const double w = std::min(double(width()), QFontMetricsF(font).horizontalAdvance(chipText()) + 20);
    return QRectF((width() - w) / 2, 2, w, 22);
  }
  bool takesPress(const QPointF& at) const {
    // The head's centre at rest: 8 of space plus the radius of 22 above the bottom. The accepted
    // distance of 26 is that radius plus 4, so a press slightly beside the head still grabs it.
    const QPointF centre(width() / 2.0, height() - 8 - 22.0);
    return chipRect().contains(at) || QLineF(at, centre).length() <= 26;
  }

  MapLocationPickerDialog* m_picker;
  QVariantAnimation* m_animation;
  // 0 at rest, 1 when fully lifted; paintEvent derives the sizes of the head and the shadow from
  // it.
  double m_progress = 0;
};

// ---- The sheet -------------------------------------------------------------------------------------

MapLocationPickerDialog::MapLocationPickerDialog(MapLocationPickerInput input, bool arabic,
                                                 MapLocationPickerServices services, QWidget* parent)
    : QWidget(parent),
      m_input(std::move(input)),
      m_arabic(arabic),
      m_services(std::move(services)),
      m_time(m_services.time ? m_services.time : &TimeSource::system()) {
  // The services not passed in are replaced by the shared instances here, so the later code can
  // use search and geolocation without testing for null.
  setObjectName(QStringLiteral("mapLocationPicker"));
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
  if (!m_services.search) m_services.search = &MapPlaceSearchService::instance();
  if (!m_services.geolocation) m_services.geolocation = &Geolocation::instance();
  if (!m_services.locationServiceEnabled) {
    // The pointer is copied into a local so that the lambda holds the geolocation object and not
    // the picker.
    Geolocation* geolocation = m_services.geolocation;
    m_services.locationServiceEnabled = [geolocation] { return geolocation->isLocationServiceEnabled(); };
  }
  m_addressTimer = m_time->createTimer(false, [this] { resolveAddress(); });
  m_searchTimer = m_time->createTimer(false, [this] { runSearch(m_pendingQuery); });

  m_services.search->warmUp();
  const auto city = EgyptCityCoordinates::lookup(m_input.cityHint, m_input.governorateHint);
  const QString initialQuery = m_input.initialQuery.trimmed();

  // An initial point wins over everything. Without it the order is reference point, then the
  // centre of the hinted city, then Cairo, at the wider start zoom because that point is only a
  // guess.
  if (!m_input.initialPoint) {
    if (m_input.referencePoint) {
      m_selectedPoint = *m_input.referencePoint;
    } else if (city) {
      m_selectedPoint = MapLatLng{city->latitude, city->longitude};
    } else {
      m_selectedPoint = kCairo;
    }
    m_zoom = kStartZoom;
  } else {
    m_selectedPoint = *m_input.initialPoint;
    m_zoom = kFocusZoom;
  }

  // The point and the zoom must be set before this call, since it opens the map there and places
  // the pin. The texts below must come after it, since setting them fires signals whose handlers
  // use the finished widgets.
  buildLayout();

  if (const auto prefill = map_picker::buildingPrefill(m_input.initialAddress, m_input.initialQuery)) {
    m_buildingField->setText(*prefill);
  }
  // Setting the text from code does not emit textEdited, so no search starts here; afterFirstFrame
  // starts it. A query of fewer than two characters is not shown or searched.
  if (initialQuery.size() >= 2) m_searchField->setText(initialQuery);

  // A guessed point has no address yet and needs a lookup. A given point keeps the address that
  // came with it, and is looked up only if that address is missing or blank.
  if (!m_input.initialPoint) {
    resolveAddress();
  } else {
    const QString known = m_input.initialAddress.value_or(QString()).trimmed();
    if (!known.isEmpty()) {
      m_addressText = known;
    } else {
      resolveAddress();
    }
  }
  refreshPanel();
  refreshSearchAdornments();
  // Queued so that it runs from the event loop, after the constructor has returned and the caller
  // could connect its signals. Qt drops the call if the picker is destroyed first.
  QMetaObject::invokeMethod(this, [this] { afterFirstFrame(); }, Qt::QueuedConnection);
}

// Cancels the search and raises its generation, so that a search callback arriving during the
// teardown fails its isCurrent test.
MapLocationPickerDialog::~MapLocationPickerDialog() {
  m_addressTimer->stop();
  m_searchTimer->stop();
  m_searchToken.cancel();
  ++m_searchGeneration;
}

void MapLocationPickerDialog::afterFirstFrame() {
  if (!m_input.initialPoint) {
    // The silent mode keeps back the messages about a disabled service or a refused permission, as
    // the user did not ask for this attempt. The permission request itself can still appear.
    locateViaGps(true);
  } else {
    moveCamera(m_selectedPoint, kFocusZoom);
  }
  const QString initialQuery = m_input.initialQuery.trimmed();
  if (initialQuery.size() >= 2) triggerSearch(initialQuery, true);
}

// Opens the picker in a sheet and waits until the sheet is finished. The answer is empty unless
// the user confirmed. The context widget is used only before the wait, so it may disappear while
// the sheet is open.
QCoro::Task<std::optional<MapLocationResult>> MapLocationPickerDialog::show(QWidget* context,
                                                                            MapLocationPickerInput input,
                                                                            MapLocationPickerServices services) {
  auto* picker = new MapLocationPickerDialog(std::move(input), prefersArabic(context), std::move(services));
  auto* sheet = new KivoBottomSheet(context, picker, 0.85, 780, true);
  // The result lives in shared storage because the sheet deletes itself after it finishes; the
  // return below reads this storage and neither the sheet nor the picker.
  auto result = std::make_shared<std::optional<MapLocationResult>>();
  connect(picker, &MapLocationPickerDialog::confirmed, sheet, [sheet, result](const MapLocationResult& r) {
    *result = r;
    // Accepting ends the wait, so the result has to be stored before this call.
    sheet->accept();
  });
  connect(picker, &MapLocationPickerDialog::closeRequested, sheet, &QDialog::reject);
  connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
  sheet->open();
  co_await dialogOutcome(sheet);
  co_return *result;
}

// Builds the whole sheet from top to bottom: handle, title, search field, map with its overlays,
// then address, building field and confirm button. It runs once, from the constructor; what
// changes later is redrawn by the refresh methods.
void MapLocationPickerDialog::buildLayout() {
  const KivoColor primary = KivoColor::primary();
  const KivoColor hint = KivoColor::mutedText();
  const bool arabic = m_arabic;
  setLook(this, KivoLook{.role = KivoRole::softBox, .tint = placeSheetFill(), .shape = {.radius = 24, .bottomRadius = 0}});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 12);
  column->setSpacing(8);

  column->addWidget(newSheetDragHandle(), 0, Qt::AlignHCenter);

  // Header.
  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 0, 8, 0);
  header->setSpacing(10);
  header->addWidget(new PlaceGlyphLabel(PlaceGlyph::pin, placeGlyphPrimary(), 34, 18, primary.at(0.12),
                                        PlaceGlyphLabel::Backdrop::circle));
  auto* title = placeLabel(QString(), {.role = KivoRole::tintedText, .tint = placeStrongText()}, 16, 700,
                           QStringLiteral("pickerTitle"));
  // With its width ignored, a long title cannot force the sheet wider; resizeEvent shortens the
  // text to the width it gets, and the tool tip keeps the full title.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title->setAlignment(readingStart(this));
  title->setToolTip(m_input.title);
  title->setProperty("fullText", m_input.title);
  title->setText(m_input.title);
  header->addWidget(title, 1);
  auto* close = new QToolButton;
  close->setObjectName(QStringLiteral("closePickerButton"));
  close->setAutoRaise(true);
  close->setIcon(placeGlyphIcon(PlaceGlyph::close, hint, 20));
  close->setIconSize(QSize(20, 20));
  close->setToolTip(arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"));
  connect(close, &QToolButton::clicked, this, [this] { emit closeRequested(); });
  header->addWidget(close);
  column->addLayout(header);

  // Search field.
  auto* searchBox = new QFrame;
  searchBox->setObjectName(QStringLiteral("searchBox"));
  setLook(searchBox, placeFieldBox());
  auto* searchRow = new QHBoxLayout(searchBox);
  searchRow->setContentsMargins(12, 2, 6, 2);
  searchRow->setSpacing(6);
  searchRow->addWidget(new PlaceGlyphLabel(PlaceGlyph::search, hint, 20, 18));
  m_searchField = new QLineEdit;
  m_searchField->setObjectName(QStringLiteral("mapSearchField"));
  setPlaceBoxField(m_searchField);
  m_searchField->setMinimumHeight(38);
  m_searchField->setPlaceholderText(arabic ? QStringLiteral("ابحث على الخريطة (شارع، حي، جامعة، معلم)...")
                                           : QStringLiteral("Search map (street, area, landmark)..."));
  m_searchField->installEventFilter(this);
  // textEdited fires only when the user types, textChanged also when code sets the text. Searching
  // hangs on the first, so that writing a picked place's title into the field does not start a new
  // search; the clear button hangs on the second, so that it follows both.
  connect(m_searchField, &QLineEdit::textEdited, this, &MapLocationPickerDialog::onSearchQueryChanged);
  connect(m_searchField, &QLineEdit::textChanged, this, [this] { refreshSearchAdornments(); });
  connect(m_searchField, &QLineEdit::returnPressed, this, &MapLocationPickerDialog::submitSearch);
  searchRow->addWidget(m_searchField, 1);
  m_searchSpinner = new KivoSpinner(16, 2, placeGlyphPrimary());
  m_searchSpinner->setObjectName(QStringLiteral("searchSpinner"));
  searchRow->addWidget(m_searchSpinner);
  m_clearButton = new QToolButton;
  m_clearButton->setObjectName(QStringLiteral("clearSearchButton"));
  m_clearButton->setAutoRaise(true);
  m_clearButton->setIcon(placeGlyphIcon(PlaceGlyph::close, hint, 16));
  m_clearButton->setIconSize(QSize(16, 16));
  connect(m_clearButton, &QToolButton::clicked, this, &MapLocationPickerDialog::clearSearch);
  searchRow->addWidget(m_clearButton);
  auto* searchWrap = new QHBoxLayout;
  searchWrap->setContentsMargins(16, 0, 16, 0);
  searchWrap->addWidget(searchBox);
  column->addLayout(searchWrap);

  // Map area with its layers.
  m_mapArea = new QWidget;
  m_mapArea->setObjectName(QStringLiteral("mapArea"));
  // The map and its overlays are not in a layout. The filter catches the resizes of this area and
  // sets their geometry by hand, which lets them lie on top of each other.
  m_mapArea->installEventFilter(this);
  m_map = new KivoMapView(m_mapArea, m_time);
  m_map->setObjectName(QStringLiteral("pickerMap"));
  if (m_services.tileLoader) m_map->setTileLoader(m_services.tileLoader);
  const auto followTheme = [this] {
    const KivoMapTileLayer layer = kivoMapTileLayer(themeFor(this).scheme.dark);
    // The layer is set only when it differs, so a theme change that keeps the same brightness
    // leaves the map's tiles alone.
    if (m_map->tileLayer() != layer) m_map->setTileLayer(layer);
  };
  followTheme();
  onThemeChange(this, followTheme);
  m_map->setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
  m_map->setRotationEnabled(true);
  m_map->move(m_selectedPoint, m_zoom);
  m_map->installEventFilter(this);
  m_map->setTapCallback([this](MapLatLng point) { tapMap(point); });
  // Keeps m_zoom equal to the real zoom when the user zooms on the map itself; the zoom buttons
  // start from m_zoom and would otherwise jump back to an older value.
  connect(m_map, &KivoMapView::cameraChanged, this, [this] { m_zoom = m_map->zoom(); });
  m_pin = new MapPickerPin(this);
  m_pinMarker = m_map->addMarker(m_pin, m_selectedPoint, kPinBox, Qt::AlignBottom | Qt::AlignHCenter, false);

  auto* hintChip = placeLabel(arabic ? QStringLiteral("اضغط في أي مكان أو اسحب الدبوس 📍") : QStringLiteral("Tap map or drag pin 📍"),
                              {.role = KivoRole::softBox,
                               .tint = placeSheetFill().at(0.92),
                               .ink = mapPickerInk(),
                               .shape = {.radius = 12, .padding = QMargins(10, 5, 10, 5)}},
                              11.5, 600, QStringLiteral("mapHintChip"));
  hintChip->setParent(m_mapArea);
  // The hint lies over the map, so it lets the mouse through; a tap on it counts as a tap on the
  // map below.
  hintChip->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_hintChip = hintChip;

  m_controls = new QWidget(m_mapArea);
  m_controls->setObjectName(QStringLiteral("mapControls"));
  auto* controls = new QVBoxLayout(m_controls);
  controls->setContentsMargins(0, 0, 0, 0);
  controls->setSpacing(8);
  // White in the light looks; the brand's card, border and strong text in the dark one.
  const KivoLook miniLook{.role = KivoRole::filledButton,
                          .tint = KivoColor::byBrightness(KivoColor::fixed(Qt::white), KivoColor::card()),
                          .side = KivoColor::byBrightness(KivoColor::fixed(QColor(0xE0, 0xE0, 0xE0)), KivoColor::border()),
                          .shape = {.radius = 18, .padding = QMargins()}};
  const KivoColor miniIcon = KivoColor::byBrightness(KivoColor::fixed(QColor(0x42, 0x42, 0x42)), KivoColor::strongText());
  // Makes one of the white round map buttons and adds it to the column. The locate button is built
  // separately, because it has the primary colour and holds a spinner.
  auto miniButton = [&](const QString& name, PlaceGlyph glyph, const QString& tip, auto onClick) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setFixedSize(36, 36);
    b->setIcon(placeGlyphIcon(glyph, miniIcon, 20));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    setLook(b, miniLook);
    connect(b, &QToolButton::clicked, this, onClick);
    controls->addWidget(b);
    return b;
  };
  miniButton(QStringLiteral("zoomInButton"), PlaceGlyph::plus, arabic ? QStringLiteral("تكبير") : QStringLiteral("Zoom in"),
             [this] { zoomBy(kZoomStep); });
  miniButton(QStringLiteral("zoomOutButton"), PlaceGlyph::minus,
             arabic ? QStringLiteral("تصغير") : QStringLiteral("Zoom out"), [this] { zoomBy(-kZoomStep); });
  miniButton(QStringLiteral("centerOnPinButton"), PlaceGlyph::focus,
             arabic ? QStringLiteral("توسيط الخريطة على الدبوس") : QStringLiteral("Center on Pin"),
             [this] { centerOnPin(); });
  m_locateButton = new QToolButton;
  m_locateButton->setObjectName(QStringLiteral("locateButton"));
  m_locateButton->setFixedSize(36, 36);
  m_locateButton->setIcon(placeGlyphIcon(PlaceGlyph::myLocation, KivoColor::onPrimaryFill(), 20));
  m_locateButton->setIconSize(QSize(20, 20));
  m_locateButton->setCursor(Qt::PointingHandCursor);
  setRole(m_locateButton, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 18, .padding = QMargins()});
  connect(m_locateButton, &QToolButton::clicked, this, [this] { locateViaGps(false); });
  // The layout places the spinner in the middle of the button itself; refreshPanel removes the
  // icon while the spinner shows, so the two do not overlap.
  auto* locateLayout = new QHBoxLayout(m_locateButton);
  locateLayout->setContentsMargins(0, 0, 0, 0);
  m_locateSpinner = new KivoSpinner(18, 2, KivoColor::onPrimaryFill());
  m_locateSpinner->setObjectName(QStringLiteral("locateSpinner"));
  locateLayout->addWidget(m_locateSpinner, 0, Qt::AlignCenter);
  controls->addWidget(m_locateButton, 0, Qt::AlignHCenter);

  m_resultsCard = new RidePlaceResultsCard(m_mapArea);
  m_resultsCard->hide();
  column->addWidget(m_mapArea, 1);

  // Bottom panel.
  auto* panel = new QVBoxLayout;
  panel->setContentsMargins(16, 0, 16, 0);
  panel->setSpacing(8);
  auto* addressRow = new QHBoxLayout;
  addressRow->setSpacing(8);
  addressRow->addWidget(new PlaceGlyphLabel(PlaceGlyph::pin, KivoColor::fixed(QColor(0x75, 0x75, 0x75)), 20, 18), 0,
                        Qt::AlignTop);
  m_addressSpinner = new KivoSpinner(14, 2, placeGlyphPrimary());
  m_addressSpinner->setObjectName(QStringLiteral("addressSpinner"));
  addressRow->addWidget(m_addressSpinner, 0, Qt::AlignVCenter);
  m_addressLabel = placeLabel(QString(),
                              {.role = KivoRole::tintedText,
                               .tint = mapPickerInk()},
                              13, 600, QStringLiteral("addressLine"));
  m_addressLabel->setWordWrap(true);
  m_addressLabel->setAlignment(readingStart(this));
  // Leaves room for two lines of text plus 8 pixels, so that a long address cannot take height
  // away from the map.
  m_addressLabel->setMaximumHeight(m_addressLabel->fontMetrics().lineSpacing() * 2 + 8);
  addressRow->addWidget(m_addressLabel, 1);
  panel->addLayout(addressRow);

  auto* buildingBox = new QFrame;
  buildingBox->setObjectName(QStringLiteral("buildingBox"));
  setLook(buildingBox, placeFieldBox());
  auto* buildingRow = new QHBoxLayout(buildingBox);
  buildingRow->setContentsMargins(12, 2, 12, 2);
  buildingRow->addWidget(new PlaceGlyphLabel(PlaceGlyph::house, hint, 20, 18));
  m_buildingField = new QLineEdit;
  m_buildingField->setObjectName(QStringLiteral("buildingField"));
  setPlaceBoxField(m_buildingField);
  m_buildingField->setMinimumHeight(38);
  m_buildingField->setPlaceholderText(arabic ? QStringLiteral("رقم العمارة / المنزل / تفاصيل إضافية (مثال: 271)")
                                             : QStringLiteral("Building no. / Apt / extra details (e.g. 271)"));
  // The building text is part of both the address line and the confirm button's label, so both are
  // rebuilt at each change.
  connect(m_buildingField, &QLineEdit::textChanged, this, [this] { refreshPanel(); });
  buildingRow->addWidget(m_buildingField, 1);
  panel->addWidget(buildingBox);

  m_confirmButton = new QPushButton;
  m_confirmButton->setObjectName(QStringLiteral("confirmLocationButton"));
  m_confirmButton->setFixedHeight(46);
  m_confirmButton->setCursor(Qt::PointingHandCursor);
  setRole(m_confirmButton, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 16, .weight = 700, .pixelSize = 15});
  connect(m_confirmButton, &QPushButton::clicked, this, &MapLocationPickerDialog::confirm);
  panel->addWidget(m_confirmButton);
  column->addLayout(panel);
}

void MapLocationPickerDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (auto* title = findChild<QLabel*>(QStringLiteral("pickerTitle"))) {
    // The text is cut from the full title and not from the text on show, so a wider sheet brings
    // the lost letters back. At least 20 pixels are assumed, which covers a label that has no
    // width yet.
    title->setText(title->fontMetrics().elidedText(m_input.title, Qt::ElideRight, std::max(20, title->width())));
  }
}

// Watches three widgets without consuming their events: the map area for its size, the map for its
// first real size, and the search field for presses. The base class gives the return value, so the
// widgets still handle the events themselves.
bool MapLocationPickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_mapArea && event->type() == QEvent::Resize) {
    m_map->setGeometry(m_mapArea->rect());
    layoutMapOverlays();
  } else if (watched == m_map && event->type() == QEvent::Resize) {
    // Until the map has a size that is not empty, a screen position cannot be turned into a map
    // point; dragPinTo waits for this flag.
    if (!m_map->size().isEmpty()) m_mapLaidOut = true;
  } else if (watched == m_searchField && event->type() == QEvent::MouseButtonPress) {
    // A press in the field brings back results that were hidden by a map tap, the card's close
    // action or a pick, without searching again.
    if (!m_results.isEmpty() && !m_showResults) {
      m_showResults = true;
      refreshResultsCard();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Places the hint, the buttons and the results card over the map. Hint and buttons sit 16 from the
// right edge, or 16 from the left in Arabic: in an area 400 wide, a chip of 180 starts at 400 - 16
// - 180 = 204, or at 16.
void MapLocationPickerDialog::layoutMapOverlays() {
  const int w = m_mapArea->width();
  const int h = m_mapArea->height();
  const bool rtl = m_arabic;
  m_hintChip->adjustSize();
  const QSize chip = m_hintChip->sizeHint();
  m_hintChip->setGeometry(rtl ? 16 : w - 16 - chip.width(), 10, chip.width(), chip.height());
  const QSize controls = m_controls->sizeHint();
  m_controls->setGeometry(rtl ? 16 : w - 16 - controls.width(), h - 16 - controls.height(), controls.width(),
                          controls.height());
  const int cardWidth = std::max(0, w - 32);
  // The card may just have received new rows; activating its layout makes the size hint below
  // count them.
  m_resultsCard->layout()->activate();
  // The card is as tall as its content, up to the area's height less 8. In an area 300 high that
  // is 292, which with the top at 4 leaves 4 free at the bottom.
  const int cardHeight = std::min(m_resultsCard->sizeHint().height(), std::max(0, h - 8));
  m_resultsCard->setGeometry(16, 4, cardWidth, cardHeight);
  m_resultsCard->raise();
}

// ---- Pin, camera, address --------------------------------------------------------------------------

void MapLocationPickerDialog::moveCamera(MapLatLng center, double zoom) {
  // A move before the map is shown just sets where it will open.
  m_map->move(center, zoom);
  // Takes over the zoom the map really has after the move, not the one that was asked for, so
  // m_zoom cannot drift away from the map.
  m_zoom = m_map->zoom();
}

// After construction the selected point changes only here, so the marker and the coordinates that
// will be confirmed stay equal. The address is not touched; callers have to see to it.
void MapLocationPickerDialog::setSelectedPoint(MapLatLng point) {
  m_selectedPoint = point;
  m_map->setMarkerPoint(m_pinMarker, point);
}

void MapLocationPickerDialog::tapMap(MapLatLng point) {
  // The first tap outside the open results card also closes it, and still moves the pin.
  if (m_showResults) {
    m_showResults = false;
    m_searchField->clearFocus();
    refreshResultsCard();
  }
  setSelectedPoint(point);
  // The tapped point is no longer the picked place, so that place's title, subtitle and category
  // must not reach the result.
  m_pickedSearchResult.reset();
  startAddressTimer(kTapAddressDelay);
  refreshPanel();
}

// Does for a device fix what tapMap does for a tap, with a slightly longer delay. The last known
// position and a fresh one that follows within 220 ms then share one lookup. The camera is moved
// by the caller.
void MapLocationPickerDialog::moveToDevicePosition(MapLatLng point) {
  if (m_showResults) {
    m_showResults = false;
    m_searchField->clearFocus();
    refreshResultsCard();
  }
  setSelectedPoint(point);
  m_pickedSearchResult.reset();
  startAddressTimer(kDeviceAddressDelay);
  refreshPanel();
}

void MapLocationPickerDialog::startAddressTimer(std::chrono::milliseconds delay) {
  m_addressTimer->stop();
  m_addressTimer->start(delay);
}

// Starts a lookup for the point selected now and shows the waiting text. The raised number makes
// the answers of earlier lookups stale. Since resolveInto reports failures too, the newest request
// clears the waiting state while the picker exists.
void MapLocationPickerDialog::resolveAddress() {
  const int number = ++m_resolveNumber;
  m_isResolvingAddress = true;
  refreshPanel();
  QPointer<MapLocationPickerDialog> self(this);
  resolveInto(self, m_selectedPoint, m_arabic ? QStringLiteral("ar") : QStringLiteral("en"),
              [self, number](std::optional<ResolvedAddress> address, MapLatLng point) {
                // A newer request, or a chosen search result, makes this answer stale.
                if (!self || self->m_resolveNumber != number) return;
                // Without an address the line is made from the coordinates the lookup was started
                // for, which came back with the answer.
                self->m_addressText = address ? map_picker::composeResolvedAddress(*address)
                                              : map_picker::unresolvedAddressText(point.latitude, point.longitude);
                self->m_isResolvingAddress = false;
                self->refreshPanel();
              });
}

void MapLocationPickerDialog::setPinDragging(bool dragging) {
  // The flag is set before the pin is told, because the pin reads it for its colour and chip text
  // when it repaints.
  m_isDraggingPin = dragging;
  static_cast<MapPickerPin*>(m_pin)->setDragging(dragging);
}

void MapLocationPickerDialog::dragPinTo(const QPoint& globalPosition) {
  if (!m_mapLaidOut) return;
  // The point under the pointer becomes the selected point, with no allowance for where the pin
  // was grabbed. No address is looked up during the drag; that waits for the release.
  setSelectedPoint(m_map->screenToLatLng(QPointF(m_map->mapFromGlobal(globalPosition))));
}

void MapLocationPickerDialog::endPinDrag() {
  setPinDragging(false);
  // A timer left from an earlier tap would cause a second lookup for the same point, so it is
  // stopped before the immediate one.
  m_addressTimer->stop();
  resolveAddress();
}

// Zooms around the pin and not around the middle of the view, so the selected point comes to the
// centre as well.
void MapLocationPickerDialog::zoomBy(double delta) {
  m_zoom = std::clamp(m_zoom + delta, kMinZoom, kMaxZoom);
  moveCamera(m_selectedPoint, m_zoom);
}

void MapLocationPickerDialog::centerOnPin() { moveCamera(m_selectedPoint, m_zoom); }

// ---- Search ----------------------------------------------------------------------------------------

MapLatLng MapLocationPickerDialog::effectiveReferencePoint() const {
  // The point passed to the search service as its reference: the caller's reference point, then
  // the initial point. Only without both does it follow the pin.
  if (m_input.referencePoint) return *m_input.referencePoint;
  if (m_input.initialPoint) return *m_input.initialPoint;
  return m_selectedPoint;
}

void MapLocationPickerDialog::onSearchQueryChanged(const QString& text) {
  const QString query = text.trimmed();
  // Spaces at the ends do not count, so " a " is one character long and clears the results instead
  // of searching.
  if (query.size() >= 2) {
    triggerSearch(query, false);
    return;
  }
  // Cancelling comes before the results are emptied; otherwise an answer still on its way could
  // fill the list again.
  cancelSearch();
  m_isSearching = false;
  m_results.clear();
  m_showResults = false;
  refreshResultsCard();
  refreshSearchAdornments();
}

// Stops both kinds of earlier search: the timer covers one that has not started, the token and the
// generation one that is running.
void MapLocationPickerDialog::cancelSearch() {
  m_searchTimer->stop();
  m_searchToken.cancel();
  ++m_searchGeneration;
}

// Starts a search at once or after the typing delay. The card opens straight away in its loading
// state, and earlier results stay in it until new ones arrive.
void MapLocationPickerDialog::triggerSearch(const QString& query, bool immediate) {
  cancelSearch();
  m_isSearching = true;
  m_showResults = true;
  refreshResultsCard();
  refreshSearchAdornments();
  if (immediate) {
    runSearch(query);
  } else {
    m_pendingQuery = query;
    m_searchTimer->start(kSearchDelay);
  }
}

void MapLocationPickerDialog::runSearch(const QString& query) {
  // cancelSearch has cancelled the previous token, so a new search needs a new one; with the old
  // token isCurrent would be false from the start and all results would be dropped.
  m_searchToken = CancelToken();
  const quint64 generation = ++m_searchGeneration;
  const CancelToken token = m_searchToken;
  QPointer<MapLocationPickerDialog> self(this);
  // Results and the end of the search count only while the picker exists, the token is not
  // cancelled and no later search has raised the generation. The pointer is tested first because
  // the last test reads the picker.
  auto isCurrent = [self, generation, token] {
    return self && !token.isCancelled() && self->m_searchGeneration == generation;
  };
  const MapLatLng reference = effectiveReferencePoint();
  auto stream = m_services.search->searchPlacesStream(
      query, token, m_input.cityHint, m_input.governorateHint, m_arabic, reference.latitude, reference.longitude,
      [self, isCurrent](const MapPlaceResultList& results) {
        if (!isCurrent()) return;
        // Each call replaces the whole list, so a later, fuller list takes the place of the
        // earlier one and is not appended to it.
        self->m_results = results;
        self->refreshResultsCard();
      });
  followSearch(std::move(stream), [self, isCurrent] {
    if (!isCurrent()) return;
    self->m_isSearching = false;
    self->refreshResultsCard();
    self->refreshSearchAdornments();
  });
}

void MapLocationPickerDialog::clearSearch() {
  cancelSearch();
  // Clearing from code does not emit textEdited, so onSearchQueryChanged does not run and the
  // search state has to be reset here.
  m_searchField->clear();
  m_isSearching = false;
  m_results.clear();
  m_showResults = false;
  refreshResultsCard();
  refreshSearchAdornments();
}

// Enter picks the first result when there is one; otherwise it searches immediately, without the
// typing delay.
void MapLocationPickerDialog::submitSearch() {
  if (!m_results.isEmpty()) {
    selectSearchResult(m_results.first());
    return;
  }
  const QString query = m_searchField->text().trimmed();
  if (query.size() >= 2) triggerSearch(query, true);
}

// Makes a search result the selected place, using its own address instead of a lookup. The
// reference may point into m_results, as it does from submitSearch, so the list must not change
// while it is in use; the results card is refreshed only after the last use.
void MapLocationPickerDialog::selectSearchResult(const MapPlaceResult& result) {
  m_addressTimer->stop();
  // Raising the number discards a lookup that is still running, which would otherwise overwrite
  // the address of the picked place. The timer stopped above covers a lookup that has not started.
  ++m_resolveNumber;
  const MapLatLng point{result.latitude, result.longitude};
  setSelectedPoint(point);
  m_zoom = kFocusZoom;
  m_addressText = result.fullAddress;
  m_isResolvingAddress = false;
  // A search still running is not cancelled by a pick. Its later results only fill the list behind
  // the card, which stays hidden as long as this flag is false.
  m_showResults = false;
  m_pickedSearchResult = result;
  m_searchField->setText(result.title);
  m_searchField->clearFocus();
  moveCamera(point, kFocusZoom);
  saveRecentPlace(result);
  refreshResultsCard();
  refreshPanel();
}

// Hands the card a complete new input built from the present state, then shows or hides it. The
// layout comes last because the card's height depends on the new content.
void MapLocationPickerDialog::refreshResultsCard() {
  RidePlaceResultsCard::Input input;
  input.results = m_results;
  input.isLoading = m_isSearching;
  input.query = m_searchField->text();
  input.isArabic = m_arabic;
  input.showingRecent = false;
  input.maxListHeight = 230;
  QPointer<MapLocationPickerDialog> self(this);
  // The callbacks are kept by the card, so they hold a guarded pointer and do nothing once the
  // picker is gone.
  input.onSelect = [self](const MapPlaceResult& place) {
    if (self) self->selectSearchResult(place);
  };
  input.onClose = [self] {
    if (!self) return;
    self->m_showResults = false;
    self->refreshResultsCard();
  };
  m_resultsCard->setInput(std::move(input));
  m_resultsCard->setVisible(m_showResults);
  layoutMapOverlays();
}

void MapLocationPickerDialog::refreshSearchAdornments() {
  m_searchSpinner->setVisible(m_isSearching);
  m_clearButton->setVisible(!m_searchField->text().isEmpty());
}

// ---- Panel and confirm -----------------------------------------------------------------------------

QString MapLocationPickerDialog::currentBuildingLabel() const {
  return map_picker::buildingLabel(m_buildingField->text(), m_arabic);
}

QString MapLocationPickerDialog::currentAddressLine() const {
  return map_picker::addressLine(currentBuildingLabel(), m_addressText, m_arabic);
}

// Redraws the bottom panel and the locate button from the state fields. While a lookup runs, the
// waiting text stands in for the address, so the address of the previous point is not shown beside
// the moved pin.
void MapLocationPickerDialog::refreshPanel() {
  m_addressSpinner->setVisible(m_isResolvingAddress);
  m_addressLabel->setText(m_isResolvingAddress
                              ? (m_arabic ? QStringLiteral("جاري تحديد العنوان...") : QStringLiteral("Resolving address..."))
                              : map_picker::isolateCoordinates(currentAddressLine()));
  m_confirmButton->setText(map_picker::confirmButtonText(currentBuildingLabel(), m_arabic));
  m_locateSpinner->setVisible(m_isLocating);
  m_locateButton->setIcon(m_isLocating ? QIcon() : placeGlyphIcon(PlaceGlyph::myLocation, KivoColor::onPrimaryFill(), 20));
}

// Builds the result from the present state. The building label takes precedence as title, then the
// picked place's title; without both, the title is not set.
MapLocationResult MapLocationPickerDialog::currentResult() const {
  const QString label = currentBuildingLabel();
  MapLocationResult result;
  result.address =
      map_picker::confirmedAddress(label, m_addressText, m_selectedPoint.latitude, m_selectedPoint.longitude);
  result.latitude = m_selectedPoint.latitude;
  result.longitude = m_selectedPoint.longitude;
  if (!label.isEmpty()) {
    result.title = label;
  } else if (m_pickedSearchResult) {
    result.title = m_pickedSearchResult->title;
  }
  // The subtitle and category come from the picked place even when the building label has taken
  // over the title.
  if (m_pickedSearchResult) {
    result.subtitle = m_pickedSearchResult->subtitle;
    result.category = m_pickedSearchResult->category;
  }
  return result;
}

// Only reports the result. Closing the sheet is left to the connection made in show().
void MapLocationPickerDialog::confirm() { emit confirmed(currentResult()); }

// ---- Device position -------------------------------------------------------------------------------

void MapLocationPickerDialog::locateViaGps(bool silent) {
  // One attempt runs at a time; presses made while it runs are ignored. The flag must therefore be
  // cleared on each way out of locate(), or the button would stay dead.
  if (m_isLocating) return;
  m_isLocating = true;
  refreshPanel();
  locate(silent);
}

QCoro::Task<bool> MapLocationPickerDialog::serviceEnabled() {
  // The function is copied into the coroutine's own frame, so it stays alive during the wait even
  // if the picker that owns the original is destroyed.
  auto ask = m_services.locationServiceEnabled;
  const bool enabled = co_await ask();
  co_return enabled;
}

void MapLocationPickerDialog::notify(const QString& message) {
  showKivoSnackBar(this, message, std::nullopt, {}, kMessageDuration, KivoSnackBarTone::error, *m_time);
}

// Goes through the location service, the permission, the last known position and a fresh one. The
// sheet can close during each wait, so self is tested before members are used again. The silent
// flag only suppresses the messages; the steps are the same.
QCoro::Task<> MapLocationPickerDialog::locate(bool silent) {
  QPointer<MapLocationPickerDialog> self(this);
  Geolocation* geolocation = m_services.geolocation;
  auto finish = [self] {
    if (!self) return;
    self->m_isLocating = false;
    self->refreshPanel();
  };
  try {
    const bool enabled = co_await serviceEnabled();
    if (!self) co_return;
    if (!enabled) {
      if (!silent) notify(QStringLiteral("يرجى تفعيل خدمة الموقع GPS أولاً"));
      finish();
      co_return;
    }
    LocationPermission permission = co_await geolocation->checkPermission();
    if (!self) co_return;
    // A plain denial leads to one request. If that is denied too, the attempt ends here.
    if (permission == LocationPermission::denied) {
      permission = co_await geolocation->requestPermission();
      if (!self) co_return;
      if (permission == LocationPermission::denied) {
        if (!silent) notify(QStringLiteral("تم رفض إذن الوصول للموقع"));
        finish();
        co_return;
      }
    }
    // Tested after the request, because the request itself may answer with a permanent denial,
    // which calls for the hint about the settings.
    if (permission == LocationPermission::deniedForever) {
      if (!silent) notify(QStringLiteral("إذن الموقع مرفوض، يرجى تفعيله من الإعدادات"));
      finish();
      co_return;
    }
  } catch (...) {
    // An error while asking for the service or the permission ends the attempt without a message,
    // even when the user pressed the button.
    finish();
    co_return;
  }

  try {
    // The last known position moves the pin before the fresh one has been obtained. The fresh one
    // then moves it again, so the user does not look at an unchanged map for up to seven seconds.
    const std::optional<GeoPosition> last = co_await geolocation->getLastKnownPosition();
    if (!self) co_return;
    if (last) {
      const MapLatLng point{last->latitude, last->longitude};
      m_zoom = kFocusZoom;
      moveCamera(point, kFocusZoom);
      moveToDevicePosition(point);
    }
  } catch (...) {
    // Without a quick fix the fresh one below still counts.
  }
  // Repeated here because an error in the wait above skips the test inside the try block, and the
  // picker may be gone by then.
  if (!self) co_return;

  try {
    const GeoPosition fresh = co_await geolocation->getCurrentPosition(kFreshFixLimit);
    if (self) {
      const MapLatLng point{fresh.latitude, fresh.longitude};
      m_zoom = kFocusZoom;
      moveCamera(point, kFocusZoom);
      moveToDevicePosition(point);
    }
  } catch (...) {
    // No fix in time: the pin stays where it is, without a message.
  }
  // Runs after a success and after a timeout alike; it tests the picker itself, so no check is
  // needed before it.
  finish();
}

}  // namespace kivo
