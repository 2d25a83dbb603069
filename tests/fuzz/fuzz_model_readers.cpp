// The model readers (users, customer and dashboard orders, notifications, places, the developer
// company's profile) over arbitrary JSON: each reader on every nested value, and again with an odd
// value put at every key of the top-level object. A reader may refuse a document only with
// JsonReadError; a stored place reads back as it was written; the company's texts come out
// trimmed, and its seven profile texts never blank.

#include "fuzz_support.h"

#include "core/network/map_place_result.h"
#include "core/network/paging.h"
#include "core/utils/json_read.h"
#include "features/auth/domain/app_user.h"
#include "features/company/domain/company_info_model.h"
#include "features/customer/domain/customer_order_summary.h"
#include "features/dashboard/domain/admin/orders/admin_order_row.h"
#include "features/dashboard/domain/customer_service/customer_service_order_row.h"
#include "features/dashboard/domain/delivery/delivery_orders_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"
#include "features/dashboard/domain/seller/seller_order.h"
#include "features/notifications/domain/notifications_page.h"

#include <cmath>

using namespace kivo;
using kivo::fuzz::refusedOnlyAsMalformed;
using kivo::fuzz::require;

namespace {

// Checks a place through two round trips: through the Json value in memory, and through its text,
// as when it is saved. Both are inside the guard, so a value that is no place is simply refused.
void checkStoredPlace(const Json& value) {
  refusedOnlyAsMalformed([&] {
    const MapPlaceResult place = MapPlaceResult::fromJson(value);
    require(MapPlaceResult::fromJson(place.toJson()) == place, "a stored place reads back as written");
    // JSON text has no way to write NaN or infinity, and dump() puts null in their place. Such a
    // coordinate cannot come back from text, so only finite ones take the second trip.
    if (std::isfinite(place.latitude) && std::isfinite(place.longitude)) {
      // Exact equality is fair here because dump() writes enough digits for a finite double to be
      // read back as the same double.
      require(MapPlaceResult::fromJson(Json::parse(place.toJson().dump())) == place,
              "a place saved as text reads back as written");
    }
  });
}

// Empty text counts as trimmed, so this suits fields that may be missing.
bool isTrimmed(const QString& text) { return text == text.trimmed(); }

// Reads the whole profile once and then checks its texts group by group. The loops go over
// pointers to the fields, which spares copying the strings and stays valid because the company
// lives until the lambda ends.
void checkCompanyProfile(const Json& value) {
  refusedOnlyAsMalformed([&] {
    const CompanyInfoModel company = CompanyInfoModel::fromJson(value);
    // Holds for whatever value was read, an empty object included: the reader either refuses it or
    // has a text to put in each of these seven fields.
    for (const QString* text : {&company.companyName, &company.companyNameEn, &company.taglineAr, &company.taglineEn,
                                &company.aboutAr, &company.aboutEn, &company.portfolioUrl}) {
      require(!text->trimmed().isEmpty(), "a profile text of the company is never blank");
      require(isTrimmed(*text), "a profile text of the company is trimmed");
    }
    const SocialLinksModel& links = company.socialLinks;
    // Contacts may be empty, unlike the texts above, so only the trimming is checked.
    for (const QString* text : {&links.facebook, &links.instagram, &links.tiktok, &links.linkedin, &links.website,
                                &links.github, &company.support.email, &company.support.phone,
                                &company.support.whatsapp}) {
      require(isTrimmed(*text), "a contact of the company is trimmed");
    }
    for (const DeveloperModel& developer : company.developers) {
      for (const QString* text : {&developer.name, &developer.nameEn, &developer.role, &developer.roleEn,
                                  &developer.phone, &developer.whatsapp, &developer.email, &developer.linkedinUrl,
                                  &developer.githubUrl, &developer.portfolioUrl, &developer.bio}) {
        require(isTrimmed(*text), "a developer's text is trimmed");
      }
      // This text is optional. A missing one is replaced by an empty text, which passes as
      // trimmed.
      require(isTrimmed(developer.bioEn.value_or(QString())), "a developer's English presentation is trimmed");
      // The results are not looked at; the calls show that the choice of a text ends without an
      // exception for a developer with any mix of empty fields.
      developer.localizedName(false);
      developer.localizedRole(false);
      developer.localizedBio(false);
    }
    for (const ProjectShowcaseModel& project : company.projects) {
      for (const QString* text : {&project.titleAr, &project.titleEn, &project.descriptionAr, &project.descriptionEn,
                                  &project.category}) {
        require(isTrimmed(*text), "a showcase project's text is trimmed");
      }
    }
    company.localizedName(false);
  });
  // Read on their own as well, so that these two readers meet each nested value directly and not
  // only what the company reader hands them.
  refusedOnlyAsMalformed([&] { DeveloperModel::fromJson(value); });
  refusedOnlyAsMalformed([&] { ProjectShowcaseModel::fromJson(value); });
}

// The callback of readNestedAndWithOddValues. Each model has a guard of its own, so a refusal by
// one leaves the others to read the same value. Where a model has questions to answer, they are
// asked inside its guard, on whatever state the reader accepted.
void readAsEveryModel(const Json& value) {
  refusedOnlyAsMalformed([&] {
    const AppUser user = AppUser::fromJson(value);
    user.isSellerPortalUser();
    user.isDeliveryOfficeUser();
    user.isCaptain();
    // The second name has capitals and spaces around it, so the check also meets a permission that
    // is not in the plain form of the first.
    user.hasAnyPermission({QStringLiteral("orders.view"), QStringLiteral(" Users.Manage ")});
    user.canAccessSellerSection(QStringLiteral("orders"));
    user.effectiveGovernorateName();
  });
  refusedOnlyAsMalformed([&] { SellerContext::fromJson(value); });
  refusedOnlyAsMalformed([&] { DeliveryOfficeContext::fromJson(value); });
  refusedOnlyAsMalformed([&] {
    const CustomerOrderSummary summary = CustomerOrderSummary::fromJson(value);
    summary.displayId();
    summary.hasDiscount();
  });
  refusedOnlyAsMalformed([&] { CustomerOrderItem::fromJson(value); });
  // Written back straight after reading, so the writer is run on each group the reader accepts.
  // The JSON is not compared with the input, which may hold more than the model keeps.
  refusedOnlyAsMalformed([&] { SelectedProductOptionGroup::fromJson(value).toJson(); });
  refusedOnlyAsMalformed([&] { SelectedProductOptionValue::fromJson(value).toJson(); });
  refusedOnlyAsMalformed([&] {
    const AppNotification notification = AppNotification::fromJson(value);
    notification.isRead();
    notification.meta();
  });
  // The same value is read with 1 and with 0 as the second argument, in separate guards, so that a
  // refusal of the first does not skip the second.
  refusedOnlyAsMalformed([&] { NotificationsPage::fromJson(value, 1); });
  refusedOnlyAsMalformed([&] { NotificationsPage::fromJson(value, 0); });
  refusedOnlyAsMalformed([&] { ApiPagination::fromJson(value); });
  // Called without a guard here because it sets its own, as checkCompanyProfile does below.
  checkStoredPlace(value);
  refusedOnlyAsMalformed([&] { SellerOrder::fromJson(value); });
  refusedOnlyAsMalformed([&] { SellerOrderItem::fromJson(value); });
  refusedOnlyAsMalformed([&] { SellerReviewItem::fromJson(value); });
  refusedOnlyAsMalformed([&] { AdminOrderRow::fromJson(value); });
  refusedOnlyAsMalformed([&] { CustomerServiceOrderRow::fromJson(value); });
  refusedOnlyAsMalformed([&] { DeliveryOfficeOrderRow::fromJson(value); });
  refusedOnlyAsMalformed([&] { DeliveryOrderRow::fromJson(value); });
  refusedOnlyAsMalformed([&] { DeliveryOrdersPayload::fromJson(value); });
  checkCompanyProfile(value);
}

// Values of every kind and the edges of each: what a service might put under any key.
const std::vector<Json>& oddValues() {
  // Built once and never changed, so each input is tried with the same values. Some texts differ
  // from a number only slightly: " 12 " has spaces around it, "١٢" is 12 in Arabic-Indic digits
  // and "ORD-12" has a prefix. The last entries are containers: an array that mixes a number, a
  // text and null, and an object whose id is a number beside an array whose object has a text as
  // its id.
  static const std::vector<Json> values = {
      Json(), Json(true), Json(false), Json(0), Json(-1), Json(1.5), Json(-0.5), Json(1e308),
      Json(std::numeric_limits<std::int64_t>::min()), Json(std::numeric_limits<std::uint64_t>::max()),
      Json(9.2233720368547758e18), Json(""), Json("  "), Json(" 12 "), Json("x"), Json("true"), Json("١٢"),
      Json("ORD-12"), Json::array(), Json::array({1, "2", nullptr}), Json::object(),
      Json::object({{"id", 1}, {"name", "n"}}), Json::array({Json::object({{"id", "a"}})})};
  return values;
}

}  // namespace

// Control goes from the bytes to one parsed document and from there to readAsEveryModel, once for
// each value the helper picks or makes. Nothing is carried over to the next input except the
// constant list of odd values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Json document = kivo::fuzz::jsonOf(data, size);
  // Malformed text parses to a discarded value, which is not even null; the models are only meant
  // to face real JSON.
  if (!document.is_discarded()) kivo::fuzz::readNestedAndWithOddValues(document, oddValues(), size, readAsEveryModel);
  return 0;
}
