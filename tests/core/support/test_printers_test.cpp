// No include of support/test_printers.h here on purpose: every test source reaches the printers
// through the test support's precompiled header, and this file checks that it does.
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(TestPrinters, FailedAssertionsShowQtTextAsText) {
  const struct {
    const char* what;
    std::string printed;
    std::string expected;
  } cases[] = {
      {"Latin text", testing::PrintToString(QStringLiteral("Settings updated.")), "\"Settings updated.\""},
      {"Arabic text in UTF-8", testing::PrintToString(QStringLiteral("تم الحفظ")), "\"تم الحفظ\""},
      {"blanks, quotes and breaks", testing::PrintToString(QStringLiteral(" a \"b\"\\\n\t")), "\" a \\\"b\\\"\\\\\\n\\t\""},
      {"an empty text", testing::PrintToString(QString()), "\"\""},
      {"a list of texts", testing::PrintToString(QStringList{"x", "ص"}), "{ \"x\", \"ص\" }"},
      {"bytes of JSON", testing::PrintToString(QByteArray(R"({"seller_id":0})")), "\"{\\\"seller_id\\\":0}\""},
      {"bytes of Arabic UTF-8", testing::PrintToString(QStringLiteral("حفظ").toUtf8()), "\"حفظ\""},
      {"bytes that are no UTF-8", testing::PrintToString(QByteArray("\xFF\x01z", 3)), "\"\\xFF\\x01z\""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected) << c.what;
}

}  // namespace
