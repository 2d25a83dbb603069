#pragma once

#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_layout.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;

namespace kivo {

class DashboardPage;
class GlassCard;
class PosElidedLabel;
class PosProductGrid;
class SellerPosCart;
class SellerPosCartController;
class SellerPosCashierBar;
class SellerPosCheckout;
class SellerPosInvoicePanel;
class SellerPosState;

// The category rail of the cashier: one chip per category key, the selected one in gold; vertical
// (as tall as its chips, scrolling beyond) or horizontal (scrolling sideways).
class PosCategoryRail : public QWidget {
  Q_OBJECT
public:
  explicit PosCategoryRail(QWidget* parent = nullptr);
  void setOrientation(Qt::Orientation orientation);
  Qt::Orientation orientation() const { return m_orientation; }
  void setKeys(const QStringList& keys, const QString& selected);
  void setOnSelect(std::function<void(const QString&)> onSelect) { m_onSelect = std::move(onSelect); }
  QList<QPushButton*> chips() const { return m_chips; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  GlassCard* m_card;
  QScrollArea* m_scroll;
  Qt::Orientation m_orientation = Qt::Horizontal;
  QStringList m_keys;
  QString m_selected;
  bool m_builtArabic = false;
  bool m_built = false;
  QList<QPushButton*> m_chips;
  std::function<void(const QString&)> m_onSelect;
};

// The cashier page of the point-of-sale screen: the cashier bar, the stats strip, the category
// rail, the product grid and the current bill, arranged by the width the frame gives its body
// (wide from 1050, medium from 680, narrow below). It holds no data of its own: it shows the
// screen's state and the cart, and its controls change them or start their operations.
class SellerPosCashierPage : public QWidget {
  Q_OBJECT

public:
  // The order being built and its checkout live with the screen (`controller`), so that they
  // outlast a page made again for another language.
  SellerPosCashierPage(SellerPosState& state, SellerPosCartController& controller, QWidget* parent = nullptr);
  ~SellerPosCashierPage() override;

  PosCashierLayout layoutMode() const { return m_layout; }
  int bodyWidth() const;
  DashboardPage* frame() const { return m_frame; }
  SellerPosCashierBar* bar() const { return m_bar; }
  PosCategoryRail* categoryRail() const { return m_rail; }
  PosProductGrid* grid() const { return m_grid; }
  SellerPosInvoicePanel* invoicePanel() const { return m_invoice; }
  SellerPosCheckout& checkoutControl() const { return m_checkout; }
  QWidget* statsStrip() const { return m_stats; }
  // The four figures' values: local products, cart items, total, last scan.
  QStringList statsValues() const;
  // The grid's empty notice is shown in place of the grid.
  bool showsEmptyGrid() const;
  // The SKU entry takes the keyboard focus.
  void focusSku();
  // Redraws everything from the state and the cart.
  void refresh();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildStatsStrip();
  void arrange(int width);
  void refreshStats();
  // Everything drawn in theme colours, again: the theme's colours settle after its palette.
  void applyTabOrder();
  void pushRoute(const QString& route);
  void checkout();

  SellerPosState& m_state;
  SellerPosCart& m_cart;
  SellerPosCheckout& m_checkout;
  DashboardPage* m_frame = nullptr;
  QWidget* m_body = nullptr;
  SellerPosCashierBar* m_bar = nullptr;
  QWidget* m_stats = nullptr;
  QList<PosElidedLabel*> m_statLabels;
  QList<PosElidedLabel*> m_statValues;
  PosCategoryRail* m_rail = nullptr;
  GlassCard* m_gridCard = nullptr;
  QStackedWidget* m_gridStack = nullptr;
  PosProductGrid* m_grid = nullptr;
  QLabel* m_emptyTitle = nullptr;
  QLabel* m_emptyHint = nullptr;
  SellerPosInvoicePanel* m_invoice = nullptr;
  PosCashierLayout m_layout = PosCashierLayout::wide;
  bool m_arranged = false;
  int m_billWidth = -1;
  bool m_focusedOnce = false;
};

}  // namespace kivo
