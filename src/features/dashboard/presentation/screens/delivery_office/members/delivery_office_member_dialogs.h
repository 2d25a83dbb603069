#pragma once

// The dialogs of the office's member actions: the removal's confirmation, the member's edit form
// and the wallet top-up or deduction. Each only asks; the opening page sends, reloads and reports.
//
//   const auto adjustment = co_await promptOfficeWalletAdjustment(this, member);  // none: nothing sent

#include "core/widgets/kivo_dialog.h"
#include "features/dashboard/domain/delivery_office/delivery_office_member.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kivo::office {

// "Remove {name} from this delivery office? ...": true only for "Remove".
QCoro::Task<bool> confirmOfficeMemberRemoval(QWidget* context, DeliveryOfficeMember member);

// The edit form as it stands when "Save" is pressed: the role and status chosen (the stored ones
// when the stored value is none of the offered choices and nothing was chosen), the texts as typed.
struct OfficeMemberEdit {
  QString role;
  QString status;
  QString shiftStart;
  QString shiftEnd;
  QString commissionRate;
  QString maxActiveOrders;
  QString notes;
  bool operator==(const OfficeMemberEdit&) const = default;
};
// The commission field's start: the shortest form with at least one decimal ("10.0"), "" for none.
QString officeCommissionPrefill(std::optional<double> rate);
QCoro::Task<std::optional<OfficeMemberEdit>> promptOfficeMemberEdit(QWidget* context, DeliveryOfficeMember member);

// A checked wallet adjustment: "topup" or "deduct", an amount above 0 and the trimmed note.
struct OfficeWalletAdjustment {
  QString action;
  double amount = 0.0;
  QString note;
  bool operator==(const OfficeWalletAdjustment&) const = default;
};
// The amount typed: trimmed, every "," read as "." ("1,000" is 1), none when it is no number.
std::optional<double> readOfficeWalletAmount(const QString& text);

// "Top Up Wallet" / "Deduct from Wallet": the action switch, the balance with its preview, the
// amount, the note with its suggestions and the checks of the confirmation.
class OfficeWalletAdjustmentDialog : public KivoDialog {
  Q_OBJECT
public:
  OfficeWalletAdjustmentDialog(QWidget* context, DeliveryOfficeMember member);

  const std::optional<OfficeWalletAdjustment>& result() const { return m_result; }
  QString action() const { return m_action; }
  double previewAmount() const { return m_preview; }
  // The preview line's text, "" while it is not shown.
  QString previewText() const;
  QString errorText() const;
  void setAction(const QString& action);
  void submit();

private:
  void onAmountChanged();
  void refresh();
  void refreshChips(bool topup);

  DeliveryOfficeMember m_member;
  bool m_arabic = false;
  QString m_action = QStringLiteral("topup");
  QString m_chipsAction;  // the action whose suggestions are shown
  double m_preview = 0.0;
  QString m_error;
  QPushButton* m_topupHalf = nullptr;
  QPushButton* m_deductHalf = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_balanceAfter = nullptr;
  QLabel* m_amountLabel = nullptr;
  QLineEdit* m_amount = nullptr;
  QLabel* m_noteLabel = nullptr;
  QLineEdit* m_note = nullptr;
  QWidget* m_chips = nullptr;
  QLabel* m_errorLabel = nullptr;
  QPushButton* m_confirm = nullptr;
  QWidget* m_balanceBox = nullptr;
  QWidget* m_afterLine = nullptr;
  std::optional<OfficeWalletAdjustment> m_result;
};
QCoro::Task<std::optional<OfficeWalletAdjustment>> promptOfficeWalletAdjustment(QWidget* context, DeliveryOfficeMember member);
// "Wallet topped up with {amount}." or "Deducted {amount} from member wallet.".
QString officeWalletSuccessText(const OfficeWalletAdjustment& adjustment, bool arabic);

}  // namespace kivo::office
