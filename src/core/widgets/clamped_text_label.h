#pragma once

#include <QLabel>

#include <optional>
#include <utility>
#include <vector>

namespace kivo {

// A plain text on at most `maxLines` lines at its width, the last line cut with an ellipsis
// when the text is longer. The label's role, font and alignment apply as for any label.
class ClampedTextLabel : public QLabel {
  Q_OBJECT

public:
  explicit ClampedTextLabel(const QString& text, int maxLines = 1, QWidget* parent = nullptr);

  int maxLines() const { return m_maxLines; }
  // The lines as drawn at `width` (the last one cut when the text does not fit).
  QStringList linesAt(int width) const;
  bool isCutAt(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Laid {
    QStringList lines;
    bool cut = false;
  };
  Laid layOut(int width) const;
  // The width of the text laid out on one line, rounded up (naturalWidth keeps it).
  int oneLineWidth() const;
  // The lines at `width` as last laid out there, laid out again after a change of text, font,
  // margins or direction: layouts ask a label its height many times over at each restyle.
  const Laid& laidAt(int width) const;
  int naturalWidth() const;
  struct Measured {
    QString text;
    QFont font;
    QMargins margins;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    std::vector<std::pair<int, Laid>> byWidth;
    std::optional<int> natural;
  };
  // The measures of what the label shows now, emptied when that changed.
  Measured& measured() const;

  int m_maxLines;
  mutable Measured m_measured;
};

}  // namespace kivo
