/*
 * Turns an order record into two stacks of widgets, the reviews and the activity log. Each builder
 * first gathers what the record holds and returns nullptr when that is nothing; only then does it
 * create the titled card and fill the column it gets back. Blank texts are dropped on the way, so
 * the cards and rows hold just the lines with content. Nothing is kept between calls: a changed
 * record needs a new section, and Qt's parent links own the widgets.
 */
#include "features/dashboard/presentation/screens/admin/orders/admin_order_reviews.h"

#include "core/theme/kivo_role.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::admin {

namespace {

const QColor kReviewAmber(0xB0, 0x7A, 0x00);

// Absent and whitespace-only texts both come out empty, so callers need a single isEmpty() test
// before adding a line.
QString reviewsPresent(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

QString reviewsText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// A dimmed line; `small` in the small type of times and details.
QLabel* reviewsMutedLabel(const QString& text, QWidget* parent, const char* name, bool small) {
  // The role is set after orderPageLabel has set the font; without `small` the default shape is
  // passed, with no pixel size of its own.
  QLabel* label = orderPageLabel(text, parent, name);
  setRole(label, KivoRole::mutedText, std::nullopt, small ? KivoShape{.pixelSize = 12} : KivoShape{});
  return label;
}

// One review: title and stars, then each line that has text.
QWidget* reviewCard(const AdminEntityReview& review, const QString& title, const QString& extra, QWidget* parent) {
  // Title and rating share the top row; below come the extra line, customer, time, comment and
  // reply, in that order. The card belongs to `parent`, but the caller still has to put it in a
  // layout.
  auto* card = new QWidget(parent);
  card->setObjectName(QStringLiteral("adminOrderReviewCard"));
  setRole(card, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(orderPageLabel(title, card, "adminOrderReviewTitle", 700), 1);
  // An absent, zero or negative rating counts as not rated and leaves the title alone in the row.
  if (review.rating && *review.rating > 0) {
    // A rating of 4 reads "★★★★ 4/5".
    QLabel* stars = orderPageLabel(bidiLtr(starsLabel(*review.rating) + QLatin1Char(' ') + QString::number(*review.rating) +
                                         QStringLiteral("/5")),
                                 card, "adminOrderReviewStars", 800);
    // orderPageLabel turns wrapping on; here it would let a narrow card break the line between the
    // stars and the figure.
    stars->setWordWrap(false);
    setRole(stars, KivoRole::tintedText, KivoColor::fixed(kReviewAmber));
    top->addWidget(stars, 0, Qt::AlignTop);
  }
  column->addLayout(top);
  // Only product reviews pass an extra text, the product's name, since they all share one title.
  if (!extra.trimmed().isEmpty()) column->addWidget(orderPageLabel(extra.trimmed(), card, "adminOrderReviewExtra", 700));
  if (const QString who = reviewsPresent(review.customer); !who.isEmpty()) {
    column->addWidget(orderPageLabel(reviewsText(card, "Customer", "العميل") + QStringLiteral(": ") + dataRun(who), card, "adminOrderReviewCustomer"));
  }
  if (const QString at = reviewsPresent(review.createdAt); !at.isEmpty()) {
    column->addWidget(reviewsMutedLabel(bidiLtr(at), card, "adminOrderReviewTime", true));
  }
  if (const QString comment = reviewsPresent(review.comment); !comment.isEmpty()) {
    column->addWidget(orderPageLabel(comment, card, "adminOrderReviewComment", 700));
  }
  if (const QString reply = reviewsPresent(review.reply); !reply.isEmpty()) {
    auto* box = new QWidget(card);
    box->setObjectName(QStringLiteral("adminOrderReviewReplyBox"));
    setRole(box, KivoRole::tintedBox, KivoColor::primary().at(0.08), KivoShape{.radius = 10});
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(10, 8, 10, 8);
    boxLayout->addWidget(orderPageLabel(reply, box, "adminOrderReviewReply"));
    column->addWidget(box);
    // The reply's time sits inside the reply's branch, so a repliedAt without a reply text is not
    // shown.
    if (const QString at = reviewsPresent(review.repliedAt); !at.isEmpty()) {
      column->addWidget(reviewsMutedLabel(bidiLtr(at), card, "adminOrderReviewReplyTime", true));
    }
  }
  return card;
}

// The glass card with its heading; `column` receives the content.
QWidget* reviewsTitledSection(QWidget* parent, const QString& title, const char* name, const char* titleName,
                              QVBoxLayout** column) {
  // `column` is an out parameter and must not be null. Callers also use its parentWidget() as the
  // parent for the content they add.
  auto* section = new QWidget(parent);
  section->setObjectName(QString::fromLatin1(name));
  *column = addAdminTitledCard(section, title, QString::fromLatin1(titleName), 20);
  return section;
}

}  // namespace

// The clamp comes before the narrowing to int, so a huge value cannot wrap around: 7 gives five
// stars, -2 gives an empty string.
QString starsLabel(std::int64_t rating) { return QString(int(std::clamp<std::int64_t>(rating, 0, 5)), QChar(0x2605)); }

// The kind is compared exactly, letter case included; any other kind gives an empty title.
QString reviewSectionTitle(const QString& kind, bool arabic) {
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
  };
  if (kind == u"seller") return pick("Seller review", "تقييم المحل");
  if (kind == u"delivery") return pick("Delivery review", "تقييم الدليفري");
  if (kind == u"order") return pick("Order review", "تقييم الطلب");
  return QString();
}

QString auditIcon(const QString& action) {
  const QString lower = action.trimmed().toLower();
  // The order decides when an action holds several of the words: "assigned_to_delivery" contains
  // both "assign" and "deliver" and gets local_shipping, because "assign" stands earlier.
  static const std::pair<const char*, const char*> kWords[] = {
      {"delete", "delete"},           {"cancel", "cancel"},           {"assign", "local_shipping"},
      {"confirm", "verified"},        {"refund", "currency_exchange"}, {"deliver", "done_all"},
  };
  for (const auto& [word, icon] : kWords) {
    if (lower.contains(QLatin1String(word))) return QString::fromLatin1(icon);
  }
  return QStringLiteral("history");
}

QString auditDetailsLabel(const Json& details) {
  // Arrays, plain values and null have no names to show and give an empty label, which the caller
  // takes as no line at all.
  if (!details.is_object()) return QString();
  QStringList entries;
  for (const auto& [name, value] : details.items()) {
    if (value.is_null()) continue;
    const QString shown = json::toText(value).trimmed();
    // A text that spells "null", in any letter case, is treated like a real null.
    if (shown.isEmpty() || shown.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) continue;
    entries << QString::fromStdString(name) + QStringLiteral(": ") + shown;
    // Skipped values do not use up the limit: if the first value is null and the next five have
    // text, the second to the fifth are shown.
    if (entries.size() == 4) break;
  }
  return entries.join(QStringLiteral(" • "));
}

// Seller, delivery and order reviews come first, then the product reviews in the record's order.
// Titles are picked in the language of `parent` when the section is built.
QWidget* buildOrderReviewsSection(const AdminOrderDetailsOrder& order, QWidget* parent) {
  const bool arabic = prefersArabic(parent);
  struct Entry {
    // Borrowed from `order`, which outlives the call; the cards copy the texts into labels, so no
    // pointer is kept after the return.
    const AdminEntityReview* review;
    QString title;
    QString extra;
  };
  QList<Entry> entries;
  if (order.sellerReview) entries.append({&*order.sellerReview, reviewSectionTitle(QStringLiteral("seller"), arabic), {}});
  if (order.deliveryReview) entries.append({&*order.deliveryReview, reviewSectionTitle(QStringLiteral("delivery"), arabic), {}});
  if (order.orderReview) entries.append({&*order.orderReview, reviewSectionTitle(QStringLiteral("order"), arabic), {}});
  for (const AdminProductReviewItem& item : order.productReviews) {
    entries.append({&item, reviewsText(parent, "Product reviews", "تقييمات المنتجات"), item.productName});
  }
  // Tested before any widget exists, so an empty result leaves no stray child in `parent`.
  if (entries.isEmpty()) return nullptr;
  QVBoxLayout* column = nullptr;
  QWidget* section = reviewsTitledSection(parent, reviewsText(parent, "Ratings & reviews", "التقييمات والمراجعات"),
                                          "adminOrderReviews", "adminOrderReviewsTitle", &column);
  for (int i = 0; i < entries.size(); ++i) {
    // The gap goes between cards only, not above the first.
    if (i > 0) column->addSpacing(10);
    column->addWidget(reviewCard(*entries[i].review, entries[i].title, entries[i].extra, column->parentWidget()));
  }
  return section;
}

// The assignment's facts form a row of chips above the audit events, which keep the record's
// order. Either part alone is enough for the section to appear.
QWidget* buildOrderAuditSection(const AdminOrderDetailsOrder& order, QWidget* parent) {
  struct Fact {
    // The label is kept in both languages as pointers to string literals, which live as long as
    // the program; the language is picked when the chip is made.
    const char* english;
    const char* arabic;
    QString value;
  };
  QList<Fact> facts;
  if (const auto& assignment = order.deliveryAssignment) {
    const Fact all[] = {
        {"Delivery office", "مكتب التوصيل", assignment->officeName.trimmed()},
        {"Current driver", "المندوب الحالي", assignment->driverName.trimmed()},
        {"Assigned by", "تم التعيين بواسطة", assignment->assignedByName.trimmed()},
        {"Supervisor", "المشرف", assignment->supervisorName.trimmed()},
        {"Assigned at", "وقت التعيين", reviewsPresent(assignment->assignedAt)},
        {"Assignment note", "ملاحظة التعيين", reviewsPresent(assignment->notes)},
    };
    // Blank values are filtered here, so an assignment whose fields are all blank counts as no
    // facts in the test below.
    for (const Fact& fact : all) {
      if (!fact.value.isEmpty()) facts.append(fact);
    }
  }
  if (facts.isEmpty() && order.auditTrail.empty()) return nullptr;
  QVBoxLayout* column = nullptr;
  QWidget* section = reviewsTitledSection(parent, reviewsText(parent, "Order activity", "سجل الطلب"), "adminOrderActivity",
                                          "adminOrderActivityTitle", &column);
  QWidget* content = column->parentWidget();
  if (!facts.isEmpty()) {
    auto* chips = new QWidget(content);
    chips->setObjectName(QStringLiteral("adminOrderAssignment"));
    auto* flow = new KivoFlowLayout(chips, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Fact& fact : facts) {
      flow->addWidget(new InfoChip(reviewsText(parent, fact.english, fact.arabic), fact.value, {}, chips));
    }
    column->addWidget(chips);
  }
  for (std::size_t i = 0; i < order.auditTrail.size(); ++i) {
    const AdminOrderAuditEvent& event = order.auditTrail[i];
    // The first event stands 12 below the chips, or directly at the top when there are none; later
    // events follow at 10.
    if (i > 0 || !facts.isEmpty()) column->addSpacing(i > 0 ? 10 : 12);
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("adminOrderAuditEvent"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* icon = new KivoIconLabel(auditIcon(event.action), 22, KivoColor::primary(), row);
    icon->setObjectName(QStringLiteral("adminOrderAuditIcon"));
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString label = event.label.trimmed();
    // An event without a label falls back to its raw action text.
    texts->addWidget(orderPageLabel(label.isEmpty() ? event.action.trimmed() : label, row, "adminOrderAuditLabel", 700));
    QStringList parts;
    // The actor's name is preferred, then the role, then "-", so the line always starts with who
    // acted.
    const QString actor = event.actorName.trimmed().isEmpty() ? event.actorRole.trimmed() : event.actorName.trimmed();
    parts << (actor.isEmpty() ? QStringLiteral("-") : actor);
    // The target and the time join the same line only when present, as in "actor • to target •
    // time".
    if (!event.targetName.trimmed().isEmpty()) parts << reviewsText(parent, "to", "إلى") + QLatin1Char(' ') + event.targetName.trimmed();
    if (const QString at = reviewsPresent(event.createdAt); !at.isEmpty()) parts << bidiLtr(at);
    texts->addWidget(reviewsMutedLabel(parts.join(QStringLiteral(" • ")), row, "adminOrderAuditActor", false));
    if (!event.summary.trimmed().isEmpty()) texts->addWidget(orderPageLabel(event.summary.trimmed(), row, "adminOrderAuditSummary"));
    if (const QString details = auditDetailsLabel(event.details); !details.isEmpty()) {
      texts->addWidget(reviewsMutedLabel(details, row, "adminOrderAuditDetails", true));
    }
    line->addLayout(texts, 1);
    column->addWidget(row);
  }
  return section;
}

}  // namespace kivo::admin
