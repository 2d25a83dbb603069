#pragma once

#include "core/navigation/route.h"

#include <QWidget>

namespace kivo {

// Stands in for a screen that does not exist yet: it names the page and lists the arguments the
// page would receive from its location.
class PlaceholderPage : public QWidget {
  Q_OBJECT

public:
  PlaceholderPage(const QString& pageName, const PageArguments& arguments, QWidget* parent = nullptr);

  QString pageName() const { return m_pageName; }
  const PageArguments& arguments() const { return m_arguments; }

private:
  QString m_pageName;
  PageArguments m_arguments;
};

}  // namespace kivo
