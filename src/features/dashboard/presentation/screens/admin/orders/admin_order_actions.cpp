/*
 * Takes one order action from its question to its result message. runOrderAction goes over the
 * request's kind twice: the first time it awaits a dialog that yields minutes, a text or a plain
 * yes, the second time it sends that answer through AdminRepository. A dismissed dialog ends the
 * run in between. A QPointer watches the screen across the awaits, since it can be closed while a
 * dialog or a request is open. The dialogs hand their answer back through a shared value, and the
 * wording that differs between screens comes from one of two static text sets.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_actions.h"

#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace kivo::admin {

namespace {

QString orderActionText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The two buttons of the action dialogs share the row's width.
void shareOrderDialogButtons(QPushButton* first, QPushButton* second) {
  // The hints are read after the labels are set, and the wider button decides for both, with 132
  // as the floor: hints of 90 and 150 give 150 twice, 80 and 100 give 132 twice.
  const int width = std::max({first->sizeHint().width(), second->sizeHint().width(), 132});
  for (QPushButton* button : {first, second}) {
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumWidth(width);
  }
}

// A text box two lines high that grows with its text up to four.
class AdminReasonField : public QPlainTextEdit {
public:
  // The first fit() sizes the box while it is still empty, as textChanged has not fired yet; later
  // ones follow the typing. Tab moves the focus on instead of entering a tab, so the dialog's
  // buttons stay reachable by keyboard.
  explicit AdminReasonField(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("adminReasonField"));
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fit(); });
    fit();
  }

private:
  void fit() {
    // An empty text has one line and is raised to 2; a text of seven lines is held at 4 and
    // scrolls inside the box.
    const int lines = std::clamp(document()->lineCount(), 2, 4);
    const int line = fontMetrics().lineSpacing();
    const QMargins margins = contentsMargins();
    // The fixed height adds what surrounds the lines: with a line spacing of 16, a document margin
    // of 4 and contents margins of 1, two lines give 32 + 8 + 1 + 1 + 4 = 46.
    setFixedHeight(lines * line + int(document()->documentMargin() * 2) + margins.top() + margins.bottom() + 4);
  }
};

}  // namespace

const AdminOrderActionTexts& boardOrderActionTexts() {
  // Filled by position in the order AdminOrderActionTexts declares its fields, so two neighbours
  // of one type can be swapped without a compile error. The static lives until the program ends,
  // which lets the coroutines below keep a reference to it across their awaits.
  static const AdminOrderActionTexts texts{
      {{"Are you sure you want to mark order ", "هل أنت متأكد من تسليم الطلب "}, {" as delivered?", "؟"}},
      {"Order marked as delivered.", "تم تأكيد تسليم الطلب."},
      {"Updated.", "تم تسكين الطلب على المندوب بنجاح."},
      {"Delivery unassigned, but no drivers are available right now.",
       "تم إلغاء حجز الطيار، ولكن لا يوجد مندوب أونلاين متاح حالياً."},
      {{"Delivery unassigned. Re-dispatched to ", "تم إلغاء حجز الطيار وإعادة إرسال الطلب إلى "},
       {" nearby drivers.", " مندوب قريب."}},
      {{"Order re-dispatched to ", "تمت إعادة إرسال الطلب إلى "}, {" nearby drivers.", " مندوب قريب."}},
      {"Drivers", "اختيار مندوب التوصيل"},
      std::nullopt,
  };
  return texts;
}

const AdminOrderActionTexts& detailOrderActionTexts() {
  // This set carries a preparation intro, so its dialog shows a line above the minute chips; the
  // board's nullopt leaves that line out.
  static const AdminOrderActionTexts texts{
      {{"Mark order ", "تأكيد إن الطلب "}, {" as delivered?", " اتسلم؟"}},
      {"Order delivered.", "تم تأكيد تسليم الطلب."},
      {"Updated.", "تم التحديث."},
      {"Dispatch retried, but no drivers are available right now.", "تمت إعادة محاولة إرسال الطلب، لكن لا يوجد مندوب متاح الآن."},
      {{"Delivery reset. Re-dispatched to ", "تمت إعادة تعيين المندوب وإعادة إرسال الطلب إلى "},
       {" nearby drivers.", " مندوب قريب."}},
      {{"Order re-dispatched to ", "تمت إعادة إرسال الطلب إلى "}, {" nearby drivers.", " مندوب قريب."}},
      {"Drivers", "السائقون"},
      AdminBilingualText{"Choose the preparation time before confirming.", "اختار وقت تجهيز الطلب قبل التأكيد."},
  };
  return texts;
}

// ---- Dialogs -----------------------------------------------------------------------------------

QCoro::Task<std::optional<int>> promptPreparationMinutes(QWidget* context, const AdminOrderActionTexts& texts) {
  if (!context) co_return std::nullopt;
  const bool arabic = prefersArabic(context);
  auto* dialog = new KivoDialog(context, KivoDialogOptions{.maxWidth = 460, .minWidth = 320});
  dialog->setObjectName(QStringLiteral("adminPrepDialog"));
  dialog->setTitle(orderActionText(context, "Preparation time", "وقت التجهيز"));
  if (texts.preparationIntro) {
    auto* intro = new QLabel(texts.preparationIntro->pick(arabic), dialog);
    intro->setObjectName(QStringLiteral("adminPrepIntro"));
    intro->setWordWrap(true);
    setRole(intro, KivoRole::mutedText);
    dialog->body()->addWidget(intro);
  }
  // Shared with the click handler, so the choice can be read after present() returns without
  // touching the dialog or its chips. The first choice, 15, is the answer when nobody presses a
  // chip.
  auto chosen = std::make_shared<int>(kPreparationChoices[0]);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* group = new QButtonGroup(dialog);
  group->setExclusive(true);
  std::vector<QPushButton*> chips;
  for (const int minutes : kPreparationChoices) {
    auto* chip = new QPushButton(QString::number(minutes) + orderActionText(context, " min", " دقيقة"), dialog);
    chip->setObjectName(QStringLiteral("adminPrepChoice%1").arg(minutes));
    chip->setCheckable(true);
    setRole(chip, KivoRole::chip);
    group->addButton(chip, minutes);
    row->addWidget(chip);
    chips.push_back(chip);
  }
  row->addStretch(1);
  dialog->body()->addLayout(row);
  // Copies the chip list, so it has to be made after the loop has filled it.
  const auto show = [chips, chosen] {
    for (QPushButton* chip : chips) {
      // Finds the chosen chip by the end of its object name: 30 matches adminPrepChoice30 alone.
      // That needs choices of which none ends in another; a choice of 5 would also mark 15 and 45.
      const bool selected = chip->objectName().endsWith(QString::number(*chosen));
      chip->setChecked(selected);
      setSelected(chip, selected);
    }
  };
  show();
  QObject::connect(group, &QButtonGroup::idClicked, dialog, [chosen, show](int minutes) {
    *chosen = minutes;
    show();
  });
  QPushButton* cancel = dialog->addButton(orderActionText(context, "Cancel", "إلغاء"), KivoDialog::Reject,
                                          QStringLiteral("adminPrepCancel"));
  // Accept is enough here, as chosen is up to date before the press; the dialogs below copy their
  // field in a click handler first.
  QPushButton* ok = dialog->addButton(orderActionText(context, "Confirm", "تأكيد"), KivoDialog::Accept,
                                      QStringLiteral("adminPrepConfirm"));
  shareOrderDialogButtons(cancel, ok);
  ok->setDefault(true);
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

QCoro::Task<std::optional<QString>> promptCancelReason(QWidget* context) {
  if (!context) co_return std::nullopt;
  auto* dialog = new KivoDialog(context, KivoDialogOptions{.maxWidth = 480, .minWidth = 320});
  dialog->setObjectName(QStringLiteral("adminReasonDialog"));
  dialog->setTitle(orderActionText(context, "Cancel", "إلغاء"));
  auto* field = new AdminReasonField(dialog);
  field->setPlaceholderText(orderActionText(context, "Enter the reason for this action", "اكتب سبب تنفيذ هذا الإجراء"));
  dialog->body()->addWidget(field);
  auto typed = std::make_shared<QString>();
  QPushButton* close = dialog->addButton(orderActionText(context, "Close", "إغلاق"), KivoDialog::Reject,
                                         QStringLiteral("adminReasonClose"));
  QPushButton* ok = dialog->addButton(orderActionText(context, "Confirm", "تأكيد"), KivoDialog::Neutral,
                                      QStringLiteral("adminReasonConfirm"));
  setRole(ok, KivoRole::filledButton);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, field, typed] {
    *typed = field->toPlainText();
    dialog->accept();
  });
  shareOrderDialogButtons(close, ok);
  field->setFocus();
  const int result = co_await KivoDialog::present(dialog);
  // Dismissing gives no value, while confirming an empty box gives an empty string; the runner
  // stops for the first and sends the second.
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

QCoro::Task<std::optional<QString>> promptDriverSelection(QWidget* context, AdminScreenDeps deps,
                                                          const AdminOrderActionTexts& texts) {
  // The fetch suspends before there is a dialog, so the screen is held by a guard and tested again
  // afterwards.
  QPointer<QWidget> guard(context);
  if (!guard || !deps.http) co_return std::nullopt;
  AdminRepository repository(*deps.http);
  auto fetching = repository.fetchDelivery(1, 100);
  const PagedResponse<std::vector<AdminDeliveryRow>> page = co_await std::move(fetching);
  if (!guard) co_return std::nullopt;
  std::vector<AdminDeliveryRow> online;
  for (const AdminDeliveryRow& row : page.data) {
    // Case and surrounding blanks do not matter: " Online " counts, "busy" does not.
    if (row.status.trimmed().toLower() == u"online") online.push_back(row);
  }
  // To the caller this looks like a dismissed dialog, so the runner sends nothing; the message has
  // already been shown here.
  if (online.empty()) {
    showAdminSnack(guard, orderActionText(guard, "No online driver is available for assignment right now.",
                                          "لا يوجد مندوب أونلاين متاح للتعيين الآن."),
                   deps);
    co_return std::nullopt;
  }
  const bool arabic = prefersArabic(guard);
  auto* dialog = new KivoDialog(guard, KivoDialogOptions{.maxWidth = 480, .minWidth = 340});
  dialog->setObjectName(QStringLiteral("adminDriverDialog"));
  dialog->setTitle(texts.driverDialogTitle.pick(arabic));
  auto* drivers = new QComboBox(dialog);
  drivers->setObjectName(QStringLiteral("adminDriverChoice"));
  drivers->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (const AdminDeliveryRow& row : online) {
    // The label is for reading and the id travels as item data, so two drivers of the same name
    // stay distinct.
    drivers->addItem(row.name + QStringLiteral(" - ") + row.phone, QString::number(row.numericId()));
  }
  drivers->setCurrentIndex(0);
  dialog->body()->addWidget(drivers);
  auto picked = std::make_shared<QString>();
  QPushButton* cancel = dialog->addButton(orderActionText(guard, "Cancel", "إلغاء"), KivoDialog::Reject,
                                          QStringLiteral("adminDriverCancel"));
  QPushButton* ok = dialog->addButton(orderActionText(guard, "Confirm", "تأكيد"), KivoDialog::Neutral,
                                      QStringLiteral("adminDriverConfirm"));
  setRole(ok, KivoRole::filledButton);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, drivers, picked] {
    *picked = drivers->currentData().toString();
    dialog->accept();
  });
  shareOrderDialogButtons(cancel, ok);
  const int result = co_await KivoDialog::present(dialog);
  // An empty id counts as no choice, so no assignment is sent without a driver.
  if (result != QDialog::Accepted || picked->isEmpty()) co_return std::nullopt;
  co_return *picked;
}

QCoro::Task<std::optional<QString>> promptInstaReference(QWidget* context) {
  if (!context) co_return std::nullopt;
  auto* dialog = new KivoDialog(context, KivoDialogOptions{.maxWidth = 460, .minWidth = 320});
  dialog->setObjectName(QStringLiteral("adminInstaDialog"));
  dialog->setTitle(orderActionText(context, "Insta reference (optional)", "رقم مرجع إنستا (اختياري)"));
  auto* field = new QLineEdit(dialog);
  field->setObjectName(QStringLiteral("adminInstaReferenceField"));
  field->setPlaceholderText(orderActionText(context, "Reference / txn id", "المرجع / رقم العملية"));
  dialog->body()->addWidget(field);
  auto typed = std::make_shared<QString>();
  QPushButton* cancel = dialog->addButton(orderActionText(context, "Cancel", "إلغاء"), KivoDialog::Reject,
                                          QStringLiteral("adminInstaCancel"));
  QPushButton* ok = dialog->addButton(orderActionText(context, "Confirm", "تأكيد"), KivoDialog::Neutral,
                                      QStringLiteral("adminInstaConfirm"));
  setRole(ok, KivoRole::filledButton);
  // One handler for the button and for Return in the field, so both store the text before the
  // dialog closes.
  const auto accept = [dialog, field, typed] {
    *typed = field->text();
    dialog->accept();
  };
  QObject::connect(ok, &QPushButton::clicked, dialog, accept);
  QObject::connect(field, &QLineEdit::returnPressed, dialog, accept);
  shareOrderDialogButtons(cancel, ok);
  field->setFocus();
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *typed;
}

// ---- The runner --------------------------------------------------------------------------------

QString orderActionSuccessText(const AdminOrderActionTexts& texts, AdminOrderActionKind kind, bool arabic, bool hadDriver,
                               std::int64_t driversReached) {
  const auto t = [arabic](const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
  };
  switch (kind) {
    case AdminOrderActionKind::confirm: return t("Order confirmed.", "تم تأكيد الطلب.");
    case AdminOrderActionKind::deliver: return texts.deliverSuccess.pick(arabic);
    case AdminOrderActionKind::cancel: return t("Order cancelled.", "تم إلغاء الطلب.");
    case AdminOrderActionKind::refund: return t("Refund processed.", "تم تنفيذ الاسترجاع بنجاح.");
    case AdminOrderActionKind::resetDelivery:
      // Fewer than one driver reached, which includes the default 0, has its own message before
      // hadDriver matters. Otherwise the number goes between head and tail: the board's text with
      // a driver and 3 reads "Delivery unassigned. Re-dispatched to 3 nearby drivers."
      if (driversReached < 1) return texts.resetNoDrivers.pick(arabic);
      return (hadDriver ? texts.resetHadDriver : texts.resetHadNone).fill(arabic, QString::number(driversReached));
    case AdminOrderActionKind::assignDelivery: return texts.assignSuccess.pick(arabic);
    case AdminOrderActionKind::markInstaPaid: return t("Marked as paid.", "تم التعليم كمدفوع.");
  }
  return {};
}

QString deleteOrderQuestion(const QString& shownId, bool arabic) {
  // Deleting is not an AdminOrderActionKind, so this supplies the question alone and
  // runOrderAction takes no part in it.
  return arabic ? QStringLiteral("حذف الطلب ") + shownId + QStringLiteral("؟ لا يمكن التراجع عن ذلك.")
                : QStringLiteral("Delete order ") + shownId + QStringLiteral("? This cannot be undone.");
}

// The arguments taken by value live in the coroutine's frame until it ends; context is watched
// through guard, and texts has to outlive the run, as the two static sets do. A new kind needs a
// case in both switches and in orderActionSuccessText.
QCoro::Task<void> runOrderAction(QWidget* context, AdminScreenDeps deps, const AdminOrderActionTexts& texts,
                                 AdminOrderActionRequest request, AdminOrderActionHooks hooks) {
  QPointer<QWidget> guard(context);
  if (!guard || !deps.http) co_return;
  // Silent once the screen is gone or when no hook was given. Capturing by reference works because
  // guard and hooks stay in the coroutine's frame across the awaits.
  const auto busy = [&guard, &hooks](bool on) {
    if (guard && hooks.setBusy) hooks.setBusy(on);
  };
  const bool arabic = prefersArabic(guard);
  if (hooks.busyBeforeAsking) busy(true);

  // Ask.
  std::optional<int> minutes;
  std::optional<QString> answer;
  bool asked = true;
  try {
    switch (request.kind) {
      case AdminOrderActionKind::confirm: {
        auto asking = promptPreparationMinutes(guard, texts);
        minutes = co_await std::move(asking);
        asked = minutes.has_value();
        break;
      }
      case AdminOrderActionKind::deliver: {
        auto asking = confirm(guard, orderActionText(guard, "Confirm delivery", "تأكيد التسليم"),
                              texts.deliverQuestion.fill(arabic, request.shownId),
                              orderActionText(guard, "Confirm delivery", "تأكيد التسليم"));
        asked = co_await std::move(asking);
        break;
      }
      case AdminOrderActionKind::cancel:
      case AdminOrderActionKind::refund:
      case AdminOrderActionKind::resetDelivery: {
        auto asking = promptCancelReason(guard);
        answer = co_await std::move(asking);
        // An empty reason still counts as asked, since has_value() looks at the optional and not
        // at the text.
        asked = answer.has_value();
        break;
      }
      case AdminOrderActionKind::assignDelivery: {
        auto asking = promptDriverSelection(guard, deps, texts);
        answer = co_await std::move(asking);
        asked = answer.has_value();
        break;
      }
      case AdminOrderActionKind::markInstaPaid: {
        auto asking = promptInstaReference(guard);
        answer = co_await std::move(asking);
        asked = answer.has_value();
        break;
      }
    }
  } catch (...) {
    // Only the drivers' fetch fails here.
    const std::exception_ptr failure = std::current_exception();
    if (guard) showAdminSnack(guard, formatError(guard, failure), deps);
    // Releases a busy mark set before asking. Without busyBeforeAsking no true came first, so
    // setBusy has to accept a false on its own.
    busy(false);
    co_return;
  }
  if (!guard || !asked) {
    busy(false);
    co_return;
  }

  // Send.
  if (!hooks.busyBeforeAsking) busy(true);
  AdminRepository repository(*deps.http);
  std::int64_t reached = 0;
  std::exception_ptr failure;
  try {
    switch (request.kind) {
      case AdminOrderActionKind::confirm: {
        // minutes is set here, because a dialog without an answer has ended the run above; the
        // same holds for answer where the cases below read it.
        auto sending = repository.confirmOrder(request.orderId, *minutes);
        co_await std::move(sending);
        break;
      }
      case AdminOrderActionKind::deliver: {
        auto sending = repository.deliverOrder(request.orderId);
        co_await std::move(sending);
        break;
      }
      case AdminOrderActionKind::cancel: {
        auto sending = repository.cancelOrder(request.orderId, *answer);
        co_await std::move(sending);
        break;
      }
      case AdminOrderActionKind::refund: {
        auto sending = repository.refundOrder(request.orderId, *answer);
        co_await std::move(sending);
        break;
      }
      case AdminOrderActionKind::resetDelivery: {
        auto sending = repository.resetOrderDelivery(request.orderId, *answer);
        reached = co_await std::move(sending);
        break;
      }
      case AdminOrderActionKind::assignDelivery: {
        // The driver's id comes first and the order's second; both are QStrings here, so a swap
        // would compile unnoticed.
        auto sending = repository.assignOrderDelivery(*answer, request.orderId);
        co_await std::move(sending);
        break;
      }
      case AdminOrderActionKind::markInstaPaid: {
        auto sending = repository.markOrderInstaPaid(request.orderId, *answer);
        co_await std::move(sending);
        break;
      }
    }
  } catch (...) {
    // Kept for after the block, so that success and failure share the guard test and the end of
    // the busy mark.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  busy(false);
  // setBusy runs the screen's own code, which may close it, so the guard is tested again; the same
  // goes for onSuccess below.
  if (!guard) co_return;
  if (failure) {
    showAdminSnack(guard, formatError(guard, failure), deps);
    co_return;
  }
  if (hooks.onSuccess) hooks.onSuccess();
  if (!guard) co_return;
  showAdminSnack(guard, orderActionSuccessText(texts, request.kind, arabic, request.hadDriver, reached), deps);
}

}  // namespace kivo::admin
