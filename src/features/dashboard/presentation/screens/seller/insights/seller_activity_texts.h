#pragma once

#include <QString>

class QWidget;

// The service writes its activity entries in English: the action's name and a sentence about what
// happened. These give both in the user's language; the store's activity log and the staff
// activity report show them.
//
//   badge->setText(sellerActivityActionText(this, item.actionKey, item.action));
//   detail->setText(sellerActivityDetailText(this, item.actionKey, item.action, item.detail));
namespace kivo::seller {

// English: the action as sent ("N/A" when blank). Arabic: the translation of the known pair of
// action key and action (each compared trimmed and lower-cased), else the action as sent
// ("غير متاح" when blank).
QString sellerActivityActionText(bool arabic, const QString& actionKey, const QString& action);
// "—" for a blank detail. English: the trimmed detail. Arabic: the sentence of the first rule that
// reads the whole trimmed detail (order numbers, names and statuses taken from it), else the
// detail with every "System" as "النظام".
QString sellerActivityDetailText(bool arabic, const QString& actionKey, const QString& action, const QString& detail);

// The same in the language of `context`.
QString sellerActivityActionText(const QWidget* context, const QString& actionKey, const QString& action);
QString sellerActivityDetailText(const QWidget* context, const QString& actionKey, const QString& action,
                                 const QString& detail);

}  // namespace kivo::seller
