#pragma once

#include "core/errors/format_error.h"
#include "core/network/http_response.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <exception>
#include <optional>
#include <string>

namespace kivo {

// What went wrong with a request.
enum class HttpErrorKind {
  connectionTimeout,  // no connection within the connect time-out
  sendTimeout,        // the body could not be sent within the send time-out
  receiveTimeout,     // no data within the receive time-out
  badCertificate,     // the service's certificate was not accepted
  badResponse,        // the service answered with a status outside 200-299
  cancelled,          // cancelled through the request's cancel token
  connectionError,    // host not found, connection refused or closed, TLS failure
  unknown,
};

// A reply larger than the client takes (KivoHttpClient::kReplySizeCap, or the request's own cap),
// given up as it arrived: no data of it is read.
class ReplyTooLargeError : public FormatError {
public:
  using FormatError::FormatError;
};

// Every failure of the HTTP client. `message()` is a fixed text of ours (never the transport's
// own error string), because the error texts show some of them as they stand.
class HttpClientException : public std::exception {
public:
  HttpClientException(HttpErrorKind kind, QString message, QByteArray method, QUrl url);

  HttpErrorKind kind() const { return m_kind; }
  const QString& message() const { return m_message; }
  const QByteArray& method() const { return m_method; }
  const QUrl& url() const { return m_url; }

  // The reply, when the service answered (bad responses); none for transport failures.
  virtual const HttpResponse* response() const { return nullptr; }
  int statusCode() const { return response() ? response()->statusCode : 0; }

  bool isTimeout() const;

  const char* what() const noexcept override { return m_what.c_str(); }

private:
  HttpErrorKind m_kind;
  QString m_message;
  QByteArray m_method;
  QUrl m_url;
  std::string m_what;
};

// The service answered with an error status; its reply (headers, body, data) is kept.
class ApiException : public HttpClientException {
public:
  ApiException(QByteArray method, QUrl url, HttpResponse response);

  const HttpResponse* response() const override { return &m_response; }
  const QByteArray& body() const { return m_response.body; }
  const Json& data() const { return m_response.data; }

private:
  HttpResponse m_response;
};

// The request failed before an answer arrived (time-outs, cancellation, connection failures).
class NetworkException : public HttpClientException {
public:
  NetworkException(HttpErrorKind kind, QByteArray method, QUrl url);

  // The fixed message of each transport failure kind.
  static QString messageFor(HttpErrorKind kind);
};

}  // namespace kivo
