#pragma once

// The administrators' dialog for adding a batch of ratings to a store, a seller or a product: how
// many, their average number of stars and an optional comment. It only asks and checks; the
// caller sends the answer and says how it went.
//
//   auto asking = admin::promptAdminRatings(this, pickText(this, "Add store ratings", "إضافة تقييمات للمحل"));
//   const std::optional<admin::AdminRatingsInput> input = co_await std::move(asking);
//   if (!input) co_return;  // cancelled or dismissed
//   ... repository.addStoreRatings(id, input->count, input->average, input->comment) ...

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

class QWidget;

namespace kivo::admin {

struct AdminRatingsInput {
  std::int64_t count = 0;  // 1 to 1000
  double average = 0;      // 1 to 5, at most two decimals as typed
  QString comment;         // trimmed; may be empty
  bool operator==(const AdminRatingsInput&) const = default;
};

// What the fields keep of what is typed or pasted: the count its digits only ("12a3" -> "123"),
// the average its longest start of digits, one point and two digits ("4.756" -> "4.75").
QString adminRatingsCountText(const QString& typed);
QString adminRatingsAverageText(const QString& typed);
// The fields read on "Add ratings": a whole count from 1 to 1000 and an average from 1 to 5
// (both trimmed first); none when invalid.
std::optional<std::int64_t> adminRatingsCount(const QString& text);
std::optional<double> adminRatingsAverage(const QString& text);

// The dialog titled `title` ("adminRatingsDialog"), opening with 100 ratings of average 5 and no
// comment. "Add ratings" answers only valid input; otherwise it sets both error lines at once
// (each shown only for its invalid field) and stays open; editing clears no error line. None for
// "Cancel", Escape or a press beside the card.
QCoro::Task<std::optional<AdminRatingsInput>> promptAdminRatings(QWidget* context, QString title);

}  // namespace kivo::admin
