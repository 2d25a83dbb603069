#include "core/widgets/kivo_dialog.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/widget_theme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kivo {

namespace {

constexpr int kCardRadius = KivoTheme::kDialogRadius;
constexpr int kWindowMargin = 24;  // the card keeps this far from the window's edges
constexpr const char* kNotInSnapshot = "kivoNotInSnapshot";
// At most this many layout passes run before a page is pictured: each part that re-lays on its
// resize, and each scroll area that resizes its content, asks for one more.
constexpr int kMostLayoutPasses = 16;

// Counts the layout requests a pass delivers.
class LayoutPassCounter final : public QObject {
public:
  int delivered = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++delivered;
    return false;
  }
};

// Runs the layout passes the window's parts still wait for, until one finds none to run.
void settleLayouts() {
  LayoutPassCounter counter;
  QCoreApplication::instance()->installEventFilter(&counter);
  for (int pass = 0; pass < kMostLayoutPasses; ++pass) {
    counter.delivered = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (counter.delivered == 0) break;
  }
  QCoreApplication::instance()->removeEventFilter(&counter);
}

// While the page is pictured: the paints that picturing sends are not the page changing.
bool g_picturingPage = false;

// A child of the window marked to stay out of the picture shows (the theme's crossfade).
bool showsWhatStaysOutOfPictures(const QWidget* window) {
  for (const QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->property(kNotInSnapshot).toBool() && child->isVisible()) return true;
  }
  return false;
}

}  // namespace

QPixmap grabBackdrop(QWidget* window) {
  if (!window || window->width() <= 0 || window->height() <= 0) return {};
  // Grabbing a window that was never shown sends it its pending resize, which a dialog watching
  // the window answers by grabbing again.
  if (g_picturingPage) return {};
  const QScopedValueRollback<bool> busy(g_picturingPage, true);
  // A page rebuilt in the turn that opens its dialog (an action marks its order busy, then asks)
  // still waits for its layout: the parts that arrange themselves by their width (a board's
  // columns) re-lay in passes of their own. The picture is taken of the page as laid out.
  settleLayouts();
  QList<QWidget*> hidden;
  for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->property(kNotInSnapshot).toBool() && child->isVisible()) {
      child->hide();
      hidden << child;
    }
  }
  const QPixmap picture = window->grab();
  for (QWidget* child : hidden) child->show();
  return picture;
}

ModalBackdrop::ModalBackdrop(QWidget* surface, QWidget* window) : QObject(surface), m_surface(surface), m_window(window) {
  surface->installEventFilter(this);
}

void ModalBackdrop::retake() {
  m_repainted = QRegion();
  m_picture = grabBackdrop(m_window);
}

bool ModalBackdrop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_surface) {
    // The page's paints reach the picture only through the application, while the surface shows.
    if (event->type() == QEvent::Show) qApp->installEventFilter(this);
    if (event->type() == QEvent::Hide) {
      qApp->removeEventFilter(this);
      m_repainted = QRegion();
    }
    return false;
  }
  if (event->type() != QEvent::Paint || g_picturingPage || !m_window || m_picture.isNull() || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != m_window) return false;
  m_repainted += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(m_window, QPoint(0, 0)));
  if (!m_takeQueued) {
    // Once the page has painted all it paints in this turn.
    m_takeQueued = true;
    QMetaObject::invokeMethod(this, &ModalBackdrop::takeRepaintedParts, Qt::QueuedConnection);
  }
  return false;
}

void ModalBackdrop::takeRepaintedParts() {
  m_takeQueued = false;
  const QRegion parts = std::exchange(m_repainted, QRegion());
  if (parts.isEmpty() || !m_window || m_picture.isNull() || !m_surface->isVisible()) return;
  // A crossfade over the page ends in a retake of the whole page.
  if (showsWhatStaysOutOfPictures(m_window)) return;
  {
    const QScopedValueRollback<bool> busy(g_picturingPage, true);
    QPainter painter(&m_picture);
    m_window->render(&painter, parts.boundingRect().topLeft(), parts);
  }
  m_surface->update(parts.translated(m_window->mapToGlobal(QPoint(0, 0)) - m_surface->mapToGlobal(QPoint(0, 0))));
}

void paintModalBackdrop(QPainter& painter, const QRect& area, const QPixmap& page, const QWidget* themed) {
  const KivoTheme theme = themeFor(themed);
  if (page.isNull()) {
    painter.fillRect(area, theme.scaffoldBackground);
  } else {
    painter.drawPixmap(area.topLeft(), page);
  }
  painter.fillRect(area, theme.brand.shadow);
}

KivoDialog::KivoDialog(QWidget* context, KivoDialogOptions options)
    : QDialog(context, Qt::Dialog | Qt::FramelessWindowHint),
      m_options(options),
      m_context(context),
      m_window(context ? context->window() : nullptr),
      m_backdrop(new ModalBackdrop(this, m_window)) {
  setObjectName(QStringLiteral("kivoDialog"));
  setModal(true);
  if (m_window) {
    setLayoutDirection(m_window->layoutDirection());
    setLocale(context->locale());
    m_window->installEventFilter(this);
  }
  if (m_context && m_context != m_window) m_context->installEventFilter(this);
  onThemeChange(this, [this] {
    update();
    retakeBackdropSoon();
  });
}

KivoDialog::~KivoDialog() {
  qApp->removeEventFilter(this);
  if (m_window) m_window->removeEventFilter(this);
  if (m_context) m_context->removeEventFilter(this);
  // Whoever waits for the dialog hears that it ended without a result.
  if (isVisible()) done(QDialog::Rejected);
}

void KivoDialog::setCardWidth(int minWidth, int maxWidth) {
  m_options.minWidth = minWidth;
  m_options.maxWidth = std::max(minWidth, maxWidth);
  place();
}

void KivoDialog::setCardHeight(int minHeight, int maxHeight) {
  m_options.minHeight = minHeight;
  m_options.maxHeight = std::max(minHeight, maxHeight);
  place();
}

void KivoDialog::fitContent() {
  // What a scroll area of the card holds lays out on requests of its own, a turn of the event loop
  // each: they run first, so the card fits what it holds now rather than some turns later.
  settleLayouts();
  if (QLayout* l = layout()) l->activate();
  place();
}

void KivoDialog::ensureStandardLayout() {
  if (m_body) return;
  auto* column = qobject_cast<QVBoxLayout*>(layout());
  if (!column) {
    column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
  }
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("kivoDialogTitle"));
  m_title->setWordWrap(true);
  QFont titleFont;
  titleFont.setPixelSize(16);
  titleFont.setWeight(QFont::Black);
  m_title->setFont(titleFont);
  m_title->hide();
  column->addWidget(m_title);
  m_body = new QVBoxLayout;
  m_body->setSpacing(12);
  column->addLayout(m_body, 1);
  m_buttons = new QHBoxLayout;
  m_buttons->setSpacing(8);
  m_buttons->addStretch(1);
  column->addLayout(m_buttons);
}

void KivoDialog::setTitle(const QString& title) {
  ensureStandardLayout();
  setWindowTitle(title);
  m_title->setText(title);
  m_title->setVisible(!title.isEmpty());
}

QLabel* KivoDialog::titleLabel() {
  ensureStandardLayout();
  return m_title;
}

QVBoxLayout* KivoDialog::body() {
  ensureStandardLayout();
  return m_body;
}

QPushButton* KivoDialog::addButton(const QString& text, ButtonKind kind, const QString& objectName) {
  ensureStandardLayout();
  auto* button = new QPushButton(text, this);
  if (!objectName.isEmpty()) button->setObjectName(objectName);
  button->setAutoDefault(false);
  switch (kind) {
    case Accept:
      button->setDefault(true);
      connect(button, &QPushButton::clicked, this, &QDialog::accept);
      break;
    case Reject:
      setRole(button, KivoRole::textButton);
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
      break;
    case Neutral:
      setRole(button, KivoRole::outlinedButton);
      break;
  }
  m_buttons->addWidget(button);
  return button;
}

QRect KivoDialog::cardGeometry() const { return m_card; }

void KivoDialog::freeLeastSize() {
  QLayout* l = layout();
  if (!l || l->sizeConstraint() == QLayout::SetNoConstraint) return;
  // Left to the column, the least size of a card wider than the window would hold the dialog wider.
  l->setSizeConstraint(QLayout::SetNoConstraint);
  setMinimumSize(0, 0);
}

void KivoDialog::coverWindow() {
  freeLeastSize();
  if (!m_window) return;
  setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
}

void KivoDialog::place() {
  if (m_placing) return;
  m_placing = true;
  freeLeastSize();
  const int pad = m_options.padding;
  const QSize area = size();
  QSize content(320, 120);
  if (QLayout* l = layout()) {
    const QSize hint = l->sizeHint();
    const QSize least = l->minimumSize();
    content = hint.expandedTo(least);
  }
  const int widest = std::max(m_options.minWidth, std::min(m_options.maxWidth, area.width() - 2 * kWindowMargin));
  const int width = std::clamp(content.width() + 2 * pad, std::min(m_options.minWidth, widest), widest);
  int height = content.height() + 2 * pad;
  if (QLayout* l = layout(); l && l->hasHeightForWidth()) height = l->heightForWidth(width - 2 * pad) + 2 * pad;
  height = std::clamp(height, m_options.minHeight, m_options.maxHeight);
  height = std::min(height, std::max(120, area.height() - 2 * kWindowMargin));
  if (m_heldTop && m_options.scrollsBelowHeldTop) height = std::min(height, std::max(120, area.height() - kWindowMargin - *m_heldTop));
  const int centred = (area.height() - height) / 2;
  int top = centred;
  if (m_heldTop) top = std::max(std::min(*m_heldTop, area.height() - kWindowMargin - height), std::min(centred, kWindowMargin));
  m_card = QRect((area.width() - width) / 2, top, width, height);
  // A card wider or taller than the dialog (before it covers its window) keeps its content inside.
  const QMargins margins(std::max(0, m_card.left() + pad), std::max(0, m_card.top() + pad),
                         std::max(0, area.width() - m_card.right() - 1 + pad),
                         std::max(0, area.height() - m_card.bottom() - 1 + pad));
  if (contentsMargins() != margins) setContentsMargins(margins);
  update();
  m_placing = false;
}

void KivoDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintModalBackdrop(painter, rect(), m_backdrop->picture(), this);
  const KivoTheme theme = themeFor(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // One soft shadow under the card.
  for (int i = 1; i <= 4; ++i) {
    QPainterPath shade;
    shade.addRoundedRect(QRectF(m_card).adjusted(-i, -i + 3, i, i + 3), kCardRadius + i, kCardRadius + i);
    painter.fillPath(shade, withAlpha(Qt::black, 0.05));
  }
  QPainterPath card;
  card.addRoundedRect(QRectF(m_card).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
  painter.fillPath(card, theme.brand.card);
  painter.setPen(QPen(theme.brand.border, 1));
  painter.drawPath(card);
}

void KivoDialog::showEvent(QShowEvent* event) {
  if (QLayout* l = layout()) l->setContentsMargins(0, 0, 0, 0);
  coverWindow();
  m_backdrop->retake();
  QDialog::showEvent(event);
  place();
  // The presses and keys of its parts reach the dialog only through the application.
  qApp->installEventFilter(this);
}

void KivoDialog::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  m_heldTop.reset();
  QDialog::hideEvent(event);
}

void KivoDialog::mousePressEvent(QMouseEvent* event) {
  if (!m_card.contains(event->position().toPoint())) {
    if (m_options.dismissible) reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

void KivoDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !m_options.dismissible) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool KivoDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) place();
  return handled;
}

bool KivoDialog::eventFilter(QObject* watched, QEvent* event) {
  if (!m_heldTop && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    m_heldTop = m_card.top();
  }
  if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    if (isVisible()) {
      if (event->type() == QEvent::Resize) m_heldTop.reset();
      coverWindow();
      if (event->type() == QEvent::Resize) m_backdrop->retake();
    }
  }
  // A language switch rebuilds the page under the dialog after the window took the new locale.
  if (watched == m_window && (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange)) {
    retakeBackdropSoon();
  }
  // The page it belongs to left the screen (not the window minimised): it goes with it.
  if (watched == m_context && event->type() == QEvent::Hide && !event->spontaneous() && isVisible()) reject();
  return QDialog::eventFilter(watched, event);
}

void KivoDialog::retakeBackdropSoon() {
  // The pages answer a theme or language switch with rebuilds of their own, some of them queued
  // and some after a reload: the picture is taken once the queued ones have run, and again when
  // the page has settled.
  if (!m_backdropSettle) {
    m_backdropSettle = new QTimer(this);
    m_backdropSettle->setSingleShot(true);
    m_backdropSettle->setInterval(kBackdropSettleMs);
    connect(m_backdropSettle, &QTimer::timeout, this, &KivoDialog::retakeBackdrop);
  }
  m_backdropSettle->start();
  if (m_backdropQueued) return;
  m_backdropQueued = true;
  QTimer::singleShot(0, this, [this] {
    m_backdropQueued = false;
    retakeBackdrop();
  });
}

void KivoDialog::retakeBackdrop() {
  if (!isVisible()) return;
  m_backdrop->retake();
  update();
}

QCoro::Task<int> KivoDialog::present(KivoDialog* dialog) {
  QPointer<KivoDialog> guard(dialog);
  if (!guard) co_return QDialog::Rejected;
  // Deleted here rather than on close: a dialog deleted on close would be gone before the queued
  // resumption of this wait reaches it.
  auto finished = dialogOutcome(guard.data());
  guard->open();
  const int result = co_await std::move(finished);
  if (guard) guard->deleteLater();
  co_return result;
}

}  // namespace kivo
