#pragma once

#include "features/auth/domain/app_user.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace kivo {

class CustomerServiceRepository;
class KivoHttpClient;
class TimeSource;

// What a customer-service page works over; every empty one is the application's own.
struct CustomerServiceScreenDeps {
  KivoHttpClient* http = nullptr;
  QString apiBase;  // the API client's base address, for the origin of receipt pictures
  std::function<std::optional<AppUser>()> currentUser{};
  TimeSource* time = nullptr;  // snack bars and the lists' automatic retry
};

namespace customer_service {

TimeSource& timeOf(const CustomerServiceScreenDeps& deps);

// The dashboard a page was opened in: "/admin" when the navigator's location starts with
// "/admin", else "/customer-service".
QString areaPrefix(const QWidget* page);

// The snack message of the pages: `message` for 3 s while `context` lives.
void showCsSnack(QWidget* context, const QString& message, const CustomerServiceScreenDeps& deps);

// What one action of a page came to: what it threw, or null when it went through.
struct CsRequestOutcome {
  std::exception_ptr failure;
};

// Sends one action of a page through a repository over `http`.
QCoro::Task<CsRequestOutcome> sendCsRequest(KivoHttpClient* http,
                                            std::function<QCoro::Task<void>(CustomerServiceRepository&)> request);

}  // namespace customer_service
}  // namespace kivo
