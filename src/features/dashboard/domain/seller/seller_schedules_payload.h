#pragma once

#include "core/utils/json.h"

#include <QString>

#include <vector>

namespace kivo {

// One weekday of the store's working hours, named as the service names it.
struct SellerScheduleDay {
  QString day;    // written back unchanged
  QString open;   // "HH:mm" as the schedules screen writes it
  QString close;
  bool closed = false;

  static SellerScheduleDay fromJson(const Json& json);
  // {"day", "open", "close", "closed"}, the form the service takes back.
  Json toJson() const;
  bool operator==(const SellerScheduleDay&) const = default;
};

// A dated exception to the working hours.
struct SellerScheduleException {
  QString label;
  QString date;  // "yyyy-MM-dd"
  QString note;

  static SellerScheduleException fromJson(const Json& json);
  bool operator==(const SellerScheduleException&) const = default;
};

// The store's working hours.
struct SellerSchedulesPayload {
  std::vector<SellerScheduleDay> days;
  std::vector<SellerScheduleException> exceptions;

  static SellerSchedulesPayload fromJson(const Json& json);
  bool operator==(const SellerSchedulesPayload&) const = default;
};

}  // namespace kivo
