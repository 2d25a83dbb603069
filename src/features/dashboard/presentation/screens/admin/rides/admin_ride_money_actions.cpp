// The money and settings actions of the rides console: saving the tariff and switching the
// service, the weekly sync, reviewing and settling captains' invoices and deciding their payout
// requests. A state-changing request runs once at a time for its invoice, payout or form, and
// each reports with the console's snack bar; the failure's own text follows a fixed prefix.

#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"

#include "core/network/public_files.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_dialogs.h"
#include "features/rides/presentation/ride_failure_text.h"
#include "features/rides/presentation/widgets/ride_image_viewer.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kivo {

using namespace admin;

namespace {

const std::chrono::milliseconds kMoneyCopySnack{2000};

}  // namespace

// ---- Pricing and service settings --------------------------------------------------------------

void AdminRidesScreen::setPricingScope(std::optional<std::int64_t> governorateId) {
  // Comparing the optionals catches a repeated choice, including empty against empty, so it emits
  // nothing. The scope changes just the target of the next savePricing; the typed tariff in
  // m_settings stays as it is.
  if (m_pricingScope == governorateId) return;
  m_pricingScope = governorateId;
  emit settingsBusyChanged();
}

// Sends the form as one body and keeps m_savingPricing up for the length of the request, so a
// second call meanwhile returns without sending. A failure leaves m_settings untouched, so the
// typed values are still there for another try.
QCoro::Task<void> AdminRidesScreen::savePricing() {
  // The screen can be destroyed while the request is pending. This guarded pointer turns null
  // then, and it is checked after each resume before a member is touched.
  QPointer<AdminRidesScreen> self(this);
  // The built-in values must never overwrite the service's tariff.
  if (m_savingPricing || !m_settingsLoaded) co_return;
  // Raised before the first suspension, so no other call can slip in between the check above and
  // this line.
  m_savingPricing = true;
  emit settingsBusyChanged();
  // Built before the wait, so edits made while the request runs are not part of this save. With a
  // scope set, the body stops after the tariff fields.
  Json body = rideSettingsSaveBody(m_settings, m_pricingScope);
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto saving = repository.updateAdminPricing(std::move(body));
    co_await std::move(saving);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  // The failure text lives in the coroutine's own frame and survives the screen; the members do
  // not, hence the return before the flag is cleared.
  if (!self) co_return;
  m_savingPricing = false;
  emit settingsBusyChanged();
  if (failure) {
    showSnack(QStringLiteral("تعذر الحفظ: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  showSnack(QStringLiteral("تم حفظ الإعدادات والتسعير بنجاح"), KivoSnackBarTone::success);
  // Started detached after the flag is down, so this coroutine ends without waiting for the
  // reload.
  runDetached(reloadShown());
}

// Flips the switch at once and takes it back if the request fails. It expects the requested value
// to differ from the current one, because the rollback writes the inverse of the request and not a
// remembered value.
QCoro::Task<void> AdminRidesScreen::toggleService(bool enabled) {
  QPointer<AdminRidesScreen> self(this);
  // While a switch is under way a further one is dropped, not queued, so the optimistic value and
  // its rollback cannot interleave with another request's.
  if (m_serviceToggles > 0 || !m_settingsLoaded) co_return;
  ++m_serviceToggles;
  m_settings.serviceEnabled = enabled;
  emit settingsBusyChanged();
  // The messages come from the form as it stands, so text typed but not yet saved goes out with
  // the switch. They are copied here because the form may change during the wait.
  const QString messageAr = m_settings.disabledMessageAr.trimmed();
  const QString messageEn = m_settings.disabledMessageEn.trimmed();
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto switching = repository.toggleAdminService(messageAr, messageEn, enabled);
    co_await std::move(switching);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  // Lowered before either emit below, so listeners that read the counter already see the switch as
  // finished.
  --m_serviceToggles;
  if (failure) {
    m_settings.serviceEnabled = !enabled;
    emit settingsBusyChanged();
    showSnack(QStringLiteral("تعذر تعديل حالة الخدمة: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  emit settingsBusyChanged();
  if (enabled) {
    showSnack(QStringLiteral("تم تفعيل خدمة المشاوير للعملاء بنجاح"), KivoSnackBarTone::success);
  } else {
    showSnack(QStringLiteral("تم تعطيل خدمة المشاوير (تم إخفاؤها تماماً من تطبيق العملاء)"), KivoSnackBarTone::warning);
  }
}

// ---- Invoices ----------------------------------------------------------------------------------

void AdminRidesScreen::setInvoiceStatusFilter(const QString& filter) {
  // Choosing the current filter again starts no load.
  if (filter == m_invoiceStatusFilter) return;
  m_invoiceStatusFilter = filter;
  runDetached(loadInvoices());
}

// The text is stored at once but the timer starts over with each change, so a burst of typing ends
// in one expiry, kSearchDebounce after the last change.
void AdminRidesScreen::setInvoiceSearchText(const QString& text) {
  m_invoiceSearch = text;
  m_invoiceSearchDebounce->stop();
  m_invoiceSearchDebounce->start(kSearchDebounce);
}

void AdminRidesScreen::clearInvoiceSearch() {
  // The timer is stopped first; otherwise a pending expiry would still fire after the immediate
  // load below.
  m_invoiceSearchDebounce->stop();
  m_invoiceSearch.clear();
  runDetached(loadInvoices());
}

// Asks the service to issue the week's invoices, then reloads the list, and reports success after
// that reload. m_generatingInvoices stays up through both waits, so a second call in that time
// returns at once.
QCoro::Task<void> AdminRidesScreen::generateWeeklyInvoices() {
  QPointer<AdminRidesScreen> self(this);
  if (m_generatingInvoices) co_return;
  // Read once, so the report keeps the language the action was started in.
  const bool ar = arabic();
  m_generatingInvoices = true;
  // Raised here and not left to loadInvoices, so the list counts as loading during the generation
  // request too. Both ways out below lower it again while the screen exists.
  m_invoicesLoading = true;
  emit invoicesChanged();
  std::optional<Json> reply;
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto generating = repository.adminGenerateWeeklyInvoices();
    Json answer = co_await std::move(generating);
    reply = std::move(answer);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    m_generatingInvoices = false;
    m_invoicesLoading = false;
    emit invoicesChanged();
    showSnack(bilingualText(ar, "Failed to generate invoices: ", "تعذر إصدار الفواتير: ") + *failure, KivoSnackBarTone::error);
    co_return;
  }
  auto reloading = loadInvoices(true);
  co_await std::move(reloading);
  // The reload is a second suspension, so the screen has to be checked again.
  if (!self) co_return;
  m_generatingInvoices = false;
  m_invoicesLoading = false;
  emit invoicesChanged();
  // The reply is set whenever this point is reached, since a failure has returned above. A reply
  // with neither key reports 0; one with "generated_or_synced_count": 12 reports "(12 invoices)".
  const Json* count = json::findAny(*reply, {"generated_or_synced_count", "count"});
  const QString n = count ? json::toText(*count) : QStringLiteral("0");
  showSnack(ar ? QStringLiteral("تم إصدار وتحديث فواتير هذا الأسبوع بنجاح (") + n + QStringLiteral(" فاتورة) ⚡")
               : QStringLiteral("Weekly invoices generated/synced (") + n + QStringLiteral(" invoices) ⚡"),
            KivoSnackBarTone::success);
}

void AdminRidesScreen::showInvoiceDetails(const Json& row) { showInvoiceDetailsSheet(this, row, arabic()); }

// Membership is a set, not a count: one call with false frees the invoice however many times it
// was marked. Each call emits, so the list can redraw its rows.
void AdminRidesScreen::setInvoiceBusy(std::int64_t invoiceId, bool busy) {
  if (busy) {
    m_busyInvoices.insert(invoiceId);
  } else {
    m_busyInvoices.remove(invoiceId);
  }
  emit invoicesChanged();
}

// Asks for optional notes, then hands the request to sendInvoiceDecision. The code is taken by
// value because it is used after the dialog's wait, when a reference from the caller could be
// dangling.
QCoro::Task<void> AdminRidesScreen::approveInvoice(std::int64_t invoiceId, QString code) {
  QPointer<AdminRidesScreen> self(this);
  if (m_busyInvoices.contains(invoiceId)) co_return;
  const bool ar = arabic();
  RideReasonPrompt prompt;
  prompt.name = QStringLiteral("adminApproveInvoiceDialog");
  prompt.title = bilingualText(ar, "Approve & Settle Invoice", "اعتماد وسداد الفاتورة");
  prompt.icon = QStringLiteral("check_circle");
  prompt.tint = KivoColor::fixed(QColor(0x16A34A));
  prompt.message = ar ? QStringLiteral("هل أنت متأكد من مراجعة الإيصال واعتماد سداد الفاتورة ") + code +
                            QStringLiteral("؟ سيتم تسجيل الفاتورة كمسددة وإشعار الكابتن فوراً.")
                      : QStringLiteral("Confirm approving receipt and marking invoice ") + code + QStringLiteral(" as paid? Captain will be notified.");
  prompt.fieldLabel = bilingualText(ar, "Review Notes (optional)", "ملاحظات المراجعة (اختياري)");
  prompt.lines = 1;
  prompt.cancelLabel = bilingualText(ar, "Cancel", "تراجع");
  prompt.confirmLabel = bilingualText(ar, "Confirm Approve ✓", "تأكيد الاعتماد ✓");
  prompt.destructive = false;
  auto asking = promptRideReason(this, prompt);
  const std::optional<QString> notes = co_await std::move(asking);
  // The busy check is repeated because another decision on this invoice may have started while the
  // dialog was open. A missing answer stops here, while an empty text goes on, as the notes are
  // optional.
  if (!self || !notes || m_busyInvoices.contains(invoiceId)) co_return;
  const QString given = *notes;
  const QString success = ar ? QStringLiteral("تم اعتماد سداد الفاتورة ") + code + QStringLiteral(" بنجاح ✓")
                             : QStringLiteral("Invoice ") + code + QStringLiteral(" approved successfully ✓");
  // The request is passed as a function so that it is created inside sendInvoiceDecision's try
  // block. It captures copies, which do not depend on this method's locals.
  auto deciding = sendInvoiceDecision(
      invoiceId, [invoiceId, given](RidesRepository& repository) { return repository.adminApproveInvoice(invoiceId, given); },
      bilingualText(ar, "Failed to approve: ", "تعذر الاعتماد: "), success, KivoSnackBarTone::success);
  co_await std::move(deciding);
}

// Follows the same path as approveInvoice, with the busy check on both sides of the dialog, but
// asks for a reason the captain is to be told.
QCoro::Task<void> AdminRidesScreen::rejectInvoice(std::int64_t invoiceId, QString code) {
  QPointer<AdminRidesScreen> self(this);
  if (m_busyInvoices.contains(invoiceId)) co_return;
  const bool ar = arabic();
  RideReasonPrompt prompt;
  prompt.name = QStringLiteral("adminRejectInvoiceDialog");
  prompt.title = bilingualText(ar, "Reject Payment Receipt", "رفض إيصال السداد ❌");
  prompt.icon = QStringLiteral("cancel");
  prompt.message = bilingualText(ar, "Please state why this receipt is rejected:",
                                 "يرجى كتابة سبب رفض الإيصال ليتم إشعار الكابتن به وإعادة إتاحة السداد له:");
  prompt.fieldLabel = bilingualText(ar, "Rejection Reason (required)", "سبب الرفض (مطلوب)");
  prompt.fieldHint = bilingualText(ar, "e.g. Unclear receipt image...", "مثال: الصورة غير واضحة، المبلغ لا يطابق المستحق...");
  prompt.lines = 2;
  prompt.cancelLabel = bilingualText(ar, "Cancel", "تراجع");
  prompt.confirmLabel = bilingualText(ar, "Confirm Reject ❌", "تأكيد الرفض ❌");
  // Set here and not in approveInvoice, because this field is labelled as required.
  prompt.requiredNote = bilingualText(ar, "Please provide a rejection reason", "يرجى كتابة سبب الرفض");
  prompt.time = &time();
  auto asking = promptRideReason(this, prompt);
  const std::optional<QString> reason = co_await std::move(asking);
  if (!self || !reason || m_busyInvoices.contains(invoiceId)) co_return;
  const QString given = *reason;
  const QString success = ar ? QStringLiteral("تم رفض إيصال الفاتورة ") + code + QStringLiteral(" وإشعار الكابتن بالسبب")
                             : QStringLiteral("Invoice ") + code + QStringLiteral(" payment rejected");
  // A rejection that went through is reported in the warning tone, so it does not look like an
  // approval.
  auto deciding = sendInvoiceDecision(
      invoiceId, [invoiceId, given](RidesRepository& repository) { return repository.adminRejectInvoice(invoiceId, given); },
      bilingualText(ar, "Failed to reject: ", "تعذر الرفض: "), success, KivoSnackBarTone::warning);
  co_await std::move(deciding);
}

// Records a payment without a review step. The amount goes to the dialog alone; the request
// carries the notes and the method from the form.
QCoro::Task<void> AdminRidesScreen::markInvoicePaid(std::int64_t invoiceId, QString code, double amount) {
  QPointer<AdminRidesScreen> self(this);
  if (m_busyInvoices.contains(invoiceId)) co_return;
  const bool ar = arabic();
  auto asking = promptInvoicePayment(this, ar, code, amount);
  const std::optional<InvoicePaymentForm> form = co_await std::move(asking);
  if (!self || !form || m_busyInvoices.contains(invoiceId)) co_return;
  const InvoicePaymentForm given = *form;
  const QString success = ar ? QStringLiteral("تم تسجيل سداد الفاتورة ") + code + QStringLiteral(" بنجاح ✓")
                             : QStringLiteral("Invoice ") + code + QStringLiteral(" marked as paid ✓");
  auto deciding = sendInvoiceDecision(
      invoiceId, [invoiceId, given](RidesRepository& repository) { return repository.adminMarkInvoicePaid(invoiceId, given.notes, given.method); },
      bilingualText(ar, "Failed to record payment: ", "تعذر تسجيل السداد: "), success, KivoSnackBarTone::success);
  co_await std::move(deciding);
}

// The common end of the three invoice decisions: mark busy, send, reload, free, report. Callers
// check m_busyInvoices just before calling, as this method does not check it itself.
QCoro::Task<void> AdminRidesScreen::sendInvoiceDecision(std::int64_t invoiceId, std::function<QCoro::Task<Json>(RidesRepository&)> send,
                                                        QString failurePrefix, QString success, KivoSnackBarTone tone) {
  QPointer<AdminRidesScreen> self(this);
  setInvoiceBusy(invoiceId, true);
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto sending = send(repository);
    co_await std::move(sending);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    // Nothing is reloaded after a failure; the invoice is freed at once so that the decision can
    // be tried again.
    setInvoiceBusy(invoiceId, false);
    showSnack(failurePrefix + *failure, KivoSnackBarTone::error);
    co_return;
  }
  // The invoice stays busy until the reload is done, so it is not freed while the list still shows
  // its old status.
  auto reloading = loadInvoices(true);
  co_await std::move(reloading);
  if (!self) co_return;
  setInvoiceBusy(invoiceId, false);
  showSnack(success, tone);
}

// The receipt's address may be a storage path; the viewer needs one it can load.
void AdminRidesScreen::openReceipt(const QString& url, const QString& title) {
  // An invoice without a receipt has an empty address, and then no viewer opens.
  if (url.trimmed().isEmpty()) return;
  RideImageViewer::open(this, resolvePublicImageUrl(url.trimmed(), m_deps.apiBase), title, RideImageViewer::Failure::brokenImage);
}

void AdminRidesScreen::copyReference(QWidget* context, const QString& reference) {
  QGuiApplication::clipboard()->setText(reference);
  // The caller can name the widget that carries the snack bar; with null the screen itself does.
  showKivoSnackBar(context ? context : this, bilingualText(arabic(), "Reference copied ✓", "تم نسخ الرقم المرجعي ✓"), std::nullopt, {},
                   kMoneyCopySnack, KivoSnackBarTone::success, time());
}

// ---- Payouts -----------------------------------------------------------------------------------

void AdminRidesScreen::setPayoutBusy(std::int64_t payoutId, bool busy) {
  // Payouts have a set of their own, so a payout and an invoice with the same id do not block each
  // other. The change is still announced through invoicesChanged, the signal both share.
  if (busy) {
    m_busyPayouts.insert(payoutId);
  } else {
    m_busyPayouts.remove(payoutId);
  }
  emit invoicesChanged();
}

// Works on a row read before the dialog opens, so the id sent belongs to the payout that was
// shown. The text from the dialog goes out as the request's notes.
QCoro::Task<void> AdminRidesScreen::approvePayout(Json payout) {
  QPointer<AdminRidesScreen> self(this);
  const RidePayoutRow row = readRidePayout(payout);
  if (m_busyPayouts.contains(row.id)) co_return;
  auto asking = promptApprovePayout(this, arabic(), row);
  const std::optional<QString> reference = co_await std::move(asking);
  // No second busy check is needed here, unlike in the invoice methods: processPayout makes it
  // itself before sending.
  if (!self || !reference) co_return;
  auto deciding = processPayout(row.id, QStringLiteral("approve"), *reference);
  co_await std::move(deciding);
}

QCoro::Task<void> AdminRidesScreen::rejectPayout(Json payout) {
  QPointer<AdminRidesScreen> self(this);
  const RidePayoutRow row = readRidePayout(payout);
  if (m_busyPayouts.contains(row.id)) co_return;
  const bool ar = arabic();
  RideReasonPrompt prompt;
  prompt.name = QStringLiteral("adminRejectPayoutDialog");
  prompt.title = bilingualText(ar, "Reject Payout Request", "رفض طلب صرف الأرباح");
  prompt.message = ar ? QStringLiteral("سيتم إشعار ") + row.captainName + QStringLiteral(" برفض طلب السحب. يرجى توضيح السبب:")
                      : QStringLiteral("Specify rejection reason for ") + row.captainName + QStringLiteral(":");
  prompt.fieldLabel = bilingualText(ar, "Rejection Reason", "سبب الرفض");
  prompt.fieldHint = bilingualText(ar, "e.g. Invalid account details", "مثال: رقم المحفظة غير مسجل، أو الرصيد محجوز");
  prompt.lines = 2;
  prompt.cancelLabel = bilingualText(ar, "Cancel", "إلغاء");
  prompt.confirmLabel = bilingualText(ar, "Confirm Reject", "تأكيد الرفض");
  auto asking = promptRideReason(this, prompt);
  const std::optional<QString> reason = co_await std::move(asking);
  if (!self || !reason) co_return;
  auto deciding = processPayout(row.id, QStringLiteral("reject"), *reason);
  co_await std::move(deciding);
}

// The common end of both payout decisions. The check and the busy mark stand together with no wait
// between them, so of two confirmed dialogs for one payout the later finds it taken and sends
// nothing.
QCoro::Task<void> AdminRidesScreen::processPayout(std::int64_t payoutId, QString action, QString notes) {
  QPointer<AdminRidesScreen> self(this);
  // A second confirmation of the same request would deduct the amount twice.
  if (m_busyPayouts.contains(payoutId)) co_return;
  setPayoutBusy(payoutId, true);
  std::optional<QString> failure;
  try {
    RidesRepository repository = repo();
    auto sending = repository.adminProcessPayoutRequest(payoutId, action, notes);
    co_await std::move(sending);
  } catch (...) {
    failure = rideFailureText(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    setPayoutBusy(payoutId, false);
    // The failure text is shown alone here, without the prefix that the invoice decisions put
    // before it.
    showSnack(*failure, KivoSnackBarTone::error);
    co_return;
  }
  // Both loads are created before either is awaited, so they can overlap instead of running one
  // after the other. The payout stays busy until both are done.
  auto payouts = loadPayouts();
  auto invoices = loadInvoices();
  co_await std::move(payouts);
  co_await std::move(invoices);
  if (!self) co_return;
  setPayoutBusy(payoutId, false);
  // Any action other than "approve" is reported as a rejection, so a new action would need its own
  // branch.
  if (action == QLatin1String("approve")) {
    showSnack(QStringLiteral("تم اعتماد وصرف المستحقات وخصمها من المحفظة بنجاح ✓"), KivoSnackBarTone::success);
  } else {
    showSnack(QStringLiteral("تم رفض طلب الصرف"), KivoSnackBarTone::warning);
  }
}

}  // namespace kivo
