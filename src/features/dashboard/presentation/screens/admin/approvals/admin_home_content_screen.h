#pragma once

// "/admin/home-content": the banners of the customers' home slider and the home sections of
// stores, one list at a time, with governorate and city filters for the banners, modal editors
// with an image upload, deletion after a question, and a reload of the whole content after every
// change. The page is in Arabic in every language.

#include "features/customer/domain/governorate_item.h"
#include "features/dashboard/domain/admin/approvals/admin_home_content.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {


namespace admin {

// What the section editor closes with.
struct HomeSectionDraft {
  QString name;
  QString imageUrl;
  std::vector<std::int64_t> storeIds;  // ascending
  std::int64_t sortOrder = 0;
  bool active = true;
  bool operator==(const HomeSectionDraft&) const = default;
};

// What the banner editor closes with.
struct HomeBannerDraft {
  QString title;
  std::optional<QString> city;
  std::optional<QString> governorate;
  QString imageUrl;
  QString linkUrl;
  std::int64_t sortOrder = 0;
  bool active = true;
  bool operator==(const HomeBannerDraft&) const = default;
};

// The sort order typed: the trimmed text as an integer, else 0 (" 7 " -> 7, "-3" -> -3).
std::int64_t homeSortOrderFrom(const QString& text);
// A store option's id as an integer above 0; none when it is not one (such a store cannot be ticked).
std::optional<std::int64_t> homeStoreIdOf(const AdminStoreOption& store);
// Whether a banner passes the governorate and city filters (matched by Arabic names, trimmed).
bool homeBannerMatches(const AdminHomeBanner& banner, const std::optional<QString>& governorate,
                       const std::optional<QString>& city, const std::vector<GovernorateItem>& governorates);
// The governorate of that name, or nullptr.
const GovernorateItem* homeGovernorateNamed(const std::vector<GovernorateItem>& governorates, const QString& name);
// The banners-tab title: "قائمة السلايدر (total)" without a filter, else
// "السلايدر المعروض (matching من إجمالي total)".
QString homeBannerListTitle(bool filtered, int matching, int total);

}  // namespace admin

class AdminHomeContentScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTopRowFrom = 620;
  static constexpr int kFilterRowFrom = 650;
  enum class Load { none, pending, failed, done };

  explicit AdminHomeContentScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminHomeContentScreen() override;

  // Reloads content and governorates, silently; a second start while one runs returns at once.
  QCoro::Task<void> refresh();
  // Opens the section or banner editor (none: a new one), then creates or updates it.
  QCoro::Task<void> saveSection(std::optional<AdminHomeSection> section);
  QCoro::Task<void> saveBanner(std::optional<AdminHomeBanner> banner);
  QCoro::Task<void> deleteSection(AdminHomeSection section);
  QCoro::Task<void> deleteBanner(AdminHomeBanner banner);
  // The editors alone: the draft, or none when cancelled.
  QCoro::Task<std::optional<admin::HomeSectionDraft>> showSectionEditor(std::vector<AdminStoreOption> stores,
                                                                        std::optional<AdminHomeSection> section);
  QCoro::Task<std::optional<admin::HomeBannerDraft>> showBannerEditor(std::optional<AdminHomeBanner> banner);

  void setTab(int tab);
  void setGovernorateFilter(const std::optional<QString>& governorate);
  void setCityFilter(const std::optional<QString>& city);
  void clearFilters();

  Load load() const { return m_load; }
  const std::optional<AdminHomeContent>& content() const { return m_content; }
  const std::vector<GovernorateItem>& governorates() const { return m_governorates; }
  bool saving() const { return m_saving; }
  bool refreshing() const { return m_refreshing; }
  int tab() const { return m_tab; }
  const std::optional<QString>& governorateFilter() const { return m_governorateFilter; }
  const std::optional<QString>& cityFilter() const { return m_cityFilter; }
  DashboardPage* frame() const { return m_frame; }

signals:
  // The body was built again.
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> firstLoad();
  void render();
  QWidget* buildBody(QWidget* parent);
  QWidget* buildTopCard(const AdminHomeContent& content);
  QWidget* buildFilterCard();
  QWidget* buildListCard(const AdminHomeContent& content);
  QWidget* sectionTile(const AdminHomeContent& content, const AdminHomeSection& section);
  QWidget* bannerTile(const AdminHomeBanner& banner);
  void showMessage(const QString& text, bool error = false, QWidget* over = nullptr);
  // Uploads one picked image for an editor; `apply` sets the address while the editor is open.
  QCoro::Task<void> uploadInto(QPointer<QWidget> editor, std::function<void(bool uploading)> setUploading,
                               std::function<void(QString url)> apply);
  QCoro::Task<void> saveDone(QString message);

  AdminScreenDeps m_deps;
  QPointer<DashboardPage> m_frame;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
  Load m_load = Load::none;
  QString m_loadError;
  std::optional<AdminHomeContent> m_content;
  bool m_saving = false;
  bool m_refreshing = false;
  std::vector<GovernorateItem> m_governorates;
  int m_tab = 0;
  std::optional<QString> m_governorateFilter;
  std::optional<QString> m_cityFilter;
};

}  // namespace kivo
