#pragma once

#include "features/customer/domain/customer_order_summary.h"
#include "features/customer/domain/customer_profile.h"
#include "features/customer/domain/picked_file.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;

// The role the profile page names the account by, in both languages.
struct DashboardProfileRole {
  QString english;
  QString arabic;
};

// The signed-in staff member's own profile in the dashboard: the account with its photo, name,
// e-mail, phone, id, role, orders and money spent; editing name, e-mail, phone and photo (only
// what changed is sent); the password change (sent exactly as typed); and the three latest
// orders. Both loads start once, on the first showing; a save or Retry loads both again.
class DashboardProfileScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPhotoQuality = 82;
  static constexpr int kPhotoMaxSide = 1280;
  static constexpr int kRecentOrders = 3;

  // A load of the page: none while it runs, then its value or the failure (no value).
  template <typename T>
  struct Load {
    bool finished = false;
    std::optional<T> value;
    bool failed() const { return finished && !value; }
  };

  DashboardProfileScreen(DashboardProfileRole role, AdminScreenDeps deps, std::function<QCoro::Task<void>()> refreshMe = {},
                         QWidget* parent = nullptr);
  ~DashboardProfileScreen() override;

  // The e-mail rule: the trimmed text is one or more characters that are neither blank nor "@",
  // "@", more such characters, ".", more such characters.
  static bool validEmail(const QString& email);
  // The phone rule on the trimmed text: empty passes; else exactly 11 ASCII digits, then a start
  // with 010, 011, 012 or 015; none when it passes.
  static std::optional<QString> validatePhone(const QString& phone, bool arabic);

  const Load<CustomerProfilePayload>& profileLoad() const { return m_profile; }
  const Load<std::vector<CustomerOrderSummary>>& ordersLoad() const { return m_orders; }
  bool isEditing() const { return m_editing; }
  bool isSavingProfile() const { return m_savingProfile; }
  bool isSavingPassword() const { return m_savingPassword; }
  QString profileError() const { return m_profileError; }
  QString profileSuccess() const { return m_profileSuccess; }
  QString passwordError() const { return m_passwordError; }
  QString passwordSuccess() const { return m_passwordSuccess; }
  const std::optional<PickedFile>& pickedPhoto() const { return m_pickedPhoto; }
  DashboardPage* frame() const { return m_frame; }

  // Both loads again; the page shows its progress ring until the profile is back.
  void refresh();
  // The pull-to-refresh: refresh, then both loads ended (their failures are the page's to show).
  QCoro::Task<void> handleRefresh();
  void startEdit();
  void cancelEdit();
  QCoro::Task<void> pickAvatar();
  QCoro::Task<void> saveProfile();
  QCoro::Task<void> savePassword();

signals:
  void rendered();
  void profileLoadEnded();
  void ordersLoadEnded();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void render();
  void parkFields();
  QWidget* buildHeaderCard(QWidget* parent, const CustomerProfilePayload& profile);
  QWidget* buildAccountCard(QWidget* parent, const CustomerProfilePayload& profile);
  QWidget* buildPasswordCard(QWidget* parent);
  QWidget* buildOrdersCard(QWidget* parent);
  void renderOrders();
  void syncForms();
  QCoro::Task<void> loadProfile(quint64 number);
  QCoro::Task<void> loadOrders(quint64 number);

  DashboardProfileRole m_role;
  AdminScreenDeps m_deps;
  std::function<QCoro::Task<void>()> m_refreshMe;
  Load<CustomerProfilePayload> m_profile;
  Load<std::vector<CustomerOrderSummary>> m_orders;
  quint64 m_profileNumber = 0;
  quint64 m_ordersNumber = 0;
  bool m_started = false;
  bool m_editing = false;
  bool m_savingProfile = false;
  bool m_savingPassword = false;
  QString m_profileError;
  QString m_profileSuccess;
  QString m_passwordError;
  QString m_passwordSuccess;
  QString m_startName;
  QString m_startEmail;
  QString m_startPhone;
  std::optional<PickedFile> m_pickedPhoto;
  QByteArray m_pickedBytes;
  bool m_frameArabic = false;

  QPointer<DashboardPage> m_frame;
  QWidget* m_bodyHost;
  QVBoxLayout* m_bodyLayout;
  QPointer<QWidget> m_body;
  // The six inputs live as long as the page; a rebuilt body takes them over.
  QWidget* m_fieldStore;
  QLineEdit* m_nameField;
  QLineEdit* m_emailField;
  QLineEdit* m_phoneField;
  QLineEdit* m_currentPassword;
  QLineEdit* m_newPassword;
  QLineEdit* m_confirmPassword;
  QPointer<QWidget> m_ordersHost;
  QPointer<QLabel> m_profileErrorLabel;
  QPointer<QLabel> m_passwordErrorLabel;
  QPointer<QLabel> m_passwordSuccessLabel;
  QPointer<QPushButton> m_saveButton;
  QPointer<QPushButton> m_photoButton;
  QPointer<QPushButton> m_passwordButton;
};

}  // namespace kivo
