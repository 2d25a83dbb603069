#pragma once

// The sections of the rides console (admin_rides_screen.h). Each reads the console's state and
// redraws what changed when the console says so; its controls call the console's loaders and
// actions.

#include "features/rides/domain/admin_ride_item.h"
#include "features/rides/domain/ride_captain_item.h"

#include "core/utils/json.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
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

protected:
  // A change of language keeps the section with its cards and data and sets their texts again.
  void changeEvent(QEvent* event) override;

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
  QList<QPushButton*> m_scopeChips;
  int m_built = 0;
  // The texts of the switcher, the search and the chips.
  RidesTexts m_texts;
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
  // Where the list of this filter was scrolled, given back when the list is built again (after a
  // reload that showed the loading view in between).
  int m_place = 0;
  QString m_placeFilter;
};

// Captains' invoices and payouts: the key figures (one row from 900 px, else two rows of two), the
// search, the weekly sync and the status chips, the payout requests when there are any, and the
// invoice cards (each opening its details).
class AdminRideInvoicesSection : public QWidget {
  Q_OBJECT
public:
  static constexpr int kFiguresInOneRowFrom = 900;
  static constexpr int kCardInOneLineFrom = 650;

  AdminRideInvoicesSection(AdminRidesScreen* screen, QWidget* parent = nullptr);
  QLineEdit* searchField() const { return m_search; }

private:
  void refreshFigures();
  void refreshChips();
  void refreshPayouts();
  void refreshList();
  QWidget* buildPayoutCard(const Json& payout, QWidget* parent);
  QWidget* buildInvoiceCard(const Json& invoice, QWidget* parent);

  QPointer<AdminRidesScreen> m_screen;
  QLineEdit* m_search = nullptr;
  QAction* m_clear = nullptr;
  QPushButton* m_sync = nullptr;
  QList<QLabel*> m_figureValues;
  QWidget* m_underReviewNote = nullptr;
  QList<QPushButton*> m_chips;
  QVBoxLayout* m_payouts = nullptr;
  QVBoxLayout* m_list = nullptr;
};

// Ride pricing and service settings: the service switch, coverage, the pricing scope, the tariff
// cards, the collection accounts, the captain terms and the save button; until the settings have
// loaded, their failure with Retry in the form's place.
class AdminRideSettingsSection : public QWidget {
  Q_OBJECT
public:
  AdminRideSettingsSection(AdminRidesScreen* screen, QWidget* parent = nullptr);

private:
  QWidget* buildForm(QWidget* parent);
  void refreshValues();
  void refreshState();

  QPointer<AdminRidesScreen> m_screen;
  QWidget* m_failure = nullptr;
  QLabel* m_failureText = nullptr;
  QWidget* m_form = nullptr;
  bool m_filling = false;
  // Every control, refreshed from the console's form.
  QList<std::function<void()>> m_fillers;
  QList<std::function<void()>> m_stateRefreshers;
};

}  // namespace admin
}  // namespace kivo
