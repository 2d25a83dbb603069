// Shows the place pickers of the rides over locally served tiles and geocoders and saves, in each
// of the four looks:
//   map_picker_<look>.png                  the map location picker with its pin and search results
//   place_results_card_<look>.png          the results card with every entry, while loading and
//                                          when nothing was found
//   zone_picker_districts_<look>.png       the zone and landmark picker's districts
//   zone_picker_malls_<look>.png           its top malls
//   zone_picker_landmarks_<look>.png       an open district's landmarks
//   zone_picker_house_number_<look>.png    a district's house-number tab with a building chosen
//   zone_picker_house_fields_<look>.png    the same tab scrolled to its fields
// where <look> is "<en|ar>_<light|dark>". Each picture is taken after a live theme switch with the
// picker open; the language changes by opening the picker again, as the root view rebuilds.
// Run it under a display of 1280 x 800: map_picker_screenshots <outDir>.

#include "core/network/map_place_search_service.h"
#include "core/network/map_tile_loader.h"
#include "core/network/reverse_geocoding.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/rides/presentation/widgets/map_location_picker.h"
#include "features/rides/presentation/widgets/place_results_card.h"
#include "features/rides/presentation/widgets/zone_landmark_picker.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"
#include "screenshot_setup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace kivo_shots::map_picker_screenshots {

using namespace kivo;

namespace {

Json candidate(const std::string& name, const std::string& address, double lat, double lng, const std::string& type) {
  return Json{{"address", name + ", " + address},
              {"score", 97},
              {"location", {{"x", lng}, {"y", lat}}},
              {"attributes", {{"PlaceName", name}, {"Place_addr", address}, {"Type", type}, {"City", "Cairo"}}}};
}

MapPlaceResult shotPlace(const QString& title, const QString& subtitle, double meters, const QString& category) {
  MapPlaceResult place;
  place.title = title;
  place.subtitle = subtitle;
  place.fullAddress = title + QStringLiteral("، ") + subtitle;
  place.latitude = 30.0444;
  place.longitude = 31.2357;
  place.distanceMeters = meters;
  place.category = category;
  return place;
}

// Where the pictures go and what they are taken of.
class PickerShots {
public:
  PickerShots(QWidget& window, QDir out) : m_window(window), m_out(std::move(out)) {}

  // The application and the window in one look, switched live.
  void applyLook(bool arabic, bool dark) {
    m_look = screenshots::applyLook(arabic, dark);
    m_window.setLocale(m_look.locale);
    applyTheme(&m_window, m_look.theme, m_look.locale);
  }
  bool arabic() const { return m_look.locale.language() == QLocale::Arabic; }

  void save(const QString& name) {
    QTest::qWait(500);  // the last paint after the switch
    const QPoint origin = m_window.mapToGlobal(QPoint(0, 0));
    const QPixmap shot = m_window.screen()->grabWindow(0, origin.x(), origin.y(), m_window.width(), m_window.height());
    const QString file = m_out.filePath(name + QLatin1Char('_') + m_look.suffix + QStringLiteral(".png"));
    if (shot.save(file)) {
      std::printf("%s\n", qPrintable(file));
    } else {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
  }

  // What is shown now, in both themes of the language one live switch apart: English from light,
  // Arabic from dark, as the four looks follow each other.
  void bothThemes(bool arabic, const QString& name) {
    for (const bool dark : {arabic, !arabic}) {
      applyLook(arabic, dark);
      save(name);
    }
  }

private:
  QWidget& m_window;
  QDir m_out;
  screenshots::Look m_look{QLocale(), KivoTheme::light(QLocale()), QString()};
};

// The `index`th shown widget of that name.
template <typename W>
W* shownChild(const QString& name, int index = 0) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (W* widget : top->findChildren<W*>(name)) {
      if (widget->isVisible() && index-- == 0) return widget;
    }
  }
  return nullptr;
}

void closeSheets() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
  }
  QTest::qWait(300);
}

// A page of three results cards: every entry with ranked results, loading, and nothing found.
QWidget* resultsCardsPage(QWidget* parent, bool arabic) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("resultsCardsPage"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(24, 24, 24, 24);
  row->setSpacing(24);
  const auto nothing = [] {};
  RidePlaceResultsCard::Input full;
  full.isArabic = arabic;
  full.query = QStringLiteral("cairo");
  full.results = {
      shotPlace(QStringLiteral("Tahrir Square"), QStringLiteral("Downtown, Cairo"), 650, QStringLiteral("area")),
      shotPlace(QStringLiteral("Cairo University"), QStringLiteral("Giza"), 7400, QStringLiteral("education")),
      shotPlace(QStringLiteral("مستشفى القصر العيني"), QStringLiteral("جاردن سيتي، القاهرة"), 2100, QStringLiteral("medical")),
      shotPlace(QStringLiteral("Cairo Festival City Mall"), QStringLiteral("New Cairo"), 24500, QStringLiteral("shopping")),
  };
  full.onSelect = [](const MapPlaceResult&) {};
  full.onClose = nothing;
  full.onOpenZonePicker = nothing;
  full.onUseCurrentLocation = nothing;
  full.onPickOnMap = nothing;
  full.maxListHeight = 260;
  RidePlaceResultsCard::Input loading;
  loading.isArabic = arabic;
  loading.isLoading = true;
  loading.query = QStringLiteral("za");
  loading.onClose = nothing;
  loading.onPickOnMap = nothing;
  RidePlaceResultsCard::Input empty;
  empty.isArabic = arabic;
  empty.query = QStringLiteral("zzqx");
  empty.showingRecent = true;
  empty.onClose = nothing;
  empty.onOpenZonePicker = nothing;
  empty.onPickOnMap = nothing;
  row->addWidget(new RidePlaceResultsCard(full), 3, Qt::AlignTop);
  auto* side = new QVBoxLayout;
  side->setSpacing(24);
  side->addWidget(new RidePlaceResultsCard(loading));
  side->addWidget(new RidePlaceResultsCard(empty));
  side->addStretch(1);
  row->addLayout(side, 2);
  return page;
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto out = screenshots::outputFolder(argc, argv);
  if (!out) return 2;
  screenshots::loadAssets();

  test::FakeTileServer tiles;
  test::FakeService geocoders;
  if (!tiles.start() || !geocoders.start()) {
    std::fprintf(stderr, "cannot start the local servers\n");
    return 1;
  }
  setMapTileServer(tiles.settings());
  geocoders.on("GET", QStringLiteral("/reverse"),
               test::FakeResponse::json(200, Json{{"display_name", "Qasr Al Nil, Downtown, Cairo, Egypt"},
                                                  {"address",
                                                   {{"road", "Qasr Al Nil"},
                                                    {"suburb", "Downtown"},
                                                    {"city", "Cairo"},
                                                    {"state", "Cairo Governorate"},
                                                    {"country", "Egypt"}}}}));
  geocoders.on("GET", QStringLiteral("/arcgis/rest/services/World/GeocodeServer/findAddressCandidates"),
               test::FakeResponse::json(
                   200, Json{{"candidates",
                              {candidate("Tahrir Square", "Downtown, Cairo", 30.0444, 31.2357, "Plaza"),
                               candidate("Egyptian Museum", "Meret Basha, Downtown", 30.0478, 31.2336, "Museum"),
                               candidate("Cairo University", "Giza", 30.0276, 31.2101, "University"),
                               candidate("Cairo Festival City Mall", "New Cairo", 30.0290, 31.4083, "Shopping Center")}}}));
  geocoders.on("GET", QStringLiteral("/arcgis/rest/services/World/GeocodeServer/suggest"),
               test::FakeResponse::json(200, Json{{"suggestions", Json::array()}}));
  geocoders.on("GET", QStringLiteral("/api/"), test::FakeResponse::json(200, Json{{"features", Json::array()}}));
  geocoders.on("GET", QStringLiteral("/search"), test::FakeResponse::json(200, Json::array()));

  ReverseGeocodingSettings reverse;
  reverse.nominatimBaseUrl = geocoders.baseUrl();
  reverse.arcGisBaseUrl = geocoders.baseUrl();
  ReverseGeocoding::configure(reverse);
  MapPlaceSearchSettings searchSettings;
  searchSettings.arcGisBaseUrl = geocoders.baseUrl();
  searchSettings.photonBaseUrl = geocoders.baseUrl();
  searchSettings.nominatimBaseUrl = geocoders.baseUrl() + "/";
  MapPlaceSearchService search(searchSettings);
  QTemporaryDir tileCache;
  MapTileLoaderSettings loaderSettings;
  loaderSettings.cacheDir = tileCache.path();
  MapTileLoader loader(loaderSettings);

  QWidget window;
  window.setObjectName(QStringLiteral("pickerShotsWindow"));
  window.setWindowTitle(QStringLiteral("Brevant Kivo"));
  window.setAttribute(Qt::WA_StyledBackground);
  PickerShots shots(window, *out);
  shots.applyLook(false, false);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel;
  heading->setObjectName(QStringLiteral("pickerShotsHeading"));
  QFont headingFont;
  headingFont.setPixelSize(22);
  headingFont.setWeight(QFont::Bold);
  heading->setFont(headingFont);
  heading->setContentsMargins(16, 16, 16, 16);
  column->addWidget(heading);
  column->addStretch(1);
  window.setGeometry(0, 0, 1280, 800);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  for (const bool arabic : {false, true}) {
    shots.applyLook(arabic, arabic);
    heading->setText(arabic ? QStringLiteral("اطلب مشواراً") : QStringLiteral("Book a ride"));

    // The map location picker with the results of its first search.
    MapLocationPickerInput input;
    input.title = arabic ? QStringLiteral("حدد نقطة الانطلاق") : QStringLiteral("Set pickup point");
    input.initialPoint = MapLatLng{30.0459, 31.2380};
    input.referencePoint = MapLatLng{30.0444, 31.2357};
    input.initialQuery = QStringLiteral("cairo");
    input.cityHint = QStringLiteral("Cairo");
    MapLocationPickerServices services;
    services.search = &search;
    services.tileLoader = &loader;
    auto outcome = test::startTask(MapLocationPickerDialog::show(&window, input, services));
    MapLocationPickerDialog* picker = nullptr;
    const bool ready = kivo::test::waitFor(
        [&] {
          if (!picker) picker = window.findChild<MapLocationPickerDialog*>();
          if (!picker || !picker->isVisible()) return false;
          KivoMapView* map = picker->mapView();
          return !picker->results().isEmpty() && !picker->isSearching() && !map->requestedTiles().isEmpty() &&
                 map->loadingTileCount() == 0;
        },
        15000);
    if (!ready) {
      std::fprintf(stderr, "the picker did not get ready (tiles or results missing)\n");
      return 2;
    }
    // Pan the map as a person would, so the pin shows below the results card.
    KivoMapView* map = picker->mapView();
    map->move(map->screenToLatLng(QPointF(map->width() / 2.0, map->height() * 0.08)), map->zoom());
    (void)kivo::test::waitFor([&] { return map->loadingTileCount() == 0; }, 10000);
    QTest::qWait(400);  // the tiles' fade-in
    shots.bothThemes(arabic, QStringLiteral("map_picker"));
    closeSheets();

    // The results card on a page of its own.
    QWidget* cards = resultsCardsPage(&window, arabic);
    column->insertWidget(1, cards, 1);
    cards->show();
    shots.bothThemes(arabic, QStringLiteral("place_results_card"));
    delete cards;

    // The zone and landmark picker, from the districts to a district's house numbers.
    auto zone = test::startTask(ZoneLandmarkPickerSheet::show(&window, QString(), QString(), arabic,
                                                              arabic ? QStringLiteral("نقطة الانطلاق") : QStringLiteral("Pickup")));
    if (!kivo::test::waitFor([] { return shownChild<QWidget>(QStringLiteral("districtRow")) != nullptr; }, 5000)) {
      std::fprintf(stderr, "the zone picker did not open\n");
      return 3;
    }
    shots.bothThemes(arabic, QStringLiteral("zone_picker_districts"));
    if (auto* malls = shownChild<QPushButton>(QStringLiteral("filterChip_top_malls"))) malls->click();
    QTest::qWait(200);
    shots.bothThemes(arabic, QStringLiteral("zone_picker_malls"));
    if (auto* all = shownChild<QPushButton>(QStringLiteral("filterChip_all"))) all->click();
    QTest::qWait(200);
    // The second district has numbered buildings.
    if (QWidget* district = shownChild<QWidget>(QStringLiteral("districtRow"), 1)) {
      QTest::mouseClick(district, Qt::LeftButton);
    }
    QTest::qWait(200);
    shots.bothThemes(arabic, QStringLiteral("zone_picker_landmarks"));
    if (auto* numbers = shownChild<QPushButton>(QStringLiteral("houseNumberSegment"))) numbers->click();
    QTest::qWait(200);
    if (auto* house = shownChild<QLineEdit>(QStringLiteral("houseNumberField"))) {
      house->setText(QStringLiteral("عمارة 12"));
    }
    QTest::qWait(200);
    shots.bothThemes(arabic, QStringLiteral("zone_picker_house_number"));
    if (auto* scroll = shownChild<QScrollArea>(QStringLiteral("houseNumberScroll"))) {
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
    shots.bothThemes(arabic, QStringLiteral("zone_picker_house_fields"));
    closeSheets();
  }
  std::printf("%d tiles served\n", int(tiles.servedTiles().size()));
  return 0;
}

}  // namespace kivo_shots::map_picker_screenshots
