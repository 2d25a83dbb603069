// The store page's settings changes: each asks with its dialog, sends, then reloads the details
// (the location keeps the reply it gets instead) and says how it went.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include "core/errors/state_error.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_dialog.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_delivery_zones_sheet.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_dialogs.h"

#include <QPointer>

#include <cmath>

namespace kivo {

namespace {

// Changes a store's settings, wallet and ratings from its page. Most methods share one path: stop
// without details or while that action is busy, ask with a prompt, test the screen, the answer and
// the busy flag again, then copy the client, id and answer into a `send` coroutine that runChange
// receives with the flag and the success text. The pickup toggle asks nothing, the location change
// handles its flag and messages itself, and the delivery zones only open a sheet. The repository
// is created inside the sending step, so a missing client throws there and not while the dialog is
// being prepared.
AdminRepository storeRepository(KivoHttpClient* http) {
  if (!http) throw StateError(QStringLiteral("No connection to the service"));
  return AdminRepository(*http);
}

}  // namespace

QCoro::Task<void> AdminStoreInfoScreen::editCatalogSort() {
  if (!m_details || busy(Busy::catalogSort)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  // A copy, so the answer is compared with the order the dialog was given even if the page reloads
  // meanwhile.
  const AdminStoreDetailsStore store = m_details->store;
  auto asking = admin::promptStoreCatalogSort(this, store);
  // The outer optional says whether the dialog was answered, the inner one whether a position was
  // given. With a stored index of 3, no answer and an answer of 3 both stop, while an answered but
  // empty index is sent on as "no position".
  const std::optional<std::optional<std::int64_t>> answer = co_await std::move(asking);
  // Cancel, Escape and a press beside the dialog keep the order; so does an unchanged answer.
  if (!self || !answer || *answer == store.catalogSortIndex) co_return;
  // The flag is only read before the dialog, not raised, so another run of the same action may
  // have started sending while this dialog was open.
  if (self->busy(Busy::catalogSort)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString id = self->m_id;
  const std::optional<std::int64_t> index = *answer;
  // The lambda is a coroutine, and its captures live in the closure rather than in the coroutine's
  // frame. `send` is therefore a named local that stays alive until `running` has been awaited; a
  // temporary could be gone while the request is pending. It captures values and not the screen,
  // so the request itself does not depend on the page.
  const std::function<QCoro::Task<void>()> send = [http, id, index]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    auto saving = repository.updateStoreCatalogSort(id, index);
    co_await std::move(saving);
  };
  auto running = self->runChange(Busy::catalogSort, send, self->text("Store display order updated.", "تم تحديث ترتيب ظهور المحل."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::editCommission() {
  if (!m_details || busy(Busy::commission)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptStoreCommission(this, m_details->store);
  const std::optional<StoreCommissionChoice> answer = co_await std::move(asking);
  if (!self || !answer || self->busy(Busy::commission)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString id = self->m_id;
  const StoreCommissionChoice choice = *answer;
  const std::function<QCoro::Task<void>()> send = [http, id, choice]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    // The markup goes along only when the commission is collected from delivery. A choice with a
    // markup of 5 and collection switched off is sent without a markup, whatever the dialog left
    // in that field.
    auto saving = repository.updateStoreCommission(id, choice.percent, choice.collectFromDelivery,
                                                   choice.collectFromDelivery ? choice.markupPercent : std::nullopt);
    co_await std::move(saving);
  };
  auto running = self->runChange(Busy::commission, send, self->text("Store commission updated.", "تم تحديث عمولة المتجر."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::editPosSettings() {
  // This first test reads the flag without raising it, so it keeps a second dialog from opening
  // only while a change is being sent.
  if (!m_details || busy(Busy::posSettings)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptStorePosSettings(this, m_details->store);
  const std::optional<StorePosChoice> answer = co_await std::move(asking);
  if (!self || !answer || self->busy(Busy::posSettings)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString id = self->m_id;
  const StorePosChoice choice = *answer;
  const std::function<QCoro::Task<void>()> send = [http, id, choice]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    // All four values are sent as chosen, also when the till is being switched off: nothing here
    // drops the commission or grace days because `enabled` is false.
    auto saving = repository.updateStorePosSettings(id, choice.enabled, choice.commission, choice.requiresPaidInvoice, choice.graceDays);
    co_await std::move(saving);
  };
  auto running = self->runChange(Busy::posSettings, send, self->text("Store POS settings updated.", "تم تحديث إعدادات الكاشير."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::editBillingSettings() {
  if (!m_details || busy(Busy::billing)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptStoreBillingSettings(this, m_details->store);
  const std::optional<admin::StoreBillingChoice> answer = co_await std::move(asking);
  if (!self || !answer || self->busy(Busy::billing)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString id = self->m_id;
  const admin::StoreBillingChoice choice = *answer;
  const std::function<QCoro::Task<void>()> send = [http, id, choice]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    // The mode does not filter the other two values; the invoice rule and the grace days are sent
    // with every mode.
    auto saving = repository.updateStoreBillingSettings(id, choice.mode, choice.requiresPaidInvoice, choice.graceDays);
    co_await std::move(saving);
  };
  auto running = self->runChange(Busy::billing, send, self->text("Store billing settings updated.", "تم تحديث نظام تحصيل المتجر."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::editOrderAlertMessage() {
  if (!m_details || busy(Busy::orderAlert)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptStoreOrderAlert(this, m_details->store);
  const std::optional<QString> answer = co_await std::move(asking);
  // Only a missing answer stops here. An empty text is still an answer and is sent, so the prompt
  // must return no value, not an empty string, when it is cancelled.
  if (!self || !answer || self->busy(Busy::orderAlert)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString id = self->m_id;
  const QString message = *answer;
  const std::function<QCoro::Task<void>()> send = [http, id, message]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    auto saving = repository.updateStoreOrderAlert(id, message);
    co_await std::move(saving);
  };
  auto running = self->runChange(Busy::orderAlert, send, self->text("Order alert message updated.", "تم تحديث رسالة تنبيه الطلبات."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::togglePickupSettings() {
  if (!m_details || busy(Busy::pickup)) co_return;
  // The opposite of what is shown: a press before the reload arrives sends the same value again.
  const bool enable = !m_details->store.pickupEnabled;
  // Nothing is awaited between the first test and runChange, so the members can be read directly,
  // without a QPointer or a second busy test.
  KivoHttpClient* http = m_deps.http;
  const QString id = m_id;
  const std::function<QCoro::Task<void>()> send = [http, id, enable]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    auto saving = repository.updateStorePickupSettings(id, enable);
    co_await std::move(saving);
  };
  auto running = runChange(Busy::pickup, send, text("Store pickup settings updated.", "تم تحديث إعدادات الاستلام من المحل."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::editWorkingHours() {
  if (!m_details || busy(Busy::workingHours)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptStoreWorkingHours(this, m_details->store);
  const std::optional<QString> answer = co_await std::move(asking);
  if (!self || !answer || self->busy(Busy::workingHours)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString id = self->m_id;
  // The hours pass through as the text the dialog returned; nothing here checks or reshapes them,
  // so their format is settled between the dialog and the service.
  const QString hours = *answer;
  const std::function<QCoro::Task<void>()> send = [http, id, hours]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    auto saving = repository.updateStoreWorkingHours(id, hours);
    co_await std::move(saving);
  };
  auto running = self->runChange(Busy::workingHours, send, self->text("Store working hours updated.", "تم تحديث مواعيد عمل المتجر بنجاح."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::editPauseOrders() {
  if (!m_details || busy(Busy::pause)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  // The clock is dereferenced here, so m_deps.time must be set before this dialog can be opened.
  auto asking = admin::promptStorePauseOrders(this, m_details->store, m_deps.apiBase, *m_deps.time);
  const std::optional<admin::StorePauseDraft> answer = co_await std::move(asking);
  if (!self || !answer || self->busy(Busy::pause)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString id = self->m_id;
  const admin::StorePauseDraft draft = *answer;
  const std::function<QCoro::Task<void>()> send = [http, id, draft]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    std::optional<QString> picture;
    // Removal is tested first and wins even if the draft also holds a new image; it is sent as an
    // empty string. Without a new image the current one is sent back, and otherwise the upload's
    // answer is used.
    if (draft.removeImage) {
      picture = QString();
    } else if (!draft.hasNewImage) {
      picture = draft.currentImage;
    } else {
      const QString name = draft.newImageName.trimmed().isEmpty() ? QStringLiteral("pause_banner.jpg") : draft.newImageName;
      // The upload has to finish first because the update needs its result. If it throws, the
      // update is not sent and the store's pause setting is left as it was.
      auto uploading = repository.uploadStorePauseOrdersImage(draft.newImage, name, id);
      picture = co_await std::move(uploading);
    }
    std::optional<QDateTime> until;
    // A resume time goes along only with a pause that is not manual. Resuming orders, or pausing
    // with the manual choice, leaves `until` empty even if the draft still carries a resumeAt.
    if (draft.paused && draft.choice != StorePauseChoice::manual) until = draft.resumeAt;
    auto saving = repository.updateStorePauseOrders(id, draft.paused, draft.message.trimmed(), picture, until);
    co_await std::move(saving);
  };
  auto running = self->runChange(Busy::pause, send,
                                 draft.paused ? self->text("Store orders have been paused.", "تم إيقاف استقبال الطلبات للمتجر.")
                                              : self->text("Store orders resumed successfully.", "تم استئناف استقبال الطلبات للمتجر بنجاح."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::editStoreLocation() {
  if (!m_details || busy(Busy::location)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptStoreLocation(this, m_details->store, m_deps.time);
  const std::optional<admin::StoreLocationChoice> answer = co_await std::move(asking);
  if (!self || !answer || self->busy(Busy::location)) co_return;
  // Raised only after the dialog is answered, with no wait since the busy test above, so no other
  // run can slip in between. From here on, each path that still has a screen reaches the reset at
  // the end.
  self->setBusy(Busy::location, true);
  const AdminScreenDeps deps = self->m_deps;
  const QString id = self->m_id;
  try {
    AdminRepository repository = storeRepository(deps.http);
    const admin::StoreLocationChoice choice = *answer;
    // The coordinates are always sent, while an empty address part becomes "no value" instead of
    // an empty text: an empty line1 with the city "Cairo" goes out as nullopt and "Cairo".
    auto saving = repository.updateStoreLocation(id, choice.lat, choice.lng,
                                                 choice.line1.isEmpty() ? std::nullopt : std::optional<QString>(choice.line1),
                                                 choice.city.isEmpty() ? std::nullopt : std::optional<QString>(choice.city));
    AdminStoreDetails saved = co_await std::move(saving);
    if (!self) co_return;
    // The reply is a full set of details, so the page can show it directly. This is why the method
    // awaits the repository itself: a `send` for runChange returns nothing.
    self->showLocalDetails(std::move(saved));
    self->snack(self->text("Store location updated successfully.", "تم حفظ موقع المحل على الخريطة بنجاح."));
  } catch (...) {
    // The exception may arrive after the page was destroyed, and then there is nowhere to show it.
    if (self) self->snack(admin::formatError(self, std::current_exception()));
  }
  if (self) self->setBusy(Busy::location, false);
}

// The amount is tested in two parts because NaN <= 0 is false: the comparison alone would let NaN
// and positive infinity through to the service. The tests come after the dialog and end silently,
// before any request is built.
QCoro::Task<void> AdminStoreInfoScreen::topup() {
  if (!m_details || busy(Busy::toppingUp)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptStoreWalletAdjustment(this);
  const std::optional<admin::StoreWalletAdjustment> answer = co_await std::move(asking);
  if (!self || !answer || self->busy(Busy::toppingUp)) co_return;
  // Zero, a negative amount and what is not a finite number go nowhere.
  if (!std::isfinite(answer->amount) || answer->amount <= 0) co_return;
  // The details may have been dropped while the dialog was open, so the page's own id stands in
  // for the record's.
  const QString user = storeIdDigits(self->m_details ? self->m_details->store.id : self->m_id);
  if (user.isEmpty()) {
    // The wallet is the store user's, addressed by the store id's digits: without them there is no one to credit.
    self->snack(self->text("Unexpected error", "خطأ غير متوقع"));
    co_return;
  }
  KivoHttpClient* http = self->m_deps.http;
  const admin::StoreWalletAdjustment adjustment = *answer;
  const std::function<QCoro::Task<void>()> send = [http, user, adjustment]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    // Only the exact text "debit" takes this branch; every other direction is handled as a top-up.
    if (adjustment.direction == QLatin1String("debit")) {
      auto debiting = repository.adjustWallet(user, adjustment.amount);
      co_await std::move(debiting);
    } else {
      auto crediting = repository.topupWallet(user, adjustment.amount);
      co_await std::move(crediting);
    }
  };
  auto running = self->runChange(Busy::toppingUp, send, self->text("Wallet topped up.", "تم شحن المحفظة."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::addRatings() {
  if (!m_details || busy(Busy::addingRatings)) co_return;
  QPointer<AdminStoreInfoScreen> self(this);
  auto asking = admin::promptAdminRatings(this, text("Add store ratings", "إضافة تقييمات للمحل"));
  const std::optional<admin::AdminRatingsInput> input = co_await std::move(asking);
  // The details are tested again because the store id is read from them after the dialog, not from
  // m_id as in most of the other changes.
  if (!self || !input || !self->m_details || self->busy(Busy::addingRatings)) co_return;
  KivoHttpClient* http = self->m_deps.http;
  const QString storeId = self->m_details->store.id;  // the record's id as the detail reports it
  const admin::AdminRatingsInput ratings = *input;
  const std::function<QCoro::Task<void>()> send = [http, storeId, ratings]() -> QCoro::Task<void> {
    AdminRepository repository = storeRepository(http);
    auto adding = repository.addStoreRatings(storeId, ratings.count, ratings.average, ratings.comment);
    co_await std::move(adding);
  };
  auto running = self->runChange(Busy::addingRatings, send, self->text("Ratings added successfully.", "تمت إضافة التقييمات بنجاح."));
  co_await std::move(running);
}

QCoro::Task<void> AdminStoreInfoScreen::openStoreDeliveryZonesSheet() {
  if (!m_details) co_return;
  // No busy flag is involved, and nothing touches the screen after the wait, so this method needs
  // no QPointer. The sheet gets the store's name as it stands at the moment of opening.
  auto showing = AdminStoreDeliveryZonesSheet::open(this, m_id, m_details->store.name, m_deps);
  co_await std::move(showing);
}

}  // namespace kivo
