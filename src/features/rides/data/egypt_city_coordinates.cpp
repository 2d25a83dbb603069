/*
 * Turns a free-form city or governorate name into map coordinates taken from a built-in table. A
 * value is brought to the normalised spelling of the table's keys, loses one leading
 * administrative word, and is then compared with the flattened keys twice: first for equality,
 * then for containment in either direction. The city is tried before the governorate. Both the
 * table and its flat list are built on first use and do not change afterwards, so the row order
 * that settles containment matches stays fixed.
 */
#include "features/rides/data/egypt_city_coordinates.h"

#include "core/network/map_place_search_service.h"

#include <QStringList>

#include <vector>

namespace kivo {

namespace {

// All spellings in a row share one centre. The keys must already be in normalised form, because
// lookups normalise the searched value but compare it with the keys as they stand.
struct CityCoordinateRow {
  QStringList keys;
  MapPlaceCoordinate coordinate;
};

// City and area names (normalised) and their centres, in lookup order.
const std::vector<CityCoordinateRow>& cityCoordinateRows() {
  // Row order is part of the behaviour: when several keys fit by containment, the earliest row
  // wins. A value such as "التجمع الخامس" has no key of its own and reaches the New Cairo row
  // through the key "التجمع".
  static const std::vector<CityCoordinateRow> rows{
      {{QStringLiteral("القاهره"), QStringLiteral("cairo")}, {30.0444, 31.2357}},
      {{QStringLiteral("مدينه نصر"), QStringLiteral("nasr city")}, {30.0561, 31.3301}},
      {{QStringLiteral("مصر الجديده"), QStringLiteral("heliopolis")}, {30.091, 31.3292}},
      {{QStringLiteral("المعادي"), QStringLiteral("maadi")}, {29.9602, 31.2569}},
      {{QStringLiteral("حلوان")}, {29.8414, 31.3342}},
      {{QStringLiteral("القاهره الجديده"), QStringLiteral("new cairo"), QStringLiteral("التجمع")}, {30.0074, 31.4913}},
      {{QStringLiteral("الشروق")}, {30.1219, 31.6085}},
      {{QStringLiteral("بدر")}, {30.1361, 31.7161}},
      {{QStringLiteral("العبور")}, {30.2283, 31.4792}},
      {{QStringLiteral("الجيزه"), QStringLiteral("giza")}, {30.0131, 31.2089}},
      {{QStringLiteral("الدقي")}, {30.0385, 31.2121}},
      {{QStringLiteral("المهندسين")}, {30.0558, 31.2015}},
      {{QStringLiteral("6 اكتوبر"), QStringLiteral("السادس من اكتوبر")}, {29.9285, 30.9188}},
      {{QStringLiteral("الشيخ زايد")}, {30.0468, 30.9765}},
      {{QStringLiteral("الهرم")}, {29.987, 31.1489}},
      {{QStringLiteral("فيصل")}, {30.0048, 31.1731}},
      {{QStringLiteral("الدقهليه"), QStringLiteral("dakahlia"), QStringLiteral("المنصوره"), QStringLiteral("mansoura"), QStringLiteral("el mansoura")}, {31.0409, 31.3785}},
      {{QStringLiteral("طلخا"), QStringLiteral("talkha")}, {31.0539, 31.3775}},
      {{QStringLiteral("ميت غمر")}, {30.7167, 31.26}},
      {{QStringLiteral("بلقاس")}, {31.2144, 31.3581}},
      {{QStringLiteral("السنبلاوين")}, {30.8833, 31.4667}},
      {{QStringLiteral("دكرنس")}, {31.0872, 31.5944}},
      {{QStringLiteral("شربين")}, {31.1967, 31.5244}},
      {{QStringLiteral("المنزله")}, {31.1583, 31.9369}},
      {{QStringLiteral("اجا")}, {30.9417, 31.2906}},
      {{QStringLiteral("جمصه")}, {31.442, 31.529}},
      {{QStringLiteral("المنصوره الجديده")}, {31.461, 31.4572}},
      {{QStringLiteral("المنوفيه"), QStringLiteral("monufia"), QStringLiteral("شبين الكوم")}, {30.5526, 31.0101}},
      {{QStringLiteral("السادات"), QStringLiteral("مدينه السادات"), QStringLiteral("sadat city")}, {30.3636, 30.5067}},
      {{QStringLiteral("منوف")}, {30.466, 30.932}},
      {{QStringLiteral("اشمون")}, {30.2969, 30.9764}},
      {{QStringLiteral("قويسنا")}, {30.5642, 31.1567}},
      {{QStringLiteral("تلا")}, {30.6806, 30.9431}},
      {{QStringLiteral("الباجور")}, {30.4319, 31.0369}},
      {{QStringLiteral("الاسكندريه"), QStringLiteral("alexandria")}, {31.2001, 29.9187}},
      {{QStringLiteral("برج العرب")}, {30.9094, 29.5567}},
      {{QStringLiteral("مرسي مطروح"), QStringLiteral("مطروح")}, {31.3543, 27.2373}},
      {{QStringLiteral("العلمين")}, {30.83, 28.955}},
      {{QStringLiteral("الغربيه"), QStringLiteral("طنطا"), QStringLiteral("tanta")}, {30.7865, 31.0004}},
      {{QStringLiteral("المحله الكبري"), QStringLiteral("المحله")}, {30.9706, 31.1669}},
      {{QStringLiteral("زفتي")}, {30.7142, 31.2442}},
      {{QStringLiteral("كفر الشيخ")}, {31.1107, 30.9388}},
      {{QStringLiteral("دسوق")}, {31.1326, 30.6479}},
      {{QStringLiteral("البحيره"), QStringLiteral("دمنهور")}, {31.0409, 30.4735}},
      {{QStringLiteral("كفر الدوار")}, {31.1338, 30.1297}},
      {{QStringLiteral("الشرقيه"), QStringLiteral("الزقازيق"), QStringLiteral("zagazig")}, {30.5877, 31.502}},
      {{QStringLiteral("العاشر من رمضان")}, {30.2965, 31.7418}},
      {{QStringLiteral("بلبيس")}, {30.4203, 31.5622}},
      {{QStringLiteral("القليوبيه"), QStringLiteral("بنها")}, {30.466, 31.1848}},
      {{QStringLiteral("شبرا الخيمه")}, {30.1286, 31.2422}},
      {{QStringLiteral("دمياط")}, {31.4175, 31.8144}},
      {{QStringLiteral("دمياط الجديده")}, {31.4367, 31.6747}},
      {{QStringLiteral("راس البر")}, {31.5086, 31.835}},
      {{QStringLiteral("بورسعيد")}, {31.2653, 32.3019}},
      {{QStringLiteral("الاسماعيليه")}, {30.5965, 32.2715}},
      {{QStringLiteral("السويس")}, {29.9668, 32.5498}},
      {{QStringLiteral("العين السخنه")}, {29.5989, 32.3175}},
      {{QStringLiteral("الفيوم")}, {29.3084, 30.8428}},
      {{QStringLiteral("بني سويف")}, {29.0661, 31.0994}},
      {{QStringLiteral("المنيا")}, {28.1099, 30.7503}},
      {{QStringLiteral("اسيوط")}, {27.1809, 31.1837}},
      {{QStringLiteral("سوهاج")}, {26.5569, 31.6948}},
      {{QStringLiteral("قنا")}, {26.1551, 32.716}},
      {{QStringLiteral("الاقصر")}, {25.6872, 32.6396}},
      {{QStringLiteral("اسوان")}, {24.0889, 32.8998}},
      {{QStringLiteral("الغردقه"), QStringLiteral("البحر الاحمر")}, {27.2579, 33.8116}},
      {{QStringLiteral("شرم الشيخ")}, {27.9158, 34.33}},
      {{QStringLiteral("جنوب سيناء")}, {28.2364, 33.6254}},
      {{QStringLiteral("شمال سيناء"), QStringLiteral("العريش")}, {31.1321, 33.8033}},
  };
  return rows;
}

}  // namespace

const QList<EgyptCityCoordinates::Entry>& EgyptCityCoordinates::entries() {
  // The lambda runs once, on the first call; later calls return a reference to the same list,
  // which lives until the program ends.
  static const QList<Entry> flat = [] {
    QList<Entry> list;
    for (const CityCoordinateRow& row : cityCoordinateRows()) {
      // Each spelling becomes its own entry with a copy of the row's centre, so the Cairo row
      // yields two entries. Keys keep their order inside the row as well.
      for (const QString& key : row.keys) list.append({key, row.coordinate});
    }
    return list;
  }();
  return flat;
}

std::optional<MapPlaceCoordinate> EgyptCityCoordinates::lookupOne(const QString& value) {
  // The prefixes below are written in normalised spelling, so this step has to come before they
  // are compared.
  QString name = MapPlaceSearchService::normalizeArabic(value);
  // Administrative prefixes ("governorate of", "centre of", "district of") are not part of the name.
  for (const QString& prefix : {QStringLiteral("محافظه"), QStringLiteral("مركز"), QStringLiteral("قسم")}) {
    // The size test keeps at() inside the string, and the space test stops a longer word that
    // merely begins with a prefix from being cut.
    if (name.size() > prefix.size() && name.startsWith(prefix) && name.at(prefix.size()).isSpace()) {
      name = name.mid(prefix.size()).trimmed();
      // One prefix at most is removed; whatever follows it counts as the name.
      break;
    }
  }
  // Every string contains the empty string, so without this exit an empty value would match the
  // first row in the containment pass and come back as Cairo.
  if (name.isEmpty()) return std::nullopt;
  // Equality needs a full pass of its own. "المنصوره الجديده" contains the earlier key "المنصوره",
  // so a single combined pass would return 31.0409, 31.3785 instead of its own 31.461, 31.4572.
  for (const Entry& entry : entries()) {
    if (entry.first == name) return entry.second;
  }
  for (const Entry& entry : entries()) {
    // The first test serves a shortened value, the second a value with extra words around a known
    // name.
    if (entry.first.contains(name) || name.contains(entry.first)) return entry.second;
  }
  return std::nullopt;
}

std::optional<MapPlaceCoordinate> EgyptCityCoordinates::lookup(const QString& city, const QString& governorate) {
  // Even a containment match on the city wins over an exact match on the governorate, which is
  // read only when the city finds nothing.
  if (auto found = lookupOne(city)) return found;
  return lookupOne(governorate);
}

}  // namespace kivo
