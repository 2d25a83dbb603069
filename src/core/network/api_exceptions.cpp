/*
 * Builds the exceptions of the HTTP client from a kind, a message, the request method and the URL.
 * ApiException fixes the kind to a bad response and keeps the reply, while NetworkException
 * derives its message from the kind. Both pass through the base constructor, which prepares the
 * text of what() in advance so that what() has nothing to build and cannot throw.
 */
#include "core/network/api_exceptions.h"

namespace kivo {

HttpClientException::HttpClientException(HttpErrorKind kind, QString message, QByteArray method, QUrl url)
    : m_kind(kind), m_message(std::move(message)), m_method(std::move(method)), m_url(std::move(url)) {
  // Reads the members because the parameters have already been moved from. User name and password
  // are cut from the URL, but its path and query stay in the text. The substitute for an empty
  // message appears only here; message() itself stays empty.
  m_what = (m_message.isEmpty() ? QStringLiteral("Unknown network error") : m_message).toStdString() + " [" +
           m_method.toStdString() + " " + m_url.toDisplayString(QUrl::RemoveUserInfo).toStdString() + "]";
}

bool HttpClientException::isTimeout() const {
  return m_kind == HttpErrorKind::connectionTimeout || m_kind == HttpErrorKind::sendTimeout ||
         m_kind == HttpErrorKind::receiveTimeout;
}

// The text is technical on purpose: it is for logs, and the error texts never show it to users.
ApiException::ApiException(QByteArray method, QUrl url, HttpResponse response)
    : HttpClientException(HttpErrorKind::badResponse,
                          QStringLiteral("Bad response exception: status code %1").arg(response.statusCode),
                          std::move(method), std::move(url)),
      m_response(std::move(response)) {}

// messageFor() is static, so it can be called before the base class is constructed.
NetworkException::NetworkException(HttpErrorKind kind, QByteArray method, QUrl url)
    : HttpClientException(kind, messageFor(kind), std::move(method), std::move(url)) {}

QString NetworkException::messageFor(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::connectionTimeout: return QStringLiteral("The connection to the service timed out.");
    case HttpErrorKind::sendTimeout: return QStringLiteral("Sending the request to the service timed out.");
    case HttpErrorKind::receiveTimeout: return QStringLiteral("The service took too long to answer.");
    case HttpErrorKind::badCertificate: return QStringLiteral("The service's certificate is not trusted.");
    case HttpErrorKind::cancelled: return QStringLiteral("The request was cancelled.");
    case HttpErrorKind::connectionError: return QStringLiteral("Could not connect to the service.");
    // These two kinds have no transport text and give an empty string; ApiException writes its own
    // message with the status code.
    case HttpErrorKind::badResponse:
    case HttpErrorKind::unknown: break;
  }
  return {};
}

}  // namespace kivo
