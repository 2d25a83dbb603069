/*
 * Builds the last four tabs of the oversight page: activity log, delivery offices, rides and
 * delivery drivers. The first two read typed records; an empty list ends their constructor early
 * with a message, otherwise a summary strip stands above a separately scrolling list. The other
 * two read raw JSON by key through the oversight helpers and scroll as a whole, figures included.
 * Three of the tabs are finished once constructed. The activity tab also keeps its entries,
 * because a pressed row calls openDetails with its index and the entry is looked up again then.
 */
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_people_tabs.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_prompts.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/people/governorate_oversight/oversight_pieces.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kivo {

using oversight::Hue;
using oversight::hue;

namespace {

// Separates the fields in the one-line descriptions of all four tabs here, with its own spaces on
// both sides, so the callers add none.
const QString kOversightPeopleDot = QStringLiteral(" • ");

// An activity entry: pressed by mouse, Enter or Space when it has details to open.
class OversightPeopleEntry : public QFrame {
public:
  // An empty function means the entry has nothing to open. It then keeps the normal cursor and
  // takes no focus, so the Tab key passes over it. With a function, strong focus is needed for
  // Enter and Space to arrive at all.
  OversightPeopleEntry(std::function<void()> onOpen, QWidget* parent) : QFrame(parent), m_onOpen(std::move(onOpen)) {
    setObjectName(QStringLiteral("oversightActivityEntry"));
    if (m_onOpen) {
      setCursor(Qt::PointingHandCursor);
      setFocusPolicy(Qt::StrongFocus);
    }
  }
  bool opens() const { return bool(m_onOpen); }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The widget also receives the release when the pointer has left it with the button held, so
    // the position is checked: dragging off the entry before letting go cancels the press, as on a
    // button.
    if (m_onOpen && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      m_onOpen();
      return;
    }
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Return is the main key and Enter the one on the number pad. Other keys go to the base class,
    // which ignores them, so they travel on to the parent widgets, for example for scrolling.
    if (m_onOpen && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
      m_onOpen();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  // Empty for an entry without details; the constructor and both event handlers test it before
  // acting.
  std::function<void()> m_onOpen;
};

// A 24 px icon centred in a 28 px square, which leaves 2 px on each side. The fixed size gives the
// icons the same width, so the texts of the rows beside them line up. The parent may be null when
// the label is handed on to a row.
QWidget* oversightPeopleIcon(const QString& name, const KivoColor& color, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setFixedSize(28, 28);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(iconFor(name, 24, color).pixmap(24, 24));
  return icon;
}

// A glass card of the rides and drivers tabs, with an optional heaviest-weight heading.
QVBoxLayout* oversightPeopleCard(QVBoxLayout* column, QWidget* content, const QString& title, const QString& objectName) {
  // Returns the layout inside the card, not the card, so that callers add their rows straight to
  // it. The card itself is already placed at the end of column when this returns.
  auto* card = new GlassCard(GlassCard::Options{.padding = {16, 14, 16, 14}, .borderRadius = 18}, content);
  card->setObjectName(objectName);
  auto* inside = new QVBoxLayout(card->content());
  // The card's own padding already keeps the distance to its edge; a layout margin would be added
  // on top of it.
  inside->setContentsMargins(0, 0, 0, 0);
  inside->setSpacing(6);
  // With an empty title no heading is made, and so no widget with the Title suffix exists to be
  // found by name.
  if (!title.isEmpty()) {
    QLabel* heading = oversight::label(title, card->content(), KivoRole::strongText, KivoShape{.weight = 900, .pixelSize = 15});
    heading->setObjectName(objectName + QStringLiteral("Title"));
    inside->addWidget(heading);
  }
  column->addWidget(card);
  return inside;
}

// A line one pixel high, coloured through the divider role and not by a fixed colour here.
void oversightPeopleDivider(QVBoxLayout* column, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  setRole(line, KivoRole::divider);
  column->addWidget(line);
}

}  // namespace

// ---- Tab 5: the administrator's activity log ---------------------------------------------------

OversightActivityTab::EntryIcon OversightActivityTab::iconFor(const GovernorateAdminAuditItem& entry) {
  // The order of the tests decides. The account test comes first, so an entry of type "office"
  // whose action contains "user" still gets the person icon. The type must equal "user" or
  // "seller", while action and office are searched as substrings, all case-sensitive. What matches
  // neither test gets the tap icon.
  if (entry.entityType == QLatin1String("user") || entry.entityType == QLatin1String("seller") ||
      entry.action.contains(QLatin1String("user"))) {
    return EntryIcon::person;
  }
  if (entry.entityType.contains(QLatin1String("office"))) return EntryIcon::office;
  return EntryIcon::tap;
}

QString OversightActivityTab::detailsText(const GovernorateAdminAuditItem& entry) {
  // Indents by two spaces and leaves non-ASCII characters unescaped, so Arabic values stay
  // readable. The replace handler puts a replacement character where the text is not valid UTF-8;
  // the default handler would throw from here.
  return QString::fromStdString(entry.details.dump(2, ' ', false, Json::error_handler_t::replace));
}

OversightActivityTab::OversightActivityTab(const std::vector<GovernorateAdminAuditItem>& entries, std::int64_t usersAddedCount,
                                           QWidget* parent)
    : QWidget(parent), m_entries(entries) {
  setObjectName(QStringLiteral("oversightActivityTab"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 16, 4, 0);
  outer->setSpacing(12);
  // Without entries the tab consists of this message alone: no strip is built, and usersAddedCount
  // is not shown even if it is above zero.
  if (entries.empty()) {
    outer->addWidget(oversight::emptyColumn(QStringLiteral("history_toggle_off"),
                                            QStringLiteral("لا توجد سجلات نشاط مسجلة لهذا الأدمن حتى الآن."), this,
                                            QStringLiteral("oversightActivityEmpty")));
    return;
  }
  // The first figure is the length of the list received. The second is the caller's own count, not
  // derived from the entries, so the two need not agree. The strip goes into the outer layout
  // before the scrolling column and so stays in place while the entries move.
  outer->addWidget(oversight::summaryStrip(
      {QStringLiteral("history"), hue(Hue::blue), QStringLiteral("إجمالي العمليات والإجراءات"),
       QString::number(entries.size()) + QStringLiteral(" عملية مسجلة"), QStringLiteral("oversightActivityCount")},
      {QStringLiteral("person_add"), hue(Hue::teal), QStringLiteral("إضافات وتعديلات الحسابات (ضاف مين)"),
       QString::number(usersAddedCount) + QStringLiteral(" حساب / متجر"), QStringLiteral("oversightActivityUsersAdded")},
      this));
  QVBoxLayout* column = oversight::scrollColumn(outer, this, QMargins(0, 0, 0, 12), 0);
  QWidget* content = column->parentWidget();
  // An index is used because the row needs its position twice: to leave out the divider above the
  // first entry, and to name the entry when it is pressed.
  for (int index = 0; index < int(entries.size()); ++index) {
    const GovernorateAdminAuditItem& entry = entries[std::size_t(index)];
    if (index > 0) oversightPeopleDivider(column, content);
    std::function<void()> open;
    // Captures the index and not the entry, since the reference belongs to the caller's list and
    // the press comes long after this constructor. The captured tab outlives the row, which is one
    // of its descendants. Null details leave the function empty, and the row cannot be pressed.
    if (!entry.details.is_null()) open = [this, index] { openDetails(index); };
    auto* row = new OversightPeopleEntry(std::move(open), content);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 10, 8, 10);
    line->setSpacing(12);
    // These starting values are the look of the tap case, which is why that case has nothing to
    // set below.
    QString icon = QStringLiteral("touch_app");
    KivoColor color = hue(Hue::blue);
    // Inside this class the name iconFor finds the static method above, not the icon-drawing
    // function that oversightPeopleIcon calls.
    switch (iconFor(entry)) {
      case EntryIcon::person:
        icon = QStringLiteral("person");
        color = hue(Hue::teal);
        break;
      case EntryIcon::office:
        icon = QStringLiteral("local_shipping");
        color = hue(Hue::indigo);
        break;
      case EntryIcon::tap: break;
    }
    QWidget* circle = oversight::iconCircle(icon, color, 36, row);
    // The icon name is part of the object name, for example oversightActivityIcon_person, so the
    // chosen case can be told from the widget.
    circle->setObjectName(QStringLiteral("oversightActivityIcon_") + icon);
    line->addWidget(circle, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    QLabel* summary = oversight::label(entry.summary, row, KivoRole::strongText, KivoShape{.weight = 600, .pixelSize = 14});
    summary->setObjectName(QStringLiteral("oversightActivitySummary"));
    words->addWidget(summary);
    QLabel* detail = oversight::label(QStringLiteral("النوع: ") + entry.entityType + kOversightPeopleDot +
                                              QStringLiteral("الكيان: ") + entry.entityLabel + kOversightPeopleDot +
                                              QStringLiteral("الإجراء: ") + entry.action,
                                          row, KivoRole::mutedText, KivoShape{.pixelSize = 12});
    detail->setObjectName(QStringLiteral("oversightActivityLine"));
    words->addWidget(detail);
    line->addLayout(words, 1);
    QLabel* when = oversight::label(entry.createdAt, row, KivoRole::mutedText, KivoShape{.pixelSize = 12});
    // The time stays on one line at its natural width. The words column has the stretch factor and
    // takes what remains.
    when->setWordWrap(false);
    line->addWidget(when, 0, Qt::AlignVCenter);
    column->addWidget(row);
  }
  column->addStretch(1);
}

void OversightActivityTab::openDetails(int index) {
  // The index refers to m_entries, which has to keep the order the rows were built in. An index
  // out of range or an entry without details opens nothing, so the method can be called with a
  // number that no row supplied.
  if (index < 0 || index >= int(m_entries.size())) return;
  const GovernorateAdminAuditItem& entry = m_entries[std::size_t(index)];
  if (entry.details.is_null()) return;
  KivoDialogOptions frame;
  frame.minWidth = 360;
  frame.maxWidth = 620;
  auto* dialog = new KivoDialog(this, frame);
  dialog->setObjectName(QStringLiteral("oversightActivityDetails"));
  // Set on the dialog itself so that its title and button follow the Arabic reading direction.
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setTitle(entry.summary);
  auto* text = new QPlainTextEdit(detailsText(entry), dialog);
  text->setObjectName(QStringLiteral("oversightActivityDetailsText"));
  text->setReadOnly(true);
  // Must follow setReadOnly, which sets interaction flags of its own and would undo these.
  // Keyboard selection is added so that the text can be selected and copied without a mouse.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Wrapping would break the indentation that shows the nesting of the JSON; long lines scroll
  // sideways instead.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The JSON reads from left to right, so the text box goes against the direction of the dialog
  // around it.
  text->setLayoutDirection(Qt::LeftToRight);
  text->setMinimumHeight(220);
  dialog->body()->addWidget(text);
  dialog->addButton(QStringLiteral("إغلاق"), KivoDialog::Accept, QStringLiteral("oversightActivityDetailsClose"));
  // open returns at once while the dialog is still showing, so the dialog cannot live on the stack
  // and deletes itself when closed. If the tab is destroyed first, the dialog goes with it as its
  // child.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

// ---- Tab 6: delivery offices -------------------------------------------------------------------

QString OversightDeliveryOfficesTab::officeLine(const GovernorateAdminOfficeItem& office) {
  // N/A stands in when the office has no code; a code that is present but empty is shown empty.
  // The commission rate is printed as it stands with a percent sign, without the multiplication by
  // 100 that the store rates get in the stores tab.
  return QStringLiteral("كود المكتب: ") + office.code.value_or(QStringLiteral("N/A")) + kOversightPeopleDot +
         QStringLiteral("عدد المناديب والسائقين: ") + QString::number(office.driversCount) + kOversightPeopleDot +
         QStringLiteral("المتاجر المسندة: ") + QString::number(office.storesCount) + kOversightPeopleDot +
         QStringLiteral("نسبة العمولة: ") + admin_json::realText(office.commissionRate) + QLatin1Char('%');
}

OversightDeliveryOfficesTab::OversightDeliveryOfficesTab(const std::vector<GovernorateAdminOfficeItem>& offices, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("oversightOfficesTab"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 16, 4, 0);
  outer->setSpacing(12);
  // An empty list ends here with the message alone, with no strip of zero counts above it.
  if (offices.empty()) {
    outer->addWidget(oversight::emptyColumn(QStringLiteral("local_shipping"),
                                            QStringLiteral("لا توجد مكاتب دليفري مسجلة في نطاق هذه المحافظة حتى الآن."), this,
                                            QStringLiteral("oversightOfficesEmpty")));
    return;
  }
  // Counted from the same list as the cards below, so this figure equals the number of cards with
  // the created tag: five offices with two flagged give 5 and 2.
  const auto created = std::count_if(offices.begin(), offices.end(), [](const auto& office) { return office.createdByAdmin; });
  outer->addWidget(oversight::summaryStrip(
      {QStringLiteral("business"), hue(Hue::indigo), QStringLiteral("إجمالي مكاتب الدليفري تحت الإشراف"),
       QString::number(offices.size()) + QStringLiteral(" مكتب دليفري"), QStringLiteral("oversightOfficesCount")},
      {QStringLiteral("add_business"), hue(Hue::teal), QStringLiteral("مكاتب أنشأها هذا الأدمن"),
       QString::number(created) + QStringLiteral(" مكتب تم إنشاؤه"), QStringLiteral("oversightOfficesCreated")},
      this));
  QVBoxLayout* column = oversight::scrollColumn(outer, this, QMargins(0, 0, 0, 12), 10);
  QWidget* content = column->parentWidget();
  for (const GovernorateAdminOfficeItem& office : offices) {
    auto* card = new GlassCard(GlassCard::Options{.padding = {14, 12, 14, 12}, .borderRadius = 16}, content);
    card->setObjectName(QStringLiteral("oversightOfficeCard"));
    auto* row = new QHBoxLayout(card->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(oversight::iconCircle(QStringLiteral("local_shipping"), hue(Hue::indigo), 40, card->content()), 0,
                   Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    QLabel* name = oversight::label(office.name, card->content(), KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 15});
    name->setObjectName(QStringLiteral("oversightOfficeName"));
    nameRow->addWidget(name);
    if (office.createdByAdmin) {
      nameRow->addWidget(oversight::statusPill(QStringLiteral("أنشأه الأدمن"), hue(Hue::teal), card->content(),
                                               QStringLiteral("oversightOfficeCreatedTag")));
    }
    // Takes the spare width after the name and the optional tag, so that the tag stays next to the
    // name and is not pushed to the far side.
    nameRow->addStretch(1);
    words->addLayout(nameRow);
    QLabel* line = oversight::label(officeLine(office), card->content(), KivoRole::mutedText, KivoShape{.pixelSize = 12});
    line->setObjectName(QStringLiteral("oversightOfficeLine"));
    words->addWidget(line);
    row->addLayout(words, 1);
    // Both states use the same object name, so the status pill is found by one name and told apart
    // by its text and colour.
    row->addWidget(office.isActive ? oversight::statusPill(QStringLiteral("نشط"), hue(Hue::green800), card->content(),
                                                           QStringLiteral("oversightOfficeStatus"))
                                   : oversight::statusPill(QStringLiteral("معطل"), hue(Hue::grey700), card->content(),
                                                           QStringLiteral("oversightOfficeStatus")),
                   0, Qt::AlignVCenter);
    column->addWidget(card);
  }
  column->addStretch(1);
}

// ---- Tab 7: rides and captains -----------------------------------------------------------------

OversightRidesTab::OversightRidesTab(const Json& ridesStats, const Json& captainsStats, const Json& rideInvoicesStats,
                                     const std::vector<Json>& captains, const std::vector<Json>& recentRides, QWidget* parent)
    : QWidget(parent) {
  // The figures come from three separate objects: ride counts and commission from ridesStats,
  // captain counts from captainsStats and the unpaid sum from rideInvoicesStats. None is computed
  // from the two lists, which may cover fewer items than the totals.
  setObjectName(QStringLiteral("oversightRidesTab"));
  using oversight::entryFlag;
  using oversight::entryText;
  using oversight::statText;
  QVBoxLayout* column = oversight::scrollingTab(this);
  QWidget* content = column->parentWidget();
  // The currency suffix, Egyptian pounds, brings its own leading space and is appended to the text
  // that statText returns.
  const QString money = QStringLiteral(" ج.م");
  QVBoxLayout* figures = oversightPeopleCard(column, content, QString(), QStringLiteral("oversightRidesFigures"));
  figures->addWidget(oversight::tileWrap(
      {
          oversightStat(QStringLiteral("إجمالي المشاوير"), statText(ridesStats, "total_rides"), hue(Hue::blue), nullptr),
          oversightStat(QStringLiteral("المكتملة"), statText(ridesStats, "completed_rides"), hue(Hue::green), nullptr),
          oversightStat(QStringLiteral("النشطة الآن"), statText(ridesStats, "active_rides"), hue(Hue::orange), nullptr),
          oversightStat(QStringLiteral("عمولة المشاوير"), statText(ridesStats, "total_commission") + money, hue(Hue::teal), nullptr),
          oversightStat(QStringLiteral("الكباتن المعتمدون"), statText(captainsStats, "approved_captains"), hue(Hue::indigo), nullptr),
          oversightStat(QStringLiteral("كباتن متصلون"), statText(captainsStats, "online_captains"), hue(Hue::green700), nullptr),
          oversightStat(QStringLiteral("فواتير غير مسددة"), statText(rideInvoicesStats, "unpaid_total") + money, hue(Hue::red700),
                        nullptr),
      },
      content, 10));
  // Without captains the whole card is left out, heading included, and no message takes its place.
  // The rides card below follows the same rule, so a tab with both lists empty shows the figures
  // alone.
  if (!captains.empty()) {
    QVBoxLayout* list = oversightPeopleCard(
        column, content, QStringLiteral("كباتن المحافظة (") + QString::number(captains.size()) + QLatin1Char(')'),
        QStringLiteral("oversightCaptains"));
    for (const Json& captain : captains) {
      oversight::DenseRow row;
      // Green marks a captain whose online flag reads as set; otherwise the icon is grey. The icon
      // has no parent yet and travels inside the row description.
      row.leading = oversightPeopleIcon(QStringLiteral("local_taxi"),
                                        entryFlag(captain, "is_online") ? hue(Hue::green) : hue(Hue::grey), nullptr);
      row.title = latinRun(entryText(captain, "name")) + QStringLiteral(" (") +
                  latinRun(entryText(captain, "vehicle_label")) + QLatin1Char(')');
      row.line = QStringLiteral("الحالة: ") + entryText(captain, "status") + kOversightPeopleDot + QStringLiteral("التقييم: ") +
                 statText(captain, "rating_avg") + kOversightPeopleDot + QStringLiteral("الرحلات: ") +
                 statText(captain, "total_trips");
      row.trailing = statText(captain, "commission_due") + money;
      // The row is created without a parent; adding it to the layout makes the card's content its
      // parent, and with that its owner.
      list->addWidget(oversight::denseRow(row, nullptr));
    }
  }
  if (!recentRides.empty()) {
    QVBoxLayout* list = oversightPeopleCard(column, content, QStringLiteral("أحدث المشاوير في المحافظة"),
                                            QStringLiteral("oversightRecentRides"));
    for (const Json& ride : recentRides) {
      // No leading icon is set for a ride, so the row keeps the default of DenseRow there. The
      // title runs from the passenger to the drop-off address.
      oversight::DenseRow row;
      row.title = entryText(ride, "passenger_name") + QStringLiteral(" ➔ ") + entryText(ride, "dropoff_address");
      row.line = QStringLiteral("الكابتن: ") + entryText(ride, "captain_name") + kOversightPeopleDot + latinRun(entryText(ride, "status")) +
                 QStringLiteral(" (") + latinRun(entryText(ride, "payment_method")) + QLatin1Char(')');
      row.trailing = statText(ride, "final_fare") + money;
      list->addWidget(oversight::denseRow(row, nullptr));
    }
  }
  column->addStretch(1);
}

// ---- Tab 8: delivery drivers -------------------------------------------------------------------

OversightDeliveryDriversTab::OversightDeliveryDriversTab(const Json& driversStats, const std::vector<Json>& drivers,
                                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("oversightDriversTab"));
  using oversight::entryFlag;
  using oversight::entryText;
  using oversight::statText;
  QVBoxLayout* column = oversight::scrollingTab(this);
  QWidget* content = column->parentWidget();
  const QString money = QStringLiteral(" ج.م");
  // The checks run in this order because at throws for a missing key. A total that is sent counts
  // even when it is 0. If it is absent or null, the length of the list is shown instead: seven
  // drivers and no total give 7.
  const bool totalSent = driversStats.is_object() && driversStats.contains("total_drivers") && !driversStats.at("total_drivers").is_null();
  const QString total = totalSent ? statText(driversStats, "total_drivers") : QString::number(drivers.size());
  QVBoxLayout* figures = oversightPeopleCard(column, content, QString(), QStringLiteral("oversightDriversFigures"));
  figures->addWidget(oversight::tileWrap(
      {
          oversightStat(QStringLiteral("إجمالي المناديب"), total, hue(Hue::blue), nullptr),
          oversightStat(QStringLiteral("المتصلون الآن"), statText(driversStats, "online_drivers"), hue(Hue::green), nullptr),
          oversightStat(QStringLiteral("المعتمدون"), statText(driversStats, "verified_drivers"), hue(Hue::teal), nullptr),
          oversightStat(QStringLiteral("المحظورون"), statText(driversStats, "blocked_drivers"), hue(Hue::red), nullptr),
          oversightStat(QStringLiteral("إجمالي عهدة الكاش"), statText(driversStats, "total_cash_on_hand") + money,
                        hue(Hue::orange800), nullptr),
      },
      content, 10));
  // Unlike the rides tab, an empty list gets a message here. The figures card above stays, since
  // its numbers come from the stats.
  if (drivers.empty()) {
    column->addWidget(oversight::emptyMessage(QStringLiteral("لا يوجد مناديب توصيل مسجلون في هذه المحافظة"), content,
                                              QStringLiteral("oversightDriversEmpty")));
  } else {
    QVBoxLayout* list = oversightPeopleCard(column, content, QString(), QStringLiteral("oversightDrivers"));
    for (const Json& driver : drivers) {
      // Blocked is tested first and wins: a driver who is both blocked and online gets the red
      // icon, not the green one. Grey is left for drivers who are neither.
      const KivoColor color = entryFlag(driver, "is_blocked")  ? hue(Hue::red)
                              : entryFlag(driver, "is_online") ? hue(Hue::green)
                                                               : hue(Hue::grey);
      oversight::DenseRow row;
      row.leading = oversightPeopleIcon(QStringLiteral("delivery_dining"), color, nullptr);
      row.title = latinRun(entryText(driver, "name")) + QStringLiteral(" (") +
                  latinRun(entryText(driver, "vehicle_type")) + QLatin1Char(')');
      row.line = entryText(driver, "phone") + kOversightPeopleDot + QStringLiteral("التواجد: ") +
                 entryText(driver, "availability_status") + kOversightPeopleDot + QStringLiteral("طلبات نشطة: ") +
                 statText(driver, "active_deliveries_count");
      // The cash the driver still holds, with a label in front because the amount stands alone at
      // the end of the row.
      row.trailing = QStringLiteral("عهدة: ") + statText(driver, "cash_on_hand") + money;
      list->addWidget(oversight::denseRow(row, nullptr));
    }
  }
  // Keeps the cards at the top when they are shorter than the tab.
  column->addStretch(1);
}

}  // namespace kivo
