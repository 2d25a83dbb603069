#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace kivo {

// A modal question over `parent` with a title, a message and two answers (buttons named
// "orderDialogNo" and "orderDialogYes"; a destructive "yes" is drawn in the error colour). True
// only for the confirming answer: closing the dialog any other way, or its window closing under
// it, answers no.
QCoro::Task<bool> askCustomerQuestion(QWidget* parent, QString objectName, QString title, QString message, QString no,
                                      QString yes, bool destructive);

}  // namespace kivo
