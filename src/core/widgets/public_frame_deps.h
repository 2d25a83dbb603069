#pragma once

#include "core/utils/time_source.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class KivoSettingsController;

// A kind of shop as the public footer lists it: its key and both labels.
struct PublicStoreActivity {
  QString key;
  QString labelEn;
  QString labelAr;
  bool operator==(const PublicStoreActivity&) const = default;
};

// What the public page frame reaches of the application.
struct PublicFrameDeps {
  KivoSettingsController* settings = nullptr;  // the language switch stores the choice here
  // The home page of the signed-in user's role; none while nobody is signed in.
  std::function<std::optional<QString>()> signedInHome;
  // Runs `onChange` whenever the signed-in user changes, for as long as `guard` lives.
  std::function<void(QObject* guard, std::function<void()> onChange)> watchSignIn;
  // The store activities the footer shows as categories.
  std::function<QCoro::Task<std::vector<PublicStoreActivity>>()> loadActivities;
  // Opens an outside address in the application that handles it; the answer says whether one did
  // (the platform's URL launcher when empty).
  std::function<QCoro::Task<bool>(QString address)> launch;
  // The path the page's route matched, without query: the bar highlights its link.
  QString matchedLocation;
  TimeSource* time = nullptr;  // snack bars' clock (the system clock when null)
};

// Opens `address` through `launcher`, or in the external application through the platform's URL
// launcher when it is empty; whether it opened.
QCoro::Task<bool> launchPublicAddress(std::function<QCoro::Task<bool>(QString address)> launcher, QString address);

}  // namespace kivo
