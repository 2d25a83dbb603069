/*
 * A derived fixture builds its screen on the shared client and clock, hands it to showScreen, then
 * reads what the user would see through the lookup helpers. The window exists only from showScreen
 * on, so helpers that search it, apart from snack, need that call first. Members are destroyed in
 * reverse order, so the window and its screen go before the navigator, clock, client and service.
 */
#pragma once

// What the catalogue screen tests share: the service's product records, a page of them, and a
// fixture with the fake service, the API client, the manual clock, a recording navigator and the
// screen under test shown in a window of its own.

#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

inline Json catalogueProduct(int id, const char* name, double price = 20, int orders = 0, bool available = true) {
  return Json{{"id", id},         {"name", name},     {"price", price},         {"stock", 5},
              {"orders", orders}, {"sku", ""},        {"availableToday", available}, {"categories", Json::array({"Dairy"})},
              {"images", Json::array()}};
}

// A negative total stands for the number of products given. The size is read before the products
// are moved, since the moved-from value no longer tells it.
inline Json cataloguePage(Json products, int current = 1, int last = 1, int total = -1) {
  const int count = total < 0 ? int(products.size()) : total;
  return Json{{"products", std::move(products)},
              {"pagination", {{"current_page", current}, {"last_page", last}, {"per_page", 10}, {"total", count}}}};
}

class CatalogueScreenTest : public ::testing::Test {
protected:
  CatalogueScreenTest() {
    // EXPECT, as ASSERT returns from its function in a way a constructor does not allow.
    EXPECT_TRUE(m_service.start());
    m_http = makeTestHttpClient(m_service);
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, Json{{"store_activity", "restaurant"}}));
  }

  // Shows `screen` in a window with the navigator above it.
  void showScreen(QWidget* screen, int width = 1280, int height = 900) {
    // The window owns the screen through setParent, so a second call deletes the earlier screen
    // with its window.
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    screen->setParent(m_window.get());
    m_window->resize(width, height);
    screen->resize(width, height);
    m_window->show();
    screen->show();
    m_window->activateWindow();
  }

  template <typename T = QWidget>
  T* shown(const QString& name) const {
    // Hidden widgets of the same name are passed over, so null means that none is on show.
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  QString snack() const {
    KivoSnackBar* bar = m_window ? KivoSnackBar::current(m_window.get()) : nullptr;
    return bar ? bar->message() : QString();
  }

  // The confirmation dialog's message, once it is open.
  QString confirmMessage() {
    QDialog* dialog = nullptr;
    // On a timeout QTRY_VERIFY leaves with a bare return, which a function returning QString
    // cannot hold, hence the void lambda.
    [&] { QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("kivoConfirmDialog")) != nullptr && dialog->isVisible()); }();
    if (!dialog) return {};
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    return texts.join(" | ");
  }
  void answerConfirm(bool confirm) {
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("kivoConfirmDialog")) != nullptr && dialog->isVisible());
    dialog->findChild<QPushButton*>(confirm ? "kivoConfirmOk" : "kivoConfirmCancel")->click();
  }
  // Looks once without waiting, so a dialog that opens a moment later still reads as closed.
  bool confirmOpen() const {
    auto* dialog = m_window->findChild<QDialog*>("kivoConfirmDialog");
    return dialog && dialog->isVisible();
  }

  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  ManualTimeSource m_clock;
  RecordingNavigator m_navigator{QStringLiteral("/seller/products")};
  std::unique_ptr<QWidget> m_window;
};

}  // namespace kivo::test
