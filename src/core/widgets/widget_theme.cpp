#include "core/widgets/widget_theme.h"

#include "core/l10n/app_localizations.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_style.h"
#include "core/utils/bidi_text.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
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

namespace {

// Aligns its label at the reading start again whenever the label's direction changes.
class ReadingStartKeeper final : public QObject {
public:
  explicit ReadingStartKeeper(QLabel* label) : QObject(label), m_label(label) {
    setObjectName(QStringLiteral("kivoReadingStartKeeper"));
    label->installEventFilter(this);
    apply();
  }
  void apply() { m_label->setAlignment(readingStart(m_label, m_label->alignment() & Qt::AlignVertical_Mask)); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_label && event->type() == QEvent::LayoutDirectionChange) apply();
    return false;
  }

private:
  QLabel* m_label;
};

}  // namespace

void followReadingDirection(QLabel* label) {
  if (!label) return;
  if (QObject* kept = label->findChild<QObject*>(QStringLiteral("kivoReadingStartKeeper"), Qt::FindDirectChildrenOnly)) {
    static_cast<ReadingStartKeeper*>(kept)->apply();
    return;
  }
  new ReadingStartKeeper(label);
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
