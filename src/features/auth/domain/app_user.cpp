/*
 * Turns the service's user object into one value and answers questions about roles and access from
 * it. Parsing collects the roles, reads profiles and contexts, derives the administrator flag,
 * then the seller, delivery and captain states, and may add the captain role last. The tests only
 * read the resulting fields. They compare role names exactly, which relies on parsing having
 * lower-cased them.
 */
#include "features/auth/domain/app_user.h"

#include "core/utils/json_read.h"

#include <initializer_list>

namespace kivo {

namespace {

// Stands in for an absent profile, so later reads need no null checks and empty() tells that there
// was none. It is static because references to it are handed out.
const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}

QStringList normalizedNames(const Json* list) {
  QStringList names;
  if (!list) return names;
  for (const QString& name : json::toTrimmedTextList(*list)) names.append(name.toLower());
  return names;
}

// A flag given as a boolean, or as a non-empty "..._at" timestamp when the flag is absent.
bool verifiedFlag(const Json& json, std::string_view flagKey, std::string_view timestampKey) {
  // An explicit false wins: a user with "email_verified": false and a filled "email_verified_at"
  // is not verified.
  if (const std::optional<bool> flag = json::readStrictBool(json, flagKey)) return *flag;
  return !json::readTrimmedText(json, timestampKey).isEmpty();
}

bool containsAny(const QStringList& list, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (list.contains(QLatin1String(name))) return true;
  }
  return false;
}

// An application status from a profile: the service's own text, else derived from the role and
// the profile's activity.
QString applicationStatus(const Json& profile, bool hasRole, bool profileActive) {
  // The service's text is taken without lower-casing, so the later comparisons with "approved" and
  // "pending" need that exact spelling.
  if (json::has(profile, "application_status")) return json::readText(profile, "application_status");
  if (hasRole) return profileActive ? QStringLiteral("approved") : QStringLiteral("pending");
  // Without the role, a profile that has any content means "rejected", and an absent or empty one
  // means "none".
  return profile.empty() ? QStringLiteral("none") : QStringLiteral("rejected");
}

const QStringList& userAdministrationPermissions() {
  // Entries must be lower case, because hasPermission lower-cases the name before looking it up
  // here.
  static const QStringList names{
      QStringLiteral("roles.view"),    QStringLiteral("roles.create"),       QStringLiteral("roles.edit"),
      QStringLiteral("roles.delete"),  QStringLiteral("permissions.assign"), QStringLiteral("users.view"),
      QStringLiteral("users.create"),  QStringLiteral("users.edit"),         QStringLiteral("users.roles.assign"),
      QStringLiteral("users.delete"),
  };
  return names;
}

}  // namespace

AppUser AppUser::fromJson(const Json& json) {
  if (!json.is_object()) throw json::JsonReadError("the user is not an object");
  AppUser user;
  user.id = json::readText(json, "id");
  user.fullName = json::readText(json, "full_name");
  user.email = json::readText(json, "email");
  user.emailVerified = verifiedFlag(json, "email_verified", "email_verified_at");
  user.phoneVerified = verifiedFlag(json, "phone_verified", "phone_verified_at");

  // Kept in a local list until the end, since the captain rule may still add to it.
  QStringList roles = normalizedNames(json::readStrictArray(json, "roles"));
  user.permissions = normalizedNames(json::readStrictArray(json, "permissions"));
  user.isBlocked = json::readStrictBool(json, "is_blocked").value_or(false);

  const Json* sellerProfileValue = json::readStrictObject(json, "seller_profile");
  const Json* deliveryProfileValue = json::readStrictObject(json, "delivery_profile");
  const Json* captainProfileValue = json::readStrictObject(json, "captain_profile");
  const Json& sellerProfile = sellerProfileValue ? *sellerProfileValue : emptyObject();
  const Json& deliveryProfile = deliveryProfileValue ? *deliveryProfileValue : emptyObject();
  const Json& captainProfile = captainProfileValue ? *captainProfileValue : emptyObject();

  if (const Json* context = json::readStrictObject(json, "seller_context")) {
    user.sellerContext = SellerContext::fromJson(*context);
  }
  const Json* officeValue = json::readStrictObject(json, "delivery_office_context");
  if (officeValue) user.deliveryOfficeContext = DeliveryOfficeContext::fromJson(*officeValue);

  user.governorateId = json::readOptionalIntFromText(json, "governorate_id");
  QString governorateName = json::readTrimmedText(json, "governorate");
  if (governorateName.isEmpty()) {
    // Another kind of value under this key is skipped rather than reported, unlike the strict
    // reads above.
    if (const Json* assigned = json::find(json, "assigned_governorate"); assigned && assigned->is_object()) {
      governorateName = json::readTrimmedText(*assigned, "name_ar");
    }
  }
  if (!governorateName.isEmpty()) user.governorateName = governorateName;

  // Only an exact true settles the matter; false or a missing key falls through to the roles. An
  // "admin" with governorate_id 5 then becomes a governorate administrator, an "admin" without any
  // governorate does not, and a super administrator is never derived as one.
  if (json::readBoolExactTrue(json, "is_governorate_admin")) {
    user.isGovernorateAdmin = true;
  } else {
    user.isGovernorateAdmin = !roles.contains(QLatin1String("super_admin")) &&
                              containsAny(roles, {"admin", "staff_manager", "governorate_admin"}) &&
                              (user.governorateId.has_value() || !governorateName.isEmpty());
  }

  // Must be read before the status, which depends on it when the service sends no text of its own.
  user.isSellerActive = json::readStrictBool(sellerProfile, "is_active").value_or(false);
  user.sellerStatus =
      applicationStatus(sellerProfile, roles.contains(QLatin1String("seller")), user.isSellerActive);

  // An active office driver counts as approved whatever the delivery profile says, even when there
  // is no such profile.
  const bool activeOfficeDriver = user.deliveryOfficeContext && user.deliveryOfficeContext->role == QLatin1String("driver") &&
                                  user.deliveryOfficeContext->status == QLatin1String("active");
  const bool deliveryProfileActive = json::readStrictBool(deliveryProfile, "is_active").value_or(false);
  user.deliveryStatus =
      activeOfficeDriver ? QStringLiteral("approved")
                         : applicationStatus(deliveryProfile, roles.contains(QLatin1String("delivery")),
                                             deliveryProfileActive);
  // The last test matters for a status sent by the service: "approved" makes the user active even
  // if the profile's is_active is false. A derived "approved" already implies one of the first
  // two.
  user.isDeliveryActive =
      activeOfficeDriver || deliveryProfileActive || user.deliveryStatus == QLatin1String("approved");

  const bool captainApproved = json::readBoolExactTrue(json, "is_captain") ||
                               roles.contains(QLatin1String("captain")) ||
                               json::readBoolExactTrue(captainProfile, "is_approved");
  // The first source present decides the text: the top-level key, the profile's status, the
  // approval signs, then whether a profile exists. With "captain_status": "pending" and
  // "is_captain": true the status stays "pending", yet the step below still adds the role, so
  // isCaptain() is true for a user outside the admin portal.
  if (json::has(json, "captain_status")) {
    user.captainStatus = json::readText(json, "captain_status");
  } else if (json::has(captainProfile, "status")) {
    user.captainStatus = json::readText(captainProfile, "status");
  } else if (captainApproved) {
    user.captainStatus = QStringLiteral("approved");
  } else {
    user.captainStatus = captainProfile.empty() ? QStringLiteral("none") : QStringLiteral("pending");
  }

  // An approved captain carries the role even when the service did not list it; administrators
  // never become captains this way.
  if (!containsAny(roles, {"super_admin", "admin", "staff_manager"}) && !user.isGovernorateAdmin &&
      (captainApproved || user.captainStatus == QLatin1String("approved")) &&
      !roles.contains(QLatin1String("captain"))) {
    roles.append(QStringLiteral("captain"));
  }
  // Moved only here because the rules above still read the local list, which must not be used
  // afterwards.
  user.roles = std::move(roles);
  return user;
}

bool AppUser::isSuperAdmin() const { return roles.contains(QLatin1String("super_admin")); }

bool AppUser::isAdminPortalUser() const {
  return isSuperAdmin() || isGovernorateAdmin || containsAny(roles, {"admin", "staff_manager"});
}

bool AppUser::isSellerPortalUser() const { return containsAny(roles, {"seller", "seller_staff", "seller_stuff"}); }

// A seller context overrides the role: a user with the "seller" role whose context says they are
// not the owner is treated as staff.
bool AppUser::isSellerOwner() const {
  if (sellerContext) return sellerContext->isOwner;
  return roles.contains(QLatin1String("seller"));
}

bool AppUser::canAccessSellerSection(const QString& key) const {
  if (isSellerOwner()) return true;
  return sellerContext && sellerContext->permissions.value(key, false);
}

// The role without activity is enough, so an inactive "seller" counts as pending whatever
// sellerStatus says.
bool AppUser::isSellerApplicationPending() const {
  return sellerStatus == QLatin1String("pending") || (roles.contains(QLatin1String("seller")) && !isSellerActive);
}

// The office status is trimmed and compared without regard to case here, so a driver whose status
// reads "Active" passes even when isDeliveryActive is false.
bool AppUser::isDeliveryApproved() const {
  return isDeliveryActive || deliveryStatus == QLatin1String("approved") ||
         (deliveryOfficeContext && deliveryOfficeContext->isDriver() &&
          deliveryOfficeContext->status.trimmed().toLower() == QLatin1String("active"));
}

bool AppUser::isDeliveryApplicationPending() const {
  return !isDeliveryApproved() &&
         (deliveryStatus == QLatin1String("pending") || (roles.contains(QLatin1String("delivery")) && !isDeliveryActive));
}

// Portal users are excluded first, so an administrator is not a captain even with the role or an
// "approved" status.
bool AppUser::isCaptain() const {
  return !isAdminPortalUser() && (roles.contains(QLatin1String("captain")) || captainStatus == QLatin1String("approved"));
}

// A user who holds the captain role is not pending, even if the status text still says so.
bool AppUser::isCaptainPending() const {
  return !isAdminPortalUser() && !isCaptain() && captainStatus == QLatin1String("pending");
}

bool AppUser::hasDeliveryOfficeStaffContext() const {
  return deliveryOfficeContext &&
         (deliveryOfficeContext->isManager() || deliveryOfficeContext->isSupervisor() ||
          deliveryOfficeContext->isCustomerService());
}

bool AppUser::isDeliveryOfficeManager() const { return roles.contains(QLatin1String("delivery_office_manager")); }

bool AppUser::isDeliveryOfficeSupervisor() const { return roles.contains(QLatin1String("delivery_office_supervisor")); }

bool AppUser::isDeliveryOfficeCustomerService() const {
  return roles.contains(QLatin1String("delivery_office_customer_service"));
}

// Either source is enough, the office context or a role name. An office driver without one of the
// staff roles is not included.
bool AppUser::isDeliveryOfficeUser() const {
  return hasDeliveryOfficeStaffContext() || isDeliveryOfficeManager() || isDeliveryOfficeSupervisor() ||
         isDeliveryOfficeCustomerService();
}

bool AppUser::isDeliveryOfficeDriver() const { return deliveryOfficeContext && deliveryOfficeContext->isDriver(); }

QString AppUser::effectiveGovernorateName() const { return governorateName.value_or(QString()).trimmed(); }

// The order of the tests carries the rule. An "admin" asking for "users.view" is refused before
// the general portal grant is reached, and listing that name in permissions does not change it.
bool AppUser::hasPermission(const QString& permission) const {
  if (isSuperAdmin()) return true;
  const QString name = permission.trimmed().toLower();
  if (userAdministrationPermissions().contains(name)) return false;
  if (isAdminPortalUser()) return true;
  return permissions.contains(name);
}

// An empty list gives true for a super administrator and false for everyone else.
bool AppUser::hasAnyPermission(const QStringList& names) const {
  if (isSuperAdmin()) return true;
  for (const QString& name : names) {
    if (hasPermission(name)) return true;
  }
  return false;
}

}  // namespace kivo
