#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"

#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include <array>

namespace kivo {

namespace {

struct HubWorkspaceModeRow {
  SellerPosWorkspaceMode mode;
  const char* name;
  const char* english;
  const char* arabic;
  const char* route;
};

const std::array<HubWorkspaceModeRow, 5> kWorkspaceModeRows{{
    {SellerPosWorkspaceMode::pos, "pos", "Cashier", "الكاشير", "/seller/pos"},
    {SellerPosWorkspaceMode::deliveryDesk, "deliveryDesk", "Delivery desk", "مكتب التوصيل",
     "/seller/pos/delivery-desk"},
    {SellerPosWorkspaceMode::cashDesk, "cashDesk", "Cash confirmation", "تأكيد الفلوس", "/seller/pos/cash-desk"},
    {SellerPosWorkspaceMode::activeOrders, "activeOrders", "Active orders", "الأوردرات الحالية",
     "/seller/pos/active-orders"},
    {SellerPosWorkspaceMode::deviceSettings, "deviceSettings", "Device settings", "إعدادات الجهاز",
     "/seller/pos/device-settings"},
}};

const HubWorkspaceModeRow& hubWorkspaceModeRow(SellerPosWorkspaceMode mode) {
  for (const HubWorkspaceModeRow& row : kWorkspaceModeRows) {
    if (row.mode == mode) return row;
  }
  return kWorkspaceModeRows[0];
}

QString hubRecordText(const Json& json, const char* key) { return pos_json::text(json, key).trimmed(); }

}  // namespace

const std::vector<SellerPosWorkspaceMode>& sellerPosWorkspaceModes() {
  static const std::vector<SellerPosWorkspaceMode> modes{
      SellerPosWorkspaceMode::pos, SellerPosWorkspaceMode::deliveryDesk, SellerPosWorkspaceMode::cashDesk,
      SellerPosWorkspaceMode::activeOrders, SellerPosWorkspaceMode::deviceSettings};
  return modes;
}

QString sellerPosWorkspaceModeName(SellerPosWorkspaceMode mode) {
  return QString::fromLatin1(hubWorkspaceModeRow(mode).name);
}

std::optional<SellerPosWorkspaceMode> sellerPosWorkspaceModeNamed(const QString& name) {
  for (const HubWorkspaceModeRow& row : kWorkspaceModeRows) {
    if (name == QLatin1String(row.name)) return row.mode;
  }
  return std::nullopt;
}

QString sellerPosWorkspaceModeLabel(SellerPosWorkspaceMode mode, bool arabic) {
  const HubWorkspaceModeRow& row = hubWorkspaceModeRow(mode);
  return QString::fromUtf8(arabic ? row.arabic : row.english);
}

QString sellerPosWorkspaceModeRoute(SellerPosWorkspaceMode mode) {
  return QString::fromLatin1(hubWorkspaceModeRow(mode).route);
}

LocalPosHubConfig LocalPosHubConfig::fromJson(const Json& json) {
  const Json object = json.is_object() ? json : Json::object();
  LocalPosHubConfig config;
  const QString mode = pos_json::text(object, "mode", QStringLiteral("disabled")).trimmed().toLower();
  config.mode = mode == QLatin1String("host") || mode == QLatin1String("client") ? mode : QStringLiteral("disabled");
  config.host = hubRecordText(object, "host");
  // A port above 65535 would be cut to another one by the socket layer: it is invalid like 0.
  const std::int64_t port = pos_json::integer(object, "port");
  config.port = port > 0 && port <= 65535 ? static_cast<int>(port) : kDefaultPort;
  config.deviceLabel = hubRecordText(object, "deviceLabel");
  return config;
}

Json LocalPosHubConfig::toJson() const {
  Json json = Json::object();
  json["mode"] = mode.toStdString();
  json["host"] = host.toStdString();
  json["port"] = port;
  json["deviceLabel"] = deviceLabel.toStdString();
  return json;
}

LocalPosHubConfig LocalPosHubConfig::copyWith(QString newMode, QString newHost, int newPort,
                                              QString newDeviceLabel) const {
  return LocalPosHubConfig{std::move(newMode), std::move(newHost), newPort, std::move(newDeviceLabel)};
}

LocalHubDeviceEntry LocalHubDeviceEntry::fromJson(const Json& json) {
  return LocalHubDeviceEntry{
      .deviceId = hubRecordText(json, "deviceId"),
      .deviceLabel = hubRecordText(json, "deviceLabel"),
      .workspaceMode = hubRecordText(json, "workspaceMode"),
      .hubMode = hubRecordText(json, "hubMode"),
      .lastSeenAtIso = hubRecordText(json, "lastSeenAtIso"),
      .lastActionAtIso = hubRecordText(json, "lastActionAtIso"),
      .lastAction = hubRecordText(json, "lastAction"),
      .hostAddress = hubRecordText(json, "hostAddress"),
  };
}

Json LocalHubDeviceEntry::toJson() const {
  Json json = Json::object();
  json["deviceId"] = deviceId.toStdString();
  json["deviceLabel"] = deviceLabel.toStdString();
  json["workspaceMode"] = workspaceMode.toStdString();
  json["hubMode"] = hubMode.toStdString();
  json["lastSeenAtIso"] = lastSeenAtIso.toStdString();
  json["lastActionAtIso"] = lastActionAtIso.toStdString();
  json["lastAction"] = lastAction.toStdString();
  json["hostAddress"] = hostAddress.toStdString();
  return json;
}

std::optional<QDateTime> LocalHubDeviceEntry::lastSeenAt() const { return pos_json::parseIso(lastSeenAtIso); }

bool LocalHubDeviceEntry::isOnline(const QDateTime& now) const {
  const std::optional<QDateTime> seen = lastSeenAt();
  if (!seen) return false;
  const qint64 wholeSeconds = seen->msecsTo(now) / 1000;  // cut toward zero
  return wholeSeconds < 13;
}

LocalHubActionLogEntry LocalHubActionLogEntry::fromJson(const Json& json) {
  return LocalHubActionLogEntry{
      .id = hubRecordText(json, "id"),
      .deviceId = hubRecordText(json, "deviceId"),
      .deviceLabel = hubRecordText(json, "deviceLabel"),
      .action = hubRecordText(json, "action"),
      .details = hubRecordText(json, "details"),
      .createdAtIso = hubRecordText(json, "createdAtIso"),
  };
}

Json LocalHubActionLogEntry::toJson() const {
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["deviceId"] = deviceId.toStdString();
  json["deviceLabel"] = deviceLabel.toStdString();
  json["action"] = action.toStdString();
  json["details"] = details.toStdString();
  json["createdAtIso"] = createdAtIso.toStdString();
  return json;
}

LocalHubDeviceControl LocalHubDeviceControl::fromJson(const Json& json) {
  return LocalHubDeviceControl{
      .deviceId = hubRecordText(json, "deviceId"),
      .workspaceMode = hubRecordText(json, "workspaceMode"),
      .updatedAtIso = hubRecordText(json, "updatedAtIso"),
  };
}

Json LocalHubDeviceControl::toJson() const {
  Json json = Json::object();
  json["deviceId"] = deviceId.toStdString();
  json["workspaceMode"] = workspaceMode.toStdString();
  json["updatedAtIso"] = updatedAtIso.toStdString();
  return json;
}

}  // namespace kivo
