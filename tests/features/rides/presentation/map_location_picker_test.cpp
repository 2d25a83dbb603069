/*
 * Drives the map location picker dialog through real widgets against a local fake HTTP service, a
 * fake tile server, scripted device positions and a manual clock. The fixture points reverse
 * geocoding and place search at the fake service, and open() builds a dialog on top of them and
 * runs its first frame. Tests then type, click, drag or call the dialog directly, advance the
 * clock to release delayed work, and spin the event loop until answers arrive. Time and network
 * are separate: advancing the clock delivers no answer by itself, and waiting does not move the
 * clock. Scripted values are read when a request runs, so they must be set before the step that
 * triggers it.
 */
#include "features/rides/presentation/widgets/map_location_picker.h"

#include "core/network/map_place_search_service.h"
#include "core/network/map_tile_loader.h"
#include "core/network/reverse_geocoding.h"
#include "core/platform/geolocation.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/rides/data/recent_ride_places_store.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "features/rides/presentation/widgets/map_location_picker_text.h"
#include "core/widgets/widget_theme.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/task_outcome.h"
#include "support/temp_home.h"
#include "support/theme_switch_probe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

// Serves both to register the canned answer and to count searches, so the two cannot drift apart.
const QString kPickerCandidates = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/findAddressCandidates");
const QString kSuggest = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/suggest");
const QString kArcGisReverse = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/reverseGeocode");

// Carries a single signal that a coroutine can await. A Q_OBJECT class defined in a .cpp needs the
// .moc include at the end of the file, or its meta-object is not linked.
class PickerGate : public QObject {
  Q_OBJECT
signals:
  void opened();
};

// Geolocation whose answers are plain fields, read at the moment of each call. A test can
// therefore change them between two requests on the same dialog.
class PickerGeolocation final : public Geolocation {
public:
  LocationPermission check = LocationPermission::whileInUse;
  LocationPermission request = LocationPermission::whileInUse;
  // Empty means the device has no earlier position, so there is no quick fix to show first.
  std::optional<GeoPosition> lastKnown;
  std::optional<GeoPosition> current;  // none: the fresh fix fails
  int permissionChecks = 0;
  int permissionRequests = 0;

  QCoro::Task<LocationPermission> checkPermission() override {
    ++permissionChecks;
    co_return check;
  }
  QCoro::Task<LocationPermission> requestPermission() override {
    ++permissionRequests;
    co_return request;
  }
  QCoro::Task<GeoPosition> getCurrentPosition(std::chrono::milliseconds limit) override {
    // The expectation sits inside the fake, so each test that gets as far as a fresh fix also
    // checks the 7 second limit the picker passes.
    EXPECT_EQ(limit, 7000ms);
    // Thrown inside a coroutine, the exception reaches the caller at its co_await, not at the call
    // itself.
    if (!current) throw std::runtime_error("no fix");
    co_return *current;
  }
  QCoro::Task<std::optional<GeoPosition>> getLastKnownPosition() override { co_return lastKnown; }
  // Drops the callbacks and hands out no subscription, so no position updates arrive through this
  // fake.
  std::unique_ptr<PositionSubscription> positionStream(double, std::function<void(const GeoPosition&)>,
                                                       std::function<void(const QString&)>) override {
    return nullptr;
  }
};

// Builds a value as one expression: default-construct, let fill set the fields that matter, return
// it. This lets a test pass a partly filled input straight into a call; T must be
// default-constructible.
template <typename T, typename F>
T makeWith(F fill) {
  T value;
  fill(value);
  return value;
}

// Positions through the map's camera carry rounding in the last bits.
bool near(const MapLatLng& a, const MapLatLng& b) {
  // 1e-9 degrees of latitude is about a tenth of a millimetre on the ground, far below any real
  // move of the pin or camera.
  return std::abs(a.latitude - b.latitude) < 1e-9 && std::abs(a.longitude - b.longitude) < 1e-9;
}

GeoPosition pickerFix(double lat, double lng) {
  GeoPosition p;
  p.latitude = lat;
  p.longitude = lng;
  return p;
}

// The road goes into both the display name and the address parts, so a test can look for it in the
// composed text. For latitude 30.0444 the road is "Road 30.0444".
Json nominatimReply(const QString& road) {
  return Json{{"display_name", (road + ", Cairo, Egypt").toStdString()},
              {"address", {{"road", road.toStdString()}, {"city", "Cairo"}, {"state", "Giza"}, {"country", "Egypt"}}}};
}

// x is the longitude and y the latitude, the reverse of the argument order. Cairo University at
// 30.0276, 31.2101 is sent as x 31.2101, y 30.0276.
Json candidate(const std::string& name, double lat, double lng) {
  return Json{{"address", name + ", Cairo"},
              {"score", 98},
              {"location", {{"x", lng}, {"y", lat}}},
              {"attributes", {{"PlaceName", name}, {"Type", "University"}, {"City", "Cairo"}}}};
}

class MapLocationPickerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against a server that
    // did not start.
    ASSERT_TRUE(geo.start());
    ASSERT_TRUE(tiles.start());
    tileServer.emplace(tiles);
    // The fake service measures its reply delays on the manual clock too: a reply delayed by 1000
    // ms waits for clock.advance, not for real time.
    geo.setTimeSource(&clock);
    // Reverse geocoding answers by latitude, so each point has its own street.
    geo.on("GET", QStringLiteral("/reverse"), [this](const RecordedRequest& r) {
      // The latitude is compared as the text found in the request, so the lists below must spell
      // it the same way: "30.3", not "30.30".
      const QString lat = r.queryValue("lat").value_or(QString());
      FakeResponse reply = FakeResponse::json(200, nominatimReply(QStringLiteral("Road ") + lat));
      if (slowLatitudes.contains(lat)) reply.withDelay(1000ms);
      // Replaces the whole reply, delay included, so a latitude listed as both slow and failing
      // gets its 503 at once. The silent flag is applied last and therefore holds for either kind
      // of reply.
      if (failingLatitudes.contains(lat)) reply = FakeResponse::text(503, "busy");
      if (silentLatitudes.contains(lat)) reply.neverAnswer = true;
      return reply;
    });
    // With this source failing, a street can come only from /reverse. Listing a latitude as
    // failing then leaves the lookup without any answer.
    geo.on("GET", kArcGisReverse, FakeResponse::text(503, "busy"));
    geo.on("GET", kPickerCandidates,
           FakeResponse::json(200, Json{{"candidates", {candidate("Cairo University", 30.0276, 31.2101),
                                                        candidate("Ain Shams University", 30.0771, 31.2859)}}}));
    // The remaining search sources succeed with empty lists, so the results in these tests come
    // from the two candidates above, whatever text was typed.
    geo.on("GET", kSuggest, FakeResponse::json(200, Json{{"suggestions", Json::array()}}));
    geo.on("GET", QStringLiteral("/api/"), FakeResponse::json(200, Json{{"features", Json::array()}}));
    geo.on("GET", QStringLiteral("/search"), FakeResponse::json(200, Json::array()));

    ReverseGeocodingSettings reverse;
    reverse.nominatimBaseUrl = geo.baseUrl();
    reverse.arcGisBaseUrl = geo.baseUrl();
    reverse.timeSource = &clock;
    // These settings are static and outlive the fixture, so they must be in place before a dialog
    // opens and are put back in TearDown.
    ReverseGeocoding::configure(reverse);

    MapPlaceSearchSettings search;
    search.arcGisBaseUrl = geo.baseUrl();
    search.photonBaseUrl = geo.baseUrl();
    search.nominatimBaseUrl = geo.baseUrl() + "/";
    search.timeSource = &clock;
    searchService = std::make_unique<MapPlaceSearchService>(search);

    MapTileLoaderSettings loaderSettings;
    // gtest builds a new fixture for each test, so the directory starts empty and no tile carries
    // over from another test.
    loaderSettings.cacheDir = tileCache.path();
    loaderSettings.timeSource = &clock;
    loader = std::make_unique<MapTileLoader>(loaderSettings);
  }
  // The order matters. The dialog goes first because it was given raw pointers to the loader, the
  // search service and the clock; the static geocoding settings are reset last so they do not keep
  // pointing at this fixture's clock.
  void TearDown() override {
    picker.reset();
    tileServer.reset();
    ReverseGeocoding::configure({});
  }

  // Lends raw pointers and a callback capturing this, so the fixture must outlive whatever
  // receives them.
  MapLocationPickerServices services() {
    MapLocationPickerServices s;
    s.search = searchService.get();
    s.geolocation = &geolocation;
    s.locationServiceEnabled = [this]() -> QCoro::Task<bool> {
      // Counted before the possible wait, so a request held at the gate already shows in
      // serviceChecks.
      ++serviceChecks;
      if (holdServiceCheck) {
        auto opened = qCoro(&gate, &PickerGate::opened);
        // Suspends until gate.opened() is emitted; an emission made before this point does not
        // wake it. The captured this is read again after resuming, so the function object has to
        // stay alive until then.
        co_await opened;
      }
      // Read after the gate, so a change to locationOn while the check is held still counts.
      co_return locationOn;
    };
    s.time = &clock;
    s.tileLoader = loader.get();
    return s;
  }

  // A second call replaces the first dialog and destroys it, so references returned earlier become
  // invalid. An empty title gets a default.
  MapLocationPickerDialog& open(MapLocationPickerInput input = {}, bool arabic = false) {
    if (input.title.isEmpty()) input.title = QStringLiteral("Pickup point");
    picker = std::make_unique<MapLocationPickerDialog>(std::move(input), arabic, services());
    picker->resize(900, 760);
    // The qualification is needed because the dialog has its own static show(), which takes a
    // parent window and hides the QWidget one.
    picker->QWidget::show();
    QCoreApplication::processEvents();  // the first frame: silent device request, initial camera
    return *picker;
  }

  int reverseRequests() const { return int(geo.requestsTo("GET", QStringLiteral("/reverse")).size()); }
  // Counts findAddressCandidates requests alone; the suggest, /api/ and /search requests are left
  // out.
  int searchRequests() const { return int(geo.requestsTo("GET", kPickerCandidates).size()); }
  // The text as displayed, which can differ from addressText(): it may hold a placeholder, a
  // leading building label or direction marks around coordinates.
  QString shownAddress() const { return picker->findChild<QLabel*>(QStringLiteral("addressLine"))->text(); }
  QLineEdit* field(const char* name) const { return picker->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QPushButton* confirmButton() const { return picker->findChild<QPushButton*>(QStringLiteral("confirmLocationButton")); }
  // Spins the event loop without moving the clock. After a tap the lookup is still waiting for its
  // delay, so advance the clock first or this times out.
  void waitResolved() { QTRY_VERIFY(!picker->isResolvingAddress()); }

  // A real press, move and release on the pin, the move ending over `to` (map coordinates).
  void dragPin(QPointF to) {
    QWidget* pin = picker->pinWidget();
    // The press is centred horizontally, 30 pixels above the lower edge of the pin widget.
    const QPointF head(pin->width() / 2.0, pin->height() - 30.0);
    const QPointF global = pin->mapToGlobal(head);
    QMouseEvent press(QEvent::MouseButtonPress, head, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pin, &press);
    const QPointF target = picker->mapView()->mapToGlobal(to);
    // Qt move events carry no changed button, only the held ones, hence NoButton followed by
    // LeftButton. The release is the opposite: LeftButton changed and none is held any more.
    QMouseEvent move(QEvent::MouseMove, pin->mapFromGlobal(target), target, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pin, &move);
    // sendEvent delivers synchronously, so the drag state can be checked between the move and the
    // release.
    EXPECT_TRUE(picker->isDraggingPin());
    // The local position is computed again because the pin may have moved under the cursor since
    // the move event.
    QMouseEvent release(QEvent::MouseButtonRelease, pin->mapFromGlobal(target), target, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pin, &release);
  }

  // Declared first, so it is set up before the other members and destroyed after them.
  test::TempHome home;
  // Members are destroyed in reverse order, so the clock outlives the services and the dialog that
  // hold its address.
  test::ManualTimeSource clock;
  test::FakeService geo;
  test::FakeTileServer tiles;
  std::optional<test::ScopedMapTileServer> tileServer;
  QTemporaryDir tileCache;
  std::unique_ptr<MapTileLoader> loader;
  std::unique_ptr<MapPlaceSearchService> searchService;
  PickerGeolocation geolocation;
  PickerGate gate;
  bool locationOn = true;
  bool holdServiceCheck = false;
  int serviceChecks = 0;
  QStringList slowLatitudes;
  QStringList failingLatitudes;
  QStringList silentLatitudes;
  std::unique_ptr<MapLocationPickerDialog> picker;
};

TEST_F(MapLocationPickerTest, OpenedBareStartsInCairoResolvesAtOnceAndStaysQuietWithLocationOff) {
  locationOn = false;
  MapLocationPickerDialog& p = open();
  EXPECT_EQ(p.selectedPoint(), (MapLatLng{30.0444, 31.2357}));
  EXPECT_DOUBLE_EQ(p.zoom(), 16);
  EXPECT_EQ(shownAddress(), QStringLiteral("Resolving address..."));
  waitResolved();
  // Resolved without any clock advance: the lookup for the start point is not subject to the delay
  // that follows a tap.
  EXPECT_EQ(reverseRequests(), 1);
  EXPECT_TRUE(p.addressText().contains(QStringLiteral("Road 30.0444"))) << p.addressText().toStdString();
  EXPECT_EQ(shownAddress(), p.addressText());
  EXPECT_EQ(serviceChecks, 1);  // the silent device request after the first frame
  EXPECT_FALSE(p.isLocating());
  EXPECT_EQ(KivoSnackBar::current(&p), nullptr);
  EXPECT_EQ(confirmButton()->text(), QStringLiteral("Confirm Location"));
  // The tiles come from the tile layer in force.
  EXPECT_TRUE(p.mapView()->tileLayer()->urlTemplate.startsWith(tiles.baseUrl()));
}

TEST_F(MapLocationPickerTest, StartPointComesFromReferenceThenCityThenCairo) {
  locationOn = false;
  // Both hints are set, so getting 30.1, 31.3 shows that the reference point outranks the city.
  open(makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.referencePoint = MapLatLng{30.1, 31.3}; i.cityHint = QStringLiteral("Sadat City"); }));
  EXPECT_EQ(picker->selectedPoint(), (MapLatLng{30.1, 31.3}));
  // A city that matches nothing ends at the same default point as an empty input.
  open(makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.cityHint = QStringLiteral("Nowhere at all"); }));
  EXPECT_EQ(picker->selectedPoint(), (MapLatLng{30.0444, 31.2357}));
}

TEST_F(MapLocationPickerTest, KnownAddressIsShownWithoutAskingAndPrefillsTheBuilding) {
  // One input covers several rules: the spaces around the address are trimmed, and its building
  // words are copied to the building field while the address keeps them.
  MapLocationPickerDialog& p = open(makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.initialPoint = MapLatLng{30.05, 31.25}; i.initialQuery = QStringLiteral("x"); i.initialAddress = QStringLiteral(" شارع النصر عمارة 12 "); }));
  EXPECT_EQ(reverseRequests(), 0);
  EXPECT_DOUBLE_EQ(p.zoom(), 16.5);
  EXPECT_TRUE(near(p.mapView()->center(), MapLatLng{30.05, 31.25}));
  EXPECT_EQ(field("buildingField")->text(), QStringLiteral("عمارة 12"));
  EXPECT_EQ(p.addressText(), QStringLiteral("شارع النصر عمارة 12"));
  // One character is no query: no text, no search.
  EXPECT_EQ(field("mapSearchField")->text(), QString());
  EXPECT_FALSE(p.isSearching());
  EXPECT_EQ(serviceChecks, 0);  // a given point is not replaced by the device position
}

TEST_F(MapLocationPickerTest, TypingSearchesOnlyFromTwoLettersAfterTheDelay) {
  MapLocationPickerDialog& p = open();
  waitResolved();
  QLineEdit* search = field("mapSearchField");
  // "c" alone starts nothing; "a" makes it two letters and starts the delay. The picker reports
  // searching from that moment, before any request is sent.
  QTest::keyClicks(search, QStringLiteral("ca"));
  EXPECT_TRUE(p.isSearching());
  EXPECT_TRUE(p.showsResults());
  // Together with the 1 ms further down this brackets the delay: nothing is sent at 159 ms, and
  // the search goes out at 160 ms.
  clock.advance(159ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(searchRequests(), 0);
  clock.advance(1ms);
  QTRY_VERIFY(!p.results().isEmpty());
  // A lower bound, because this test does not fix how many requests one search may send.
  EXPECT_GE(searchRequests(), 1);
  EXPECT_EQ(p.results().first().title, QStringLiteral("Cairo University"));
  const auto rows = p.findChildren<QWidget*>(QStringLiteral("placeResultsRow"));
  EXPECT_EQ(rows.size(), p.results().size());

  // Back to one letter: the results go and the card hides at once.
  QTest::keyClick(search, Qt::Key_Backspace);
  EXPECT_TRUE(p.results().isEmpty());
  EXPECT_FALSE(p.showsResults());
  EXPECT_FALSE(p.isSearching());
  const int before = searchRequests();
  // Well past the 160 ms delay, so a search left pending after the backspace would show up in the
  // count.
  clock.advance(1s);
  QCoreApplication::processEvents();
  EXPECT_EQ(searchRequests(), before);
}

TEST_F(MapLocationPickerTest, InitialQueryIsSearchedAtOnceAndEnterChoosesTheFirstResult) {
  // The surrounding spaces are trimmed before the query reaches the field and the search.
  MapLocationPickerDialog& p = open(makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.initialQuery = QStringLiteral(" cairo "); }));
  EXPECT_EQ(field("mapSearchField")->text(), QStringLiteral("cairo"));
  QTRY_VERIFY(!p.results().isEmpty());  // no clock advance: no debounce
  QTest::keyClick(field("mapSearchField"), Qt::Key_Return);
  ASSERT_TRUE(p.pickedSearchResult());
  EXPECT_EQ(p.pickedSearchResult()->title, QStringLiteral("Cairo University"));
}

TEST_F(MapLocationPickerTest, ChosenResultMovesThePinAndIsRemembered) {
  MapLocationPickerDialog& p = open();
  QTest::keyClicks(field("mapSearchField"), QStringLiteral("uni"));
  clock.advance(160ms);
  // Waits for the row widgets and not just for results(), because the click needs a row to land
  // on.
  QTRY_VERIFY(!p.findChildren<QWidget*>(QStringLiteral("placeResultsRow")).isEmpty());
  QWidget* row = p.findChildren<QWidget*>(QStringLiteral("placeResultsRow")).first();
  // Read before the click, since choosing a result closes the list the row belongs to.
  const QString title = row->property("placeTitle").toString();
  QTest::mouseClick(row, Qt::LeftButton);
  ASSERT_TRUE(p.pickedSearchResult());
  // A copy, so the comparisons further down still have the chosen place after a tap makes the
  // dialog forget it.
  const MapPlaceResult chosen = *p.pickedSearchResult();
  EXPECT_EQ(chosen.title, title);
  EXPECT_EQ(p.selectedPoint(), (MapLatLng{chosen.latitude, chosen.longitude}));
  EXPECT_DOUBLE_EQ(p.zoom(), 16.5);
  EXPECT_TRUE(near(p.mapView()->center(), p.selectedPoint()));
  // The address is taken from the result itself and not from a lookup of its coordinates.
  EXPECT_EQ(p.addressText(), chosen.fullAddress);
  EXPECT_FALSE(p.showsResults());
  EXPECT_EQ(field("mapSearchField")->text(), chosen.title);
  // The place may be stored some time after the click, so the store is polled.
  QTRY_VERIFY(!RecentRidePlacesStore::loadNow().isEmpty());
  EXPECT_EQ(RecentRidePlacesStore::loadNow().first().title, chosen.title);

  // Dragging afterwards re-resolves but keeps the result's names.
  waitResolved();
  const int before = reverseRequests();
  // No clock advance follows: dropping the pin asks for the address at once, unlike a tap, which
  // waits 200 ms.
  dragPin(QPointF(200, 200));
  EXPECT_FALSE(p.isDraggingPin());
  EXPECT_TRUE(p.isResolvingAddress());
  waitResolved();
  EXPECT_EQ(reverseRequests(), before + 1);
  // Computed from the camera after the drop, so the match also requires that dragging the pin
  // leaves the map where it was.
  const MapLatLng dragged = p.mapView()->screenToLatLng(QPointF(200, 200));
  EXPECT_NEAR(p.selectedPoint().latitude, dragged.latitude, 1e-9);
  EXPECT_NEAR(p.selectedPoint().longitude, dragged.longitude, 1e-9);
  MapLocationResult result = p.currentResult();
  EXPECT_EQ(result.title, chosen.title);
  EXPECT_EQ(result.subtitle, chosen.subtitle);
  EXPECT_EQ(result.category, chosen.category);
  EXPECT_EQ(result.latitude, p.selectedPoint().latitude);
  EXPECT_EQ(result.address, p.addressText());

  // A tap forgets the result.
  p.tapMap(MapLatLng{30.2, 31.1});
  // Taken right after the tap, before any lookup is due: the names are dropped by the tap itself,
  // not by the new address.
  result = p.currentResult();
  EXPECT_EQ(result.title, std::nullopt);
  EXPECT_EQ(result.subtitle, std::nullopt);
  EXPECT_EQ(result.category, std::nullopt);
}

TEST_F(MapLocationPickerTest, OnlyTheLatestAddressAnswerIsShown) {
  MapLocationPickerDialog& p = open();
  waitResolved();
  slowLatitudes = {QStringLiteral("30.3")};
  p.tapMap(MapLatLng{30.3, 31.3});
  // With the 1 ms below this brackets the tap delay at 200 ms. The one request counted so far is
  // the lookup made on opening.
  clock.advance(199ms);
  QCoreApplication::processEvents();
  const int before = reverseRequests();
  EXPECT_EQ(before, 1);
  clock.advance(1ms);
  QTRY_COMPARE(reverseRequests(), 2);  // the slow answer for 30.3 is on its way
  p.tapMap(MapLatLng{30.4, 31.4});
  p.tapMap(MapLatLng{30.5, 31.5});  // quick taps: one request, for the last one
  // The second tap restarts the delay, so 30.4 is never asked for: the count goes from 2 to 3, not
  // 4. These 200 ms also use up part of the 1000 ms that the 30.3 reply is held.
  clock.advance(200ms);
  QTRY_COMPARE(reverseRequests(), 3);
  QTRY_VERIFY(!p.isResolvingAddress());
  EXPECT_TRUE(p.addressText().contains(QStringLiteral("Road 30.5")));
  clock.advance(1000ms);  // the old answer arrives now (the lookup caches it) and is dropped
  // Waiting for the cache entry proves the late answer was really received. Without it the check
  // below could pass simply because nothing had arrived yet.
  QTRY_VERIFY(ReverseGeocoding::isCached(ReverseGeocoding::cacheKey(30.3, 31.3, false)));
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.addressText().contains(QStringLiteral("Road 30.5")));

  // Choosing a result makes a running answer stale too.
  slowLatitudes = {QStringLiteral("30.6")};
  p.tapMap(MapLatLng{30.6, 31.6});
  clock.advance(200ms);
  QTRY_COMPARE(reverseRequests(), 4);
  MapPlaceResult chosen;
  chosen.title = QStringLiteral("Tower");
  chosen.fullAddress = QStringLiteral("Tower، Nile Corniche");
  chosen.latitude = 30.06;
  chosen.longitude = 31.22;
  // Makes no lookup of its own here, yet must still invalidate the one for 30.6, or that street
  // would overwrite the chosen address a second later.
  p.selectSearchResult(chosen);
  clock.advance(1000ms);
  QTRY_VERIFY(ReverseGeocoding::isCached(ReverseGeocoding::cacheKey(30.6, 31.6, false)));
  QCoreApplication::processEvents();
  EXPECT_EQ(p.addressText(), QStringLiteral("Tower، Nile Corniche"));
}

TEST_F(MapLocationPickerTest, FailedLookupShowsTheCoordinatesAndConfirmWithoutAddressReturnsThem) {
  // This latitude never gets an answer, so the dialog is still resolving when the button is
  // clicked.
  silentLatitudes = {QStringLiteral("30.0444")};
  MapLocationPickerDialog& p = open();
  EXPECT_TRUE(p.isResolvingAddress());
  QMetaObject::Connection c;
  // Stays empty unless the signal fires, so the assertion after the click also checks that it was
  // emitted synchronously.
  std::optional<MapLocationResult> confirmed;
  c = QObject::connect(&p, &MapLocationPickerDialog::confirmed, [&](const MapLocationResult& r) { confirmed = r; });
  QTest::mouseClick(confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(confirmed);
  // While the lookup is still open the result is the bare coordinates; after a failed lookup,
  // below, they are wrapped in Arabic words.
  EXPECT_EQ(confirmed->address, QStringLiteral("30.0444, 31.2357"));
  EXPECT_EQ(confirmed->title, std::nullopt);

  failingLatitudes = {QStringLiteral("30.12344")};
  // Chosen for rounding to four decimals: 30.12344 goes down to 30.1234 and 31.00005 goes up to
  // 31.0001.
  p.tapMap(MapLatLng{30.12344, 31.00005});
  clock.advance(200ms);
  QTRY_VERIFY(!p.isResolvingAddress());
  EXPECT_EQ(p.addressText(), QStringLiteral("موقع (30.1234, 31.0001)"));
  // Shown, the coordinates keep their left-to-right order inside the Arabic words.
  EXPECT_EQ(shownAddress(), QStringLiteral("موقع (") + latinRun(QStringLiteral("30.1234, 31.0001")) + QLatin1Char(')'));
  // The result carries plain text, without the latinRun wrapping used on screen.
  EXPECT_EQ(p.currentResult().address, QStringLiteral("موقع (30.1234, 31.0001)"));
}

TEST_F(MapLocationPickerTest, BuildingLabelLeadsTheAddressTheButtonAndTheTitle) {
  struct Case {
    const char* typed;
    bool arabic;
    QString label;
  };
  // The prefix is added to plain ASCII digits alone, after trimming; text that already has letters
  // is kept, and blanks give no label.
  const std::vector<Case> cases{
      {"271", false, QStringLiteral("Bldg 271")},
      {" 271 ", true, QStringLiteral("عمارة 271")},
      {"Apt 5", false, QStringLiteral("Apt 5")},
      {"٢٧١", false, QStringLiteral("٢٧١")},  // Arabic-Indic digits are used as typed
      {"   ", false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(map_picker::buildingLabel(QString::fromUtf8(c.typed), c.arabic), c.label);
  }
  MapLocationPickerDialog& p = open({}, false);
  waitResolved();
  const QString address = p.addressText();
  QTest::keyClicks(field("buildingField"), QStringLiteral("271"));
  // The parts are joined with the Arabic comma even when the dialog is in English, both on screen
  // and in the result.
  EXPECT_EQ(shownAddress(), QStringLiteral("Bldg 271، ") + address);
  EXPECT_EQ(confirmButton()->text(), QStringLiteral("Confirm (Bldg 271)"));
  const MapLocationResult result = p.currentResult();
  EXPECT_EQ(result.address, QStringLiteral("Bldg 271، ") + address);
  // With no search result chosen, the building label becomes the title.
  EXPECT_EQ(result.title, QStringLiteral("Bldg 271"));

  // The prompt appears when label and address are both empty; a label on its own stands without a
  // trailing separator.
  EXPECT_EQ(map_picker::addressLine(QString(), QString(), false), QStringLiteral("Tap map or search above"));
  EXPECT_EQ(map_picker::addressLine(QString(), QString(), true), QStringLiteral("اضغط على الخريطة أو ابحث بالأعلى"));
  EXPECT_EQ(map_picker::addressLine(QStringLiteral("Bldg 1"), QString(), false), QStringLiteral("Bldg 1"));
  EXPECT_EQ(map_picker::confirmButtonText(QString(), true), QStringLiteral("تأكيد هذا الموقع"));
  EXPECT_EQ(map_picker::confirmButtonText(QStringLiteral("عمارة 3"), true), QStringLiteral("تأكيد (عمارة 3)"));
}

TEST_F(MapLocationPickerTest, ResolvedAddressNamesCityAndGovernorateOnlyOnce) {
  struct Case {
    const char* name;
    std::function<void(ResolvedAddress&)> fill;
    QString text;
  };
  // Each part is added only if the text so far does not already contain it: "Tahrir St, Cairo"
  // gains neither the city nor the governorate. Without a line the neighbourhood comes before the
  // street, so "Nile St" is left out of the third case. The display name and the fixed Arabic text
  // are the last resorts.
  const std::vector<Case> cases{
      {"line, city, governorate", [](ResolvedAddress& a) { a.line1 = "Tahrir St"; a.city = "Cairo"; a.governorate = "Giza"; },
       QStringLiteral("Tahrir St، Cairo، Giza")},
      {"city inside the line", [](ResolvedAddress& a) { a.line1 = "Tahrir St, Cairo"; a.city = "Cairo"; a.governorate = "Cairo"; },
       QStringLiteral("Tahrir St, Cairo")},
      {"district when no line", [](ResolvedAddress& a) { a.street = "Nile St"; a.neighbourhood = "Zamalek"; a.city = "Cairo"; },
       QStringLiteral("Zamalek، Cairo")},
      {"street last", [](ResolvedAddress& a) { a.street = "Nile St"; }, QStringLiteral("Nile St")},
      {"display name", [](ResolvedAddress& a) { a.displayName = "Somewhere, Egypt"; }, QStringLiteral("Somewhere, Egypt")},
      {"nothing", [](ResolvedAddress&) {}, QStringLiteral("موقع محدد")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map_picker::composeResolvedAddress(makeWith<ResolvedAddress>(c.fill)), c.text);
  }
  // Halves in the fifth decimal round away from zero, also below zero: -31.00005 gives -31.0001. A
  // value that rounds to zero loses its minus sign, and 29.99999 carries over to 30.0000.
  const std::vector<std::pair<double, QString>> coordinates{
      {30.0444, "30.0444"}, {30.04445, "30.0445"}, {-31.00005, "-31.0001"}, {-0.00001, "0.0000"}, {31, "31.0000"},
      {29.99999, "30.0000"}};
  for (const auto& [value, text] : coordinates) EXPECT_EQ(map_picker::coordinateText(value), text) << value;
}

TEST_F(MapLocationPickerTest, ZoomButtonsStepAndStopAtTheBounds) {
  MapLocationPickerDialog& p = open();
  auto click = [&](const char* name) {
    QTest::mouseClick(p.findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  };
  p.mapView()->move(MapLatLng{30.2, 31.2}, 18.5);  // a gesture: the picker follows the camera's zoom
  EXPECT_DOUBLE_EQ(p.zoom(), 18.5);
  click("zoomInButton");
  // One step is 1.2, so 18.5 would become 19.7; the result stops at the upper bound of 19.
  EXPECT_DOUBLE_EQ(p.zoom(), 19);
  EXPECT_TRUE(near(p.mapView()->center(), p.selectedPoint()));  // zooming also centres the pin
  p.mapView()->move(MapLatLng{30.2, 31.2}, 4.5);
  click("zoomOutButton");
  // From 4.5 a step would go below 4, the lower bound.
  EXPECT_DOUBLE_EQ(p.zoom(), 4);
  click("zoomInButton");
  // Back inside the bounds the full step applies: 4 + 1.2 = 5.2.
  EXPECT_DOUBLE_EQ(p.zoom(), 5.2);
  // Moves the camera far from the pin at an unchanged zoom, so the check afterwards shows that
  // centring leaves the zoom alone.
  p.mapView()->move(MapLatLng{10, 10}, 5.2);
  click("centerOnPinButton");
  EXPECT_TRUE(near(p.mapView()->center(), p.selectedPoint()));
  EXPECT_DOUBLE_EQ(p.zoom(), 5.2);
}

TEST_F(MapLocationPickerTest, DevicePositionMessagesAndFixes) {
  struct Case {
    const char* name;
    bool serviceOn;
    LocationPermission check;
    // Matters only when check is denied; the picker then asks once.
    LocationPermission request;
    QString message;  // empty: none
  };
  // The service check comes before permissions, so the first case fails although access would be
  // granted. In the last case a request would be granted, so its message shows that deniedForever
  // ends the attempt without asking.
  const std::vector<Case> cases{
      {"service off", false, LocationPermission::whileInUse, LocationPermission::whileInUse,
       QStringLiteral("يرجى تفعيل خدمة الموقع GPS أولاً")},
      {"denied twice", true, LocationPermission::denied, LocationPermission::denied,
       QStringLiteral("تم رفض إذن الوصول للموقع")},
      {"denied, then forever", true, LocationPermission::denied, LocationPermission::deniedForever,
       QStringLiteral("إذن الموقع مرفوض، يرجى تفعيله من الإعدادات")},
      {"denied forever at once", true, LocationPermission::deniedForever, LocationPermission::whileInUse,
       QStringLiteral("إذن الموقع مرفوض، يرجى تفعيله من الإعدادات")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A given point suppresses the device request on opening, so the values set below are first
    // read by the click.
    MapLocationPickerDialog& p = open(makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.initialPoint = MapLatLng{30.05, 31.25}; i.initialAddress = QStringLiteral("Home"); }));
    locationOn = c.serviceOn;
    geolocation.check = c.check;
    geolocation.request = c.request;
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("locateButton")), Qt::LeftButton);
    QTRY_VERIFY(!p.isLocating());
    KivoSnackBar* bar = KivoSnackBar::current(&p);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), c.message);
    EXPECT_EQ(p.selectedPoint(), (MapLatLng{30.05, 31.25}));
    bar->dismiss();
  }

  // Granted: the quick pickerFix moves the pin, then the fresh one; the address follows 220 ms later.
  locationOn = true;
  geolocation.check = LocationPermission::whileInUse;
  geolocation.lastKnown = pickerFix(30.2, 31.2);
  geolocation.current = pickerFix(30.21, 31.21);
  MapLocationPickerDialog& p = open(makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.initialPoint = MapLatLng{30.05, 31.25}; i.initialAddress = QStringLiteral("Home"); }));
  // Starts at zoom 12 so the later 16.5 is clearly the work of the fix and not left over from
  // opening.
  p.mapView()->move(p.selectedPoint(), 12);
  p.locateViaGps();
  QTRY_VERIFY(!p.isLocating());
  EXPECT_EQ(p.selectedPoint(), (MapLatLng{30.21, 31.21}));
  EXPECT_DOUBLE_EQ(p.zoom(), 16.5);
  EXPECT_TRUE(near(p.mapView()->center(), MapLatLng{30.21, 31.21}));
  // Two fixes moved the pin, but neither has caused a lookup yet; after the 220 ms just one goes
  // out, for the later point 30.21.
  EXPECT_EQ(reverseRequests(), 0);
  clock.advance(219ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(reverseRequests(), 0);
  clock.advance(1ms);
  QTRY_COMPARE(reverseRequests(), 1);
  EXPECT_EQ(geo.requestsTo("GET", QStringLiteral("/reverse")).first().queryValue("lat"), QStringLiteral("30.21"));

  // A failing fresh pickerFix ends silently with the pin where it was.
  geolocation.lastKnown.reset();
  geolocation.current.reset();
  p.locateViaGps(false);
  QTRY_VERIFY(!p.isLocating());
  EXPECT_EQ(p.selectedPoint(), (MapLatLng{30.21, 31.21}));
  EXPECT_EQ(KivoSnackBar::current(&p), nullptr);
}

TEST_F(MapLocationPickerTest, OneDevicePositionRequestAtATime) {
  MapLocationPickerDialog& p = open(makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.initialPoint = MapLatLng{30.05, 31.25}; i.initialAddress = QStringLiteral("Home"); }));
  // Set after opening; the given point kept serviceChecks at 0 until now.
  holdServiceCheck = true;
  p.locateViaGps();
  // Arrives while the first request is suspended at the gate and must not start another service
  // check.
  p.locateViaGps();
  EXPECT_TRUE(p.isLocating());
  EXPECT_EQ(serviceChecks, 1);
  // Resumes the held request, which then goes on to the permission check exactly once.
  emit gate.opened();
  QTRY_VERIFY(!p.isLocating());
  EXPECT_EQ(geolocation.permissionChecks, 1);
}

// A theme switch restyles the open picker at once: its boxes, controls and texts take the new
// theme one turn of the event loop later and every text reads; the map takes the tiles of the
// theme.
TEST_F(MapLocationPickerTest, ThemeSwitchesRestyleTheOpenPickerAtOnce) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const KivoTheme light = KivoTheme::light(english);
  const KivoTheme dark = KivoTheme::dark(english);
  // The theme is application-wide, so it is set before opening to give the dialog a known starting
  // look.
  applyApplicationTheme(light);
  MapLocationPickerDialog& p = open();
  waitResolved();
  // Gives the building field some text of its own, so there is something to read in it under each
  // theme.
  QTest::keyClicks(field("buildingField"), QStringLiteral("271"));
  QApplication::processEvents();
  const auto part = [&p](const char* name) { return p.findChild<QWidget*>(QString::fromLatin1(name)); };
  using Kind = test::ThemedPart::Kind;
  const std::vector<test::ThemedPart> parts{
      {"title", part("pickerTitle")},
      {"search box", part("searchBox"), Kind::fill},
      {"hint on the map", part("mapHintChip")},
      {"zoom button", part("zoomInButton"), Kind::fill},
      {"address", part("addressLine")},
      {"building field", part("buildingField")},
      {"confirm", part("confirmLocationButton")},
  };
  // The sequence ends on light, which the tile check on the next line relies on.
  test::expectPartsFollowThemeSwitches(&p, parts, {light, dark, light});
  EXPECT_FALSE(p.mapView()->tileLayer()->dark);
  applyApplicationTheme(dark);
  QApplication::processEvents();
  EXPECT_TRUE(p.mapView()->tileLayer()->dark);
}

TEST_F(MapLocationPickerTest, ShowCompletesWithTheConfirmedPlaceOrNone) {
  locationOn = false;
  QWidget window;
  window.resize(1000, 800);
  window.show();
  // This dialog belongs to the sheet in the window, not to the fixture's picker, so shownAddress()
  // and the other helpers cannot be used here.
  auto outcome = test::startTask(MapLocationPickerDialog::show(
      &window, makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.title = QStringLiteral("Destination"); i.initialPoint = MapLatLng{30.07, 31.28}; i.initialAddress = QStringLiteral("Heliopolis"); }),
      services()));
  QTRY_VERIFY(window.findChild<KivoBottomSheet*>() != nullptr);
  auto* sheet = window.findChild<KivoBottomSheet*>();
  QTRY_VERIFY(sheet->isVisible());
  // 85 % of the window's 800 pixels is 680. The width stays at 780 although the window is 1000
  // wide.
  EXPECT_EQ(sheet->contentGeometry().height(), int(800 * 0.85));
  EXPECT_EQ(sheet->contentGeometry().width(), 780);
  QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("confirmLocationButton")), Qt::LeftButton);
  ASSERT_TRUE(outcome->wait());
  // Two levels of optional: the outer one says the task delivered a value, the inner one that a
  // place was confirmed.
  ASSERT_TRUE(outcome->value && *outcome->value);
  EXPECT_EQ((*outcome->value)->address, QStringLiteral("Heliopolis"));
  EXPECT_EQ((*outcome->value)->latitude, 30.07);

  auto closed = test::startTask(MapLocationPickerDialog::show(&window, makeWith<MapLocationPickerInput>([](MapLocationPickerInput& i) { i.title = QStringLiteral("X"); }), services()));
  // The lookup is repeated on each poll, because the sheet may not exist yet or may not be visible
  // yet.
  QTRY_VERIFY(window.findChild<KivoBottomSheet*>() != nullptr && window.findChild<KivoBottomSheet*>()->isVisible());
  QTest::mouseClick(window.findChild<KivoBottomSheet*>()->findChild<QToolButton*>(QStringLiteral("closePickerButton")),
                    Qt::LeftButton);
  ASSERT_TRUE(closed->wait());
  ASSERT_TRUE(closed->value);
  // Closing is a normal completion: the task delivers a value, and that value holds no place.
  EXPECT_FALSE(*closed->value);
}

}  // namespace
}  // namespace kivo

#include "map_location_picker_test.moc"
