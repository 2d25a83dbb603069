// The changes of the active ride (cancel, change of vehicle or captain, confirming the captain),
// the rating of a finished ride and the cancellation of a scheduled one, in
// CustomerRidesController.

#include "features/rides/presentation/customer_rides_controller.h"

#include "core/utils/date_forms.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/ride_failure_text.h"

#include <QPointer>

namespace kivo {

namespace {

// Lists the statuses from which cancelActiveRide sends a request. "arrived" is still among them,
// and that is the one cancelPlan warns about. A ride without a status reads as "" and cannot be
// cancelled.
bool ridesCancellable(const QString& status) {
  return status == QLatin1String("requested") || status == QLatin1String("accepted") ||
         status == QLatin1String("arriving") || status == QLatin1String("arrived");
}

}  // namespace

// Runs one repository call and turns its result into either a reply or a stored exception, so the
// actions below test the reply instead of each catching for itself. The repository lives in this
// coroutine's frame and therefore stays alive while the call is suspended.
QCoro::Task<CustomerRidesController::RideCall> CustomerRidesController::callRides(
    std::function<QCoro::Task<Json>(RidesRepository&)> call) {
  RideCall outcome;
  try {
    // Thrown inside the try, so a missing connection reaches the caller by the same path as a
    // failed request.
    if (!m_deps.http) throw std::runtime_error("No connection to the service");
    RidesRepository repository(*m_deps.http);
    outcome.reply = co_await call(repository);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  co_return outcome;
}

// ---- Changes and cancellation ------------------------------------------------------------------

CustomerRidesController::CancelPlan CustomerRidesController::cancelPlan() const {
  CancelPlan plan;
  plan.remaining = m_remainingCancellations;
  plan.limitReached = m_remainingCancellations < 1;
  // Until a status has been loaded the plan uses 15, the default RideServiceStatus has for this
  // fee.
  plan.fee = m_serviceStatus ? m_serviceStatus->lateCancelFee : 15;
  // All three must hold: an active ride, the captain arrived and a fee above 0. With a fee of 0
  // there is no warning.
  plan.warnArrival = m_activeRide && ride_record::status(*m_activeRide) == QLatin1String("arrived") && plan.fee > 0;
  return plan;
}

QCoro::Task<> CustomerRidesController::cancelActiveRide() {
  // The controller may be destroyed while the request is under way. self turns null then, so after
  // each co_await it has to be tested before a member is touched.
  QPointer<CustomerRidesController> self(this);
  // m_cancelling stops a second tap from sending the request twice while the first is still
  // waiting.
  if (!m_activeRide || m_cancelling || !ridesCancellable(ride_record::status(*m_activeRide))) co_return;
  // Taken before the wait, because m_activeRide may hold another ride or none by the time the
  // reply comes.
  const std::int64_t id = ride_record::integer(*m_activeRide, "id").value_or(0);
  m_cancelling = true;
  notify();
  const std::function<QCoro::Task<Json>(RidesRepository&)> call = [id](RidesRepository& rides) {
    return rides.cancelRide(id);
  };
  const RideCall outcome = co_await callRides(call);
  const std::optional<Json>& reply = outcome.reply;
  const std::exception_ptr failure = outcome.failure;
  if (!self) co_return;
  m_cancelling = false;
  // A failure leaves the ride, its timers and the remaining count as they were, so the customer
  // can try again.
  if (!reply) {
    notify();
    showSnack(QStringLiteral("تعذر الإلغاء: ") + rideFailureText(failure), SnackTone::error);
    co_return;
  }
  const double fee = ride_record::number(*reply, "late_cancel_fee").value_or(0);
  m_activeRide.reset();
  m_cancelledHere.insert(id);
  // Checks already on their way describe the ride before it was cancelled.
  m_rideChangedAtCheck = m_checkGeneration;
  // A reply without the key leaves the count alone; a key that holds no number sets it to 0, which
  // cancelPlan reports as the limit reached.
  if (reply->contains("remaining_cancellations")) {
    m_remainingCancellations = int(ride_record::integer(*reply, "remaining_cancellations").value_or(0));
  }
  stopTimer(m_pollTimer);
  stopTimer(m_waitingTicker);
  notify();
  if (fee > 0) reloadStatus();
  showSnack(ride_record::textOr(*reply, "message",
                                arabic() ? QStringLiteral("تم إلغاء المشوار بنجاح") : QStringLiteral("Ride cancelled successfully")));
}

QCoro::Task<> CustomerRidesController::applyChangeReply(Json reply) {
  // Some replies carry the changed ride, which is applied straight away; for the others
  // checkActiveRide has to bring the state up to date. The reply is taken by value so that this
  // coroutine owns it while it waits.
  if (const Json* ride = ride_record::object(reply, "ride")) {
    const Json copy = *ride;
    updateActiveRideState(copy);
    co_return;
  }
  co_await checkActiveRide();
}

// The arguments are taken by value and copied into the call, since a reference to the caller's
// text could dangle once the coroutine is suspended.
QCoro::Task<> CustomerRidesController::handleChangeVehicle(std::int64_t rideId, QString vehicleType) {
  QPointer<CustomerRidesController> self(this);
  m_requestingRide = true;
  notify();
  const std::function<QCoro::Task<Json>(RidesRepository&)> call = [rideId, vehicleType](RidesRepository& rides) {
    return rides.changeRideVehicle(rideId, vehicleType);
  };
  const RideCall outcome = co_await callRides(call);
  const std::optional<Json>& reply = outcome.reply;
  const std::exception_ptr failure = outcome.failure;
  if (!self) co_return;
  // Cleared before the outcome is looked at, so the busy state ends on failure as well as on
  // success.
  m_requestingRide = false;
  if (!reply) {
    notify();
    showSnack(QStringLiteral("تعذر تغيير المركبة: ") + rideFailureText(failure), SnackTone::error);
    co_return;
  }
  // Set only after the service has agreed, so a failed change keeps the former vehicle type.
  m_vehicleType = vehicleType;
  notify();
  co_await applyChangeReply(*reply);
  // applyChangeReply may have waited too, so the earlier test of self no longer holds.
  if (!self) co_return;
  showSnack(arabic() ? QStringLiteral("تم تغيير المركبة بنجاح وجاري البحث عن كابتن جديد 🚗")
                     : QStringLiteral("Vehicle changed successfully. Searching for new captain..."),
            SnackTone::primary);
}

// The common course of changing and confirming the captain: raise the flag, call, lower the flag,
// then show the failure or apply the reply. busy points to a member of this controller, so it may
// be written after the wait only once self has been tested.
QCoro::Task<> CustomerRidesController::runCaptainStep(bool* busy, std::function<QCoro::Task<Json>(RidesRepository&)> call,
                                                     QString failurePrefix, QString doneText, SnackTone doneTone) {
  QPointer<CustomerRidesController> self(this);
  *busy = true;
  notify();
  const RideCall outcome = co_await callRides(call);
  if (!self) co_return;
  *busy = false;
  notify();
  if (!outcome.reply) {
    showSnack(failurePrefix + rideFailureText(outcome.failure), SnackTone::error);
    co_return;
  }
  co_await applyChangeReply(*outcome.reply);
  if (!self) co_return;
  showSnack(doneText, doneTone);
}

QCoro::Task<> CustomerRidesController::changeCaptainAction(std::int64_t rideId) {
  const std::function<QCoro::Task<Json>(RidesRepository&)> call = [rideId](RidesRepository& rides) {
    return rides.changeCaptain(rideId);
  };
  // Both texts are chosen before the request, so the message keeps the language that was set when
  // the customer acted.
  const QString failed = arabic() ? QStringLiteral("تعذر تغيير الكابتن: ") : QStringLiteral("Failed to change captain: ");
  const QString done = arabic() ? QStringLiteral("تم استبعاد الكابتن وجاري البحث عن كابتن آخر 🔄")
                                : QStringLiteral("Captain changed. Searching for another captain 🔄");
  co_await runCaptainStep(&m_changingCaptain, call, failed, done, SnackTone::deepOrange);
}

QCoro::Task<> CustomerRidesController::confirmCaptainAction(std::int64_t rideId) {
  const std::function<QCoro::Task<Json>(RidesRepository&)> call = [rideId](RidesRepository& rides) {
    return rides.confirmCaptain(rideId);
  };
  const QString failed = QStringLiteral("تعذر التأكيد: ");
  const QString done = arabic() ? QStringLiteral("تم تأكيد المشوار مع الكابتن بنجاح 👍") : QStringLiteral("Captain confirmed successfully 👍");
  co_await runCaptainStep(&m_confirmingCaptain, call, failed, done, SnackTone::success);
}

// ---- Rating ------------------------------------------------------------------------------------

bool CustomerRidesController::claimRatingPrompt(const Json& ride, bool force) {
  const std::int64_t id = ride_record::integer(ride, "id").value_or(0);
  // An id that is missing or not a number reads as 0 and is refused. force does not get past this
  // test, so two prompts cannot be open at once.
  if (id == 0 || m_ratingPromptOpen) return false;
  // force skips only the memory of rides already prompted for, which lets the same ride be rated
  // on demand.
  if (!force && m_promptedForRating.contains(id)) return false;
  m_promptedForRating.insert(id);
  // Whoever gets true has to call releaseRatingPrompt when the prompt closes; until then each
  // further claim is refused.
  m_ratingPromptOpen = true;
  return true;
}

void CustomerRidesController::releaseRatingPrompt() { m_ratingPromptOpen = false; }

// Joins the chosen compliments first and the typed text after them: "Polite" and "Clean" with "
// thanks " give "Polite، Clean - thanks". With nothing chosen and only blanks typed there is no
// comment at all, rather than an empty one.
std::optional<QString> CustomerRidesController::ratingComment(const QStringList& compliments, const QString& text) {
  QStringList parts;
  if (!compliments.isEmpty()) parts << compliments.join(QStringLiteral("، "));
  const QString typed = text.trimmed();
  if (!typed.isEmpty()) parts << typed;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" - "));
}

// Gives back the failure text, or none when the rating went through. It shows no snack itself, so
// the caller has to display the text.
QCoro::Task<std::optional<QString>> CustomerRidesController::submitRating(std::int64_t rideId, int rating,
                                                                          std::optional<QString> comment) {
  QPointer<CustomerRidesController> self(this);
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("No connection to the service");
    RidesRepository repository(*m_deps.http);
    co_await repository.rateRide(rideId, rating, comment);
  } catch (...) {
    failure = std::current_exception();
  }
  // Comes before the test of self because it touches no member: the caller learns of the failure
  // even if the controller is gone.
  if (failure) co_return rideFailureText(failure);
  if (!self) co_return std::nullopt;
  m_rideAwaitingRating.reset();
  notify();
  // Started on its own, so the result goes back to the caller without waiting for the history.
  runDetached(loadHistory());
  co_return std::nullopt;
}

// ---- Scheduled rides ---------------------------------------------------------------------------

QString CustomerRidesController::formatScheduledLabel(const Json& ride, bool arabic) {
  QString raw = ride_record::textOr(ride, "scheduled_at_iso");
  // The ISO field is preferred, and the other one is read only when it is missing or empty.
  if (raw.isEmpty()) raw = ride_record::textOr(ride, "scheduled_at");
  raw = raw.trimmed();
  const std::optional<QDateTime> at = parseIsoDateTime(raw);
  // A time that cannot be parsed is shown as the service wrote it, and a ride without either field
  // gives an empty label.
  if (!at) return raw;
  // The label is in the device's time zone: 14:30 UTC on the fifth of March reads "5/3 at 16:30"
  // where clocks are two hours ahead.
  const QDateTime local = at->toLocalTime();
  const QString day = QString::number(local.date().day()) + QLatin1Char('/') + QString::number(local.date().month());
  const QString clock = local.time().toString(QStringLiteral("HH:mm"));
  return day + (arabic ? QStringLiteral(" • الساعة ") : QStringLiteral(" at ")) + clock;
}

QCoro::Task<> CustomerRidesController::cancelScheduledRide(std::int64_t id) {
  QPointer<CustomerRidesController> self(this);
  // Holds the id of the ride being cancelled, and while it is set no other scheduled ride can be
  // cancelled either.
  if (m_cancellingScheduled) co_return;
  m_cancellingScheduled = id;
  notify();
  const std::function<QCoro::Task<Json>(RidesRepository&)> call = [id](RidesRepository& rides) {
    return rides.cancelRide(id);
  };
  const RideCall outcome = co_await callRides(call);
  const std::optional<Json>& reply = outcome.reply;
  const std::exception_ptr failure = outcome.failure;
  if (!self) co_return;
  m_cancellingScheduled.reset();
  if (!reply) {
    notify();
    showSnack(QStringLiteral("تعذر إلغاء المشوار المجدول: ") + rideFailureText(failure), SnackTone::error);
    co_return;
  }
  // Drops the ride from the list by its id without waiting for a reload. A ride with no readable
  // id never equals the given one and stays.
  m_scheduledRides.removeIf([id](const Json& ride) { return ride_record::integer(ride, "id") == id; });
  // Here a value that is not a number leaves the count as it was, unlike in cancelActiveRide.
  if (const auto remaining = ride_record::integer(*reply, "remaining_cancellations")) m_remainingCancellations = int(*remaining);
  notify();
  showSnack(ride_record::textOr(*reply, "message",
                                arabic() ? QStringLiteral("تم إلغاء المشوار المجدول بنجاح") : QStringLiteral("Scheduled ride cancelled")));
  // Stands last so that the list and the message do not wait for it; no member is used afterwards,
  // so self needs no further test.
  co_await checkActiveRide();
}

}  // namespace kivo
