#pragma once

#include "core/widgets/kivo_dialog.h"
#include "features/dashboard/presentation/screens/captain/captain_trip_rules.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kivo {

// The completion of a ride: the fare's figures and, for a cash ride with something due, the
// amount received from the customer with quick amounts and what it means for the change.
class CaptainCompletionDialog : public KivoDialog {
  Q_OBJECT
public:
  CaptainCompletionDialog(QWidget* context, captain::CompletionFigures figures, bool arabic);

  // What "Confirm Complete" sends: the amount received, or the cash due without a collection.
  double received() const { return m_received; }
  QLineEdit* amountField() const { return m_field; }
  QList<QPushButton*> chips() const { return m_chips; }
  // The notice under the field: "change", "exact" or "short"; empty without a collection.
  QString noticeKind() const { return m_noticeKind; }
  QString noticeText() const;

  // Opens the dialog over `context`; the amount to send when confirmed, none when closed.
  static QCoro::Task<std::optional<double>> ask(QWidget* context, captain::CompletionFigures figures, bool arabic);

private:
  QString text(const char* english, const char* arabicText) const;
  void buildSummary();
  void buildCollection();
  void setReceived(double amount, const QString& fieldText);
  void refreshCollection();

  captain::CompletionFigures m_figures;
  bool m_arabic;
  double m_received;
  QLineEdit* m_field = nullptr;
  QList<QPushButton*> m_chips;
  QList<double> m_chipAmounts;
  QWidget* m_notice = nullptr;
  QLabel* m_noticeTitle = nullptr;
  QLabel* m_noticeHint = nullptr;
  QString m_noticeKind;
};

// Asks for the reason of a cancellation among the five fixed ones; none for "Back" or a tap
// outside.
QCoro::Task<std::optional<QString>> askCaptainCancelReason(QWidget* context, bool arabic);

}  // namespace kivo
