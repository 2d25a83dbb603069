/*
 * Pins down how the runtime configuration is put together from JSON text, build defines and
 * fallback values. Most tests feed text straight to the parser through fromText; the fixture tests
 * write files into a temporary folder and go through load, which also has to choose the file. Two
 * fallbacks matter throughout: the full one, with built-in keys, for empty text or no file, and
 * the reduced one, with default addresses only, for malformed text. Whole configurations are
 * compared with them to tell which path was taken.
 */
#include "core/config/runtime_config.h"
#include "support/source_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The values differ from those the tests put in files and defines, so a result shows which source
// it came from. The keys and client ids also tell the full fallback from the reduced one, which
// has none.
RuntimeConfigFallbacks testFallbacks() {
  return RuntimeConfigFallbacks{
      .defaultApiBaseUrl = QStringLiteral("https://api.default.test/api"),
      .defaultWebsiteUrl = QStringLiteral("https://default.test/"),
      .stripePublishableKey = QStringLiteral("pk_test_builtin"),
      .googleIosClientId = QStringLiteral("111-ios.apps.googleusercontent.com"),
      .googleWebClientId = QStringLiteral("222-web.apps.googleusercontent.com"),
      .metaAppId = QStringLiteral("1234567890123456"),
      .metaClientToken = QStringLiteral("0123456789abcdef0123456789abcdef"),
      .metaInstallReferrerKey = QStringLiteral("ab"),
  };
}

RuntimeConfig fromText(const char* text, const RuntimeConfigDefines& defines = {}) {
  return RuntimeConfig::fromFileText(QByteArray(text), defines, testFallbacks());
}

// A working directory and an asset folder of its own, with files written on demand.
class RuntimeConfigFiles : public ::testing::Test {
protected:
  // Creates the folders on the way and truncates an existing file, so a second write to the same
  // path replaces the first. A failed ASSERT leaves only this helper; the calling test goes on.
  void write(const QString& relativePath, const QByteArray& text) {
    const QString path = m_dir.filePath(relativePath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QByteArray apiFile(const char* name) {
    return QByteArray("{\"apiBaseUrl\": \"https://") + name + ".test/api\"}";
  }
  // The asset folder lies inside the working directory. "bundle/assets/config.json" is therefore
  // the packed asset, while "assets/config.json" is one of the files looked up from the working
  // directory.
  RuntimeConfigSources sources(RuntimeConfigDefines defines = {}) {
    return RuntimeConfigSources{.defines = std::move(defines),
                                .fallbacks = testFallbacks(),
                                .assetFolder = m_dir.filePath(QStringLiteral("bundle")),
                                .workingDirectory = m_dir.path()};
  }

  QTemporaryDir m_dir;
};

TEST(RuntimeConfigFile, ReadsEveryRecognisedKeyTrimmed) {
  const RuntimeConfig config = fromText(R"({
    "apiBaseUrl": " https://api.shop.test/api ",
    "stripePublishableKey": " pk_live_x ",
    "payments": {"card": true, "insta": true, "wallet": false},
    "googleIosClientId": "ios", "googleWebClientId": "  ",
    "meta": {"appId": "app", "displayName": " Kivo "},
    "appReview": {"enabled": true, "title": " Review ", "accounts": []},
    "appUpdate": {"websiteUrl": " https://shop.test/ "},
    "unknown": 5
  })");
  EXPECT_EQ(config.apiBaseUrl, "https://api.shop.test/api");
  EXPECT_EQ(config.stripePublishableKey, QStringLiteral("pk_live_x"));
  EXPECT_EQ(config.payments, (RuntimePayments{.card = true, .insta = true, .wallet = false}));
  EXPECT_EQ(config.googleIosClientId, QStringLiteral("ios"));
  // A blank optional value becomes nullopt, not an empty string, so callers have one way to ask
  // whether it is set.
  EXPECT_EQ(config.googleWebClientId, std::nullopt);
  EXPECT_EQ(config.meta, (RuntimeMetaConfig{.appId = QStringLiteral("app"), .displayName = QStringLiteral("Kivo")}));
  EXPECT_TRUE(config.appReview.enabled);
  EXPECT_EQ(config.appReview.title, QStringLiteral("Review"));
  EXPECT_EQ(config.appUpdate.websiteUrl, "https://shop.test/");
}

TEST(RuntimeConfigFile, BlankValuesGiveTheDefaultsNotTheBuiltInKeys) {
  const RuntimeConfig config = fromText(R"({"apiBaseUrl": "  ", "appUpdate": {"websiteUrl": ""}})");
  // The two addresses must have a value, so a blank one takes the default.
  EXPECT_EQ(config.apiBaseUrl, "https://api.default.test/api");
  EXPECT_EQ(config.appUpdate.websiteUrl, "https://default.test/");
  // The full fallback has a key and client ids; a file that names none gets none.
  EXPECT_EQ(config.stripePublishableKey, std::nullopt);
  EXPECT_EQ(config.googleIosClientId, std::nullopt);
  // The object was read as a valid file, so its missing keys stay unset. Only empty text or no
  // file at all brings in the built-in ones.
  EXPECT_EQ(config.meta, RuntimeMetaConfig{});
}

TEST(RuntimeConfigFile, OnlyTheLiteralTrueSwitchesAPaymentOn) {
  // The quoted "true", the number 1 and null all leave a payment off, and so does a section that
  // is not an object. None of them spoils the file, unlike a wrong kind in the text values tested
  // below.
  const struct {
    const char* payments;
    RuntimePayments expected;
  } cases[] = {
      {R"({"card": true})", {.card = true}},
      {R"({"card": "true", "insta": 1, "wallet": true})", {.wallet = true}},
      {R"({"card": null, "insta": true})", {.insta = true}},
      {R"("yes")", {}},
      {R"([true, true, true])", {}},
  };
  for (const auto& c : cases) {
    // The joined string is a temporary that lives until the end of the full expression, so the
    // pointer stays valid while fromText copies the characters.
    const RuntimeConfig config = fromText((std::string(R"({"apiBaseUrl": "https://a.test/api", "payments": )") +
                                           c.payments + "}").c_str());
    EXPECT_EQ(config.payments, c.expected) << c.payments;
    EXPECT_EQ(config.apiBaseUrl, "https://a.test/api") << "not malformed: " << c.payments;
  }
}

TEST(RuntimeConfigFile, WrongKindsMakeTheWholeFileMalformed) {
  // The expected result is itself checked first; otherwise the comparisons below could pass
  // against a wrong fallback.
  const RuntimeConfig reduced = RuntimeConfig::reducedFallback(testFallbacks());
  EXPECT_EQ(reduced.apiBaseUrl, "https://api.default.test/api");
  EXPECT_EQ(reduced.stripePublishableKey, std::nullopt);
  EXPECT_EQ(reduced.meta, RuntimeMetaConfig{});
  EXPECT_EQ(reduced.appUpdate.websiteUrl, "https://default.test/");

  const char* malformed[] = {
      R"({"apiBaseUrl": "https://a.test/api", "meta": {"appId": 42}})",
      R"({"apiBaseUrl": 5})",
      R"({"stripePublishableKey": ["pk"]})",
      R"({"appReview": {"title": false}})",
      R"({"appReview": {"accounts": [{"email": "a@b.c", "password": 1}]}})",
      R"({"appUpdate": {"websiteUrl": {}}})",
      R"(["apiBaseUrl"])",
      R"({"apiBaseUrl": "https://a.test/api",)",
      "\"just text\"",
  };
  // The whole configuration is compared, so one bad value loses the good ones too: the first text
  // has a valid address beside a numeric appId, and still gives the default address. The list also
  // has valid JSON that is not an object, and an object cut off in the middle.
  for (const char* text : malformed) EXPECT_EQ(fromText(text), reduced) << text;
}

TEST(RuntimeConfigFile, NonObjectSectionsReadAsEmpty) {
  // A section of the wrong kind is skipped, while a wrong kind inside an object section rejects
  // the file: "meta": 5 is harmless here, but "meta": {"appId": 42} is malformed in the test
  // above. The address survives to show the difference.
  const RuntimeConfig config =
      fromText(R"({"apiBaseUrl": "https://a.test/api", "meta": 5, "appReview": "x", "appUpdate": []})");
  EXPECT_EQ(config.apiBaseUrl, "https://a.test/api");
  EXPECT_EQ(config.meta, RuntimeMetaConfig{});
  EXPECT_EQ(config.appReview, RuntimeReviewAccess{});
  EXPECT_EQ(config.appUpdate.websiteUrl, "https://default.test/");
}

TEST(RuntimeConfigFile, ReviewAccountsNeedAnEmailAndAPassword) {
  const RuntimeConfig config = fromText(R"({"appReview": {"enabled": "true", "accounts": [
      "reviewer@shop.test",
      {"email": "nopass@shop.test", "label": "no password"},
      {"email": " r@shop.test ", "password": " secret ", "name": "Reviewer", "note": "x"},
      {"email": "", "password": "p"}
  ]}})");
  EXPECT_FALSE(config.appReview.enabled);
  // Of the four entries only the third remains. The plain string, the one without a password and
  // the one with an empty email are dropped one by one, without rejecting the list. A password
  // that is a number would make the file malformed instead.
  ASSERT_EQ(config.appReview.accounts.size(), 1u);
  EXPECT_EQ(config.appReview.accounts[0], (RuntimeReviewAccount{"r@shop.test", "secret"}));
  // A single account that is not wrapped in an array is ignored, even though it has both fields.
  EXPECT_TRUE(fromText(R"({"appReview": {"accounts": {"email": "a", "password": "b"}}})").appReview.accounts.empty());
}

TEST(RuntimeConfigFile, EmptyTextGivesTheFullFallback) {
  const RuntimeConfig full = RuntimeConfig::fullFallback(testFallbacks());
  EXPECT_EQ(full.stripePublishableKey, QStringLiteral("pk_test_builtin"));
  EXPECT_EQ(full.googleWebClientId, QStringLiteral("222-web.apps.googleusercontent.com"));
  // This name is not among testFallbacks, so fullFallback supplies it itself.
  EXPECT_EQ(full.meta.displayName, QStringLiteral("Brevant Kivo"));
  EXPECT_EQ(full.meta.appId, QStringLiteral("1234567890123456"));
  EXPECT_EQ(full.payments, RuntimePayments{});
  EXPECT_EQ(fromText(""), full);
  // Whitespace alone counts as empty text, not as malformed JSON, so the built-in keys are kept.
  EXPECT_EQ(fromText(" \n\t "), full);
}

TEST(RuntimeConfigDefinePrecedence, DefinesReplaceFileValuesAndMetaOneByOne) {
  // Only three values are defined, so the fields left out must still come from the file. The
  // blanks around the key show that defines are trimmed as file values are.
  const RuntimeConfigDefines defines{.stripePublishableKey = QStringLiteral(" pk_define "),
                                     .googleWebClientId = QStringLiteral("web-define"),
                                     .metaDisplayName = QStringLiteral("Define Name")};
  const RuntimeConfig config = fromText(R"({"stripePublishableKey": "pk_file", "googleWebClientId": "web-file",
      "googleIosClientId": "ios-file", "meta": {"appId": "file-app", "displayName": "File Name"}})",
                                        defines);
  EXPECT_EQ(config.stripePublishableKey, QStringLiteral("pk_define"));
  EXPECT_EQ(config.googleWebClientId, QStringLiteral("web-define"));
  EXPECT_EQ(config.googleIosClientId, QStringLiteral("ios-file"));
  // The meta section is merged field by field: the define replaces the display name and leaves the
  // file's appId in place.
  EXPECT_EQ(config.meta.appId, QStringLiteral("file-app"));
  EXPECT_EQ(config.meta.displayName, QStringLiteral("Define Name"));
  // A define also fills a key that the file does not mention.
  EXPECT_EQ(fromText("{}", defines).stripePublishableKey, QStringLiteral("pk_define"));
}

TEST_F(RuntimeConfigFiles, ApiBaseDefineMeansTheFileIsNeverRead) {
  // The file lies where it would be read first and sets values that differ from the expected ones,
  // so any use of it would show up below.
  write("bundle/assets/config.json", R"({"payments": {"card": true, "insta": true, "wallet": true},
      "appUpdate": {"websiteUrl": "https://file.test/"}, "googleIosClientId": "ios-file"})");
  const RuntimeConfig config = RuntimeConfig::load(sources(
      {.apiBaseUrl = QStringLiteral(" https://api.define.test/api "), .metaClientToken = QStringLiteral("tok")}));
  EXPECT_EQ(config.apiBaseUrl, "https://api.define.test/api");
  EXPECT_EQ(config.payments, RuntimePayments{});
  // Neither the file nor the fallback supplies this id. With an address define, keys and ids come
  // from defines alone; the website still takes its default.
  EXPECT_EQ(config.googleIosClientId, std::nullopt);
  // The token comes from its define, and the other meta fields stay unset instead of being filled
  // from the built-in values.
  EXPECT_EQ(config.meta, RuntimeMetaConfig{.clientToken = QStringLiteral("tok")});
  EXPECT_EQ(config.appReview, RuntimeReviewAccess{});
  EXPECT_EQ(config.appUpdate.websiteUrl, "https://default.test/");
}

TEST_F(RuntimeConfigFiles, PackedAssetFirstThenTheThreeFilesInOrder) {
  // With no file in any of the places, the result equals that of empty text, built-in keys
  // included.
  EXPECT_EQ(RuntimeConfig::load(sources()), RuntimeConfig::fullFallback(testFallbacks()));

  // The files are added from the lowest rank to the highest and earlier ones stay in place. Each
  // new address therefore proves that the new file outranks all those written before it.
  write("build/debug/bin/data/kivo_assets/assets/config.json", apiFile("debug"));
  EXPECT_EQ(RuntimeConfig::load(sources()).apiBaseUrl, "https://debug.test/api");
  write("assets/config.json", apiFile("repository"));
  EXPECT_EQ(RuntimeConfig::load(sources()).apiBaseUrl, "https://repository.test/api");
  write("data/kivo_assets/assets/config.json", apiFile("data"));
  EXPECT_EQ(RuntimeConfig::load(sources()).apiBaseUrl, "https://data.test/api");
  write("bundle/assets/config.json", apiFile("packed"));
  EXPECT_EQ(RuntimeConfig::load(sources()).apiBaseUrl, "https://packed.test/api");

  // A text that was read is used even when it is empty or malformed: no further file is tried.
  write("bundle/assets/config.json", "  ");
  // The three other files still exist with valid addresses, so a fall-through would give one of
  // those instead of the fallback.
  EXPECT_EQ(RuntimeConfig::load(sources()), RuntimeConfig::fullFallback(testFallbacks()));
  write("bundle/assets/config.json", "{");
  EXPECT_EQ(RuntimeConfig::load(sources()), RuntimeConfig::reducedFallback(testFallbacks()));
}

TEST_F(RuntimeConfigFiles, AFolderInPlaceOfAFileMovesOnToTheNext) {
  // A folder with the file's name exists but cannot be read as a file. The search has to depend on
  // a successful read, not on the path existing.
  ASSERT_TRUE(QDir().mkpath(m_dir.filePath("data/kivo_assets/assets/config.json")));
  write("assets/config.json", apiFile("repository"));
  EXPECT_EQ(RuntimeConfig::load(sources()).apiBaseUrl, "https://repository.test/api");
}

TEST_F(RuntimeConfigFiles, LoadFromAssetsUsesTheProcessAssetFolder) {
  write("bundle/assets/config.json", apiFile("process"));
  // The asset folder is process-wide state, so the old value is kept in order not to affect other
  // tests.
  const QString before = RuntimeConfig::assetFolder();
  RuntimeConfig::setAssetFolder(m_dir.filePath("bundle"));
  RuntimeConfigSources processSources = sources();
  // An empty folder in the sources is what makes loadFromAssets turn to the process-wide one.
  processSources.assetFolder.clear();
  const RuntimeConfig config = QCoro::waitFor(RuntimeConfig::loadFromAssets(processSources));
  // Restored before the check, so the setting is put back whatever the result is.
  RuntimeConfig::setAssetFolder(before);
  EXPECT_EQ(config.apiBaseUrl, "https://process.test/api");
}

TEST(RuntimeConfigRepositoryFile, IsWellFormedAndNeutral) {
  // The checked-in file, not the build's copy (which a hand run may point at the demo service).
  const QString root = test::sourceRoot();
  ASSERT_FALSE(root.isEmpty()) << "no kivo_source_root.txt beside the test executable";
  const QString path = QDir(root).filePath("assets/config.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const RuntimeConfig config = RuntimeConfig::fromFileText(file.readAll(), {}, testFallbacks());
  // A malformed file would load as exactly this fallback. The repository file must therefore parse
  // and also set at least one value that the fallback lacks.
  EXPECT_NE(config, RuntimeConfig::reducedFallback(testFallbacks()));
  // The address is the test fallback's own, so the checked-in file must leave its address blank or
  // out. Naming a server in it would fail here.
  EXPECT_EQ(config.apiBaseUrl, "https://api.default.test/api");
  EXPECT_EQ(config.payments, RuntimePayments{});
  EXPECT_EQ(config.captainCollection, RuntimeCaptainCollection{});
}

TEST(RuntimeConfigFile, CaptainCollectionChannelsAreTrimmedTextsOrEmpty) {
  EXPECT_EQ(fromText(R"({"captainCollection": {"instapayAccount": " kivo@instapay ", "walletNumber": "01001234567"}})").captainCollection,
            (RuntimeCaptainCollection{QStringLiteral("kivo@instapay"), QStringLiteral("01001234567")}));
  // A number, a null or a plain string in place of the section all end as empty texts, so readers
  // of these fields need no separate case for them.
  EXPECT_EQ(fromText(R"({"captainCollection": {"instapayAccount": 5, "walletNumber": null}})").captainCollection,
            RuntimeCaptainCollection{});
  EXPECT_EQ(fromText(R"({"captainCollection": "none"})").captainCollection, RuntimeCaptainCollection{});
}

TEST(RuntimeConfigFile, SellerTopupTransferDetailsAreTrimmedTextsOrEmpty) {
  EXPECT_EQ(fromText(R"({"sellerTopup": {"instapayAddress": " store@instapay ", "walletNumber": "01001234567"}})").sellerTopup,
            (RuntimeTransferTopup{QStringLiteral("store@instapay"), QStringLiteral("01001234567")}));
  // A numeric address gives an empty text rather than "5": values are not converted to strings.
  EXPECT_EQ(fromText(R"({"sellerTopup": {"instapayAddress": 5, "walletNumber": null}})").sellerTopup, RuntimeTransferTopup{});
  EXPECT_EQ(fromText(R"({"sellerTopup": []})").sellerTopup, RuntimeTransferTopup{});
}

TEST(RuntimeConfigFile, TheDeliveryWorkersTopupHasItsOwnTransferDetails) {
  const RuntimeConfig config = fromText(
      R"({"sellerTopup": {"instapayAddress": "store@instapay", "walletNumber": "01001234567"},
          "deliveryTopup": {"instapayAddress": " riders@instapay ", "walletNumber": "01112223334"}})");
  EXPECT_EQ(config.deliveryTopup, (RuntimeTransferTopup{QStringLiteral("riders@instapay"), QStringLiteral("01112223334")}));
  EXPECT_EQ(config.sellerTopup.instapayAddress, "store@instapay");
  // Without a section of its own the delivery top-up stays empty. It does not borrow the seller's
  // details, which would send the transfer to the wrong account.
  EXPECT_EQ(fromText(R"({"sellerTopup": {"instapayAddress": "store@instapay"}})").deliveryTopup, RuntimeTransferTopup{});
}

TEST(RuntimeConfigCompiledIn, DefaultEndpointAndWebsiteAreNeverEmpty) {
  // Uses the values built into the program, not testFallbacks, and so checks only their form. The
  // "/api" ending matters because backendBaseUri() derives the backend address by removing it.
  const RuntimeConfigFallbacks fallbacks = RuntimeConfigFallbacks::compiledIn();
  EXPECT_EQ(QUrl(fallbacks.defaultApiBaseUrl).scheme(), "https");
  EXPECT_TRUE(fallbacks.defaultApiBaseUrl.endsWith("/api"));
  EXPECT_FALSE(fallbacks.defaultWebsiteUrl.isEmpty());
}

TEST(RuntimeConfigBackendBase, DropsOnlyATrailingApiSegment) {
  const struct {
    const char* api;
    const char* backend;
  } cases[] = {
      {"https://api.shop.test/api", "https://api.shop.test"},
      {"https://api.shop.test/api/", "https://api.shop.test"},
      {"https://api.shop.test/apis", "https://api.shop.test/apis"},
      {"https://shop.test/base/api", "https://shop.test/base"},
      {"http://127.0.0.1:8000/api?x=1", "http://127.0.0.1:8000?x=1"},
      {"https://shop.test/api/v2", "https://shop.test/api/v2"},
  };
  for (const auto& c : cases) {
    RuntimeConfig config;
    config.apiBaseUrl = QString::fromUtf8(c.api);
    EXPECT_EQ(config.backendBaseUri().toString(), QString::fromUtf8(c.backend)) << c.api;
    // The API address itself keeps its last segment; only the derived backend address loses it.
    EXPECT_EQ(config.apiBaseUri(), QUrl(QString::fromUtf8(c.api)));
  }
}

}  // namespace
}  // namespace kivo
