#include "features/customer/presentation/home/home_pager.h"

#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kivo {

// The most device lines drawn at once on the cover below.
constexpr int kHomeCoverBandLines = 32;

// What a turning pager shows: what lay under the pager as the turn started, then a picture of
// each page where it stands now. It lies in the pager's window over the part of the pager that
// shows, outside any panel with a shadow, so that a frame draws it alone while the pager and its
// pages move unseen beneath; presses go through to the pages.
class HomePagerSlideCover final : public QWidget {
public:
  HomePagerSlideCover(QWidget* window, HomePager* pager) : QWidget(window), m_pager(pager) {
    setObjectName(QStringLiteral("home-pager-slide-cover"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

  QPixmap background;  // of the cover's place, without the pages
  std::vector<std::pair<int, QPixmap>> pages;
  QPoint pagerInWindow;  // where the pager stood when the pictures were taken
  double ratio = 0;

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    // In bands of a few lines: the paint engine hands a taller drawing to other threads in parts,
    // which for copies this size costs more than it saves, at every frame.
    const int band = std::max(1, int(kHomeCoverBandLines / std::max(1.0, devicePixelRatioF())));
    const QRect exposed = event->rect();
    const QPoint pagerAt = pagerInWindow - pos();
    for (int top = exposed.top(); top <= exposed.bottom(); top += band) {
      const QRect lines(exposed.left(), top, exposed.width(), std::min(band, exposed.bottom() + 1 - top));
      painter.setClipRect(lines);
      // What lay beneath is whole (the window's own background under all): copied, not blended.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawPixmap(0, 0, background);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      for (const auto& [index, picture] : pages) {
        const QRect place = m_pager->pageRect(index).translated(pagerAt);
        if (place.intersects(lines)) painter.drawPixmap(place.topLeft(), picture);
      }
    }
  }

private:
  HomePager* m_pager;
};

HomePager::HomePager(double pageFraction, int gap, QWidget* parent)
    : QWidget(parent), m_fraction(pageFraction), m_gap(gap), m_animation(new QVariantAnimation(this)) {
  setFocusPolicy(Qt::StrongFocus);
  m_animation->setEasingCurve(QEasingCurve::InOutCubic);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_offset = value.toDouble();
    // Moved within the window (a scroll), cut otherwise, or on another screen: what lay under it
    // has changed.
    if (m_cover && m_cover->isVisible() &&
        (mapTo(window(), QPoint(0, 0)) != m_cover->pagerInWindow || shownInWindow() != m_cover->geometry() ||
         devicePixelRatioF() != m_cover->ratio)) {
      uncover();
    }
    place();
    if (m_cover && m_cover->isVisible()) m_cover->update();
  });
  connect(m_animation, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
    if (state == QAbstractAnimation::Stopped) {
      uncover();
    } else if (state == QAbstractAnimation::Running) {
      coverTurn(m_animation->startValue().toDouble(), m_animation->endValue().toDouble());
    }
  });
}

HomePager::~HomePager() {
  // A running animation tells of its stop as it goes, after the pages are gone.
  disconnect(m_animation, nullptr, this, nullptr);
  delete m_cover;
}

void HomePager::coverTurn(double from, double to) {
  if (m_cover && m_cover->isVisible()) return;
  QWidget* top = window();
  if (!isVisible() || isWindow() || m_pages.isEmpty() || !updatesEnabled() || drawnOver()) return;
  const QRect shown = shownInWindow();
  if (shown.isEmpty()) return;
  if (m_cover && m_cover->parentWidget() != top) delete m_cover;
  if (!m_cover) m_cover = new HomePagerSlideCover(top, this);
  const double ratio = devicePixelRatioF();
  // Each page that shows at some point of the turn, drawn as it is now on its own.
  const double step = pageWidth() + m_gap;
  const double low = std::min(from, to);
  const double high = std::max(from, to);
  m_cover->pages.clear();
  for (int i = 0; i < m_pages.size(); ++i) {
    QWidget* page = m_pages[i];
    if (!page || page->isHidden() || low >= i + pageWidth() / step || high <= i - width() / step) continue;
    QPixmap picture(page->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    page->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    m_cover->pages.emplace_back(i, std::move(picture));
  }
  // What the window shows there without the pages: drawn with them set aside beyond the edge.
  for (const QPointer<QWidget>& page : m_pages) {
    if (page) page->move(width(), 0);
  }
  QPixmap background(shown.size() * ratio);
  background.setDevicePixelRatio(ratio);
  background.fill(Qt::transparent);
  top->render(&background, -shown.topLeft(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  place();
  // A rounded panel around the pager lets only its mask show.
  QRegion showing(QRect(QPoint(0, 0), shown.size()));
  for (const QWidget* widget = this; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    if (!widget->mask().isEmpty()) showing &= widget->mask().translated(widget->mapTo(top, QPoint(0, 0)) - shown.topLeft());
  }
  m_cover->background = std::move(background);
  m_cover->pagerInWindow = mapTo(top, QPoint(0, 0));
  m_cover->ratio = ratio;
  m_cover->setGeometry(shown);
  if (showing == QRegion(m_cover->rect())) {
    m_cover->clearMask();
  } else {
    m_cover->setMask(showing);
  }
  m_cover->raise();
  m_cover->show();
  // Moving pages under the cover asks for nothing to be drawn.
  setUpdatesEnabled(false);
}

void HomePager::uncover() {
  if (!m_cover || !m_cover->isVisible()) return;
  // Drawn anew where the turn has left the pages, with any change made meanwhile.
  setUpdatesEnabled(true);
  m_cover->hide();
  m_cover->background = QPixmap();
  m_cover->pages.clear();
}

QRect HomePager::shownInWindow() const {
  const QWidget* top = window();
  // The part of the pager that its ancestors let show (a scrolled area shows only some of it).
  QRect shown(mapTo(top, QPoint(0, 0)), size());
  for (const QWidget* ancestor = parentWidget(); ancestor && !shown.isEmpty(); ancestor = ancestor->parentWidget()) {
    shown &= QRect(ancestor->mapTo(top, QPoint(0, 0)), ancestor->size());
    if (ancestor->isWindow()) break;
  }
  return shown;
}

bool HomePager::drawnOver() const {
  const QWidget* top = window();
  const QRect shown = shownInWindow();
  for (const QWidget* child = this; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
    const QObjectList& siblings = child->parentWidget()->children();
    // Later children are drawn over earlier ones.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(child)) + 1; i < siblings.size(); ++i) {
      const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
      if (sibling && !sibling->isWindow() && sibling->isVisible() &&
          QRect(sibling->mapTo(top, QPoint(0, 0)), sibling->size()).intersects(shown)) {
        return true;
      }
    }
  }
  return false;
}

void HomePager::changeEvent(QEvent* event) {
  // A new theme, language or font draws the pages and what lies under them anew.
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange: uncover(); break;
    default: break;
  }
  QWidget::changeEvent(event);
}

void HomePager::hideEvent(QHideEvent* event) {
  uncover();
  QWidget::hideEvent(event);
}

void HomePager::setPages(const QList<QWidget*>& pages) {
  uncover();
  for (const QPointer<QWidget>& old : m_pages) {
    if (old && !pages.contains(old.data())) old->deleteLater();
  }
  m_pages.clear();
  for (QWidget* page : pages) {
    page->setParent(this);
    page->installEventFilter(this);
    page->show();
    m_pages.append(page);
  }
  place();
}

double HomePager::pageWidth() const { return std::max(1.0, width() * m_fraction); }

double HomePager::remainingExtent() const {
  if (m_pages.isEmpty()) return 0;
  return std::max(0, int(m_pages.size()) - 1 - m_index) * (pageWidth() + m_gap);
}

QRect HomePager::pageRect(int index) const {
  const double start = (index - m_offset) * (pageWidth() + m_gap);
  const int x = layoutDirection() == Qt::RightToLeft ? int(std::round(width() - start - pageWidth())) : int(std::round(start));
  return QRect(x, 0, int(pageWidth()), height());
}

void HomePager::place() {
  for (int i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i]) m_pages[i]->setGeometry(pageRect(i));
  }
}

void HomePager::setIndex(int index) {
  if (index == m_index) return;
  m_index = index;
  emit pageChanged(index);
}

void HomePager::jumpTo(int index) {
  m_animation->stop();
  m_offset = index;
  place();
  setIndex(index);
}

void HomePager::animateTo(int index, int durationMs, QEasingCurve::Type curve) {
  if (m_pages.isEmpty()) return;
  index = std::clamp(index, 0, int(m_pages.size()) - 1);
  m_animation->stop();
  m_animation->setEasingCurve(curve);
  m_animation->setDuration(durationMs);
  m_animation->setStartValue(m_offset);
  m_animation->setEndValue(double(index));
  setIndex(index);
  m_animation->start();
}

bool HomePager::isAnimating() const { return m_animation->state() == QAbstractAnimation::Running; }

void HomePager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  uncover();
  place();
}

void HomePager::keyPressEvent(QKeyEvent* event) {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  int delta = 0;
  if (event->key() == Qt::Key_Right) delta = rtl ? -1 : 1;
  if (event->key() == Qt::Key_Left) delta = rtl ? 1 : -1;
  if (delta != 0 && !m_pages.isEmpty()) {
    const int target = std::clamp(m_index + delta, 0, int(m_pages.size()) - 1);
    if (target != m_index) animateTo(target, 300);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HomePager::mousePressEvent(QMouseEvent* event) {
  m_pressed = true;
  m_dragged = false;
  m_pressX = int(event->position().x());
  m_pressOffset = m_offset;
  m_animation->stop();
}

void HomePager::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return;
  const int dx = int(event->position().x()) - m_pressX;
  if (std::abs(dx) > 6) m_dragged = true;
  if (!m_dragged) return;
  const double pages = dx / (pageWidth() + m_gap);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  m_offset = std::clamp(m_pressOffset + (rtl ? pages : -pages), 0.0, std::max(0.0, double(m_pages.size() - 1)));
  place();
}

void HomePager::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_pressed) return;
  m_pressed = false;
  if (!m_dragged) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const double moved = m_offset - m_index;
  int target = m_index;
  if (moved > 0.15) target = m_index + 1;
  if (moved < -0.15) target = m_index - 1;
  animateTo(target, 250);
}

bool HomePager::eventFilter(QObject* watched, QEvent* event) {
  // Drags that start on a page turn the pager; plain clicks still reach the page.
  auto* page = qobject_cast<QWidget*>(watched);
  if (!page) return false;
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
      event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF local = mapFromGlobal(mouse->globalPosition());
    QMouseEvent copy(mouse->type(), local, mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
    if (event->type() == QEvent::MouseButtonPress) mousePressEvent(&copy);
    if (event->type() == QEvent::MouseMove) mouseMoveEvent(&copy);
    if (event->type() == QEvent::MouseButtonRelease) {
      const bool dragged = m_dragged;
      mouseReleaseEvent(&copy);
      return dragged;  // a drag is not a tap on the page
    }
  }
  return false;
}

HomePageDots::HomePageDots(Look look, QWidget* parent) : QWidget(parent), m_look(look) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void HomePageDots::setState(int count, int current) {
  m_count = count;
  m_current = current;
  updateGeometry();
  update();
}

QSize HomePageDots::sizeHint() const {
  const int width = m_count <= 0 ? 0
                                 : m_look.current.width() + (m_count - 1) * m_look.other.width() +
                                       m_count * 2 * m_look.spacing;
  return QSize(width, std::max(m_look.current.height(), m_look.other.height()));
}

void HomePageDots::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KivoTheme theme = themeFor(this);
  const QSize total = sizeHint();
  double x = (width() - total.width()) / 2.0;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int n = 0; n < m_count; ++n) {
    const int i = rtl ? m_count - 1 - n : n;
    const QSize size = i == m_current ? m_look.current : m_look.other;
    x += m_look.spacing;
    painter.setPen(Qt::NoPen);
    painter.setBrush(i == m_current ? theme.scheme.primary : withAlpha(theme.dividerColor, m_look.otherOpacity));
    const QRectF dot(x, (height() - size.height()) / 2.0, size.width(), size.height());
    painter.drawRoundedRect(dot, size.height() / 2.0, size.height() / 2.0);
    x += size.width() + m_look.spacing;
  }
}

}  // namespace kivo
