/*
 * Covers the two stores of ride places kept in the preferences: the recent places, and the saved
 * shortcuts with the favourites. Places are saved through the stores' asynchronous calls and read
 * back, and some tests read or write the raw preference text to check the stored form or to damage
 * it. Both lists put the newest first, are limited in length and treat places that lie close
 * together as one. The tests expect empty stores at their start.
 */
#include "features/rides/data/recent_ride_places_store.h"
#include "features/rides/data/saved_ride_places_store.h"

#include "support/task_outcome.h"
#include "core/settings/preferences.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// One metre of latitude in degrees on the 6,371 km sphere.
constexpr double kDegreesPerMetre = 1.0 / 111194.92664455873;

// Fills score, distance and source with values that the stores must replace or drop, so a test can
// tell whether they did. Without an address of its own, a place gets one made from its title,
// which keeps differently named places apart.
MapPlaceResult place(QString title, double lat, double lng, QString fullAddress = {}) {
  MapPlaceResult r;
  r.title = title;
  r.subtitle = QStringLiteral("Sadat City");
  r.fullAddress = fullAddress.isEmpty() ? title + QStringLiteral("، Sadat City") : fullAddress;
  r.latitude = lat;
  r.longitude = lng;
  r.category = QStringLiteral("commercial");
  r.score = 97;
  r.distanceMeters = 5;
  r.source = QStringLiteral("local_zone_catalog");
  return r;
}

// Waits for the task and returns its value. A task that doesn't finish or has no value gives a
// default T, which looks like an empty store, so the check on done is what reveals an unfinished
// one.
template <typename T>
T run(QCoro::Task<T> task) {
  auto outcome = test::runToOutcome(std::move(task));
  EXPECT_TRUE(outcome->done);
  return outcome->value.value_or(T{});
}

// Overload for tasks without a result; asBool gives them a value that runToOutcome can hold.
void run(QCoro::Task<> task) { EXPECT_TRUE(test::runToOutcome(test::asBool(std::move(task)))->done); }

QStringList storedTitles(const QList<MapPlaceResult>& list) {
  QStringList out;
  for (const auto& r : list) out.append(r.title);
  return out;
}

QString stored(const char* key) { return Preferences::instance().getString(QString::fromLatin1(key)).value_or("<none>"); }

void store(const char* key, const QString& value) { Preferences::instance().setString(QString::fromLatin1(key), value); }

class RidePlacesStoreTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so each one gets its own temporary home.
  test::TempHome m_home;
};

TEST_F(RidePlacesStoreTest, RecentPlacesGoFirstAndReplaceTheirNearCopies) {
  run(RecentRidePlacesStore::savePlace(place("Mall", 30.36, 30.50)));
  run(RecentRidePlacesStore::savePlace(place("School", 30.37, 30.51)));
  // 50 m from the mall: the same place.
  run(RecentRidePlacesStore::savePlace(place("Mall gate", 30.36 + 50 * kDegreesPerMetre, 30.50)));
  EXPECT_EQ(storedTitles(run(RecentRidePlacesStore::load())), (QStringList{"Mall gate", "School"}));
  // 2 km away but the same address: also the same place.
  run(RecentRidePlacesStore::savePlace(place("Moved school", 30.39, 30.51, QStringLiteral("school، sadat city"))));
  const QList<MapPlaceResult> recent = run(RecentRidePlacesStore::load());
  EXPECT_EQ(storedTitles(recent), (QStringList{"Moved school", "Mall gate"}));
  EXPECT_EQ(recent[0].source, "recent");
  EXPECT_EQ(recent[0].score, 100);
  EXPECT_FALSE(recent[0].distanceMeters);
  EXPECT_EQ(recent[0].category, "commercial");

  const Json json = Json::parse(stored(RecentRidePlacesStore::kPreferenceKey).toStdString());
  ASSERT_TRUE(json.is_array());
  // Neither score nor distance is written; the score of 100 seen above is set again on loading.
  EXPECT_EQ(json[0].dump(), R"({"title":"Moved school","subtitle":"Sadat City","fullAddress":"school، sadat city",)"
                            R"("latitude":30.39,"longitude":30.51,"category":"commercial","source":"recent"})");
}

TEST_F(RidePlacesStoreTest, RecentListKeepsEightAndRefusesInvalidPlaces) {
  // The places are 0.01 degrees, about 1.1 km, apart, so none replaces another and the ninth save
  // pushes out "1".
  for (int i = 1; i <= 9; ++i) run(RecentRidePlacesStore::savePlace(place(QString::number(i), 30 + i * 0.01, 31)));
  EXPECT_EQ(storedTitles(run(RecentRidePlacesStore::load())), (QStringList{"9", "8", "7", "6", "5", "4", "3", "2"}));
  // A latitude of 0 and an address made only of spaces are both refused, so "9" stays first.
  run(RecentRidePlacesStore::savePlace(place("zero", 0, 31)));
  run(RecentRidePlacesStore::savePlace(place("blank", 30.5, 31, "  ")));
  EXPECT_EQ(run(RecentRidePlacesStore::load()).first().title, "9");
}

TEST_F(RidePlacesStoreTest, RecentLoadSortsFromAReference) {
  run(RecentRidePlacesStore::savePlace(place("far", 30.40, 31)));
  run(RecentRidePlacesStore::savePlace(place("near", 30.01, 31)));
  run(RecentRidePlacesStore::savePlace(place("nearest", 30.001, 31)));
  const QList<MapPlaceResult> sorted = run(RecentRidePlacesStore::load(MapPlaceCoordinate{30.0, 31.0}));
  EXPECT_EQ(storedTitles(sorted), (QStringList{"nearest", "near", "far"}));
  ASSERT_TRUE(sorted[0].distanceMeters);
  // 0.001 degrees of latitude is 111.19 m on this sphere.
  EXPECT_NEAR(*sorted[0].distanceMeters, 111.19, 0.01);
}

// Text that is not JSON, or not a list, reads as no places. Within a list, the bare number and the
// entry without coordinates are skipped and "A" survives, while a latitude stored as text gives no
// place.
TEST_F(RidePlacesStoreTest, DamagedRecentListReadsAsEmptyOrSkipsBadEntries) {
  const struct {
    const char* stored;
    QStringList storedTitles;
  } cases[] = {
      {"not json", {}},
      {R"({"title":"x"})", {}},
      {R"([{"title":"A","fullAddress":"A","latitude":30.1,"longitude":31.1}, 5, {"title":"zero","fullAddress":"z"}])",
       {"A"}},
      {R"([{"title":"A","fullAddress":"A","latitude":"30.1","longitude":31.1}])", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    store(RecentRidePlacesStore::kPreferenceKey, QString::fromUtf8(c.stored));
    const QList<MapPlaceResult> loaded = run(RecentRidePlacesStore::load());
    EXPECT_EQ(storedTitles(loaded), c.storedTitles) << c.stored;
    for (const auto& p : loaded) EXPECT_EQ(p.source, "recent");  // written without a source
  }
}

TEST_F(RidePlacesStoreTest, ShortcutsAreStoredInTheirSlots) {
  // Each setter returns the whole set of saved places, not just its own slot, so the last result
  // still holds the home set first.
  SavedRidePlacesData data = run(SavedRidePlacesStore::setHome(place("Home", 30.36, 30.50)));
  ASSERT_TRUE(data.home);
  EXPECT_EQ(data.home->source, "saved_home");
  EXPECT_EQ(data.home->score, 100);
  data = run(SavedRidePlacesStore::setWork(place("Work", 30.37, 30.51)));
  data = run(SavedRidePlacesStore::setClub(place("Club", 30.38, 30.52)));
  data = run(SavedRidePlacesStore::setUniversity(place("Uni", 30.39, 30.53)));
  EXPECT_EQ(data.work->source, "saved_work");
  EXPECT_EQ(data.club->source, "saved_club");
  EXPECT_EQ(data.university->source, "saved_university");
  EXPECT_EQ(data.home->title, "Home");
  EXPECT_TRUE(data.favorites.isEmpty());
  EXPECT_EQ(Json::parse(stored(SavedRidePlacesStore::kClubKey).toStdString())["source"], "saved_club");

  // An invalid place is written, and the slot then loads empty.
  data = run(SavedRidePlacesStore::setHome(place("Nowhere", 0, 30.5)));
  EXPECT_FALSE(data.home);
  // The raw text still holds the place, so it is loading that leaves the slot empty.
  EXPECT_NE(stored(SavedRidePlacesStore::kHomeKey).indexOf("Nowhere"), -1);
  EXPECT_TRUE(data.work);
}

TEST_F(RidePlacesStoreTest, FavouritesKeepTenNewestFirstWithCustomTitles) {
  // Eleven are added and ten kept, so the oldest, "1", is dropped.
  for (int i = 1; i <= 11; ++i) run(SavedRidePlacesStore::addFavorite(place(QString::number(i), 30 + i * 0.01, 31)));
  SavedRidePlacesData data = run(SavedRidePlacesStore::load());
  EXPECT_EQ(storedTitles(data.favorites), (QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));
  EXPECT_EQ(data.favorites[0].source, "saved_favorite");

  // It lies 30 m from "5" and takes its place, so the count stays at ten. The custom title is
  // trimmed and replaces the place's own.
  data = run(SavedRidePlacesStore::addFavorite(place("5 again", 30.05 + 30 * kDegreesPerMetre, 31), QStringLiteral("  Gym  ")));
  EXPECT_EQ(data.favorites.size(), 10);
  EXPECT_EQ(data.favorites[0].title, "Gym");
  // A title of spaces counts as none. This new place is the eleventh, so "2" drops off the end.
  data = run(SavedRidePlacesStore::addFavorite(place("Own title", 31.0, 31), QStringLiteral("   ")));
  EXPECT_EQ(data.favorites[0].title, "Own title");
  data = run(SavedRidePlacesStore::addFavorite(place("zero", 0, 31)));
  EXPECT_EQ(data.favorites[0].title, "Own title");

  // The point is 10 m from "11", which is removed although title and address differ.
  data = run(SavedRidePlacesStore::removeFavorite(place("anything", 30.11 + 10 * kDegreesPerMetre, 31, "x")));
  EXPECT_EQ(storedTitles(data.favorites), (QStringList{"Own title", "Gym", "10", "9", "8", "7", "6", "4", "3"}));
}

TEST_F(RidePlacesStoreTest, DamagedValuesEmptyWhatTheyTouch) {
  run(SavedRidePlacesStore::setHome(place("Home", 30.36, 30.50)));
  run(SavedRidePlacesStore::setWork(place("Work", 30.37, 30.51)));
  run(SavedRidePlacesStore::addFavorite(place("Fav", 30.38, 30.52)));

  // Each shortcut is decoded separately, so a broken work value leaves home and favourites intact.
  store(SavedRidePlacesStore::kWorkKey, "{broken");
  SavedRidePlacesData data = run(SavedRidePlacesStore::load());
  EXPECT_TRUE(data.home);
  EXPECT_FALSE(data.work);
  EXPECT_EQ(data.favorites.size(), 1);

  store(SavedRidePlacesStore::kWorkKey, R"({"title":"W","fullAddress":"W","latitude":"x","longitude":31})");
  EXPECT_FALSE(run(SavedRidePlacesStore::load()).work);
  EXPECT_TRUE(run(SavedRidePlacesStore::load()).home);

  // Valid JSON that is not a list empties only the favourites, unlike the values below, which
  // empty the shortcuts too.
  store(SavedRidePlacesStore::kFavoritesKey, R"({"not":"a list"})");
  data = run(SavedRidePlacesStore::load());
  EXPECT_TRUE(data.home);
  EXPECT_TRUE(data.favorites.isEmpty());

  // A favourites value that does not decode, or holds a bad coordinate, empties everything.
  for (const char* bad : {"[{", R"([{"title":"F","fullAddress":"F","latitude":"30","longitude":31}])"}) {
    store(SavedRidePlacesStore::kFavoritesKey, bad);
    EXPECT_EQ(run(SavedRidePlacesStore::load()), SavedRidePlacesData{}) << bad;
  }
}

TEST_F(RidePlacesStoreTest, FailedWritesAreIgnored) {
  // The flag sits on the shared Preferences instance, so it has to be cleared again before the
  // stores are read and before later tests run.
  Preferences::instance().setWritesFailForTests(true);
  run(RecentRidePlacesStore::savePlace(place("Mall", 30.36, 30.50)));
  // The returned data reflects what was stored, not what was passed in, so the favourite is
  // missing from it.
  const SavedRidePlacesData data = run(SavedRidePlacesStore::addFavorite(place("Fav", 30.38, 30.52)));
  Preferences::instance().setWritesFailForTests(false);
  EXPECT_TRUE(run(RecentRidePlacesStore::load()).isEmpty());
  EXPECT_TRUE(data.favorites.isEmpty());
}

}  // namespace
}  // namespace kivo
