#pragma once

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_application_review.h"

#include <QString>
#include <QWidget>

namespace kivo {

// One pending seller application at "/admin/pending/seller/:id": the applicant's profile and
// store, payout details, the store's place (on a map when the coordinates are usable) and the
// documents, approved or rejected from the page's action bar, whatever the details did. The
// details are asked for whenever the page is built: on opening and on every language or theme
// change. Approve and Reject are both busy while either runs; an id without digits sends nothing.
class AdminSellerApplicationScreen : public admin::AdminApplicationReviewOf<AdminSellerDetails> {
  Q_OBJECT
public:
  static constexpr int kMapHeight = 260;
  static constexpr double kMapZoom = 15.5;

  AdminSellerApplicationScreen(QString id, AdminScreenDeps deps, QWidget* parent = nullptr);

protected:
  QWidget* buildDetails(QWidget* parent, const AdminSellerDetails& details) override;

private:
  QWidget* buildProfileCard(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildPayoutCard(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildLocationCard(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildMap(QWidget* parent, double latitude, double longitude);
  // A label's text by the layout direction rather than the language.
  QString directional(const char* english, const char* arabic) const;
};

}  // namespace kivo
