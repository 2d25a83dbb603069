/*
 * Builds two sheets from a ride's JSON, one for rating the ride and one for its receipt, both
 * holding the same receipt card. In the rating sheet, taps on stars and compliment chips change
 * m_rating and m_chosen, and refresh() then redraws the controls from that state. submit() awaits
 * the caller's coroutine and ends the sheet only on success, while the lost item, report and skip
 * buttons end it at once. Choices are stored in m_outcome or m_rebook before finished() is
 * emitted, so a listener can read them in its slot.
 */
#include "features/rides/presentation/widgets/ride_rating_sheet.h"

#include "core/utils/detached_task.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/rides/domain/ride_receipt.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/customer_rides_controller.h"
#include "features/rides/presentation/widgets/ride_ui_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a tone added
// later without a colour. Such a tone would fall through to the strong text colour, as plain does.
KivoColor rideReceiptToneColor(RideReceiptLine::Tone tone) {
  using Tone = RideReceiptLine::Tone;
  switch (tone) {
    case Tone::lateFee: return kRidesRed;
    case Tone::surge: return kRidesDeepOrange;
    case Tone::waiting: return kRidesOrange;
    case Tone::promo: return kRidesTeal;
    case Tone::points: return kRidesGreen;
    case Tone::total: return kRidesDarkTeal;
    case Tone::changePoints: return kRidesTeal;
    case Tone::earnedPoints: return kRidesDarkAmber;
    case Tone::plain: break;
  }
  return KivoColor::strongText();
}

}  // namespace

// Rows appear in the order rideReceipt() gives them, and their labels, values and tones come from
// there too; this function only decides how they look. The card gets no parent here, so the caller
// must add it to a layout that takes ownership.
QWidget* buildRideReceiptCard(const Json& ride, bool arabic) {
  const RideReceipt receipt = rideReceipt(ride, arabic);
  auto* card = ridesTintedBox(KivoColor::softSurface(), QStringLiteral("rideReceiptCard"), 1.0, 14);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->addWidget(new KivoIconLabel(QStringLiteral("receipt_long"), 20, KivoColor::primary()));
  header->addWidget(ridesScreenLabel(arabic ? QStringLiteral("تفاصيل فاتورة المشوار") : QStringLiteral("Trip Receipt Details"),
                                     KivoRole::strongText, {.weight = 800}),
                    1);
  // The badge knows two states: whatever is not a wallet payment is shown as cash.
  const KivoColor badgeTint = receipt.wallet ? kRidesBlue : kRidesGreen;
  auto* badge = ridesScreenLabel(receipt.wallet ? (arabic ? QStringLiteral("المحفظة 💳") : QStringLiteral("Wallet"))
                                                : (arabic ? QStringLiteral("نقدي 💵") : QStringLiteral("Cash")),
                                 KivoRole::pill, {.weight = 700, .pixelSize = 11});
  badge->setObjectName(QStringLiteral("rideReceiptBadge"));
  // The badge stays on one line, and the title, which has the row's stretch, gives up the width
  // instead.
  badge->setWordWrap(false);
  setTint(badge, badgeTint);
  header->addWidget(badge);
  column->addLayout(header);
  column->addWidget(ridesDivider());
  for (const RideReceiptLine& line : receipt.lines) {
    // The divider goes by the line's key while the heavier type goes by isTotal, so a total needs
    // both to get its full look.
    if (line.key == QLatin1String("total")) column->addWidget(ridesDivider());
    auto* row = new QHBoxLayout;
    auto* label = line.isTotal ? ridesScreenLabel(line.label, KivoRole::strongText, {.weight = 900, .pixelSize = 14})
                               : ridesScreenLabel(line.label, KivoRole::mutedText, {.weight = 600, .pixelSize = 12});
    row->addWidget(label, 1);
    const KivoColor ink = rideReceiptToneColor(line.tone);
    // Plain values use the strong text role and the others carry their tone's colour. Only a toned
    // total grows to weight 900 at 15 px; a plain value stays at 700 and 13 px even when isTotal
    // is set.
    auto* value = line.tone == RideReceiptLine::Tone::plain
                      ? ridesScreenLabel(moneyRun(line.value, arabic), KivoRole::strongText, {.weight = 700, .pixelSize = 13})
                      : ridesTintedLabel(moneyRun(line.value, arabic), ink, {.weight = line.isTotal ? 900 : 700, .pixelSize = line.isTotal ? 15 : 13});
    // The key makes the name unique per kind of line, for example rideReceipt_total.
    value->setObjectName(QStringLiteral("rideReceipt_") + line.key);
    value->setWordWrap(false);
    row->addWidget(value);
    column->addLayout(row);
  }
  return card;
}

// ---- Rating sheet -------------------------------------------------------------------------------

QStringList RideRatingSheet::quickCompliments(bool arabic) {
  // The texts are more than captions. toggleCompliment() finds a choice by comparing the whole
  // string, so entries within a list must differ, and the position sets the chip's object name,
  // rideCompliment0 for the first. The chosen texts go to ratingComment() in the language shown.
  if (arabic) {
    return {QStringLiteral("قيادة آمنة وهادئة 🚗"), QStringLiteral("سيارة نظيفة ومريحة ✨"), QStringLiteral("التزام بالموعد والدقة ⏱️"),
            QStringLiteral("سائق محترم ومهذب 🤝"), QStringLiteral("خدمة وتوصيل ممتاز 👍")};
  }
  return {QStringLiteral("Safe Driving 🚗"), QStringLiteral("Clean Vehicle ✨"), QStringLiteral("On Time ⏱️"),
          QStringLiteral("Polite Captain 🤝"), QStringLiteral("Great Service 👍")};
}

// Looks in captain_info first and in captain only if that object is absent; a captain_info without
// a name does not lead on to captain. Within the object the order is user.name, user.full_name,
// then the captain's own name. Empty strings are skipped, so an empty user.name with a filled
// user.full_name gives the full name. When nothing is found a generic word stands in, so the
// question never has a gap.
QString RideRatingSheet::captainName(const Json& ride, bool arabic) {
  const Json* captain = ride_record::object(ride, "captain_info");
  if (!captain) captain = ride_record::object(ride, "captain");
  if (captain) {
    if (const Json* user = ride_record::object(*captain, "user")) {
      for (const char* key : {"name", "full_name"}) {
        if (const auto name = ride_record::text(*user, key); name && !name->isEmpty()) return *name;
      }
    }
    if (const auto name = ride_record::text(*captain, "name"); name && !name->isEmpty()) return *name;
  }
  return arabic ? QStringLiteral("كابتن المشوار") : QStringLiteral("Captain");
}

// Builds the sheet from top to bottom and calls refresh() last, because that touches the stars,
// rating label, chips, send button and spinner, which must all exist by then. The stars and the
// rating label have no icon or text until that call.
RideRatingSheet::RideRatingSheet(const Json& ride, bool arabic, Submit send, QWidget* parent)
    : QWidget(parent), m_ride(ride), m_arabic(arabic), m_submit(std::move(send)), m_compliments(quickCompliments(arabic)) {
  setObjectName(QStringLiteral("rideRatingSheet"));
  // Takes English first and Arabic second, the reverse of the arabic ? ... : ... expressions
  // around it. The texts are plain char literals holding Arabic and emoji, hence the UTF-8
  // conversion.
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 6, 20, 16);
  column->setSpacing(12);

  auto* star = ridesTintedBox(kRidesAmber, QString(), 0.16, 28);
  star->setFixedSize(56, 56);
  auto* starLayout = new QVBoxLayout(star);
  starLayout->addWidget(new KivoIconLabel(QStringLiteral("star"), 30, kRidesAmber), 0, Qt::AlignCenter);
  column->addWidget(star, 0, Qt::AlignHCenter);
  auto* title = ridesScreenLabel(pick("Rate Your Ride Experience 🎉", "تقييم تجربة المشوار 🎉"), KivoRole::strongText,
                                 {.weight = 800, .pixelSize = 19});
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  const QString captain = captainName(ride, arabic);
  QString vehicle;
  // Picks the captain object in the same order as captainName(), so the name and the vehicle come
  // from the same object.
  const Json* captainObject = ride_record::object(ride, "captain_info");
  if (!captainObject) captainObject = ride_record::object(ride, "captain");
  if (captainObject) vehicle = ride_record::textOr(*captainObject, "vehicle_name");
  auto* question = ridesScreenLabel(arabic ? QStringLiteral("كيف كانت رحلتك مع ") + captain + QLatin1Char(' ') +
                                                (vehicle.isEmpty() ? QString() : QStringLiteral("(") + vehicle + QLatin1Char(')')) +
                                                QStringLiteral("؟")
                                          : QStringLiteral("How was your trip with ") + captain + QStringLiteral("?"),
                                    KivoRole::mutedText);
  question->setObjectName(QStringLiteral("rideRatingQuestion"));
  question->setAlignment(Qt::AlignCenter);
  column->addWidget(question);
  column->addWidget(buildRideReceiptCard(ride, arabic));

  auto* reminder = ridesTintedBox(kRidesOrange, QString(), 0.12, 12);
  auto* reminderColumn = new QVBoxLayout(reminder);
  reminderColumn->addWidget(ridesTintedLabel(pick("Belongings Reminder 🎒", "تذكير هام قبل مغادرة السيارة 🎒"), kRidesOrange, {.weight = 700}));
  reminderColumn->addWidget(ridesTintedLabel(pick("Please check the seats for your phone, wallet, and personal items.",
                                                  "يرجى تفقد المقعد الخلفي والتأكد من أخذ هاتفك، محفظتك ومقتنياتك."),
                                             kRidesOrange, {.pixelSize = 12}));
  column->addWidget(reminder);

  // The change points are presented as part of the total, not on top of it. With a total of 30 and
  // 20 from change, the first line says +30 and the second says that 20 of them stand for the
  // change. With a total of 0 the whole panel is left out, and without change points only the
  // second line is.
  const RideRewardPoints points = rideRewardPoints(ride);
  if (points.total() >= 1) {
    auto* panel = ridesTintedBox(kRidesTeal, QStringLiteral("rideRatingPoints"), 0.12, 12);
    auto* panelColumn = new QVBoxLayout(panel);
    const QString sum = QString::number(points.total());
    panelColumn->addWidget(ridesTintedLabel(arabic ? QStringLiteral("مبروك! تمت إضافة +") + sum + QStringLiteral(" نقطة لمحفظتك 🎁")
                                                   : QStringLiteral("Congrats! +") + sum + QStringLiteral(" points added to your wallet 🎁"),
                                            kRidesTeal, {.weight = 700}));
    if (points.change > 0) {
      const QString change = QString::number(points.change);
      const QString amount = rideShortestReal(points.changeAmount);
      panelColumn->addWidget(ridesTintedLabel(
          arabic ? QStringLiteral("منها ") + change + QStringLiteral(" نقطة تعادل (") + amount +
                       QStringLiteral(" ج.م) تم تحويل باقي المشوار إليها بنجاح ✨")
                 : QStringLiteral("Including ") + change + QStringLiteral(" points for ") + amount + QStringLiteral(" EGP change ✨"),
          kRidesTeal, {.pixelSize = 12}));
    }
    column->addWidget(panel);
  }

  auto* stars = new QHBoxLayout;
  stars->addStretch();
  // Counting starts at 1 so that k is the rating itself; star k sits at m_stars[k - 1]. The lambda
  // copies k, since the loop variable is gone by the time of a click. The accessible name is
  // needed because the button shows only an icon.
  for (int k = 1; k <= 5; ++k) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("rideRatingStar") + QString::number(k));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(QString::number(k));
    connect(button, &QToolButton::clicked, this, [this, k] { setRating(k); });
    stars->addWidget(button);
    m_stars.append(button);
  }
  stars->addStretch();
  column->addLayout(stars);
  m_ratingLabel = new QLabel;
  m_ratingLabel->setObjectName(QStringLiteral("rideRatingLabel"));
  m_ratingLabel->setAlignment(Qt::AlignCenter);
  column->addWidget(m_ratingLabel);

  auto* chips = new KivoFlowLayout(nullptr, 8);
  chips->setCentered(true);
  for (int i = 0; i < m_compliments.size(); ++i) {
    // A copy for the lambda, which outlives the loop. It is the text without a tick, the form in
    // which m_chosen stores it.
    const QString compliment = m_compliments[i];
    auto* chip = ridesScreenButton(compliment, KivoRole::chip, QStringLiteral("rideCompliment") + QString::number(i),
                                   [this, compliment] { toggleCompliment(compliment); }, kRidesAmber);
    chips->addWidget(chip);
    // m_complimentChips must stay parallel to m_compliments, as refresh() pairs them by index.
    m_complimentChips.append(chip);
  }
  column->addLayout(chips);

  m_comment = new QPlainTextEdit;
  m_comment->setObjectName(QStringLiteral("rideRatingComment"));
  m_comment->setPlaceholderText(pick("Write feedback or appreciation (optional)...", "اكتب تعليقاً أو كلمة شكر للكابتن (اختياري)..."));
  // Tab moves on to the next control instead of typing a tab character into the comment.
  m_comment->setTabChangesFocus(true);
  // Room for two lines plus 22 px: a line spacing of 18 px gives 58 px. The height is measured
  // once, with the font the field has at this point, and longer text scrolls.
  m_comment->setFixedHeight(m_comment->fontMetrics().lineSpacing() * 2 + 22);
  column->addWidget(m_comment);

  // A click handler cannot await, so submit() runs detached and has to guard itself against a
  // repeated call and against the sheet being deleted meanwhile.
  m_send = ridesScreenButton(pick("Submit Rating ⭐️", "إرسال التقييم ⭐️"), KivoRole::filledButton, QStringLiteral("rideRatingSubmit"),
                             [this] { runDetached(submit()); }, kRidesAmber);
  m_send->setMinimumHeight(48);
  // A layout inside the button centres the spinner where the caption stands; refresh() empties the
  // caption whenever it shows the spinner.
  auto* sendLayout = new QHBoxLayout(m_send);
  m_sendSpinner = new KivoSpinner(20, 2.5, QColor(Qt::white));
  m_sendSpinner->hide();
  sendLayout->addWidget(m_sendSpinner, 0, Qt::AlignCenter);
  column->addWidget(m_send);

  auto* help = ridesTintedBox(KivoColor::softSurface(), QString(), 1.0, 12);
  auto* helpColumn = new QVBoxLayout(help);
  auto* helpTitle = ridesScreenLabel(pick("Forgot something or have an issue?", "هل نسيت شيئاً بالسيارة أو واجهتك مشكلة؟"),
                                     KivoRole::strongText);
  helpTitle->setAlignment(Qt::AlignCenter);
  helpColumn->addWidget(helpTitle);
  auto* helpRow = new QHBoxLayout;
  // This button and the two after it end the sheet without calling m_submit, so stars, compliments
  // and comment entered so far are not sent. The outcome alone tells the listener what to do next.
  helpRow->addWidget(ridesScreenButton(pick("Lost Item 🎒", "إبلاغ عن مفقودات 🎒"), KivoRole::outlinedButton,
                                       QStringLiteral("rideRatingLostItem"), [this] { finish(Outcome::lostItem); }, kRidesOrange),
                     1);
  helpRow->addWidget(ridesScreenButton(pick("Report Issue ⚠️", "تسجيل شكوى ⚠️"), KivoRole::outlinedButton,
                                       QStringLiteral("rideRatingReport"), [this] { finish(Outcome::reportIssue); }, kRidesRed),
                     1);
  helpColumn->addLayout(helpRow);
  column->addWidget(help);
  column->addWidget(ridesScreenButton(pick("Skip for now", "تخطي التقييم الآن"), KivoRole::textButton, QStringLiteral("rideRatingSkip"),
                                      [this] { finish(Outcome::skipped); }, KivoColor::mutedText()),
                    0, Qt::AlignHCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ridesSheetFrame(body, QStringLiteral("rideRatingScroll")));
  refresh();
}

// The clamp keeps m_rating within 1 to 5, which refresh() relies on to index its label table: 0
// becomes 1 and 9 becomes 5. Tapping the current star again does not clear the rating.
void RideRatingSheet::setRating(int rating) {
  m_rating = std::clamp(rating, 1, 5);
  refresh();
}

// m_chosen keeps the order of the taps, not the order of the chips, and is passed to
// ratingComment() that way. A compliment switched off and on again moves to the end.
void RideRatingSheet::toggleCompliment(const QString& compliment) {
  if (m_chosen.contains(compliment)) {
    m_chosen.removeAll(compliment);
  } else {
    m_chosen.append(compliment);
  }
  refresh();
}

// Redraws each control from m_rating, m_chosen and m_submitting, so code that changes one of these
// calls it afterwards instead of touching widgets itself. It adds nothing to what is already shown
// and can be repeated freely.
void RideRatingSheet::refresh() {
  for (int k = 1; k <= m_stars.size(); ++k) {
    QToolButton* star = m_stars[k - 1];
    const bool filled = m_rating >= k;
    // A filled star stands a little larger (1.15 times).
    const int size = filled ? 39 : 34;
    star->setIcon(filled ? iconFor(QStringLiteral("star"), size, kRidesAmber, KivoIconStyle::filled)
                         : iconFor(QStringLiteral("star"), size, KivoColor::fixed(QColor(0x9E, 0x9E, 0x9E))));
    star->setIconSize(QSize(size, size));
    // The button keeps one size while its icon switches between 34 and 39 px, so the row does not
    // shift as stars fill.
    star->setFixedSize(46, 46);
    setSelected(star, filled);
  }
  struct Label {
    const char* english;
    const char* arabic;
  };
  static const Label kLabels[] = {{"Poor 😞", "سيء جداً 😞"},
                                  {"Below Average 😐", "دون المستوى 😐"},
                                  {"Good 🙂", "جيد ومقبول 🙂"},
                                  {"Very Good 😊", "جيد جداً 😊"},
                                  {"Excellent 🌟", "ممتاز ورائع جداً 🌟"}};
  // A rating of 3 picks index 2, "Good". Anything outside 1 to 5 would read beyond the table, so
  // m_rating must already hold a valid value when the constructor calls refresh().
  const Label& label = kLabels[m_rating - 1];
  m_ratingLabel->setText(m_arabic ? QString::fromUtf8(label.arabic) : QString::fromUtf8(label.english));
  // Ratings 4 and 5 are green, 1 to 3 dark amber.
  setRole(m_ratingLabel, KivoRole::tintedText, m_rating >= 4 ? kRidesGreen : kRidesDarkAmber, {.weight = 800, .pixelSize = 15});
  for (int i = 0; i < m_complimentChips.size(); ++i) {
    const bool chosen = m_chosen.contains(m_compliments[i]);
    // The caption is rebuilt from m_compliments rather than from the chip's present text,
    // otherwise ticks would pile up with each refresh.
    m_complimentChips[i]->setText((chosen ? QStringLiteral("✓ ") : QString()) + m_compliments[i]);
    setSelected(m_complimentChips[i], chosen);
  }
  m_send->setEnabled(!m_submitting);
  // The caption is restored here after a failed attempt, so its wording has to match the one given
  // to the button in the constructor.
  m_send->setText(m_submitting ? QString() : (m_arabic ? QStringLiteral("إرسال التقييم ⭐️") : QStringLiteral("Submit Rating ⭐️")));
  m_sendSpinner->setVisible(m_submitting);
}

// Sends the rating once and ends the sheet if that worked. It does nothing while a submission is
// running or when no submit function was given.
QCoro::Task<> RideRatingSheet::submit() {
  if (m_submitting || !m_submit) co_return;
  // The sheet may be deleted while the coroutine is suspended. This local pointer lives in the
  // coroutine and turns null in that case, so it has to be checked after the await before any
  // member is used.
  QPointer<RideRatingSheet> self(this);
  // Set before the await, so that another tap in the meantime returns at the guard above.
  m_submitting = true;
  refresh();
  const std::optional<QString> comment = CustomerRidesController::ratingComment(m_chosen, m_comment->toPlainText());
  // An empty result means success; a string is the reason for the failure.
  const std::optional<QString> failure = co_await m_submit(m_rating, comment);
  if (!self) co_return;
  m_submitting = false;
  // On failure the sheet stays open with its stars, chips and comment unchanged, and the button
  // works again for another try. On success there is no refresh, so the spinner stays until the
  // listener removes the sheet.
  if (failure) {
    refresh();
    showKivoSnackBar(this, QStringLiteral("تعذر تسجيل التقييم: ") + *failure);
    co_return;
  }
  finish(Outcome::rated);
}

// The outcome is stored first because directly connected slots run inside the emit and would
// otherwise read the old value.
void RideRatingSheet::finish(Outcome outcome) {
  m_outcome = outcome;
  emit finished();
}

// ---- Receipt sheet ------------------------------------------------------------------------------

RideReceiptSheet::RideReceiptSheet(const Json& ride, bool arabic, QWidget* parent) : QWidget(parent) {
  // The ride is read only while the sheet is being built and this constructor keeps no copy, so
  // later changes to the JSON do not show.
  setObjectName(QStringLiteral("rideReceiptSheet"));
  const QString code = ride_record::textOr(ride, "ride_code");
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 6, 20, 18);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  auto* title = ridesScreenLabel((arabic ? QStringLiteral("إيصال المشوار ") : QStringLiteral("Receipt ")) + latinRun(code),
                                 KivoRole::strongText, {.weight = 800, .pixelSize = 18});
  title->setObjectName(QStringLiteral("rideReceiptTitle"));
  header->addWidget(title, 1);
  // Closing emits finished() without touching m_rebook, which therefore keeps its initial value;
  // that is how a listener tells it from the two trip buttons.
  header->addWidget(ridesScreenIconButton(QStringLiteral("close"), arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"),
                                          QStringLiteral("rideReceiptClose"), [this] { emit finished(); }, KivoColor::mutedText()));
  column->addLayout(header);
  auto* route = ridesScreenLabel(ride_record::textOr(ride, "pickup_address") + QStringLiteral(" ➔ ") +
                                     ride_record::textOr(ride, "dropoff_address"),
                                 KivoRole::mutedText, {.pixelSize = 12});
  route->setObjectName(QStringLiteral("rideReceiptRoute"));
  column->addWidget(route);
  column->addWidget(buildRideReceiptCard(ride, arabic));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ridesScreenButton(arabic ? QStringLiteral("رحلة عودة (مقلوبة)") : QStringLiteral("Return Trip"),
                                       KivoRole::outlinedButton, QStringLiteral("rideReceiptReturn"),
                                       [this] {
                                         // True asks for the trip in the opposite direction, false
                                         // below for the same trip again. It must be set before
                                         // finished() is emitted, as listeners may read it at
                                         // once.
                                         m_rebook = true;
                                         emit finished();
                                       }),
                     1);
  buttons->addWidget(ridesScreenButton(arabic ? QStringLiteral("إعادة نفس المشوار") : QStringLiteral("Rebook Trip"),
                                       KivoRole::filledButton, QStringLiteral("rideReceiptRebook"),
                                       [this] {
                                         m_rebook = false;
                                         emit finished();
                                       }),
                     1);
  column->addLayout(buttons);
  // Takes up spare height, so the contents stay together at the top when the sheet is taller than
  // they need.
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ridesSheetFrame(body, QStringLiteral("rideReceiptScroll")));
}

}  // namespace kivo
