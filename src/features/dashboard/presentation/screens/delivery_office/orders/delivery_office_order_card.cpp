/*
 * Turns one order row into its card in two steps. officeOrderCardFacts settles the texts and the
 * driver line's tone without touching a widget, and officeAssignmentOrderCard lays those facts out
 * and adds the buttons that the given state allows. The card is built once from the row and state
 * it receives. Presses only run the callbacks in the actions, so the caller carries out the
 * change.
 */
#include "features/dashboard/presentation/screens/delivery_office/orders/delivery_office_order_card.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::office {

namespace {

// Fill of "Reassign", which sets it apart from the amber "Assign Driver" that stands in the same
// place.
const QColor kCardDarkButton(0x1F, 0x29, 0x37);

// The driver line: a row that runs its action on a click, Enter or Space, when it has one.
class OfficeTapLine : public QFrame {
public:
  // Without an action the line gets no hand cursor and no keyboard focus, and its mouse events
  // take QFrame's default path, so a click reaches the card beneath.
  OfficeTapLine(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    if (m_onTap) {
      setCursor(Qt::PointingHandCursor);
      setFocusPolicy(Qt::StrongFocus);
    }
  }
  bool isTappable() const { return static_cast<bool>(m_onTap); }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!m_onTap) {
      QFrame::mouseReleaseEvent(event);
      return;
    }
    // Taken here: passed on, the card under the line would open the order as well.
    event->accept();
    // Runs on release, and only inside the line, so a press can be called off by dragging away.
    // Other mouse buttons are taken as well but run nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The press belongs to the line, not to the card under it.
    if (m_onTap) {
      event->accept();
      return;
    }
    QFrame::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    // Key_Return is the main key and Key_Enter the one on the number pad, so both are needed.
    if (m_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
      m_onTap();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  std::function<void()> m_onTap;
};

// One end of the route: an icon beside a small caption with the value under it, cut to valueLines
// lines. The icon is aligned to the top so that it stays level with the caption when the value
// takes two lines, and the texts take all the width left over.
QWidget* cardRouteLine(const QString& icon, const KivoColor& colour, const QString& caption, const QString& value,
                       int valueLines, const QString& valueName, const QString& captionName, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KivoIconLabel(icon, 18, colour, line), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  QLabel* label = officeLabel(caption, KivoRole::mutedText, line, 700, 11, true);
  label->setObjectName(captionName);
  label->setAlignment(readingStart(parent));
  texts->addWidget(label);
  auto* shown = new ClampedTextLabel(value, valueLines, line);
  shown->setObjectName(valueName);
  shown->setAlignment(readingStart(parent, Qt::AlignTop));
  setRole(shown, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  texts->addWidget(shown);
  row->addLayout(texts, 1);
  return line;
}

}  // namespace

// Decides everything on the card that depends on the row's wording, so the fallbacks for blank
// fields sit here and the widget code can show the results as they are. Blank mostly means empty
// after trimming; the order number and placedAt are tested untrimmed.
OfficeOrderCardFacts officeOrderCardFacts(const DeliveryOfficeOrderRow& row, bool arabic) {
  OfficeOrderCardFacts facts;
  // A row with no display id and order id 57 shows "#57".
  facts.orderNumber = row.displayId.isEmpty() ? QStringLiteral("#") + row.orderId : row.displayId;
  // Trimming serves only to test for blank; the name itself is shown as it came.
  facts.pickup = row.seller.trimmed().isEmpty() ? officeText(arabic, "Local Store", "متجر محلي") : row.seller;
  const bool storeRequest = row.isStoreDeliveryRequest();
  if (storeRequest) {
    facts.dropoffLabel = officeText(arabic, "Dropoff Address", "نقطة التسليم (عنوان العميل)");
    // The service may name the customer of a store's request by a placeholder, never an address.
    const QString address = row.customerAddress.trimmed();
    const QString customer = row.customer.trimmed();
    const QString notes = row.notes.trimmed();
    // The first of address, customer and notes that says something wins, else a fixed text. With a
    // blank address, the customer "Store delivery request" and the notes "Gate 2", the dropoff
    // becomes "Gate 2".
    if (!address.isEmpty()) {
      facts.dropoff = address;
    } else if (!customer.isEmpty() && customer != u"Store delivery request") {
      facts.dropoff = customer;
    } else if (!notes.isEmpty()) {
      facts.dropoff = notes;
    } else {
      facts.dropoff = officeText(arabic, "Store specified address", "العنوان محدد من المتجر");
    }
    // Notes that already serve as the dropoff are not repeated beneath it.
    if (!notes.isEmpty() && notes != facts.dropoff) facts.dropoffNote = officeText(arabic, "Note: ", "ملاحظة: ") + dataRun(notes);
  } else {
    facts.dropoffLabel = officeText(arabic, "Dropoff Customer", "نقطة التسليم (العميل)");
    facts.dropoff = row.customer.trimmed().isEmpty() ? officeText(arabic, "Customer", "عميل") : row.customer;
    // For an ordinary order the customer is the dropoff and the address goes beneath; a blank
    // address leaves the note empty, and the card then adds no note label.
    facts.dropoffNote = row.customerAddress.trimmed();
  }
  const QString driver = row.driver.trimmed();
  // A lone "-" counts as no driver, just like a blank name. The card relies on this flag for the
  // driver line, the choice between assigning and reassigning, and the amber frame.
  facts.driverShown = !driver.isEmpty() && driver != u"-";
  facts.showsDriverLine = !row.isPickup();
  const QString name = row.driver.trimmed().isEmpty() ? QStringLiteral("-") : row.driver;
  // The missing driver is tested first, so a store's request without one reads as unassigned
  // whatever driverPaidStore says. The paid flag matters only for a store's request that has a
  // driver.
  if (!facts.driverShown) {
    facts.driverTone = OfficeDriverLineTone::noDriver;
    facts.driverText = officeText(arabic, "Driver not assigned yet!", "لم يتم تسكين سائق بعد!");
  } else if (!storeRequest) {
    facts.driverTone = OfficeDriverLineTone::driver;
    facts.driverText = officeText(arabic, "Driver: ", "السائق: ") + dataRun(name);
  } else if (row.driverPaidStore) {
    facts.driverTone = OfficeDriverLineTone::paidStore;
    facts.driverText = officeText(arabic, "Driver: ", "السائق: ") + dataRun(name) + officeText(arabic, " (Paid Store)", " (دفع للمحل)");
  } else {
    facts.driverTone = OfficeDriverLineTone::unpaidStore;
    facts.driverText =
        officeText(arabic, "Driver: ", "السائق: ") + dataRun(name) + officeText(arabic, " (Not paid to store yet)", " (لم يدفع للمحل بعد)");
  }
  facts.timeText = officeOrderStatusTimeLabel(row, arabic);
  // The time of placing stands in when the status gives no time label. If that is empty too,
  // timeText stays empty and the card leaves out its time chip.
  if (facts.timeText.isEmpty() && !row.placedAt.isEmpty()) facts.timeText = formatOfficeIsoDate(row.placedAt, arabic);
  return facts;
}

// Builds the parts from top to bottom in a content widget, which is handed to the ModernCard at
// the end. The button connections use that content as their context, so they end when it is
// destroyed.
ModernCard* officeAssignmentOrderCard(const DeliveryOfficeOrderRow& row, bool arabic, const OfficeOrderCardState& state,
                                      OfficeOrderCardActions actions, TimeSource& time, QWidget* parent) {
  const OfficeOrderCardFacts facts = officeOrderCardFacts(row, arabic);
  const bool storeRequest = row.isStoreDeliveryRequest();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  // 1. The number, the store request's badge and the status.
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new KivoIconLabel(QStringLiteral("sell"), 18, KivoColor::mutedText(), content));
  QLabel* number = officeLabel(latinRun(facts.orderNumber), KivoRole::strongText, content, 900, 16, true);
  number->setObjectName(QStringLiteral("officeCardNumber"));
  number->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  header->addWidget(number);
  if (storeRequest) {
    header->addWidget(officePill(officeText(arabic, "Store Req", "طلب محل"), KivoColor::fixed(kOfficeBlue), content,
                                 QStringLiteral("officeCardStoreBadge")));
  }
  header->addStretch(1);
  header->addWidget(officeOrderStatusChip(row.status, arabic, content));
  column->addLayout(header);

  // 2. Where the order goes from and to.
  auto* route = new QFrame(content);
  route->setObjectName(QStringLiteral("officeCardRoute"));
  setRole(route, KivoRole::softBox, std::nullopt, KivoShape{.radius = 16});
  auto* routeColumn = new QVBoxLayout(route);
  routeColumn->setContentsMargins(12, 10, 12, 10);
  routeColumn->setSpacing(8);
  routeColumn->addWidget(cardRouteLine(QStringLiteral("storefront"), KivoColor::fixed(kOfficeAmber),
                                       officeText(arabic, "Pickup Store", "نقطة الاستلام (المتجر)"), facts.pickup, 1,
                                       QStringLiteral("officeCardPickup"), QStringLiteral("officeCardPickupLabel"), route));
  routeColumn->addWidget(cardRouteLine(storeRequest ? QStringLiteral("pin_drop") : QStringLiteral("place"),
                                       KivoColor::fixed(storeRequest ? kOfficeBlue : kOfficeGreen), facts.dropoffLabel, facts.dropoff,
                                       2, QStringLiteral("officeCardDropoff"), QStringLiteral("officeCardDropoffLabel"), route));
  if (!facts.dropoffNote.isEmpty()) {
    QLabel* note = officeLabel(facts.dropoffNote, KivoRole::mutedText, route, std::nullopt, 12);
    note->setObjectName(QStringLiteral("officeCardDropoffNote"));
    note->setAlignment(readingStart(parent, Qt::AlignTop));
    // The icon's 18 pixels plus the gap of 8 in cardRouteLine, so the note starts where the texts
    // above it do rather than under the icon.
    note->setContentsMargins(26, 0, 0, 0);
    routeColumn->addWidget(note);
  }
  column->addWidget(route);

  // 3. The driver, and for a store's request whether the driver paid the store.
  if (facts.showsDriverLine) {
    // A tap switches the paid mark only for a store's request with a driver. While a change is
    // running the line takes no tap, so a second one cannot start from here.
    const bool tappable = storeRequest && facts.driverShown && !state.changingPaid && actions.toggleDriverPaid;
    auto* line = new OfficeTapLine(tappable ? actions.toggleDriverPaid : std::function<void()>(), content);
    line->setObjectName(QStringLiteral("officeCardDriverLine"));
    auto* row3 = new QHBoxLayout(line);
    row3->setContentsMargins(0, 0, 0, 0);
    row3->setSpacing(8);
    // The starting tone and icon are those of a missing driver, which is why that case below only
    // breaks.
    QColor tone = kOfficeAmber;
    QString icon = QStringLiteral("warning_amber");
    switch (facts.driverTone) {
      case OfficeDriverLineTone::noDriver: break;
      case OfficeDriverLineTone::driver:
        tone = kOfficeGreen;
        icon = QStringLiteral("two_wheeler");
        break;
      case OfficeDriverLineTone::paidStore:
        tone = kOfficeGreen;
        icon = QStringLiteral("check_circle");
        break;
      case OfficeDriverLineTone::unpaidStore:
        tone = kOfficeRed;
        icon = QStringLiteral("cancel");
        break;
    }
    // The spinner takes the icon's place in the same tone while the paid mark is being changed;
    // the text still shows the row's current value.
    if (state.changingPaid) {
      auto* spinner = new KivoSpinner(16, 2, KivoColor::fixed(tone), line);
      spinner->setObjectName(QStringLiteral("officeCardDriverBusy"));
      row3->addWidget(spinner);
    } else {
      row3->addWidget(new KivoIconLabel(icon, 18, KivoColor::fixed(tone), line));
    }
    auto* text = new QLabel(facts.driverText, line);
    text->setObjectName(QStringLiteral("officeCardDriverText"));
    // The ignored width keeps a long driver name from widening the card; the stretch below gives
    // the label whatever room the icon and pill leave.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->setAlignment(readingStart(parent));
    setLook(text, {.role = KivoRole::tintedText, .tint = KivoColor::fixed(tone), .shape = KivoShape{.weight = 700}});
    row3->addWidget(text, 1);
    // Repeats the paid state as a pill, under the same conditions in which the driver text
    // mentions payment.
    if (storeRequest && facts.driverShown) {
      row3->addWidget(officePill(row.driverPaidStore ? officeText(arabic, "Paid", "مدفوع") : officeText(arabic, "Unpaid", "لم يدفع"),
                                 KivoColor::fixed(row.driverPaidStore ? kOfficeGreen : kOfficeRed), line,
                                 QStringLiteral("officeCardPaidPill")));
    }
    column->addWidget(line);
  }

  // 4. The money and the latest time, wrapping onto a second line in a narrow card.
  auto* figuresRow = new QWidget(content);
  figuresRow->setObjectName(QStringLiteral("officeCardFigures"));
  auto* figures = new KivoFlowLayout(figuresRow, 8);
  figures->setContentsMargins(0, 0, 0, 0);
  auto* totalChip = new QWidget(figuresRow);
  auto* totalRow = new QHBoxLayout(totalChip);
  totalRow->setContentsMargins(0, 0, 0, 0);
  totalRow->setSpacing(6);
  totalRow->addWidget(new KivoIconLabel(QStringLiteral("payments"), 18, KivoColor::mutedText(), totalChip));
  QLabel* total = officeLabel(latinRun(officeMoney(row.totalAmount)), KivoRole::strongText, totalChip, 800);
  total->setObjectName(QStringLiteral("officeCardTotal"));
  total->setWordWrap(false);
  totalRow->addWidget(total);
  figures->addWidget(totalChip);
  // A fee of zero gets no pill at all, rather than a red one.
  if (row.deliveryFee > 0) {
    // Below 15 EGP the office loses on the trip: the fee shows red.
    const QColor feeTone = row.deliveryFee >= 15 ? kOfficeGreen : kOfficeRed;
    figures->addWidget(officePill(officeText(arabic, "Delivery: ", "توصيل: ") + latinRun(officeMoney(row.deliveryFee)),
                                  KivoColor::fixed(feeTone), figuresRow, QStringLiteral("officeCardFee")));
  }
  if (!facts.timeText.isEmpty()) {
    auto* timeChip = new QWidget(figuresRow);
    auto* timeRow = new QHBoxLayout(timeChip);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(4);
    timeRow->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 16, KivoColor::mutedText(), timeChip));
    QLabel* when = officeLabel(isolateOfficeValue(facts.timeText, arabic), KivoRole::mutedText, timeChip, 600, 12);
    when->setObjectName(QStringLiteral("officeCardTime"));
    when->setWordWrap(false);
    timeRow->addWidget(when);
    figures->addWidget(timeChip);
  }
  column->addWidget(figuresRow);

  // 5. The actions, at the foot of a card its row makes taller than its parts (a pickup beside
  // deliveries): the room goes here, not into the chips and lines above.
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  QPushButton* details = officeButton(officeText(arabic, "Details", "التفاصيل"), QStringLiteral("visibility"), KivoRole::outlinedButton,
                                      std::nullopt, QStringLiteral("officeCardDetails"), content);
  // The callback is copied into the connection because the actions parameter is gone by the time
  // the button is pressed. The test inside matters because calling an empty std::function throws;
  // the other buttons do the same.
  QObject::connect(details, &QPushButton::clicked, content, [open = actions.open] {
    if (open) open();
  });
  buttons->addWidget(details);
  buttons->addStretch(1);
  // Assigning and reassigning run the same callback; only the text, icon and colour depend on
  // whether the row has a driver.
  if (state.mayAssign) {
    QPushButton* assign =
        facts.driverShown
            ? officeButton(officeText(arabic, "Reassign", "إعادة تسكين"), QStringLiteral("swap_horiz"), KivoRole::filledButton,
                           KivoColor::fixed(kCardDarkButton), QStringLiteral("officeCardAssign"), content)
            : officeButton(officeText(arabic, "Assign Driver", "تسكين سائق"), QStringLiteral("person_add"), KivoRole::filledButton,
                           KivoColor::fixed(kOfficeAmber), QStringLiteral("officeCardAssign"), content);
    // Locked while a dispatch is running, as is the unassign button, so that neither can start
    // another from this card.
    assign->setEnabled(!state.dispatching);
    QObject::connect(assign, &QPushButton::clicked, content, [run = actions.assign] {
      if (run) run();
    });
    buttons->addWidget(assign);
    // Sits inside the mayAssign branch, so offerUnassign has no effect for a viewer who may not
    // assign, nor on an order without a driver.
    if (facts.driverShown && state.offerUnassign) {
      auto* unassign = new QToolButton(content);
      unassign->setObjectName(QStringLiteral("officeCardUnassign"));
      unassign->setIcon(iconFor(QStringLiteral("person_remove"), 18, KivoColor::fixed(kOfficeAmber)));
      unassign->setIconSize(QSize(18, 18));
      unassign->setToolTip(officeText(arabic, "Unassign & Re-dispatch", "إلغاء حجز السائق (إعادة طرح)"));
      // The button shows only an icon, so a screen reader needs its name from the tooltip.
      unassign->setAccessibleName(unassign->toolTip());
      unassign->setCursor(Qt::PointingHandCursor);
      unassign->setEnabled(!state.dispatching);
      setLook(unassign, {.role = KivoRole::iconButton,
                         .tint = KivoColor::fixed(kOfficeAmber),
                         .side = KivoColor::fixed(kOfficeAmber).at(0.6),
                         .shape = KivoShape{.radius = 12, .padding = QMargins(8, 8, 8, 8)}});
      // As tall as the buttons beside it: an assignment changes the row's buttons, not its height.
      unassign->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
      QObject::connect(unassign, &QToolButton::clicked, content, [run = actions.unassign] {
        if (run) run();
      });
      buttons->addWidget(unassign);
    }
  }
  // Independent of mayAssign, so a card can offer both assigning and confirming, or neither.
  if (state.mayConfirm) {
    QPushButton* confirm = officeButton(officeText(arabic, "Confirm", "تأكيد"), QStringLiteral("check"), KivoRole::filledButton,
                                        KivoColor::fixed(kOfficeGreen), QStringLiteral("officeCardConfirm"), content);
    if (state.confirming) {
      // Disabled as long as the confirmation runs, so a second press cannot send it again.
      confirm->setEnabled(false);
      auto* spinner = new KivoButtonSpinner(confirm, 16, Qt::white);
      spinner->setRunning(true, confirm->icon());
    }
    QObject::connect(confirm, &QPushButton::clicked, content, [run = actions.confirm] {
      if (run) run();
    });
    buttons->addWidget(confirm);
  }
  column->addLayout(buttons);

  // 6. Anywhere else opens the order page; 7. a delivery still without a driver is framed amber.
  ModernCard::Options options = officeCardOptions(time);
  options.padding = QMargins(14, 14, 14, 12);
  // The same callback as the "Details" button. A tappable driver line keeps its own clicks, so
  // switching the paid mark does not open the order too.
  options.onTap = actions.open;
  // A pickup order is left out because it needs no driver and shows no driver line.
  if (!row.isPickup() && !facts.driverShown) options.borderColor = KivoColor::fixed(kOfficeAmber).at(0.7);
  auto* card = new ModernCard(content, std::move(options), parent);
  card->setObjectName(QStringLiteral("officeOrderCard"));
  card->setAccessibleName(facts.orderNumber);
  return card;
}

}  // namespace kivo::office
