#pragma once

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QScrollArea;

namespace kivo {

class GlassCard;
class KivoFlowLayout;
class PosActionChip;
class SellerPosCart;

// A one-line label that cuts its text with an ellipsis at its width.
class PosElidedLabel : public QLabel {
  Q_OBJECT
public:
  explicit PosElidedLabel(QWidget* parent = nullptr);
  void setFullText(const QString& text);
  QString fullText() const { return m_full; }
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void elide();
  QString m_full;
};

// One entry of the cashier bar: its label over a dense entry with an icon in front.
class PosBarField : public QWidget {
  Q_OBJECT
public:
  PosBarField(const QString& icon, QWidget* control, QWidget* parent = nullptr);
  void setLabel(const QString& label);
  QWidget* control() const { return m_control; }
  void restyle();

private:
  QString m_icon;
  QAction* m_iconAction = nullptr;
  QLabel* m_label;
  QWidget* m_control;
};

// What the bar shows of the screen's state beyond the cart.
struct PosCashierBarStatus {
  bool syncingProducts = false;
  std::optional<QDateTime> lastSyncedAt;
  int activeOrders = 0;
};

// What the bar's controls start; an empty member leaves its control without action.
struct PosCashierBarActions {
  std::function<void()> syncProducts;
  std::function<void()> showDiscountDialog;
  std::function<void()> openPrinterSettings;
  std::function<void()> openSectionPrinters;
  std::function<void()> openPrepSummary;
  std::function<void()> showHubConfig;
  std::function<void()> openActiveOrders;
  std::function<void(const QString&)> skuSubmitted;  // the entry is already empty
  std::function<void(const QString&)> searchChanged;
};

// The cashier bar: scanner, search, customer phone and the two choosers; customer name, the
// delivery address of a phone order, the delivery fee and the customer status; then a sideways
// strip of action chips and the time of the last product sync. Compact below an inner width of 860.
class SellerPosCashierBar : public QWidget {
  Q_OBJECT

public:
  SellerPosCashierBar(SellerPosCart& cart, PosCashierBarActions actions, QWidget* parent = nullptr);

  void refresh(const PosCashierBarStatus& status);
  void focusSku();
  // Draws the labels and icons again in the theme in force.
  void restyle();

  QLineEdit* skuEntry() const { return m_sku; }
  QLineEdit* searchEntry() const { return m_search; }
  QLineEdit* phoneEntry() const { return m_phone; }
  QLineEdit* nameEntry() const { return m_name; }
  QLineEdit* addressEntry() const { return m_address; }
  QLineEdit* feeEntry() const { return m_fee; }
  QComboBox* orderTypeChooser() const { return m_orderType; }
  QComboBox* paymentChooser() const { return m_payment; }
  QWidget* addressField() const { return m_addressField; }
  QList<PosActionChip*> chips() const { return m_chips; }
  PosActionChip* chip(const QString& objectName) const;
  QString lastSyncText() const;
  QString customerStatusText() const;
  bool isCompact() const { return m_compact; }
  // The widgets that take the keyboard focus, in their order.
  QList<QWidget*> focusChain() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void applyWidths();
  // Gives the chip line the height of its chips, their shadows and, while shown, its scroll bar.
  void fitChipStrip();
  void applyTexts();
  void syncEntriesFromCart();

  SellerPosCart& m_cart;
  PosCashierBarActions m_actions;
  PosCashierBarStatus m_status;
  GlassCard* m_card = nullptr;
  QLineEdit* m_sku = nullptr;
  QLineEdit* m_search = nullptr;
  QAction* m_searchClear = nullptr;
  QLineEdit* m_phone = nullptr;
  QComboBox* m_orderType = nullptr;
  QComboBox* m_payment = nullptr;
  QLineEdit* m_name = nullptr;
  QLineEdit* m_address = nullptr;
  QLineEdit* m_fee = nullptr;
  PosBarField* m_skuField = nullptr;
  PosBarField* m_searchField = nullptr;
  PosBarField* m_phoneField = nullptr;
  PosBarField* m_orderTypeField = nullptr;
  PosBarField* m_paymentField = nullptr;
  PosBarField* m_nameField = nullptr;
  PosBarField* m_addressField = nullptr;
  PosBarField* m_feeField = nullptr;
  PosElidedLabel* m_customerStatus = nullptr;
  QScrollArea* m_chipStrip = nullptr;
  QList<PosActionChip*> m_chips;
  QLabel* m_lastSync = nullptr;
  bool m_compact = false;
  int m_appliedWidth = -1;
};

}  // namespace kivo
