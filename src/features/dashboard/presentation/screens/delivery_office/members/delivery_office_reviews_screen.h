#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_review_row.h"
#include "features/dashboard/presentation/screens/delivery_office/office_loaded_screen.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <vector>

namespace kivo::office {

// Columns of the review cards at an available width: 3 from 1200, 2 from 760, else 1.
int officeReviewColumnsFor(int width);
// The entrance delay of the card at `position`: 40 ms a position, at most 360 ms.
int officeReviewEntranceDelayMs(int position);

// "/delivery-office/reviews": the customers' ratings of the office's drivers, a card each with the
// driver, the rating out of 5, the customer, the order and the comment. A failed load says so, with
// "Retry", rather than passing for an office without reviews.
class DeliveryOfficeReviewsScreen : public OfficeLoadedScreen {
  Q_OBJECT
public:
  explicit DeliveryOfficeReviewsScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeReviewsScreen() override;

  QCoro::Task<void> reload() override;

  const std::vector<DeliveryOfficeReviewRow>& reviews() const { return m_reviews; }

protected:
  DashboardPage::Options frameOptions() const override;
  void rebuild() override;

private:
  QWidget* reviewCard(const DeliveryOfficeReviewRow& review, QWidget* parent);

  std::vector<DeliveryOfficeReviewRow> m_reviews;
};

}  // namespace kivo::office
