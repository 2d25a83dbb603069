#pragma once

// The full record of one rated ride in a bottom sheet ("adminRideReviewSheet"): the complaint it
// raised, the timeline, the waiting, the route, the money, the two parties and the customer's
// comment. It reads the record once as it opens and sends nothing; every way out of it to another
// page closes it first.

#include "core/utils/json.h"

class QWidget;

namespace kivo::admin {

// The sheet's content for `record` (built apart so that it can be looked at without opening it);
// `context` is the page that navigates.
QWidget* buildRideReviewSheet(QWidget* context, const Json& record);

// Opens the sheet over `context`'s window at 88 % of its height (its handle drags it between 50 %
// and 96 %); returns at once.
void showRideReviewSheet(QWidget* context, const Json& record);

}  // namespace kivo::admin
