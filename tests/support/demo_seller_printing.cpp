// The demo seller's printing: the store profile the receipts read (store name, logo) with the
// point-of-sale printer configuration pointing at the private scheduler's demo queues, so the
// board prints each new demo order on "Front" and its kitchen tickets on "Kitchen".
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QBuffer>
#include <QImage>

namespace kivo::test {

namespace {

// A small drawn store logo: an orange tile with a white shop front and its door, set pixel by
// pixel (the demo service runs without a GUI application).
QByteArray demoStoreLogoPng() {
  QImage logo(96, 96, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  const QRgb orange = qRgb(0xE8, 0x6A, 0x1F);
  const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
  for (int y = 4; y < 92; ++y) {
    for (int x = 4; x < 92; ++x) {
      const bool front = x >= 20 && x < 76 && y >= 30 && y < 78;
      const bool door = x >= 40 && x < 56 && y >= 56 && y < 78;
      const bool awning = y >= 22 && y < 32 && x >= 14 && x < 82 && ((x - 14) / 8) % 2 == 0;
      logo.setPixel(x, y, (front && !door) || awning ? white : orange);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  return bytes;
}

Json demoPrinterConfig() {
  return Json{{"sectionPrintingEnabled", true},
              {"cashierPrinterUrl", "Front"},
              {"cashierPrinterName", "Front desk"},
              {"deliveryCashierPrinterUrl", "Front"},
              {"deliveryCashierPrinterName", "Front desk"},
              {"paperWidthMm", 58},
              {"fallbackSection", "Kitchen"},
              {"sectionPrinters", Json::array({Json{{"section", "Kitchen"}, {"printerUrl", "Kitchen"}, {"printerName", "Kitchen printer"}},
                                               Json{{"section", "Drinks"}, {"printerUrl", "Front"}, {"printerName", "Front desk"}}})}};
}

}  // namespace

void installDemoSellerPrintingRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  const QByteArray logo = demoStoreLogoPng();
  service.on("GET", "/storage/profile_images/demo_store_logo.png", FakeResponse::text(200, logo, "image/png"));
  service.on("GET", "/api/seller-profiles/me", [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    return FakeResponse::json(
        200, Json{{"user", Json{{"id", account->user.value("id", Json(0))},
                                {"full_name", account->user.value("name", Json("Demo Seller"))},
                                {"email", account->email.toStdString()},
                                {"phone", "01000000000"},
                                {"profile_image", "profile_images/demo_store_logo.png"}}},
                  {"store_name", "Kivo Demo Market"},
                  {"order_settings", Json{{"auto_accept_orders_on_print", false}}},
                  {"pos", [&] {
                     Json pos = demoSellerPosPolicy(*state);
                     pos["printer_config"] = demoPrinterConfig();
                     return pos;
                   }()}});
  });
}

}  // namespace kivo::test
