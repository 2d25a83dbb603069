/*
 * Nests the page once, in the constructor: a vertical scroll area, in it a holder that centres a
 * column of limited width, and in the column the optional heading above the content. After that
 * only the width changes anything: applyWidth(), called at the end of construction and on each
 * resize, sets the padding and the room for the actions.
 */
#include "features/customer/presentation/customer_shared/customer_page.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/widget_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Trimming serves the test alone; the text is shown as given.
bool pageTextShown(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

CustomerPage::CustomerPage(CustomerPageOptions options, QWidget* parent)
    : QWidget(parent), m_content(options.content), m_maxWidth(options.maxWidth) {
  setObjectName(QStringLiteral("customerPage"));
  const KivoTheme theme = themeFor(this);

  m_column = new QWidget;
  m_column->setObjectName(QStringLiteral("customerPageColumn"));
  m_column->setMaximumWidth(m_maxWidth);
  m_columnLayout = new QVBoxLayout(m_column);
  m_columnLayout->setSpacing(0);

  const bool hasTitle = !options.title.trimmed().isEmpty();
  const bool hasSubtitle = pageTextShown(options.subtitle);
  // Any one of the three is enough for a heading, and the actions box is then made even if it
  // stays empty.
  if (hasTitle || hasSubtitle || !options.actions.isEmpty()) {
    m_heading = new QWidget;
    m_heading->setObjectName(QStringLiteral("customerPageHeading"));
    auto* row = new QHBoxLayout(m_heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    if (hasTitle) {
      auto* title = new QLabel(options.title);
      title->setObjectName(QStringLiteral("customerPageTitle"));
      QFont font = title->font();
      font.setPixelSize(24);
      font.setWeight(QFont::ExtraBold);
      title->setFont(font);
      title->setWordWrap(true);
      texts->addWidget(title);
    }
    if (hasSubtitle) {
      auto* subtitle = new QLabel(*options.subtitle);
      subtitle->setObjectName(QStringLiteral("customerPageSubtitle"));
      subtitle->setWordWrap(true);
      setRole(subtitle, KivoRole::mutedText);
      texts->addWidget(subtitle);
    }
    // Keeps the texts at the top when wrapped actions make the row taller.
    texts->addStretch();
    row->addLayout(texts, 1);
    m_actions = new QWidget;
    m_actions->setObjectName(QStringLiteral("customerPageActions"));
    auto* flow = new KivoFlowLayout(m_actions, 8);
    flow->setAlignEnd(true);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* action : options.actions) flow->addWidget(action);
    m_actions->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_actions, 0, Qt::AlignTop);
    m_columnLayout->addWidget(m_heading);
    m_columnLayout->addSpacing(12);
  }
  if (m_content) m_columnLayout->addWidget(m_content);
  // Takes up spare height, so short content stays at the top.
  m_columnLayout->addStretch(1);

  // The column is centred in the width the list offers.
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("customerPageHolder"));
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addStretch(0);
  // The column's stretch of 1 lets it take the width first; once it reaches its maximum the outer
  // stretches share the rest. At 1400 wide and a limit of 1160, 120 remain on each side.
  centre->addWidget(m_column, 1);
  centre->addStretch(0);

  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("customerPageList"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidget(holder);
  m_scroll->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget(), which turns the fill on.
  holder->setAutoFillBackground(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // With a refresh action the scroll area goes inside the pull widget, and that takes its place in
  // the layout.
  if (options.refresh) {
    m_pull = new KivoPullToRefresh(m_scroll, std::move(options.refresh), 2.5);
    layout->addWidget(m_pull);
  } else {
    layout->addWidget(m_scroll);
  }
  // Gives margins and m_compact valid values before the first resize event.
  applyWidth(width());
}

void CustomerPage::applyWidth(int width) {
  // Set first, because innerPadding() reads it. 719 gives padding 12 and actions up to 200 wide,
  // 720 gives 18 and lifts the limit.
  m_compact = width < kCompactBelow;
  const int pad = innerPadding();
  m_columnLayout->setContentsMargins(pad, pad, pad, pad);
  if (m_actions) m_actions->setMaximumWidth(m_compact ? kCompactActionsWidth : QWIDGETSIZE_MAX);
}

void CustomerPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth(event->size().width());
}

}  // namespace kivo
