#pragma once

// The view pieces every delivery-office page shares: labels, pills and chips, the status chip,
// the label-over-value fact, the pager of lists cut on the client, the office's card, entrance,
// pulse dot and figure tile (the dashboard's modern parts in the office's look, the entrance
// starting on first show), and the titled table of office orders.
//
//   row->addWidget(office::officeOrderStatusChip(order.status, arabic, card));
//   column->addWidget(office::officeFadeSlide(card, 45 * position, body, time));

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"
#include "core/utils/time_source.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_row.h"
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"

#include "core/widgets/glass_card.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace kivo {
class ClampedTextLabel;
}
class QVBoxLayout;

namespace kivo::office {

// A label in `role`, word-wrapped unless `oneLine` (then cut with an ellipsis).
QLabel* officeLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt,
                    std::optional<int> pixelSize = std::nullopt, bool oneLine = false);
// A plain text on at most `maxLines` lines in `role`, laid out in its own script's direction (a
// Latin sentence under Arabic keeps its full stop at its end) and set at the reading start.
ClampedTextLabel* officeClampedText(const QString& text, int maxLines, KivoRole role, QWidget* parent,
                                    std::optional<int> weight = std::nullopt);
// A push button with an icon before its label, in `role` tinted with `tint` where given.
QPushButton* officeButton(const QString& label, const QString& icon, KivoRole role, std::optional<KivoColor> tint,
                          const QString& name, QWidget* parent);

// A fully rounded tag with bold text: a faint fill of `tint`, the text in it, a border of it at
// 32 %.
QLabel* officePill(const QString& text, const KivoColor& tint, QWidget* parent, const QString& name = QString());
// The plain tag: near-black text on light slate (light text on dark slate in the dark theme).
QLabel* officePlainPill(const QString& text, QWidget* parent, const QString& name = QString());
// The status's label on a pill in the status colour.
QLabel* officeOrderStatusChip(const QString& status, bool arabic, QWidget* parent);
// A rounded label in `colour` (its fill at 10 %, its border at 35 %), heavy 12 px text, and a
// pulsing dot of 7 before the text when `pulse`.
QWidget* officeAestheticStatusPill(const KivoColor& colour, const QString& text, bool pulse, QWidget* parent,
                                   TimeSource& time = TimeSource::system());
// A 16 px icon and bold text on a rounded soft chip.
QWidget* officeInfoChip(const QString& icon, const QString& text, QWidget* parent);
// A block 180 wide: the label (12 px, bold) over the value (heavier), 4 apart.
QWidget* officeKv(const QString& label, const QString& value, QWidget* parent, const QString& name = QString());
// Adds to `column` of `box` the label (12 px, bold, muted) over the selectable value (heavier), both
// at the reading start.
void addOfficeCaptionedValue(QVBoxLayout* column, const QString& label, const QString& value, QWidget* box, const QString& captionName,
                             const QString& valueName);

// The pager under office lists of 20 a page: "Showing first-last of total" on one side, and
// "Previous", "Page p of n" and "Next" on the other, the arrows following the reading direction.
// It holds no state: a press asks `onPageChange` for the page before or after. Nothing shows,
// taking no room, for one page or less.
class OfficePaginationBar : public QWidget {
  Q_OBJECT
public:
  OfficePaginationBar(int currentPage, int pageCount, qsizetype totalItems, bool arabic,
                      std::function<void(int)> onPageChange, QWidget* parent = nullptr);
  bool isEmptyBar() const { return m_empty; }
  QString rangeText() const;
  QString pageText() const;
  QPushButton* previousButton() const { return m_previous; }
  QPushButton* nextButton() const { return m_next; }
  // The icons of the arrows, by name.
  QString previousArrow() const { return m_previousArrow; }
  QString nextArrow() const { return m_nextArrow; }

private:
  bool m_empty = false;
  QString m_previousArrow;
  QString m_nextArrow;
  QLabel* m_range = nullptr;
  QLabel* m_page = nullptr;
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
};

// The office's glass card that runs `onTap` on a click anywhere outside its buttons, or on Enter or
// Space while it has the focus.
class OfficeTapCard : public GlassCard {
  Q_OBJECT
public:
  OfficeTapCard(const Options& options, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
};

// ---- The office's animated and framed parts ------------------------------------------------------

// The entrance: 380 ms after `delayMs`, counted from the first show; it starts only while still
// shown, and one removed before its delay starts nothing.
FadeSlide* officeFadeSlide(QWidget* child, int delayMs, QWidget* parent, TimeSource& time = TimeSource::system());
// The card frame's options in the office look (corners 22, border 1.2, amber accent), on `time`.
ModernCard::Options officeCardOptions(TimeSource& time = TimeSource::system());
// A pulsing dot of `colour`.
PulseDot* officePulseDot(const QColor& colour, int diameter, QWidget* parent, TimeSource& time = TimeSource::system());
// A figure tile in the office look, `trailing` at the end of its top row.
ModernStatCard* officeStatCard(const QString& label, const QString& value, const QString& icon, const QColor& colour,
                               QWidget* trailing, QWidget* parent, TimeSource& time = TimeSource::system());

// Runs `onWidth` with the widget's width now and whenever it changes while the widget lives (the
// layouts that follow the width: a row from 760, side by side from 920).
void followOfficeWidth(QWidget* widget, std::function<void(int width)> onWidth);

// ---- Order tables ----------------------------------------------------------------------------------

// A titled table of office orders (order, status, driver, supervisor, customer, preparation,
// amount, placed), a row's tap opening its order page over the current one; without rows the
// empty state with `emptyTitle` over `sectionTitle`.
QWidget* officeOrderSectionCard(const std::vector<DeliveryOfficeOrderRow>& rows, const QString& sectionTitle,
                                const QString& emptyTitle, bool arabic, QWidget* parent);

}  // namespace kivo::office
