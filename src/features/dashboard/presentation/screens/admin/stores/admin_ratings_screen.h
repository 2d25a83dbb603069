#pragma once

#include "features/dashboard/domain/admin/stores/admin_rated_order_row.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_captain_ratings_section.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
class AdminListSearch;
class AdminRefreshSignal;
// The review details of one rated order ("adminRatingReviewDialog"): its order, store, delivery
// and product reviews; "View Full Order" closes it and opens the order.
void showRatedOrderReviews(QWidget* context, const AdminRatedOrderRow& row);
}  // namespace admin

// What customers rated at "/admin/ratings": the rated orders, 20 a page, searched (250 ms after
// the last keystroke), filtered by average stars and shown as a table (from a 900 px window) or
// cards, each opening its reviews; beside them the captain ratings, built anew each time their
// tab is chosen. Coming back from the captains restarts the orders at page 1, search and filter
// kept. Nothing here changes the service.
class AdminRatingsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTableFrom = 900;
  static constexpr std::chrono::milliseconds kSearchDelay{250};

  explicit AdminRatingsScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminRatingsScreen() override;

  bool captainTabShown() const { return m_captainTab; }
  std::optional<int> starFilter() const { return m_filter; }
  QString appliedSearch() const;
  int refreshCount() const { return m_refreshCount; }
  admin::AdminCollectionViewMode effectiveViewMode() const;
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  AdminCaptainRatingsSection* captainSection() const { return m_captains; }
  DashboardPage* frame() const;

  QCoro::Task<void> handleRefresh();
  void showCaptainTab(bool shown);
  void chooseStars(std::optional<int> stars);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  QWidget* buildToolbar(QWidget* parent);
  void syncToolbar();
  void syncSection();
  void pickViewMode(admin::AdminCollectionViewMode mode);
  void pageArrived();
  QString text(const char* english, const char* arabic) const;
  void go(const QString& path);

  QList<QWidget*> tableCells(const AdminRatedOrderRow& row);
  QWidget* orderCard(QWidget* parent, const AdminRatedOrderRow& row);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  admin::AdminListSearch* m_search = nullptr;
  QWidget* m_starHost = nullptr;
  QVBoxLayout* m_starLayout = nullptr;
  QPointer<QWidget> m_tableMode;
  QPointer<QWidget> m_cardsMode;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QPointer<AdminCaptainRatingsSection> m_captains;
  QString m_sectionBuiltFor;
  std::optional<int> m_filter;
  int m_refreshCount = 0;
  bool m_captainTab = false;
  std::optional<admin::AdminCollectionViewMode> m_chosenMode;
  std::shared_ptr<admin::AdminRefreshSignal> m_pendingRefresh;
  bool m_frameArabic = false;
};

}  // namespace kivo
