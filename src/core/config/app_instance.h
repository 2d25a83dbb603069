#pragma once

#include <QString>

#include <memory>

namespace kivo {

// The instance slot of this process. Several copies of the program run side by side with separate
// sign-ins: the slot's suffix separates their stored token and cookie folder.
class AppInstance {
public:
  static constexpr int kSlotCount = 10;

  // Chooses the slot: the build-time instance number when it is 1 or more, else the first of the
  // ten lock files in the temporary folder that this process can lock exclusively. The lock is
  // held until the process ends.
  static void init();
  // As init(), with the build-time number and the temporary folder given (tests).
  static void initWith(const QString& buildTimeNumber, const QString& temporaryFolder);

  static int slot();
  // "" for slot 1 (and when every slot is taken), else "_" and the slot number.
  static QString suffix();

  // Lock file of a slot inside a folder: "kivo_app_slot_<n>.lock".
  static QString lockFilePath(const QString& temporaryFolder, int slot);

  // Releases the held lock and returns to slot 1 (tests only).
  static void resetForTests();
};

}  // namespace kivo
