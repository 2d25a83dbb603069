/*
 * Tests the order list and the order page of customer service against a scripted service, with a
 * local tile server behind the map. The list tests read back the requests to see which search,
 * filter and page were asked for. The order page's rules are first tested alone on plain order
 * values; then its fixture serves a full order that a test edits before a load, and follows the
 * sections, the dialogs and the posts they send. Answers with a delay wait for the manual clock,
 * which lets a test look at the page while a request is running or make an older answer arrive
 * after a newer one.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_order_info_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_orders_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/customer_service/customer_service_page_test_support.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/isolated_text.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace kivo {
namespace {

using test::FakeResponse;

// ---- The list ------------------------------------------------------------------------------------

Json csOrderListRow(const char* id, const char* displayId, const char* raw, const char* status, const char* fulfillment = "delivery") {
  // Builds one row of the order list. Passing null for the raw status leaves the field out
  // altogether, which is how a test sends a row with only a readable status.
  Json row{{"id", id},          {"display_id", displayId}, {"fulfillment_type", fulfillment}, {"seller", "Kivo Market"},
           {"customer", "Mona"}, {"total", 120.5},         {"items", 2},                        {"status", status},
           {"createdAt", "2026-12-01 10:00"}};
  if (raw) row["status_raw"] = raw;
  return row;
}

// Serves four orders that differ in how their state is told: a raw code that contradicts its text,
// a text alone, another spelling of cancelled, and an order still being prepared.
class CsOrdersListTest : public test::CsPageTest {
protected:
  CsOrdersListTest() {
    service.on("GET", "/api/customer-service/orders", [](const test::RecordedRequest&) {
      // The second row has an empty display number and its type in capitals, to test the fallback
      // to the id and the reading of "PICKUP" without regard to case. The answer ignores the
      // query, so searches and filters are judged by the recorded requests and not by the cards.
      return FakeResponse::json(200, Json{{"orders", Json::array({csOrderListRow("1042", "KV-1042", "cancelled", "Delivered"),
                                                                   csOrderListRow("1043", "", nullptr, "Completed", "PICKUP"),
                                                                   csOrderListRow("1044", "KV-1044", nullptr, "Canceled by customer"),
                                                                   csOrderListRow("1045", "KV-1045", "preparing", "Preparing")})},
                                          {"pagination", {{"current_page", 1}, {"last_page", 3}, {"total", 24}}}});
    });
  }

  // Waits for the four cards, so the first load has been answered when a test begins to count.
  void open(bool arabic = false) {
    screen = placePage<CustomerServiceOrdersScreen>(QStringLiteral("/customer-service/orders"), arabic, QSize(1100, 1200),
                                                    [](CustomerServiceScreenDeps deps, QWidget* parent) {
                                                      return new CustomerServiceOrdersScreen(std::move(deps), parent);
                                                    });
    QTRY_COMPARE(cards().size(), 4);
  }
  QList<customer_service::CsTapCard*> cards() const { return allShown<customer_service::CsTapCard>("csOrderCard"); }
  // Gives the list's requests in the order received; index 0 is the load made on opening.
  QList<test::RecordedRequest> loads() const { return service.requestsTo("GET", "/api/customer-service/orders"); }

  CustomerServiceOrdersScreen* screen = nullptr;
};

// Tests the rule alone first, then the pills drawn from it on the cards.
TEST_F(CsOrdersListTest, TheStatusPillTakesTheFirstToneThatHolds) {
  using customer_service::OrderTone;
  struct Case {
    std::optional<QString> raw;
    const char* status;
    OrderTone tone;
  };
  // A cancellation in either the code or the text comes before a delivery in the other:
  // "delivered" with "Cancel requested" is cancelled. Then comes delivered, and whatever is left
  // is under way. Codes are trimmed and read in any case, as " Delivered " shows.
  const Case cases[] = {
      {QStringLiteral("cancelled"), "Delivered", OrderTone::cancelled},
      {std::nullopt, "Completed", OrderTone::delivered},
      {std::nullopt, "Canceled by customer", OrderTone::cancelled},
      {QStringLiteral(" Delivered "), "", OrderTone::delivered},
      {QStringLiteral("delivered"), "Cancel requested", OrderTone::cancelled},
      {QStringLiteral("out_for_delivery"), "On its way", OrderTone::underWay},
  };
  for (const Case& c : cases) EXPECT_EQ(customer_service::orderTone(c.raw, QString::fromUtf8(c.status)), c.tone) << c.status;

  open();
  const QList<customer_service::CsTapCard*> shown = cards();
  const auto pill = [&](int index) { return shown[index]->findChild<QLabel*>("csOrderStatusPill"); };
  EXPECT_EQ(pill(0)->text(), QStringLiteral("Cancelled"));  // the raw code's label
  EXPECT_EQ(lookOf(pill(0)).tint, KivoColor::error());
  // Without a raw code the pill shows the status text as it was sent, while the colour still comes
  // from the tone.
  EXPECT_EQ(pill(1)->text(), QStringLiteral("Completed"));
  EXPECT_EQ(lookOf(pill(1)).tint, KivoColor::fixed(QColor(0x4C, 0xAF, 0x50)));
  EXPECT_EQ(lookOf(pill(2)).tint, KivoColor::error());
  EXPECT_EQ(lookOf(pill(3)).tint, KivoColor::fixed(QColor(0xFF, 0x98, 0x00)));
  EXPECT_EQ(shown[1]->findChild<QLabel*>("csOrderFulfillment")->text(), QStringLiteral("Store pickup"));
  EXPECT_EQ(shown[0]->findChild<QLabel*>("csOrderFulfillment")->text(), QStringLiteral("Delivery"));
  EXPECT_EQ(shown[0]->findChild<QLabel*>("csOrderTotal")->text(), QStringLiteral("EGP 120.50"));

  // Without a display number the card reads "#" and the id; a tap opens the id.
  EXPECT_EQ(shown[1]->findChild<QLabel*>("csOrderNumber")->text(), QStringLiteral("#1043"));
  EXPECT_EQ(shown[0]->findChild<QLabel*>("csOrderNumber")->text(), QStringLiteral("KV-1042"));
  QTest::mouseClick(shown[0], Qt::LeftButton);
  // The route uses the id, 1042, although the card shows KV-1042.
  EXPECT_EQ(navigator.pushed, QStringList{"/customer-service/orders/1042"});
}

// Counts requests step by step. Each change sends one load, and a change that leaves the trimmed
// search the same sends none.
TEST_F(CsOrdersListTest, EveryChangeOfTheTrimmedSearchOrTheFilterLoadsPageOneAtOnce) {
  open();
  ASSERT_EQ(loads().size(), 1);
  EXPECT_FALSE(loads().last().queryValue("delivered").has_value());
  screen->searchBox()->setText(QStringLiteral("a"));
  screen->searchBox()->setText(QStringLiteral("ab"));
  screen->searchBox()->setText(QStringLiteral("ab "));
  // Three edits but only two more loads: "ab " trims to the "ab" already asked for.
  QTRY_COMPARE(loads().size(), 3);
  EXPECT_EQ(loads()[1].queryValue("q"), std::optional<QString>("a"));
  EXPECT_EQ(loads()[2].queryValue("q"), std::optional<QString>("ab"));

  // Next twice from page 1, then "Delivered": page 1 with delivered=true.
  screen->section()->goTo(3, 3);
  // Waits for the page change to be received, so the filter's request below is surely the next one
  // in the list.
  QTRY_COMPARE(loads().size(), 4);
  screen->findChild<QPushButton*>("csOrdersFilter_delivered")->click();
  QTRY_COMPARE(loads().size(), 5);
  // The filter starts again at page 1, since page 3 need not exist in the narrowed list, and it
  // keeps the search.
  EXPECT_EQ(loads()[4].queryValue("page"), std::optional<QString>("1"));
  EXPECT_EQ(loads()[4].queryValue("delivered"), std::optional<QString>("true"));
  EXPECT_EQ(loads()[4].queryValue("q"), std::optional<QString>("ab"));
  EXPECT_TRUE(isSelected(screen->findChild<QPushButton*>("csOrdersFilter_delivered")));
  screen->findChild<QPushButton*>("csOrdersFilter_pending")->click();
  QTRY_COMPARE(loads().size(), 6);
  // "New order" asks for delivered=false, while "all" leaves the parameter out; the two must not
  // be confused.
  EXPECT_EQ(loads()[5].queryValue("delivered"), std::optional<QString>("false"));
  screen->findChild<QPushButton*>("csOrdersFilter_all")->click();
  QTRY_COMPARE(loads().size(), 7);
  EXPECT_FALSE(loads()[6].queryValue("delivered").has_value());
  EXPECT_FALSE(isSelected(screen->findChild<QPushButton*>("csOrdersFilter_pending")));
}

// In Arabic the page runs from right to left, so the chevron that leads on to the order points
// left.
TEST_F(CsOrdersListTest, ArabicChipsAndChevron) {
  open(true);
  EXPECT_EQ(screen->findChild<QPushButton*>("csOrdersFilter_pending")->text(), QStringLiteral("طلب جديد"));
  EXPECT_EQ(cards()[0]->findChild<KivoIconLabel*>("csOrderChevron")->iconName(), QStringLiteral("chevron_left"));
  EXPECT_EQ(cards()[1]->findChild<QLabel*>("csOrderFulfillment")->text(), QStringLiteral("استلام من المحل"));
}

// ---- The order page: rules ------------------------------------------------------------------------

CustomerServiceOrderDetails csOrderAt(std::optional<double> lat1, std::optional<double> lng1, std::optional<double> lat2,
                                      std::optional<double> lng2) {
  // The first pair of coordinates is the store's and the second the customer's. A value of nullopt
  // is kept, which is how a test leaves one out.
  CustomerServiceOrderDetails order;
  order.sellerLat = lat1;
  order.sellerLng = lng1;
  order.customerLat = lat2;
  order.customerLng = lng2;
  return order;
}

// Covers both steps, from the coordinates to kilometres and from kilometres to text, with the
// cases in which there is no distance at all.
TEST(CsOrderRules, TheDistanceIsTheGeodesicOneInKilometresWithItsDecimalsByLength) {
  using Screen = CustomerServiceOrderInfoScreen;
  // About 0.4 km north of a store in the city.
  const std::optional<double> near = Screen::distanceKm(csOrderAt(30.5583, 31.01, 30.5583 + 0.0036, 31.01));
  ASSERT_TRUE(near.has_value());
  // A degree of latitude is about 111 km, so 0.0036 of one is about 0.4 km; the tolerance is five
  // metres.
  EXPECT_NEAR(*near, 0.4, 0.005);
  EXPECT_EQ(Screen::distanceText(*near, false), QStringLiteral("0.40 km"));
  EXPECT_EQ(Screen::distanceText(15.04, false), QStringLiteral("15.0 km"));
  EXPECT_EQ(Screen::distanceText(4.237, true), QStringLiteral("4.24 كم"));
  // The decimals are chosen before rounding: 9.999 still gets two and so reads 10.00, while 15.04
  // gets only one and reads 15.0.
  EXPECT_EQ(Screen::distanceText(9.999, false), QStringLiteral("10.00 km"));
  // Two equal points give a distance of zero, not a missing one.
  EXPECT_EQ(Screen::distanceKm(csOrderAt(30.5, 31.0, 30.5, 31.0)), std::optional<double>(0.0));
  // A coordinate that is not finite gives zero as well, unlike a missing coordinate, which gives
  // no distance.
  EXPECT_EQ(Screen::distanceKm(csOrderAt(std::numeric_limits<double>::infinity(), 31.0, 30.5, 31.0)), std::optional<double>(0.0));
  // Nearly antipodal: where the iteration does not settle within its rounds no distance shows;
  // (0.5, 179.5) still settles, on the true 19936.3 km.
  EXPECT_EQ(Screen::distanceKm(csOrderAt(0, 0, 0.5, 179.7)), std::nullopt);
  // A missing distance would turn into -1 here and fail the comparison, where reading the empty
  // optional would be undefined.
  EXPECT_EQ(Screen::distanceText(Screen::distanceKm(csOrderAt(0, 0, 0.5, 179.5)).value_or(-1), false), QStringLiteral("19936.3 km"));
  EXPECT_EQ(Screen::distanceKm(csOrderAt(30.5, std::nullopt, 30.5, 31.0)), std::nullopt);
}

// Tests both offers on bare order values, without a page. The order page's own tests then only
// check that the cards follow these rules.
TEST(CsOrderRules, TheCorrectionsAreOfferedByPaymentAndDeliveryState) {
  using Screen = CustomerServiceOrderInfoScreen;
  struct InstaCase {
    std::optional<QString> method;
    std::optional<QString> status;
    bool offered;
  };
  // The offer needs the method "insta", trimmed and in any case, and a payment status other than
  // paid. A missing status counts as not yet paid.
  const InstaCase insta[] = {{QStringLiteral(" INSTA "), QStringLiteral("Paid"), false},
                             {QStringLiteral("insta"), std::nullopt, true},
                             {QStringLiteral("insta"), QStringLiteral("unpaid"), true},
                             {QStringLiteral("cash"), std::nullopt, false},
                             {std::nullopt, std::nullopt, false}};
  for (const InstaCase& c : insta) {
    CustomerServiceOrderDetails order;
    order.paymentMethod = c.method;
    order.paymentStatus = c.status;
    EXPECT_EQ(Screen::canMarkInstaPaid(order), c.offered) << c.method.value_or("none").toStdString();
  }
  struct ResetCase {
    bool flag;
    std::optional<QString> raw;
    std::optional<QString> deliveryId;
    bool offered;
  };
  // The service's flag is enough by itself, even for a delivered order. Without it the raw status
  // must be assigned_to_delivery and the delivery id must hold more than blanks: the first row
  // fails on its id and the last two on their status.
  const ResetCase reset[] = {{false, QStringLiteral("assigned_to_delivery"), QStringLiteral("  "), false},
                             {false, QStringLiteral(" Assigned_To_Delivery "), QStringLiteral("7301"), true},
                             {true, QStringLiteral("delivered"), std::nullopt, true},
                             {false, std::nullopt, QStringLiteral("7301"), false},
                             {false, QStringLiteral("out_for_delivery"), QStringLiteral("7301"), false}};
  for (const ResetCase& c : reset) {
    CustomerServiceOrderDetails order;
    order.canResetDelivery = c.flag;
    order.statusRaw = c.raw;
    order.deliveryId = c.deliveryId;
    EXPECT_EQ(Screen::canResetDelivery(order), c.offered) << c.raw.value_or("none").toStdString();
  }
}

// ---- The order page --------------------------------------------------------------------------------

Json csFullOrder() {
  // A complete order from which tests remove or change single fields. Some values are special on
  // purpose: the customer's total equals the total, the delivered time is empty, the second line
  // has no picture, and the tracking has neither phone nor vehicle. There is no payment status, so
  // the order counts as unpaid.
  return Json{{"id", "1042"},
              {"fulfillment_type", "delivery"},
              {"seller", "Kivo Market"},
              {"customer", "Mona Adel"},
              {"status", "Out for delivery"},
              {"status_raw", "out_for_delivery"},
              {"total", 245.5},
              {"customerTotal", 245.5},
              {"platformFeeSeller", 12.25},
              {"deliveryFee", 20},
              {"items", 3},
              {"paymentMethod", "insta"},
              {"createdAt", "2026-12-01 10:00"},
              {"placedAt", "2026-12-01 10:01"},
              {"deliveredAt", ""},
              {"prepMinutes", 25},
              {"deliveryAddress", "12 Gamal Abdel Nasser St."},
              {"sellerLat", 30.5581},
              {"sellerLng", 31.0102},
              {"customerLat", 30.5623},
              {"customerLng", 31.0150},
              {"customerLocationLabel", "Home"},
              {"lineItems", Json::array({Json{{"name", "Shawarma"}, {"qty", 2}, {"price", 65}, {"image", "/storage/demo/products/1101.svg"}},
                                         Json{{"name", "Lemonade"}, {"qty", 1}, {"price", 25.5}}})},
              {"tracking",
               {{"courier", "Mahmoud"},
                {"eta", "12 min"},
                {"currentLocation", {{"lat", 30.5601}, {"lng", 31.0125}, {"label", "El Bahr St."}}},
                {"checkpoints", Json::array({Json{{"label", "Placed"}, {"timestamp", "10:01"}, {"status", "completed"}},
                                             Json{{"label", "On the way"}, {"timestamp", "10:30"}, {"status", "current"}, {"description", " "}},
                                             Json{{"label", "Delivered"}, {"timestamp", ""}, {"status", "pending"}}})}}}};
}

// Starts the server and hands it back, so that it can be started inside the constructor's
// initialiser list, before the map's tile setting takes hold of it.
test::FakeTileServer& csOrderStartedTiles(test::FakeTileServer& server) {
  EXPECT_TRUE(server.start());
  return server;
}

// Serves one order to the order page and accepts its two corrections. The page is opened with
// "#1042": the load asks for the id as it stands, while the corrections are posted without the
// hash.
class CsOrderInfoTest : public test::CsPageTest {
protected:
  // The tile server has to be declared before the member that puts it to use, because members are
  // built in the order of their declaration, whatever the initialiser list says.
  CsOrderInfoTest() : tilesInUse(csOrderStartedTiles(tiles)) {
    order = csFullOrder();
    // Reads the order for each request, so edits made before refresh() or a reload appear in the
    // next answer.
    service.on("GET", "/api/customer-service/orders/#1042", [this](const test::RecordedRequest&) { return FakeResponse::json(200, Json{{"order", order}}); });
    service.on("POST", "/api/customer-service/orders/1042/insta/mark-paid", [this](const test::RecordedRequest&) { return actionAnswer; });
    service.on("POST", "/api/customer-service/orders/1042/delivery/reset", [this](const test::RecordedRequest&) { return actionAnswer; });
  }
  // A derived class's members are destroyed before its base class, so a page left for the base to
  // close would outlive the tile server declared here.
  ~CsOrderInfoTest() override { closePage(); }  // the map goes before its tile server

  // The width is a parameter because the page decides from it whether the heavy sections start
  // folded.
  void open(int width = 1200, bool arabic = false) {
    screen = placePage<CustomerServiceOrderInfoScreen>(QStringLiteral("/customer-service/orders/#1042"), arabic, QSize(width, 1600),
                                                       [](CustomerServiceScreenDeps deps, QWidget* parent) {
                                                         return new CustomerServiceOrderInfoScreen(QStringLiteral("#1042"), std::move(deps), parent);
                                                       });
    QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::shown);
  }
  QString value(const QString& label) const {
    QWidget* summary = shown("csOrderSummary");
    return summary ? keyValue(label, summary) : QStringLiteral("<no summary>");
  }
  // Answers the open prompt: "Cancel", "Escape" or the text to confirm.
  void answerPrompt(const char* name, const std::optional<QString>& text, bool escape = false) {
    // Waits for the dialog, answers it in one of three ways, then waits until it is gone, so that
    // the next step cannot act on the same dialog again.
    QTRY_VERIFY(shownDialog(name) != nullptr);
    QDialog* dialog = shownDialog(name);
    if (escape) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (!text) {
      // No text means cancel. The button's name depends on the kind of dialog, as each has its own
      // prefix.
      dialog->findChild<QPushButton*>(QString::fromLatin1(name) == QLatin1String("kivoConfirmDialog") ? "kivoConfirmCancel" : "kivoPromptCancel")->click();
    } else {
      // A prompt's field may have one line or several under the same object name. findChild also
      // matches the type, so only the fitting line acts. A confirm dialog has no field, and there
      // the text merely says yes.
      if (auto* line = dialog->findChild<QLineEdit*>("kivoPromptField")) line->setText(*text);
      if (auto* lines = dialog->findChild<QPlainTextEdit*>("kivoPromptField")) lines->setPlainText(*text);
      dialog->findChild<QPushButton*>(QString::fromLatin1(name) == QLatin1String("kivoConfirmDialog") ? "kivoConfirmOk" : "kivoPromptSave")->click();
    }
    QTRY_VERIFY(shownDialog(name) == nullptr);
  }
  QList<test::RecordedRequest> posts(const char* path) const { return service.requestsTo("POST", QString::fromLatin1(path)); }
  // The texts a chip shows, as a person reads them.
  QStringList chipTexts(const char* name) const {
    // A missing chip gives a marker text instead of an empty list, so the failure names the cause.
    QWidget* chip = shown(name);
    if (!chip) return {QStringLiteral("<no chip>")};
    QStringList texts;
    for (QLabel* label : chip->findChildren<QLabel*>()) {
      // Hidden and empty labels are skipped, and the invisible marks that isolate the text's
      // direction are taken out so that plain strings can be compared.
      if (label->isVisible() && !label->text().isEmpty()) texts << test::withoutIsolates(label->text());
    }
    return texts;
  }
  // Counts the loads by the path with its hash; the corrections go to other paths and are not
  // included.
  int loads() const { return int(service.requestsTo("GET", "/api/customer-service/orders/#1042").size()); }

  test::FakeTileServer tiles;
  test::ScopedMapTileServer tilesInUse;
  CustomerServiceOrderInfoScreen* screen = nullptr;
  Json order;
  FakeResponse actionAnswer = FakeResponse::json(200, Json{{"ok", true}});
};

// Opens a pickup order in Arabic and checks which rows appear. A row is left out when its value is
// missing or adds nothing, as with a customer's total that equals the total.
TEST_F(CsOrderInfoTest, TheSummaryShowsTheRowsWhoseConditionsHold) {
  // Changed before open(), so the first load already brings a pickup order. Its address row then
  // names the pickup instead of the street that the order still carries.
  order["fulfillment_type"] = "Pickup";
  open(1200, true);
  EXPECT_EQ(value(QStringLiteral("الإجمالي")), QStringLiteral("EGP 245.50"));
  EXPECT_EQ(value(QStringLiteral("إجمالي العميل")), QStringLiteral("<none>"));  // equal to the total
  EXPECT_EQ(value(QStringLiteral("رسوم البائع")), QStringLiteral("EGP 12.25"));
  EXPECT_EQ(value(QStringLiteral("رسوم العميل")), QStringLiteral("<none>"));
  EXPECT_EQ(value(QStringLiteral("طريقة الاستلام")), QStringLiteral("استلام من المحل"));
  EXPECT_EQ(value(QStringLiteral("العنوان")), QStringLiteral("استلام من المحل"));
  EXPECT_EQ(value(QStringLiteral("وقت التحضير")), QStringLiteral("25 دقيقة"));
  EXPECT_EQ(value(QStringLiteral("تم التوصيل")), QString());  // an empty delivered time still shows
  EXPECT_EQ(value(QStringLiteral("حالة الدفع")), QStringLiteral("<none>"));
  EXPECT_EQ(value(QStringLiteral("رسوم التوصيل")), QStringLiteral("EGP 20.00"));
  const QString distance = value(QStringLiteral("المسافة عن المحل"));
  EXPECT_TRUE(distance.endsWith(QStringLiteral(" كم"))) << distance.toStdString();
  // ... which the timeline skips, keeping its fixed order.
  QStringList labels;
  // The timeline's labels are read in order, so this checks their sequence as well as their
  // number.
  for (QLabel* label : shown("csOrderTimelineCard")->findChildren<QLabel*>("csOrderTimelineLabel")) labels << label->text();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("إنشاء الطلب"), QStringLiteral("تأكيد الطلب")}));
  // Lines: pictures through the public address, the quantity line the same in both languages.
  auto* image = shown<KivoNetworkImage>("csOrderLineItemImage");
  ASSERT_NE(image, nullptr);
  // The service sends a path from its root, which the page completes with the service's base
  // address.
  EXPECT_EQ(image->shownUrl(), service.baseUrl() + QStringLiteral("/storage/demo/products/1101.svg"));
  // The second line item has no picture, so a placeholder takes its place.
  EXPECT_NE(shown("csOrderLineItemNoImage"), nullptr);
  EXPECT_EQ(shown<QLabel>("csOrderLineItemQty")->text(), QStringLiteral("الكمية: 2 - 65.00 EGP"));
}

// An order that lacks the store's position still gets a map, centred on the customer, but nothing
// that needs two points.
TEST_F(CsOrderInfoTest, OneCustomerPointShowsOneMarkerAtZoom14WithoutLineOrDistance) {
  order.erase("sellerLat");
  order.erase("sellerLng");
  // Zero minutes counts as no preparation time. The customer's total below now differs from the
  // total of 245.50, which brings its row back.
  order["prepMinutes"] = 0;
  order["customerTotal"] = 250;
  open();
  EXPECT_EQ(value(QStringLiteral("Preparation time")), QStringLiteral("<none>"));
  EXPECT_EQ(value(QStringLiteral("Customer total")), QStringLiteral("EGP 250.00"));
  EXPECT_EQ(value(QStringLiteral("Distance from store")), QStringLiteral("<none>"));
  auto* map = shown<KivoMapView>("csOrderMapView");
  ASSERT_NE(map, nullptr);
  EXPECT_DOUBLE_EQ(map->zoom(), 14);
  EXPECT_NEAR(map->center().latitude, 30.5623, 1e-9);
  EXPECT_NEAR(map->center().longitude, 31.0150, 1e-9);
  EXPECT_TRUE(map->polylines().isEmpty());
  EXPECT_EQ(map->findChild<QWidget*>("csOrderStoreMarker"), nullptr);
  // The marker's hint is the label the order gives for the customer's place.
  EXPECT_EQ(map->findChild<QWidget*>("csOrderCustomerMarker")->toolTip(), QStringLiteral("Home"));
  EXPECT_EQ(map->backgroundColor(), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_FALSE(map->tileLayer()->dark);
  EXPECT_EQ(shown("csOrderDistanceChip"), nullptr);
  EXPECT_EQ(shown("csOrderStoreChip"), nullptr);
  EXPECT_NE(shown("csOrderCustomerChip"), nullptr);

  // Without any coordinates there is no map section, folded or not.
  order.erase("customerLat");
  order.erase("customerLng");
  // refresh() shows its spinner before it returns, as the test of competing loads checks, so the
  // wait below is for the new answer and not for the old page.
  screen->refresh();
  QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::shown);
  EXPECT_EQ(shown("csOrderMapHolder"), nullptr);
}

// With both positions known the map lies between them, and the line has just its two end points,
// with no route in between.
TEST_F(CsOrderInfoTest, TwoPointsAreJoinedByAStraightLineWithTheirDistance) {
  open();
  auto* map = shown<KivoMapView>("csOrderMapView");
  ASSERT_NE(map, nullptr);
  EXPECT_DOUBLE_EQ(map->zoom(), 11.5);
  // The centre is the mean of the two latitudes, 30.5602.
  EXPECT_DOUBLE_EQ(map->center().latitude, (30.5581 + 30.5623) / 2);
  ASSERT_EQ(map->polylines().size(), 1);
  EXPECT_EQ(map->polylines().first().points.size(), 2);
  EXPECT_DOUBLE_EQ(map->polylines().first().width, 4);
  EXPECT_EQ(map->findChild<QWidget*>("csOrderStoreMarker")->toolTip(), QStringLiteral("Kivo Market"));
  // The chip and the summary row have to show the same text, so the distance cannot differ between
  // the two.
  EXPECT_EQ(shown<QLabel>("csOrderDistanceChip")->text(), value(QStringLiteral("Distance from store")));
  EXPECT_TRUE(shown<QLabel>("csOrderDistanceChip")->text().startsWith(QStringLiteral("0.")));
  EXPECT_TRUE(shown("csOrderStoreChip")->findChild<QLabel*>() != nullptr);
}

// Loads the tracking section twice, with a current checkpoint and a complete order first, then
// with blank values, and compares the arrival chip, the icons and the dashes.
TEST_F(CsOrderInfoTest, TrackingTakesAmberForACurrentCheckpointAndDashesForWhatIsMissing) {
  open();
  EXPECT_EQ(shown<QLabel>("csOrderEtaChip")->text(), QStringLiteral("12 min"));
  // The arrival chip is amber because one checkpoint's status is exactly "current".
  EXPECT_EQ(lookOf(shown("csOrderEtaChip")).tint, KivoColor::fixed(QColor(0xFF, 0xC1, 0x07)));
  EXPECT_EQ(chipTexts("csOrderPhoneChip"), QStringList{QStringLiteral("Phone: —")});
  // Coordinates are padded to six decimals, so 30.5601 reads 30.560100.
  EXPECT_EQ(chipTexts("csOrderCoordsChip"), QStringList{QStringLiteral("Coords: 30.560100, 31.012500")});
  QStringList icons;
  for (auto* icon : shown("csOrderTrackingCard")->findChildren<KivoIconLabel*>("csOrderCheckpointIcon")) icons << icon->iconName();
  // One icon for each state in the order of the checkpoints: completed, current, pending.
  EXPECT_EQ(icons, (QStringList{"check_circle", "radio_button_checked", "radio_button_unchecked"}));

  // "Current" is not "current" for the arrival chip, while the icon reads it in any case.
  order["tracking"]["checkpoints"] = Json::array({Json{{"label", "On the way"}, {"timestamp", "10:30"}, {"status", "Current"}}});
  // A blank arrival time counts as missing and shows as a dash.
  order["tracking"]["eta"] = " ";
  order["lineItems"] = Json::array();
  screen->refresh();
  QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::shown);
  EXPECT_EQ(shown<QLabel>("csOrderEtaChip")->text(), QStringLiteral("—"));
  EXPECT_EQ(lookOf(shown("csOrderEtaChip")).tint, KivoColor::fixed(QColor(0x4C, 0xAF, 0x50)));
  EXPECT_EQ(shown("csOrderTrackingCard")->findChild<KivoIconLabel*>("csOrderCheckpointIcon")->iconName(), QStringLiteral("radio_button_checked"));
  EXPECT_EQ(shown<QLabel>("csOrderNoItems")->text(), QStringLiteral("No items."));
}

// The place and tracking chips read "label: value" in one text; a phone number follows its
// "label: " as a copyable number of its own.
TEST_F(CsOrderInfoTest, EachChipReadsItsLabelAColonAndItsValue) {
  // The blanks around the number have to disappear from the chip, and the empty vehicle has to
  // read as a dash, the same as a missing one.
  order["tracking"]["phone"] = " 01012345678 ";
  order["tracking"]["vehicle"] = "";
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "ar" : "en");
    open(1200, arabic);
    // A chip's texts are listed in the order in which its labels are found. Only the phone chip
    // has two, because its number is a separate copyable label; without a number it is a single
    // text with a dash.
    const struct {
      const char* chip;
      QStringList english;
      QStringList arabicTexts;
    } cases[] = {
        {"csOrderCourierChip", {"Courier: Mahmoud"}, {"المندوب: Mahmoud"}},
        {"csOrderVehicleChip", {"Vehicle: —"}, {"المركبة: —"}},
        {"csOrderCurrentChip", {"Current: El Bahr St."}, {"الحالي: El Bahr St."}},
        {"csOrderCoordsChip", {"Coords: 30.560100, 31.012500"}, {"الإحداثيات: 30.560100, 31.012500"}},
        {"csOrderPhoneChip", {"Phone: ", "01012345678"}, {"الهاتف: ", "01012345678"}},
    };
    for (const auto& c : cases) EXPECT_EQ(chipTexts(c.chip), arabic ? c.arabicTexts : c.english) << c.chip;
    EXPECT_NE(shown("csOrderPhoneChip")->findChild<CopyablePhoneText*>(), nullptr);
    // The next round places a page of its own in the other language, so this one has to go first.
    closePage();
  }
}

// Follows the folded sections through opening, a pull to refresh and a resize. What the user has
// opened stays open, and what is folded stays folded.
TEST_F(CsOrderInfoTest, ANarrowWindowFoldsTheHeavySectionsUntilShownAndAPullKeepsThemOpen) {
  open(700);
  EXPECT_FALSE(screen->showsMap());
  for (const char* name : {"csOrderTimelineFolded", "csOrderMapFolded", "csOrderTrackingFolded"}) EXPECT_NE(shown(name), nullptr) << name;
  // Searched among all children and not only the visible ones: the map must not exist yet, or it
  // could ask for tiles while folded.
  EXPECT_EQ(screen->findChild<KivoMapView*>(), nullptr);  // not built, no tile asked for
  EXPECT_EQ(tiles.requestCount(), 0);

  shown<QPushButton>("csOrderMapShow")->click();
  QTRY_VERIFY(shown<KivoMapView>("csOrderMapView") != nullptr);
  EXPECT_TRUE(screen->showsMap());
  // Polled, since tiles are only asked for once the map is up.
  QTRY_VERIFY(tiles.requestCount() > 0);
  // Opening the map leaves the other sections folded.
  EXPECT_NE(shown("csOrderTimelineFolded"), nullptr);

  runDetached(screen->refreshForPull());
  // First the request has to be received, then its answer shown; either wait alone could pass too
  // early.
  QTRY_COMPARE(loads(), 2);
  QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::shown);
  EXPECT_NE(shown<KivoMapView>("csOrderMapView"), nullptr);
  EXPECT_EQ(shown("csOrderMapFolded"), nullptr);
  EXPECT_NE(shown("csOrderTrackingFolded"), nullptr);

  // Resizing later changes nothing: the width was taken once.
  host->resize(1300, 1600);
  // The reload at the new width would unfold the sections if the page measured itself again.
  screen->refresh();
  QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::shown);
  EXPECT_NE(shown("csOrderTrackingFolded"), nullptr);
}

// Lets two loads overlap so that the older one is answered last. The newer one's result has to
// stand, even though it is a failure and the late answer a success.
TEST_F(CsOrderInfoTest, OnlyTheNewestLoadIsAppliedAndAFailureShowsFailedWithoutItsMessage) {
  open();
  // The first refresh takes the answer that is held for two seconds, and the second takes the
  // failure that comes at once.
  service.onSequence("GET", "/api/customer-service/orders/#1042",
                     {FakeResponse::json(200, Json{{"order", csFullOrder()}}).withDelay(std::chrono::seconds(2)),
                      FakeResponse::json(500, Json{{"message", "Order store offline"}})});
  screen->refresh();
  EXPECT_NE(shown("csOrderSpinner"), nullptr);
  screen->refresh();
  QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::failed);
  clock.advance(std::chrono::seconds(2));  // the older answer arrives and is dropped
  // A dropped answer leaves nothing to poll for, so the test lets the event loop run for a short
  // real time before it looks at the state again.
  QTest::qWait(50);
  EXPECT_EQ(screen->loadState(), CustomerServiceOrderInfoScreen::LoadState::failed);
  EXPECT_EQ(shown<QLabel>("csFailedText")->text(), QStringLiteral("Failed"));
  for (QLabel* label : screen->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains(QStringLiteral("offline")));
  // Replaces the sequence, so the retry gets a good answer.
  service.on("GET", "/api/customer-service/orders/#1042", FakeResponse::json(200, Json{{"order", csFullOrder()}}));
  shown<QPushButton>("csOrderRetry")->click();
  QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::shown);
}

// Separates leaving the prompt from confirming it empty: Cancel and Escape send nothing, while an
// empty confirmation marks the order as paid with a null reference.
TEST_F(CsOrderInfoTest, InstaCancelAndEscapeSendNothingAndAnEmptyConfirmMarksItPaidWithoutReference) {
  open();
  ASSERT_NE(shown("csOrderInstaCard"), nullptr);
  EXPECT_EQ(shown("csOrderResetCard"), nullptr);
  shown<QPushButton>("csOrderMarkInsta")->click();
  // No text presses Cancel; the second call below sends Escape.
  answerPrompt("kivoPromptDialog", std::nullopt);
  shown<QPushButton>("csOrderMarkInsta")->click();
  answerPrompt("kivoPromptDialog", std::nullopt, true);
  // Lets a request sent by mistake go out before the list is found empty.
  QCoreApplication::processEvents();
  EXPECT_TRUE(posts("/api/customer-service/orders/1042/insta/mark-paid").isEmpty());

  // Holds the answer for a second of the manual clock, so that the button can be examined while
  // the request runs.
  actionAnswer = FakeResponse::json(200, Json{{"ok", true}}).withDelay(std::chrono::seconds(1));
  shown<QPushButton>("csOrderMarkInsta")->click();
  // An empty text is still a text, so this presses the save button, unlike the nullopt used above.
  answerPrompt("kivoPromptDialog", QString());
  QTRY_COMPARE(posts("/api/customer-service/orders/1042/insta/mark-paid").size(), 1);
  EXPECT_TRUE(screen->isMarkingInsta());
  auto* busy = shown<QPushButton>("csOrderMarkInsta");
  EXPECT_FALSE(busy->isEnabled());
  EXPECT_EQ(busy->findChild<QLabel*>("csOrderMarkInstaText")->text(), QStringLiteral("Marking…"));
  // Changed while the post is still held, so the reload that follows the answer finds the order
  // paid and leaves the card out.
  order["paymentStatus"] = "paid";
  clock.advance(std::chrono::seconds(1));
  QTRY_COMPARE(snack(), QStringLiteral("Marked as paid."));
  // Addressed by the route id without its "#"; the reload no longer offers the card.
  ASSERT_EQ(posts("/api/customer-service/orders/1042/insta/mark-paid").size(), 1);
  EXPECT_EQ(posts("/api/customer-service/orders/1042/insta/mark-paid").first().json(), Json({{"reference", nullptr}}));
  QTRY_COMPARE(loads(), 2);
  // The reload has to be shown before the card's absence means anything, since it could also be
  // missing while the page loads.
  QTRY_VERIFY(screen->loadState() == CustomerServiceOrderInfoScreen::LoadState::shown);
  EXPECT_EQ(shown("csOrderInstaCard"), nullptr);
  EXPECT_FALSE(screen->isMarkingInsta());
}

// The reset has two dialogs with different rules. Cancelling the question stops it, while
// cancelling the prompt for a reason still sends the reset, with null as its reason.
TEST_F(CsOrderInfoTest, TheResetAsksFirstAndACancelledReasonGoesAsNull) {
  // This status together with the delivery id makes the reset available, and the paid status takes
  // the other correction away.
  order["status_raw"] = "assigned_to_delivery";
  order["delivery_id"] = "7301";
  order["paymentStatus"] = "paid";
  open();
  ASSERT_NE(shown("csOrderResetCard"), nullptr);
  EXPECT_EQ(shown("csOrderInstaCard"), nullptr);
  shown<QPushButton>("csOrderResetDelivery")->click();
  answerPrompt("kivoConfirmDialog", std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_TRUE(posts("/api/customer-service/orders/1042/delivery/reset").isEmpty());

  // The service refuses this attempt, so it shows both the null reason and the handling of a
  // failure.
  actionAnswer = FakeResponse::json(422, Json{{"message", "The order has been picked up already."}});
  shown<QPushButton>("csOrderResetDelivery")->click();
  answerPrompt("kivoConfirmDialog", QString());
  // Leaving this prompt gives no reason but does not call the reset off.
  answerPrompt("kivoPromptDialog", std::nullopt);
  QTRY_COMPARE(snack(), QStringLiteral("The order has been picked up already."));
  EXPECT_EQ(posts("/api/customer-service/orders/1042/delivery/reset").last().json(), Json({{"reason", nullptr}}));
  EXPECT_EQ(loads(), 1);  // a failure reloads nothing
  // The mark for a running reset has to be cleared after a failure too, so that the second attempt
  // below can start.
  EXPECT_FALSE(screen->isResettingDelivery());

  actionAnswer = FakeResponse::json(200, Json{{"ok", true}});
  // Gives the refusal's message four seconds on the manual clock before the next one is expected.
  clock.advance(std::chrono::seconds(4));
  shown<QPushButton>("csOrderResetDelivery")->click();
  answerPrompt("kivoConfirmDialog", QString());
  answerPrompt("kivoPromptDialog", QStringLiteral("  customer asked for another driver "));
  QTRY_COMPARE(snack(), QStringLiteral("Delivery reset. Order re-dispatched to nearby drivers."));
  // The reason is trimmed at both ends before it is sent.
  EXPECT_EQ(posts("/api/customer-service/orders/1042/delivery/reset").last().json(), Json({{"reason", "customer asked for another driver"}}));
  QTRY_COMPARE(loads(), 2);
}

}  // namespace
}  // namespace kivo
