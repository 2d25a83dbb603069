#pragma once

// The order actions of the orders board and the order page: one runner and one set of dialogs.
// The two screens differ only in words (AdminOrderActionTexts) and in what they mark busy and
// reload (the hooks), so both run an action as
//
//   admin::AdminOrderActionHooks hooks;
//   hooks.setBusy = [guard, id](bool busy) { if (guard) guard->markBusy(id, busy); };
//   hooks.onSuccess = reload;
//   runDetached(admin::runOrderAction(this, m_deps, admin::boardOrderActionTexts(), request, hooks));
//
// The runner asks (no answer ends it, nothing sent), marks the order busy, sends, and on success
// reloads and shows its message for 3 s; a failure shows formatError for 3 s and reloads nothing;
// a screen closed meanwhile shows nothing.

#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace kivo::admin {

enum class AdminOrderActionKind { confirm, deliver, cancel, refund, resetDelivery, assignDelivery, markInstaPaid };

// An English and an Arabic text, and those with a value between a head and a tail.
struct AdminBilingualText {
  const char* english;
  const char* arabic;
  QString pick(bool isArabic) const { return QString::fromUtf8(isArabic ? arabic : english); }
};
struct AdminBilingualTemplate {
  AdminBilingualText head;
  AdminBilingualText tail;
  QString fill(bool isArabic, const QString& value) const { return head.pick(isArabic) + value + tail.pick(isArabic); }
};

// The words one screen uses for the actions.
struct AdminOrderActionTexts {
  AdminBilingualTemplate deliverQuestion;
  AdminBilingualText deliverSuccess;
  AdminBilingualText assignSuccess;
  AdminBilingualText resetNoDrivers;
  AdminBilingualTemplate resetHadDriver;
  AdminBilingualTemplate resetHadNone;
  AdminBilingualText driverDialogTitle;
  std::optional<AdminBilingualText> preparationIntro;  // the line above the choices
};
const AdminOrderActionTexts& boardOrderActionTexts();
const AdminOrderActionTexts& detailOrderActionTexts();

// The preparation minutes the dialog offers; 15 is chosen when it opens.
inline constexpr int kPreparationChoices[] = {15, 30, 45, 60};

// The dialogs. Each answers none for Cancel or Close, a press beside it or Escape.
QCoro::Task<std::optional<int>> promptPreparationMinutes(QWidget* context, const AdminOrderActionTexts& texts);
// The reason as typed, possibly empty.
QCoro::Task<std::optional<QString>> promptCancelReason(QWidget* context);
// The chosen online driver's numeric id, in decimal. Fetches page 1 of 100 delivery workers and
// keeps the online ones first; none online shows the snack bar and opens no dialog. A failed
// fetch passes on to the caller.
QCoro::Task<std::optional<QString>> promptDriverSelection(QWidget* context, AdminScreenDeps deps,
                                                          const AdminOrderActionTexts& texts);
// The reference as typed, possibly empty.
QCoro::Task<std::optional<QString>> promptInstaReference(QWidget* context);

struct AdminOrderActionRequest {
  AdminOrderActionKind kind = AdminOrderActionKind::confirm;
  QString orderId;  // what goes to the service
  QString shownId;  // what the deliver question names
  bool hadDriver = false;
};

struct AdminOrderActionHooks {
  // Called with true when the action is under way and false when it ended (also when it asked
  // nothing back); only while the screen lives.
  std::function<void(bool)> setBusy;
  // Busy from the start, before asking (the order page's assign covers the drivers' fetch too).
  bool busyBeforeAsking = false;
  std::function<void()> onSuccess;
};

// The success message of an action on a screen; `driversReached` only for the reset.
QString orderActionSuccessText(const AdminOrderActionTexts& texts, AdminOrderActionKind kind, bool arabic,
                               bool hadDriver = false, std::int64_t driversReached = 0);

QCoro::Task<void> runOrderAction(QWidget* context, AdminScreenDeps deps, const AdminOrderActionTexts& texts,
                                 AdminOrderActionRequest request, AdminOrderActionHooks hooks);

// The delete question of an order, by the id text as shown.
QString deleteOrderQuestion(const QString& shownId, bool arabic);

}  // namespace kivo::admin
