#pragma once

// The delivery office editor and the offices' stat chip, shared by the offices list and the
// office detail page. The editor checks nothing itself: bounds and required values are the
// service's, whose refusal reaches the administrator as the kit's error text.
//
//   // on the office page, from its header's "Edit office":
//   auto editing = admin::editOffice(this, office, m_deps, [self]() -> QCoro::Task<void> { ... reload ... });
//   co_await std::move(editing);

#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace kivo::admin {

// The editor's snack bars stay the standard 4 s.
inline constexpr std::chrono::milliseconds kOfficeEditorSnack{4000};

// A label over a value in a small bordered glass card: the label 12 px bold, 4 px, the value in
// the heaviest weight.
QWidget* adminOfficeStat(const QString& label, const QString& value, QWidget* parent = nullptr);

// How an opening of the editor looks.
struct OfficeEditorLook {
  QString title;
  int contentWidth = 0;  // the form's fixed width; 0: as wide as the dialog allows
};

// The editor over the page of `context`, prefilled from `fields`: the body to send when "Save"
// closed it, none for "Cancel", Escape or a press outside. Texts by the locale's language.
QCoro::Task<std::optional<AdminDeliveryOfficeInput>> promptOfficeEditor(QWidget* context, OfficeEditorFields fields,
                                                                        OfficeEditorLook look);

// The office page's edit of its office: the editor 440 wide titled "Edit office" / "تعديل مكتب
// الدليفري"; after "Save" it sends the update, then (while `context` lives) shows "Office saved." and
// awaits `reload`. A failure of either shows the kit's error text. Completes when all is done.
QCoro::Task<void> editOffice(QWidget* context, AdminDeliveryOfficeDetailsOffice office, AdminScreenDeps deps,
                             std::function<QCoro::Task<void>()> reload);

}  // namespace kivo::admin
