/*
 * Loads a courier's customer feedbacks, shows them as cards or as a table depending on the width,
 * and lets the courier answer one. State and drawing are kept apart: refresh() changes m_phase and
 * m_payload and then asks for a rebuild, and buildContent() draws whatever those two hold at that
 * moment. reply() does not edit the loaded rows; after a successful send it starts a new
 * refresh(), which brings the stored answer back. Both coroutines may outlast the screen, so they
 * hold a QPointer to it and test it after a wait before touching a member.
 */
#include "features/dashboard/presentation/screens/delivery/account/delivery_feedbacks_screen.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/presentation/screens/delivery/delivery_dialogs.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

using delivery::deliveryLang;

namespace {

// A feedback card: a tap anywhere on it starts the reply.
class DeliveryFeedbackCard : public GlassCard {
public:
  DeliveryFeedbackCard(std::function<void()> onTap, QWidget* parent)
      : GlassCard(GlassCard::Options{QMargins(14, 12, 14, 12), 18, true, std::nullopt, std::nullopt}, parent),
        m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    GlassCard::mouseReleaseEvent(event);
    // The release has to fall inside the card, so dragging off it cancels the tap. The action
    // comes last, after the base class has finished with the event.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }

private:
  std::function<void()> m_onTap;
};

// A customer's own words keep their own direction (and their full stop at their end) inside a
// page of the other direction.
QString feedbackOwnDirection(const QString& text) { return text.isEmpty() ? text : QChar(0x2068) + text + QChar(0x2069); }

}  // namespace

// m_narrow is set before the first rebuild() because buildList() chooses its layout from it. The
// frame comes before the body that is put into it, and the load starts last, once there is
// something to show its progress in.
DeliveryFeedbacksScreen::DeliveryFeedbacksScreen(DeliveryScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_host(this, QStringLiteral("deliveryFeedbacksPageBody")) {
  setObjectName(QStringLiteral("DeliveryFeedbacksScreen"));
  onThemeChange(this, [this] { scheduleRebuild(); });
  m_narrow = isNarrow(this);
  buildFrame();
  rebuild();
  runDetached(refresh());
}

DeliveryFeedbacksScreen::~DeliveryFeedbacksScreen() = default;

// Falls back to the system clock when the dependencies bring none; the snack bars take their time
// from here.
TimeSource& DeliveryFeedbacksScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void DeliveryFeedbacksScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The title belongs to the frame and the other texts are written into the body's widgets as
    // they are built, so a language switch has to renew both. The loaded payload is kept and no
    // request is sent.
    buildFrame();
    scheduleRebuild();
  }
}

void DeliveryFeedbacksScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Across 700 the list turns between cards and the table, without a new load.
  if (isNarrow(this) != m_narrow) {
    m_narrow = isNarrow(this);
    scheduleRebuild();
  }
}

void DeliveryFeedbacksScreen::buildFrame() {
  DashboardPage::Options options;
  options.title = deliveryLang(delivery::deliveryArabic(this), "Feedbacks", "الملاحظات");
  // Returning the task lets the pull gesture wait until the load has ended.
  options.onRefresh = [this]() { return refresh(); };
  options.maxWidth = 1160;
  m_host.frame(std::move(options));
}

// Clears the old rows first, so the page shows its loading state during a pull or a retry as well
// as on the first load. Calls may overlap, and the generation number decides which of them may
// write its result.
QCoro::Task<void> DeliveryFeedbacksScreen::refresh() {
  QPointer<DeliveryFeedbacksScreen> self(this);
  // If load 1 is still waiting when load 2 starts, m_generation becomes 2. Load 1 then finds its
  // own number 1 out of date and ends without touching the view, whichever answer arrives first.
  const int generation = ++m_generation;
  m_phase = Phase::running;
  m_payload.reset();
  scheduleRebuild();
  std::optional<DeliveryFeedbacksPayload> answer;
  try {
    // A missing client is thrown into the same handler as a failed request, so both end in the
    // failed phase with its "Retry" button.
    if (!m_deps.http) throw std::runtime_error("no service client");
    DeliveryRepository repository(*m_deps.http);
    answer = co_await repository.fetchFeedbacks();
  } catch (...) {
    // The reason for the failure is dropped here: an absent answer is all the rest of the method
    // needs, and the page says just "Failed".
    answer.reset();
  }
  // The view follows the newest load.
  if (!self || generation != m_generation) co_return;
  m_payload = std::move(answer);
  m_phase = m_payload ? Phase::loaded : Phase::failed;
  scheduleRebuild();
}

// Asks for the text, sends it, reports the outcome and reloads. The row is taken by value because
// the coroutine waits on the dialog and on the request, and a refresh in the meantime discards the
// payload it came from.
QCoro::Task<void> DeliveryFeedbacksScreen::reply(DeliveryFeedbackRow row) {
  QPointer<DeliveryFeedbacksScreen> self(this);
  const bool arabic = delivery::deliveryArabic(this);
  const std::optional<QString> text =
      co_await delivery::promptText(this, deliveryLang(arabic, "Send", "إرسال"), deliveryLang(arabic, "Type your reply", "اكتب ردك"),
                                    row.reply.value_or(QString()), deliveryLang(arabic, "Reply to feedback", "الرد على التقييم"));
  // No text means that the dialog ended without an answer, so nothing is sent. The screen may also
  // have been closed behind it.
  if (!self || !text) co_return;
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("no service client");
    DeliveryRepository repository(*m_deps.http);
    co_await repository.replyToReview(row.id, *text);
  } catch (...) {
    // The exception is kept and reported after the handler, once the screen is known to be still
    // there.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    // The language is read again instead of using `arabic` from the start, since it may have
    // changed while the dialog or the request was open. After a failure the list stays as it was,
    // without a reload.
    showPlainSnackBar(this, delivery::formatError(failure, delivery::deliveryArabic(this)), std::chrono::seconds(3), time());
    co_return;
  }
  showPlainSnackBar(this, deliveryLang(delivery::deliveryArabic(this), "Reply sent.", "تم إرسال الرد."), std::chrono::seconds(3),
                    time());
  runDetached(refresh());
}

void DeliveryFeedbacksScreen::scheduleRebuild() { m_rebuildQueue.schedule(); }

void DeliveryFeedbacksScreen::rebuild() {
  // The new content is created under the host's body parent and then handed to the host. The
  // signal follows, so its listeners find the new widgets in place.
  m_host.setBody(buildContent(m_host.bodyParent()));
  emit rebuilt();
}

// Builds one of three bodies from the current state: the loading view, the failure row, or the
// figures above the list. Nothing is updated in place, so a change in the state needs a new call.
QWidget* DeliveryFeedbacksScreen::buildContent(QWidget* parent) {
  const bool arabic = delivery::deliveryArabic(this);
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("deliveryFeedbacksContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<DeliveryFeedbacksScreen> self(this);
  if (m_phase == Phase::running) {
    column->addWidget(delivery::deliveryPageLoading(QStringLiteral("deliveryFeedbacksLoading"), content));
  } else if (m_phase == Phase::failed || !m_payload) {
    auto* row = new QHBoxLayout;
    QLabel* failed = delivery::deliveryPageText(deliveryLang(arabic, "Failed", "فشل"), content, KivoRole::errorText, KivoShape{.weight = 700});
    failed->setObjectName(QStringLiteral("deliveryFeedbacksFailed"));
    row->addWidget(failed);
    auto* retry = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()),
                                  deliveryLang(arabic, "Retry", "إعادة المحاولة"), content);
    retry->setObjectName(QStringLiteral("deliveryFeedbacksRetry"));
    connect(retry, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->refresh());
    });
    row->addWidget(retry);
    row->addStretch(1);
    column->addLayout(row);
  } else {
    const DeliveryFeedbacksPayload& payload = *m_payload;
    auto* stats = new DashboardStatsRow(
        {DashboardStatItem{deliveryLang(arabic, "Average rating", "متوسط التقييم"), formatFixedDecimals(payload.averageRating, 1),
                           QStringLiteral("star")},
         DashboardStatItem{deliveryLang(arabic, "Total feedbacks", "إجمالي التقييمات"), QString::number(payload.feedbacks.size()),
                           QStringLiteral("chat_bubble_outline")}},
        content);
    stats->setObjectName(QStringLiteral("deliveryFeedbacksStats"));
    column->addWidget(stats);
    auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), 22, true, std::nullopt, std::nullopt}, content);
    card->setObjectName(QStringLiteral("deliveryFeedbacksRecent"));
    auto* cardColumn = new QVBoxLayout(card->content());
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(12);
    cardColumn->addWidget(delivery::deliveryPageText(deliveryLang(arabic, "Recent feedbacks", "أحدث التقييمات"), card->content(),
                                       KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 16}));
    cardColumn->addWidget(buildList(card->content()));
    column->addWidget(card);
  }
  // The stretch takes the spare height, so a short body stays at the top of the page.
  column->addStretch(1);
  return content;
}

// Needs a loaded payload, which buildContent() has checked. An empty list gives a single line of
// text; otherwise m_narrow picks cards or the table, and both lead to reply() with the chosen row.
QWidget* DeliveryFeedbacksScreen::buildList(QWidget* parent) {
  const bool arabic = delivery::deliveryArabic(this);
  const std::vector<DeliveryFeedbackRow>& rows = m_payload->feedbacks;
  QPointer<DeliveryFeedbacksScreen> self(this);
  if (rows.empty()) {
    QLabel* none = delivery::deliveryPageText(deliveryLang(arabic, "No feedbacks yet.", "لا توجد تقييمات بعد."), parent, KivoRole::mutedText);
    none->setObjectName(QStringLiteral("deliveryFeedbacksNone"));
    return none;
  }
  if (m_narrow) {
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("deliveryFeedbackCards"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const DeliveryFeedbackRow& row : rows) {
      // Captures a copy of the row, not a reference: refresh() empties the payload at once, while
      // the cards stay on screen until the rebuild. The card and its button share this action.
      const auto start = [self, row] {
        if (self) runDetached(self->reply(row));
      };
      auto* card = new DeliveryFeedbackCard(start, list);
      card->setObjectName(QStringLiteral("deliveryFeedbackCard"));
      auto* inner = new QVBoxLayout(card->content());
      inner->setContentsMargins(0, 0, 0, 0);
      inner->setSpacing(6);
      auto* top = new QHBoxLayout;
      top->addWidget(delivery::deliveryPageText(row.customer, card->content(), KivoRole::strongText, KivoShape{.weight = 800}), 1);
      QLabel* stars = delivery::deliveryPageText(latinRun(QStringLiteral("★ ") + QString::number(row.rating)), card->content());
      setRole(stars, KivoRole::pill, KivoColor::fixed(QColor(0xF5, 0x9E, 0x0B)),
              KivoShape{.radius = 9, .padding = QMargins(8, 2, 8, 2), .weight = 800});
      stars->setObjectName(QStringLiteral("deliveryFeedbackRating"));
      top->addWidget(stars, 0, Qt::AlignVCenter);
      inner->addLayout(top);
      inner->addWidget(delivery::deliveryPageText(latinRun(row.date), card->content(), KivoRole::mutedText, KivoShape{.pixelSize = 12}));
      // The dash for a missing comment is not wrapped in direction marks, since it is not the
      // customer's text. Longer comments are cut after four lines.
      auto* comment = new ClampedTextLabel(row.comment.isEmpty() ? QStringLiteral("—") : feedbackOwnDirection(row.comment), 4,
                                           card->content());
      comment->setObjectName(QStringLiteral("deliveryFeedbackComment"));
      comment->setAlignment(readingStart(card->content(), Qt::AlignTop));
      inner->addWidget(comment);
      // Trimmed before the test, so a reply made of spaces counts as none: its section is left out
      // and the button reads "Reply", not "Edit reply".
      const QString answer = row.reply.value_or(QString()).trimmed();
      if (!answer.isEmpty()) {
        inner->addWidget(delivery::deliveryPageText(deliveryLang(arabic, "Reply", "رد"), card->content(), KivoRole::primaryText,
                                      KivoShape{.weight = 800, .pixelSize = 12}));
        auto* replyText = new ClampedTextLabel(feedbackOwnDirection(answer), 3, card->content());
        replyText->setObjectName(QStringLiteral("deliveryFeedbackReply"));
        replyText->setAlignment(readingStart(card->content(), Qt::AlignTop));
        inner->addWidget(replyText);
      }
      auto* button = new QPushButton(answer.isEmpty() ? deliveryLang(arabic, "Reply", "رد") : deliveryLang(arabic, "Edit reply", "تعديل الرد"),
                                     card->content());
      button->setObjectName(QStringLiteral("deliveryFeedbackReplyButton"));
      setRole(button, KivoRole::outlinedButton);
      // The button accepts its own mouse events, so they do not travel on to the card and one
      // click opens one dialog.
      connect(button, &QPushButton::clicked, this, start);
      inner->addWidget(button, 0, Qt::AlignTrailing);
      column->addWidget(card);
    }
    return list;
  }
  auto* table = new QTableWidget(int(rows.size()), 5, parent);
  table->setObjectName(QStringLiteral("deliveryFeedbacksTable"));
  table->setHorizontalHeaderLabels({deliveryLang(arabic, "Customer", "العميل"), deliveryLang(arabic, "Rating", "التقييم"),
                                    deliveryLang(arabic, "Comment", "التعليق"), deliveryLang(arabic, "Date", "التاريخ"),
                                    deliveryLang(arabic, "Reply", "رد")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The table is given its full height below, so its rows need no scrolling of their own and the
  // page scrolls instead.
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without wrapping a long comment stays on one line and does not add height to its row.
  table->setWordWrap(false);
  table->horizontalHeader()->setStretchLastSection(true);
  for (int r = 0; r < int(rows.size()); ++r) {
    const DeliveryFeedbackRow& row = rows[std::size_t(r)];
    const QString replyShown = row.reply && !row.reply->isEmpty() ? *row.reply : QStringLiteral("—");
    // The cells follow the order of the header labels above; moving a column means changing both,
    // and also the index 2 used for the comment's width.
    const QStringList cells{feedbackOwnDirection(row.customer), QString::number(row.rating),
                            row.comment.isEmpty() ? QStringLiteral("—") : feedbackOwnDirection(row.comment), latinRun(row.date),
                            feedbackOwnDirection(replyShown)};
    for (int c = 0; c < cells.size(); ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  table->resizeColumnsToContents();
  // Must come after the columns are fitted to their contents, which would overwrite it. Short
  // comments still get 220 px, and wider ones keep their fitted width.
  table->setColumnWidth(2, std::max(table->columnWidth(2), 220));
  int height = table->horizontalHeader()->height() + 4;
  for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
  // Adds up the header, 4 spare pixels, the rows and room for the horizontal scroll bar. With a
  // header of 30, three rows of 40 and a bar of 14 the table is 30 + 4 + 120 + 14 = 168 high.
  table->setFixedHeight(height + table->horizontalScrollBar()->sizeHint().height());
  // The table's handler gets its own copy of the rows, for the same reason as the cards: a refresh
  // may empty the payload while the table is still shown.
  const std::vector<DeliveryFeedbackRow> kept = rows;
  openTableRowsOnUserAct(table, [self, kept](int r) {
    // Table rows were filled in the order of `kept`, so the row number serves directly as its
    // index, and a number outside the range is ignored.
    if (self && r >= 0 && r < int(kept.size())) runDetached(self->reply(kept[std::size_t(r)]));
  });
  return table;
}

}  // namespace kivo
