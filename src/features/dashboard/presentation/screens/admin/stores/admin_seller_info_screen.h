#pragma once

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace kivo {

class DashboardPage;

namespace admin {
// The seller's (or applicant's) details, none when they could not be loaded.
QCoro::Task<std::optional<AdminSellerDetails>> fetchSellerDetailsOrNone(KivoHttpClient* http, QString id);
}  // namespace admin

// One seller at "/admin/sellers/:id": profile, store, payout details and documents, with the
// name, store name, e-mail and phone edited in place and the seller deleted. The form takes the
// loaded values only outside edit mode and while it does not hold them yet, so a reload while
// editing keeps what was typed; Cancel gives the loaded values back.
class AdminSellerInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class Body { loading, failed, shown };

  // The four fields of the form.
  struct Form {
    QString name;
    QString storeName;
    QString email;
    QString phone;
    bool operator==(const Form&) const = default;
  };

  AdminSellerInfoScreen(QString id, AdminScreenDeps deps, QWidget* parent = nullptr);

  QString routeId() const { return m_id; }
  Body body() const;
  const std::optional<AdminSellerDetails>& details() const { return m_details; }
  bool editing() const { return m_editing; }
  bool saving() const { return m_saving; }
  const Form& form() const { return m_form; }
  DashboardPage* frame() const;

  // Loads the details again; completes when that load ended (never fails).
  QCoro::Task<void> refresh();
  QCoro::Task<void> save();
  QCoro::Task<void> deleteSeller();
  void setEditing(bool editing);

signals:
  // The body was built again.
  void rendered();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildFrame();
  void render();
  QWidget* buildProfileCard(QWidget* parent, const AdminSellerDetailsSeller& seller);
  QWidget* buildFormFields(QWidget* parent);
  QString text(const char* english, const char* arabic) const;
  // A label's text by the layout direction rather than the language.
  QString directional(const char* english, const char* arabic) const;

  QString m_id;
  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_bodyHost = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  std::optional<AdminSellerDetails> m_details;
  bool m_started = false;
  bool m_loading = false;
  quint64 m_loadNumber = 0;
  bool m_editing = false;
  bool m_saving = false;
  bool m_deleting = false;
  bool m_formFilled = false;
  Form m_form;
  bool m_frameArabic = false;
};

}  // namespace kivo
