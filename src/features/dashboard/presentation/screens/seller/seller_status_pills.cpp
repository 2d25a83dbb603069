/*
 * Small building blocks for seller screens: status badges, a tinted icon box, a clickable card and
 * a busy state for push buttons. The order pill picks a pair of colours from the status code and
 * leaves the drawing to the filled badge. Colours are passed on as KivoColor values through
 * setLook or setRole instead of being resolved here. The builders return raw pointers owned by the
 * Qt parent they are given, so a caller that passes no parent must place the widget in a layout or
 * delete it.
 */
#include "features/dashboard/presentation/screens/seller/seller_status_pills.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace kivo::seller {

QLabel* sellerFilledBadge(const KivoColor& fill, const KivoColor& ink, const QString& text, QWidget* parent) {
  auto* badge = new QLabel(text, parent);
  badge->setObjectName(QStringLiteral("sellerStatusBadge"));
  badge->setMaximumWidth(220);
  badge->setAlignment(Qt::AlignCenter);
  // Maximum makes the size hint the upper limit, so a layout with spare room does not stretch the
  // badge into a bar.
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  setLook(badge, {.role = KivoRole::badge,
                  .tint = fill,
                  .ink = ink,
                  .shape = KivoShape{.radius = 12, .padding = QMargins(10, 6, 10, 6), .weight = 900}});
  return badge;
}

QLabel* sellerSoftBadge(const KivoColor& tint, const QString& text, QWidget* parent) {
  auto* badge = new QLabel(text, parent);
  badge->setObjectName(QStringLiteral("sellerStatusBadge"));
  badge->setMaximumWidth(220);
  badge->setAlignment(Qt::AlignCenter);
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  setRole(badge, KivoRole::pill, tint, KivoShape{.radius = 12, .padding = QMargins(10, 6, 10, 6), .weight = 900});
  return badge;
}

QLabel* sellerOrderStatusPill(const QString& status, const QString& text, QWidget* parent) {
  // The colours of sellerOrderStatusBadgeColors, as theme roles so that they follow the theme.
  const QString code = sellerOrderStatusCode(status);
  // The tests run on the normalised code, while the text shown is passed in separately and never
  // affects the colour. For example "picked_up" gets the primary pair, and a code that no branch
  // names ends in the neutral soft surface below.
  if (code == QLatin1String("cancelled")) return sellerFilledBadge(KivoColor::error(), KivoColor::onError(), text, parent);
  if (code == QLatin1String("delivered") || code == QLatin1String("confirmed") || code == QLatin1String("preparing")) {
    return sellerFilledBadge(KivoColor::secondary(), KivoColor::onSecondary(), text, parent);
  }
  if (code == QLatin1String("assigned_to_delivery") || code == QLatin1String("out_for_delivery") ||
      code == QLatin1String("picked_up")) {
    return sellerFilledBadge(KivoColor::primary(), KivoColor::onPrimary(), text, parent);
  }
  return sellerFilledBadge(KivoColor::softSurface(), KivoColor::onSurface(), text, parent);
}

QWidget* sellerTintedIcon(const QString& icon, const KivoColor& tint, int size, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("sellerTintedIcon"));
  box->setFixedSize(size, size);
  setRole(box, KivoRole::tintedBox, tint.at(0.14), KivoShape{.radius = 14});
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  // The icon takes half the side of the box, rounded down: 22 for the default 44.
  row->addWidget(new KivoIconLabel(icon, size / 2, tint, box), 0, Qt::AlignCenter);
  return box;
}

SellerTapCard::SellerTapCard(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setRole(this, KivoRole::card, std::nullopt, KivoShape{.radius = 16});
}

void SellerTapCard::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the card and released outside it does not count as a tap. An empty
  // callback makes the card inert.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
    // Running the callback after this handler has returned lets it delete or rebuild the card.
    // With the card as context, the call is dropped if the card is gone by then.
    QTimer::singleShot(0, this, m_onTap);
  }
  QFrame::mouseReleaseEvent(event);
}

void SellerTapCard::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
    QTimer::singleShot(0, this, m_onTap);
    // The key is used up here, so it does not travel on to a parent that also reacts to Enter or
    // Space.
    return;
  }
  QFrame::keyPressEvent(event);
}

QWidget* showSellerButtonSpinner(QPushButton* button, const KivoColor& color, int size) {
  // The old label and icon are not kept, so the caller has to set them again or build a new button
  // afterwards. Call this once per button, because a widget can hold just one layout.
  button->setText(QString());
  button->setIcon(QIcon());
  auto* inner = new QHBoxLayout(button);
  inner->setContentsMargins(0, 0, 0, 0);
  auto* spinner = new KivoSpinner(size, 2, color, button);
  spinner->setObjectName(button->objectName() + QStringLiteral("Spinner"));
  inner->addWidget(spinner, 0, Qt::AlignCenter);
  auto* effect = new QGraphicsOpacityEffect(spinner);
  spinner->setGraphicsEffect(effect);
  auto* fade = new QPropertyAnimation(effect, "opacity", spinner);
  fade->setDuration(180);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  // The animation deletes itself at the end; the effect stays on the spinner at full opacity.
  fade->start(QAbstractAnimation::DeleteWhenStopped);
  return spinner;
}

}  // namespace kivo::seller
