/*
 * Starts the fake service as a child process, learns its address from the first line it prints,
 * and then sends it blocking HTTP requests. Startup failures are not thrown: the constructor
 * records a problem text and returns, so callers check that before sending. Each request goes
 * through demoRequest for the URL and headers and through demoAnswerOf, which runs the event loop
 * until the reply finishes. That waiting is done with spinUntil, so other events of the calling
 * thread are handled meanwhile. The destructor ends the child.
 */
#include "support/demo_service_process.h"

#include "core/utils/json_read.h"
#include "support/demo_data.h"
#include "support/fake_service_program.h"
#include "support/test_timeouts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>

namespace kivo::test {

bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    // The condition is asked before the clock, so one that already holds succeeds even with a
    // limit of zero.
    if (clock.elapsed() > waitLimitMs(timeoutMs)) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

Json DemoAnswer::json() const { return Json::parse(body.constBegin(), body.constEnd(), nullptr, false); }

DemoServiceProcess::DemoServiceProcess() : m_network(std::make_unique<QNetworkAccessManager>()) {
  m_network->setProxy(QNetworkProxy::NoProxy);
  if (!QFile::exists(fakeServiceProgram())) {
    m_problem = QStringLiteral("build kivo_fake_service: ") + fakeServiceProgram();
    return;
  }
  m_program.setProcessChannelMode(QProcess::SeparateChannels);
  // Port 0 lets the system pick a free port, which is why the address has to be read back.
  m_program.start(fakeServiceProgram(), {"--port", "0", "--print-address"});
  if (!m_program.waitForStarted(waitLimitMs(5000))) {
    m_problem = QStringLiteral("kivo_fake_service did not start");
    return;
  }
  // An early exit ends the wait too; with nothing printed, the base stays empty, fails the /api
  // check below, and the problem text carries the program's error output.
  if (!spinUntil([this] { return m_program.canReadLine() || m_program.state() != QProcess::Running; }, 15000)) {
    m_problem = QStringLiteral("kivo_fake_service printed no address");
    return;
  }
  m_apiBase = QString::fromUtf8(m_program.readLine()).trimmed();
  if (!m_apiBase.endsWith(QLatin1String("/api"))) {
    m_problem = QStringLiteral("kivo_fake_service printed \"%1\": %2").arg(m_apiBase, QString::fromUtf8(m_program.readAllStandardError()));
  }
}

DemoServiceProcess::~DemoServiceProcess() { terminate(); }

bool DemoServiceProcess::terminate() {
  if (m_program.state() == QProcess::NotRunning) return true;
  m_program.terminate();
  if (m_program.waitForFinished(waitLimitMs(5000))) return true;
  // Reached when the program did not end on request: it is killed, and false tells the caller that
  // it did not stop by itself.
  m_program.kill();
  m_program.waitForFinished(waitLimitMs(2000));
  return false;
}

namespace {

QNetworkRequest demoRequest(const QString& apiBase, const QString& path, const QByteArray& token, const QByteArray& language) {
  const bool whole = path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
  QNetworkRequest request{QUrl(whole ? path : apiBase + path)};
  request.setRawHeader("Accept", "application/json");
  if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
  if (!language.isEmpty()) request.setRawHeader("accept-language", language);
  return request;
}

DemoAnswer demoAnswerOf(QNetworkReply* reply) {
  DemoAnswer answer;
  if (spinUntil([reply] { return reply->isFinished(); }, 15000)) {
    // No HTTP answer, such as a refused connection, leaves the attribute unset and the status 0,
    // the same as a timeout.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
  } else {
    reply->abort();
  }
  // The reply belongs to whoever sent the request, so it is freed here after either outcome.
  delete reply;
  return answer;
}

}  // namespace

DemoAnswer DemoServiceProcess::send(const QByteArray& method, const QString& path, const QByteArray& token, const Json& body,
                                    const QByteArray& language) {
  QNetworkRequest request = demoRequest(m_apiBase, path, token, language);
  QByteArray payload;
  if (!body.is_null()) {
    payload = QByteArray::fromStdString(body.dump());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  }
  return demoAnswerOf(m_network->sendCustomRequest(request, method, payload));
}

DemoAnswer DemoServiceProcess::sendRaw(const QByteArray& method, const QString& path, const QByteArray& token, const QByteArray& body,
                                       const QByteArray& contentType) {
  QNetworkRequest request = demoRequest(m_apiBase, path, token, {});
  request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  return demoAnswerOf(m_network->sendCustomRequest(request, method, body));
}

QByteArray DemoServiceProcess::signIn(const QString& email) {
  const DemoAnswer answer = send("POST", QStringLiteral("/auth/login"), {}, Json{{"email", email.toStdString()}, {"password", kDemoPassword}});
  if (answer.status != 200) return {};
  const Json session = answer.json();
  const Json* data = json::find(session, "data");
  // Each step is checked, so an answer of another shape gives an empty token.
  const Json* token = data ? json::find(*data, "token") : nullptr;
  return token && token->is_string() ? QByteArray::fromStdString(token->get<std::string>()) : QByteArray();
}

}  // namespace kivo::test
