#pragma once

#include "features/dashboard/data/common/office_settlement_records.h"

namespace kivo {

class KivoHttpClient;

// The daily settlement's office calls over `http` (which must outlive them): the settlements and
// members of DeliveryOfficeRepository read into the card's entries, and the driver's declaration
// sent with its receiver and without a driver id.
OfficeSettlementRequests officeSettlementRequests(KivoHttpClient* http);

}  // namespace kivo
