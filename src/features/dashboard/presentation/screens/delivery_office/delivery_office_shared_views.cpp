/*
 * Builds the small widgets that delivery-office pages are assembled from: labels, buttons, pills,
 * cards, a pager and the table of orders. The builders create a widget under the given parent,
 * which owns it, and style it through roles and KivoColor values, leaving the concrete colours to
 * the theme in nearly all cases. Larger pieces reuse the smaller ones, so a change to officeLabel
 * or officeButton reaches the chips, captions and pager too. Taps travel outwards through
 * callbacks; the order table alone navigates by itself. Builders that take a TimeSource pass it on
 * to the animated widgets.
 */
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kivo::office {

QLabel* officeLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight,
                    std::optional<int> pixelSize, bool oneLine) {
  auto* label = new QLabel(text, parent);
  // Names and comments arrive as data; without this QLabel would guess the format and could render
  // text that looks like markup instead of showing it literally.
  label->setTextFormat(Qt::PlainText);
  // A store's Latin name starts where the page reads from, not where its own script would.
  followReadingDirection(label);
  if (oneLine) {
    // An ignored horizontal policy together with no minimum width lets a layout make the label
    // narrower than its text, so a long name cannot push its row wider. Wrapping labels do not
    // need this, as they grow in height.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(0);
  } else {
    label->setWordWrap(true);
  }
  setRole(label, role, std::nullopt, KivoShape{.weight = weight, .pixelSize = pixelSize});
  return label;
}

ClampedTextLabel* officeClampedText(const QString& text, int maxLines, KivoRole role, QWidget* parent, std::optional<int> weight) {
  auto* label = new ClampedTextLabel(text, maxLines, parent);
  setRole(label, role, std::nullopt, KivoShape{.weight = weight});
  // The two directions come from different places: the edge the text starts from follows the
  // parent, while the layout direction follows the script of the text itself, so an Arabic comment
  // on an English page still runs right to left.
  label->setAlignment(readingStart(parent, Qt::AlignTop));
  label->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  return label;
}

QPushButton* officeButton(const QString& label, const QString& icon, KivoRole role, std::optional<KivoColor> tint,
                          const QString& name, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  // Inside a QDialog a push button is auto-default, and Enter could press it while the user types
  // in a field; this switches that off.
  button->setAutoDefault(false);
  if (!icon.isEmpty()) {
    if (role == KivoRole::filledButton) {
      // The icon in the label's colour on the fill: white or the ink, whichever reads better.
      const KivoColor fill = tint.value_or(KivoColor::primary());
      // The fill and the icon name are captured by value because the painter is handed over for
      // use with whatever theme it is given, after this function's arguments are gone. On equal
      // contrast white wins.
      button->setIcon(themedIcon(18, [fill, icon](const KivoTheme& theme, int size, qreal ratio) {
        const QColor on = fill.resolve(theme);
        const QColor ink(0x1D, 0x1D, 0x1B);
        const QColor label = contrastRatio(Qt::white, on) >= contrastRatio(ink, on) ? QColor(Qt::white) : ink;
        return iconPixmap(icon, size, label, ratio);
      }));
    } else {
      button->setIcon(iconFor(icon, 18, tint.value_or(KivoColor::primaryText())));
    }
  }
  // The tint is passed on as given, possibly none, so an untinted button keeps the look of its
  // role; the primary colours chosen above serve the icon alone.
  setRole(button, role, tint, KivoShape{.radius = 12, .padding = QMargins(14, 8, 14, 8), .weight = 700});
  return button;
}

QLabel* officePill(const QString& text, const KivoColor& tint, QWidget* parent, const QString& name) {
  auto* pill = new QLabel(text, parent);
  pill->setObjectName(name);
  pill->setTextFormat(Qt::PlainText);
  pill->setAlignment(Qt::AlignCenter);
  setLook(pill, {.role = KivoRole::pill,
                 .tint = tint,
                 .side = tint.at(0.32),
                 .shape = KivoShape{.radius = 11, .padding = QMargins(10, 3, 10, 3), .weight = 700, .pixelSize = 12}});
  return pill;
}

// Fill and ink are chosen as a pair, pale fill with dark ink or dark fill with pale ink. Change
// them together, or the text loses its contrast in one of the two brightnesses.
QLabel* officePlainPill(const QString& text, QWidget* parent, const QString& name) {
  auto* pill = new QLabel(text, parent);
  pill->setObjectName(name);
  pill->setTextFormat(Qt::PlainText);
  pill->setAlignment(Qt::AlignCenter);
  const KivoColor fill = KivoColor::byBrightness(KivoColor::fixed(QColor(0xF1, 0xF5, 0xF9)), KivoColor::fixed(QColor(0x33, 0x41, 0x55)));
  const KivoColor ink = KivoColor::byBrightness(KivoColor::fixed(QColor(0x11, 0x18, 0x27)), KivoColor::fixed(QColor(0xF1, 0xF5, 0xF9)));
  setLook(pill, {.role = KivoRole::softBox,
                 .tint = fill,
                 .ink = ink,
                 .shape = KivoShape{.radius = 11, .padding = QMargins(10, 3, 10, 3), .weight = 700, .pixelSize = 12}});
  return pill;
}

// Label and colour come from the same status lookup, but with different fallbacks: an unknown
// status shows its raw text on slate.
QLabel* officeOrderStatusChip(const QString& status, bool arabic, QWidget* parent) {
  return officePill(officeOrderStatusLabel(status, arabic), officeOrderStatusColor(status), parent,
                    QStringLiteral("officeStatusChip"));
}

QWidget* officeAestheticStatusPill(const KivoColor& colour, const QString& text, bool pulse, QWidget* parent,
                                   TimeSource& time) {
  auto* pill = new QFrame(parent);
  pill->setObjectName(QStringLiteral("officeAestheticPill"));
  setLook(pill, {.role = KivoRole::tintedBox, .tint = colour.at(0.10), .side = colour.at(0.35), .shape = KivoShape{.radius = 13}});
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(10, 4, 12, 4);
  row->setSpacing(6);
  if (pulse) {
    // The dot takes a plain QColor, so its colour is resolved here, against the parent's theme at
    // the time of building; the box and the text receive the KivoColor itself.
    const QColor dot = colour.resolve(themeFor(parent));
    row->addWidget(officePulseDot(dot, 7, pill, time), 0, Qt::AlignVCenter);
  }
  auto* label = new QLabel(text, pill);
  label->setObjectName(QStringLiteral("officeAestheticPillText"));
  setLook(label, {.role = KivoRole::tintedText, .tint = colour, .shape = KivoShape{.weight = 900, .pixelSize = 12}});
  row->addWidget(label);
  // Maximum keeps the pill as wide as its content at most, so a wide column does not stretch it
  // into a bar.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

QWidget* officeInfoChip(const QString& icon, const QString& text, QWidget* parent) {
  auto* chip = new QFrame(parent);
  chip->setObjectName(QStringLiteral("officeInfoChip"));
  setRole(chip, KivoRole::softBox, KivoColor::softSurface(), KivoShape{.radius = 14});
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 5, 12, 5);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, KivoColor::onSurface(), chip));
  auto* label = officeLabel(text, KivoRole::bodyText, chip, 700, std::nullopt, true);
  // Undoes the ignored width that the one-line form of officeLabel sets. The chip is sized by its
  // content, and a label whose width hint is ignored would count as nothing, leaving room for
  // little more than the icon.
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  row->addWidget(label);
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return chip;
}

QWidget* officeKv(const QString& label, const QString& value, QWidget* parent, const QString& name) {
  auto* block = new QWidget(parent);
  block->setObjectName(name);
  // One width for all such blocks lets several line up as columns; longer values wrap inside it.
  block->setFixedWidth(180);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  addOfficeCaptionedValue(column, label, value, block, QStringLiteral("officeKvLabel"), QStringLiteral("officeKvValue"));
  // Takes up spare height, so that caption and value stay at the top when a taller neighbour
  // stretches the block.
  column->addStretch(1);
  return block;
}

// Appends to a column the caller owns, caption first; `box` becomes the labels' parent and also
// decides which side they start from. The object names are the caller's, so one builder can serve
// blocks that are found or styled under different names.
void addOfficeCaptionedValue(QVBoxLayout* column, const QString& label, const QString& value, QWidget* box, const QString& captionName,
                             const QString& valueName) {
  QLabel* caption = officeLabel(label, KivoRole::mutedText, box, 700, 12);
  caption->setObjectName(captionName);
  caption->setAlignment(readingStart(box, Qt::AlignTop));
  QLabel* shown = officeLabel(value, KivoRole::strongText, box, 800);
  shown->setObjectName(valueName);
  shown->setAlignment(readingStart(box, Qt::AlignTop));
  // Lets the user select the value, an order number or a phone number for instance, and copy it.
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(caption);
  column->addWidget(shown);
}

// The bar is a snapshot: the page, the count and the texts are fixed when it is built, and
// clicking only reports the wanted page. The owner has to build a new bar for that page.
OfficePaginationBar::OfficePaginationBar(int currentPage, int pageCount, qsizetype totalItems, bool arabic,
                                         std::function<void(int)> onPageChange, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("officePaginationBar"));
  // With a single page nothing is built and the bar takes no height. The label pointers are not
  // assigned on this path, which is why rangeText and pageText test them.
  if (pageCount <= 1) {
    m_empty = true;
    setFixedHeight(0);
    hide();
    return;
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(8);
  m_range = officeLabel(officePagerRangeText(currentPage, totalItems, arabic), KivoRole::mutedText, this, 600);
  m_range->setObjectName(QStringLiteral("officePagerRange"));
  m_range->setWordWrap(false);
  row->addWidget(m_range);
  row->addStretch(1);
  // The arrows point the way the pages go in the reading direction.
  m_previousArrow = arabic ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left");
  // In Arabic the next page lies to the left, so the two chevrons trade places.
  m_nextArrow = arabic ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
  m_previous = officeButton(officeText(arabic, "Previous", "السابق"), m_previousArrow, KivoRole::outlinedButton, std::nullopt,
                            QStringLiteral("officePagerPrevious"), this);
  // With currentPage between 1 and pageCount, disabling the buttons at the two ends keeps the
  // callback from being asked for page 0 or for one past the last.
  m_previous->setEnabled(currentPage >= 2);
  row->addWidget(m_previous);
  m_page = officeLabel(arabic ? QStringLiteral("صفحة %1 من %2").arg(currentPage).arg(pageCount)
                              : QStringLiteral("Page %1 of %2").arg(currentPage).arg(pageCount),
                       KivoRole::bodyText, this, 700);
  m_page->setObjectName(QStringLiteral("officePagerPage"));
  m_page->setWordWrap(false);
  row->addWidget(m_page);
  m_next = officeButton(officeText(arabic, "Next", "التالي"), m_nextArrow, KivoRole::outlinedButton, std::nullopt,
                        QStringLiteral("officePagerNext"), this);
  // The label before the arrow in the reading direction.
  m_next->setLayoutDirection(arabic ? Qt::LeftToRight : Qt::RightToLeft);
  m_next->setEnabled(currentPage < pageCount);
  row->addWidget(m_next);
  // The callback and the page are copied into the lambda, as the constructor's arguments are gone
  // by the time of a click. An empty callback makes the click do nothing.
  connect(m_previous, &QPushButton::clicked, this, [onPageChange, currentPage] {
    if (onPageChange) onPageChange(currentPage - 1);
  });
  connect(m_next, &QPushButton::clicked, this, [onPageChange, currentPage] {
    if (onPageChange) onPageChange(currentPage + 1);
  });
}

QString OfficePaginationBar::rangeText() const { return m_range ? m_range->text() : QString(); }

QString OfficePaginationBar::pageText() const { return m_page ? m_page->text() : QString(); }

OfficeTapCard::OfficeTapCard(const Options& options, std::function<void()> onTap, QWidget* parent)
    : GlassCard(options, parent), m_onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  // The card joins the Tab order, so that the keys handled in keyPressEvent can reach it, but a
  // click does not give it focus.
  setFocusPolicy(Qt::TabFocus);
}

void OfficeTapCard::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the card does not count, so the user can still back out of a press by
  // dragging away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
    // A copy: the tap may rebuild the page that holds this card.
    const std::function<void()> tap = m_onTap;
    tap();
    // Returns without touching a member or the base class, because the card may already have been
    // destroyed by the tap.
    return;
  }
  GlassCard::mouseReleaseEvent(event);
}

void OfficeTapCard::keyPressEvent(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the one on the keypad. Other keys go to the base
  // class, as does everything when there is no tap handler. The copy and the early return have the
  // same reason as in mouseReleaseEvent.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
    const std::function<void()> tap = m_onTap;
    tap();
    return;
  }
  GlassCard::keyPressEvent(event);
}

FadeSlide* officeFadeSlide(QWidget* child, int delayMs, QWidget* parent, TimeSource& time) {
  return new FadeSlide(child, std::chrono::milliseconds(delayMs), false, time, parent);
}

ModernCard::Options officeCardOptions(TimeSource& time) {
  ModernCard::Options options;
  options.look = officeCardLook();
  // The options hold the clock's address, not a copy, so the clock must outlive them and whatever
  // keeps that pointer.
  options.time = &time;
  return options;
}

PulseDot* officePulseDot(const QColor& colour, int diameter, QWidget* parent, TimeSource& time) {
  return new PulseDot(colour, diameter, true, time, parent);
}

ModernStatCard* officeStatCard(const QString& label, const QString& value, const QString& icon, const QColor& colour,
                               QWidget* trailing, QWidget* parent, TimeSource& time) {
  return new ModernStatCard(label, value, icon, colour, time, officeCardLook(), trailing, parent);
}

namespace {

// Calls back when a widget's width changes. It is a child of the widget it watches, so it is
// deleted along with it and needs no owner of its own.
class OfficeWidthFollower : public QObject {
public:
  OfficeWidthFollower(QWidget* widget, std::function<void(int)> onWidth) : QObject(widget), m_onWidth(std::move(onWidth)) {
    widget->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const int width = static_cast<QResizeEvent*>(event)->size().width();
      // Changes in height alone are dropped. A callback that lays the content out anew often
      // alters the height, and reporting that would call it again for the same width.
      if (width != m_width) {
        m_width = width;
        m_onWidth(width);
      }
    }
    // The base class returns false, so the event still reaches the widget and its layout.
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void(int)> m_onWidth;
  // No real width is -1, so the first resize is reported even when it brings the width already
  // passed by followOfficeWidth; the callback must accept a repeated value.
  int m_width = -1;
};

}  // namespace

void followOfficeWidth(QWidget* widget, std::function<void(int width)> onWidth) {
  if (!widget || !onWidth) return;
  // The first call gives the caller a layout before any resize arrives. It has to precede the next
  // line, which moves the callback away.
  onWidth(widget->width());
  new OfficeWidthFollower(widget, std::move(onWidth));
}

QWidget* officeOrderSectionCard(const std::vector<DeliveryOfficeOrderRow>& rows, const QString& sectionTitle,
                                const QString& emptyTitle, bool arabic, QWidget* parent) {
  if (rows.empty()) {
    DashboardEmptyState::Options empty;
    empty.title = emptyTitle;
    empty.message = sectionTitle;
    auto* state = new DashboardEmptyState(empty, parent);
    state->setObjectName(QStringLiteral("officeOrderSectionEmpty"));
    return state;
  }
  const auto orDash = [](const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; };
  // In Arabic, numbers, amounts and dates go through latinRun to keep their left-to-right order;
  // in English they are left as they are.
  const auto latin = [arabic](const QString& text) { return arabic ? latinRun(text) : text; };
  // The headings and the cells appended below are matched by position alone, eight of each. A
  // column added or moved must change in both languages and in the loop.
  const QStringList columns = arabic ? QStringList{QStringLiteral("الأوردر"), QStringLiteral("الحالة"), QStringLiteral("السائق"),
                                                   QStringLiteral("المشرف"), QStringLiteral("العميل"), QStringLiteral("وقت التجهيز"),
                                                   QStringLiteral("القيمة"), QStringLiteral("تم الطلب")}
                                     : QStringList{QStringLiteral("Order"), QStringLiteral("Status"), QStringLiteral("Driver"),
                                                   QStringLiteral("Supervisor"), QStringLiteral("Customer"), QStringLiteral("Prep time"),
                                                   QStringLiteral("Amount"), QStringLiteral("Placed")};
  QList<QStringList> cells;
  QStringList ids;
  for (const DeliveryOfficeOrderRow& row : rows) {
    cells.append({latin(row.displayId), officeOrderStatusLabel(row.status, arabic), orDash(row.driver), orDash(row.supervisor),
                  orDash(row.customer), officePrepLabel(row.prepMinutes, arabic), latin(officeMoney(row.totalAmount)),
                  latin(formatOfficeIsoDate(row.placedAt, arabic))});
    // Filled in step with the cells, so that the index of a table row is also the index of its
    // order. The id is kept apart from the displayId shown to the user, since the route needs the
    // former.
    ids << row.orderId;
  }
  // The table reports the tapped row; its order opens over the page that shows the table.
  auto holder = std::make_shared<QPointer<QWidget>>();
  // The tap handler has to be given to the constructor, before the table's own address exists,
  // hence the shared holder that is filled in right afterwards. It holds a QPointer, which turns
  // null when the table is destroyed and does not keep it alive.
  auto* table = new DashboardTableCard(sectionTitle, columns, cells,
                                       [holder, ids](int index) {
                                         // Ignores a tap that comes without a living table or with
                                         // an index outside the ids.
                                         if (!*holder || index < 0 || index >= ids.size()) return;
                                         if (ScreenNavigator* navigator = ScreenNavigator::of(*holder)) {
                                           // Matches the ":id" page nested under
                                           // "/delivery-office/orders" in the route table: the id
                                           // "17" opens "/delivery-office/orders/17".
                                           navigator->push(QStringLiteral("/delivery-office/orders/") + ids.at(index));
                                         }
                                       },
                                       parent);
  *holder = table;
  table->setObjectName(QStringLiteral("officeOrderSectionTable"));
  return table;
}

}  // namespace kivo::office
