// The actions of the rides console: cancelling a ride and assigning it a captain, a captain's
// status changes and data corrections, and the dialogs that show a ride or a captain. Each action
// sends one request at a time for its ride or captain and reports with the console's snack bar.

#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"

#include "core/network/public_files.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_dialogs.h"
#include "features/rides/presentation/ride_failure_text.h"

namespace kivo {

using namespace admin;

namespace {

// Blank notes are none; others go as given.
std::optional<QString> rideActionNotes(const std::optional<QString>& notes) {
  if (!notes || notes->trimmed().isEmpty()) return std::nullopt;
  return notes;
}

// Unlike rideActionNotes, this returns the trimmed text: "  Cairo " gives "Cairo", and "   " gives
// no value.
std::optional<QString> rideActionGiven(const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

void AdminRidesScreen::showRideDetails(const AdminRideItem& ride) { showRideDetailsSheet(this, ride, arabic()); }

// Asks for a reason, sends the cancellation, reloads the rides and then reports. The ride is
// marked busy after the question is answered, not while the dialog is open.
QCoro::Task<void> AdminRidesScreen::cancelRide(std::int64_t rideId) {
  // QPointer turns null when the screen is destroyed. The coroutine can outlive the screen at a
  // co_await, so self is tested after the wait before members are touched again.
  QPointer<AdminRidesScreen> self(this);
  if (m_busyRides.contains(rideId)) co_return;
  // Read once before the first wait, so the question and the final message use the same language
  // even if the setting changes in between.
  const bool ar = arabic();
  RideReasonPrompt prompt;
  prompt.name = QStringLiteral("adminCancelRideDialog");
  prompt.title = bilingualText(ar, "Cancel Ride as Admin", "إلغاء المشوار كإدارة ❌");
  prompt.message = bilingualText(ar, "Are you sure you want to cancel this ride? Customer and captain will be notified.",
                                 "هل أنت متأكد من رغبتك في إلغاء هذا المشوار؟ سيتم إشعار العميل والكابتن فوراً.");
  prompt.fieldLabel = bilingualText(ar, "Reason (optional)", "سبب الإلغاء (اختياري)");
  prompt.fieldHint = bilingualText(ar, "Reason...", "مثال: تعذر التواصل، مخالفة سياسات المنصة...");
  prompt.lines = 2;
  prompt.cancelLabel = bilingualText(ar, "Cancel", "تراجع");
  prompt.confirmLabel = bilingualText(ar, "Confirm Cancel", "تأكيد الإلغاء");
  auto asking = promptRideReason(this, prompt);
  const std::optional<QString> reason = co_await std::move(asking);
  // The busy test is repeated because another action may have taken this ride while the dialog was
  // open. A missing reason ends the action with nothing sent; an empty one still cancels the ride,
  // and rideActionGiven turns it into no reason.
  if (!self || !reason || m_busyRides.contains(rideId)) co_return;
  setRideBusy(rideId, true);
  std::optional<QString> failure;
  try {
    // The repository is a local of the coroutine, so the object stays alive until the awaited
    // request has finished.
    RidesRepository repository = repo();
    auto sending = repository.adminCancelRide(rideId, rideActionGiven(*reason));
    co_await std::move(sending);
  } catch (...) {
    // The handler just records the text. Showing it has to wait until self has been tested, since
    // the screen may have gone while the request was running.
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  // A failed request releases the ride at once and skips the reload, so the action can be tried
  // again.
  if (failure) {
    setRideBusy(rideId, false);
    showSnack(bilingualText(ar, "Failed to cancel: ", "تعذر إلغاء المشوار: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  // The ride stays busy until the reload ends, so a second cancellation or an assignment for it
  // returns early in the meantime.
  auto reloading = loadRides();
  co_await std::move(reloading);
  if (!self) co_return;
  setRideBusy(rideId, false);
  showSnack(bilingualText(ar, "Ride cancelled successfully", "تم إلغاء المشوار بنجاح"), KivoSnackBarTone::success);
}

// The ride is taken by value because the coroutine reads its id and code after suspending, when a
// reference into a reloaded list could be dangling.
QCoro::Task<void> AdminRidesScreen::assignCaptain(AdminRideItem ride) {
  QPointer<AdminRidesScreen> self(this);
  if (m_busyRides.contains(ride.id)) co_return;
  // The choice is made from the captains already held by the screen; no request is sent to refresh
  // them first.
  const QList<RideCaptainItem> eligible = assignableCaptains(m_captains);
  if (eligible.isEmpty()) {
    showSnack(QStringLiteral("لا يوجد كباتن معتمدون متاحون حالياً"));
    co_return;
  }
  auto asking = promptAssignCaptain(this, ride.displayCode, eligible);
  const std::optional<std::int64_t> captainId = co_await std::move(asking);
  if (!self || !captainId || m_busyRides.contains(ride.id)) co_return;
  setRideBusy(ride.id, true);
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto sending = repository.adminAssignCaptain(ride.id, *captainId);
    co_await std::move(sending);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    setRideBusy(ride.id, false);
    showSnack(QStringLiteral("تعذر الإسناد: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  // Both loads are started before either is awaited, so they can overlap instead of running one
  // after the other. No member is touched between the two waits, so one test of self after them is
  // enough.
  auto rides = loadRides();
  auto fleet = loadFleetMap();
  co_await std::move(rides);
  co_await std::move(fleet);
  if (!self) co_return;
  setRideBusy(ride.id, false);
  showSnack(QStringLiteral("تم إسناد الكابتن للمشوار بنجاح ✓"), KivoSnackBarTone::success);
}

// Sends a new status without asking anything. updateCaptainWithReason ends here too, so the busy
// test also covers whatever happened while its dialog was open.
QCoro::Task<void> AdminRidesScreen::updateCaptain(std::int64_t captainId, QString status, std::optional<QString> notes) {
  QPointer<AdminRidesScreen> self(this);
  if (m_busyCaptains.contains(captainId)) co_return;
  // Nothing suspends between the busy test and this mark, so a second call for the same captain
  // cannot slip in between them.
  setCaptainBusy(captainId, true);
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto sending = repository.updateCaptainStatus(captainId, status, rideActionNotes(notes));
    co_await std::move(sending);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    setCaptainBusy(captainId, false);
    showSnack(QStringLiteral("تعذر التحديث: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  // The captain is released after the list has been reloaded, which keeps further changes out
  // while the old status may still be on display.
  auto reloading = loadCaptains();
  co_await std::move(reloading);
  if (!self) co_return;
  setCaptainBusy(captainId, false);
  showSnack(captainStatusChangedText(status), KivoSnackBarTone::success);
}

// Prepares the wording and the "rejected" status; updateCaptainWithReason does the asking and
// sending. Nothing of the screen is used after the wait, so no QPointer is needed here.
QCoro::Task<void> AdminRidesScreen::promptRejection(std::int64_t captainId) {
  const bool ar = arabic();
  RideReasonPrompt prompt;
  prompt.name = QStringLiteral("adminRejectCaptainDialog");
  prompt.title = bilingualText(ar, "Reject Application", "رفض طلب الكابتن");
  prompt.message = bilingualText(ar, "Are you sure you want to reject this captain application?",
                                 "هل أنت متأكد من رفض هذا الطلب؟ يمكنك كتابة ملاحظة للمتقدم توضح السبب:");
  prompt.fieldLabel = bilingualText(ar, "Reason (optional)", "سبب الرفض (اختياري)");
  prompt.fieldHint = bilingualText(ar, "Reason...", "مثال: الصورة غير واضحة، انتهاء صلاحية الرخصة...");
  prompt.lines = 3;
  prompt.cancelLabel = bilingualText(ar, "Cancel", "إلغاء");
  prompt.confirmLabel = bilingualText(ar, "Confirm Reject", "تأكيد الرفض");
  auto deciding = updateCaptainWithReason(captainId, QStringLiteral("rejected"), prompt);
  co_await std::move(deciding);
}

QCoro::Task<void> AdminRidesScreen::promptSuspendCaptain(std::int64_t captainId) {
  const bool ar = arabic();
  RideReasonPrompt prompt;
  prompt.name = QStringLiteral("adminSuspendCaptainDialog");
  prompt.title = bilingualText(ar, "Suspend Captain Account", "حظر / إيقاف حساب الكابتن");
  prompt.icon = QStringLiteral("block");
  prompt.message = bilingualText(ar, "Are you sure you want to suspend this captain? They will not receive new ride requests until unsuspended.",
                                 "هل أنت متأكد من رغبتك في حظر وإيقاف حساب هذا الكابتن؟ لن يتمكن من استقبال رحلات جديدة حتى إعادة تفعيله.");
  prompt.fieldLabel = bilingualText(ar, "Suspension reason (optional)", "سبب الحظر أو الإيقاف (اختياري)");
  prompt.fieldHint = bilingualText(ar, "Reason...", "مثال: شكاوى متكررة من العملاء، مخالفة قواعد الخدمة...");
  prompt.lines = 3;
  prompt.cancelLabel = bilingualText(ar, "Cancel", "إلغاء");
  prompt.confirmLabel = bilingualText(ar, "Confirm Suspension", "تأكيد الإيقاف ⛔");
  auto deciding = updateCaptainWithReason(captainId, QStringLiteral("suspended"), prompt);
  co_await std::move(deciding);
}

// Shared by rejection and suspension. There is no busy test before the dialog: if the captain is
// busy once it is answered, updateCaptain returns without sending or reporting. The prompt is held
// by value, so it outlives the wait.
QCoro::Task<void> AdminRidesScreen::updateCaptainWithReason(std::int64_t captainId, QString status, admin::RideReasonPrompt prompt) {
  QPointer<AdminRidesScreen> self(this);
  auto asking = promptRideReason(this, prompt);
  const std::optional<QString> reason = co_await std::move(asking);
  if (!self || !reason) co_return;
  // An empty reason is still a value here, so the status change goes ahead; updateCaptain then
  // sends it without notes.
  auto updating = updateCaptain(captainId, status, reason->trimmed());
  co_await std::move(updating);
}

QCoro::Task<void> AdminRidesScreen::promptEditPhone(std::int64_t captainId, std::optional<QString> phone) {
  QPointer<AdminRidesScreen> self(this);
  const bool ar = arabic();
  auto asking = promptCaptainPhone(this, ar, phone.value_or(QString()));
  const std::optional<QString> typed = co_await std::move(asking);
  if (!self || !typed) co_return;
  // A blank entry ends the action silently, so this dialog cannot be used to erase a stored
  // number.
  const std::optional<QString> number = rideActionGiven(*typed);
  if (!number || m_busyCaptains.contains(captainId)) co_return;
  setCaptainBusy(captainId, true);
  std::optional<QString> failure;
  try {
    CaptainInfoChanges changes;
    changes.phone = number;
    RidesRepository repository = repo();
    auto sending = repository.updateCaptainInfo(captainId, changes);
    co_await std::move(sending);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  // Released before the outcome is examined, on success and failure alike, because the reload
  // below is not awaited.
  setCaptainBusy(captainId, false);
  if (failure) {
    showSnack(QStringLiteral("تعذر حفظ رقم الهاتف: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  showSnack(bilingualText(ar, "Phone saved successfully", "تم حفظ رقم هاتف الكابتن بنجاح ✅"), KivoSnackBarTone::success);
  // The reload runs detached, so the success message appears without waiting for the list, which
  // may show the old number briefly.
  runDetached(loadCaptains());
}

QCoro::Task<void> AdminRidesScreen::promptEditCaptainVehicle(RideCaptainItem captain) {
  QPointer<AdminRidesScreen> self(this);
  auto asking = promptCaptainVehicle(this, captain);
  const std::optional<CaptainVehicleForm> form = co_await std::move(asking);
  if (!self || !form || m_busyCaptains.contains(captain.id)) co_return;
  CaptainInfoChanges changes;
  // The four vehicle fields are set even when blank, so a cleared colour goes out as an empty
  // string. Governorate and city go through rideActionGiven, so a blank one is left as no value.
  changes.vehicleName = form->vehicleName.trimmed();
  changes.vehicleModelYear = form->modelYear.trimmed();
  changes.vehicleColor = form->color.trimmed();
  changes.plateNumber = form->plateNumber.trimmed();
  changes.governorate = rideActionGiven(form->governorate);
  changes.city = rideActionGiven(form->city);
  setCaptainBusy(captain.id, true);
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto sending = repository.updateCaptainInfo(captain.id, changes);
    co_await std::move(sending);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    setCaptainBusy(captain.id, false);
    showSnack(QStringLiteral("تعذر التعديل: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  // As with a status change, the captain stays busy until the new details have been loaded, and a
  // phone edit confirmed meanwhile is dropped.
  auto reloading = loadCaptains();
  co_await std::move(reloading);
  if (!self) co_return;
  setCaptainBusy(captain.id, false);
  showSnack(QStringLiteral("تم تحديث بيانات الكابتن والمركبة ✓"), KivoSnackBarTone::success);
}

void AdminRidesScreen::showCaptainDetails(const RideCaptainItem& captain) { showCaptainDetailsDialog(this, captain, arabic()); }

void AdminRidesScreen::showCaptainRatings(const RideCaptainItem& captain) { showCaptainRatingsDialog(this, captain, arabic()); }

// The service may send a storage path; the viewer needs the address the pictures load from.
void AdminRidesScreen::showPhoto(const QString& title, const QString& url) {
  showCaptainPhotoDialog(this, title, resolvePublicImageUrl(url, m_deps.apiBase));
}

}  // namespace kivo
