#pragma once

#include "features/customer/domain/catalog_filter.h"
#include "features/customer/domain/catalog_locations.h"
#include "features/customer/domain/catalog_store_activity.h"

#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoFlowLayout;
class PriceRangeSlider;

// The place and activity choices both filter sheets share: city, region and one store activity.
class FilterPlaceChoices : public QWidget {
  Q_OBJECT
public:
  FilterPlaceChoices(std::optional<CatalogLocations> locations, std::vector<CatalogStoreActivity> activities,
                     QWidget* parent = nullptr);
  void setSelection(std::optional<QString> city, std::optional<QString> region, std::optional<QString> activity);
  const std::optional<QString>& city() const { return m_city; }
  const std::optional<QString>& region() const { return m_region; }
  const std::optional<QString>& activity() const { return m_activity; }

private:
  void rebuild();
  std::optional<CatalogLocations> m_locations;
  std::vector<CatalogStoreActivity> m_activities;
  std::optional<QString> m_city;
  std::optional<QString> m_region;
  std::optional<QString> m_activity;
  QVBoxLayout* m_column = nullptr;
};

// The home catalogue's filter sheet: place, activity, search text, categories, price range,
// sort and the two delivery switches. Apply hands back the opened filter with those replaced.
class CatalogFilterSheet : public QWidget {
  Q_OBJECT
public:
  static constexpr double kDefaultSliderMax = 5000;

  CatalogFilterSheet(CatalogFilter filter, std::optional<CatalogLocations> locations, QStringList categories,
                     std::vector<CatalogStoreActivity> activities, QWidget* parent = nullptr);

  // Opens the sheet; the applied filter, or none when it was closed another way.
  static QCoro::Task<std::optional<CatalogFilter>> show(QWidget* context, std::vector<CatalogStoreActivity> activities,
                                                         QStringList categories, CatalogFilter filter,
                                                         std::optional<CatalogLocations> locations);

  // The slider's upper end and starting range for an opened filter: the end held to
  // 0..sliderMax first, then the start to 0..end.
  static double sliderMaxFor(const CatalogFilter& filter);
  static std::pair<double, double> startingRangeFor(const CatalogFilter& filter);

  CatalogFilter result() const;
  void clear();
  double sliderMax() const { return m_sliderMax; }
  std::pair<double, double> priceRange() const { return m_range; }
  void setPriceRange(double start, double end);
  QString priceEndText() const;

signals:
  void applied(const kivo::CatalogFilter& filter);
  void closeRequested();

private:
  void refreshPriceTexts();
  void refreshChips();
  CatalogFilter m_opened;
  QStringList m_offeredCategories;
  QList<QPair<QString, QString>> m_categoryLabels;  // key -> label, in order
  QStringList m_selectedCategoryKeys;
  double m_sliderMax;
  std::pair<double, double> m_range;
  FilterPlaceChoices* m_place = nullptr;
  QLineEdit* m_search = nullptr;
  QList<QPushButton*> m_categoryChips;
  QLabel* m_priceStart = nullptr;
  QLabel* m_priceEnd = nullptr;
  PriceRangeSlider* m_slider = nullptr;
  QComboBox* m_sort = nullptr;
  QCheckBox* m_freeDelivery = nullptr;
  QCheckBox* m_arrivesThisWeek = nullptr;
};

// The store list's filter sheet: place, activity and sort.
class StoreFilterSheet : public QWidget {
  Q_OBJECT
public:
  StoreFilterSheet(CatalogFilter filter, std::optional<CatalogLocations> locations,
                   std::vector<CatalogStoreActivity> activities, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<CatalogFilter>> show(QWidget* context, std::vector<CatalogStoreActivity> activities,
                                                         CatalogFilter filter, std::optional<CatalogLocations> locations);

  CatalogFilter result() const;
  void clear();

signals:
  void applied(const kivo::CatalogFilter& filter);

private:
  CatalogFilter m_opened;
  FilterPlaceChoices* m_place = nullptr;
  QComboBox* m_sort = nullptr;
};

// A two-handle slider from 0 to its maximum; the values are the handles' unrounded positions.
class PriceRangeSlider : public QWidget {
  Q_OBJECT
public:
  explicit PriceRangeSlider(double maximum, QWidget* parent = nullptr);
  void setRange(double start, double end);
  double start() const { return m_start; }
  double end() const { return m_end; }
  QSize sizeHint() const override;

signals:
  void moved(double start, double end);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  double valueAt(double x) const;
  double xOf(double value) const;
  double m_max;
  double m_start = 0;
  double m_end = 0;
  int m_dragging = -1;  // 0 start, 1 end
  int m_focusHandle = 1;
};

}  // namespace kivo
