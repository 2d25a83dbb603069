#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kivo::office {

// What the commission dialog answers on "Save": the shares as fractions of 1 (none is null).
struct StoreCommissionAnswer {
  std::optional<double> sellerCommission;
  bool collectFromDelivery = false;
  std::optional<double> productMarkup;  // always none while collecting from delivery is off
};

// The commission dialog of `store`: the commission and markup as percentages and the switch that
// collects the commission from the driver. A field that is no number is refused in the dialog
// ("Enter a valid percentage."), so an unreadable text never clears a store's commission; none
// when the dialog closes other than with "Save".
QCoro::Task<std::optional<StoreCommissionAnswer>> promptStoreCommission(QWidget* context, DeliveryOfficeStoreRow store, bool arabic);

// The office's linked stores at "/delivery-office/stores": a card per store with its logo, state,
// phone, link and commission arrangement, leading to the store page; the office manager also
// opens the store's remittance, edits its commission and opens its area delivery rates.
class DeliveryOfficeStoresScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  explicit DeliveryOfficeStoresScreen(OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeStoresScreen() override;

  // A new request for the list, the watched one; its failure reaches the caller.
  QCoro::Task<void> reload();
  QCoro::Task<void> editStoreCommission(DeliveryOfficeStoreRow store);
  QCoro::Task<void> openStoreDeliveryPricing(DeliveryOfficeStoreRow store);
  void openStore(const DeliveryOfficeStoreRow& store);
  void openStoreRemittance(const DeliveryOfficeStoreRow& store);

  LoadState loadState() const { return m_state; }
  const std::vector<DeliveryOfficeStoreRow>& stores() const { return m_stores; }
  // Only the office manager.
  bool canConfirm() const;

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  void snack(const QString& text);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* storeCard(const DeliveryOfficeStoreRow& store, bool manager, QWidget* parent);

  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::vector<DeliveryOfficeStoreRow> m_stores;
  std::exception_ptr m_failure;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  bool m_rebuildQueued = false;
};

}  // namespace kivo::office
