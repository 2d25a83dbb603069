#pragma once

#include "features/dashboard/domain/seller/seller_staff_member.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace kivo {

class KivoHttpClient;

// The store owner's staff accounts under /seller/staff. Holds only the HTTP client; failures
// reach the caller unchanged, and a member whose "permissions" is of the wrong kind fails the
// read (json::JsonReadError).
class SellerStaffRepository {
public:
  explicit SellerStaffRepository(KivoHttpClient& http) : m_http(&http) {}

  // The members under "staff" (none when it is not a list).
  QCoro::Task<std::vector<SellerStaffMember>> fetchStaff();
  // POST /seller/staff with {full_name, email (both as given), phone (trimmed, null when blank),
  // password (exactly as typed, null when blank), then the seventeen grants}.
  QCoro::Task<SellerStaffMember> saveStaff(QString fullName, QString email, QString phone, QString password,
                                           SellerStaffPermissions permissions);
  // PATCH /seller/staff/{id} with all seventeen grants.
  QCoro::Task<SellerStaffMember> updatePermissions(QString id, SellerStaffPermissions permissions);
  QCoro::Task<SellerStaffMember> suspendStaff(QString id);
  QCoro::Task<SellerStaffMember> reactivateStaff(QString id);
  QCoro::Task<void> removeStaff(QString id);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
