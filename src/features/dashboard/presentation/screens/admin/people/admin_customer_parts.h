#pragma once

// What the customers list and one customer's page share: the round avatar with its initials and
// the join time as both show it.

#include <QString>
#include <QWidget>

#include <optional>

namespace kivo {

class KivoNetworkImage;

namespace admin {

// The initials of a customer: none (blank name) gives "?"; one word its first user-perceived
// character; more words the first characters of the first and the last word; upper-cased
// ("alpha beta gamma" -> "AG").
QString customerInitials(const QString& name);

// A join time as the customer pages show it: trimmed; "-" when empty; unchanged when it already
// holds " - " or is no date and time; else the local "dd/MM/yyyy - hh:mm" on a 12-hour clock
// with "ص" before noon and "م" from noon, in every language ("05/03/2024 - 04:07 م").
QString formatJoinedAt(const QString& text);

// The initials on a diagonal gradient from the primary colour (18 %) to the secondary one
// (12 %), filling a circle: what an avatar shows without a picture, and while it loads.
class AdminCustomerAvatarFallback : public QWidget {
  Q_OBJECT
public:
  AdminCustomerAvatarFallback(const QString& initials, int radius, QWidget* parent = nullptr);
  QString initials() const { return m_initials; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_initials;
  int m_radius;
};

// A circle 2 x `radius` across on a faint primary tint with a thin divider outline: the picture
// of the trimmed address covering it, else (and while it loads, or when it fails) the fallback.
class AdminCustomerAvatar : public QWidget {
  Q_OBJECT
public:
  AdminCustomerAvatar(const QString& name, const std::optional<QString>& imageUrl, int radius, QWidget* parent = nullptr);
  QString initials() const { return m_initials; }
  // The picture's view; none without an address.
  KivoNetworkImage* image() const { return m_image; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_initials;
  KivoNetworkImage* m_image = nullptr;
};

}  // namespace admin
}  // namespace kivo
