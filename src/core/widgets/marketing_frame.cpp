/*
 * Paints a brand-coloured panel behind one child, which a column insets by the given padding. The
 * fill and border colours are worked out anew at each paint, so neither is stored; a null child
 * leaves an empty panel.
 */
#include "core/widgets/marketing_frame.h"

#include "core/widgets/soft_card.h"

#include <QVBoxLayout>

namespace kivo {

MarketingFrame::MarketingFrame(QWidget* child, QMargins padding, int radius, QWidget* parent)
    : QWidget(parent), m_child(child), m_radius(radius) {
  setObjectName(QStringLiteral("marketingFrame"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(padding);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
}

QColor MarketingFrame::fillColor() const { return brandPanelFill(this, 0.72); }

QColor MarketingFrame::borderColor() const { return brandPanelBorder(this); }

void MarketingFrame::paintEvent(QPaintEvent*) { paintBrandPanel(this, m_radius, fillColor(), borderColor()); }

}  // namespace kivo
