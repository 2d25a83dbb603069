/*
 * Builds the widgets that seller screens share (badges, buttons, pills, cards, a page bar, a
 * folding section) and the steps that assemble and exchange a screen's body. A screen calls
 * startSellerScreenBody(), fills the returned column, then passes that column's widget to
 * replacePageFrame(), which needs the layout the first call installed. The page bar reads the
 * language once, in its constructor, while the folding section reads it again whenever it is
 * shown. Replaced bodies and frames are deleted through the event loop, so a swap may start from a
 * signal of the very widget being replaced.
 */
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "core/widgets/dialog_outcome.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/platform/url_launcher.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_clock_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo::seller {

bool sellerArabic(const QWidget* context) { return prefersArabic(context); }

QLabel* statusBadge(const KivoColor& background, const KivoColor& foreground, const QString& text, QWidget* parent) {
  auto* badge = new QLabel(text, parent);
  badge->setObjectName(QStringLiteral("sellerStatusBadge"));
  // Wrapping within 220 only when the text needs it: a wrapped label would break a short
  // two-word status ("قيد الانتظار") into two lines to look balanced.
  QFont black;
  black.setWeight(QFont::Black);
  // The 200 is the maximum width of 220 less 10 pixels of padding on either side, so the text
  // wraps only when one line cannot hold it. It is measured in the Black weight because the look
  // below draws it at 900; a lighter font would measure too narrow.
  badge->setWordWrap(QFontMetrics(black).horizontalAdvance(text) > 200);
  badge->setMaximumWidth(220);
  badge->setAlignment(Qt::AlignCenter);
  setLook(badge, KivoLook{.role = KivoRole::tintedBox, .tint = background, .ink = foreground,
                          .shape = {.radius = 12, .padding = QMargins(10, 6, 10, 6), .weight = 900}});
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  return badge;
}

QPushButton* sellerActionButton(const QString& text, const QString& icon, bool filled, QWidget* parent,
                                const QString& objectName) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  button->setMinimumHeight(40);
  if (filled) {
    button->setIcon(iconFor(icon, 18, KivoColor::onPrimaryFill()));
    setRole(button, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 12, .padding = QMargins(14, 8, 14, 8), .weight = 800});
  } else {
    const KivoColor ink = KivoColor::byBrightness(KivoColor::primaryText(), KivoColor::onSurface());
    button->setIcon(iconFor(icon, 18, ink));
    setLook(button, KivoLook{.role = KivoRole::outlinedButton, .ink = ink, .side = KivoColor::primary().at(0.6),
                             .shape = {.radius = 12, .padding = QMargins(13, 7, 13, 7), .weight = 700}});
  }
  return button;
}

// ---- Metric pill -----------------------------------------------------------------------------

SellerMetricPill::SellerMetricPill(const QString& icon, const QString& label, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sellerMetricPill"));
  setMaximumWidth(280);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  // No colour of its own: it follows the text colour of the theme it ends up shown in.
  m_icon = new KivoIconLabel(icon, 18, QColor(), this);
  // Its own width up to the pill's, wrapping beyond, laid out and painted by the same rule (a
  // word-wrapped QLabel breaks short texts early and can draw a mixed Arabic line wider than it
  // measured).
  m_label = new ClampedTextLabel(label, 6, this);
  placeLabel(m_label);
}

// The ticking form sets m_clock and leaves m_label null; the other constructor does the reverse.
// text() and setText() test m_clock to choose between them, so one of the two has to exist.
SellerMetricPill::SellerMetricPill(const QString& icon, Ticking, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sellerMetricPill"));
  setMaximumWidth(280);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  m_icon = new KivoIconLabel(icon, 18, QColor(), this);
  m_clock = new KivoClockLabel(this);
  placeLabel(m_clock);
}

// Runs once per pill, after m_icon has been created, since it installs the widget's only layout
// and puts the icon in first. The stretch of 1 gives the label the width the icon leaves over.
void SellerMetricPill::placeLabel(QWidget* label) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  QFont font;
  font.setWeight(QFont::ExtraBold);
  label->setFont(font);
  row->addWidget(m_icon);
  row->addWidget(label, 1);
}

QString SellerMetricPill::text() const { return m_clock ? m_clock->text() : m_label->text(); }

void SellerMetricPill::setText(const QString& label) {
  if (m_clock) {
    m_clock->setText(label);
  } else {
    m_label->setText(label);
  }
}

void SellerMetricPill::paintEvent(QPaintEvent*) {
  const KivoTheme theme = themeFor(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so moving the box in by half a pixel keeps the 1-wide outline
  // inside the widget. A corner radius of half the box height makes the ends semicircles: a pill
  // 36 high has a box of 35 and a radius of 17.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withAlpha(theme.dividerColor, 0.35), 1));
  painter.setBrush(softSurfaceColor(theme, 0.65, 0.3));
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// ---- Empty section ---------------------------------------------------------------------------

QWidget* sellerSectionEmptyCard(const QString& message, const QString& title, int messageHeight, QWidget* parent) {
  auto* card = new GlassCard(GlassCard::Options{}, parent);
  card->setObjectName(QStringLiteral("sellerSectionEmptyCard"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* heading = new QLabel(title, card->content());
  heading->setObjectName(QStringLiteral("sellerSectionEmptyTitle"));
  QFont font;
  font.setWeight(QFont::Black);
  heading->setFont(font);
  auto* text = new QLabel(message, card->content());
  text->setObjectName(QStringLiteral("sellerSectionEmptyMessage"));
  text->setAlignment(Qt::AlignCenter);
  // This is a lower bound only: a message that needs more height still gets it.
  text->setMinimumHeight(messageHeight);
  column->addWidget(heading);
  column->addWidget(text);
  return card;
}

// ---- Page bar --------------------------------------------------------------------------------

SellerPaginationBar::SellerPaginationBar(SellerPaginationOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sellerPaginationBar"));
  // onPageSelected is not consulted, so a single page with only that callback also ends here. The
  // label and both buttons then stay null, so callers have to check isEmptyBar() before using
  // previousButton() or nextButton().
  if (options.pageCount < 2 && !options.onNext && !options.onPrev) {
    m_empty = true;
    setFixedHeight(0);
    // The bar takes over the trailing widget even when it shows nothing. No layout will adopt it
    // on this path, so it is deleted here; deleting null does nothing.
    delete options.trailing;
    return;
  }
  const bool arabic = sellerArabic(this);
  const bool rtl = isRightToLeft() || arabic;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 12, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{QMargins(12, 10, 12, 10), 18}, this);
  outer->addWidget(card);
  auto* row = new QHBoxLayout(card->content());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);

  const QString page = QString::number(options.currentPage);
  const QString count = QString::number(options.pageCount);
  QString label;
  // Tests whether a total was given, not whether it is positive, so a total of 0 still reads "0
  // items". Page 2 of 5 with 48 items reads "Page 2 of 5 — 48 items"; without a total it reads
  // "Page 2 / 5".
  if (options.totalItems) {
    label = arabic ? QStringLiteral("صفحة ") + page + QStringLiteral(" من ") + count + QStringLiteral(" — ") +
                         QString::number(*options.totalItems) + QStringLiteral(" عنصر")
                   : QStringLiteral("Page ") + page + QStringLiteral(" of ") + count + QStringLiteral(" — ") +
                         QString::number(*options.totalItems) + QStringLiteral(" items");
  } else {
    label = (arabic ? QStringLiteral("صفحة ") : QStringLiteral("Page ")) + page + QStringLiteral(" / ") + count;
  }
  m_label = new QLabel(card->content());
  m_label->setObjectName(QStringLiteral("sellerPaginationLabel"));
  m_label->setFixedWidth(220);
  // The 200 is the fixed width of 220 less the 10 pixels of padding on each side. The tooltip
  // keeps the uncut label and labelText() reads it from there, so the tooltip has to stay the full
  // text.
  m_label->setText(m_label->fontMetrics().elidedText(label, Qt::ElideRight, 200));
  m_label->setToolTip(label);
  setLook(m_label, KivoLook{.role = KivoRole::tintedBox, .tint = softSurfaceTint(0.72, 0.42), .ink = KivoColor::mutedText(),
                            .shape = {.radius = 10, .padding = QMargins(10, 6, 10, 6)}});
  row->addWidget(m_label);
  row->addStretch(1);
  if (options.trailing) {
    options.trailing->setParent(card->content());
    row->addWidget(options.trailing);
  }

  // Left to right, the previous button gets true != false and points left, while next points
  // right; under right to left both turn round. The "chevron" property records the side, which
  // cannot be read back from the icon.
  const auto chevron = [&](bool previous) {
    auto* button = new QToolButton(card->content());
    // The previous chevron points to the start of the reading direction.
    const bool pointsLeft = previous != rtl;
    button->setIcon(iconFor(pointsLeft ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                            KivoColor::onSurface()));
    button->setProperty("chevron", pointsLeft ? QStringLiteral("left") : QStringLiteral("right"));
    button->setAutoRaise(true);
    return button;
  };
  m_prev = chevron(true);
  m_prev->setObjectName(QStringLiteral("sellerPaginationPrev"));
  m_prev->setToolTip(arabic ? QStringLiteral("السابق") : QStringLiteral("Prev"));
  // Without a callback the button is disabled and left unconnected, as calling an empty
  // std::function throws. The handler holds its own copy because the options end with this
  // constructor.
  m_prev->setEnabled(bool(options.onPrev));
  if (options.onPrev) connect(m_prev, &QToolButton::clicked, this, [fn = options.onPrev] { fn(); });
  row->addWidget(m_prev);

  if (options.onPageSelected) {
    // A 0 in the list stands for a gap between pages: 1, 0, 9 is shown as "1", "...", "9". Gaps go
    // into m_pageItems as well, so that pageTexts() reports them in their place.
    for (const int number : sellerPageButtons(options.currentPage, options.pageCount)) {
      if (number == 0) {
        auto* gap = new QLabel(QStringLiteral("..."), card->content());
        m_pageItems << gap;
        row->addWidget(gap);
        continue;
      }
      auto* button = new QToolButton(card->content());
      button->setObjectName(QStringLiteral("sellerPage%1").arg(number));
      button->setText(QString::number(number));
      button->setAutoRaise(number != options.currentPage);
      // The current page gets the filled look and no click handler, so pressing it does not select
      // the same page again.
      if (number == options.currentPage) {
        setRole(button, KivoRole::filledButton, std::nullopt, KivoShape{.radius = 8, .padding = QMargins(8, 4, 8, 4)});
      } else {
        connect(button, &QToolButton::clicked, this, [fn = options.onPageSelected, number] { fn(number); });
      }
      m_pageItems << button;
      row->addWidget(button);
    }
  }

  m_next = chevron(false);
  m_next->setObjectName(QStringLiteral("sellerPaginationNext"));
  m_next->setToolTip(arabic ? QStringLiteral("التالي") : QStringLiteral("Next"));
  m_next->setEnabled(bool(options.onNext));
  if (options.onNext) connect(m_next, &QToolButton::clicked, this, [fn = options.onNext] { fn(); });
  row->addWidget(m_next);
}

QString SellerPaginationBar::labelText() const { return m_label ? m_label->toolTip() : QString(); }

QStringList SellerPaginationBar::pageTexts() const {
  QStringList texts;
  for (QWidget* item : m_pageItems) {
    // An item is either a page button or a gap label, so just one of the two casts succeeds and
    // adds one text.
    if (auto* button = qobject_cast<QToolButton*>(item)) texts << button->text();
    if (auto* label = qobject_cast<QLabel*>(item)) texts << label->text();
  }
  return texts;
}

// ---- Dialogs ---------------------------------------------------------------------------------


SellerExpandableSection::SellerExpandableSection(const QString& title, const QString& subtitle, QWidget* content,
                                                 bool expanded, QWidget* parent)
    : QWidget(parent), m_header(new QPushButton(this)), m_content(content) {
  setObjectName(QStringLiteral("sellerExpandableSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  m_header->setObjectName(QStringLiteral("sellerExpandableHeader"));
  m_header->setCheckable(true);
  m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_header->setFlat(true);
  m_header->setText(subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle);
  QFont font = m_header->font();
  font.setBold(true);
  m_header->setFont(font);
  column->addWidget(m_header);
  content->setParent(this);
  column->addWidget(content);
  connect(m_header, &QPushButton::toggled, this, &SellerExpandableSection::setExpanded);
  // Needed above all for a section that starts closed: the header is already unchecked, so no
  // toggled signal would come to hide the content.
  setExpanded(expanded);
}

bool SellerExpandableSection::isExpanded() const { return m_header->isChecked(); }

// The header's checked state is the only record of whether the section is open. When it differs,
// setChecked() emits toggled, which enters this method again; the state matches by then, so the
// nested call goes no deeper, and the outer call merely applies the same settings once more. A
// click arrives through the same signal with the state already changed.
void SellerExpandableSection::setExpanded(bool expanded) {
  if (m_header->isChecked() != expanded) m_header->setChecked(expanded);
  m_content->setVisible(expanded);
  applyLook();
}

void SellerExpandableSection::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyLook();  // the theme and the direction are known once the section sits in its window
}

void SellerExpandableSection::applyLook() {
  // A closed section's chevron points the way reading goes: left under right to left, right
  // otherwise. An open one points down in both.
  const bool rtl = layoutDirection() == Qt::RightToLeft || sellerArabic(this);
  m_header->setIcon(iconFor(isExpanded() ? QStringLiteral("expand_more") : (rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right")),
                            20, KivoColor::onSurface()));
  // The title at the start of the reading direction, in the text colour: a button's text alignment
  // is mirrored under right to left, so the start is its left in both directions.
  setLook(m_header, KivoLook{.role = KivoRole::textButton, .ink = KivoColor::onSurface(),
                             .shape = {.padding = QMargins(2, 4, 2, 4), .textAlign = Qt::AlignLeft}});
}

QString sellerDigitsOnly(const QString& text) {
  QString digits;
  // Compares with the ASCII range because QChar::isDigit() also accepts the digits of other
  // scripts, such as Arabic-Indic. Signs and separators are dropped too, so "-3.5" becomes "35",
  // and a text without digits gives an empty string.
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits;
}

QCoro::Task<void> openSellerMaps(QWidget* context, QString place, std::function<QCoro::Task<bool>(QString)> launch) {
  const QString trimmed = place.trimmed();
  if (trimmed.isEmpty()) co_return;
  // The widget may be deleted while the launch is awaited, so it is watched from before the first
  // suspension and tested again afterwards. `place` and `launch` are taken by value and live in
  // the coroutine's frame until it ends; references could dangle once the caller has returned.
  QPointer<QWidget> guard = context;
  const QString url = mapsSearchUrl(trimmed).toString(QUrl::FullyEncoded);
  bool opened = false;
  try {
    if (launch) {
      opened = co_await launch(url);
    } else {
      opened = co_await launchUrl(url, UrlLaunchMode::externalApplication);
    }
  } catch (...) {
    // An exception counts as a refused launch: the user gets the same message and the awaiting
    // caller sees no exception.
    opened = false;
  }
  if (!opened && guard && guard->isVisible()) {
    showPlainSnackBar(guard, sellerLang(guard, QStringLiteral("تعذر فتح الخرائط."), QStringLiteral("Could not open Maps.")),
                      std::chrono::seconds(3));
  }
}

QString sellerCurrentRoutePath(const QWidget* page, const std::function<QString()>& currentPath) {
  QString location;
  if (currentPath) {
    // A given `currentPath` decides alone; the navigator is not asked even if the function returns
    // nothing.
    location = currentPath();
  } else if (const ScreenNavigator* navigator = ScreenNavigator::of(page)) {
    location = navigator->currentLocation();
  }
  // Parsing as a URL drops the query and any fragment: "/seller/orders?page=2" gives
  // "/seller/orders".
  return QUrl(location).path();
}

QWidget* replacePageFrame(QWidget* screen, QWidget* previous, QWidget* body, DashboardPage::Options options) {
  if (previous) {
    // The body sits inside the old frame and would be deleted along with it, so it has to be
    // detached before the frame goes.
    body->setParent(nullptr);
    previous->deleteLater();
  }
  // Has to be set before the options are moved into the frame, which receives the body through
  // them. The caller keeps the returned frame to pass it as `previous` next time.
  options.body = body;
  auto* frame = new DashboardPage(std::move(options), screen);
  screen->layout()->addWidget(frame);
  return frame;
}

QVBoxLayout* startSellerScreenBody(QWidget* screen) {
  auto* root = new QVBoxLayout(screen);
  root->setContentsMargins(0, 0, 0, 0);
  // This widget has no parent yet, so the caller has to hand it on for it to be owned and shown. A
  // second call for the same screen would not work, since a QWidget accepts only one layout.
  auto* column = new QVBoxLayout(new QWidget);
  column->setContentsMargins(0, 0, 0, 0);
  return column;
}

GlassCard* sellerCard(QWidget* parent, const QString& objectName, QVBoxLayout*& column, int radius) {
  auto* card = new GlassCard(GlassCard::Options{QMargins(16, 16, 16, 16), radius}, parent);
  card->setObjectName(objectName);
  // The column belongs to the card's content widget. Whatever pointer the caller had in `column`
  // is overwritten, and no ownership passes with the new one.
  column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  return card;
}

void addSellerRefreshKey(QWidget* screen, std::function<void()> refresh) {
  auto* key = new QShortcut(QKeySequence::Refresh, screen);
  // The default context covers the whole window, where two screens with the same key would make it
  // ambiguous and neither would get `activated`. This one limits the key to when the focus is on
  // the screen or inside it.
  key->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(key, &QShortcut::activated, screen, std::move(refresh));
}


void swapSellerScreenBody(QVBoxLayout* layout, QPointer<QWidget>& current, QWidget* next) {
  // The QPointer is null on the first call and also when the old body was deleted elsewhere, and
  // both skip this step. Removing and hiding the body at once keeps it from sharing the layout
  // with `next` until its deferred deletion. `next` is appended, so it takes the old place only if
  // the body was the layout's last item.
  if (current) {
    layout->removeWidget(current);
    current->hide();
    current->deleteLater();
  }
  current = next;
  layout->addWidget(next);
  next->show();
}

QWidget* addSellerEmptyState(QVBoxLayout* column, QWidget* parent, const QString& objectName, const QString& title,
                             const QString& message) {
  DashboardEmptyState::Options options;
  options.title = title;
  options.message = message;
  auto* state = new DashboardEmptyState(options, parent);
  state->setObjectName(objectName);
  // Adding the state to the column also puts it under the widget that holds the column, if
  // `parent` was another one.
  column->addWidget(state);
  return state;
}

}  // namespace kivo::seller
