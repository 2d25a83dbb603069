/*
 * Shows a notice with a pulsing emblem and runs the given retry action on a click or on a timer
 * tick. Both lead to triggerRetry(), where m_busy keeps runs from overlapping: it is set before
 * the action starts and cleared when it ends. refreshBusy() turns that flag into the button's
 * look, and retranslate() ends with it because the label depends on both language and flag. The
 * pulse animation only requests repaints; the emblem asks for the current scale while painting.
 */
#include "core/widgets/kivo_maintenance_card.h"

#include "core/theme/kivo_role.h"

#include "core/ui/layout_builder.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>

namespace kivo {

namespace {
constexpr int kPulseMs = 1400;
constexpr int kEmblemSize = 76;

// The product mark on a soft primary circle, breathing with the pulse.
class PulseEmblem : public QWidget {
public:
  PulseEmblem(std::function<double()> scale, QWidget* parent)
      : QWidget(parent), m_scale(std::move(scale)), m_badge(new KivoLogoBadge(48, false, false, this)) {
    setObjectName(QStringLiteral("kivo_maintenance_emblem"));
    setFixedSize(kEmblemSize, kEmblemSize);
    m_badge->hide();  // drawn through the pulse below
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = m_scale();
    // Moves the origin to the centre, so the emblem grows and shrinks around its middle. At 0.95
    // the circle is 72.2 wide and leaves 1.9 free on each side.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(s, s);
    painter.translate(-kEmblemSize / 2.0, -kEmblemSize / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(themeFor(this).scheme.primary, 0.12));
    painter.drawEllipse(QRectF(0, 0, kEmblemSize, kEmblemSize));
    // (76 - 48) / 2 = 14 on each side centres the mark in the circle.
    const double offset = (kEmblemSize - 48) / 2.0;
    m_badge->paintBadge(painter, QRectF(offset, offset, 48, 48));
  }

private:
  std::function<double()> m_scale;
  KivoLogoBadge* m_badge;
};

// Forward then back without end, eased in and out.
QVariantAnimation* startPulse(QObject* owner, int halfPeriodMs, QWidget* repaint) {
  auto* pulse = new QVariantAnimation(owner);
  pulse->setStartValue(0.0);
  // One loop covers both directions: 0 to 1 is the way forward and 1 to 2 the way back. It
  // therefore lasts two half periods, 2800 ms with kPulseMs, and ends where the next one begins,
  // without a jump.
  pulse->setEndValue(2.0);
  pulse->setDuration(2 * halfPeriodMs);
  pulse->setLoopCount(-1);
  QObject::connect(pulse, &QVariantAnimation::valueChanged, repaint, qOverload<>(&QWidget::update));
  pulse->start();
  return pulse;
}

double pulseValue(const QVariantAnimation* pulse, double from, double to) {
  const double t = pulse->currentValue().toDouble();
  // Folds 0 to 2 into 0 up to 1 and back to 0. For t = 1.75 the phase is 0.25, which the cubic
  // easing turns into 0.0625, so a range of 0.95 to 1.05 gives 0.95625.
  const double phase = t <= 1.0 ? t : 2.0 - t;
  return from + (to - from) * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(phase);
}
}  // namespace

KivoMaintenanceCard::KivoMaintenanceCard(KivoRetryAction onRetry, bool autoRetry,
                                         std::chrono::milliseconds autoRetryInterval, TimeSource& time,
                                         QWidget* parent)
    : QWidget(parent), m_onRetry(std::move(onRetry)) {
  setObjectName(QStringLiteral("kivo_maintenance_card"));
  auto* card = new GlassCard(GlassCard::Options{.padding = {24, 32, 24, 32}, .borderRadius = 24, .bordered = true},
                             this);
  card->setMaximumWidth(480);
  // The emblem must exist first, as the animation repaints it. Its callback reads m_pulse, which
  // is not set yet, but it runs only during painting, and update() merely schedules that.
  m_emblem = new PulseEmblem([this] { return pulseScale(); }, card->content());
  m_pulse = startPulse(this, kPulseMs, m_emblem);

  m_retry = new QPushButton(card->content());
  m_retry->setObjectName(QStringLiteral("kivo_maintenance_retry"));
  m_retry->setIconSize(QSize(18, 18));
  setRole(m_retry, KivoRole::filledButton, std::nullopt,
          KivoShape{.radius = 14, .padding = QMargins(28, 12, 28, 12), .weight = 700});
  m_spinner = new KivoSpinner(16, 2, Qt::white, m_retry);
  m_spinner->setObjectName(QStringLiteral("kivo_maintenance_spinner"));
  // The button gets a layout of its own so that the spinner sits centred where the label was.
  auto* spinnerBox = new QHBoxLayout(m_retry);
  spinnerBox->setContentsMargins(0, 0, 0, 0);
  spinnerBox->addWidget(m_spinner, 0, Qt::AlignCenter);
  connect(m_retry, &QPushButton::clicked, this, &KivoMaintenanceCard::triggerRetry);

  auto* dot = new QWidget(card->content());
  dot->setFixedSize(7, 7);
  setRole(dot, KivoRole::tintedBox, KivoColor::primary().at(0.70), KivoShape{.radius = 3});

  using namespace ui;
  // The texts start empty and are filled by retranslate(), which writes through the label pointers
  // bound here, so the tree has to be built before that call.
  Column{
      alignment(Qt::AlignHCenter),
      Widget(m_emblem).align(Qt::AlignHCenter),
      Space(20),
      Text(QString()).name("kivo_maintenance_title").bindTo(m_title).font(17, 900).wordWrap()
          .textAlign(Qt::AlignCenter),
      Space(10),
      Text(QString()).name("kivo_maintenance_message").bindTo(m_message).font(13.5).wordWrap()
          .textAlign(Qt::AlignCenter).color(KivoColor::onSurface().at(0.72)),
      Space(24),
      Widget(m_retry).align(Qt::AlignHCenter),
      Space(12),
      Row{
          Stretch(),
          Widget(dot).align(Qt::AlignVCenter),
          Space(6),
          Text(QString()).name("kivo_maintenance_checking").bindTo(m_checking).font(11)
              .color(KivoColor::onSurface().at(0.55)),
          Stretch(),
      },
  }.attachTo(card->content());

  Column{
      margins(20, 24, 20, 24),
      Widget(card).align(Qt::AlignCenter),
  }.attachTo(this);

  retranslate();
  refreshBusy();

  if (autoRetry) {
    // The schedule runs from the card's creation; a manual retry does not move it.
    m_timer = time.createTimer(true, [this] {
      // A tick that finds the card hidden or a retry still running starts nothing and is not made
      // up for afterwards.
      if (isVisible() && !m_busy) triggerRetry();
    });
    m_timer->start(autoRetryInterval);
  }
}

KivoMaintenanceCard::~KivoMaintenanceCard() = default;

double KivoMaintenanceCard::pulseScale() const { return pulseValue(m_pulse, 0.95, 1.05); }

void KivoMaintenanceCard::triggerRetry() {
  if (m_busy) return;
  // Set before the action starts, so a click or a tick during the run stops at the check above.
  m_busy = true;
  refreshBusy();
  // With the card as context, the continuation is not called if the card is destroyed while the
  // action is still running.
  QCoro::connect(runRetrySwallowingErrors(m_onRetry), this, [this] {
    m_busy = false;
    refreshBusy();
  });
}

void KivoMaintenanceCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) retranslate();
}

void KivoMaintenanceCard::retranslate() {
  m_title->setText(pickText(this, QStringLiteral("Quick Updates in Progress"),
                            QStringLiteral("تحديثات سريعة لتحسين تجربتك")));
  m_message->setText(pickText(
      this,
      QStringLiteral("We are making quick enhancements to ensure the best and fastest service for you. "
                     "We will be back in just a few minutes."),
      QStringLiteral("نقوم حالياً ببعض التحسينات الفورية لضمان تقديم أفضل وأسرع خدمة لك. "
                     "سنعود للعمل بكامل طاقتنا خلال دقائق معدودة.")));
  m_checking->setText(pickText(this, QStringLiteral("Checking connection automatically..."),
                               QStringLiteral("جاري المتابعة وإعادة المحاولة تلقائياً...")));
  // The button's label is left to this call, since it must stay empty during a retry even when the
  // language changes.
  refreshBusy();
}

void KivoMaintenanceCard::refreshBusy() {
  const QString label = pickText(this, QStringLiteral("Retry Now"), QStringLiteral("إعادة المحاولة الآن"));
  if (!m_busy) {
    m_retry->setText(label);
    m_retry->setIcon(refreshIcon(KivoColor::onPrimaryFill(), 18));
    // Lifts the minimum set by the busy state, so the button can shrink again to fit its label.
    m_retry->setMinimumSize(0, 0);
  } else {
    // Must come before the text and icon are cleared, because sizeHint() is worked out from them.
    m_retry->setMinimumSize(m_retry->sizeHint());  // the button keeps its size around the spinner
    m_retry->setText(QString());
    m_retry->setIcon(QIcon());
  }
  m_spinner->setVisible(m_busy);
  m_retry->setEnabled(!m_busy);
}

}  // namespace kivo
