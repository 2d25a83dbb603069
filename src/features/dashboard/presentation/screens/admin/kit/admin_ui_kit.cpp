/*
 * Builds and paints the small widgets administration screens share: count chips, tab buttons and
 * the switchers made of them, item cards, badges, text cells, action bars and the search field.
 * The switchers report a press on an unselected tab through the caller's callback and don't move
 * the selection themselves: the table/cards toggle waits for setValue, while the people tabs and
 * the section switcher settle theirs at construction. Painted widgets resolve their colours from
 * the theme at each paint. Several widgets are made before they enter a page, so they pick texts,
 * alignment or shadow again when the locale, direction, parent or palette changes. Widgets with
 * size hints of their own must call updateGeometry when a measured part changes, or their layouts
 * keep the old size.
 */
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_shadow_effect.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kivo::admin {

namespace {

// Icon colour of the section switcher's selected tab, the same in the light and the dark theme.
const QColor kSwitcherGold(0xD4, 0xA1, 0x3A);

// The literals are read as UTF-8, which the Arabic ones need; pickText then chooses by the
// widget's language.
QString kitText(const QWidget* widget, const char* english, const char* arabic) {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The look of a kit tab: selected in the primary colour on a faint primary fill with a 22 %
// primary border, otherwise flat with a dimmed label.
void styleKitTab(AdminTabButton* tab, bool selected, double fill, int radius) {
  if (selected) {
    // The tint's opacity is multiplied by the role's own 14 %, so the wanted fill is divided by it
    // first: a fill of 0.12 gives 0.857, and 0.857 x 0.14 is 0.12 again.
    setLook(tab, {.role = KivoRole::tonalButton,
                  .tint = KivoColor::primary().at(fill / 0.14),  // the role fills with its tint at 14 %
                  .side = KivoColor::primary().at(0.22),
                  .shape = {.radius = radius, .padding = QMargins(10, 6, 10, 6)}});
  } else {
    setLook(tab, {.role = KivoRole::textButton, .shape = {.radius = radius, .padding = QMargins(10, 6, 10, 6)}});
  }
  // Icon and label share one ink. It is set on the two child widgets because they, not the
  // button's own text, show the tab's content.
  const KivoColor ink = selected ? KivoColor::primaryText() : KivoColor::onSurface().at(0.72);
  tab->iconLabel()->setIconColor(ink);
  setLook(tab->textLabel(), {.role = KivoRole::tintedText, .tint = ink, .shape = {.weight = 900}});
  // Keeps the selection on the widget itself, under the same property name the section switcher's
  // tabs use.
  tab->setProperty("adminSelected", selected);
}

// A rounded panel of its own drawing (the kit's cards and chips): the surface at `opacity`.
QColor kitSurface(const KivoTheme& theme, double opacity) { return withAlpha(theme.cardColor, opacity); }
// The dark theme draws its divider colour faintly, the light one the brand border more strongly;
// cards take their outline from here.
QColor kitBorder(const KivoTheme& theme) {
  return theme.scheme.dark ? withAlpha(theme.dividerColor, 0.28) : withAlpha(theme.brand.border, 0.7);
}

}  // namespace

// ---- Table or cards ----------------------------------------------------------------------------

QString collectionViewModeName(AdminCollectionViewMode mode) {
  // Inverse of collectionViewModeFromName, so the two must change together. The names also end the
  // object names of the toggle's halves, such as "adminViewToggle_table".
  return mode == AdminCollectionViewMode::table ? QStringLiteral("table") : QStringLiteral("cards");
}

// Matches exactly, case included: "Table" or an empty name gives none, which leaves the choice of
// a default to the caller.
std::optional<AdminCollectionViewMode> collectionViewModeFromName(const QString& name) {
  if (name == QLatin1String("table")) return AdminCollectionViewMode::table;
  if (name == QLatin1String("cards")) return AdminCollectionViewMode::cards;
  return std::nullopt;
}

// ---- Count chip -----------------------------------------------------------------------------------

AdminCountChip::AdminCountChip(QString icon, QString label, KivoColor color, QString count, QWidget* parent)
    : QPushButton(parent),
      m_icon(std::move(icon)),
      m_label(std::move(label)),
      m_color(std::move(color)),
      m_count(std::move(count)),
      m_animation(new QVariantAnimation(this)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The same 46 that sizeHint and minimumSizeHint answer; keep the three equal.
  setFixedHeight(46);
  setAccessibleName(m_label);
  m_animation->setDuration(200);
  m_animation->setEasingCurve(QEasingCurve::OutCubic);
  // The animation's value is the highlight, from 0 (plain) to 1 (current). Colours, border width,
  // glow and pill opacity are blended from it at paint, so a repaint per step is the whole
  // animation.
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_highlight = value.toDouble();
    update();
  });
}

// Moves the chip to or from the current look. A visible chip glides there in 200 ms; one that is
// not on screen takes the end state at once, so it is already right when first shown.
void AdminCountChip::setCurrent(bool current) {
  m_current = current;
  const double target = current ? 1.0 : 0.0;
  setSelected(this, current);
  // Stopped before the highlight is set or the range changes, or a running animation would go on
  // writing its own values over the new ones.
  m_animation->stop();
  if (!isVisible()) {
    m_highlight = target;
    update();
    return;
  }
  // Starts from the highlight as it stands, not from 0 or 1: a chip switched back at 0.4 returns
  // from 0.4 without a jump.
  m_animation->setStartValue(m_highlight);
  m_animation->setEndValue(target);
  m_animation->start();
}

// The pill is measured from the text in parts() at each paint, so a repaint shows the new count;
// within the same chip width a wider pill may leave the label less room.
void AdminCountChip::setCount(const QString& count) {
  if (m_count == count) return;
  m_count = count;
  update();
}

void AdminCountChip::setLabel(const QString& label) {
  if (m_label == label) return;
  m_label = label;
  setAccessibleName(label);
  // The label's width is part of sizeHint, so the layout has to ask for it again.
  updateGeometry();
  update();
}

QSize AdminCountChip::minimumSizeHint() const { return QSize(72, 46); }

QSize AdminCountChip::sizeHint() const {
  // Measured in the painted fonts (the current chip's heaviest weight), so a label is never cut.
  QFont labelFont = font();
  labelFont.setPixelSize(14);
  labelFont.setWeight(QFont::ExtraBold);
  QFont countFont = font();
  countFont.setPixelSize(12);
  countFont.setWeight(QFont::Bold);
  // Rounded up with 4 pixels to spare, as a fractional text width cut down to whole pixels would
  // elide the last letter. The sum then adds the 18 pixel icon and 40 for gaps and edges: a label
  // 60 wide with a 28 pill asks for 64 + 28 + 18 + 40 = 150.
  const int label = int(std::ceil(QFontMetricsF(labelFont).horizontalAdvance(m_label))) + 4;
  const int pill = m_count.isEmpty() ? 0 : std::max(28, QFontMetrics(countFont).horizontalAdvance(m_count) + 14);
  return QSize(label + pill + 18 + 40, 46);
}

// Places icon, label and pill for the chip's present size, highlight and direction. Nothing is
// cached: paintEvent and countRect both compute it afresh, so they agree on where the pill is.
AdminCountChip::Parts AdminCountChip::parts() const {
  Parts parts;
  parts.labelFont = font();
  parts.labelFont.setPixelSize(14);
  // A font weight can't be blended like a colour, so it switches once, halfway through the
  // animation.
  parts.labelFont.setWeight(m_highlight > 0.5 ? QFont::ExtraBold : QFont::DemiBold);
  parts.countFont = font();
  parts.countFont.setPixelSize(12);
  parts.countFont.setWeight(QFont::Bold);
  const QFontMetrics countMetrics(parts.countFont);
  const int iconSize = 18;
  // Without a count the chip draws no pill.
  const bool pilled = !m_count.isEmpty();
  // At least 28 wide, so a one-digit count still gets a pill rather than a circle; sizeHint
  // repeats this formula and has to follow any change.
  const int pillWidth = pilled ? std::max(28, countMetrics.horizontalAdvance(m_count) + 14) : 0;
  // The label gets its natural width up to what icon, pill and gaps leave, but at least 20. In a
  // chip 120 wide with a 28 pill the limit is 120 - 18 - 28 - 40 = 34, and paintEvent elides the
  // text to it.
  const int labelWidth = std::min(int(std::ceil(QFontMetricsF(parts.labelFont).horizontalAdvance(m_label))) + 4,
                                  std::max(20, width() - iconSize - pillWidth - 40));
  const int total = iconSize + 8 + labelWidth + (pilled ? 8 + pillWidth : 0);
  // Centres the group and keeps it 8 from the starting edge when it is too wide. A chip 200 wide
  // with a 64 label and a 28 pill has a total of 126, so x starts at 37.
  int x = std::max(8, (width() - total) / 2);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Gives the left edge for the next part and moves x past it. x counts from the reading start, so
  // right to left mirrors it: the 18 pixel icon at x = 37 in a 200 wide chip lands at 200 - 37 -
  // 18 = 145.
  const auto place = [&](int w) {
    const int at = rtl ? width() - x - w : x;
    x += w;
    return at;
  };
  const int mid = height() / 2;
  parts.icon = QRect(place(iconSize), mid - iconSize / 2, iconSize, iconSize);
  x += 8;
  parts.label = QRect(place(labelWidth), 0, labelWidth, height());
  if (pilled) {
    x += 8;
    // Without a count the pill stays a default, empty rectangle; paintEvent tests for that and
    // stops before drawing it.
    parts.pill = QRectF(place(pillWidth), mid - 11, pillWidth, 22);
  }
  return parts;
}

// Empty when the chip has no count.
QRectF AdminCountChip::countRect() const { return parts().pill; }

void AdminCountChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const QColor color = m_color.resolve(theme);
  QColor tinted = color;
  tinted.setAlphaF(0.14);
  const QColor fill = lerpColor(KivoColor::softSurface().resolve(theme), tinted, m_highlight);
  const QColor border = lerpColor(KivoColor::border().resolve(theme), color, m_highlight);
  // The border grows from 1 to 1.8 pixels with the highlight. The box is inset by that width so
  // the stroke isn't cut at the widget's edge, and by one more pixel above and below, which leaves
  // room for the glow drawn 2 lower.
  const double borderWidth = 1.0 + 0.8 * m_highlight;
  const QRectF box = QRectF(rect()).adjusted(borderWidth, borderWidth + 1, -borderWidth, -borderWidth - 1);
  QColor glow = color;
  glow.setAlphaF(0.18 * m_highlight);
  if (m_highlight > 0.01) {
    painter.setPen(Qt::NoPen);
    // Drawn before the chip's own fill, which covers all but the lower edge where the fill is
    // opaque; through a translucent fill it shows, so chipFill counts it in.
    painter.setBrush(glow);
    painter.drawRoundedRect(box.translated(0, 2), 14, 14);
  }
  painter.setPen(QPen(border, borderWidth));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 14, 14);
  if (hasFocus()) {
    painter.setPen(QPen(KivoColor::primary().resolve(theme), 1.2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 11, 11);
  }

  // The texts read on what they are drawn on: the chip's fill over the panel, and the count's
  // pill over that (a count in its colour at 16 % was dark on the dark panel).
  const QColor chipFill = composite(fill, composite(glow, theme.brand.card));
  // The text moves at most 60 % of the way to the chip's colour, then textOn fits it to the fill
  // actually seen beneath it.
  const QColor text = theme.textOn(lerpColor(KivoColor::strongText().resolve(theme), color, m_highlight * 0.6), chipFill);
  const Parts at = parts();
  painter.drawPixmap(at.icon.topLeft(), iconPixmap(m_icon, at.icon.width(), color, devicePixelRatioF()));
  painter.setFont(at.labelFont);
  painter.setPen(text);
  painter.drawText(at.label, Qt::AlignVCenter | Qt::AlignHCenter,
                   QFontMetrics(at.labelFont).elidedText(m_label, Qt::ElideRight, at.label.width()));
  if (at.pill.isEmpty()) return;
  // The current chip's count is white on its colour, deepened where white would not read on it.
  const QColor deep = lerpColor(color, legibleOn(color, QColor(Qt::white)), m_highlight);
  QColor pillFill = deep;
  // From a 16 % tint when plain to fully opaque when current.
  pillFill.setAlphaF(0.16 + 0.84 * m_highlight);
  const QColor pillShown = composite(pillFill, chipFill);
  painter.setPen(Qt::NoPen);
  painter.setBrush(pillFill);
  painter.drawRoundedRect(at.pill, 11, 11);
  painter.setFont(at.countFont);
  // Switches at the same halfway point as the label's weight, when the pill has become solid
  // enough to count as a coloured ground.
  painter.setPen(m_highlight > 0.5 ? legibleOn(QColor(Qt::white), pillShown) : theme.textOn(color, pillShown));
  painter.drawText(at.pill, Qt::AlignCenter, m_count);
}

// ---- Tab button ---------------------------------------------------------------------------------

AdminTabButton::AdminTabButton(const QString& icon, int iconSize, const QString& label, double labelPixelSize, QWidget* parent)
    : QPushButton(parent), m_icon(new KivoIconLabel(icon, iconSize, KivoColor::onSurface(), this)), m_label(new ClampedTextLabel(label, 1, this)) {
  setCursor(Qt::PointingHandCursor);
  // Buttons in a dialog are auto-default in Qt, so without this Enter could press a tab instead of
  // the dialog's own button.
  setAutoDefault(false);
  setAccessibleName(label);
  QFont font = m_label->font();
  // Font pixel sizes are whole numbers; the half rounds to the nearest, so 12.5 becomes 13.
  font.setPixelSize(int(labelPixelSize + 0.5));
  m_label->setFont(font);
  // Label and icon are child widgets lying over the button: they let the mouse through so that
  // presses and hovering reach the button beneath.
  m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(6);
  // Equal stretches on both sides keep icon and label centred together when the tab is wider than
  // its content.
  row->addStretch(1);
  row->addWidget(m_icon, 0, Qt::AlignVCenter);
  row->addWidget(m_label, 0, Qt::AlignVCenter);
  row->addStretch(1);
  m_icon->setVisible(!icon.isEmpty());
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString AdminTabButton::labelText() const { return m_label->text(); }

// The text lives in the child label, so the accessible name and the layout have to be told of a
// change here.
void AdminTabButton::setLabelText(const QString& label) {
  m_label->setText(label);
  setAccessibleName(label);
  updateGeometry();
}

// Taken from the inner layout, because QPushButton's own hint measures the button's text, which
// stays empty here.
QSize AdminTabButton::sizeHint() const {
  const QSize content = layout()->sizeHint();
  return QSize(content.width(), std::max(36, content.height()));
}

// A tab that may not shrink answers its full hint, which is what makes a narrow row scroll instead
// of cutting labels. A shrinkable one goes down to its icon plus 24 (an 18 pixel icon gives 42),
// or to 40 while no icon is visible.
QSize AdminTabButton::minimumSizeHint() const {
  if (!m_shrinkable) return sizeHint();
  return QSize(m_icon->isVisible() ? m_icon->width() + 24 : 40, sizeHint().height());
}

void AdminTabButton::setShrinkable(bool shrinkable) {
  m_shrinkable = shrinkable;
  updateGeometry();
}

// Both halves are styled for `value` from the start; onChanged may be empty, in which case presses
// do nothing.
AdminCollectionViewToggle::AdminCollectionViewToggle(AdminCollectionViewMode value,
                                                     std::function<void(AdminCollectionViewMode)> onChanged, QWidget* parent)
    : QWidget(parent), m_value(value) {
  setObjectName(QStringLiteral("adminCollectionViewToggle"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(4, 4, 4, 4), .borderRadius = 16}, this);
  // 220 for the two halves plus the card's padding of 4 on each side; setFillsWidth restores the
  // same sum.
  card->setFixedWidth(220 + 8);
  outer->addWidget(card, 0, Qt::AlignLeft);
  m_card = card;
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Held by a shared pointer so that both click handlers refer to one callback, which lives as
  // long as either connection.
  const auto shared = std::make_shared<std::function<void(AdminCollectionViewMode)>>(std::move(onChanged));
  const auto item = [&](AdminCollectionViewMode mode, const char* icon, const QString& label) {
    auto* half = new AdminTabButton(QString::fromLatin1(icon), 18, label, 13, card->content());
    half->setObjectName(QStringLiteral("adminViewToggle_") + collectionViewModeName(mode));
    styleKitTab(half, mode == value, 0.12, 12);
    // A press leaves m_value and the look alone: the owner answers by calling setValue. Until it
    // does, pressing the same half again reports again.
    QObject::connect(half, &QPushButton::clicked, this, [this, shared, mode] {
      if (mode != m_value && *shared) (*shared)(mode);
    });
    row->addWidget(half, 1);
    return half;
  };
  // Made without a label; retranslate below fills both in, so the texts stand in one place for
  // construction and for a change of language.
  m_table = item(AdminCollectionViewMode::table, "table_rows", QString());
  m_cards = item(AdminCollectionViewMode::cards, "dashboard", QString());
  retranslate();
}

void AdminCollectionViewToggle::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) retranslate();
}

void AdminCollectionViewToggle::retranslate() {
  m_table->setLabelText(kitText(this, "Table", "جدول"));
  m_cards->setLabelText(kitText(this, "Cards", "كروت"));
}

AdminTabButton* AdminCollectionViewToggle::half(AdminCollectionViewMode mode) const {
  return mode == AdminCollectionViewMode::table ? m_table : m_cards;
}

// Restyles both halves without calling onChanged, so an owner can call it from inside that
// callback without a loop.
void AdminCollectionViewToggle::setValue(AdminCollectionViewMode value) {
  if (value == m_value) return;
  m_value = value;
  styleKitTab(m_table, value == AdminCollectionViewMode::table, 0.12, 12);
  styleKitTab(m_cards, value == AdminCollectionViewMode::cards, 0.12, 12);
}

void AdminCollectionViewToggle::setFillsWidth(bool fills) {
  if (fills) {
    // setFixedWidth sets both the minimum and the maximum, so both have to be released before the
    // card can stretch.
    m_card->setMinimumWidth(0);
    m_card->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    m_card->setFixedWidth(220 + 8);
  }
  // An aligned item keeps its hinted width in a layout; clearing the alignment is what lets the
  // card take the full row.
  layout()->setAlignment(m_card, fills ? Qt::Alignment() : Qt::AlignLeft);
}

// ---- Cards, badges, cells ----------------------------------------------------------------------

AdminItemCard::AdminItemCard(QWidget* child, std::optional<KivoColor> accent, QWidget* parent)
    : QWidget(parent), m_child(child), m_accent(std::move(accent)) {
  setObjectName(QStringLiteral("adminItemCard"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  // An accented card has 4 pixels more above its content to make room for the 5 pixel strip
  // painted along its top.
  column->setContentsMargins(14, m_accent ? 18 : 14, 14, 14);
  if (child) {
    child->setParent(this);
    column->addWidget(child);
  }
  auto* shadow = new KivoShadowEffect(this);
  shadow->setOffset(QPointF(0, 4));
  shadow->setBlurRadius(12);
  shadow->setCornerRadius(18);
  setGraphicsEffect(shadow);
  // Comes before refreshShadow, which looks the effect up again and does nothing when there is
  // none.
  dropShadowWhenNested(this, parent);
  refreshShadow();
}

void AdminItemCard::refreshShadow() {
  if (auto* shadow = qobject_cast<KivoShadowEffect*>(graphicsEffect())) {
    // A soft shadow only in the light theme.
    shadow->setColor(themeFor(this).scheme.dark ? QColor(0, 0, 0, 0) : withAlpha(Qt::black, 0.06));
  }
}

// A card is often built before it has a place, so nesting is judged again when it gets a parent.
// The shadow's colour depends on the theme and is set again on a palette change as well.
void AdminItemCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ParentChange) dropShadowWhenNested(this, parentWidget());
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange) refreshShadow();
}

void AdminItemCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  QPainterPath shape;
  // Inset by half a pixel so that the 1 pixel border, centred on this path, falls on whole pixels
  // inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
  painter.fillPath(shape, kitSurface(theme, theme.scheme.dark ? 0.22 : 0.6));
  if (m_accent) {
    // The clip rounds the strip's corners with the card. It is lifted again before the border,
    // whose outer half lies outside the shape and would be cut.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, width(), 5), m_accent->resolve(theme));
    painter.restore();
  }
  painter.setPen(QPen(kitBorder(theme), 1));
  painter.drawPath(shape);
}

// The badge has no parent yet; the cell it is put in takes it over. Its minimum is its wanted
// width, so a tight column can't squeeze the text; that width is itself capped at kMaximumWidth.
AdminBadge* adminCellBadge(const QString& text, AdminBadgeLook look, const QString& name) {
  auto* badge = new AdminBadge(text, std::move(look));
  if (!name.isEmpty()) badge->setObjectName(name);
  badge->setMinimumWidth(badge->sizeHint().width());
  return badge;
}

AdminBadgeLook adminIdBadgeLook() {
  return {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primaryText(), .outlined = true};
}

namespace {

// A button whose label is a text of the page's, in the button's language.
class AdminTextButton final : public QPushButton {
public:
  // Made with the parent's locale, and set again when the button's own changes.
  AdminTextButton(const AdminText& label, QWidget* parent) : QPushButton(parent), m_label(label) {
    setText(m_label.in(parent ? parent : this));
  }

protected:
  void changeEvent(QEvent* event) override {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) setText(m_label.in(this));
  }

private:
  // Holds pointers, not copies: both texts must outlive the button, as string literals do.
  AdminText m_label;
};

// One look for both kinds of row button. A dangerous action gets the error colour for text, icon
// and a half-strength border; the others take the role's own colours.
void lookLikeARowButton(QPushButton* button, const QString& name, const QString& icon, bool danger) {
  button->setObjectName(name);
  button->setAutoDefault(false);
  const KivoShape shape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12};
  if (danger) {
    setLook(button, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(),
                             .side = KivoColor::error().at(0.5), .shape = shape});
  } else {
    setRole(button, KivoRole::outlinedButton, std::nullopt, shape);
  }
  button->setIcon(iconFor(icon, 16, danger ? KivoColor::error() : KivoColor::primaryText()));
}

}  // namespace

// The label is fixed text and stays as given when the language changes; pass an AdminText to the
// other overload for one that follows it.
QPushButton* adminRowButton(const QString& name, const QString& label, const QString& icon, bool danger, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  lookLikeARowButton(button, name, icon, danger);
  return button;
}

QPushButton* adminRowButton(const QString& name, const AdminText& label, const QString& icon, bool danger, QWidget* parent) {
  auto* button = new AdminTextButton(label, parent);
  lookLikeARowButton(button, name, icon, danger);
  return button;
}

AdminBadge::AdminBadge(const QString& text, AdminBadgeLook look, QWidget* parent)
    : QWidget(parent), m_text(text), m_look(std::move(look)) {
  setObjectName(QStringLiteral("adminBadge"));
  setMaximumWidth(kMaximumWidth);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 7, 10, 7);
  row->setSpacing(6);
  const KivoColor ink = m_look.foreground.value_or(KivoColor::onSurface());
  if (!m_look.icon.isEmpty()) row->addWidget(new KivoIconLabel(m_look.icon, 16, ink, this), 0, Qt::AlignVCenter);
  auto* label = new ClampedTextLabel(text, 2, this);
  label->setObjectName(QStringLiteral("adminBadgeText"));
  // The font is the label's own from the start, so the pill is measured with the text it draws.
  QFont font = label->font();
  font.setPixelSize(12);
  font.setWeight(QFont::Black);
  label->setFont(font);
  row->addWidget(label, 1, Qt::AlignVCenter);
  m_label = label;
  applyInk();
  // The ink depends on the theme's backgrounds, so it is worked out again with each change of
  // theme.
  onThemeChange(this, [this] { applyInk(); });
  label->installEventFilter(this);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

// Often translucent, so the colour seen depends on what lies beneath; applyInk therefore
// composites it over a background before fitting the text.
QColor AdminBadge::fillIn(const KivoTheme& theme) const {
  return m_look.background ? m_look.background->resolve(theme) : withAlpha(theme.brand.softSurface, 0.7);
}

void AdminBadge::applyInk() {
  // A design's colour on a faint tint of itself (the primary gold, the dark slate) reads faintly.
  // The badge stands on cards and on the soft panels of the kit: its text reads on either.
  const auto inkIn = [this](const KivoTheme& theme) {
    QColor ink = m_look.foreground.value_or(KivoColor::onSurface()).resolve(theme);
    // Each pass starts from the ink the pass before it gave: first fitted to the badge over a
    // card, then over a soft panel.
    for (const QColor& below : {theme.brand.card, theme.brand.softSurface}) ink = theme.textOn(ink, composite(fillIn(theme), below));
    return ink;
  };
  // The light and the dark ink in one look, so that a switch between them restyles the text with
  // its window instead of writing its sheet again; a look whose ink is neither gets its own.
  static const KivoTheme light = KivoTheme::light(QLocale(QLocale::English));
  // Built once and shared by all badges, since making two themes for each badge of a long table
  // would be wasteful.
  static const KivoTheme dark = KivoTheme::dark(QLocale(QLocale::English));
  const KivoTheme shown = themeFor(this);
  const QColor wanted = inkIn(shown);
  KivoColor ink = KivoColor::byBrightness(KivoColor::fixed(inkIn(light)), KivoColor::fixed(inkIn(dark)));
  // The pair is kept only when it gives exactly the ink wanted in the theme on show; otherwise
  // that one colour is fixed for this badge.
  if (ink.resolve(shown) != wanted) ink = KivoColor::fixed(wanted);
  const KivoLook look{.role = KivoRole::fixedText, .tint = ink};
  // Setting a look restyles the label, which costs time and sets off measuring, so an unchanged
  // one is left alone.
  if (lookOf(m_label) != look) setLook(m_label, look);
}

// One line if it fits under kMaximumWidth, else the height of the wrapped label. With an icon and
// text 50 wide: 10 + 22 + 52 + 10 = 94 across, which leaves the label 94 - 20 - 22 = 52, its
// natural width and the 2 spare pixels.
QSize AdminBadge::sizeHint() const {
  const QMargins margins = layout()->contentsMargins();
  const int icon = m_look.icon.isEmpty() ? 0 : 16 + 6;
  const int text = QFontMetrics(m_label->font()).horizontalAdvance(m_text) + 2;
  const int width = std::min(kMaximumWidth, margins.left() + icon + text + margins.right());
  const int textWidth = std::max(1, width - margins.left() - margins.right() - icon);
  return QSize(width, margins.top() + std::max(icon ? 16 : 0, m_label->heightForWidth(textWidth)) + margins.bottom());
}

bool AdminBadge::eventFilter(QObject* watched, QEvent* event) {
  // The style sheet gives the text its final font after construction: measure again then.
  if (watched == m_label && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) updateGeometry();
  return QWidget::eventFilter(watched, event);
}

void AdminBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Half the height, so the ends are full half circles however many lines the text takes.
  const double radius = box.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(fillIn(theme));
  painter.drawRoundedRect(box, radius, radius);
  if (m_look.outlined) {
    // The outline uses the look's own colour at 16 %, not the ink applyInk fitted for reading.
    const QColor ink = m_look.foreground.value_or(KivoColor::onSurface()).resolve(theme);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(ink, 0.16), 1));
    painter.drawRoundedRect(box, radius, radius);
  }
}

AdminTextCell::AdminTextCell(const QString& text, int width, AdminTextCellOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("adminTextCell"));
  setFixedWidth(width);
  m_blank = text.trimmed().isEmpty();
  m_shown = m_blank ? notAvailableText(prefersArabic(parent ? parent : this)) : text;
  m_phone = isLikelyPhoneValue(m_shown);
  // `bold` wins over fontWeight; with neither, the weight is left to the role.
  const std::optional<int> weight = options.bold ? std::optional<int>(900) : options.fontWeight;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // A phone-like value becomes a copyable number that may wrap; other text is limited to two
  // lines. The choice is made once, here.
  if (m_phone) {
    auto* phone = new CopyablePhoneText(m_shown, this);
    phone->setWordWrap(true);
    m_label = phone;
  } else {
    m_label = new ClampedTextLabel(m_shown, 2, this);
  }
  m_label->setObjectName(QStringLiteral("adminTextCellText"));
  setRole(m_label, KivoRole::bodyText, std::nullopt, KivoShape{.weight = weight, .pixelSize = 13});
  m_ltr = options.ltr;
  if (m_ltr) {
    setLayoutDirection(Qt::LeftToRight);
    m_label->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute keeps the text at the physical left, where Qt would otherwise mirror AlignLeft
    // under a right-to-left layout.
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
  } else if (m_phone) {
    m_label->setAlignment(readingStart(parent ? parent : this));
  }
  column->addWidget(m_label);
}

void AdminTextCell::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Cells are made before they enter their table: the blank text takes the table's language.
  if (event->type() == QEvent::LocaleChange && m_blank) {
    // The cell may have been built without a parent and so in another language than its table's.
    m_shown = notAvailableText(prefersArabic(this));
    m_label->setText(m_shown);
  }
  // A number read left to right still starts where the column does.
  if (event->type() == QEvent::LayoutDirectionChange && m_phone && !m_ltr) m_label->setAlignment(readingStart(this));
}

// The bar takes over the actions and holds them in m_content. It has no layout of its own:
// placeActions sets that widget's geometry, directly or through the scroll.
AdminActionBar::AdminActionBar(const QList<QWidget*>& actions, int minWidth, QWidget* parent)
    : QWidget(parent), m_content(new QWidget(this)) {
  setObjectName(QStringLiteral("adminActionBar"));
  auto* row = new QHBoxLayout(m_content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (QWidget* action : actions) {
    action->setParent(m_content);
    row->addWidget(action);
  }
  row->addStretch(1);
  m_content->installEventFilter(this);
  setMinimumWidth(minWidth);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag layouts wouldn't ask heightForWidth, and the row would get no height for the
  // scroll bar.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// The width at which the actions stand side by side without scrolling, and the height that goes
// with it.
QSize AdminActionBar::sizeHint() const {
  if (m_scroll) return m_scroll->sizeHint();
  const int width = m_content->sizeHint().width();
  return QSize(width, heightForWidth(width));
}

QSize AdminActionBar::minimumSizeHint() const { return QSize(minimumWidth(), heightForWidth(width())); }

// Actions that need at least 300 and are given 240 get their own height plus the scroll bar's
// thickness; at 300 or more just their height. Once the scroll exists it answers instead.
int AdminActionBar::heightForWidth(int width) const {
  if (m_scroll) return m_scroll->heightForWidth(width);
  const int height = std::max(m_content->sizeHint().height(), m_content->minimumSizeHint().height());
  // Narrower than the actions the bar scrolls, its scroll bar under them (its scroll is made as
  // it is given that width).
  return height + (m_content->minimumSizeHint().width() > width ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
}

// Makes the scroll the first time the actions don't fit, then keeps it: a bar that grows wide
// again still places its actions through it.
void AdminActionBar::placeActions() {
  // Only at a width the bar was given: before its first layout it has the size of any new widget.
  if (!m_scroll && testAttribute(Qt::WA_Resized) && m_content->minimumSizeHint().width() > width()) {
    m_scroll = new AdminSidewaysScroll(m_content, this);
    // A child added to a widget already on screen stays hidden until it is shown.
    m_scroll->show();
    updateGeometry();
  }
  if (m_scroll) {
    m_scroll->setGeometry(rect());
  } else {
    m_content->setGeometry(rect());
  }
}

bool AdminActionBar::event(QEvent* event) {
  // The scroll's measures changed.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

void AdminActionBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeActions();
}

bool AdminActionBar::eventFilter(QObject* watched, QEvent* event) {
  // The actions changed their measures (labels in another language): the bar measures again.
  if (watched == m_content && event->type() == QEvent::LayoutRequest) {
    // New labels can outgrow a bar whose own width stays the same, and then no resize would come
    // to place them, so it is done here too.
    updateGeometry();
    placeActions();
  }
  return QWidget::eventFilter(watched, event);
}

// With shareWidth both widgets stretch equally and fill the height; without it the second keeps
// its own width at the top and the first takes the rest.
AdminCardSplit::AdminCardSplit(int sideBySideFrom, QWidget* first, QWidget* second, bool shareWidth, QWidget* parent)
    : QWidget(parent), m_from(sideBySideFrom), m_second(second), m_share(shareWidth),
      m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(10);
  m_layout->addWidget(first, 1);
  m_layout->addWidget(second, shareWidth ? 1 : 0, shareWidth ? Qt::Alignment() : Qt::AlignTop);
}

// The layout's direction is the one record of the arrangement, so there is no flag to keep in
// step.
bool AdminCardSplit::sideBySide() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

void AdminCardSplit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // 28 is added before comparing: with a threshold of 500 the two stand side by side from a split
  // width of 472.
  const bool side = width() + 28 >= m_from;
  // Direction and alignment are touched only when the threshold is crossed, not at each step of a
  // resize.
  if (side == sideBySide()) return;
  m_layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // Stacked, the second keeps its own width at the reading start. An explicit alignment is needed
  // there, or it would stretch over the whole width.
  if (!m_share) m_layout->setAlignment(m_second, side ? Qt::AlignTop : (readingStart(this) | Qt::AlignTop));
}

// ---- Tabs and switches -------------------------------------------------------------------------

const QList<AdminPeopleTabs::Tab>& AdminPeopleTabs::tabs() {
  // Each entry holds the English and Arabic label, the icon and the path. Icons and paths are read
  // as Latin-1, and changeEvent matches the buttons to this list by index.
  static const QList<Tab> kTabs = {
      {"Customers", "العملاء", "people", "/admin/customer"},
      {"Sellers", "البائعون", "storefront", "/admin/sellers"},
      {"Delivery partners", "مندوبي التوصيل", "local_shipping", "/admin/delivery"},
  };
  return kTabs;
}

// A tab also covers the pages below its path: "/admin/sellers/12" selects "/admin/sellers". The
// added slash keeps a longer name such as "/admin/sellersx" from matching.
bool AdminPeopleTabs::selects(const QString& currentPath, const QString& tabPath) {
  return currentPath == tabPath || currentPath.startsWith(tabPath + QLatin1Char('/'));
}

// False for a blank path and for one the current page is at or below, so going from
// "/admin/sellers/12" to "/admin/sellers" doesn't count as leaving.
bool AdminPeopleTabs::leadsElsewhere(const QString& currentPath, const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  return !selects(currentPath, path);
}

AdminPeopleTabs::AdminPeopleTabs(const QString& currentPath, std::function<void(QString)> onNavigate, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("adminPeopleTabs"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(6, 6, 6, 6), .borderRadius = 18}, this);
  outer->addWidget(card);
  auto* cardColumn = new QVBoxLayout(card->content());
  cardColumn->setContentsMargins(0, 0, 0, 0);
  m_row = new QWidget;
  auto* row = new QHBoxLayout(m_row);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  const auto navigate = std::make_shared<std::function<void(QString)>>(std::move(onNavigate));
  for (const Tab& tab : tabs()) {
    const QString path = QString::fromLatin1(tab.path);
    auto* button = new AdminTabButton(QString::fromLatin1(tab.icon), 18, kitText(this, tab.english, tab.arabic), 13, m_row);
    // Named after the last part of the path: "/admin/customer" gives "adminPeopleTabcustomer".
    button->setObjectName(QStringLiteral("adminPeopleTab") + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    const bool selected = selects(currentPath, path);
    styleKitTab(button, selected, 0.10, 12);
    // The tab of the current page gets no handler, so pressing it does nothing.
    if (!selected) {
      QObject::connect(button, &QPushButton::clicked, this, [navigate, path] {
        if (*navigate) (*navigate)(path);
      });
    }
    row->addWidget(button, 1);
    m_buttons << button;
  }
  // The row was made without a parent and is handed to the scroll here.
  m_scroll = new AdminSidewaysScroll(m_row, card->content());
  cardColumn->addWidget(m_scroll);
}

void AdminPeopleTabs::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  for (int i = 0; i < m_buttons.size() && i < tabs().size(); ++i) {
    m_buttons[i]->setLabelText(kitText(this, tabs()[i].english, tabs()[i].arabic));
  }
}

void AdminPeopleTabs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Arranged from the real width, which is known at a resize and not yet in the constructor.
  arrange(width());
}

void AdminPeopleTabs::arrange(int width) {
  const bool shared = width >= kSharedFrom;
  // m_arranged lets the first call through whatever m_shared holds; later calls act only when the
  // width crosses kSharedFrom.
  if (m_arranged && shared == m_shared) return;
  m_arranged = true;
  m_shared = shared;
  // Sharing, the tabs may cut their labels; narrower, each keeps its width and the row scrolls.
  for (AdminTabButton* button : m_buttons) button->setShrinkable(shared);
  // The tabs' minimum widths have changed, so the row and then the scroll around it are measured
  // again.
  m_row->updateGeometry();
  m_scroll->updateGeometry();
}

// Title and message are shown as given. The button's text is picked once, in the parent's
// language, and `retry` may be empty.
QWidget* adminLoadFailedView(QWidget* parent, const QString& title, const QString& message, const QString& retryName,
                             std::function<void()> retry) {
  auto* button = new QPushButton(pickText(parent, QStringLiteral("Retry"), QStringLiteral("إعادة المحاولة")));
  button->setObjectName(retryName);
  button->setAutoDefault(false);
  setRole(button, KivoRole::filledButton);
  // The button is the connection's context, so the stored callback goes when the button does.
  QObject::connect(button, &QPushButton::clicked, button, [retry = std::move(retry)] {
    if (retry) retry();
  });
  DashboardEmptyState::Options options;
  options.title = title;
  options.message = message;
  options.action = button;
  options.icon = QStringLiteral("error_outline");
  return new DashboardEmptyState(options, parent);
}

// Answers one flag per tab, two or three of them; the constructor reads from the size whether
// there is a third tab. With nothing said about the second, first = false and third selected gives
// {false, false, true}; the same options without onThirdTap give {false, true}.
std::vector<bool> AdminTopSectionSwitcher::selection(const AdminTopSectionSwitcherOptions& options) {
  // A third tab needs both a label and something to do; with just one of them it is left out and
  // its selected flag is ignored.
  const bool third = options.thirdLabel.has_value() && bool(options.onThirdTap);
  const bool thirdSelected = third && options.thirdSelected;
  bool second = false;
  if (options.secondSelected) {
    // An explicit answer is taken as it stands, even when another tab is selected too.
    second = *options.secondSelected;
  } else {
    second = third ? !options.firstSelected && !thirdSelected : !options.firstSelected;
  }
  std::vector<bool> selected{options.firstSelected, second};
  if (third) selected.push_back(thirdSelected);
  return selected;
}

AdminTopSectionSwitcher::AdminTopSectionSwitcher(AdminTopSectionSwitcherOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("adminTopSectionSwitcher"));
  const std::vector<bool> selected = selection(options);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 12);
  auto* track = new QFrame(this);
  track->setObjectName(QStringLiteral("adminTopSectionTrack"));
  setRole(track, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
  outer->addWidget(track);
  auto* row = new QHBoxLayout(track);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  struct Entry {
    QString label;
    QString icon;
    std::function<void()> onTap;
  };
  std::vector<Entry> entries{{options.firstLabel, options.firstIcon, options.onFirstTap},
                             {options.secondLabel, options.secondIcon, options.onSecondTap}};
  // Three flags come back only when thirdLabel has a value, so it can be dereferenced here.
  if (selected.size() == 3) {
    entries.push_back({*options.thirdLabel, options.thirdIcon.value_or(QStringLiteral("view_column")), options.onThirdTap});
  }
  const KivoColor grey = KivoColor::byBrightness(KivoColor::fixed(QColor(0x6B, 0x72, 0x80)), KivoColor::fixed(QColor(0x9C, 0xA3, 0xAF)));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* tab = new AdminTabButton(entries[i].icon, 17, entries[i].label, 12.5, track);
    tab->setObjectName(QStringLiteral("adminTopSectionTab_%1").arg(i + 1));
    const bool isSelected = selected[i];
    if (isSelected) {
      setLook(tab, {.role = KivoRole::filledButton,
                    .tint = KivoColor::byBrightness(KivoColor::fixed(Qt::white), KivoColor::fixed(QColor(0x1E, 0x29, 0x3B))),
                    .shape = {.radius = 11}});
      // One effect per selected tab, since a graphics effect belongs to the single widget it is
      // set on.
      auto* shadow = new KivoShadowEffect(tab);
      shadow->setOffset(QPointF(0, 1));
      shadow->setBlurRadius(4);
      shadow->setCornerRadius(11);
      shadow->setColor(withAlpha(Qt::black, 0.12));
      tab->setGraphicsEffect(shadow);
      tab->iconLabel()->setIconColor(kSwitcherGold);
      setLook(tab->textLabel(), {.role = KivoRole::fixedText, .tint = KivoColor::onSurface(), .shape = {.weight = 900}});
    } else {
      setLook(tab, {.role = KivoRole::textButton, .shape = {.radius = 11}});
      tab->iconLabel()->setIconColor(grey);
      setLook(tab->textLabel(), {.role = KivoRole::tintedText, .tint = grey, .shape = {.weight = 600}});
      // A selected tab, or one without a callback, is left unconnected and does nothing when
      // pressed.
      if (entries[i].onTap) QObject::connect(tab, &QPushButton::clicked, this, entries[i].onTap);
    }
    tab->setProperty("adminSelected", isSelected);
    row->addWidget(tab, 1);
    m_buttons << tab;
  }
}

// ---- Search bar --------------------------------------------------------------------------------

AdminSearchBar adminSearchBar(QWidget* parent, const QWidget* page, const QString& name, bool withClear) {
  // Gives plain pointers to widgets that belong to `parent` through the card. Field and button
  // come unconnected: the caller wires typing and clearing. `clear` is assigned only with
  // withClear, so check before using it.
  AdminSearchBar bar;
  bar.card = new GlassCard(GlassCard::Options{.padding = QMargins(12, 8, 12, 8), .borderRadius = 18}, parent);
  bar.card->setObjectName(name + QStringLiteral("Card"));
  auto* row = new QHBoxLayout(bar.card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(QStringLiteral("search"), 20, KivoColor::mutedText(), bar.card));
  bar.field = new QLineEdit(bar.card);
  bar.field->setObjectName(name);
  // The language comes from `page`, not `parent`, and is picked once; after a change of language
  // the caller has to set these texts again.
  bar.field->setPlaceholderText(pickText(page, QStringLiteral("Search..."), QStringLiteral("ابحث...")));
  bar.field->setInputMethodHints(Qt::ImhNoPredictiveText);
  setRole(bar.field, KivoRole::bareInput);
  row->addWidget(bar.field, 1);
  if (withClear) {
    bar.clear = new QToolButton(bar.card);
    bar.clear->setObjectName(name + QStringLiteral("Clear"));
    bar.clear->setIcon(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()));
    bar.clear->setToolTip(pickText(page, QStringLiteral("Clear"), QStringLiteral("مسح")));
    // The button shows just an icon, so a screen reader needs a name; it repeats the tooltip in
    // the same language.
    bar.clear->setAccessibleName(bar.clear->toolTip());
    row->addWidget(bar.clear);
  }
  return bar;
}

}  // namespace kivo::admin
