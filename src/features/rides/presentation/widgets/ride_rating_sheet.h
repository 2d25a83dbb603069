#pragma once

#include "core/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kivo {

class KivoSpinner;

// The itemised receipt card of a ride (header with the payment badge, the fare lines, the points
// lines), named "rideReceiptCard"; its value labels are named "rideReceipt_<line key>".
QWidget* buildRideReceiptCard(const Json& ride, bool arabic);

// The rating sheet of a finished ride: the question naming its captain, the receipt, the
// belongings reminder, the points it brought, five stars (5 to start), the quick compliments,
// a comment, "Submit Rating ⭐️", the lost-item and issue shortcuts and "Skip for now".
class RideRatingSheet : public QWidget {
  Q_OBJECT
public:
  enum class Outcome { skipped, rated, lostItem, reportIssue };
  // Sends the rating; none when it went through, else the failure's text.
  using Submit = std::function<QCoro::Task<std::optional<QString>>(int rating, std::optional<QString> comment)>;

  RideRatingSheet(const Json& ride, bool arabic, Submit send, QWidget* parent = nullptr);

  static QStringList quickCompliments(bool arabic);
  // "Captain" / "كابتن المشوار" unless the ride names its captain.
  static QString captainName(const Json& ride, bool arabic);

  int rating() const { return m_rating; }
  void setRating(int rating);
  const QStringList& chosenCompliments() const { return m_chosen; }
  void toggleCompliment(const QString& compliment);
  bool isSubmitting() const { return m_submitting; }
  Outcome outcome() const { return m_outcome; }

signals:
  // The sheet is to close (its outcome says why).
  void finished();

private:
  QCoro::Task<> submit();
  void refresh();
  void finish(Outcome outcome);

  Json m_ride;
  bool m_arabic;
  Submit m_submit;
  int m_rating = 5;
  QStringList m_compliments;
  QStringList m_chosen;
  bool m_submitting = false;
  Outcome m_outcome = Outcome::skipped;
  QList<QToolButton*> m_stars;
  QLabel* m_ratingLabel = nullptr;
  QList<QPushButton*> m_complimentChips;
  QPlainTextEdit* m_comment = nullptr;
  QPushButton* m_send = nullptr;
  KivoSpinner* m_sendSpinner = nullptr;
};

// The receipt sheet of a past ride: its code, route and receipt card, with "Return Trip" and
// "Rebook Trip", each of which closes the sheet (the chosen one in `reverse`).
class RideReceiptSheet : public QWidget {
  Q_OBJECT
public:
  RideReceiptSheet(const Json& ride, bool arabic, QWidget* parent = nullptr);
  // Set when the sheet closed for a rebooking: true for the return trip.
  std::optional<bool> rebook() const { return m_rebook; }

signals:
  void finished();

private:
  std::optional<bool> m_rebook;
};

}  // namespace kivo
