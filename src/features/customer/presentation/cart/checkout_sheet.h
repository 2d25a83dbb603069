#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/customer_address.h"
#include "features/customer/domain/picked_file.h"
#include "features/customer/presentation/cart/checkout_rules.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class TimeSource;

// What the customer chose in the checkout sheet.
struct CheckoutSelection {
  std::optional<std::int64_t> addressId;  // delivery only
  QString paymentMethod;                  // "cash", "insta", "card" or "wallet"
  QString fulfillmentType;                // "delivery" or "pickup"
  QString notes;                          // always empty: the sheet has no general note
  QMap<std::int64_t, QString> notesBySeller;
  std::optional<PickedFile> depositReceipt;
  std::int64_t rewardPoints = 0;
  bool operator==(const CheckoutSelection&) const = default;
};

// What the checkout flow gives the sheet.
struct AddressPickerSheetInputs {
  std::optional<std::int64_t> initialAddressId;
  std::vector<CustomerAddress> addresses;
  std::vector<checkout::CheckoutStoreEntry> stores;
  QMap<std::int64_t, QString> storeNotes;
  // Opens the new-address sheet; none when it was dismissed.
  std::function<QCoro::Task<std::optional<CustomerAddress>>()> createAddress;
  // The priced preview for an address (none: pickup), a payment method and reward points.
  std::function<QCoro::Task<Json>(std::optional<std::int64_t> addressId, QString paymentMethod, std::int64_t points)>
      preview;
  std::function<QCoro::Task<void>(std::int64_t addressId)> deleteAddress;
  bool cardEnabled = false;
  bool instaEnabled = false;
  bool walletEnabled = false;
  TimeSource* time = nullptr;  // snack bars (none: the system clock)
};

// The checkout sheet: fulfilment, the delivery address, the payment method, reward points and a
// deposit receipt, priced by the service's preview after every change. Confirm hands back the
// selection. Only the newest preview answer is shown, so an answer that was overtaken never
// decides the amounts or the points that Confirm spends.
class AddressPickerSheet : public QWidget {
  Q_OBJECT
public:
  explicit AddressPickerSheet(AddressPickerSheetInputs inputs, QWidget* parent = nullptr);
  ~AddressPickerSheet() override;

  // Shows the sheet over the window of `context`; the selection on Confirm, none when dismissed.
  static QCoro::Task<std::optional<CheckoutSelection>> present(QWidget* context, AddressPickerSheetInputs inputs);

  // What Confirm would hand back now.
  CheckoutSelection selection() const;
  bool confirmEnabled() const;
  bool pickupAvailableForCart() const;
  const QString& fulfillmentType() const { return m_fulfillmentType; }
  std::optional<std::int64_t> selectedAddressId() const { return m_selectedAddressId; }
  const std::vector<CustomerAddress>& addresses() const { return m_addresses; }
  const std::optional<Json>& preview() const { return m_preview; }
  bool previewLoading() const { return m_previewLoading; }

  // The choices, as the controls make them.
  void selectFulfillment(const QString& type);
  void selectAddress(std::int64_t addressId);
  void selectPaymentMethod(const QString& method);
  void setUsePoints(bool on);
  QCoro::Task<void> loadPreview();
  QCoro::Task<void> createNew();
  QCoro::Task<void> deleteAddress(std::int64_t addressId);
  QCoro::Task<void> pickDepositReceipt();
  void confirm();

signals:
  void confirmed(const kivo::CheckoutSelection& selection);
  // Every rebuild of the sections (a preview applied, a choice changed).
  void rebuilt();

private:
  bool ready() const;
  bool manualDepositRequired() const;
  std::int64_t requestedRewardPoints() const;
  void rebuild();
  QWidget* buildHeading(const char* icon, const QString& title, const QString& subtitle, QWidget* parent) const;
  // A section with its heading; the caller fills the layout.
  QVBoxLayout* beginSection(QWidget*& section, const char* name, QWidget* parent, const char* icon, const QString& title,
                            const QString& subtitle) const;
  QWidget* buildFulfillment(QWidget* parent);
  QWidget* buildAddresses(QWidget* parent);
  QWidget* buildPayment(QWidget* parent);
  QWidget* buildTotal(QWidget* parent);
  QWidget* buildSummaryLines(QWidget* parent);
  QWidget* buildDeposit(QWidget* parent);
  QString deliveryFeeValue(double base, double fee, bool struck) const;
  QString text(const char* english, const char* arabic) const;
  TimeSource& time() const;

  AddressPickerSheetInputs m_inputs;
  std::vector<CustomerAddress> m_addresses;
  std::optional<std::int64_t> m_selectedAddressId;
  QString m_paymentMethod = QStringLiteral("cash");
  QString m_fulfillmentType = QStringLiteral("delivery");
  bool m_creatingAddress = false;
  bool m_previewLoading = false;
  bool m_pickingReceipt = false;
  bool m_usePoints = false;
  std::optional<std::int64_t> m_deletingAddressId;
  std::optional<QString> m_previewError;
  std::optional<Json> m_preview;
  std::optional<PickedFile> m_depositReceipt;
  std::uint64_t m_previewGeneration = 0;

  QScrollArea* m_scroll = nullptr;
  QWidget* m_body = nullptr;
  QPushButton* m_addButton = nullptr;
  QPushButton* m_confirmButton = nullptr;
};

}  // namespace kivo
