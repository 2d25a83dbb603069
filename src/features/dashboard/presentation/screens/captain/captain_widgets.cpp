/*
 * Builds the small widgets that captain pages are put together from: labels, icon buttons, icon
 * lines, tappable figure cards, a star bar and the paused-service banner. Each builder creates its
 * widget under the given parent, which then owns it, and takes its colours from a role or look
 * rather than a style sheet of its own. The larger pieces are made from the smaller ones, so a
 * change to captainLabel also reaches icon lines and figure cards. Object names are set on the
 * parts so that they can be found from outside. Taps leave through callbacks, and an empty
 * callback is allowed.
 */
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::captain {

namespace {

// Shared by the banner's border, icon, title and refresh button. QColor takes a bare RGB value as
// fully opaque, so no alpha byte is written.
const KivoColor kBannerOrange = KivoColor::fixed(QColor(0xE65100));

QLabel* oneLineLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt,
                     std::optional<int> pixelSize = std::nullopt) {
  return captainLabel(text, role, parent, weight, pixelSize, true);
}

// The text of a one-line label that does not fit, cut with an ellipsis at the reading end.
class ElidedLabel final : public QLabel {
public:
  ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), m_full(text) {
    // Ignored takes the text's width out of the layout's reckoning, so the label gets whatever
    // width is left. Together with the zero minimum width below, this keeps a long text from
    // widening its row, and keeps the setText in elide() from feeding back into the label's own
    // width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
    // The whole text stays readable (tests and assistive tools) when the shown one is cut.
    setProperty("fullText", text);
    setAccessibleName(text);
    QLabel::setText(text);
  }
  // Only the width is given up; the height still comes from QLabel so that the line is not
  // squashed.
  QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    elide();
  }
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    // A new font or style changes how wide the text runs without any resize, so the cut has to be
    // worked out again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
  }

private:
  void elide() {
    // Measured from m_full and not from the text on show, so widening the label brings the cut
    // words back. The width is held at 0 or more because margins can exceed a very narrow label.
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, contentsRect().width()));
    QLabel::setText(shown);
    // The tooltip appears only while something is cut, and is cleared once the whole text fits.
    setToolTip(shown == m_full ? QString() : m_full);
  }

  // Set once, at construction. The next elide() writes it back over any text set through a QLabel
  // pointer, so a new text needs a new label.
  QString m_full;
};

// A tool button that Enter presses too.
class EnterToolButton final : public QToolButton {
public:
  using QToolButton::QToolButton;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      // Goes through the normal press and release, so `clicked` fires just as for the mouse.
      // Returning here leaves the key accepted, so it does not travel on to the parent.
      animateClick();
      return;
    }
    QToolButton::keyPressEvent(event);
  }
};

}  // namespace

QToolButton* captainIconButton(const QString& icon, int iconSize, const KivoColor& tint, const QString& tooltip,
                               const QString& name, QWidget* parent) {
  auto* button = new EnterToolButton(parent);
  button->setObjectName(name);
  button->setIcon(iconFor(icon, iconSize, tint));
  button->setIconSize(QSize(iconSize, iconSize));
  button->setToolTip(tooltip);
  // The button shows only an icon, so the tooltip is also the name that assistive tools read out.
  button->setAccessibleName(tooltip);
  return button;
}

QLabel* captainLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight,
                     std::optional<int> pixelSize, bool oneLine) {
  QLabel* label = oneLine ? new ElidedLabel(text, parent) : new QLabel(text, parent);
  // ElidedLabel sets its own format, so only the wrapping label is set up here. Plain text makes
  // markup in a service's value appear as typed characters.
  if (!oneLine) {
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
  }
  // A passenger's Latin name or a ride code starts beside its icon on an Arabic page, not across
  // the card from it.
  followReadingDirection(label);
  // A shape is passed only when the caller overrides something; the field left empty stays unset
  // in it.
  if (weight || pixelSize) {
    setRole(label, role, std::nullopt, KivoShape{.weight = weight, .pixelSize = pixelSize});
  } else {
    setRole(label, role);
  }
  return label;
}

QWidget* captainDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider, KivoColor::divider());
  return line;
}

QWidget* captainIconDisc(const QString& icon, int iconSize, const KivoColor& color, int discSize, QWidget* parent,
                         double discOpacity) {
  auto* disc = new KivoIconLabel(icon, iconSize, color, parent);
  disc->setFixedSize(discSize, discSize);
  disc->setAlignment(Qt::AlignCenter);
  // A radius of half the side turns the square box into a circle; the fill is the icon's own
  // colour at a lower opacity.
  setRole(disc, KivoRole::tintedBox, color.at(discOpacity), KivoShape{.radius = discSize / 2});
  return disc;
}

QWidget* captainIconLine(const QString& icon, const KivoColor& color, const QString& text, QWidget* parent,
                         const QString& textName, bool oneLine, KivoRole role) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // Beside a wrapping text the icon stays at the first line; beside a single line it is centred.
  row->addWidget(new KivoIconLabel(icon, 18, color, line), 0, oneLine ? Qt::AlignVCenter : Qt::AlignTop);
  QLabel* label = captainLabel(text, role, line, std::nullopt, std::nullopt, oneLine);
  if (!textName.isEmpty()) label->setObjectName(textName);
  row->addWidget(label, 1);
  return line;
}

QPushButton* captainButton(const QString& label, const QString& icon, KivoRole role, std::optional<KivoColor> tint,
                           const QString& name, QWidget* parent) {
  // A "&" in a label is text, not a keyboard mnemonic.
  auto* button = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
  button->setObjectName(name);
  // Outside a dialog a QPushButton answers Enter only when it is auto-default, so this lets a
  // focused button be pressed from the keyboard anywhere.
  button->setAutoDefault(true);
  const bool filled = role == KivoRole::filledButton;
  // The icon's colour, in four cases: filled with a tint is white, filled without one is the
  // theme's colour for its primary fill, and any other role uses the tint or else the primary text
  // colour.
  const KivoColor ink = filled ? (tint ? KivoColor::fixed(Qt::white) : KivoColor::onPrimaryFill())
                               : tint.value_or(KivoColor::primaryText());
  if (!icon.isEmpty()) {
    button->setIcon(iconFor(icon, 18, ink));
    button->setIconSize(QSize(18, 18));
  }
  button->setMinimumHeight(42);
  if (tint) {
    // The ink is given only for a filled button, where the text must match the white icon; other
    // roles leave it unset.
    setLook(button, {.role = role, .tint = *tint, .ink = filled ? std::optional<KivoColor>(KivoColor::fixed(Qt::white)) : std::nullopt});
  } else {
    setRole(button, role);
  }
  return button;
}

CaptainTapCard::CaptainTapCard(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
  // Tests the member because the parameter has already been moved from. A card without a callback
  // takes no focus and keeps the normal cursor, so it does not look tappable.
  if (m_onTap) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }
}

void CaptainTapCard::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the card does nothing here, so a press can be abandoned by dragging away.
  if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    m_onTap();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void CaptainTapCard::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (m_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    m_onTap();
    return;
  }
  // Other keys, and every key on a card without a callback, go to the base class, which lets them
  // pass on to the parent.
  QFrame::keyPressEvent(event);
}

CaptainTapCard* buildMiniKpiCard(QWidget* parent, const QString& label, const QString& value, const QString& icon,
                                 const KivoColor& accent, const std::optional<QString>& subtitle,
                                 std::function<void()> onTap) {
  // Read before the callback is moved into the card; afterwards `onTap` could no longer tell
  // whether there was one.
  const bool tappable = static_cast<bool>(onTap);
  auto* card = new CaptainTapCard(std::move(onTap), parent);
  card->setObjectName(QStringLiteral("captainKpiCard"));
  setLook(card, {.role = KivoRole::card, .side = accent.at(0.35), .shape = KivoShape{.radius = 16}});
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  auto* iconBox = new KivoIconLabel(icon, 22, accent, card);
  iconBox->setObjectName(QStringLiteral("captainKpiIcon"));
  iconBox->setFixedSize(40, 40);
  iconBox->setAlignment(Qt::AlignCenter);
  setRole(iconBox, KivoRole::tintedBox, accent.at(0.14), KivoShape{.radius = 12});
  row->addWidget(iconBox, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // Whole, on a second line where the card's width does not hold it on one.
  auto* labelText = captainLabel(label, KivoRole::mutedText, card, std::nullopt, 12);
  labelText->setObjectName(QStringLiteral("captainKpiLabel"));
  texts->addWidget(labelText);
  // Unlike the label above it, the value stays on one line and is cut with an ellipsis, its full
  // text going to the tooltip.
  auto* valueText = oneLineLabel(value, KivoRole::strongText, card, 800, 18);
  valueText->setObjectName(QStringLiteral("captainKpiValue"));
  texts->addWidget(valueText);
  if (subtitle) {
    auto* subtitleText = oneLineLabel(*subtitle, KivoRole::tintedText, card, 600, 11);
    setTint(subtitleText, accent);
    subtitleText->setObjectName(QStringLiteral("captainKpiSubtitle"));
    texts->addWidget(subtitleText);
  }
  row->addLayout(texts, 1);
  if (tappable) {
    // The arrow has to point towards the reading end, so the icon is picked by direction: a back
    // arrow on a right-to-left page. Without a parent the application's direction decides.
    const bool rightToLeft = parent ? parent->isRightToLeft() : QGuiApplication::isRightToLeft();
    auto* arrow = new KivoIconLabel(rightToLeft ? QStringLiteral("arrow_back_ios_new") : QStringLiteral("arrow_forward_ios"), 14,
                                    KivoColor::mutedText(), card);
    arrow->setObjectName(QStringLiteral("captainKpiArrow"));
    row->addWidget(arrow, 0, Qt::AlignVCenter);
  }
  return card;
}

std::array<StarKind, 5> starKinds(double rating) {
  std::array<StarKind, 5> stars{};
  for (int n = 1; n <= 5; ++n) {
    // A star is full once the rating reaches its number and half from 0.5 below it, with no
    // rounding. A rating of 3.5 gives three full, one half and one empty; 3.4 leaves the fourth
    // empty. Ratings above 5 give five full stars, and those below 0.5 give none.
    stars[n - 1] = rating >= n ? StarKind::full : rating >= n - 0.5 ? StarKind::half : StarKind::empty;
  }
  return stars;
}

QWidget* buildStarRatingBar(double rating, int size, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("captainStarBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const KivoColor amber = KivoColor::fixed(QColor(0xFFC107));
  const KivoColor lightGrey = KivoColor::fixed(QColor(0xBDBDBD));
  for (StarKind kind : starKinds(rating)) {
    const QString name = kind == StarKind::full   ? QStringLiteral("star")
                         : kind == StarKind::half ? QStringLiteral("star_half")
                                                  : QStringLiteral("star_border");
    auto* star = new KivoIconLabel(name, size, kind == StarKind::empty ? lightGrey : amber, bar);
    star->setIconStyle(kind == StarKind::empty ? KivoIconStyle::outlined : KivoIconStyle::filled);
    star->setObjectName(kind == StarKind::full ? QStringLiteral("starFull")
                        : kind == StarKind::half ? QStringLiteral("starHalf")
                                                 : QStringLiteral("starEmpty"));
    row->addWidget(star);
  }
  // Keeps the bar at the size of its five stars, so a layout with room to spare does not spread
  // them apart.
  bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return bar;
}

QString serviceBannerDefaultTitle(bool arabic) {
  return arabic ? QStringLiteral("خدمة المشاوير متوقفة مؤقتاً ⚠️") : QStringLiteral("Ride Service Temporarily Paused");
}

QString serviceBannerDefaultMessage(bool arabic) {
  return arabic ? QStringLiteral("تم إيقاف خدمة المشاوير مؤقتاً من قبل الإدارة للصيانة أو التحديثات. ستتمكن من استقبال "
                                 "الطلبات فور إعادة التشغيل.")
                : QStringLiteral("Ride service has been paused temporarily by administration for maintenance or updates.");
}

QWidget* buildServiceDisabledBanner(QWidget* parent, bool arabic, const std::optional<QString>& message,
                                    std::function<void()> onRefresh, const std::optional<QString>& title) {
  auto* banner = new QFrame(parent);
  banner->setObjectName(QStringLiteral("captainServiceBanner"));
  const KivoColor fill = KivoColor::byBrightness(KivoColor::fixed(QColor(0xFFF3E0)), KivoColor::fixed(QColor(0x3E2723)));
  setLook(banner, {.role = KivoRole::tintedBox, .tint = fill, .side = kBannerOrange.at(0.45), .shape = KivoShape{.radius = 18}});
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(16, 14, 12, 14);
  row->setSpacing(12);
  auto* icon = new KivoIconLabel(QStringLiteral("pause_circle"), 26, kBannerOrange, banner);
  icon->setFixedSize(44, 44);
  icon->setAlignment(Qt::AlignCenter);
  setRole(icon, KivoRole::tintedBox, kBannerOrange.at(0.16), KivoShape{.radius = 22});
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  // The default stands in only when no title was passed; an empty string counts as a title and is
  // shown empty. The message below follows the same rule.
  auto* heading = new QLabel(title.value_or(serviceBannerDefaultTitle(arabic)), banner);
  heading->setObjectName(QStringLiteral("captainServiceBannerTitle"));
  heading->setWordWrap(true);
  setLook(heading, {.role = KivoRole::tintedText, .tint = kBannerOrange, .shape = KivoShape{.weight = 800}});
  texts->addWidget(heading);
  auto* body = new QLabel(message.value_or(serviceBannerDefaultMessage(arabic)), banner);
  body->setObjectName(QStringLiteral("captainServiceBannerMessage"));
  body->setWordWrap(true);
  setRole(body, KivoRole::bodyText);
  texts->addWidget(body);
  row->addLayout(texts, 1);
  QToolButton* refresh = captainIconButton(QStringLiteral("refresh"), 22, kBannerOrange,
                                          arabic ? QStringLiteral("فحص الحالة") : QStringLiteral("Refresh"),
                                          QStringLiteral("captainServiceBannerRefresh"), banner);
  // The banner is the connection's context, so the callback is dropped together with it. With an
  // empty callback the button stays visible and a click does nothing.
  QObject::connect(refresh, &QToolButton::clicked, banner, [onRefresh = std::move(onRefresh)] {
    if (onRefresh) onRefresh();
  });
  row->addWidget(refresh, 0, Qt::AlignVCenter);
  return banner;
}

}  // namespace kivo::captain
