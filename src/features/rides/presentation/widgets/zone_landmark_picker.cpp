/*
 * Lets the user pick a place in a city from a catalogue of districts, either as a whole district,
 * a landmark in it, or a typed or tapped building number. The open district, tab, filter and query
 * are kept in members, and most changes to them end in rebuildBody, which throws away the current
 * view and builds the one that fits. The number fields outlive those views and are lent to the
 * number tab, so their text survives a rebuild. Each choice becomes a MapPlaceResult and leaves
 * through select; show wraps all this in a bottom sheet and awaits the outcome.
 */
#include "features/rides/presentation/widgets/zone_landmark_picker.h"
#include "core/widgets/dialog_outcome.h"

#include "core/network/map_place_search_service.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/data/egypt_zones_catalog.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "features/rides/presentation/widgets/place_results_card_icons.h"
#include "core/widgets/kivo_flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <climits>

using namespace std::chrono_literals;

namespace kivo {

namespace {

// The Arabic comma with a space. It joins the parts of a result's subtitle and address in both
// interface languages, because the catalogue names are joined as they are stored.
const QString kLandmarkComma = QStringLiteral("، ");
const QColor kBuildingBlue(0x1E, 0x88, 0xE5);
const QColor kRed700(0xD3, 0x2F, 0x2F);
// How many building chips are shown at once. onHouseNumberChanged and refreshBuildingSection both
// derive block starts from it (1, 51, 101 and so on), and a range chip looks selected when the two
// agree, so both must keep using this one value.
constexpr int kBlock = 50;

// The key is compared with m_filterKey and also ends the chip's object name, so it stays plain
// ASCII. The two labels are UTF-8 and have to be decoded as such.
struct FilterChip {
  const char* key;
  const char* english;
  const char* arabic;
};
const FilterChip kFilterChips[] = {
    {"all", "All Zones", "🏙️ كل المناطق"},
    {"residential", "Residential", "🏘️ المناطق السكنية"},
    {"top_malls", "Top Malls", "🛍️ أشهر المولات والسناتر"},
    {"industrial", "Industrial", "🏭 المناطق الصناعية"},
};
// These words stay Arabic in both interface languages, since they become part of the typed
// address. They hold no digits, so firstDigitRun still finds the building number behind them.
const char* const kPrefixes[] = {"عمارة", "بيت", "فيلا", "مجاورة", "قطعة"};

// The flag alone is not enough: with a count of zero there would be no block to draw, and the
// summary would announce a range without buildings.
bool hasNumberedBuildings(const CityDistrict& d) { return d.hasNumberedBuildings && d.buildingCount > 0; }

QString normalized(const QString& text) { return MapPlaceSearchService::normalizeArabic(text); }

// The query must already be normalized, the text is normalized here. Callers normalize the query
// once before their loops instead of once per name. An empty query matches everything, so an
// unsearched list needs no special case.
bool matches(const QString& text, const QString& normalizedQuery) {
  return normalizedQuery.isEmpty() || normalized(text).contains(normalizedQuery);
}

// The first run of the digits 0-9 (other digit forms do not count).
std::optional<QString> firstDigitRun(const QString& text) {
  // Static, so the pattern is compiled once and not on every keystroke. For "12 - 5" the result is
  // "12"; whatever follows the first run is ignored.
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  const QRegularExpressionMatch match = digits.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(0);
}

// A label in a text role, with the colour its design names.
QLabel* zoneText(const QString& text, KivoRole role, double size, int weight, const QString& name,
                 std::optional<KivoColor> tint = std::nullopt) {
  return placeLabel(text, {.role = role, .tint = std::move(tint)}, size, weight, name);
}
QLabel* zoneStrongText(const QString& text, double size, int weight, const QString& name) {
  return zoneText(text, KivoRole::tintedText, size, weight, name, placeStrongText());
}
QLabel* zoneMutedText(const QString& text, double size, int weight, const QString& name) {
  return zoneText(text, KivoRole::mutedText, size, weight, name);
}

// A district's or landmark's name, and the line under it, at the start of the reading direction
// whatever script they are written in.
QLabel* zoneName(const QWidget* sheet, const QString& text, double size, const QString& name) {
  QLabel* label = zoneStrongText(text, size, 700, name);
  label->setAlignment(readingStart(sheet));
  return label;
}
QLabel* zoneLine(const QWidget* sheet, const QString& text, const QString& name) {
  QLabel* label = zoneMutedText(text, 11.5, 400, name);
  label->setAlignment(readingStart(sheet));
  return label;
}

// A count on the blue of the buildings: the design's own pair, white on that blue.
QLabel* buildingCountChip(const QString& text, const QString& name) {
  return placeLabel(text,
                    {.role = KivoRole::badge, .tint = KivoColor::fixed(kBuildingBlue), .ink = KivoColor::fixed(Qt::white),
                     .shape = {.radius = 8, .padding = QMargins(7, 2, 7, 2)}},
                    10.5, 700, name);
}

// A chip to choose with, in `tint`: a faint fill of it, filled with it when selected.
QPushButton* chipButton(const QString& text, bool selected, const KivoColor& tint, const QString& name) {
  // The state is stored twice, as the "selected" property and through setSelected. Code that
  // changes a chip after it is built has to update both, as the prefix chips' click handler does.
  auto* b = new QPushButton(text);
  b->setObjectName(name);
  b->setProperty("selected", selected);
  b->setCursor(Qt::PointingHandCursor);
  setRole(b, KivoRole::chip, tint, KivoShape{.radius = 14, .padding = QMargins(12, 6, 12, 6)});
  setSelected(b, selected);
  return b;
}

// The full-width confirm of the number tab.
QPushButton* zoneConfirmButton(const QString& name) {
  auto* b = new QPushButton;
  b->setObjectName(name);
  b->setFixedHeight(48);
  b->setCursor(Qt::PointingHandCursor);
  setRole(b, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 14, .weight = 700, .pixelSize = 14});
  return b;
}

// A field of the number tab.
void styleZoneNumberField(QLineEdit* field) {
  setPlaceFont(field, 14);
  setRole(field, KivoRole::none, std::nullopt, KivoShape{.radius = 12, .padding = QMargins(10, 8, 10, 8)});
}

// A line across the sheet in the border colour.
QFrame* zoneBorderLine() {
  auto* line = new QFrame;
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider, KivoColor::border());
  return line;
}

// A landmark's colour: the category's, or the theme's primary colour for the others.
KivoColor zoneCategoryTint(const QString& category) {
  // An invalid colour is passed as the fallback, so getting an invalid one back means that the
  // category has no colour of its own. A real colour as fallback would make the two cases
  // impossible to tell apart.
  const QColor own = ZoneLandmarkPickerSheet::colorForCategory(category, QColor());
  return own.isValid() ? KivoColor::fixed(own) : placeGlyphPrimary();
}

// Wraps a finished widget in a frameless scroll area that scrolls in one direction; the scroll
// area takes ownership of the widget. With widgetResizable on, the inner widget grows to fill the
// viewport, which is why the lists end in a stretch.
QScrollArea* scrollOf(QWidget* inner, bool horizontal, const QString& name) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(name);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  inner->setAttribute(Qt::WA_TranslucentBackground);
  scroll->setWidget(inner);
  // A horizontal strip takes its height from the content, plus 6 pixels. The size hint is read
  // right here, so the inner widget must have its layout and children before this function is
  // called.
  if (horizontal) scroll->setFixedHeight(inner->sizeHint().height() + 6);
  return scroll;
}

// Waits for the dialog to end and drops the way it ended. The caller reads the choice from its own
// result slot instead.
QCoro::Task<> waitForFinished(QDialog* dialog) {
  co_await dialogOutcome(dialog);
}

}  // namespace

// Builds the fixed frame (handle, header, search box) once, then the long-lived number fields, and
// the changing body last. A given list of districts replaces the catalogue, even when it is empty;
// without one the catalogue is asked for the city and governorate.
ZoneLandmarkPickerSheet::ZoneLandmarkPickerSheet(bool isArabic, QString purposeLabel, std::optional<QString> cityName,
                                                 std::optional<QString> governorate,
                                                 std::function<void(const MapPlaceResult&)> onSelected, QWidget* parent,
                                                 std::optional<QList<CityDistrict>> districts)
    : QWidget(parent),
      m_isArabic(isArabic),
      m_purposeLabel(std::move(purposeLabel)),
      m_cityName(std::move(cityName)),
      m_governorate(std::move(governorate)),
      m_onSelected(std::move(onSelected)) {
  setObjectName(QStringLiteral("zoneLandmarkPicker"));
  // Set on the sheet itself, so child widgets inherit the direction and the horizontal layouts run
  // from right to left in Arabic without separate code for either side.
  setLayoutDirection(isArabic ? Qt::RightToLeft : Qt::LeftToRight);
  setLocale(QLocale(isArabic ? QLocale::Arabic : QLocale::English));
  m_allDistricts = districts ? *districts
                             // A blank city is no city: the header then names Sadat City, so must the list.
                             : EgyptZonesCatalog::getDistrictsForCity(m_cityName.value_or(QString()).trimmed(),
                                                                      m_governorate.value_or(QString()).trimmed());

  const KivoColor primary = KivoColor::primary();
  const KivoColor muted = KivoColor::mutedText();
  setLook(this, KivoLook{.role = KivoRole::softBox, .tint = placeSheetFill(), .shape = {.radius = 24, .bottomRadius = 0}});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);

  column->addWidget(newSheetDragHandle(), 0, Qt::AlignHCenter);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 0, 8, 0);
  header->setSpacing(10);
  header->addWidget(new PlaceGlyphLabel(PlaceGlyph::city, placeGlyphPrimary(), 36, 20, primary.at(0.12),
                                        PlaceGlyphLabel::Backdrop::roundedSquare));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(zoneStrongText(tr2(QStringLiteral("Set ") + m_purposeLabel + QStringLiteral(" by Zone & Street"),
                                      QStringLiteral("تحديد ") + m_purposeLabel + QStringLiteral(" بالمنطقة والشارع")),
                                  16, 700, QStringLiteral("sheetTitle")));
  // The city leads the line in both languages, in its own direction whichever script its name is
  // written in.
  const QString subtitle = dataRun(cityLabel()) + QStringLiteral(" • ") +
                           tr2(QStringLiteral("Select Zone, then landmark or house number"),
                               QStringLiteral("اختر المنطقة، ثم اختر المعلم أو رقم البيت"));
  auto* subtitleLabel = zoneMutedText(inReadingDirection(this, subtitle), 12, 400, QStringLiteral("sheetSubtitle"));
  subtitleLabel->setAlignment(readingStart(this));
  titles->addWidget(subtitleLabel);
  header->addLayout(titles, 1);
  auto* close = new QToolButton;
  close->setObjectName(QStringLiteral("closeButton"));
  close->setAutoRaise(true);
  close->setIcon(placeGlyphIcon(PlaceGlyph::close, muted, 20));
  close->setIconSize(QSize(20, 20));
  // The sheet does not close anything itself. It reports the wish, and show connects that signal
  // to the dialog's reject.
  connect(close, &QToolButton::clicked, this, [this] { emit closeRequested(); });
  header->addWidget(close);
  column->addLayout(header);

  column->addWidget(zoneBorderLine());

  auto* searchBox = new QFrame;
  searchBox->setObjectName(QStringLiteral("zoneSearchBox"));
  setLook(searchBox, placeFieldBox());
  auto* searchRow = new QHBoxLayout(searchBox);
  searchRow->setContentsMargins(12, 2, 6, 2);
  searchRow->addWidget(new PlaceGlyphLabel(PlaceGlyph::search, muted, 20, 18));
  m_searchField = new QLineEdit;
  m_searchField->setObjectName(QStringLiteral("zoneSearchField"));
  setPlaceBoxField(m_searchField);
  m_searchField->setMinimumHeight(36);
  m_searchField->setPlaceholderText(tr2(QStringLiteral("Search zone, mall, hospital, or school..."),
                                        QStringLiteral("ابحث عن منطقة، مول، مستشفى، أو مدرسة...")));
  // textChanged also fires for changes made by code, so the clear button needs no more than
  // clear() on the field: the query, the button and the body all follow from this connection.
  connect(m_searchField, &QLineEdit::textChanged, this, &ZoneLandmarkPickerSheet::onSearchChanged);
  searchRow->addWidget(m_searchField, 1);
  m_clearSearch = new QToolButton;
  m_clearSearch->setObjectName(QStringLiteral("clearZoneSearchButton"));
  m_clearSearch->setAutoRaise(true);
  m_clearSearch->setIcon(placeGlyphIcon(PlaceGlyph::close, muted, 16));
  connect(m_clearSearch, &QToolButton::clicked, this, [this] { m_searchField->clear(); });
  searchRow->addWidget(m_clearSearch);
  auto* searchWrap = new QHBoxLayout;
  searchWrap->setContentsMargins(16, 0, 16, 0);
  searchWrap->addWidget(searchBox);
  column->addLayout(searchWrap);

  // Holds the one view that rebuildBody swaps. The search box sits outside it, so typing keeps its
  // focus and cursor while the results below are replaced.
  m_bodyLayout = new QVBoxLayout;
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  column->addLayout(m_bodyLayout, 1);

  // Both number fields take ordinary text: a house number may carry words.
  m_houseField = new QLineEdit(this);
  m_houseField->setObjectName(QStringLiteral("houseNumberField"));
  m_houseField->hide();
  // This connection carries the whole number logic. Typing, pickBuilding, pickPrefix and the
  // clear() in openDistrict all change the field's text, and the selection, the block shown and
  // the button texts are then derived from that text.
  connect(m_houseField, &QLineEdit::textChanged, this, &ZoneLandmarkPickerSheet::onHouseNumberChanged);
  m_detailsField = new QLineEdit(this);
  m_detailsField->setObjectName(QStringLiteral("detailsField"));
  m_detailsField->setPlaceholderText(tr2(QStringLiteral("e.g. Near pharmacy or main entrance"),
                                         QStringLiteral("مثال: بجوار صيدلية كذا أو المدخل الرئيسي")));
  m_detailsField->hide();
  styleZoneNumberField(m_houseField);
  styleZoneNumberField(m_detailsField);
  m_houseCheck = new QLabel(this);
  m_houseCheck->setObjectName(QStringLiteral("houseNumberCheck"));
  setPlaceFont(m_houseCheck, 13, 700);
  setRole(m_houseCheck, KivoRole::tintedText, KivoColor::fixed(QColor(0x2E, 0x7D, 0x32)));
  m_houseCheck->hide();

  // These two come last because rebuildBody moves the three number widgets about and adds to
  // m_bodyLayout; all of them must exist by then.
  refreshSearchClear();
  rebuildBody();
}

ZoneLandmarkPickerSheet::~ZoneLandmarkPickerSheet() = default;

// Opens the picker in a bottom sheet and suspends until the sheet has finished. A choice is
// written to the shared result before the sheet is accepted; closing it without a choice leaves
// the result empty, and the caller gets nullopt.
QCoro::Task<std::optional<MapPlaceResult>> ZoneLandmarkPickerSheet::show(QWidget* context,
                                                                         std::optional<QString> cityName,
                                                                         std::optional<QString> governorate,
                                                                         bool isArabic, QString purposeLabel) {
  // Shared between this coroutine and the picker's callback, so the value stays alive for
  // whichever of the two uses it last.
  auto result = std::make_shared<std::optional<MapPlaceResult>>();
  // The callback needs the sheet, but the sheet's constructor needs the picker, which already
  // holds the callback. This slot breaks the circle: it is empty when captured and filled once the
  // sheet exists.
  auto* sheetSlot = new QPointer<KivoBottomSheet>();
  auto* picker = new ZoneLandmarkPickerSheet(isArabic, std::move(purposeLabel), std::move(cityName),
                                             std::move(governorate), [result, sheetSlot](const MapPlaceResult& place) {
                                               *result = place;
                                               // The result has to be stored before this call,
                                               // because accept emits finished and the waiting
                                               // coroutine may go on from there.
                                               if (*sheetSlot) (*sheetSlot)->accept();
                                             });
  auto* sheet = new KivoBottomSheet(context, picker, 0.88, INT_MAX, true, 24);
  *sheetSlot = sheet;
  connect(picker, &ZoneLandmarkPickerSheet::closeRequested, sheet, &QDialog::reject);
  // The sheet owns its own end: deleteLater frees it once control is back in the event loop. After
  // the wait the coroutine touches the result and no longer the sheet.
  connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
  // The slot is a bare allocation without a parent, so it is freed together with the sheet it
  // points to.
  connect(sheet, &QObject::destroyed, [sheetSlot] { delete sheetSlot; });
  sheet->open();
  co_await waitForFinished(sheet);
  co_return *result;
}

QString ZoneLandmarkPickerSheet::cityLabel() const {
  // A missing city and one made of spaces are treated alike, and both give the default name.
  const QString city = m_cityName.value_or(QString()).trimmed();
  return city.isEmpty() ? QStringLiteral("مدينة السادات") : city;
}

// ---- Catalogue rules -------------------------------------------------------------------------------

PlaceGlyph ZoneLandmarkPickerSheet::iconForCategory(const QString& category) {
  // Lower-casing makes "Mall" and "mall" the same category. The groups here mirror those in
  // colorForCategory, so a category added to one belongs in the other too; an unknown one gets the
  // pin.
  const QString c = category.toLower();
  if (c == u"mall" || c == u"market" || c == u"commercial") return PlaceGlyph::shoppingBag;
  if (c == u"hospital" || c == u"medical") return PlaceGlyph::hospital;
  if (c == u"university" || c == u"school" || c == u"education") return PlaceGlyph::school;
  if (c == u"club" || c == u"entertainment") return PlaceGlyph::football;
  if (c == u"government") return PlaceGlyph::publicBuilding;
  if (c == u"bank") return PlaceGlyph::wallet;
  return PlaceGlyph::pin;
}

// Uses the same groups as iconForCategory. For an unknown category the given colour comes back
// unchanged, even an invalid one, and zoneCategoryTint depends on that.
QColor ZoneLandmarkPickerSheet::colorForCategory(const QString& category, const QColor& primary) {
  const QString c = category.toLower();
  if (c == u"mall" || c == u"market" || c == u"commercial") return QColor(0xF5, 0x7C, 0x00);
  if (c == u"hospital" || c == u"medical") return QColor(0xD3, 0x2F, 0x2F);
  if (c == u"university" || c == u"school" || c == u"education") return QColor(0x39, 0x49, 0xAB);
  if (c == u"club" || c == u"entertainment") return QColor(0x38, 0x8E, 0x3C);
  if (c == u"government") return QColor(0x37, 0x47, 0x4F);
  if (c == u"bank") return QColor(0x00, 0x79, 0x6B);
  return primary;
}

// Collects landmarks by category or by a word in their name, so one of another category still
// counts if its name contains either word. A landmark that passes several tests is added once. It
// is paired with its district because the row and the result also need the district's name and
// city. Catalogue order is kept.
QList<QPair<CityDistrict, DistrictLandmark>> ZoneLandmarkPickerSheet::topMalls(const QList<CityDistrict>& districts) {
  QList<QPair<CityDistrict, DistrictLandmark>> malls;
  for (const CityDistrict& district : districts) {
    for (const DistrictLandmark& landmark : district.landmarks) {
      if (landmark.category == u"mall" || landmark.category == u"market" || landmark.name.contains(u"مول") ||
          landmark.name.contains(u"سنتر")) {
        malls.append({district, landmark});
      }
    }
  }
  return malls;
}

// Keeps the districts for which the query is found in the name, the short name, an alias or the
// name of a landmark. Searching for a hospital therefore brings up the district it lies in. The
// order stays that of the input, and a district appears once however many of its names match.
QList<CityDistrict> ZoneLandmarkPickerSheet::matchingDistricts(const QList<CityDistrict>& districts,
                                                               const QString& query) {
  const QString q = normalized(query);
  // Tested after normalizing, so a query of which nothing remains counts as no query and gives the
  // full list.
  if (q.isEmpty()) return districts;
  QList<CityDistrict> out;
  for (const CityDistrict& d : districts) {
    bool hit = matches(d.name, q) || matches(d.shortName, q);
    // The !hit condition ends the scan at the first match and skips both loops when the name has
    // already matched, which saves normalizing the remaining names.
    for (qsizetype i = 0; !hit && i < d.aliases.size(); ++i) hit = matches(d.aliases.at(i), q);
    for (qsizetype i = 0; !hit && i < d.landmarks.size(); ++i) hit = matches(d.landmarks.at(i).name, q);
    if (hit) out.append(d);
  }
  return out;
}

// Turns the whole district into a place, with the district's own coordinates. Used by the button
// that takes the zone without a landmark or number.
MapPlaceResult ZoneLandmarkPickerSheet::districtResult(const CityDistrict& district) const {
  MapPlaceResult r;
  r.title = district.name;
  r.subtitle = district.city + kLandmarkComma + district.governorate;
  r.fullAddress = district.fullAddress();
  r.latitude = district.latitude;
  r.longitude = district.longitude;
  r.category = QStringLiteral("neighbourhood");
  // Lower than the 100 of landmarkResult, so a landmark scores above the whole district that
  // contains it.
  r.score = 95;
  r.source = QStringLiteral("local_zone_catalog");
  return r;
}

// The optional category overrides the landmark's own. The malls list passes "commercial" for all
// its rows, while the landmarks tab passes nullopt to keep what the catalogue says.
MapPlaceResult ZoneLandmarkPickerSheet::landmarkResult(const CityDistrict& district, const DistrictLandmark& landmark,
                                                       std::optional<QString> category) const {
  MapPlaceResult r;
  r.title = landmark.name;
  r.subtitle = district.name + kLandmarkComma + district.city;
  // Runs from the narrowest part to the widest: landmark, district, city, governorate. The
  // subtitle leaves out the landmark, which is already the title, and the governorate.
  r.fullAddress = QStringList{landmark.name, district.name, district.city, district.governorate}.join(kLandmarkComma);
  r.latitude = landmark.latitude;
  r.longitude = landmark.longitude;
  r.category = category ? *category : landmark.category;
  r.score = 100;
  r.source = QStringLiteral("local_zone_catalog");
  return r;
}

// ---- State changes ---------------------------------------------------------------------------------

void ZoneLandmarkPickerSheet::select(const MapPlaceResult& place) {
  // Calling an empty std::function throws, so a sheet built without a callback ignores the choice.
  if (m_onSelected) m_onSelected(place);
}

// The query is stored trimmed, so typing spaces alone counts as no search and keeps the clear
// button hidden. The button is refreshed before the early return below, because it stays on screen
// in the number tab as well.
void ZoneLandmarkPickerSheet::onSearchChanged(const QString& text) {
  m_searchQuery = text.trimmed();
  refreshSearchClear();
  // The number tab does not depend on the query: leave its fields alone while typing.
  if (m_openDistrict && m_activeTab == 1) return;
  // Nothing is lost when the number tab skips this: the query is already stored, and the next
  // rebuild, for example after switching tabs, reads it.
  rebuildBody();
}

void ZoneLandmarkPickerSheet::refreshSearchClear() { m_clearSearch->setVisible(!m_searchQuery.isEmpty()); }

// Starts a district on the landmarks tab with no building chosen and the first block of numbers,
// so nothing from the district opened before selects a chip here. The members are set before
// rebuildBody because the new view is built from them.
void ZoneLandmarkPickerSheet::openDistrict(const CityDistrict& district) {
  m_openDistrict = district;
  m_selectedBuilding.reset();
  m_rangeStart = 1;
  m_activeTab = 0;
  m_houseField->clear();
  m_selectedBuilding.reset();
  m_rangeStart = 1;
  rebuildBody();
}

// The filter and the search text are left as they are, so the user comes back to the same list.
void ZoneLandmarkPickerSheet::closeDistrict() {
  m_openDistrict.reset();
  rebuildBody();
}

// Tab 0 shows the landmarks and tab 1 the building number. The typed text, the chosen building and
// the block shown are not reset, so switching back and forth keeps them.
void ZoneLandmarkPickerSheet::setActiveTab(int tab) {
  m_activeTab = tab;
  rebuildBody();
}

void ZoneLandmarkPickerSheet::setFilterKey(const QString& key) {
  m_filterKey = key;
  rebuildBody();
}

// Derives the chosen building from the text and moves the chips to its block. For a text with 271
// in it, (271 - 1) / 50 * 50 + 1 gives 251, so the grid starts at 251. Text without digits clears
// the choice and leaves the block where it was.
void ZoneLandmarkPickerSheet::onHouseNumberChanged(const QString& text) {
  const auto run = firstDigitRun(text);
  if (!run) {
    m_selectedBuilding.reset();
  } else {
    bool ok = false;
    const int number = run->toInt(&ok);
    // toInt fails for a run too long for an int, such as 9999999999. The text itself stays valid
    // as a house number, but no building is marked as chosen.
    m_selectedBuilding = ok ? std::optional<int>(number) : std::nullopt;
    if (ok && number >= 1 && m_openDistrict && m_openDistrict->buildingCount > 0) {
      const int blockStart = (number - 1) / kBlock * kBlock + 1;
      // Keeps the grid from starting past the last building. With 200 buildings, 271 would need
      // block 251, so the block stays put. The number is still accepted as typed, and no chip is
      // highlighted for it.
      if (blockStart <= m_openDistrict->buildingCount) m_rangeStart = blockStart;
    }
  }
  refreshBuildingSection();
  refreshConfirmTexts();
}

// Replaces the whole field with the chosen word and the number, or the bare number when no word is
// set. The rest follows from textChanged: onHouseNumberChanged reads the same number back and
// redraws the chips and the button texts.
void ZoneLandmarkPickerSheet::pickBuilding(int number) {
  m_selectedBuilding = number;
  m_houseField->setText((m_numberPrefix + QString::number(number)).trimmed());
}

// Puts the word in front of the number already typed. With "12 B" in the field, the digits 12 are
// kept and the rest of the text is replaced.
void ZoneLandmarkPickerSheet::pickPrefix(const QString& word) {
  m_numberPrefix = word + QLatin1Char(' ');
  const auto run = firstDigitRun(m_houseField->text());
  // Without digits the trailing space of the prefix is kept, so the user can type the number
  // straight after the word. With digits the trim has no visible effect on the space between word
  // and number.
  m_houseField->setText(run ? (m_numberPrefix + *run).trimmed() : m_numberPrefix);
}

// Hands over the text as typed, words included, and does not compare it with the district's
// building count, since the field is meant to take numbers outside the list. Blank text gives a
// message instead of a result.
void ZoneLandmarkPickerSheet::confirmHouseNumber() {
  const QString number = m_houseField->text().trimmed();
  if (number.isEmpty() || !m_openDistrict) {
    // Takes away a message that is still showing, so repeated taps do not pile up several of them.
    if (KivoSnackBar* shown = KivoSnackBar::current(this)) shown->dismiss();
    new KivoSnackBar(window(),
                     tr2(QStringLiteral("Please select or enter building number first"),
                         QStringLiteral("يرجى اختيار أو كتابة رقم العمارة أولاً")),
                     KivoSnackBar::Style{kRed700, KivoSnackBarTone::error}, std::nullopt, {}, 3s, TimeSource::system());
    return;
  }
  // The details go in as an empty string when the user left them blank.
  select(EgyptZonesCatalog::buildHouseNumberResult(*m_openDistrict, m_detailsField->text().trimmed(), number));
}

// ---- Views -----------------------------------------------------------------------------------------

void ZoneLandmarkPickerSheet::rebuildBody() {
  // The number tab's fields outlive every view; take them back before the old view goes.
  for (QWidget* w : {static_cast<QWidget*>(m_houseField), static_cast<QWidget*>(m_detailsField),
                     static_cast<QWidget*>(m_houseCheck)}) {
    // Hidden first, so the widget does not flash on the sheet while it has no place in a layout.
    // setParent also takes it out of the old view, whose deletion would otherwise delete the field
    // and its text along with it.
    w->hide();
    w->setParent(this);
  }
  if (m_body) {
    m_body->hide();
    // Deletion has to wait for the event loop: this method often runs inside the click handler of
    // a button or row in the very view being replaced. Hiding it at once frees its space in the
    // layout for the new view.
    m_body->deleteLater();
  }
  // The detail builders read the open district without checking it, so this condition is what
  // makes that valid.
  m_body = m_openDistrict ? buildDistrictDetail() : buildDistrictsList();
  m_bodyLayout->addWidget(m_body);
  m_body->show();
}

// The filter chips come first in every case. Below them follows one of three bodies: the malls
// list, the text for no match, or the rows of matching districts, and the first two return early.
QWidget* ZoneLandmarkPickerSheet::buildDistrictsList() {
  const KivoColor primary = KivoColor::primary();
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("districtsView"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(16, 0, 16, 12);
  column->setSpacing(8);

  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const FilterChip& chip : kFilterChips) {
    const QString key = QString::fromLatin1(chip.key);
    auto* b = chipButton(tr2(QString::fromUtf8(chip.english), QString::fromUtf8(chip.arabic)), key == m_filterKey,
                         primary, QStringLiteral("filterChip_") + key);
    // The key is captured by value because the handler runs long after this loop has ended.
    connect(b, &QPushButton::clicked, this, [this, key] { setFilterKey(key); });
    chipRow->addWidget(b);
  }
  chipRow->addStretch(1);
  column->addWidget(scrollOf(chips, true, QStringLiteral("filterChips")));

  if (m_filterKey == u"top_malls") {
    column->addWidget(buildTopMallsList(), 1);
    return view;
  }

  const QList<CityDistrict> districts = matchingDistricts(m_allDistricts, m_searchQuery);
  if (districts.isEmpty()) {
    // One part of stretch above and two below put the text about a third of the way down the free
    // space.
    column->addStretch(1);
    column->addWidget(zoneMutedText(tr2(QStringLiteral("No matching zones found"), QStringLiteral("لا توجد منطقة مطابقة لبحثك")),
                                    14, 600, QStringLiteral("noZonesText")),
                      0, Qt::AlignHCenter);
    column->addStretch(2);
    return view;
  }

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  for (const CityDistrict& district : districts) {
    // Each row keeps its own copy of the district. The filtered list is local to this method and
    // is gone by the time the row is tapped.
    auto* row = new PlaceTapFrame([this, district] { openDistrict(district); });
    row->setObjectName(QStringLiteral("districtRow"));
    row->setProperty("districtName", district.name);
    setLook(row, KivoLook{.role = KivoRole::card, .tint = primary.at(0.04), .shape = {.radius = 14}});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    line->addWidget(new PlaceGlyphLabel(PlaceGlyph::building, placeGlyphPrimary(), 36, 20, primary.at(0.1),
                                        PlaceGlyphLabel::Backdrop::roundedSquare));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(zoneName(this, district.name, 14, QStringLiteral("districtName")));
    QStringList firstLandmarks;
    // At most three landmark names make up the second line: a district with five shows the first
    // three, one with two shows both. A district without landmarks shows its city instead.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, district.landmarks.size()); ++i) {
      firstLandmarks.append(district.landmarks.at(i).name);
    }
    auto* second = zoneLine(this, firstLandmarks.isEmpty() ? district.city : firstLandmarks.join(QStringLiteral(" • ")),
                            QStringLiteral("districtLine"));
    // Ignored tells the layout not to use the text's width as a wish. A long list of names would
    // otherwise widen the row beyond the sheet, and this list has no horizontal scroll bar.
    second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(second);
    line->addLayout(texts, 1);
    if (hasNumberedBuildings(district)) {
      line->addWidget(buildingCountChip(QString::number(district.buildingCount) + tr2(QStringLiteral(" bldgs"), QStringLiteral(" عمارة")),
                                        QStringLiteral("buildingsChip")),
                      0, Qt::AlignVCenter);
    }
    line->addWidget(placeLabel(QString::number(district.landmarks.size()) + tr2(QStringLiteral(" POIs"), QStringLiteral(" معالم")),
                               {.role = KivoRole::pill, .tint = primary, .shape = {.radius = 8, .padding = QMargins(7, 2, 7, 2)}},
                               10.5, 700, QStringLiteral("landmarksChip")),
                    0, Qt::AlignVCenter);
    auto* chevron = new PlaceGlyphLabel(PlaceGlyph::chevron, KivoColor::mutedText(), 18, 16);
    // The arrow points onwards, which is to the left when the sheet reads from right to left.
    chevron->setMirrored(m_isArabic);
    line->addWidget(chevron);
    rows->addWidget(row);
  }
  // Takes up the spare height, so a few rows stay at the top instead of being spread over the
  // viewport.
  rows->addStretch(1);
  column->addWidget(scrollOf(list, false, QStringLiteral("districtsList")), 1);
  return view;
}

// Lists the landmarks that topMalls finds across all districts. A tap here selects the place at
// once, without opening its district first.
QWidget* ZoneLandmarkPickerSheet::buildTopMallsList() {
  const QColor amber(0xFF, 0xB3, 0x00);
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  for (const auto& [district, landmark] : topMalls(m_allDistricts)) {
    // Built once for the row and copied into its handler, so the tap needs neither the landmark
    // nor the district again.
    const MapPlaceResult place = landmarkResult(district, landmark, QStringLiteral("commercial"));
    auto* row = new PlaceTapFrame([this, place] { select(place); });
    row->setObjectName(QStringLiteral("mallRow"));
    row->setProperty("landmarkName", landmark.name);
    setLook(row, KivoLook{.role = KivoRole::card, .tint = KivoColor::fixed(amber).at(0.06), .shape = {.radius = 14}});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    line->addWidget(new PlaceGlyphLabel(PlaceGlyph::storefront, KivoColor::fixed(amber.darker(110)), 36, 20,
                                        KivoColor::fixed(amber).at(0.15),
                                        PlaceGlyphLabel::Backdrop::roundedSquare));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(zoneName(this, landmark.name, 14, QStringLiteral("mallName")));
    texts->addWidget(zoneLine(this, district.name + kLandmarkComma + district.city, QStringLiteral("mallLine")));
    line->addLayout(texts, 1);
    rows->addWidget(row);
  }
  rows->addStretch(1);
  return scrollOf(list, false, QStringLiteral("topMallsList"));
}

// Builds the band with the district's name, the tab switch and the active tab. It needs an open
// district, and the reference taken here stays valid because nothing during the build changes
// m_openDistrict.
QWidget* ZoneLandmarkPickerSheet::buildDistrictDetail() {
  const CityDistrict& district = *m_openDistrict;
  const KivoColor primary = KivoColor::primary();
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("districtDetail"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto* band = new QFrame;
  band->setObjectName(QStringLiteral("districtBand"));
  setRole(band, KivoRole::tintedBox, primary.at(0.07), KivoShape{.radius = 0});
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(8, 8, 16, 8);
  bandRow->setSpacing(8);
  auto* back = new QToolButton;
  back->setObjectName(QStringLiteral("backToZonesButton"));
  back->setAutoRaise(true);
  back->setIcon(placeGlyphIcon(PlaceGlyph::backArrow, placeStrongText(), 20, m_isArabic));
  back->setIconSize(QSize(20, 20));
  back->setToolTip(tr2(QStringLiteral("Back to Zones"), QStringLiteral("الرجوع للمناطق")));
  connect(back, &QToolButton::clicked, this, [this] { closeDistrict(); });
  bandRow->addWidget(back);
  auto* names = new QVBoxLayout;
  names->setSpacing(1);
  names->addWidget(zoneName(this, district.name, 15, QStringLiteral("openDistrictName")));
  names->addWidget(zoneLine(this, district.city + QStringLiteral(" • ") + district.governorate, QStringLiteral("openDistrictLine")));
  bandRow->addLayout(names, 1);
  auto* pickZone = new QPushButton(tr2(QStringLiteral("Pick Zone"), QStringLiteral("المنطقة عموماً")));
  pickZone->setObjectName(QStringLiteral("pickZoneButton"));
  pickZone->setCursor(Qt::PointingHandCursor);
  setRole(pickZone, KivoRole::tonalButton, std::nullopt, KivoShape{.radius = 14, .padding = QMargins(14, 7, 14, 7), .weight = 700});
  connect(pickZone, &QPushButton::clicked, this, [this] {
    if (m_openDistrict) select(districtResult(*m_openDistrict));
  });
  bandRow->addWidget(pickZone);
  column->addWidget(band);

  auto* segments = new QFrame;
  segments->setObjectName(QStringLiteral("tabSwitch"));
  segments->setFixedHeight(42);
  setRole(segments, KivoRole::tintedBox, primary.at(0.07), KivoShape{.radius = 12});
  auto* segmentRow = new QHBoxLayout(segments);
  segmentRow->setContentsMargins(3, 3, 3, 3);
  segmentRow->setSpacing(3);
  const std::pair<QString, QString> segmentTexts[] = {
      {tr2(QStringLiteral("🏛️ Famous Landmarks"), QStringLiteral("🏛️ الأماكن والمعالم المشهورة")),
       QStringLiteral("landmarksSegment")},
      {tr2(QStringLiteral("🏠 By House / Building No."), QStringLiteral("🏠 برقم البيت / العمارة")),
       QStringLiteral("houseNumberSegment")},
  };
  // The index does three jobs: it picks the texts, is compared with m_activeTab, and is what
  // setActiveTab receives. The order of segmentTexts must therefore stay landmarks first, number
  // second.
  for (int tab = 0; tab < 2; ++tab) {
    auto* b = new QPushButton(segmentTexts[tab].first);
    b->setObjectName(segmentTexts[tab].second);
    const bool active = tab == m_activeTab;
    b->setProperty("active", active);
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The active segment is filled with the primary colour, the other one lies bare on the switch.
    if (active) {
      setRole(b, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 10, .weight = 700});
    } else {
      setLook(b, KivoLook{.role = KivoRole::textButton, .ink = placeStrongText(),
                          .shape = {.radius = 10, .padding = QMargins(18, 10, 18, 10)}});
    }
    connect(b, &QPushButton::clicked, this, [this, tab] { setActiveTab(tab); });
    segmentRow->addWidget(b);
  }
  auto* segmentWrap = new QHBoxLayout;
  segmentWrap->setContentsMargins(16, 0, 16, 0);
  segmentWrap->addWidget(segments);
  column->addLayout(segmentWrap);

  // Just the active tab is built. A switch goes through rebuildBody and creates the other one from
  // the stored state.
  column->addWidget(m_activeTab == 0 ? buildLandmarksTab() : buildHouseNumberTab(), 1);

  if (m_activeTab == 1) {
    column->addWidget(zoneBorderLine());
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("confirmBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 16, 12);
    // A second confirm button with the same handler as the one in the tab. It is placed outside
    // the scroll area, so it remains in reach when the content is longer than the sheet.
    m_barConfirmButton = zoneConfirmButton(QStringLiteral("confirmHouseNumberBar"));
    connect(m_barConfirmButton, &QPushButton::clicked, this, [this] { confirmHouseNumber(); });
    barRow->addWidget(m_barConfirmButton);
    column->addWidget(bar);
    // buildHouseNumberTab has already refreshed the texts, but that was before this button was
    // made, so without a second call it would start without a label.
    refreshConfirmTexts();
  }
  return view;
}

// Shows the open district's landmarks, still filtered by the search text of the district list. A
// district found through a landmark therefore opens with that landmark in view, while one found by
// its own name may have no landmark that matches and then shows the empty view.
QWidget* ZoneLandmarkPickerSheet::buildLandmarksTab() {
  const CityDistrict& district = *m_openDistrict;
  const KivoColor muted = KivoColor::mutedText();
  const QString q = normalized(m_searchQuery);
  QList<DistrictLandmark> landmarks;
  for (const DistrictLandmark& landmark : district.landmarks) {
    bool hit = matches(landmark.name, q);
    for (qsizetype i = 0; !hit && i < landmark.aliases.size(); ++i) hit = matches(landmark.aliases.at(i), q);
    if (hit) landmarks.append(landmark);
  }

  // Also reached for a district without any landmarks. The button in this view leads to the number
  // tab, so the user can still set a place.
  if (landmarks.isEmpty()) {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("noLandmarksView"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(new PlaceGlyphLabel(PlaceGlyph::locationOff, muted, 44, 40), 0, Qt::AlignHCenter);
    auto* text = zoneMutedText(tr2(QStringLiteral("No matching landmarks inside ") + district.shortName,
                                   QStringLiteral("لم نجد معلماً مطابقاً بالاسم داخل ") + district.shortName),
                               13.5, 600, QStringLiteral("noLandmarksText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* instead = new QPushButton(tr2(QStringLiteral("Set by house or building number instead"),
                                        QStringLiteral("حدد برقم العمارة أو البيت بدلاً من ذلك")));
    instead->setObjectName(QStringLiteral("useHouseNumberInstead"));
    instead->setCursor(Qt::PointingHandCursor);
    setLook(instead, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::primary(), .side = KivoColor::primary(),
                              .shape = {.radius = 14, .padding = QMargins(14, 8, 14, 8), .weight = 700}});
    connect(instead, &QPushButton::clicked, this, [this] { setActiveTab(1); });
    column->addWidget(instead, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return empty;
  }

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(16, 0, 16, 12);
  rows->setSpacing(6);
  for (const DistrictLandmark& landmark : landmarks) {
    const MapPlaceResult place = landmarkResult(district, landmark, std::nullopt);
    auto* row = new PlaceTapFrame([this, place] { select(place); });
    row->setObjectName(QStringLiteral("landmarkRow"));
    row->setProperty("landmarkName", landmark.name);
    setRole(row, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 12});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(10);
    const KivoColor color = zoneCategoryTint(landmark.category);
    // The icon and its backdrop share the category's colour, with the backdrop at 12 percent of
    // it.
    auto* icon = new PlaceGlyphLabel(iconForCategory(landmark.category), color, 36, 20, color.at(0.12),
                                     PlaceGlyphLabel::Backdrop::roundedSquare);
    icon->setObjectName(QStringLiteral("landmarkIcon"));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(zoneName(this, landmark.name, 13.5, QStringLiteral("landmarkName")));
    texts->addWidget(zoneLine(this, district.name, QStringLiteral("landmarkDistrict")));
    line->addLayout(texts, 1);
    auto* chevron = new PlaceGlyphLabel(PlaceGlyph::chevron, muted, 18, 16);
    chevron->setMirrored(m_isArabic);
    line->addWidget(chevron);
    rows->addWidget(row);
  }
  rows->addStretch(1);
  return scrollOf(list, false, QStringLiteral("landmarksList"));
}

// Assembles the number tab from new widgets and the long-lived fields, then lets the two refresh
// methods fill in what depends on the current text. Districts without numbered buildings get their
// city in the summary and no chips, and are left with the typed number.
QWidget* ZoneLandmarkPickerSheet::buildHouseNumberTab() {
  const CityDistrict& district = *m_openDistrict;
  const KivoColor blue = KivoColor::fixed(kBuildingBlue);
  const bool numbered = hasNumberedBuildings(district);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("houseNumberTab"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 4, 16, 12);
  column->setSpacing(10);

  // Summary card.
  auto* summary = new QFrame;
  summary->setObjectName(QStringLiteral("districtSummary"));
  setLook(summary, KivoLook{.role = KivoRole::card, .tint = blue.at(0.06), .side = blue.at(0.25), .shape = {.radius = 14}});
  auto* summaryRow = new QHBoxLayout(summary);
  summaryRow->setContentsMargins(12, 10, 12, 10);
  summaryRow->setSpacing(10);
  summaryRow->addWidget(new PlaceGlyphLabel(PlaceGlyph::building, blue, 36, 20, blue.at(0.12),
                                            PlaceGlyphLabel::Backdrop::roundedSquare));
  auto* summaryTexts = new QVBoxLayout;
  summaryTexts->setSpacing(3);
  summaryTexts->addWidget(zoneName(this, district.name, 14, QStringLiteral("summaryName")));
  if (numbered) {
    auto* facts = new QHBoxLayout;
    facts->setSpacing(8);
    facts->addWidget(buildingCountChip(QString::number(district.buildingCount) + tr2(QStringLiteral(" Buildings"), QStringLiteral(" عمارة")),
                                       QStringLiteral("summaryBuildingsChip")));
    facts->addWidget(zoneMutedText(tr2(QStringLiteral("From bldg %1 to %2"), QStringLiteral("من عمارة %1 حتى عمارة %2"))
                                       .arg(district.firstBuildingNumber)
                                       .arg(district.buildingCount),
                                   11.5, 400, QStringLiteral("summaryRange")));
    facts->addStretch(1);
    summaryTexts->addLayout(facts);
  } else {
    summaryTexts->addWidget(zoneLine(this, district.city + QStringLiteral(" • ") + district.governorate, QStringLiteral("summaryPlace")));
  }
  summaryRow->addLayout(summaryTexts, 1);
  column->addWidget(summary);

  // Building chips, redrawn on every change of the number.
  m_buildingSection = new QWidget;
  m_buildingSection->setObjectName(QStringLiteral("buildingSection"));
  m_buildingSectionLayout = new QVBoxLayout(m_buildingSection);
  m_buildingSectionLayout->setContentsMargins(0, 0, 0, 0);
  m_buildingSectionLayout->setSpacing(8);
  m_buildingSection->setVisible(numbered);
  column->addWidget(m_buildingSection);

  column->addWidget(zoneStrongText(tr2(QStringLiteral("Or type building/house number:"), QStringLiteral("أو اكتب رقم العمارة / البيت يدوياً:")),
                                   13, 700, QStringLiteral("typeNumberLine")));
  auto* prefixes = new QHBoxLayout;
  prefixes->setSpacing(8);
  for (const char* word : kPrefixes) {
    const QString text = QString::fromUtf8(word);
    // The stored prefix ends in a space, so it has to be trimmed before it can equal a bare word.
    auto* b = chipButton(text, m_numberPrefix.trimmed() == text, KivoColor::primary(), QStringLiteral("prefixChip"));
    b->setProperty("prefix", text);
    connect(b, &QPushButton::clicked, this, [this, text] {
      pickPrefix(text);
      // The selected prefix chip changes look; the fields stay as they are.
      for (auto* chip : findChildren<QPushButton*>(QStringLiteral("prefixChip"))) {
        // Comparing the stored word instead of the button pointer sets the clicked chip on and the
        // others off in one pass, without a rebuild that would take the focus from the fields.
        const bool on = chip->property("prefix").toString() == text;
        chip->setProperty("selected", on);
        setSelected(chip, on);
      }
    });
    prefixes->addWidget(b);
  }
  prefixes->addStretch(1);
  column->addLayout(prefixes);

  m_houseLabel = zoneStrongText(tr2(QStringLiteral("Building or House Number in ") + district.shortName + QStringLiteral(" *"),
                                    QStringLiteral("رقم العمارة أو البيت في ") + district.shortName + QStringLiteral(" *")),
                                12.5, 600, QStringLiteral("houseNumberLabel"));
  column->addWidget(m_houseLabel);
  m_houseField->setPlaceholderText(numbered ? tr2(QStringLiteral("e.g. Bldg 271 or House 45"), QStringLiteral("مثال: عمارة 271 أو بيت 45"))
                                            : tr2(QStringLiteral("e.g. Bldg 25 or House 12"), QStringLiteral("مثال: عمارة 25 أو بيت 12")));
  auto* fieldRow = new QHBoxLayout;
  fieldRow->setSpacing(8);
  fieldRow->addWidget(new PlaceGlyphLabel(PlaceGlyph::tag, KivoColor::mutedText(), 22, 18));
  fieldRow->addWidget(m_houseField, 1);
  fieldRow->addWidget(m_houseCheck);
  // rebuildBody hid the field explicitly, and an explicitly hidden widget stays hidden even when
  // its parent is shown. The details field needs the same call; the check label beside this field
  // is left to refreshBuildingSection.
  m_houseField->show();
  column->addLayout(fieldRow);

  column->addWidget(zoneStrongText(tr2(QStringLiteral("Landmark, street, or sub-district (Optional)"),
                                       QStringLiteral("علامة مميزة أو شارع أو المجاورة (اختياري)")),
                                   12.5, 600, QStringLiteral("detailsLabel")));
  column->addWidget(m_detailsField);
  m_detailsField->show();

  auto* tip = zoneMutedText(tr2(QStringLiteral("💡 You can pick a building number from the list or type any number"),
                                QStringLiteral("💡 يمكنك اختيار رقم العمارة مباشرة من القائمة أو كتابة أي رقم")),
                            11.5, 400, QStringLiteral("numberTip"));
  tip->setWordWrap(true);
  column->addWidget(tip);

  m_confirmButton = zoneConfirmButton(QStringLiteral("confirmHouseNumber"));
  connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmHouseNumber(); });
  column->addWidget(m_confirmButton);
  column->addStretch(1);

  // Called at the end because it looks at where the field now sits, and the texts need the confirm
  // button. It restores the check mark and the selected chip when the user returns to this tab
  // with a number already typed.
  refreshBuildingSection();
  refreshConfirmTexts();
  return scrollOf(content, false, QStringLiteral("houseNumberScroll"));
}

// Brings the check mark and the building chips in line with m_selectedBuilding and m_rangeStart.
// The check comes first because it also serves districts without numbered buildings, for which the
// rest is skipped.
void ZoneLandmarkPickerSheet::refreshBuildingSection() {
  if (m_selectedBuilding) {
    m_houseCheck->setText(QStringLiteral("✓ ") + QString::number(*m_selectedBuilding));
    // While the tab is being built the field is not visible yet, but its parent is already the
    // tab's content and no longer the sheet, which the second test recognises. When the field is
    // parked on the sheet both tests fail, and the check stays hidden.
    m_houseCheck->setVisible(m_houseField->isVisible() || m_houseField->parentWidget() != this);
  } else {
    m_houseCheck->clear();
    m_houseCheck->hide();
  }
  // The number text can change before a number tab has been built, or with no district open, and
  // then there are no chips to redraw.
  if (!m_buildingSection || !m_buildingSectionLayout || !m_openDistrict) return;
  const CityDistrict& district = *m_openDistrict;
  if (!hasNumberedBuildings(district)) return;
  // takeAt hands over the layout item, which is deleted here at once. Its widget is deleted later,
  // because the chip whose click led to this redraw may be inside it and still be handling that
  // click.
  while (QLayoutItem* item = m_buildingSectionLayout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  m_buildingSectionLayout->addWidget(zoneStrongText(tr2(QStringLiteral("Select building number directly:"),
                                                       QStringLiteral("اختر رقم العمارة مباشرة من القائمة:")),
                                                   13, 700, QStringLiteral("selectBuildingLine")));
  const int count = district.buildingCount;
  // Up to 50 buildings fit in one block, so there is nothing to switch between.
  if (count > kBlock) {
    auto* ranges = new QWidget;
    auto* rangeRow = new QHBoxLayout(ranges);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    rangeRow->setSpacing(6);
    // Division rounded up, so a part block gets its own chip. For 271 buildings, (271 + 49) / 50
    // gives 6, and the last chip reads 251 - 271 because its end is cut to the count.
    const int chips = (count + kBlock - 1) / kBlock;
    for (int i = 0; i < chips; ++i) {
      const int start = i * kBlock + 1;
      const int end = std::min(i * kBlock + kBlock, count);
      const QString text = (m_isArabic ? QStringLiteral("عمارات ") : QString()) + QString::number(start) +
                           QStringLiteral(" - ") + QString::number(end);
      auto* b = chipButton(text, m_rangeStart == start, KivoColor::primary(), QStringLiteral("rangeChip"));
      b->setProperty("rangeStart", start);
      connect(b, &QPushButton::clicked, this, [this, start] {
        // Changes which numbers are on view and nothing else: the typed text and the chosen
        // building stay. The next change of the text may move the block again.
        m_rangeStart = start;
        refreshBuildingSection();
      });
      rangeRow->addWidget(b);
    }
    rangeRow->addStretch(1);
    m_buildingSectionLayout->addWidget(scrollOf(ranges, true, QStringLiteral("rangeChips")));
  }
  auto* grid = new QWidget;
  grid->setObjectName(QStringLiteral("buildingGrid"));
  auto* flow = new KivoFlowLayout(grid, 6);
  // The last block ends at the count: starting at 251 with 271 buildings, the loop makes 21 chips
  // instead of 50.
  const int last = std::min(m_rangeStart + kBlock - 1, count);
  for (int k = m_rangeStart; k <= last; ++k) {
    // An empty optional never equals a number, so no chip is marked when nothing is chosen.
    const bool selected = m_selectedBuilding == k;
    // Created unselected even when it is the chosen one, because the branch below gives that chip
    // a look of its own instead of the usual selected state.
    auto* b = chipButton(tr2(QStringLiteral("Bldg "), QStringLiteral("عمارة ")) + QString::number(k), false,
                         KivoColor::fixed(kBuildingBlue), QStringLiteral("buildingChip"));
    b->setProperty("building", k);
    if (selected) {
      // The chosen building: the design's white on its blue, with a check.
      b->setProperty("selected", true);
      setLook(b, KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::fixed(kBuildingBlue), .ink = KivoColor::fixed(Qt::white),
                          .shape = {.radius = 14, .padding = QMargins(12, 6, 12, 6)}});
      b->setIcon(placeGlyphIcon(PlaceGlyph::check, KivoColor::fixed(Qt::white), 14));
    }
    // The click changes the field's text, which leads back into this method and replaces the whole
    // grid, including this button.
    connect(b, &QPushButton::clicked, this, [this, k] { pickBuilding(k); });
    flow->addWidget(b);
  }
  m_buildingSectionLayout->addWidget(grid);
}

// Shows the text that confirming would use, trimmed in the same way as in confirmHouseNumber, or a
// general label while the field is blank.
void ZoneLandmarkPickerSheet::refreshConfirmTexts() {
  const QString number = m_houseField->text().trimmed();
  const QString text = number.isEmpty()
                           ? tr2(QStringLiteral("Confirm Address for Ride 📍"), QStringLiteral("تأكيد هذا العنوان في المشوار 📍"))
                           : tr2(QStringLiteral("Confirm (") + number + QStringLiteral(") for Ride 📍"),
                                 QStringLiteral("تأكيد (") + number + QStringLiteral(") في المشوار 📍"));
  // Either button may be absent, as when the text changes before the number tab has first been
  // built, so both are checked separately.
  if (m_confirmButton) m_confirmButton->setText(text);
  if (m_barConfirmButton) m_barConfirmButton->setText(text);
}

}  // namespace kivo
