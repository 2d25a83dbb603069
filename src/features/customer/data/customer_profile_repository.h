#pragma once

#include "features/customer/domain/customer_profile.h"
#include "features/customer/domain/picked_file.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// The changes of a profile update; each text is sent trimmed and only when not blank.
struct CustomerProfileUpdate {
  std::optional<QString> phone;
  std::optional<QString> fullName;
  std::optional<QString> email;
  std::optional<PickedFile> profileImage;  // "profile.jpg" when its name is blank
};

// The customer's profile, password and account.
class CustomerProfileRepository {
public:
  explicit CustomerProfileRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<CustomerProfilePayload> fetchProfile();
  // POST /profile/me as a multipart form starting with "_method" "PUT". An image that cannot be
  // read fails with PickedFileError before anything is sent.
  QCoro::Task<void> updateProfile(CustomerProfileUpdate update);
  // The passwords go exactly as typed: sign-in sends them untrimmed too.
  QCoro::Task<void> changePassword(QString currentPassword, QString newPassword, QString confirmation);
  QCoro::Task<void> deleteAccount();

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
