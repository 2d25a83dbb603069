#pragma once

// The store page over the fake service, for the tests of its tabs and actions: a window with the
// page, the signed-in administrator's rights, the requests it sent and the snack bar it shows.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

// The visible dialog called `name`, if any.
inline QDialog* storeDialogNamed(const char* name) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

// The visible part called `name` under `parent`, else the last one built.
template <typename T = QWidget>
T* storePart(QWidget* parent, const char* name) {
  if (!parent) return nullptr;
  // Parts built again leave their hidden predecessors behind until the loop deletes them.
  const QList<T*> found = parent->findChildren<T*>(QString::fromLatin1(name));
  for (T* part : found) {
    if (part->isVisibleTo(parent)) return part;
  }
  return found.isEmpty() ? nullptr : found.last();
}

// The text without the marks that keep ids and figures in order inside Arabic.
inline QString storePlain(QString text) {
  text.remove(QChar(0x2066));
  text.remove(QChar(0x2069));
  return text;
}

// Runs the event loop until `done` holds, for at most 5 s; whether it came to hold.
template <typename Done>
bool storeDetailSettled(Done done) {
  for (int i = 0; i < 500 && !done(); ++i) QTest::qWait(10);
  return done();
}

// The screens' dependencies as the demo super administrator, signed in on `http`, has them.
inline AdminScreenDeps demoSuperAdminDeps(KivoHttpClient* http, TimeSource& clock) {
  AppUser admin;
  admin.roles = {QStringLiteral("super_admin")};
  AdminScreenDeps deps;
  deps.http = http;
  deps.currentUser = [admin] { return std::optional<AppUser>(admin); };
  deps.time = &clock;
  return deps;
}

// The page of store `id` in `window` (`width` x 900) under `navigator`, shown; its details are
// still on their way.
inline AdminStoreInfoScreen* showStorePage(QWidget& window, RecordingNavigator& navigator, const QString& id, const AdminScreenDeps& deps,
                                           int width = 1280) {
  ScreenNavigator::attach(&window, &navigator);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* screen = new AdminStoreInfoScreen(id, deps, &window);
  layout->addWidget(screen);
  window.resize(width, 900);
  window.show();
  return screen;
}

class AdminStorePageFixture : public ::testing::Test {
protected:
  explicit AdminStorePageFixture(const QString& storeId) : m_navigator(QStringLiteral("/admin/store/") + storeId) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = makeTestHttpClient(m_service);
  }
  ~AdminStorePageFixture() override {
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  void grant(QStringList permissions) {
    AppUser user;
    user.id = QStringLiteral("4");
    user.permissions = std::move(permissions);
    m_user = user;
  }
  // The page of `id` in a new window `width` wide, once its details are shown.
  AdminStoreInfoScreen* openStore(const QString& id, int width) {
    m_window = std::make_unique<QWidget>();
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    m_screen = showStorePage(*m_window, m_navigator, id, deps, width);
    EXPECT_TRUE(storeDetailSettled([&] { return m_screen->body() == AdminStoreInfoScreen::Body::shown; }));
    return m_screen;
  }
  // Every request but the reads, as "METHOD /path", in order.
  QStringList writes() const {
    QStringList sent;
    for (const RecordedRequest& request : m_service.requests()) {
      if (request.method != "GET") sent << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    }
    return sent;
  }
  Json lastBody() const {
    for (qsizetype i = m_service.requests().size() - 1; i >= 0; --i) {
      const RecordedRequest request = m_service.requests()[i];
      if (request.method != "GET") return request.json().value_or(Json());
    }
    return Json();
  }
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? storePlain(shown->findChild<QLabel*>()->text()) : QString();
  }

  ManualTimeSource m_clock;
  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::optional<AppUser> m_user;
  RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
  AdminStoreInfoScreen* m_screen = nullptr;
};

}  // namespace kivo::test
