/*
 * Provides the two widgets the blog pages are made of: a card that can act as one large button,
 * and a viewer that reports the full height of its HTML so that the page around it does the
 * scrolling.
 */
#include "features/blog/presentation/blog_parts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

BlogCard::BlogCard(QWidget* content, int inset, std::function<void()> onTap, QWidget* parent)
    : GlassCard(Options{QMargins(16, 16, 16, 16), 24, true}, parent), m_onTap(std::move(onTap)) {
  // The parameter hides the base class's content(), hence the explicit this.
  auto* layout = new QVBoxLayout(this->content());
  layout->setContentsMargins(inset, inset, inset, inset);
  layout->addWidget(content);
  // Without an action the card takes no focus and keeps the normal cursor.
  if (m_onTap) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
}

void BlogCard::mouseReleaseEvent(QMouseEvent* event) {
  GlassCard::mouseReleaseEvent(event);
  // Letting go outside the card cancels the click. The action comes last because it may navigate
  // away from this card.
  if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
}

void BlogCard::keyPressEvent(QKeyEvent* event) {
  if (m_onTap && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    m_onTap();
    return;
  }
  GlassCard::keyPressEvent(event);
}

BlogBodyView::BlogBodyView(const QString& html, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("blogPostBody"));
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setOpenLinks(false);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  QFont base = font();
  base.setPixelSize(16);  // the large body style
  setFont(base);
  // Set before the HTML is loaded, so that the text is laid out in this font.
  document()->setDefaultFont(base);
  document()->setDocumentMargin(0);
  setHtml(html);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int BlogBodyView::heightForWidth(int width) const {
  // Measuring on a copy leaves the layout of the shown document alone.
  QTextDocument* layoutCopy = document()->clone();
  // A text width of -1 would switch wrapping off, so the width is kept at 1 or more.
  layoutCopy->setTextWidth(std::max(1, width - 2 * frameWidth()));
  const int height = int(std::ceil(layoutCopy->size().height())) + 2 * frameWidth();
  delete layoutCopy;
  return height;
}

QSize BlogBodyView::sizeHint() const {
  const int width = std::max(200, this->width());
  return QSize(width, heightForWidth(width));
}

void BlogBodyView::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  updateGeometry();  // a new width is a new height
}

}  // namespace kivo
