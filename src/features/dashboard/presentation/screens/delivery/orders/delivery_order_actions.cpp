/*
 * Runs a courier's actions on an order as coroutines: each flow claims the order's id, asks for
 * confirmation, sends one request through the repository, reloads the screen on success, shows a
 * snack bar and gives the id back. Two sets hold the state: one marks an order from the first tap,
 * dialogs included, the other only while its request and the reload run. Accept first passes a
 * wallet gate and a cash check; delivering and cancelling first collect a payload from a dialog.
 * Every flow can outlive the screen it started on, so it checks its guarded pointers after each
 * wait before it touches a member.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"

#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/text_box_lines.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kivo::delivery {

namespace {

// The camera's limits for proof photos.
ImagePickOptions proofPhotoOptions() { return ImagePickOptions{70, QSize(1600, 1600)}; }

QPlainTextEdit* growingField(QWidget* parent, int lines, int maxLines, const QString& name) {
  auto* field = new QPlainTextEdit(parent);
  field->setObjectName(name);
  // Grows with its text from `lines` to `maxLines`.
  setTextBoxLines(field, lines, maxLines);
  return field;
}

// The photo slot is shared because the capture coroutine fills it while the dialog functions read
// it later, after the dialog has been answered. It stays empty until a capture succeeds.
struct PhotoButton {
  QPushButton* button;
  std::shared_ptr<std::optional<PickedImage>> photo;
};

// The camera button of both dialogs: its label is the photo's name once one is taken.
PhotoButton cameraButton(KivoDialog* dialog, bool arabic, std::function<void()> onPhoto) {
  auto photo = std::make_shared<std::optional<PickedImage>>();
  auto* button = new QPushButton(deliveryLang(arabic, "Capture photo", "التقاط صورة"), dialog);
  button->setObjectName(QStringLiteral("deliveryCapturePhoto"));
  button->setIcon(iconFor(QStringLiteral("photo_camera"), 18, KivoColor::onSurface()));
  setRole(button, KivoRole::outlinedButton);
  QPointer<KivoDialog> guard = dialog;
  QObject::connect(button, &QPushButton::clicked, dialog, [guard, button, photo, onPhoto = std::move(onPhoto)] {
    // The lambda captures nothing and takes all it needs as by-value parameters, because a
    // coroutine's frame keeps copies of its parameters but not of a lambda's captures. Captured
    // values would be tied to the closure object, which is gone once the click handler returns,
    // while the capture may still be waiting.
    const auto take = [](QPointer<KivoDialog> owner, QPushButton* target, std::shared_ptr<std::optional<PickedImage>> kept,
                         std::function<void()> done) -> QCoro::Task<void> {
      const std::optional<PickedImage> taken = co_await captureImageOrNone(owner, proofPhotoOptions());
      // The dialog may have been closed during the capture, and the button, its child, would be
      // gone with it. A capture that yields nothing leaves an earlier photo and its label as they
      // were; a new one replaces them.
      if (!owner || !taken) co_return;
      *kept = taken;
      target->setText(taken->name);
      if (done) done();
    };
    runDetached(take(guard, button, photo, onPhoto));
  });
  return {button, photo};
}

PickedFile fileOf(const PickedImage& image) { return PickedFile{image.name, image.path, std::nullopt}; }

}  // namespace

// Built once and kept for the life of the program, so the returned reference stays valid. The
// codes are stored as the combo box's data and become the payload's cancellation code. The release
// mode looks up "vehicle_issue" by its code: if that code were renamed here alone, the lookup
// would give -1, nothing would be selected, and confirming without choosing a reason would yield
// no payload.
const std::vector<CancellationOption>& cancellationOptions() {
  static const std::vector<CancellationOption> options = {
      {QStringLiteral("customer_refused"), QStringLiteral("Customer refused"), QStringLiteral("العميل رفض الاستلام")},
      {QStringLiteral("customer_no_show"), QStringLiteral("Customer no show"), QStringLiteral("العميل لم يحضر")},
      {QStringLiteral("customer_unreachable"), QStringLiteral("Customer unreachable"), QStringLiteral("العميل لم يرد")},
      {QStringLiteral("address_issue"), QStringLiteral("Address issue"), QStringLiteral("مشكلة في العنوان")},
      {QStringLiteral("vehicle_issue"), QStringLiteral("Vehicle issue"), QStringLiteral("مشكلة في المركبة")},
      {QStringLiteral("store_issue"), QStringLiteral("Store issue"), QStringLiteral("مشكلة من المتجر")},
      {QStringLiteral("other"), QStringLiteral("Other"), QStringLiteral("أخرى")},
  };
  return options;
}

// Confirming with nothing filled in still returns a payload, with neither note nor photo; only a
// dismissed dialog returns none. Callers rely on that difference to tell "no proof given" from "do
// not deliver".
QCoro::Task<std::optional<DeliveryDeliverPayload>> promptDeliverProof(QWidget* context) {
  const bool arabic = deliveryArabic(context);
  QPointer<KivoDialog> dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("deliveryProofDialog"));
  dialog->setTitle(deliveryLang(arabic, "Delivery proof", "توثيق التسليم"));
  dialog->setCardWidth(300, 460);
  dialog->body()->addWidget(new QLabel(deliveryLang(arabic, "Optional note", "ملاحظة اختيارية"), dialog));
  QPlainTextEdit* note = growingField(dialog, 2, 4, QStringLiteral("deliveryProofNote"));
  dialog->body()->addWidget(note);
  const PhotoButton camera = cameraButton(dialog, arabic, {});
  dialog->body()->addWidget(camera.button);
  dialog->addButton(deliveryLang(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("deliveryProofCancel"));
  dialog->addButton(deliveryLang(arabic, "Confirm", "تأكيد"), KivoDialog::Accept, QStringLiteral("deliveryProofConfirm"));
  auto text = std::make_shared<QString>();
  // The text is copied out at the moment of acceptance, while the field certainly exists, so the
  // code after the wait reads no widget.
  QObject::connect(dialog, &QDialog::accepted, dialog, [note, text] { *text = note->toPlainText(); });
  const auto photo = camera.photo;
  const int result = co_await KivoDialog::present(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  DeliveryDeliverPayload payload;
  const QString trimmed = text->trimmed();
  if (!trimmed.isEmpty()) payload.note = trimmed;
  if (*photo) payload.photo = fileOf(**photo);
  co_return payload;
}

// Works in two stages: the confirm button stays disabled until the input is complete, and the
// collected values are checked again after the dialog closes. Callers therefore get either a
// complete payload or none.
QCoro::Task<std::optional<DeliveryCancelPayload>> promptCancellationPayload(QWidget* context, bool releaseMode) {
  const bool arabic = deliveryArabic(context);
  QPointer<KivoDialog> dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("deliveryCancelDialog"));
  dialog->setTitle(releaseMode ? deliveryLang(arabic, "Release details", "تفاصيل فك الحجز") : deliveryLang(arabic, "Cancel details", "تفاصيل الإلغاء"));
  dialog->setCardWidth(300, 460);
  dialog->body()->addWidget(new QLabel(deliveryLang(arabic, "Reason type", "نوع السبب"), dialog));
  auto* reason = new QComboBox(dialog);
  reason->setObjectName(QStringLiteral("deliveryCancelReason"));
  for (const CancellationOption& option : cancellationOptions()) {
    reason->addItem(arabic ? option.arabic : option.english, option.code);
  }
  // The code's position is looked up rather than fixed, so the list can be reordered. Outside
  // release mode the box stays on its first entry, "customer_refused", which a combo box selects
  // by itself when it is filled.
  if (releaseMode) reason->setCurrentIndex(reason->findData(QStringLiteral("vehicle_issue")));
  dialog->body()->addWidget(reason);
  dialog->body()->addWidget(new QLabel(deliveryLang(arabic, "Reason details", "تفاصيل السبب"), dialog));
  QPlainTextEdit* details = growingField(dialog, 3, 5, QStringLiteral("deliveryCancelDetails"));
  dialog->body()->addWidget(details);
  // The refresh callback has to exist before the camera button and the confirm button do, since
  // the camera button takes it as an argument. It therefore captures two shared holders that are
  // filled in further down, and does nothing while either is still empty.
  auto confirmButton = std::make_shared<QPushButton*>(nullptr);
  auto photo = std::make_shared<std::shared_ptr<std::optional<PickedImage>>>();
  const auto refresh = [details, confirmButton, photo] {
    // The length is counted after trimming: " ab " counts as 2 and keeps the button disabled,
    // while "abc" together with a photo enables it. The chosen reason plays no part in this test.
    if (!*confirmButton || !*photo) return;
    (*confirmButton)->setEnabled(details->toPlainText().trimmed().size() >= 3 && (*photo)->has_value());
  };
  const PhotoButton camera = cameraButton(dialog, arabic, refresh);
  *photo = camera.photo;
  dialog->body()->addWidget(camera.button);
  dialog->addButton(deliveryLang(arabic, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("deliveryCancelCancel"));
  *confirmButton = dialog->addButton(deliveryLang(arabic, "Confirm", "تأكيد"), KivoDialog::Accept, QStringLiteral("deliveryCancelConfirm"));
  QObject::connect(details, &QPlainTextEdit::textChanged, dialog, refresh);
  QObject::connect(reason, &QComboBox::currentIndexChanged, dialog, refresh);
  // Sets the starting state: with empty details and no photo, the confirm button begins disabled.
  refresh();
  auto chosen = std::make_shared<DeliveryCancelPayload>();
  QObject::connect(dialog, &QDialog::accepted, dialog, [reason, details, photo, chosen] {
    chosen->cancellationCode = reason->currentData().toString();
    chosen->reason = details->toPlainText().trimmed();
    if ((*photo)->has_value()) chosen->photo = fileOf(**(*photo));
  });
  const int result = co_await KivoDialog::present(dialog);
  // Besides a dismissed dialog, this turns away a payload without a code, with details under 3
  // characters, or with a photo that has no path, so nothing incomplete reaches the request.
  if (result != QDialog::Accepted || chosen->cancellationCode.isEmpty() || chosen->reason.size() < 3 ||
      chosen->photo.path.isEmpty()) {
    co_return std::nullopt;
  }
  co_return *chosen;
}

// With a minimum of 0 the floor is -5: a balance of -5 passes, since it is not below -5.001, and
// -5.01 blocks. With a minimum of -20, a balance of -20.5 blocks. A missing summary, or a balance
// of zero or more, lets the accept go on even if the minimum is above zero.
bool walletBlocksAccept(const std::optional<DeliveryFinanceSummary>& summary) {
  if (!summary || !(summary->balance < 0)) return false;
  const double floor = summary->minAllowedBalance == 0 ? -5.0 : summary->minAllowedBalance;
  return summary->balance < floor - 0.001;
}

// Zero, negative, NaN and infinite limits all become 2000, so the comparison with the cash on hand
// always has a finite, positive limit: 1500 stays 1500, 0 gives 2000.
double effectiveCashLimit(double limit) { return std::isfinite(limit) && limit > 0 ? limit : 2000.0; }

// The screen is also the QObject parent, so this object is destroyed along with it. That is why
// the flows watch both themselves and the screen through QPointer.
DeliveryOrderActions::DeliveryOrderActions(QWidget* screen, DeliveryOrderActionsDeps deps)
    : QObject(screen), m_screen(screen), m_deps(std::move(deps)) {}

bool DeliveryOrderActions::arabic() const { return deliveryArabic(m_screen); }

TimeSource& DeliveryOrderActions::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// A true result claims the order, and the flow must then call leave on each path that ends while
// this object lives; an id left in the set would make later taps on that order do nothing.
bool DeliveryOrderActions::enter(const QString& orderId) {
  if (m_inFlow.contains(orderId) || m_busy.contains(orderId)) return false;
  m_inFlow.insert(orderId);
  return true;
}

void DeliveryOrderActions::leave(const QString& orderId) { m_inFlow.remove(orderId); }

// Emits the change signal on each call. Entering and leaving a flow emit nothing, so listeners
// hear about an order only through this method.
void DeliveryOrderActions::setBusy(const QString& orderId, bool busy) {
  if (busy) {
    m_busy.insert(orderId);
  } else {
    m_busy.remove(orderId);
  }
  emit changed();
}

void DeliveryOrderActions::notify(const QString& message, DeliverySnackBarTone tone, const QString& actionLabel,
                                  const QString& target) {
  if (!m_screen) return;
  std::optional<DeliverySnackBarAction> action;
  if (!actionLabel.isEmpty()) {
    // The snack bar's action may be tapped after this object is gone, so it holds a guarded
    // pointer and then does nothing.
    QPointer<DeliveryOrderActions> self = this;
    action = DeliverySnackBarAction{actionLabel, [self, target] {
                                      if (self && self->m_deps.push) self->m_deps.push(target);
                                    }};
  }
  showDeliverySnackBar(m_screen, message, tone, std::move(action), time());
}

// The row is taken by value, as are the order ids of the other flows: the coroutine's frame then
// owns a copy that survives every wait, even if a reload replaces the caller's list in the
// meantime.
QCoro::Task<void> DeliveryOrderActions::accept(DeliveryOrderRow row) {
  const QString id = row.id;
  if (!enter(id)) co_return;
  // Turns null if this object is destroyed during a wait. After each wait it must be tested before
  // any member is used, including m_screen and the cleanup calls; when it is null the sets are
  // gone too, so there is nothing to release.
  QPointer<DeliveryOrderActions> self = this;
  const bool ar = arabic();

  // The wallet gate.
  const std::optional<DeliveryFinanceSummary> summary =
      m_deps.financeSummary ? m_deps.financeSummary() : std::optional<DeliveryFinanceSummary>();
  // Checked before any request or question. A blocked order leaves the flow without ever being
  // marked busy, and the snack bar offers the way to the finance page.
  if (walletBlocksAccept(summary)) {
    notify(walletBelowLimitUiMessage(summary->balance, summary->minAllowedBalance, ar), DeliverySnackBarTone::warning,
           deliveryLang(ar, "Top up", "شحن"), QStringLiteral("/delivery/finance"));
    leave(id);
    co_return;
  }

  // The cash figures; without them the accept goes on without the over-limit text.
  bool overLimit = false;
  QString overLimitText;
  if (m_deps.http) {
    std::optional<DeliveryCashRemittancesPayload> cash;
    try {
      DeliveryRepository repository(*m_deps.http);
      cash = co_await repository.fetchCashRemittances();
    } catch (...) {
      cash.reset();
    }
    if (!self) co_return;
    if (cash) {
      // Being over the limit does not stop the accept here; it only extends the question and adds
      // a warning after success. With 2300 on hand and a sent limit of 0, the limit becomes 2000
      // and the text asks for at least 300. Cash exactly at the limit does not count as over.
      const double limit = effectiveCashLimit(cash->cashOnHandLimit);
      overLimit = cash->cashOnHand > limit;
      if (overLimit) {
        const double excess = std::max(0.0, cash->cashOnHand - limit);
        overLimitText = ar ? QStringLiteral("\n\nمعاك كاش ") + formatEgp(cash->cashOnHand) + QStringLiteral(" وتجاوزت الحد ") +
                                 formatEgp(limit) + QStringLiteral(".\nلازم تورد على الأقل ") + formatEgp(excess) +
                                 QStringLiteral(".")
                           : QStringLiteral("\n\nCash on hand ") + formatEgp(cash->cashOnHand) +
                                 QStringLiteral(" exceeded the limit ") + formatEgp(limit) +
                                 QStringLiteral(".\nPlease remit at least ") + formatEgp(excess) + QStringLiteral(".");
      }
    }
  }
  if (!m_screen) co_return;

  const QString message = acceptQuestion(row.displayId, ar) + overLimitText;
  const QString title = deliveryLang(ar, "Accept order?", "قبول الطلب؟");
  const QString confirmLabel = deliveryLang(ar, "Accept", "قبول");
  std::optional<double> fee;
  // Only a seller's delivery request whose fee is not yet known asks the courier for one. In the
  // other case the fee stays unset and is passed to the request that way.
  if (row.isSellerDeliveryRequest() && !row.deliveryFeeKnown) {
    const AcceptOrderConfirmationResult answer =
        co_await confirmAcceptWithDeliveryFee(m_screen, message, confirmLabel, row.deliveryFee, title);
    if (!self) co_return;
    if (!answer.confirmed) {
      leave(id);
      co_return;
    }
    fee = answer.deliveryFee;
  } else {
    const bool yes = co_await confirm(m_screen, message, confirmLabel, title);
    if (!self) co_return;
    if (!yes) {
      leave(id);
      co_return;
    }
  }
  if (!m_screen || !m_deps.http) {
    leave(id);
    co_return;
  }

  // The order counts as busy only from here, once the courier has agreed; until now it was merely
  // in a flow, which already blocks a second tap.
  setBusy(id, true);
  // The exception is kept rather than handled in the catch block, so that success and failure
  // share the same check of this object and the same cleanup below.
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.acceptOrder(id, fee);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // The reload runs before the message and while the order is still busy, so its card does not
  // become active again on old data. After a failure there is no reload.
  if (!failure && m_deps.reload) {
    QCoro::Task<void> reloading = m_deps.reload();
    co_await std::move(reloading);
    if (!self) co_return;
  }
  if (m_screen) {
    if (!failure) {
      notify(deliveryLang(ar, "Order accepted.", "تم قبول الطلب."), DeliverySnackBarTone::success);
      // Uses the figures read before the question was asked, so a successful accept can show two
      // messages: the confirmation, then the warning with a link to the remittances page.
      if (overLimit) {
        notify(cashLimitExceededUiMessage(ar), DeliverySnackBarTone::warning, deliveryLang(ar, "Cash remittances", "توريد النقدية"),
               QStringLiteral("/delivery/cash-remittances"));
      }
    } else {
      const QString text = formatError(failure, ar);
      // The request itself can also fail over the cash limit. This is recognised from the
      // formatted error text, and the courier then gets the same warning and link instead of a
      // plain error.
      if (isCashLimitExceededMessage(text)) {
        notify(cashLimitExceededUiMessage(ar), DeliverySnackBarTone::warning, deliveryLang(ar, "Cash remittances", "توريد النقدية"),
               QStringLiteral("/delivery/cash-remittances"));
      } else {
        notify(text, DeliverySnackBarTone::error);
      }
    }
  }
  // Left before the busy mark is cleared, because only the latter emits the change signal:
  // listeners that react to it then find the order free in both sets. The other flows end in the
  // same order.
  leave(id);
  setBusy(id, false);
}

QCoro::Task<void> DeliveryOrderActions::pickup(QString orderId) {
  if (!enter(orderId)) co_return;
  QPointer<DeliveryOrderActions> self = this;
  const bool ar = arabic();
  const bool yes = co_await confirm(m_screen, deliveryLang(ar, "Confirm you picked up this order from the store.",
                                                   "أكد أنك استلمت هذا الطلب من المتجر."),
                                    deliveryLang(ar, "Picked up", "تم الاستلام"), deliveryLang(ar, "Picked up?", "تم الاستلام؟"));
  if (!self) co_return;
  // A refusal, a vanished screen and a missing client all end the flow the same way, silently and
  // before anything is sent or marked busy.
  if (!yes || !m_screen || !m_deps.http) {
    leave(orderId);
    co_return;
  }
  setBusy(orderId, true);
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.pickupOrder(orderId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure && m_deps.reload) {
    QCoro::Task<void> reloading = m_deps.reload();
    co_await std::move(reloading);
    if (!self) co_return;
  }
  if (!failure) {
    notify(deliveryLang(ar, "Marked as picked up.", "تم التعليم كمستلم."), DeliverySnackBarTone::success);
  } else {
    notify(formatError(failure, ar), DeliverySnackBarTone::error);
  }
  leave(orderId);
  setBusy(orderId, false);
}

// Asks twice, first for the proof and then for a plain confirmation; dismissing either one sends
// nothing, and a proof already entered is dropped.
QCoro::Task<void> DeliveryOrderActions::deliver(QString orderId) {
  if (!enter(orderId)) co_return;
  QPointer<DeliveryOrderActions> self = this;
  const bool ar = arabic();
  const std::optional<DeliveryDeliverPayload> proof = co_await promptDeliverProof(m_screen);
  if (!self) co_return;
  if (!proof || !m_screen) {
    leave(orderId);
    co_return;
  }
  const bool yes = co_await confirm(m_screen, deliveryLang(ar, "Confirm order delivery.", "أكد تسليم الطلب."),
                                    deliveryLang(ar, "Deliver", "تسليم"), deliveryLang(ar, "Mark as delivered?", "تأكيد التسليم؟"));
  if (!self) co_return;
  if (!yes || !m_screen || !m_deps.http) {
    leave(orderId);
    co_return;
  }
  setBusy(orderId, true);
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.deliverOrder(orderId, proof->note, proof->photo);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure && m_deps.reload) {
    QCoro::Task<void> reloading = m_deps.reload();
    co_await std::move(reloading);
    if (!self) co_return;
  }
  if (!failure) {
    notify(deliveryLang(ar, "Order delivered.", "تم تسليم الطلب."), DeliverySnackBarTone::success);
  } else {
    notify(formatError(failure, ar), DeliverySnackBarTone::error);
  }
  leave(orderId);
  setBusy(orderId, false);
}

// Opens the details dialog without release mode, so it carries the cancel title and starts on the
// first reason. A second confirmation follows, and the reason, code and photo are sent only after
// both.
QCoro::Task<void> DeliveryOrderActions::cancel(QString orderId) {
  if (!enter(orderId)) co_return;
  QPointer<DeliveryOrderActions> self = this;
  const bool ar = arabic();
  const std::optional<DeliveryCancelPayload> details = co_await promptCancellationPayload(m_screen);
  if (!self) co_return;
  if (!details || !m_screen) {
    leave(orderId);
    co_return;
  }
  const bool yes = co_await confirm(m_screen, deliveryLang(ar, "This will cancel the order.", "سيؤدي ذلك إلى إلغاء الطلب."),
                                    deliveryLang(ar, "Cancel order", "إلغاء الطلب"), deliveryLang(ar, "Cancel order?", "إلغاء الطلب؟"));
  if (!self) co_return;
  if (!yes || !m_screen || !m_deps.http) {
    leave(orderId);
    co_return;
  }
  setBusy(orderId, true);
  std::exception_ptr failure;
  try {
    DeliveryRepository repository(*m_deps.http);
    co_await repository.cancelOrder(orderId, details->reason, details->cancellationCode, details->photo);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure && m_deps.reload) {
    QCoro::Task<void> reloading = m_deps.reload();
    co_await std::move(reloading);
    if (!self) co_return;
  }
  if (!failure) {
    notify(deliveryLang(ar, "Order was released and re-dispatched to available drivers.",
                "تم فك إسناد الطلب وإعادة طرحه لعمال التوصيل."),
           DeliverySnackBarTone::success);
  } else {
    notify(formatError(failure, ar), DeliverySnackBarTone::error);
  }
  leave(orderId);
  setBusy(orderId, false);
}

}  // namespace kivo::delivery
