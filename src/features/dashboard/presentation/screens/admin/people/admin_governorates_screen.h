#pragma once

#include "features/customer/domain/governorate_item.h"
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kivo {

class AdminRepository;
class DashboardPage;
class KivoTimer;

namespace admin {

// The assignment's form: a new account (mode 0) or an existing user found by a server search
// (mode 1) with a local filter at every key and the server asked 300 ms after the last one; the
// newest search's answer is the one shown. Arabic in every language.
class GovernorateAssignForm : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kSearchDelay{300};

  GovernorateAssignForm(GovernorateItem governorate, AdminScreenDeps deps, QWidget* parent = nullptr);
  ~GovernorateAssignForm() override;

  int mode() const { return m_mode; }
  void setMode(int mode);
  const std::vector<AdminUserRow>& results() const { return m_results; }
  std::optional<std::int64_t> selectedUserId() const { return m_selectedId; }
  bool searching() const { return m_searching; }
  // The mode's input is complete: name, e-mail and a password of 8 characters (trimmed) for a new
  // account, a chosen user for an existing one.
  bool complete() const;
  // The request body of the mode: only its keys, the phone left out when blank, the password as
  // typed.
  AdminGovernorateAdminInput input() const;
  QCoro::Task<void> performUserSearch(QString text);

private:
  void renderResults();
  void renderSelection();

  GovernorateItem m_governorate;
  AdminScreenDeps m_deps;
  int m_mode = 0;
  QWidget* m_newAccount = nullptr;
  QWidget* m_existing = nullptr;
  QLineEdit* m_name = nullptr;
  QLineEdit* m_email = nullptr;
  QLineEdit* m_phone = nullptr;
  QLineEdit* m_password = nullptr;
  QLineEdit* m_search = nullptr;
  QWidget* m_selectionBox = nullptr;
  QLabel* m_selectionName = nullptr;
  QLabel* m_selectionLine = nullptr;
  QVBoxLayout* m_resultsLayout = nullptr;
  std::unique_ptr<KivoTimer> m_searchTimer;
  std::vector<AdminUserRow> m_results;
  std::optional<std::int64_t> m_selectedId;
  std::optional<AdminUserRow> m_selected;
  bool m_searching = false;
  quint64 m_searchNumber = 0;
  std::function<void(int)> m_modeChanged;
};

}  // namespace admin

// The governorates and their cities at "/admin/governorates" (Arabic in every language): two
// figure cards over the whole list, a local search and filter, and per governorate its switch,
// its administrators (assigned and revoked here) and its cities (switched and added here). Every
// change is followed by a new load; the list never fails to load (it falls back to empty).
class AdminGovernoratesScreen : public QWidget {
  Q_OBJECT
public:
  explicit AdminGovernoratesScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  const std::vector<GovernorateItem>& governorates() const { return m_governorates; }
  bool loading() const { return m_loading; }
  QString filter() const { return m_filter; }
  DashboardPage* frame() const;

  // A new load; completes when it completes.
  QCoro::Task<void> refresh();
  QCoro::Task<void> toggleGovernorate(GovernorateItem governorate);
  QCoro::Task<void> toggleCity(CityItem city);
  QCoro::Task<void> showAddCityDialog(GovernorateItem governorate);
  QCoro::Task<void> removeAdmin(GovernorateItem governorate, GovernorateAdminSummary admin);
  QCoro::Task<void> showAssignAdminDialog(GovernorateItem governorate);

signals:
  void listChanged();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildFrame();
  void renderFigures();
  void renderList();
  QWidget* governorateCard(const GovernorateItem& item, QWidget* parent);
  QWidget* cityRow(const CityItem& city, QWidget* parent);
  void setFilter(const QString& filter);
  // Sends one switch for `id`, held in `busy` meanwhile; on success `done` for 2 s and a reload.
  QCoro::Task<void> runSwitch(QSet<std::int64_t>* busy, std::int64_t id, std::function<QCoro::Task<void>(AdminRepository&)> send,
                              QString done);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QVBoxLayout* m_figuresLayout = nullptr;
  QVBoxLayout* m_listLayout = nullptr;
  QLineEdit* m_searchField = nullptr;
  QWidget* m_filterSwitch = nullptr;
  std::vector<GovernorateItem> m_governorates;
  QString m_search;
  QString m_filter = QStringLiteral("all");
  QSet<std::int64_t> m_switchingGovernorates;
  QSet<std::int64_t> m_switchingCities;
  QSet<std::int64_t> m_expanded;
  quint64 m_loadNumber = 0;
  bool m_loading = false;
  bool m_started = false;
};

}  // namespace kivo
