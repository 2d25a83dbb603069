/*
 * Checks the seller order dialogs and their helpers by driving real widgets and comparing what
 * they show and return. The minutes dialog, the pagination bar, the address search and the route
 * parser are tested on their own. The route map tests share a fixture that points the process-wide
 * routing and tile settings at local addresses and puts them back afterwards. There a dialog first
 * draws a straight line, asks the fake routing service, and swaps in the road only when the reply
 * is usable. Results that arrive through the event loop are awaited with the QTRY macros, so the
 * order of waiting and checking matters.
 */
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/road_route_service.h"
#include "core/widgets/map/kivo_map_view.h"
#include "features/dashboard/presentation/screens/seller/orders/preparation_minutes_dialog.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_route_map.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "core/errors/format_error.h"
#include "support/fake_service.h"
#include "support/qtry.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo::seller {
namespace {

using test::FakeResponse;

// Confirming either closes the dialog with a value or leaves it open with an error and no value,
// so the three checks in the loop always move together. A null text leaves the field as the dialog
// opened it, which must give 15.
TEST(PreparationMinutesDialog, AcceptsWholeMinutesFromZeroToSixty) {
  struct Case {
    const char* typed;
    std::optional<int> result;
  };
  // 60 and 61 sit on both sides of the upper limit. The fourteen-digit text does not fit a 32-bit
  // int, so a failed conversion has to end in the same error as a number out of range.
  for (const Case& c : {Case{nullptr, 15}, Case{"0", 0}, Case{"60", 60}, Case{"61", std::nullopt}, Case{"600", std::nullopt},
                        Case{"", std::nullopt}, Case{"99999999999999", std::nullopt}}) {
    PreparationMinutesDialog dialog(false);
    dialog.show();
    if (c.typed) dialog.field()->setText(QString::fromLatin1(c.typed));
    dialog.findChild<QPushButton*>("preparationMinutesConfirm")->click();
    EXPECT_EQ(dialog.minutes(), c.result) << (c.typed ? c.typed : "(as opened)");
    EXPECT_EQ(dialog.isVisible(), !c.result.has_value());
    EXPECT_EQ(dialog.errorText(), c.result ? QString() : QStringLiteral("Enter a number from 0 to 60"));
  }
}

TEST(PreparationMinutesDialog, TheErrorStaysWhileTypingAndOnlyDigitsGetIn) {
  PreparationMinutesDialog dialog(true);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "وقت التحضير");
  dialog.field()->clear();
  dialog.findChild<QPushButton*>("preparationMinutesConfirm")->click();
  EXPECT_EQ(dialog.errorText(), "اكتب رقم من 0 إلى 60");
  // Of the three keys only the 4 gets in; the letter and the space are dropped. With the rejected
  // Arabic-Indic digit and the 5 that follow, the field holds 45.
  QTest::keyClicks(dialog.field(), "4a ");
  dialog.field()->insert(QStringLiteral("٣"));  // an Arabic-Indic digit is no ASCII digit
  QTest::keyClicks(dialog.field(), "5");
  EXPECT_EQ(dialog.field()->text(), "45");
  // 45 would be accepted, yet the message from the earlier confirm is still there: editing the
  // text does not clear it.
  EXPECT_EQ(dialog.errorText(), "اكتب رقم من 0 إلى 60");
  QTest::keyClick(dialog.field(), Qt::Key_Return);  // Enter confirms nothing
  EXPECT_TRUE(dialog.isVisible());
  dialog.field()->clear();
  // Pasted text is filtered instead of refused as a whole, so "3 0" loses its space and becomes
  // 30. This overwrites the clipboard of the running application.
  QApplication::clipboard()->setText(QStringLiteral("3 0"));
  dialog.field()->paste();
  EXPECT_EQ(dialog.field()->text(), "30");
  dialog.findChild<QPushButton*>("preparationMinutesConfirm")->click();
  EXPECT_EQ(dialog.minutes(), 30);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(SellerPaginationBarView, PageButtonsAndMirroredChevrons) {
  QWidget host;
  int chosen = 0;
  SellerPaginationOptions options;
  options.currentPage = 10;
  options.pageCount = 20;
  options.onNext = [] {};
  options.onPrev = [] {};
  options.onPageSelected = [&chosen](int page) { chosen = page; };
  options.totalItems = 199;
  SellerPaginationBar bar(options, &host);
  // Page 10 of 20 shows the first and last page, the current page and one neighbour on each side,
  // with dots for each gap.
  EXPECT_EQ(bar.pageTexts().join(' '), "1 ... 9 10 11 ... 20");
  EXPECT_EQ(bar.labelText(), "Page 10 of 20 — 199 items");
  EXPECT_EQ(bar.previousButton()->property("chevron").toString(), "left");
  bar.findChild<QToolButton*>("sellerPage11")->click();
  EXPECT_EQ(chosen, 11);
  bar.findChild<QToolButton*>("sellerPage10")->click();  // the current page does nothing
  EXPECT_EQ(chosen, 11);

  QWidget arabicHost;
  arabicHost.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  arabicHost.setLayoutDirection(Qt::RightToLeft);
  // The options are reused with two changes. Page 10 of 20 still has a page after it, so the
  // disabled next button below comes from the missing callback and not from the page number.
  // Without a total the label drops its item count.
  options.onNext = {};
  options.totalItems.reset();
  SellerPaginationBar mirrored(options, &arabicHost);
  EXPECT_EQ(mirrored.labelText(), "صفحة 10 / 20");
  EXPECT_EQ(mirrored.previousButton()->property("chevron").toString(), "right");
  EXPECT_FALSE(mirrored.nextButton()->isEnabled());

  // Default options describe nothing to page through, and the bar reports itself empty.
  SellerPaginationOptions single;
  EXPECT_TRUE(SellerPaginationBar(single, &host).isEmptyBar());
}

TEST(SellerMapSearch, TheAddressIsOneEncodedQuery) {
  // The outer spaces are trimmed before encoding. The ampersand must become %26, otherwise the
  // address would end there and the rest would be read as another parameter.
  EXPECT_EQ(mapsSearchUrl(" 12 Tahrir St & Co, Giza ").toString(QUrl::FullyEncoded),
            "https://www.google.com/maps/search/?api=1&query=12%20Tahrir%20St%20%26%20Co%2C%20Giza");
  QWidget context;
  int launches = 0;
  auto launch = [&launches](QString) -> QCoro::Task<bool> {
    ++launches;
    co_return true;
  };
  SellerOrder noPositions;
  noPositions.address = QStringLiteral("   ");
  auto task = showOrderRouteMapDialog(&context, noPositions, launch);
  // Gives the event loop time to run a launch that should not happen; checking the count at once
  // could miss a late one.
  QTest::qWait(10);
  EXPECT_EQ(launches, 0);
  noPositions.address = QStringLiteral("Zamalek");
  // One latitude without the other coordinates is not enough for a route map, so the dialog call
  // falls back to searching for the address.
  noPositions.sellerLat = 30.0;
  auto second = showOrderRouteMapDialog(&context, noPositions, launch);
  QTRY_COMPARE(launches, 1);
}

TEST(OrderRouteReply, OnlyARouteWithTwoUsablePointsIsRead) {
  // Of four coordinates, one lacks its latitude and one has a null longitude. Both are skipped and
  // two remain. GeoJSON puts longitude first, so [31.2, 30.0] is read as latitude 30.0, longitude
  // 31.2. The distance is in metres: 12345 becomes 12.345 km.
  const Json route = {{"routes", Json::array({{{"distance", 12345}, {"geometry", {{"coordinates", Json::array({Json::array({31.2, 30.0}),
                                                                                                           Json::array({31.3}),
                                                                                                           Json::array({nullptr, 30.1}),
                                                                                                           Json::array({31.4, 30.2})})}}}}})}};
  const std::optional<OrderRouteReading> reading = readOrderRoute(route);
  ASSERT_TRUE(reading.has_value());
  EXPECT_EQ(reading->points, (QList<MapLatLng>{{30.0, 31.2}, {30.2, 31.4}}));
  EXPECT_DOUBLE_EQ(*reading->distanceKm, 12.345);

  EXPECT_FALSE(readOrderRoute(Json{{"routes", Json::array()}}).has_value());
  EXPECT_FALSE(readOrderRoute(Json::array()).has_value());
  // Two entries but only one usable point, which cannot form a line, so there is no route.
  const Json onePoint = {{"routes", Json::array({{{"geometry", {{"coordinates", Json::array({Json::array({31.2, 30.0}), Json::array({1})})}}}}})}};
  EXPECT_FALSE(readOrderRoute(onePoint).has_value());
  const Json noDistance = {{"routes", Json::array({{{"geometry", {{"coordinates", Json::array({Json::array({31.2, 30.0}), Json::array({31.3, 30.1})})}}}}})}};
  EXPECT_FALSE(readOrderRoute(noDistance)->distanceKm.has_value());
  // A value of the wrong type is treated more strictly than a missing or null one: text in place
  // of a number throws instead of being skipped.
  Json textCoordinate = noDistance;
  textCoordinate["routes"][0]["geometry"]["coordinates"][1][0] = "31.3";
  EXPECT_THROW(readOrderRoute(textCoordinate), FormatError);
  Json textDistance = noDistance;
  textDistance["routes"][0]["distance"] = "12";
  EXPECT_THROW(readOrderRoute(textDistance), FormatError);
}

// Runs each route map test against a local fake routing service. The current settings are saved in
// the initializer list, before the body replaces them, and the destructor restores them so that
// later tests do not call a service that has gone.
class SellerRouteMap : public ::testing::Test {
protected:
  SellerRouteMap() : m_saved(RoadRouteService::defaultSettings()), m_savedTiles(mapTileServer()) {
    // The service has to be running before its base URL is read below.
    EXPECT_TRUE(m_routing.start());
    // Tiles are not part of these tests: an unused loopback port refuses them at once.
    setMapTileServer({QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png")});
    RoadRouteSettings settings = m_saved;
    settings.baseUrl = m_routing.baseUrl();
    RoadRouteService::setDefaultSettings(settings);
    m_order.customerName = QStringLiteral("Mona");
    m_order.address = QStringLiteral("12 Tahrir St");
    m_order.sellerLat = 30.0444;
    m_order.sellerLng = 31.2357;
    m_order.customerLat = 30.0626;
    m_order.customerLng = 31.2197;
  }
  ~SellerRouteMap() override {
    RoadRouteService::setDefaultSettings(m_saved);
    setMapTileServer(m_savedTiles);
  }

  RoadRouteSettings m_saved;
  MapTileServerSettings m_savedTiles;
  test::FakeService m_routing;
  SellerOrder m_order;
};

TEST_F(SellerRouteMap, AskTheRoutingServiceAndDrawTheRoadWithItsLength) {
  m_routing.on("GET", "/route/v1/driving/*",
               FakeResponse::json(200, Json{{"routes", Json::array({{{"distance", 12345},
                                                                     {"geometry", {{"coordinates", Json::array({Json::array({31.2357, 30.0444}),
                                                                                                                Json::array({31.23, 30.05}),
                                                                                                                Json::array({31.2197, 30.0626})})}}}}})}}));
  QWidget host;
  auto* dialog = new SellerOrderRouteMapDialog(m_order, nullptr, &host);
  dialog->show();
  EXPECT_DOUBLE_EQ(dialog->mapView()->zoom(), SellerOrderRouteMapDialog::kZoom);
  // The map opens centred halfway between seller and customer: (30.0444 + 30.0626) / 2 = 30.0535.
  EXPECT_NEAR(dialog->mapView()->center().latitude, 30.0535, 1e-9);
  ASSERT_EQ(dialog->mapView()->polylines().size(), 1);
  EXPECT_EQ(dialog->mapView()->polylines().at(0).points.size(), 2);  // the straight line first
  // Waits for both the distance and the end of loading, so the checks below see the finished
  // state. 12.345 km is shown with one decimal.
  QTRY_VERIFY(dialog->distanceKm().has_value() && !dialog->isLoadingRoute());
  EXPECT_EQ(dialog->distanceText(), "12.3 km");
  EXPECT_EQ(dialog->mapView()->polylines().at(0).points.size(), 3);
  const test::RecordedRequest request = m_routing.requests().at(0);
  // The request path also puts longitude before latitude, the seller first and the customer
  // second.
  EXPECT_EQ(request.path, "/route/v1/driving/31.2357,30.0444;31.2197,30.0626");
  EXPECT_EQ(request.rawQuery, "overview=full&geometries=geojson");
  EXPECT_FALSE(request.hasHeader("Authorization"));
  // The customer marker names the customer when there is no place label; the panel the address.
  EXPECT_EQ(dialog->findChild<QWidget*>("sellerRouteCustomerMarker")->toolTip(), "Mona");
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerRouteCustomerLine")->text(), "12 Tahrir St");
  dialog->findChild<QPushButton*>("sellerRouteClose")->click();
}

TEST_F(SellerRouteMap, AnUnusableOrUnansweredRouteKeepsTheStraightLine) {
  m_routing.on("GET", "/route/v1/driving/*", FakeResponse::json(200, Json{{"routes", Json::array()}}));
  QWidget host;
  QPointer<SellerOrderRouteMapDialog> dialog = new SellerOrderRouteMapDialog(m_order, nullptr, &host);
  dialog->show();
  // Requiring a recorded request as well keeps the wait from ending before the service was asked
  // at all.
  QTRY_VERIFY(m_routing.requestCount() == 1 && !dialog->isLoadingRoute());
  EXPECT_EQ(dialog->mapView()->polylines().at(0).points.size(), 2);
  EXPECT_FALSE(dialog->distanceKm().has_value());
  dialog->close();

  // Closing while the route loads ends the request.
  FakeResponse stalled;
  stalled.neverAnswer = true;
  m_routing.on("GET", "/route/v1/driving/*", stalled);
  QPointer<SellerOrderRouteMapDialog> second = new SellerOrderRouteMapDialog(m_order, nullptr, &host);
  second->show();
  // The count runs on from the first dialog, so 2 means the second dialog's request has arrived
  // and is still unanswered.
  QTRY_VERIFY(m_routing.requestCount() == 2 && second->isLoadingRoute());
  second->findChild<QPushButton*>("sellerRouteClose")->click();
  // The service never answers this request, so its connection can only go away because the dialog
  // dropped it.
  QTRY_COMPARE(m_routing.openConnections(), 0);
}

}  // namespace
}  // namespace kivo::seller
