#pragma once

// What the account screens (registration, password reset, e-mail verification) share: their
// two-language texts, the field rules, the error line's text and the centred page frame.

#include "features/auth/domain/app_user.h"
#include "features/auth/domain/auth_error.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace kivo {

// A text in English and Arabic; a screen picks one by its locale when it shows it, so a message
// set before a language change still reads in the new language.
struct BiText {
  QString en;
  QString ar;

  QString pick(bool arabic) const { return arabic ? ar : en; }
  bool operator==(const BiText&) const = default;
};

// The home page of a user's role; the application hands in homeLocationFor.
using HomeLocationResolver = std::function<QString(const std::optional<AppUser>&)>;

// The error line's text for the auth controller's last failure; none without one.
std::optional<BiText> authErrorText(const std::optional<AuthError>& error);

// Blank after trimming: "Required."; a trimmed text without "@": "Invalid email.".
std::optional<BiText> emailRuleError(const QString& email);
// Fewer than 8 characters counted as typed (spaces count).
std::optional<BiText> passwordLengthError(const QString& password);
// An empty confirmation, or one that differs from the password in any character.
std::optional<BiText> confirmationError(const QString& confirmation, const QString& password);

// "Required." in both languages.
BiText requiredText();

// The parts every account screen shows, themed for `screen`: the framed, shadowed logo badge
// centred in a band of `bandHeight`, the headline title, the muted subtitle, the error line and
// a flat text button in the primary colour. Texts are set later, when the screen knows its locale.
QWidget* newAuthLogoBand(int badgeSize, int bandHeight);
QLabel* newAuthTitle();
QLabel* newAuthSubtitle();
QLabel* newAuthErrorLine();
// A bold line in the success green (#047857).
QLabel* newAuthSuccessLine();
QPushButton* newAuthTextButton(const QString& objectName);

}  // namespace kivo
