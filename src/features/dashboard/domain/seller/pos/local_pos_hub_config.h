#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// The desk a cashier device opens on, in the order every list of modes uses.
enum class SellerPosWorkspaceMode { pos, deliveryDesk, cashDesk, activeOrders, deviceSettings };

const std::vector<SellerPosWorkspaceMode>& sellerPosWorkspaceModes();
// The stored and sent name ("pos", "deliveryDesk", ...).
QString sellerPosWorkspaceModeName(SellerPosWorkspaceMode mode);
// The mode whose name is exactly `name`; none for anything else.
std::optional<SellerPosWorkspaceMode> sellerPosWorkspaceModeNamed(const QString& name);
QString sellerPosWorkspaceModeLabel(SellerPosWorkspaceMode mode, bool arabic);
QString sellerPosWorkspaceModeRoute(SellerPosWorkspaceMode mode);

// A device's hub settings: "disabled", "host" or "client", the hosts it reaches as typed, the hub
// port and the device's label.
struct LocalPosHubConfig {
  static constexpr int kDefaultPort = 8787;

  QString mode = QStringLiteral("disabled");
  QString host;
  int port = kDefaultPort;
  QString deviceLabel;

  bool isHost() const { return mode == QLatin1String("host"); }
  bool isClient() const { return mode == QLatin1String("client"); }
  bool isDisabled() const { return mode == QLatin1String("disabled"); }

  // Lenient: a mode other than "host" or "client" (any case, blanks around) is "disabled"; a
  // port that is not a whole number from 1 to 65535 is 8787; texts are trimmed.
  static LocalPosHubConfig fromJson(const Json& json);
  Json toJson() const;  // "mode", "host", "port", "deviceLabel"
  LocalPosHubConfig copyWith(QString mode, QString host, int port, QString deviceLabel) const;

  bool operator==(const LocalPosHubConfig&) const = default;
};

// One device the hub has seen (or this device itself).
struct LocalHubDeviceEntry {
  QString deviceId;
  QString deviceLabel;
  QString workspaceMode;
  QString hubMode;
  QString lastSeenAtIso;
  QString lastActionAtIso;
  QString lastAction;
  QString hostAddress;

  static LocalHubDeviceEntry fromJson(const Json& json);
  Json toJson() const;
  std::optional<QDateTime> lastSeenAt() const;
  // Online while fewer than 13 whole seconds have passed since it was last seen (a time in the
  // future counts as online); offline when the time cannot be read.
  bool isOnline(const QDateTime& now) const;

  bool operator==(const LocalHubDeviceEntry&) const = default;
};

// One entry of the hub's action log.
struct LocalHubActionLogEntry {
  QString id;
  QString deviceId;
  QString deviceLabel;
  QString action;
  QString details;
  QString createdAtIso;

  static LocalHubActionLogEntry fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const LocalHubActionLogEntry&) const = default;
};

// A workspace-mode change queued for one device, handed over at its next snapshot fetch.
struct LocalHubDeviceControl {
  QString deviceId;
  QString workspaceMode;
  QString updatedAtIso;

  static LocalHubDeviceControl fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const LocalHubDeviceControl&) const = default;
};

}  // namespace kivo
