/*
 * Builds the calls of the settlement card as lambdas that hold only the client pointer. Each run
 * checks that pointer, builds a repository of its own and awaits one request. The two reading
 * calls then copy the answer into the card's entry types, so the card does not handle the
 * repository's types.
 */
#include "features/dashboard/data/office_settlement_requests.h"

#include "features/dashboard/data/delivery_office/delivery_office_repository.h"

#include <stdexcept>

namespace kivo {

namespace {

// Thrown inside the calling coroutine, so a null client reaches whoever awaits the request, not
// the code that builds the set.
KivoHttpClient& officeHttp(KivoHttpClient* http) {
  if (!http) throw std::runtime_error("no service client");
  return *http;
}

OfficeSettlementEntry officeSettlementEntry(const DeliveryOfficeSettlement& settlement) {
  OfficeSettlementEntry entry;
  entry.id = settlement.id;
  entry.settlementDate = settlement.settlementDate;
  entry.status = settlement.status;
  entry.orderCount = settlement.orderCount;
  entry.grossCollected = settlement.grossCollected;
  entry.commissionAmount = settlement.commissionAmount;
  entry.netAmount = settlement.netAmount;
  return entry;
}

}  // namespace

OfficeSettlementRequests officeSettlementRequests(KivoHttpClient* http) {
  OfficeSettlementRequests requests;
  // `http` is read before the first co_await. A coroutine lambda's captures live in the lambda,
  // not in the coroutine's frame, so a read after a suspension would need the lambda to exist
  // still.
  requests.fetchSettlements = [http]() -> QCoro::Task<std::vector<OfficeSettlementEntry>> {
    DeliveryOfficeRepository repository(officeHttp(http));
    const std::vector<DeliveryOfficeSettlement> settlements = co_await repository.fetchSettlements();
    std::vector<OfficeSettlementEntry> entries;
    entries.reserve(settlements.size());
    for (const DeliveryOfficeSettlement& settlement : settlements) entries.push_back(officeSettlementEntry(settlement));
    co_return entries;
  };
  requests.fetchMembers = [http]() -> QCoro::Task<std::vector<OfficeMemberEntry>> {
    DeliveryOfficeRepository repository(officeHttp(http));
    const std::vector<DeliveryOfficeMember> members = co_await repository.fetchMembers();
    std::vector<OfficeMemberEntry> entries;
    entries.reserve(members.size());
    for (const DeliveryOfficeMember& member : members) {
      // Filled by position, so the order here must follow the entry's fields.
      entries.push_back(OfficeMemberEntry{member.userId, member.role, member.status, member.name, member.phone});
    }
    co_return entries;
  };
  requests.submit = [http](OfficeSettlementDeclaration declaration) -> QCoro::Task<void> {
    DeliveryOfficeRepository repository(officeHttp(http));
    co_await repository.submitSettlement(declaration.settlementDate, declaration.actualAmount, declaration.differenceReason,
                                         declaration.notes, QString(), declaration.receiverUserId);
  };
  return requests;
}

}  // namespace kivo
