#include "features/company/data/company_repository.h"

#include "core/network/kivo_http_client.h"

namespace kivo {

namespace {

// One source: an object is read (a wrong kind inside throws), anything else is the built-in profile.
QCoro::Task<CompanyInfoModel> readCompanySource(KivoHttpClient* http, QString path) {
  QCoro::Task<HttpResponse> request = http->get(std::move(path));
  const HttpResponse response = co_await std::move(request);
  if (!response.data.is_object()) co_return CompanyInfoModel::builtIn();
  co_return CompanyInfoModel::fromJson(response.data);
}

}  // namespace

QCoro::Task<CompanyInfoModel> CompanyRepository::getCompanyInfo() {
  KivoHttpClient* http = m_http;
  if (!http) co_return CompanyInfoModel::builtIn();
  for (const char* path : {"/app/company-info", "/app/contact-info"}) {
    try {
      QCoro::Task<CompanyInfoModel> reading = readCompanySource(http, QString::fromLatin1(path));
      CompanyInfoModel company = co_await std::move(reading);
      co_return company;
    } catch (...) {
      // A failed status, a time-out, a lost connection or a wrong kind: the next source.
    }
  }
  co_return CompanyInfoModel::builtIn();
}

}  // namespace kivo
