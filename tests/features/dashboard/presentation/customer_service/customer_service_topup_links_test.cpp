/*
 * Checks the free functions that turn a top-up ticket into an amount, a receipt link and a
 * decision on whether it may be confirmed. The amount and the receipt path are read from the
 * ticket's description. apiOrigin() reduces the API address to scheme, host and port, and its
 * optional result feeds the two functions that build or rewrite receipt links. Input that cannot
 * be used gives an empty optional, or for rewriting the link unchanged.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_topup_links.h"

#include <gtest/gtest.h>

namespace kivo::customer_service {
namespace {

TEST(CustomerServiceTopupText, AmountAndReceiptPathFromTheDescription) {
  EXPECT_EQ(topupAmountIn("Wallet top up\namount:  150.5 EGP"), std::optional<double>(150.5));
  EXPECT_EQ(topupAmountIn("Amount: -"), std::nullopt);
  // A path ending in a slash is taken as broken across two lines, so the trimmed next line is
  // joined to it: "/storage/topups/" and "x.jpg" give "/storage/topups/x.jpg".
  EXPECT_EQ(receiptPathIn("Topup ID: 57\nReceipt: /storage/topups/\n x.jpg \nnext"), std::optional<QString>("/storage/topups/x.jpg"));
  EXPECT_EQ(receiptPathIn("RECEIPT: /storage/a.jpg"), std::optional<QString>("/storage/a.jpg"));
  EXPECT_EQ(receiptPathIn("receipt: /storage/topups/"), std::optional<QString>("/storage/topups/"));  // no next line
  // A blank value is no path, and the next line is not taken in its place.
  EXPECT_EQ(receiptPathIn("receipt:   \nx.jpg"), std::nullopt);
  EXPECT_EQ(receiptPathIn("no picture here"), std::nullopt);
}

// The default port depends on the scheme: 443 is dropped for https and 80 for http, while 8443
// stays. Path, query and fragment go too. Without a scheme and a host there is no origin.
TEST(CustomerServiceTopupLinks, OriginKeepsOnlyAPortOtherThanTheDefault) {
  EXPECT_EQ(apiOrigin(" http://127.0.0.1:8000/api "), std::optional<QString>("http://127.0.0.1:8000"));
  EXPECT_EQ(apiOrigin("https://api.kivo.example:443/api"), std::optional<QString>("https://api.kivo.example"));
  EXPECT_EQ(apiOrigin("http://api.kivo.example:80/api?x=1#f"), std::optional<QString>("http://api.kivo.example"));
  EXPECT_EQ(apiOrigin("https://api.kivo.example:8443/api"), std::optional<QString>("https://api.kivo.example:8443"));
  EXPECT_EQ(apiOrigin("/api"), std::nullopt);
  EXPECT_EQ(apiOrigin("api.kivo.example"), std::nullopt);
}

TEST(CustomerServiceTopupLinks, ReceiptPathsStayInsideTheFilesFolder) {
  const std::optional<QString> origin = apiOrigin("http://127.0.0.1:8000/api");
  const QList<std::pair<QString, std::optional<QString>>> cases = {
      {"/storage/topups/a.jpg", "http://127.0.0.1:8000/api/files/storage/topups/a.jpg"},
      {"/storage/topups/../../x.jpg", "http://127.0.0.1:8000/api/files/storage/topups/x.jpg"},
      {"./storage//./a b#1?.jpg", "http://127.0.0.1:8000/api/files/storage/a%20b%231%3F.jpg"},
      {"/../..", std::nullopt},
      {"  ///  ", std::nullopt},
  };
  for (const auto& [path, url] : cases) EXPECT_EQ(publicFileUrlFromPath(origin, path), url) << path.toStdString();
  EXPECT_EQ(publicFileUrlFromPath(std::nullopt, "/storage/a.jpg"), std::nullopt);
}

TEST(CustomerServiceTopupLinks, LinksOnAnotherHostMoveToTheApiHost) {
  const std::optional<QString> origin = apiOrigin("http://127.0.0.1:8000/api");
  // Scheme, host and port are replaced and the query survives, but the fragment is lost.
  EXPECT_EQ(rewriteToApiOrigin(origin, " https://cdn.kivo.example/r/a.jpg?sig=1#top "),
            QStringLiteral("http://127.0.0.1:8000/r/a.jpg?sig=1"));
  // The comparison is by host alone: the same host on port 9000 is left as it is.
  EXPECT_EQ(rewriteToApiOrigin(origin, "http://127.0.0.1:9000/r/a.jpg"), QStringLiteral("http://127.0.0.1:9000/r/a.jpg"));
  EXPECT_EQ(rewriteToApiOrigin(origin, "/storage/a.jpg"), QStringLiteral("/storage/a.jpg"));
  EXPECT_EQ(rewriteToApiOrigin(std::nullopt, "https://cdn.kivo.example/a.jpg"), QStringLiteral("https://cdn.kivo.example/a.jpg"));
}

TEST(CustomerServiceTopupRules, AmountsProvidersAndWhoMayBeConfirmed) {
  // The comma is a thousands separator here, so " 1,250.00 " reads as 1250.
  EXPECT_EQ(parseTopupAmount(" 1,250.00 "), std::optional<double>(1250));
  for (const char* bad : {"0", "-5", "abc", "", "inf", "nan"}) EXPECT_EQ(parseTopupAmount(bad), std::nullopt) << bad;
  EXPECT_EQ(topupProviderLabel(" INSTA ", false), QStringLiteral("InstaPay"));
  EXPECT_EQ(topupProviderLabel("wallet", true), QStringLiteral("محفظة"));
  EXPECT_EQ(topupProviderLabel("Fawry", true), QStringLiteral("Fawry"));
  // Two conditions must hold: a pending status and one of the providers insta, cash or wallet.
  // Blanks and letter case do not matter.
  EXPECT_TRUE(topupConfirmable(" Pending ", "insta"));
  EXPECT_TRUE(topupConfirmable("pending", "Cash"));
  EXPECT_TRUE(topupConfirmable("pending", "wallet"));
  EXPECT_FALSE(topupConfirmable("pending", "card"));
  EXPECT_FALSE(topupConfirmable("approved", "insta"));
}

}  // namespace
}  // namespace kivo::customer_service
