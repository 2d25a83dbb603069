/*
 * Fetches a delivery office's activity history and shows it as a list of entries that adapts to
 * the width. The screen's reload() keeps the answer of the newest load in m_entries, and rebuild()
 * turns the load state and those rows into a spinner, a failure notice, an empty state or an
 * OfficeAuditLogLayout. That layout holds its own copy of the rows and builds each through
 * officeAuditLogCard(), again whenever the width crosses kWideFromWidth. An entry's glyph and
 * colour both come from words found in its action text.
 */
#include "features/dashboard/presentation/screens/delivery_office/settings/delivery_office_audit_logs_screen.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>


namespace kivo::office {

namespace {

// The action's glyph in its colour, darkened or lightened as little as needed to stand out from
// the card (the themes' secondary is a pale beige in the light look), in the theme of each paint.
class OfficeAuditGlyph : public QWidget {
public:
  OfficeAuditGlyph(QString icon, KivoColor colour, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)), m_colour(colour) {
    setObjectName(QStringLiteral("officeAuditIcon"));
    setFixedSize(22, 22);
  }
  QColor drawnColour() const {
    const KivoTheme& theme = themeFor(this);
    return legibleOn(m_colour.resolve(theme), KivoColor::card().resolve(theme), 3.0);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The pixmap is requested for the screen's pixel ratio and drawn into the logical 22 by 22
    // rect, so the glyph keeps its size on dense displays.
    painter.drawPixmap(rect(), iconPixmap(m_icon, 22, drawnColour(), devicePixelRatioF()));
  }

private:
  QString m_icon;
  KivoColor m_colour;
};

}  // namespace

// The first matching word wins, so the order of the tests is the priority: an action naming both
// an order and a store gets local_shipping, because "order" is tested before "store". The matches
// are case-sensitive and so depend on the normalized text. An action with none of the words falls
// back to history.
QString officeAuditActionIcon(const QString& action) {
  const QString normal = normalizeOfficeCompare(action);
  if (normal.contains(QLatin1String("settlement"))) return QStringLiteral("receipt_long");
  if (normal.contains(QLatin1String("order"))) return QStringLiteral("local_shipping");
  if (normal.contains(QLatin1String("member"))) return QStringLiteral("groups");
  if (normal.contains(QLatin1String("product"))) return QStringLiteral("inventory_2");
  if (normal.contains(QLatin1String("store"))) return QStringLiteral("storefront");
  return QStringLiteral("history");
}

// The outcome is tested before the subject: a rejected settlement is red rather than amber, and a
// confirmed order is green rather than primary. The stem "cancel" covers both "canceled" and
// "cancelled". An action that names no outcome, settlement or order takes the secondary colour.
KivoColor officeAuditActionColor(const QString& action) {
  const QString normal = normalizeOfficeCompare(action);
  if (normal.contains(QLatin1String("rejected")) || normal.contains(QLatin1String("cancel"))) return KivoColor::fixed(kOfficeRed);
  if (normal.contains(QLatin1String("confirmed")) || normal.contains(QLatin1String("approved"))) return KivoColor::fixed(kOfficeGreen);
  if (normal.contains(QLatin1String("settlement"))) return KivoColor::fixed(kOfficeAmber);
  if (normal.contains(QLatin1String("order"))) return KivoColor::primary();
  return KivoColor::secondary();
}

QWidget* officeAuditLogCard(const DeliveryOfficeAuditLogRow& row, bool wide, bool arabic, QWidget* parent) {
  const KivoColor colour = officeAuditActionColor(row.action);
  const QString icon = officeAuditActionIcon(row.action);
  // Applied to ids and the date only, and only in Arabic; descriptions and names go in as they
  // are.
  const auto latin = [arabic](const QString& text) { return arabic ? latinRun(text) : text; };

  // entry is the widget handed back to the caller, inside the one that takes the children. They
  // differ only in the narrow form, where the contents belong in the card's content widget.
  QWidget* entry = nullptr;
  QWidget* inside = nullptr;
  if (wide) {
    entry = new QWidget(parent);
    inside = entry;
  } else {
    GlassCard::Options options;
    options.borderRadius = 20;
    options.padding = QMargins(14, 14, 14, 14);
    auto* card = new GlassCard(options, parent);
    entry = card;
    inside = card->content();
  }
  entry->setObjectName(QStringLiteral("officeAuditEntry"));
  entry->setProperty("action", row.action);
  entry->setProperty("icon", icon);
  auto* outer = new QVBoxLayout(inside);
  // The wide entry sits on a shared panel and brings its own padding; the narrow one already has
  // 14 on each side from its GlassCard, so margins here would add to that.
  outer->setContentsMargins(wide ? QMargins(16, 12, 16, 12) : QMargins(0, 0, 0, 0));
  outer->setSpacing(8);
  auto* line = new QHBoxLayout;
  line->setSpacing(12);

  auto* tile = new QFrame(inside);
  tile->setObjectName(QStringLiteral("officeAuditIconTile"));
  tile->setFixedSize(42, 42);
  setLook(tile, {.role = KivoRole::tintedBox, .tint = colour.at(0.12), .side = colour.at(0.24), .shape = KivoShape{.radius = 12}});
  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  auto* glyph = new OfficeAuditGlyph(icon, colour, tile);
  glyph->setObjectName(QStringLiteral("officeAuditIcon"));
  tileLayout->addWidget(glyph, 0, Qt::AlignCenter);
  line->addWidget(tile, 0, Qt::AlignTop);

  auto* texts = new QWidget(inside);
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(8);
  ClampedTextLabel* description = officeClampedText(row.description, wide ? 4 : 8, KivoRole::strongText, texts, 700);
  description->setObjectName(QStringLiteral("officeAuditDescription"));
  textColumn->addWidget(description);
  QStringList pillTexts;
  if (!row.actorName.isEmpty()) pillTexts << officeText(arabic, "By ", "بواسطة ") + row.actorName;
  if (!row.targetName.isEmpty()) pillTexts << officeText(arabic, "Target ", "المستهدف ") + row.targetName;
  if (!row.orderId.isEmpty()) pillTexts << latin(QStringLiteral("ORD-") + row.orderId);
  // Only the "#" and the id go through latin(), the translated word stays outside: id 17 reads
  // "Settlement #17" in English, and in Arabic the word is followed by the wrapped "#17".
  if (!row.settlementId.isEmpty()) pillTexts << officeText(arabic, "Settlement ", "تسوية ") + latin(QStringLiteral("#") + row.settlementId);
  // With all four fields empty no pill row is made, as an empty one would still add the column's
  // spacing of 8 under the description.
  if (!pillTexts.isEmpty()) {
    auto* pills = new QWidget(texts);
    pills->setObjectName(QStringLiteral("officeAuditPills"));
    auto* flow = new KivoFlowLayout(pills, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : pillTexts) flow->addWidget(officePlainPill(text, pills, QStringLiteral("officeAuditPill")));
    textColumn->addWidget(pills);
  }
  line->addWidget(texts, 1);

  QLabel* time = officeLabel(latin(formatOfficeIsoDate(row.createdAt, arabic)), KivoRole::mutedText, inside, 700, 12);
  time->setObjectName(QStringLiteral("officeAuditTime"));
  if (wide) {
    // The fixed width lines the times up as a column across the stacked entries, while the texts,
    // with stretch 1, take the remaining width.
    time->setFixedWidth(160);
    // Qt mirrors left and right in right-to-left widgets unless AlignAbsolute is set. With it, the
    // side chosen here is the side drawn: left in Arabic, right otherwise.
    time->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (arabic ? Qt::AlignLeft : Qt::AlignRight));
    line->addWidget(time, 0, Qt::AlignTop);
    outer->addLayout(line);
  } else {
    time->setAlignment(readingStart(parent, Qt::AlignTop));
    outer->addLayout(line);
    outer->addWidget(time);
  }
  return entry;
}

// ---- The layout by width -------------------------------------------------------------------------------

OfficeAuditLogLayout::OfficeAuditLogLayout(std::vector<DeliveryOfficeAuditLogRow> rows, bool arabic, QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows)), m_arabic(arabic) {
  setObjectName(QStringLiteral("officeAuditLog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The width is provisional until a parent layout sizes the widget; resizeEvent() arranges again
  // if the real width falls on the other side of the limit.
  arrange(width() >= kWideFromWidth);
}

void OfficeAuditLogLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = event->size().width() >= kWideFromWidth;
  // Entries are rebuilt only when the form changes; resizing within one form leaves the existing
  // widgets to their layouts.
  if (wide != m_wide) arrange(wide);
}

// Replaces the whole content with the wide or narrow form built from m_rows. m_wide must follow
// every call, since resizeEvent() compares against it.
void OfficeAuditLogLayout::arrange(bool wide) {
  m_wide = wide;
  if (m_content) {
    // Deletion waits for the event loop, so the old content is hidden at once; a layout gives
    // hidden widgets no room, and the two forms never show together.
    m_content->hide();
    m_content->deleteLater();
  }
  if (wide) {
    GlassCard::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(0, 4, 0, 4);
    auto* panel = new GlassCard(options, this);
    panel->setObjectName(QStringLiteral("officeAuditPanel"));
    auto* column = new QVBoxLayout(panel->content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
      // A divider between entries, none after the last.
      if (i > 0) {
        auto* divider = new QFrame(panel);
        divider->setObjectName(QStringLiteral("officeAuditDivider"));
        divider->setFixedHeight(1);
        setRole(divider, KivoRole::divider, KivoColor::divider().at(0.55));
        column->addWidget(divider);
      }
      // Adding the entry to the column moves it under the panel's content widget, whatever parent
      // it was created with.
      column->addWidget(officeAuditLogCard(m_rows[i], true, m_arabic, panel));
    }
    m_content = panel;
  } else {
    auto* cards = new QWidget(this);
    cards->setObjectName(QStringLiteral("officeAuditCards"));
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const DeliveryOfficeAuditLogRow& row : m_rows) {
      column->addWidget(officeAuditLogCard(row, false, m_arabic, cards));
      column->addSpacing(12);
    }
    m_content = cards;
  }
  layout()->addWidget(m_content);
  m_arranged = true;
}

// ---- The screen ----------------------------------------------------------------------------------------

DeliveryOfficeAuditLogsScreen::DeliveryOfficeAuditLogsScreen(OfficeScreenDeps deps, QWidget* parent)
    : OfficeLoadedScreen(std::move(deps), QStringLiteral("DeliveryOfficeAuditLogsScreen"), parent) {
  // Called from this body because by now the class's own members exist and virtual calls reach its
  // overrides; neither holds while the base constructor runs.
  startOfficeScreen();
}

DeliveryOfficeAuditLogsScreen::~DeliveryOfficeAuditLogsScreen() = default;

DashboardPage::Options DeliveryOfficeAuditLogsScreen::frameOptions() const {
  const bool arabic = officeArabic(this);
  DashboardPage::Options options;
  options.title = officeText(arabic, "Audit log", "سجل الحركات");
  options.subtitle = officeText(arabic, "Full activity history for this delivery office.", "كل التغييرات والإجراءات التي تمت داخل مكتب الدليفري.");
  options.maxWidth = 1160;
  return options;
}

// Loads the log and shows the result if this is still the newest load. A failure is rethrown to
// the caller in every case, even when a newer load has started or the screen is gone.
QCoro::Task<void> DeliveryOfficeAuditLogsScreen::reload() {
  // The screen can be destroyed while the coroutine waits, so after the co_await no member may be
  // touched before self has been checked.
  QPointer<DeliveryOfficeAuditLogsScreen> self(this);
  const quint64 load = beginOfficeLoad();
  std::optional<std::vector<DeliveryOfficeAuditLogRow>> entries;
  std::exception_ptr failure;
  try {
    DeliveryOfficeRepository repository(officeHttp());
    entries = co_await repository.fetchAuditLogs();
  } catch (...) {
    failure = std::current_exception();
  }
  // self comes first because isLatestOfficeLoad() needs a living screen. If a second load starts
  // before the first answers, the first one's late rows or error change nothing here.
  if (self && isLatestOfficeLoad(load)) {
    // The rows are stored before the load is finished, so a rebuild from then on reads the new
    // list. After a failure entries is unset and m_entries keeps its earlier rows.
    if (entries) m_entries = std::move(*entries);
    finishOfficeLoad(failure);
  }
  if (failure) std::rethrow_exception(failure);
}

void DeliveryOfficeAuditLogsScreen::rebuild() {
  const bool arabic = officeArabic(this);
  clearDashboardColumn(m_column);
  // The load state is tested before the list: m_entries is also empty before the first answer and
  // after a failed first load, and "No activity yet" would be wrong then. Running and failed
  // states also hide rows kept from an earlier load.
  if (m_state == LoadState::running) {
    addOfficeSpinner(QStringLiteral("officeAuditSpinner"));
  } else if (m_state == LoadState::failed) {
    addOfficeLoadFailure(officeText(arabic, "Could not load the audit log", "تعذر تحميل سجل الحركات"), QStringLiteral("officeAuditFailed"),
                         QStringLiteral("officeAuditRetry"));
  } else if (m_entries.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = officeText(arabic, "No activity yet", "لا توجد حركات");
    empty.message = officeText(arabic, "Office changes, driver reassignments, and confirmations will appear here.",
                               "ستظهر تعديلات المكتب وتغيير السائقين والتأكيدات هنا.");
    empty.icon = QStringLiteral("history");
    auto* state = new DashboardEmptyState(empty, m_body);
    state->setObjectName(QStringLiteral("officeAuditEmpty"));
    m_column->addWidget(state);
  } else {
    m_column->addWidget(new OfficeAuditLogLayout(m_entries, arabic, m_body));
  }
  // The stretch takes up the spare height and keeps the content at the top.
  m_column->addStretch(1);
  emit rebuilt();
}

}  // namespace kivo::office
