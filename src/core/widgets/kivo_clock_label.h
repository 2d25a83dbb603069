#pragma once

#include <QString>
#include <QWidget>

namespace kivo {

class KivoOwnRepaint;

// A one-line text that a timer changes (a clock, a waiting time, a countdown). It is as wide as its
// text with every digit at the widest digit's width, and keeps the widest such width it was given
// while its font stays: a new second changes the digits only, so neither its row nor its card is
// laid out again, and it repaints its own rectangle alone (KivoOwnRepaint). Drawn in the text colour
// it inherits, starting at its reading direction's start.
class KivoClockLabel : public QWidget {
  Q_OBJECT

public:
  explicit KivoClockLabel(QWidget* parent = nullptr);

  QString text() const { return m_text; }
  void setText(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // The width `text` takes with its digits at their widest.
  int reserveFor(const QString& text) const;

  QString m_text;
  int m_width = 0;
  KivoOwnRepaint* m_repaint;
};

}  // namespace kivo
