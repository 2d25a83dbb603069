// kivo_fake_service: the fake service with its demo data, alone, so the client can be tried
// without the live service. Ends cleanly on SIGTERM and SIGINT.

#include "support/demo_client_config.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/private_cups_scheduler.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <exception>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX)
// The handler writes to element 1 and the notifier reads element 0. It is global because a signal
// handler receives no context pointer.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  // Only async-signal-safe work here: wake the event loop through the pipe.
  const char byte = 1;
  // One byte is enough to make the other end readable. The result is dropped because the handler
  // has no way to act on a failed write.
  [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

// Turns a signal into an ordinary event: the handler writes a byte, the notifier sees it in the
// event loop, and only there is quit() called. If the socket pair cannot be made, it returns
// before installing handlers, so the signals keep the action they had.
void quitOnTerminationSignals(QCoreApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
  // Disabling the notifier first means a second signal cannot run this again while the program is
  // ending.
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
    notifier->setEnabled(false);
    char byte = 0;
    [[maybe_unused]] const auto readBytes = ::read(g_signalPipe[0], &byte, 1);
    app.quit();
  });
  // The handlers go in last, once the pair and its notifier exist, so a signal never meets an
  // unset descriptor. SA_RESTART lets interrupted system calls resume instead of failing with
  // EINTR.
  struct sigaction action = {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
#else
void onTerminationSignal(int) { QCoreApplication::quit(); }

void quitOnTerminationSignals(QCoreApplication&) {
  std::signal(SIGTERM, onTerminationSignal);
  std::signal(SIGINT, onTerminationSignal);
}
#endif

}  // namespace

// Exit codes: 2 for a bad port, 1 when the demo data or the listening fails, otherwise the event
// loop's own code.
int main(int argc, char** argv) {
  // The demo draws some of the pictures it serves (text on a QImage needs the font database, which
  // only a GUI application has); it shows no window, so it never needs a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The constructor reads QT_QPA_PLATFORM, so the variable must be set before this line.
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kivo_fake_service"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A fake Brevant Kivo service with demo data on 127.0.0.1."));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption printOption(QStringLiteral("print-address"),
                                       QStringLiteral("Print the API base address on one line once listening."));
  const QCommandLineOption queuesOption(
      QStringLiteral("print-queues"),
      QStringLiteral("Start a private print scheduler with the demo queues \"Front\" (default) and \"Kitchen\" and "
                     "print its CUPS_SERVER socket on a second line (empty when cupsd is missing)."));
  const QCommandLineOption clientConfigOption(
      QStringLiteral("client-config"),
      QStringLiteral("Print the program's settings for the demo service at ADDRESS (its API base) as JSON and end, "
                     "without starting the service."),
      QStringLiteral("ADDRESS"));
  parser.addOption(portOption);
  parser.addOption(printOption);
  parser.addOption(queuesOption);
  parser.addOption(clientConfigOption);
  parser.process(app);

  // Handled before the port is checked and before anything starts, so it works while another
  // instance is serving.
  if (parser.isSet(clientConfigOption)) {
    const QByteArray config = kivo::test::demoClientConfig(parser.value(clientConfigOption));
    std::fwrite(config.constData(), 1, size_t(config.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
  }

  bool portOk = false;
  // "abc" and "-1" fail to parse, while "70000" parses and is caught by the range check. Without
  // that check the cast to quint16 below would wrap 65536 to 0, which means any free port.
  const uint port = parser.value(portOption).toUInt(&portOk);
  if (!portOk || port > 65535) {
    std::fprintf(stderr, "kivo_fake_service: --port needs a number from 0 to 65535\n");
    return 2;
  }

  quitOnTerminationSignals(app);

  kivo::test::FakeService service;
  try {
    kivo::test::installDemoData(service);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kivo_fake_service: %s\n", error.what());
    return 1;
  }
  // The data is installed before listening, so the first request already finds it.
  if (!service.start(quint16(port))) {
    std::fprintf(stderr, "kivo_fake_service: cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  if (parser.isSet(printOption)) {
    std::fprintf(stdout, "%s\n", service.apiBaseUrl().toUtf8().constData());
    // Output to a pipe is block-buffered, so without the flush a parent process would wait for the
    // address until exit.
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "kivo_fake_service: listening at %s\n", service.apiBaseUrl().toUtf8().constData());
  }

  // Demo printing goes to the scheduler's own queues, which keep every job and print nothing.
  kivo::test::PrivateCupsScheduler printers;
  if (parser.isSet(queuesOption)) {
    const bool started = kivo::test::PrivateCupsScheduler::available() &&
                         printers.start({{QStringLiteral("Front"), QStringLiteral("Front desk"), true},
                                         {QStringLiteral("Kitchen"), QStringLiteral("Kitchen printer"), false}});
    // A line is printed even when the scheduler fails to start, so a reader waiting for it does
    // not hang.
    std::fprintf(stdout, "%s\n", started ? kivo::test::PrivateCupsScheduler::socketPath().toUtf8().constData() : "");
    std::fflush(stdout);
  }

  const int code = app.exec();
  // Runs once quit() has ended the loop; the print scheduler is stopped afterwards by its
  // destructor.
  service.stop();
  return code;
}
