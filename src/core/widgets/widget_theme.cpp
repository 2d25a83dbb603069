#include "core/widgets/widget_theme.h"

#include "core/l10n/app_localizations.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_style.h"
#include "core/utils/bidi_text.h"

#include <QGuiApplication>
#include <QWidget>

namespace kivo {

KivoTheme themeFor(const QWidget* widget) { return themeOf(widget); }

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

QString inReadingDirection(const QWidget* widget, const QString& text) {
  if (text.isEmpty() || text.isRightToLeft() || !prefersArabic(widget)) return text;
  return QChar(0x200F) + text;
}

bool prefersArabic(const QWidget* widget) {
  return widget && AppLocalizations::isArabicLocale(widget->locale());
}

Qt::Alignment readingStart(const QWidget* widget, Qt::Alignment vertical) {
  const bool rtl = widget ? widget->layoutDirection() == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  return (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | vertical;
}

QString latinRun(const QString& text) { return text.isEmpty() ? text : isolateLeftToRight(text); }

QString cssColor(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

void setTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

}  // namespace kivo
