/*
 * Builds the small controls and badges that the ride console's sections share: labels, buttons,
 * search fields, status and scope badges, tappable frames and the self-painted navigation segment.
 * Factories give each widget to the parent passed in and take its colours from theme roles and
 * looks. Bilingual text can be registered with a RidesTexts, which sets it at once and again on
 * each relabel, so a language change keeps the existing widgets. The segment holds one highlight
 * value between 0 and 1; an animation moves it and the painting blends every colour from it.
 */
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include "core/theme/kivo_brand_colors.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/bilingual_text.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kivo::admin {

namespace {

// QColor ignores the alpha of a plain RGB number, so both are opaque. Gold fills the highlighted
// segment with ink as its text colour; in the badge on top the two change places.
const QColor kRidesGold(0xD4A13A);
const QColor kRidesInk(0x1F2937);

// Enter presses a focused button as Space does.
class RidesEnterPress : public QObject {
public:
  using QObject::QObject;

protected:
  // click() takes the same path as a mouse press and release, so the clicked handlers need no
  // second connection. Returning true consumes the key, which keeps a default button or a parent
  // from acting on it as well. A disabled button lets the key through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->isEnabled()) {
          button->click();
          return true;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// Installing a filter does not pass ownership, so the button is made the filter's parent and the
// two go together.
void ridesPressOnEnter(QAbstractButton* button) { button->installEventFilter(new RidesEnterPress(button)); }

// Writes each step into `*highlight` and repaints the owner. The pointer must stay valid as long
// as the owner, which holds when it points to a member of that widget.
QVariantAnimation* ridesHighlightAnimation(QWidget* owner, double* highlight) {
  auto* animation = new QVariantAnimation(owner);
  animation->setDuration(200);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [owner, highlight](const QVariant& value) {
    *highlight = value.toDouble();
    owner->update();
  });
  return animation;
}

void ridesAnimateTo(QWidget* owner, QVariantAnimation* animation, double* highlight, bool current) {
  const double target = current ? 1.0 : 0.0;
  // Stopped first so that a run still under way cannot overwrite the value set below.
  animation->stop();
  // A widget that is not on screen takes the final value at once, so it does not appear halfway
  // through a change.
  if (!owner->isVisible()) {
    *highlight = target;
    owner->update();
    return;
  }
  // Starts from the present value rather than from 0 or 1: a segment deselected at 0.4 fades from
  // 0.4 to 0 without a jump.
  animation->setStartValue(*highlight);
  animation->setEndValue(target);
  animation->start();
}

// Lays pieces of the given widths out from the reading start, centred in `width`.
class RidesRowPlacer {
public:
  // The start margin is half of the free width, but at least 6 px when the pieces hardly fit. With
  // width 200 and total 100 the first piece starts 50 px from the reading side.
  RidesRowPlacer(int width, int total, bool rtl) : m_width(width), m_x(std::max(6, (width - total) / 2)), m_rtl(rtl) {}
  // Returns the left edge of the piece in widget coordinates and moves on by its width. In the 200
  // px example a first piece of 20 px lies at 50 from left to right, and at 200 - 50 - 20 = 130
  // from right to left.
  int place(int w) {
    const int at = m_rtl ? m_width - m_x - w : m_x;
    m_x += w;
    return at;
  }
  void skip(int w) { m_x += w; }

private:
  int m_width;
  int m_x;
  bool m_rtl;
};

}  // namespace

// Outside Arabic a left-to-right mark goes in front, so that signs and digits keep their order
// even beside right-to-left text. Empty text stays empty, without an invisible character that
// would make it look filled.
QString ridesFigure(const QString& text, bool arabic) { return arabic || text.isEmpty() ? text : QChar(0x200E) + text; }

RidesSearchField ridesSearchField(QWidget* parent, const QString& name, const QString& clearName, const QString& hint, const QString& text,
                                  bool arabic, std::function<void(const QString&)> edited, std::function<void()> cleared) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  edit->setText(text);
  QAction* clear = edit->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(clearName);
  relabelRidesSearchField({edit, clear}, hint, arabic);
  clear->setVisible(!text.isEmpty());
  // textEdited reports only what the user types, not setText() or clear(), so filling the field
  // from code does not start a search.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [clear, edited = std::move(edited)](const QString& typed) {
    clear->setVisible(!typed.isEmpty());
    edited(typed);
  });
  QObject::connect(clear, &QAction::triggered, edit, [edit, clear, cleared = std::move(cleared)] {
    // Clearing from code does not reach the handler above, so the icon is hidden here and
    // `cleared` is the only callback that runs.
    edit->clear();
    clear->setVisible(false);
    cleared();
  });
  return {edit, clear};
}

// Changes only the hint and the tooltip; text already typed stays.
void relabelRidesSearchField(const RidesSearchField& field, const QString& hint, bool arabic) {
  field.edit->setPlaceholderText(hint);
  field.clear->setToolTip(bilingualText(arabic, "Clear", "مسح"));
}

QLabel* ridesLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight, std::optional<int> pixelSize,
                   bool oneLine) {
  auto* label = new QLabel(text, parent);
  // Names and notes that contain markup characters show as written instead of being read as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  // Names and addresses come in either script; they start where the page reads from, also after
  // a language switch or when a card built apart enters the page.
  followReadingDirection(label);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight, .pixelSize = pixelSize});
  label->setWordWrap(!oneLine);
  // An ignored width lets the layout make a one-line label narrower than its text, so a long name
  // cannot widen the whole card.
  if (oneLine) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

QLabel* ridesTintedLabel(const QString& text, const KivoColor& color, QWidget* parent, std::optional<int> weight,
                         std::optional<int> pixelSize, bool oneLine) {
  QLabel* label = ridesLabel(text, KivoRole::tintedText, parent, weight, pixelSize, oneLine);
  setLook(label, {.role = KivoRole::tintedText, .tint = color, .shape = KivoShape{.weight = weight, .pixelSize = pixelSize}});
  return label;
}

// Labels are plain text: "Ratings & Reviews" shows its "&" rather than a shortcut mark.
QString ridesButtonText(const QString& label) { return QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")); }

QPushButton* ridesButton(const QString& label, const QString& icon, KivoRole role, std::optional<KivoColor> tint,
                         const QString& name, QWidget* parent) {
  auto* button = new QPushButton(ridesButtonText(label), parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  setRole(button, role, tint);
  if (!icon.isEmpty()) {
    // On a filled button the icon is white whatever the tint; elsewhere it takes the tint, or the
    // primary text colour when none is given.
    const KivoColor iconColor = role == KivoRole::filledButton ? KivoColor::fixed(Qt::white) : tint.value_or(KivoColor::primaryText());
    button->setIcon(iconFor(icon, 18, iconColor));
  }
  ridesPressOnEnter(button);
  return button;
}

QToolButton* ridesIconButton(const QString& icon, int iconSize, const KivoColor& tint, const QString& tooltip, const QString& name,
                             QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  button->setIcon(iconFor(icon, iconSize, tint));
  button->setIconSize(QSize(iconSize, iconSize));
  button->setToolTip(tooltip);
  // The button shows no text, so the tooltip also serves as its name for screen readers.
  button->setAccessibleName(tooltip);
  ridesPressOnEnter(button);
  return button;
}

QWidget* ridesDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider);
  return line;
}

// With `texts` given, the badge follows language changes. The setter keeps plain pointers to the
// badge and its label, so both must live as long as `texts` can still be relabelled.
QWidget* rideStatusBadge(const QString& status, bool arabic, QWidget* parent, RidesTexts* texts) {
  const RideStatusLook look = rideStatusLook(status, arabic);
  auto* badge = new QFrame(parent);
  badge->setObjectName(QStringLiteral("adminRideStatusBadge"));
  badge->setProperty("statusText", look.label);
  // The design's pale fill in the light looks; in the dark one a faint tint of its colour over the
  // theme's surface, the text moved until it reads on either.
  const KivoColor fill = KivoColor::byBrightness(look.background, look.foreground.at(0.16));
  setLook(badge, {.role = KivoRole::tintedBox, .tint = fill, .side = look.foreground.at(0.25), .shape = KivoShape{.radius = 14}});
  auto* row = new QHBoxLayout(badge);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(5);
  row->addWidget(new KivoIconLabel(look.icon, 14, look.foreground, badge));
  auto* text = new QLabel(look.label, badge);
  text->setTextFormat(Qt::PlainText);
  setLook(text, {.role = KivoRole::bodyText, .tint = fill, .ink = look.foreground, .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  row->addWidget(text);
  if (texts) {
    // The status code is captured by value and looked up again for each language. Only the label
    // and the property change; icon and colours stay from the first lookup.
    texts->follow(arabic, [badge, text, status](bool arabic) {
      const QString label = rideStatusLook(status, arabic).label;
      badge->setProperty("statusText", label);
      text->setText(label);
    });
  }
  return badge;
}

QWidget* rideScopeBadge(const QString& scope, bool arabic, QWidget* parent, RidesTexts* texts) {
  const RideScopeLook look = rideScopeLook(scope, arabic);
  auto* badge = new QFrame(parent);
  badge->setObjectName(QStringLiteral("adminRideScopeBadge"));
  badge->setProperty("scopeText", look.label);
  setLook(badge, {.role = KivoRole::tintedBox, .tint = look.color.at(0.10), .shape = KivoShape{.radius = 10}});
  auto* row = new QHBoxLayout(badge);
  row->setContentsMargins(8, 3, 8, 3);
  row->setSpacing(4);
  row->addWidget(new KivoIconLabel(look.icon, 14, look.color, badge));
  auto* text = new QLabel(look.label, badge);
  setLook(text, {.role = KivoRole::tintedText, .tint = look.color, .shape = KivoShape{.weight = 700, .pixelSize = 11}});
  row->addWidget(text);
  if (texts) {
    // As with the status badge, the scope is looked up again and the property is kept equal to the
    // visible text.
    texts->follow(arabic, [badge, text, scope](bool arabic) {
      const QString label = rideScopeLook(scope, arabic).label;
      badge->setProperty("scopeText", label);
      text->setText(label);
    });
  }
  return badge;
}

QWidget* ridesTintBadge(const QString& text, const KivoColor& color, const QString& name, QWidget* parent, const QString& icon) {
  auto* badge = new QFrame(parent);
  badge->setObjectName(name);
  badge->setProperty("badgeText", text);
  setLook(badge, {.role = KivoRole::tintedBox, .tint = color.at(0.12), .side = color.at(0.35), .shape = KivoShape{.radius = 10}});
  // The badge grows no wider than its content, so spare room in a row goes to its neighbours.
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(badge);
  row->setContentsMargins(8, 3, 8, 3);
  row->setSpacing(4);
  if (!icon.isEmpty()) row->addWidget(new KivoIconLabel(icon, 14, color, badge));
  auto* label = new QLabel(text, badge);
  label->setTextFormat(Qt::PlainText);
  setLook(label, {.role = KivoRole::tintedText, .tint = color, .shape = KivoShape{.weight = 800, .pixelSize = 11}});
  row->addWidget(label);
  return badge;
}

void RidesTexts::follow(bool arabic, std::function<void(bool)> set) {
  set(arabic);
  // Moved only after the call above, since a moved-from function may have nothing left to call.
  m_setters.push_back(std::move(set));
}

// Runs the setters in the order they were registered. Each must be able to run repeatedly, and
// widgets it points to must still exist.
void RidesTexts::relabel(bool arabic) const {
  for (const std::function<void(bool)>& set : m_setters) set(arabic);
}

void RidesTextFrame::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // The language is asked for anew at the event, after the base class has handled it.
  if (event->type() == QEvent::LocaleChange) m_texts.relabel(prefersArabic(this));
}

RidesTapBox::RidesTapBox(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
  // Without a callback the box stays a plain frame: no hand cursor and no stop in the Tab order.
  if (m_onTap) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
}

void RidesTapBox::mouseReleaseEvent(QMouseEvent* event) {
  // The tap counts on release and only inside the box, so dragging out before letting go cancels
  // it.
  if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
  QFrame::mouseReleaseEvent(event);
}

void RidesTapBox::keyPressEvent(QKeyEvent* event) {
  if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    m_onTap();
    // Returning without the base handler keeps the key here; QWidget's own handler would ignore it
    // and pass it on to the parent.
    return;
  }
  QFrame::keyPressEvent(event);
}

RidesWidthWatcher::RidesWidthWatcher(QWidget* watched, std::function<void(int)> onResize)
    : QObject(watched), m_onResize(std::move(onResize)) {
  // The watcher is also a child of the widget it watches, so it needs no separate owner.
  watched->installEventFilter(this);
}

bool RidesWidthWatcher::eventFilter(QObject* watched, QEvent* event) {
  // The widget already has its new size when this event arrives, so width() is current. A change
  // of height alone calls back too, with the same width.
  if (event->type() == QEvent::Resize) m_onResize(static_cast<QWidget*>(watched)->width());
  return QObject::eventFilter(watched, event);
}

QWidget* ridesSectionHeader(const QString& icon, const QString& title, QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 4, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(icon, 18, KivoColor::fixed(QColor(0x37474F)), header));
  row->addWidget(ridesLabel(title, KivoRole::strongText, header, 900, 14), 1);
  return header;
}

QWidget* ridesStarRow(int filled, int size, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("adminRidesStars"));
  row->setProperty("filledStars", filled);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  const KivoColor amber = KivoColor::fixed(QColor(0xF59E0B));
  // Always five stars: 3 gives three filled and two outlined, 0 or less gives five outlined, and
  // above 5 all are filled. The property keeps the number as passed.
  for (int star = 1; star <= 5; ++star) {
    auto* icon = new KivoIconLabel(star <= filled ? QStringLiteral("star") : QStringLiteral("star_border"), size, amber, row);
    if (star <= filled) icon->setIconStyle(KivoIconStyle::filled);
    layout->addWidget(icon);
  }
  return row;
}

// ---- Navigation segment --------------------------------------------------------------------------

AdminRidesSegment::AdminRidesSegment(const QString& icon, const QString& label, QWidget* parent)
    : QPushButton(parent), m_icon(icon), m_label(label), m_badgeColor(KivoColor::error()) {
  m_animation = ridesHighlightAnimation(this, &m_highlight);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(48);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The label is painted by hand and not set as the button's text, so the accessible name has to
  // be given separately.
  setAccessibleName(label);
  setToolTip(label);
  ridesPressOnEnter(this);
}

void AdminRidesSegment::setCurrent(bool current) {
  m_current = current;
  setSelected(this, current);
  ridesAnimateTo(this, m_animation, &m_highlight, current);
  // The label counts in sizeHint() only while showsLabel() holds, so the layout is told to ask for
  // the size again.
  updateGeometry();
}

void AdminRidesSegment::setLabel(const QString& label) {
  if (m_label == label) return;
  m_label = label;
  setAccessibleName(label);
  setToolTip(label);
  updateGeometry();
  update();
}

void AdminRidesSegment::setBadge(const std::optional<QString>& badge, const KivoColor& color) {
  // Equal values return early, so frequent refreshes cause no new layout or repaint. An empty
  // optional removes the badge.
  if (m_badge == badge && m_badgeColor == color) return;
  m_badge = badge;
  m_badgeColor = color;
  updateGeometry();
  update();
}

void AdminRidesSegment::setCompact(bool compact) {
  if (m_compact == compact) return;
  m_compact = compact;
  updateGeometry();
  update();
}

// Independent of label and badge, so a narrow bar can squeeze a segment below its preferred width;
// painting then shortens the label.
QSize AdminRidesSegment::minimumSizeHint() const { return QSize(m_compact ? 40 : 64, 48); }

QSize AdminRidesSegment::sizeHint() const {
  QFont labelFont = font();
  labelFont.setPixelSize(13);
  labelFont.setWeight(QFont::Bold);
  const int gap = m_compact ? 4 : 8;
  // Icon of 20 px plus four gaps: 52 px normally, 36 px when compact. A 60 px label brings the
  // normal width to 52 + 60 + 8 = 120.
  int width = 20 + 2 * gap * 2;
  if (showsLabel()) width += QFontMetrics(labelFont).horizontalAdvance(m_label) + gap;
  if (m_badge) width += QFontMetrics(labelFont).horizontalAdvance(*m_badge) + 14 + gap;
  return QSize(width, 48);
}

// Draws the whole segment itself without the push button's style, so focus, highlight and
// mirroring for right-to-left must all be handled here.
void AdminRidesSegment::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const QRectF box = QRectF(rect()).adjusted(2, 4, -2, -4);
  if (m_highlight > 0.01) {
    QColor fill = kRidesGold;
    fill.setAlphaF(m_highlight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);
  }
  if (hasFocus()) {
    painter.setPen(QPen(KivoColor::primary().resolve(theme), 1.2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 10, 10);
  }
  const QColor text = lerpColor(KivoColor::mutedText().resolve(theme), kRidesInk, m_highlight);
  QFont labelFont = font();
  labelFont.setPixelSize(13);
  // The weight cannot be blended like the colours, so it switches halfway through the animation.
  labelFont.setWeight(m_highlight > 0.5 ? QFont::ExtraBold : QFont::Bold);
  QFont badgeFont = font();
  badgeFont.setPixelSize(11);
  badgeFont.setWeight(QFont::ExtraBold);
  const QFontMetrics labelMetrics(labelFont);
  const QFontMetrics badgeMetrics(badgeFont);
  const int gap = m_compact ? 4 : 8;
  const int iconSize = 20;
  // At least as wide as its 20 px height, so a single digit sits in a circle.
  const int pillWidth = m_badge ? std::max(20, badgeMetrics.horizontalAdvance(*m_badge) + 12) : 0;
  // What remains for the label after icon, pill and four gaps. At width 120, gap 8 and a 20 px
  // pill that is 120 - 20 - 20 - 32 = 48, so a 60 px label is elided to 48.
  const int room = std::max(0, width() - iconSize - pillWidth - 4 * gap);
  const int labelWidth = showsLabel() ? std::min(labelMetrics.horizontalAdvance(m_label) + 2, room) : 0;
  // Must add up the same pieces and gaps as the placing below, or the row is off centre. The
  // example gives 20 + 56 + 28 = 104, so the icon starts at 8, the label at 36 and the pill at 92.
  // With no room, the label goes together with its gap.
  const int total = iconSize + (labelWidth > 0 ? gap + labelWidth : 0) + (m_badge ? gap + pillWidth : 0);
  RidesRowPlacer placer(width(), total, layoutDirection() == Qt::RightToLeft);
  const int mid = height() / 2;
  painter.drawPixmap(placer.place(iconSize), mid - iconSize / 2, iconPixmap(m_icon, iconSize, text, devicePixelRatioF()));
  if (labelWidth > 0) {
    placer.skip(gap);
    painter.setFont(labelFont);
    painter.setPen(text);
    const int at = placer.place(labelWidth);
    painter.drawText(QRect(at, 0, labelWidth, height()), Qt::AlignCenter, labelMetrics.elidedText(m_label, Qt::ElideRight, labelWidth));
  }
  if (m_badge) {
    placer.skip(gap);
    const QRectF pill(placer.place(pillWidth), mid - 10, pillWidth, 20);
    painter.setPen(Qt::NoPen);
    // As the gold fill appears behind it, the pill turns from its badge colour to ink and its text
    // from white to gold, so it stays distinct from the background.
    painter.setBrush(lerpColor(m_badgeColor.resolve(theme), kRidesInk, m_highlight));
    painter.drawRoundedRect(pill, 10, 10);
    painter.setFont(badgeFont);
    painter.setPen(lerpColor(QColor(Qt::white), kRidesGold, m_highlight));
    painter.drawText(pill, Qt::AlignCenter, *m_badge);
  }
}

}  // namespace kivo::admin
