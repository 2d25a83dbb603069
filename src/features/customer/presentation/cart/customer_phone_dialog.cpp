#include "features/customer/presentation/cart/customer_phone_dialog.h"
#include "core/widgets/dialog_outcome.h"

#include "core/errors/format_app_error.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

std::optional<QString> normalizeEgyptCustomerPhone(const QString& input) {
  const QString trimmed = input.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QString digits;
  digits.reserve(trimmed.size());
  for (QChar c : trimmed) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
      digits.append(c);
    } else if (u >= 0x0660 && u <= 0x0669) {
      digits.append(QChar(u'0' + (u - 0x0660)));
    } else if (u >= 0x06F0 && u <= 0x06F9) {
      digits.append(QChar(u'0' + (u - 0x06F0)));
    }
  }
  for (const QString& prefix : {QStringLiteral("0020"), QStringLiteral("002"), QStringLiteral("20")}) {
    if (digits.startsWith(prefix)) {
      digits.remove(0, prefix.size());
      break;
    }
  }
  static const QRegularExpression local(QStringLiteral("^(010|011|012|015)\\d{8}$"));
  static const QRegularExpression national(QStringLiteral("^(10|11|12|15)\\d{8}$"));
  if (local.match(digits).hasMatch()) return digits;
  if (national.match(digits).hasMatch()) return QStringLiteral("0") + digits;
  return std::nullopt;
}

CustomerPhoneVerificationDialog::CustomerPhoneVerificationDialog(QString title, QString message, SaveOperation saveOperation,
                                                                 QWidget* context)
    : KivoDialog(context), m_save(std::move(saveOperation)) {
  setObjectName(QStringLiteral("customerPhoneDialog"));
  setWindowTitle(title);
  setModal(true);
  if (context) {
    setLocale(context->locale());
    setLayoutDirection(context->layoutDirection());
  }
  setCardWidth(340, 420);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(10);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("customerPhoneTitle"));
  QFont headingFont;
  headingFont.setPixelSize(16);
  headingFont.setWeight(QFont::ExtraBold);
  heading->setFont(headingFont);
  heading->setWordWrap(true);
  layout->addWidget(heading);
  if (!message.trimmed().isEmpty()) {
    auto* body = new QLabel(message.trimmed(), this);
    body->setObjectName(QStringLiteral("customerPhoneMessage"));
    body->setWordWrap(true);
    layout->addWidget(body);
  }
  auto* caption = new QLabel(text("Phone number", "رقم الهاتف"), this);
  layout->addWidget(caption);
  m_phoneCtrl = new QLineEdit(this);
  m_phoneCtrl->setObjectName(QStringLiteral("customerPhoneField"));
  m_phoneCtrl->setPlaceholderText(QStringLiteral("010XXXXXXXX"));
  m_phoneCtrl->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  caption->setBuddy(m_phoneCtrl);
  layout->addWidget(m_phoneCtrl);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("customerPhoneError"));
  m_error->setWordWrap(true);
  setRole(m_error, KivoRole::errorText);
  m_error->hide();
  layout->addWidget(m_error);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  m_cancel = new QPushButton(text("Cancel", "إلغاء"), this);
  m_cancel->setObjectName(QStringLiteral("customerPhoneCancel"));
  m_cancel->setAutoDefault(false);
  m_saveButton = new QPushButton(text("Save", "حفظ"), this);
  m_saveButton->setObjectName(QStringLiteral("customerPhoneSave"));
  m_saveButton->setAutoDefault(false);
  m_saveButton->setMinimumWidth(90);
  row->addWidget(m_cancel);
  row->addWidget(m_saveButton);
  layout->addLayout(row);

  connect(m_cancel, &QPushButton::clicked, this, &CustomerPhoneVerificationDialog::reject);
  connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
  connect(m_phoneCtrl, &QLineEdit::returnPressed, this, [this] { save(); });
  connect(m_phoneCtrl, &QLineEdit::textEdited, this, [this] {
    if (!m_error->isHidden()) showError(QString());
  });
  m_phoneCtrl->setFocus();
}

QString CustomerPhoneVerificationDialog::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void CustomerPhoneVerificationDialog::reject() {
  if (m_saving) return;  // the save decides how the dialog ends
  KivoDialog::reject();
}

void CustomerPhoneVerificationDialog::showError(const QString& error) {
  m_error->setText(error);
  m_error->setVisible(!error.isEmpty());
}

void CustomerPhoneVerificationDialog::setSaving(bool saving) {
  m_saving = saving;
  m_phoneCtrl->setEnabled(!saving);
  m_cancel->setEnabled(!saving);
  m_saveButton->setEnabled(!saving);
  if (auto* spinner = m_saveButton->findChild<KivoSpinner*>()) delete spinner;
  delete m_saveButton->layout();
  if (saving) {
    m_saveButton->setText(QString());
    auto* spinner = new KivoSpinner(16, 2, KivoColor::primary(), m_saveButton);
    spinner->setObjectName(QStringLiteral("buttonSpinner"));
    auto* inner = new QHBoxLayout(m_saveButton);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(spinner, 0, Qt::AlignCenter);
  } else {
    m_saveButton->setText(text("Save", "حفظ"));
  }
}

QCoro::Task<void> CustomerPhoneVerificationDialog::save() {
  if (m_saving) co_return;
  const std::optional<QString> phone = normalizeEgyptCustomerPhone(m_phoneCtrl->text());
  if (!phone) {
    showError(text("Enter a valid Egyptian phone number like 010xxxxxxxx.", "اكتب رقم هاتف مصري صحيح مثل 010xxxxxxxx."));
    co_return;
  }
  setSaving(true);
  showError(QString());
  QPointer<CustomerPhoneVerificationDialog> self(this);
  std::exception_ptr failure;
  try {
    const QString number = *phone;
    co_await m_save(number);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self || !isVisible()) co_return;
  if (!failure) {
    m_saving = false;
    accept();
    co_return;
  }
  setSaving(false);
  showError(formatAppError(this, failure));
}

QCoro::Task<std::optional<VerifiedCustomerPhone>> showCustomerPhoneVerificationDialog(
    QWidget* context, CustomerPhoneVerificationDialog::SaveOperation save) {
  QPointer<CustomerPhoneVerificationDialog> dialog = new CustomerPhoneVerificationDialog(
      QStringLiteral("إضافة رقم الهاتف"), QStringLiteral("اكتب رقم الهاتف لإكمال الطلب."), std::move(save), context);
  auto finished = dialogOutcome(dialog.data());
  dialog->open();
  const int result = co_await std::move(finished);
  const bool verified = dialog && result == QDialog::Accepted;
  if (dialog) dialog->deleteLater();
  if (!verified) co_return std::nullopt;
  co_return VerifiedCustomerPhone{};
}

}  // namespace kivo
