// The sheets of the captain's finance page: an invoice's details with its trips and payment
// proof, the commission payment with its reference and receipt, and the payout request.

#include "features/dashboard/presentation/screens/captain/captain_finance_screen.h"

#include "core/errors/picture_too_large_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/public_files.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/file_utils.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <stdexcept>

namespace kivo {

using namespace captain;

// A sheet's content: its column in a scroll area, as tall as the column wants.
class CaptainFinanceSheetBody : public QWidget {
public:
  // The horizontal bar is off and the inner widget is resized with the viewport, so long text has
  // to wrap within the sheet's width and only vertical scrolling is left. The layout direction set
  // here is inherited by child widgets that don't set their own, which mirrors every row for
  // Arabic without separate layouts.
  CaptainFinanceSheetBody(const QString& name, bool arabic) {
    setObjectName(name);
    setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_inner = new QWidget(m_scroll);
    m_inner->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_inner);
    m_column->setContentsMargins(20, 8, 20, 20);
    m_column->setSpacing(14);
    // The column layout is already on the inner widget at this point. QScrollArea needs that
    // order: a layout added after setWidget would leave the content invisible.
    m_scroll->setWidget(m_inner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
  }
  QVBoxLayout* column() const { return m_column; }
  QWidget* inner() const { return m_inner; }
  // Reports the column's own wish, because a scroll area's default hint is capped and would make a
  // tall sheet open too short. The 4 extra pixels go to the height alone: a column wanting 320 by
  // 600 gives 320 by 604.
  QSize sizeHint() const override { return m_inner->sizeHint() + QSize(0, 4); }
  // Removes every part of the column.
  void clear() {
    // takeAt hands over ownership of the layout item, so the item is deleted here, and it returns
    // null once the column is empty, which ends the loop. Stretches are items without a widget and
    // go the same way.
    while (QLayoutItem* item = m_column->takeAt(0)) {
      if (QWidget* widget = item->widget()) {
        // The old widget is hidden at once so it doesn't overlap its replacement, but is deleted
        // only when control returns to the event loop. A rebuild started from a signal of one of
        // these widgets therefore doesn't destroy the sender while it is still running.
        widget->hide();
        widget->deleteLater();
      }
      delete item;
    }
  }
  // Looks the sheet up at the time of the call, so the body needs no stored pointer to it. A body
  // that is not inside a sheet makes this a no-op.
  void dismiss() {
    if (KivoBottomSheet* sheet = KivoBottomSheet::of(this)) sheet->accept();
  }

private:
  QScrollArea* m_scroll;
  QWidget* m_inner;
  QVBoxLayout* m_column;
};

namespace {

// QColor built from a plain RGB number ignores the alpha byte, so these six-digit values are fully
// opaque. Where a fainter shade is needed, as in the tinted boxes, it is derived with at().
const KivoColor kSheetGreen = KivoColor::fixed(QColor(0x2E7D32));
const KivoColor kSheetAmber = KivoColor::fixed(QColor(0xFFA000));
const KivoColor kSheetOrange = KivoColor::fixed(QColor(0xEF6C00));
const KivoColor kSheetDeepOrange = KivoColor::fixed(QColor(0xE64A19));
const KivoColor kSheetBlue = KivoColor::fixed(QColor(0x1976D2));
const KivoColor kSheetRed = KivoColor::fixed(QColor(0xD32F2F));
const KivoColor kSheetPurple = KivoColor::fixed(QColor(0x7B1FA2));

// The literals in this file are UTF-8, so they are converted with fromUtf8; a Latin-1 conversion
// would garble the Arabic text and the emoji.
QString sheetText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// One line of a breakdown: the label at the start, the value at the end.
QWidget* financeRow(const QString& label, const QString& value, QWidget* parent, const QString& name, int fontSize = 13,
                    bool isBold = false, std::optional<KivoColor> valueColor = std::nullopt) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 4, 0, 4);
  // The label takes all spare width through its stretch of 1, which pushes the figure to the far
  // end of the row in either layout direction.
  row->addWidget(captainLabel(label, isBold ? KivoRole::strongText : KivoRole::bodyText, line, isBold ? 800 : 600, fontSize), 1);
  auto* figure = new QLabel(value, line);
  figure->setObjectName(name);
  const KivoShape shape{.weight = isBold ? 900 : 700, .pixelSize = fontSize};
  // A given colour turns the figure into tinted text; without one it takes the theme's strong text
  // role. Weight and size are the same in both cases, so colour never changes a row's measure.
  if (valueColor) {
    setLook(figure, {.role = KivoRole::tintedText, .tint = *valueColor, .shape = shape});
  } else {
    setRole(figure, KivoRole::strongText, std::nullopt, shape);
  }
  row->addWidget(figure);
  return line;
}

QFrame* sheetPanel(QWidget* parent, const QString& name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  setRole(panel, KivoRole::softBox, std::nullopt, KivoShape{.radius = 14});
  return panel;
}

// Holds bare pointers to string literals, which live as long as the program, so a DetailsLook can
// be copied and returned freely.
struct DetailsLook {
  const char* english;
  const char* arabicText;
  KivoColor color;
};

// Chooses the pill's wording and the colour that also tints the header icon and the final amount.
// The match is exact and an empty optional equals none of the strings, so a missing or unfamiliar
// status ends in the last line as "Pending".
DetailsLook detailsLook(const std::optional<QString>& status) {
  if (status == QStringLiteral("paid")) return {"Paid ✓", "تم السداد بنجاح ✓", kSheetGreen};
  if (status == QStringLiteral("pending_review")) return {"Under Review ⏳", "إثبات السداد قيد المراجعة ⏳", kSheetBlue};
  if (status == QStringLiteral("rejected")) return {"Rejected ⚠️", "تم رفض إثبات السداد ⚠️", kSheetRed};
  return {"Pending", "مستحق السداد", kSheetOrange};
}

// A submit button's busy face: disabled, a small white ring in place of its label.
void setButtonBusy(QPushButton* button, const QString& label, bool busy) {
  // Callers pass a QPointer that may have gone null because the sheet closed while a request was
  // running, so a null button is accepted and ignored.
  if (!button) return;
  auto* ring = button->findChild<KivoSpinner*>(QStringLiteral("busyRing"));
  // The ring is created on the first call and found by its object name on later ones, so repeated
  // renders reuse one ring and one layout. A second layout on the same button would be rejected by
  // Qt.
  if (!ring) {
    ring = new KivoSpinner(18, 2, KivoColor::fixed(Qt::white), button);
    ring->setObjectName(QStringLiteral("busyRing"));
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ring, 0, Qt::AlignCenter);
  }
  ring->setVisible(busy);
  // The label is cleared while busy because the ring sits in the middle of the button, over the
  // text. The submit buttons are created without text, so this line is also what gives them their
  // label on the first render.
  button->setText(busy ? QString() : label);
  button->setEnabled(!busy);
}

}  // namespace

// ---- Invoice details ----------------------------------------------------------------------------

struct CaptainFinanceScreen::DetailsSheet {
  bool arabic = false;
  // Copied out of the invoice once, so the request doesn't depend on the invoice object, which the
  // reply may replace.
  std::int64_t id = 0;
  // Starts as the invoice the caller passed in, which is enough for the header, and is replaced by
  // the fuller one if the reply contains it.
  Json invoice;
  QList<Json> rides;
  // Starts true so that the first render, made before the request is sent, shows the spinner in
  // place of the figures.
  bool loading = true;
  std::optional<QString> failure;
  // Does not own the sheet and turns null when the widget is destroyed. The pay button can
  // therefore hold this state by shared pointer without forming an ownership cycle.
  QPointer<CaptainFinanceSheetBody> body;
};

// Opens the sheet at once with what is already known, then fills it in when the details arrive.
// The same state object is rendered twice: first with loading set, then with the reply merged in.
QCoro::Task<void> CaptainFinanceScreen::showInvoiceDetails(Json invoice) {
  const std::optional<std::int64_t> id = invoiceId(invoice);
  // The details are requested by id, so an invoice without one opens no sheet at all.
  if (!id) co_return;
  auto state = std::make_shared<DetailsSheet>();
  state->arabic = arabic();
  state->id = *id;
  state->invoice = std::move(invoice);
  auto* body = new CaptainFinanceSheetBody(QStringLiteral("captainInvoiceDetailsSheet"), state->arabic);
  state->body = body;
  // Rendering before presenting means that the sheet already has its header and spinner when it
  // appears.
  renderDetails(state);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.88;
  options.fixedHeight = true;
  // The presentation is detached rather than awaited, so that the request below runs while the
  // sheet is open. Awaiting it here, as the payment and payout sheets do, would delay the request
  // until the captain had closed the sheet.
  runDetached(KivoBottomSheet::present(this, body, options));
  // One request when the sheet is first built; rebuilds make no other.
  QPointer<CaptainFinanceScreen> self(this);
  const std::int64_t invoiceNumber = state->id;
  auto reading = sendCaptainRequest(m_deps.http, [invoiceNumber](RidesRepository& rides) {
    return rides.fetchCaptainInvoiceDetails(invoiceNumber);
  });
  CaptainReply answer = co_await std::move(reading);
  // Both the screen and the sheet may have been destroyed during the wait. Members may be touched
  // only after this check, and a closed sheet needs no rendering.
  if (!self || !state->body) co_return;
  if (answer) {
    // Each part of the reply is taken only if it has the expected JSON type. A reply without an
    // invoice object keeps the one the sheet was opened with, and one without a rides array leaves
    // the list empty.
    if (const Json* found = json::find(*answer.reply, "invoice"); found && found->is_object()) state->invoice = *found;
    if (const Json* found = json::find(*answer.reply, "rides"); found && found->is_array()) {
      state->rides.clear();
      for (const Json& ride : *found) {
        // Entries that are not objects are dropped, so the code that builds a ride's card can look
        // up keys without checking the type. A list of object, null, object gives two cards, and
        // the trip count in the title is then 2.
        if (ride.is_object()) state->rides.append(ride);
      }
    }
  } else {
    state->failure = failureText(answer.failure);
  }
  // Cleared after success and failure alike; otherwise a failed request would leave the spinner
  // turning for as long as the sheet is open.
  state->loading = false;
  renderDetails(state);
}

// Rebuilds the whole content instead of updating labels, since the loading and loaded states share
// little beyond the header. All of it sits inside one content widget, so clear() removes it in one
// step.
void CaptainFinanceScreen::renderDetails(const std::shared_ptr<DetailsSheet>& state) {
  CaptainFinanceSheetBody* body = state->body;
  if (!body) return;
  body->clear();
  body->column()->addWidget(buildDetailsContent(state));
  // The sheet has a fixed height, so the stretch takes up the room below short content and keeps
  // the header at the top. clear() removed the previous stretch, so they don't pile up.
  body->column()->addStretch(1);
}

// Builds one widget tree from the state alone and changes nothing in it. It dereferences the
// sheet's body without a check, so the caller must have made sure that it still exists, as
// renderDetails does.
QWidget* CaptainFinanceScreen::buildDetailsContent(const std::shared_ptr<DetailsSheet>& state) {
  const bool ar = state->arabic;
  const Json& invoice = state->invoice;
  const std::optional<QString> status = invoiceStatus(invoice);
  const DetailsLook look = detailsLook(status);
  auto* content = new QWidget(state->body->inner());
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(captainIconDisc(QStringLiteral("receipt_long"), 24, look.color, 44, content), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  QLabel* code = captainLabel(invoiceCode(invoice), KivoRole::strongText, content, 800, 17);
  code->setObjectName(QStringLiteral("captainDetailsCode"));
  titles->addWidget(code);
  const QString start = jsonText(invoice, "period_start").value_or(QString());
  // The start date alone decides whether the period line appears. Without it the header has only
  // the invoice code beside the icon.
  if (!start.isEmpty()) {
    QLabel* period = captainLabel(sheetText(ar, "Period: ", "الفترة: ") + start + sheetText(ar, " - ", " إلى ") +
                                      jsonText(invoice, "period_end").value_or(QString()),
                                  KivoRole::mutedText, content);
    period->setObjectName(QStringLiteral("captainDetailsPeriod"));
    titles->addWidget(period);
  }
  header->addLayout(titles, 1);
  auto* pill = new QLabel(sheetText(ar, look.english, look.arabicText), content);
  pill->setObjectName(QStringLiteral("captainDetailsStatus"));
  setLook(pill, {.role = KivoRole::pill, .tint = look.color, .shape = KivoShape{.weight = 800, .pixelSize = 12}});
  header->addWidget(pill, 0, Qt::AlignTop);
  column->addLayout(header);

  if (state->loading) {
    auto* spinner = new KivoSpinner(30, 3, KivoColor::primary(), content);
    spinner->setObjectName(QStringLiteral("captainDetailsLoading"));
    column->addSpacing(30);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    // Leaving here while loading keeps unfinished figures off the sheet, and the pay button too:
    // paying from this sheet is possible only after the request has ended.
    return content;
  }

  // The breakdown.
  QFrame* breakdown = sheetPanel(content, QStringLiteral("captainDetailsBreakdown"));
  auto* rows = new QVBoxLayout(breakdown);
  rows->setContentsMargins(14, 10, 14, 10);
  rows->setSpacing(2);
  // A missing or non-numeric field counts as 0, which makes the optional rows below disappear and
  // the fixed ones show a zero sum. The lambda holds the invoice by reference, so it must not be
  // kept beyond this function.
  const auto number = [&invoice](std::string_view key) { return jsonNumber(invoice, key).value_or(0.0); };
  rows->addWidget(financeRow(sheetText(ar, "Completed Trips", "عدد المشاوير المكتملة"),
                             invoiceTrips(invoice, QString::number(state->rides.size())) + sheetText(ar, " trips", " مشاوير"), breakdown,
                             QStringLiteral("captainDetailsTrips")));
  rows->addWidget(captainDivider(breakdown));
  rows->addWidget(financeRow(sheetText(ar, "Fares Collected", "إجمالي الأجرة المحصلة"), money(invoiceFares(invoice), ar), breakdown,
                             QStringLiteral("captainDetailsFares")));
  rows->addWidget(captainDivider(breakdown));
  rows->addWidget(financeRow(sheetText(ar, "Platform Commission", "عمولة الإدارة"), money(number("total_admin_commission"), ar), breakdown,
                             QStringLiteral("captainDetailsPlatform"), 13, false, kSheetDeepOrange));
  // The discount has a row only when it is above zero: 12.5 is shown with a plus sign in front,
  // while 0 or a missing value adds neither the row nor its divider. The same test governs the
  // kept change below.
  if (number("total_points_discount") > 0) {
    rows->addWidget(captainDivider(breakdown));
    rows->addWidget(financeRow(sheetText(ar, "Points Discount", "خصم مكافآت النقاط (لصالحك)"),
                               QStringLiteral("+ ") + money(number("total_points_discount"), ar), breakdown,
                               QStringLiteral("captainDetailsPoints"), 13, false, kSheetGreen));
  }
  if (number("total_change_amount") > 0) {
    rows->addWidget(captainDivider(breakdown));
    rows->addWidget(financeRow(sheetText(ar, "Change Kept", "فكة محتفظ بها"), money(number("total_change_amount"), ar), breakdown,
                               QStringLiteral("captainDetailsChange")));
  }
  rows->addWidget(captainDivider(breakdown));
  rows->addWidget(financeRow(sheetText(ar, "Captain Net Earnings", "صافي أرباح الكابتن"), money(number("captain_net_earnings"), ar),
                             breakdown, QStringLiteral("captainDetailsNet"), 13, true, kSheetGreen));
  auto* heavy = new QFrame(breakdown);
  heavy->setFixedHeight(2);
  setRole(heavy, KivoRole::divider, KivoColor::borderStrong());
  rows->addWidget(heavy);
  // This figure comes from invoiceCommission, the same function that fills the amount due on the
  // payment sheet, so both sheets quote the same sum. Its colour follows the invoice's status,
  // unlike the fixed colours above.
  rows->addWidget(financeRow(sheetText(ar, "Final Amount Due", "المبلغ المستحق النهائي"), money(invoiceCommission(invoice), ar), breakdown,
                             QStringLiteral("captainDetailsDue"), 16, true, look.color));
  column->addWidget(breakdown);

  // The payment proof.
  const std::optional<QString> method = jsonText(invoice, "payment_method");
  const std::optional<QString> receipt = jsonText(invoice, "payment_receipt_image_url");
  // Either a payment method or a receipt is enough to open this panel. A reference is shown inside
  // it but does not open it on its own.
  if (method || receipt) {
    QFrame* proof = sheetPanel(content, QStringLiteral("captainDetailsProof"));
    auto* proofColumn = new QVBoxLayout(proof);
    proofColumn->setContentsMargins(14, 12, 14, 12);
    proofColumn->setSpacing(6);
    proofColumn->addWidget(captainLabel(sheetText(ar, "Payment Proof & Details", "بيانات وإثبات السداد"), KivoRole::strongText, proof, 800));
    if (method) {
      QLabel* line = captainLabel(sheetText(ar, "Method: ", "طريقة التحويل: ") + *method, KivoRole::bodyText, proof);
      line->setObjectName(QStringLiteral("captainDetailsMethod"));
      proofColumn->addWidget(line);
    }
    const QString reference = jsonText(invoice, "payment_reference").value_or(QString());
    if (!reference.isEmpty()) {
      QLabel* line = captainLabel(sheetText(ar, "Reference: ", "رقم العملية / المرجع: ") + dataRun(reference), KivoRole::bodyText, proof);
      line->setObjectName(QStringLiteral("captainDetailsReference"));
      // Selectable so that the reference can be copied, for example to compare it with a transfer
      // record.
      line->setTextInteractionFlags(Qt::TextSelectableByMouse);
      proofColumn->addWidget(line);
    }
    if (receipt) {
      KivoNetworkImage::Options imageOptions;
      imageOptions.fit = KivoImageFit::cover;
      imageOptions.height = 140;
      // The API's base address is handed over with the stored receipt value to work out the
      // image's URL. Without an HTTP client the base is an empty string.
      const QString apiBase = m_deps.http ? m_deps.http->settings().apiBaseUrl.toString() : QString();
      auto* image = new KivoNetworkImage(resolvePublicImageUrl(*receipt, apiBase), nullptr, imageOptions, proof);
      image->setObjectName(QStringLiteral("captainDetailsReceipt"));
      image->setFixedHeight(140);
      // A receipt that cannot be loaded leaves nothing in its place.
      QObject::connect(image, &KivoNetworkImage::loadFinished, image, [image](bool ok) {
        if (!ok) image->hide();
      });
      proofColumn->addWidget(image);
    }
    column->addWidget(proof);
  }

  if (invoicePayable(invoice)) {
    QPushButton* pay = captainButton(sheetText(ar, "Pay This Invoice Now 💳", "سداد هذه الفاتورة الآن 💳"), QString(),
                                     KivoRole::filledButton, kSheetGreen, QStringLiteral("captainDetailsPay"), content);
    pay->setMinimumHeight(46);
    QPointer<CaptainFinanceScreen> self(this);
    // The button holds the sheet's state: the details request that made it may be over.
    std::shared_ptr<DetailsSheet> open = state;
    // Reads the invoice from the shared state at the moment of the click, not from when the button
    // was built. It is copied before this sheet is dismissed, and the payment sheet takes it by
    // value, so the second sheet doesn't depend on the first.
    connect(pay, &QPushButton::clicked, this, [self, open] {
      if (!self) return;
      const Json current = open->invoice;
      if (open->body) open->body->dismiss();
      runDetached(self->showPaymentModal(current));
    });
    column->addWidget(pay);
  }

  // The trips.
  auto* tripsHeader = new QHBoxLayout;
  // The count is the number of trips actually listed below, so it is 0 when the reply brought
  // none. The breakdown's trip figure is read from the invoice and can differ from it.
  QLabel* tripsTitle = captainLabel(sheetText(ar, "Included Trips (", "المشاوير المشمولة في الفاتورة (") +
                                        QString::number(state->rides.size()) + QLatin1Char(')'),
                                    KivoRole::strongText, content, 800, 15);
  tripsTitle->setObjectName(QStringLiteral("captainDetailsTripsTitle"));
  tripsHeader->addWidget(tripsTitle, 1);
  tripsHeader->addWidget(captainLabel(sheetText(ar, "Latest first", "مرتبة بالأحدث"), KivoRole::mutedText, content, std::nullopt, 12));
  column->addLayout(tripsHeader);
  if (state->rides.isEmpty()) {
    QFrame* none = sheetPanel(content, QStringLiteral("captainDetailsNoTrips"));
    auto* noneColumn = new QVBoxLayout(none);
    noneColumn->setContentsMargins(14, 18, 14, 18);
    QLabel* note = captainLabel(sheetText(ar, "No trips recorded in this period", "لا توجد مشاوير مسجلة في هذه الفترة"), KivoRole::mutedText, none);
    note->setAlignment(Qt::AlignCenter);
    noneColumn->addWidget(note);
    column->addWidget(none);
  }
  // The cards keep the order of the reply, and the "Latest first" note above relies on that order
  // because nothing is sorted here.
  for (const Json& ride : state->rides) column->addWidget(buildInvoiceRideItem(ride, ar, content));
  return content;
}

QWidget* CaptainFinanceScreen::buildInvoiceRideItem(const Json& ride, bool ar, QWidget* parent) {
  QFrame* panel = sheetPanel(parent, QStringLiteral("captainInvoiceRide"));
  // Replaces the soft box look that sheetPanel has just applied with a card of radius 12, so the
  // trips stand out from the grouped panels.
  setRole(panel, KivoRole::card, std::nullopt, KivoShape{.radius = 12});
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(new KivoIconLabel(QStringLiteral("local_taxi"), 18, kSheetAmber, panel));
  // The code is taken from ride_code or id; a ride with neither shows a bare "#".
  QLabel* code = captainLabel(QLatin1Char('#') + firstText(ride, {"ride_code", "id"}).value_or(QString()), KivoRole::strongText, panel, 800);
  code->setObjectName(QStringLiteral("captainInvoiceRideCode"));
  code->setWordWrap(false);
  top->addWidget(code);
  const QString method = jsonText(ride, "payment_method").value_or(QString());
  // The comparison ignores case, so "Wallet" and "WALLET" both give the purple badge. Any other
  // value, including a missing one, is shown as cash.
  const bool wallet = method.toLower() == QLatin1String("wallet");
  auto* badge = new QLabel(wallet ? sheetText(ar, "Wallet", "محفظة") : sheetText(ar, "Cash", "نقداً"), panel);
  badge->setObjectName(QStringLiteral("captainInvoiceRidePayment"));
  setLook(badge, {.role = KivoRole::pill, .tint = wallet ? kSheetPurple : kSheetGreen, .shape = KivoShape{.weight = 800, .pixelSize = 11}});
  top->addWidget(badge);
  top->addStretch(1);
  const QString completed = jsonText(ride, "completed_at").value_or(QString());
  if (!completed.isEmpty()) top->addWidget(captainLabel(completed, KivoRole::mutedText, panel, std::nullopt, 11, true));
  column->addLayout(top);
  QLabel* customer = captainLabel(sheetText(ar, "Customer: ", "العميل: ") +
                                      jsonText(ride, "customer_name").value_or(sheetText(ar, "Customer", "عميل بريفانت")),
                                  KivoRole::bodyText, panel);
  customer->setObjectName(QStringLiteral("captainInvoiceRideCustomer"));
  column->addWidget(customer);
  column->addWidget(captainIconLine(QStringLiteral("circle"), kSheetGreen, jsonText(ride, "pickup_address").value_or(QString()), panel));
  column->addWidget(captainIconLine(QStringLiteral("circle"), kSheetRed, jsonText(ride, "dropoff_address").value_or(QString()), panel));
  column->addWidget(captainDivider(panel));
  auto* figures = new QHBoxLayout;
  figures->setSpacing(12);
  // Captures by reference and is called only within this function, while the panel and its row are
  // still in scope. A missing tint means plain body text, as used for the fare.
  const auto figure = [&](const QString& label, double value, std::optional<KivoColor> tint, int weight) {
    auto* shown = new QLabel(label + money(value, ar), panel);
    if (tint) {
      setLook(shown, {.role = KivoRole::tintedText, .tint = *tint, .shape = KivoShape{.weight = weight, .pixelSize = 12}});
    } else {
      setRole(shown, KivoRole::bodyText, std::nullopt, KivoShape{.weight = weight, .pixelSize = 12});
    }
    figures->addWidget(shown);
  };
  figure(sheetText(ar, "Fare: ", "الأجرة: "), jsonNumber(ride, "final_fare").value_or(0.0), std::nullopt, 600);
  figure(sheetText(ar, "Comm: ", "العمولة: "), jsonNumber(ride, "admin_commission").value_or(0.0), kSheetDeepOrange, 700);
  // The net is read from its own field and not worked out from the two figures before it, so fare
  // minus commission need not match it. A missing number in any of the three is shown as zero.
  figure(sheetText(ar, "Net: ", "صافي الربح: "), jsonNumber(ride, "captain_earnings").value_or(0.0), kSheetGreen, 900);
  figures->addStretch(1);
  column->addLayout(figures);
  return panel;
}

// ---- Commission payment -------------------------------------------------------------------------

struct CaptainFinanceScreen::PaymentSheet {
  bool arabic = false;
  // Optional because the sheet can be opened for an invoice that has no id; submitPayment sends
  // nothing in that case.
  std::optional<std::int64_t> id;
  double amount = 0;
  QString instapay;
  QString wallet;
  // Empty until a picture has been picked. It decides both the wording of the attach button and
  // whether a file goes out with the payment.
  std::optional<PickedImage> receipt;
  // True from the click until a failed attempt ends. It blocks a second submission and drives the
  // button's ring.
  bool sending = false;
  QPointer<CaptainFinanceSheetBody> body;
  // The widgets are held through QPointer because the submission can go on after the sheet is
  // closed; each becomes null when its widget dies and has to be checked before use.
  QPointer<QLineEdit> reference;
  QPointer<QPushButton> attach;
  QPointer<QPushButton> submit;
};

// Builds the sheet, then waits until it closes. The state lives in a shared pointer that this
// coroutine holds for that time; the buttons have weak pointers only, and a running pick or
// submission takes a share of its own.
QCoro::Task<void> CaptainFinanceScreen::showPaymentModal(Json invoice) {
  auto sheet = std::make_shared<PaymentSheet>();
  const bool ar = arabic();
  sheet->arabic = ar;
  sheet->id = invoiceId(invoice);
  sheet->amount = invoiceCommission(invoice);
  // The pointer refers into a member that a reload may replace, so it is used right here for the
  // two accounts and not after the wait below.
  const Json* invoicesData = m_invoicesData ? &*m_invoicesData : nullptr;
  // The account that the captain must pay into is looked up in the loaded invoices data, with the
  // screen's fallback passed along for when it isn't found there. The wallet number below works
  // the same way.
  sheet->instapay = collectionChannel(invoicesData, "instapay_account", m_fallback.instapayAccount);
  sheet->wallet = collectionChannel(invoicesData, "wallet_number", m_fallback.walletNumber);

  auto* body = new CaptainFinanceSheetBody(QStringLiteral("captainPaymentSheet"), ar);
  sheet->body = body;
  QVBoxLayout* column = body->column();
  QWidget* inner = body->inner();
  auto* title = new QHBoxLayout;
  title->addWidget(captainLabel(sheetText(ar, "Pay Management Commission", "سداد عمولة الإدارة"), KivoRole::strongText, inner, 800, 18), 1);
  QToolButton* close = captainIconButton(QStringLiteral("close"), 22, KivoColor::onSurface(), sheetText(ar, "Close", "إغلاق"),
                                         QStringLiteral("captainPaymentClose"), inner);
  // The body is the connection's context, so the handler is disconnected together with the widget
  // it dismisses.
  connect(close, &QToolButton::clicked, body, [body] { body->dismiss(); });
  title->addWidget(close);
  column->addLayout(title);

  QFrame* info = sheetPanel(inner, QStringLiteral("captainPaymentInfo"));
  setLook(info, {.role = KivoRole::tintedBox, .tint = kSheetGreen.at(0.08), .side = kSheetGreen.at(0.3), .shape = KivoShape{.radius = 14}});
  auto* infoColumn = new QVBoxLayout(info);
  infoColumn->setContentsMargins(14, 12, 14, 12);
  infoColumn->setSpacing(8);
  const auto infoLine = [&](const QString& label, const QString& value, const QString& name, bool selectable, bool green) {
    auto* row = new QHBoxLayout;
    row->addWidget(captainLabel(label, KivoRole::bodyText, info, 600), 1);
    auto* shown = new QLabel(value, info);
    shown->setObjectName(name);
    // The accounts can be selected by mouse and keyboard because the captain has to carry them
    // over into another app. The amount above them is display only.
    if (selectable) shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (green) {
      setLook(shown, {.role = KivoRole::tintedText, .tint = kSheetGreen, .shape = KivoShape{.weight = 900, .pixelSize = 16}});
    } else {
      setRole(shown, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    }
    row->addWidget(shown);
    infoColumn->addLayout(row);
  };
  infoLine(sheetText(ar, "Amount due:", "المبلغ المستحق:"), money(sheet->amount, ar), QStringLiteral("captainPaymentAmount"), false, true);
  infoLine(sheetText(ar, "InstaPay:", "حساب إنستاباي:"), sheet->instapay, QStringLiteral("captainPaymentInstapay"), true, false);
  infoLine(sheetText(ar, "Vodafone Cash:", "محفظة فودافون كاش:"), sheet->wallet, QStringLiteral("captainPaymentWallet"), true, false);
  column->addWidget(info);

  auto* reference = new QLineEdit(inner);
  reference->setObjectName(QStringLiteral("captainPaymentReference"));
  reference->setPlaceholderText(sheetText(ar, "Transaction ID (Optional)", "رقم المعاملة / التحويل (اختياري)"));
  // The caption below is a separate label that is not tied to the field, so the field needs an
  // accessible name of its own for screen readers.
  reference->setAccessibleName(reference->placeholderText());
  reference->setMinimumHeight(44);
  sheet->reference = reference;
  column->addWidget(captainLabel(reference->placeholderText(), KivoRole::mutedText, inner, std::nullopt, 12));
  column->addWidget(reference);

  QPushButton* attach = captainButton(QString(), QStringLiteral("image"), KivoRole::outlinedButton, std::nullopt,
                                      QStringLiteral("captainPaymentAttach"), inner);
  attach->setMinimumHeight(44);
  sheet->attach = attach;
  QPointer<CaptainFinanceScreen> self(this);
  // A weak pointer keeps the button handlers from prolonging the life of the state. Once the sheet
  // is closed and nothing else is running, lock() gives null and a late click does nothing.
  std::weak_ptr<PaymentSheet> weak = sheet;
  connect(attach, &QPushButton::clicked, this, [self, weak] {
    if (const std::shared_ptr<PaymentSheet> open = weak.lock(); self && open) runDetached(self->pickReceipt(open));
  });
  column->addWidget(attach);

  QPushButton* submit = captainButton(QString(), QStringLiteral("send"), KivoRole::filledButton, kSheetGreen,
                                      QStringLiteral("captainPaymentSubmit"), inner);
  submit->setMinimumHeight(48);
  // In a dialog the default button is pressed by Enter, so the payment can be sent straight from
  // the reference field.
  submit->setDefault(true);
  sheet->submit = submit;
  connect(submit, &QPushButton::clicked, this, [self, weak] {
    if (const std::shared_ptr<PaymentSheet> open = weak.lock(); self && open) runDetached(self->submitPayment(open));
  });
  column->addWidget(submit);
  column->addStretch(1);
  // The attach and submit buttons were made without text and get it from this first render, so it
  // must come before the sheet is shown.
  renderPayment(sheet);

  KivoBottomSheetOptions options;
  options.heightFraction = 0.9;
  // The submission may outlive the sheet; it holds the state itself.
  auto presenting = KivoBottomSheet::present(this, body, options);
  // This wait keeps the coroutine's share of the state alive for as long as the sheet is open. If
  // the function returned earlier, the weak pointers in the handlers would expire and the buttons
  // would stop responding.
  co_await std::move(presenting);
}

// Updates only the two buttons whose look depends on the state and leaves the rest of the sheet
// alone, so a typed reference survives. It returns at once when the sheet has closed.
void CaptainFinanceScreen::renderPayment(const std::shared_ptr<PaymentSheet>& sheet) {
  if (!sheet->body) return;
  const bool ar = sheet->arabic;
  if (sheet->attach) {
    sheet->attach->setText(sheet->receipt ? sheetText(ar, "Receipt Selected ✅", "تم اختيار صورة الإيصال ✅")
                                          : sheetText(ar, "Attach Receipt Image", "إرفاق صورة إيصال التحويل"));
  }
  setButtonBusy(sheet->submit, sheetText(ar, "Submit Payment", "تأكيد وإرسال السداد"), sheet->sending);
}

QCoro::Task<void> CaptainFinanceScreen::pickReceipt(std::shared_ptr<PaymentSheet> sheet) {
  QPointer<CaptainFinanceSheetBody> body = sheet->body;
  if (!body) co_return;
  const ImagePickOptions options;
  auto picking = pickImageOrNone(body, options);
  std::optional<PickedImage> picked = co_await std::move(picking);
  // No picture means that the captain cancelled. The body is checked again because the sheet may
  // have closed while the picker was open.
  if (!picked || !sheet->body) co_return;
  // A new picture replaces the earlier one; cancelling keeps it.
  sheet->receipt = std::move(picked);
  renderPayment(sheet);
}

// Reads the receipt, sends the payment and reports the outcome. Problems with the file and
// failures of the request end in the same block at the bottom, which frees the button for another
// try.
QCoro::Task<void> CaptainFinanceScreen::submitPayment(std::shared_ptr<PaymentSheet> sheet) {
  if (!sheet->id || sheet->sending) co_return;
  // Set before the first suspension point, so a second click that arrives while the request is
  // running is turned away by the check above.
  sheet->sending = true;
  renderPayment(sheet);
  QPointer<CaptainFinanceScreen> self(this);
  const std::int64_t id = *sheet->id;
  // Read before the request because the field may be gone afterwards. Spaces are trimmed, so a
  // reference of blanks counts as none and is sent as an empty optional.
  const QString reference = sheet->reference ? sheet->reference->text().trimmed() : QString();
  QByteArray bytes;
  std::optional<QString> fileName;
  CaptainReply answer;
  std::optional<QString> refusal;  // the receipt is larger than any picture
  if (sheet->receipt) {
    std::optional<QByteArray> read;
    try {
      // Three outcomes are handled: the bytes, an empty optional when the file cannot be read, or
      // an exception when it is too large. In the last case read also stays empty, so the branch
      // below records a failure and no request is sent.
      read = readPictureFileBytes(sheet->receipt->path);
    } catch (const PictureTooLargeError& refused) {
      refusal = refused.text(arabic());
    }
    if (read) {
      bytes = *read;
      fileName = sheet->receipt->name;
    } else {
      // Sending without the receipt the captain chose would report a payment without its proof.
      answer.failure = std::make_exception_ptr(std::runtime_error("The receipt image could not be read."));
    }
  }
  // A receipt problem skips the request but not the rest of the function, so the button is still
  // released and the captain still gets a message.
  if (!answer.failure) {
    const std::optional<QString> sentReference = reference.isEmpty() ? std::nullopt : std::optional<QString>(reference);
    auto sending = sendCaptainRequest(m_deps.http, [id, bytes, fileName, sentReference](RidesRepository& rides) {
      // Without a receipt the byte array is empty and the file name is an empty optional. The
      // lambda holds copies of everything, so closing the sheet or picking another picture doesn't
      // alter a request already on its way.
      return rides.submitCaptainInvoicePayment(id, bytes, fileName, sentReference);
    });
    CaptainReply sent = co_await std::move(sending);
    answer = std::move(sent);
  }
  // The members used below belong to the screen, so nothing may follow the wait before this check.
  if (!self) co_return;
  if (answer) {
    // The captain may already have closed the sheet. The confirmation and the reload happen in
    // either case, since both belong to the screen.
    if (sheet->body) sheet->body->dismiss();
    showCaptainSuccessSnack(this, QStringLiteral("تم إرسال إشعار السداد للإدارة بنجاح!"), m_deps);
    runDetached(loadFinance());
    co_return;
  }
  // After a failure the sheet stays open with its reference and receipt, and clearing the flag
  // lets the captain submit again without entering them a second time.
  sheet->sending = false;
  renderPayment(sheet);
  // The message is placed over the sheet while that is open and over the page otherwise.
  QWidget* over = sheet->body ? static_cast<QWidget*>(sheet->body.data()) : static_cast<QWidget*>(this);
  // The addition binds tighter than the conditional, so the size refusal is shown as it stands,
  // while any other failure gets the "could not send" prefix.
  showCaptainSnack(over, refusal ? *refusal : QStringLiteral("تعذر إرسال السداد: ") + failureText(answer.failure), m_deps);
}

// ---- Payout request -----------------------------------------------------------------------------

struct CaptainFinanceScreen::PayoutSheet {
  bool arabic = false;
  // Taken once when the sheet opens. The shown balance, the quick amounts and the check on submit
  // all use this one number, so they cannot disagree while the sheet is open.
  double withdrawable = 0;
  double pending = 0;
  // Holds a key from kPayoutMethods and is sent as it is with the request. The initial value must
  // be one of those keys, or no chip would be marked and the destination field would have no
  // label.
  QString method = QStringLiteral("instapay");
  bool submitting = false;
  // Shown in the red box inside the sheet, for rejected input as well as for a failed request. It
  // stays until a submission passes the check or a new message replaces it.
  std::optional<QString> error;
  QPointer<CaptainFinanceSheetBody> body;
  QPointer<QLineEdit> amount;
  QPointer<QLineEdit> destination;
  QPointer<QLabel> destinationLabel;
  QPointer<QLineEdit> notes;
  // One button for each entry of kPayoutMethods, in the same order; renderPayout pairs the two by
  // index.
  QList<QPointer<QPushButton>> methods;
  QPointer<QFrame> errorBox;
  QPointer<QLabel> errorText;
  QPointer<QPushButton> submit;
};

namespace {

// english and arabicText name the chip, label and labelArabic caption the destination field, and
// hint and hintArabic are its placeholder. The key is language independent: it is compared, sent
// with the request and used in the chip's object name.
struct PayoutMethodChoice {
  const char* key;
  const char* english;
  const char* arabicText;
  const char* label;
  const char* labelArabic;
  const char* hint;
  const char* hintArabic;
  const char* icon;
};

// The order here is the order of the chips, and the chips are matched to the entries by position.
// A new method needs only an entry in this table, provided its key is plain Latin-1, unique and
// accepted by the server.
const PayoutMethodChoice kPayoutMethods[] = {
    {"instapay", "InstaPay", "إنستاباي (InstaPay)", "InstaPay IPA or Registered Phone",
     "عنوان الدفع اللحظي (IPA) أو رقم الهاتف بإنستاباي", "e.g. captain@instapay or 01012345678",
     "مثال: captain@instapay أو 01012345678", "bolt"},
    {"vodafone_cash", "Mobile Wallet", "محفظة إلكترونية (فودافون كاش وغيرها)", "Mobile Wallet Number",
     "رقم المحفظة الإلكترونية (فودافون كاش، اتصالات، إلخ)", "010XXXXXXXX", "مثال: 01012345678", "phone_android"},
    {"bank_transfer", "Bank Transfer", "تحويل بنكي", "Bank Name & Account / IBAN", "اسم البنك ورقم الحساب أو الآيبان (IBAN)",
     "Bank name + IBAN", "اسم البنك + رقم الحساب البنكي", "account_balance"},
    {"cash", "Cash", "استلام نقدي", "Recipient Name & ID / Phone", "اسم المستلم ورقم الهوية أو الهاتف للاستلام", "Recipient full name",
     "اسم الشخص المستلم نقداً", "payments"},
};

}  // namespace

// Builds the payout form from a snapshot of the finance figures and waits until it closes. The
// parts that change, namely the chips, the destination's texts, the error and the submit button,
// are left blank here and filled by renderPayout.
QCoro::Task<void> CaptainFinanceScreen::requestPayout() {
  auto sheet = std::make_shared<PayoutSheet>();
  const bool ar = arabic();
  sheet->arabic = ar;
  // The balance and the pending sum stay as they are now while the sheet is open.
  const FinanceFigures figures = financeFigures(m_invoicesData ? &*m_invoicesData : nullptr, m_payoutsData ? &*m_payoutsData : nullptr,
                                                m_dashboardData ? &*m_dashboardData : nullptr);
  sheet->withdrawable = figures.withdrawable;
  sheet->pending = figures.pendingPayouts;

  auto* body = new CaptainFinanceSheetBody(QStringLiteral("captainPayoutSheet"), ar);
  sheet->body = body;
  QVBoxLayout* column = body->column();
  QWidget* inner = body->inner();
  QPointer<CaptainFinanceScreen> self(this);
  std::weak_ptr<PayoutSheet> weak = sheet;

  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(new KivoIconLabel(QStringLiteral("outbox"), 24, kSheetGreen, inner));
  title->addWidget(captainLabel(sheetText(ar, "Request Earnings Payout", "طلب سحب أرباح الكابتن"), KivoRole::strongText, inner, 800, 18), 1);
  QToolButton* close = captainIconButton(QStringLiteral("close"), 22, KivoColor::onSurface(), sheetText(ar, "Close", "إغلاق"),
                                         QStringLiteral("captainPayoutClose"), inner);
  connect(close, &QToolButton::clicked, body, [body] { body->dismiss(); });
  title->addWidget(close);
  column->addLayout(title);

  auto* balance = new QFrame(inner);
  balance->setObjectName(QStringLiteral("captainPayoutBalanceBox"));
  setLook(balance, {.role = KivoRole::tintedBox, .tint = kSheetGreen.at(0.10), .side = kSheetGreen.at(0.35), .shape = KivoShape{.radius = 14}});
  auto* balanceColumn = new QVBoxLayout(balance);
  balanceColumn->setContentsMargins(14, 12, 14, 12);
  balanceColumn->setSpacing(6);
  auto* balanceRow = new QHBoxLayout;
  balanceRow->addWidget(captainLabel(sheetText(ar, "Withdrawable Balance:", "الرصيد المتاح للسحب حالياً:"), KivoRole::bodyText, balance, 700), 1);
  auto* balanceValue = new QLabel(money(sheet->withdrawable, ar), balance);
  balanceValue->setObjectName(QStringLiteral("captainPayoutBalance"));
  setLook(balanceValue, {.role = KivoRole::tintedText, .tint = kSheetGreen, .shape = KivoShape{.weight = 900, .pixelSize = 16}});
  balanceRow->addWidget(balanceValue);
  balanceColumn->addLayout(balanceRow);
  // Shown only when money is already on its way, to explain why the withdrawable balance may be
  // lower than expected.
  if (sheet->pending > 0) {
    auto* pendingRow = new QHBoxLayout;
    pendingRow->addWidget(captainLabel(sheetText(ar, "Pending Transfers:", "طلبات سحب معلقة قيد التحويل:"), KivoRole::bodyText, balance), 1);
    auto* pendingValue = new QLabel(money(sheet->pending, ar), balance);
    pendingValue->setObjectName(QStringLiteral("captainPayoutPending"));
    setLook(pendingValue, {.role = KivoRole::tintedText, .tint = kSheetAmber, .shape = KivoShape{.weight = 800}});
    pendingRow->addWidget(pendingValue);
    balanceColumn->addLayout(pendingRow);
  }
  column->addWidget(balance);

  // With nothing to withdraw the form is still shown, but this notice explains that cash fares
  // never enter this balance. The quick amounts further down are left out in the same case.
  if (sheet->withdrawable <= 0) {
    auto* notice = new QFrame(inner);
    notice->setObjectName(QStringLiteral("captainPayoutNotice"));
    setLook(notice, {.role = KivoRole::tintedBox, .tint = kSheetAmber.at(0.12), .side = kSheetAmber.at(0.4), .shape = KivoShape{.radius = 12}});
    auto* noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(12, 10, 12, 10);
    noticeRow->addWidget(captainLabel(
        sheetText(ar, "Notice: Cash fares are collected directly from passengers. Withdrawable balance is for electronic / platform-settled payments.",
                  "تنبيه: رحلات الكاش يتم تحصيلها نقداً من الركاب مباشرة باليد في جيبك. رصيد السحب في التطبيق مخصص فقط للمستحقات المحصلة "
                  "إلكترونياً (عبر محفظة التطبيق، البطاقات، أو الخصومات التي تعوضها الإدارة)."),
        KivoRole::bodyText, notice));
    column->addWidget(notice);
  }

  column->addWidget(captainLabel(sheetText(ar, "Payout Method:", "طريقة استلام الأرباح:"), KivoRole::strongText, inner, 700));
  auto* methods = new QWidget(inner);
  auto* methodRow = new QHBoxLayout(methods);
  methodRow->setContentsMargins(0, 0, 0, 0);
  methodRow->setSpacing(8);
  for (const PayoutMethodChoice& choice : kPayoutMethods) {
    auto* chip = new QPushButton(sheetText(ar, choice.english, choice.arabicText), methods);
    chip->setAutoDefault(true);
    chip->setObjectName(QStringLiteral("captainPayoutMethod_") + QString::fromLatin1(choice.key));
    chip->setCheckable(true);
    chip->setMinimumHeight(34);
    const QString key = QString::fromLatin1(choice.key);
    // A checkable button flips its own state on a click, so pressing the chosen chip again would
    // uncheck it. Rendering after each click sets every chip from the stored method and so keeps
    // one of them selected.
    connect(chip, &QPushButton::clicked, this, [self, weak, key] {
      const std::shared_ptr<PayoutSheet> open = weak.lock();
      if (!self || !open) return;
      open->method = key;
      self->renderPayout(open);
    });
    sheet->methods << chip;
    methodRow->addWidget(chip);
  }
  methodRow->addStretch(1);
  auto* methodScroll = new QScrollArea(inner);
  methodScroll->setFrameShape(QFrame::NoFrame);
  methodScroll->setWidgetResizable(true);
  methodScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  methodScroll->viewport()->setAutoFillBackground(false);
  methodScroll->setWidget(methods);
  // The strip scrolls sideways only, so its height is fixed to the chips' hint plus 14 pixels; a
  // hint of 34 gives 48. Left free, a scroll area would claim much more height in the column.
  methodScroll->setFixedHeight(methods->sizeHint().height() + 14);
  column->addWidget(methodScroll);

  column->addWidget(captainLabel(sheetText(ar, "Amount to withdraw:", "المبلغ المطلوب سحبه:"), KivoRole::strongText, inner, 700));
  // Created before the quick amounts because their handlers write into it, although it is added to
  // the column after them.
  auto* amount = new QLineEdit(inner);
  amount->setObjectName(QStringLiteral("captainPayoutAmountField"));
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Fixed left to right so that digits and the decimal point read normally in the Arabic layout
  // too.
  amount->setLayoutDirection(Qt::LeftToRight);
  amount->setMinimumHeight(44);
  sheet->amount = amount;
  if (sheet->withdrawable > 0) {
    auto* quick = new QWidget(inner);
    auto* quickRow = new QHBoxLayout(quick);
    quickRow->setContentsMargins(0, 0, 0, 0);
    quickRow->setSpacing(8);
    const auto addQuick = [&](const QString& label, const QString& fill, const QString& name) {
      auto* chip = new QPushButton(label, quick);
      chip->setAutoDefault(true);
      chip->setObjectName(name);
      chip->setMinimumHeight(32);
      setLook(chip, {.role = KivoRole::chip, .side = kSheetGreen.at(0.5), .shape = KivoShape{.weight = 700, .pixelSize = 12}});
      // Replaces whatever was typed with the chip's amount, which can still be edited. The field
      // is the connection's context, so the captured pointer is not used after the field is
      // destroyed.
      connect(chip, &QPushButton::clicked, amount, [amount, fill] { amount->setText(fill); });
      quickRow->addWidget(chip);
    };
    // Only steps that the balance covers are offered. A balance of 250 gives 50, 100 and 200 plus
    // the full amount, while 30 gives just the full amount.
    for (int step : {50, 100, 200, 500}) {
      if (sheet->withdrawable >= step) {
        addQuick(QString::number(step) + QStringLiteral(" ج.م"), QString::number(step), QStringLiteral("captainPayoutQuick_%1").arg(step));
      }
    }
    // The same text serves as the chip's label and as the value it fills in, so the captain gets
    // exactly the figure shown on the chip.
    const QString full = fullBalanceText(sheet->withdrawable);
    addQuick(sheetText(ar, "Full (", "كامل الرصيد (") + full + QLatin1Char(')'), full, QStringLiteral("captainPayoutQuickFull"));
    quickRow->addStretch(1);
    auto* quickScroll = new QScrollArea(inner);
    quickScroll->setFrameShape(QFrame::NoFrame);
    quickScroll->setWidgetResizable(true);
    quickScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    quickScroll->viewport()->setAutoFillBackground(false);
    quickScroll->setWidget(quick);
    quickScroll->setFixedHeight(quick->sizeHint().height() + 14);
    column->addWidget(quickScroll);
  }
  column->addWidget(captainLabel(sheetText(ar, "Amount (EGP)", "المبلغ (ج.م)"), KivoRole::mutedText, inner, std::nullopt, 12));
  column->addWidget(amount);

  // Left empty here because its text depends on the chosen method; the placeholder and accessible
  // name of the field below are set along with it.
  auto* destinationLabel = captainLabel(QString(), KivoRole::mutedText, inner, std::nullopt, 12);
  destinationLabel->setObjectName(QStringLiteral("captainPayoutDestinationLabel"));
  sheet->destinationLabel = destinationLabel;
  column->addWidget(destinationLabel);
  auto* destination = new QLineEdit(inner);
  destination->setObjectName(QStringLiteral("captainPayoutDestinationField"));
  destination->setMinimumHeight(44);
  sheet->destination = destination;
  column->addWidget(destination);

  column->addWidget(captainLabel(sheetText(ar, "Additional Notes (Optional)", "ملاحظات إضافية (اختياري)"), KivoRole::mutedText, inner,
                                 std::nullopt, 12));
  auto* notes = new QLineEdit(inner);
  notes->setObjectName(QStringLiteral("captainPayoutNotesField"));
  notes->setMinimumHeight(44);
  notes->setAccessibleName(sheetText(ar, "Additional Notes (Optional)", "ملاحظات إضافية (اختياري)"));
  sheet->notes = notes;
  column->addWidget(notes);

  // Always part of the column, and hidden by the first render since no error is set yet. Later
  // renders only switch its visibility and text.
  auto* errorBox = new QFrame(inner);
  errorBox->setObjectName(QStringLiteral("captainPayoutErrorBox"));
  setLook(errorBox, {.role = KivoRole::tintedBox, .tint = kSheetRed.at(0.10), .side = kSheetRed.at(0.4), .shape = KivoShape{.radius = 10}});
  auto* errorRow = new QHBoxLayout(errorBox);
  errorRow->setContentsMargins(10, 8, 10, 8);
  errorRow->addWidget(new KivoIconLabel(QStringLiteral("error"), 18, kSheetRed, errorBox), 0, Qt::AlignTop);
  auto* errorText = captainLabel(QString(), KivoRole::tintedText, errorBox);
  errorText->setObjectName(QStringLiteral("captainPayoutError"));
  setTint(errorText, kSheetRed);
  errorRow->addWidget(errorText, 1);
  sheet->errorBox = errorBox;
  sheet->errorText = errorText;
  column->addWidget(errorBox);

  QPushButton* submit = captainButton(QString(), QString(), KivoRole::filledButton, kSheetGreen, QStringLiteral("captainPayoutSubmit"), inner);
  submit->setMinimumHeight(48);
  submit->setDefault(true);
  sheet->submit = submit;
  connect(submit, &QPushButton::clicked, this, [self, weak] {
    if (const std::shared_ptr<PayoutSheet> open = weak.lock(); self && open) runDetached(self->submitPayout(open));
  });
  column->addWidget(submit);
  column->addStretch(1);
  // Has to run before the sheet is presented: it marks the default method, captions the
  // destination field, hides the error box and labels the submit button.
  renderPayout(sheet);

  KivoBottomSheetOptions options;
  options.heightFraction = 0.92;
  auto presenting = KivoBottomSheet::present(this, body, options);
  // As with the payment sheet, waiting here keeps the state alive for the handlers, which hold it
  // only weakly.
  co_await std::move(presenting);
}

// Brings the changing widgets in line with the state and can be called any number of times. Typed
// text is never touched, so an amount or a destination survives a change of method or a failed
// attempt.
void CaptainFinanceScreen::renderPayout(const std::shared_ptr<PayoutSheet>& sheet) {
  if (!sheet->body) return;
  const bool ar = sheet->arabic;
  for (std::size_t index = 0; index < std::size(kPayoutMethods); ++index) {
    // The bounds check and the null check cover a chip list that is shorter than the table and
    // chips that have already been destroyed.
    QPushButton* chip = index < std::size_t(sheet->methods.size()) ? sheet->methods.at(qsizetype(index)).data() : nullptr;
    if (!chip) continue;
    const PayoutMethodChoice& choice = kPayoutMethods[index];
    // The keys are distinct, so at most one chip matches. That chip's entry also supplies the
    // caption, the placeholder and the accessible name of the destination field.
    const bool chosen = sheet->method == QLatin1String(choice.key);
    chip->setChecked(chosen);
    if (chosen) {
      setLook(chip, {.role = KivoRole::chip, .tint = kSheetGreen.at(0.18), .ink = kSheetGreen, .side = kSheetGreen,
                     .shape = KivoShape{.weight = 800, .pixelSize = 12}});
      if (sheet->destinationLabel) sheet->destinationLabel->setText(sheetText(ar, choice.label, choice.labelArabic));
      if (sheet->destination) {
        sheet->destination->setPlaceholderText(sheetText(ar, choice.hint, choice.hintArabic));
        sheet->destination->setAccessibleName(sheetText(ar, choice.label, choice.labelArabic));
      }
    } else {
      setLook(chip, {.role = KivoRole::chip, .side = KivoColor::divider(), .shape = KivoShape{.weight = 600, .pixelSize = 12}});
    }
    setSelected(chip, chosen);
  }
  if (sheet->errorBox) sheet->errorBox->setVisible(sheet->error.has_value());
  if (sheet->errorText) sheet->errorText->setText(sheet->error.value_or(QString()));
  setButtonBusy(sheet->submit, sheetText(ar, "Submit Payout Request", "تأكيد وإرسال طلب السحب"), sheet->submitting);
}

// Checks the input locally, sends the request and then either moves to the payouts tab or shows
// the error inside the sheet. Input problems never reach the server.
QCoro::Task<void> CaptainFinanceScreen::submitPayout(std::shared_ptr<PayoutSheet> sheet) {
  if (sheet->submitting || !sheet->body) co_return;
  const bool ar = sheet->arabic;
  const QString destination = sheet->destination ? sheet->destination->text() : QString();
  // The check returns either a message, which stops the submission, or the parsed amount. It
  // compares against the balance captured when the sheet was opened and not a fresh one.
  const PayoutCheck check = checkPayoutRequest(sheet->amount ? sheet->amount->text() : QString(), sheet->withdrawable, destination, ar);
  if (check.message) {
    sheet->error = check.message;
    renderPayout(sheet);
    co_return;
  }
  // Set before the request is awaited, so another click or Enter meanwhile returns at the top. The
  // old error is cleared in the same render, so it doesn't stand beside the busy ring.
  sheet->submitting = true;
  sheet->error.reset();
  renderPayout(sheet);
  const QString notesText = sheet->notes ? sheet->notes->text().trimmed() : QString();
  // Notes are optional: an empty field or one with only spaces is sent as an empty optional
  // instead of an empty string.
  const std::optional<QString> notes = notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
  const double amount = check.amount;
  const QString method = sheet->method;
  const QString target = destination.trimmed();
  QPointer<CaptainFinanceScreen> self(this);
  // The request works on copies made before the wait, so choosing another method or editing a
  // field while it runs changes only the sheet.
  auto sending = sendCaptainRequest(m_deps.http, [amount, method, target, notes](RidesRepository& rides) {
    return rides.requestCaptainPayout(amount, method, target, notes);
  });
  CaptainReply answer = co_await std::move(sending);
  // The snack, the tab and the reload below all need the screen, so the coroutine ends here if it
  // has been destroyed.
  if (!self) co_return;
  if (answer) {
    if (sheet->body) sheet->body->dismiss();
    showCaptainSuccessSnack(this, QStringLiteral("تم تقديم طلب سحب الأرباح بنجاح وسيتم التحويل من قبل الإدارة قريباً! ✓"), m_deps);
    // The tab is switched and drawn at once from the data already held; the reload that follows
    // then fetches the current figures. Waiting for the reload first would leave the captain on
    // the old tab in the meantime.
    m_activeTab = QStringLiteral("payouts");
    render();
    runDetached(loadFinance());
    co_return;
  }
  // On failure the fields keep their text and the button becomes usable again, so the captain can
  // correct the request and resend it. If the sheet was closed in the meantime, renderPayout
  // returns without touching any widget.
  sheet->submitting = false;
  sheet->error = payoutFailureMessage(answer.failure, ar);
  renderPayout(sheet);
}

}  // namespace kivo
