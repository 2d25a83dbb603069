/*
 * Chooses between the stores set in the environment and the application's own at each call and
 * caches nothing, so a changed field counts from the next call.
 */
#include "features/dashboard/data/seller/pos/local_hub_environment.h"

#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"

namespace kivo {

// The pointer is borrowed, so a given object must outlive every use of the returned reference.
Preferences& SellerPosHubEnvironment::preferencesOrDefault() const {
  return preferences ? *preferences : Preferences::instance();
}

TimeSource& SellerPosHubEnvironment::clockOrDefault() const { return clock ? *clock : TimeSource::system(); }

ProtectedStore& SellerPosHubEnvironment::protectedStoreOrDefault() const {
  return protectedStore ? *protectedStore : ProtectedStore::instance();
}

QString SellerPosHubEnvironment::storeFolderOrDefault() const {
  // A null string counts as empty too; a given path is returned as it stands.
  return storeFolder.isEmpty() ? sellerPosFolderPath() : storeFolder;
}

}  // namespace kivo
