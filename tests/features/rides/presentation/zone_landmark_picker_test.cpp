/*
 * Drives the zone picker sheet as a rider would, finding widgets by object name, clicking them and
 * typing, then checking what the sheet displays and what it hands back. The fixture builds a sheet
 * directly, with its own districts or the catalogue's, and gathers handed-back places in one list.
 * Control usually runs from the district list into an open district, then to its landmarks or its
 * house numbers, so a test must click a district row before it touches either tab. Rows get
 * rebuilt on the way, which is why widgets are looked up again after a step. The last test goes
 * through the static show() instead and reads the outcome from its task.
 */
#include "features/rides/presentation/widgets/zone_landmark_picker.h"

#include "core/widgets/kivo_snack_bar.h"
#include "features/rides/data/egypt_zones_catalog.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/presentation/widgets/place_results_card_icons.h"
#include "support/qtry.h"
#include "support/task_outcome.h"
#include "support/theme_switch_probe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The name doubles as the id, so districts in one list need distinct names. The short name is the
// first 6 characters, so "المنطقة الأولى" becomes "المنطق", and a text that uses the wrong one of
// the two fails its check. Zero buildings also turns off hasNumberedBuildings.
CityDistrict numbered(QString name, int buildings, QList<DistrictLandmark> landmarks = {}) {
  CityDistrict d;
  d.id = name;
  d.name = name;
  d.shortName = name.left(6);
  d.city = QStringLiteral("مدينة السادات");
  d.governorate = QStringLiteral("المنوفية");
  d.latitude = 30.36;
  d.longitude = 30.51;
  d.landmarks = std::move(landmarks);
  d.buildingCount = buildings;
  d.hasNumberedBuildings = buildings > 0;
  return d;
}

// The position is 0.01 degrees away from the one numbered() gives, so a zone result that wrongly
// took a landmark's latitude would show 30.37 instead of 30.36.
DistrictLandmark landmark(QString name, QString category, QStringList aliases = {}) {
  DistrictLandmark l;
  l.name = std::move(name);
  l.category = std::move(category);
  l.latitude = 30.37;
  l.longitude = 30.52;
  l.aliases = std::move(aliases);
  return l;
}

// Owns the sheet under test and records its results. The callback captures the fixture, so the
// sheet must not outlive it.
class ZonePickerTest : public ::testing::Test {
protected:
  // Replaces the previous sheet, so references and widget pointers from an earlier open() dangle
  // after this call. Leaving districts unset makes the sheet take them from the catalogue for the
  // city.
  ZoneLandmarkPickerSheet& open(std::optional<QString> city = std::nullopt, bool arabic = false,
                                std::optional<QList<CityDistrict>> districts = std::nullopt) {
    chosen.clear();
    sheet = std::make_unique<ZoneLandmarkPickerSheet>(
        arabic, QStringLiteral("pickup"), city, std::nullopt,
        [this](const MapPlaceResult& place) { chosen.append(place); }, nullptr, districts);
    sheet->resize(800, 900);
    // The class has its own static show(), which hides the inherited one, so the call must name
    // QWidget. The sheet has to be shown because tests read isVisible() and send mouse clicks.
    sheet->QWidget::show();
    return *sheet;
  }
  // A widget queued with deleteLater() stays a child of its parent until the deferred delete is
  // delivered. Without this step, lookups could still count rows that a rebuild has replaced.
  void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Tests compare the returned order with the expected order of rows, so the order matters as well
  // as the count. The pointers hold only until the sheet rebuilds those rows.
  QList<QWidget*> all(const char* name) {
    settle();
    return sheet->findChildren<QWidget*>(QString::fromLatin1(name));
  }
  // Gives null when no child has that name or when it is not a W. Some tests rely on the null to
  // show that a part is absent.
  template <typename W = QWidget>
  W* one(const char* name) {
    settle();
    return sheet->findChild<W*>(QString::fromLatin1(name));
  }
  QString text(const char* name) {
    auto* l = one<QLabel>(name);
    return l ? l->text() : QStringLiteral("<none>");
  }
  // The assertion on null leaves only this helper, not the calling test, which carries on after
  // the recorded failure.
  void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    settle();
  }
  // Compares the property as a string, so an integer building of 142 is found with "142". No match
  // gives null, which click() then reports as a failure.
  QWidget* rowNamed(const char* rowName, const QString& property, const QString& value) {
    for (QWidget* w : all(rowName)) {
      if (w->property(property.toLatin1()).toString() == value) return w;
    }
    return nullptr;
  }
  QLineEdit* houseField() { return one<QLineEdit>("houseNumberField"); }

  std::unique_ptr<ZoneLandmarkPickerSheet> sheet;
  // Places in the order they were handed back. The directly built sheet stays usable after a
  // choice, so one test can collect several.
  QList<MapPlaceResult> chosen;
};

// A missing city and one made only of spaces must give the same default, both in the label and in
// the districts fetched from the catalogue.
TEST_F(ZonePickerTest, WithoutACityItListsSadatCity) {
  for (const auto& city : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
    ZoneLandmarkPickerSheet& s = open(city);
    EXPECT_EQ(s.cityLabel(), QStringLiteral("مدينة السادات"));
    EXPECT_EQ(text("sheetTitle"), QStringLiteral("Set pickup by Zone & Street"));
    // The Arabic city name leads the English line, isolated in its own direction.
    EXPECT_EQ(text("sheetSubtitle"), dataRun(QStringLiteral("مدينة السادات")) + QStringLiteral(" • Select Zone, then landmark or house number"));
    EXPECT_EQ(s.allDistricts(), EgyptZonesCatalog::getDistrictsForCity(QString(), QString()));
    EXPECT_EQ(all("districtRow").size(), s.allDistricts().size());
  }
  open(QStringLiteral("المنصورة"), true);
  EXPECT_EQ(text("sheetTitle"), QStringLiteral("تحديد pickup بالمنطقة والشارع"));
  EXPECT_EQ(text("sheetSubtitle"), dataRun(QStringLiteral("المنصورة")) + QStringLiteral(" • اختر المنطقة، ثم اختر المعلم أو رقم البيت"));
  // And a Latin city name the Arabic one.
  open(QStringLiteral("Cairo"), true);
  EXPECT_EQ(text("sheetSubtitle"), dataRun(QStringLiteral("Cairo")) + QStringLiteral(" • اختر المنطقة، ثم اختر المعلم أو رقم البيت"));
}

// Typing rebuilds the district list, so the rows are fetched again for each query and compared by
// name and order.
TEST_F(ZonePickerTest, SearchFiltersDistrictsByNameAliasOrLandmark) {
  const QList<CityDistrict> districts{
      numbered(QStringLiteral("المنطقة الأولى"), 500, {landmark(QStringLiteral("مستشفى السلام"), "hospital", {"Salam"})}),
      numbered(QStringLiteral("الحي المتميز"), 0),
  };
  struct Case {
    const char* query;
    QStringList names;
  };
  // "الاولى" has a bare alef where the name has one with a hamza, and "مستشفي" ends in ي where the
  // landmark ends in ى. Both still find the first district.
  const std::vector<Case> cases{
      {"", {QStringLiteral("المنطقة الأولى"), QStringLiteral("الحي المتميز")}},
      {"الاولى", {QStringLiteral("المنطقة الأولى")}},  // compared in normalised form
      {"مستشفي", {QStringLiteral("المنطقة الأولى")}},   // a landmark's name
      {"Salam", {}},                                     // landmark aliases do not count here
      {"zzz", {}},
  };
  ZoneLandmarkPickerSheet& s = open(std::nullopt, false, districts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    one<QLineEdit>("zoneSearchField")->setText(QString::fromUtf8(c.query));
    QStringList names;
    for (QWidget* row : all("districtRow")) names.append(row->property("districtName").toString());
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(text("noZonesText"), c.names.isEmpty() ? QStringLiteral("No matching zones found") : QStringLiteral("<none>"));
    // The clear button is dereferenced even for the empty query, so it must be hidden then, not
    // removed.
    EXPECT_EQ(one("clearZoneSearchButton")->isVisible(), !s.searchQuery().isEmpty());
  }
  // The last case, "zzz", has left the list empty, so two rows here prove that clearing the text
  // also runs the filter again.
  click(one("clearZoneSearchButton"));
  EXPECT_EQ(s.searchQuery(), QString());
  EXPECT_EQ(all("districtRow").size(), 2);
}

// The line under the name takes at most three landmarks, while the chip counts all of them: four
// landmarks give "L1 • L2 • L3" and a count of 4. With no landmarks the line falls back to the
// city. A count of zero buildings drops its chip, but zero landmarks still shows one.
TEST_F(ZonePickerTest, DistrictRowsShowLandmarksOrCityAndTheirCounts) {
  const QList<CityDistrict> districts{
      numbered(QStringLiteral("أ"), 500,
               {landmark("L1", "mall"), landmark("L2", "bank"), landmark("L3", "club"), landmark("L4", "school")}),
      numbered(QStringLiteral("ب"), 0),
  };
  open(std::nullopt, true, districts);
  const auto rows = all("districtRow");
  ASSERT_EQ(rows.size(), 2);
  // Looks inside a single row, since the same object names repeat in each row.
  auto label = [](QWidget* row, const char* name) {
    auto* l = row->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
  };
  EXPECT_EQ(label(rows[0], "districtLine"), QStringLiteral("L1 • L2 • L3"));
  EXPECT_EQ(label(rows[0], "buildingsChip"), QStringLiteral("500 عمارة"));
  EXPECT_EQ(label(rows[0], "landmarksChip"), QStringLiteral("4 معالم"));
  EXPECT_EQ(label(rows[1], "districtLine"), QStringLiteral("مدينة السادات"));
  EXPECT_EQ(label(rows[1], "buildingsChip"), QStringLiteral("<none>"));
  EXPECT_EQ(label(rows[1], "landmarksChip"), QStringLiteral("0 معالم"));
}

TEST_F(ZonePickerTest, FilterChipsSelectAndOnlyTopMallsChangesTheList) {
  ZoneLandmarkPickerSheet& s = open();
  // Baseline taken before any filter is clicked; the residential, industrial and all chips must
  // each leave this count unchanged.
  const int districts = int(all("districtRow").size());
  one<QLineEdit>("zoneSearchField")->setText(QStringLiteral("zzz-nothing"));
  for (const char* key : {"residential", "industrial", "all"}) {
    SCOPED_TRACE(key);
    one<QLineEdit>("zoneSearchField")->clear();
    click(one<QPushButton>((std::string("filterChip_") + key).c_str()));
    EXPECT_EQ(s.filterKey(), QString::fromLatin1(key));
    EXPECT_TRUE(one(((std::string("filterChip_") + key).c_str()))->property("selected").toBool());
    EXPECT_EQ(all("districtRow").size(), districts);
  }
  // This text matches no district, so any mall rows that appear prove the mall list ignores the
  // search.
  one<QLineEdit>("zoneSearchField")->setText(QStringLiteral("zzz-nothing"));
  click(one<QPushButton>("filterChip_top_malls"));
  const auto malls = ZoneLandmarkPickerSheet::topMalls(s.allDistricts());
  // Guards the comparison below, which two empty lists would also satisfy.
  EXPECT_GT(malls.size(), 3);
  EXPECT_EQ(all("mallRow").size(), malls.size());  // the search text does not narrow it
  EXPECT_TRUE(all("districtRow").isEmpty());
  click(all("mallRow").first());
  ASSERT_EQ(chosen.size(), 1);
  // Row order must follow topMalls(), whose pairs hold the district first and the landmark second.
  // Clicking the first row must therefore return pair 0, with the category set to "commercial"
  // whatever the landmark's own category is.
  EXPECT_EQ(chosen[0].title, malls[0].second.name);
  EXPECT_EQ(chosen[0].category, QStringLiteral("commercial"));
  EXPECT_EQ(chosen[0].subtitle, malls[0].first.name + QStringLiteral("، ") + malls[0].first.city);
  EXPECT_EQ(chosen[0].score, 100);
  EXPECT_EQ(chosen[0].source, QStringLiteral("local_zone_catalog"));
  EXPECT_EQ(chosen[0].distanceMeters, std::nullopt);
}

// A landmark qualifies by its category or by its name. "A" and "B" pass on category, while "سنتر
// النور" and "مول العرب" pass on the name despite being "service" and "other". "C" is left out
// because "Mall" with a capital does not match, and input order is kept.
TEST_F(ZonePickerTest, TopMallsTakeMallsMarketsAndNamedCentres) {
  const QList<CityDistrict> districts{numbered(
      "d", 0, {landmark("A", "mall"), landmark("B", "market"), landmark("C", "Mall"), landmark(QStringLiteral("سنتر النور"), "service"),
               landmark(QStringLiteral("مول العرب"), "other"), landmark("E", "bank")})};
  QStringList names;
  for (const auto& [d, l] : ZoneLandmarkPickerSheet::topMalls(districts)) names.append(l.name);
  EXPECT_EQ(names, (QStringList{"A", "B", QStringLiteral("سنتر النور"), QStringLiteral("مول العرب")}));
}

TEST_F(ZonePickerTest, LandmarkCategoriesGiveIconsAndColours) {
  // An arbitrary colour that no category uses, so getting it back for "service" shows that the
  // caller's colour was passed through.
  const QColor primary(0x12, 0x34, 0x56);
  struct Case {
    const char* category;
    PlaceGlyph glyph;
    QColor color;
  };
  // Mixed case such as "MALL" and "University" must match here, unlike in topMalls(). The
  // six-digit values give opaque colours, because QColor ignores the alpha byte of a plain RGB
  // number.
  const std::vector<Case> cases{
      {"MALL", PlaceGlyph::shoppingBag, QColor(0xF57C00)},    {"commercial", PlaceGlyph::shoppingBag, QColor(0xF57C00)},
      {"medical", PlaceGlyph::hospital, QColor(0xD32F2F)},    {"University", PlaceGlyph::school, QColor(0x3949AB)},
      {"club", PlaceGlyph::football, QColor(0x388E3C)},       {"government", PlaceGlyph::publicBuilding, QColor(0x37474F)},
      {"bank", PlaceGlyph::wallet, QColor(0x00796B)},         {"service", PlaceGlyph::pin, primary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(ZoneLandmarkPickerSheet::iconForCategory(c.category), c.glyph);
    EXPECT_EQ(ZoneLandmarkPickerSheet::colorForCategory(c.category, primary), c.color);
  }
}

// Follows one open district through both kinds of result. A landmark gives its own name with score
// 100, and the zone gives the district's name with score 95 and the category "neighbourhood".
TEST_F(ZonePickerTest, OpenDistrictHandsBackZoneAndLandmarks) {
  const CityDistrict d = numbered(QStringLiteral("المنطقة الأولى"), 500,
                                  {landmark(QStringLiteral("مول أ"), "mall", {QStringLiteral("Alpha")}),
                                   landmark(QStringLiteral("بنك ب"), "bank")});
  ZoneLandmarkPickerSheet& s = open(std::nullopt, false, QList<CityDistrict>{d});
  click(all("districtRow").first());
  ASSERT_TRUE(s.openDistrict());
  EXPECT_EQ(text("openDistrictName"), d.name);
  EXPECT_EQ(text("openDistrictLine"), d.city + QStringLiteral(" • ") + d.governorate);
  EXPECT_EQ(all("landmarkRow").size(), 2);
  one<QLineEdit>("zoneSearchField")->setText(QStringLiteral("alpha"));  // aliases count inside a district
  ASSERT_EQ(all("landmarkRow").size(), 1);
  click(all("landmarkRow").first());
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0].title, QStringLiteral("مول أ"));
  EXPECT_EQ(chosen[0].subtitle, d.name + QStringLiteral("، ") + d.city);
  EXPECT_EQ(chosen[0].fullAddress,
            QStringLiteral("مول أ، ") + d.name + QStringLiteral("، ") + d.city + QStringLiteral("، ") + d.governorate);
  EXPECT_EQ(chosen[0].category, QStringLiteral("mall"));
  EXPECT_EQ(chosen[0].score, 100);

  // The search text is still "alpha" at this point, and it must not affect the zone's own button.
  click(one("pickZoneButton"));
  ASSERT_EQ(chosen.size(), 2);
  EXPECT_EQ(chosen[1].title, d.name);
  EXPECT_EQ(chosen[1].subtitle, d.city + QStringLiteral("، ") + d.governorate);
  EXPECT_EQ(chosen[1].fullAddress, d.fullAddress());
  EXPECT_EQ(chosen[1].category, QStringLiteral("neighbourhood"));
  EXPECT_EQ(chosen[1].score, 95);
  EXPECT_EQ(chosen[1].latitude, d.latitude);

  one<QLineEdit>("zoneSearchField")->setText(QStringLiteral("nothing here"));
  // The message uses the short name, here "المنطق", not the full one.
  EXPECT_EQ(text("noLandmarksText"), QStringLiteral("No matching landmarks inside ") + d.shortName);
  // This button is offered with the empty landmark result and leads to the house number tab, whose
  // index is 1.
  click(one("useHouseNumberInstead"));
  EXPECT_EQ(s.activeTab(), 1);
  EXPECT_TRUE(one("houseNumberSegment")->property("active").toBool());
  click(one("backToZonesButton"));
  EXPECT_FALSE(s.openDistrict());
  EXPECT_EQ(s.searchQuery(), QStringLiteral("nothing here"));  // the query stays
}

TEST_F(ZonePickerTest, RangeChipsAndBuildingGridFollowTheBuildingCount) {
  struct Case {
    int buildings;
    int rangeChips;
    int gridChips;
    QString hint;
  };
  // A range spans 50 buildings. 500 buildings give 10 range chips and a grid of the first 50; 30
  // fit in a single range, so there are no range chips and the grid holds 30. With none, the chips
  // and the selection line are absent and only the field remains, with a different hint.
  const std::vector<Case> cases{
      {500, 10, 50, QStringLiteral("e.g. Bldg 271 or House 45")},
      {30, 0, 30, QStringLiteral("e.g. Bldg 271 or House 45")},
      {0, 0, 0, QStringLiteral("e.g. Bldg 25 or House 12")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buildings);
    open(std::nullopt, false, QList<CityDistrict>{numbered("Zone", c.buildings)});
    click(all("districtRow").first());
    click(one("houseNumberSegment"));
    EXPECT_EQ(all("rangeChip").size(), c.rangeChips);
    EXPECT_EQ(all("buildingChip").size(), c.gridChips);
    EXPECT_EQ(one("selectBuildingLine") != nullptr, c.buildings > 0);
    EXPECT_EQ(houseField()->placeholderText(), c.hint);
  }
  open(std::nullopt, true, QList<CityDistrict>{numbered("Zone", 500)});
  click(all("districtRow").first());
  click(one("houseNumberSegment"));
  // The last of the ten ranges starts at 451, one past 9 times 50, and ends at the building count.
  EXPECT_EQ(qobject_cast<QPushButton*>(all("rangeChip").last())->text(), QStringLiteral("عمارات 451 - 500"));
  EXPECT_EQ(text("summaryRange"), QStringLiteral("من عمارة 1 حتى عمارة 500"));
}

TEST_F(ZonePickerTest, TypedNumbersSelectBuildingsAndMoveTheRange) {
  ZoneLandmarkPickerSheet& s = open(std::nullopt, false, QList<CityDistrict>{numbered("Zone", 500)});
  click(all("districtRow").first());
  click(one("houseNumberSegment"));
  struct Case {
    const char* typed;
    std::optional<int> selected;
    int rangeStart;
  };
  // The cases share one sheet, so their order matters. 137 lies in 101 to 150 and moves the range
  // start to 101. 999 is beyond the 500 buildings: it is still recorded as selected, but the range
  // stays at the 101 left by the case before. 50 is the last number of the first range, so the
  // start returns to 1, and 0 is selected without moving it.
  const std::vector<Case> cases{
      {"عمارة 137", 137, 101}, {"999", 999, 101}, {"50", 50, 1}, {"بيت", std::nullopt, 1},
      {"٢٧١", std::nullopt, 1},  // Arabic-Indic digits select nothing
      {"0", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    houseField()->setText(QString::fromUtf8(c.typed));
    settle();
    EXPECT_EQ(s.selectedBuilding(), c.selected);
    EXPECT_EQ(s.rangeStart(), c.rangeStart);
  }
  // Brings the grid back to 101 to 150, which the click on building 142 below needs, as only the
  // current range has chips.
  houseField()->setText(QStringLiteral("عمارة 137"));
  // Reads the selection from the chips themselves, so it also catches a second chip left marked by
  // mistake.
  const auto marked = [&] {
    QList<int> out;
    for (QWidget* chip : all("buildingChip")) {
      if (chip->property("selected").toBool()) out.append(chip->property("building").toInt());
    }
    return out;
  };
  EXPECT_EQ(marked(), QList<int>{137});
  EXPECT_EQ(text("houseNumberCheck"), QStringLiteral("✓ 137"));
  click(rowNamed("buildingChip", "building", "142"));
  EXPECT_EQ(houseField()->text(), QStringLiteral("عمارة 142"));
  EXPECT_EQ(marked(), QList<int>{142});
  // Choosing a range must refill the grid, so its first chip becomes 451.
  click(rowNamed("rangeChip", "rangeStart", "451"));
  EXPECT_EQ(s.rangeStart(), 451);
  EXPECT_EQ(all("buildingChip").first()->property("building").toInt(), 451);
}

TEST_F(ZonePickerTest, PrefixChipsRewriteTheNumberAndConfirmBuildsTheResult) {
  const CityDistrict d = numbered(QStringLiteral("المنطقة الأولى"), 500);
  ZoneLandmarkPickerSheet& s = open(std::nullopt, false, QList<CityDistrict>{d});
  click(all("districtRow").first());
  click(one("houseNumberSegment"));
  auto prefix = [&](const QString& word) { click(rowNamed("prefixChip", "prefix", word)); };
  houseField()->setText(QStringLiteral("بيت 12"));
  // Changing the prefix replaces the word and keeps the number, so "بيت 12" becomes "عمارة 12".
  prefix(QStringLiteral("عمارة"));
  EXPECT_EQ(houseField()->text(), QStringLiteral("عمارة 12"));
  houseField()->setText(QStringLiteral("٢٧١"));
  prefix(QStringLiteral("قطعة"));
  // Arabic-Indic digits are not taken as a number, so nothing is carried over and only the new
  // prefix with its trailing space remains.
  EXPECT_EQ(houseField()->text(), QStringLiteral("قطعة "));
  houseField()->clear();
  prefix(QStringLiteral("فيلا"));
  EXPECT_EQ(houseField()->text(), QStringLiteral("فيلا "));
  EXPECT_EQ(s.numberPrefix(), QStringLiteral("فيلا "));
  // The button shows the field's text without the trailing space.
  EXPECT_EQ(one<QPushButton>("confirmHouseNumber")->text(), QStringLiteral("Confirm (فيلا) for Ride 📍"));
  one<QLineEdit>("detailsField")->setText(QStringLiteral("  near the bakery "));
  click(one("confirmHouseNumberBar"));
  ASSERT_EQ(chosen.size(), 1);
  // A prefix alone counts as input, so confirming succeeds. Both texts lose their outer spaces
  // before the place is built.
  EXPECT_EQ(chosen[0], EgyptZonesCatalog::buildHouseNumberResult(d, QStringLiteral("near the bakery"), QStringLiteral("فيلا")));
  EXPECT_EQ(chosen[0].source, QStringLiteral("custom_house_number"));
  // A chosen building uses the prefix in force.
  click(rowNamed("buildingChip", "building", "7"));
  EXPECT_EQ(houseField()->text(), QStringLiteral("فيلا 7"));
}

// Spaces alone count as no number, and the button keeps its general wording. A district without
// numbered buildings still offers the field.
TEST_F(ZonePickerTest, ConfirmWithoutANumberShowsTheRedMessageAndHandsNothingBack) {
  ZoneLandmarkPickerSheet& s = open(std::nullopt, true, QList<CityDistrict>{numbered("Zone", 0)});
  click(all("districtRow").first());
  click(one("houseNumberSegment"));
  houseField()->setText(QStringLiteral("   "));
  EXPECT_EQ(one<QPushButton>("confirmHouseNumber")->text(), QStringLiteral("تأكيد هذا العنوان في المشوار 📍"));
  // The button must stay enabled, since a disabled one would swallow the click and the rider would
  // never see the message.
  EXPECT_TRUE(one<QPushButton>("confirmHouseNumber")->isEnabled());
  click(one("confirmHouseNumber"));
  EXPECT_TRUE(chosen.isEmpty());
  KivoSnackBar* bar = KivoSnackBar::current(&s);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), QStringLiteral("يرجى اختيار أو كتابة رقم العمارة أولاً"));
  EXPECT_EQ(bar->backgroundColor(), QColor(0xD32F2F));
}

// Building 301 starts its own range, so the first district leaves both a selection and a range
// start of 301 behind. The second must open on the landmarks tab with neither, while the free-text
// details carry over.
TEST_F(ZonePickerTest, OpeningAnotherDistrictResetsTheNumberButKeepsTheDetails) {
  ZoneLandmarkPickerSheet& s = open(std::nullopt, false, QList<CityDistrict>{numbered("One", 500), numbered("Two", 500)});
  click(rowNamed("districtRow", "districtName", "One"));
  click(one("houseNumberSegment"));
  houseField()->setText(QStringLiteral("عمارة 301"));
  one<QLineEdit>("detailsField")->setText(QStringLiteral("gate 2"));
  click(one("backToZonesButton"));
  click(rowNamed("districtRow", "districtName", "Two"));
  EXPECT_EQ(s.activeTab(), 0);
  EXPECT_EQ(s.selectedBuilding(), std::nullopt);
  EXPECT_EQ(s.rangeStart(), 1);
  // The field can be found even though the landmarks tab is active.
  EXPECT_EQ(houseField()->text(), QString());
  EXPECT_EQ(one<QLineEdit>("detailsField")->text(), QStringLiteral("gate 2"));
}

// A theme switch restyles the open sheet at once, in Arabic, on the district list and on a
// district's house numbers: its surfaces, chips and texts take the new theme one turn of the event
// loop later and every text reads; the blue building chips keep the design's white on blue.
TEST_F(ZonePickerTest, ThemeSwitchesRestyleTheOpenSheetAtOnce) {
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  const KivoTheme light = KivoTheme::light(arabic);
  const KivoTheme dark = KivoTheme::dark(arabic);
  // Applied before the sheet is built, so that it starts in the first theme of the sequence
  // checked below.
  applyApplicationTheme(light);
  const QList<CityDistrict> districts{
      numbered(QStringLiteral("المنطقة الأولى"), 120, {landmark(QStringLiteral("مول العرب"), "mall"), landmark("Cairo Bank", "bank")}),
      numbered(QStringLiteral("الحي المتميز"), 0),
  };
  open(std::nullopt, true, districts);
  sheet->resize(1000, 1400);
  QApplication::processEvents();
  // The first district has both buildings and landmarks, so its row carries both count chips; the
  // second has no building chip to check.
  QWidget* row = all("districtRow").value(0);
  ASSERT_NE(row, nullptr);
  const auto in = [](QWidget* parent, const char* name) { return parent->findChild<QWidget*>(QString::fromLatin1(name)); };
  using Kind = test::ThemedPart::Kind;
  // The sequence returns to light, which tests the switch in both directions. The building count
  // is marked as a design pair because its colours stay the same across themes.
  test::expectPartsFollowThemeSwitches(sheet.get(),
                                       {
                                           {"title", one("sheetTitle")},
                                           {"subtitle", one("sheetSubtitle")},
                                           {"search box", one("zoneSearchBox"), Kind::fill},
                                           {"chosen filter", one("filterChip_all")},
                                           {"other filter", one("filterChip_residential")},
                                           {"district", in(row, "districtName")},
                                           {"district's landmarks", in(row, "districtLine")},
                                           {"landmark count", in(row, "landmarksChip")},
                                           {"building count", in(row, "buildingsChip"), Kind::designPair},
                                       },
                                       {light, dark, light});

  // This pointer was fetched before the theme switches, so restyling must keep the same row widget
  // rather than replace it.
  click(row);
  click(one("houseNumberSegment"));
  // Building 12 lies in the first range, so the grid holds both a chosen chip and, with building
  // 1, an unchosen one to check. With 120 buildings there are range chips as well.
  houseField()->setText(QStringLiteral("عمارة 12"));
  settle();
  QApplication::processEvents();
  QWidget* chosenChip = nullptr;
  QWidget* otherChip = nullptr;
  for (QWidget* chip : all("buildingChip")) {
    if (chip->property("building").toInt() == 12) chosenChip = chip;
    if (chip->property("building").toInt() == 1) otherChip = chip;
  }
  test::expectPartsFollowThemeSwitches(sheet.get(),
                                       {
                                           {"district band", one("openDistrictName")},
                                           {"pick zone", one("pickZoneButton")},
                                           {"active segment", one("houseNumberSegment")},
                                           {"other segment", one("landmarksSegment")},
                                           {"summary", one("summaryName")},
                                           {"chosen range", all("rangeChip").value(0)},
                                           {"building", otherChip},
                                           {"chosen building", chosenChip, Kind::designPair},
                                           {"house number", houseField()},
                                           {"confirm", one("confirmHouseNumberBar")},
                                       },
                                       {light, dark, light});
}

// Covers the awaited form of the picker, inside a real bottom sheet on a window. The fixture's
// sheet and result list play no part, as the place arrives through the task.
TEST_F(ZonePickerTest, ShowCompletesWithThePlaceOrNone) {
  QWidget window;
  window.resize(900, 800);
  window.show();
  auto picked = test::startTask(ZoneLandmarkPickerSheet::show(&window, std::nullopt, std::nullopt, false, "pickup"));
  // The bottom sheet appears only as the event loop runs, so the lookup is retried until it is
  // visible.
  QTRY_VERIFY(window.findChild<KivoBottomSheet*>() && window.findChild<KivoBottomSheet*>()->isVisible());
  auto* sheetWidget = window.findChild<KivoBottomSheet*>();
  auto* row = sheetWidget->findChild<QWidget*>(QStringLiteral("districtRow"));
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  QTRY_VERIFY(sheetWidget->findChild<QPushButton*>(QStringLiteral("pickZoneButton")) != nullptr);
  QTest::mouseClick(sheetWidget->findChild<QPushButton*>(QStringLiteral("pickZoneButton")), Qt::LeftButton);
  ASSERT_TRUE(picked->wait());
  // There are two levels here: the outer value says the task finished with a result, and the inner
  // one says whether that result holds a place.
  ASSERT_TRUE(picked->value && *picked->value);
  EXPECT_EQ((*picked->value)->category, QStringLiteral("neighbourhood"));

  auto closed = test::startTask(ZoneLandmarkPickerSheet::show(&window, QStringLiteral("Giza"), std::nullopt, true, "x"));
  QTRY_VERIFY(window.findChild<KivoBottomSheet*>() && window.findChild<KivoBottomSheet*>()->isVisible());
  // Closing without a choice must still complete the task, or the caller would wait forever. The
  // outer value is then present and the inner one empty.
  QTest::mouseClick(window.findChild<KivoBottomSheet*>()->findChild<QToolButton*>(QStringLiteral("closeButton")),
                    Qt::LeftButton);
  ASSERT_TRUE(closed->wait());
  ASSERT_TRUE(closed->value);
  EXPECT_FALSE(*closed->value);
}

}  // namespace
}  // namespace kivo
