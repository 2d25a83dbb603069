#pragma once

#include "features/dashboard/domain/seller/seller_customer_insight.h"
#include "features/dashboard/domain/seller/seller_ratings_payload.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_report_page.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

class QDialog;

namespace kivo {

class TimeSource;

namespace seller {

// A bucket's percentage as drawn and written: 0..100.
std::int64_t sellerRatingPercent(std::int64_t percent);
// How many of the five stars are filled: the rating within 0..5.
int sellerFilledStars(std::int64_t rating);
// The leading digits of the trimmed label when it starts with digits ("5 stars" -> "5"), else
// the label as sent.
QString sellerRatingBucketLabel(const QString& label);
// A reply that is blank after trimming counts as none.
bool sellerReviewReplied(const SellerReviewItem& review);

}  // namespace seller

struct SellerRatingsScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the snack bars' clock; the system's when none
};

// How customers rated the store: the summary, the distribution and the reviews page by page, each
// with its dialog and the store's reply.
class SellerRatingsScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerRatingsScreen(SellerRatingsScreenDeps deps, QWidget* parent = nullptr);
  ~SellerRatingsScreen() override;

  int page() const { return m_page; }
  const std::optional<SellerRatingsPayload>& payload() const { return m_payload; }

  QCoro::Task<void> refresh();
  void setPage(int page);
  QCoro::Task<void> openReview(SellerReviewItem review);
  QCoro::Task<void> reply(SellerReviewItem review);

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;
  void fillFailed(QVBoxLayout* column, QWidget* body) override;

private:
  QWidget* buildSummary(QWidget* parent);
  QWidget* buildDistribution(QWidget* parent);
  QWidget* buildReview(const SellerReviewItem& review, QWidget* parent);

  TimeSource* m_time;
  int m_page = 1;
  std::optional<SellerRatingsPayload> m_payload;
};

// The store's ready-made reply texts: list, add, edit, delete.
class SellerSavedRepliesScreen : public SellerReportPage {
  Q_OBJECT
public:
  explicit SellerSavedRepliesScreen(SellerReportPageDeps deps, QWidget* parent = nullptr);
  ~SellerSavedRepliesScreen() override;

  const std::vector<SellerSavedReplyItem>& replies() const { return m_replies; }

  QCoro::Task<void> refresh();
  // The edit dialog for `reply`, or for a new one. "Save" sends while the dialog stays open: a
  // refusal is told over it and keeps what was typed; once saved it closes and the list reloads.
  QCoro::Task<void> edit(std::optional<SellerSavedReplyItem> reply);
  QCoro::Task<void> remove(SellerSavedReplyItem reply);

protected:
  DashboardPage::Options pageOptions() override;
  void startFirstLoad() override;
  void fillLoaded(QVBoxLayout* column, QWidget* body) override;

private:
  QCoro::Task<void> saveReply(QPointer<QDialog> dialog, std::optional<QString> id, QString title, QString body);

  std::vector<SellerSavedReplyItem> m_replies;
};

}  // namespace kivo
