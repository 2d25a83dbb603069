#pragma once

// An office driver's daily settlement, as the driver's finance page and the office's settlements
// page show it: the card with today's state and figures and its "Submit today settlement" button,
// and the collection declaration dialog. What the two pages show differently is given in their
// options (the state texts, the gross label, the money text, the statuses that disable the
// button, how a receiver reads, how an unreadable amount is taken).
//
//   OfficeSettlementCardOptions options;                  // the driver's finance page
//   auto* card = new OfficeSettlementCard(context.commissionRate, settlements, today, busy, options,
//                                         [this] { runDetached(submit()); }, parent);

#include "core/widgets/kivo_dialog.h"
#include "features/dashboard/data/common/office_settlement_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kivo {

// The device's local date as "yyyy-MM-dd".
QString localDateText(const QDateTime& moment);
// The first settlement dated exactly `today`; the latest is the first of the list.
const OfficeSettlementEntry* todaysSettlement(const std::vector<OfficeSettlementEntry>& settlements, const QString& today);
// The members who may receive a settlement: status "active" and role "manager" or "supervisor"
// (exact comparisons), in the order received.
std::vector<OfficeMemberEntry> settlementReceivers(const std::vector<OfficeMemberEntry>& members);

// The "Actual collected" field read: nothing typed, an amount of 0 or more, or a text that is no
// plain decimal. Arabic-Indic and Persian digits read as digits and "٫" as the decimal point.
struct DeclaredAmount {
  enum class Kind { empty, amount, unreadable };
  Kind kind = Kind::empty;
  double value = 0.0;
  bool operator==(const DeclaredAmount&) const = default;
};
DeclaredAmount readDeclaredAmount(const QString& text);

struct OfficeSettlementCardOptions {
  // Today's state label from the status lower-cased (no settlement today: ""); by default
  // "Confirmed", "Submitted", else "Not submitted".
  std::function<QString(const QString& lowerStatus, bool arabic)> stateLabel;
  // The pill of today's gross collected.
  QString grossLabelEnglish = QStringLiteral("Today gross");
  QString grossLabelArabic = QStringLiteral("تحصيل اليوم");
  // The money text of the figures; "EGP " and two decimals by default.
  std::function<QString(double)> money;
  // Today's statuses (compared exactly as written) that leave nothing to submit.
  QStringList closedStatuses = {QStringLiteral("submitted"), QStringLiteral("confirmed")};
};

// Today's state and figures with the "Submit today settlement" button, disabled (a progress ring
// in place of its icon) while `submitting`, and when today's settlement is closed.
class OfficeSettlementCard : public QWidget {
  Q_OBJECT
public:
  OfficeSettlementCard(std::optional<double> commissionRate, std::vector<OfficeSettlementEntry> settlements, QString today,
                       bool submitting, OfficeSettlementCardOptions options, std::function<void()> onSubmit,
                       QWidget* parent = nullptr);

  QPushButton* submitButton() const { return m_button; }
  // The texts of the pills, in order ("Rate: 10.00%", ...).
  QStringList pillTexts() const;
  QString stateText() const { return m_state; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrangeHeader(int width);
  QWidget* m_header = nullptr;
  QLabel* m_title = nullptr;
  QPushButton* m_button = nullptr;
  QList<QLabel*> m_pills;
  QString m_state;
  bool m_headerInRow = false;
};

struct OfficeDeclarationDialogOptions {
  // How a receiver reads in the list; by default the name (the phone when it has none), " - "
  // and the role as received.
  std::function<QString(const OfficeMemberEntry&)> receiverLabel;
  // A non-blank amount that is no plain decimal keeps the dialog open with "Invalid amount.";
  // otherwise such an amount is left out.
  bool refuseUnreadableAmount = true;
};

// "Collection declaration": the receiver (only when there are receivers, the first chosen), the
// amount actually collected, a reason for a difference and notes. Declare checks the amount only.
class OfficeDeclarationDialog : public KivoDialog {
  Q_OBJECT
public:
  OfficeDeclarationDialog(QWidget* context, std::vector<OfficeMemberEntry> receivers, OfficeDeclarationDialogOptions options);

  // The declaration (without its date) once Declare has closed the dialog.
  const std::optional<OfficeSettlementDeclaration>& result() const { return m_result; }
  QString amountError() const;
  void declare();

private:
  std::vector<OfficeMemberEntry> m_receivers;
  OfficeDeclarationDialogOptions m_options;
  bool m_arabic = false;
  QComboBox* m_receiver = nullptr;
  QString m_chosen;
  QLineEdit* m_amount = nullptr;
  QLabel* m_amountError = nullptr;
  QLineEdit* m_reason = nullptr;
  QLineEdit* m_notes = nullptr;
  std::optional<OfficeSettlementDeclaration> m_result;
};

// Opens the dialog and waits; none for Cancel or a dismissal.
QCoro::Task<std::optional<OfficeSettlementDeclaration>> promptOfficeDeclaration(OfficeDeclarationDialog* dialog);

}  // namespace kivo
