/*
 * Turns a plain button into a list row by laying icon and text labels inside it, while the button
 * itself keeps handling clicks, focus and accessibility. The button must not have a layout yet,
 * because Qt refuses to install a second one.
 */
#include "features/customer/presentation/customer_shared/list_entry.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

void layOutListEntry(QAbstractButton* button, const QString& leadingIcon, const KivoColor& iconColor,
                     const QString& title, const QString& subtitle, const KivoColor& textColor,
                     const QString& trailingIcon, bool framed) {
  // The labels below show the content, so the button's own text and icon are emptied to avoid
  // painting underneath them.
  button->setText(QString());
  button->setIcon(QIcon());
  button->setCursor(Qt::PointingHandCursor);
  // With its text empty the button would have no name for screen readers, so title and subtitle
  // are joined, one per line.
  button->setAccessibleName(subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle);
  KivoLook look{.role = KivoRole::navItem, .tint = iconColor, .shape = {.radius = 12, .padding = QMargins()}};
  if (framed) look.side = KivoColor::border();
  setLook(button, look);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  const auto iconLabel = [](const QString& name, int size, const KivoColor& color, const char* objectName) {
    auto* label = new KivoIconLabel(name, size, color);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFixedSize(size, size);
    return label;
  };
  if (!leadingIcon.isEmpty()) row->addWidget(iconLabel(leadingIcon, 22, iconColor, "listEntryIcon"), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = kivoTextLabel(title, 14, QFont::Bold);
  titleLabel->setObjectName(QStringLiteral("listEntryTitle"));
  setRole(titleLabel, KivoRole::tintedText, textColor);
  texts->addWidget(titleLabel);
  if (!subtitle.isEmpty()) {
    auto* subtitleLabel = kivoTextLabel(subtitle, 12, QFont::Normal);
    subtitleLabel->setObjectName(QStringLiteral("listEntrySubtitle"));
    setRole(subtitleLabel, KivoRole::tintedText, textColor.at(0.7));
    texts->addWidget(subtitleLabel);
  }
  row->addLayout(texts, 1);
  if (!trailingIcon.isEmpty()) {
    row->addWidget(iconLabel(trailingIcon, 18, textColor.at(0.55), "listEntryTrailingIcon"), 0, Qt::AlignVCenter);
  }
  // Without this the labels could take the mouse events meant for the button. It must run after
  // all children exist.
  for (QWidget* child : button->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A button's own size hint does not account for a layout inside it, so the row's height is
  // enforced here.
  button->setMinimumHeight(row->sizeHint().height());
}

}  // namespace kivo
