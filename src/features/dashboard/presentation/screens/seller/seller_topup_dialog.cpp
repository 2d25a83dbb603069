/*
 * Asks the seller for the details of a wallet top-up and hands the checked answers to an awaiting
 * coroutine. promptTopupOptions opens the dialog and waits; pay() checks the fields, stores the
 * answers in m_result and accepts, and the coroutine then reads them. A change of method goes
 * through applyMethod, which rewrites the transfer line and fades the parts that a card payment
 * does not use. The receipt comes in separately through chooseReceipt, which reads the picked file
 * into memory. The dialog can disappear while a coroutine is suspended, so both coroutines hold it
 * in a QPointer and test that before going on.
 */
#include "features/dashboard/presentation/screens/seller/seller_topup_dialog.h"

#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_finance_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo::seller {

namespace {

constexpr int kTopupFadeMs = 180;

// Derives the type from the last suffix of the name, ignoring case, and not from the bytes:
// "Scan.PNG" gives image/png. An unknown or absent suffix gives the generic binary type.
QString topupContentType(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("png")) return QStringLiteral("image/png");
  if (suffix == QLatin1String("webp")) return QStringLiteral("image/webp");
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
  return QStringLiteral("application/octet-stream");
}

// Makes a blank field count as absent: " A12 " becomes "A12", and a field of spaces or line breaks
// becomes none.
std::optional<QString> topupTrimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

SellerTopupDialog::SellerTopupDialog(QWidget* context, TopupPaymentInstructions instructions, TimeSource& time)
    : KivoDialog(context), m_instructions(std::move(instructions)), m_time(&time), m_arabic(prefersArabic(context)) {
  setObjectName(QStringLiteral("sellerTopupDialog"));
  setWindowTitle(text("Top up wallet", "شحن المحفظة"));
  // The padding of both sides is added to the upper limit, so that the form inside can still reach
  // 520.
  setCardWidth(280, 520 + options().padding * 2);
  auto* outer = new QVBoxLayout(this);
  addKivoDialogHeading(outer, windowTitle(), this, QStringLiteral("sellerTopupTitle"));

  // The minimum width below follows the window that the dialog opens over: a 600 wide window gives
  // 504, a 300 wide one stops at 232 and a 1200 wide one at 520. Without a context no minimum is
  // set.
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  // 520 wide where the window leaves room for it.
  if (const QWidget* window = context ? context->window() : nullptr) scroll->setMinimumWidth(std::clamp(window->width() - 96, 232, 520));
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  column->addWidget(new QLabel(text("Method", "الطريقة"), content));
  m_method = new QComboBox(content);
  m_method->setObjectName(QStringLiteral("sellerTopupMethod"));
  // The item data is the code that method() returns and applyMethod compares, so the visible names
  // can be translated freely while the codes must stay as they are.
  m_method->addItem(text("InstaPay", "إنستا باي"), QStringLiteral("insta"));
  m_method->addItem(text("Wallet", "محفظة"), QStringLiteral("wallet"));
  m_method->addItem(text("Card", "بطاقة"), QStringLiteral("card"));
  column->addWidget(m_method);

  auto* details = new QFrame(content);
  details->setObjectName(QStringLiteral("sellerTopupTransferDetails"));
  setRole(details, KivoRole::tintedBox, std::nullopt, KivoShape{.radius = 12});
  auto* detailsColumn = new QVBoxLayout(details);
  detailsColumn->setContentsMargins(12, 10, 12, 10);
  auto* caption = new QLabel(text("Transfer details", "بيانات التحويل"), details);
  setRole(caption, KivoRole::mutedText);
  detailsColumn->addWidget(caption);
  m_detailsLine = new QLabel(details);
  m_detailsLine->setObjectName(QStringLiteral("sellerTopupTransferLine"));
  m_detailsLine->setWordWrap(true);
  // Lets the seller select and copy the address or number into a payment app.
  m_detailsLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setRole(m_detailsLine, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  detailsColumn->addWidget(m_detailsLine);
  m_details = details;
  column->addWidget(details);

  column->addWidget(new QLabel(text("Amount (EGP)", "المبلغ (جنيه)"), content));
  m_amount = new QLineEdit(content);
  m_amount->setObjectName(QStringLiteral("sellerTopupAmount"));
  m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Filters what can be typed; pay() still parses the text, since a filtered field can be empty or
  // hold an incomplete number.
  installKivoInputFilter(m_amount, topupAmountInput);
  column->addWidget(m_amount);
  m_amountError = new QLabel(content);
  m_amountError->setObjectName(QStringLiteral("sellerTopupAmountError"));
  setRole(m_amountError, KivoRole::errorText);
  m_amountError->hide();
  column->addWidget(m_amountError);

  // The label and field share one box so that applyMethod can fade them together.
  m_referenceBox = new QWidget(content);
  auto* referenceColumn = new QVBoxLayout(m_referenceBox);
  referenceColumn->setContentsMargins(0, 0, 0, 0);
  referenceColumn->addWidget(new QLabel(text("Reference", "المرجع"), m_referenceBox));
  m_reference = new QLineEdit(m_referenceBox);
  m_reference->setObjectName(QStringLiteral("sellerTopupReference"));
  referenceColumn->addWidget(m_reference);
  column->addWidget(m_referenceBox);

  column->addWidget(new QLabel(text("Transfer receipt (image)", "صورة التحويل (إجباري)"), content));
  m_choose = new QPushButton(iconFor(QStringLiteral("upload"), 18, KivoColor::primary()), text("Choose image", "اختيار صورة"), content);
  m_choose->setObjectName(QStringLiteral("sellerTopupChooseImage"));
  // Push buttons in a QDialog are auto-default, so Enter in the amount field could press one of
  // them. Each button made here turns that off.
  m_choose->setAutoDefault(false);
  setRole(m_choose, KivoRole::outlinedButton);
  column->addWidget(m_choose, 0, Qt::AlignLeading);
  m_receiptName = new ClampedTextLabel(QString(), 1, content);
  m_receiptName->setObjectName(QStringLiteral("sellerTopupReceiptName"));
  m_receiptName->hide();
  column->addWidget(m_receiptName);

  column->addWidget(new QLabel(text("Note", "ملاحظة"), content));
  m_note = new QPlainTextEdit(content);
  m_note->setObjectName(QStringLiteral("sellerTopupNote"));
  // Tab leaves the note for the next field instead of typing a tab character.
  m_note->setTabChangesFocus(true);
  const int line = m_note->fontMetrics().lineSpacing();
  // Room for two lines of text plus 20 for the frame and margins: a line spacing of 17 gives 54.
  m_note->setFixedHeight(line * 2 + 20);
  column->addWidget(m_note);
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"), this);
  cancel->setObjectName(QStringLiteral("sellerTopupCancel"));
  cancel->setAutoDefault(false);
  setRole(cancel, KivoRole::textButton);
  auto* payButton = new QPushButton(text("Pay", "ادفع"), this);
  payButton->setObjectName(QStringLiteral("sellerTopupPay"));
  payButton->setAutoDefault(false);
  buttons->addWidget(cancel);
  buttons->addWidget(payButton);
  outer->addLayout(buttons);

  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(payButton, &QPushButton::clicked, this, &SellerTopupDialog::pay);
  // Connected after the items are in, because adding the first one moves the current index from -1
  // to 0 and would emit this signal. The call to applyMethod(false) below sets the first state
  // without a fade.
  connect(m_method, &QComboBox::currentIndexChanged, this, [this] { applyMethod(true); });
  connect(m_choose, &QPushButton::clicked, this, [this] { runDetached(chooseReceipt()); });
  applyMethod(false);
  m_amount->setFocus();
}

QString SellerTopupDialog::text(const char* english, const char* arabic) const {
  // The language was read once in the constructor, so an open dialog does not mix two languages if
  // the setting changes.
  return m_arabic ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

QString SellerTopupDialog::method() const {
  const QString code = m_method->currentData().toString().trimmed();
  // With no current item the data is an empty string, and the first method stands in for it.
  return code.isEmpty() ? QStringLiteral("insta") : code;
}

// Tests isHidden and not isVisible, so a message that is set is also reported while the dialog
// itself is not on screen.
QString SellerTopupDialog::amountError() const { return m_amountError->isHidden() ? QString() : m_amountError->text(); }

void SellerTopupDialog::fade(QWidget* widget, bool visible, bool animate) {
  // A widget that is fading out still counts as visible, so its visibility alone cannot tell
  // whether it is settled. The kivoFading property marks a running fade and lets a new request
  // through.
  if (widget->isVisibleTo(this) == visible && !widget->property("kivoFading").toBool()) return;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
  if (!effect) {
    effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  if (!animate) {
    effect->setOpacity(1.0);
    widget->setVisible(visible);
    return;
  }
  // The widget has to be shown before a fade in, or there would be nothing to see; for a fade out
  // it stays shown until the animation has finished.
  if (visible) widget->show();
  auto* animation = new QPropertyAnimation(effect, "opacity", widget);
  animation->setDuration(kTopupFadeMs);
  // A fade in from full opacity starts at 0, and one that interrupts a fade out goes on from the
  // current value, say 0.4, without a jump. A fade out starts from whatever opacity the widget
  // has.
  animation->setStartValue(effect->opacity() < 1.0 || !visible ? effect->opacity() : 0.0);
  animation->setEndValue(visible ? 1.0 : 0.0);
  widget->setProperty("kivoFading", true);
  QPointer<QWidget> target(widget);
  connect(animation, &QPropertyAnimation::finished, widget, [target, visible, this] {
    if (!target) return;
    target->setProperty("kivoFading", false);
    target->setVisible(visible);
    // The room that the widget takes changes only with its visibility, so the dialog is fitted
    // again at the end of the fade.
    fitContent();
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SellerTopupDialog::applyMethod(bool animate) {
  const QString code = method();
  // Both transfer methods need the details and the reference. For a card the line keeps its former
  // text, so the panel does not change its words while it fades out.
  const bool transfer = code != QLatin1String("card");
  if (code == QLatin1String("wallet")) {
    m_detailsLine->setText(text("Wallet", "محفظة") + QStringLiteral(": ") + m_instructions.walletNumber);
  } else if (code == QLatin1String("insta")) {
    m_detailsLine->setText(QStringLiteral("InstaPay: ") + m_instructions.instapayAddress);
  }
  fade(m_details, transfer, animate);
  fade(m_referenceBox, transfer, animate);
  // The constructor also comes through here, before the dialog is on screen, and then there is
  // nothing to fit yet.
  if (isVisible()) fitContent();
}

QCoro::Task<void> SellerTopupDialog::chooseReceipt() {
  // A second press while the picker is open is ignored.
  if (m_picking) co_return;
  m_picking = true;
  QPointer<SellerTopupDialog> guard(this);
  ImagePickOptions pickOptions;
  pickOptions.quality = 85;
  const std::optional<PickedImage> picked = co_await pickImageOrNone(this, pickOptions);
  // The dialog may have been closed while the picker was open, so no member may be touched before
  // this test.
  if (!guard) co_return;
  // Cleared before the early returns below, so that a cancelled pick or an unreadable file leaves
  // the button usable and the earlier receipt in place.
  m_picking = false;
  if (!picked) co_return;
  QFile file(picked->path);
  if (!file.open(QIODevice::ReadOnly)) co_return;
  TopupReceiptFile receipt;
  receipt.data = file.readAll();
  receipt.fileName = picked->name.trimmed().isEmpty() ? QStringLiteral("receipt.jpg") : picked->name;
  receipt.contentType = topupContentType(receipt.fileName).toLatin1();
  m_receiptName->setText(receipt.fileName);
  m_receiptName->show();
  // Assigned last and as a whole, so m_receipt holds either the earlier file or the complete new
  // one.
  m_receipt = std::move(receipt);
  fitContent();
}

void SellerTopupDialog::pay() {
  const std::optional<double> checked = parseTopupAmount(m_amount->text());
  // The amount is checked before the receipt, so with both missing the seller sees the message
  // under the field first. Nothing is stored in m_result until all checks have passed.
  if (!checked) {
    m_amountError->setText(text("Invalid amount.", "مبلغ غير صحيح."));
    m_amountError->show();
    fitContent();
    return;
  }
  m_amountError->hide();
  // The receipt is demanded for every method, the card included.
  if (!m_receipt) {
    showPlainSnackBar(this, text("Receipt image is required for InstaPay.", "يرجى إرفاق صورة التحويل عند الشحن بإنستا باي."),
                      std::chrono::seconds(3), *m_time);
    return;
  }
  const std::optional<double> amount = parseTopupAmount(m_amount->text());
  if (!amount || !(*amount > 0)) {
    showPlainSnackBar(this, text("Invalid amount.", "مبلغ غير صحيح."), std::chrono::seconds(3), *m_time);
    return;
  }
  TopupOptions options;
  options.method = method();
  options.amount = *amount;
  // Taken whatever the method: a reference typed before switching to the card still goes.
  options.reference = topupTrimmedOrNone(m_reference->text());
  options.note = topupTrimmedOrNone(m_note->toPlainText());
  options.receipt = m_receipt;
  // Must be set before accept(), since promptTopupOptions reads the result once the dialog has
  // closed.
  m_result = std::move(options);
  accept();
}

QCoro::Task<std::optional<TopupOptions>> promptTopupOptions(QWidget* context, TopupPaymentInstructions instructions,
                                                            TimeSource& time) {
  QPointer<SellerTopupDialog> dialog = new SellerTopupDialog(context, std::move(instructions), time);
  const int result = co_await openKivoDialog(dialog);
  // Closing the dialog ends in a code other than Accepted. The pointer is tested as well, because
  // the dialog can be destroyed during the wait.
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  // This is the dialog's own result(), which returns the options and hides the integer one of
  // QDialog; the options are copied out.
  co_return dialog->result();
}

}  // namespace kivo::seller
