/*
 * Shows a phone number that can be copied by a click. setPhoneText judges the text once and keeps
 * the answer in m_copyable, which the mouse handlers read to decide on copying and on the hover
 * tint. The clipboard helper trims for itself, so it also serves callers without this label.
 */
#include "core/widgets/copyable_phone_text.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

namespace kivo {

// "+20 100 123" has 8 digits and passes; "123-456" has 6 and fails. One foreign character, a
// letter or an Arabic-Indic digit, rejects the whole value.
bool isLikelyPhoneValue(const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return false;
  int digits = 0;
  for (const QChar c : trimmed) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
      ++digits;
    } else if (u != u'+' && u != u'-' && u != u'(' && u != u')' && !c.isSpace()) {
      return false;
    }
  }
  return digits > 6;
}

void copyPhoneToClipboard(QWidget* context, const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return;
  // Copied before the visibility check: a hidden or null context loses only the confirmation.
  QGuiApplication::clipboard()->setText(trimmed);
  if (!context || !context->isVisible()) return;
  showPlainSnackBar(context, pickText(context, QStringLiteral("Phone: "), QStringLiteral("الهاتف: ")) + trimmed,
                    std::chrono::seconds(2));
}

CopyablePhoneText::CopyablePhoneText(const QString& text, QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("kivo_copyable_phone_text"));
  setLayoutDirection(Qt::LeftToRight);
  setTextFormat(Qt::PlainText);
  setPhoneText(text);
}

void CopyablePhoneText::setPhoneText(const QString& text) {
  const QString trimmed = text.trimmed();
  setText(trimmed);  // laid out left to right (set above), so "+20 ..." keeps its order in Arabic
  m_copyable = isLikelyPhoneValue(trimmed);
  setToolTip(m_copyable ? QStringLiteral("Copy") : QString());
  setCursor(m_copyable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setContentsMargins(0, m_copyable ? 2 : 0, 0, m_copyable ? 2 : 0);
}

void CopyablePhoneText::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A press dragged off the label and released outside copies nothing.
  if (m_copyable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    copyPhoneToClipboard(this, text());
  }
}

void CopyablePhoneText::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  // The ink effect under the pointer: a faint primary tint with corners of 8.
  if (m_copyable) setRole(this, KivoRole::tintedBox, KivoColor::primary().at(0.10), KivoShape{.radius = 8});
}

void CopyablePhoneText::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  // Tests the role, not m_copyable: the tint also goes when the text stopped being copyable under
  // the pointer, and another role is left alone.
  if (roleOf(this) == KivoRole::tintedBox) setRole(this, KivoRole::none);
}

}  // namespace kivo
