#pragma once

#include "core/utils/time_source.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;

namespace kivo::delivery {

// Everything the finance body shows comes from the finance screen, and every change goes back
// to it through these actions.
struct FinanceBodyInputs {
  DeliveryFinancePayload payload;
  std::vector<DeliveryWalletTransaction> matching;  // the screen's filtered transactions
  int page = 1;
  int pageSize = 5;
  QString query;
  QString type = QStringLiteral("all");
  QString status = QStringLiteral("all");
  std::function<void(std::optional<QString> query, std::optional<QString> type, std::optional<QString> status,
                     std::optional<int> pageSize)>
      setFilters;
  std::function<void(int page, int pages)> goToPage;
  std::function<void()> topUp;
  bool topupInProgress = false;
  std::function<void()> openCashManagement;
  QString cashManagementLabel;
  TimeSource* time = nullptr;
};

// The wallet card, the three figure cards, the earnings breakdown and the transaction history
// with its filters, the current page and the page bar.
QWidget* buildFinanceBody(const FinanceBodyInputs& inputs, QWidget* parent);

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

}  // namespace kivo::delivery
