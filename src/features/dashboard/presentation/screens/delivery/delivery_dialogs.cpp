/*
 * Asks delivery workers for confirmations, texts and fees, estimates the fee of an order, and
 * shows notices and a page bar. The dialog functions are coroutines that suspend until the user
 * answers and then return a plain value. One rule for a usable fee, finite and above 0, runs
 * through the accept dialog: deliveryFeePrefill applies it to the starting text and
 * readDeliveryFee to what is typed. The estimate stands apart from the dialog and works from the
 * order's fee and the distance, measuring between coordinates when no distance is given. Wording
 * follows the language that deliveryArabic reads from a widget.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"

#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/geodesic_distance.h"
#include "core/utils/json_read.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kivo::delivery {

namespace {

QString cancelText(const QWidget* context) {
  return deliveryArabic(context) ? QStringLiteral("إلغاء") : QStringLiteral("Cancel");
}

}  // namespace

// Takes the title last, whereas kivoConfirm wants it first. All three texts are QStrings, so the
// compiler would not notice a mix-up in their order.
QCoro::Task<bool> confirm(QWidget* context, QString message, QString confirmLabel, QString title) {
  const bool answer = co_await kivoConfirm(context, std::move(title), std::move(message), std::move(confirmLabel));
  co_return answer;
}

QCoro::Task<std::optional<QString>> promptText(QWidget* context, QString confirmLabel, QString hint, QString initialText,
                                               QString title) {
  KivoPromptOptions options;
  options.hint = std::move(hint);
  options.title = std::move(title);
  options.initialValue = std::move(initialText);
  options.confirmLabel = std::move(confirmLabel);
  options.maxLines = 3;
  const std::optional<QString> answer = co_await kivoPromptText(context, std::move(options));
  co_return answer;
}

// A comma is a decimal point and never groups thousands: " 12,5 " is trimmed and parsed as "12.5",
// while "1,250" is parsed as "1.250".
std::optional<double> readDeliveryFee(const QString& text) {
  QString normalized = text.trimmed();
  normalized.replace(QLatin1Char(','), QLatin1Char('.'));
  // parseDecimalNumber refuses "NaN" and "Infinity".
  const std::optional<double> fee = json::parseDecimalNumber(normalized);
  if (!fee || !std::isfinite(*fee) || *fee <= 0) return std::nullopt;
  return fee;
}

// An unusable suggestion gives an empty text, which leaves the field's placeholder visible.
// Otherwise 25.0 becomes "25" and 27.5 becomes "27.50", both of which readDeliveryFee accepts.
QString deliveryFeePrefill(std::optional<double> suggestedFee) {
  if (!suggestedFee || !std::isfinite(*suggestedFee) || *suggestedFee <= 0) return QString();
  if (*suggestedFee == std::floor(*suggestedFee)) return formatFixedDecimals(*suggestedFee, 0);
  return formatFixedDecimals(*suggestedFee, 2);
}

QCoro::Task<AcceptOrderConfirmationResult> confirmAcceptWithDeliveryFee(QWidget* context, QString message,
                                                                        QString confirmLabel,
                                                                        std::optional<double> suggestedFee,
                                                                        QString title) {
  const bool arabic = deliveryArabic(context);
  // The dialog is a child of context and can be destroyed along with it, hence the guarded
  // pointer. After the co_await below, neither the dialog nor its widgets are touched; the fee is
  // read from accepted instead.
  QPointer<KivoDialog> dialog = new KivoDialog(context);
  dialog->setObjectName(QStringLiteral("deliveryAcceptFeeDialog"));
  dialog->setWindowTitle(title);
  dialog->setTitle(title);
  dialog->setCardWidth(300, 460);

  // The content scrolls when the window is too low for it.
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* text = new QLabel(message, content);
  text->setObjectName(QStringLiteral("deliveryAcceptFeeMessage"));
  text->setWordWrap(true);
  column->addWidget(text);
  column->addSpacing(6);
  auto* label = new QLabel(arabic ? QStringLiteral("سعر التوصيل (ج.م)") : QStringLiteral("Delivery Fee (EGP)"), content);
  QFont bold = label->font();
  bold.setWeight(QFont::Bold);
  label->setFont(bold);
  column->addWidget(label);
  auto* field = new QLineEdit(deliveryFeePrefill(suggestedFee), content);
  field->setObjectName(QStringLiteral("deliveryAcceptFeeField"));
  field->setPlaceholderText(arabic ? QStringLiteral("أدخل سعر التوصيل") : QStringLiteral("e.g. 25"));
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  field->addAction(iconFor(QStringLiteral("two_wheeler"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  label->setBuddy(field);
  column->addWidget(field);
  auto* helper = new QLabel(arabic ? QStringLiteral("حدد سعر التوصيل المطلوب لهذا الأوردر")
                                   : QStringLiteral("Specify your delivery fee for this order"),
                            content);
  helper->setWordWrap(true);
  setRole(helper, KivoRole::mutedText);
  column->addWidget(helper);
  auto* error = new QLabel(arabic ? QStringLiteral("يرجى إدخال سعر توصيل صحيح أكبر من 0")
                                  : QStringLiteral("Please enter a valid delivery fee greater than 0"),
                           content);
  error->setObjectName(QStringLiteral("deliveryAcceptFeeError"));
  error->setWordWrap(true);
  setRole(error, KivoRole::errorText);
  error->hide();
  column->addWidget(error);
  scroll->setWidget(content);
  dialog->body()->addWidget(scroll);

  // Shared by this coroutine and the copies of submit held by the two connections, so the fee
  // outlives the dialog and its fields. It starts without a value and gets one only from a fee
  // that could be read.
  auto accepted = std::make_shared<std::optional<double>>();
  dialog->addButton(cancelText(context), KivoDialog::Reject, QStringLiteral("deliveryAcceptFeeCancel"));
  // Neutral leaves the outcome to submit, which closes the dialog only after the fee has been
  // read.
  QPushButton* ok = dialog->addButton(confirmLabel, KivoDialog::Neutral, QStringLiteral("deliveryAcceptFeeConfirm"));
  setRole(ok, KivoRole::filledButton);
  ok->setDefault(true);
  const auto submit = [dialog = dialog.data(), field, error, accepted] {
    const std::optional<double> fee = readDeliveryFee(field->text());
    if (!fee) {
      error->show();
      // The error line has just become visible and needs room, so the dialog is fitted to its
      // content again.
      dialog->fitContent();
      return;
    }
    *accepted = fee;
    // The fee must be stored before this call, because accepting ends the wait and the coroutine
    // then reads the stored value.
    dialog->accept();
  };
  QObject::connect(ok, &QPushButton::clicked, dialog, submit);
  QObject::connect(field, &QLineEdit::returnPressed, dialog, submit);
  // The error goes away as soon as the user edits the text; the new text is not judged until the
  // next submit.
  QObject::connect(field, &QLineEdit::textEdited, error, &QLabel::hide);
  field->setFocus();

  const int result = co_await KivoDialog::present(dialog);
  // Testing the stored fee as well as the result keeps the rule that a confirmed answer carries a
  // fee, and makes the dereference below valid.
  if (result != QDialog::Accepted || !*accepted) co_return kAcceptNotConfirmed;
  AcceptOrderConfirmationResult confirmed;
  confirmed.confirmed = true;
  confirmed.deliveryFee = **accepted;
  co_return confirmed;
}

// Works out a distance-based fee first, then decides whether the order's own fee overrides it.
// With no order fee, 3 km gives 25, 3.2 km gives 25 + 4 * 1 = 29 and 7 km gives 25 + 4 * 4 = 41.
double estimateDeliveryFeeEgp(std::optional<double> orderFee, std::optional<double> distanceKm,
                              std::optional<double> customerLat, std::optional<double> customerLng,
                              std::optional<double> storeLat, std::optional<double> storeLng) {
  // A given distance wins even when it is 0; the coordinates are used only when there is none.
  const std::optional<double> d = distanceKm ? distanceKm : haversineKm(storeLat, storeLng, customerLat, customerLng);
  const bool known = d && std::isfinite(*d);
  // An unknown or non-finite distance is charged like a short trip, at 25.
  const double base = (!known || *d <= 3) ? 25.0 : 25.0 + 4.0 * std::ceil(*d - 3);
  if (!orderFee || std::isnan(*orderFee) || *orderFee <= 0) return base;
  // A fee at least 0.01 away from 25 counts as set for this order and stands whatever the
  // distance: 30 stays 30 at 7 km.
  if (!d || std::abs(*orderFee - 25.0) >= 0.01) return *orderFee;
  // Here the order carries the flat 25, which gives way to a higher distance fee: at 3.2 km, 29 -
  // 25 = 4 exceeds 0.5, so 29 is returned. The margin only absorbs the 0.01 tolerance above, since
  // the distance fee rises in steps of 4.
  return base - *orderFee > 0.5 ? base : *orderFee;
}

std::optional<double> haversineKm(std::optional<double> lat1, std::optional<double> lng1, std::optional<double> lat2,
                                  std::optional<double> lng2) {
  if (!lat1 || !lng1 || !lat2 || !lng2) return std::nullopt;
  const std::optional<double> metres = geodesicDistanceMetres(*lat1, *lng1, *lat2, *lng2);
  // Only NaN is turned into none here; estimateDeliveryFeeEgp checks for itself that the distance
  // is finite.
  if (!metres || std::isnan(*metres)) return std::nullopt;
  return *metres / 1000.0;
}

KivoSnackBar* showDeliverySnackBar(QWidget* context, const QString& message, DeliverySnackBarTone tone,
                                   std::optional<DeliverySnackBarAction> action, TimeSource& time) {
  // Error is the fallback branch, so a tone added to the enum without a case here would show as an
  // error.
  const KivoSnackBarTone kivoTone = tone == DeliverySnackBarTone::success   ? KivoSnackBarTone::success
                                    : tone == DeliverySnackBarTone::warning ? KivoSnackBarTone::warning
                                                                            : KivoSnackBarTone::error;
  std::optional<QString> label;
  std::function<void()> onPressed;
  if (action) {
    label = action->label;
    onPressed = action->onPressed;
  }
  return showOutlinedSnackBar(context, message, kivoTone, std::move(label), std::move(onPressed),
                              std::chrono::seconds(3), time);
}

// Page numbers, total and callbacks are fixed at construction, so another page needs a new bar.
DeliveryPaginationBar::DeliveryPaginationBar(int currentPage, int lastPage, std::function<void()> onNext,
                                             std::function<void()> onPrevious, qint64 totalItems, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("deliveryPaginationBar"));
  // A single page with either callback still gets a full bar. In the empty case the label and
  // button pointers stay null and labelText() is empty, so isEmptyBar() should be checked before
  // using them.
  if (lastPage < 2 && !onNext && !onPrevious) {
    m_empty = true;
    setFixedHeight(0);
    return;
  }
  const bool arabic = deliveryArabic(parent ? parent : this);
  const QString page = QString::number(currentPage);
  const QString last = QString::number(lastPage);
  const QString total = QString::number(totalItems);
  m_text = arabic ? QStringLiteral("صفحة ") + page + QStringLiteral(" من ") + last + QStringLiteral(" — ") + total +
                        QStringLiteral(" عنصر")
                  : QStringLiteral("Page ") + page + QStringLiteral(" of ") + last + QStringLiteral(" — ") + total +
                        QStringLiteral(" items");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 8, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{QMargins(12, 8, 12, 8), 18, false}, this);
  outer->addWidget(card);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  m_label = new QLabel(card->content());
  m_label->setObjectName(QStringLiteral("deliveryPaginationLabel"));
  m_label->setMinimumWidth(40);
  // Ignoring the label's width hint keeps a long text from widening the row and lets the label
  // shrink to its minimum of 40, where the text is cut.
  m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_label->setText(m_text);
  m_label->setToolTip(m_text);
  // Cut to the label's own width whenever that changes: the bar's size says nothing of the room
  // the row leaves the label.
  m_label->installEventFilter(this);
  row->addWidget(m_label, 1);

  const bool rtl = arabic || (parent && parent->isRightToLeft());
  const auto arrow = [&](bool previous, const std::function<void()>& callback, const QString& name, const QString& tip) {
    auto* button = new QToolButton(card->content());
    button->setObjectName(name);
    // "Previous" points to where reading starts: left in a left-to-right layout, right otherwise.
    const bool pointsLeft = previous != rtl;
    button->setIcon(iconFor(pointsLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 18,
                            KivoColor::onSurface()));
    button->setProperty("chevron", pointsLeft ? QStringLiteral("left") : QStringLiteral("right"));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    setRole(button, KivoRole::outlinedButton);
    button->setEnabled(bool(callback));
    // The callback is captured by copy because the constructor's parameter is gone by the time of
    // a click.
    if (callback) connect(button, &QToolButton::clicked, this, [callback] { callback(); });
    row->addWidget(button);
    return button;
  };
  m_previous = arrow(true, onPrevious, QStringLiteral("deliveryPaginationPrev"),
                     arabic ? QStringLiteral("السابق") : QStringLiteral("Prev"));
  m_next = arrow(false, onNext, QStringLiteral("deliveryPaginationNext"),
                 arabic ? QStringLiteral("التالي") : QStringLiteral("Next"));
}

bool DeliveryPaginationBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_label && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
    // Cuts from the full m_text rather than from the label's current text, so characters lost at a
    // narrow width return when the label widens.
    m_label->setText(m_label->fontMetrics().elidedText(m_text, Qt::ElideRight, m_label->contentsRect().width()));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kivo::delivery
