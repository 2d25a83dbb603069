#pragma once

#include <QPaintDevice>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QString>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kivo::test {

// A paint device that keeps the runs of text drawn on it, each where it stands, after the
// bidirectional rules ordered them (the engine is handed one run of one direction at a time), and
// where each picture (an icon) was drawn, and draws nothing.
class PaintedTextRecorder final : public QPaintDevice {
public:
  struct Run {
    QString text;  // the run's characters in reading order
    QPointF at;    // the run's start on the device
    bool rightToLeft = false;
  };

  explicit PaintedTextRecorder(QSize size) : m_size(size) {}
  QPaintEngine* paintEngine() const override { return &m_engine; }
  const std::vector<Run>& runs() const { return m_engine.runs; }
  const std::vector<QRectF>& pictures() const { return m_engine.pictures; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return m_size.width();
      case PdmHeight: return m_size.height();
      case PdmWidthMM: return m_size.width() * 254 / 960;
      case PdmHeightMM: return m_size.height() * 254 / 960;
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

private:
  class Engine final : public QPaintEngine {
  public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & QPaintEngine::DirtyTransform) m_transform = state.transform();
    }
    void drawPixmap(const QRectF& at, const QPixmap&, const QRectF&) override { pictures.push_back(m_transform.mapRect(at)); }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      runs.push_back({item.text(), m_transform.map(at), bool(item.renderFlags() & QTextItem::RightToLeft)});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Run> runs;
    std::vector<QRectF> pictures;

  private:
    QTransform m_transform;
  };

  QSize m_size;
  mutable Engine m_engine;
};

// What `widget` shows, read from the left as the eye meets it: each drawn run in its place, line
// by line (lines apart by '\n'), a right-to-left run's characters as they stand on the screen
// (its last first); the invisible direction marks left out. "12 Tahrir St" on an Arabic page
// reads "12 Tahrir St" when its house number stays with it, and "Tahrir St 12" otherwise.
// With `flags` empty, only what the widget draws itself, without its children.
inline QString seenFromLeft(QWidget* widget, QWidget::RenderFlags flags = QWidget::DrawChildren) {
  PaintedTextRecorder recorder(widget->size());
  {
    // As on screen, where a widget's painter starts in the application's direction.
    QPainter painter(&recorder);
    painter.setLayoutDirection(QGuiApplication::layoutDirection());
    widget->render(&painter, QPoint(), QRegion(), flags);
  }
  std::vector<PaintedTextRecorder::Run> runs = recorder.runs();
  std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
    const double lineA = std::round(a.at.y()), lineB = std::round(b.at.y());
    return lineA != lineB ? lineA < lineB : a.at.x() < b.at.x();
  });
  QString seen;
  std::optional<double> line;
  for (const PaintedTextRecorder::Run& run : runs) {
    QString text;
    for (const QChar c : run.text) {
      if (c.category() != QChar::Other_Format) text += c;
    }
    if (text.isEmpty()) continue;
    if (run.rightToLeft) std::reverse(text.begin(), text.end());
    if (line && std::round(run.at.y()) != *line) seen += QLatin1Char('\n');
    line = std::round(run.at.y());
    seen += text;
  }
  return seen;
}

// Arabic text as seenFromLeft() gives it: its characters in the order they stand on the screen.
inline QString mirroredForSight(QString text) {
  std::reverse(text.begin(), text.end());
  return text;
}

// The columns that what `widget` draws covers, from its first to its last: those whose pixels
// differ from its top left corner. None when nothing is drawn.
inline std::optional<std::pair<int, int>> drawnColumns(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  std::optional<std::pair<int, int>> span;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) == image.pixel(0, 0)) continue;
      if (!span) span = std::pair{x, x};
      span->second = x;
      break;
    }
  }
  return span;
}

// Whether what `widget` draws keeps to its left half (its margin at the left the smaller one).
inline bool drawnAtLeft(QWidget* widget) {
  const auto span = drawnColumns(widget);
  return span && span->first < widget->grab().toImage().width() - 1 - span->second;
}

// Every shown amount of money with an Arabic unit under `root` (and in `root` itself) that does not
// read figure first in its page's direction. On an Arabic page "120 جنيه" reads 120, then جنيه,
// from the right, so seen from the left the unit stands before the figure; on an English page the
// figure stands first from the left; and a sign stays on the side it is written on ("-62", not
// "62-"). Each as the widget's class and name with what is seen of it from the left.
inline QStringList amountsReadingUnitFirst(QWidget* root) {
  const QString units = mirroredForSight(QString::fromUtf8("جنيه")) + QLatin1Char('|') +
                        QRegularExpression::escape(mirroredForSight(QString::fromUtf8("ج.م")));
  static const QRegularExpression rightToLeft(
      QStringLiteral("[0-9]\\s*(?:%1)|(?:%1)\\s*[0-9][0-9.,]*[-+](?![0-9])").arg(units));
  static const QRegularExpression leftToRight(QStringLiteral("(?:%1)\\s*[-+]?[0-9]").arg(units));
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  QStringList found;
  for (QWidget* widget : widgets) {
    if (!widget->isVisible()) continue;
    const QString seen = seenFromLeft(widget, {});
    if (seen.contains(widget->layoutDirection() == Qt::RightToLeft ? rightToLeft : leftToRight)) {
      found << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') + widget->objectName() + QStringLiteral(": ") + seen;
    }
  }
  return found;
}

}  // namespace kivo::test
