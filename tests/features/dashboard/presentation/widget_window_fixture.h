#pragma once

// A 1000 x 800 window the widget tests place their widgets in, one under another, shown offscreen.

#include <QCoreApplication>
#include <QLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

class WidgetWindowTest : public ::testing::Test {
protected:
  WidgetWindowTest() {
    m_window = std::make_unique<QWidget>();
    m_window->resize(1000, 800);
    new QVBoxLayout(m_window.get());
  }
  // Adds `widget` under the others with the window `width` wide, and shows it.
  template <typename W>
  W* place(W* widget, int width = 1000) {
    m_window->resize(width, 800);
    m_window->layout()->addWidget(widget);
    m_window->show();
    QCoreApplication::processEvents();
    return widget;
  }
  void arabic() {
    m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    m_window->setLayoutDirection(Qt::RightToLeft);
  }
  std::unique_ptr<QWidget> m_window;
};

}  // namespace kivo::test
