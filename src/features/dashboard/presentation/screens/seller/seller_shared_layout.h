#pragma once

#include "core/widgets/kivo_items_layout.h"

// The layout pieces that the seller screens share beside seller_shared.h (which this header
// brings in): the viewport tests, the responsive row of action buttons, the empty-section
// message, the label/value row and the label/value card.
//
//   if (isSellerDesktopViewport(this)) ...                  // a window at least 1000 wide
//   auto* actions = new SellerResponsiveActionWrap({save, cancel});  // 2 columns below 600
//   column->addWidget(sellerSectionEmptyMessage(pickText(this, "No results.", "لا توجد نتائج.")));
//   column->addWidget(new SellerCardInfoRow(label, value));
//   auto* card = new SellerKeyValueCard(title, {{label, value}, ...});

#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QLayout>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QLabel;

namespace kivo::seller {

// The window of `context` is at least 1000 logical pixels wide.
bool isSellerDesktopViewport(const QWidget* context);
// The window of `context` is narrower than 600 logical pixels.
bool isSellerPhoneViewport(const QWidget* context);

// The layout of SellerResponsiveActionWrap: on a phone-sized window a grid of `mobileColumns`
// (at least 1) equal cells, each at least 46 high; otherwise a wrapping row at `alignment`
// (start, end or centre of the reading direction), each line centred vertically.
class SellerActionWrapLayout : public KivoItemsLayout {
public:
  struct Options {
    Qt::Alignment alignment = Qt::AlignLeading;
    int mobileColumns = 2;
    int spacing = 8;
    int runSpacing = 8;
  };
  explicit SellerActionWrapLayout(Options options, QWidget* parent = nullptr);

  // Whether the items stand in the phone grid now.
  bool inGrid() const;
  int gridColumns() const { return std::max(1, m_options.mobileColumns); }

  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  int arrange(const QRect& rect, bool apply) const;
  Options m_options;
};

// A row of action buttons that becomes a two-column grid on phone-sized windows. An empty list
// gives an empty view that takes no room.
class SellerResponsiveActionWrap : public QWidget {
  Q_OBJECT
public:
  explicit SellerResponsiveActionWrap(const QList<QWidget*>& actions, SellerActionWrapLayout::Options options = {},
                                      QWidget* parent = nullptr);
  SellerActionWrapLayout* wrapLayout() const { return m_layout; }

protected:
  bool event(QEvent* event) override;

private:
  SellerActionWrapLayout* m_layout;
};

// The message of an empty section, centred in a box `height` high.
QLabel* sellerSectionEmptyMessage(const QString& message, int height = 40, QWidget* parent = nullptr);

// One label/value line of a seller card: the label and ": " in heavy weight and the muted brand
// colour, then the value in the text colour, at most `maxLines` lines with an ellipsis and 10 of
// space below. It paints itself, so it follows theme switches.
class SellerCardInfoRow : public QWidget {
  Q_OBJECT
public:
  SellerCardInfoRow(QString label, QString value, int maxLines = 2, QWidget* parent = nullptr);
  QString label() const { return m_label; }
  QString value() const { return m_value; }
  void setValue(const QString& value);
  // The text as painted: the label, ": " and the value.
  QString text() const { return m_label + QStringLiteral(": ") + m_value; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int lineHeight() const;
  QString m_label;
  QString m_value;
  int m_maxLines;
};

// A titled card of label/value rows: the title in bold, then each label at the start and its value
// in bold at the end, 10 apart.
class SellerKeyValueCard : public QWidget {
  Q_OBJECT
public:
  SellerKeyValueCard(const QString& title, const QList<QPair<QString, QString>>& rows, QWidget* parent = nullptr);
  // The value labels in row order (tests).
  QList<QLabel*> valueLabels() const { return m_values; }

private:
  QList<QLabel*> m_values;
};

}  // namespace kivo::seller
