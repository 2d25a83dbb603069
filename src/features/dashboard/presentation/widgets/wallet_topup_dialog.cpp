/*
 * Shows the wallet top-up form and hands the filled-in choice to the code that awaits it. The
 * constructor builds the form, and the method's code then decides whether the transfer details and
 * the reference field show. The receipt is picked in a detached coroutine that stores it in
 * m_receipt. pay() checks the amount, then the receipt, and stores the choice in m_result before
 * it accepts the dialog. promptWalletTopup() waits for the dialog to close and gives the choice,
 * or nothing when it was not accepted.
 */
#include "features/dashboard/presentation/widgets/wallet_topup_dialog.h"

#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace {

constexpr int kTopupFadeMs = 180;

// Goes by the last suffix of the name in any case, not by the bytes: "Scan.PNG" gives image/png,
// and a name with no suffix or another one gives the general binary type.
QByteArray topupContentType(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("png")) return "image/png";
  if (suffix == QLatin1String("webp")) return "image/webp";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "image/jpeg";
  return "application/octet-stream";
}

// Turns a field left empty or holding only spaces into no value, so the choice never carries an
// empty reference or note.
std::optional<QString> topupTrimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

// Drops characters that cannot belong to an amount and leaves the rest in order: "12a.5" becomes
// "12.5". Western, Arabic-Indic and Persian digits pass, as do the Arabic thousands and decimal
// separators. It does not check the number's form, so "1.2.3" passes here and is left to
// readAmount in pay().
QString topupAmountInput(const QString& text) {
  QString kept;
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    const bool allowed = (code >= u'0' && code <= u'9') || (code >= u'\u0660' && code <= u'\u0669') ||
                         (code >= u'\u06F0' && code <= u'\u06F9') || code == u'.' || code == u',' || code == u'\u066C' ||
                         code == u'\u066B' || code == u' ';
    if (allowed) kept += c;
    // The limit counts kept characters, so dropped ones do not use it up. The size grows by at
    // most one per step and cannot jump past 18.
    if (kept.size() == 18) break;
  }
  return kept;
}

// The language is read from the context once, so the texts built here and those set later by
// applyMethod() and pay() agree. Only the address of the time source is kept; it must outlive the
// dialog.
WalletTopupDialog::WalletTopupDialog(QWidget* context, TopupTransferDetails details, WalletTopupDialogOptions options,
                                     TimeSource& time)
    : KivoDialog(context),
      m_details(std::move(details)),
      m_options(std::move(options)),
      m_time(&time),
      m_arabic(prefersArabic(context)) {
  setObjectName(name("Dialog"));
  setWindowTitle(text("Top up wallet", "شحن المحفظة"));
  // The upper limit adds the padding on both sides, so the form itself can still be 520 wide.
  setCardWidth(280, 520 + KivoDialog::options().padding * 2);
  auto* outer = new QVBoxLayout(this);
  addKivoDialogHeading(outer, windowTitle(), this, name("Title"));

  // With a context, the area's least width is its window's width less 96, held within 232 to 520:
  // a window of 500 gives 404, one of 300 gives 232, and from 616 on it is 520.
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
  // The code stored with each item drives the logic and goes into the choice; the visible text is
  // translated and must not be compared. The first item added becomes the current one, so the form
  // opens on "insta".
  m_method = new QComboBox(content);
  m_method->setObjectName(name("Method"));
  m_method->addItem(text("InstaPay", "إنستا باي"), QStringLiteral("insta"));
  m_method->addItem(text("Wallet", "محفظة"), QStringLiteral("wallet"));
  m_method->addItem(text("Card", "بطاقة"), QStringLiteral("card"));
  column->addWidget(m_method);

  auto* box = new QFrame(content);
  box->setObjectName(name("TransferDetails"));
  setRole(box, KivoRole::tintedBox, std::nullopt, KivoShape{.radius = 12});
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(12, 10, 12, 10);
  auto* caption = new QLabel(text("Transfer details", "بيانات التحويل"), box);
  setRole(caption, KivoRole::mutedText);
  boxColumn->addWidget(caption);
  m_detailsLine = new QLabel(box);
  m_detailsLine->setObjectName(name("TransferLine"));
  m_detailsLine->setWordWrap(true);
  m_detailsLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_detailsLine->setAlignment(readingStart(context));
  setRole(m_detailsLine, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  boxColumn->addWidget(m_detailsLine);
  m_detailsBox = box;
  column->addWidget(box);

  column->addWidget(new QLabel(text("Amount (EGP)", "المبلغ (جنيه)"), content));
  m_amount = new QLineEdit(content);
  m_amount->setObjectName(name("Amount"));
  m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  installKivoInputFilter(m_amount, topupAmountInput);
  column->addWidget(m_amount);
  m_amountError = new QLabel(content);
  m_amountError->setObjectName(name("AmountError"));
  setRole(m_amountError, KivoRole::errorText);
  m_amountError->hide();
  column->addWidget(m_amountError);

  // The caption and its field share one widget so that fade() can show or hide them together.
  m_referenceBox = new QWidget(content);
  auto* referenceColumn = new QVBoxLayout(m_referenceBox);
  referenceColumn->setContentsMargins(0, 0, 0, 0);
  referenceColumn->addWidget(new QLabel(text("Reference", "المرجع"), m_referenceBox));
  m_reference = new QLineEdit(m_referenceBox);
  m_reference->setObjectName(name("Reference"));
  referenceColumn->addWidget(m_reference);
  column->addWidget(m_referenceBox);

  column->addWidget(new QLabel(text("Transfer receipt (image)", "صورة التحويل (إجباري)"), content));
  m_choose = new QPushButton(iconFor(QStringLiteral("upload"), 18, KivoColor::primary()), text("Choose image", "اختيار صورة"), content);
  m_choose->setObjectName(name("ChooseImage"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
  // then press one. All three buttons here turn that off.
  m_choose->setAutoDefault(false);
  setRole(m_choose, KivoRole::outlinedButton);
  // The picked file's name stands beside the button, on one line, cut when long.
  auto* receiptRow = new QHBoxLayout;
  receiptRow->setSpacing(10);
  receiptRow->addWidget(m_choose, 0, Qt::AlignLeading);
  m_receiptName = new ClampedTextLabel(QString(), 1, content);
  m_receiptName->setObjectName(name("ReceiptName"));
  // With the Ignored policy a long file name cannot widen the form; the label just takes the width
  // the button leaves.
  m_receiptName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_receiptName->hide();
  receiptRow->addWidget(m_receiptName, 1, Qt::AlignVCenter);
  column->addLayout(receiptRow);

  column->addWidget(new QLabel(text("Note", "ملاحظة"), content));
  m_note = new QPlainTextEdit(content);
  m_note->setObjectName(name("Note"));
  m_note->setTabChangesFocus(true);
  const int line = m_note->fontMetrics().lineSpacing();
  // Room for two lines plus 20 px for the frame and margins: a line spacing of 17 gives 54.
  m_note->setFixedHeight(line * 2 + 20);
  column->addWidget(m_note);
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(text("Cancel", "إلغاء"), this);
  cancel->setObjectName(name("Cancel"));
  cancel->setAutoDefault(false);
  setRole(cancel, KivoRole::textButton);
  auto* payButton = new QPushButton(text("Pay", "ادفع"), this);
  payButton->setObjectName(name("Pay"));
  payButton->setAutoDefault(false);
  buttons->addWidget(cancel);
  buttons->addWidget(payButton);
  outer->addLayout(buttons);

  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(payButton, &QPushButton::clicked, this, &WalletTopupDialog::pay);
  // Connected after the items are added, so filling the box does not run it. With the option set,
  // leaving "insta" drops the receipt, and pay() will ask for one again.
  connect(m_method, &QComboBox::currentIndexChanged, this, [this] {
    if (m_options.receiptOnlyKeptForInstapay && method() != QLatin1String("insta") && m_receipt) {
      m_receipt.reset();
      m_receiptName->clear();
      m_receiptName->hide();
    }
    applyMethod(true);
  });
  connect(m_choose, &QPushButton::clicked, this, [this] { runDetached(chooseReceipt()); });
  // The first pass fills the details line for the opening method, with no animation.
  applyMethod(false);
  m_amount->setFocus();
}

QString WalletTopupDialog::text(const char* english, const char* arabic) const {
  return m_arabic ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

QString WalletTopupDialog::name(const char* part) const { return m_options.namePrefix + QLatin1String(part); }

QString WalletTopupDialog::method() const {
  const QString code = m_method->currentData().toString().trimmed();
  return code.isEmpty() ? QStringLiteral("insta") : code;
}

// isHidden() tells whether the label itself was hidden, so the answer holds even while the dialog
// is not on screen, where isVisible() would be false for any label.
QString WalletTopupDialog::amountError() const { return m_amountError->isHidden() ? QString() : m_amountError->text(); }

void WalletTopupDialog::fade(QWidget* widget, bool visible, bool animate) {
  // A widget fading out still counts as visible, so the state alone cannot show that there is
  // nothing to do. The property lets a switch back to a transfer method in mid-fade go on and
  // reverse it.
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
  // Showing comes before the fade in, while hiding waits for the end of the fade out; hidden at
  // once, the widget would have nothing left to fade.
  if (visible) widget->show();
  auto* animation = new QPropertyAnimation(effect, "opacity", widget);
  animation->setDuration(kTopupFadeMs);
  // A fade starts from the opacity the widget has now, so one reversed at 0.4 runs from 0.4 to 1.
  // Only a fade in that finds full opacity starts from 0.
  animation->setStartValue(effect->opacity() < 1.0 || !visible ? effect->opacity() : 0.0);
  animation->setEndValue(visible ? 1.0 : 0.0);
  widget->setProperty("kivoFading", true);
  QPointer<QWidget> target(widget);
  connect(animation, &QPropertyAnimation::finished, widget, [target, visible, this] {
    if (!target) return;
    target->setProperty("kivoFading", false);
    target->setVisible(visible);
    // The layout gets the room back only once the widget is hidden, so the dialog is fitted again
    // here.
    fitContent();
  });
  // Starting this stops an animation still running on the same opacity. One stopped before its end
  // does not emit finished, so an overtaken fade out cannot hide the widget afterwards.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WalletTopupDialog::applyMethod(bool animate) {
  const QString code = method();
  const bool transfer = code != QLatin1String("card");
  // The card has no branch: the line keeps its last text while the box fades out.
  if (code == QLatin1String("wallet")) {
    m_detailsLine->setText(text("Wallet", "محفظة") + QStringLiteral(": ") + dataRun(m_details.walletNumber));
  } else if (code == QLatin1String("insta")) {
    m_detailsLine->setText(QStringLiteral("InstaPay: ") + dataRun(m_details.instapayAddress));
  }
  fade(m_detailsBox, transfer, animate);
  fade(m_referenceBox, transfer, animate);
  // The constructor's call comes before the dialog is shown, so it skips the fitting.
  if (isVisible()) fitContent();
}

QCoro::Task<void> WalletTopupDialog::chooseReceipt() {
  // One picker at a time: further clicks do nothing until the first pick returns.
  if (m_picking) co_return;
  m_picking = true;
  QPointer<WalletTopupDialog> guard(this);
  ImagePickOptions pickOptions;
  pickOptions.quality = 85;
  const std::optional<PickedImage> picked = co_await pickImageOrNone(this, pickOptions);
  // The dialog may be destroyed while the picker is open, so this test has to come before any
  // member is touched.
  if (!guard) co_return;
  m_picking = false;
  // A cancelled pick, like a picture that cannot be read below, leaves an earlier receipt in
  // place.
  if (!picked) co_return;
  std::optional<QByteArray> bytes = readPickedPicture(this, picked->path);
  if (!bytes) co_return;
  TopupReceiptFile receipt;
  receipt.data = std::move(*bytes);
  // The content type is taken from this name, so the fallback has to be set first; a blank name
  // then gives image/jpeg when typedReceipt is on.
  receipt.fileName = picked->name.trimmed().isEmpty() ? QStringLiteral("receipt.jpg") : picked->name;
  if (m_options.typedReceipt) receipt.contentType = topupContentType(receipt.fileName);
  m_receiptName->setText(receipt.fileName);
  m_receiptName->show();
  // Moved last, since the label above still reads the file name from it.
  m_receipt = std::move(receipt);
  fitContent();
}

void WalletTopupDialog::pay() {
  const std::optional<double> amount = m_options.readAmount ? m_options.readAmount(m_amount->text()) : std::nullopt;
  // Written as a negated "greater than" so that NaN is refused along with zero and negative
  // amounts. With no readAmount set there is no amount, and the form reports it as invalid.
  if (!amount || !(*amount > 0)) {
    m_amountError->setText(text("Invalid amount.", "مبلغ غير صحيح."));
    m_amountError->show();
    fitContent();
    return;
  }
  m_amountError->hide();
  if (!m_receipt) {
    showPlainSnackBar(this, text("Receipt image is required for InstaPay.", "يرجى إرفاق صورة التحويل عند الشحن بإنستا باي."),
                      std::chrono::seconds(3), *m_time);
    return;
  }
  WalletTopupChoice choice;
  choice.method = method();
  choice.amount = *amount;
  // Taken whatever the method: a reference typed before switching to the card still goes.
  choice.reference = topupTrimmedOrNone(m_reference->text());
  choice.note = topupTrimmedOrNone(m_note->toPlainText());
  choice.receipt = m_receipt;
  // Stored before accept(), which ends the wait in promptWalletTopup(), where the result is read.
  m_result = std::move(choice);
  accept();
}

QCoro::Task<std::optional<WalletTopupChoice>> promptWalletTopup(WalletTopupDialog* opened) {
  QPointer<WalletTopupDialog> dialog(opened);
  const int result = co_await openKivoDialog(dialog);
  // The dialog can be gone by the time the wait ends, so the pointer is tested before its result
  // is read.
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  co_return dialog->result();
}

}  // namespace kivo
