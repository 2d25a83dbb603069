#pragma once

// The parts the delivery worker's money and account pages share: their text labels (read from
// the start of the reading direction), the loading ring and the failed state with its Retry, a
// rebuild queued to the next turn of the event loop, a box that changes its layout at a width,
// and a rounded progress bar.

#include "core/theme/kivo_role.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QObject;

namespace kivo {

class DashboardEmptyState;

namespace delivery {

// Plain text in `role`; Latin figures and names start where the reading does, also in Arabic.
QLabel* deliveryPageText(const QString& text, QWidget* parent, KivoRole role = KivoRole::bodyText, KivoShape shape = {},
                         std::optional<KivoColor> tint = std::nullopt);
// The centred ring a page shows while it has nothing to show yet.
QWidget* deliveryPageLoading(const QString& name, QWidget* parent);
// "Failed" with `message` and a filled "Retry" (refresh icon) that runs `retry`.
DashboardEmptyState* deliveryFailedState(const QString& message, const QString& name, const QString& retryName,
                                         std::function<void()> retry, QWidget* parent);

// Runs `rebuild` once on a later turn of the event loop however often it is asked for before,
// never inside the handler of a control that the rebuild replaces; nothing after `owner` is gone.
class DeliveryRebuildQueue {
public:
  DeliveryRebuildQueue(QObject* owner, std::function<void()> rebuild);
  void schedule();

private:
  QObject* m_owner;
  std::function<void()> m_rebuild;
  bool m_queued = false;
};

// A box that lays its children out anew whenever its width crosses `from`: `arrange` gets the
// box and whether it is at least `from` wide, and gives the box a new layout of the same children.
class WidthBreakpointBox : public QWidget {
  Q_OBJECT
public:
  WidthBreakpointBox(int from, std::function<void(QWidget* box, bool wide)> arrange, QWidget* parent = nullptr);
  bool isWide() const { return m_wide; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void apply(bool wide);
  int m_from;
  std::function<void(QWidget*, bool)> m_arrange;
  bool m_wide = false;
  bool m_arranged = false;
};

// A rounded bar filled to `fraction` (0 to 1) from the reading start with `colour`, on a faint
// track of the same colour.
class DeliveryProgressBar : public QWidget {
  Q_OBJECT
public:
  DeliveryProgressBar(double fraction, const QColor& colour, int height, QWidget* parent = nullptr);
  double fraction() const { return m_fraction; }
  QColor colour() const { return m_colour; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double m_fraction;
  QColor m_colour;
};

}  // namespace delivery
}  // namespace kivo
