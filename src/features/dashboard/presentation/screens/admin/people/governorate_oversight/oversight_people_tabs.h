#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace kivo {

// Tabs 5 to 8 of the oversight page: the administrator's own activity log, the delivery offices,
// rides and captains, and the delivery drivers. Drawn from their part of the record alone; the
// only thing to press is an activity entry with details, which opens them.

class OversightActivityTab : public QWidget {
  Q_OBJECT
public:
  enum class EntryIcon { person, office, tap };

  OversightActivityTab(const std::vector<GovernorateAdminAuditItem>& entries, std::int64_t usersAddedCount,
                       QWidget* parent = nullptr);
  // The person icon for a user or seller, or any action naming "user"; else the truck for an
  // entity type naming "office"; else the tap.
  static EntryIcon iconFor(const GovernorateAdminAuditItem& entry);
  // The details of an entry as its dialog shows them: JSON indented by two blanks.
  static QString detailsText(const GovernorateAdminAuditItem& entry);
  // Opens the details of the entry at `index`; nothing for an entry without details.
  void openDetails(int index);

private:
  std::vector<GovernorateAdminAuditItem> m_entries;
};

class OversightDeliveryOfficesTab : public QWidget {
  Q_OBJECT
public:
  explicit OversightDeliveryOfficesTab(const std::vector<GovernorateAdminOfficeItem>& offices, QWidget* parent = nullptr);
  // "كود المكتب: … • عدد المناديب والسائقين: … • المتاجر المسندة: … • نسبة العمولة: …%".
  static QString officeLine(const GovernorateAdminOfficeItem& office);
};

class OversightRidesTab : public QWidget {
  Q_OBJECT
public:
  OversightRidesTab(const Json& ridesStats, const Json& captainsStats, const Json& rideInvoicesStats,
                    const std::vector<Json>& captains, const std::vector<Json>& recentRides, QWidget* parent = nullptr);
};

class OversightDeliveryDriversTab : public QWidget {
  Q_OBJECT
public:
  OversightDeliveryDriversTab(const Json& driversStats, const std::vector<Json>& drivers, QWidget* parent = nullptr);
};

}  // namespace kivo
