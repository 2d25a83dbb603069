/*
 * Asks for and reports the switching of a governorate administrator's block; the switch itself is
 * left to the caller. One word helper supplies both the dialog's title and its accept button, and
 * one quoting helper wraps the name in the question and in the result text. The question takes the
 * state before the switch, the result text the state after it, so the two flags have opposite
 * senses.
 */
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/governorate_admin_block.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

QString governorateAdminBlockQuoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

}  // namespace

// Takes the present state and gives the word for the opposite action: true (blocked now) gives the
// unblock word.
QString governorateAdminBlockActionWord(bool isBlocked) {
  return isBlocked ? QStringLiteral("إلغاء حظر") : QStringLiteral("حظر");
}

QCoro::Task<bool> confirmGovernorateAdminBlock(QWidget* context, bool isBlocked, QString name) {
  // Without a widget to open over, the answer is a refusal and no dialog is created.
  if (!context) co_return false;
  const QString action = governorateAdminBlockActionWord(isBlocked);
  auto* ask = new KivoDialog(context);
  ask->setObjectName(QStringLiteral("governorateAdminBlockConfirm"));
  ask->setLayoutDirection(Qt::RightToLeft);
  ask->setTitle(QStringLiteral("تأكيد ") + action + QStringLiteral(" المسؤول"));
  const QString message =
      isBlocked ? QStringLiteral("هل تريد إلغاء حظر أدمن المحافظة ") + governorateAdminBlockQuoted(name) +
                      QStringLiteral(" وتمكينه من الدخول للوحة التحكم؟")
                : QStringLiteral("هل أنت متأكد من حظر أدمن المحافظة ") + governorateAdminBlockQuoted(name) +
                      QStringLiteral("؟ لن يتمكن من تسجيل الدخول أو اتخاذ أي إجراءات.");
  auto* text = new QLabel(message);
  text->setObjectName(QStringLiteral("governorateAdminBlockConfirmMessage"));
  // The name is inserted as it stands, so plain text keeps a name holding markup such as <b> from
  // being rendered as rich text.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  ask->body()->addWidget(text);
  ask->addButton(QStringLiteral("إلغاء"), KivoDialog::Reject, QStringLiteral("governorateAdminBlockConfirmCancel"));
  QPushButton* yes = ask->addButton(action, KivoDialog::Accept, QStringLiteral("governorateAdminBlockConfirmOk"));
  const KivoColor fill = isBlocked ? KivoColor::fixed(QColor(0xFF2E7D32)) : KivoColor::error();
  setRole(yes, KivoRole::filledButton, fill);
  auto asking = KivoDialog::present(ask);
  // The coroutine waits here until the dialog is answered, so the caller must check that its own
  // objects still exist afterwards.
  const int answer = co_await std::move(asking);
  co_return answer == QDialog::Accepted;
}

// The flag is the state after the switch: a blocked administrator who was just unblocked arrives
// here as false and gets the text about activation.
QString governorateAdminBlockDoneText(bool nowBlocked, const QString& name) {
  return nowBlocked ? QStringLiteral("تم حظر حساب أدمن المحافظة ") + governorateAdminBlockQuoted(name) + QStringLiteral(" بنجاح")
                    : QStringLiteral("تم إلغاء الحظر وتفعيل حساب ") + governorateAdminBlockQuoted(name) + QStringLiteral(" بنجاح");
}

}  // namespace kivo
