#pragma once

#include "core/utils/time_source.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"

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

}  // namespace kivo::delivery
