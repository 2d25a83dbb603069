/*
 * Follows the taskbar badge from the arguments of a channel call to the drawn pixels. In the
 * fixture a test encodes a method call, the messenger hands it to the handler the badge registered
 * in Attach, and the effect is read from the reply bytes, the held icon's text, the window's
 * overlay description and the number of live icons. The argument reader and the drawing functions
 * are also tested directly, without a channel.
 */
#include "host/linux/badge_icon_linux.h"
#include "host/taskbar_badge.h"

#include <kivo/engine/standard_codec.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <map>

using namespace kivo::engine;
using kivo::host::TaskbarBadge;

namespace {

// A host-side messenger whose messages the test delivers by hand, as the engine would.
class BadgeLoopbackMessenger final : public BinaryMessenger {
public:
  // Messages from the badge are dropped, since the tests here look only at replies and at the
  // badge's state.
  void send(const std::string&, const Bytes&, BinaryReply) override {}
  // An empty handler removes the entry, so a later deliver gives std::nullopt instead of calling
  // nothing.
  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override {
    if (handler) m_handlers[channel] = std::move(handler);
    else m_handlers.erase(channel);
  }
  // The reply bytes; std::nullopt when no handler is set.
  std::optional<Bytes> deliver(const std::string& channel, const Bytes& message) {
    const auto it = m_handlers.find(channel);
    if (it == m_handlers.end()) return std::nullopt;
    // The callback writes to this local, so a handler must answer before it returns. An empty
    // reply still counts as a reply and stays distinct from std::nullopt.
    std::optional<Bytes> reply;
    it->second(message, [&reply](const Bytes& bytes) { reply = bytes; });
    return reply;
  }

private:
  std::map<std::string, BinaryMessageHandler> m_handlers;
};

EncodableValue countArgs(EncodableValue count) { return EncodableMap{{EncodableValue("count"), std::move(count)}}; }

// Joins a window, a messenger and a badge attached to it. The member order matters: the badge is
// declared last and so destroyed first, while the window its callback points to and the messenger
// it is attached to still exist.
class TaskbarBadgeTest : public ::testing::Test {
protected:
  TaskbarBadgeTest() : badge([this] { return static_cast<void*>(&window); }) { badge.Attach(&messenger); }

  std::optional<Bytes> call(const std::string& method, const EncodableValue& arguments) {
    return messenger.deliver(kivo::host::kTaskbarBadgeChannel,
                             StandardMethodCodec::encodeMethodCall(MethodCall{method, arguments}));
  }
  // An empty string stands for no held icon. HeldIcon gives an untyped pointer, and the cast holds
  // only as long as the badge keeps a LinuxBadgeIcon behind it.
  std::string shownText() const {
    return badge.HeldIcon() ? static_cast<kivo::host::LinuxBadgeIcon*>(badge.HeldIcon())->text : std::string();
  }

  QWidget window;
  BadgeLoopbackMessenger messenger;
  TaskbarBadge badge;
};

}  // namespace

TEST(TaskbarBadgeCount, ReadsOnlyIntegersUnderCount) {
  struct Case {
    const char* name;
    EncodableValue arguments;
    std::optional<int> count;
  };
  // A map without a usable integer counts as 0, which clears the badge, while anything that is not
  // a map gives no count and leaves the badge alone. The 64-bit row is 2^32 + 5, and keeping its
  // low 32 bits leaves 5.
  const Case cases[] = {
      {"int32", countArgs(int32_t(42)), 42},
      {"int64 narrowed", countArgs(int64_t(0x100000005LL)), 5},
      {"negative", countArgs(int32_t(-3)), -3},
      {"text", countArgs("5"), 0},
      {"real", countArgs(2.0), 0},
      {"null", countArgs(EncodableValue()), 0},
      {"missing key", EncodableMap{}, 0},
      {"plain number", EncodableValue(int32_t(7)), std::nullopt},
      {"no argument", EncodableValue(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskbarBadge::CountFromArguments(c.arguments), c.count) << c.name;
}

TEST_F(TaskbarBadgeTest, ShowsTheCountAndClearsItThroughTheChannel) {
  const Bytes success = StandardMethodCodec::encodeSuccessEnvelope();
  struct Step {
    EncodableValue arguments;
    std::string shown;  // "" = cleared
  };
  // The steps run in order on one badge. A visible count stands before each clearing step, for
  // example 7 before -3, so that there is always something to clear. The change to "99+" lies
  // between 99 and 100.
  const Step steps[] = {
      {countArgs(int32_t(1)), "1"},       {countArgs(int32_t(42)), "42"},  {countArgs(int32_t(99)), "99"},
      {countArgs(int32_t(100)), "99+"},   {countArgs(int32_t(5000)), "99+"}, {countArgs(int32_t(0)), ""},
      {countArgs(int32_t(7)), "7"},       {countArgs(int32_t(-3)), ""},    {countArgs(int32_t(8)), "8"},
      {EncodableMap{}, ""},               {countArgs(int32_t(9)), "9"},    {countArgs("5"), ""},
      {countArgs(int32_t(9)), "9"},       {countArgs(2.0), ""},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(call("setCount", step.arguments), success);
    EXPECT_EQ(shownText(), step.shown);
    EXPECT_EQ(kivo::host::OverlayDescription(&window),
              step.shown.empty() ? QString() : QStringLiteral("Pending orders"));
    // Going from "1" to "42" must free the old icon, or two would be alive here.
    EXPECT_EQ(kivo::host::LiveBadgeIconCount(), step.shown.empty() ? 0 : 1);
  }
}

TEST_F(TaskbarBadgeTest, ArgumentsThatAreNotAMapChangeNothingAndStillSucceed) {
  const Bytes success = StandardMethodCodec::encodeSuccessEnvelope();
  ASSERT_EQ(call("setCount", countArgs(int32_t(3))), success);
  // A bare 0 is not a map, so it does not clear the badge the way a count of 0 in a map would.
  EXPECT_EQ(call("setCount", EncodableValue(int32_t(0))), success);
  EXPECT_EQ(call("setCount", EncodableValue()), success);
  EXPECT_EQ(shownText(), "3");
}

TEST_F(TaskbarBadgeTest, OtherMethodNamesAreNotImplemented) {
  ASSERT_EQ(call("setCount", countArgs(int32_t(3))), StandardMethodCodec::encodeSuccessEnvelope());
  // Method names match by exact case. The calls carry a count of 0, so a name accepted by mistake
  // would clear the 3 and show up in the last check.
  for (const char* name : {"SetCount", "setcount", "clear", ""}) {
    EXPECT_EQ(call(name, countArgs(int32_t(0))), Bytes{}) << name;
  }
  EXPECT_EQ(shownText(), "3");
}

TEST_F(TaskbarBadgeTest, AnUndecodableMessageIsNotImplementedAndLogged) {
  ::testing::internal::CaptureStderr();
  // The handler is there and does answer, so the reply is empty bytes, not std::nullopt.
  const auto reply = messenger.deliver(kivo::host::kTaskbarBadgeChannel, Bytes{0xFF, 0x01});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(reply, Bytes{});
  EXPECT_NE(err.find("Unable to construct method call from message on channel kivo/windows_taskbar_badge"),
            std::string::npos)
      << err;
}

TEST_F(TaskbarBadgeTest, HoldsOneIconAtATimeAndNoneAfterTheWindowGoes) {
  call("setCount", countArgs(int32_t(3)));
  call("setCount", countArgs(int32_t(4)));
  EXPECT_EQ(kivo::host::LiveBadgeIconCount(), 1);
  EXPECT_EQ(shownText(), "4");
  // These are two separate steps: the first frees the icon, the second takes the handler off the
  // channel, so the delivery below finds nobody.
  badge.DestroyHeldIcon();
  badge.ReleaseChannel();
  EXPECT_EQ(kivo::host::LiveBadgeIconCount(), 0);
  EXPECT_EQ(messenger.deliver(kivo::host::kTaskbarBadgeChannel, {}), std::nullopt);
}

TEST_F(TaskbarBadgeTest, WithoutAWindowNothingIsDrawn) {
  // The messenger outlives the badge, whose channel lets go of it when the badge ends.
  BadgeLoopbackMessenger other;
  // A null window is no error to the caller: the call still succeeds, but no icon is made.
  TaskbarBadge orphan([] { return static_cast<void*>(nullptr); });
  orphan.Attach(&other);
  const auto reply = other.deliver(kivo::host::kTaskbarBadgeChannel,
                                   StandardMethodCodec::encodeMethodCall(MethodCall{"setCount", countArgs(int32_t(5))}));
  EXPECT_EQ(reply, StandardMethodCodec::encodeSuccessEnvelope());
  EXPECT_EQ(orphan.HeldIcon(), nullptr);
}

TEST(BadgeDrawing, RedDiscWithWhiteTextAndTransparentCorners) {
  const QImage image = kivo::host::DrawBadgeImage(7);
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
  // This point lies on the middle row, left of the centre, inside the disc but clear of the digit,
  // so the exact fill colour is expected.
  const QColor disc = image.pixelColor(8, 16);
  EXPECT_EQ(disc, QColor(220, 38, 38));
  // The digit sits in the middle: some pixel there is white.
  bool white = false;
  // Searches 8 by 12 pixels around the centre. One pure white pixel is enough, because smoothed
  // glyph edges blend with the red.
  for (int x = 12; x < 20; ++x)
    for (int y = 10; y < 22; ++y) white = white || image.pixelColor(x, y) == QColor(Qt::white);
  EXPECT_TRUE(white);
}

TEST(BadgeDrawing, TextAndFontSizeByCount) {
  struct Case {
    int count;
    std::string text;
    int pixelHeight;
  };
  // The font size follows the text, not the number: one or two characters get 15 pixels, and the
  // three of "99+" get 11.
  const Case cases[] = {{1, "1", 15}, {42, "42", 15}, {99, "99", 15}, {100, "99+", 11}, {5000, "99+", 11}};
  for (const Case& c : cases) {
    EXPECT_EQ(kivo::host::BadgeText(c.count), c.text);
    EXPECT_EQ(kivo::host::BadgeFontPixelHeight(kivo::host::BadgeText(c.count)), c.pixelHeight);
  }
}
