/*
 * Reads the customer's profile and sends changes to it through the HTTP client, whose pointer must
 * stay valid while a call is running. The coroutines take their arguments by value, so these
 * survive the suspension at each co_await. Only the profile read uses its reply; for the other
 * calls a normal finish is the whole result.
 */
#include "features/customer/data/customer_profile_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/customer/data/picked_file_part.h"

namespace kivo {

namespace {

// A missing or blank value adds no field, so this cannot clear a stored text: " Ali " goes out as
// "Ali", "  " not at all.
void addTrimmedField(MultipartForm& form, const QString& name, const std::optional<QString>& value) {
  if (!value) return;
  if (const QString trimmed = value->trimmed(); !trimmed.isEmpty()) form.addField(name, trimmed);
}

}  // namespace

QCoro::Task<CustomerProfilePayload> CustomerProfileRepository::fetchProfile() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/profile"));
  co_return CustomerProfilePayload::fromJson(response.data);
}

QCoro::Task<void> CustomerProfileRepository::updateProfile(CustomerProfileUpdate update) {
  MultipartForm form;
  // The request itself is a POST; this field names PUT as the method meant, a common override
  // convention for forms.
  form.addField(QStringLiteral("_method"), QStringLiteral("PUT"));
  addTrimmedField(form, QStringLiteral("full_name"), update.fullName);
  addTrimmedField(form, QStringLiteral("email"), update.email);
  addTrimmedField(form, QStringLiteral("phone"), update.phone);
  if (update.profileImage) {
    addPickedFile(form, QStringLiteral("profile_image"), *update.profileImage, QStringLiteral("profile.jpg"));
  }
  co_await m_http->post(QStringLiteral("/profile/me"), form);
}

QCoro::Task<void> CustomerProfileRepository::changePassword(QString currentPassword, QString newPassword,
                                                            QString confirmation) {
  Json body = Json::object();
  body["current_password"] = currentPassword.toStdString();
  body["password"] = newPassword.toStdString();
  body["password_confirmation"] = confirmation.toStdString();
  co_await m_http->post(QStringLiteral("/profile/change-password"), body);
}

QCoro::Task<void> CustomerProfileRepository::deleteAccount() { co_await m_http->del(QStringLiteral("/profile/me")); }

}  // namespace kivo
