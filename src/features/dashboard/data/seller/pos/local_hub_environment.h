#pragma once

#include <QString>

namespace kivo {

class Preferences;
class ProtectedStore;
class TimeSource;

// Where the point-of-sale hub of one device keeps its data. The defaults are the application's
// own stores; a test gives a second device its own folder and preferences in the same process.
struct SellerPosHubEnvironment {
  Preferences* preferences = nullptr;        // null: Preferences::instance()
  TimeSource* clock = nullptr;               // null: TimeSource::system()
  ProtectedStore* protectedStore = nullptr;  // null: ProtectedStore::instance()
  QString storeFolder;                       // empty: the application's "seller_pos" folder

  Preferences& preferencesOrDefault() const;
  TimeSource& clockOrDefault() const;
  ProtectedStore& protectedStoreOrDefault() const;
  QString storeFolderOrDefault() const;
};

}  // namespace kivo
