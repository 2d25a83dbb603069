#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class QVBoxLayout;

namespace kivo::office {

// The commission invoice of one linked store at "/delivery-office/stores/<sellerId>/remittance":
// the period the service proposes to settle with its figures, the orders the invoice covers and
// the store's earlier settlements; the settlement is confirmed with the amount received and a note.
class DeliveryOfficeStoreRemittanceScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  DeliveryOfficeStoreRemittanceScreen(QString sellerId, OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeStoreRemittanceScreen() override;

  // A new preview request, the watched one; its failure reaches the caller.
  QCoro::Task<void> reload();
  QCoro::Task<void> confirm(DeliveryOfficeStoreRemittancePreview preview);

  LoadState loadState() const { return m_state; }
  const std::optional<DeliveryOfficeStoreRemittancePreview>& preview() const { return m_preview; }
  bool isConfirming() const { return m_confirming; }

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

  QString m_sellerId;
  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_state = LoadState::running;
  std::optional<DeliveryOfficeStoreRemittancePreview> m_preview;
  std::exception_ptr m_failure;
  bool m_confirming = false;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
  bool m_rebuildQueued = false;
};

}  // namespace kivo::office
