/*
 * Draws small SVG pictures in memory and serves them through the fake service, reading nothing
 * from disk. A fixed table gives a label and two colours for a path. The route handler cuts the
 * request path down to a table key, looks it up, picks a square or wide shape from the wording of
 * that key, and has the SVG text built anew for the request. The table is constant once built, so
 * requests share it without changing it. A key without a row is answered with 404.
 */
#include "support/demo_pictures.h"

#include "support/fake_service.h"

#include <QHash>
#include <QString>

namespace kivo::test {

namespace {

// One row of the table. The pointers own nothing: they refer to string literals, which live as
// long as the program, so rows can be copied freely. A row built from a temporary string's buffer
// would be left dangling. The label is read as UTF-8 and escaped when drawn, while the colours go
// into the SVG attributes as they are, so they must be valid SVG colour values.
struct DemoPicture {
  const char* label;
  const char* from;  // gradient colours
  const char* to;
};

// The label and colours of each demo picture, by its path below /storage/demo/.
const QHash<QString, DemoPicture>& demoPictures() {
  // Built on the first call and kept for the rest of the run, so the returned reference and
  // iterators into the table stay valid. Keys have no leading slash and must match the rest of the
  // request path exactly, including case and the .svg ending. Row order has no meaning in a hash,
  // and if a key were repeated, only one of its rows would be kept.
  static const QHash<QString, DemoPicture> pictures{
      {QStringLiteral("products/1001.svg"), {"بيتزا", "#F97316", "#B91C1C"}},
      {QStringLiteral("products/1002.svg"), {"طماطم", "#EF4444", "#7F1D1D"}},
      {QStringLiteral("products/1003.svg"), {"لبن", "#E0F2FE", "#38BDF8"}},
      {QStringLiteral("products/1004.svg"), {"أرز", "#FEF3C7", "#D97706"}},
      {QStringLiteral("products/1005.svg"), {"زيت", "#FDE68A", "#CA8A04"}},
      {QStringLiteral("products/1006.svg"), {"شاي", "#78350F", "#1C1917"}},
      {QStringLiteral("products/1008.svg"), {"سكر", "#A8A29E", "#44403C"}},
      {QStringLiteral("products/1101.svg"), {"شاورما • Shawarma", "#EA580C", "#7C2D12"}},
      {QStringLiteral("products/1102.svg"), {"بيتزا • Pizza", "#DC2626", "#7F1D1D"}},
      {QStringLiteral("products/1103.svg"), {"عصير • Juice", "#FB923C", "#C2410C"}},
      {QStringLiteral("products/1104.svg"), {"كشري • Koshari", "#CA8A04", "#713F12"}},
      {QStringLiteral("products/1105.svg"), {"بقلاوة • Baklava", "#D97706", "#78350F"}},
      {QStringLiteral("products/1106.svg"), {"ليمون • Lemonade", "#65A30D", "#365314"}},
      {QStringLiteral("products/1007.svg"), {"برجر", "#B45309", "#451A03"}},
      {QStringLiteral("products/2001.svg"), {"عيش", "#FCD34D", "#B45309"}},
      {QStringLiteral("products/2002.svg"), {"كرواسون", "#FBBF24", "#92400E"}},
      {QStringLiteral("products/2003.svg"), {"تورتة", "#7C2D12", "#431407"}},
      {QStringLiteral("products/3001.svg"), {"بنادول", "#DBEAFE", "#2563EB"}},
      {QStringLiteral("products/3002.svg"), {"فيتامين", "#FED7AA", "#EA580C"}},
      {QStringLiteral("products/3003.svg"), {"كريم", "#F5F3FF", "#8B5CF6"}},
      // The grocery's pictures (the administration's Nile Fresh Market), named by their kind.
      {QStringLiteral("products/milk.svg"), {"لبن • Milk", "#E0F2FE", "#38BDF8"}},
      {QStringLiteral("products/milk-bottles.svg"), {"زجاجات لبن • Milk", "#F0F9FF", "#0EA5E9"}},
      {QStringLiteral("products/bread.svg"), {"عيش • Bread", "#FCD34D", "#B45309"}},
      {QStringLiteral("products/rice.svg"), {"أرز • Rice", "#FEF3C7", "#D97706"}},
      {QStringLiteral("products/tea.svg"), {"شاي • Tea", "#78350F", "#1C1917"}},
      {QStringLiteral("products/peanuts.svg"), {"فول سوداني • Peanuts", "#D6A461", "#7C4A1E"}},
      {QStringLiteral("products/tissues.svg"), {"مناديل • Tissues", "#F1F5F9", "#94A3B8"}},
      {QStringLiteral("stores/301-logo.svg"), {"كيفو", "#0F766E", "#134E4A"}},
      {QStringLiteral("stores/301-cover.svg"), {"سوق كيفو", "#14B8A6", "#0F766E"}},
      {QStringLiteral("stores/302-logo.svg"), {"الندى", "#D97706", "#78350F"}},
      {QStringLiteral("stores/303-logo.svg"), {"الشفاء", "#16A34A", "#14532D"}},
      {QStringLiteral("stores/303-paused.svg"), {"جرد", "#64748B", "#1E293B"}},
      {QStringLiteral("stores/305-logo.svg"), {"زاد", "#7C3AED", "#4C1D95"}},
      {QStringLiteral("stores/305-cover.svg"), {"سوق زاد • Zad Market", "#A78BFA", "#5B21B6"}},
      {QStringLiteral("stores/304-logo.svg"), {"بيت الحلو", "#DB2777", "#831843"}},
      {QStringLiteral("banners/week.svg"), {"عروض الأسبوع • Weekly deals", "#0F766E", "#F59E0B"}},
      {QStringLiteral("banners/app.svg"), {"Brevant Kivo • kivo.example", "#1E3A8A", "#0EA5E9"}},
      {QStringLiteral("sections/food.svg"), {"أكل", "#FB923C", "#C2410C"}},
      {QStringLiteral("promotions/501.svg"), {"باقة الفطار", "#FDE68A", "#F59E0B"}},
      {QStringLiteral("promotions/502.svg"), {"10%", "#FCA5A5", "#DC2626"}},
      {QStringLiteral("promotions/601.svg"), {"عرض الويك إند • 15%", "#FDBA74", "#C2410C"}},
      {QStringLiteral("orders/deposit-7102.svg"), {"إيصال عربون 150", "#E2E8F0", "#475569"}},
      {QStringLiteral("orders/proof-7109.svg"), {"تم التسليم • Delivered", "#22C55E", "#166534"}},
      {QStringLiteral("captains/ahmed.svg"), {"أحمد", "#0EA5E9", "#1E3A8A"}},
      // Each captain's car as their record names it: the model and the plate's number.
      {QStringLiteral("captains/ahmed-car.svg"), {"Elantra 4821", "#94A3B8", "#334155"}},
      {QStringLiteral("captains/mahmoud-car.svg"), {"PCX 735", "#1F2937", "#030712"}},
      {QStringLiteral("captains/mona-car.svg"), {"HiAce 1290", "#F8FAFC", "#94A3B8"}},
      {QStringLiteral("captains/karim-car.svg"), {"Cerato 552", "#DC2626", "#7F1D1D"}},
      {QStringLiteral("captains/sara-car.svg"), {"Sunny 2210", "#3B82F6", "#1E3A8A"}},
      {QStringLiteral("captains/tamer-car.svg"), {"Optra 904", "#A3A3A3", "#404040"}},
      {QStringLiteral("captains/ashraf-car.svg"), {"Vespa LX 118", "#84CC16", "#3F6212"}},
      {QStringLiteral("delivery/national-id.svg"), {"بطاقة", "#E0F2FE", "#0369A1"}},
      {QStringLiteral("delivery/personal.svg"), {"صورة", "#FDE68A", "#B45309"}},
      {QStringLiteral("delivery/driving-license.svg"), {"قيادة", "#DCFCE7", "#15803D"}},
      {QStringLiteral("delivery/vehicle-license.svg"), {"مركبة", "#EDE9FE", "#6D28D9"}},
      {QStringLiteral("sellers/national-id.svg"), {"بطاقة", "#E0F2FE", "#0369A1"}},
      {QStringLiteral("sellers/profile.svg"), {"صورة", "#FDE68A", "#B45309"}},
      {QStringLiteral("sellers/store-front.svg"), {"المحل • Store", "#CCFBF1", "#0F766E"}},
      {QStringLiteral("captains/mahmoud.svg"), {"محمود", "#F59E0B", "#92400E"}},
      {QStringLiteral("captains/mona.svg"), {"منى", "#EC4899", "#831843"}},
      {QStringLiteral("captains/karim.svg"), {"كريم", "#22C55E", "#14532D"}},
      {QStringLiteral("captains/sara.svg"), {"سارة", "#A855F7", "#581C87"}},
      {QStringLiteral("captains/hany.svg"), {"هاني", "#64748B", "#0F172A"}},
      {QStringLiteral("captains/tamer.svg"), {"تامر", "#EF4444", "#7F1D1D"}},
      {QStringLiteral("captains/ashraf.svg"), {"أشرف", "#14B8A6", "#134E4A"}},
      {QStringLiteral("captains/id-front.svg"), {"بطاقة", "#E2E8F0", "#64748B"}},
      {QStringLiteral("captains/id-back.svg"), {"ظهر", "#CBD5E1", "#475569"}},
      {QStringLiteral("captains/driver-licence.svg"), {"رخصة", "#BFDBFE", "#1D4ED8"}},
      {QStringLiteral("captains/vehicle-licence.svg"), {"ترخيص", "#BBF7D0", "#15803D"}},
      {QStringLiteral("rides/receipt-3102.svg"), {"✓ 177.75", "#E0E7FF", "#4338CA"}},
      {QStringLiteral("rides/receipt-3103.svg"), {"✓ 231", "#FEE2E2", "#B91C1C"}},
      {QStringLiteral("rides/receipt-3094.svg"), {"✓ 151.5", "#DCFCE7", "#166534"}},
      {QStringLiteral("customers/5003.svg"), {"ه", "#F472B6", "#9D174D"}},
      {QStringLiteral("customers/5008.svg"), {"M", "#60A5FA", "#1E3A8A"}},
      {QStringLiteral("customers/5021.svg"), {"N", "#34D399", "#065F46"}},
      {QStringLiteral("customers/5036.svg"), {"ن", "#FBBF24", "#92400E"}},
      {QStringLiteral("topups/receipt-601.svg"), {"InstaPay #601", "#DBEAFE", "#5B2A86"}},
      {QStringLiteral("topups/receipt-603.svg"), {"InstaPay #603", "#DBEAFE", "#5B2A86"}},
      {QStringLiteral("topups/receipt-604.svg"), {"InstaPay #604", "#DBEAFE", "#5B2A86"}},
      {QStringLiteral("topups/receipt-608.svg"), {"InstaPay #608", "#DBEAFE", "#5B2A86"}},
      {QStringLiteral("topups/receipt-610.svg"), {"InstaPay #610", "#DBEAFE", "#5B2A86"}},
      {QStringLiteral("topups/receipt-611.svg"), {"InstaPay #611", "#DBEAFE", "#5B2A86"}},
      {QStringLiteral("topups/receipt-612.svg"), {"InstaPay #612", "#DBEAFE", "#5B2A86"}},
  };
  return pictures;
}

// Fills one SVG template for both shapes. The positions are worked out from the width and height,
// so the circle and the label follow the shape; only the font size is chosen separately. The label
// is one centred line that is neither measured nor wrapped, so a long one can run past the edges.
QByteArray pictureSvg(const DemoPicture& picture, bool wide) {
  // Both shapes are 400 high and differ only in width: 1024 by 400 when wide, 400 by 400
  // otherwise.
  const int width = wide ? 1024 : 400;
  const int height = wide ? 400 : 400;
  // Each arg call fills the lowest-numbered marker left, at every place it occurs, so the calls
  // must stay in marker order. Qt reads %10 and %11 as two-digit markers, so filling %1 leaves
  // them alone. A wide picture gets its circle at 768,133 with radius 133 and its text at 512,200;
  // a square one gets 300,133 and 200,200. The divisions drop fractions, as in 400 / 3 = 133. The
  // label goes in last, so a percent sign in it, as in "10%", can't be taken for a marker by a
  // later call.
  const QString svg = QStringLiteral(
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"%3\"/><stop offset=\"1\" stop-color=\"%4\"/></linearGradient></defs>"
                          "<rect width=\"%1\" height=\"%2\" fill=\"url(#g)\"/>"
                          "<circle cx=\"%5\" cy=\"%6\" r=\"%7\" fill=\"#FFFFFF\" fill-opacity=\"0.18\"/>"
                          "<text x=\"%8\" y=\"%9\" font-family=\"Cairo, Inter, sans-serif\" font-size=\"%10\" font-weight=\"900\" "
                          "fill=\"#FFFFFF\" text-anchor=\"middle\" dominant-baseline=\"middle\">%11</text></svg>")
                          .arg(width)
                          .arg(height)
                          .arg(QString::fromLatin1(picture.from), QString::fromLatin1(picture.to))
                          .arg(width * 3 / 4)
                          .arg(height / 3)
                          .arg(height / 3)
                          .arg(width / 2)
                          .arg(height / 2)
                          .arg(wide ? 64 : 72)
                          .arg(QString::fromUtf8(picture.label).toHtmlEscaped());
  // The SVG has no XML declaration, so readers take it as UTF-8, which the Arabic labels need.
  return svg.toUtf8();
}

}  // namespace

// Adds one route for the whole table, so a new row is served without another registration. The
// handler captures nothing and reaches the table through demoPictures(), so it depends on no local
// variable of this function after it returns.
void installDemoPictureRoutes(FakeService& service) {
  service.on("GET", QStringLiteral("/storage/demo/*"), [](const RecordedRequest& request) {
    // Cuts off the 14 characters of the fixed prefix: "/storage/demo/products/1001.svg" becomes
    // "products/1001.svg". The prefix here must stay the same as the one in the route pattern, or
    // the keys will no longer match.
    const QString key = request.path.mid(QStringLiteral("/storage/demo/").size());
    // The iterator can be compared with constEnd() from a second call because both calls return
    // the same table.
    const auto it = demoPictures().constFind(key);
    // An unknown key such as "products/1009.svg" ends here, before the iterator is dereferenced.
    if (it == demoPictures().constEnd()) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    // The shape comes from the key, not from the row. "banners/week.svg", "stores/301-cover.svg"
    // and "captains/ahmed-car.svg" are wide, while "captains/ahmed.svg" is square. The word
    // "cover" counts anywhere in the key, so naming a new picture also chooses its shape.
    const bool wide = key.startsWith(QLatin1String("banners/")) || key.contains(QLatin1String("cover")) ||
                      key.endsWith(QLatin1String("-car.svg"));
    return FakeResponse::text(200, pictureSvg(*it, wide), "image/svg+xml");
  });
}

}  // namespace kivo::test
