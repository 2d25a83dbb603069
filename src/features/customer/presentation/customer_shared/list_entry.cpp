#include "features/customer/presentation/customer_shared/list_entry.h"

#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_text_label.h"
#include "core/widgets/widget_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

void layOutListEntry(QAbstractButton* button, const QString& leadingIcon, const QColor& iconColor,
                     const QString& title, const QString& subtitle, const QColor& textColor,
                     const QString& trailingIcon, const QString& frameCss) {
  button->setText(QString());
  button->setIcon(QIcon());
  button->setCursor(Qt::PointingHandCursor);
  button->setAccessibleName(subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle);
  const QString type = QString::fromLatin1(button->metaObject()->className());
  button->setStyleSheet(QStringLiteral("%1{background:transparent;border-radius:12px;padding:0;%2}"
                                       "%1:checked{background:transparent;}%1:hover{background:%3;}")
                            .arg(type, frameCss, cssColor(withAlpha(iconColor, 0.08))));
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  // Icons as pictures drawn left to right: an icon glyph in a right-to-left label would be mirrored.
  const auto iconLabel = [](const QString& name, int size, const QColor& color, const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setPixmap(iconFor(name, size, color).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
  };
  if (!leadingIcon.isEmpty()) row->addWidget(iconLabel(leadingIcon, 22, iconColor, "listEntryIcon"), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = kivoTextLabel(title, 14, QFont::Bold);
  titleLabel->setObjectName(QStringLiteral("listEntryTitle"));
  titleLabel->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(cssColor(textColor)));
  texts->addWidget(titleLabel);
  if (!subtitle.isEmpty()) {
    auto* subtitleLabel = kivoTextLabel(subtitle, 12, QFont::Normal);
    subtitleLabel->setObjectName(QStringLiteral("listEntrySubtitle"));
    subtitleLabel->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(cssColor(withAlpha(textColor, 0.7))));
    texts->addWidget(subtitleLabel);
  }
  row->addLayout(texts, 1);
  if (!trailingIcon.isEmpty()) {
    row->addWidget(iconLabel(trailingIcon, 18, withAlpha(textColor, 0.55), "listEntryTrailingIcon"), 0, Qt::AlignVCenter);
  }
  for (QWidget* child : button->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  button->setMinimumHeight(row->sizeHint().height());
}

}  // namespace kivo
