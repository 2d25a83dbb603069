#pragma once

#include "features/dashboard/domain/seller/pos/seller_pos_device_snapshot.h"
#include "features/dashboard/domain/seller/pos/seller_pos_expense_entry.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class LocalHubClient;

// An expense to record, with the texts of its history entry.
struct SellerPosExpenseRecording {
  QString sellerId;
  SellerPosExpenseEntry expense;
  QString historyTitle;
  QString historyDetails;
};

// The point-of-sale data of this device as the seller screens outside the point of sale see it.
class SellerPosDeviceStore {
public:
  // The id without surrounding blanks, or "seller" when that is empty or there is none; the
  // seller-id rule of every point-of-sale file name and preference key.
  static QString normalizeSellerId(const std::optional<QString>& sellerId);

  // The snapshot file read leniently: the empty snapshot when it is missing or blank, never a
  // migration or a write. A file that is not UTF-8 or JSON throws FormatError; a seller id that
  // would leave the folder throws std::invalid_argument before any file is touched.
  static QCoro::Task<SellerPosDeviceSnapshot> readSnapshot(QString sellerId);

  // Puts the expense first (a stored one with the same id is dropped, 400 at most) and an
  // "expense" history entry first in the history (400 at most), in one read and write of the
  // point of sale's own store.
  static QCoro::Task<void> addExpense(SellerPosExpenseRecording recording);
  // Records an expense where the device's sales are kept: on a client of a hub host (after
  // loading `hub` when needed) it is sent to the host as "add_expense" and the host's snapshot
  // that comes back is adopted, since the client's own file is replaced by the host's at the next
  // poll; on a stand-alone device or a host it is addExpense. Failures reach the caller and store
  // nothing.
  static QCoro::Task<void> recordExpense(SellerPosExpenseRecording recording, LocalHubClient& hub);
};

}  // namespace kivo
