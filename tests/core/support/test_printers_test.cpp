// No include of support/test_printers.h here on purpose: every test source reaches the printers
// through the test support's precompiled header, and this file checks that it does.
#include "features/dashboard/domain/seller/pos/local_pos_hub_config.h"

#include <QPoint>
#include <QRect>
#include <QSize>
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

// Places, sizes and alignments show their values as Qt's own debug output writes them, not as
// the bytes that hold them.
TEST(TestPrinters, FailedAssertionsShowQtGeometryAndAlignmentsAsValues) {
  const struct {
    const char* what;
    std::string printed;
    std::string expected;
  } cases[] = {
      {"a point", testing::PrintToString(QPoint(3, -4)), "QPoint(3,-4)"},
      {"a point of reals", testing::PrintToString(QPointF(0.5, 12)), "QPointF(0.5,12)"},
      {"a size", testing::PrintToString(QSize(320, 40)), "QSize(320, 40)"},
      {"a rectangle", testing::PrintToString(QRect(1, 2, 30, 40)), "QRect(1,2 30x40)"},
      {"an alignment", testing::PrintToString(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)),
       "Qt::AlignRight | Qt::AlignVCenter"},
      {"the leading edge, absolute", testing::PrintToString(Qt::Alignment(Qt::AlignLeading | Qt::AlignAbsolute)),
       "Qt::AlignLeft | Qt::AlignAbsolute"},
      {"no alignment", testing::PrintToString(Qt::Alignment()), "Qt::Alignment()"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected) << c.what;
}

// A value model shows the values it holds, as the JSON it writes of itself, rather than its bytes.
TEST(TestPrinters, FailedAssertionsShowValueModelsAsTheirJson) {
  const kivo::LocalPosHubConfig config{.mode = QStringLiteral("host"), .host = QStringLiteral("192.168.1.20"), .port = 8787,
                                       .deviceLabel = QStringLiteral("كاشير 2")};
  EXPECT_EQ(testing::PrintToString(config), R"({"mode":"host","host":"192.168.1.20","port":8787,"deviceLabel":"كاشير 2"})");
  EXPECT_EQ(testing::PrintToString(std::vector<kivo::LocalPosHubConfig>{{}}),
            R"({ {"mode":"disabled","host":"","port":8787,"deviceLabel":""} })");
}

}  // namespace
