#pragma once

#include "features/customer/data/customer_profile_repository.h"
#include "features/customer/presentation/account/profile_cards.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class CustomerPage;
class GlassCard;
class KivoHttpClient;
class RegisterFormField;
class TimeSource;

struct ProfileScreenDeps {
  KivoHttpClient* http = nullptr;
  // The signed-in user reloaded (after a save) and the sign-out; nothing happens without them.
  std::function<QCoro::Task<void>()> refreshMe;
  std::function<QCoro::Task<void>()> logout;
  TimeSource* time = nullptr;  // snack bars (none: the system clock)
  // Opens a developer contact's address (the URL launcher when empty).
  std::function<void(const QString&)> launchContact;
};

// The edit form's validation messages, none where the value passes.
struct ProfileFormErrors {
  std::optional<QString> name;
  std::optional<QString> email;
  std::optional<QString> phone;
  bool valid() const { return !name && !email && !phone; }
  bool operator==(const ProfileFormErrors&) const = default;
};
// Checks the trimmed values; lengths count UTF-16 units. The phone is optional, and its rules
// apply in order: ASCII digits only, then exactly 11 of them, then a 010/011/012/015 start.
ProfileFormErrors validateProfileForm(const QString& name, const QString& email, const QString& phone, bool arabic);
bool isValidProfileEmail(const QString& email);
// The text a failed save or deletion shows: the first field message of the reply's "errors", its
// "message", the failure's own message; none when all are empty.
std::optional<QString> profileSaveErrorText(std::exception_ptr failure);

// The customer's profile tab: who the customer is with an in-place edit form, the order figures,
// the wallet, rewards and recent-order cards, the ways to the other account pages, deleting the
// account, signing out and the developers' contacts. A reload shows the spinner in place of the
// whole column until the profile is back; the edit inputs and a picked photo survive it.
class ProfileScreen : public QWidget {
  Q_OBJECT
public:
  explicit ProfileScreen(ProfileScreenDeps deps, QWidget* parent = nullptr);
  ~ProfileScreen() override;

  // Starts the three loads anew; completes when all of them have ended (failures are shown).
  QCoro::Task<void> reload();
  void refresh();

  bool isEditing() const { return m_editing; }
  bool isSaving() const { return m_saving; }
  bool isDeleting() const { return m_deleting; }
  bool isLoggingOut() const { return m_loggingOut; }
  QString generalError() const { return m_generalError; }
  const ProfileLoad<CustomerProfilePayload>& profileLoad() const { return m_profile; }
  const std::optional<PickedFile>& pickedImage() const { return m_pickedImage; }

  void startEdit();
  void cancelEdit();
  QCoro::Task<void> saveProfile();
  QCoro::Task<void> pickAvatar();
  QCoro::Task<void> deleteAccount();
  QCoro::Task<void> logout();

signals:
  void loadsFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> loadProfile(quint64 generation);
  QCoro::Task<void> loadOrders(quint64 generation);
  QCoro::Task<void> loadRewards(quint64 generation);
  QCoro::Task<void> openWallet();
  bool validateForm();
  void renderColumn();
  void applyEditState();
  void applyAccountRows();
  void refreshAvatars();
  QString text(const char* english, const char* arabic) const;
  TimeSource& time() const;
  QWidget* headerCard(const CustomerProfilePayload& profile);
  QWidget* figuresCard(const CustomerProfilePayload& profile);
  QWidget* navigationCard();
  QPushButton* accountRow(const QString& name, const QString& icon);
  void buildEditCard();

  ProfileScreenDeps m_deps;
  bool m_started = false;
  quint64 m_generation = 0;
  ProfileLoad<CustomerProfilePayload> m_profile;
  ProfileLoad<Paginated<CustomerOrderSummary>> m_orders;
  ProfileLoad<CustomerRewards> m_rewards;
  bool m_loggingOut = false;
  bool m_deleting = false;
  bool m_editing = false;
  bool m_saving = false;
  QString m_generalError;
  QString m_successText;
  QString m_startName;
  QString m_startEmail;
  QString m_startPhone;
  std::optional<PickedFile> m_pickedImage;
  QByteArray m_pickedBytes;

  CustomerPage* m_page = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_column = nullptr;
  GlassCard* m_editCard = nullptr;
  RegisterFormField* m_name = nullptr;
  RegisterFormField* m_email = nullptr;
  RegisterFormField* m_phone = nullptr;
  QLabel* m_editHeading = nullptr;
  QWidget* m_editAvatar = nullptr;
  QPushButton* m_photo = nullptr;
  QLabel* m_errorLabel = nullptr;
  QPushButton* m_save = nullptr;
  QWidget* m_saveSpinner = nullptr;
  // Rebuilt with the column.
  QWidget* m_headerAvatar = nullptr;
  QToolButton* m_editToggle = nullptr;
  QPointer<ProfileRewardsCard> m_rewardsCard;
  QPointer<RecentOrdersCard> m_ordersCard;
  QPushButton* m_deleteRow = nullptr;
  QPushButton* m_logoutRow = nullptr;
};

}  // namespace kivo
