/*
 * Builds the cards of a delivery order's detail view from plain values: order header, progress
 * stepper, store pickup, customer dropoff, item list and payment summary. Each card builder
 * returns a new widget owned by the given parent and keeps no link to the data, so a changed
 * order, or a changed language, shows only once the card is built again. The cards share small
 * helpers for the glass frame, the text labels, the icon rows and the map buttons. Presses go back
 * to the caller through callbacks, which may be empty. Object names and the stepper's properties
 * identify the parts in the widget tree.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_detail_cards.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::delivery {

namespace {

// These colours are handed over through KivoColor::fixed rather than taken from a theme role. The
// payment card spells out this same green again with its own alpha values, so a change here has to
// be made there too.
const QColor kCardsGreen(0x16, 0xA3, 0x4A);
const QColor kCardsAmber(0xD9, 0x77, 0x06);
const QColor kCardsBlue(0x25, 0x63, 0xEB);
const QColor kCardsGrey(0x75, 0x75, 0x75);
// Serves only as the faint 0.12 fill behind the two note boxes; the icons and the caption on that
// fill use the darker kCardsAmber.
const QColor kCardsNoteAmber(0xF5, 0x9E, 0x0B);

// Makes the label for nearly any text on the cards. An empty name leaves the label unnamed, and a
// pixelSize of 0 keeps the size the label already has. Wrapping is on by default, so callers that
// need a single line switch it off on the returned label.
QLabel* cardText(const QString& value, QWidget* parent, const QString& name = QString(), int weight = QFont::Normal,
             int pixelSize = 0) {
  auto* label = new QLabel(value, parent);
  // Names, addresses and notes are data. With QLabel's default automatic format, a value that
  // looks like markup would be rendered as rich text instead of being shown as typed.
  label->setTextFormat(Qt::PlainText);
  if (!name.isEmpty()) label->setObjectName(name);
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  // Qt accepts only pixel sizes above zero, so 0 can stand for "leave the size alone".
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  label->setFont(font);
  label->setWordWrap(true);
  // A Latin name or address under Arabic still starts at the right.
  label->setAlignment(readingStart(parent, Qt::AlignTop));
  return label;
}

// Creates the common frame and hands back two things: the frame as the result, and through
// `column` the layout its rows go into. Whatever the pointer held before is overwritten. Widgets
// for the column take frame->content() as their parent, not the frame itself, because the layout
// is installed on the content widget.
GlassCard* cardFrame(QWidget* parent, const QString& name, QVBoxLayout*& column) {
  auto* frame = new GlassCard(GlassCard::Options{QMargins(16, 14, 16, 14), 20}, parent);
  frame->setObjectName(name);
  column = new QVBoxLayout(frame->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  return frame;
}

// Only the icon is created under `parent`; `beside` comes with a parent of its own. The returned
// row belongs to nobody yet, so the caller has to add it to a layout or set it on a widget.
QHBoxLayout* iconRow(QWidget* parent, const QString& icon, const KivoColor& colour, QWidget* beside) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  // Top alignment keeps the icon level with the first line when the text beside it wraps to
  // several.
  row->addWidget(new KivoIconLabel(icon, 20, colour, parent), 0, Qt::AlignTop);
  row->addWidget(beside, 1);
  return row;
}

// The live map (a gold filled button taking the width) and the external navigation.
QHBoxLayout* mapActions(QWidget* parent, bool arabic, std::function<void()> onLiveMap, std::function<void()> onNavigate) {
  // Shared by the pickup and dropoff cards, so both hold buttons with the same object names. A
  // lookup has to start from the card to reach the right one.
  auto* row = new QHBoxLayout;
  auto* live = new QPushButton(iconFor(QStringLiteral("map"), 18, KivoColor::onPrimaryFill()),
                               deliveryLang(arabic, "Live Delivery Map", "الخريطة المباشرة للتوصيل"), parent);
  live->setObjectName(QStringLiteral("deliveryLiveMapButton"));
  setRole(live, KivoRole::filledButton);
  // The lambda holds its own copy of the callback, since the argument is gone by the time of a
  // press. Calling an empty std::function throws, hence the check. With `parent` as the context
  // object, the connection ends when that widget is destroyed.
  QObject::connect(live, &QPushButton::clicked, parent, [onLiveMap] {
    if (onLiveMap) onLiveMap();
  });
  row->addWidget(live, 1);
  // This button shows an icon and no text, so the tooltip is the only wording that explains it.
  auto* external = new QToolButton(parent);
  external->setObjectName(QStringLiteral("deliveryExternalNavigation"));
  external->setIcon(iconFor(QStringLiteral("open_in_new"), 18, KivoColor::onSurface()));
  external->setToolTip(deliveryLang(arabic, "Open in external map app", "فتح في تطبيق ملاحة خارجي"));
  setRole(external, KivoRole::outlinedButton);
  QObject::connect(external, &QToolButton::clicked, parent, [onNavigate] {
    if (onNavigate) onNavigate();
  });
  row->addWidget(external);
  return row;
}

// Decides whether the service fee and the reward discount appear at all; zero and negative amounts
// leave their rows out.
bool above0(double value) { return value > 0; }  // NaN is not above 0

}  // namespace

// Looks the status up without regard to case or surrounding spaces, so " Pending " finds the
// "pending" row.
QString orderStatusLabel(const QString& status, bool arabic) {
  static const struct {
    const char* key;
    const char* english;
    const char* arabic;
  } table[] = {
      {"awaiting_payment", "Awaiting payment", "بانتظار تأكيد الدفع"},
      {"pending", "Pending", "قيد الانتظار"},
      {"confirmed", "Confirmed", "تم التأكيد"},
      {"preparing", "Preparing", "قيد التحضير"},
      {"assigned_to_delivery", "Waiting delivery", "انتظار عامل التوصيل"},
      {"out_for_delivery", "Out for delivery", "في الطريق للتسليم"},
      {"picked_up", "Picked up", "تم الاستلام"},
      {"delivered", "Delivered", "تم التسليم"},
      {"cancelled", "Cancelled", "تم الإلغاء"},
      {"accepted", "Accepted", "تم القبول"},
  };
  const QString key = status.trimmed().toLower();
  for (const auto& row : table) {
    if (key == QLatin1String(row.key)) return deliveryLang(arabic, row.english, row.arabic);
  }
  // A status not in the table is returned exactly as it came, untrimmed and in its own case, so
  // the card still has something to show.
  return status;
}

// Gives the index of the current step in orderProgressStepper, 0 to 3, or no value for a cancelled
// order, which has no place on the line. The phase matters only for "accepted": with "to_customer"
// the result is 2, with any other phase or none it is 1.
std::optional<int> orderProgressStep(const QString& status, const std::optional<QString>& phase) {
  const QString s = status.toLower();
  const QString p = phase ? phase->toLower() : QString();
  if (s == QLatin1String("delivered")) return 3;
  if (s == QLatin1String("accepted")) return p == QLatin1String("to_customer") ? 2 : 1;
  if (s == QLatin1String("cancelled")) return std::nullopt;
  // Any other status, unknown ones included, counts as the first step.
  return 0;
}

// Expects a status text ready for display, such as orderStatusLabel returns, and shows it
// unchanged.
QWidget* orderHeaderCard(QWidget* parent, const QString& displayId, const QString& statusLabel,
                         const std::optional<QString>& eta) {
  QVBoxLayout* column = nullptr;
  GlassCard* frame = cardFrame(parent, QStringLiteral("deliveryOrderHeaderCard"), column);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  auto* id = cardText(displayId, frame->content(), QStringLiteral("deliveryOrderHeaderId"), QFont::Black);
  id->setWordWrap(false);
  setRole(id, KivoRole::primaryText);
  row->addLayout(iconRow(frame->content(), QStringLiteral("sell"), KivoColor::primaryText(), id));
  auto* label = cardText(statusLabel, frame->content(), QStringLiteral("deliveryOrderHeaderStatus"), QFont::Bold);
  label->setWordWrap(false);
  // Without wrapping, a label asks for the full width of its text. Ignoring that width lets a long
  // status be cut off in the space left over, instead of widening the card or squeezing the order
  // number and the time.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(label, 1);
  const QString trimmedEta = eta ? eta->trimmed() : QString();
  // A missing or blank time leaves out the chip together with its timer icon.
  if (!trimmedEta.isEmpty()) {
    auto* chip = cardText(trimmedEta, frame->content(), QStringLiteral("deliveryOrderHeaderEta"), QFont::Bold);
    chip->setWordWrap(false);
    row->addLayout(iconRow(frame->content(), QStringLiteral("timer"), KivoColor::fixed(kCardsGrey), chip));
  }
  column->addLayout(row);
  return frame;
}

// Draws four steps with a connector before each but the first. For "accepted" with phase
// "to_customer" the current index is 2: steps 0 and 1 are done, 2 is current, 3 is later,
// connectors 1 and 2 are lit and 3 is grey.
QWidget* orderProgressStepper(QWidget* parent, const QString& status, const std::optional<QString>& phase) {
  const bool arabic = deliveryArabic(parent);
  QVBoxLayout* column = nullptr;
  GlassCard* frame = cardFrame(parent, QStringLiteral("deliveryOrderProgress"), column);
  const std::optional<int> current = orderProgressStep(status, phase);
  // A cancelled order gets a centred banner in place of the steps. Returning here also guarantees
  // that `current` holds a value wherever it is dereferenced below.
  if (!current) {
    auto* banner = cardText(deliveryLang(arabic, "This order was cancelled", "تم إلغاء هذا الطلب"), frame->content(),
                        QStringLiteral("deliveryOrderCancelledBanner"), QFont::Bold);
    setRole(banner, KivoRole::errorText);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new KivoIconLabel(QStringLiteral("cancel"), 20, KivoColor::error(), frame->content()));
    row->addWidget(banner);
    row->addStretch(1);
    column->addLayout(row);
    return frame;
  }
  static const struct {
    const char* english;
    const char* arabic;
    const char* icon;
  } steps[] = {{"New", "جديد", "inventory_2"},
               {"Store", "المتجر", "storefront"},
               {"Delivery", "التوصيل", "two_wheeler"},
               {"Delivered", "تم التسليم", "check_circle"}};
  const KivoColor primary = KivoColor::primaryText();
  const KivoColor grey = KivoColor::fixed(QColor(0x9E, 0x9E, 0x9E));
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  // The bound has to match the number of entries in `steps`, and the indexes are those
  // orderProgressStep returns; adding a step means changing all three.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      auto* connector = new QFrame(frame->content());
      connector->setObjectName(QStringLiteral("deliveryStepConnector%1").arg(i));
      connector->setFixedHeight(3);
      // Connector i leads from step i - 1 to step i, so it lights up once the step before it is
      // done.
      const bool lit = i - 1 < *current;
      connector->setProperty("lit", lit);
      setRole(connector, KivoRole::divider, lit ? primary : grey, KivoShape{.radius = 1});
      row->addWidget(connector, 1, Qt::AlignVCenter);
    }
    // Done means strictly before the current step. A delivered order has index 3, so its last step
    // is drawn as current, with its own larger icon in the primary colour, and not as a green
    // check.
    const bool done = i < *current;
    const bool now = i == *current;
    const KivoColor colour = done ? KivoColor::fixed(kCardsGreen) : now ? primary : grey;
    auto* step = new QWidget(frame->content());
    step->setObjectName(QStringLiteral("deliveryStep%1").arg(i));
    step->setProperty("state", done ? QStringLiteral("done") : now ? QStringLiteral("current") : QStringLiteral("later"));
    auto* stepColumn = new QVBoxLayout(step);
    stepColumn->setContentsMargins(0, 0, 0, 0);
    auto* badge = new KivoIconLabel(done ? QStringLiteral("check") : QString::fromLatin1(steps[i].icon), now ? 26 : 22,
                                    colour, step);
    stepColumn->addWidget(badge, 0, Qt::AlignHCenter);
    auto* caption = cardText(deliveryLang(arabic, steps[i].english, steps[i].arabic), step, QString(), now ? QFont::Bold : QFont::Normal, 12);
    // cardText aligns to the reading start, which would set the caption off from the centred badge
    // above it.
    caption->setAlignment(Qt::AlignHCenter);
    // A step still ahead reads lighter, in the muted text colour; the others in the theme's text colour.
    if (i > *current) {
      setRole(caption, KivoRole::mutedText);
    } else {
      setRole(caption, KivoRole::bodyText);
    }
    stepColumn->addWidget(caption);
    row->addWidget(step);
  }
  column->addLayout(row);
  return frame;
}

// The store's name has its line even when empty, while an empty address drops its whole row, icon
// included.
QWidget* storePickupCard(QWidget* parent, const QString& name, const QString& address, std::function<void()> onLiveMap,
                         std::function<void()> onNavigate) {
  const bool arabic = deliveryArabic(parent);
  QVBoxLayout* column = nullptr;
  GlassCard* frame = cardFrame(parent, QStringLiteral("deliveryStorePickupCard"), column);
  auto* heading = new QWidget(frame->content());
  auto* headingColumn = new QVBoxLayout(heading);
  headingColumn->setContentsMargins(0, 0, 0, 0);
  auto* caption = cardText(deliveryLang(arabic, "Pickup Location (Store)", "نقطة الاستلام (المتجر)"), heading);
  setRole(caption, KivoRole::mutedText);
  headingColumn->addWidget(caption);
  headingColumn->addWidget(cardText(name, heading, QStringLiteral("deliveryStoreName"), QFont::Bold));
  column->addLayout(iconRow(frame->content(), QStringLiteral("storefront"), KivoColor::fixed(kCardsBlue), heading));
  if (!address.isEmpty()) {
    column->addLayout(iconRow(frame->content(), QStringLiteral("location_on"), KivoColor::fixed(kCardsGrey),
                              cardText(address, frame->content(), QStringLiteral("deliveryStoreAddress"))));
  }
  column->addLayout(mapActions(frame->content(), arabic, std::move(onLiveMap), std::move(onNavigate)));
  return frame;
}

// The parts after the heading run from address to call button, map buttons and note; an empty
// address, an empty phone or a blank note leaves out its part without affecting the others.
QWidget* customerDropoffCard(QWidget* parent, const QString& name, const QString& phone, const QString& address,
                             const std::optional<QString>& note, std::function<void()> onLiveMap,
                             std::function<void()> onNavigate, std::function<void()> onCall) {
  const bool arabic = deliveryArabic(parent);
  QVBoxLayout* column = nullptr;
  GlassCard* frame = cardFrame(parent, QStringLiteral("deliveryCustomerDropoffCard"), column);
  auto* heading = new QWidget(frame->content());
  auto* headingColumn = new QVBoxLayout(heading);
  headingColumn->setContentsMargins(0, 0, 0, 0);
  auto* caption = cardText(deliveryLang(arabic, "Dropoff Location (Customer)", "نقطة التسليم (العميل)"), heading);
  setRole(caption, KivoRole::mutedText);
  headingColumn->addWidget(caption);
  headingColumn->addWidget(cardText(name, heading, QStringLiteral("deliveryCustomerName"), QFont::Bold));
  column->addLayout(iconRow(frame->content(), QStringLiteral("person_pin_circle"), KivoColor::fixed(kCardsGreen), heading));
  if (!address.isEmpty()) {
    column->addLayout(iconRow(frame->content(), QStringLiteral("home"), KivoColor::fixed(kCardsGrey),
                              cardText(address, frame->content(), QStringLiteral("deliveryCustomerAddress"))));
  }
  if (!phone.isEmpty()) {
    // The number is shown in the Arabic label through latinRun, because inside right-to-left text
    // the bidirectional algorithm can reorder the parts of a phone number.
    auto* call = new QPushButton(iconFor(QStringLiteral("call"), 18, KivoColor::fixed(Qt::white)),
                                 (arabic ? QStringLiteral("اتصال بالعميل (") + latinRun(phone) : QStringLiteral("Call Customer (") + phone) +
                                     QStringLiteral(")"),
                                 frame->content());
    call->setObjectName(QStringLiteral("deliveryCallCustomer"));
    setRole(call, KivoRole::filledButton, KivoColor::fixed(kCardsGreen));
    // The callback receives no number, so the caller has to bind the one to dial. The connection
    // lasts as long as the card.
    QObject::connect(call, &QPushButton::clicked, frame, [onCall] {
      if (onCall) onCall();
    });
    column->addWidget(call);
  }
  column->addLayout(mapActions(frame->content(), arabic, std::move(onLiveMap), std::move(onNavigate)));
  // Trimmed before the test, so a note of spaces or line breaks alone draws no empty amber box.
  const QString trimmedNote = note ? note->trimmed() : QString();
  if (!trimmedNote.isEmpty()) {
    auto* box = new QWidget(frame->content());
    box->setObjectName(QStringLiteral("deliveryCustomerNote"));
    setRole(box, KivoRole::tintedBox, KivoColor::fixed(kCardsNoteAmber).at(0.12), KivoShape{.radius = 12});
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    auto* noteCaption = cardText(deliveryLang(arabic, "Customer Note:", "ملاحظة خاصة من العميل:"), box, QString(), QFont::Bold);
    setRole(noteCaption, KivoRole::tintedText, KivoColor::fixed(kCardsAmber));
    boxColumn->addLayout(iconRow(box, QStringLiteral("chat_bubble_outline"), KivoColor::fixed(kCardsAmber), noteCaption));
    boxColumn->addWidget(cardText(trimmedNote, box, QStringLiteral("deliveryCustomerNoteText")));
    column->addWidget(box);
  }
  return frame;
}

// An empty list still gives the header, with a count of 0, and the divider beneath it.
QWidget* orderItemsCard(QWidget* parent, const std::vector<DeliveryOrderDetailItem>& items) {
  const bool arabic = deliveryArabic(parent);
  QVBoxLayout* column = nullptr;
  GlassCard* frame = cardFrame(parent, QStringLiteral("deliveryOrderItemsCard"), column);
  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("receipt_long"), 20, KivoColor::primaryText(), frame->content()));
  header->addWidget(cardText(deliveryLang(arabic, "Order Items", "محتويات الطلب"), frame->content(), QString(), QFont::Black), 1);
  // Counts the lines of the order, not the pieces: one line of 3x and one of 1x read as 2 items.
  auto* count = cardText(QString::number(items.size()) + QLatin1Char(' ') + deliveryLang(arabic, "items", "عنصر"), frame->content(),
                     QStringLiteral("deliveryOrderItemsCount"), QFont::Bold);
  count->setWordWrap(false);
  header->addWidget(count);
  column->addLayout(header);
  auto* divider = new QFrame(frame->content());
  divider->setFrameShape(QFrame::HLine);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  for (const DeliveryOrderDetailItem& item : items) {
    auto* row = new QHBoxLayout;
    // The rows repeat the same object names, so finding a particular one means listing the matches
    // and going by position.
    auto* badge = cardText(QString::number(item.qty) + QLatin1Char('x'), frame->content(), QStringLiteral("deliveryOrderItemQty"),
                       QFont::Black);
    badge->setWordWrap(false);
    badge->setAlignment(Qt::AlignCenter);
    // A shared minimum width makes the item names start at the same place for short quantities; a
    // longer one can still widen its badge.
    badge->setMinimumWidth(34);
    // A neutral tag: the text colour's faint fill of each theme.
    setRole(badge, KivoRole::tintedBox, KivoColor::onSurface().at(0.1), KivoShape{.radius = 8, .padding = QMargins(4, 4, 4, 4)});
    row->addWidget(badge);
    row->addWidget(cardText(item.name, frame->content(), QStringLiteral("deliveryOrderItemName")), 1);
    column->addLayout(row);
  }
  return frame;
}

// Shows the figures as given and adds nothing up, so the caller has to pass a total that already
// agrees with the fees and the discount. Amount, delivery fee and total are always listed; service
// fee and discount only when above zero.
QWidget* orderPaymentSummaryCard(QWidget* parent, double orderAmount, double serviceFee, double deliveryFee,
                                 bool deliveryFeeKnown, double total, double rewardDiscount) {
  const bool arabic = deliveryArabic(parent);
  // Built directly and not through cardFrame, which has no way to pass colours. The two are the
  // cards' green at alpha 20 and 85 out of 255, about 8% and 33%.
  GlassCard::Options options{QMargins(16, 14, 16, 14), 20, true, QColor(0x16, 0xA3, 0x4A, 0x14), QColor(0x16, 0xA3, 0x4A, 0x55)};
  auto* frame = new GlassCard(options, parent);
  frame->setObjectName(QStringLiteral("deliveryPaymentSummaryCard"));
  auto* column = new QVBoxLayout(frame->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* title = new QHBoxLayout;
  title->addWidget(new KivoIconLabel(QStringLiteral("payments"), 20, KivoColor::fixed(kCardsGreen), frame->content()));
  title->addWidget(cardText(deliveryLang(arabic, "Payment summary", "ملخص التحصيل"), frame->content(), QString(), QFont::Black), 1);
  column->addLayout(title);
  // `name` goes to the figure, not to its label. Without a colour the figure keeps the label's
  // default look, and size 0 keeps the default font size. The lambda captures locals by reference,
  // so it must not outlive this call.
  const auto addRow = [&](const QString& name, const QString& label, const QString& value, std::optional<QColor> colour,
                          int size) {
    auto* row = new QHBoxLayout;
    row->addWidget(cardText(label, frame->content()), 1);
    auto* figure = cardText(value, frame->content(), name, QFont::Black, size);
    figure->setWordWrap(false);
    if (colour) setRole(figure, KivoRole::tintedText, KivoColor::fixed(*colour));
    row->addWidget(figure);
    column->addLayout(row);
  };
  addRow(QStringLiteral("deliveryPaymentAmount"), deliveryLang(arabic, "Amount", "قيمة الأوردر"), formatEgp(orderAmount), std::nullopt, 0);
  if (above0(serviceFee)) {
    addRow(QStringLiteral("deliveryPaymentServiceFee"), deliveryLang(arabic, "Service fee", "خدمة"), formatEgp(serviceFee), std::nullopt, 0);
  }
  // The row stays even when the fee is not known; the flag goes to the formatter, which decides
  // the text.
  addRow(QStringLiteral("deliveryPaymentDeliveryFee"), deliveryLang(arabic, "Delivery fee", "رسوم التوصيل"),
         formatDeliveryFeeForDriver(deliveryFeeKnown, deliveryFee, arabic), std::nullopt, 0);
  if (above0(rewardDiscount)) {
    addRow(QStringLiteral("deliveryPaymentRewardDiscount"),
           deliveryLang(arabic, "Reward Points Discount (Reimbursed)", "خصم نقاط المكافآت (مُعوّض لك)"),
           QStringLiteral("-") + formatEgp(rewardDiscount), kCardsAmber, 0);
  }
  auto* divider = new QFrame(frame->content());
  divider->setFrameShape(QFrame::HLine);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  addRow(QStringLiteral("deliveryPaymentTotal"), deliveryLang(arabic, "Total", "الإجمالي"), formatEgp(total), kCardsGreen, 18);
  // With a discount in play, the note tells the driver to collect exactly `total` in cash and that
  // the discount is credited to the wallet. `total` therefore has to be the sum after the
  // discount, or the instruction would be wrong.
  if (above0(rewardDiscount)) {
    const QString message =
        arabic ? QStringLiteral("العميل استخدم نقاط خصم بقيمة ") + formatEgp(rewardDiscount) +
                     QStringLiteral(". تم تعويض المبلغ وإيداعه في محفظتك تلقائياً فور التسليم، والمبلغ المطلوب تحصيله كاش من العميل هو ") +
                     formatEgp(total) + QStringLiteral(" فقط.")
               : QStringLiteral("Customer redeemed points worth ") + formatEgp(rewardDiscount) +
                     QStringLiteral(". This amount is credited to your wallet upon delivery. Only collect ") + formatEgp(total) +
                     QStringLiteral(" in cash from the customer.");
    auto* box = new QWidget(frame->content());
    box->setObjectName(QStringLiteral("deliveryPaymentRewardNoteBox"));
    setRole(box, KivoRole::tintedBox, KivoColor::fixed(kCardsNoteAmber).at(0.12), KivoShape{.radius = 10});
    auto* boxRow = iconRow(box, QStringLiteral("star"), KivoColor::fixed(kCardsAmber),
                           cardText(message, box, QStringLiteral("deliveryPaymentRewardNote")));
    // The row becomes the box's own layout, so its margins serve as the padding between the tinted
    // edge and the text.
    boxRow->setContentsMargins(10, 10, 10, 10);
    box->setLayout(boxRow);
    column->addWidget(box);
  }
  return frame;
}

}  // namespace kivo::delivery
