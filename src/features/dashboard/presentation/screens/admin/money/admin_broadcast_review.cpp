/*
 * Shows administrators the broadcast notifications as a paged table under filter tabs, and lets a
 * super administrator approve or reject them, cancel the scheduled ones and send those that are
 * due. Header, tab chips and section stand in one column, each in its own host that a sync method
 * refills. The section is keyed by tab and reload counter: selectTab and raiseReload change the
 * key, and syncSection builds a new table when the key differs from the last one. Clicks start
 * detached coroutines that call AdminRepository and report in a snack. A coroutine that touches
 * the review after a wait holds it in a QPointer and checks that first, since the review may be
 * destroyed meanwhile.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_review.h"

#include "core/errors/state_error.h"
#include "core/network/public_files.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/presentation/screens/admin/approvals/admin_audit_logs_screen.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_composer.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kivo::admin {

namespace {

// Built at first use and then shared, so the approve button of a row and the confirm button of its
// dialog have the same tint.
const KivoColor& reviewGreen() {
  static const KivoColor color = KivoColor::fixed(QColor(0x2E, 0x7D, 0x32));
  return color;
}

// With `name` null the object name stays unset; callers pass one where the label has to be found
// later. The plain format matters because a QLabel left on automatic detection would render a
// title such as "<b>Hi</b>" as markup.
QLabel* reviewLabel(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {}, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);  // the service's texts as written
  if (name) label->setObjectName(QString::fromLatin1(name));
  setRole(label, role, std::nullopt, shape);
  return label;
}

// The one-line counterpart of reviewLabel for table cells: a long title or message is clamped to a
// single line, so that the length of a text doesn't change the height of its row.
ClampedTextLabel* reviewLine(const QString& text, QWidget* parent, KivoRole role, KivoShape shape, const char* name) {
  auto* label = new ClampedTextLabel(text, 1, parent);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(QString::fromLatin1(name));
  setRole(label, role, std::nullopt, shape);
  return label;
}

// Keeps a picture's corners rounded at every size it takes.
class ReviewRoundCorners : public QObject {
public:
  // The picture is both the parent and the watched object, so the filter lives exactly as long as
  // the picture and the caller need not keep the pointer.
  ReviewRoundCorners(QWidget* picture, int radius) : QObject(picture), m_radius(radius) { picture->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A mask doesn't scale with its widget. It is computed again from the new rect on each resize,
    // for instance when a full-width picture grows from its placeholder height to its drawn
    // height.
    if (event->type() == QEvent::Resize) {
      // The constructor installs the filter on a QWidget and nowhere else, which is what makes
      // this cast valid.
      auto* widget = static_cast<QWidget*>(watched);
      QPainterPath shape;
      shape.addRoundedRect(QRectF(widget->rect()), m_radius, m_radius);
      // A QRegion takes a polygon with whole-number points, so the curved path is first flattened
      // and then rounded.
      widget->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
    // The base class answers false, so the picture still handles the resize itself.
    return QObject::eventFilter(watched, event);
  }

private:
  int m_radius;
};

// A picture of the service covering its box with rounded corners, an image icon on the soft
// surface while it is missing or loading. A full-width picture (`width` 0) stands `height` high
// once drawn and `placeholderHeight` high before.
KivoNetworkImage* reviewPicture(const QString& address, const QString& apiBase, int width, int height, int radius,
                                int placeholderHeight, QWidget* parent) {
  auto* placeholder = new QLabel;
  placeholder->setAlignment(Qt::AlignCenter);
  placeholder->setPixmap(iconFor(QStringLiteral("image"), 20, KivoColor::mutedText()).pixmap(20, 20));
  setRole(placeholder, KivoRole::softBox, std::nullopt, KivoShape{.radius = radius});
  KivoNetworkImage::Options options;
  options.fit = KivoImageFit::cover;
  // A width of 0 leaves the option unset instead of asking for a picture zero pixels wide.
  if (width > 0) options.width = width;
  options.height = height;
  // The address comes from a notification and may carry blanks at its ends; it is trimmed before
  // it is resolved against the API base.
  auto* picture = new KivoNetworkImage(resolvePublicImageUrl(address.trimmed(), apiBase), placeholder, options, parent);
  new ReviewRoundCorners(picture, radius);
  // With a given width the box has one size whether or not the picture loads, so
  // `placeholderHeight` plays no part. The 32 by 32 thumbnail of a row therefore passes 0 for it.
  if (width > 0) {
    picture->setFixedSize(width, height);
    return picture;
  }
  // The image may already be there when the widget is made; then it takes the full height at once
  // and doesn't wait for a signal.
  picture->setFixedHeight(picture->isShowingPlaceholder() ? placeholderHeight : height);
  // The picture is also the context object, so the handler goes away with it. In the details
  // dialog the height goes from 70 to 140 when loading succeeds and stays at 70 when it fails.
  QObject::connect(picture, &KivoNetworkImage::loadFinished, picture, [picture, height, placeholderHeight](bool ok) {
    picture->setFixedHeight(ok ? height : placeholderHeight);
  });
  return picture;
}

// A dialog of the review with its own buttons: Cancel rejects, the filled confirm button in
// `tint` (with `icon`) accepts.
struct ReviewAsk {
  KivoDialog* dialog = nullptr;
  QPushButton* confirm = nullptr;
};
// Builds the dialog without showing it. The caller gets it back first, which lets reject add its
// reason field to the body before it presents the dialog and waits for the answer.
ReviewAsk reviewAsk(QWidget* context, const char* name, const QString& title, const QString& message, const QString& cancel,
                    const QString& confirm, const KivoColor& tint, const QString& icon) {
  auto* dialog = new KivoDialog(context, KivoDialogOptions{.maxWidth = 480});
  dialog->setObjectName(QString::fromLatin1(name));
  // The format is set before the text, so that the title is never read as markup.
  dialog->titleLabel()->setTextFormat(Qt::PlainText);
  dialog->setTitle(title);
  auto* words = reviewLabel(message, dialog, KivoRole::bodyText, {}, "adminBroadcastAskMessage");
  words->setWordWrap(true);
  dialog->body()->addWidget(words);
  dialog->addButton(cancel, KivoDialog::Reject, QStringLiteral("adminBroadcastAskCancel"));
  QPushButton* yes = dialog->addButton(confirm, KivoDialog::Accept, QStringLiteral("adminBroadcastAskConfirm"));
  setRole(yes, KivoRole::filledButton, tint);
  // An empty icon name means a button without an icon, as in the reject dialog. The icon is fixed
  // white because it stands on the tinted fill.
  if (!icon.isEmpty()) yes->setIcon(iconFor(icon, 16, KivoColor::fixed(Qt::white)));
  return {dialog, yes};
}

// A line of the details dialog: the bold label 140 wide, then the selectable value.
QWidget* reviewDetailRow(const QString& label, QWidget* value, QWidget* parent) {
  // The fixed label width makes the values of successive rows start at the same edge. Label and
  // value are both aligned to the top, so a value that wraps over several lines keeps its label
  // beside the first one.
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("adminBroadcastDetailRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 4);
  line->setSpacing(8);
  auto* name = reviewLabel(label, row, KivoRole::strongText, KivoShape{.weight = 700});
  name->setFixedWidth(140);
  name->setWordWrap(true);
  line->addWidget(name, 0, Qt::AlignTop);
  line->addWidget(value, 1, Qt::AlignTop);
  return row;
}

// The form for plain values: it makes a wrapping label that can be selected with mouse and
// keyboard and hands it to the widget form above. The label starts as a child of `parent`, and the
// row's layout then moves it into the row.
QWidget* reviewDetailRow(const QString& label, const QString& value, QWidget* parent) {
  auto* shown = reviewLabel(value, parent, KivoRole::bodyText, {}, "adminBroadcastDetailValue");
  shown->setWordWrap(true);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return reviewDetailRow(label, shown, parent);
}

// An empty governorate stands for all of them. Table and details dialog both go through here, so
// they use the same words for it.
QString reviewGovernorate(const QString& governorate) {
  return governorate.isEmpty() ? QStringLiteral("جميع المحافظات") : governorate;
}

}  // namespace

// Turns a status of the service into the label, colors and icon of its badge. The comparison is
// exact, so "Sent" doesn't match "sent".
BroadcastStatusLook broadcastStatusLook(const QString& status) {
  struct Known {
    const char* status;
    const char* label;
    QRgb ink;
    QRgb fill;
    const char* icon;
  };
  // The colors are ARGB with full opacity. The labels are Arabic and have to be read as UTF-8,
  // while statuses and icon names are plain ASCII and go through Latin-1.
  static constexpr Known kKnown[] = {
      {"pending_approval", "بانتظار الموافقة", 0xFFB45309, 0xFFFEF3C7, "hourglass_top"},
      {"pending", "مجدول", 0xFF1D4ED8, 0xFFDBEAFE, "event"},
      {"processing", "جارِ الإرسال", 0xFF7E22CE, 0xFFF3E8FF, "sync"},
      {"sent", "تم الإرسال", 0xFF15803D, 0xFFDCFCE7, "check_circle"},
      {"rejected", "مرفوض", 0xFFB91C1C, 0xFFFEE2E2, "cancel"},
      {"canceled", "ملغي", 0xFF475569, 0xFFF1F5F9, "block"},
  };
  for (const Known& known : kKnown) {
    if (status == QLatin1String(known.status)) {
      return {QString::fromUtf8(known.label), QColor::fromRgba(known.ink), QColor::fromRgba(known.fill),
              QString::fromLatin1(known.icon)};
    }
  }
  // An unknown status is shown under its own raw name in the red of a rejected one, with the error
  // icon, so a new value of the service stays visible in the table.
  return {status, QColor::fromRgba(0xFFB91C1C), QColor::fromRgba(0xFFFEE2E2), QStringLiteral("error")};
}

// The order here is the order of the chips. In each entry the second text goes into section keys
// and object names, and the last is the status filter of the list request. Null there means no
// filter, and for the audit log that the tab doesn't list broadcasts at all. The scheduled tab
// filters by "pending", the status whose badge reads as scheduled; "processing" and "canceled"
// have no tab of their own.
const std::array<BroadcastTabSpec, 6>& broadcastTabs() {
  static const std::array<BroadcastTabSpec, 6> tabs{{
      {BroadcastTab::all, "all", "جميع الإشعارات", "all_inclusive", nullptr},
      {BroadcastTab::pendingApproval, "pendingApproval", "بانتظار الموافقة", "hourglass_top", "pending_approval"},
      {BroadcastTab::scheduled, "scheduled", "المجدولة", "schedule", "pending"},
      {BroadcastTab::sent, "sent", "تم الإرسال", "check_circle", "sent"},
      {BroadcastTab::rejected, "rejected", "المرفوضة", "cancel", "rejected"},
      {BroadcastTab::auditLogs, "auditLogs", "سجل النشاط", "history", nullptr},
  }};
  return tabs;
}

const BroadcastTabSpec& broadcastTabSpec(BroadcastTab tab) {
  for (const BroadcastTabSpec& spec : broadcastTabs()) {
    if (spec.tab == tab) return spec;
  }
  // A tab missing from the table falls back to the first entry, the unfiltered list, so callers
  // can use the result without a check.
  return broadcastTabs().front();
}

// Reads how many broadcasts a run has sent from `stats.sent` of the reply. A reply that isn't an
// object, or has no stats or no numeric count, gives 0, which processDue reports as nothing being
// due.
std::int64_t dueBroadcastsSent(const Json& reply) {
  if (!reply.is_object()) return 0;
  const auto stats = reply.find("stats");
  if (stats == reply.end()) return 0;
  // Stats that are present but not an object, null included, make the reply unusable. The throw
  // happens inside the try block of processDue and is shown there as a failure, not as a count of
  // 0.
  if (!stats->is_object()) throw StateError(technicalFailureText());
  const auto sent = stats->find("sent");
  if (sent == stats->end() || !sent->is_number()) return 0;
  if (sent->is_number_integer()) return sent->get<std::int64_t>();
  // A count may arrive as a floating-point number: 4.9 gives 4, and a value that isn't finite
  // gives 0.
  const double value = std::trunc(sent->get<double>());
  return std::isfinite(value) ? static_cast<std::int64_t>(value) : 0;
}

// Quotes the title and names the governorate, so the administrator sees what goes out and to whom
// before confirming. An empty governorate is worded as "all" here, a shorter text than the one
// reviewGovernorate gives to table and details.
QString broadcastApprovalQuestion(const AdminBroadcastItem& item) {
  return QStringLiteral("هل أنت متأكد من الموافقة على إرسال إشعار \"") + item.title + QStringLiteral("\" لمحافظة ") +
         (item.governorate.isEmpty() ? QStringLiteral("الكل") : item.governorate) + QStringLiteral("؟\n") +
         QStringLiteral("سيتم إرسال الإشعار للمستهدفين فوراً.");
}

// ---- The review --------------------------------------------------------------------------------

AdminBroadcastReview::AdminBroadcastReview(AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(withDefaults(std::move(deps))) {
  // The column has to exist before build runs, since build adds the three hosts to it.
  setObjectName(QStringLiteral("adminBroadcastReview"));
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(12);
  build();
}

// Picks by the locale of this widget at the time of the call. A text already placed in a widget
// doesn't follow a later change, which is why changeEvent rebuilds the section.
QString AdminBroadcastReview::text(const char* english, const char* arabic) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void AdminBroadcastReview::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The review's own texts are Arabic; the table's headings, pager and tooltips follow the locale.
  if (event->type() == QEvent::LocaleChange && prefersArabic(this) != m_builtArabic) {
    // The section key holds no language. Without emptying the stored key, syncSection would find
    // it unchanged and keep the old table. Only a switch between Arabic and another language gets
    // here; one between two other languages changes no text chosen by text().
    m_sectionBuiltFor.clear();
    syncSection();
  }
}

// The hosts are made once and keep their places in the column. The sync methods clear and refill
// only the layout inside their own host, so rebuilding one part can't change the order of the
// others.
void AdminBroadcastReview::build() {
  m_headerHost = new QWidget(this);
  m_headerHost->setObjectName(QStringLiteral("adminBroadcastReviewHeader"));
  m_headerLayout = new QVBoxLayout(m_headerHost);
  m_headerLayout->setContentsMargins(0, 0, 0, 0);
  m_column->addWidget(m_headerHost);
  m_chipsHost = new QWidget(this);
  m_chipsLayout = new QVBoxLayout(m_chipsHost);
  m_chipsLayout->setContentsMargins(0, 0, 0, 0);
  m_column->addWidget(m_chipsHost);
  m_sectionHost = new QWidget(this);
  m_sectionLayout = new QVBoxLayout(m_sectionHost);
  m_sectionLayout->setContentsMargins(0, 0, 0, 0);
  m_column->addWidget(m_sectionHost);
  syncHeader();
  syncChips();
  syncSection();
}

// Takes over the role and the governorate name. A new name alone touches only the header; a new
// role also changes the set of tabs and the buttons in the rows, so chips and section are rebuilt
// too.
void AdminBroadcastReview::setContext(bool superAdmin, const QString& governorateName) {
  if (superAdmin == m_superAdmin && governorateName == m_governorateName) return;
  // Has to be worked out before the new role is stored, or the comparison would find no
  // difference.
  const bool roleChanged = superAdmin != m_superAdmin;
  m_superAdmin = superAdmin;
  m_governorateName = governorateName;
  // Someone who loses the super administrator role can't stay on the audit log. The tab is
  // corrected before chips and section are built, so both already start from the unfiltered list.
  if (!m_superAdmin && m_tab == BroadcastTab::auditLogs) m_tab = BroadcastTab::all;
  syncHeader();
  if (roleChanged) {
    syncChips();
    // Approve and reject come and go with the role.
    m_sectionBuiltFor.clear();
    syncSection();
  }
}

// The audit log is refused without the super administrator role even though it has no chip then,
// because the method can also be called from elsewhere.
void AdminBroadcastReview::selectTab(BroadcastTab tab) {
  if (tab == m_tab) return;
  if (tab == BroadcastTab::auditLogs && !m_superAdmin) return;
  m_tab = tab;
  // The chips are kept and only re-marked. Each carries its tab as the number that syncChips
  // stored in this property.
  for (AdminCountChip* chip : m_chips) chip->setCurrent(chip->property("broadcastTab").toInt() == int(m_tab));
  syncSection();
}

// The table is reloaded by making its key differ: a higher counter makes syncSection replace the
// section. The signal comes last, so its receivers find the new section already in place.
void AdminBroadcastReview::raiseReload() {
  ++m_reloadCounter;
  syncSection();
  emit reloadCounterChanged(m_reloadCounter);
}

// Joins the tab and the reload counter: the sent tab after three reloads gives "sent_3". Either
// part changing is enough for a new section.
QString AdminBroadcastReview::sectionKey() const {
  return QString::fromLatin1(broadcastTabSpec(m_tab).value) + QLatin1Char('_') + QString::number(m_reloadCounter);
}

void AdminBroadcastReview::syncHeader() {
  const QString heading = m_superAdmin ? QStringLiteral("طلبات وسجل الإشعارات") : QStringLiteral("طلبات إشعارات ") + m_governorateName;
  // The key consists of what the header shows. A super administrator's heading doesn't contain the
  // governorate, so a new name leaves that header and its buttons untouched; for others the name
  // is part of the heading and causes a rebuild.
  const QString builtFor = heading + (m_superAdmin ? QStringLiteral("|bulk") : QString());
  if (builtFor == m_headerBuiltFor) return;
  m_headerBuiltFor = builtFor;
  clearDashboardColumn(m_headerLayout);
  QList<QWidget*> controls;
  // The old buttons went with the cleared layout. The pointers are emptied so that syncBulkButtons
  // skips them when the new header has none, for example when a running request ends after the
  // role was lost.
  m_processButton = nullptr;
  m_cancelButton = nullptr;
  if (m_superAdmin) {
    QPointer<AdminBroadcastReview> self(this);
    m_processButton = new QPushButton;
    m_processButton->setObjectName(QStringLiteral("adminBroadcastProcessDue"));
    m_processButton->setAutoDefault(false);
    setRole(m_processButton, KivoRole::outlinedButton);
    connect(m_processButton, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->processDue());
    });
    m_cancelButton = new QPushButton;
    m_cancelButton->setObjectName(QStringLiteral("adminBroadcastCancelPending"));
    m_cancelButton->setAutoDefault(false);
    setLook(m_cancelButton, KivoLook{.role = KivoRole::outlinedButton, .ink = KivoColor::error(), .side = KivoColor::error().at(0.5)});
    connect(m_cancelButton, &QPushButton::clicked, this, [self] {
      if (self) runDetached(self->cancelPending());
    });
    controls << m_processButton << m_cancelButton;
  }
  auto* title = new AdminSectionTitleRow(heading, std::nullopt, controls, m_headerHost);
  title->setObjectName(QStringLiteral("adminBroadcastReviewTitle"));
  m_headerLayout->addWidget(title);
  // New buttons start idle. This gives them the state of a request that may still be running from
  // before the rebuild.
  syncBulkButtons();
}

// Brings text and busy look of both buttons in line with m_processingDue and m_cancelling. It has
// to be called after each change of these flags; a button that doesn't exist for the present role
// is passed over.
void AdminBroadcastReview::syncBulkButtons() {
  if (m_processButton) {
    m_processButton->setText(m_processingDue ? QStringLiteral("جارِ المعالجة...") : QStringLiteral("معالجة المجدول الآن"));
    setAdminButtonBusy(m_processButton, m_processingDue, iconFor(QStringLiteral("bolt"), 18, KivoColor::primaryText()));
  }
  if (m_cancelButton) {
    m_cancelButton->setText(m_cancelling ? QStringLiteral("جارِ الإلغاء...") : QStringLiteral("إلغاء المجدول"));
    setAdminButtonBusy(m_cancelButton, m_cancelling, iconFor(QStringLiteral("event_busy"), 18, KivoColor::error()),
                       KivoColor::error());
  }
}

void AdminBroadcastReview::syncChips() {
  clearDashboardColumn(m_chipsLayout);
  // selectTab walks this list, so it must not keep pointers to the chips just cleared.
  m_chips.clear();
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  QPointer<AdminBroadcastReview> self(this);
  for (const BroadcastTabSpec& spec : broadcastTabs()) {
    if (spec.tab == BroadcastTab::auditLogs && !m_superAdmin) continue;
    auto* chip = new AdminCountChip(QString::fromLatin1(spec.icon), QString::fromUtf8(spec.label), KivoColor::primary(), QString(), row);
    chip->setObjectName(QStringLiteral("adminBroadcastTab_") + QString::fromLatin1(spec.value));
    chip->setProperty("broadcastTab", int(spec.tab));
    // The chips keep their natural size. When they don't fit, the row is scrolled sideways instead
    // of squeezing their labels.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chip->setCurrent(spec.tab == m_tab);
    const BroadcastTab tab = spec.tab;
    connect(chip, &QPushButton::clicked, this, [self, tab] {
      if (self) self->selectTab(tab);
    });
    line->addWidget(chip);
    m_chips << chip;
  }
  line->addStretch(1);
  auto* scroll = new AdminSidewaysScroll(row, m_chipsHost);
  scroll->setObjectName(QStringLiteral("adminBroadcastTabs"));
  m_chipsLayout->addWidget(scroll);
}

// Replaces the table when the key has changed and otherwise leaves it alone, so calling it again
// is harmless. To force a rebuild under the same key, empty m_sectionBuiltFor first, as setContext
// and changeEvent do.
void AdminBroadcastReview::syncSection() {
  // A change event can arrive before build has made the host; there is nothing to fill then.
  if (!m_sectionHost) return;
  const QString key = sectionKey();
  if (m_section && key == m_sectionBuiltFor) return;
  clearDashboardColumn(m_sectionLayout);
  m_sectionBuiltFor = key;
  // Remembers the language the texts below are chosen in; changeEvent compares against it.
  m_builtArabic = prefersArabic(this);
  QPointer<AdminBroadcastReview> self(this);
  KivoHttpClient* http = m_deps.http;
  if (m_tab == BroadcastTab::auditLogs) {
    PagedTableOptions<AdminAuditLogRow> options;
    options.key = key;
    options.title = QStringLiteral("سجل نشاط الإشعارات");
    options.subtitle = QStringLiteral("سجل تفصيلي بكافة عمليات الإرسال والجدولة عبر النظام");
    options.columns = {text("Date", "التاريخ"), text("Audience", "الفئة"), text("Summary", "الملخص"), text("Actions", "إجراءات")};
    // The loader captures the client and not the review, so a load under way needs nothing from
    // this widget. It is a coroutine, so the throw for a missing client ends up in the returned
    // task and reaches whoever awaits it, like a failed request.
    options.loadPage = [http](int page) -> QCoro::Task<PagedResponse<std::vector<AdminAuditLogRow>>> {
      if (!http) throw StateError(QStringLiteral("No connection to the service"));
      // The repository is a local of the coroutine and so stays alive until the awaited request
      // has ended.
      AdminRepository repository(*http);
      auto loading = repository.fetchAuditLogs(QStringLiteral("notification_broadcast"), page);
      co_return co_await std::move(loading);
    };
    // The table calls this later, for rows that have been loaded, and it isn't bound to the review
    // the way a signal connection is. The guarded pointer makes it return no cells once the review
    // is gone.
    options.rowBuilder = [self](const AdminAuditLogRow& row, SectionRefresh) {
      return self ? self->logCells(row) : QList<QWidget*>();
    };
    m_section = new PagedTableSection<AdminAuditLogRow>(std::move(options), *m_deps.time, m_sectionHost);
  } else {
    const char* filter = broadcastTabSpec(m_tab).status;
    // A null filter becomes an empty optional, so the unfiltered tab asks for no particular
    // status; the scheduled tab, for instance, asks for "pending".
    const std::optional<QString> status = filter ? std::optional<QString>(QString::fromLatin1(filter)) : std::nullopt;
    PagedTableOptions<AdminBroadcastItem> options;
    options.key = key;
    options.title = m_tab == BroadcastTab::pendingApproval ? QStringLiteral("طلبات الإشعارات المعلقة للموافقة")
                                                           : QStringLiteral("سجل الإشعارات");
    // The order must match the cells of requestCells one for one, just as the headings of the
    // audit log must match logCells.
    options.columns = {QStringLiteral("التاريخ"), QStringLiteral("المحافظة / الطالب"), QStringLiteral("العنوان والمحتوى"),
                       QStringLiteral("الجمهور"), QStringLiteral("الحالة"), QStringLiteral("الإجراءات")};
    // The form that passes failures on: a failed list is shown as one, not as "No results.".
    options.loadPage = [http, status](int page) -> QCoro::Task<PagedResponse<std::vector<AdminBroadcastItem>>> {
      if (!http) throw StateError(QStringLiteral("No connection to the service"));
      AdminRepository repository(*http);
      auto loading = repository.fetchBroadcastNotificationsOrFail(page, status);
      co_return co_await std::move(loading);
    };
    options.rowBuilder = [self](const AdminBroadcastItem& item, SectionRefresh) {
      return self ? self->requestCells(item) : QList<QWidget*>();
    };
    m_section = new PagedTableSection<AdminBroadcastItem>(std::move(options), *m_deps.time, m_sectionHost);
  }
  m_section->setObjectName(QStringLiteral("adminBroadcastSection"));
  m_sectionLayout->addWidget(m_section);
  // A child made under a parent that is already visible starts out hidden, which is the case
  // whenever a section replaces another.
  m_section->show();
}

QWidget* AdminBroadcastReview::statusBadge(const QString& status) const {
  const BroadcastStatusLook look = broadcastStatusLook(status);
  auto* badge = new AdminBadge(look.label, {.background = KivoColor::fixed(look.fill), .foreground = KivoColor::fixed(look.ink),
                                            .outlined = true, .icon = look.icon});
  badge->setObjectName(QStringLiteral("adminBroadcastStatus"));
  // The badge can't become narrower than its full label and icon when the table distributes its
  // width.
  badge->setMinimumWidth(badge->sizeHint().width());
  return badge;
}

// Builds one row: date, governorate over requester, picture with title and message, audience,
// status, actions. The number and order of the cells have to follow the columns set in
// syncSection.
QList<QWidget*> AdminBroadcastReview::requestCells(const AdminBroadcastItem& item) {
  QList<QWidget*> cells;
  cells << new AdminTextCell(item.createdAt, 130, {.ltr = true});

  auto* who = new QWidget;
  who->setObjectName(QStringLiteral("adminBroadcastWho"));
  who->setFixedWidth(170);
  auto* whoColumn = new QVBoxLayout(who);
  whoColumn->setContentsMargins(0, 0, 0, 0);
  whoColumn->setSpacing(2);
  whoColumn->addWidget(reviewLine(reviewGovernorate(item.governorate), who, KivoRole::strongText, KivoShape{.weight = 700},
                                  "adminBroadcastGovernorate"));
  whoColumn->addWidget(reviewLine(item.creatorName, who, KivoRole::mutedText, KivoShape{.pixelSize = 12}, "adminBroadcastCreator"));
  cells << who;

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("adminBroadcastContent"));
  content->setFixedWidth(250);
  auto* contentRow = new QHBoxLayout(content);
  contentRow->setContentsMargins(0, 0, 0, 0);
  contentRow->setSpacing(8);
  // A missing or blank address adds no thumbnail, and the texts then take the whole width of the
  // cell.
  if (item.imageUrl && !item.imageUrl->trimmed().isEmpty()) {
    KivoNetworkImage* thumb = reviewPicture(*item.imageUrl, m_deps.apiBase, 32, 32, 6, 0, content);
    thumb->setObjectName(QStringLiteral("adminBroadcastThumb"));
    contentRow->addWidget(thumb, 0, Qt::AlignVCenter);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(reviewLine(item.title, content, KivoRole::strongText, KivoShape{.weight = 700}, "adminBroadcastTitleCell"));
  texts->addWidget(reviewLine(item.message, content, KivoRole::mutedText, KivoShape{.pixelSize = 12}, "adminBroadcastMessageCell"));
  contentRow->addLayout(texts, 1);
  cells << content;

  auto* audience = reviewLabel(broadcastAudienceLabel(item.audience), nullptr, KivoRole::bodyText, {}, "adminBroadcastAudience");
  cells << audience;
  cells << statusBadge(item.status);

  QList<QWidget*> actions;
  QPointer<AdminBroadcastReview> self(this);
  // The decision buttons exist only for a super administrator and a broadcast that still waits for
  // approval. The role is read while the row is built, hence the rebuild in setContext when it
  // changes.
  if (m_superAdmin && item.status == QLatin1String("pending_approval")) {
    auto* approveButton = new QPushButton(iconFor(QStringLiteral("check"), 16, KivoColor::fixed(Qt::white)), QStringLiteral("موافقة"));
    approveButton->setObjectName(QStringLiteral("adminBroadcastApprove"));
    setRole(approveButton, KivoRole::filledButton, reviewGreen(), KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
    auto* rejectButton = new QPushButton(iconFor(QStringLiteral("close"), 16, KivoColor::error()), QStringLiteral("رفض"));
    rejectButton->setObjectName(QStringLiteral("adminBroadcastReject"));
    setLook(rejectButton, KivoLook{.role = KivoRole::outlinedButton, .ink = KivoColor::error(), .side = KivoColor::error().at(0.5),
                                   .shape = KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12}});
    for (QPushButton* button : {approveButton, rejectButton}) {
      button->setAutoDefault(false);
      // setRowBusy finds the buttons of a broadcast through this property.
      button->setProperty("broadcastId", qint64(item.id));
      // A row may be built again while its request is still running, for instance after a change
      // of tab. Its new buttons then start disabled, because the busy state is kept by id and not
      // in the widgets.
      button->setEnabled(!m_busyRows.contains(item.id));
      actions << button;
    }
    // The item is captured by value, since the reference passed to the row builder can't be relied
    // on at the time of a later click.
    connect(approveButton, &QPushButton::clicked, this, [self, item] {
      if (self) runDetached(self->approve(item));
    });
    connect(rejectButton, &QPushButton::clicked, this, [self, item] {
      if (self) runDetached(self->reject(item));
    });
  }
  auto* view = new QToolButton;
  view->setObjectName(QStringLiteral("adminBroadcastView"));
  view->setIcon(iconFor(QStringLiteral("info"), 18, KivoColor::primaryText()));
  view->setToolTip(text("View", "عرض"));
  view->setAccessibleName(text("View", "عرض"));
  view->setCursor(Qt::PointingHandCursor);
  connect(view, &QToolButton::clicked, this, [self, item] {
    if (self) runDetached(self->showDetails(item));
  });
  actions << view;
  // The bar holds either the view button alone, at a width of 40, or approve, reject and view, at
  // 200.
  cells << new AdminActionBar(actions, actions.size() > 1 ? 200 : 40);
  return cells;
}

// The row of an audit log entry, in the order of the columns set in syncSection: date, audience,
// summary clamped to two lines, view button.
QList<QWidget*> AdminBroadcastReview::logCells(const AdminAuditLogRow& row) {
  QList<QWidget*> cells;
  cells << new AdminTextCell(row.createdAt, 130, {.ltr = true});
  // An entry with a blank label is named by its entity type, so the cell still says what the entry
  // is about.
  const QString label = row.entityLabel.trimmed().isEmpty() ? row.entityType : row.entityLabel;
  cells << new AdminTextCell(label, 180);
  auto* summary = new ClampedTextLabel(row.summary, 2);
  summary->setTextFormat(Qt::PlainText);
  summary->setObjectName(QStringLiteral("adminBroadcastLogSummary"));
  summary->setFixedWidth(360);
  cells << summary;
  auto* view = new QPushButton(iconFor(QStringLiteral("subject"), 16, KivoColor::primaryText()), text("View", "عرض"));
  view->setObjectName(QStringLiteral("adminBroadcastLogView"));
  view->setAutoDefault(false);
  setRole(view, KivoRole::outlinedButton, std::nullopt, KivoShape{.padding = QMargins(10, 4, 10, 4), .pixelSize = 12});
  QPointer<AdminBroadcastReview> self(this);
  connect(view, &QPushButton::clicked, this, [self, row] {
    if (self) runDetached(self->showLogDetails(row));
  });
  cells << view;
  return cells;
}

// Marks a broadcast as being decided on. The set is the lasting record, which approve, reject and
// requestCells consult; the loop then updates the buttons on screen. These are searched by name
// and id at each call, so buttons created since the last call are reached too.
void AdminBroadcastReview::setRowBusy(std::int64_t id, bool busy) {
  if (busy) {
    m_busyRows.insert(id);
  } else {
    m_busyRows.remove(id);
  }
  for (const char* name : {"adminBroadcastApprove", "adminBroadcastReject"}) {
    for (QPushButton* button : findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->property("broadcastId").toLongLong() == id) button->setEnabled(!busy);
    }
  }
}

// ---- Decisions ---------------------------------------------------------------------------------

QCoro::Task<void> AdminBroadcastReview::approve(AdminBroadcastItem item) {
  // Asks, sends and reports. The row is busy from before the question until the request has ended,
  // so a second click on either of its buttons can't open another dialog for the same broadcast.
  // Each way out that still has a review lifts the busy state. The item is a parameter by value,
  // which keeps it in the coroutine's frame across the waits.
  if (m_busyRows.contains(item.id)) co_return;
  QPointer<AdminBroadcastReview> self(this);
  setRowBusy(item.id, true);
  const ReviewAsk ask = reviewAsk(this, "adminBroadcastApproveDialog", QStringLiteral("تأكيد الموافقة على الإشعار"),
                                  broadcastApprovalQuestion(item), QStringLiteral("إلغاء"), QStringLiteral("موافقة وإرسال"),
                                  reviewGreen(), QStringLiteral("check"));
  auto asking = KivoDialog::present(ask.dialog);
  const int answer = co_await std::move(asking);
  if (!self) co_return;
  // An answer given after the review went out of sight counts as a cancellation: nothing is sent
  // and the row is released.
  if (answer != QDialog::Accepted || !self->isVisible()) {
    self->setRowBusy(item.id, false);
    co_return;
  }
  // A copy in the coroutine's frame: the request and the snack after it use this and not the
  // member.
  const AdminScreenDeps deps = m_deps;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto sending = repository.approveBroadcastNotification(item.id);
    co_await std::move(sending);
  } catch (...) {
    // The exception is only stored here. Its text is formatted with the help of the review, which
    // must first be checked, as it may have been destroyed during the request.
    failure = std::current_exception();
  }
  if (!self) co_return;
  self->setRowBusy(item.id, false);
  if (failure) {
    showAdminSnack(self, QStringLiteral("فشل في الموافقة على الإشعار: ") + formatError(self, failure), deps, kSnack);
    co_return;
  }
  showAdminSnack(self, QStringLiteral("تمت الموافقة على الإشعار وإرساله بنجاح"), deps, kSnack);
  // Only a success reloads. After a failure the same table stays, with the buttons enabled for
  // another try.
  self->raiseReload();
}

QCoro::Task<void> AdminBroadcastReview::reject(AdminBroadcastItem item) {
  // Follows the same steps as approve and shares its busy set, so a broadcast can't be approved
  // and rejected at the same time from here.
  if (m_busyRows.contains(item.id)) co_return;
  QPointer<AdminBroadcastReview> self(this);
  setRowBusy(item.id, true);
  const ReviewAsk ask = reviewAsk(this, "adminBroadcastRejectDialog", QStringLiteral("رفض طلب الإشعار"),
                                  QStringLiteral("هل تريد رفض إرسال إشعار \"") + item.title + QStringLiteral("\"؟"),
                                  QStringLiteral("إلغاء"), QStringLiteral("تأكيد الرفض"), KivoColor::error(), QString());
  auto* reasonLabel = reviewLabel(QStringLiteral("سبب الرفض (اختياري)"), ask.dialog, KivoRole::mutedText, KivoShape{.weight = 600});
  ask.dialog->body()->addWidget(reasonLabel);
  auto* reason = new QPlainTextEdit(ask.dialog);
  reason->setObjectName(QStringLiteral("adminBroadcastRejectReason"));
  reason->setPlaceholderText(QStringLiteral("اكتب سبب الرفض هنا ليتم إبلاغ المسؤول به..."));
  // Tab moves on to the buttons instead of entering a tab character into the reason.
  reason->setTabChangesFocus(true);
  const int line = reason->fontMetrics().lineSpacing();
  // Room for two lines in the present font plus 20 pixels: a line spacing of 16 gives a height of
  // 52.
  reason->setFixedHeight(2 * line + 20);
  ask.dialog->body()->addWidget(reason);
  // The text is copied on each change into a string that the coroutine shares. Reading it after
  // the answer then doesn't depend on the dialog or its text field still existing.
  auto typed = std::make_shared<QString>();
  connect(reason, &QPlainTextEdit::textChanged, reason, [reason, typed] { *typed = reason->toPlainText(); });
  auto asking = KivoDialog::present(ask.dialog);
  const int answer = co_await std::move(asking);
  if (!self) co_return;
  // The reason is optional: if nothing or only blanks were typed, an empty string goes to the
  // repository.
  const QString given = typed->trimmed();
  if (answer != QDialog::Accepted || !self->isVisible()) {
    self->setRowBusy(item.id, false);
    co_return;
  }
  const AdminScreenDeps deps = m_deps;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto sending = repository.rejectBroadcastNotification(item.id, given);
    co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  self->setRowBusy(item.id, false);
  if (failure) {
    showAdminSnack(self, QStringLiteral("فشل في رفض الإشعار: ") + formatError(self, failure), deps, kSnack);
    co_return;
  }
  showAdminSnack(self, QStringLiteral("تم رفض طلب الإشعار بنجاح وإبلاغ المُرسل"), deps, kSnack);
  self->raiseReload();
}

QCoro::Task<void> AdminBroadcastReview::cancelPending() {
  // The flag is set only after the confirmation, so that the button doesn't look busy while the
  // question is open. It is therefore tested twice, here and after the answer; of two confirmed
  // dialogs only one sends while its request is running.
  if (m_cancelling) co_return;
  QPointer<AdminBroadcastReview> self(this);
  const ReviewAsk ask = reviewAsk(this, "adminBroadcastCancelDialog", QStringLiteral("إلغاء الإشعارات المجدولة المعلقة؟"),
                                  QStringLiteral("سيؤدي هذا إلى إيقاف كافة الإشعارات المجدولة التي لم يتم إرسالها بعد."),
                                  text("Cancel", "إلغاء"), QStringLiteral("تأكيد الإلغاء"), KivoColor::error(),
                                  QStringLiteral("event_busy"));
  auto asking = KivoDialog::present(ask.dialog);
  const int answer = co_await std::move(asking);
  if (!self || answer != QDialog::Accepted || !self->isVisible() || self->m_cancelling) co_return;
  self->m_cancelling = true;
  self->syncBulkButtons();
  const AdminScreenDeps deps = m_deps;
  // Stays empty when the request fails, which keeps a failure apart from a successful call that
  // canceled nothing.
  std::optional<std::int64_t> canceled;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto sending = repository.cancelPendingBroadcastNotifications();
    canceled = co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Any successful call reloads, even with a count of 0, which has its own wording: 0 says that
  // nothing was waiting, 3 names the three that were canceled.
  if (canceled) {
    showAdminSnack(self,
                   *canceled < 1 ? QStringLiteral("لا توجد إشعارات مجدولة معلقة لإلغائها.")
                                 : QStringLiteral("تم إلغاء ") + QString::number(*canceled) + QStringLiteral(" إشعار مجدول معلق بنجاح."),
                   deps, kSnack);
    self->raiseReload();
  } else {
    showAdminSnack(self, formatError(self, failure), deps, kSnack);
  }
  // The flag falls after the reload, and the buttons are then brought in line with it; raiseReload
  // doesn't refill the header, so they are still the same ones.
  self->m_cancelling = false;
  self->syncBulkButtons();
}

QCoro::Task<void> AdminBroadcastReview::processDue() {
  // Runs without a question, so the flag is raised before the request and alone keeps a second
  // click from starting another run.
  if (m_processingDue) co_return;
  QPointer<AdminBroadcastReview> self(this);
  m_processingDue = true;
  syncBulkButtons();
  const AdminScreenDeps deps = m_deps;
  std::optional<std::int64_t> sent;
  std::exception_ptr failure;
  try {
    if (!deps.http) throw StateError(QStringLiteral("No connection to the service"));
    AdminRepository repository(*deps.http);
    auto sending = repository.processDueBroadcastNotifications();
    const Json reply = co_await std::move(sending);
    // Reading the reply stays inside the try block, because malformed stats throw; `sent` then
    // remains empty and the error branch below reports it.
    sent = dueBroadcastsSent(reply);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!sent) {
    showAdminSnack(self, formatError(self, failure), deps, kSnack);
  } else if (*sent < 1) {
    // Unlike cancelPending, a run that sent nothing leaves the list as it is. Only a count of 1 or
    // more reloads it.
    showAdminSnack(self, QStringLiteral("لا توجد إشعارات مجدولة مستحقة للإرسال حالياً"), deps, kSnack);
  } else {
    showAdminSnack(self, QStringLiteral("تم إرسال ") + QString::number(*sent) + QStringLiteral(" إشعار مجدول مستحق بنجاح"), deps, kSnack);
    self->raiseReload();
  }
  self->m_processingDue = false;
  self->syncBulkButtons();
}

// ---- Details -----------------------------------------------------------------------------------

QCoro::Task<void> AdminBroadcastReview::showDetails(AdminBroadcastItem item) {
  // Shows the item as the table row had it; no request is made for newer data. Link, picture,
  // times and the reason of a refusal get a line only when the item has them.
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 520 + 48});
  dialog->setObjectName(QStringLiteral("adminBroadcastDetails"));
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(QStringLiteral("notifications"), 22, KivoColor::primaryText(), dialog), 0, Qt::AlignTop);
  // With an empty title the heading falls back to a general one, while the title line further down
  // stays empty.
  auto* title = reviewLabel(item.title.isEmpty() ? QStringLiteral("تفاصيل الإشعار") : item.title, dialog, KivoRole::strongText,
                            KivoShape{.weight = 800, .pixelSize = 17}, "adminBroadcastDetailsTitle");
  title->setWordWrap(true);
  heading->addWidget(title, 1);
  dialog->body()->addLayout(heading);

  // Made without a parent, because the scroll area takes ownership of it in setWidget.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("adminBroadcastDetailsContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(reviewDetailRow(QStringLiteral("المعرف:"), QStringLiteral("#") + QString::number(item.id), content));
  column->addWidget(reviewDetailRow(QStringLiteral("العنوان:"), item.title, content));
  column->addWidget(reviewDetailRow(QStringLiteral("الرسالة:"), item.message, content));
  column->addWidget(reviewDetailRow(QStringLiteral("الجمهور المستهدف:"), broadcastAudienceLabel(item.audience), content));
  column->addWidget(reviewDetailRow(QStringLiteral("المحافظة:"), reviewGovernorate(item.governorate), content));
  column->addWidget(reviewDetailRow(QStringLiteral("المُرسل / الطالب:"),
                                    item.creatorName + QStringLiteral(" (") + item.creatorRole + QLatin1Char(')'), content));
  auto* badgeHolder = new QWidget(content);
  auto* badgeRow = new QHBoxLayout(badgeHolder);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->addWidget(statusBadge(item.status));
  badgeRow->addStretch(1);
  column->addWidget(reviewDetailRow(QStringLiteral("الحالة:"), badgeHolder, content));
  column->addWidget(reviewDetailRow(QStringLiteral("عدد المستلمين:"), QString::number(item.recipientCount) + QStringLiteral(" مستلم"),
                                    content));
  if (item.url && !item.url->isEmpty()) column->addWidget(reviewDetailRow(QStringLiteral("الرابط:"), *item.url, content));
  if (item.imageUrl && !item.imageUrl->trimmed().isEmpty()) {
    column->addWidget(reviewLabel(QStringLiteral("الصورة المرفقة:"), content, KivoRole::strongText, KivoShape{.weight = 700}));
    // A width of 0 asks for the full-width form: 70 high while the placeholder shows, 140 once the
    // picture is drawn.
    KivoNetworkImage* picture = reviewPicture(*item.imageUrl, m_deps.apiBase, 0, 140, 10, 70, content);
    picture->setObjectName(QStringLiteral("adminBroadcastDetailsImage"));
    column->addWidget(picture);
  }
  if (item.scheduledAt) column->addWidget(reviewDetailRow(QStringLiteral("موعد الجدولة:"), *item.scheduledAt, content));
  if (item.sentAt) column->addWidget(reviewDetailRow(QStringLiteral("وقت الإرسال:"), *item.sentAt, content));
  if (item.failureReason && !item.failureReason->isEmpty()) {
    column->addWidget(reviewDetailRow(QStringLiteral("سبب الرفض / الملاحظات:"), *item.failureReason, content));
  }
  column->addWidget(reviewDetailRow(QStringLiteral("تاريخ الإنشاء:"), item.createdAt, content));
  // Takes up spare height, so that a short list of lines stays together at the top.
  column->addStretch(1);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminBroadcastDetailsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  // The dialog grows with its content up to a limit: a content height of 200 gives 208, one of 600
  // gives 420 and scrolls. It is measured before a slow picture has loaded, so the height the
  // picture gains later may have to be scrolled.
  scroll->setMinimumHeight(std::min(420, content->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);
  dialog->addButton(QStringLiteral("إغلاق"), KivoDialog::Reject, QStringLiteral("adminBroadcastDetailsClose"));
  // Nothing after this wait touches the review, so no guarded pointer is needed here, unlike in
  // the decisions above.
  auto presenting = KivoDialog::present(dialog);
  co_await std::move(presenting);
}

QCoro::Task<void> AdminBroadcastReview::showLogDetails(AdminAuditLogRow row) {
  auto* dialog = new KivoDialog(this, KivoDialogOptions{.maxWidth = 560 + 48});
  dialog->setObjectName(QStringLiteral("adminBroadcastLogDetails"));
  // The title is the action text of the log entry, so the format is made plain before it is set.
  dialog->titleLabel()->setTextFormat(Qt::PlainText);
  dialog->setTitle(row.action);
  // Made without a parent for the scroll area to take over. The text comes from auditDetailsText,
  // and it can be selected for copying.
  auto* details = reviewLabel(auditDetailsText(row), nullptr, KivoRole::bodyText, {}, "adminBroadcastLogJson");
  details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Set explicitly, so that the details keep reading from left to right and from the left edge
  // when the interface is Arabic.
  details->setLayoutDirection(Qt::LeftToRight);
  details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  details->setWordWrap(true);
  QFont mono = details->font();
  mono.setFamily(QStringLiteral("monospace"));
  // The hint lets Qt choose another fixed-width font where no family of that name is installed.
  mono.setStyleHint(QFont::Monospace);
  details->setFont(mono);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(QStringLiteral("adminBroadcastLogScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(details);
  // The same rule as in the broadcast details with a lower limit: a text 100 high gives 108, a
  // long one stops at 360 and scrolls.
  scroll->setMinimumHeight(std::min(360, details->sizeHint().height() + 8));
  dialog->body()->addWidget(scroll);
  dialog->addButton(text("Close", "إغلاق"), KivoDialog::Reject, QStringLiteral("adminBroadcastLogClose"));
  auto presenting = KivoDialog::present(dialog);
  co_await std::move(presenting);
}

}  // namespace kivo::admin
