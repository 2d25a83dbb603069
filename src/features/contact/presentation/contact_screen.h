#pragma once

#include "core/widgets/public_page.h"

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kivo {

class KivoHttpClient;
class KivoSpinner;

struct ContactScreenDeps {
  PublicFrameDeps frame;           // the bar and footer; its launcher opens the page's addresses too
  KivoHttpClient* http = nullptr;  // a signed-in user's message becomes a support ticket through it
  std::function<bool()> signedIn;  // whether someone is signed in now
};

// The support lines the page offers, built in.
struct ContactSupportLine {
  static QString plainNumber();   // international, with "+"
  static QString spacedNumber();  // "+20 100 111 2233": the English call button
  static QString digits();        // the WhatsApp link
  static QString email();
};

// "/contact-us": the direct lines of the support team (call, WhatsApp, e-mail), the channels by
// kind of user, the hub and a contact form. A signed-in user's message becomes a support ticket;
// a visitor's goes to the e-mail program, addressed to the support mailbox. The form checks its
// fields only when sent; one message is sent at a time.
class ContactScreen : public PublicPage {
  Q_OBJECT

public:
  static constexpr int kTwoCardsFrom = 720;
  static constexpr int kMessageMinLength = 20;

  enum Field { fullName, email, phone, subject, message };

  explicit ContactScreen(ContactScreenDeps deps, QWidget* parent = nullptr);
  ~ContactScreen() override;

  // The send button's action.
  QCoro::Task<void> submit();
  // The message to send: a "<label>: <value>" line for each of name, e-mail, phone and subject
  // that is not empty, an empty line and the message; trimmed.
  QString composeBody() const;
  // Opens the support e-mail with the body (none when empty); whether the e-mail program opened.
  QCoro::Task<bool> mailUrgent(QString body = {});
  QCoro::Task<bool> callUrgent();
  QCoro::Task<bool> whatsAppUrgent();

  // The address of the support e-mail with this body and the subject of the active language.
  static QString mailAddress(const QString& body, bool arabic);

  QString fieldText(Field field) const;
  QString fieldError(Field field) const { return m_errors[field]; }
  QString statusMessage() const { return m_status; }
  bool statusIsError() const { return m_statusIsError; }
  bool isSending() const { return m_sending; }

protected:
  QWidget* buildBody() override;
  // The typed texts, the fields' messages and the status stay across a new body.
  void rebuildBody() override;

private:
  QCoro::Task<bool> launchExternal(QString address);
  bool validate(bool arabic);
  void setFieldError(Field field, const QString& error);
  void refreshStatus();
  void refreshSendButton();
  void clearFields();

  ContactScreenDeps m_deps;
  std::array<QLineEdit*, 4> m_lines{};
  QPlainTextEdit* m_message = nullptr;
  std::array<QLabel*, 5> m_errorLabels{};
  std::array<QString, 5> m_errors{};
  QLabel* m_statusLabel = nullptr;
  QPushButton* m_send = nullptr;
  QLabel* m_sendLabel = nullptr;
  KivoSpinner* m_sendSpinner = nullptr;
  QString m_status;
  bool m_statusIsError = false;
  bool m_submitted = false;
  bool m_sending = false;
};

}  // namespace kivo
