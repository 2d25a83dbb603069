#pragma once

// The demo service as scripts/run.sh starts it: kivo_fake_service in a process of its own, outside
// the tests' own QApplication, with plain HTTP requests to it one at a time.

#include "core/utils/json.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

namespace kivo::test {

// Runs the event loop until `done` holds or the (stretched) limit is up.
bool spinUntil(const std::function<bool()>& done, int timeoutMs);

struct DemoAnswer {
  int status = 0;  // 0 when no answer came
  QByteArray contentType;
  QByteArray body;
  Json json() const;  // discarded when the body is not JSON
};

class DemoServiceProcess {
public:
  // Starts the program with "--port 0 --print-address" and reads the address it prints.
  DemoServiceProcess();
  // Ends it as the script does, with SIGTERM.
  ~DemoServiceProcess();
  DemoServiceProcess(const DemoServiceProcess&) = delete;
  DemoServiceProcess& operator=(const DemoServiceProcess&) = delete;

  // Empty once the program listens; else why it does not.
  QString startupProblem() const { return m_problem; }
  bool running() const { return m_program.state() == QProcess::Running; }
  QString apiBase() const { return m_apiBase; }              // "http://127.0.0.1:<port>/api"
  QString origin() const { return m_apiBase.chopped(4); }    // without "/api"
  QByteArray errorOutput() { return m_program.readAllStandardError(); }
  // Ends the program now; its exit status and code for the caller to check.
  bool terminate();
  QProcess& program() { return m_program; }

  // A request as the program sends it, in `language` ("en" or "ar") when given; `path` below the
  // API base ("/admin/orders?page=2") or a whole address.
  DemoAnswer send(const QByteArray& method, const QString& path, const QByteArray& token = {}, const Json& body = nullptr,
                  const QByteArray& language = {});
  // The same with a body of its own kind (a multipart form, say).
  DemoAnswer sendRaw(const QByteArray& method, const QString& path, const QByteArray& token, const QByteArray& body,
                     const QByteArray& contentType);
  DemoAnswer get(const QString& path, const QByteArray& token = {}, const QByteArray& language = {}) {
    return send("GET", path, token, nullptr, language);
  }
  // The bearer token of a demo user's sign-in with the demo password; empty when refused.
  QByteArray signIn(const QString& email);

private:
  QProcess m_program;
  QString m_apiBase;
  QString m_problem;
  std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace kivo::test
