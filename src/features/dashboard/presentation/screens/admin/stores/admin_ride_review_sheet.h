#pragma once

// The full record of one rated ride in a bottom sheet ("adminRideReviewSheet"): the complaint it
// raised, the timeline, the waiting, the route, the money, the two parties and the customer's
// comment. It reads the record once as it opens and sends nothing; every way out of it to another
// page closes it first.

#include "core/utils/json.h"

#include <QFrame>

#include <functional>

class QWidget;

namespace kivo::admin {

// A part of the ratings pages that acts on a press, by mouse or by Enter or Space (rows, cards,
// links); without an action it does nothing and takes no focus.
class RatingsPressable : public QFrame {
public:
  explicit RatingsPressable(std::function<void()> onPress, QWidget* parent = nullptr);
  bool pressable() const { return bool(m_onPress); }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_onPress;
};

// Opens "tel:" and `phone` through the URL launcher, not awaited: a failure is not reported.
void callRatedRidePhone(const QString& phone);


// The sheet's content for `record` (built apart so that it can be looked at without opening it);
// `context` is the page that navigates.
QWidget* buildRideReviewSheet(QWidget* context, const Json& record);

// Opens the sheet over `context`'s window at 88 % of its height (its handle drags it between 50 %
// and 96 %); returns at once.
void showRideReviewSheet(QWidget* context, const Json& record);

}  // namespace kivo::admin
