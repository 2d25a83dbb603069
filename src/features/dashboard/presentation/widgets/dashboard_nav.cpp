#include "features/dashboard/presentation/widgets/dashboard_nav.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/widgets/dashboard_nav_tile.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace kivo {

namespace {

void pressOnEnter(QAbstractButton* button, QKeyEvent* event, const std::function<void(QKeyEvent*)>& fallback) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    button->animateClick();
    return;
  }
  fallback(event);
}

// The rail's icon with its count drawn over the top end corner.
QIcon railIconWithBadge(const QString& name, const QColor& color, int count, const QColor& badgeBack,
                        const QColor& badgeFore, bool rightToLeft) {
  QIcon icon;
  const QString text = count >= 100 ? QStringLiteral("99+") : QString::number(count);
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap base(QSize(40, 28) * ratio);
    base.setDevicePixelRatio(ratio);
    base.fill(Qt::transparent);
    QPainter painter(&base);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QPointF(8, 2), iconPixmap(name, 24, color, ratio));
    if (count > 0) {
      QFont font = painter.font();
      font.setPixelSize(9);
      font.setBold(true);
      painter.setFont(font);
      const int w = std::max(15, QFontMetrics(font).horizontalAdvance(text) + 6);
      const QRectF box(rightToLeft ? 0 : 40 - w, 0, w, 15);
      painter.setPen(Qt::NoPen);
      painter.setBrush(badgeBack);
      painter.drawRoundedRect(box, 7.5, 7.5);
      painter.setPen(badgeFore);
      painter.drawText(box, Qt::AlignCenter, text);
    }
    icon.addPixmap(base);
  }
  return icon;
}

}  // namespace

void DashboardNavTile::keyPressEvent(QKeyEvent* event) {
  pressOnEnter(this, event, [this](QKeyEvent* e) { QPushButton::keyPressEvent(e); });
}

DashboardRailTile::DashboardRailTile(QWidget* parent) : QToolButton(parent), m_tooltipTimer(new QTimer(this)) {
  m_tooltipTimer->setSingleShot(true);
  m_tooltipTimer->setInterval(kTooltipDelayMs);
  connect(m_tooltipTimer, &QTimer::timeout, this, [this] {
    if (underMouse() && !toolTip().isEmpty()) QToolTip::showText(mapToGlobal(QPoint(width(), height() / 2)), toolTip(), this);
  });
}

bool DashboardRailTile::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      return true;  // shown by the timer instead of after the platform's own delay
    case QEvent::Enter:
      m_tooltipTimer->start();
      break;
    case QEvent::Leave:
      m_tooltipTimer->stop();
      QToolTip::hideText();
      break;
    default:
      break;
  }
  return QToolButton::event(event);
}

void DashboardRailTile::keyPressEvent(QKeyEvent* event) {
  pressOnEnter(this, event, [this](QKeyEvent* e) { QToolButton::keyPressEvent(e); });
}

DashboardNav::DashboardNav(bool inDrawer, QWidget* parent) : QWidget(parent), m_inDrawer(inDrawer) {
  setObjectName(inDrawer ? QStringLiteral("dashboardDrawerNav") : QStringLiteral("dashboardSideNav"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void DashboardNav::setInput(DashboardNavInput input) {
  input.canToggle = static_cast<bool>(m_callbacks.onToggleCollapsed);
  m_input = std::move(input);
  rebuild();
}

void DashboardNav::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
    QTimer::singleShot(0, this, [this] { rebuild(); });
  }
}

void DashboardNav::tap(const DashboardNavRow& row) {
  if (m_inDrawer && m_callbacks.closeDrawer) m_callbacks.closeDrawer();
  switch (row.action) {
    case DashboardNavRow::Action::logout:
      if (m_callbacks.onLogout) m_callbacks.onLogout();
      return;
    case DashboardNavRow::Action::company:
      if (m_callbacks.openCompany) {
        m_callbacks.openCompany();
      } else if (ScreenNavigator* nav = ScreenNavigator::of(this)) {
        nav->push(QStringLiteral("/company"));
      }
      return;
    case DashboardNavRow::Action::navigate:
      if (m_callbacks.onNavigate) m_callbacks.onNavigate(row.path);
      return;
  }
}

QWidget* DashboardNav::buildRow(const DashboardNavRow& row, QVBoxLayout* into) {
  const KivoTheme theme = themeFor(this);
  const QColor primary = theme.scheme.primary;
  const QColor error = theme.scheme.error;
  const bool customerLike = m_input.style == DashboardNavStyle::customerLike;
  const bool rtl = layoutDirection() == Qt::RightToLeft;

  if (row.kind == DashboardNavRow::Kind::divider) {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("navDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(cssColor(theme.dividerColor)));
    into->addWidget(line);
    return line;
  }

  const bool logout = row.action == DashboardNavRow::Action::logout;
  QColor content = theme.scheme.onSurface;
  if (row.selected) content = primary;
  if (row.alert || logout) content = error;

  if (m_model.rail) {
    auto* tile = new DashboardRailTile;
    tile->setObjectName(QStringLiteral("navEntry"));
    tile->setProperty("navPath", row.path);
    tile->setProperty("navSelected", row.selected);
    tile->setAccessibleName(row.label);
    tile->setToolTip(row.label);
    tile->setAutoRaise(true);
    tile->setFocusPolicy(Qt::StrongFocus);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setIconSize(QSize(40, 28));
    tile->setFixedSize(56, 40);
    const QColor badgeBack = row.badgeBackgroundColor.value_or(error);
    const QColor badgeFore = row.badgeForegroundColor.value_or(theme.scheme.onError);
    tile->setIcon(railIconWithBadge(row.icon, content, row.badgeCount, badgeBack, badgeFore, rtl));
    if (row.selected) {
      const QColor tint = row.alert ? error : primary;
      tile->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:1px solid %2;border-radius:12px;}")
                              .arg(cssColor(withAlpha(tint, 0.12)), cssColor(tint)));
    }
    const DashboardNavRow copy = row;
    connect(tile, &QToolButton::clicked, this, [this, copy] { tap(copy); });
    into->addWidget(tile, 0, Qt::AlignHCenter);
    return tile;
  }

  auto* tile = new DashboardNavTile;
  tile->setObjectName(QStringLiteral("navEntry"));
  tile->setProperty("navPath", row.path);
  tile->setProperty("navSelected", row.selected);
  tile->setAccessibleName(row.label);
  tile->setFlat(true);
  tile->setCursor(Qt::PointingHandCursor);
  tile->setMinimumHeight(40);
  QString style = QStringLiteral("QPushButton{text-align:left;border:none;border-radius:12px;padding:0;background:%1;}"
                                 "QPushButton:hover,QPushButton:focus{background:%2;}");
  QColor fill = Qt::transparent;
  if (row.selected && customerLike) fill = withAlpha(row.alert ? error : primary, 0.12);
  tile->setStyleSheet(style.arg(cssColor(fill), cssColor(withAlpha(primary, 0.08))));
  auto* line = new QHBoxLayout(tile);
  line->setContentsMargins(10, 6, 10, 6);
  line->setSpacing(10);
  auto* icon = new KivoIconLabel(row.icon, 22, content);
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->addWidget(icon);
  auto* label = new QLabel(row.label);
  label->setObjectName(QStringLiteral("navEntryLabel"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = label->font();
  font.setBold(row.selected && !customerLike);
  font.setWeight(row.selected ? QFont::DemiBold : QFont::Normal);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(cssColor(content)));
  // At the start of the reading direction, also for a Latin label ("POS") under Arabic.
  label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
  line->addWidget(label, 1);
  if (row.badgeCount > 0) {
    auto* pill = new QLabel(QString::number(row.badgeCount));
    pill->setObjectName(QStringLiteral("navBadge"));
    pill->setAlignment(Qt::AlignCenter);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QColor back = row.badgeBackgroundColor.value_or(customerLike ? withAlpha(primary, 0.16) : error);
    const QColor fore = row.badgeForegroundColor.value_or(customerLike ? primary : theme.scheme.onError);
    pill->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:9px;padding:1px 7px;font-weight:bold;")
                            .arg(cssColor(back), cssColor(fore)));
    line->addWidget(pill);
  }
  const DashboardNavRow copy = row;
  connect(tile, &QPushButton::clicked, this, [this, copy] { tap(copy); });
  into->addWidget(tile);
  if (!customerLike) {
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("navEntryDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(cssColor(withAlpha(theme.dividerColor, 0.6))));
    into->addWidget(divider);
  }
  return tile;
}

void DashboardNav::rebuild() {
  m_model = buildModel(m_input);
  if (m_list) {
    // Out of the tree at once (a tap inside it may be running), deleted once the tap is over.
    m_list->hide();
    m_list->setParent(nullptr);
    m_list->deleteLater();
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("navScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rail is too narrow for a scroll bar; it still scrolls by wheel and keyboard focus.
  if (m_model.rail) scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(m_model.rail ? 4 : 10, 10, m_model.rail ? 4 : 10, 10);
  column->setSpacing(m_model.rail ? 4 : 2);
  const KivoTheme theme = themeFor(this);
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;

  if (!m_model.toggleTooltip.isEmpty() || !m_model.rail) {
    auto* header = new QHBoxLayout;
    if (!m_model.rail) {
      auto* title = new QLabel(m_model.title);
      title->setObjectName(QStringLiteral("navTitle"));
      QFont font = title->font();
      font.setBold(true);
      font.setPixelSize(15);
      title->setFont(font);
      header->addWidget(title, 1);
    }
    if (!m_model.toggleTooltip.isEmpty()) {
      auto* toggle = new DashboardRailTile;
      toggle->setObjectName(QStringLiteral("navToggle"));
      toggle->setAutoRaise(true);
      toggle->setToolTip(m_model.toggleTooltip);
      toggle->setAccessibleName(m_model.toggleTooltip);
      const bool pointsStart = !m_model.rail;
      toggle->setIcon(iconFor(pointsStart != rightToLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 22,
                              theme.scheme.onSurface));
      connect(toggle, &QToolButton::clicked, this, [this] {
        if (m_callbacks.onToggleCollapsed) m_callbacks.onToggleCollapsed();
      });
      if (m_model.rail) {
        header->addWidget(toggle, 0, Qt::AlignHCenter);
      } else {
        header->addWidget(toggle);
      }
    }
    column->addLayout(header);
  }

  for (const DashboardNavRow& row : m_model.rows) {
    if (row.kind != DashboardNavRow::Kind::more) {
      buildRow(row, column);
      continue;
    }
    auto* toggle = new DashboardNavTile;
    toggle->setObjectName(QStringLiteral("navMore"));
    toggle->setFlat(true);
    toggle->setCheckable(true);
    toggle->setChecked(m_sellerMoreExpanded);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setMinimumHeight(40);
    toggle->setAccessibleName(row.label);
    toggle->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;border-radius:12px;background:transparent;}"
                                         "QPushButton:hover,QPushButton:focus{background:%1;}")
                              .arg(cssColor(withAlpha(theme.scheme.primary, 0.08))));
    auto* line = new QHBoxLayout(toggle);
    line->setContentsMargins(10, 6, 10, 6);
    line->setSpacing(10);
    line->addWidget(new KivoIconLabel(row.icon, 22, theme.scheme.onSurface));
    auto* label = new QLabel(row.label);
    label->setObjectName(QStringLiteral("navMoreLabel"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Its own colour: the button's text colour (on the primary) would reach it otherwise.
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(cssColor(theme.scheme.onSurface)));
    line->addWidget(label, 1);
    auto* arrow = new KivoIconLabel(m_sellerMoreExpanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                    22, theme.scheme.onSurface);
    line->addWidget(arrow);
    for (QWidget* part : toggle->findChildren<QWidget*>()) part->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(toggle);
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("seller-more-nav"));
    auto* sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(8, 0, 0, 0);  // the start side under either direction
    sectionColumn->setSpacing(2);
    for (const DashboardNavRow& child : row.children) buildRow(child, sectionColumn);
    section->setVisible(m_sellerMoreExpanded);
    column->addWidget(section);
    QPointer<QWidget> sectionGuard = section;
    QPointer<KivoIconLabel> arrowGuard = arrow;
    connect(toggle, &QPushButton::toggled, this, [this, sectionGuard, arrowGuard](bool open) {
      if (sectionGuard) sectionGuard->setVisible(open);
      if (arrowGuard) arrowGuard->setIconName(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
      // Recorded after this frame, so the section keeps its state when the view is built anew.
      QTimer::singleShot(0, this, [this, open] {
        if (m_sellerMoreExpanded != open) m_sellerMoreExpanded = open;
      });
    });
  }
  column->addStretch(1);
  scroll->setWidget(content);
  layout()->addWidget(scroll);
  if (isVisible()) scroll->show();  // at once, not on the next turn: no frame without entries
  m_list = scroll;
}

}  // namespace kivo
