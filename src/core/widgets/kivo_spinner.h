#pragma once

#include "core/theme/kivo_color.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QVariantAnimation;

namespace kivo {

class KivoOwnRepaint;

// A small progress ring, shown in buttons while their action runs: it turns while the share done
// is not known, and fills to that share once it is.
class KivoSpinner : public QWidget {
  Q_OBJECT

public:
  KivoSpinner(int size, double strokeWidth, QColor color, QWidget* parent = nullptr);
  // In a colour of the theme, read when it is drawn.
  KivoSpinner(int size, double strokeWidth, const KivoColor& color, QWidget* parent = nullptr);
  QColor color() const;
  // The share done (0..1), or none to turn again.
  void setProgress(std::optional<double> fraction);
  std::optional<double> progress() const { return m_progress; }
  // Whether the ring turns while shown and its share is not known (it does unless told
  // otherwise): a ring standing in for work that ended, such as a picture that failed to load,
  // stands still at its start.
  void setTurning(bool turning);
  bool isTurning() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  double m_stroke;
  QColor m_color;
  std::optional<KivoColor> m_themeColor;
  std::optional<double> m_progress;
  QVariantAnimation* m_turn;
  KivoOwnRepaint* m_ownRepaint;
  bool m_turning = true;
};

// The same ring turning in place of a button's icon while its action runs; the button keeps its
// text. Belongs to the button.
class KivoButtonSpinner : public QObject {
  Q_OBJECT

public:
  KivoButtonSpinner(QAbstractButton* button, int size, QColor color);
  // Running shows the ring; stopped puts `idleIcon` back.
  void setRunning(bool running, const QIcon& idleIcon);
  bool isRunning() const;

private:
  void showFrame(double angle);

  QAbstractButton* m_button;
  int m_size;
  QColor m_color;
  QVariantAnimation* m_turn;
};

// Icons the shared views draw themselves, so they look the same without an icon theme.
QIcon refreshIcon(const QColor& color, int size);
QIcon refreshIcon(const KivoColor& color, int size);  // follows theme switches
QIcon syncProblemIcon(const QColor& color, int size);

}  // namespace kivo
