#include "core/notifications/dashboard_order_alert_window.h"

#include "core/theme/kivo_role.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kivo {

DashboardOrderAlertWindow::DashboardOrderAlertWindow(QString title, QString body, QString route, Actions actions,
                                                     QWidget* parent)
    : QDialog(parent), m_route(std::move(route)), m_actions(std::move(actions)) {
  m_arabic = hasArabic(title) || hasArabic(body);
  setObjectName(QStringLiteral("dashboardOrderAlert"));
  setAttribute(Qt::WA_DeleteOnClose);
  // A fixed dialog frame on top of everything, listed in the taskbar, without minimise or maximise.
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(m_arabic ? QStringLiteral("تنبيه طلب جديد - Brevant Kivo") : QStringLiteral("New Order Alert - ") + title);
  setLayoutDirection(m_arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setMinimumSize(380, 200);
  resize(470, 250);

  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("alertTitle"));
  QFont titleFont(QStringLiteral("Segoe UI"));
  titleFont.setPointSize(14);
  titleFont.setBold(true);
  titleLabel->setFont(titleFont);
  titleLabel->setWordWrap(true);

  auto* bodyLabel = new QLabel(body, this);
  bodyLabel->setObjectName(QStringLiteral("alertBody"));
  QFont bodyFont(QStringLiteral("Segoe UI"));
  bodyFont.setPointSize(11);
  bodyLabel->setFont(bodyFont);
  bodyLabel->setWordWrap(true);
  bodyLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  if (!m_route.trimmed().isEmpty()) {
    auto* open = new QPushButton(m_arabic ? QStringLiteral("فتح الطلب") : QStringLiteral("Open order"), this);
    open->setObjectName(QStringLiteral("openOrder"));
    open->setDefault(true);
    connect(open, &QPushButton::clicked, this, [this] {
      stopRinger();
      if (m_actions.openRoute) m_actions.openRoute(m_route);
      close();
    });
    buttons->addWidget(open);
  }
  auto* closeButton = new QPushButton(m_arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"), this);
  closeButton->setObjectName(QStringLiteral("closeAlert"));
  setRole(closeButton, KivoRole::outlinedButton);
  connect(closeButton, &QPushButton::clicked, this, [this] {
    stopRinger();
    close();
  });
  buttons->addWidget(closeButton);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 16);
  column->setSpacing(10);
  column->addWidget(titleLabel);
  column->addWidget(bodyLabel, 1);
  column->addLayout(buttons);
}

bool DashboardOrderAlertWindow::hasArabic(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
  }
  return false;
}

void DashboardOrderAlertWindow::stopRinger() {
  if (m_actions.stopRinger) m_actions.stopRinger();
}

void DashboardOrderAlertWindow::present() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

}  // namespace kivo
