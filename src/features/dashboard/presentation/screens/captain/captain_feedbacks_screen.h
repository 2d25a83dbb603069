#pragma once

#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/captain/captain_shared.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <cstdint>
#include <optional>

namespace kivo {

// The captain's ratings archive: the average score, the share of positive feedback, a bar per
// star value and the passengers' reviews, filtered by star value.
class CaptainFeedbacksScreen : public QWidget {
  Q_OBJECT
public:
  explicit CaptainFeedbacksScreen(CaptainScreenDeps deps, QWidget* parent = nullptr);
  ~CaptainFeedbacksScreen() override;

  bool loading() const { return m_loading; }
  const std::optional<QString>& error() const { return m_error; }
  const std::optional<Json>& feedbacks() const { return m_feedbacks; }
  int starFilter() const { return m_starFilter; }

  // Reads the reviews of one star value (all below 1); completes when the load is over.
  QCoro::Task<void> loadFeedbacks(std::optional<int> star = std::nullopt);
  // Shows `star` (0: all) as chosen at once, then loads it.
  void onFilterChanged(int star);

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildFrame();
  void render();
  std::optional<int> currentStar() const;
  QWidget* buildBody(QWidget* parent);
  QWidget* buildContent(QWidget* parent);
  QWidget* buildHeroRatingScore(double average, std::int64_t total, std::int64_t positive, QWidget* parent);
  QWidget* buildStarBreakdownBars(const std::array<std::int64_t, 5>& counts, std::int64_t total, QWidget* parent);
  QWidget* buildReviewCard(const Json& review, QWidget* parent);
  QWidget* buildFilterChip(const QString& label, int star, QWidget* parent);
  QWidget* buildErrorView(QWidget* parent);

  CaptainScreenDeps m_deps;
  captain::CaptainPageHost m_host;
  bool m_frameArabic = false;
  bool m_loading = true;
  std::optional<QString> m_error;
  std::optional<Json> m_feedbacks;
  int m_starFilter = 0;
  // Only the newest started load sets the state, so the chosen chip and the list agree.
  quint64 m_loadNumber = 0;
};

}  // namespace kivo
