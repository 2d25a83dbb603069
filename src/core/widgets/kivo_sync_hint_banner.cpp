/*
 * Builds the amber card with its notice and retry button, and keeps up to date the icon's pulse,
 * the arrangement for the current width and the busy look of the button. A press goes through
 * triggerRetry, which marks the banner busy, runs the retry and clears the mark when it ends. The
 * screen's flag and the press's own are kept apart, so one ending does not hide the other.
 * refreshBusy turns the two into the button's text, icon, spinner and enabled state, and also
 * serves a change of language.
 */
#include "core/widgets/kivo_sync_hint_banner.h"

#include "core/theme/kivo_role.h"

#include "core/ui/layout_builder.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace kivo {

namespace {
const QColor kAmber(0xF5, 0x9E, 0x0B);
// One half of the pulse, growing or shrinking; a full loop takes twice as long.
constexpr int kHintPulseMs = 1600;
constexpr int kCardPaddingX = 14;
constexpr int kHintIconSize = 20;
constexpr int kIconInset = 7;

// The sync-problem icon in its amber circle, breathing with the pulse.
class PulseIcon : public QWidget {
public:
  PulseIcon(std::function<double()> scale, QWidget* parent) : QWidget(parent), m_scale(std::move(scale)) {
    setObjectName(QStringLiteral("kivo_sync_hint_icon"));
    // The inset goes round the icon on both sides: 20 + 2 * 7 = 34, the diameter of the circle.
    setFixedSize(kHintIconSize + 2 * kIconInset, kHintIconSize + 2 * kIconInset);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = m_scale();
    // The painter scales about its origin, so the middle is moved there first and back afterwards.
    // Without this the circle would shrink towards the top left corner.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(s, s);
    painter.translate(-width() / 2.0, -height() / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(kAmber, 0.16));
    painter.drawEllipse(QRectF(rect()));
    painter.drawPixmap(QRect(kIconInset, kIconInset, kHintIconSize, kHintIconSize),
                       syncProblemIcon(kAmber, kHintIconSize).pixmap(kHintIconSize, kHintIconSize));
  }

private:
  std::function<double()> m_scale;
};
}  // namespace

KivoSyncHintBanner::KivoSyncHintBanner(KivoRetryAction onRetry, const QString& title, const QString& message,
                                       bool busy, QWidget* parent)
    : QWidget(parent), m_onRetry(std::move(onRetry)), m_screenBusy(busy), m_pulse(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("kivo_sync_hint_banner"));

  m_pulse->setStartValue(0.0);
  // The value runs to 2 so that pulseScale can fold the second half back; the loop then starts
  // again at the scale it ended with.
  m_pulse->setEndValue(2.0);
  m_pulse->setDuration(2 * kHintPulseMs);
  m_pulse->setLoopCount(-1);

  auto* card = new GlassCard(
      GlassCard::Options{.padding = {kCardPaddingX, 12, kCardPaddingX, 12}, .borderColor = withAlpha(kAmber, 0.35)},
      this);
  auto* icon = new PulseIcon([this] { return pulseScale(); }, card->content());
  // The icon asks for the scale while it paints, so a step of the animation only has to trigger a
  // repaint.
  connect(m_pulse, &QVariantAnimation::valueChanged, icon, qOverload<>(&QWidget::update));
  m_pulse->start();

  m_notice = new QWidget(card->content());
  m_notice->setObjectName(QStringLiteral("kivo_sync_hint_notice"));
  using namespace ui;
  Row{
      Widget(icon).align(Qt::AlignTop),
      Space(12),
      Column{
          alignment(Qt::AlignTop),
          Text(title).name("kivo_sync_hint_title").bindTo(m_title).font(13.5, 800).wordWrap().color(kAmber),
          Space(3),
          Text(message).name("kivo_sync_hint_message").bindTo(m_message).font(12).wordWrap()
              .color(KivoColor::onSurface().at(0.82)),
      }.stretch(1),
  }.attachTo(m_notice);

  m_retry = new QPushButton(card->content());
  m_retry->setObjectName(QStringLiteral("kivo_sync_hint_retry"));
  m_retry->setFixedHeight(34);
  m_retry->setIconSize(QSize(16, 16));
  setLook(m_retry, KivoLook{.role = KivoRole::outlinedButton,
                            .tint = KivoColor::fixed(kAmber),
                            .ink = KivoColor::fixed(kAmber),
                            .side = KivoColor::fixed(kAmber).at(0.5),
                            .shape = {.radius = 10, .padding = QMargins(12, 0, 12, 0), .weight = 700}});
  QFont buttonFont = m_retry->font();
  buttonFont.setPointSizeF(12 * 0.75);
  m_retry->setFont(buttonFont);
  m_spinner = new KivoSpinner(14, 2, kAmber, m_retry);
  m_spinner->setObjectName(QStringLiteral("kivo_sync_hint_spinner"));
  // The layout inside the button keeps the spinner centred at whatever width the button has.
  auto* spinnerBox = new QHBoxLayout(m_retry);
  spinnerBox->setContentsMargins(0, 0, 0, 0);
  spinnerBox->addWidget(m_spinner, 0, Qt::AlignCenter);
  connect(m_retry, &QPushButton::clicked, this, &KivoSyncHintBanner::triggerRetry);

  // arrange() finds the gap by its index 1, so the order of these items must stay. The row matches
  // the initial m_wide of true.
  m_arrangement = Row{
      Widget(m_notice).stretch(1),
      Space(12),
      Widget(m_retry).align(Qt::AlignVCenter),
  }.attachTo(card->content());

  Column{
      margins(0, 0, 0, 14),
      Widget(card),
  }.attachTo(this);

  // Gives the button its first text or spinner, so it has to come after both have been created.
  retranslate();
}

KivoSyncHintBanner::~KivoSyncHintBanner() = default;

double KivoSyncHintBanner::pulseScale() const {
  const double t = m_pulse->currentValue().toDouble();
  // Folds 0..2 into 0..1 and back: a value of 1.5 gives phase 0.5, which eases to 0.5 and so to a
  // scale of 0.925.
  const double phase = t <= 1.0 ? t : 2.0 - t;
  return 0.85 + 0.15 * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(phase);
}

void KivoSyncHintBanner::setBusy(bool busy) {
  m_screenBusy = busy;
  refreshBusy();
}

void KivoSyncHintBanner::setTitle(const QString& title) { m_title->setText(title); }
void KivoSyncHintBanner::setMessage(const QString& message) { m_message->setText(message); }

void KivoSyncHintBanner::triggerRetry() {
  // Covers direct calls as well, which the disabled button does not hold back.
  if (isBusy()) return;
  m_ownBusy = true;
  refreshBusy();
  // With the banner as context the continuation is dropped if the banner is destroyed before the
  // retry ends.
  QCoro::connect(runRetrySwallowingErrors(m_onRetry), this, [this] {
    m_ownBusy = false;
    refreshBusy();
  });
}

void KivoSyncHintBanner::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) retranslate();
}

void KivoSyncHintBanner::resizeEvent(QResizeEvent* event) {
  // Takes off the card's side padding: a banner 528 wide has 500 for its content and is just wide
  // enough for the row.
  arrange(event->size().width() - 2 * kCardPaddingX);
  QWidget::resizeEvent(event);
}

void KivoSyncHintBanner::arrange(int contentWidth) {
  const bool wide = contentWidth >= kWideContentWidth;
  // Only crossing the threshold changes the layout; other resizes leave it alone.
  if (wide == m_wide) return;
  m_wide = wide;
  // Items: the notice, the gap, the button.
  m_arrangement->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // The gap is 12 wide between neighbours in the row and 10 high between the stacked items.
  if (QSpacerItem* gap = m_arrangement->itemAt(1)->spacerItem()) {
    gap->changeSize(wide ? 12 : 0, wide ? 0 : 10, QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  m_arrangement->setAlignment(m_retry, wide ? Qt::AlignVCenter : Qt::AlignTrailing);
  // A spacer's changed size takes effect only once its layout is invalidated.
  m_arrangement->invalidate();
}

void KivoSyncHintBanner::retranslate() { refreshBusy(); }

void KivoSyncHintBanner::refreshBusy() {
  const bool busy = isBusy();
  if (!busy) {
    m_retry->setText(pickText(this, QStringLiteral("Retry now"), QStringLiteral("تحديث الآن")));
    m_retry->setIcon(refreshIcon(kAmber, 16));
    // Releases the width held while busy, so the button fits its text again.
    m_retry->setMinimumWidth(0);
  } else {
    // The width is measured while text and icon are still there; clearing them first would give
    // the narrower hint of an empty button.
    m_retry->setMinimumWidth(m_retry->sizeHint().width());
    m_retry->setText(QString());
    m_retry->setIcon(QIcon());
  }
  m_spinner->setVisible(busy);
  m_retry->setEnabled(!busy);
}

}  // namespace kivo
