#include "features/rides/presentation/widgets/place_results_card.h"

#include "support/theme_switch_probe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Coordinates are fixed because no test here reads them. Without a distance the place has none at
// all, which the card treats differently from a distance of 0.
MapPlaceResult cardPlace(QString title, std::optional<double> distance = std::nullopt, QString subtitle = {},
                     std::optional<QString> category = std::nullopt) {
  MapPlaceResult p;
  p.title = std::move(title);
  p.subtitle = std::move(subtitle);
  // Reads p.title because title was moved from two lines above and can no longer be relied on to
  // hold the text.
  p.fullAddress = p.title + QStringLiteral("، Cairo");
  p.latitude = 30.05;
  p.longitude = 31.24;
  p.distanceMeters = distance;
  p.category = std::move(category);
  return p;
}

// Lets a test build an Input inside an expression: fill sets the fields that matter and the others
// keep their defaults. T must be default constructible.
template <typename T, typename F>
T make(F fill) {
  T value;
  fill(value);
  return value;
}

QList<MapPlaceResult> places(int n) {
  QList<MapPlaceResult> list;
  // Distances grow by 100 m, so the list is already nearest first: place 0 is at 100 m and place
  // 14 at 1500 m.
  for (int i = 0; i < n; ++i) list.append(cardPlace(QStringLiteral("Place %1").arg(i), 100.0 * (i + 1)));
  return list;
}

// The card draws afresh on each input; the old drawing is deleted later.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Searches the whole tree below the card, so the nesting depth does not matter. The result is null
// when no widget has both this name and type W, and where rows repeat a name it is just one of
// them.
template <typename W = QWidget>
W* child(const QWidget& card, const char* name) {
  return card.findChild<W*>(QString::fromLatin1(name));
}

QString text(const QWidget& card, const char* name) {
  auto* l = child<QLabel>(card, name);
  return l ? l->text() : QStringLiteral("<none>");
}

// The spinner follows loading alone, the bar needs loading without results, and the count needs
// results without loading. The empty line needs a finished search and a query of at least two
// letters.
TEST(PlaceResultsCard, HeaderProgressAndEmptyLineFollowLoadingResultsAndQuery) {
  struct Case {
    const char* name;
    int results;
    bool loading;
    const char* query;
    bool arabic;
    bool spinner;
    bool progressBar;
    QString count;      // "<none>" when absent
    QString emptyLine;  // "<none>" when absent
  };
  const QString none = QStringLiteral("<none>");
  // The query " ab " is quoted as "ab" in the empty line, so the spaces around it are dropped
  // first. A single "a" gives neither a count nor an empty line.
  const std::vector<Case> cases{
      {"loading, nothing yet", 0, true, "ab", false, true, true, none, none},
      {"loading with results: spinner, no bar, no count", 3, true, "ab", false, true, false, none, none},
      {"one letter finds nothing silently", 0, false, "a", false, false, false, none, none},
      {"two letters that find nothing", 0, false, " ab ", false, false, false, none,
       QStringLiteral("No places found for \"ab\". Try another name or pick on map.")},
      {"Arabic empty line", 0, false, "مول", true, false, false, none,
       QStringLiteral("لم يتم العثور على \"مول\". جرب اسم الشارع أو اختر من الخريطة.")},
      {"count in English", 7, false, "ab", false, false, false, QStringLiteral("7"), none},
      {"count in Arabic", 7, false, "ab", true, false, false, QStringLiteral("7 نتيجة"), none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RidePlaceResultsCard::Input input;
    input.results = places(c.results);
    input.isLoading = c.loading;
    // The Arabic case holds UTF-8 text, which a Latin-1 conversion would garble in the expected
    // empty line.
    input.query = QString::fromUtf8(c.query);
    input.isArabic = c.arabic;
    RidePlaceResultsCard card(input);
    EXPECT_EQ(child(card, "placeResultsSpinner") != nullptr, c.spinner);
    EXPECT_EQ(child(card, "placeResultsProgress") != nullptr, c.progressBar);
    EXPECT_EQ(text(card, "placeResultsCount"), c.count);
    EXPECT_EQ(text(card, "placeResultsEmptyText"), c.emptyLine);
    // Rows do not wait for the search to end: the case with 3 results has its 3 rows while still
    // loading.
    EXPECT_EQ(card.findChildren<QWidget*>(QStringLiteral("placeResultsRow")).size(), c.results);
  }
}

// The first argument chooses recent places, the second Arabic. Both are bool, so swapping them
// would still compile and only these texts would show it.
TEST(PlaceResultsCard, TitleNamesTheModeInBothLanguages) {
  EXPECT_EQ(RidePlaceResultsCard::titleText(false, false), QStringLiteral("Map Results • Nearest to Farthest"));
  EXPECT_EQ(RidePlaceResultsCard::titleText(true, false), QStringLiteral("Recent places • Nearest to Farthest"));
  EXPECT_EQ(RidePlaceResultsCard::titleText(false, true), QStringLiteral("نتائج الخريطة • الأقرب للأبعد"));
  EXPECT_EQ(RidePlaceResultsCard::titleText(true, true), QStringLiteral("أماكن استخدمتها مؤخراً • الأقرب للأبعد"));
}

// The badge needs three things at once: map results, the first row and a known distance. When the
// first place has no distance, the badge does not pass on to the second, although that one has
// 5000 m.
TEST(PlaceResultsCard, OnlyTheFirstMapResultWithADistanceIsMarkedNearest) {
  struct Case {
    const char* name;
    bool recent;
    std::optional<double> firstDistance;
    bool badge;
    bool firstChip;
  };
  const std::vector<Case> cases{
      {"map results", false, 1200.0, true, true},
      {"recent places never", true, 1200.0, false, true},
      {"first without distance: no badge, no chip", false, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RidePlaceResultsCard::Input input;
    input.results = {cardPlace(QStringLiteral("First"), c.firstDistance), cardPlace(QStringLiteral("Second"), 5000.0)};
    input.showingRecent = c.recent;
    RidePlaceResultsCard card(input);
    const auto rows = card.findChildren<QWidget*>(QStringLiteral("placeResultsRow"));
    // Stops the test here if rows are missing, since the lines below index rows[0] and rows[1].
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->findChild<QLabel*>(QStringLiteral("placeRowNearest")) != nullptr, c.badge);
    EXPECT_EQ(rows[1]->findChild<QLabel*>(QStringLiteral("placeRowNearest")), nullptr);
    EXPECT_EQ(rows[0]->findChild<QLabel*>(QStringLiteral("placeRowDistance")) != nullptr, c.firstChip);
    ASSERT_NE(rows[1]->findChild<QLabel*>(QStringLiteral("placeRowDistance")), nullptr);
    // Whole kilometres carry no decimals: 5000 m reads "5 km". Below a kilometre the chip stays in
    // metres, as the 250 m place further down shows.
    EXPECT_EQ(rows[1]->findChild<QLabel*>(QStringLiteral("placeRowDistance"))->text(), QStringLiteral("5 km"));
  }
  RidePlaceResultsCard arabic(make<RidePlaceResultsCard::Input>([](RidePlaceResultsCard::Input& i) { i.results = {cardPlace(QStringLiteral("أول"), 250.0)}; i.isArabic = true; }));
  EXPECT_EQ(text(arabic, "placeRowNearest"), QStringLiteral("الأقرب"));
  EXPECT_EQ(text(arabic, "placeRowDistance"), QStringLiteral("250 م"));
}

// Both bounds belong to the nearer colour: 3500 m is still green and 3500.5 m amber, 20000 m is
// still amber and 20000.5 m grey. Green is the same in the dark theme, while grey has a pair for
// each theme.
TEST(PlaceResultsCard, DistanceChipColoursChangeAtTheirBounds) {
  using C = RidePlaceResultsCard::ChipColors;
  // QColor ignores the alpha of a plain RGB number, so these six-digit values are opaque colours.
  const C green{QColor(0x15803D), QColor(0xECFDF5)};
  const C amber{QColor(0xB45309), QColor(0xFFFBEB)};
  const C greyLight{QColor(0x616161), QColor(0xF5F5F5)};
  // White at about 70% and 10% opacity (179/255 and 26/255), so the dark surface shows through
  // both.
  const C greyDark{QColor(255, 255, 255, 179), QColor(255, 255, 255, 26)};
  struct Case {
    double meters;
    bool dark;
    C colors;
  };
  const std::vector<Case> cases{{0, false, green},         {3500, false, green},       {3500.5, false, amber},
                                {20000, false, amber},     {20000.5, false, greyLight}, {25000, true, greyDark},
                                {3500, true, green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meters);
    EXPECT_EQ(RidePlaceResultsCard::distanceChipColors(c.meters, c.dark), c.colors);
  }
}

// A category without an icon of its own falls back to the pin, and so does a place with no
// category.
TEST(PlaceResultsCard, CategoryIconsAndUnknownCategoriesShowThePin) {
  const std::vector<std::pair<std::optional<QString>, PlaceGlyph>> cases{
      {QStringLiteral("education"), PlaceGlyph::school},   {QStringLiteral("medical"), PlaceGlyph::hospital},
      {QStringLiteral("shopping"), PlaceGlyph::shoppingMall}, {QStringLiteral("transit"), PlaceGlyph::transit},
      {QStringLiteral("food"), PlaceGlyph::restaurant},    {QStringLiteral("street"), PlaceGlyph::route},
      {QStringLiteral("area"), PlaceGlyph::city},          {QStringLiteral("cardPlace"), PlaceGlyph::pin},
      {QStringLiteral("commercial"), PlaceGlyph::pin},     {std::nullopt, PlaceGlyph::pin},
  };
  for (const auto& [category, glyph] : cases) {
    SCOPED_TRACE(category.value_or(QStringLiteral("none")).toStdString());
    EXPECT_EQ(RidePlaceResultsCard::iconForCategory(category), glyph);
  }
  // Checks that a drawn row makes the same choice as the static function. The icon widget gives
  // its glyph's name through the "glyph" property.
  RidePlaceResultsCard card(make<RidePlaceResultsCard::Input>([](RidePlaceResultsCard::Input& i) { i.results = {cardPlace(QStringLiteral("Uni"), 10.0, {}, QStringLiteral("education"))}; }));
  EXPECT_EQ(child(card, "placeRowIcon")->property("glyph").toString(), QStringLiteral("school"));
}

TEST(PlaceResultsCard, RowsAndEntriesCallTheirActions) {
  // The callbacks capture these by reference, so they are declared before the cards and outlive
  // them.
  QList<MapPlaceResult> selected;
  int closed = 0, zone = 0, gps = 0, map = 0;
  RidePlaceResultsCard::Input input;
  input.results = {cardPlace(QStringLiteral("Alpha"), 100.0, QStringLiteral("Street 1")), cardPlace(QStringLiteral("Beta"), 200.0)};
  input.onSelect = [&](const MapPlaceResult& p) { selected.append(p); };
  input.onClose = [&] { ++closed; };
  RidePlaceResultsCard plain(input);
  // With no callback set for them, the three entries are left out altogether rather than shown
  // disabled.
  EXPECT_EQ(child(plain, "placeResultsZoneEntry"), nullptr);
  EXPECT_EQ(child(plain, "placeResultsGpsEntry"), nullptr);
  EXPECT_EQ(child(plain, "placeResultsPickOnMap"), nullptr);

  input.onOpenZonePicker = [&] { ++zone; };
  input.onUseCurrentLocation = [&] { ++gps; };
  input.onPickOnMap = [&] { ++map; };
  RidePlaceResultsCard card(input);
  // mouseClick presses the centre of a widget, so the card needs a size and a layout before the
  // clicks.
  card.resize(420, 500);
  card.show();
  const auto rows = card.findChildren<QWidget*>(QStringLiteral("placeResultsRow"));
  ASSERT_EQ(rows.size(), 2);
  // Presses the second row, so a handler that always passed the first place would fail here.
  QTest::mouseClick(rows[1], Qt::LeftButton);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].title, QStringLiteral("Beta"));
  EXPECT_EQ(text(card, "placeRowSubtitle"), QStringLiteral("Street 1"));
  QTest::mouseClick(child(card, "placeResultsZoneEntry"), Qt::LeftButton);
  QTest::mouseClick(child(card, "placeResultsGpsEntry"), Qt::LeftButton);
  QTest::mouseClick(child(card, "placeResultsPickOnMap"), Qt::LeftButton);
  QTest::mouseClick(child<QToolButton>(card, "placeResultsClose"), Qt::LeftButton);
  // One comparison covers all four counters: a press that did nothing, ran twice or reached
  // another entry's callback changes the tuple.
  EXPECT_EQ(std::make_tuple(zone, gps, map, closed), std::make_tuple(1, 1, 1, 1));
  EXPECT_EQ(text(card, "placeResultsZoneTitle"), QStringLiteral("Select by Zone & Landmarks or House No. 📍"));
  EXPECT_EQ(text(card, "placeResultsGpsTitle"), QStringLiteral("Use my current GPS location"));
  EXPECT_EQ(text(card, "placeResultsPickOnMapText"), QStringLiteral("Pick location on map"));
}

// One row must give a list lower than the 230 limit, and 15 rows must stop exactly at it and
// scroll. The lower bound of 20 catches a list that has collapsed to almost nothing.
TEST(PlaceResultsCard, ListTakesWhatItNeedsUpToTheMaximumHeight) {
  RidePlaceResultsCard::Input input;
  input.results = places(1);
  input.maxListHeight = 230;
  RidePlaceResultsCard one(input);
  const int oneRow = child<QScrollArea>(one, "placeResultsList")->height();
  EXPECT_GT(oneRow, 20);
  EXPECT_LT(oneRow, 230);
  input.results = places(15);
  RidePlaceResultsCard many(input);
  EXPECT_EQ(child<QScrollArea>(many, "placeResultsList")->height(), 230);
  // A new input draws afresh: the rows follow it.
  many.setInput(make<RidePlaceResultsCard::Input>([](RidePlaceResultsCard::Input& i) { i.results = places(2); }));
  // The 15 old rows may still be found under the card until their deferred deletion runs, which
  // would spoil the count of 2.
  settle();
  EXPECT_EQ(many.findChildren<QWidget*>(QStringLiteral("placeResultsRow")).size(), 2);
}

// A theme switch reaches the shown card at once: one turn of the event loop after each switch its
// surfaces and texts show the new theme and every text on them reads; the distance chips keep the
// colours of their distance (the far one its grey of each theme) and the "Nearest" badge its
// design's white on green.
TEST(PlaceResultsCard, ThemeSwitchesRestyleTheShownCardAtOnce) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const KivoTheme light = KivoTheme::light(english);
  const KivoTheme dark = KivoTheme::dark(english);
  // Set before the card is built, so it starts from a known theme whatever an earlier test left
  // behind.
  applyApplicationTheme(light);
  RidePlaceResultsCard::Input input;
  // One place for each chip colour: 650 m is green, 7400 m amber and 24500 m grey.
  input.results = {cardPlace(QStringLiteral("Tahrir Square"), 650.0, QStringLiteral("Downtown, Cairo")),
                   cardPlace(QStringLiteral("Cairo University"), 7400.0, QStringLiteral("Giza")),
                   cardPlace(QStringLiteral("Festival City"), 24500.0, QStringLiteral("New Cairo"))};
  // The empty callbacks are never called; setting them makes the three entries appear, so their
  // texts can be checked too.
  input.onOpenZonePicker = [] {};
  input.onUseCurrentLocation = [] {};
  input.onPickOnMap = [] {};
  input.maxListHeight = 400;
  RidePlaceResultsCard card(input);
  card.resize(460, card.sizeHint().height());
  card.show();
  QApplication::processEvents();
  const auto rows = card.findChildren<QWidget*>(QStringLiteral("placeResultsRow"));
  ASSERT_EQ(rows.size(), 3);
  // Searches inside one row, because the rows share their object names and a search from the card
  // could not tell them apart.
  const auto in = [](const QWidget* row, const char* name) { return row->findChild<QWidget*>(QString::fromLatin1(name)); };
  using Kind = test::ThemedPart::Kind;
  // These are plain pointers taken before the switches, so the card has to restyle its widgets in
  // place; replacing them would leave the list dangling. The green and amber chips are marked as
  // fixed, while the far chip is not, since its grey changes with the theme.
  const std::vector<test::ThemedPart> parts{
      {"card", child(card, "placeResultsRows"), Kind::fill},
      {"title", child(card, "placeResultsTitle")},
      {"count", child(card, "placeResultsCount")},
      {"zone entry", child(card, "placeResultsZoneTitle")},
      {"zone entry's line", child(card, "placeResultsZoneLine")},
      {"current position entry", child(card, "placeResultsGpsTitle")},
      {"place", in(rows[1], "placeRowTitle")},
      {"place's line", in(rows[1], "placeRowSubtitle")},
      {"near distance", in(rows[0], "placeRowDistance"), Kind::fixedText},
      {"middle distance", in(rows[1], "placeRowDistance"), Kind::fixedText},
      {"far distance", in(rows[2], "placeRowDistance")},
      {"nearest badge", in(rows[0], "placeRowNearest"), Kind::designPair},
      {"pick on map", child(card, "placeResultsPickOnMapText")},
  };
  // Going back to light also tests the switch from dark, and leaves the card in the theme the
  // white check below expects.
  test::expectPartsFollowThemeSwitches(&card, parts, {light, dark, light});
  // The card itself is white in the light theme and the theme's surface in the dark one.
  const auto cardColour = [&card] {
    const QImage picture = card.grab().toImage();
    return test::seenIn(picture, &card, child(card, "placeResultsRows")).background;
  };
  EXPECT_EQ(cardColour(), QColor(Qt::white));
  applyApplicationTheme(dark);
  // Gives the switch its one turn of the event loop before the card is painted again for the
  // comparison.
  QApplication::processEvents();
  EXPECT_EQ(cardColour(), dark.scheme.surface);
}

}  // namespace
}  // namespace kivo
