#pragma once

#include "features/auth/domain/app_user.h"
#include "features/dashboard/domain/seller/seller_staff_member.h"
#include "core/widgets/kivo_dialog.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class KivoHttpClient;
class TimeSource;

namespace seller {

// One of the seventeen section grants, in the order every checklist shows them.
struct StaffPermissionFlag {
  const char* key;
  const char* english;
  const char* arabic;
  bool SellerStaffPermissions::*field;
};
const std::array<StaffPermissionFlag, 17>& staffPermissionFlags();
SellerStaffPermissions allStaffPermissions();

// The members that pass the status filter ("all", "active", "suspended") and the query (trimmed,
// lower-cased, found in the name, email and phone joined by single spaces), in list order.
std::vector<SellerStaffMember> filterStaff(const std::vector<SellerStaffMember>& staff, const QString& query, const QString& status);
// `member` in place of the first member with its id, else appended.
void upsertStaffMember(std::vector<SellerStaffMember>& staff, const SellerStaffMember& member);
// Without any member of that id.
void removeStaffMember(std::vector<SellerStaffMember>& staff, const QString& id);
// "Jan 5, 2026 - 03:04 PM" / "05/01/2026 - 03:04 م" in local time; "N/A" / "غير متاح" for none.
QString formatStaffDate(const std::optional<QDateTime>& moment, bool arabic);

// The seventeen switches in a wrapping flow; each switch change reports the complete new set.
class StaffPermissionChecklist : public QWidget {
  Q_OBJECT
public:
  StaffPermissionChecklist(bool arabic, const SellerStaffPermissions& shown, QWidget* parent = nullptr);
  SellerStaffPermissions shown() const { return m_shown; }
  // Shows `permissions` without reporting a change.
  void setShown(const SellerStaffPermissions& permissions);
  QCheckBox* switchFor(const char* key) const;

signals:
  void changed(kivo::SellerStaffPermissions permissions);

private:
  SellerStaffPermissions m_shown;
  std::array<QCheckBox*, 17> m_switches{};
};

// The form that adds a member: name, email, phone, password and the checklist (all on).
class SellerStaffAddDialog : public KivoDialog {
  Q_OBJECT
public:
  SellerStaffAddDialog(QWidget* context, KivoHttpClient* http, TimeSource& time);
  const std::optional<SellerStaffMember>& saved() const { return m_saved; }
  QCoro::Task<void> save();

private:
  KivoHttpClient* m_http;
  TimeSource* m_time;
  bool m_arabic;
  QLineEdit* m_name;
  QLineEdit* m_email;
  QLineEdit* m_phone;
  QLineEdit* m_password;
  StaffPermissionChecklist* m_checklist;
  QPushButton* m_cancel;
  QPushButton* m_saveButton;
  bool m_saving = false;
  std::optional<SellerStaffMember> m_saved;
};

}  // namespace seller

struct SellerStaffScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the snack bars' clock; the system's when none
  std::function<std::optional<AppUser>()> currentUser;
};

// The store owner's staff: the list with search and status filter, adding a member, the
// seventeen permissions of each member, suspending, reactivating and removing.
class SellerStaffScreen : public QWidget {
  Q_OBJECT
public:
  explicit SellerStaffScreen(SellerStaffScreenDeps deps, QWidget* parent = nullptr);
  ~SellerStaffScreen() override;

  enum class Phase { idle, loading, loaded, failed };
  Phase phase() const { return m_phase; }
  const std::vector<SellerStaffMember>& staff() const { return m_staff; }
  bool isOwner() const;
  // What the card of `id` shows, and whether a permission save of it runs.
  std::optional<SellerStaffPermissions> shownPermissions(const QString& id) const;
  bool savingPermissions(const QString& id) const;

  QCoro::Task<void> refresh();
  QCoro::Task<void> openAddDialog();
  void changePermissions(const QString& id, const SellerStaffPermissions& permissions);
  QCoro::Task<void> toggleActive(QString id);
  QCoro::Task<void> removeStaff(QString id);

signals:
  void rebuilt();
  void actionFinished();  // after each permission save, status change and removal

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct CardState {
    SellerStaffPermissions shown;
    bool saving = false;
    std::optional<SellerStaffPermissions> pending;  // changed while a save ran
    bool statusBusy = false;
    bool removing = false;
  };

  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void showSnack(const QString& message);
  void buildPage();
  void render();
  void renderList();
  QWidget* buildToolbar(QWidget* parent);
  QWidget* buildCard(const SellerStaffMember& member, QWidget* parent);
  void refreshCard(const QString& id);
  const SellerStaffMember* member(const QString& id) const;
  void upsert(const SellerStaffMember& member);
  QCoro::Task<void> savePermissions(QString id, SellerStaffPermissions permissions);

  SellerStaffScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_body;
  QPointer<QVBoxLayout> m_listColumn;
  QPointer<QWidget> m_list;
  QPointer<QLineEdit> m_search;
  QPointer<QComboBox> m_status;
  QPointer<QLabel> m_totalChip;
  QPointer<QLabel> m_visibleChip;
  QString m_query;
  QString m_filter = QStringLiteral("all");
  bool m_started = false;

  Phase m_phase = Phase::idle;
  std::vector<SellerStaffMember> m_staff;
  QString m_error;
  int m_loadNumber = 0;
  QHash<QString, CardState> m_cards;
  QHash<QString, QPointer<QWidget>> m_cardWidgets;
};

}  // namespace kivo
