/*
 * Loads small application libraries into the engine and talks to them from the host side, in both
 * directions. The usual path is a method call on fixture/echo; its callHost method makes the
 * application call back on fixture/host and report what it saw. Messages are posted instead of
 * delivered inside the send, so the tests turn the event loop before looking at results. Further
 * tests cover event streams, frames, plugin registrars, shutdown and failed starts.
 */
#include "kivo/engine/engine.h"
#include "kivo/engine/event_channel.h"
#include "kivo/engine/method_channel.h"

#include "kivo_engine_fixture_paths.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>

namespace kivo::engine {
namespace {

// Runs the event loop without waiting until `done` holds; everything the engine does is posted.
bool pumpUntil(const std::function<bool()>& done, int rounds = 500) {
  // Bounded by rounds instead of time: each call handles what is pending and returns, so a
  // condition that never holds fails quickly.
  for (int i = 0; i < rounds && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
  return done();
}
// Used mostly to show that nothing more happens: it gives an unwanted second reply or event a
// chance to arrive before the count is checked.
void pump(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Captures what goes to std::cerr (the library's copy of the client writes to the same stream).
class CerrCapture {
public:
  CerrCapture() : m_old(std::cerr.rdbuf(m_buffer.rdbuf())) {}
  // Puts the old buffer back before m_buffer is destroyed; otherwise std::cerr would go on writing
  // to a dead stream.
  ~CerrCapture() { std::cerr.rdbuf(m_old); }
  std::string text() const { return m_buffer.str(); }

private:
  // Has to stay declared before m_old, whose initialiser already uses this buffer.
  std::ostringstream m_buffer;
  std::streambuf* m_old;
};

// A fixture library, from the folder beside the test executable.
QString fixtureLibrary(const char* fileName) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/engine_fixtures/") + QString::fromUtf8(fileName);
}

// The space and the non-ASCII characters in the path and the arguments are deliberate test data:
// they have to reach the application unchanged as UTF-8.
EngineProject fixtureProject() {
  EngineProject project;
  project.aotLibraryPath = fixtureLibrary(KIVO_ENGINE_FIXTURE_APP_NAME);
  project.assetsPath = QStringLiteral("/tmp/kivo fixture/ässets");
  project.entryArguments = {"--flag", "value with spaces", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"};
  return project;
}

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_controller = std::make_unique<ViewController>(320, 240, fixtureProject());
    // A failed start leaves the controller without an engine, so this must stop SetUp before the
    // channels below use the messenger.
    ASSERT_NE(m_controller->engine(), nullptr) << m_controller->startError().toStdString();
    m_echo = std::make_unique<MethodChannel>(engine()->messenger(), "fixture/echo");
    m_host = std::make_unique<MethodChannel>(engine()->messenger(), "fixture/host");
  }
  // The channels were built on the engine's messenger, so they go before the controller that holds
  // the engine.
  void TearDown() override {
    m_host.reset();
    m_echo.reset();
    m_controller.reset();
  }
  Engine* engine() const { return m_controller->engine(); }

  // Makes an asynchronous call look synchronous by turning the loop until the reply is in. It
  // returns a value, so it can use EXPECT but not ASSERT, and after a timeout it gives a default
  // response.
  MethodResponse call(const std::string& method, const EncodableValue& arguments = EncodableValue()) {
    std::optional<MethodResponse> response;
    m_echo->invokeMethod(method, arguments, [&response](const MethodResponse& r) { response = r; });
    EXPECT_TRUE(pumpUntil([&] { return response.has_value(); })) << method;
    return response.value_or(MethodResponse{});
  }
  // Asks the application to call the host's channel; gives what the application saw.
  EncodableValue hostCallSeenByApp(const std::string& method, const EncodableValue& arguments = EncodableValue()) {
    // The outer call succeeds even when the inner one fails. How the host answered is in the
    // returned map, under kind, result, code and message.
    const MethodResponse response = call("callHost", EncodableMap{{"method", method}, {"arguments", arguments}});
    EXPECT_EQ(response.kind, MethodResponse::Kind::Success);
    return response.result;
  }
  // Lets the application send bytes of the test's choosing, past the method codec, and returns the
  // raw reply it got.
  Bytes rawFromApp(const std::string& channel, const Bytes& bytes) {
    const MethodResponse response = call("sendRaw", EncodableMap{{"channel", channel}, {"bytes", bytes}});
    const auto* reply = response.result.getIf<std::vector<uint8_t>>();
    EXPECT_NE(reply, nullptr);
    return reply ? *reply : Bytes{};
  }

  std::unique_ptr<ViewController> m_controller;
  std::unique_ptr<MethodChannel> m_echo;
  std::unique_ptr<MethodChannel> m_host;
};

TEST_F(EngineTest, EntryRunsWithTheArgumentsAndTheAssetsPath) {
  const MethodResponse info = call("startInfo");
  ASSERT_EQ(info.kind, MethodResponse::Kind::Success);
  const EncodableValue expectedArguments = EncodableList{"--flag", "value with spaces", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"};
  EXPECT_EQ(*info.result.find("arguments"), expectedArguments);
  EXPECT_EQ(*info.result.find("argumentCount"), EncodableValue(int32_t{3}));
  EXPECT_EQ(*info.result.find("argumentsEndMarker"), EncodableValue(true));
  // The path was given as a QString; the application receives the same letter as its two UTF-8
  // bytes.
  EXPECT_EQ(*info.result.find("assets"), EncodableValue("/tmp/kivo fixture/\xc3\xa4ssets"));
  EXPECT_EQ(*info.result.find("entrypoint"), EncodableValue(""));
  EXPECT_NE(m_controller->view()->findChild<QLabel*>("fixtureLabel"), nullptr);
  EXPECT_EQ(m_controller->view()->size(), QSize(320, 240));
  EXPECT_FALSE(engine()->loadedLibraryPath().isEmpty());
}

TEST_F(EngineTest, HostCallsReachTheApplicationAndRepliesComeBack) {
  // 1 shifted by 40 does not fit in 32 bits, and the list mixes types, so the echo also checks
  // that width, type and nesting survive the round trip.
  const EncodableValue rich = EncodableMap{{"n", int64_t{1} << 40}, {"list", EncodableList{2.5, "x", true}}};
  struct Case {
    const char* method;
    EncodableValue arguments;
    MethodResponse::Kind kind;
  };
  const std::vector<Case> cases = {
      {"echo", rich, MethodResponse::Kind::Success},
      {"fail", int32_t{9}, MethodResponse::Kind::Error},
      {"noSuchMethod", EncodableValue(), MethodResponse::Kind::NotImplemented},
      {"Echo", rich, MethodResponse::Kind::NotImplemented},  // names are exact, case included
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const MethodResponse response = call(c.method, c.arguments);
    EXPECT_EQ(response.kind, c.kind);
    if (c.kind == MethodResponse::Kind::Success) {
      EXPECT_EQ(response.result, c.arguments);
    }
    if (c.kind == MethodResponse::Kind::Error) {
      EXPECT_EQ(response.errorCode, "fixture-failure");
      EXPECT_EQ(response.errorMessage, "Failed on purpose");
      // The failing method hands its argument back as the details, here the number 9.
      EXPECT_EQ(response.errorDetails, c.arguments);
    }
  }
}

TEST_F(EngineTest, DeliveryIsNeverInsideTheSendAndAResultAnswersOnce) {
  int replies = 0;
  EncodableValue first;
  m_echo->invokeMethod("replyTwice", EncodableValue(), [&](const MethodResponse& r) {
    ++replies;
    first = r.result;
  });
  EXPECT_EQ(replies, 0);  // not inside invokeMethod
  ASSERT_TRUE(pumpUntil([&] { return replies > 0; }));
  // The first reply has arrived; these extra rounds would let the second one through if it were
  // not dropped.
  pump();
  EXPECT_EQ(replies, 1);
  // The value is overwritten on each reply, so 1 shows that the first answer is the one that
  // counted.
  EXPECT_EQ(first, EncodableValue(int32_t{1}));
}

TEST_F(EngineTest, ApplicationCallsReachTheHostAndRepliesComeBack) {
  m_host->setMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == "ping")
      result->success(EncodableMap{{"pong", call.arguments}});
    else if (call.method == "boom")
      result->error("host-failure", "Host said no");
    // other methods: dropped unanswered
  });
  const EncodableValue ping = hostCallSeenByApp("ping", int32_t{5});
  EXPECT_EQ(*ping.find("kind"), EncodableValue("success"));
  EXPECT_EQ(*ping.find("result"), EncodableValue(EncodableMap{{"pong", int32_t{5}}}));

  const EncodableValue boom = hostCallSeenByApp("boom");
  EXPECT_EQ(*boom.find("kind"), EncodableValue("error"));
  EXPECT_EQ(*boom.find("code"), EncodableValue("host-failure"));
  EXPECT_EQ(*boom.find("message"), EncodableValue("Host said no"));

  // The handler let the result go without answering, and the application sees that as not
  // implemented instead of waiting for ever.
  EXPECT_EQ(*hostCallSeenByApp("other").find("kind"), EncodableValue("notImplemented"));

  m_host->setMethodCallHandler(nullptr);  // removed: nobody answers
  EXPECT_EQ(*hostCallSeenByApp("ping").find("kind"), EncodableValue("notImplemented"));
}

TEST_F(EngineTest, HostCanAnswerLaterAndReplaceItsHandlerWhileRunning) {
  std::unique_ptr<MethodResult> held;
  // The result is moved out first, so the pending answer no longer depends on the handler that is
  // about to be replaced.
  m_host->setMethodCallHandler([&](const MethodCall&, std::unique_ptr<MethodResult> result) {
    held = std::move(result);
    // Replacing the handler from inside itself is allowed.
    m_host->setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult> r) { r->success("second"); });
  });
  std::optional<MethodResponse> seen;
  // Not sent through call(), which would turn the loop until the reply came, and the reply is
  // being held back here.
  m_echo->invokeMethod("callHost", EncodableMap{{"method", "ping"}}, [&](const MethodResponse& r) { seen = r; });
  ASSERT_TRUE(pumpUntil([&] { return held != nullptr; }));
  pump();
  // The host has the call but has not answered, so even after extra rounds the application must
  // still be waiting.
  EXPECT_FALSE(seen.has_value());
  held->success("late");
  ASSERT_TRUE(pumpUntil([&] { return seen.has_value(); }));
  EXPECT_EQ(*seen->result.find("result"), EncodableValue("late"));
  // The replacement made inside the first handler takes effect from the next call on.
  EXPECT_EQ(*hostCallSeenByApp("ping").find("result"), EncodableValue("second"));
}

TEST_F(EngineTest, ChannelsWithoutAHandlerAnswerEmpty) {
  // The optional keeps apart no reply yet and a reply of zero bytes, which is the outcome wanted
  // here.
  std::optional<Bytes> reply;
  // The message itself is a well-formed call, so the empty answer comes from the channel having no
  // handler.
  engine()->messenger()->send("nobody/here", StandardMethodCodec::encodeMethodCall({"x", EncodableValue()}),
                              [&](const Bytes& bytes) { reply = bytes; });
  ASSERT_TRUE(pumpUntil([&] { return reply.has_value(); }));
  EXPECT_TRUE(reply->empty());
  EXPECT_TRUE(rawFromApp("nobody/there", Bytes{0x00}).empty());
}

TEST_F(EngineTest, UndecodableMessageToTheApplicationIsNotImplementedAndLogged) {
  // Must exist before the message is sent, or the log line would go to the real stream.
  CerrCapture cerr;
  std::optional<Bytes> reply;
  // Goes straight to the messenger because a MethodChannel would encode a proper call.
  engine()->messenger()->send("fixture/echo", Bytes{0x07, 0x05, 0x61}, [&](const Bytes& bytes) { reply = bytes; });
  ASSERT_TRUE(pumpUntil([&] { return reply.has_value(); }));
  EXPECT_TRUE(reply->empty());
  EXPECT_NE(cerr.text().find("Unable to construct method call from message on channel fixture/echo\n"),
            std::string::npos)
      << cerr.text();
}

TEST_F(EngineTest, UndecodableMessageToTheHostNeverReachesItsHandler) {
  int calls = 0;
  m_host->setMethodCallHandler([&](const MethodCall&, std::unique_ptr<MethodResult> result) {
    ++calls;
    result->success();
  });
  CerrCapture cerr;
  // The application gets an empty reply, just as it does on a channel that has no handler.
  EXPECT_TRUE(rawFromApp("fixture/host", Bytes{0x03, 0x01}).empty());
  EXPECT_EQ(calls, 0);
  EXPECT_NE(cerr.text().find("Unable to construct method call from message on channel fixture/host\n"),
            std::string::npos)
      << cerr.text();
}

TEST_F(EngineTest, MalformedReplyIsReportedAsMalformedReply) {
  // A raw handler on the same channel name replaces the method codec, so the test decides the
  // reply bytes itself.
  engine()->messenger()->setMessageHandler("fixture/host", [](const Bytes&, BinaryReply reply) {
    reply(Bytes{0x09});
  });
  const EncodableValue seen = hostCallSeenByApp("ping");
  EXPECT_EQ(*seen.find("kind"), EncodableValue("error"));
  // A reply that cannot be read becomes an error with its own code, distinct from the not
  // implemented that an empty reply gives.
  EXPECT_EQ(*seen.find("code"), EncodableValue("malformed-reply"));
}

TEST_F(EngineTest, RawHandlerDroppingItsReplyStillAnswersEmpty) {
  // The reply object is destroyed without being called, and that alone must send the empty answer.
  engine()->messenger()->setMessageHandler("fixture/host", [](const Bytes&, BinaryReply) {});
  EXPECT_EQ(*hostCallSeenByApp("ping").find("kind"), EncodableValue("notImplemented"));
}

TEST_F(EngineTest, EventStreamDeliversEventsErrorsAndStopsAfterCancel) {
  std::vector<EncodableValue> seen;
  // The application reports each stream item it receives by calling event on this channel, so seen
  // holds what the subscriber got, in order.
  m_host->setMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == "event") seen.push_back(call.arguments);
    result->success();
  });
  std::shared_ptr<EventSink> sink;
  EncodableValue listenArguments;
  int cancels = 0;
  // Declared after the variables its callbacks refer to, so it is destroyed before them, and also
  // before TearDown ends the engine it uses.
  EventChannel events(engine()->messenger(), "fixture/events");
  events.setStreamHandler({[&](const EncodableValue& arguments, std::shared_ptr<EventSink> s) {
                             listenArguments = arguments;
                             sink = std::move(s);
                             return std::string();
                           },
                           [&](const EncodableValue&) { ++cancels; }});

  ASSERT_EQ(call("subscribe", int32_t{7}).kind, MethodResponse::Kind::Success);
  // The listen request is a message of its own, so a successful subscribe reply does not yet mean
  // that the sink has been handed over.
  ASSERT_TRUE(pumpUntil([&] { return sink != nullptr; }));
  EXPECT_EQ(listenArguments, EncodableValue(int32_t{7}));

  sink->success("first");
  sink->error("stream-error", "Something broke");
  sink->success(int32_t{2});
  ASSERT_TRUE(pumpUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen[0], EncodableValue(EncodableMap{{"kind", "event"}, {"event", "first"}}));
  EXPECT_EQ(seen[1],
            EncodableValue(EncodableMap{{"kind", "error"}, {"code", "stream-error"}, {"message", "Something broke"}}));
  EXPECT_EQ(seen[2], EncodableValue(EncodableMap{{"kind", "event"}, {"event", int32_t{2}}}));

  ASSERT_EQ(call("unsubscribe").kind, MethodResponse::Kind::Success);
  ASSERT_TRUE(pumpUntil([&] { return cancels == 1; }));
  // The test still holds the sink after the cancel; using it must be harmless and send nothing.
  sink->success("after cancel");
  pump();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(EngineTest, EventStreamEndsAndRefusalsReachTheSubscriber) {
  std::vector<EncodableValue> seen;
  m_host->setMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == "event") seen.push_back(call.arguments);
    result->success();
  });
  std::shared_ptr<EventSink> sink;
  EventChannel events(engine()->messenger(), "fixture/events");
  events.setStreamHandler({[&](const EncodableValue& arguments, std::shared_ptr<EventSink> s) {
                             // The returned text is the refusal: denied arrives at the subscriber
                             // as the error code, and no sink is kept.
                             if (arguments == EncodableValue("refuse")) return std::string("denied");
                             sink = std::move(s);
                             return std::string();
                           },
                           nullptr});

  call("subscribe", "refuse");
  ASSERT_TRUE(pumpUntil([&] { return seen.size() == 1; }));
  EXPECT_EQ(*seen[0].find("kind"), EncodableValue("error"));
  EXPECT_EQ(*seen[0].find("code"), EncodableValue("denied"));

  call("subscribe", "accept");
  ASSERT_TRUE(pumpUntil([&] { return sink != nullptr; }));
  sink->endOfStream();
  // Ending the stream closes the sink, so of these two calls just the done item may arrive.
  sink->success("after the end");
  ASSERT_TRUE(pumpUntil([&] { return seen.size() == 2; }));
  pump();
  // ASSERT guards the index on the next line and rules out a third item after the extra rounds.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], EncodableValue(EncodableMap{{"kind", "done"}}));
}

TEST_F(EngineTest, NextFrameCallbackRunsOnceAfterTheFirstFrameOfAHiddenView) {
  int calls = 0;
  bool hiddenAtCall = false;
  engine()->setNextFrameCallback([&] {
    ++calls;
    // The view was never shown, so a frame must come about without any window painting.
    hiddenAtCall = !m_controller->view()->isVisible();
  });
  engine()->forceRedraw();
  ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
  EXPECT_TRUE(hiddenAtCall);
  EXPECT_GE(engine()->renderedFrameCount(), 1);
  // The frame laid the view out although it was never shown.
  const auto* label = m_controller->view()->findChild<QLabel*>("fixtureLabel");
  EXPECT_GT(label->width(), 0);
  EXPECT_GT(label->height(), 0);

  // Taken as a baseline: more frames follow from the host and from the application, yet the
  // callback has been used up and calls stays at 1.
  const int frames = engine()->renderedFrameCount();
  engine()->forceRedraw();
  call("scheduleFrame");  // the application asks for frames too
  ASSERT_TRUE(pumpUntil([&] { return engine()->renderedFrameCount() > frames; }));
  pump();
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, FramesOfAVisibleViewAreItsPaints) {
  m_controller->view()->show();
  // Lets the painting caused by show finish before the callback is set and the frame count is
  // read.
  pump();
  int calls = 0;
  engine()->setNextFrameCallback([&] { ++calls; });
  const int frames = engine()->renderedFrameCount();
  engine()->forceRedraw();
  ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
  EXPECT_GT(engine()->renderedFrameCount(), frames);
}

TEST_F(EngineTest, ReloadingSystemFontsSchedulesAFrame) {
  // Frames still pending from the start are handled first, so that the increase below comes from
  // the font reload.
  pump();
  const int frames = engine()->renderedFrameCount();
  engine()->reloadSystemFonts();
  EXPECT_TRUE(pumpUntil([&] { return engine()->renderedFrameCount() > frames; }));
}

TEST_F(EngineTest, OneRegistrarPerPluginName) {
  // Asking again with the same name gives the same object, while another name gets its own. Both
  // calls here go through the same engine, whose messenger and view the registrar shares.
  PluginRegistrar* first = engine()->pluginRegistrar("url_launcher");
  EXPECT_EQ(engine()->pluginRegistrar("url_launcher"), first);
  EXPECT_NE(engine()->pluginRegistrar("printing"), first);
  EXPECT_EQ(first->pluginName(), "url_launcher");
  EXPECT_EQ(first->messenger(), engine()->messenger());
  EXPECT_EQ(first->view(), m_controller->view());
}

TEST(EngineShutdownTest, DeletesTheApplicationContentAndDropsLateReplies) {
  // Built without the fixture because the test has to choose the moment and order of destruction
  // itself.
  auto controller = std::make_unique<ViewController>(200, 100, fixtureProject());
  ASSERT_NE(controller->engine(), nullptr);
  // A QPointer turns null when its object is deleted, which shows later that the engine removed
  // the application's widgets.
  QPointer<QLabel> label = controller->view()->findChild<QLabel*>("fixtureLabel");
  ASSERT_TRUE(label);

  // A host handler that keeps the application's reply past the engine's end.
  BinaryReply keptReply;
  // Copying the reply out of the handler keeps it alive, so the application's call stays
  // unanswered until after the shutdown.
  controller->engine()->messenger()->setMessageHandler("fixture/host",
                                                       [&](const Bytes&, BinaryReply reply) { keptReply = reply; });
  auto echo = std::make_unique<MethodChannel>(controller->engine()->messenger(), "fixture/echo");
  echo->invokeMethod("callHost", EncodableMap{{"method", "ping"}});
  ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(keptReply); }));

  int lateReplies = 0;
  // The loop is not turned between this send and the two resets, so its reply is still outstanding
  // when the channel and the engine go.
  echo->invokeMethod("echo", "unanswered", [&](const MethodResponse&) { ++lateReplies; });
  echo.reset();
  controller.reset();
  EXPECT_FALSE(label);
  keptReply(StandardMethodCodec::encodeSuccessEnvelope());  // the application side is gone: dropped
  pump();
  // The callback counts through a local variable; zero shows that it was not run after its channel
  // had ended.
  EXPECT_EQ(lateReplies, 0);
}

TEST(EngineStartTest, FailuresLeaveAControllerWithoutEngineOrView) {
  struct Case {
    const char* name;
    QString library;
    std::string entrypoint;
    QString errorMentions;
  };
  // One case for each stage of a start: loading the library, finding the entry symbol, and the
  // entry returning a failure code. The last column is text the error must contain, so the message
  // names the actual cause.
  const std::vector<Case> cases = {
      {"missing library", QStringLiteral("/nonexistent/kivo/app.so"), "", QStringLiteral("/nonexistent/kivo/app.so")},
      {"no entry symbol", fixtureLibrary(KIVO_ENGINE_FIXTURE_NO_ENTRY_NAME), "", QStringLiteral(KIVO_APP_ENTRY_SYMBOL)},
      {"entry fails", fixtureLibrary(KIVO_ENGINE_FIXTURE_APP_NAME), "fail", QStringLiteral("code 3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a working project each time and changes just the library and the entrypoint, so
    // a failure can be traced to those two.
    EngineProject project = fixtureProject();
    project.aotLibraryPath = c.library;
    project.entrypoint = c.entrypoint;
    ViewController controller(100, 100, project);
    // The constructor does not report failure by throwing; callers have to test engine() for null
    // before using it.
    EXPECT_EQ(controller.engine(), nullptr);
    EXPECT_EQ(controller.view(), nullptr);
    EXPECT_TRUE(controller.startError().contains(c.errorMentions)) << controller.startError().toStdString();
  }
  QString error;
  // Starting with a null second argument also fails by returning null, with the reason written
  // through the error pointer.
  EXPECT_EQ(Engine::start(fixtureProject(), nullptr, &error), nullptr);
  EXPECT_FALSE(error.isEmpty());
}

TEST(EngineProjectTest, ProjectFolderHoldsAssetsIcuDataAndLibrary) {
  // A relative folder gives relative paths; they are not made absolute.
  const EngineProject project = EngineProject::fromFolder(QStringLiteral("data"));
  EXPECT_EQ(project.assetsPath, QStringLiteral("data/kivo_assets"));
  EXPECT_EQ(project.icuDataPath, QStringLiteral("data/icudtl.dat"));
  EXPECT_EQ(project.aotLibraryPath, QStringLiteral("data/app.so"));
  EXPECT_TRUE(project.entrypoint.empty());
  // A trailing slash on the folder must not lead to a double slash in the result.
  EXPECT_EQ(EngineProject::fromFolder(QStringLiteral("/opt/kivo/data/")).aotLibraryPath,
            QStringLiteral("/opt/kivo/data/app.so"));
}

}  // namespace
}  // namespace kivo::engine
