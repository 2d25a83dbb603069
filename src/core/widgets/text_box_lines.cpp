#include "core/widgets/text_box_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

constexpr const char* kLinesName = "kivoTextBoxLines";

// How tall a line of `font` stands in either script the program writes: Arabic letters may come
// from another face than Latin ones, and stand taller.
double lineOfEitherScript(const QFont& font) {
  QTextLayout probe(QStringLiteral("Hg ") + QString::fromUtf8("سطر"), font);
  probe.beginLayout();
  const QTextLine line = probe.createLine();
  probe.endLayout();
  return std::max(QFontMetricsF(font).lineSpacing(), line.isValid() ? line.height() : 0.0);
}

class TextBoxLines final : public QObject {
public:
  TextBoxLines(QPlainTextEdit* box, int minLines, int maxLines, TextBoxStart start)
      : QObject(box), m_box(box), m_min(std::max(1, minLines)), m_max(std::max(m_min, maxLines)), m_start(start) {
    setObjectName(QString::fromLatin1(kLinesName));
    box->installEventFilter(this);
    connect(box->document(), &QTextDocument::contentsChanged, this, &TextBoxLines::fit);
    fit();
  }

  void setLines(int minLines, int maxLines, TextBoxStart start) {
    m_min = std::max(1, minLines);
    m_max = std::max(m_min, maxLines);
    m_start = start;
    fit();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_box) {
      switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FontChange:
        // A style's new padding or frame reaches the field after its style change, as new margins.
        case QEvent::ContentsRectChange:
        case QEvent::Show:
          fit();
          break;
        case QEvent::Resize:
          // A new width wraps the text anew.
          if (static_cast<QResizeEvent*>(event)->oldSize().width() != m_box->width()) fit();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void fit() {
    if (m_fitting) return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    QTextDocument* document = m_box->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    // The text's lines as they wrap at the field's width, and the tallest of them.
    double line = QFontMetricsF(m_box->font()).lineSpacing();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      if (!block.isVisible()) continue;
      if (layout) layout->ensureBlockLayout(block);
      const QTextLayout* text = block.layout();
      const int count = text ? text->lineCount() : 0;
      lines += std::max(1, count);
      for (int i = 0; i < count; ++i) line = std::max(line, text->lineAt(i).height());
    }
    const int shown = std::clamp(lines, m_min, m_max);
    // The frame and padding around the viewport (a plain text field keeps no margins of its own
    // inside them), the document's margins around the text, and a pixel more than the field
    // needs to count the last line as whole.
    const QMargins frame = m_box->contentsMargins();
    const int chrome = frame.top() + frame.bottom() + int(std::ceil(2 * document->documentMargin())) + 2;
    // The height it starts at, which what is typed only ever raises.
    const double startLine = m_start == TextBoxStart::eitherScript ? lineOfEitherScript(m_box->font())
                                                                   : QFontMetricsF(m_box->font()).lineSpacing();
    const int height = chrome + int(std::ceil(std::max(m_min * startLine, shown * line)));
    m_box->setVerticalScrollBarPolicy(lines > m_max ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (m_box->minimumHeight() != height || m_box->maximumHeight() != height) m_box->setFixedHeight(height);
    // Lines that all fit show from the first.
    if (lines <= m_max) m_box->verticalScrollBar()->setValue(0);
  }

  QPlainTextEdit* m_box;
  int m_min;
  int m_max;
  TextBoxStart m_start;
  bool m_fitting = false;
};

}  // namespace

void setTextBoxLines(QPlainTextEdit* box, int minLines, int maxLines, TextBoxStart start) {
  if (!box) return;
  if (auto* lines = box->findChild<QObject*>(QString::fromLatin1(kLinesName), Qt::FindDirectChildrenOnly)) {
    static_cast<TextBoxLines*>(lines)->setLines(minLines, maxLines, start);
    return;
  }
  new TextBoxLines(box, minLines, maxLines, start);
}

}  // namespace kivo
