#pragma once

#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class DashboardPage;
class KivoTimer;

namespace admin {
class AdminRefreshSignal;
}

// The contact form's inbox at "/admin/contact", 5 a page: a search applied 250 ms after the last
// keystroke, a table from a 720 px window (cards below). Anyone reads a message; those who may
// manage the inbox set it new, open or closed, whatever it is now, after which the page shown
// reloads. The senders' texts show as plain text.
class AdminContactScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTableFrom = 720;
  static constexpr std::chrono::milliseconds kSearchDelay{250};
  static constexpr std::chrono::milliseconds kFailureSnack{3000};

  explicit AdminContactScreen(AdminScreenDeps deps, QWidget* parent = nullptr);
  ~AdminContactScreen() override;

  QString appliedSearch() const { return m_search; }
  int reloadCounter() const { return m_reloadCounter; }
  bool showsTable() const;
  // "contact_table_" or "contact_cards_", the search, "_" and the counter.
  QString sectionKey() const;
  admin::AdminPagedSectionView* section() const { return m_section; }
  DashboardPage* frame() const;
  bool canManage() const;

  // The pull-to-refresh: the list starts again at page 1; ends with its first page or after 2 s.
  QCoro::Task<void> handleRefresh();
  QCoro::Task<void> setMessageStatus(AdminContactMessage message, QString status, admin::SectionRefresh refresh);
  QCoro::Task<void> viewMessage(AdminContactMessage message);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void buildFrame();
  void syncClearButton();
  void syncSection();
  void applySearchNow();
  void clearSearch();
  void pageArrived();
  QList<QWidget*> tableCells(const AdminContactMessage& message, admin::SectionRefresh refresh);
  QWidget* messageCard(QWidget* parent, const AdminContactMessage& message, admin::SectionRefresh refresh);
  QList<QPushButton*> messageButtons(const AdminContactMessage& message, admin::SectionRefresh refresh, bool compact);
  void setRowBusy(std::int64_t id, bool busy);

  AdminScreenDeps m_deps;
  QPointer<QWidget> m_frame;
  QWidget* m_body = nullptr;
  QLineEdit* m_searchField = nullptr;
  QToolButton* m_clearButton = nullptr;
  QWidget* m_sectionHost = nullptr;
  QVBoxLayout* m_sectionLayout = nullptr;
  QPointer<admin::AdminPagedSectionView> m_section;
  QString m_sectionBuiltFor;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_search;
  int m_reloadCounter = 0;
  std::shared_ptr<admin::AdminRefreshSignal> m_pendingRefresh;
  QSet<std::int64_t> m_busyRows;
  bool m_frameArabic = false;
};

}  // namespace kivo
