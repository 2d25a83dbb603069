#pragma once

#include "core/theme/kivo_color.h"

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace kivo::seller {

// A rounded badge filled with `fill`, its text in heavy `ink`; drawn again on every theme change.
QLabel* sellerFilledBadge(const KivoColor& fill, const KivoColor& ink, const QString& text, QWidget* parent = nullptr);
// A rounded badge on a faint fill of `tint`, its text in the tint made legible.
QLabel* sellerSoftBadge(const KivoColor& tint, const QString& text, QWidget* parent = nullptr);
// The badge of an order status in the colours of the status (sellerOrderStatusBadgeColors).
QLabel* sellerOrderStatusPill(const QString& status, const QString& text, QWidget* parent = nullptr);
// A square of `size` tinted with `tint` holding the icon `icon` in the tint.
QWidget* sellerTintedIcon(const QString& icon, const KivoColor& tint, int size = 44, QWidget* parent = nullptr);

// A card that runs `onTap` (on the next turn of the event loop) when clicked, or when Enter or
// Space is pressed on it; it takes the keyboard focus by Tab.
class SellerTapCard : public QFrame {
public:
  SellerTapCard(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
};

// Puts a small spinner in `button` in place of its label and icon, fading in over 180 ms.
QWidget* showSellerButtonSpinner(QPushButton* button, const KivoColor& color, int size = 18);

}  // namespace kivo::seller
