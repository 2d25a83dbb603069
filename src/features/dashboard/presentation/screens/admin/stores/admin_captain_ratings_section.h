#pragma once

#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_rules.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace kivo {

namespace admin {

class AdminListSearch;

// The ratings pages' star filter: "Filter by rating: ", "All" and the chips 5 down to 1 stars
// (`prefix` + "All", `prefix` + "1".."5"), the current one selected, in a row that scrolls
// sideways; `onChoose` gets none for "All", else the count.
QWidget* ratingsStarFilterRow(QWidget* parent, const QString& prefix, std::optional<int> current,
                              std::function<void(std::optional<int>)> onChoose);

// The quick sheets of a rated ride's customer and captain, over `context`'s window.
void showRideCustomerSheet(QWidget* context, const Json& record);
void showRideCaptainSheet(QWidget* context, const Json& record);

}  // namespace admin

// What customers rated their ride captains: one page of 50 reviews with their summary, searched
// 300 ms after the last keystroke and filtered by stars; each review opens the ride's record and
// quick sheets on its customer and captain. Only the newest load applies; a failed load keeps
// the reviews shown before.
class AdminCaptainRatingsSection : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSearchDelay{300};

  explicit AdminCaptainRatingsSection(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminCaptainRatingsSection() override;

  bool loading() const { return m_loading; }
  const std::optional<QString>& error() const { return m_error; }
  const admin::CaptainRatingsReply& shown() const { return m_shown; }
  std::optional<int> starFilter() const { return m_filter; }
  QString appliedQuery() const;

  // Loads the reviews for the filter and query in force; completes when it ended (never fails).
  QCoro::Task<void> fetch();
  void chooseStars(std::optional<int> stars);

signals:
  void rendered();

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  void render();
  void renderSummary();
  QWidget* reviewCard(QWidget* parent, const Json& record);
  QString text(const char* english, const char* arabic) const;

  AdminScreenDeps m_deps;
  admin::AdminListSearch* m_search = nullptr;
  std::optional<int> m_filter;
  bool m_loading = false;
  std::optional<QString> m_error;
  admin::CaptainRatingsReply m_shown;
  quint64 m_generation = 0;
  bool m_builtArabic = false;
  QWidget* m_content = nullptr;
  QWidget* m_summaryHost = nullptr;
  QWidget* m_filterHost = nullptr;
  QVBoxLayout* m_filterLayout = nullptr;
  QPointer<QWidget> m_refresh;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
};

}  // namespace kivo
