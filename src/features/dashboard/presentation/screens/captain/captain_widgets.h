#pragma once

// The view pieces every captain page shares: a card that takes taps (mouse, Enter, Space), the
// figure card, the five-star bar and the banner of a paused ride service.
//
//   column->addWidget(captain::buildMiniKpiCard(body, label, value, "payments", green, subtitle, onTap));
//   row->addWidget(captain::buildStarRatingBar(4.5, 18, card));

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"

#include <QFrame>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace kivo::captain {

// A label of a captain page in `role`, word-wrapped unless `oneLine` (then cut with an
// ellipsis), with its own weight and size where given.
QLabel* captainLabel(const QString& text, KivoRole role, QWidget* parent, std::optional<int> weight = std::nullopt,
                     std::optional<int> pixelSize = std::nullopt, bool oneLine = false);
// A 1-high line in the divider colour.
QWidget* captainDivider(QWidget* parent);
// An icon in the middle of a round disc of its colour at `discOpacity`.
QWidget* captainIconDisc(const QString& icon, int iconSize, const KivoColor& color, int discSize, QWidget* parent,
                         double discOpacity = 0.14);
// An icon before a text on one line (the text cut with an ellipsis when `oneLine`).
QWidget* captainIconLine(const QString& icon, const KivoColor& color, const QString& text, QWidget* parent,
                         const QString& textName = QString(), bool oneLine = true, KivoRole role = KivoRole::bodyText);
// An icon button with its tooltip (also its accessible name), `icon` drawn `iconSize` big in
// `tint`; Enter presses it as Space does.
QToolButton* captainIconButton(const QString& icon, int iconSize, const KivoColor& tint, const QString& tooltip,
                               const QString& name, QWidget* parent);
// A push button with an icon before its label, in `role` tinted with `tint` where given; Enter
// presses it while it has the focus.
QPushButton* captainButton(const QString& label, const QString& icon, KivoRole role, std::optional<KivoColor> tint,
                           const QString& name, QWidget* parent);

// A rounded card that runs `onTap` on a click and on Enter or Space while it has the focus;
// without an action it takes neither taps nor the focus.
class CaptainTapCard : public QFrame {
  Q_OBJECT
public:
  explicit CaptainTapCard(std::function<void()> onTap, QWidget* parent = nullptr);
  bool isTappable() const { return static_cast<bool>(m_onTap); }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onTap;
};

// One figure card: the icon in a small box tinted with the accent, the label (muted, whole: on two
// lines where one does not hold it), the value (bold, one line) and the subtitle in the accent; a
// thin border tinted with the accent.
// With a tap action the whole card takes taps and ends with a small forward arrow.
CaptainTapCard* buildMiniKpiCard(QWidget* parent, const QString& label, const QString& value, const QString& icon,
                                 const KivoColor& accent, const std::optional<QString>& subtitle = std::nullopt,
                                 std::function<void()> onTap = {});

// Star n (1 to 5) is full when the rating is at least n, else half when at least n - 0.5, else
// empty.
enum class StarKind { full, half, empty };
std::array<StarKind, 5> starKinds(double rating);
// The five stars of `rating` at `size`, full and half ones in amber, empty ones outlined in light
// grey; the row is only as wide as its stars.
QWidget* buildStarRatingBar(double rating, int size, QWidget* parent = nullptr);

// The banner of a ride service paused by the administration: an orange-toned card with a round
// pause icon, the title in bold orange, the message under it and a refresh button ("Refresh" /
// "فحص الحالة") that runs `onRefresh`. Without a title or a message the built-in ones.
QWidget* buildServiceDisabledBanner(QWidget* parent, bool arabic, const std::optional<QString>& message,
                                    std::function<void()> onRefresh, const std::optional<QString>& title);
QString serviceBannerDefaultTitle(bool arabic);
QString serviceBannerDefaultMessage(bool arabic);

}  // namespace kivo::captain
