/*
 * Plays the splash animation and then hands over, once, to the page that follows. A frame timer
 * recomputes m_frame from the elapsed time and asks the stage to repaint, while a completion timer
 * ends the run. The end of the animation, a tap, the skip pill and an already chosen deep link all
 * lead to navigateNext(), where m_navigated lets only the first successful hand-over through. The
 * stage reads m_frame by reference, so assigning it and calling update() is all a new frame needs.
 */
#include "features/splash/presentation/splash_screen.h"

#include "core/navigation/deep_link_handoff.h"
#include "core/navigation/screen_navigator.h"
#include "core/platform/engine_binding.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/ui/layout_builder.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_logo_badge.h"
#include "core/widgets/widget_theme.h"
#include "features/auth/presentation/auth_controller.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <chrono>

namespace kivo {

namespace {

constexpr std::chrono::milliseconds kFrameInterval{16};
const QColor kInk = QColor::fromRgb(0x2F2B22);
const QColor kGold = QColor::fromRgb(0xD4A13A);

// Drops the query so that "/splash?next=1" compares equal to "/splash" in navigateNext(). Where
// QUrl finds no path, the text before the first "?" stands in.
QString pathOf(const QString& location) {
  const QUrl url(location);
  const QString path = url.path();
  return path.isEmpty() ? location.section(QLatin1Char('?'), 0, 0) : path;
}

// The mark, the gap and the wordmark over the floor shadow and the light streak.
class SplashStage : public QWidget {
public:
  // The frame is kept by reference, not copied: it belongs to the screen and must outlive every
  // paint of the stage.
  SplashStage(const SplashFrame& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
    setObjectName(QStringLiteral("splashStage"));
    // Lets taps on the stage reach SplashScreen::mouseReleaseEvent(), which skips the animation.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mark = QImage(EngineBinding::assetPath(QString::fromLatin1(kKivoMarkAsset)));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = width();
    const double h = height();
    paintSplashStage(painter, size(), m_frame.shadow, m_frame.glint, m_frame.markTravel);

    const double markWidth = 0.76 * w;
    // Without an image the ratio 0.3 stands in, which avoids a division by zero and keeps the
    // wordmark in place: a stage 400 wide gives a mark 304 wide and 91.2 high.
    const double markHeight = m_mark.isNull() ? markWidth * 0.3 : markWidth * m_mark.height() / m_mark.width();
    QFont font = this->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    const QFontMetricsF metrics(font);
    const double columnHeight = markHeight + 18 + metrics.height();
    // Sits the column a little below the middle: with 400 px of free height, top is 224 instead of
    // 200.
    const double top = (h - columnHeight) * (1 + 0.12) / 2;

    // The mark: shifted, scaled about its centre, faded in and revealed from its left edge.
    if (!m_mark.isNull()) {
      const QRectF box((w - markWidth) / 2, top, markWidth, markHeight);
      painter.save();
      painter.translate(m_frame.markShift(w), 0);
      // Painter transforms apply to the drawing in reverse order of the calls: the box centre goes
      // to the origin, is scaled there and goes back, and the shift comes last, so markScale
      // doesn't stretch it.
      painter.translate(box.center());
      painter.scale(m_frame.markScale, m_frame.markScale);
      painter.translate(-box.center());
      painter.setOpacity(m_frame.markOpacity());
      const double reveal = std::clamp(m_frame.markReveal, 0.0, 1.0);
      // Set after the transforms, so the clip moves and scales with the mark.
      painter.setClipRect(QRectF(box.left(), box.top(), box.width() * reveal, box.height()));
      painter.drawImage(box, glintedMark(m_mark, m_frame.glintStop(0), m_frame.glintStop(1), m_frame.glintStop(2)));
      // Drops the clip, opacity and transforms, which would otherwise also cut and move the
      // wordmark.
      painter.restore();
    }

    painter.save();
    painter.setOpacity(m_frame.textFade);
    painter.setFont(font);
    painter.setPen(withAlpha(kInk, 0.85));
    // The gap of 18 and the metrics height also make up columnHeight above; change them together
    // or the column loses its vertical position.
    painter.drawText(QRectF(0, top + markHeight + 18, w, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("BREVANT KIVO"));
    painter.restore();
  }

private:
  const SplashFrame& m_frame;
  QImage m_mark;
};

// The pill at the top of the reading end: "تخطي" and a forward arrow.
class SkipPill : public QWidget {
public:
  // The arrow parameter is the screen's own pointer, bound here so that placeSkipPill() can change
  // the icon later.
  SkipPill(std::function<void()> onTap, KivoIconLabel*& arrow, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("splashSkipPill"));
    setCursor(Qt::PointingHandCursor);
    using namespace ui;
    Row{
        margins(14, 7, 14, 7),
        Text(QStringLiteral("تخطي")).name(QStringLiteral("splashSkipLabel")).font(12.5, 800).color(kInk),
        Space(5),
        Icon(QStringLiteral("arrow_forward"), 11)
            .name(QStringLiteral("splashSkipArrow"))
            .color(withAlpha(kInk, 0.75))
            .align(Qt::AlignVCenter)
            .bindTo(arrow),
    }.attachTo(this);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(8);
    shadow->setColor(withAlpha(kInk, 0.08));
    setGraphicsEffect(shadow);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the 1 px outline, which is centred on its path, inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    painter.setPen(QPen(withAlpha(kGold, 0.4), 1));
    painter.setBrush(withAlpha(Qt::white, 0.75));
    painter.drawRoundedRect(box, radius, radius);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // An accepted release stops here; passed on, it would reach the screen's own handler. A
    // release outside the pill does nothing.
    event->accept();
    if (rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
  std::function<void()> m_onTap;
};

}  // namespace

// m_deps is declared before m_time and so is initialised first; m_time reads the moved-in value
// and would break if the members were reordered.
SplashScreen::SplashScreen(SplashScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_time(m_deps.time ? m_deps.time : &TimeSource::system()) {
  setObjectName(QStringLiteral("splashScreen"));
  setCursor(Qt::PointingHandCursor);
  m_stage = new SplashStage(m_frame, this);
  m_skipPill = new SkipPill([this] { skipSplash(); }, m_skipArrow, this);

  // A reference to the shared flag: clearing it below uses it up, so a later splash animates
  // again.
  bool& skipsSplash = DeepLinkHandoff::deepLinkSkipsSplash();
  if (skipsSplash) {
    // A deep link already chose the page: no animation, hand over once the first frame is up.
    skipsSplash = false;
    m_stage->hide();
    // Queued because the screen may not be placed yet, and navigateNext() gives up without a
    // navigator. With this as context, the call is dropped if the screen is destroyed first.
    QMetaObject::invokeMethod(this, [this] { navigateNext(); }, Qt::QueuedConnection);
  } else {
    m_startMs = m_time->nowMs();
    m_frameTimer = m_time->createTimer(true, [this] { onFrame(); });
    m_completionTimer = m_time->createTimer(false, [this] {
      // Ticks seldom land on the end: at 16 ms steps the last one before 2200 ms comes at 2192,
      // about 0.996. The final frame is therefore set by hand, and the frame timer removed so
      // nothing overwrites it.
      m_frame = SplashFrame::at(1.0);
      m_frameTimer.reset();
      if (m_stage) m_stage->update();
      navigateNext();
    });
    m_frameTimer->start(kFrameInterval);
    m_completionTimer->start(std::chrono::milliseconds(SplashFrame::kDurationMs));
  }
  placeSkipPill();
}

// Defined here because the header only forward-declares KivoTimer, and unique_ptr needs the
// complete type to delete it.
SplashScreen::~SplashScreen() = default;

// Also false on the deep link path, which creates no timer, and after a skip, which destroys it.
bool SplashScreen::isAnimating() const { return m_completionTimer && m_completionTimer->isActive(); }

// A signed-in user comes before the first-launch check. With a user but no homeLocation callback,
// the choice falls through to hasLaunched.
QString SplashScreen::nextLocationFor(const std::optional<AppUser>& user, bool hasLaunched,
                                      const std::function<QString(const std::optional<AppUser>&)>& homeLocation) {
  if (user && homeLocation) return homeLocation(user);
  if (!hasLaunched) return QStringLiteral("/onboarding");
  return QStringLiteral("/customer/home");
}

// Progress comes from the clock, not from a count of ticks, so a late tick jumps ahead instead of
// slowing the animation: 550 ms of 2200 gives 0.25.
void SplashScreen::onFrame() {
  const double elapsed = static_cast<double>(m_time->nowMs() - m_startMs);
  m_frame = SplashFrame::at(elapsed / SplashFrame::kDurationMs);
  m_stage->update();
}

// Both timers go first, so neither can fire after the skip. If no navigator was found, a further
// tap tries again.
void SplashScreen::skipSplash() {
  m_frameTimer.reset();
  m_completionTimer.reset();
  navigateNext();
}

void SplashScreen::navigateNext() {
  if (m_navigated) return;
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator) return;  // not placed in the application (any more)
  const QString matched = pathOf(navigator->currentLocation());
  if (matched != QLatin1String("/splash") && matched != QLatin1String("/")) {
    m_navigated = true;  // the router has moved on by itself
    return;
  }
  std::optional<QString>& pending = DeepLinkHandoff::pendingDeepLinkLocation();
  if (pending && !pending->isEmpty()) {
    // Copied before the reset, which destroys the stored string. An empty pending location is left
    // alone and the normal choice below applies.
    const QString target = *pending;
    pending.reset();
    m_navigated = true;
    navigator->go(target);
    return;
  }
  // Read only now, so a sign-in completed during the animation counts. Null auth means no user,
  // and null settings count as a first launch.
  const std::optional<AppUser> user = m_deps.auth ? m_deps.auth->currentUser() : std::nullopt;
  const bool launched = m_deps.settings && m_deps.settings->hasLaunched();
  // Set before go(), so a call that comes back in during the navigation returns at once.
  m_navigated = true;
  navigator->go(nextLocationFor(user, launched, m_deps.homeLocation));
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(QLatin1String(kBackground)));
}

void SplashScreen::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  skipSplash();
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_stage->setGeometry(rect());
  placeSkipPill();
}

void SplashScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) placeSkipPill();
}

void SplashScreen::placeSkipPill() {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The forward arrow points along the reading direction.
  m_skipArrow->setIconName(rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"));
  m_skipPill->adjustSize();
  const QSize pill = m_skipPill->sizeHint();
  // The pill keeps 16 px from the reading end: on a screen 400 wide, a pill of 80 starts at 304,
  // or at 16 when right-to-left.
  const int x = rtl ? 16 : width() - 16 - pill.width();
  m_skipPill->setGeometry(x, 12, pill.width(), pill.height());
  m_skipPill->raise();
}

}  // namespace kivo
