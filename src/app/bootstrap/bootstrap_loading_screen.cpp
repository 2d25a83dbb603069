/*
 * Paints the start-up screen and switches it between loading, failed and retrying. The constructor
 * builds one centred column with all its widgets, and setState then only shows, hides or enables
 * them. The spinner's timer follows its visibility, so hiding the spinner or the whole screen also
 * stops its repaints. The retry button merely emits a signal; the owner starts the new build and
 * reports the outcome through setState.
 */
#include "app/bootstrap/bootstrap_loading_screen.h"

#include <kivo/engine/startup_trace.h>

#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {
const QColor kBackground(0xE9, 0xE7, 0xDF);
const QColor kIndicator(0xD4, 0xA1, 0x3A);
const QColor kWordmark(0x2F, 0x2B, 0x22);
// Equal to the width of the bundled mark, so the normal start does no scaling.
constexpr int kMarkWidth = 168;
}  // namespace

CircularProgressIndicator::CircularProgressIndicator(const QColor& color, double strokeWidth, QWidget* parent)
    : QWidget(parent), m_color(color), m_strokeWidth(strokeWidth) {
  setFixedSize(26, 26);
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(m_color, m_strokeWidth);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  // The pen is centred on its path, so the arc moves in by half a stroke: 2.6 gives 1.3 on each
  // side, and the curve is not clipped at the 26 px edge.
  const double inset = m_strokeWidth / 2.0;
  const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // Qt counts angles in sixteenths of a degree, counter-clockwise. The minus sign makes the
  // growing angle turn clockwise, and the span of 270 * 16 leaves a quarter of the circle open.
  painter.drawArc(arc, -m_angle * 16, 270 * 16);
}

void CircularProgressIndicator::showEvent(QShowEvent*) {
  // Show events can repeat without a hide between them; the check prevents a second timer whose id
  // would replace the first, leaving that one running.
  if (!m_timerId) m_timerId = startTimer(16);
}

void CircularProgressIndicator::hideEvent(QHideEvent*) {
  if (m_timerId) killTimer(m_timerId);
  // Zero means no timer, which lets the next show event start a new one.
  m_timerId = 0;
}

void CircularProgressIndicator::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timerId) return;
  // Six degrees every 16 ms is 60 steps, or nominally 0.96 s, per turn. The modulo keeps the angle
  // within 0 to 354.
  m_angle = (m_angle + 6) % 360;
  update();
}

BootstrapLoadingScreen::BootstrapLoadingScreen(const QString& markFile, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bootstrapLoadingScreen"));
  // paintEvent fills the whole rectangle itself, so a palette background would be painted for
  // nothing.
  setAutoFillBackground(false);

  auto* column = new QVBoxLayout(this);
  column->setAlignment(Qt::AlignCenter);
  column->setSpacing(0);

  auto* mark = new QLabel(this);
  mark->setObjectName(QStringLiteral("bootstrapMark"));
  // Read by the built-in PNG reader alone: asking the image plugins first would load every one of
  // them before the first frame. The bundle holds the mark already scaled to this width (smoothly,
  // from brevantkivo_mark.png): decoding a quarter of the pixels and scaling none keeps the first
  // frame short.
  QImage image;
  if (!markFile.isEmpty()) {
    QImageReader reader(markFile, "png");
    reader.setAutoDetectImageFormat(false);
    image = reader.read();
  }
  engine::startupMark("loading screen: mark read");
  // Covers a mark of another size: 336 x 400 becomes 168 x 200, keeping its proportions. An empty
  // path or a failed read leaves the image null, and the label then stays blank at its fixed
  // width.
  if (!image.isNull() && image.width() != kMarkWidth) image = image.scaledToWidth(kMarkWidth, Qt::SmoothTransformation);
  if (!image.isNull()) mark->setPixmap(QPixmap::fromImage(image));
  mark->setFixedWidth(kMarkWidth);
  mark->setAlignment(Qt::AlignCenter);
  column->addWidget(mark, 0, Qt::AlignHCenter);
  column->addSpacing(18);

  m_indicator = new CircularProgressIndicator(kIndicator, 2.6, this);
  m_indicator->setObjectName(QStringLiteral("bootstrapProgress"));
  column->addWidget(m_indicator, 0, Qt::AlignHCenter);
  column->addSpacing(16);

  auto* wordmark = new QLabel(QStringLiteral("BREVANT KIVO"), this);
  wordmark->setObjectName(QStringLiteral("bootstrapWordmark"));
  QFont font = wordmark->font();
  font.setPixelSize(13);
  font.setWeight(QFont::Black);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  wordmark->setFont(font);
  QColor text = kWordmark;
  text.setAlphaF(0.8);
  // Starts from the label's own palette so that only the text colour changes.
  QPalette palette = wordmark->palette();
  palette.setColor(QPalette::WindowText, text);
  wordmark->setPalette(palette);
  column->addWidget(wordmark, 0, Qt::AlignHCenter);

  // Shown only when building the root failed.
  m_failure = new QLabel(QStringLiteral("Brevant Kivo could not start. \u2014 \u062A\u0639\u0630\u0631 \u062A\u0634\u063A\u064A\u0644 Brevant Kivo."), this);
  m_failure->setObjectName(QStringLiteral("bootstrapFailureText"));
  QPalette failurePalette = m_failure->palette();
  failurePalette.setColor(QPalette::WindowText, kWordmark);
  m_failure->setPalette(failurePalette);
  m_retry = new QPushButton(QStringLiteral("Retry \u00B7 \u0625\u0639\u0627\u062F\u0629 \u0627\u0644\u0645\u062D\u0627\u0648\u0644\u0629"), this);
  m_retry->setObjectName(QStringLiteral("bootstrapRetryButton"));
  connect(m_retry, &QPushButton::clicked, this, &BootstrapLoadingScreen::retryRequested);
  column->addSpacing(20);
  column->addWidget(m_failure, 0, Qt::AlignHCenter);
  column->addSpacing(10);
  column->addWidget(m_retry, 0, Qt::AlignHCenter);
  // Must come last, because setState uses the indicator, the failure text and the button. It also
  // hides the latter two, which would otherwise appear along with the screen.
  setState(State::Loading);
}

void BootstrapLoadingScreen::setState(State state) {
  m_state = state;
  // True for Retrying as well, so the message and the button stay in place during another attempt.
  const bool failed = state != State::Loading;
  // The indicator keeps its place so the layout does not jump.
  QSizePolicy keep = m_indicator->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  m_indicator->setSizePolicy(keep);
  m_indicator->setVisible(state != State::Failed);
  m_failure->setVisible(failed);
  m_retry->setVisible(failed);
  // Disabled while retrying, so one failure cannot send a second request before the build ends.
  m_retry->setEnabled(state == State::Failed);
}

void BootstrapLoadingScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
}

}  // namespace kivo
