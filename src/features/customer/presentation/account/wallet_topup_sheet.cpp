/*
 * Collects a wallet top-up request in a form and sends it. The constructor builds the controls
 * once; applyTexts() then sets wording and fixed looks, while applyState() redraws whatever
 * depends on the method, receipt, error and sending flag, so a change to one of those must be
 * followed by applyState(). open() hands the form to a bottom sheet, pickReceipt() stores the
 * image that submit() requires, and submit() locks the form, awaits the service and reports the
 * outcome. Both coroutines can resume after the form is gone, so they go through guarded pointers
 * once they have waited.
 */
#include "features/customer/presentation/account/wallet_topup_sheet.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_app_error.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/image_picker.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/customer/presentation/account/customer_wallet_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace std::chrono_literals;

namespace {

const QColor kTopupAmber(0xF5, 0x9E, 0x0B);
const QColor kTopupGreen(0x16, 0xA3, 0x4A);

// Returns a label without a parent; the layout it is added to gives it one and with it an owner.
QLabel* topupFieldLabel(const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

}  // namespace

// A failed parse becomes 0.0, which lies below kMinimumAmount, so submit() needs one comparison
// for both bad and too small input: " 50 " gives 50 and passes, "abc" gives 0 and is refused.
double topupAmountFromText(const QString& text) { return json::parseDecimalNumber(text.trimmed()).value_or(0.0); }

WalletTopupSheet::WalletTopupSheet(CustomerWalletScreen* page, KivoHttpClient* http, WalletCollectionSettings settings,
                                   TimeSource* time, QWidget* parent)
    : QWidget(parent), m_page(page), m_http(http), m_settings(std::move(settings)), m_time(time) {
  setObjectName(QStringLiteral("walletTopupSheet"));
  // The test is on the value as received: an account of blanks still selects the instant transfer.
  m_method = m_settings.instapayAccount.isEmpty() ? QStringLiteral("wallet") : QStringLiteral("insta");
  // Locale and direction are set explicitly because open() later detaches the form from the page.
  // Inherited values would be lost at that point, while explicit ones stay with the widget.
  // setLocale() also sends a LocaleChange right here, before any control exists, which is why
  // changeEvent() tests m_send.
  if (page) {
    setLocale(page->locale());
    setLayoutDirection(page->layoutDirection());
  }

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  auto* headerIcon = new QLabel;
  headerIcon->setObjectName(QStringLiteral("topupHeaderIcon"));
  header->addWidget(headerIcon);
  m_title = topupFieldLabel(QStringLiteral("topupTitle"));
  QFont titleFont = m_title->font();
  titleFont.setWeight(QFont::Bold);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  m_title->setFont(titleFont);
  header->addWidget(m_title, 1);
  m_close = new QToolButton;
  m_close->setObjectName(QStringLiteral("topupClose"));
  m_close->setCursor(Qt::PointingHandCursor);
  m_close->setAutoRaise(true);
  connect(m_close, &QToolButton::clicked, this, [this] {
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->reject();
  });
  header->addWidget(m_close);
  column->addLayout(header);

  m_instructions = new QLabel;
  m_instructions->setObjectName(QStringLiteral("topupInstructions"));
  m_instructions->setWordWrap(true);
  column->addWidget(m_instructions);

  auto* methods = new QHBoxLayout;
  methods->setSpacing(0);
  m_methods = new QButtonGroup(this);
  // The group keeps one segment checked at a time, but the choice itself lives in m_method; a
  // click goes through setMethod(), and applyState() brings the segments in line with it.
  m_methods->setExclusive(true);
  m_insta = new QPushButton;
  m_insta->setObjectName(QStringLiteral("topupMethodInsta"));
  m_wallet = new QPushButton;
  m_wallet->setObjectName(QStringLiteral("topupMethodWallet"));
  for (QPushButton* segment : {m_insta, m_wallet}) {
    segment->setCheckable(true);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setMinimumHeight(40);
    m_methods->addButton(segment);
    methods->addWidget(segment, 1);
  }
  connect(m_insta, &QPushButton::clicked, this, [this] { setMethod(QStringLiteral("insta")); });
  connect(m_wallet, &QPushButton::clicked, this, [this] { setMethod(QStringLiteral("wallet")); });
  column->addLayout(methods);

  m_accountBox = new QFrame;
  m_accountBox->setObjectName(QStringLiteral("topupAccountBox"));
  auto* account = new QHBoxLayout(m_accountBox);
  account->setContentsMargins(14, 10, 8, 10);
  auto* accountTexts = new QVBoxLayout;
  m_accountLabel = topupFieldLabel(QStringLiteral("topupAccountLabel"));
  accountTexts->addWidget(m_accountLabel);
  m_accountValue = new QLabel;
  m_accountValue->setObjectName(QStringLiteral("topupAccountValue"));
  m_accountValue->setTextFormat(Qt::PlainText);
  m_accountValue->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont valueFont = m_accountValue->font();
  valueFont.setWeight(QFont::Bold);
  valueFont.setPointSizeF(valueFont.pointSizeF() * 1.15);
  m_accountValue->setFont(valueFont);
  accountTexts->addWidget(m_accountValue);
  account->addLayout(accountTexts, 1);
  m_copy = new QToolButton;
  m_copy->setObjectName(QStringLiteral("topupCopy"));
  m_copy->setCursor(Qt::PointingHandCursor);
  m_copy->setAutoRaise(true);
  // Value and label are read at the click, so the button copies the account of the method chosen
  // by then and not the one chosen at construction.
  connect(m_copy, &QToolButton::clicked, this, [this] { copyText(accountValue(), accountLabel()); });
  account->addWidget(m_copy);
  column->addWidget(m_accountBox);

  m_amountLabel = topupFieldLabel(QStringLiteral("topupAmountLabel"));
  column->addWidget(m_amountLabel);
  // The starting amount is above the minimum of 10, so an untouched field passes the amount check
  // in submit().
  m_amount = new QLineEdit(QStringLiteral("100"));
  m_amount->setObjectName(QStringLiteral("topupAmount"));
  m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  m_amount->setMinimumHeight(40);
  column->addWidget(m_amount);
  m_referenceLabel = topupFieldLabel(QStringLiteral("topupReferenceLabel"));
  column->addWidget(m_referenceLabel);
  m_reference = new QLineEdit;
  m_reference->setObjectName(QStringLiteral("topupReference"));
  m_reference->setMinimumHeight(40);
  column->addWidget(m_reference);
  m_noteLabel = topupFieldLabel(QStringLiteral("topupNoteLabel"));
  column->addWidget(m_noteLabel);
  m_note = new QPlainTextEdit;
  m_note->setObjectName(QStringLiteral("topupNote"));
  m_note->setTabChangesFocus(true);
  // Room for two lines of text plus 30 px for frame and margins: a line spacing of 18 px gives 18
  // * 2 + 30 = 66 px. Longer notes scroll inside the field.
  m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 2 + 30);
  column->addWidget(m_note);

  m_receiptButton = new QPushButton;
  m_receiptButton->setObjectName(QStringLiteral("topupReceipt"));
  setRole(m_receiptButton, KivoRole::outlinedButton);
  m_receiptButton->setCursor(Qt::PointingHandCursor);
  m_receiptButton->setMinimumHeight(44);
  connect(m_receiptButton, &QPushButton::clicked, this, [this] { runDetached(pickReceipt()); });
  column->addWidget(m_receiptButton);

  m_errorLabel = new QLabel;
  m_errorLabel->setObjectName(QStringLiteral("topupError"));
  m_errorLabel->setWordWrap(true);
  m_errorLabel->setTextFormat(Qt::PlainText);
  column->addWidget(m_errorLabel);

  m_send = new QPushButton;
  m_send->setObjectName(QStringLiteral("topupSend"));
  m_send->setCursor(Qt::PointingHandCursor);
  m_send->setMinimumHeight(46);
  // A layout inside the button lets the spinner lie over it at the reading start while the button
  // goes on drawing its own text. The trailing stretch keeps the spinner at that edge.
  auto* sendRow = new QHBoxLayout(m_send);
  sendRow->setContentsMargins(14, 0, 14, 0);
  m_spinner = new KivoSpinner(18, 2, QColor(Qt::white));
  m_spinner->setObjectName(QStringLiteral("topupSpinner"));
  m_spinner->hide();
  sendRow->addWidget(m_spinner, 0, Qt::AlignLeading | Qt::AlignVCenter);
  sendRow->addStretch(1);
  connect(m_send, &QPushButton::clicked, this, [this] { runDetached(submit()); });
  column->addWidget(m_send);
  column->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("topupScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  scroll->setWidget(body);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  // Both calls are needed before the first show: applyTexts() leaves the account label, the
  // receipt button and the send icon to applyState().
  applyTexts();
  applyState();
}

QCoro::Task<void> WalletTopupSheet::open(CustomerWalletScreen* page, KivoHttpClient* http, WalletCollectionSettings settings,
                                         TimeSource* time) {
  if (!page) co_return;
  // Built inside the page so that it takes the page's theme and language, then handed to the sheet.
  auto* sheet = new WalletTopupSheet(page, http, std::move(settings), time, page);
  // Detaching clears the page as parent, so the form is a free widget when present() receives it.
  // The constructor has already copied locale and direction, so the detour through the page costs
  // neither.
  sheet->setParent(nullptr);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.95;
  co_await KivoBottomSheet::present(page, sheet, options);
}

QSize WalletTopupSheet::sizeHint() const {
  // The scroll area is found by its object name, so renaming it there without changing it here
  // drops back to the default hint. The hint is that of the form inside, 4 px taller: a form of
  // 600 px asks for 604.
  const auto* scroll = findChild<QScrollArea*>(QStringLiteral("topupScroll"));
  return scroll && scroll->widget() ? scroll->widget()->sizeHint() + QSize(0, 4) : QWidget::sizeHint();
}

QString WalletTopupSheet::text(const char* english, const char* arabic) const {
  // The literals hold Arabic as UTF-8 bytes, hence fromUtf8() for both; a Latin-1 conversion would
  // garble them.
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QString WalletTopupSheet::accountValue() const {
  // Any method other than "insta" counts as the e-wallet, here as in accountLabel() and
  // applyState().
  return m_method == QLatin1String("insta") ? m_settings.instapayAccount : m_settings.walletNumber;
}

QString WalletTopupSheet::accountLabel() const {
  return m_method == QLatin1String("insta") ? text("InstaPay Account", "حساب إنستاباي للتحويل")
                                            : text("E-Wallet Number", "رقم المحفظة الإلكترونية");
}

QString WalletTopupSheet::errorText() const { return m_error; }

// Ignored while a request is running, so the form keeps showing the method that was sent. The
// string is stored unchecked and submit() passes it on as it is, so callers should give "insta" or
// "wallet".
void WalletTopupSheet::setMethod(const QString& method) {
  if (m_sending) return;
  m_method = method;
  applyState();
}

void WalletTopupSheet::setError(const QString& error) {
  m_error = error;
  applyState();
}

void WalletTopupSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // m_send is among the last controls created, so once it is set the others that the two calls
  // touch are there too. Both calls are needed on a language change, since each sets a part of the
  // wording.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && m_send) {
    applyTexts();
    applyState();
  }
}

void WalletTopupSheet::applyTexts() {
  const KivoTheme theme = themeFor(this);
  // The header icon has no member of its own and is found by object name; if the names differ, it
  // is silently left without a picture.
  if (auto* icon = findChild<QLabel*>(QStringLiteral("topupHeaderIcon"))) {
    icon->setPixmap(iconFor(QStringLiteral("add_card"), 26, KivoColor::primary()).pixmap(26, 26));
  }
  m_title->setText(text("Request Wallet Top-up", "طلب شحن رصيد المحفظة"));
  m_close->setIcon(iconFor(QStringLiteral("close"), 22, KivoColor::onSurface()));
  m_close->setToolTip(text("Close", "إغلاق"));
  m_instructions->setText(text("Transfer the amount to one of the accounts below and attach the receipt screenshot. Our "
                               "team will credit your wallet promptly.",
                               "حوّل المبلغ لأحد الحسابات التالية ثم ارفع صورة إيصال التحويل، وسيتم إضافة الرصيد فوراً بعد "
                               "مراجعة خدمة العملاء."));
  setRole(m_instructions, KivoRole::tintedText, KivoColor::fixed(QColor(0x6B, 0x72, 0x80)));
  m_insta->setText(text("InstaPay", "إنستاباي"));
  m_insta->setIcon(iconFor(QStringLiteral("account_balance"), 18, KivoColor::primary()));
  m_wallet->setText(text("E-Wallet", "محفظة إلكترونية"));
  m_wallet->setIcon(iconFor(QStringLiteral("phone_android"), 18, KivoColor::primary()));
  setLook(m_accountBox, {.role = KivoRole::tintedBox,
                         .tint = KivoColor::fixed(kTopupAmber).at(0.12),
                         .side = KivoColor::fixed(kTopupAmber).at(0.5),
                         .shape = {.radius = 14}});
  m_copy->setIcon(iconFor(QStringLiteral("content_copy"), 20, kTopupAmber.darker(140)));
  m_copy->setToolTip(text("Copy", "نسخ"));
  m_amountLabel->setText(text("Amount (EGP)", "المبلغ المطلوب شحنه (ج.م)"));
  m_amount->setAccessibleName(m_amountLabel->text());
  m_referenceLabel->setText(text("Transfer Reference (optional)", "رقم المرجع / العملية (اختياري)"));
  m_reference->setAccessibleName(m_referenceLabel->text());
  m_noteLabel->setText(text("Notes (optional)", "ملاحظات (اختياري)"));
  m_note->setAccessibleName(m_noteLabel->text());
  QFont errorFont = m_errorLabel->font();
  errorFont.setBold(true);
  m_errorLabel->setFont(errorFont);
  setRole(m_errorLabel, KivoRole::errorText);
  m_send->setText(text("Submit Top-up Request", "إرسال طلب الشحن"));
}

void WalletTopupSheet::applyState() {
  const KivoTheme theme = themeFor(this);
  const bool insta = m_method == QLatin1String("insta");
  // An exclusive group refuses to uncheck its checked button, so when moving from InstaPay to the
  // e-wallet the first call changes nothing and the second unchecks the other segment. The loop
  // below must therefore read isChecked() after both calls.
  m_insta->setChecked(insta);
  m_wallet->setChecked(!insta);
  for (QPushButton* segment : {m_insta, m_wallet}) {
    const bool chosen = segment->isChecked();
    setLook(segment, {.role = KivoRole::tintedBox,
                      .tint = chosen ? KivoColor::primary().at(0.16) : KivoColor::fixed(Qt::transparent),
                      .ink = KivoColor::onSurface(),
                      .side = KivoColor::primary().at(0.5),
                      .shape = {.radius = 0, .weight = chosen ? 700 : 500}});
  }
  const QString value = accountValue();
  // A blank account hides the whole box, copy button included, so there is never an empty value on
  // offer.
  m_accountBox->setVisible(!value.trimmed().isEmpty());
  m_accountLabel->setText(accountLabel());
  m_accountValue->setText(inReadingDirection(this, value));
  if (m_receipt) {
    m_receiptButton->setText(text("Receipt attached: ", "تم اختيار الإيصال: ") + m_receipt->name);
    m_receiptButton->setIcon(iconFor(QStringLiteral("check_circle"), 20, kTopupGreen));
  } else {
    m_receiptButton->setText(text("Attach Transfer Receipt *", "إرفاق صورة إيصال التحويل *"));
    m_receiptButton->setIcon(iconFor(QStringLiteral("upload"), 20, KivoColor::primary()));
  }
  m_errorLabel->setText(m_error);
  m_errorLabel->setVisible(!m_error.isEmpty());
  // The send icon gives way to the spinner during a request; the button's text stays.
  m_send->setIcon(m_sending ? QIcon() : iconFor(QStringLiteral("send"), 18, QColor(Qt::white)));
  m_spinner->setVisible(m_sending);
  // Locks every input for the length of the request, so the visible form matches what was sent.
  // The close button is locked too, but submit() still copes with a sheet that goes away by other
  // means.
  for (QWidget* control : std::initializer_list<QWidget*>{m_close, m_insta, m_wallet, m_amount, m_reference, m_note,
                                                          m_receiptButton, m_send}) {
    control->setEnabled(!m_sending);
  }
}

// True just while the form sits in a visible bottom sheet. submit() uses it to choose between
// reporting in the form and reporting on the wallet page.
bool WalletTopupSheet::isOpen() const {
  const KivoBottomSheet* sheet = KivoBottomSheet::of(this);
  return sheet && sheet->isVisible();
}

QCoro::Task<void> WalletTopupSheet::pickReceipt() {
  if (m_sending) co_return;
  QPointer<WalletTopupSheet> self(this);
  ImagePickOptions options;
  options.quality = 85;
  const std::optional<PickedImage> picked = co_await pickImageOrNone(this, options);
  // The form may have been destroyed while the picker was open, so self is tested before any
  // member is touched. A cancelled pick leaves an earlier receipt and the current error as they
  // were.
  if (!self || !picked) co_return;
  m_receipt = PickedFile{picked->name, picked->path, std::nullopt};
  // A new receipt clears whatever error is shown, even one about the amount; submit() checks
  // everything again.
  m_error.clear();
  applyState();
}

void WalletTopupSheet::copyText(const QString& value, const QString& label) {
  // Blank values leave the clipboard alone. Otherwise the copy happens first and does not depend
  // on the page: a hidden or destroyed page just means no confirmation.
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return;
  QApplication::clipboard()->setText(trimmed);
  if (!m_page || !m_page->isVisible()) return;
  const QString confirmation = text("Copied ", "تم نسخ ") + label + QStringLiteral(": ") + value;
  showPlainSnackBar(m_page, confirmation, 2s, m_time ? *m_time : TimeSource::system());
}

QCoro::Task<void> WalletTopupSheet::submit() {
  // Stops a second request from starting while one is running. The checks that follow run before
  // m_sending is set, so a refused form stays editable.
  if (m_sending) co_return;
  const double amount = topupAmountFromText(m_amount->text());
  if (amount < kMinimumAmount) {
    setError(text("Minimum top-up amount is 10 EGP.", "الحد الأدنى للشحن 10 ج.م."));
    co_return;
  }
  if (!m_receipt) {
    setError(text("Please attach the transfer receipt image.", "يرجى إرفاق صورة إيصال التحويل أولاً."));
    co_return;
  }
  // Set before the first wait, so another call arriving during the request returns at once;
  // applyState() then shows the lock and the spinner.
  m_sending = true;
  m_error.clear();
  applyState();

  // The request outlives a dismissed sheet: what it needs afterwards is held here.
  QPointer<WalletTopupSheet> self(this);
  QPointer<CustomerWalletScreen> page = m_page;
  // Clock, language and form contents are all taken before the wait, because reading them from
  // members afterwards would touch a form that may be gone.
  TimeSource& time = m_time ? *m_time : TimeSource::system();
  CustomerWalletTopupRequest request;
  request.amount = amount;
  request.method = m_method;
  request.receipt = *m_receipt;
  request.reference = m_reference->text();
  request.note = m_note->toPlainText();
  const bool arabic = prefersArabic(this);
  std::optional<CustomerWalletTopupResult> result;
  QString failure;
  try {
    // Throwing here sends a missing client down the same path as a failed request, so the catch
    // block is the one place that words failures.
    if (!m_http) throw std::runtime_error("no service");
    CustomerWalletRepository repository(*m_http);
    result = co_await repository.requestTopup(std::move(request));
  } catch (...) {
    failure = formatAppError(ErrorTextContext{true, arabic}, std::current_exception());
  }
  // Worked out once after the wait. The self test must come first, since isOpen() needs a living
  // form.
  const bool sheetOpen = self && self->isOpen();
  // An open sheet is unlocked and keeps its input for another try, with the error in the form. A
  // closed one reports on the page if that is visible; otherwise the failure is not shown.
  if (!result) {
    if (sheetOpen) {
      self->m_sending = false;
      self->setError(failure);
    } else if (page && page->isVisible()) {
      showKivoSnackBar(page, failure, std::nullopt, {}, 3s, KivoSnackBarTone::error, time);
    }
    co_return;
  }
  // The remaining steps, closing the sheet, reloading and confirming, all work through the page.
  if (!page) co_return;
  if (sheetOpen) {
    self->m_sending = false;
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(self)) sheet->accept();
  }
  // The reload comes before the confirmation. It is another wait, so the page is tested again
  // below: it may have been destroyed or hidden meanwhile.
  co_await page->refresh();
  if (!page || !page->isVisible()) co_return;
  const QString message = result->message.isEmpty()
                              ? (arabic ? QStringLiteral("تم إرسال طلب الشحن بنجاح.") : QStringLiteral("Top-up request submitted."))
                              : result->message;
  // Ids from 1 up get an action that opens the ticket: id 42 leads to "/customer/tickets/42". With
  // 0 or less, the message appears without an action. The action holds the guarded page pointer
  // because it can be pressed after the page has gone.
  if (result->ticketId >= 1) {
    const QString route = QStringLiteral("/customer/tickets/") + QString::number(result->ticketId);
    showKivoSnackBar(page, message, arabic ? QStringLiteral("متابعة الطلب") : QStringLiteral("Track"),
                     [page, route] {
                       if (ScreenNavigator* nav = page ? ScreenNavigator::of(page) : nullptr) nav->push(route);
                     },
                     3s, KivoSnackBarTone::success, time);
  } else {
    showKivoSnackBar(page, message, std::nullopt, {}, 3s, KivoSnackBarTone::success, time);
  }
}

}  // namespace kivo
