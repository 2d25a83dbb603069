#pragma once

#include "core/navigation/route.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace kivo {

class KivoAppController;

// The customer-service pages and the administrators' ticket pages, each built over the
// application's services: the page route at `path`, or its child `child` when one is named.
using CustomerServicePageBuild = QWidget* (*)(const RouteState&, KivoAppController&);
struct CustomerServicePage {
  QString path;
  QString child;
  CustomerServicePageBuild build;
};
std::vector<CustomerServicePage> customerServicePages();

}  // namespace kivo
