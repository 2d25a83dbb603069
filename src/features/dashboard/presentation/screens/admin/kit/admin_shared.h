#pragma once

// The administration kit: what every administration screen (orders, pending applications, audit
// log, home content, reports, and the stores, sellers, products, delivery, offices, people,
// finance, regions and rides areas) is built from, so that they confirm, block, fail, format and
// page alike. This header holds the dialogs, the failure text and the formats; beside it:
//
//   admin_paged_list.h     the paged list screen: search, status chips, table/cards switch, the
//                          list section, pull-to-refresh and the rows' busy actions;
//   admin_paged_section.h  one page of server data as a table or a grid of cards, with the pager,
//                          the empty panel, the maintenance card and the sync banner;
//   admin_list_search.h    a list's delayed search;
//   admin_ui_kit.h         the table/cards switch, item card, badge, text cell, action bar,
//                          people tabs and section switcher;
//   admin_image_gallery.h  the picture gallery and its full-window zoomable viewer;
// and below it, shared with customer service (presentation/widgets/staff_kit/), the label/value
// chip, the key/value card, the data table, the sideways row and the "N/A" text.
//
// A screen's action that changes data reads, with this kit:
//
//   auto asking = admin::confirm(this, title, message, pickText(this, "Delete", "حذف"));
//   if (!co_await std::move(asking)) co_return;
//   QPointer<MyScreen> self(this);
//   const std::function<QCoro::Task<void>()> action = [http, id]() -> QCoro::Task<void> { ... };
//   try {
//     auto running = admin::runWithLoadingDialog<void>(this, action);  // bound first: g++ 12
//     co_await std::move(running);
//   } catch (...) {
//     if (self) admin::showAdminSnack(self, admin::formatError(self, std::current_exception()), m_deps);
//   }
//
// Every text exists in English and Arabic, picked by the widget's locale; numbers use Latin
// digits in both.

#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_texts.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

#include <QDialog>

class QScrollArea;

namespace kivo {

class KivoDialog;
class KivoHttpClient;
class TimeSource;

// The services an administration page works over; every empty one is the application's own.
struct AdminScreenDeps {
  KivoHttpClient* http = nullptr;
  std::function<std::optional<AppUser>()> currentUser{};
  QString apiBase;              // the API base address, for public picture addresses
  TimeSource* time = nullptr;   // timers, live refreshes and snack bars
  // Opens an address in an external application (browser or map application); true when it did.
  std::function<QCoro::Task<bool>(QString)> launchUrl{};
};

namespace admin {

using staff::notAvailableText;

// A text of a page in English and in Arabic; `in` picks by the widget's locale.
struct AdminText {
  const char* english = "";
  const char* arabic = "";
  QString in(const QWidget* widget) const;
};

// The deps with every empty service filled with the application's.
AdminScreenDeps withDefaults(AdminScreenDeps deps);

// The client requests go over; StateError without one.
KivoHttpClient& connectedHttp(KivoHttpClient* http);

// Whether the signed-in user holds `permission`, asked afresh; nobody signed in holds none.
bool userMay(const AdminScreenDeps& deps, const char* permission);

// The snack bar of the administration screens: `message` for 3 s on the page's clock, shown only
// while `context` lives.
void showAdminSnack(QWidget* context, const QString& message, const AdminScreenDeps& deps,
                    std::chrono::milliseconds duration = std::chrono::seconds(3));

// ---- Dialogs -----------------------------------------------------------------------------------

// A yes/no question: the title, the message, "Cancel" / "إلغاء" and the filled `confirmLabel`.
// True only for the confirm button; "Cancel", a press beside the card, Escape or closing the
// window answer false.
QCoro::Task<bool> confirm(QWidget* context, QString title, QString message, QString confirmLabel);

// Puts `form` in a frameless, vertically scrolling area in the body of `dialog`, as tall as the form
// wants at `formWidth` (the card's narrowest inside its padding), so the card fits the form and
// scrolls only when the window is too low for it.
QScrollArea* adminDialogFormScroll(KivoDialog* dialog, QWidget* form, int formWidth);

// The blocking "Loading" / "جارٍ التحميل" dialog (a small progress indicator and the same text)
// over the page of `context`, open from construction until close() or destruction. It closes
// exactly the dialog it opened, whatever was opened over it since and whether or not the page
// still stands (the dialog goes with its page when the page leaves the screen).
class AdminLoadingDialog {
public:
  explicit AdminLoadingDialog(QWidget* context);
  ~AdminLoadingDialog();
  AdminLoadingDialog(const AdminLoadingDialog&) = delete;
  AdminLoadingDialog& operator=(const AdminLoadingDialog&) = delete;

  void close();
  QDialog* dialog() const { return m_dialog; }

private:
  QPointer<QDialog> m_dialog;
};

// Runs `action` under the loading dialog and answers its result; its failure passes on unchanged
// after the dialog closed. Build the action (a lambda holding values) in a statement of its own,
// not inside the awaiting one (g++ 12 destroys such a lambda twice there).
//   auto approving = admin::runWithLoadingDialog<Json>(this, approve);
//   const Json reply = co_await std::move(approving);
template <typename T>
QCoro::Task<T> runWithLoadingDialog(QWidget* context, std::function<QCoro::Task<T>()> action) {
  AdminLoadingDialog loading(context);
  auto running = action();
  if constexpr (std::is_void_v<T>) {
    co_await std::move(running);
  } else {
    T result = co_await std::move(running);
    co_return result;
  }
}

// How an administrator chose to block an account.
struct BlockOptions {
  bool permanent = false;
  std::optional<QDateTime> until;  // local, minute precision; never together with permanent
  std::optional<QString> reason;   // trimmed, at most 255 characters; none when blank

  bool operator==(const BlockOptions&) const = default;
};

// The block dialog for `accountName`: a permanent switch, an end picked by date then time (from
// today to 1 January five years on, opening on the chosen end or else 24 hours from now; seconds
// 0) and an optional reason. None when "Block" was not pressed; a blank reason is left out. The
// callers hand the answer to AdminRepository::blockSeller / blockDelivery as it stands.
QCoro::Task<std::optional<BlockOptions>> promptBlockOptions(QWidget* context, QString accountName);

// The picked end as the button shows it: the full date, a blank and the time of day, in the
// locale's language ("Wednesday, December 16, 2026 10:05 AM" / "الأربعاء، 16 ديسمبر 2026 10:05 ص").
QString blockUntilText(const QDateTime& until, bool arabic);

// ---- Failure text ------------------------------------------------------------------------------

// The two fixed texts of failures whose own text is not for administrators; Arabic in every
// language.
QString technicalFailureText();        // "جاري العمل على معالجة المشكلة، يرجى المحاولة بعد قليل."
QString unavailableFailureText();      // the same while the data is being updated (404 and 500)

// One text for a snack bar or an error view for anything that was thrown: the service's own
// message or the first usable field error, else the application's error text, and the fixed
// technical text whenever the result reads like an internal error. Never fails.
QString formatError(const QWidget* context, std::exception_ptr error);

// The short text of something thrown, as a snack bar quotes it after a fixed prefix: the
// client's or the platform's message, the error's own text; "Unknown error" for anything else.
QString thrownErrorText(std::exception_ptr error);

// The plain failure text of the delivery-area sheet: the reply's "message" when the service
// answered with an object that holds one (not null), else the failure's own message, else its
// text form. Never empty.
QString serviceMessageOrErrorText(std::exception_ptr error);

// Whether a text reads like an internal error: the names of the HTTP client's and the JSON
// reader's error types, "status code", "bad response", "server error", "sqlstate", "syntax
// error", or 500 as a status (a number of its own in a text that speaks of an error, a status,
// the server, HTTP or a code).
bool isTechnicalErrorMessage(const QString& text);

// ---- Map search --------------------------------------------------------------------------------

// The web map search for a point (when both coordinates are finite and not both 0) or else for
// the trimmed query; none when there is neither.
std::optional<QUrl> adminMapSearchUrl(std::optional<double> lat, std::optional<double> lng, const QString& query);

// Opens the map search of adminMapSearchUrl in an external application; when it was not opened,
// or opening failed, a 3 s snack bar says so (in Arabic) while `context` lives. Never fails.
QCoro::Task<void> openAdminMapUrl(QWidget* context, std::optional<double> lat, std::optional<double> lng, QString query,
                                  AdminScreenDeps deps);

// ---- Formats and labels ------------------------------------------------------------------------

// `text` isolated left to right (U+2066 ... U+2069): ids, phone numbers and amounts keep their
// order inside Arabic text.
QString bidiLtr(const QString& text);

// "EGP " and the amount rounded to a whole number (halves away from zero), grouped by three:
// 1234.5 -> "EGP 1,235", -20 -> "EGP -20".
QString formatEgpCompact(double amount);
// The count grouped by three: 1234567 -> "1,234,567".
QString formatCompactInt(std::int64_t count);
// A percentage rounded to a whole number (halves away from zero) with "%": 12.5 -> "13%".
QString formatWholePercent(double percent);

// The administrators' wording of an order status (trimmed, lower-cased before comparing); a
// pickup order waiting for its courier reads "Ready for pickup" whatever `hasDriver` says. An
// unknown status comes back unchanged.
QString orderStatusLabel(bool arabic, const QString& status, const std::optional<QString>& fulfillmentType = std::nullopt,
                         std::optional<bool> hasDriver = std::nullopt);

// A labelled value of a card: the label above in a small, bold, muted style and the trimmed value
// extra bold under it ("N/A" when blank); a phone-like value is a copyable number laid out left to
// right, any other left to right when `valueLtr`.
QWidget* adminCardField(QWidget* context, const QString& label, const QString& value, bool valueLtr = false);

}  // namespace admin
}  // namespace kivo
