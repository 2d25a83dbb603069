#pragma once

// The staff user form: "Create user" opens it empty, "Edit" filled from a list row. Besides name,
// e-mail, phone, password and roles it sets the governorate of administration accounts (general
// or one governorate; those texts in Arabic in every language). Fields are checked only on Save,
// each showing its first failing rule under itself; passwords go out exactly as typed.

#include "features/customer/domain/governorate_item.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kivo::admin {

// What Save hands to the submit operation.
struct UserFormValues {
  QString name;      // trimmed
  QString email;     // trimmed
  QString password;  // as typed
  std::optional<QString> phone;  // trimmed; none when blank
  QStringList roles;             // sorted
  bool emailVerified = false;
  std::optional<std::int64_t> governorateId;
  std::optional<QString> governorate;
  bool clearGovernorate = true;  // false only for an administration role with a governorate
  bool operator==(const UserFormValues&) const = default;
};

// "admin", "super_admin", "staff_manager" and "governorate_admin": the roles that have a
// governorate scope.
bool isAdministrationScopeRole(const QString& role);
bool holdsAdministrationScopeRole(const QStringList& roles);

// "^[^@]+@[^@]+\.[^@]+$" on the trimmed text.
bool isValidEmail(const QString& text);

// The first failing rule of each field, none when it passes.
struct UserFormErrors {
  std::optional<QString> name;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> password;
  bool any() const { return name || email || phone || password; }
};
UserFormErrors userFormErrors(bool arabic, bool creating, const QString& name, const QString& email, const QString& phone,
                              const QString& password);

// A governorate choice: "🏢 " + Arabic name + " (" + English name, or the code without one, + ")".
QString userFormGovernorateChoice(const GovernorateItem& governorate);
QString userFormGeneralChoice();  // "🌐 عام / كافة محافظات مصر (سوبر أدمن)"

// The body of a create and of an edit, from the values.
AdminUserCreateInput userCreateInput(const UserFormValues& values);
AdminUserUpdateInput userUpdateInput(std::int64_t id, const UserFormValues& values);

struct UserFormSetup {
  std::vector<GovernorateItem> governorates;
  std::function<QCoro::Task<void>(UserFormValues)> submit;
  bool creating = true;
  QStringList roleNames;  // sorted
  QString title;
  std::optional<AdminUserRow> row;  // the account edited
};

// The form as a dialog that a press outside does not close: true when it saved, false for Cancel.
// A failed submit keeps it open with the failure's text in its error line.
QCoro::Task<bool> showUserFormDialog(QWidget* context, UserFormSetup setup);

}  // namespace kivo::admin
