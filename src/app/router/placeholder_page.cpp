/*
 * Shows a page's name with its arguments listed below it, one "name: value" line each, centred
 * between two stretches.
 */
#include "app/router/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

PlaceholderPage::PlaceholderPage(const QString& pageName, const PageArguments& arguments, QWidget* parent)
    : QWidget(parent), m_pageName(pageName), m_arguments(arguments) {
  setObjectName(QStringLiteral("placeholderPage"));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  auto* title = new QLabel(pageName, this);
  title->setObjectName(QStringLiteral("placeholderPageName"));
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  QStringList lines;
  for (const auto& [name, value] : arguments) lines.append(name + QStringLiteral(": ") + value);
  auto* details = new QLabel(lines.join(QLatin1Char('\n')), this);
  details->setObjectName(QStringLiteral("placeholderPageArguments"));
  details->setAlignment(Qt::AlignCenter);
  // Values are shown literally, so one that looks like markup is not rendered as rich text.
  details->setTextFormat(Qt::PlainText);
  // With no arguments the label would hold only empty text, so it is hidden.
  details->setVisible(!lines.isEmpty());
  layout->addWidget(details);
  layout->addStretch();
}

}  // namespace kivo
