#pragma once

#include "features/dashboard/domain/admin/money/admin_message_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>

class QPushButton;

namespace kivo {

// The contact form's inbox at "/admin/contact", 5 a page: a search applied 250 ms after the last
// keystroke, a table from a 720 px window (cards below). Anyone reads a message; those who may
// manage the inbox set it new, open or closed, whatever it is now, after which the page shown
// reloads. The senders' texts show as plain text.
class AdminContactScreen : public admin::AdminPagedListScreen {
  Q_OBJECT
public:
  static constexpr int kTableFrom = 720;
  static constexpr std::chrono::milliseconds kFailureSnack{3000};

  explicit AdminContactScreen(AdminScreenDeps deps, QWidget* parent = nullptr);

  int reloadCounter() const { return generation(); }
  bool showsTable() const { return effectiveViewMode() == admin::AdminCollectionViewMode::table; }
  bool canManage() const;

  QCoro::Task<void> setMessageStatus(AdminContactMessage message, QString status, admin::SectionRefresh refresh);
  QCoro::Task<void> viewMessage(AdminContactMessage message);

protected:
  QList<QWidget*> listHeader(QWidget* body) override;

private:
  QStringList columns() const;
  QList<QWidget*> tableCells(const AdminContactMessage& message, admin::SectionRefresh refresh);
  QWidget* messageCard(QWidget* parent, const AdminContactMessage& message, admin::SectionRefresh refresh);
  QList<QPushButton*> messageButtons(const AdminContactMessage& message, admin::SectionRefresh refresh, bool compact);
};

}  // namespace kivo
