#pragma once

#include "core/utils/json.h"

#include <QStringList>

namespace kivo {

// The photo addresses that decorate the store QR poster, four for each kind of store. Which
// addresses a deployment uses is its own choice; a set that is missing or holds no text is empty,
// and the poster then leaves its photo places empty.
struct RuntimeStoreQrPhotos {
  QStringList food{};
  QStringList perfume{};
  QStringList pharmacy{};
  QStringList grocery{};
  QStringList general{};

  // "food", "perfume", "pharmacy", "grocery" and "general", each a list whose texts are kept
  // (trimmed, blank ones and other values left out), at most four.
  static RuntimeStoreQrPhotos fromJson(const Json& json);
  bool operator==(const RuntimeStoreQrPhotos&) const = default;
};

}  // namespace kivo
