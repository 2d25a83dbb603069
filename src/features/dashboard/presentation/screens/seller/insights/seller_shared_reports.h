#pragma once

#include "core/widgets/kivo_items_layout.h"

// The building blocks of the seller reports beside seller_shared.h (which this header brings in):
// the grid of equal cards that follows its own width, the report card of one cell, the tappable
// wrapper, the label-and-value line of detail dialogs and the CSV file writer.
//
//   column->addWidget(sellerResponsiveCardGrid(this, [&](int i) {
//     return sellerActivityGridCard(KivoColor::primary(), {lineA, lineB}, footer, "groups", title);
//   }, count));
//   co_await saveCsvFile(this, "seller_orders_1733900000000.csv", rows);

#include "core/theme/kivo_color.h"
#include "features/dashboard/domain/common/csv_text.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QLabel;

namespace kivo::seller {

// The columns and the height of every card of the report grid at an available width: 3 of 220
// from 1180, 2 of 236 from 760, else 1 of 212.
struct SellerCardGridShape {
  int columns = 1;
  int cardHeight = 212;
  bool operator==(const SellerCardGridShape&) const = default;
};
SellerCardGridShape sellerCardGridShape(int width);

// Lays its widgets out in the rows of sellerCardGridShape at the width it is given, 14 apart both
// ways, each cell the shape's height (a card's content fits or is cut). Rows read in the reading
// direction.
class SellerCardGridLayout : public KivoItemsLayout {
public:
  static constexpr int kGap = 14;

  explicit SellerCardGridLayout(QWidget* parent = nullptr);

  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
};

// The grid of `count` cards made by `item` (index 0 first), or, for a count of 0, the seller empty
// card "No records found" / "لا توجد بيانات".
QWidget* sellerResponsiveCardGrid(QWidget* context, const std::function<QWidget*(int)>& item, int count,
                                  QWidget* parent = nullptr);

// A report card: the title in heavy weight (at most 2 lines) with a 40 x 40 badge of `icon` in
// `accent` at the end, 14 below it the body lines in a column that takes the remaining height,
// and with a footer a divider and the footer under them.
QWidget* sellerActivityGridCard(const KivoColor& accent, const QList<QWidget*>& bodyLines, QWidget* footer,
                                const QString& icon, const QString& title, QWidget* parent = nullptr);

// `card` made to react to a click (and Enter or Space) with `onTap`, the pointer a hand over it.
QWidget* sellerTapGridCard(QWidget* card, std::function<void()> onTap, QWidget* parent = nullptr);

// One line of a detail dialog: the label and ": " in heavy weight, then the value, wrapping
// without a limit, 10 of space below it.
QLabel* sellerDetailLine(const QString& label, const QString& value, QWidget* parent = nullptr);

// Asks where to save `rows` (the first row is the header) under `suggestedName`, in the dialog
// "Save file" / "حفظ الملف", and writes csvText of them there as UTF-8 without a byte-order mark,
// whole or not at all. Then "File saved" / "تم حفظ الملف" shows while `context` is shown. Cancelling
// writes nothing and shows nothing. Failures of the dialog or the write reach the caller. True
// when a file was written.
QCoro::Task<bool> saveCsvFile(QWidget* context, QString suggestedName, std::vector<CsvRow> rows);

}  // namespace kivo::seller
