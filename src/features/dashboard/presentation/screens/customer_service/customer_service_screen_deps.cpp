/*
 * Holds the helpers the customer-service pages share: which clock to use, which area a page sits
 * in, the snack bar and the sending of one request. The sender turns whatever is thrown into a
 * value, so a page tests one field after its await.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"

#include <stdexcept>

namespace kivo::customer_service {

TimeSource& timeOf(const CustomerServiceScreenDeps& deps) { return deps.time ? *deps.time : TimeSource::system(); }

QString areaPrefix(const QWidget* page) {
  const ScreenNavigator* navigator = page ? ScreenNavigator::of(page) : nullptr;
  // Without a page or a navigator the location stays empty, which gives "/customer-service".
  const QString location = navigator ? navigator->currentLocation() : QString();
  return location.startsWith(QLatin1String("/admin")) ? QStringLiteral("/admin") : QStringLiteral("/customer-service");
}

void showCsSnack(QWidget* context, const QString& message, const CustomerServiceScreenDeps& deps) {
  if (!context) return;
  showPlainSnackBar(context, message, std::chrono::seconds(3), timeOf(deps));
}

QCoro::Task<CsRequestOutcome> sendCsRequest(KivoHttpClient* http,
                                            std::function<QCoro::Task<void>(CustomerServiceRepository&)> request) {
  CsRequestOutcome outcome;
  try {
    // Thrown inside the try, so a missing client comes back in the outcome like a failed request.
    if (!http) throw std::logic_error("The page has no service client.");
    CustomerServiceRepository repository(*http);
    auto sending = request(repository);
    co_await std::move(sending);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  co_return outcome;
}

}  // namespace kivo::customer_service
