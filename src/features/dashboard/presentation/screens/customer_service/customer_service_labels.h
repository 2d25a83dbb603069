#pragma once

#include "core/utils/egp_amount.h"

// The vocabulary every customer-service page shares: ticket status and priority codes read back
// from any label, their English and Arabic labels, the status badge and its colours, order status
// labels, the error text of a failed action and the money text. None of them fails.
//
//   customer_service::statusCodeFromLabel(" IN PROGRESS ")       // "in_progress"
//   customer_service::formatEgp(12.5)                            // "EGP 12.50"
//   customer_service::formatError(std::current_exception())      // the service's "message"

#include <QColor>
#include <QLabel>
#include <QString>

#include <exception>

namespace kivo {

struct KivoTheme;

namespace customer_service {

// The pages speak Arabic when the widget's locale is Arabic.
bool csArabic(const QWidget* widget);
inline QString csText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// "open", "in_progress", "resolved" or "closed" for any status code or label, English or Arabic;
// anything unrecognised (an empty text too) is "open".
QString statusCodeFromLabel(const QString& text);
QString ticketStatusLabel(const QString& text, bool arabic);

struct TicketStatusBadgeColors {
  QColor background;
  QColor border;
  QColor text;
  bool operator==(const TicketStatusBadgeColors&) const = default;
};
TicketStatusBadgeColors ticketStatusBadgeColors(const KivoTheme& theme, const QString& text);

// "low", "normal", "high" or "urgent": only the exact English words count ("medium" is normal);
// every other text, Arabic labels too, is "normal".
QString priorityCodeFromLabel(const QString& text);
QString ticketPriorityLabel(const QString& text, bool arabic);

// The label of an order status code (trimmed, any case); a text outside the vocabulary comes back
// exactly as given.
QString orderStatusLabel(const QString& text, bool arabic);

// The English text of a failure: a service answer's non-null "message" (as text), else the
// transport failure's own message, else "Network error"; a state error's message; anything else
// "Unexpected error".
QString formatError(std::exception_ptr error);

// An order id as the pages address it: every "#" removed, then trimmed (" #1042 " -> "1042").
inline QString cleanOrderId(QString id) { return id.remove(QLatin1Char('#')).trimmed(); }

// "EGP " and the amount with two decimals, "." and no grouping.
inline QString formatEgp(double amount) { return formatEgpAmount(amount); }

// A ticket's status as a small bordered box with its label in the status colours; the compact
// form is a pill. Follows theme and language switches.
class TicketStatusBadge : public QLabel {
  Q_OBJECT
public:
  TicketStatusBadge(const QString& status, bool compact, QWidget* parent = nullptr);
  QString status() const { return m_status; }
  bool isCompact() const { return m_compact; }
  TicketStatusBadgeColors colors() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

private:
  void refresh();
  QString m_status;
  bool m_compact;
};

}  // namespace customer_service
}  // namespace kivo
