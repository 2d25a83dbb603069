/*
 * Turns one FinanceBodyInputs value into the finance page body: wallet card, figure cards,
 * earnings pills, filters, one page of transactions and a pagination bar. Control runs from
 * buildFinanceBody down through the section builders, which read the payload and return finished
 * widgets; nothing here updates a widget once it is built, so new data shows up only after another
 * build. The matching list is taken as already filtered and is only cut into a page here, while
 * the query, type and status just preset the filter controls. User actions leave through the
 * callbacks in the inputs, which are copied into the click and change handlers.
 */
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_body.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_rules.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/screens/delivery/delivery_widgets.h"
#include "features/dashboard/presentation/widgets/busy_icon_button.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo::delivery {

namespace {

// Fixed colours that stay the same in light and dark themes. Green and red carry meaning in
// several places (wallet state, type chips, credit and debit rows), so changing one changes all of
// those; violet, cyan and the fee green are only accents of the three figure cards.
const QColor kFinanceGreen(0x16, 0xA3, 0x4A);
const QColor kFinanceRed(0xDC, 0x26, 0x26);
const QColor kFinanceAmber(0xF5, 0x9E, 0x0B);
const QColor kFinanceViolet(0x8B, 0x5C, 0xF6);
const QColor kFinanceCyan(0x06, 0xB6, 0xD4);
const QColor kFinanceFeeGreen(0x10, 0xB9, 0x81);

// A small tag: an icon or a dot before bold text.
QWidget* financeTag(const QString& icon, const QString& text, const KivoColor& colour, QWidget* parent, const QString& name) {
  // The name goes on the frame and, with "Text" appended, on its label, so renaming a tag renames
  // both lookups.
  auto* tag = new QFrame(parent);
  tag->setObjectName(name);
  setRole(tag, KivoRole::pill, colour, KivoShape{.radius = 13});
  auto* row = new QHBoxLayout(tag);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(6);
  // An empty icon name is how a caller asks for the dot; the wallet state tag does this.
  if (icon.isEmpty()) {
    auto* dot = new QFrame(tag);
    // An 8 pixel square with a radius of 4 comes out as a circle, so the two numbers have to
    // change together.
    dot->setFixedSize(8, 8);
    setRole(dot, KivoRole::badge, colour, KivoShape{.radius = 4});
    row->addWidget(dot, 0, Qt::AlignVCenter);
  } else {
    row->addWidget(new KivoIconLabel(icon, 16, colour, tag));
  }
  QLabel* label = deliveryPageText(text, tag, KivoRole::tintedText, KivoShape{.weight = 800, .pixelSize = 12}, colour);
  label->setObjectName(name + QStringLiteral("Text"));
  row->addWidget(label);
  // Maximum keeps the tag from growing past its text when the row has width to spare.
  tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return tag;
}

// A figure under the balance: icon, label and value in the figure's colour.
QWidget* heroDetailItem(const KivoColor& colour, const QString& icon, const QString& label, const QString& value,
                        const QString& name, QWidget* parent) {
  // The item carries the plain name and the figure label the name plus "Value", which keeps the
  // two apart in lookups.
  auto* item = new QWidget(parent);
  item->setObjectName(name);
  auto* column = new QVBoxLayout(item);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(4);
  top->addWidget(new KivoIconLabel(icon, 16, colour, item));
  QLabel* caption = deliveryPageText(label, item, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  // Ignored drops the caption's own width from the layout, so a long translation cannot push the
  // neighbouring figures aside; the stretch of 1 then gives it whatever the icon leaves.
  caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  top->addWidget(caption, 1);
  column->addLayout(top);
  QLabel* figure = deliveryPageText(latinRun(value), item, KivoRole::tintedText, KivoShape{.weight = 800, .pixelSize = 15}, colour);
  figure->setObjectName(name + QStringLiteral("Value"));
  column->addWidget(figure);
  return item;
}

// Only the width is fixed; the height follows the row the line is placed in.
QFrame* verticalRule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedWidth(1);
  setRole(line, KivoRole::divider);
  return line;
}

// A figure card: the icon on a tile tinted with the accent, the label and the value.
QWidget* modernMetricCard(const QColor& accent, const QString& icon, const QString& label, const QString& value,
                          const QString& name, QWidget* parent) {
  // The content is built without a parent because the card that holds it is created last, from the
  // options set below.
  auto* inner = new QWidget;
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* tile = new QFrame(inner);
  tile->setFixedSize(40, 40);
  // The tile uses the accent at 14 percent opacity and the icon uses it in full, so one accent
  // colour yields both shades.
  setRole(tile, KivoRole::tintedBox, KivoColor::fixed(withAlpha(accent, 0.14)), KivoShape{.radius = 12});
  auto* tileLayout = new QHBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  tileLayout->addWidget(new KivoIconLabel(icon, 20, accent, tile), 0, Qt::AlignCenter);
  row->addWidget(tile, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* caption = deliveryPageText(label, inner, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(caption);
  QLabel* figure = deliveryPageText(latinRun(value), inner, KivoRole::strongText, KivoShape{.weight = 900, .pixelSize = 17});
  figure->setObjectName(name + QStringLiteral("Value"));
  // Caption and value both ignore their text width, so the cards can share a row evenly whatever
  // the length of the amounts.
  figure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(figure);
  row->addLayout(texts, 1);
  ModernCard::Options options;
  options.padding = QMargins(14, 14, 14, 14);
  options.accent = accent;
  options.look = deliveryCardLook();
  auto* card = new ModernCard(inner, options, parent);
  card->setObjectName(name);
  return card;
}

// The button reflects topupInProgress as it was at build time: while the flag is set it is
// disabled and shows a busy state where the icon was, which blocks a second top-up. It becomes
// usable again only when the body is built with the flag cleared.
QPushButton* topUpButton(const FinanceBodyInputs& inputs, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(iconFor(QStringLiteral("add_card"), 18, KivoColor::onPrimaryFill()), text, parent);
  button->setObjectName(QStringLiteral("deliveryFinanceWalletTopup"));
  setRole(button, KivoRole::filledButton);
  button->setEnabled(!inputs.topupInProgress);
  setBusyInPlaceOfIcon(button, inputs.topupInProgress);
  // The callback is copied because the click comes long after this function returns, when the
  // inputs reference may no longer be valid. The check in the handler matters since calling an
  // empty std::function throws.
  std::function<void()> run = inputs.topUp;
  QObject::connect(button, &QPushButton::clicked, button, [run] {
    if (run) run();
  });
  return button;
}

QWidget* walletCard(const FinanceBodyInputs& inputs, bool arabic, QWidget* parent) {
  const DeliveryFinanceSummary& summary = inputs.payload.summary;
  // Decided once and used for the border, the state tag, the balance colour and the belowLimit
  // property, so these four cannot disagree.
  const bool below = walletCardBelowLimit(summary);
  GlassCard::Options look{QMargins(18, 18, 18, 18), 24, true, std::nullopt, std::nullopt};
  // The border takes a concrete colour from the parent's current theme, read here at build time.
  // The border stays unset when the balance is not below the limit.
  if (below) look.borderColor = themeFor(parent).scheme.error;
  auto* card = new GlassCard(look, parent);
  card->setObjectName(QStringLiteral("deliveryFinanceWalletCard"));
  card->setProperty("belowLimit", below);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* tags = new QHBoxLayout;
  tags->addWidget(financeTag(QStringLiteral("account_balance_wallet"), deliveryLang(arabic, "Captain Wallet", "محفظة الكابتن"),
                             KivoColor::primary(), card->content(), QStringLiteral("deliveryFinanceWalletTag")));
  tags->addStretch(1);
  // The empty icon name selects the dot form of the tag, in red or green to match its text.
  tags->addWidget(financeTag(QString(),
                             below ? deliveryLang(arabic, "Below limit", "الرصيد تحت الحد")
                                   : deliveryLang(arabic, "Active & ready", "المحفظة نشطة"),
                             KivoColor::fixed(below ? kFinanceRed : kFinanceGreen), card->content(),
                             QStringLiteral("deliveryFinanceWalletState")));
  column->addLayout(tags);
  column->addWidget(deliveryPageText(deliveryLang(arabic, "Total Balance", "إجمالي الرصيد"), card->content(), KivoRole::mutedText));

  // The balance and the two buttons start without a parent because the box that will hold them
  // needs them captured in its layout function first; they are attached to it right after it is
  // created.
  QLabel* balance = deliveryPageText(latinRun(formatEgp(summary.balance)), nullptr, below ? KivoRole::errorText : KivoRole::strongText,
                                KivoShape{.weight = 900, .pixelSize = 30});
  balance->setObjectName(QStringLiteral("deliveryFinanceBalance"));
  QPushButton* topUp = topUpButton(inputs, deliveryLang(arabic, "Top Up", "شحن المحفظة"), nullptr);
  auto* cash = new QPushButton(iconFor(QStringLiteral("payments"), 18, KivoColor::primaryText()), inputs.cashManagementLabel);
  cash->setObjectName(QStringLiteral("deliveryFinanceWalletCash"));
  setRole(cash, KivoRole::outlinedButton);
  // Copied for the same reason as the top-up callback: the handler must not depend on the inputs
  // reference.
  std::function<void()> openCash = inputs.openCashManagement;
  QObject::connect(cash, &QPushButton::clicked, cash, [openCash] {
    if (openCash) openCash();
  });
  // The function creates layouts only and places the same three captured widgets in either
  // arrangement. Creating widgets in it would give the wide and narrow forms separate buttons,
  // each with its own state.
  auto* balanceBox = new WidthBreakpointBox(
      450,
      [balance, topUp, cash](QWidget* box, bool wide) {
        if (wide) {
          auto* row = new QHBoxLayout(box);
          row->setContentsMargins(0, 0, 0, 0);
          row->setSpacing(8);
          row->addWidget(balance, 1);
          row->addWidget(topUp);
          row->addWidget(cash);
          return;
        }
        // In the narrow form the balance gets a line of its own and the two buttons split the next
        // line equally through their stretch of 1.
        auto* stack = new QVBoxLayout(box);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(10);
        stack->addWidget(balance);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addWidget(topUp, 1);
        buttons->addWidget(cash, 1);
        stack->addLayout(buttons);
      },
      card->content());
  // Parenting ties the lifetime of the three widgets to the box, so the raw pointers captured
  // above stay valid while the box exists and nothing is left without an owner.
  balance->setParent(balanceBox);
  topUp->setParent(balanceBox);
  cash->setParent(balanceBox);
  column->addWidget(balanceBox);

  auto* divider = new QFrame(card->content());
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  auto* figures = new QHBoxLayout;
  figures->setSpacing(12);
  // All three figures have a stretch of 1, so they take equal widths with the one pixel rules
  // between them.
  figures->addWidget(heroDetailItem(KivoColor::fixed(kFinanceGreen), QStringLiteral("check_circle"),
                                    deliveryLang(arabic, "Available", "المتاح للعمل"), formatEgp(summary.available),
                                    QStringLiteral("deliveryFinanceAvailable"), card->content()),
                     1);
  figures->addWidget(verticalRule(card->content()));
  // Amber marks cash that is actually held: 120 is shown in amber, while 0 or a negative amount
  // falls back to the muted colour.
  figures->addWidget(heroDetailItem(summary.cashOnHand > 0 ? KivoColor::fixed(kFinanceAmber) : KivoColor::mutedText(),
                                    QStringLiteral("payments"), deliveryLang(arabic, "Cash on Hand", "كاش بعهدتك"),
                                    formatEgp(summary.cashOnHand), QStringLiteral("deliveryFinanceCashOnHand"), card->content()),
                     1);
  figures->addWidget(verticalRule(card->content()));
  figures->addWidget(heroDetailItem(KivoColor::mutedText(), QStringLiteral("remove_circle_outline"),
                                    deliveryLang(arabic, "Min Allowed", "الحد الأدنى"), formatEgp(summary.minAllowedBalance),
                                    QStringLiteral("deliveryFinanceMinAllowed"), card->content()),
                     1);
  column->addLayout(figures);
  return card;
}

// The three cards are created once without a parent and then arranged by the box according to its
// width, in the same way as the wallet buttons.
QWidget* metricCards(const FinanceBodyInputs& inputs, bool arabic, QWidget* parent) {
  const DeliveryFinanceSummary& summary = inputs.payload.summary;
  QWidget* credit = modernMetricCard(kFinanceViolet, QStringLiteral("credit_score"), deliveryLang(arabic, "Credit Remaining", "الائتمان المتبقي"),
                                     formatEgp(summary.creditRemaining), QStringLiteral("deliveryFinanceCredit"), nullptr);
  QWidget* confirm = modernMetricCard(kFinanceCyan, QStringLiteral("storefront"), deliveryLang(arabic, "Store Confirm Limit", "حد تأكيد المتاجر"),
                                      formatEgp(summary.sellerPendingCashConfirmationLimit),
                                      QStringLiteral("deliveryFinanceStoreLimit"), nullptr);
  QWidget* fees = modernMetricCard(kFinanceFeeGreen, QStringLiteral("two_wheeler"), deliveryLang(arabic, "Delivery Fees", "رسوم التوصيل"),
                                   formatEgp(summary.earningsBreakdown.deliveryFees), QStringLiteral("deliveryFinanceFees"), nullptr);
  auto* box = new WidthBreakpointBox(
      720,
      [credit, confirm, fees](QWidget* holder, bool wide) {
        auto* grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(12);
        // The wide form is one row of three equal columns.
        if (wide) {
          grid->addWidget(credit, 0, 0);
          grid->addWidget(confirm, 0, 1);
          grid->addWidget(fees, 0, 2);
          for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
        } else {
          // The narrow form has two equal columns; the fees card sits on the second row and spans
          // both, so no empty cell is left beside it.
          grid->addWidget(credit, 0, 0);
          grid->addWidget(confirm, 0, 1);
          grid->addWidget(fees, 1, 0, 1, 2);
          for (int c = 0; c < 2; ++c) grid->setColumnStretch(c, 1);
        }
      },
      parent);
  // The box becomes the owner of the cards, which the layout function keeps only as plain
  // pointers.
  for (QWidget* card : {credit, confirm, fees}) card->setParent(box);
  return box;
}

// Delivery fees belong to the same breakdown but are left out of these pills, because metricCards
// already shows them.
QWidget* earningsCard(const FinanceBodyInputs& inputs, bool arabic, QWidget* parent) {
  const DeliveryEarningsBreakdown& earnings = inputs.payload.summary.earningsBreakdown;
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 22, true, std::nullopt, std::nullopt}, parent);
  card->setObjectName(QStringLiteral("deliveryFinanceEarnings"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(deliveryPageText(deliveryLang(arabic, "Earnings Breakdown", "تفاصيل الأرباح والاستقطاعات"), card->content(),
                                KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 15}));
  auto* pills = new QWidget(card->content());
  auto* flow = new KivoFlowLayout(pills, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Capturing by reference is fine here since the lambda is only called inside this function.
  // Amounts are passed on as they are: no minus sign is added for deductions or fines, and no
  // total is worked out.
  const auto pill = [&](const char* icon, const char* english, const char* arabicText, double amount) {
    flow->addWidget(metricPill(pills, QString::fromLatin1(icon),
                               deliveryLang(arabic, english, arabicText) + QStringLiteral(": ") + latinRun(formatEgp(amount))));
  };
  pill("card_giftcard", "Bonus", "بونص", earnings.bonus);
  pill("remove_circle_outline", "Deductions", "خصومات", earnings.deductions);
  pill("gavel", "Fines", "غرامات", earnings.fines);
  pill("payments", "Remitted", "توريد كاش", earnings.remittedCash);
  column->addWidget(pills);
  return card;
}

QPushButton* filterChip(const QString& label, bool selected, const KivoColor& colour, const QString& name,
                        std::function<void()> onTap, QWidget* parent) {
  auto* chip = new QPushButton(label, parent);
  chip->setObjectName(name);
  // The chip does not toggle itself. Its selected look comes only from the argument, so a click
  // reports the choice and the look changes with the next build, in step with the filter that was
  // really applied.
  chip->setCheckable(false);
  setRole(chip, KivoRole::chip, colour, KivoShape{.weight = selected ? 800 : 500});
  setSelected(chip, selected);
  QObject::connect(chip, &QPushButton::clicked, chip, [onTap] {
    if (onTap) onTap();
  });
  return chip;
}

// The callback takes query, type, status and page size in that order. Each control fills in its
// own position and passes nullopt in the other three, so a handler never sends a stale copy of
// another filter.
QWidget* filterPanel(const FinanceBodyInputs& inputs, bool arabic, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 14, 14, 14), 20, true, std::nullopt, std::nullopt}, parent);
  card->setObjectName(QStringLiteral("deliveryFinanceFilters"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const auto setFilters = inputs.setFilters;

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* search = new QLineEdit(card->content());
  search->setObjectName(QStringLiteral("deliveryFinanceSearch"));
  search->setPlaceholderText(deliveryLang(arabic, "Search transactions...", "بحث في الوصف أو التاريخ..."));
  search->setClearButtonEnabled(true);
  search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  // The text is set before the signal is connected. setText emits textChanged, so the other order
  // would report a filter change on every build that has a query.
  search->setText(inputs.query);
  search->setCursorPosition(int(inputs.query.size()));
  // Runs on each edit, including the clear button; there is no delay here, so the receiver is
  // called once per keystroke.
  QObject::connect(search, &QLineEdit::textChanged, search, [setFilters](const QString& text) {
    if (setFilters) setFilters(text, std::nullopt, std::nullopt, std::nullopt);
  });
  top->addWidget(search, 1);
  auto* size = new QComboBox(card->content());
  size->setObjectName(QStringLiteral("deliveryFinancePageSize"));
  // The number is stored as item data as well as text, which lets the size be found and read back
  // without parsing the label.
  for (int option : {5, 10, 20}) size->addItem(QString::number(option), option);
  // findData returns -1 for a size outside the list, and max turns that into index 0; a page size
  // of 15 would therefore show 5 in the box.
  size->setCurrentIndex(std::max(0, size->findData(inputs.pageSize)));
  // activated is emitted only for a choice made by the user, so setting the index from code does
  // not call back.
  QObject::connect(size, &QComboBox::activated, size, [size, setFilters](int index) {
    // Falls back to 5 for a negative index and, on the next line, for item data that does not
    // convert to a positive number.
    const int chosen = index < 0 ? 5 : size->itemData(index).toInt();
    if (setFilters) setFilters(std::nullopt, std::nullopt, std::nullopt, chosen > 0 ? chosen : 5);
  });
  top->addWidget(size);
  column->addLayout(top);

  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 2, 0, 2);
  chipRow->setSpacing(8);
  // Type and status are trimmed and lowered before comparing, so " Credit" still selects the
  // credit chip. A value that matches no chip leaves its group with nothing selected.
  const QString type = inputs.type.trimmed().toLower();
  const QString status = inputs.status.trimmed().toLower();
  // Type chips send their own code even when already selected; going back to every type is done
  // with the separate "all" chip.
  const auto typeChip = [&](const char* english, const char* arabicText, const char* value, const KivoColor& colour,
                            const char* name) {
    const QString code = QString::fromLatin1(value);
    chipRow->addWidget(filterChip(deliveryLang(arabic, english, arabicText), type == code, colour, QString::fromLatin1(name),
                                  [setFilters, code] {
                                    if (setFilters) setFilters(std::nullopt, code, std::nullopt, std::nullopt);
                                  },
                                  chips));
  };
  typeChip("All", "كل العمليات", "all", KivoColor::primary(), "deliveryFinanceTypeAll");
  typeChip("Credit +", "إيداع +", "credit", KivoColor::fixed(kFinanceGreen), "deliveryFinanceTypeCredit");
  typeChip("Debit -", "خصم -", "debit", KivoColor::fixed(kFinanceRed), "deliveryFinanceTypeDebit");
  auto* separator = new QFrame(chips);
  separator->setFixedSize(1, 22);
  setRole(separator, KivoRole::divider);
  chipRow->addWidget(separator, 0, Qt::AlignVCenter);
  // Statuses have no "all" chip: when the filter is "all", none of the three is selected. With
  // "pending" active, the Pending chip sends "all" while Completed sends "completed".
  const auto statusChip = [&](const char* english, const char* arabicText, const char* value, const char* name) {
    const QString code = QString::fromLatin1(value);
    const bool selected = status == code;
    // A second tap on the chosen status shows every status again.
    const QString next = selected ? QStringLiteral("all") : code;
    chipRow->addWidget(filterChip(deliveryLang(arabic, english, arabicText), selected, KivoColor::primary(),
                                  QString::fromLatin1(name),
                                  [setFilters, next] {
                                    if (setFilters) setFilters(std::nullopt, std::nullopt, next, std::nullopt);
                                  },
                                  chips));
  };
  statusChip("Completed", "مكتمل", "completed", "deliveryFinanceStatusCompleted");
  statusChip("Pending", "معلق", "pending", "deliveryFinanceStatusPending");
  statusChip("Failed", "ملغي", "failed", "deliveryFinanceStatusFailed");
  chipRow->addStretch(1);
  auto* scroll = new QScrollArea(card->content());
  scroll->setObjectName(QStringLiteral("deliveryFinanceChips"));
  scroll->setFrameShape(QFrame::NoFrame);
  // The chip row widens with the viewport when there is room and scrolls sideways when the chips
  // need more width than the card has.
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  chips->setAutoFillBackground(false);
  // The scroll area takes ownership of the chip row here. The row already has its layout and chips
  // by now, which setWidget needs in order to size it.
  scroll->setWidget(chips);
  // The height is measured after all chips are added. With the vertical scroll bar off, a lower
  // value would cut the chips with no way to reach the rest.
  scroll->setFixedHeight(chips->sizeHint().height() + 14);
  column->addWidget(scroll);
  return card;
}

// Ignores case and surrounding spaces. Pending, an empty status and unknown values all end in the
// neutral surface colour; the failed colour comes from the theme, not from the fixed finance red.
KivoColor transactionStatusTint(const QString& status) {
  const QString key = status.trimmed().toLower();
  if (key == QLatin1String("completed")) return KivoColor::fixed(kFinanceGreen);
  if (key == QLatin1String("failed")) return KivoColor::error();
  return KivoColor::onSurface();
}

QWidget* buildModernTxItem(const DeliveryWalletTransaction& transaction, bool arabic, QWidget* parent) {
  // This one flag picks the colour, the arrow, the fallback title and the credit property, so the
  // row stays consistent. The status has its own tint and does not affect the amount's colour.
  const bool credit = isCreditTransaction(transaction);
  const QColor colour = credit ? kFinanceGreen : kFinanceRed;
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 12, 14, 12), 18, true, std::nullopt, std::nullopt}, parent);
  card->setObjectName(QStringLiteral("deliveryFinanceTransaction"));
  card->setProperty("credit", credit);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* badge = new QFrame(card->content());
  badge->setFixedSize(40, 40);
  setRole(badge, KivoRole::tintedBox, KivoColor::fixed(withAlpha(colour, 0.14)), KivoShape{.radius = 20});
  auto* badgeLayout = new QHBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  // Credits get the downward arrow and debits the upward one.
  badgeLayout->addWidget(new KivoIconLabel(credit ? QStringLiteral("south") : QStringLiteral("north"), 20, colour, badge), 0,
                         Qt::AlignCenter);
  // Aligned to the top so the badge stays beside the first line when the title wraps.
  row->addWidget(badge, 0, Qt::AlignTop);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  // A missing description, an empty one and one made only of spaces all become an empty string
  // here and get the generic credit or debit title.
  const QString description = transaction.description.value_or(QString()).trimmed();
  const QString title = !description.isEmpty() ? description
                        : credit               ? deliveryLang(arabic, "Wallet Credit", "إيداع في المحفظة")
                                               : deliveryLang(arabic, "Wallet Debit", "خصم من المحفظة");
  QLabel* titleLabel = deliveryPageText(title, card->content(), KivoRole::strongText, KivoShape{.weight = 700});
  titleLabel->setObjectName(QStringLiteral("deliveryFinanceTransactionTitle"));
  titleLabel->setWordWrap(true);
  // Caps the title at two lines plus 4 pixels; longer descriptions are cut off, which keeps one
  // transaction from filling the page.
  titleLabel->setMaximumHeight(titleLabel->fontMetrics().lineSpacing() * 2 + 4);
  // Without Ignored, the description's preferred width would compete with the amount column; this
  // way the title takes what that column leaves.
  titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  middle->addWidget(titleLabel);
  auto* when = new QHBoxLayout;
  when->setSpacing(4);
  when->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 14, KivoColor::mutedText(), card->content()));
  QLabel* date = deliveryPageText(latinRun(transaction.date), card->content(), KivoRole::mutedText, KivoShape{.pixelSize = 12});
  date->setObjectName(QStringLiteral("deliveryFinanceTransactionDate"));
  when->addWidget(date);
  when->addStretch(1);
  middle->addLayout(when);
  row->addLayout(middle, 1);

  auto* end = new QVBoxLayout;
  end->setSpacing(4);
  QLabel* amount = deliveryPageText(latinRun(transactionAmountText(transaction)), card->content(), KivoRole::tintedText,
                               KivoShape{.weight = 900, .pixelSize = 15}, KivoColor::fixed(colour));
  amount->setObjectName(QStringLiteral("deliveryFinanceTransactionAmount"));
  // Stores the colour as a property so it can be read from the label without taking its styling
  // apart.
  amount->setProperty("amountColour", colour);
  end->addWidget(amount, 0, Qt::AlignTrailing);
  QLabel* status = deliveryPageText(financeStatusLabel(transaction.status, arabic), card->content(), KivoRole::pill,
                               KivoShape{.radius = 8, .padding = QMargins(8, 2, 8, 2), .weight = 700, .pixelSize = 11},
                               transactionStatusTint(transaction.status));
  status->setObjectName(QStringLiteral("deliveryFinanceTransactionStatus"));
  end->addWidget(status, 0, Qt::AlignTrailing);
  // This is the balance recorded on the transaction itself, not a running total computed from the
  // rows, so it stays correct under any filter or page.
  QLabel* after = deliveryPageText(deliveryLang(arabic, "Bal", "الرصيد") + QStringLiteral(": ") + latinRun(formatEgp(transaction.balance)),
                              card->content(), KivoRole::mutedText, KivoShape{.pixelSize = 12});
  after->setObjectName(QStringLiteral("deliveryFinanceTransactionBalance"));
  end->addWidget(after, 0, Qt::AlignTrailing);
  row->addLayout(end);
  return card;
}

}  // namespace

// The inputs are only read during this call and the callbacks are copied, so they need not outlive
// it. The language is read once from the parent and handed to every section, which keeps the body
// in a single language; a language change needs a new build.
QWidget* buildFinanceBody(const FinanceBodyInputs& inputs, QWidget* parent) {
  const bool arabic = deliveryArabic(parent);
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("deliveryFinanceBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(walletCard(inputs, arabic, body));
  column->addWidget(metricCards(inputs, arabic, body));
  column->addWidget(earningsCard(inputs, arabic, body));

  auto* history = new QHBoxLayout;
  history->setSpacing(8);
  history->addWidget(deliveryPageText(deliveryLang(arabic, "Transaction History", "سجل الحركات المالية"), body, KivoRole::strongText,
                                 KivoShape{.weight = 900, .pixelSize = 17}));
  // Counts every matching transaction, not just those on the visible page.
  QLabel* count = deliveryPageText(QString::number(inputs.matching.size()), body, KivoRole::badge,
                              KivoShape{.radius = 8, .padding = QMargins(8, 1, 8, 1), .weight = 800, .pixelSize = 12},
                              KivoColor::primary());
  count->setObjectName(QStringLiteral("deliveryFinanceMatchCount"));
  history->addWidget(count, 0, Qt::AlignVCenter);
  history->addStretch(1);
  column->addLayout(history);
  column->addWidget(filterPanel(inputs, arabic, body));

  const int pages = financeTotalPages(qsizetype(inputs.matching.size()), inputs.pageSize);
  // Brings a page that no longer exists back into range: if a filter leaves 2 pages while page 7
  // was open, page 2 is shown. clamp requires its lower bound not to exceed the upper one, so the
  // page count has to be at least 1.
  const int page = std::clamp(inputs.page, 1, pages);
  // Pages count from 1 and the range is half open. With 23 matches, 10 per page and page 3, from
  // is 20 and to is min(23, 30) = 23, giving three rows. The page size must be positive, because a
  // negative one would turn huge in the unsigned cast.
  const std::size_t from = std::size_t(page - 1) * std::size_t(inputs.pageSize);
  const std::size_t to = std::min(inputs.matching.size(), std::size_t(page) * std::size_t(inputs.pageSize));
  // With no matches both ends are 0, so the notice takes the place of the rows.
  if (from >= to) {
    auto* empty = new GlassCard(GlassCard::Options{QMargins(16, 22, 16, 22), 20, true, std::nullopt, std::nullopt}, body);
    empty->setObjectName(QStringLiteral("deliveryFinanceNoTransactions"));
    auto* emptyColumn = new QVBoxLayout(empty->content());
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addWidget(new KivoIconLabel(QStringLiteral("receipt_long"), 32, KivoColor::mutedText(), empty->content()), 0,
                           Qt::AlignHCenter);
    emptyColumn->addWidget(deliveryPageText(deliveryLang(arabic, "No matching transactions", "لا توجد حركات مالية مطابقة"),
                                       empty->content(), KivoRole::mutedText),
                           0, Qt::AlignHCenter);
    column->addWidget(empty);
  } else {
    for (std::size_t i = from; i < to; ++i) column->addWidget(buildModernTxItem(inputs.matching[i], arabic, body));
  }
  // A callback left empty means there is no page in that direction: next on the last page,
  // previous on the first. On page 2 of 3, next calls goToPage(3, 3) and previous goToPage(1, 3).
  std::function<void()> next;
  std::function<void()> previous;
  const auto goToPage = inputs.goToPage;
  if (page < pages) next = [goToPage, page, pages] { if (goToPage) goToPage(page + 1, pages); };
  if (page > 1) previous = [goToPage, page, pages] { if (goToPage) goToPage(page - 1, pages); };
  // Added for an empty result too, and given the clamped page, so the bar agrees with the rows
  // above it.
  column->addWidget(new DeliveryPaginationBar(page, pages, next, previous, qint64(inputs.matching.size()), body));
  return body;
}

}  // namespace kivo::delivery
