/*
 * Builds a card of icon, texts and optional action once, then only rearranges, recolours or
 * rewrites those same widgets. A resize picks between row and stack, a palette or style change
 * renews the colours, and a locale change renews the texts. Being shown renews both texts and
 * colours, since the constructor may run before the card has its place in a page.
 */
#include "core/widgets/dashboard_empty_state.h"

#include "core/theme/kivo_role.h"

#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>

namespace kivo {

namespace {
constexpr int kEmptyStateIconSize = 32;
constexpr int kEmptyStateSpacing = 14;
}  // namespace

DashboardEmptyState::DashboardEmptyState(const Options& options, QWidget* parent)
    : QWidget(parent), m_action(options.action), m_iconColor(options.iconColor), m_titleText(options.title),
      m_messageText(options.message) {
  setObjectName(QStringLiteral("dashboard_empty_state"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_card = new GlassCard(GlassCard::Options{.padding = {20, 20, 20, 20}, .borderRadius = 20}, this);
  outer->addWidget(m_card);

  m_layout = new QBoxLayout(QBoxLayout::TopToBottom, m_card->content());
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(kEmptyStateSpacing);

  // An empty icon name falls back to "info". The colour is left invalid here and set by
  // applyColours at the end of the constructor.
  m_icon = new KivoIconLabel(options.icon.isEmpty() ? QStringLiteral("info") : options.icon, kEmptyStateIconSize,
                             QColor(), m_card->content());
  m_icon->setObjectName(QStringLiteral("dashboard_empty_state_icon"));

  m_texts = new QWidget(m_card->content());
  auto* texts = new QVBoxLayout(m_texts);
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(4);
  m_title = new QLabel(m_texts);
  m_title->setObjectName(QStringLiteral("dashboard_empty_state_title"));
  m_title->setWordWrap(true);
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);
  m_message = new QLabel(m_texts);
  m_message->setObjectName(QStringLiteral("dashboard_empty_state_message"));
  m_message->setWordWrap(true);
  // A hidden label takes no room in the layout, so a card without a message has no gap under its
  // title.
  m_message->setVisible(!options.message.isEmpty());
  texts->addWidget(m_title);
  texts->addWidget(m_message);

  // From here the action is a child of the card's content and is deleted with it.
  if (m_action) m_action->setParent(m_card->content());
  applyTexts();
  applyColours();
  arrange(width());
}

QString DashboardEmptyState::title() const { return m_titleText; }
QString DashboardEmptyState::message() const { return m_messageText; }

// Texts may come from the service (a failure's message): they read in the card's direction,
// which is only known once the card sits in its page.
void DashboardEmptyState::applyTexts() {
  // Starts from the stored originals, so repeated runs do not build on their own output and
  // title() and message() return the texts as they were given.
  m_title->setText(inReadingDirection(this, m_titleText));
  m_message->setText(inReadingDirection(this, m_messageText));
}

// Runs at every resize but does work only when the width crosses the limit: 519 stacks, 520 makes
// a row. Emptying the layout deletes just its items; the widgets belong to the card's content and
// are added again below.
void DashboardEmptyState::arrange(int width) {
  const bool row = width >= kRowFromWidth;
  // m_row starts as false, so without m_arranged a first call at a narrow width would look already
  // done and leave the layout empty.
  if (m_arranged && row == m_row) return;
  m_arranged = true;
  m_row = row;
  while (m_layout->count() > 0) delete m_layout->takeAt(0);
  if (row) {
    // Icon, the texts taking the room left, then the action; QBoxLayout mirrors the row in
    // right-to-left on its own.
    m_layout->setDirection(QBoxLayout::LeftToRight);
    m_layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_layout->addWidget(m_texts, 1, Qt::AlignVCenter);
    if (m_action) m_layout->addWidget(m_action, 0, Qt::AlignVCenter);
  } else {
    m_layout->setDirection(QBoxLayout::TopToBottom);
    m_layout->addWidget(m_icon, 0, Qt::AlignLeading);
    m_layout->addWidget(m_texts);
    if (m_action) m_layout->addWidget(m_action, 0, Qt::AlignLeading);
  }
  m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  m_message->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
}

void DashboardEmptyState::applyColours() {
  const KivoTheme theme = themeFor(this);
  // A valid colour from the options wins over the theme and so survives theme changes.
  m_icon->setIconColor(m_iconColor.isValid() ? m_iconColor : theme.brand.mutedText);
  setRole(m_message, KivoRole::mutedText);
}

void DashboardEmptyState::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(event->size().width());
}

void DashboardEmptyState::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyColours();
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

void DashboardEmptyState::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyTexts();
  applyColours();
}

}  // namespace kivo
