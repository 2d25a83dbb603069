/*
 * Builds an office membership from JSON and answers role questions by comparing the stored role
 * text, so an unknown or empty role makes every check false.
 */
#include "features/auth/domain/delivery_office_context.h"

#include "core/utils/json_read.h"

namespace kivo {

namespace {
// Normalises again because role is a public field that can be set without fromJson; expected must
// already be lower case.
bool roleIs(const QString& role, QLatin1String expected) { return role.trimmed().toLower() == expected; }
}  // namespace

bool DeliveryOfficeContext::isManager() const { return roleIs(role, QLatin1String("manager")); }
bool DeliveryOfficeContext::isSupervisor() const { return roleIs(role, QLatin1String("supervisor")); }
bool DeliveryOfficeContext::isCustomerService() const { return roleIs(role, QLatin1String("customer_service")); }
bool DeliveryOfficeContext::isDriver() const { return roleIs(role, QLatin1String("driver")); }

DeliveryOfficeContext DeliveryOfficeContext::fromJson(const Json& json) {
  return DeliveryOfficeContext{
      .role = json::readTrimmedText(json, "role").toLower(),
      .status = json::readTrimmedText(json, "status").toLower(),
      .commissionRate = json::readOptionalDoubleFromText(json, "commission_rate"),
  };
}

}  // namespace kivo
