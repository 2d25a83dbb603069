/*
 * Renders seller orders to receipt PDFs and reads text, page count, size and document properties
 * back out of the bytes. The fixture starts a local fake service, answers the profile request with
 * a store name and points an HTTP client at it; build() then chains the receipt task, runTask and
 * probePdf, so a test works on plain values. Height estimates are also checked directly, without
 * rendering. The logo test looks at the requests that two services recorded, and the last test
 * swaps the asset folder and has to put it back.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_order_receipt.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/fake_service.h"
#include "support/pdf_probe.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkCookieJar>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::probePdf;
using test::runTask;

SellerOrderItem receiptItem(const QString& name, std::int64_t qty, double price) {
  SellerOrderItem item;
  item.name = name;
  item.qty = qty;
  item.price = price;
  return item;
}

// Wraps the values in one group, so a test can pass named and blank add-ons together and see which
// of them reach the receipt.
SelectedProductOptionGroup addOns(std::vector<SelectedProductOptionValue> values) {
  SelectedProductOptionGroup group;
  group.groupName = QStringLiteral("Extras");
  group.values = std::move(values);
  return group;
}

// Builds a delivery order whose lines each cost 1 x 10, so the total is 10 times the line count:
// 30 lines give 300. With 0 lines it has neither items nor a total, and the caller fills in what
// the case needs.
SellerOrder deliveryOrder(int lines) {
  SellerOrder order;
  order.id = QStringLiteral("1001");
  order.displayId = QStringLiteral("ORD-1001");
  order.customerName = QStringLiteral("Mona Adel");
  order.phone = QStringLiteral("+20 100 555 0000");
  order.address = QStringLiteral("12 Nile St");
  order.paymentMethod = QStringLiteral("cash");
  order.createdAtIso = QStringLiteral("2025-03-07T09:05:00");
  for (int i = 0; i < lines; ++i) order.items.push_back(receiptItem(QStringLiteral("Dish %1").arg(i + 1), 1, 10));
  order.total = 10.0 * lines;
  return order;
}

// Encodes a real 8 x 8 picture in memory, because the logo fetch has to decode the answer into a
// QImage that is not null.
QByteArray pngBytes() {
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

class SellerOrderReceiptTest : public ::testing::Test {
protected:
  // The service has to be started before its addresses are read into the settings. The token is a
  // fixed text so that the logo test can look for exactly "Bearer seller-token" in the recorded
  // headers.
  void SetUp() override {
    test::useBundledReceiptFont();
    ASSERT_TRUE(m_service.start());
    HttpClientSettings settings;
    settings.apiBaseUrl = QUrl(m_service.apiBaseUrl());
    settings.backendBaseUri = QUrl(m_service.baseUrl());
    settings.languageCode = [] { return QStringLiteral("en"); };
    settings.accessToken = [] { return std::optional<QString>(QStringLiteral("seller-token")); };
    m_http = std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, {{"store_name", "Omar Bakery"}}));
  }

  SellerPrintingContext context(bool arabic = false) { return SellerPrintingContext{arabic, m_http.get(), nullptr}; }

  // Runs the whole path from order to probed PDF and blocks until the receipt task has finished.
  // Leaving out the page stands for printing with no paper size offered.
  test::PdfProbe build(const SellerOrder& order, bool arabic = false,
                       std::optional<QPageSize> page = std::nullopt) {
    return probePdf(runTask(buildPrintableSellerOrderPdf(context(arabic), order, page)));
  }

  // Members are destroyed in reverse order, so the client goes before the service it talks to, and
  // the temporary home goes last. Keep that order when adding members.
  test::TempHome m_home;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

// The line price of 30 already includes the add-ons of one unit: 30 - 2 x 5 leaves a base of 20,
// and 3 units show EGP 60. The add-on quantity is multiplied by the line quantity, 2 x 3 = 6,
// while its price stays per piece. The add-on whose name is only spaces yields no line.
TEST_F(SellerOrderReceiptTest, LineShowsItsBaseTotalAndEachAddOnPerUnit) {
  SellerOrder order = deliveryOrder(0);
  SellerOrderItem line = receiptItem(QStringLiteral("Burger"), 3, 30);
  SelectedProductOptionValue cheese{QStringLiteral("c"), QStringLiteral("Cheese"), 5, 2};
  SelectedProductOptionValue unnamed{QStringLiteral("u"), QStringLiteral("  "), 0, 1};
  line.selectedOptions = {addOns({cheese, unnamed})};
  order.items = {line};
  order.total = 90;
  EXPECT_EQ(sellerReceiptBaseUnitPrice(line), 20);
  EXPECT_EQ(sellerReceiptOptionLines(line, false), QStringList{QStringLiteral("6x Cheese - EGP 5")});

  const test::PdfProbe probe = build(order);
  ASSERT_EQ(probe.pages, 1);
  EXPECT_NEAR(probe.widthMm(), 58.0, 0.01);
  EXPECT_EQ(probe.title, QStringLiteral("Order ORD-1001"));
  EXPECT_EQ(probe.author, QStringLiteral("Brevant Kivo"));
  EXPECT_EQ(probe.creator, QStringLiteral("Brevant Kivo seller dashboard"));
  for (const char* shown : {"Omar Bakery", "Add-ons:", "6x Cheese - EGP 5", "EGP 60", "3x", "Customer details",
                            "Mona Adel", "Subtotal", "EGP 90", "Thanks for preparing the order"}) {
    EXPECT_TRUE(probe.text.contains(QString::fromUtf8(shown))) << shown << "\n" << probe.text.toStdString();
  }
  EXPECT_FALSE(probe.text.contains(QStringLiteral("Driver payment to store")));
}

// An order without lines that carries the store request name gets the delivery layout, with
// amounts to collect and the driver's payment state instead of items and a subtotal. The
// placeholder customer name must not be printed.
TEST_F(SellerOrderReceiptTest, DeliveryRequestWithoutLinesShowsTheCollectionRows) {
  SellerOrder request = deliveryOrder(0);
  request.customerName = QStringLiteral("Store delivery request");
  request.deliveryFee = 0;
  request.total = 150;
  request.driverName = QStringLiteral(" Karim ");
  request.driverPhone = QStringLiteral("0111");
  request.displayId = QStringLiteral("  ");
  request.createdAtIso.clear();
  request.createdAt = QStringLiteral("yesterday 9pm");
  const test::PdfProbe probe = build(request);
  // The blank display id falls back to "Order #1001", and the title puts its own "Order " in
  // front, hence the doubled word. With no ISO date, the free text in createdAt is printed as it
  // stands.
  EXPECT_EQ(probe.title, QStringLiteral("Order Order #1001"));
  for (const char* shown : {"Delivery details", "Destination", "12 Nile St", "Order amount", "EGP 150", "Delivery fee",
                            "EGP 0", "Total to collect", "Driver payment to store", "Pending (not paid yet)", "Karim",
                            "Driver phone", "Order #1001", "yesterday 9pm"}) {
    EXPECT_TRUE(probe.text.contains(QString::fromUtf8(shown))) << shown << "\n" << probe.text.toStdString();
  }
  for (const char* hidden : {"Customer details", "Store delivery request", "Subtotal", "Items"}) {
    EXPECT_FALSE(probe.text.contains(QString::fromUtf8(hidden))) << hidden;
  }

  // A pickup order: no name, the pickup row in place of the address; garbled text repaired.
  SellerOrder pickup = deliveryOrder(1);
  pickup.fulfillmentType = QStringLiteral("pickup");
  // These are the UTF-8 bytes of "é" read as two Latin-1 characters, so the note starts out as
  // "CafÃ©" and must be printed as "Café".
  pickup.notes = QString::fromLatin1("Caf\xC3\xA9 au lait");
  const test::PdfProbe pickedUp = build(pickup);
  EXPECT_TRUE(pickedUp.text.contains(QStringLiteral("Pickup"))) << pickedUp.text.toStdString();
  EXPECT_TRUE(pickedUp.text.contains(QStringLiteral("Customer will pick")));  // the value wraps
  EXPECT_TRUE(pickedUp.text.contains(QString::fromUtf8("Café au lait")));
  EXPECT_FALSE(pickedUp.text.contains(QStringLiteral("Mona Adel")));
  EXPECT_FALSE(pickedUp.text.contains(QStringLiteral("12 Nile St")));
}

TEST_F(SellerOrderReceiptTest, PageSizeFollowsTheOrderAndTheOfferedWidth) {
  SellerOrder pickup = deliveryOrder(10);
  pickup.fulfillmentType = QStringLiteral("pickup");
  SellerOrder noted = deliveryOrder(2);
  noted.notes = QStringLiteral("Ring twice");
  noted.items[0].notes = QStringLiteral("No onions");
  SellerOrder withAddOns = deliveryOrder(5);
  withAddOns.items[0].selectedOptions = {addOns({{"a", "Cheese", 5, 1}, {"b", "Olives", 3, 2}, {"c", " ", 1, 1}})};
  // The sums spell out the estimate in millimetres: 96 for the frame, 13 for each line and extras
  // on top. Ten lines with pickup give 96 + 130 + 4 = 230; two lines with both notes give 96 + 26
  // + 5 + 8 = 135. The result is held between 115 and 320: one line would be 96 + 13 = 109 and
  // becomes 115, thirty would be 486 and become 320.
  const std::vector<std::pair<SellerOrder, double>> estimates{
      {deliveryOrder(1), 115}, {deliveryOrder(30), 320}, {pickup, 96 + 130 + 4}, {noted, 96 + 26 + 5 + 8},
      {withAddOns, 96 + 65 + 10}, {deliveryOrder(0), 115}};
  for (const auto& [order, heightMm] : estimates) EXPECT_NEAR(sellerReceiptHeightMm(order), heightMm, 1e-9) << heightMm;
  // The resolved height comes back in points, 72 to the inch of 25.4 mm, and is held between 55
  // and 320 mm. The two inputs lie beyond either end.
  EXPECT_NEAR(resolveSellerReceiptHeight(1000), 320 * 72 / 25.4, 1e-6);
  EXPECT_NEAR(resolveSellerReceiptHeight(10), 55 * 72 / 25.4, 1e-6);

  struct Case {
    const char* name;
    std::optional<QPageSize> page;
    double widthMm;
  };
  // An offered width is taken from 48 to 60 mm, and both ends are tried here. The 80 mm roll and
  // A4 fall back to the standard 58 mm. The offered height of 200 mm has no effect, since the
  // order's own 320 mm is expected throughout.
  const std::vector<Case> widths{
      {"standard", std::nullopt, 58},
      {"80 mm roll", QPageSize(QSizeF(80, 200), QPageSize::Millimeter), 58},
      {"A4", QPageSize(QPageSize::A4), 58},
      {"48 mm roll", QPageSize(QSizeF(48, 200), QPageSize::Millimeter), 48},
      {"60 mm roll", QPageSize(QSizeF(60, 200), QPageSize::Millimeter), 60},
  };
  for (const Case& c : widths) {
    const test::PdfProbe probe = build(deliveryOrder(30), false, c.page);
    EXPECT_EQ(probe.pages, 1) << c.name;
    EXPECT_NEAR(probe.widthMm(), c.widthMm, 0.05) << c.name;
    EXPECT_NEAR(probe.heightMm(), 320, 0.05) << c.name;
  }
  // Content taller than the estimate makes the page grow instead of being cut off.
  const test::PdfProbe short_ = build(deliveryOrder(1));
  // Only a lower bound is checked, because the page may grow past its 115 mm estimate. Finding the
  // closing line in the text shows that the end of the content was drawn.
  EXPECT_GE(short_.heightMm(), 115 - 0.05);
  EXPECT_TRUE(short_.text.contains(QStringLiteral("Thanks for preparing the order")));
}

TEST_F(SellerOrderReceiptTest, ArabicReceiptRunsRightToLeftWithLatinValuesLeftToRight) {
  SellerOrder order = deliveryOrder(1);
  order.displayId = QStringLiteral("KV 2024 77");
  const test::PdfProbe probe = build(order, true);
  ASSERT_EQ(probe.pages, 1);
  const QStringList lines = probe.text.split(QLatin1Char('\n'));
  // Returns the first extracted line holding the text, or an empty string, so a value broken
  // across lines counts as not found.
  const auto lineWith = [&lines](const QString& text) {
    for (const QString& line : lines) {
      if (line.contains(text)) return line;
    }
    return QString();
  };
  // Read left to right, a right-to-left run of these would come out reversed ("77 2024 KV").
  const QString idRow = lineWith(QStringLiteral("KV 2024 77"));
  ASSERT_FALSE(idRow.isEmpty()) << probe.text.toStdString();
  EXPECT_FALSE(probe.text.contains(QStringLiteral("77 2024 KV")));
  EXPECT_FALSE(lineWith(QStringLiteral("+20 100 555 0000")).isEmpty()) << probe.text.toStdString();
  // The label stands right of its value on a right-to-left page.
  const QString phoneRow = lineWith(QStringLiteral("+20 100 555 0000"));
  // The pattern finds the first character of the Arabic block, which belongs to the label. In the
  // extracted row a larger index means further right. A row without Arabic gives -1 and fails the
  // comparison below.
  const qsizetype label = phoneRow.indexOf(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
  EXPECT_GT(label, phoneRow.indexOf(QStringLiteral("+20"))) << phoneRow.toStdString();
  EXPECT_FALSE(probe.text.contains(QStringLiteral("EGP")));
}

// The second service listens on another loopback address so that it counts as a different host
// from the API. A relative logo path is resolved below /storage/ on the API host and gets the
// bearer token; an absolute address elsewhere must get neither token nor cookie.
TEST_F(SellerOrderReceiptTest, StoreLogoCarriesTheTokenOnlyToTheApiHost) {
  test::FakeService elsewhere;
  ASSERT_TRUE(elsewhere.startOn(QStringLiteral("127.0.0.2"))) << "127.0.0.2 is not a loopback address here";
  m_service.on("GET", "/storage/profile_images/logo.png", FakeResponse::text(200, pngBytes(), "image/png"));
  elsewhere.on("GET", "/logo.png", FakeResponse::text(200, pngBytes(), "image/png"));
  struct Case {
    const char* name;
    QString path;
    test::FakeService* host;
    QString route;
    bool withToken;
  };
  const std::vector<Case> cases{
      {"API host", QStringLiteral("profile_images/logo.png"), &m_service, QStringLiteral("/storage/profile_images/logo.png"), true},
      {"other host", elsewhere.baseUrl() + QStringLiteral("/logo.png"), &elsewhere, QStringLiteral("/logo.png"), false},
  };
  for (const Case& c : cases) {
    // Clearing first makes the count of one below belong to this case alone.
    c.host->clearRequests();
    const QImage logo = runTask(fetchSellerStoreLogo(m_http.get(), c.path));
    EXPECT_FALSE(logo.isNull()) << c.name;
    const QList<test::RecordedRequest> requests = c.host->requestsTo("GET", c.route);
    ASSERT_EQ(requests.size(), 1) << c.name;
    EXPECT_EQ(requests.front().header("Authorization"), c.withToken ? QByteArray("Bearer seller-token") : QByteArray())
        << c.name;
    if (!c.withToken) { EXPECT_TRUE(requests.front().header("Cookie").isEmpty()) << c.name; }
  }
  // Through the receipt: the profile's logo on another host is fetched there without the token.
  elsewhere.clearRequests();
  // Answers the profile request anew with a logo address, replacing the SetUp answer that had
  // none. It has to be in place before build(), which asks for the profile while making the
  // receipt.
  m_service.on("GET", "/api/seller-profiles/me",
               FakeResponse::json(200, {{"store_name", "Omar Bakery"},
                                        {"user", {{"profile_image", (elsewhere.baseUrl() + "/logo.png").toStdString()}}}}));
  EXPECT_EQ(build(deliveryOrder(1)).pages, 1);
  ASSERT_EQ(elsewhere.requestsTo("GET", "/logo.png").size(), 1);
  EXPECT_TRUE(elsewhere.requestsTo("GET", "/logo.png").front().header("Authorization").isEmpty());
}

// The temporary folder gets the four font files and nothing else, so fonts cannot be the reason
// for the exception. The receipt task has to pass the error on through runTask rather than print
// without the logo.
TEST_F(SellerOrderReceiptTest, MissingProductLogoFailsTheReceipt) {
  QTemporaryDir assets;
  const QString bundled = QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath("data/kivo_assets");
  ASSERT_TRUE(QDir().mkpath(assets.filePath("assets/fonts/cairo")));
  ASSERT_TRUE(QDir().mkpath(assets.filePath("assets/fonts/inter")));
  for (const char* font : {"assets/fonts/cairo/Cairo-Regular.ttf", "assets/fonts/cairo/Cairo-Bold.ttf",
                           "assets/fonts/inter/Inter-Regular.otf", "assets/fonts/inter/Inter-Bold.otf"}) {
    ASSERT_TRUE(QFile::copy(QDir(bundled).filePath(font), assets.filePath(font)));
  }
  pdf::setReceiptFontAssetsFolder(assets.path());
  EXPECT_THROW(runTask(buildPrintableSellerOrderPdf(context(), deliveryOrder(1))), std::runtime_error);
  // The asset folder is not part of the fixture, while the temporary directory is deleted when
  // this test ends. Without this call the setting would keep pointing at a folder that is gone.
  test::useBundledReceiptFont();
}

}  // namespace
}  // namespace kivo
