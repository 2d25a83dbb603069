#pragma once

// The sections of the rides console (admin_rides_screen.h). Each reads the console's state and
// redraws what changed when the console says so; its controls call the console's loaders and
// actions.

#include "features/rides/domain/admin_ride_item.h"
#include "features/rides/domain/ride_captain_item.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kivo {

class AdminRidesScreen;

namespace admin {

class AdminCountChip;

// Live rides: the fleet banner, the switch to the store orders, the search with the status and
// scope chips, and the ride cards (built in batches as they scroll into view).
class AdminLiveRidesSection : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCardBatch = 10;

  AdminLiveRidesSection(AdminRidesScreen* screen, QWidget* parent = nullptr);
  QLineEdit* searchField() const { return m_search; }
  QList<AdminCountChip*> statusChips() const { return m_statusChips; }
  // The cards built so far.
  int builtCards() const { return m_built; }

private:
  void refreshFleet();
  void refreshChips();
  void refreshList();
  void appendCards();
  QWidget* buildRideCard(const AdminRideItem& ride, QWidget* parent);

  QPointer<AdminRidesScreen> m_screen;
  QLineEdit* m_search = nullptr;
  QAction* m_clear = nullptr;
  QScrollArea* m_scroll = nullptr;
  QVBoxLayout* m_fleetSlot = nullptr;
  QVBoxLayout* m_list = nullptr;
  QList<AdminCountChip*> m_statusChips;
  QList<QWidget*> m_scopeChips;
  int m_built = 0;
};

// Captains: the switch to the store and delivery applications, the filter chips and the captain
// cards with their actions.
class AdminCaptainsSection : public QWidget {
  Q_OBJECT
public:
  AdminCaptainsSection(AdminRidesScreen* screen, QWidget* parent = nullptr);

private:
  void refresh();
  QWidget* buildCaptainCard(const RideCaptainItem& captain, QWidget* parent);

  QPointer<AdminRidesScreen> m_screen;
  QVBoxLayout* m_filters = nullptr;
  QVBoxLayout* m_list = nullptr;
  QWidget* m_filterBar = nullptr;
};

// The invoices and payouts section and the pricing and settings section.
QWidget* buildAdminRideInvoicesSection(AdminRidesScreen* screen, QWidget* parent);
QWidget* buildAdminRideSettingsSection(AdminRidesScreen* screen, QWidget* parent);

}  // namespace admin
}  // namespace kivo
