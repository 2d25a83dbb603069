#include "features/customer/presentation/customer_shell.h"

#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_drawer.h"
#include "core/widgets/system_back.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/customer_page_refresh.h"
#include "features/customer/presentation/customer_drawer.h"
#include "features/customer/presentation/customer_routes.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"
#include "support/contrast_probe.h"
#include "support/qtry.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kivo {
namespace {

// The customer shell route with its five branches inside a real router and its view.
class CustomerShellTest : public ::testing::Test {
protected:
  CustomerShellTest() {
    RideModeState::resetForTests();
    CaptainState::resetForTests();
    CartStore::clear();
    RouteTable table{
        RouteDef::statefulShell(
            QStringLiteral("customer"),
            [](StatefulNavigationShell* shell, QWidget* child) { return new CustomerShell(shell, child); },
            customerShellBranches()),
        RouteDef::page("/login", "LoginScreen"),
    };
    m_router = std::make_unique<AppRouter>(std::move(table), [](const RouteState&) { return std::optional<QString>(); },
                                           QStringLiteral("/customer/home"));
    m_view = std::make_unique<RouterView>(m_router.get());
    m_view->resize(1100, 800);
    m_view->show();
  }
  void SetUp() override {
    QTRY_VERIFY(shell() != nullptr);
    QTRY_VERIFY(shell()->isMainPage());
  }
  ~CustomerShellTest() override {
    m_view.reset();
    RideModeState::resetForTests();
    CartStore::clear();
  }

  CustomerShell* shell() const { return qobject_cast<CustomerShell*>(m_view->currentShellFrame()); }
  int tab() const { return shell()->navigationShell()->currentIndex(); }
  QToolButton* barButton(const QString& name) const { return shell()->bottomBar()->findChild<QToolButton*>(name); }

  std::unique_ptr<AppRouter> m_router;
  std::unique_ptr<RouterView> m_view;
};

TEST_F(CustomerShellTest, BackWalksTheTabHistoryBeforeItPassesTheRequestOn) {
  shell()->chooseTab(3);
  shell()->chooseTab(1);
  QTRY_COMPARE(tab(), 1);
  EXPECT_EQ(shell()->tabHistory(), (QList<int>{0, 3, 1}));
  QTest::qWait(50);  // the reloads of the two choices

  QSignalSpy ordersReload(&CustomerPageRefresh::instance(), &CustomerPageRefresh::ordersChanged);
  EXPECT_TRUE(dispatchSystemBack(m_view->currentPageWidget()));
  QTRY_COMPARE(tab(), 3);
  QTRY_COMPARE(ordersReload.count(), 1);  // after the next frame
  EXPECT_TRUE(dispatchSystemBack(m_view->currentPageWidget()));
  QTRY_COMPARE(tab(), 0);
  EXPECT_EQ(shell()->tabHistory(), QList<int>{0});
  EXPECT_FALSE(dispatchSystemBack(m_view->currentPageWidget()));  // passed on: nothing left to walk
  EXPECT_FALSE(m_router->canPop());
}

TEST_F(CustomerShellTest, ReachingHomeByNavigationAfterATabKeepsThatTabBehindIt) {
  shell()->chooseTab(3);
  QTRY_COMPARE(tab(), 3);
  m_router->go(QStringLiteral("/customer/home"));  // as the search action does, not through the tab bar
  QTRY_COMPARE(tab(), 0);
  QTRY_COMPARE(shell()->tabHistory(), (QList<int>{3, 0}));
  QTest::qWait(50);

  EXPECT_TRUE(dispatchSystemBack(m_view->currentPageWidget()));
  QTRY_COMPARE(tab(), 3);
  QTRY_COMPARE(shell()->tabHistory(), QList<int>{3});
  EXPECT_TRUE(dispatchSystemBack(m_view->currentPageWidget()));
  QTRY_COMPARE(tab(), 0);
  QTRY_COMPARE(shell()->tabHistory(), QList<int>{0});
  EXPECT_FALSE(dispatchSystemBack(m_view->currentPageWidget()));
}

// A product opened from the favourites stands in the home branch; back returns to the favourites.
TEST_F(CustomerShellTest, BackFromAProductOpenedOnTheFavouritesReturnsToThem) {
  shell()->chooseTab(1);
  QTRY_COMPARE(tab(), 1);
  m_router->push(QStringLiteral("/customer/product/7"));
  QTRY_VERIFY(!shell()->isMainPage());
  EXPECT_EQ(tab(), 0);
  QTest::qWait(50);  // the reload of the tab choice

  EXPECT_FALSE(dispatchSystemBack(m_view->currentPageWidget()));  // passed on: the router pops
  m_router->pop();
  QTRY_COMPARE(tab(), 1);
  EXPECT_EQ(m_router->currentLocation(), QStringLiteral("/customer/favorite"));
  QTRY_VERIFY(shell()->isMainPage());
  EXPECT_EQ(shell()->tabHistory(), (QList<int>{0, 1}));
}

TEST_F(CustomerShellTest, ATabLeftBeforeTheShellRedrawsStillCountsAsVisited) {
  shell()->chooseTab(3);
  m_router->go(QStringLiteral("/customer/home"));  // in the same turn of the event loop
  QTRY_COMPARE(tab(), 0);
  QTRY_COMPARE(shell()->tabHistory(), (QList<int>{3, 0}));
}

TEST_F(CustomerShellTest, TheAppBarGivesTheLogoAndTheDeliveryPlaceTheirRoom) {
  QTRY_VERIFY(shell()->appBar()->isVisible());
  auto* logo = shell()->appBar()->findChild<QWidget*>("appBarLogo");
  auto* caption = shell()->appBar()->findChild<QLabel*>("locationCaption");
  auto* place = shell()->appBar()->findChild<QLabel*>("locationText");
  ASSERT_TRUE(logo && caption && place);
  EXPECT_EQ(caption->text(), "Deliver to");
  EXPECT_EQ(place->text(), "Select Delivery Location");
  EXPECT_GE(logo->height(), 44);  // the 40-pixel mark whole
  EXPECT_GE(caption->width(), caption->sizeHint().width());
  EXPECT_GE(caption->height(), caption->sizeHint().height());
  EXPECT_GE(place->width(), place->sizeHint().width());
  EXPECT_GE(place->height(), place->sizeHint().height());
  EXPECT_TRUE(caption->isVisible());
  EXPECT_TRUE(place->isVisible());
}

TEST_F(CustomerShellTest, TheDeliveryPlaceIsReadableUnderTheThemesStyleSheet) {
  // The theme's push buttons write in the colour on the primary; the place sits inside one.
  for (const KivoTheme& theme : {KivoTheme::light(QLocale("en")), KivoTheme::dark(QLocale("en"))}) {
    SCOPED_TRACE(theme.scheme.dark ? "dark" : "light");
    applyTheme(m_view.get(), theme, QLocale("en"));
    m_router->go(theme.scheme.dark ? "/customer/favorite" : "/customer/cart");  // the app bar is drawn again
    QTRY_VERIFY(m_router->currentLocation().startsWith(theme.scheme.dark ? "/customer/favorite" : "/customer/cart"));
    QApplication::processEvents();
    for (const char* name : {"locationCaption", "locationText"}) {
      auto* label = shell()->appBar()->findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr);
      const QImage image = label->grab().toImage();
      const int background = qGray(theme.scaffoldBackground.rgb());
      int ink = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ink += std::abs(qGray(image.pixel(x, y)) - background) > 80 ? 1 : 0;
      }
      EXPECT_GT(ink, 20) << name << " is drawn in the background's colour";
    }
  }
}

TEST_F(CustomerShellTest, TheCartBadgeSumsTheQuantities) {
  const auto item = [](std::int64_t product, std::int64_t qty) {
    CustomerCartItem line;
    line.productId = product;
    line.qty = qty;
    return line;
  };
  CartStore::setAllFromItems({item(1, 2), item(2, 5), item(3, 93)});
  QTRY_COMPARE(barButton("tab2")->property("badgeText").toString(), QString("99+"));
  CartStore::setAllFromItems({item(1, 2), item(2, 5), item(3, 92)});
  QTRY_COMPARE(barButton("tab2")->property("badgeText").toString(), QString("99"));
  CartStore::clear();
  QTRY_COMPARE(barButton("tab2")->property("badgeText").toString(), QString());

  struct Case {
    std::int64_t total;
    std::optional<QString> text;
  };
  for (const Case& c : {Case{0, std::nullopt}, Case{1, "1"}, Case{99, "99"}, Case{100, "99+"}, Case{-3, std::nullopt}}) {
    EXPECT_EQ(CustomerShell::cartBadgeText(c.total), c.text) << c.total;
  }
}

TEST_F(CustomerShellTest, ADetailPageGetsNoAppBarDrawerTabsOrGlassCard) {
  EXPECT_TRUE(shell()->isGlassCardShown());
  m_router->push(QStringLiteral("/customer/product/5"));
  QTRY_VERIFY(!shell()->isMainPage());
  EXPECT_FALSE(shell()->appBar()->isVisible());
  EXPECT_FALSE(shell()->bottomBar()->isVisible());
  EXPECT_FALSE(shell()->isGlassCardShown());
  EXPECT_EQ(tab(), 0);
  shell()->openDrawer();
  EXPECT_FALSE(shell()->drawer()->isOpen());

  m_router->go(QStringLiteral("/customer/rewards"));  // a main page of the profile branch
  QTRY_VERIFY(shell()->isMainPage());
  EXPECT_TRUE(shell()->appBar()->isVisible());
  QTRY_VERIFY(barButton("tab4") && barButton("tab4")->isChecked());
}

// The wallet page has no back control of its own: the shell's app bar and tabs are its way out,
// whether the drawer put it in place or the profile and the rides opened it on top.
TEST_F(CustomerShellTest, TheWalletAlwaysHasAWayBack) {
  m_router->push(QStringLiteral("/customer/product/5"));
  QTRY_VERIFY(!shell()->isMainPage());
  m_router->go(QStringLiteral("/customer/wallet"));  // as the drawer does
  QTRY_VERIFY(shell()->isMainPage());
  EXPECT_EQ(m_router->currentLocation(), QString("/customer/wallet"));
  EXPECT_TRUE(shell()->appBar()->isVisible());
  EXPECT_TRUE(shell()->bottomBar()->isVisible());
  QTRY_VERIFY(barButton("tab0") && barButton("tab0")->isChecked());

  m_router->go(QStringLiteral("/customer/profile"));
  QTRY_COMPARE(tab(), 4);
  m_router->push(QStringLiteral("/customer/wallet"));  // as the profile's wallet card does
  QTRY_COMPARE(m_router->currentLocation(), QString("/customer/wallet"));
  QTRY_VERIFY(shell()->isMainPage());
  auto* back = shell()->appBar()->findChild<QToolButton*>("appBarBack");
  ASSERT_NE(back, nullptr);
  QTRY_VERIFY(back->isVisible());
  back->click();
  QTRY_COMPARE(m_router->currentLocation(), QString("/customer/profile"));
}

// The focus leaves a page's field for the next one along the window's chain, past the page into
// the bottom bar (built again after the page: the cart changed): when the page the customer typed
// in gives way to the profile, and when a field of the profile hides as its content loads. The
// bar highlights the profile alone, drawing Home neither selected nor with a fill or ring; where
// the keyboard lands in the bar, it is on the profile.
TEST_F(CustomerShellTest, OnlyTheSelectedTabIsHighlightedWhenTheFocusFallsIntoTheBar) {
  m_view->activateWindow();
  QTRY_VERIFY(m_view->isActiveWindow());
  for (const bool onTheProfile : {false, true}) {
    SCOPED_TRACE(onTheProfile ? "a field of the profile hides" : "the home page gives way to the profile");
    m_router->go(QString::fromLatin1(onTheProfile ? "/customer/profile" : "/customer/home"));
    QTRY_VERIFY(barButton(onTheProfile ? "tab4" : "tab0") && barButton(onTheProfile ? "tab4" : "tab0")->isChecked());
    auto* field = new QLineEdit(m_view->currentPageWidget());  // the field the customer types in
    field->show();
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(field->hasFocus());
    CartStore::clear();  // the bar built again, after the page in the focus chain
    QTRY_VERIFY(field->hasFocus());

    if (onTheProfile) {
      field->hide();
    } else {
      m_router->go(QStringLiteral("/customer/profile"));
      QTRY_VERIFY(barButton("tab4") && barButton("tab4")->isChecked());
    }
    QApplication::processEvents();
    QToolButton* home = barButton("tab0");
    EXPECT_FALSE(home->isChecked());
    EXPECT_FALSE(home->hasFocus()) << "the focus went to Home";
    if (QWidget* focused = QApplication::focusWidget(); focused && shell()->bottomBar()->isAncestorOf(focused)) {
      EXPECT_EQ(focused, barButton("tab4")) << "the keyboard is in the bar on " << focused->objectName().toStdString();
    }
    // Drawn like a tab that is neither selected nor focused (Favorites), inside and at its edge.
    const QImage homeLook = home->grab().toImage();
    const QImage plainLook = barButton("tab1")->grab().toImage();
    const QColor bar = test::dominantColor(plainLook, plainLook.rect());
    EXPECT_LE(test::colorDistance(test::dominantColor(homeLook, homeLook.rect()), bar), 3)
        << "Home is drawn on a fill: " << test::dominantColor(homeLook, homeLook.rect()).name().toStdString();
    EXPECT_LE(test::colorDistance(QColor::fromRgb(homeLook.pixel(1, homeLook.height() / 2)), bar), 3)
        << "Home is ringed: " << QColor::fromRgb(homeLook.pixel(1, homeLook.height() / 2)).name().toStdString();
  }
}

// The keyboard reaches the bar once, on the selected destination; the arrows move along it.
TEST_F(CustomerShellTest, TheKeyboardEntersTheBarOnTheSelectedDestination) {
  shell()->chooseTab(3);
  QTRY_VERIFY(barButton("tab3") && barButton("tab3")->isChecked());
  for (int i = 0; i < 5; ++i) {
    const bool selected = i == 3;
    EXPECT_EQ(bool(barButton(QStringLiteral("tab%1").arg(i))->focusPolicy() & Qt::TabFocus), selected) << "tab" << i;
  }
  m_view->activateWindow();
  QTRY_VERIFY(m_view->isActiveWindow());
  barButton("tab3")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(barButton("tab3"), Qt::Key_Left);
  QTRY_VERIFY(barButton("tab2")->hasFocus());
  QTest::keyClick(barButton("tab2"), Qt::Key_Return);
  QTRY_VERIFY(barButton("tab2") && barButton("tab2")->isChecked());
  QTRY_VERIFY(barButton("tab2")->hasFocus());
}

// A tab the keyboard is on shows a ring, not the selected tab's look nor a fill like a pill.
TEST_F(CustomerShellTest, AFocusedTabIsRingedNotFilled) {
  m_view->activateWindow();
  QTRY_VERIFY(m_view->isActiveWindow());
  shell()->chooseTab(4);
  QTRY_VERIFY(barButton("tab4") && barButton("tab4")->isChecked());
  QToolButton* home = barButton("tab0");
  home->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(home->hasFocus());
  QApplication::processEvents();
  const QImage focused = home->grab().toImage();
  const QImage plainLook = barButton("tab1")->grab().toImage();
  const QColor bar = test::dominantColor(plainLook, plainLook.rect());
  // Inside the ring the tab is on the bar's own colour.
  const QRect inside = focused.rect().adjusted(6, 6, -6, -6);
  EXPECT_LE(test::colorDistance(test::dominantColor(focused, inside), bar), 3);
  // The ring itself is there to see, at the tab's edge.
  int ring = 0;
  for (int x = 0; x < 3; ++x) ring = std::max(ring, test::colorDistance(QColor::fromRgb(focused.pixel(x, focused.height() / 2)), bar));
  EXPECT_GT(ring, 60) << "no focus ring";
}

TEST_F(CustomerShellTest, TheRidesBarReplacesTheTabsOnlyWhileRidesAreOffered) {
  m_router->go(QStringLiteral("/customer/rides?tab=history"));
  QTRY_VERIFY(shell()->isRidesPage());
  EXPECT_TRUE(RideModeState::isRideMode());
  EXPECT_FALSE(shell()->showsRidesBar());  // unavailable until a status says otherwise
  EXPECT_NE(barButton("tab0"), nullptr);

  RideModeState::setServiceAvailable(true);
  QTRY_VERIFY(shell()->showsRidesBar());
  QTRY_VERIFY(barButton("rideTab2") != nullptr);
  EXPECT_EQ(barButton("rideTab3"), nullptr);  // no captain: Ride, History, Store
  EXPECT_TRUE(barButton("rideTab1")->isChecked());

  barButton("rideTab2")->click();  // Store
  QTRY_COMPARE(m_router->currentLocation(), QString("/customer/home"));
  EXPECT_FALSE(RideModeState::isRideMode());
  EXPECT_EQ(shell()->tabHistory(), QList<int>{0});
}

TEST_F(CustomerShellTest, DrawerOpensOverMainPagesAndEscapeClosesIt) {
  shell()->openDrawer();
  ASSERT_TRUE(shell()->drawer()->isOpen());
  auto* drawer = shell()->drawer()->findChild<CustomerDrawer*>();
  ASSERT_NE(drawer, nullptr);
  const QStringList expected{"/customer/home", "/customer/cart", "/customer/favorite", "/customer/order",
                             "/customer/wallet", "/customer/rewards", "/customer/tickets", "divider",
                             "/customer/register-store", "/customer/register-delivery", "/customer/register-captain",
                             "divider", "/customer/profile", "/customer/settings", "/about-us", "/contact-us",
                             "/company", "login"};
  EXPECT_EQ(drawer->entryKeys(), expected);
  QTest::keyClick(shell()->drawer(), Qt::Key_Escape);
  EXPECT_FALSE(shell()->drawer()->isOpen());

  shell()->openDrawer();
  QTest::mouseClick(shell()->drawer()->findChild<QWidget*>("drawerItem:/customer/settings") , Qt::LeftButton);
  QTRY_COMPARE(m_router->currentLocation(), QString("/customer/settings"));
  EXPECT_TRUE(m_router->canPop());  // pushed: back returns
  EXPECT_FALSE(shell()->drawer()->isOpen());
}

// The mean column of what is drawn in `image` (pixels unlike `background`), as a share of its
// width: below one half the content sits at the left, above it at the right.
double drawnCentreShare(const QImage& image, QRgb background) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 60) {
        sum += x;
        ++count;
      }
    }
  }
  return count == 0 ? 0.5 : sum / count / image.width();
}

TEST_F(CustomerShellTest, DrawerEntriesAreUnfilledListEntriesStartingAtTheReadingEnd) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    const bool rtl = direction == Qt::RightToLeft;
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    const QLocale locale(rtl ? "ar" : "en");
    applyTheme(m_view.get(), KivoTheme::light(locale), locale);  // with the theme's filled push buttons
    m_view->setLocale(locale);
    m_view->setLayoutDirection(direction);
    shell()->openDrawer();
    KivoDrawer* drawer = shell()->drawer();
    ASSERT_TRUE(drawer->isOpen());
    EXPECT_EQ(drawer->panelGeometry().left() == 0, !rtl);  // the panel along the start edge
    QApplication::processEvents();
    const QImage panel = drawer->panel()->grab().toImage();
    const QRgb background = panel.pixel(panel.width() / 2, 2);  // the list's top margin
    const QList<QPushButton*> entries = drawer->findChildren<QPushButton*>(QRegularExpression("^drawer(Item:|Login)"));
    ASSERT_GE(entries.size(), 10);
    int looked = 0;
    for (QPushButton* entry : entries) {
      const QRect box(entry->mapTo(drawer->panel(), QPoint(0, 0)), entry->size());
      if (!panel.rect().contains(box)) continue;  // scrolled out of sight
      const std::string name = entry->objectName().toStdString();
      if (!entry->property("selected").toBool()) {
        EXPECT_EQ(panel.pixel(box.left() + 4, box.center().y()), background) << name << " is filled";
      }
      const double centre = drawnCentreShare(panel.copy(box), background);
      EXPECT_EQ(centre > 0.5, rtl) << name << " drawn around " << centre;
      ++looked;
    }
    EXPECT_GE(looked, 10);
    drawer->close();
  }
}

TEST(CustomerShellLocation, LabelJoinsThePartsAndNamesSadatCityInTheActiveLanguage) {
  struct Case {
    std::optional<QString> governorate, city, region;
    bool arabic;
    QString label;
  };
  const std::vector<Case> cases{
      {"Menoufia", "SADAT city ", "Zone 1", false, "Menoufia • Sadat City • Zone 1"},
      {std::nullopt, "sadat city", std::nullopt, true, "مدينة السادات"},
      {"Cairo", " Cairo", std::nullopt, false, "Cairo"},
      {"Menoufia", std::nullopt, "Zone 1", false, "Select Delivery Location"},
      {"Menoufia", "  ", "Zone 1", true, "اختر موقع التوصيل"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CustomerShell::locationLabelFor(c.governorate, c.city, c.region, c.arabic), c.label) << c.label.toStdString();
  }
}

}  // namespace
}  // namespace kivo
