#pragma once

// What the ticket page reads of a wallet top-up named in a ticket's description, and the
// addresses of its receipt picture. Free functions of their arguments; none of them fails.
//
//   topupAmountIn("Amount: 150.5")                                   // 150.5
//   receiptPathIn("receipt: /storage/topups/\nx.jpg")               // "/storage/topups/x.jpg"
//   publicFileUrlFromPath(apiOrigin("http://h:8000/api"), "/a/../b.jpg")  // "http://h:8000/api/files/a/b.jpg"

#include <QString>

#include <optional>

namespace kivo::customer_service {

// The number after "Amount:" (any case), or none.
std::optional<double> topupAmountIn(const QString& text);
// What follows "receipt:" on the first line naming it, trimmed; a path ending in "/" takes the
// next line (one at most). None when there is no such line or nothing follows.
std::optional<QString> receiptPathIn(const QString& text);
// The scheme, host and (when not the scheme's default) port of the API base address; none without
// a scheme or a host.
std::optional<QString> apiOrigin(const QString& apiBase);
// The origin + "/api/files/" + the path's segments, each percent-encoded; empty, "." and ".."
// segments are dropped so a path written in a ticket cannot climb out of the files folder. None
// without an origin or without segments.
std::optional<QString> publicFileUrlFromPath(const std::optional<QString>& origin, const QString& path);
// An absolute link on another host, moved to the origin with its path and query (fragment and
// user dropped); anything else (no origin, a relative link, the origin's host) trimmed as it is.
QString rewriteToApiOrigin(const std::optional<QString>& origin, const QString& url);
// The amount typed in the confirmation: commas dropped; a finite number above 0, else none.
std::optional<double> parseTopupAmount(const QString& text);
// "InstaPay" / "إنستا باي", "Cash" / "نقدي", "Wallet" / "محفظة", "Card" / "بطاقة"; any other
// provider as it came.
QString topupProviderLabel(const QString& provider, bool arabic);
// A pending top-up paid in cash, by InstaPay or from a wallet: the agent may confirm it.
bool topupConfirmable(const QString& status, const QString& provider);

}  // namespace kivo::customer_service
