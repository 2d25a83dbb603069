#include "core/notifications/dashboard_order_alert_window.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_theme.h"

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
  // It comes up over whatever the person works in: on top, but the keyboard stays where they type.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The program's look (palette, style and font) in the language of the alert's text; the
  // notifier runs apart from the program and has no theme of its own.
  const QLocale language = m_arabic ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English, QLocale::UnitedStates);
  const KivoTheme theme = KivoTheme::light(language);
  applyTheme(this, theme, language);
  setLocale(language);
  setMinimumSize(380, 200);
  resize(470, 250);

  // Segoe UI where the system has it, else the program's own font of the language.
  const auto alertFont = [&theme](int points, bool bold) {
    QFont font(theme.font());
    font.setFamilies(QStringList{QStringLiteral("Segoe UI"), theme.fontFamily} + theme.fontFallback);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
  };
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("alertTitle"));
  titleLabel->setFont(alertFont(14, true));
  titleLabel->setWordWrap(true);

  auto* bodyLabel = new QLabel(body, this);
  bodyLabel->setObjectName(QStringLiteral("alertBody"));
  bodyLabel->setFont(alertFont(11, false));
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
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
}

}  // namespace kivo
