/*
 * Builds the widgets that seller reports are made of and saves report rows as CSV. The grid
 * builder makes its cards through a callback and hands them to a layout that derives both its
 * height and the cell positions from one width rule, so the two agree. Cells have a fixed height,
 * which is why the report card lets its body lines be cut while title and footer keep their room.
 * The CSV writer is a coroutine that may outlive the widget it was started from.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_shared_reports.h"

#include "core/platform/file_dialogs.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::seller {

SellerCardGridShape sellerCardGridShape(int width) {
  if (width >= 1180) return {3, 220};
  if (width >= 760) return {2, 236};
  return {1, 212};
}

SellerCardGridLayout::SellerCardGridLayout(QWidget* parent) : KivoItemsLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// The division rounds up: 7 cards at width 1200 give (7 + 2) / 3 = 3 rows, so 3 * 220 + 2 * 14 =
// 688. Without the test for no rows, an empty grid would come out at -14, one gap less than
// nothing.
int SellerCardGridLayout::heightForWidth(int width) const {
  const SellerCardGridShape shape = sellerCardGridShape(width);
  const int rows = (int(m_items.size()) + shape.columns - 1) / shape.columns;
  return rows == 0 ? 0 : rows * shape.cardHeight + (rows - 1) * kGap;
}

// Width 0 selects the one-column shape, so 5 cards ask for 5 * 212 + 4 * 14 = 1116. The zero width
// lets the grid shrink freely sideways.
QSize SellerCardGridLayout::minimumSize() const { return QSize(0, heightForWidth(0)); }

// 760 is the narrowest width with two columns; 5 cards then take 3 rows, 3 * 236 + 2 * 14 = 736.
QSize SellerCardGridLayout::sizeHint() const { return QSize(760, heightForWidth(760)); }

void SellerCardGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const SellerCardGridShape shape = sellerCardGridShape(rect.width());
  // Whole pixels only: at 1200 each cell is (1200 - 28) / 3 = 390 wide, and the 2 pixels left over
  // stay empty at the end of the row.
  const int cellWidth = std::max(0, (rect.width() - (shape.columns - 1) * kGap) / shape.columns);
  const QWidget* owner = parentWidget();
  const bool rtl = owner && owner->layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < m_items.size(); ++i) {
    const int row = i / shape.columns;
    const int column = i % shape.columns;
    const int offset = column * (cellWidth + kGap);
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the outer edge.
    // At left 0 and width 1200 the second column starts at 404 from left to right, and at 1200 -
    // 404 - 390 = 406 from right to left.
    const int x = rtl ? rect.right() + 1 - offset - cellWidth : rect.left() + offset;
    m_items.at(i)->setGeometry(QRect(x, rect.top() + row * (shape.cardHeight + kGap), cellWidth, shape.cardHeight));
  }
}

// `context` only supplies the language of the empty card. `item` is called once per index in
// rising order and must return a widget, since the result is used without a null test.
QWidget* sellerResponsiveCardGrid(QWidget* context, const std::function<QWidget*(int)>& item, int count, QWidget* parent) {
  if (count <= 0) {
    return sellerSectionEmptyCard(sellerLang(context, QStringLiteral("لم يتم العثور على عناصر لعرضها حالياً."),
                                             QStringLiteral("There are no items to display right now.")),
                                  sellerLang(context, QStringLiteral("لا توجد بيانات"), QStringLiteral("No records found")), 40,
                                  parent);
  }
  auto* grid = new QWidget(parent);
  grid->setObjectName(QStringLiteral("sellerResponsiveCardGrid"));
  auto* layout = new SellerCardGridLayout(grid);
  for (int i = 0; i < count; ++i) {
    QWidget* card = item(i);
    card->setParent(grid);
    layout->addWidget(card);
  }
  return grid;
}

// The body lines and the footer move into the card, so they must not be shared with another one.
// The lines must not be null; the footer may be. The card sets no height of its own and relies on
// the cell for it.
QWidget* sellerActivityGridCard(const KivoColor& accent, const QList<QWidget*>& bodyLines, QWidget* footer,
                                const QString& icon, const QString& title, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(18, 18, 18, 18), 24}, parent);
  card->setObjectName(QStringLiteral("sellerActivityGridCard"));
  QWidget* content = card->content();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* heading = new ClampedTextLabel(title, 2, content);
  heading->setObjectName(QStringLiteral("sellerActivityGridCardTitle"));
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900});
  header->addWidget(heading, 1, Qt::AlignTop);
  auto* badge = new QFrame(content);
  badge->setObjectName(QStringLiteral("sellerActivityGridCardBadge"));
  badge->setFixedSize(40, 40);
  setRole(badge, KivoRole::tintedBox, accent.at(0.12), KivoShape{.radius = 14});
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->addWidget(new KivoIconLabel(icon, 20, accent, badge), 0, Qt::AlignCenter);
  header->addWidget(badge, 0, Qt::AlignTop);
  column->addLayout(header);
  column->addSpacing(14);

  // The body takes the height the card has left; what does not fit is cut at its edge.
  auto* body = new QWidget(content);
  body->setObjectName(QStringLiteral("sellerActivityGridCardBody"));
  // Ignored keeps the height the lines ask for out of the column's calculation. With a normal
  // policy a long text would claim its full height and squeeze or push out the footer.
  body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  auto* lines = new QVBoxLayout(body);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  for (QWidget* line : bodyLines) {
    line->setParent(body);
    lines->addWidget(line);
  }
  // Takes up spare height, so a few short lines stay together at the top.
  lines->addStretch(1);
  column->addWidget(body, 1);

  if (footer) {
    auto* divider = new QWidget(content);
    divider->setObjectName(QStringLiteral("sellerActivityGridCardDivider"));
    // The strip brings the space around the one-pixel line with it, so a card without a footer has
    // neither line nor gap.
    divider->setFixedHeight(18);
    auto* middle = new QVBoxLayout(divider);
    middle->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(divider);
    line->setFixedHeight(1);
    setRole(line, KivoRole::divider, KivoColor::mutedText().at(0.18));
    middle->addWidget(line, 0, Qt::AlignVCenter);
    column->addWidget(divider);
    footer->setParent(content);
    column->addWidget(footer);
  }
  return card;
}

// The card becomes a child of the returned wrapper, so the caller places the wrapper, not the
// card.
QWidget* sellerTapGridCard(QWidget* card, std::function<void()> onTap, QWidget* parent) {
  auto* tap = new SellerTapCard(std::move(onTap), parent);
  tap->setObjectName(QStringLiteral("sellerTapGridCard"));
  // No look of its own: the card stays as it is drawn.
  setRole(tap, KivoRole::none);
  tap->setAttribute(Qt::WA_StyledBackground, false);
  auto* layout = new QVBoxLayout(tap);
  layout->setContentsMargins(0, 0, 0, 0);
  card->setParent(tap);
  layout->addWidget(card);
  return tap;
}

QLabel* sellerDetailLine(const QString& label, const QString& value, QWidget* parent) {
  auto* line = new QLabel(parent);
  line->setObjectName(QStringLiteral("sellerDetailLine"));
  line->setTextFormat(Qt::RichText);
  line->setWordWrap(true);
  line->setText(QStringLiteral("<div style=\"line-height:145%\"><span style=\"font-weight:800\">") + label.toHtmlEscaped() +
                QStringLiteral(": </span>") + value.toHtmlEscaped() + QStringLiteral("</div>"));
  line->setContentsMargins(0, 0, 0, 10);
  setRole(line, KivoRole::bodyText);
  return line;
}

// The name and the rows are taken by value because the coroutine is suspended while the dialog is
// open, when the caller's own objects may be gone.
QCoro::Task<bool> saveCsvFile(QWidget* context, QString suggestedName, std::vector<CsvRow> rows) {
  QPointer<QWidget> guard(context);
  FileSaveOptions options;
  options.title = sellerLang(context, QStringLiteral("حفظ الملف"), QStringLiteral("Save file"));
  options.suggestedName = suggestedName;
  options.extensions = {QStringLiteral("csv")};
  options.filterLabel = QStringLiteral("CSV");
  QCoro::Task<std::optional<QString>> asking = FileDialogs::current().saveFile(context, options);
  const std::optional<QString> chosen = co_await std::move(asking);
  // A blank path is treated like a cancelled dialog.
  if (!chosen || chosen->trimmed().isEmpty()) co_return false;
  // Runs even if `context` was destroyed while the dialog was open. An exception here skips the
  // message and the true result.
  writeFileAtomically(*chosen, csvText(rows).toUtf8());
  // From the await on, the widget is reached through the guard, which turns null when it is
  // destroyed. The result stays true when no message can be shown.
  if (guard && guard->isVisible()) {
    showPlainSnackBar(guard, sellerLang(guard, QStringLiteral("تم حفظ الملف"), QStringLiteral("File saved")),
                      std::chrono::seconds(3));
  }
  co_return true;
}

}  // namespace kivo::seller
