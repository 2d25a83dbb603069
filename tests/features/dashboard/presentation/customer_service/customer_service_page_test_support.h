#pragma once

// The ground a customer-service page test stands on: a loopback service on a manual clock, a host
// with a recording navigator, and readers of what the page shows.

#include "core/navigation/screen_navigator.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_screen_deps.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

class CsPageTest : public ::testing::Test {
protected:
  CsPageTest() {
    EXPECT_TRUE(service.start());
    service.setTimeSource(&clock);
    http = makeTestHttpClient(service);
  }
  ~CsPageTest() override { closePage(); }

  // Puts the page `make` builds into a new shown host of `size` at `location`, in Egyptian
  // Arabic from right to left when `arabic`.
  template <typename Screen, typename Make>
  Screen* placePage(const QString& location, bool arabic, QSize size, Make make) {
    host = new QWidget;
    if (arabic) {
      host->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      host->setLayoutDirection(Qt::RightToLeft);
    }
    navigator.current = location;
    ScreenNavigator::attach(host, &navigator);
    CustomerServiceScreenDeps deps;
    deps.http = http.get();
    deps.apiBase = service.apiBaseUrl();
    deps.time = &clock;
    Screen* screen = make(std::move(deps), host);
    page = screen;
    host->resize(size);
    screen->resize(size);
    host->show();
    return screen;
  }

  // Closes the dialogs left open and the page, before what the page used goes.
  void closePage() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(top)) delete top;
    }
    delete host;
    host = nullptr;
    page = nullptr;
  }

  // The first widget called `name` the page shows.
  template <typename W = QWidget>
  W* shown(const char* name) const {
    QCoreApplication::processEvents();
    for (W* widget : page->findChildren<W*>(QString::fromLatin1(name))) {
      if (widget->isVisibleTo(page)) return widget;
    }
    return nullptr;
  }
  // Every widget called `name` the page shows, in order.
  template <typename W = QWidget>
  QList<W*> allShown(const char* name) const {
    QCoreApplication::processEvents();
    QList<W*> widgets;
    for (W* widget : page->findChildren<W*>(QString::fromLatin1(name))) {
      if (widget->isVisibleTo(page)) widgets << widget;
    }
    return widgets;
  }
  // The value beside `label` in the shown key-value cards under `root` (the page when none).
  QString keyValue(const QString& label, QWidget* root = nullptr) const {
    QCoreApplication::processEvents();
    QWidget* within = root ? root : page;
    for (QLabel* key : within->findChildren<QLabel*>(QStringLiteral("adminKeyValueLabel"))) {
      if (!key->isVisibleTo(page) || key->text() != label) continue;
      QWidget* content = key->parentWidget();
      const QList<QLabel*> keys = content->findChildren<QLabel*>(QStringLiteral("adminKeyValueLabel"), Qt::FindDirectChildrenOnly);
      const QList<QLabel*> values = content->findChildren<QLabel*>(QStringLiteral("adminKeyValueValue"), Qt::FindDirectChildrenOnly);
      return values.value(keys.indexOf(key))->text();
    }
    return QStringLiteral("<none>");
  }
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(page);
    return bar ? bar->message() : QString();
  }
  static QDialog* shownDialog(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(top);
      if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
    }
    return nullptr;
  }

  ManualTimeSource clock;
  FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  RecordingNavigator navigator;
  QWidget* host = nullptr;
  QWidget* page = nullptr;
};

}  // namespace kivo::test
