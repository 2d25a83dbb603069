#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace kivo {

// The block and unblock of a governorate administrator, as the oversight page and the list of
// governorate administrators both ask and report it (Arabic in every language).

// The word of the action: "إلغاء حظر" for a blocked administrator, else "حظر".
QString governorateAdminBlockActionWord(bool isBlocked);
// The question: "تأكيد <action> المسؤول" over the message naming the administrator in straight
// double quotes, "إلغاء" and a filled button with the action word (green to unblock, the error
// colour to block). True only for that button; any other way out answers false.
QCoro::Task<bool> confirmGovernorateAdminBlock(QWidget* context, bool isBlocked, QString name);
// The snack bar after the switch, chosen by the state the service answered.
QString governorateAdminBlockDoneText(bool nowBlocked, const QString& name);

}  // namespace kivo
