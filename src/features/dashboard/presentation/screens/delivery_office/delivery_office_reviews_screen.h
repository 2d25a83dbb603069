#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_review_row.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <vector>

class QVBoxLayout;

namespace kivo::office {

// Columns of the review cards at an available width: 3 from 1200, 2 from 760, else 1.
int officeReviewColumnsFor(int width);
// The entrance delay of the card at `position`: 40 ms a position, at most 360 ms.
int officeReviewEntranceDelayMs(int position);

// "/delivery-office/reviews": the customers' ratings of the office's drivers, a card each with the
// driver, the rating out of 5, the customer, the order and the comment. A failed load says so, with
// "Retry", rather than passing for an office without reviews.
class DeliveryOfficeReviewsScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  explicit DeliveryOfficeReviewsScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeReviewsScreen() override;

  // A new load of the list, the shown one; its failure reaches the caller.
  QCoro::Task<void> reload();

  LoadState loadState() const { return m_state; }
  const std::vector<DeliveryOfficeReviewRow>& reviews() const { return m_reviews; }

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* reviewCard(const DeliveryOfficeReviewRow& review, QWidget* parent);

  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::vector<DeliveryOfficeReviewRow> m_reviews;
  std::exception_ptr m_failure;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  bool m_rebuildQueued = false;
};

}  // namespace kivo::office
