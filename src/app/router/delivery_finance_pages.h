#pragma once

#include "core/navigation/route.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace kivo {

class KivoAppController;

// The delivery worker's money and account pages (finance, cash remittances, feedbacks,
// performance, profile) by path, each built over the application's services.
using DeliveryFinancePageBuild = QWidget* (*)(const RouteState&, KivoAppController&);
std::vector<std::pair<QString, DeliveryFinancePageBuild>> deliveryFinancePages();

}  // namespace kivo
