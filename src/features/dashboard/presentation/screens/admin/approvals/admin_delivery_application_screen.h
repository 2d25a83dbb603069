#pragma once

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_application_review.h"

#include <QString>
#include <QWidget>

namespace kivo {

// One pending delivery-partner application at "/admin/pending/delivery/:id": the applicant's
// identity, vehicle, licences and payout details, the place of work (with a map when a position
// is known) and the documents, approved or rejected from the page's action bar. The details are
// asked for whenever the page is built: on opening and on every language or theme change.
class AdminDeliveryApplicationScreen : public admin::AdminApplicationReviewOf<AdminDeliveryDetails> {
  Q_OBJECT
public:
  static constexpr int kMapHeight = 220;

  AdminDeliveryApplicationScreen(QString id, AdminScreenDeps deps, QWidget* parent = nullptr);

protected:
  QWidget* buildDetails(QWidget* parent, const AdminDeliveryDetails& details) override;

private:
  QWidget* buildApplicantCard(QWidget* parent, const AdminDeliveryDetailsDelivery& applicant);
  QWidget* buildWorkArea(QWidget* parent, const AdminDeliveryDetailsDelivery& applicant);
};

}  // namespace kivo
