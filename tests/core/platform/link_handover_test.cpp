/*
 * Checks how a link given to a newly launched process reaches an instance that is already running.
 * Request and argument parsing is tested first, without sockets. The fixture then starts servers
 * in the test process, and each one records the links it receives, tagged with its slot, in one
 * shared list. Handovers use the same scope as those servers, so the choice of slot can be read
 * from the list. The handover tests that expect a delivery wait for the list to fill before they
 * check it.
 */
#include "core/platform/link_handover.h"

#include "support/run_task.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>

#include "support/qtry.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Every test serves names of its own, so a running program or another test is never asked.
QString freshScope() { return QUuid::createUuid().toString(QUuid::Id128).left(12); }

TEST(LinkHandoverRequests, OnlyOneParseableLinkOrTheStateQuestionIsAccepted) {
  struct Case {
    const char* line;
    bool askState;
    std::optional<QString> link;
  };
  const Case cases[] = {
      {R"({"ask":"state"})", true, std::nullopt},
      {R"({"ask":"other"})", false, std::nullopt},
      {R"({"link":" kivo://order/5 "})", false, "kivo://order/5"},
      {R"({"link":"https://kivo.app/p/3?x=1"})", false, "https://kivo.app/p/3?x=1"},
      {R"({"link":"kivo://a","ask":"state"})", false, std::nullopt},
      {R"({"link":["kivo://a","kivo://b"]})", false, std::nullopt},
      {R"({"link":"C:\\Users\\file.txt"})", false, std::nullopt},
      {R"({"link":"not a link"})", false, std::nullopt},
      {R"({"link":"kivo://bad host/x y"})", false, std::nullopt},
      {R"({"link":""})", false, std::nullopt},
      {R"(["kivo://a"])", false, std::nullopt},
      {R"(kivo://a)", false, std::nullopt},
      {R"({"link":)", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const link_handover::Request request = link_handover::parseRequest(QByteArray(c.line));
    EXPECT_EQ(request.askState, c.askState) << c.line;
    EXPECT_EQ(request.link, c.link) << c.line;
  }
}

TEST(LinkHandoverRequests, TheLaunchLinkIsTheFirstArgumentThatIsALink) {
  using link_handover::launchLinkFromArguments;
  // The drive path stands before the first real link, so it has to be skipped, and of the two
  // links the earlier one wins.
  EXPECT_EQ(launchLinkFromArguments({"--verbose", "C:\\x", "kivo://group-order/ab12", "kivo://b"}),
            QStringLiteral("kivo://group-order/ab12"));
  EXPECT_EQ(launchLinkFromArguments({"--verbose", "plain"}), std::nullopt);
  EXPECT_EQ(launchLinkFromArguments({}), std::nullopt);
  // Scheme and host match in any letter case, but both must fit: another host or the https scheme
  // does not count as a login return.
  EXPECT_TRUE(link_handover::isLoginReturnLink("KIVO://Login?oauth=success"));
  EXPECT_FALSE(link_handover::isLoginReturnLink("kivo://register?x=1"));
  EXPECT_FALSE(link_handover::isLoginReturnLink("https://login/"));
}

class LinkHandoverTest : public ::testing::Test {
protected:
  // A running instance in `slot`; `awaiting` says whether it waits for a browser sign-in.
  LinkHandoverServer* serve(int slot, bool awaiting) {
    auto server = std::make_unique<LinkHandoverServer>(slot, scope);
    // Captured by value because the server asks the question later, when this parameter is gone.
    server->setAwaitingBrowserSignIn([awaiting] { return awaiting; });
    EXPECT_TRUE(server->listen());
    auto* raw = server.get();
    // The server is also the context object, so the connection ends with it.
    QObject::connect(raw, &LinkHandoverServer::linkReceived, raw,
                     [this, slot](const QString& link) { received.append({slot, link}); });
    servers.push_back(std::move(server));
    return raw;
  }
  bool handOver(const QString& link) {
    LinkHandoverOptions options;
    options.scope = scope;
    // The tests serve slots 1 to 4, so the search has to reach slot 4.
    options.slotCount = 4;
    return test::runTask(handOverLinkToRunningInstance(link, options));
  }
  // Sends raw bytes as a peer would and returns the one-line answer.
  void rawExchange(LinkHandoverServer* server, const QByteArray& bytes, QByteArray* answer) {
    QLocalSocket socket;
    socket.connectToServer(server->serverName());
    // A failed ASSERT returns from the function, which therefore has to be void; the answer goes
    // out through the pointer and stays empty in that case.
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(bytes);
    QByteArray received;
    // Reading inside the condition gathers more bytes on each poll. The wait ends at a newline or
    // when the server hangs up, so a refusal by disconnecting does not run into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT((received += socket.readAll()).contains('\n') || socket.state() == QLocalSocket::UnconnectedState, 5000);
    received += socket.readAll();
    *answer = received.trimmed();
  }

  QString scope = freshScope();
  std::vector<std::unique_ptr<LinkHandoverServer>> servers;
  QList<QPair<int, QString>> received;
};

TEST_F(LinkHandoverTest, WithoutARunningInstanceTheLaunchStartsAsUsual) {
  EXPECT_FALSE(handOver(QStringLiteral("kivo://group-order/ab12")));
  EXPECT_FALSE(handOver(QStringLiteral("no link at all")));
}

TEST_F(LinkHandoverTest, ALoginReturnGoesToTheInstanceWaitingForTheBrowser) {
  // The lower slot runs too, so only the waiting state can explain a delivery to slot 3.
  serve(2, false);
  serve(3, true);
  EXPECT_TRUE(handOver(QStringLiteral("kivo://login?oauth=success&provider=google&code=C&state=S")));
  QTRY_COMPARE(received.size(), 1);
  EXPECT_EQ(received.first(), (QPair<int, QString>{3, "kivo://login?oauth=success&provider=google&code=C&state=S"}));
}

TEST_F(LinkHandoverTest, OtherLinksGoToTheLowestSlot) {
  // Slot 3 starts first and waits for a sign-in, yet neither fact matters for an ordinary link.
  serve(3, true);
  serve(2, false);
  EXPECT_TRUE(handOver(QStringLiteral(" kivo://group-order/ab12 ")));
  QTRY_COMPARE(received.size(), 1);
  EXPECT_EQ(received.first(), (QPair<int, QString>{2, "kivo://group-order/ab12"}));
}

TEST_F(LinkHandoverTest, ALoginReturnWithNobodyWaitingGoesToTheLowestSlot) {
  serve(4, false);
  serve(2, false);
  EXPECT_TRUE(handOver(QStringLiteral("kivo://login?code=C&state=S")));
  QTRY_COMPARE(received.size(), 1);
  EXPECT_EQ(received.first().first, 2);
}

TEST_F(LinkHandoverTest, APeersBadMessagesAreRefusedAndDeliverNothing) {
  LinkHandoverServer* server = serve(1, false);
  struct Case {
    QByteArray bytes;
    bool accepted;
  };
  // The fourth message has no newline and is 10 bytes over the limit, so it must be refused
  // without a complete line. The fifth is a complete line whose link text alone fills the limit,
  // so the JSON around it pushes it over.
  const Case cases[] = {
      {R"({"link":"kivo://order/5"})" "\n", true},
      {R"({"link":"not a link"})" "\n", false},
      {R"({"link":"kivo://a","extra":1})" "\n", false},
      {QByteArray(link_handover::kMaxMessageBytes + 10, 'x'), false},
      {R"({"link":"kivo://)" + QByteArray(link_handover::kMaxMessageBytes, 'a') + "\"}\n", false},
  };
  for (const Case& c : cases) {
    QByteArray answer;
    rawExchange(server, c.bytes, &answer);
    // An empty answer counts as a refusal as well, since only the accepted mark is looked for.
    EXPECT_EQ(answer.contains(R"("accepted":true)"), c.accepted) << answer.left(80).toStdString();
  }
  QByteArray state;
  rawExchange(server, R"({"ask":"state"})" "\n", &state);
  EXPECT_EQ(state, R"({"slot":1,"awaitingBrowserSignIn":false})");
  EXPECT_EQ(received, (QList<QPair<int, QString>>{{1, "kivo://order/5"}}));
}

TEST_F(LinkHandoverTest, ANameServedByALiveInstanceIsLeftToIt) {
  serve(1, false);
  // Nothing records the links of this second server, so the delivery below can only come from the
  // first one.
  LinkHandoverServer second(1, scope);
  EXPECT_FALSE(second.listen());
  EXPECT_TRUE(handOver(QStringLiteral("kivo://store/4")));
  QTRY_COMPARE(received.size(), 1);
}

}  // namespace
}  // namespace kivo
