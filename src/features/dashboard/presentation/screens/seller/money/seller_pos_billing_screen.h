#pragma once

#include "features/dashboard/domain/seller/seller_me_profile_payload.h"
#include "features/dashboard/domain/seller/pos/seller_pos_invoice_summary.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace kivo {

class KivoHttpClient;

// A fraction as a percentage with two decimals: 0.025 gives "2.50%".
QString posBillingPercent(double fraction);
// An amount with two decimals and " EGP", in every language.
QString posBillingAmount(double amount);

struct SellerPosBillingScreenDeps {
  KivoHttpClient* http = nullptr;
};

// Where the store stands with the point-of-sale commission: whether the counter may operate, the
// effective commission, grace days, whether a paid invoice is required, and the monthly invoices.
// It only reads from the service: the profile and the last 24 invoices, both asked at once.
class SellerPosBillingScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerPosBillingScreen(SellerPosBillingScreenDeps deps, QWidget* parent = nullptr);
  ~SellerPosBillingScreen() override;

  bool loading() const { return m_loading; }
  bool failed() const { return m_failed; }
  const std::vector<SellerPosInvoiceSummary>& invoices() const { return m_invoices; }
  const std::optional<SellerPosSettings>& settings() const { return m_settings; }

  // Both requests at once; a failure of either shows the failed state and keeps nothing older.
  QCoro::Task<void> refresh();

signals:
  void rebuilt();
  void loadFinished();

protected:
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void buildPage();
  void rebuild();
  QWidget* buildBody();
  QWidget* buildInvoiceCard(const SellerPosInvoiceSummary& invoice, QWidget* parent);

  SellerPosBillingScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;

  bool m_loading = true;
  bool m_failed = false;
  std::optional<SellerPosSettings> m_settings;
  std::vector<SellerPosInvoiceSummary> m_invoices;
  int m_loadNumber = 0;
};

}  // namespace kivo
