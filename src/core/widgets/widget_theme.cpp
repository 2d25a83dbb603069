#include "core/widgets/widget_theme.h"

#include "core/l10n/app_localizations.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_style.h"
#include "core/utils/bidi_text.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace kivo {

KivoTheme themeFor(const QWidget* widget) { return themeOf(widget); }

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool readsRightToLeft(const QWidget* widget) {
  return widget ? widget->layoutDirection() == Qt::RightToLeft : QGuiApplication::isRightToLeft();
}

// Whether `line` isolates a run of its own (U+2066 to U+2069).
bool holdsIsolates(const QString& line) {
  return std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
}

// Whether `line` holds a letter of the right-to-left scripts (`rightToLeft`) or of the others.
bool holdsLettersReading(const QString& line, bool rightToLeft) {
  return std::any_of(line.begin(), line.end(), [rightToLeft](QChar c) {
    const QChar::Direction direction = c.direction();
    return rightToLeft ? direction == QChar::DirR || direction == QChar::DirAL : direction == QChar::DirL;
  });
}

// Applies `shape` to each line of `text` (split at line feeds and line separators), keeping them.
template <typename Shape>
QString eachLine(const QString& text, Shape shape) {
  QString shaped;
  qsizetype start = 0;
  for (qsizetype at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text.at(at) != QLatin1Char('\n') && text.at(at) != QChar(QChar::LineSeparator)) continue;
    const QString line = text.mid(start, at - start);
    shaped += line.isEmpty() ? line : shape(line);
    if (at < text.size()) shaped += text.at(at);
    start = at + 1;
  }
  return shaped;
}

}  // namespace

QString dataRun(const QString& value) {
  return eachLine(value, [](const QString& line) { return kFirstStrongIsolate + line + kPopDirectionalIsolate; });
}

QString inReadingDirection(const QWidget* widget, const QString& text) {
  const bool rtl = readsRightToLeft(widget);
  const QChar mark = rtl ? QChar(0x200F) : QChar(0x200E);
  return eachLine(text, [rtl, mark](const QString& line) {
    if (line.isRightToLeft() == rtl) return line;
    if (holdsIsolates(line) || holdsLettersReading(line, rtl)) return mark + line;
    return QString(mark) + kFirstStrongIsolate + line + kPopDirectionalIsolate;
  });
}

bool prefersArabic(const QWidget* widget) {
  return widget && AppLocalizations::isArabicLocale(widget->locale());
}

Qt::Alignment readingStart(const QWidget* widget, Qt::Alignment vertical) {
  return (readsRightToLeft(widget) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | vertical;
}

namespace {

// Aligns its label at the reading start again whenever the label's direction changes, unless the
// label was given another alignment since (a reading start is always absolute).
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
    if (watched == m_label && event->type() == QEvent::LayoutDirectionChange && (m_label->alignment() & Qt::AlignAbsolute)) apply();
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

namespace {

// `text` with each of its figures kept left to right ("-62", "+ 2.50", "2026-12-28", "10:17") and
// its words between them in the page's direction, the whole a run of the page's direction; a text
// of Latin script and figures alone a latinRun on a right-to-left page and itself on another.
QString figuresWithWords(const QString& text, bool rightToLeft) {
  if (!holdsLettersReading(text, true)) return rightToLeft ? latinRun(text) : text;  // in the page's own order already
  // A figure: its sign (spaced only at the start), then digits with the separators between them.
  static const QRegularExpression figure(
      QStringLiteral("(?:^[-+\\x{2212}]\\s?|[-+\\x{2212}](?=[0-9]))?[0-9](?:[0-9.,:/\\-]*[0-9])?"));
  QString shaped;
  qsizetype at = 0;
  for (QRegularExpressionMatchIterator found = figure.globalMatch(text); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    shaped += text.mid(at, match.capturedStart() - at) + latinRun(match.captured());
    at = match.capturedEnd();
  }
  shaped += text.mid(at);
  // The mark gives a label that holds the run alone the page's direction, the isolate keeps the
  // run whole inside a line of the other direction.
  return (rightToLeft ? QStringLiteral("\u200F\u2067") : QStringLiteral("\u200E\u2066")) + shaped + kPopDirectionalIsolate;
}

}  // namespace

QString moneyRun(const QString& amount, bool rightToLeft) { return figuresWithWords(amount, rightToLeft); }

QString dateRun(const QString& date, bool rightToLeft) { return figuresWithWords(date, rightToLeft); }

namespace {

// Keeps its field at the page's reading start and, for a box of several lines, lays the text out
// in the direction of what is typed (a line edit does that by itself). An alignment the screen
// chose (centred, or absolute) is left alone.
class TypedDirectionKeeper final : public QObject {
public:
  explicit TypedDirectionKeeper(QWidget* field) : QObject(field), m_field(field) {
    setObjectName(QStringLiteral("kivoTypedDirectionKeeper"));
    field->installEventFilter(this);
    if (auto* box = qobject_cast<QPlainTextEdit*>(field)) {
      connect(box, &QPlainTextEdit::textChanged, this, &TypedDirectionKeeper::apply);
    }
    apply();
  }

  void apply() {
    const Qt::Alignment start = readingStart(m_field, Qt::Alignment());
    if (auto* line = qobject_cast<QLineEdit*>(m_field)) {
      const Qt::Alignment horizontal = line->alignment() & Qt::AlignHorizontal_Mask;
      if (horizontal == Qt::AlignLeading || horizontal == m_kept) {
        line->setAlignment(start | (line->alignment() & Qt::AlignVertical_Mask));
        m_kept = start;
      }
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(m_field)) {
      QTextDocument* document = box->document();
      QTextOption option = document->defaultTextOption();
      const Qt::Alignment horizontal = option.alignment() & Qt::AlignHorizontal_Mask;
      const QString text = document->toPlainText();
      const Qt::LayoutDirection typed = text.isEmpty() ? m_field->layoutDirection()
                                        : text.isRightToLeft() ? Qt::RightToLeft
                                                               : Qt::LeftToRight;
      QTextOption wanted = option;
      if (horizontal == Qt::AlignLeading || horizontal == m_kept) {
        wanted.setAlignment(start | (option.alignment() & Qt::AlignVertical_Mask));
        m_kept = start;
      }
      wanted.setTextDirection(typed);
      if (wanted.alignment() != option.alignment() || wanted.textDirection() != option.textDirection()) {
        document->setDefaultTextOption(wanted);
      }
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_field && event->type() == QEvent::LayoutDirectionChange) apply();
    return false;
  }

private:
  QWidget* m_field;
  Qt::Alignment m_kept;  // the alignment this keeper gave, which it may change again
};

}  // namespace

void followTypedDirection(QWidget* field) {
  if (!field) return;
  const bool line = qobject_cast<QLineEdit*>(field) != nullptr;
  if (!line && !qobject_cast<QPlainTextEdit*>(field)) return;
  // A spin box or a drop-down aligns its own line edit.
  QWidget* owner = field->parentWidget();
  if (line && (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner))) return;
  if (QObject* kept = field->findChild<QObject*>(QStringLiteral("kivoTypedDirectionKeeper"), Qt::FindDirectChildrenOnly)) {
    static_cast<TypedDirectionKeeper*>(kept)->apply();
    return;
  }
  new TypedDirectionKeeper(field);
}

QString cssColor(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

void setTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

}  // namespace kivo
