/*
 * Builds the shared building blocks of the oversight tabs: fixed palette colours, number and JSON
 * texts, and small styled widgets such as cards, badges, rows and tiles. Text pieces go through
 * one label factory, which sets plain text, wrapping and the role; callers then switch wrapping
 * off or set an alignment where a piece needs it. Larger pieces are assembled from smaller ones,
 * so a change to the label or the icon circle shows in cards, strips and rows alike. Widgets are
 * given a parent that owns them, and widgets handed in are reparented to the piece that shows
 * them. Nothing refreshes itself: texts are fixed when a piece is built.
 */
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_pieces.h"

#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace oversight {

// Each literal has its top bit set, so it is an unsigned value and picks the QRgb constructor of
// QColor, which reads the low 24 bits as red, green and blue and makes the colour opaque.
KivoColor hue(Hue which) {
  switch (which) {
    case Hue::green: return KivoColor::fixed(QColor(0xFF4CAF50));
    case Hue::green700: return KivoColor::fixed(QColor(0xFF388E3C));
    case Hue::green800: return KivoColor::fixed(QColor(0xFF2E7D32));
    case Hue::teal: return KivoColor::fixed(QColor(0xFF009688));
    case Hue::blue: return KivoColor::fixed(QColor(0xFF2196F3));
    case Hue::blue800: return KivoColor::fixed(QColor(0xFF1565C0));
    case Hue::amber900: return KivoColor::fixed(QColor(0xFFFF6F00));
    case Hue::indigo: return KivoColor::fixed(QColor(0xFF3F51B5));
    case Hue::purple: return KivoColor::fixed(QColor(0xFF9C27B0));
    case Hue::purple800: return KivoColor::fixed(QColor(0xFF6A1B9A));
    case Hue::orange: return KivoColor::fixed(QColor(0xFFFF9800));
    case Hue::orange800: return KivoColor::fixed(QColor(0xFFEF6C00));
    case Hue::red: return KivoColor::fixed(QColor(0xFFF44336));
    case Hue::red700: return KivoColor::fixed(QColor(0xFFD32F2F));
    case Hue::red800: return KivoColor::fixed(QColor(0xFFC62828));
    case Hue::grey: return KivoColor::fixed(QColor(0xFF9E9E9E));
    case Hue::grey700: return KivoColor::fixed(QColor(0xFF616161));
    case Hue::grey800: return KivoColor::fixed(QColor(0xFF424242));
  }
  // Reached only by a value outside the enumerators. Leaving out a default case lets the compiler
  // warn when a new hue is added without a colour.
  return KivoColor::fixed(QColor(0xFF9E9E9E));
}

QString currency(double amount, int decimals) {
  return QStringLiteral("ج.م ") + formatFixedDecimals(amount, decimals, true);
}

QString oneDecimalMoney(double amount) { return formatFixedDecimals(amount, 1) + QStringLiteral(" ج.م"); }

QString oneDecimalPercent(double value) { return formatFixedDecimals(value, 1) + QLatin1Char('%'); }

// A map that is not an object is treated like a missing key, so a figure card still has a "0" to
// show when the statistics did not arrive as an object.
QString statText(const Json& map, const char* key) {
  if (!map.is_object()) return QStringLiteral("0");
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return QStringLiteral("0");
  return admin_json::textForm(*found);
}

// Unlike statText, a null under the key is not caught here but passed on to textForm; only a
// missing key or an entry that is not an object gives the empty string directly.
QString entryText(const Json& entry, const char* key) {
  if (!entry.is_object()) return {};
  const auto found = entry.find(key);
  return found == entry.end() ? QString() : admin_json::textForm(*found);
}

bool entryFlag(const Json& entry, const char* key) {
  if (!entry.is_object()) return false;
  const auto found = entry.find(key);
  // The type is checked before the value is read, since reading a bool out of another JSON type
  // would throw. A number 1 or the string "true" therefore counts as false.
  return found != entry.end() && found->is_boolean() && found->get<bool>();
}

// The local variable hides the function's own name inside the body. Callers write oversight::label
// for the same reason, or because they sit outside this namespace.
QLabel* label(const QString& text, QWidget* parent, KivoRole role, KivoShape shape, std::optional<KivoColor> tint) {
  auto* label = new QLabel(text, parent);
  // QLabel otherwise guesses the format, and a name or note from the data that looks like markup
  // would be rendered as rich text instead of being shown as written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setRole(label, role, tint, shape);
  return label;
}

// Returns the layout of the inner content widget, not of the scroll area, so whatever the caller
// adds to it scrolls. The stretch of 1 lets the area take the height left over by other items in
// `outer`.
QVBoxLayout* scrollColumn(QBoxLayout* outer, QWidget* owner, const QMargins& margins, int spacing) {
  auto* scroll = new QScrollArea(owner);
  scroll->setObjectName(QStringLiteral("oversightTabScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The content is resized with the viewport, so wrapping labels fold to its width. A part whose
  // minimum width is larger gets no bar to reach it and is cut at the edge.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(margins);
  column->setSpacing(spacing);
  // The column has to be installed before this call: QScrollArea does not show a widget whose
  // layout is added afterwards.
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);
  return column;
}

// Installs the tab's own layout, so the tab must not have one yet. The margins are 4 px at the
// sides and 16 px above and below; 14 px is the gap between parts.
QVBoxLayout* scrollingTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  outer->setContentsMargins(0, 0, 0, 0);
  return scrollColumn(outer, tab, QMargins(4, 16, 4, 16), 14);
}

QLabel* heading(const QString& text, QWidget* parent) {
  return oversight::label(text, parent, KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 16});
}

QLabel* emptyMessage(const QString& text, QWidget* parent, const QString& objectName) {
  QLabel* label = oversight::label(text, parent, KivoRole::mutedText, KivoShape{.pixelSize = 14});
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(0, 24, 0, 24);
  return label;
}

// The equal stretches above and below keep the icon and message in the vertical middle of whatever
// height the column gets. The message label takes the given object name with "Text" appended, so
// both can be looked up separately.
QWidget* emptyColumn(const QString& icon, const QString& text, QWidget* parent, const QString& objectName) {
  auto* column = new QWidget(parent);
  column->setObjectName(objectName);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(16, 32, 16, 32);
  layout->setSpacing(12);
  layout->addStretch(1);
  auto* glyph = new KivoIconLabel(icon, 56, QColor(0xFF9E9E9E), column);
  layout->addWidget(glyph, 0, Qt::AlignHCenter);
  QLabel* message = oversight::label(text, column, KivoRole::mutedText, KivoShape{.pixelSize = 15});
  message->setObjectName(objectName + QStringLiteral("Text"));
  message->setAlignment(Qt::AlignCenter);
  layout->addWidget(message);
  layout->addStretch(1);
  return column;
}

QWidget* iconCircle(const QString& icon, const KivoColor& color, int diameter, QWidget* parent) {
  auto* circle = new QLabel(parent);
  circle->setFixedSize(diameter, diameter);
  circle->setAlignment(Qt::AlignCenter);
  // Multiplying before dividing matters in integer arithmetic, as 11 / 20 alone would be 0. A
  // diameter of 40 gives a 22 px glyph, and 36 gives 396 / 20 = 19.
  const int glyph = diameter * 11 / 20;
  circle->setPixmap(iconFor(icon, glyph, color).pixmap(glyph, glyph));
  // Half the diameter as corner radius turns the square label into a circle: 36 px wide gives a
  // radius of 18.
  setRole(circle, KivoRole::tintedBox, color.at(0.15), KivoShape{.radius = diameter / 2});
  return circle;
}

// The host takes over the tiles, whatever parent they had before. Each pointer must be non-null,
// since it is used unchecked; an empty list gives an empty host.
QWidget* tileWrap(const QList<QWidget*>& tiles, QWidget* parent, int spacing) {
  auto* host = new QWidget(parent);
  auto* flow = new KivoFlowLayout(host, spacing);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* tile : tiles) {
    tile->setParent(host);
    flow->addWidget(tile);
  }
  return host;
}

QLabel* statusPill(const QString& text, const KivoColor& color, QWidget* parent, const QString& objectName) {
  QLabel* pill = oversight::label(text, parent, KivoRole::pill, KivoShape{.radius = 10, .weight = 700, .pixelSize = 12}, color);
  // The label factory turns wrapping on. With it off, the size hint is the full single line, and
  // the Maximum policy below keeps the pill from growing wider than that in a roomy layout.
  pill->setWordWrap(false);
  pill->setAlignment(Qt::AlignCenter);
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  if (!objectName.isEmpty()) pill->setObjectName(objectName);
  return pill;
}

QWidget* summaryStrip(const StripHalf& start, const StripHalf& end, QWidget* parent) {
  auto* strip = new QFrame(parent);
  strip->setObjectName(QStringLiteral("oversightSummaryStrip"));
  setLook(strip, {.role = KivoRole::tintedBox, .tint = KivoColor::primary().at(0.05), .side = KivoColor::border(),
                  .shape = KivoShape{.radius = 14}});
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(14);
  // Builds one half straight into the row, so the order of the calls below is the order on screen:
  // start, line, end. In a right-to-left layout Qt mirrors the row and the start half stands on
  // the right. Both halves have stretch 1 and share the spare width equally.
  const auto addHalf = [strip, row](const StripHalf& half) {
    auto* part = new QHBoxLayout;
    part->setSpacing(10);
    part->addWidget(iconCircle(half.icon, half.color, 40, strip), 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(oversight::label(half.caption, strip, KivoRole::mutedText, KivoShape{.pixelSize = 12}));
    QLabel* value = oversight::label(half.value, strip, KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 15});
    value->setObjectName(half.valueName);
    words->addWidget(value);
    part->addLayout(words, 1);
    row->addLayout(part, 1);
  };
  addHalf(start);
  auto* line = new QFrame(strip);
  line->setFixedWidth(1);
  setRole(line, KivoRole::divider);
  row->addWidget(line);
  addHalf(end);
  return strip;
}

// Takes over the leading widget by reparenting it, so the same DenseRow must not be used for two
// rows: the second call would pull the widget out of the first. A null leading leaves the title at
// the row's start.
QWidget* denseRow(const DenseRow& row, QWidget* parent) {
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("oversightDenseRow"));
  auto* line = new QHBoxLayout(host);
  line->setContentsMargins(8, 8, 8, 8);
  line->setSpacing(12);
  if (row.leading) {
    row.leading->setParent(host);
    line->addWidget(row.leading, 0, Qt::AlignVCenter);
  }
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  QLabel* title = oversight::label(row.title, host, KivoRole::strongText, KivoShape{.weight = 600, .pixelSize = 14});
  title->setObjectName(QStringLiteral("oversightDenseRowTitle"));
  words->addWidget(title);
  QLabel* detail = oversight::label(row.line, host, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  detail->setObjectName(QStringLiteral("oversightDenseRowLine"));
  words->addWidget(detail);
  line->addLayout(words, 1);
  // Without a trailing text no label is made at all, so a lookup of "oversightDenseRowTrailing"
  // finds nothing in such a row.
  if (!row.trailing.isEmpty()) {
    // Muted and bold act independently. Muted picks the role and 12 px instead of 14; bold picks
    // weight 800 instead of 400. As bold is on by default, setting only trailingMuted gives a 12
    // px muted text that is still weight 800.
    QLabel* end = oversight::label(row.trailing, host, row.trailingMuted ? KivoRole::mutedText : KivoRole::strongText,
                                       KivoShape{.weight = row.trailingBold ? 800 : 400, .pixelSize = row.trailingMuted ? 12 : 14});
    end->setObjectName(QStringLiteral("oversightDenseRowTrailing"));
    end->setWordWrap(false);
    line->addWidget(end, 0, Qt::AlignVCenter);
  }
  return host;
}

}  // namespace oversight

// ---- Figure card, badge and status pill -------------------------------------------------------

OversightKpiCard::OversightKpiCard(const QString& title, const QString& value, const QString& caption, const QString& icon,
                                   const KivoColor& color, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("oversightKpiCard"));
  // A plain QWidget subclass does not paint a style-sheet background without this attribute; the
  // pieces built on QFrame do not need it.
  setAttribute(Qt::WA_StyledBackground, true);
  setLook(this, {.role = KivoRole::tintedBox, .tint = color.at(0.06), .side = color.at(0.20), .shape = KivoShape{.radius = 16}});
  setMinimumWidth(240);
  setMaximumWidth(340);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(oversight::iconCircle(icon, color, 36, this), 0, Qt::AlignVCenter);
  QLabel* heading = oversight::label(title, this, KivoRole::mutedText, KivoShape{.weight = 600, .pixelSize = 13});
  heading->setObjectName(QStringLiteral("oversightKpiTitle"));
  top->addWidget(heading, 1);
  column->addLayout(top);
  m_value = oversight::label(value, this, KivoRole::tintedText, KivoShape{.weight = 800, .pixelSize = 20}, color);
  m_value->setObjectName(QStringLiteral("oversightKpiValue"));
  // The figure stays on one line, while the title and caption may wrap within the card's width of
  // 240 to 340 px.
  m_value->setWordWrap(false);
  column->addWidget(m_value);
  m_caption = oversight::label(caption, this, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  m_caption->setObjectName(QStringLiteral("oversightKpiCaption"));
  column->addWidget(m_caption);
}

// The labels are the only place the texts are kept, so the getters read back what is on display.
QString OversightKpiCard::value() const { return m_value->text(); }
QString OversightKpiCard::caption() const { return m_caption->text(); }

OversightMiniBadge::OversightMiniBadge(const QString& label, const QString& value, const KivoColor& color, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("oversightMiniBadge"));
  setAttribute(Qt::WA_StyledBackground, true);
  setLook(this, {.role = KivoRole::tintedBox, .tint = color.at(0.08), .side = color.at(0.20), .shape = KivoShape{.radius = 12}});
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(4);
  // The colon belongs to the name label, which keeps it out of what value() returns.
  QLabel* name = oversight::label(label + QStringLiteral(": "), this, KivoRole::mutedText, KivoShape{.pixelSize = 13});
  name->setWordWrap(false);
  row->addWidget(name);
  m_value = oversight::label(value, this, KivoRole::tintedText, KivoShape{.weight = 800, .pixelSize = 14}, color);
  m_value->setObjectName(QStringLiteral("oversightMiniBadgeValue"));
  m_value->setWordWrap(false);
  row->addWidget(m_value);
}

QString OversightMiniBadge::value() const { return m_value->text(); }

// The status groups here and in hueFor must be kept the same, or a pill would pair one state's
// words with another's colour. Matching is case-sensitive: "ready" gives the preparing label,
// while "Ready" falls through and is shown as it stands.
QString OversightOrderStatusBadge::labelFor(const QString& status) {
  if (status == QLatin1String("delivered")) return QStringLiteral("مكتمل");
  if (status == QLatin1String("on_way") || status == QLatin1String("driver_assigned")) return QStringLiteral("في الطريق");
  if (status == QLatin1String("preparing") || status == QLatin1String("ready")) return QStringLiteral("قيد التجهيز");
  if (status == QLatin1String("cancelled") || status == QLatin1String("seller_rejected")) return QStringLiteral("ملغي");
  return status;
}

oversight::Hue OversightOrderStatusBadge::hueFor(const QString& status) {
  using oversight::Hue;
  if (status == QLatin1String("delivered")) return Hue::green800;
  if (status == QLatin1String("on_way") || status == QLatin1String("driver_assigned")) return Hue::blue800;
  if (status == QLatin1String("preparing") || status == QLatin1String("ready")) return Hue::orange800;
  if (status == QLatin1String("cancelled") || status == QLatin1String("seller_rejected")) return Hue::red800;
  return Hue::grey800;
}

OversightOrderStatusBadge::OversightOrderStatusBadge(const QString& status, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("oversightOrderStatus"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  m_pill = oversight::statusPill(labelFor(status), oversight::hue(hueFor(status)), this,
                                 QStringLiteral("oversightOrderStatusText"));
  row->addWidget(m_pill);
  // The stretch takes the spare width, so the pill keeps to the leading edge at its own size when
  // the badge sits in a wide cell.
  row->addStretch(1);
}

QString OversightOrderStatusBadge::text() const { return m_pill->text(); }

// The given name goes on the tile, while the value label inside is named "oversightStatValue" in
// each tile, so look it up through its tile. Neither text wraps, so a long label or figure asks
// for more than the 130 px minimum instead of folding.
QWidget* oversightStat(const QString& label, const QString& value, const KivoColor& color, QWidget* parent,
                       const QString& objectName) {
  auto* tile = new QFrame(parent);
  tile->setObjectName(objectName.isEmpty() ? QStringLiteral("oversightStat") : objectName);
  setLook(tile, {.role = KivoRole::tintedBox, .tint = color.at(0.08), .side = color.at(0.25), .shape = KivoShape{.radius = 12}});
  tile->setMinimumWidth(130);
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(14, 10, 14, 10);
  column->setSpacing(4);
  QLabel* name = oversight::label(label, tile, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  name->setWordWrap(false);
  column->addWidget(name);
  QLabel* shown = oversight::label(value, tile, KivoRole::tintedText, KivoShape{.weight = 900, .pixelSize = 17}, color);
  shown->setObjectName(QStringLiteral("oversightStatValue"));
  shown->setWordWrap(false);
  column->addWidget(shown);
  return tile;
}

}  // namespace kivo
