/*
 * Builds the labels, buttons and rows of the public pages and keeps their text aligned to the
 * page's reading direction. The eyebrow and the paragraph are made by publicLabel, which like
 * setButtonContent passes its label to alignToReading. That stores the wanted alignment as a
 * property on the label and installs a shared event filter, which computes the alignment again
 * from the property on a direction change. The label's own horizontal alignment is therefore a
 * result and is overwritten; change it through alignToReading.
 */
#include "core/widgets/public_page_parts.h"

#include "core/widgets/kivo_icon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace kivo {

namespace {

const char* const kReadingAlignment = "kivoReadingAlignment";

// The text's own direction: that of its first letter with a strong direction.
std::optional<Qt::LayoutDirection> openingDirection(const QString& text) {
  // Digits, spaces and punctuation have no strong direction and are passed over: "12 kg" is left
  // to right because of the k, while "123" gives no direction.
  for (const QChar c : text) {
    switch (c.direction()) {
      case QChar::DirL: return Qt::LeftToRight;
      case QChar::DirR:
      case QChar::DirAL: return Qt::RightToLeft;
      default: break;
    }
  }
  return std::nullopt;
}

void applyReadingAlignment(QLabel* label) {
  // A paragraph takes the direction of its first strong letter; a mark of the page's direction in
  // front makes an Arabic text that opens with a Latin name read right to left, and the reverse.
  const bool rightToLeft = label->layoutDirection() == Qt::RightToLeft;
  // Marks left by an earlier run go first, so repeated direction changes neither pile them up nor
  // keep one that is no longer needed.
  QString text = label->text();
  while (text.startsWith(QChar(0x200E)) || text.startsWith(QChar(0x200F))) text.remove(0, 1);
  const std::optional<Qt::LayoutDirection> own = openingDirection(text);
  // A text without any strong letter gets no mark, as there is nothing to override.
  if (own && *own != label->layoutDirection()) text.prepend(QChar(rightToLeft ? 0x200F : 0x200E));
  if (text != label->text()) label->setText(text);
  const auto logical = Qt::Alignment(label->property(kReadingAlignment).toInt());
  const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
  Qt::Alignment horizontal = logical & Qt::AlignHorizontal_Mask;
  if (!(horizontal & Qt::AlignHCenter)) {
    // A label lines its text up by the script the text opens with; the page's direction counts.
    const bool trailing = horizontal & Qt::AlignTrailing;
    // Leading text goes right on a right-to-left page and trailing text goes left; on a
    // left-to-right page it is the reverse. AlignAbsolute keeps Qt from mirroring this result a
    // second time.
    horizontal = Qt::AlignAbsolute | ((rightToLeft != trailing) ? Qt::AlignRight : Qt::AlignLeft);
  }
  label->setAlignment(horizontal | (vertical ? vertical : Qt::AlignVCenter));
}

// Re-aligns the labels it watches when their reading direction changes.
class ReadingAlignmentWatch : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutDirectionChange) {
      if (auto* label = qobject_cast<QLabel*>(watched)) applyReadingAlignment(label);
    }
    // The event is only observed; returning true would keep it from the label.
    return false;
  }
};

ReadingAlignmentWatch* readingAlignmentWatch() {
  // One watch serves all labels and is owned by the application object.
  static auto* watch = new ReadingAlignmentWatch(QCoreApplication::instance());
  return watch;
}

}  // namespace

void alignToReading(QLabel* label, Qt::Alignment alignment) {
  if (!label) return;
  // Has to be checked before the property is set below: its absence is the sign that the label has
  // no filter yet.
  if (!label->property(kReadingAlignment).isValid()) label->installEventFilter(readingAlignmentWatch());
  label->setProperty(kReadingAlignment, int(alignment));
  applyReadingAlignment(label);
}

QLabel* publicLabel(const QString& text, const QString& objectName, KivoRole role, int pixelSize, int weight,
                    std::optional<KivoColor> tint) {
  auto* label = new QLabel(text);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setRole(label, role, tint, KivoShape{.weight = weight, .pixelSize = pixelSize});
  alignToReading(label, Qt::AlignLeading);
  return label;
}

QLabel* publicEyebrow(const QString& text, const QString& objectName, double letterSpacing) {
  QLabel* label = publicLabel(text.toUpper(), objectName, KivoRole::primaryText, 11, 800);
  // One Arabic letter anywhere in the text is enough to leave the spacing out.
  const bool arabicScript = std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
  if (!arabicScript) {
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
  }
  return label;
}

QLabel* publicParagraph(const QString& text, const QString& objectName, int pixelSize) {
  return publicLabel(text, objectName, KivoRole::tintedText, pixelSize, 400, KivoColor::onSurface().at(0.75));
}

QFrame* publicDivider() {
  auto* line = new QFrame;
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider);
  return line;
}

QString withoutDirectionMarks(const QString& text) {
  QString out = text;
  while (out.startsWith(QChar(0x200E)) || out.startsWith(QChar(0x200F))) out.remove(0, 1);
  return out;
}

// U+2066 and U+2069 isolate the text from its surroundings, so "12-34" keeps its order inside an
// Arabic sentence. openingDirection passes over both characters.
QString leftToRight(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

QLabel* setButtonContent(QPushButton* button, const QString& icon, const KivoColor& iconColor, const QString& text,
                         const KivoColor& textColor, int pixelSize, int weight) {
  button->setText(QString());
  button->setIcon(QIcon());
  // A widget accepts only one layout, so the button must not have one yet; this makes the function
  // a one-time call for each button.
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  row->addStretch(1);
  auto* mark = new KivoIconLabel(icon, 18, iconColor);
  mark->setObjectName(QStringLiteral("buttonIcon"));
  row->addWidget(mark, 0, Qt::AlignVCenter);
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("buttonText"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setLook(label, KivoLook{.role = KivoRole::bodyText, .ink = textColor, .shape = {.weight = weight, .pixelSize = pixelSize}});
  alignToReading(label, Qt::AlignHCenter);
  row->addWidget(label, 0, Qt::AlignVCenter);
  row->addStretch(1);
  // Without this the icon and the label would take the mouse events, and the button would miss
  // hovers and clicks on them.
  for (QWidget* part : std::initializer_list<QWidget*>{mark, label}) part->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The button's own text is empty, so a screen reader needs the name from here.
  button->setAccessibleName(text);
  return label;
}

QWidget* publicStack(int spacing, std::initializer_list<QWidget*> widgets) {
  auto* stack = new QWidget;
  auto* column = new QVBoxLayout(stack);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  for (QWidget* widget : widgets) {
    // Null entries are skipped, so a caller can pass an optional widget without a check.
    if (widget) column->addWidget(widget);
  }
  column->addStretch(1);
  return stack;
}

QWidget* publicStartRow(QWidget* widget) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(widget, 0, Qt::AlignLeading);
  layout->addStretch(1);
  return row;
}

}  // namespace kivo
