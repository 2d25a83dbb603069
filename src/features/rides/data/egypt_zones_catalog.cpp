/*
 * Serves local place search from a fixed catalogue of districts and landmarks. Sadat City has a
 * detailed, hand-written list, while other cities get four generated districts placed around the
 * centre that EgyptCityCoordinates finds. A search picks the district list for the city, compares
 * the normalised query with names and aliases, and turns the matches into MapPlaceResult values,
 * sorted by distance when a reference point is given. A separate path estimates the position of a
 * house from its number. The catalogue is also offered through the MapPlaceLocalCatalog interface
 * as one shared, stateless object.
 */
#include "features/rides/data/egypt_zones_catalog.h"

#include "core/network/map_place_local_catalog.h"
#include "core/network/map_place_search_service.h"
#include "features/rides/data/egypt_city_coordinates.h"

#include <QSet>

#include <limits>

namespace kivo {

namespace {

// The same separator that CityDistrict::fullAddress uses, so landmark and district addresses read
// alike. It carries its own trailing space.
const QString kArabicComma = QStringLiteral("، ");
// Display spelling, copied into every hand-written district and from there into result subtitles
// and addresses. Matching does not depend on it, since isSadatCity looks for its own normalised
// fragments.
const QString kSadatCity = QStringLiteral("مدينة السادات");
const QString kMonufia = QStringLiteral("المنوفية");
const QString kCatalogSource = QStringLiteral("local_zone_catalog");

// Takes the featured flag before the coordinates, so that the table rows read well, and puts the
// values back into the field order of DistrictLandmark. The struct is filled by position:
// reordering its fields means changing this line too, and latitude and longitude are both double,
// so the compiler would not notice if they were swapped.
DistrictLandmark landmark(QString name, QString category, bool featured, double latitude, double longitude,
                          QStringList aliases) {
  return DistrictLandmark{std::move(name), std::move(category), latitude, longitude, featured, std::move(aliases)};
}

// Fills a Sadat City district; the city and governorate are fixed here and so are not repeated in
// the rows. The parameters are taken by value and moved on, which spares a copy of the strings and
// lists built for each row.
CityDistrict district(QString id, QString name, QString shortName, double latitude, double longitude,
                      QStringList aliases, int buildingCount, bool hasNumberedBuildings,
                      QList<DistrictLandmark> landmarks) {
  CityDistrict d;
  d.id = std::move(id);
  d.name = std::move(name);
  d.shortName = std::move(shortName);
  d.city = kSadatCity;
  d.governorate = kMonufia;
  d.latitude = latitude;
  d.longitude = longitude;
  d.landmarks = std::move(landmarks);
  d.aliases = std::move(aliases);
  d.buildingCount = buildingCount;
  // House numbering starts at one here, and buildHouseNumberResult relies on that by subtracting a
  // literal 1 rather than reading this field. A district that starts elsewhere would need both
  // places changed.
  d.firstBuildingNumber = 1;
  d.hasNumberedBuildings = hasNumberedBuildings;
  return d;
}

// Builds the hand-written list. Its order shows through to the user, because a search without a
// reference point returns matches in this order. District names must stay different from one
// another, as search uses them as keys against duplicates. Aliases may be written in everyday
// spelling, since they are normalised when compared. The centre and the industrial areas have no
// numbered buildings, so they carry a count of 0 and false.
QList<CityDistrict> buildSadatDistricts() {
  return {
      district(QStringLiteral("sadat_center"), QStringLiteral("المحور المركزي والخدمات الحكومية"), QStringLiteral("المحور المركزي"), 30.365, 30.505, {QStringLiteral("وسط البلد"), QStringLiteral("الخدمات المركزية"), QStringLiteral("جهاز المدينة")}, 0, false,
               {
                   landmark(QStringLiteral("داون تاون مول (Down Town Mall)"), QStringLiteral("mall"), true, 30.3655, 30.5058, {QStringLiteral("داون تاون"), QStringLiteral("Down Town")}),
                   landmark(QStringLiteral("جهاز تنمية مدينة السادات"), QStringLiteral("government"), true, 30.3648, 30.5052, {QStringLiteral("جهاز السادات"), QStringLiteral("مجلس المدينة")}),
                   landmark(QStringLiteral("إدارة المرور ووحدة الترخيص"), QStringLiteral("government"), true, 30.3658, 30.5065, {QStringLiteral("مرور السادات")}),
                   landmark(QStringLiteral("البنك الأهلي المصري - الفرع الرئيسي"), QStringLiteral("bank"), true, 30.3662, 30.5042, {QStringLiteral("البنك الاهلي"), QStringLiteral("NBE")}),
                   landmark(QStringLiteral("بنك مصر - الفرع الرئيسي"), QStringLiteral("bank"), true, 30.3655, 30.5038, {}),
                   landmark(QStringLiteral("بنك التعمير والإسكان"), QStringLiteral("bank"), true, 30.3649, 30.5045, {}),
                   landmark(QStringLiteral("بنك QNB الأهلي"), QStringLiteral("bank"), false, 30.3642, 30.5048, {}),
                   landmark(QStringLiteral("سنترال السادات والبريد الرئيسي"), QStringLiteral("government"), true, 30.3639, 30.506, {QStringLiteral("مكتب بريد السادات")}),
                   landmark(QStringLiteral("نادي السادات الرياضي"), QStringLiteral("club"), true, 30.367, 30.503, {}),
               }),
      district(QStringLiteral("sadat_zone_1"), QStringLiteral("المنطقة السكنية الأولى"), QStringLiteral("المنطقة الأولى"), 30.366, 30.518, {QStringLiteral("المنطقة 1"), QStringLiteral("المنطقه الاولي"), QStringLiteral("المنطقه 1")}, 500, true,
               {
                   landmark(QStringLiteral("السوق التجاري بالمنطقة الأولى"), QStringLiteral("market"), true, 30.3658, 30.5182, {QStringLiteral("سوق المنطقة الأولى"), QStringLiteral("سوق 1"), QStringLiteral("السنتر التجاري 1")}),
                   landmark(QStringLiteral("مدرسة السادات الثانوية العسكرية بنين"), QStringLiteral("school"), true, 30.3675, 30.519, {}),
                   landmark(QStringLiteral("مسجد الشهداء"), QStringLiteral("service"), false, 30.3668, 30.5172, {}),
               }),
      district(QStringLiteral("sadat_zone_2"), QStringLiteral("المنطقة السكنية الثانية"), QStringLiteral("المنطقة الثانية"), 30.3685, 30.5135, {QStringLiteral("المنطقة 2"), QStringLiteral("المنطقه الثانيه"), QStringLiteral("المنطقه 2")}, 500, true,
               {
                   landmark(QStringLiteral("مركز شباب السادات"), QStringLiteral("club"), true, 30.3682, 30.513, {}),
                   landmark(QStringLiteral("مدرسة الفاروق عمر بن الخطاب"), QStringLiteral("school"), false, 30.369, 30.514, {}),
                   landmark(QStringLiteral("مسجد الهدى"), QStringLiteral("service"), false, 30.368, 30.5138, {}),
                   landmark(QStringLiteral("سوق خدمات المنطقة الثانية"), QStringLiteral("market"), false, 30.3678, 30.5125, {}),
               }),
      district(QStringLiteral("sadat_zone_3"), QStringLiteral("المنطقة السكنية الثالثة"), QStringLiteral("المنطقة الثالثة"), 30.371, 30.508, {QStringLiteral("المنطقة 3"), QStringLiteral("المنطقه الثالثه"), QStringLiteral("المنطقه 3"), QStringLiteral("مستشفى السادات العام")}, 500, true,
               {
                   landmark(QStringLiteral("مول السلام التجاري (شارع أبو بكر الصديق)"), QStringLiteral("mall"), true, 30.36566, 30.5077, {QStringLiteral("مول السلام"), QStringLiteral("سوق السلام"), QStringLiteral("مول السلام بالسادات"), QStringLiteral("مول السلام التجاري")}),
                   landmark(QStringLiteral("مستشفى السادات المركزي (المستشفى العام)"), QStringLiteral("hospital"), true, 30.3712, 30.5078, {QStringLiteral("مستشفي السادات المركزي"), QStringLiteral("المستشفى العام"), QStringLiteral("طوارئ السادات")}),
                   landmark(QStringLiteral("مبنى التأمين الصحي الشامل"), QStringLiteral("hospital"), true, 30.3705, 30.5085, {}),
                   landmark(QStringLiteral("مجمع مدارس المنطقة الثالثة"), QStringLiteral("school"), false, 30.3718, 30.5092, {}),
               }),
      district(QStringLiteral("sadat_zone_4"), QStringLiteral("المنطقة السكنية الرابعة"), QStringLiteral("المنطقة الرابعة"), 30.3735, 30.502, {QStringLiteral("المنطقة 4"), QStringLiteral("المنطقه الرابعه"), QStringLiteral("المنطقه 4")}, 500, true,
               {
                   landmark(QStringLiteral("مول الشهامة (شارع أبو بكر الصديق)"), QStringLiteral("mall"), true, 30.36524, 30.50811, {QStringLiteral("مول الشهامة"), QStringLiteral("سنتر الشهامة")}),
                   landmark(QStringLiteral("سنتر ومحلات العز التجاري"), QStringLiteral("mall"), true, 30.373, 30.5015, {QStringLiteral("سنتر العز"), QStringLiteral("مول العز")}),
                   landmark(QStringLiteral("مسجد السلام الكبير"), QStringLiteral("service"), true, 30.374, 30.5025, {}),
                   landmark(QStringLiteral("مدرسة طيبة الرسمية"), QStringLiteral("school"), false, 30.3745, 30.5032, {}),
                   landmark(QStringLiteral("سوق خدمات المنطقة الرابعة"), QStringLiteral("market"), false, 30.3725, 30.501, {}),
               }),
      district(QStringLiteral("sadat_zone_5"), QStringLiteral("المنطقة السكنية الخامسة"), QStringLiteral("المنطقة الخامسة"), 30.362, 30.522, {QStringLiteral("المنطقة 5"), QStringLiteral("المنطقه الخامسه"), QStringLiteral("المنطقه 5"), QStringLiteral("سفن ستارز")}, 500, true,
               {
                   landmark(QStringLiteral("سفن ستارز مول (Seven Stars Mall)"), QStringLiteral("mall"), true, 30.3625, 30.5215, {QStringLiteral("مول سفن ستار"), QStringLiteral("سفن ستارز"), QStringLiteral("7 stars"), QStringLiteral("Seven Stars")}),
                   landmark(QStringLiteral("مول الزهور التجاري"), QStringLiteral("mall"), true, 30.3618, 30.5225, {}),
                   landmark(QStringLiteral("مجمع محاكم السادات والنيابة العامة"), QStringLiteral("government"), true, 30.3622, 30.5218, {QStringLiteral("محكمة السادات"), QStringLiteral("مجمع المحاكم")}),
                   landmark(QStringLiteral("مكتب السجل المدني والشهر العقاري"), QStringLiteral("government"), true, 30.3628, 30.5212, {}),
                   landmark(QStringLiteral("مسجد التوحيد"), QStringLiteral("service"), false, 30.3615, 30.5228, {}),
               }),
      district(QStringLiteral("sadat_zone_6"), QStringLiteral("المنطقة السكنية السادسة"), QStringLiteral("المنطقة السادسة"), 30.358, 30.517, {QStringLiteral("المنطقة 6"), QStringLiteral("المنطقه السادسه"), QStringLiteral("المنطقه 6")}, 500, true,
               {
                   landmark(QStringLiteral("نادي المعلمين بالسادات"), QStringLiteral("club"), true, 30.3585, 30.5165, {}),
                   landmark(QStringLiteral("السوق التجاري بالمنطقة السادسة"), QStringLiteral("market"), true, 30.3578, 30.5172, {}),
                   landmark(QStringLiteral("مدرسة النور للتعليم الأساسي"), QStringLiteral("school"), false, 30.3575, 30.5175, {}),
               }),
      district(QStringLiteral("sadat_zone_7"), QStringLiteral("المنطقة السكنية السابعة"), QStringLiteral("المنطقة السابعة"), 30.354, 30.512, {QStringLiteral("المنطقة 7"), QStringLiteral("المنطقه السابعه"), QStringLiteral("المنطقه 7")}, 500, true,
               {
                   landmark(QStringLiteral("دبي مول التجاري (الشريط المميز)"), QStringLiteral("mall"), true, 30.3545, 30.5115, {QStringLiteral("دبي مول بالسادات")}),
                   landmark(QStringLiteral("حديقة الزهور المركزية"), QStringLiteral("club"), true, 30.3542, 30.5118, {}),
                   landmark(QStringLiteral("مدرسة السيدة خديجة"), QStringLiteral("school"), false, 30.3535, 30.5125, {}),
               }),
      district(QStringLiteral("sadat_zone_8"), QStringLiteral("المنطقة السكنية الثامنة"), QStringLiteral("المنطقة الثامنة"), 30.35, 30.506, {QStringLiteral("المنطقة 8"), QStringLiteral("المنطقه الثامنه"), QStringLiteral("المنطقه 8"), QStringLiteral("موقف السادات"), QStringLiteral("سباير مول")}, 500, true,
               {
                   landmark(QStringLiteral("سباير مول (Spire Mall)"), QStringLiteral("mall"), true, 30.3508, 30.5052, {QStringLiteral("سباير مول"), QStringLiteral("Spire Mall")}),
                   landmark(QStringLiteral("حديقة جرين بلازا"), QStringLiteral("club"), true, 30.3512, 30.5058, {}),
                   landmark(QStringLiteral("الموقف الإقليمي الجديد للمسافرين (موقف السادات)"), QStringLiteral("service"), true, 30.3505, 30.5055, {QStringLiteral("موقف السادات"), QStringLiteral("موقف المسافرين"), QStringLiteral("محطة اتوبيس السادات")}),
                   landmark(QStringLiteral("سوق الجملة للخضار والفاكهة"), QStringLiteral("market"), true, 30.3495, 30.5065, {}),
               }),
      district(QStringLiteral("sadat_zone_9"), QStringLiteral("المنطقة السكنية التاسعة"), QStringLiteral("المنطقة التاسعة"), 30.347, 30.501, {QStringLiteral("المنطقة 9"), QStringLiteral("المنطقه التاسعه"), QStringLiteral("المنطقه 9")}, 500, true,
               {
                   landmark(QStringLiteral("سنتر ومول الصفا التجاري"), QStringLiteral("mall"), true, 30.3472, 30.5008, {QStringLiteral("مول الصفا"), QStringLiteral("سنتر الصفا")}),
                   landmark(QStringLiteral("مدرسة المستقبل"), QStringLiteral("school"), false, 30.3465, 30.5015, {}),
                   landmark(QStringLiteral("مسجد الرحمن"), QStringLiteral("service"), false, 30.3478, 30.502, {}),
               }),
      district(QStringLiteral("sadat_zone_10"), QStringLiteral("المنطقة السكنية العاشرة"), QStringLiteral("المنطقة العاشرة"), 30.343, 30.496, {QStringLiteral("المنطقة 10"), QStringLiteral("المنطقه العاشره"), QStringLiteral("المنطقه 10")}, 500, true,
               {
                   landmark(QStringLiteral("سنتر ومول مكة التجاري"), QStringLiteral("mall"), true, 30.3435, 30.4955, {QStringLiteral("مول مكة"), QStringLiteral("سنتر مكه")}),
                   landmark(QStringLiteral("حديقة العاشر"), QStringLiteral("club"), false, 30.3425, 30.4965, {}),
                   landmark(QStringLiteral("مدرسة الأمل"), QStringLiteral("school"), false, 30.3438, 30.497, {}),
               }),
      district(QStringLiteral("sadat_zone_11"), QStringLiteral("المنطقة السكنية الحادية عشر"), QStringLiteral("المنطقة 11"), 30.378, 30.515, {QStringLiteral("المنطقة 11"), QStringLiteral("المنطقه 11"), QStringLiteral("المنطقه الحاديه عشر"), QStringLiteral("جامعة السادات")}, 500, true,
               {
                   landmark(QStringLiteral("جامعة مدينة السادات (كلية التجارة والحقوق)"), QStringLiteral("university"), true, 30.3785, 30.5145, {QStringLiteral("جامعة السادات"), QStringLiteral("كلية التجارة"), QStringLiteral("كلية الحقوق بالسادات")}),
                   landmark(QStringLiteral("مول طيبة التجاري"), QStringLiteral("mall"), true, 30.3775, 30.5152, {QStringLiteral("مول طيبة بالسادات")}),
                   landmark(QStringLiteral("مسجد الإيمان"), QStringLiteral("service"), false, 30.3782, 30.516, {}),
               }),
      district(QStringLiteral("sadat_zone_12"), QStringLiteral("المنطقة السكنية الثانية عشر"), QStringLiteral("المنطقة 12"), 30.381, 30.509, {QStringLiteral("المنطقة 12"), QStringLiteral("المنطقه 12"), QStringLiteral("المنطقه الثانيه عشر")}, 500, true,
               {
                   landmark(QStringLiteral("سيتي مول (City Mall - طريق عز)"), QStringLiteral("mall"), true, 30.36735, 30.52692, {QStringLiteral("سيتي مول"), QStringLiteral("City Mall"), QStringLiteral("مول سيتي"), QStringLiteral("سيتي مول السادات")}),
                   landmark(QStringLiteral("الرباعية مول التجاري"), QStringLiteral("mall"), true, 30.3812, 30.5088, {QStringLiteral("مول الرباعية")}),
                   landmark(QStringLiteral("مجمع الكليات الجديد (الحاسبات والذكاء الاصطناعي)"), QStringLiteral("university"), true, 30.3815, 30.5085, {QStringLiteral("كلية الحاسبات والذكاء الاصطناعي"), QStringLiteral("كلية الذكاء الاصطناعي")}),
                   landmark(QStringLiteral("معهد الهندسة الوراثية والتكنولوجيا الحيوية"), QStringLiteral("university"), true, 30.3805, 30.5095, {}),
                   landmark(QStringLiteral("مساكن الشباب بالمنطقة 12"), QStringLiteral("service"), false, 30.382, 30.5075, {}),
               }),
      district(QStringLiteral("sadat_zone_13"), QStringLiteral("المنطقة السكنية الثالثة عشر"), QStringLiteral("المنطقة 13"), 30.384, 30.503, {QStringLiteral("المنطقة 13"), QStringLiteral("المنطقه 13"), QStringLiteral("المنطقه الثالثه عشر")}, 500, true,
               {
                   landmark(QStringLiteral("المدينة الجامعية وسكن الطلاب بالسادات"), QStringLiteral("university"), true, 30.3845, 30.5025, {QStringLiteral("سكن الطلاب"), QStringLiteral("المدينة الجامعية بالسادات")}),
                   landmark(QStringLiteral("منطقة فيلات المنطقة 13"), QStringLiteral("service"), false, 30.3835, 30.5035, {}),
                   landmark(QStringLiteral("مسجد النصر"), QStringLiteral("service"), false, 30.3848, 30.504, {}),
               }),
      district(QStringLiteral("sadat_zone_14"), QStringLiteral("المنطقة السكنية الرابعة عشر"), QStringLiteral("المنطقة 14"), 30.375, 30.49, {QStringLiteral("المنطقة 14"), QStringLiteral("المنطقه 14"), QStringLiteral("المنطقه الرابعه عشر")}, 500, true,
               {
                   landmark(QStringLiteral("مستشفى حورس التخصصي"), QStringLiteral("hospital"), true, 30.3755, 30.4895, {QStringLiteral("مستشفي حورس")}),
                   landmark(QStringLiteral("صيدلية العزبي - فرع السادات"), QStringLiteral("service"), true, 30.3745, 30.4905, {}),
                   landmark(QStringLiteral("مدرسة الفردوس الخاصة"), QStringLiteral("school"), false, 30.376, 30.491, {}),
               }),
      district(QStringLiteral("sadat_zone_15"), QStringLiteral("المنطقة السكنية الخامسة عشر"), QStringLiteral("المنطقة 15"), 30.372, 30.485, {QStringLiteral("المنطقة 15"), QStringLiteral("المنطقه 15"), QStringLiteral("المنطقه الخامسه عشر"), QStringLiteral("15"), QStringLiteral("جذور")}, 500, true,
               {
                   landmark(QStringLiteral("كمبوند جذور السكني"), QStringLiteral("service"), true, 30.3725, 30.4842, {QStringLiteral("كمبوند جذور"), QStringLiteral("جذور بالسادات")}),
                   landmark(QStringLiteral("مسجد المنطقة الخامسة عشر الكبير"), QStringLiteral("service"), true, 30.3722, 30.4855, {QStringLiteral("مسجد 15")}),
                   landmark(QStringLiteral("مركز خدمات وسوق المنطقة السكنية 15"), QStringLiteral("market"), true, 30.3718, 30.4848, {QStringLiteral("سوق 15"), QStringLiteral("خدمات 15")}),
                   landmark(QStringLiteral("حديقة المنطقة الخامسة عشر"), QStringLiteral("club"), false, 30.3715, 30.486, {}),
                   landmark(QStringLiteral("عمارات الشريط المميز بالمنطقة 15"), QStringLiteral("service"), true, 30.373, 30.4835, {}),
               }),
      district(QStringLiteral("sadat_zone_16"), QStringLiteral("المنطقة السكنية السادسة عشر"), QStringLiteral("المنطقة 16"), 30.369, 30.48, {QStringLiteral("المنطقة 16"), QStringLiteral("المنطقه 16"), QStringLiteral("المنطقه السادسه عشر")}, 500, true,
               {
                   landmark(QStringLiteral("مسجد بلال بن رباح"), QStringLiteral("service"), true, 30.3685, 30.4805, {}),
                   landmark(QStringLiteral("عمارات الإسكان القومي بالمنطقة 16"), QStringLiteral("service"), false, 30.3692, 30.4795, {}),
                   landmark(QStringLiteral("مركز خدمات وسوق المنطقة 16"), QStringLiteral("market"), false, 30.3688, 30.481, {}),
               }),
      district(QStringLiteral("sadat_zone_17"), QStringLiteral("المنطقة السكنية السابعة عشر"), QStringLiteral("المنطقة 17"), 30.365, 30.475, {QStringLiteral("المنطقة 17"), QStringLiteral("المنطقه 17"), QStringLiteral("المنطقه السابعه عشر"), QStringLiteral("STEM")}, 500, true,
               {
                   landmark(QStringLiteral("مدرسة المتفوقين للعلوم والتكنولوجيا (STEM)"), QStringLiteral("school"), true, 30.3655, 30.4745, {QStringLiteral("مدرسة ستيم بالسادات"), QStringLiteral("STEM Sadat")}),
                   landmark(QStringLiteral("نادي الرواد الرياضي"), QStringLiteral("club"), true, 30.3645, 30.4755, {}),
                   landmark(QStringLiteral("مسجد الفتح"), QStringLiteral("service"), false, 30.3652, 30.476, {}),
               }),
      district(QStringLiteral("sadat_zone_18"), QStringLiteral("المنطقة السكنية الثامنة عشر"), QStringLiteral("المنطقة 18"), 30.361, 30.47, {QStringLiteral("المنطقة 18"), QStringLiteral("المنطقه 18"), QStringLiteral("المنطقه الثامنه عشر"), QStringLiteral("عمارات الإسكان الاجتماعي")}, 500, true,
               {
                   landmark(QStringLiteral("عمارات الإسكان الاجتماعي (عمارات 18)"), QStringLiteral("service"), true, 30.3612, 30.4698, {QStringLiteral("إسكان اجتماعي 18"), QStringLiteral("عمارات 18")}),
                   landmark(QStringLiteral("سنتر بدر التجاري"), QStringLiteral("mall"), true, 30.3615, 30.4695, {}),
                   landmark(QStringLiteral("مسجد التوحيد 18"), QStringLiteral("service"), false, 30.3605, 30.4705, {}),
               }),
      district(QStringLiteral("sadat_zone_19"), QStringLiteral("المنطقة السكنية التاسعة عشر"), QStringLiteral("المنطقة 19"), 30.357, 30.465, {QStringLiteral("المنطقة 19"), QStringLiteral("المنطقه 19"), QStringLiteral("المنطقه التاسعه عشر")}, 500, true,
               {
                   landmark(QStringLiteral("المجمع الطبي والوحدة الصحية 19"), QStringLiteral("hospital"), true, 30.3575, 30.4645, {}),
                   landmark(QStringLiteral("مسجد الصالحين"), QStringLiteral("service"), false, 30.3565, 30.4655, {}),
                   landmark(QStringLiteral("سوق خدمات المنطقة 19"), QStringLiteral("market"), false, 30.3572, 30.466, {}),
               }),
      district(QStringLiteral("sadat_zone_20"), QStringLiteral("المنطقة السكنية العشرون"), QStringLiteral("المنطقة 20"), 30.353, 30.46, {QStringLiteral("المنطقة 20"), QStringLiteral("المنطقه 20"), QStringLiteral("المنطقه العشرون")}, 500, true,
               {
                   landmark(QStringLiteral("مساكن وعمارات حي الزهور 20"), QStringLiteral("service"), true, 30.3535, 30.4595, {}),
                   landmark(QStringLiteral("سوق العبور التجاري المصغر"), QStringLiteral("market"), true, 30.3525, 30.4605, {}),
                   landmark(QStringLiteral("مسجد الإخلاص"), QStringLiteral("service"), false, 30.3538, 30.461, {}),
               }),
      district(QStringLiteral("sadat_zone_21_25"), QStringLiteral("المناطق السكنية (21 إلى 25) - بيت الوطن وابني بيتك"), QStringLiteral("المناطق 21-25"), 30.345, 30.45, {QStringLiteral("المنطقة 21"), QStringLiteral("المنطقة 22"), QStringLiteral("المنطقة 23"), QStringLiteral("المنطقة 24"), QStringLiteral("المنطقة 25"), QStringLiteral("بيت الوطن"), QStringLiteral("ابني بيتك")}, 500, true,
               {
                   landmark(QStringLiteral("منطقة بيت الوطن بالسادات"), QStringLiteral("service"), true, 30.345, 30.45, {}),
                   landmark(QStringLiteral("منطقة ابني بيتك - المرحلة الأولى"), QStringLiteral("service"), true, 30.341, 30.445, {}),
                   landmark(QStringLiteral("منطقة ابني بيتك - المرحلة الثانية"), QStringLiteral("service"), false, 30.338, 30.442, {}),
                   landmark(QStringLiteral("حديقة الأسرة الترفيهية"), QStringLiteral("club"), false, 30.349, 30.455, {}),
               }),
      district(QStringLiteral("sadat_zaytoun"), QStringLiteral("حي الزيتون ودار مصر (شارع أبو بكر الصديق)"), QStringLiteral("حي الزيتون (دار مصر)"), 30.388, 30.495, {QStringLiteral("دار مصر"), QStringLiteral("إسكان دار مصر"), QStringLiteral("الزيتون"), QStringLiteral("شارع أبو بكر الصديق")}, 500, true,
               {
                   landmark(QStringLiteral("تروفال مول (Troval Mall - شارع أبو بكر الصديق)"), QStringLiteral("mall"), true, 30.3878, 30.4948, {QStringLiteral("تروفال مول"), QStringLiteral("Troval Mall")}),
                   landmark(QStringLiteral("بوابة كمبوند دار مصر بالسادات"), QStringLiteral("service"), true, 30.3885, 30.4945, {QStringLiteral("دار مصر السادات")}),
                   landmark(QStringLiteral("مدرسة الجيل الجديد الدولية"), QStringLiteral("school"), true, 30.387, 30.4952, {}),
                   landmark(QStringLiteral("مسجد الزيتون الكبير"), QStringLiteral("service"), false, 30.389, 30.496, {}),
               }),
      district(QStringLiteral("sadat_motamayez"), QStringLiteral("الحي المتميز ومنطقة النور"), QStringLiteral("الحي المتميز"), 30.382, 30.482, {QStringLiteral("المتميز"), QStringLiteral("الحي المتميز"), QStringLiteral("النور"), QStringLiteral("منطقة النور"), QStringLiteral("سيتي كلوب")}, 500, true,
               {
                   landmark(QStringLiteral("تاچ بلازا مول (Taj Plaza Mall)"), QStringLiteral("mall"), true, 30.3828, 30.4812, {QStringLiteral("تاج بلازا"), QStringLiteral("تاچ بلازا")}),
                   landmark(QStringLiteral("النور بلازا مول (Al Nour Plaza)"), QStringLiteral("mall"), true, 30.3822, 30.4828, {}),
                   landmark(QStringLiteral("نادي سيتي كلوب بالسادات (City Club)"), QStringLiteral("club"), true, 30.3825, 30.4815, {QStringLiteral("سيتي كلوب"), QStringLiteral("City Club Sadat")}),
                   landmark(QStringLiteral("كمبوند النخيل السكني"), QStringLiteral("service"), true, 30.3815, 30.4825, {}),
                   landmark(QStringLiteral("مستشفى السادات التخصصي الجديد"), QStringLiteral("hospital"), true, 30.3832, 30.4805, {}),
               }),
      district(QStringLiteral("sadat_industrial"), QStringLiteral("المناطق الصناعية (الأولى حتى السابعة والمطورين)"), QStringLiteral("المناطق الصناعية"), 30.32, 30.54, {QStringLiteral("المنطقة الصناعية"), QStringLiteral("مصانع السادات"), QStringLiteral("المطورين"), QStringLiteral("المنطقة الصناعية الأولى"), QStringLiteral("المنطقة الصناعية الثانية"), QStringLiteral("المنطقة الصناعية الثالثة")}, 0, false,
               {
                   landmark(QStringLiteral("مجموعة مصانع بشاي للصلب والحديد"), QStringLiteral("service"), true, 30.322, 30.542, {QStringLiteral("بشاي للصلب"), QStringLiteral("مصنع بشاي")}),
                   landmark(QStringLiteral("مصانع سيراميكا بريما ورويال"), QStringLiteral("service"), true, 30.328, 30.535, {QStringLiteral("بريما للسيراميك"), QStringLiteral("سيراميكا بريما")}),
                   landmark(QStringLiteral("منطقة المطورين الصناعية بالسادات (بولاريس)"), QStringLiteral("service"), true, 30.312, 30.548, {QStringLiteral("المطورين"), QStringLiteral("بولاريس السادات")}),
                   landmark(QStringLiteral("مصانع جهينة والأغذية"), QStringLiteral("service"), true, 30.325, 30.538, {}),
               }),
  };
}

// Counterpart of district() for cities without a hand-written list: the caller supplies city and
// governorate, and aliases stay empty, so such a district is found by its name or short name
// alone. The building count and numbering are the same assumed values for each generated district,
// not data about the real city. City and governorate come by reference because the caller passes
// the same two strings to several districts.
CityDistrict genericDistrict(QString id, QString name, QString shortName, double latitude, double longitude,
                             const QString& city, const QString& governorate, QList<DistrictLandmark> landmarks = {}) {
  CityDistrict d;
  d.id = std::move(id);
  d.name = std::move(name);
  d.shortName = std::move(shortName);
  d.city = city;
  d.governorate = governorate;
  d.latitude = latitude;
  d.longitude = longitude;
  d.landmarks = std::move(landmarks);
  d.buildingCount = 500;
  d.firstBuildingNumber = 1;
  d.hasNumberedBuildings = true;
  return d;
}

// Tells whether the name or one of the aliases contains the query. The query must already be
// normalised, because only the catalogue side is normalised here. The test runs one way: a query
// with more words than the name does not match, unlike the two-way comparison in
// EgyptCityCoordinates. An empty query would match everything, which is why search turns short
// queries away first.
bool anyContains(const QString& name, const QStringList& aliases, const QString& query) {
  if (MapPlaceSearchService::normalizeArabic(name).contains(query)) return true;
  for (const QString& alias : aliases) {
    if (MapPlaceSearchService::normalizeArabic(alias).contains(query)) return true;
  }
  return false;
}

// The first run of ASCII digits as a number; 1 when there is none or it is too long.
qint64 firstNumberIn(const QString& text) {
  // Skips everything before the first digit, so "Block 12B" gives 12 and a range such as "12-14"
  // also gives 12. A minus sign is skipped like any other character, so the result is never
  // negative.
  qsizetype start = 0;
  while (start < text.size() && !(text[start] >= QLatin1Char('0') && text[start] <= QLatin1Char('9'))) ++start;
  // Reaching the end means that no digit was found. Returning 1 makes a missing number behave like
  // the first house.
  if (start == text.size()) return 1;
  qint64 value = 0;
  for (qsizetype i = start; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    const int digit = text[i].unicode() - '0';
    // Tests for overflow before multiplying, since signed overflow is undefined behaviour. The
    // largest qint64 is 9223372036854775807: with 922337203685477580 read so far, a final digit 7
    // still passes, whereas 8 lowers the limit to 922337203685477579 and the function gives up
    // with 1.
    if (value > (std::numeric_limits<qint64>::max() - digit) / 10) return 1;
    value = value * 10 + digit;
  }
  return value;
}

// Floored modulo: the remainder of a negative number stays in 0..9.
qint64 nonNegativeMod10(qint64 value) {
  // The C++ remainder takes the sign of the dividend, so -1 % 10 is -1 and the next line turns it
  // into 9. The negative case does occur: house number 0 becomes index -1 in
  // buildHouseNumberResult.
  const qint64 r = value % 10;
  return r < 0 ? r + 10 : r;
}

// Adapts the static functions of EgyptZonesCatalog and EgyptCityCoordinates to the virtual
// interface. It holds no data, so one instance can serve all callers, and being in the unnamed
// namespace it can be reached from elsewhere only through placeCatalog().
class ZonesLocalCatalog final : public MapPlaceLocalCatalog {
public:
  // The interface passes a plain coordinate, which becomes a filled optional in the call below.
  // Searches made through the interface therefore always take the distance sorting branch, while
  // direct callers of EgyptZonesCatalog::search may leave the reference out.
  QList<MapPlaceResult> search(const QString& city, const QString& governorate, const QString& query,
                               MapPlaceCoordinate reference) const override {
    return EgyptZonesCatalog::search(city, governorate, query, reference);
  }
  // An unknown place stays std::nullopt here, so the caller can tell that nothing was found.
  // getDistrictsForCity differs: it replaces the missing centre with kDefaultPlaceCenter.
  std::optional<MapPlaceCoordinate> lookupCenter(const QString& city, const QString& governorate) const override {
    return EgyptCityCoordinates::lookup(city, governorate);
  }
};

}  // namespace

const QList<CityDistrict>& EgyptZonesCatalog::sadatDistricts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Initialisation of a local static is thread-safe in C++, and the list is const
  // afterwards.
  static const QList<CityDistrict> districts = buildSadatDistricts();
  return districts;
}

// Decides by the city alone; the governorate is accepted but not read. The fragments leave out the
// article and the word for city, so both "السادات" and "مدينة السادات" are recognised. As this is
// a containment test, a longer name that includes a fragment counts as Sadat City too.
bool EgyptZonesCatalog::isSadatCity(const QString& city, const QString& /*governorate*/) {
  const QString normalized = MapPlaceSearchService::normalizeArabic(city);
  return normalized.contains(QStringLiteral("سادات")) || normalized.contains(QLatin1String("sadat"));
}

// Gives the districts that search works through. The list is returned by value, but QList shares
// its data implicitly, so handing out the Sadat City list does not copy its districts. For other
// cities a new list is built on each call.
QList<CityDistrict> EgyptZonesCatalog::getDistrictsForCity(const QString& city, const QString& governorate) {
  // Sadat City is the catalogue's home city, so no city at all means it too.
  if (city.isEmpty() || isSadatCity(city, governorate)) return sadatDistricts();
  // When neither the city nor the governorate is known, the generated districts are placed around
  // the default centre. The function thus returns districts for any input and does not report an
  // unknown city.
  const MapPlaceCoordinate center = EgyptCityCoordinates::lookup(city, governorate).value_or(kDefaultPlaceCenter);
  const double a = center.latitude;
  const double b = center.longitude;
  // The trimmed names are only for display in subtitles and addresses; the lookup above received
  // the values as they came.
  const QString cityName = city.trimmed();
  const QString governorateName = governorate.trimmed();
  // One district sits on the centre and three lie 0.008 degrees away on both axes, to the
  // north-east, south-east and north-west, which is roughly 0.9 km in latitude and 0.8 km in
  // longitude. For Tanta at 30.7865, 31.0004 the first lies at 30.7945, 31.0084 and the third at
  // 30.7945, 30.9924. The ids are the same for each generated city, so an id identifies a district
  // only together with its city.
  return {
      genericDistrict(QStringLiteral("city_center"), QStringLiteral("وسط المدينة والخدمات المركزية"),
                      QStringLiteral("وسط البلد"), a, b, cityName, governorateName,
                      {landmark(QStringLiteral("ميدان المحطة والخدمات المركزية"), QStringLiteral("service"), true,
                                a + 0.002, b + 0.002, {}),
                       landmark(QStringLiteral("مستشفى المدينة العام"), QStringLiteral("hospital"), true, a - 0.002,
                                b + 0.002, {})}),
      genericDistrict(QStringLiteral("district_1"), QStringLiteral("الحي الأول / المنطقة الأولى"),
                      QStringLiteral("الحي الأول"), a + 0.008, b + 0.008, cityName, governorateName),
      genericDistrict(QStringLiteral("district_2"), QStringLiteral("الحي الثاني / المنطقة الثانية"),
                      QStringLiteral("الحي الثاني"), a - 0.008, b + 0.008, cityName, governorateName),
      genericDistrict(QStringLiteral("district_3"), QStringLiteral("الحي الثالث / المنطقة الثالثة"),
                      QStringLiteral("الحي الثالث"), a + 0.008, b - 0.008, cityName, governorateName),
  };
}

// Walks the districts of the city and adds, for each, its matching landmarks and then the district
// itself. The score tells how a result matched, but it does not set the order here: that is
// catalogue order or, with a reference, distance order.
QList<MapPlaceResult> EgyptZonesCatalog::search(const QString& city, const QString& governorate, const QString& query,
                                                std::optional<MapPlaceCoordinate> reference) {
  QList<MapPlaceResult> results;
  // Normalised once here, because anyContains expects a query in that form and is called for every
  // district and landmark.
  const QString q = MapPlaceSearchService::normalizeArabic(query).trimmed();
  // A single character would be contained in nearly every name, so anything below two characters
  // gives an empty list. The length is measured after normalising and trimming, so surrounding
  // spaces do not count.
  if (q.size() < 2) return results;

  // Holds two kinds of key: "landmark|district" for landmarks and the bare district name for
  // districts. The bar keeps the two apart as long as catalogue names do not contain it.
  QSet<QString> added;
  // The returned list is a temporary that the range-based for keeps alive until the loop ends, so
  // the references d and l are valid inside the body but must not be kept beyond it.
  for (const CityDistrict& d : getDistrictsForCity(city, governorate)) {
    // Worked out before the landmarks, because a match on the district also brings in its featured
    // landmarks. The short name is tested along with the aliases.
    const bool districtMatches = anyContains(d.name, QStringList{d.shortName} + d.aliases, q);
    for (const DistrictLandmark& l : d.landmarks) {
      const bool landmarkMatches = anyContains(l.name, l.aliases, q);
      // A landmark is listed if it matches itself, or if its district matches and it is featured.
      // Searching "السابعة" reaches zone 7 by its name: the mall and the garden are featured and
      // come along, while the school is left out. Searching for the school's own name lists it
      // regardless of the flag.
      if (!landmarkMatches && !(districtMatches && l.featured)) continue;
      // The district is part of the key, so landmarks with the same name in two districts both
      // appear; only a repeat within one district is dropped.
      const QString key = l.name + QLatin1Char('|') + d.name;
      if (added.contains(key)) continue;
      added.insert(key);
      MapPlaceResult result;
      result.title = l.name;
      // The subtitle uses the short district name to stay brief, whereas the full address below
      // carries the long one.
      result.subtitle = d.shortName + kArabicComma + d.city;
      result.fullAddress = QStringList{l.name, d.name, d.city, d.governorate}.join(kArabicComma);
      result.latitude = l.latitude;
      result.longitude = l.longitude;
      result.category = mapCategory(l.category);
      // A direct match scores 99, a landmark that only came along with its district 85. The
      // district's own 95 lies between the two.
      result.score = landmarkMatches ? 99 : 85;
      result.source = kCatalogSource;
      results.append(std::move(result));
    }
    // A district is added only when its own name, short name or an alias matched; a hit on one of
    // its landmarks does not list it. It follows its landmarks, which matters when no reference
    // point reorders the results.
    if (districtMatches && !added.contains(d.name)) {
      added.insert(d.name);
      MapPlaceResult result;
      result.title = d.name;
      result.subtitle = d.city + kArabicComma + d.governorate;
      result.fullAddress = d.fullAddress();
      result.latitude = d.latitude;
      result.longitude = d.longitude;
      // Set directly, because mapCategory translates landmark categories and would turn this one
      // into the general point of interest.
      result.category = QStringLiteral("neighbourhood");
      result.score = 95;
      result.source = kCatalogSource;
      results.append(std::move(result));
    }
  }
  // Without a reference the results stay in catalogue order. With one, ordering is left to
  // sortNearestToFarthest, and its returned list replaces the local one.
  if (reference) {
    results = MapPlaceSearchService::sortNearestToFarthest(results, reference->latitude, reference->longitude);
  }
  return results;
}

// Makes a result for a typed house number. The catalogue stores no positions for single houses, so
// the point is an estimate: the number selects a cell in a grid of ten by ten around the
// district's centre. The details text only appears in the title; digits in it do not affect the
// position.
MapPlaceResult EgyptZonesCatalog::buildHouseNumberResult(const CityDistrict& district, const QString& details,
                                                         const QString& houseNumber) {
  const QString number = houseNumber.trimmed();
  const QString detail = details.trimmed();
  QStringList titleParts;
  if (!number.isEmpty()) titleParts.append(number);
  if (!detail.isEmpty()) titleParts.append(detail);
  // Number and details are joined as "12 - details", and a missing part leaves no stray dash
  // because empty parts were not added. With both empty, the district's name serves as the title.
  const QString title = titleParts.isEmpty() ? district.name : titleParts.join(QStringLiteral(" - "));
  const QString subtitle = district.name + kArabicComma + district.city;

  // Makes the number zero-based, so houses 1 to 10 share the first row of the grid instead of
  // house 10 starting the next. An empty number is read as 1 and gives index 0.
  const qint64 k = firstNumberIn(number) - 1;
  // House 37 gives index 36, so tens is 3 and units is 6. Only the last two digits of the index
  // count, so the grid repeats every hundred houses and 137 falls on the same point as 37. House 0
  // gives index -1, hence tens 0 and units 9.
  const qint64 tens = nonNegativeMod10(k / 10);
  const qint64 units = nonNegativeMod10(k);

  MapPlaceResult result;
  result.title = title;
  result.subtitle = subtitle;
  result.fullAddress = title + kArabicComma + subtitle + kArabicComma + district.governorate;
  // Subtracting 4.5 centres the digits 0 to 9 on the district, giving offsets from -4.5 to 4.5
  // steps. For house 37 in zone 1, at 30.366, 30.518, the latitude moves by -1.5 steps to
  // 30.365475. The largest shift is 0.001575 degrees, about 175 m.
  result.latitude = district.latitude + (double(tens) - 4.5) * 0.00035;
  // The step is larger than for latitude because a degree of longitude is shorter on the ground at
  // about 30 degrees north; both steps come to nearly 39 m, so the cells are almost square. House
  // 37 moves by 1.5 steps, from 30.518 to 30.5186.
  result.longitude = district.longitude + (double(units) - 4.5) * 0.0004;
  result.category = QStringLiteral("residential");
  // One above the best score that search gives, so an address typed by the user ranks ahead of
  // catalogue matches wherever scores are compared.
  result.score = 100;
  // Differs from kCatalogSource, so an estimated house position can be told apart from a stored
  // place.
  result.source = QStringLiteral("custom_house_number");
  return result;
}

// Translates the landmark categories of the catalogue into the categories used in results. A new
// landmark category needs a branch here, or it falls through to the general one at the end.
QString EgyptZonesCatalog::mapCategory(const QString& landmarkCategory) {
  // The branches compare with lower-case words, so the letter case used in the catalogue does not
  // matter.
  const QString category = landmarkCategory.toLower();
  if (category == QLatin1String("mall") || category == QLatin1String("market")) return QStringLiteral("commercial");
  if (category == QLatin1String("hospital")) return QStringLiteral("medical");
  if (category == QLatin1String("university") || category == QLatin1String("school")) return QStringLiteral("education");
  if (category == QLatin1String("club")) return QStringLiteral("entertainment");
  if (category == QLatin1String("government")) return QStringLiteral("government");
  // Banks and services end up here, as does an empty or unknown category, so the function always
  // returns a usable value.
  return QStringLiteral("point_of_interest");
}

// Hands out one shared instance, created on the first call. The static pointer keeps it alive even
// after all callers have released their copies, and the const type leaves them only the two query
// methods.
std::shared_ptr<const MapPlaceLocalCatalog> EgyptZonesCatalog::placeCatalog() {
  static const std::shared_ptr<const MapPlaceLocalCatalog> catalog = std::make_shared<ZonesLocalCatalog>();
  return catalog;
}

}  // namespace kivo
