#pragma once

#include "core/network/map_place_result.h"
#include "features/rides/data/city_district.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

enum class PlaceGlyph;

// A sheet that sets a place without a map: a district of the city, then a landmark in it, the
// district as a whole, or a building number. It works on the offline catalogue alone.
class ZoneLandmarkPickerSheet : public QWidget {
  Q_OBJECT
public:
  // `districts`: the list to offer; the catalogue's districts of the city when none.
  ZoneLandmarkPickerSheet(bool isArabic, QString purposeLabel, std::optional<QString> cityName,
                          std::optional<QString> governorate, std::function<void(const MapPlaceResult&)> onSelected,
                          QWidget* parent = nullptr, std::optional<QList<CityDistrict>> districts = std::nullopt);
  ~ZoneLandmarkPickerSheet() override;

  // Opens the sheet over the window of `context`; the chosen place, or none when it was closed.
  static QCoro::Task<std::optional<MapPlaceResult>> show(QWidget* context, std::optional<QString> cityName,
                                                         std::optional<QString> governorate, bool isArabic,
                                                         QString purposeLabel);

  // Icon and colour of a landmark row by its category ("mall", "hospital"...); `primary` for others.
  static PlaceGlyph iconForCategory(const QString& category);
  static QColor colorForCategory(const QString& category, const QColor& primary);
  // The malls, markets and centres of the districts, in catalogue order.
  static QList<QPair<CityDistrict, DistrictLandmark>> topMalls(const QList<CityDistrict>& districts);
  // Districts whose name, short name, aliases or landmark names contain the (normalised) query.
  static QList<CityDistrict> matchingDistricts(const QList<CityDistrict>& districts, const QString& query);

  // ---- State (tests read it) ------------------------------------------------------------------------
  const QList<CityDistrict>& allDistricts() const { return m_allDistricts; }
  const std::optional<CityDistrict>& openDistrict() const { return m_openDistrict; }
  int activeTab() const { return m_activeTab; }
  QString searchQuery() const { return m_searchQuery; }
  QString filterKey() const { return m_filterKey; }
  std::optional<int> selectedBuilding() const { return m_selectedBuilding; }
  int rangeStart() const { return m_rangeStart; }
  QString numberPrefix() const { return m_numberPrefix; }
  QString cityLabel() const;

signals:
  void closeRequested();

private:
  void rebuildBody();
  QWidget* buildDistrictsList();
  QWidget* buildTopMallsList();
  QWidget* buildDistrictDetail();
  QWidget* buildLandmarksTab();
  QWidget* buildHouseNumberTab();
  void refreshBuildingSection();
  void refreshConfirmTexts();
  void refreshSearchClear();

  void openDistrict(const CityDistrict& district);
  void closeDistrict();
  void setActiveTab(int tab);
  void setFilterKey(const QString& key);
  void onSearchChanged(const QString& text);
  void onHouseNumberChanged(const QString& text);
  void pickBuilding(int number);
  void pickPrefix(const QString& word);
  void confirmHouseNumber();
  void select(const MapPlaceResult& place);

  MapPlaceResult districtResult(const CityDistrict& district) const;
  MapPlaceResult landmarkResult(const CityDistrict& district, const DistrictLandmark& landmark,
                                std::optional<QString> category) const;
  QString tr2(const QString& english, const QString& arabic) const { return m_isArabic ? arabic : english; }

  bool m_isArabic;
  QString m_purposeLabel;
  std::optional<QString> m_cityName;
  std::optional<QString> m_governorate;
  std::function<void(const MapPlaceResult&)> m_onSelected;

  QList<CityDistrict> m_allDistricts;
  std::optional<CityDistrict> m_openDistrict;
  int m_activeTab = 0;
  QString m_searchQuery;
  QString m_filterKey = QStringLiteral("all");
  std::optional<int> m_selectedBuilding;
  int m_rangeStart = 1;
  QString m_numberPrefix = QStringLiteral("عمارة ");

  QLineEdit* m_searchField = nullptr;
  QToolButton* m_clearSearch = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  // The number tab's fields live as long as the sheet, so what was typed survives a redraw.
  QLineEdit* m_houseField = nullptr;
  QLineEdit* m_detailsField = nullptr;
  QLabel* m_houseCheck = nullptr;
  QLabel* m_houseLabel = nullptr;
  QPointer<QWidget> m_buildingSection;
  QPointer<QVBoxLayout> m_buildingSectionLayout;
  QPointer<QPushButton> m_confirmButton;
  QPointer<QPushButton> m_barConfirmButton;
};

}  // namespace kivo
