#pragma once

#include <QLocale>
#include <QString>

#include <exception>
#include <optional>

class QWidget;

namespace kivo {

// Where an error text is shown: whether the calling screen still lives, and its language.
struct ErrorTextContext {
  bool mounted = true;
  bool arabic = false;

  // A screen's context: a null view (a QPointer to a closed screen) counts as no longer
  // mounted; the language follows the view's locale.
  static ErrorTextContext of(const QWidget* view);
  static ErrorTextContext forLocale(const QLocale& locale);
};

// One short text for the user for anything that was thrown: the service's own message when it
// is fit for users, fixed texts for known messages, statuses and network failures. Never empty.
// Screens call it as formatAppError(guard, std::current_exception()).
QString formatAppError(const ErrorTextContext& context, std::exception_ptr error);
QString formatAppError(const QWidget* context, std::exception_ptr error);

// Whether the service refused the request as not allowed (its status 403). A refusal is no
// outage: asking again by itself changes nothing.
bool isRefusal(std::exception_ptr error);
// The not-allowed text, which formatAppError gives a 403 without a message of its own.
QString notAllowedText(bool arabic);

// The fixed wording for a known service message, the normalised message itself when it is
// plain, or none when it is empty or technical. Screens with error rules of their own build on it.
std::optional<QString> knownErrorMessage(const QString& text, bool arabic);

// Tags, literal "\n" sequences and line breaks become blanks; runs of blanks collapse; trimmed.
QString normalizeErrorText(const QString& text);

// Stack traces, SQL errors, HTML pages, exception names and the like.
bool looksTechnical(const QString& text);

}  // namespace kivo
