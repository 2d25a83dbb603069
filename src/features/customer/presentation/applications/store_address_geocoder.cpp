#include "features/customer/presentation/applications/store_address_geocoder.h"

#include "core/network/outside_http_client.h"
#include "core/network/reverse_geocoding.h"
#include "core/utils/time_source.h"

#include <memory>

namespace kivo {

QCoro::Task<std::optional<StoreAddressFill>> reverseGeocodeStoreAddress(double latitude, double longitude,
                                                                        StoreGeocoderOptions options) {
  TimeSource& time = options.time ? *options.time : TimeSource::system();
  const QString base = options.baseUrl.isEmpty() ? ReverseGeocoding::settings().nominatimBaseUrl : options.baseUrl;
  OutsideClientSettings settings;
  settings.defaultHeaders.set("Accept", "application/json");
  settings.defaultHeaders.set("User-Agent", "kivo_app");
  settings.connectTimeout = options.limit;
  settings.receiveTimeout = options.limit;
  settings.sendTimeout = options.limit;
  settings.timeSource = &time;
  // Released later, not here: the request's end may still be on its way out of the client's reply.
  const std::unique_ptr<OutsideHttpClient, void (*)(OutsideHttpClient*)> client(
      new OutsideHttpClient(std::move(settings)), [](OutsideHttpClient* done) { done->deleteLater(); });

  // A geocoder that trickles or never answers is given up after the limit, whatever arrives.
  CancelToken deadline;
  const std::unique_ptr<KivoTimer> timer = time.createTimer(false, [deadline]() mutable { deadline.cancel(); });
  timer->start(options.limit);
  if (options.cancelToken) {
    if (options.cancelToken->isCancelled()) co_return std::nullopt;
    QObject::connect(options.cancelToken->signal(), &CancelSignal::cancelled, client.get(),
                     [deadline]() mutable { deadline.cancel(); });
  }

  OutsideRequestOptions request;
  request.query.add(QStringLiteral("format"), "jsonv2")
      .add(QStringLiteral("lat"), shortestDecimal(latitude))
      .add(QStringLiteral("lon"), shortestDecimal(longitude));
  request.cancelToken = deadline;
  const QUrl url = joinOutsideUrl(base, QStringLiteral("/reverse"));
  try {
    const HttpResponse response = co_await client->get(url, std::move(request));
    co_return storeAddressFromReverseReply(response.data);
  } catch (...) {
    co_return std::nullopt;  // the form shows no message for a failed look-up
  }
}

}  // namespace kivo
