/*
 * Reads the review-access section of the configuration, calling the account reader for every
 * object in the list. Neither reader catches a strict-read error, so one account with a wrong kind
 * of text abandons the whole section, not just its own entry.
 */
#include "core/config/runtime_review_access.h"

#include "core/utils/json_read.h"

namespace kivo {

RuntimeReviewAccount RuntimeReviewAccount::fromJson(const Json& json) {
  // The descriptive texts are not kept, but a wrong kind there still marks the file as malformed.
  json::readStrictString(json, "label");
  json::readStrictString(json, "name");
  json::readStrictString(json, "note");
  return RuntimeReviewAccount{
      .email = json::readStrictString(json, "email").value_or(QString()).trimmed(),
      .password = json::readStrictString(json, "password").value_or(QString()).trimmed(),
  };
}

RuntimeReviewAccess RuntimeReviewAccess::fromJson(const Json& json) {
  RuntimeReviewAccess access;
  access.enabled = json::readBoolExactTrue(json, "enabled");
  access.title = json::readStrictTrimmedString(json, "title");
  access.note = json::readStrictTrimmedString(json, "note");
  const Json* accounts = json::find(json, "accounts");
  if (accounts && accounts->is_array()) {
    for (const Json& element : *accounts) {
      if (!element.is_object()) continue;
      RuntimeReviewAccount account = RuntimeReviewAccount::fromJson(element);
      // Tested after trimming, so an e-mail or password made only of blanks drops the account too.
      if (account.email.isEmpty() || account.password.isEmpty()) continue;
      access.accounts.push_back(std::move(account));
    }
  }
  return access;
}

}  // namespace kivo
