/*
 * Builds the settings of a client that talks to the demo service and returns them as JSON text.
 * The picture addresses are derived from the API address by cutting it back to the server's
 * origin, while the API address itself is written as it was given.
 */
#include "support/demo_client_config.h"

#include "core/utils/json.h"

#include <initializer_list>
#include <string>

namespace kivo::test {

QByteArray demoClientConfig(const QString& apiBaseUrl) {
  QString origin = apiBaseUrl;
  while (origin.endsWith(QLatin1Char('/'))) origin.chop(1);
  if (origin.endsWith(QLatin1String("/api"))) origin.chop(4);
  const std::string pictures = (origin + QStringLiteral("/storage/demo/products/")).toStdString();
  const auto photos = [&pictures](std::initializer_list<const char*> names) {
    Json list = Json::array();
    for (const char* name : names) list.push_back(pictures + name + ".svg");
    return list;
  };
  Json config = Json::object();
  config["apiBaseUrl"] = apiBaseUrl.toStdString();
  // The demo takes InstaPay orders and shows their transfer details.
  config["payments"] = Json{{"insta", true}};
  config["sellerTopup"] = Json{{"instapayAddress", "kivo.demo@instapay"}, {"walletNumber", "01000000000"}};
  config["deliveryTopup"] = Json{{"instapayAddress", "kivo.delivery@instapay"}, {"walletNumber", "01011112222"}};
  config["storeQrPhotos"] = Json{
      {"food", photos({"1101", "1102", "1104", "1105"})},
      {"perfume", photos({"3003", "3002", "3001", "1006"})},
      {"pharmacy", photos({"3001", "3002", "3003", "1003"})},
      {"grocery", photos({"1002", "1003", "1004", "1005"})},
      {"general", photos({"2001", "2002", "2003", "1103"})},
  };
  // Indented by two spaces, with non-ASCII text left as UTF-8 instead of being escaped.
  return QByteArray::fromStdString(config.dump(2, ' ', false));
}

}  // namespace kivo::test
