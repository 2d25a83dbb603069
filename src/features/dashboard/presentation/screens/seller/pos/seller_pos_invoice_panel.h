#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kivo {

class GlassCard;
class KivoButtonSpinner;
class SellerPosCart;

// The current bill of the cashier: the header with "Clear", the editing badge of a reopened
// order, the cart lines with minus and plus, the order pills, the totals, the discount button,
// the blocked reason and "Save Order And Print". It reads the cart on refresh() and changes it only
// through the cart's own operations; the checkout is the page's.
class SellerPosInvoicePanel : public QWidget {
  Q_OBJECT

public:
  SellerPosInvoicePanel(SellerPosCart& cart, QWidget* parent = nullptr);

  void setOnCheckout(std::function<void()> onCheckout) { m_onCheckout = std::move(onCheckout); }
  void setOnDiscount(std::function<void()> onDiscount) { m_onDiscount = std::move(onDiscount); }
  // Redraws from the cart; `checkingOut` while a checkout runs.
  void refresh(bool checkingOut);

  QPushButton* clearButton() const { return m_clear; }
  QPushButton* discountButton() const { return m_discount; }
  QPushButton* saveButton() const { return m_save; }
  // The widgets that take the keyboard focus, in their order (the lines' minus and plus first).
  QList<QWidget*> focusChain() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuildLines();
  QWidget* makeLine(int index);

  SellerPosCart& m_cart;
  std::function<void()> m_onCheckout;
  std::function<void()> m_onDiscount;
  bool m_checkingOut = false;
  GlassCard* m_card = nullptr;
  QLabel* m_title = nullptr;
  QPushButton* m_clear = nullptr;
  QLabel* m_badge = nullptr;
  QScrollArea* m_linesArea = nullptr;
  QWidget* m_linesBox = nullptr;
  QVBoxLayout* m_linesColumn = nullptr;
  QLabel* m_emptyHint = nullptr;
  QWidget* m_orderBox = nullptr;
  QWidget* m_totalsBox = nullptr;
  QVBoxLayout* m_totalsColumn = nullptr;
  QPushButton* m_discount = nullptr;
  QLabel* m_blocked = nullptr;
  QPushButton* m_save = nullptr;
  KivoButtonSpinner* m_saveSpinner = nullptr;
  QList<QWidget*> m_lineControls;
  QString m_linesSignature;
};

}  // namespace kivo
