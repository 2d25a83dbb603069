#pragma once

#include "features/dashboard/domain/admin/people/admin_governorate_records.h"

#include <QWidget>

#include <vector>

namespace kivo {

// Tabs 1 to 4 of the oversight page: what the governorate collected and earned, its orders, its
// stores with their commission rates, and the machine and wallet top-ups. Each is drawn from its
// part of the record alone and drawn again from every new record; they scroll by themselves, their
// tables sideways inside that.

class OversightFinancialsTab : public QWidget {
  Q_OBJECT
public:
  OversightFinancialsTab(const GovernorateAdminFinancials& financials, const GovernorateAdminOrdersStats& orders,
                         QWidget* parent = nullptr);
};

class OversightOrdersTab : public QWidget {
  Q_OBJECT
public:
  OversightOrdersTab(const GovernorateAdminOrdersStats& stats, const std::vector<GovernorateAdminRecentOrder>& orders,
                     QWidget* parent = nullptr);
  // "كاش" for the method "cash", else the method as sent.
  static QString paymentMethodText(const QString& method);
};

class OversightStoresTab : public QWidget {
  Q_OBJECT
public:
  OversightStoresTab(const GovernorateAdminStoresStats& stats, const std::vector<GovernorateAdminStoreItem>& stores,
                     QWidget* parent = nullptr);
};

class OversightTopupsTab : public QWidget {
  Q_OBJECT
public:
  OversightTopupsTab(const GovernorateAdminTopupsStats& stats, const std::vector<GovernorateAdminTopupItem>& topups,
                     QWidget* parent = nullptr);
  // "متجر" for "seller", "مندوب" for "delivery", any other role as sent.
  static QString roleText(const QString& role);
};

}  // namespace kivo
