// Shows the map location picker over locally served tiles and geocoders and saves
// "<outDir>/map_picker.png". Run it under a display: map_picker_screenshots <outDir>.

#include "core/network/map_place_search_service.h"
#include "core/network/map_tile_loader.h"
#include "core/network/reverse_geocoding.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/rides/presentation/widgets/map_location_picker.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/task_outcome.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

using namespace kivo;

namespace {

Json candidate(const std::string& name, const std::string& address, double lat, double lng, const std::string& type) {
  return Json{{"address", name + ", " + address},
              {"score", 97},
              {"location", {{"x", lng}, {"y", lat}}},
              {"attributes", {{"PlaceName", name}, {"Place_addr", address}, {"Type", type}, {"City", "Cairo"}}}};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(outDir);
  registerBundledFonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets")));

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

  const QLocale english(QLocale::English, QLocale::Egypt);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Brevant Kivo"));
  applyTheme(&window, KivoTheme::light(english), english);
  auto* column = new QVBoxLayout(&window);
  auto* heading = new QLabel(QStringLiteral("Book a ride"));
  heading->setStyleSheet(QStringLiteral("font-size:22px;font-weight:700;padding:16px;"));
  column->addWidget(heading);
  column->addStretch(1);
  window.setGeometry(0, 0, 1280, 720);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  MapLocationPickerInput input;
  input.title = QStringLiteral("Set pickup point");
  input.initialPoint = MapLatLng{30.0459, 31.2380};
  input.referencePoint = MapLatLng{30.0444, 31.2357};
  input.initialQuery = QStringLiteral("cairo");
  input.cityHint = QStringLiteral("Cairo");
  MapLocationPickerServices services;
  services.search = &search;
  services.tileLoader = &loader;
  auto outcome = test::startTask(MapLocationPickerDialog::show(&window, input, services));

  MapLocationPickerDialog* picker = nullptr;
  const bool ready = QTest::qWaitFor(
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
  (void)QTest::qWaitFor([&] { return map->loadingTileCount() == 0; }, 10000);
  QTest::qWait(400);  // the tiles' fade-in and the last paint
  QScreen* screen = window.screen();
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  const QPixmap shot = screen->grabWindow(0, origin.x(), origin.y(), window.width(), window.height());
  const QString file = QDir(outDir).filePath(QStringLiteral("map_picker.png"));
  if (!shot.save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return 3;
  }
  std::printf("%s (%d tiles served)\n", qPrintable(file), int(tiles.servedTiles().size()));
  return 0;
}
