#pragma once

// The dialogs of the delivery office page: adding a member through the account picker, attaching
// a store through the store picker, and topping up or deducting from a driver's wallet. Each
// opens over `page`, sends one request with the page's office id and, after a success, shows its
// message and awaits `reload` (the page's reload, whose failure the page shows itself). Replies
// that arrive after the page or the dialog closed change nothing.

#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/domain/admin/people/admin_people_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kivo::admin {

using OfficeReload = std::function<QCoro::Task<void>()>;

// The account picker: page 1 of 12 rows, searched once right after it first shows, then on Enter
// and on "Search" (an empty query lists delivery accounts in no office, any other searches every
// account); the newest search started is the one shown. The chosen row, none for "Cancel" or a
// press outside.
QCoro::Task<std::optional<AdminUserRow>> showAccountPicker(QWidget* context, AdminScreenDeps deps);
// Its twin over the sellers (an empty query lists the sellers in no office).
QCoro::Task<std::optional<AdminSellerRow>> showSellerPicker(QWidget* context, AdminScreenDeps deps);

// "Add office member": the account, role (starting at `role`), status, commission, maximum,
// shift and notes; "Save" sends all eight keys. While it saves neither Cancel, Escape nor a press
// outside closes it.
QCoro::Task<void> showAddMemberDialog(QWidget* page, AdminScreenDeps deps, QString officeId, QString role, OfficeReload reload);

// "Attach store to office": the store from the picker, sent as its id's digits; a row whose
// digits read as no store is refused with "Unexpected error". It stays while it saves, as above.
QCoro::Task<void> showAttachStoreDialog(QWidget* page, AdminScreenDeps deps, QString officeId, OfficeReload reload);

// The wallet of one of `drivers` (the preselected one fixed, else a dropdown from two drivers
// on): a top-up or a deduction with an amount and a reason. While the request runs neither
// Cancel, Escape nor a press outside closes it, and the message of a success follows the mode
// that was sent. Without any driver only "No registered drivers in this office." shows.
QCoro::Task<void> showDriverWalletAdjustmentDialog(QWidget* page, AdminScreenDeps deps, QString officeId,
                                                   std::vector<AdminDeliveryOfficeDetailsMember> drivers,
                                                   std::optional<AdminDeliveryOfficeDetailsMember> preselected,
                                                   OfficeReload reload);

}  // namespace kivo::admin
