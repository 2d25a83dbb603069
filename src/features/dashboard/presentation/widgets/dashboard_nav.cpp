/*
 * Builds the dashboard's navigation list, as a narrow icon rail or as full rows, from a model
 * derived from the input. A new input is compared with the model on display and handled by the
 * cheapest step that fits: nothing, replacing the rows whose highlight moved, rewriting texts in
 * place, or a full rebuild, which waits for the next show if the list is hidden. These steps rely
 * on m_rowWidgets having one slot per row, in the order of flatRows(). Clicks go through tap(),
 * which runs the callbacks.
 */
#include "features/dashboard/presentation/widgets/dashboard_nav.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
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

#include <algorithm>

namespace kivo {

namespace {

// Qt buttons react to Space by themselves; this adds Return and Enter. animateClick() shows the
// press and emits the click shortly after, not within the key event. The fallback passes other
// keys to the caller's own base class.
void pressOnEnter(QAbstractButton* button, QKeyEvent* event, const std::function<void(QKeyEvent*)>& fallback) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    button->animateClick();
    return;
  }
  fallback(event);
}

// The rail's icon with its count drawn over the top end corner, in the theme of the moment.
QIcon railIconWithBadge(const QString& name, const KivoColor& color, int count, const KivoColor& badgeBack,
                        const KivoColor& badgeFore, bool rightToLeft) {
  // 99 is written out; 100 and above become "99+", which keeps the badge narrow.
  const QString text = count >= 100 ? QStringLiteral("99+") : QString::number(count);
  // The lambda copies all it needs, because it is kept by the icon and may run long after this
  // call.
  return themedIcon(40, [=](const KivoTheme& theme, int, qreal ratio) {
    // Sized in device pixels: at a ratio of 2 the pixmap is 80 x 56 but is still drawn on as 40 x
    // 28.
    QPixmap base(QSize(40, 28) * ratio);
    base.setDevicePixelRatio(ratio);
    base.fill(Qt::transparent);
    QPainter painter(&base);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 24 px icon at (8, 2) sits in the middle of the 40 x 28 canvas, leaving the corners for the
    // badge.
    painter.drawPixmap(QPointF(8, 2), iconPixmap(name, 24, color.resolve(theme), ratio));
    if (count > 0) {
      QFont font = painter.font();
      font.setPixelSize(9);
      font.setBold(true);
      painter.setFont(font);
      // One digit fills the minimum of 15, equal to the height, so the badge is a circle; a text
      // 20 wide makes it a pill of 26.
      const int w = std::max(15, QFontMetrics(font).horizontalAdvance(text) + 6);
      const QRectF box(rightToLeft ? 0 : 40 - w, 0, w, 15);
      painter.setPen(Qt::NoPen);
      painter.setBrush(badgeBack.resolve(theme));
      painter.drawRoundedRect(box, 7.5, 7.5);
      painter.setPen(badgeFore.resolve(theme));
      painter.drawText(box, Qt::AlignCenter, text);
    }
    return base;
  });
}

// Colours of a row's content: the primary colour when selected, the error colour for alerts and
// Logout, else the text colour.
KivoColor navContentColor(bool selected, bool alert) {
  // Alert is tested before selection, so a selected alert row keeps the error colour.
  if (alert) return KivoColor::error();
  return selected ? KivoColor::primaryText() : KivoColor::onSurface();
}
// Follows the same order as navContentColor(), so that a row's label and icon agree in colour.
KivoRole navLabelRole(bool selected, bool alert) {
  if (alert) return KivoRole::errorText;
  return selected ? KivoRole::primaryText : KivoRole::bodyText;
}

}  // namespace

void DashboardNavTile::keyPressEvent(QKeyEvent* event) {
  pressOnEnter(this, event, [this](QKeyEvent* e) { QPushButton::keyPressEvent(e); });
}

DashboardRailTile::DashboardRailTile(QWidget* parent) : QToolButton(parent), m_tooltipTimer(new QTimer(this)) {
  m_tooltipTimer->setSingleShot(true);
  m_tooltipTimer->setInterval(kTooltipDelayMs);
  connect(m_tooltipTimer, &QTimer::timeout, this, [this] {
    // The pointer is checked again when the time is up, and an empty tooltip shows nothing. The
    // text appears beside the tile, at half its height.
    if (underMouse() && !toolTip().isEmpty()) QToolTip::showText(mapToGlobal(QPoint(width(), height() / 2)), toolTip(), this);
  });
}

bool DashboardRailTile::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      // Marking the event as handled keeps the platform from showing a second tooltip of its own.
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
  // Enter and Leave still reach the base class, which needs them for the hover look.
  return QToolButton::event(event);
}

void DashboardRailTile::keyPressEvent(QKeyEvent* event) {
  pressOnEnter(this, event, [this](QKeyEvent* e) { QToolButton::keyPressEvent(e); });
}

bool DashboardNavRow::operator==(const DashboardNavRow& other) const {
  // The form of std::equal with four iterators also compares the lengths, and it comes back to
  // this operator for each child.
  return kind == other.kind && action == other.action && label == other.label && path == other.path && icon == other.icon &&
         badgeCount == other.badgeCount && badgeBackgroundColor == other.badgeBackgroundColor &&
         badgeForegroundColor == other.badgeForegroundColor && alert == other.alert && selected == other.selected &&
         std::equal(children.begin(), children.end(), other.children.begin(), other.children.end());
}

bool DashboardNavModel::operator==(const DashboardNavModel& other) const {
  return rail == other.rail && title == other.title && toggleTooltip == other.toggleTooltip &&
         std::equal(rows.begin(), rows.end(), other.rows.begin(), other.rows.end());
}

DashboardNav::DashboardNav(bool inDrawer, QWidget* parent) : QWidget(parent), m_inDrawer(inDrawer) {
  setObjectName(inDrawer ? QStringLiteral("dashboardDrawerNav") : QStringLiteral("dashboardSideNav"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A first list is built from the default input, so the widget is not empty before setInput().
  rebuild();
}

void DashboardNav::setInput(DashboardNavInput input) {
  // Derived from the callback whatever the caller put there, so the callbacks must be set before
  // the input for the toggle to be offered.
  input.canToggle = static_cast<bool>(m_callbacks.onToggleCollapsed);
  m_input = std::move(input);
  // The shell hands its input over on every change of the router's view: the same rows stay, and
  // a move of the highlight draws again only the rows it leaves and reaches.
  if (m_list && !m_buildWhenShown) {
    // m_input is already the new one here, because rows remade by reselect() read their style from
    // it.
    const DashboardNavModel model = buildModel(m_input);
    // Tried from cheapest to dearest. reselect() and retitle() store the new model themselves when
    // they succeed; when both refuse, the list is built anew.
    if ((model == m_model && layoutDirection() == m_builtDirection) || reselect(model) || retitle(model)) return;
  }
  if (!isVisible()) {
    // The drawer's list, closed at every switch of a wide window, costs nothing until it opens.
    m_model = buildModel(m_input);
    // The model is kept up to date even so, and showEvent() builds the widgets from the latest
    // input.
    m_buildWhenShown = true;
    return;
  }
  rebuild();
}

void DashboardNav::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_buildWhenShown) rebuild();
}

void DashboardNav::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The look follows theme switches by itself; only the direction changes what is built (a language
  // switch usually hands a new input first, built in the new direction already).
  if (event->type() == QEvent::LayoutDirectionChange) {
    // Put off to the next turn of the event loop, by which time a new input may have rebuilt the
    // list in the new direction. Tying it to this widget drops the call if the widget is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
      if (layoutDirection() == m_builtDirection) return;
      if (isVisible()) {
        // Retitling with the model already shown changes no text but redoes what depends on
        // direction: alignment, rail badges and the toggle's arrow.
        if (!m_list || m_buildWhenShown || !retitle(m_model)) rebuild();
      } else {
        m_buildWhenShown = true;
      }
    });
  }
}

void DashboardNav::tap(const DashboardNavRow& row) {
  // The drawer closes before the action runs, so a new screen does not open underneath it.
  if (m_inDrawer && m_callbacks.closeDrawer) m_callbacks.closeDrawer();
  switch (row.action) {
    case DashboardNavRow::Action::logout:
      if (m_callbacks.onLogout) m_callbacks.onLogout();
      return;
    case DashboardNavRow::Action::company:
      if (m_callbacks.openCompany) {
        // Without a callback the nearest navigator opens the screen; if there is none either, the
        // tap does nothing.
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
  QWidget* made = makeRow(row);
  // Appended in building order, which has to match flatRows(), since reselect() and retitle() find
  // widgets by index.
  m_rowWidgets.append(made);
  // Rail tiles have a fixed width and are centred; divider lines are left to stretch across.
  if (m_model.rail && row.kind != DashboardNavRow::Kind::divider) {
    into->addWidget(made, 0, Qt::AlignHCenter);
    return made;
  }
  into->addWidget(made);
  // These thin lines get no slot in m_rowWidgets because no model row stands for them. Rail
  // entries have already returned above.
  if (row.kind == DashboardNavRow::Kind::entry && m_input.style != DashboardNavStyle::customerLike) {
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("navEntryDivider"));
    divider->setFixedHeight(1);
    setRole(divider, KivoRole::divider, KivoColor::divider().at(0.6));
    into->addWidget(divider);
  }
  return made;
}

// Returns a widget without a parent; the caller's layout adopts it. It reads m_model.rail and
// m_input.style, so both must be current before the call.
QWidget* DashboardNav::makeRow(const DashboardNavRow& row) {
  const bool customerLike = m_input.style == DashboardNavStyle::customerLike;
  const bool rtl = layoutDirection() == Qt::RightToLeft;

  if (row.kind == DashboardNavRow::Kind::divider) {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("navDivider"));
    line->setFixedHeight(1);
    setRole(line, KivoRole::divider);
    return line;
  }

  const bool logout = row.action == DashboardNavRow::Action::logout;
  // Logout takes the error colour for its icon and label even when the row is not marked as an
  // alert.
  const bool alert = row.alert || logout;
  const KivoColor content = navContentColor(row.selected, alert);
  const auto badgeColor = [](const std::optional<QColor>& given, const KivoColor& fallback) {
    return given ? KivoColor::fixed(*given) : fallback;
  };

  if (m_model.rail) {
    auto* tile = new DashboardRailTile;
    tile->setObjectName(QStringLiteral("navEntry"));
    tile->setProperty("navPath", row.path);
    tile->setProperty("navSelected", row.selected);
    tile->setAccessibleName(row.label);
    // The rail shows no text, so the label survives only as tooltip and accessible name.
    tile->setToolTip(row.label);
    tile->setAutoRaise(true);
    tile->setFocusPolicy(Qt::StrongFocus);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setIconSize(QSize(40, 28));
    tile->setFixedSize(56, 40);
    tile->setIcon(railIconFor(row));
    // Selected: a tinted tile with a thin border of the primary (or, for an alert, the error) colour.
    const KivoColor tint = row.alert ? KivoColor::error() : KivoColor::primary();
    setLook(tile, row.selected ? KivoLook{.role = KivoRole::iconButton, .tint = tint, .side = tint, .shape = {.radius = 12}}
                               : KivoLook{.role = KivoRole::iconButton, .shape = {.radius = 12}});
    setSelected(tile, row.selected);
    // The click handler keeps its own copy: the row passed in belongs to a model that may be
    // replaced while the tile lives on.
    const DashboardNavRow copy = row;
    connect(tile, &QToolButton::clicked, this, [this, copy] { tap(copy); });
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
  // The customer-like list highlights the selected row with a tint; the classic one only colours it.
  setRole(tile, KivoRole::navItem, std::nullopt, KivoShape{.radius = 12, .padding = QMargins()});
  // In the classic style the selected state is withheld from the tile, and selection shows only in
  // the content's colour and the bold label.
  setSelected(tile, row.selected && customerLike);
  setAlert(tile, row.alert);
  auto* line = new QHBoxLayout(tile);
  line->setContentsMargins(10, 6, 10, 6);
  line->setSpacing(10);
  auto* icon = new KivoIconLabel(row.icon, 22, content);
  // Icon, label and badge let the mouse through, so a click anywhere on the row reaches the
  // button.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->addWidget(icon);
  auto* label = new QLabel(row.label);
  label->setObjectName(QStringLiteral("navEntryLabel"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font;
  font.setWeight(row.selected ? (customerLike ? QFont::DemiBold : QFont::Bold) : QFont::Normal);
  label->setFont(font);
  setRole(label, navLabelRole(row.selected, alert));
  // At the start of the reading direction, also for a Latin label ("POS") under Arabic.
  label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
  line->addWidget(label, 1);
  // A count of zero or less gets no pill. Unlike on the rail the number is not shortened, so 150
  // reads "150".
  if (row.badgeCount > 0) {
    auto* pill = new QLabel(QString::number(row.badgeCount));
    pill->setObjectName(QStringLiteral("navBadge"));
    pill->setAlignment(Qt::AlignCenter);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The classic list's count is on the error colour, the customer-like list's on a light primary.
    const KivoColor back = badgeColor(row.badgeBackgroundColor, customerLike ? KivoColor::primary().at(0.16) : KivoColor::error());
    const KivoColor fore = badgeColor(row.badgeForegroundColor, customerLike ? KivoColor::primaryText() : KivoColor::onError());
    setLook(pill, KivoLook{.role = KivoRole::badge, .tint = back, .ink = fore,
                           .shape = {.radius = 9, .padding = QMargins(7, 1, 7, 1), .weight = 700}});
    line->addWidget(pill);
  }
  const DashboardNavRow copy = row;
  connect(tile, &QPushButton::clicked, this, [this, copy] { tap(copy); });
  return tile;
}

namespace {

// The rows in drawing order, the "More" section's after its own row.
QList<const DashboardNavRow*> flatRows(const DashboardNavModel& model) {
  // The pointers refer into the model and are good only while it is unchanged. Rows A, More (B, C)
  // and D come out as A, More, B, C, D.
  QList<const DashboardNavRow*> rows;
  for (const DashboardNavRow& row : model.rows) {
    rows.append(&row);
    for (const DashboardNavRow& child : row.children) rows.append(&child);
  }
  return rows;
}

}  // namespace

// Shared by makeRow() and retitle(), because the badge's corner follows the reading direction and
// must be redrawn when that changes.
QIcon DashboardNav::railIconFor(const DashboardNavRow& row) const {
  const bool alert = row.alert || row.action == DashboardNavRow::Action::logout;
  const auto badgeColor = [](const std::optional<QColor>& given, const KivoColor& fallback) {
    return given ? KivoColor::fixed(*given) : fallback;
  };
  return railIconWithBadge(row.icon, navContentColor(row.selected, alert), row.badgeCount,
                           badgeColor(row.badgeBackgroundColor, KivoColor::error()),
                           badgeColor(row.badgeForegroundColor, KivoColor::onError()),
                           layoutDirection() == Qt::RightToLeft);
}

// Rewrites the labels, title and toggle in place when nothing else differs, so the scroll position
// and the open section survive. On false the caller rebuilds, which also makes good a pass that
// was left halfway.
bool DashboardNav::retitle(const DashboardNavModel& model) {
  if (!m_list) return false;
  const QList<const DashboardNavRow*> before = flatRows(m_model);
  const QList<const DashboardNavRow*> after = flatRows(model);
  // The toggle button exists only for a non-empty tooltip, so text appearing or vanishing needs a
  // rebuild, while a change of wording does not.
  if (before.size() != after.size() || before.size() != m_rowWidgets.size() || model.rail != m_model.rail ||
      model.toggleTooltip.isEmpty() != m_model.toggleTooltip.isEmpty() || model.title.isEmpty() != m_model.title.isEmpty()) {
    return false;
  }
  for (qsizetype at = 0; at < after.size(); ++at) {
    // A copy given the old label and children equals the old row only if nothing else changed.
    // Children are left out because they are compared at their own places in the flat list.
    DashboardNavRow relabelled = *after[at];
    relabelled.label = before[at]->label;
    relabelled.children = before[at]->children;
    if (!(relabelled == *before[at])) return false;
  }
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
  for (qsizetype at = 0; at < after.size(); ++at) {
    const DashboardNavRow& row = *after[at];
    if (row.kind == DashboardNavRow::Kind::divider) continue;
    if (row.kind == DashboardNavRow::Kind::more) {
      // The "More" row has an empty slot in m_rowWidgets, so its button is found by object name.
      if (auto* more = m_list->findChild<QAbstractButton*>(QStringLiteral("navMore"))) {
        more->setAccessibleName(row.label);
        if (auto* label = more->findChild<QLabel*>(QStringLiteral("navMoreLabel"))) label->setText(row.label);
      }
      continue;
    }
    QWidget* tile = m_rowWidgets[at];
    if (!tile) return false;
    tile->setAccessibleName(row.label);
    if (auto* rail = qobject_cast<DashboardRailTile*>(tile)) {
      rail->setToolTip(row.label);
      rail->setIcon(railIconFor(row));
    } else if (auto* label = tile->findChild<QLabel*>(QStringLiteral("navEntryLabel"))) {
      label->setText(row.label);
      label->setAlignment(start);
    }
  }
  if (auto* title = m_list->findChild<QLabel*>(QStringLiteral("navTitle"))) title->setText(model.title);
  if (auto* toggle = m_list->findChild<QToolButton*>(QStringLiteral("navToggle"))) {
    toggle->setToolTip(model.toggleTooltip);
    toggle->setAccessibleName(model.toggleTooltip);
    // The arrow points to the start side when the list is full and to the end side on the rail.
    // Left to right, a full list gets chevron_left and the rail chevron_right; right to left swaps
    // them.
    const bool pointsStart = !model.rail;
    toggle->setIcon(iconFor(pointsStart != rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 22,
                            KivoColor::onSurface()));
  }
  // Assigned only now, because the pointers in the earlier row list refer into m_model.
  m_model = model;
  m_builtDirection = layoutDirection();
  return true;
}

// Remakes just the rows whose selected state changed. The first loop only checks and collects, so
// a refusal leaves every widget as it was.
bool DashboardNav::reselect(const DashboardNavModel& model) {
  const QList<const DashboardNavRow*> before = flatRows(m_model);
  const QList<const DashboardNavRow*> after = flatRows(model);
  if (before.size() != after.size() || before.size() != m_rowWidgets.size() || model.rail != m_model.rail ||
      model.title != m_model.title || model.toggleTooltip != m_model.toggleTooltip) {
    return false;
  }
  QList<qsizetype> changed;
  for (qsizetype at = 0; at < after.size(); ++at) {
    // The same comparison as in retitle(), with the highlight as the one difference allowed.
    DashboardNavRow unselected = *after[at];
    unselected.selected = before[at]->selected;
    unselected.children = before[at]->children;
    if (!(unselected == *before[at])) return false;  // more than the highlight moved
    if (after[at]->selected == before[at]->selected) continue;
    const QWidget* old = m_rowWidgets[at];
    // A change on the "More" row ends here, since its slot is null, and so leads to a rebuild.
    if (!old || !old->parentWidget() || !old->parentWidget()->layout()) return false;
    changed.append(at);
  }
  for (const qsizetype at : changed) {
    QWidget* old = m_rowWidgets[at];
    QWidget* place = old->parentWidget();
    QWidget* fresh = makeRow(*after[at]);
    // replaceWidget() hands back the old layout item, which the caller must delete; the old widget
    // itself is not deleted by that.
    delete place->layout()->replaceWidget(old, fresh);
    m_rowWidgets[at] = fresh;
    // Shown at once, as a layout would otherwise show it only on a later turn. In a collapsed
    // section the row stays hidden with its parent.
    if (place->isVisible()) fresh->show();
    // Out of the tree at once (its own tap may be running), deleted once the tap is over.
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  // m_builtDirection is left alone: the untouched rows still have the direction they were built
  // in, and a pending direction change must still be noticed.
  m_model = model;
  return true;
}

void DashboardNav::rebuild() {
  m_buildWhenShown = false;
  // The model comes first because the row builders read m_model.rail, and the old slots are
  // cleared before new ones are appended.
  m_model = buildModel(m_input);
  m_builtDirection = layoutDirection();
  m_rowWidgets.clear();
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
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;

  // Only a rail without a toggle goes without a header; a full list has one for its title.
  if (!m_model.toggleTooltip.isEmpty() || !m_model.rail) {
    auto* header = new QHBoxLayout;
    if (!m_model.rail) {
      auto* title = new QLabel(m_model.title);
      title->setObjectName(QStringLiteral("navTitle"));
      QFont font;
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
                              KivoColor::onSurface()));
      connect(toggle, &QToolButton::clicked, this, [this] {
        // Looked up at the time of the click, so a callback replaced later is the one that runs.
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
    // The open state is held by the navigation and not by the button, so it outlasts a rebuild.
    toggle->setChecked(m_sellerMoreExpanded);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setMinimumHeight(40);
    toggle->setAccessibleName(row.label);
    setRole(toggle, KivoRole::navItem, std::nullopt, KivoShape{.radius = 12, .padding = QMargins()});
    auto* line = new QHBoxLayout(toggle);
    line->setContentsMargins(10, 6, 10, 6);
    line->setSpacing(10);
    line->addWidget(new KivoIconLabel(row.icon, 22, KivoColor::onSurface()));
    auto* label = new QLabel(row.label);
    label->setObjectName(QStringLiteral("navMoreLabel"));
    QFont font;
    font.setBold(true);
    label->setFont(font);
    setRole(label, KivoRole::bodyText);
    line->addWidget(label, 1);
    auto* arrow = new KivoIconLabel(m_sellerMoreExpanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                    22, KivoColor::onSurface());
    line->addWidget(arrow);
    // Must follow the adding of icon, label and arrow, since it covers only the children present
    // at this moment.
    for (QWidget* part : toggle->findChildren<QWidget*>()) part->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(toggle);
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("seller-more-nav"));
    auto* sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(8, 0, 0, 0);  // the start side under either direction
    sectionColumn->setSpacing(2);
    // Without this slot each later row would be one place off against flatRows(), and a moved
    // highlight would replace the wrong widget.
    m_rowWidgets.append(nullptr);  // the "More" row is its toggle, drawn above
    for (const DashboardNavRow& child : row.children) buildRow(child, sectionColumn);
    // The child rows are built even when the section is closed, so reselect() and retitle() can
    // still update them.
    section->setVisible(m_sellerMoreExpanded);
    column->addWidget(section);
    // The handler may outlive the section or the arrow while the list is being torn down; the
    // guards then turn null and are skipped.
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
  // Takes up the spare height, so a short list stays at the top.
  column->addStretch(1);
  scroll->setWidget(content);
  layout()->addWidget(scroll);
  if (isVisible()) scroll->show();  // at once, not on the next turn: no frame without entries
  m_list = scroll;
}

}  // namespace kivo
