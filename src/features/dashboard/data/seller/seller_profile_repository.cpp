/*
 * Loads and saves the signed-in seller's own profile. A full edit is turned into a multipart form,
 * which can carry pictures beside the text fields, while the printer settings go alone as JSON.
 * Both kinds of save use the same path and finish by reading the profile again, so callers receive
 * the stored state and not the reply to the save.
 */
#include "features/dashboard/data/seller/seller_profile_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/multipart_form.h"
#include "core/network/query_params.h"
#include "core/utils/file_utils.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

const QString profilePath = QStringLiteral("/seller-profiles/me");

// A blank value leaves the field out entirely, so emptying such a text in the editor sends nothing
// for it.
void addTrimmedField(MultipartForm& form, const QString& name, const QString& value) {
  if (const QString trimmed = value.trimmed(); !trimmed.isEmpty()) form.addField(name, trimmed);
}

// Presence decides, not the value: a given 0 is still sent, and only an unset optional is skipped.
void addRealField(MultipartForm& form, const QString& name, const std::optional<double>& value) {
  if (value) form.addField(name, formatReal(*value));  // 50 goes as "50.0"
}

// Form fields are text, so a switch travels as "1" or "0".
QString switchText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// No picked image means no file part. A picked one that cannot be read throws, which abandons the
// whole form instead of saving the profile without its picture.
void addImage(MultipartForm& form, const QString& name, const std::optional<PickedImageFile>& image,
              const QString& fallbackName) {
  if (!image) return;
  const std::optional<QByteArray> bytes = readPictureFileBytes(image->path);
  if (!bytes) throw StateError(QStringLiteral("The picked image could not be read: ") + image->path);
  form.addFile(name, image->name.isEmpty() ? fallbackName : image->name, *bytes);
}

MultipartForm profileForm(const SellerProfileUpdate& update) {
  MultipartForm form;
  form.addField(QStringLiteral("full_name"), update.fullName);
  addTrimmedField(form, QStringLiteral("phone"), update.phone);
  addTrimmedField(form, QStringLiteral("store_name"), update.storeName);
  form.addField(QStringLiteral("description"), update.description);
  // Sign-in sends the password exactly as typed, so it is stored exactly as typed; only the
  // blank test trims.
  if (update.password && !update.password->trimmed().isEmpty()) form.addField(QStringLiteral("password"), *update.password);
  addTrimmedField(form, QStringLiteral("payout_preferred_method"), update.payoutPreferredMethod);
  addTrimmedField(form, QStringLiteral("payout_bank_account"), update.payoutBankAccount);
  addTrimmedField(form, QStringLiteral("payout_wallet_number"), update.payoutWalletNumber);
  addTrimmedField(form, QStringLiteral("payout_wallet_provider"), update.payoutWalletProvider);
  addTrimmedField(form, QStringLiteral("payout_account_name"), update.payoutAccountName);
  addTrimmedField(form, QStringLiteral("payout_insta_email"), update.payoutInstaEmail);
  form.addField(QStringLiteral("order_deposit_enabled"), switchText(update.orderDepositEnabled));
  addRealField(form, QStringLiteral("order_deposit_threshold"), update.orderDepositThreshold);
  addRealField(form, QStringLiteral("order_deposit_amount"), update.orderDepositAmount);
  form.addField(QStringLiteral("auto_accept_orders_on_print"), switchText(update.autoAcceptOrdersOnPrint));
  // The address parts are added even when they trim to nothing, so a removed line2 goes out as an
  // empty value, unlike the fields added through addTrimmedField.
  form.addField(QStringLiteral("line1"), update.line1.trimmed());
  form.addField(QStringLiteral("line2"), update.line2.trimmed());
  form.addField(QStringLiteral("city"), update.city.trimmed());
  form.addField(QStringLiteral("region"), update.region.trimmed());
  form.addField(QStringLiteral("country"), update.country.trimmed());
  // Each coordinate is tested separately, so one can be sent without the other.
  addRealField(form, QStringLiteral("lat"), update.lat);
  addRealField(form, QStringLiteral("lng"), update.lng);
  addImage(form, QStringLiteral("profile_image"), update.profileImage, QStringLiteral("store-profile.jpg"));
  addImage(form, QStringLiteral("cover_image"), update.coverImage, QStringLiteral("store-cover.jpg"));
  return form;
}

}  // namespace

QCoro::Task<SellerMeProfilePayload> SellerProfileRepository::fetchMeProfile() {
  const HttpResponse response = co_await m_http->get(profilePath);
  co_return SellerMeProfilePayload::fromJson(seller_json::asMap(response.data));
}

QCoro::Task<SellerMeProfilePayload> SellerProfileRepository::updateMeProfile(SellerProfileUpdate update) {
  // The form is complete before put is called, so an unreadable picture fails the call with
  // nothing sent.
  co_await m_http->put(profilePath, profileForm(update));
  // If this read fails, the caller gets its exception although the save before it has succeeded.
  co_return co_await fetchMeProfile();
}

// Only the printer settings are in the body, passed on as the caller built them, so no other
// profile field is sent along.
QCoro::Task<SellerMeProfilePayload> SellerProfileRepository::updatePosPrinterConfig(Json config) {
  Json body = Json::object();
  body["pos_printer_config"] = std::move(config);
  co_await m_http->put(profilePath, std::move(body));
  co_return co_await fetchMeProfile();
}

}  // namespace kivo
