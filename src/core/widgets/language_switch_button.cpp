/*
 * Builds a button whose face is a row of labels instead of its own text, and rewrites the two
 * language codes when the locale changes. The labels themselves hold the state: activeCode and
 * otherCode read back what refresh() last wrote.
 */
#include "core/widgets/language_switch_button.h"

#include "core/theme/kivo_role.h"

#include "core/ui/layout_builder.h"
#include "core/widgets/widget_theme.h"

#include <QEvent>
#include <QLabel>

namespace kivo {

LanguageSwitchButton::LanguageSwitchButton(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("languageSwitchButton"));
  setRole(this, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(12, 10, 12, 10)});
  setMinimumSize(44, 36);
  using namespace ui;
  Row{
      margins(12, 10, 12, 10),
      Text(QString()).name(QStringLiteral("languageSwitchActive")).font(14, 900).bindTo(m_active),
      Space(6),
      Icon(QStringLiteral("swap_horiz"), 18).name(QStringLiteral("languageSwitchSwap")).align(Qt::AlignVCenter).bindTo(m_swap),
      Space(6),
      Text(QString()).name(QStringLiteral("languageSwitchOther")).font(14, 900).bindTo(m_other),
  }.attachTo(this);
  // Mouse events pass through the labels, so the button under them gets the hover and the press
  // wherever the pointer is.
  for (QLabel* label : std::initializer_list<QLabel*>{m_active, m_swap, m_other}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  refresh();
}

QString LanguageSwitchButton::activeCode() const { return m_active->text(); }
QString LanguageSwitchButton::otherCode() const { return m_other->text(); }

void LanguageSwitchButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) refresh();
}

void LanguageSwitchButton::refresh() {
  const bool arabic = prefersArabic(this);
  m_active->setText(arabic ? QStringLiteral("AR") : QStringLiteral("EN"));
  m_other->setText(arabic ? QStringLiteral("EN") : QStringLiteral("AR"));
  // A button's own size hint does not count a layout inside it, so the minimum is taken from the
  // row, after its texts are set and never below 44 by 36.
  setMinimumWidth(std::max(44, layout()->sizeHint().width()));
  setMinimumHeight(std::max(36, layout()->sizeHint().height()));
}

}  // namespace kivo
