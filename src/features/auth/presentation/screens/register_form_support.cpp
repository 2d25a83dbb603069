/*
 * Supplies the account screens with their field rules, error texts and ready-styled parts. A rule
 * returns the message to show, or nullopt when the value passes, so a screen can store one result
 * per field and treat "all empty" as valid. Messages carry both languages from the start and the
 * screen picks one when it draws. The builders return widgets without a parent, so the caller must
 * place them in a layout or take ownership in some other way.
 */
#include "features/auth/presentation/screens/register_form_support.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/widget_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kivo {

namespace {
// The texts in passwordLengthError() spell this number out in both languages, so they must change
// with it.
constexpr int kMinPasswordLength = 8;
const QColor kSuccessGreen(0x04, 0x78, 0x57);

// Starts from the widget's current font, so family and style are kept. A `pixelSize` of 0 leaves
// the size alone as well, which the error and success lines use to change only their weight.
void setFontOf(QWidget* widget, double pixelSize, QFont::Weight weight) {
  QFont font = widget->font();
  if (pixelSize > 0) font.setPixelSize(static_cast<int>(pixelSize));
  font.setWeight(weight);
  widget->setFont(font);
}

QLabel* newWrappedLabel(const QString& objectName) {
  auto* label = new QLabel;
  label->setObjectName(objectName);
  label->setWordWrap(true);
  return label;
}
}  // namespace

std::optional<BiText> authErrorText(const std::optional<AuthError>& error) {
  if (!error) return std::nullopt;
  switch (error->kind) {
    case AuthErrorKind::accountBlocked:
      return BiText{QStringLiteral("Account is blocked."), QStringLiteral("الحساب موقوف.")};
    case AuthErrorKind::invalidCredentials:
      return BiText{QStringLiteral("Invalid credentials."), QStringLiteral("البريد أو كلمة المرور غير صحيحة.")};
    case AuthErrorKind::network:
      return BiText{QStringLiteral("Network error. Please try again."),
                    QStringLiteral("حدث خطأ في الشبكة. حاول مرة أخرى.")};
    case AuthErrorKind::googleMisconfigured:
      return BiText{QStringLiteral("Google Sign-In is not configured for this Android app (SHA-1 / package name)."),
                    QStringLiteral("تسجيل الدخول بجوجل غير مُعد لهذا التطبيق على أندرويد (SHA-1 / اسم الحزمة).")};
    // A message has one wording, so it fills both languages and reads the same after a language
    // change. One that is missing or only spaces trims to nothing and falls out of the switch to
    // the generic text at the end.
    case AuthErrorKind::message: {
      const QString message = error->message.value_or(QString()).trimmed();
      if (!message.isEmpty()) return BiText{message, message};
      break;
    }
    case AuthErrorKind::unexpected:
      break;
  }
  return BiText{QStringLiteral("Unexpected error."), QStringLiteral("حدث خطأ غير متوقع.")};
}

BiText requiredText() { return BiText{QStringLiteral("Required."), QStringLiteral("مطلوب.")}; }

std::optional<BiText> emailRuleError(const QString& email) {
  const QString trimmed = email.trimmed();
  // The blank test comes first because an empty text also lacks "@" and would otherwise be called
  // invalid. Outer spaces are ignored here, so " a@b " passes, and callers have to trim again
  // before sending.
  if (trimmed.isEmpty()) return requiredText();
  if (!trimmed.contains(QLatin1Char('@')))
    return BiText{QStringLiteral("Invalid email."), QStringLiteral("بريد إلكتروني غير صالح.")};
  return std::nullopt;
}

std::optional<BiText> passwordLengthError(const QString& password) {
  if (password.size() >= kMinPasswordLength) return std::nullopt;
  return BiText{QStringLiteral("Password must be at least 8 characters."),
                QStringLiteral("كلمة المرور يجب أن تكون 8 أحرف على الأقل.")};
}

std::optional<BiText> confirmationError(const QString& confirmation, const QString& password) {
  // Tested before the comparison: with both fields empty the texts are equal, and the comparison
  // alone would accept them.
  if (confirmation.isEmpty()) return requiredText();
  if (confirmation != password)
    return BiText{QStringLiteral("Passwords do not match."), QStringLiteral("كلمتا المرور غير متطابقتين.")};
  return std::nullopt;
}

QWidget* newAuthLogoBand(int badgeSize, int bandHeight) {
  auto* band = new QWidget;
  band->setObjectName(QStringLiteral("logoBand"));
  band->setFixedHeight(bandHeight);
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(0, 0, 0, 0);
  // The layout already belongs to the band, so adding the badge makes the band its parent. The
  // centre alignment keeps the badge at its own size instead of stretching it over the row.
  row->addWidget(new KivoLogoBadge(badgeSize, /*framed=*/true, /*elevated=*/true), 0, Qt::AlignCenter);
  return band;
}

QLabel* newAuthTitle() {
  QLabel* title = newWrappedLabel(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  setFontOf(title, 24, QFont::Black);
  setRole(title, KivoRole::primaryText);
  return title;
}

QLabel* newAuthSubtitle() {
  QLabel* subtitle = newWrappedLabel(QStringLiteral("subtitle"));
  subtitle->setAlignment(Qt::AlignCenter);
  setFontOf(subtitle, 13, QFont::Normal);
  setRole(subtitle, KivoRole::mutedText);
  return subtitle;
}

QLabel* newAuthErrorLine() {
  QLabel* line = newWrappedLabel(QStringLiteral("errorLine"));
  setFontOf(line, 0, QFont::Bold);
  setRole(line, KivoRole::errorText);
  // An explicit hide() outlasts the showing of the parent, so the line stays out of sight until a
  // screen's refresh() makes it visible.
  line->hide();
  return line;
}

QLabel* newAuthSuccessLine() {
  QLabel* line = newWrappedLabel(QStringLiteral("successLine"));
  setFontOf(line, 0, QFont::Bold);
  setTextColor(line, kSuccessGreen);
  line->hide();
  return line;
}

QPushButton* newAuthTextButton(const QString& objectName) {
  auto* button = new QPushButton;
  button->setObjectName(objectName);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  setRole(button, KivoRole::textButton, std::nullopt, KivoShape{.padding = QMargins(10, 6, 10, 6), .weight = 700});
  return button;
}

}  // namespace kivo
