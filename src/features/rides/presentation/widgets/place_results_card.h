#pragma once

#include "core/network/map_place_result.h"
#include "features/rides/presentation/widgets/place_results_card_icons.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kivo {

// The drop-down under a place search field: map results (nearest first) or recent places, with
// optional entry rows to the zone picker, the device position and picking on the map. It keeps
// no state of its own: every setInput() draws it afresh.
class RidePlaceResultsCard : public QFrame {
  Q_OBJECT
public:
  struct Input {
    QList<MapPlaceResult> results;
    bool isLoading = false;
    QString query;
    bool isArabic = false;
    std::function<void(const MapPlaceResult&)> onSelect;
    std::function<void()> onClose;
    std::function<void()> onOpenZonePicker;      // shows the zone and landmark entry when set
    std::function<void()> onUseCurrentLocation;  // shows the current-position entry when set
    std::function<void()> onPickOnMap;           // shows the pick-on-map footer when set
    bool showingRecent = false;
    double maxListHeight = 230;
    QMargins margin;
  };

  explicit RidePlaceResultsCard(QWidget* parent = nullptr);
  RidePlaceResultsCard(Input input, QWidget* parent = nullptr);

  void setInput(Input input);
  const Input& input() const { return m_input; }

  // Distance chip colours: green up to 3,500 m, amber up to 20,000 m, grey beyond (its own grey in
  // the dark theme).
  struct ChipColors {
    QColor text;
    QColor fill;
    bool operator==(const ChipColors&) const = default;
  };
  static ChipColors distanceChipColors(double meters, bool dark);
  static PlaceGlyph iconForCategory(const std::optional<QString>& category);
  static QString titleText(bool showingRecent, bool arabic);
  // "7" in English, "7 نتيجة" in Arabic.
  static QString countText(int count, bool arabic);
  // The line shown when a query of two or more characters found nothing.
  static QString emptyText(const QString& trimmedQuery, bool arabic);

private:
  void rebuild();
  QWidget* buildHeader();
  QWidget* buildRow(const MapPlaceResult& place, bool nearest);

  Input m_input;
  QFrame* m_body = nullptr;
};

}  // namespace kivo
