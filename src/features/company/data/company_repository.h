#pragma once

#include "features/company/domain/company_info_model.h"

#include <qcoro/qcorotask.h>

namespace kivo {

class KivoHttpClient;

// The developer company's profile from the service's public application endpoints. Reading never
// fails: "/app/company-info" first, "/app/contact-info" when that fails, then the built-in
// profile. A reply that is not a JSON object gives the built-in profile at once.
class CompanyRepository {
public:
  // Without a client (no application around) every reading gives the built-in profile.
  explicit CompanyRepository(KivoHttpClient* http) : m_http(http) {}

  QCoro::Task<CompanyInfoModel> getCompanyInfo();

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
