#pragma once

#include "features/notifications/domain/app_notification.h"
#include "features/notifications/domain/notification_row.h"

#include <QFrame>

class QLabel;
class QMenu;
class QToolButton;

namespace kivo {

// One row of the notification list: icon tile, title, time and unread dot, message, picture,
// chips, and the options menu (open, mark read, delete). Holds no state of its own: the list
// builds a new one whenever the notification changes. Enter opens it, the menu key opens options.
class NotificationCard : public QFrame {
  Q_OBJECT
public:
  NotificationCard(AppNotification notification, NotificationRow row, QWidget* parent = nullptr);

  const AppNotification& notification() const { return m_notification; }
  const NotificationRow& row() const { return m_row; }
  bool isOpenable() const { return m_row.route.has_value(); }

  // The options menu as it would open now ("viewDetails", "markAsRead", "delete" entries).
  QMenu* buildOptionsMenu(QWidget* parent);
  void openOptions();

  QLabel* titleLabel() const { return m_title; }
  QLabel* messageLabel() const { return m_message; }
  QLabel* timeLabel() const { return m_time; }
  QWidget* chips() const { return m_chips; }

signals:
  void openRequested();
  void markReadRequested();
  void deleteRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void applyLook();

  AppNotification m_notification;
  NotificationRow m_row;
  QLabel* m_title = nullptr;
  QLabel* m_time = nullptr;
  QWidget* m_dot = nullptr;
  QLabel* m_message = nullptr;
  QWidget* m_chips = nullptr;
  QWidget* m_icon = nullptr;
  QToolButton* m_options = nullptr;
  QList<QLabel*> m_chipLabels;
};

}  // namespace kivo
