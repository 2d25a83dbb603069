// The administration's display components, the gallery and its viewer, driven offscreen.

#include "features/dashboard/presentation/screens/admin/kit/admin_image_gallery.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_paged_section.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"

#include "core/theme/kivo_role.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/zoomable_picture_view.h"
#include "features/dashboard/presentation/widget_window_fixture.h"
#include "support/contrast_probe.h"
#include "support/qtry.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using admin::AdminCollectionViewMode;

// Drives the kit's display widgets in a window and checks what they show, how they measure and
// which callbacks they make. Callbacks append to a list that is compared whole, so an unwanted
// call fails as surely as a missing one. Where the width matters the widget sits in a holder of
// fixed size, and retried checks wait for the layout to settle. The closing contrast test works
// without this fixture: it draws a page into an image and measures text against its fill. The
// theme belongs to the whole application, so the tests that switch it put the light one back.
class AdminUiKit : public test::WidgetWindowTest {};

TEST_F(AdminUiKit, ATextCellIsExactlyItsWidthAndShowsNotAvailableAsPlainText) {
  auto* blank = place(new admin::AdminTextCell("   ", 140));
  // The width given is kept exactly, even for a text as short as the placeholder.
  EXPECT_EQ(blank->width(), 140);
  EXPECT_EQ(blank->shownText(), "N/A");
  EXPECT_FALSE(blank->isPhone());
  // The placeholder sits in an ordinary label, so "N/A" is not offered as a phone number.
  EXPECT_EQ(qobject_cast<CopyablePhoneText*>(blank->label()), nullptr);
  // Nothing in the options says phone: the cell recognises the number from its text and picks the
  // copyable label itself.
  auto* phone = place(new admin::AdminTextCell("01005550101", 160, {.bold = true}));
  EXPECT_TRUE(phone->isPhone());
  EXPECT_NE(qobject_cast<CopyablePhoneText*>(phone->label()), nullptr);
  arabic();
  // The option holds against the Arabic page, where the cell would otherwise run from right to
  // left.
  auto* id = place(new admin::AdminTextCell("ORD-5002", 120, {.ltr = true}));
  EXPECT_EQ(id->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(place(new admin::AdminTextCell("", 120))->shownText(), QStringLiteral("غير متاح"));
}

// A badge switched live shows the ink of a badge made in the new look, in each of the three; its
// text carries the light and the dark ink from the start, so a switch between those two restyles
// it with its window and writes it no sheet of its own.
TEST_F(AdminUiKit, ABadgeSwitchedLiveReadsAsOneMadeInTheNewLookWithoutANewSheet) {
  // Shared by all the themes below, so only the look changes between the steps and not the
  // language.
  const QLocale english(QLocale::English);
  applyApplicationTheme(KivoTheme::light(english));
  // Reads the colour the label really paints with, taken from its palette by its foreground role.
  // The alpha is part of the name, so a translucent ink does not pass for a solid one.
  const auto inkOf = [](admin::AdminBadge* badge) {
    auto* text = badge->findChild<ClampedTextLabel*>(QStringLiteral("adminBadgeText"));
    return text->palette().color(text->foregroundRole()).name(QColor::HexArgb).toStdString();
  };
  // An id badge, a badge with all defaults, and one with fixed colours that do not come from the
  // theme.
  const admin::AdminBadgeLook looks[] = {admin::adminIdBadgeLook(), {}, {.background = KivoColor::fixed(0xF59E0B).at(0.12), .foreground = KivoColor::fixed(0xF59E0B)}};
  QList<admin::AdminBadge*> badges;
  for (const admin::AdminBadgeLook& look : looks) badges << place(new admin::AdminBadge(QStringLiteral("#5002"), look));
  // Taken while the light theme is on. These sheets are the reference for all the later steps.
  QStringList sheets;
  for (admin::AdminBadge* badge : badges) sheets << badge->findChild<ClampedTextLabel*>()->styleSheet();
  const struct {
    const char* name;
    KivoTheme theme;
  } steps[] = {{"dark", KivoTheme::dark(english)}, {"special", KivoTheme::special(english)},
               {"light", KivoTheme::light(english)}, {"dark again", KivoTheme::dark(english)}};
  // The special look stands in the middle, so the steps after it also show that a badge finds its
  // way back to its first sheet.
  for (const auto& step : steps) {
    applyApplicationTheme(step.theme);
    // Lets the change of theme reach the existing badges before their ink is read.
    QCoreApplication::processEvents();
    for (int at = 0; at < badges.size(); ++at) {
      // A badge built under the current theme serves as the reference, so no colour has to be
      // written into the test.
      auto* fresh = place(new admin::AdminBadge(QStringLiteral("#5002"), looks[at]));
      EXPECT_EQ(inkOf(badges[at]), inkOf(fresh)) << step.name << ", badge " << at;
      // Leaves out the special look only: it is not dark, and its brand differs from the light
      // one. The ink was already compared above, so just the check for an unchanged sheet is
      // skipped.
      if (!step.theme.scheme.dark && step.theme.brand != KivoTheme::light(english).brand) continue;
      EXPECT_EQ(badges[at]->findChild<ClampedTextLabel*>()->styleSheet(), sheets[at]) << step.name << ", badge " << at;
    }
  }
  applyApplicationTheme(KivoTheme::light(english));
}

// A tab matches its own path and whatever lies below it, by whole segments. "/admin/customers" and
// "/admin/delivery-offices" begin with the letters of a tab's path but are pages of their own.
TEST_F(AdminUiKit, PeopleTabsSelectByPathAndLeadOnlyElsewhere) {
  const struct {
    const char* current;
    const char* tab;
    bool selected;
  } cases[] = {{"/admin/customer", "/admin/customer", true},         {"/admin/customer/55", "/admin/customer", true},
               {"/admin/customers", "/admin/customer", false},       {"/admin/delivery-offices", "/admin/delivery", false},
               {"/admin/delivery/4", "/admin/delivery", true},       {"/admin/sellers", "/admin/customer", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(admin::AdminPeopleTabs::selects(QString::fromLatin1(c.current), QString::fromLatin1(c.tab)), c.selected) << c.current;
  }
  // A detail page already belongs to its tab, so pressing that tab leads nowhere, and neither does
  // a blank target.
  EXPECT_FALSE(admin::AdminPeopleTabs::leadsElsewhere("/admin/customer/5", "/admin/customer"));
  EXPECT_FALSE(admin::AdminPeopleTabs::leadsElsewhere("/admin/customer", "  "));
  EXPECT_TRUE(admin::AdminPeopleTabs::leadsElsewhere("/admin/customer/5", "/admin/sellers"));

  QStringList navigated;
  auto* tabs = place(new admin::AdminPeopleTabs("/admin/customer/55", [&](QString path) { navigated << path; }));
  const QList<admin::AdminTabButton*> buttons = tabs->tabButtons();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_EQ(buttons[0]->labelText(), "Customers");
  EXPECT_TRUE(buttons[0]->property("adminSelected").toBool());
  // The selected tab is pressed first and must stay silent, which is why the list below holds a
  // single path.
  buttons[0]->click();
  buttons[2]->click();
  EXPECT_EQ(navigated, QStringList{"/admin/delivery"});
  EXPECT_FALSE(tabs->scrollsSideways());

  // The path belongs to none of the tabs, and the callback is left empty because nothing is
  // pressed here.
  auto* narrow = new admin::AdminPeopleTabs("/admin/delivery-offices", {});
  QWidget holder;
  narrow->setParent(&holder);
  holder.resize(339, 100);
  narrow->resize(339, 60);
  holder.show();
  // At 339 the three tabs no longer fit beside each other. Retried because this is known only
  // after the holder has been laid out.
  QTRY_VERIFY(narrow->scrollsSideways());
  for (admin::AdminTabButton* button : narrow->tabButtons()) EXPECT_FALSE(button->property("adminSelected").toBool());
}

// Without a flag of its own, the second tab is selected when neither the first nor the third is.
// An explicit false wins over that default and can leave no tab selected.
TEST_F(AdminUiKit, TheSectionSwitcherSelectsByItsFlagsAndHasAThirdTabOnlyWithItsAction) {
  const auto tap = [] {};
  const struct {
    const char* rule;
    admin::AdminTopSectionSwitcherOptions options;
    // One entry for each tab shown, so its length also tells whether the third tab exists. With a
    // label but no action there are two entries, the third flag is ignored and the second tab
    // takes the selection.
    std::vector<bool> selected;
  } cases[] = {
      {"first", {.firstSelected = true}, {true, false}},
      {"second by default", {.firstSelected = false}, {false, true}},
      {"second as given", {.firstSelected = false, .secondSelected = false}, {false, false}},
      {"third", {.firstSelected = false, .thirdLabel = QStringLiteral("Captain Rides 🚖"), .thirdSelected = true, .onThirdTap = tap},
       {false, false, true}},
      {"second beside a third", {.firstSelected = false, .thirdLabel = QStringLiteral("Rides"), .onThirdTap = tap}, {false, true, false}},
      {"a third label without its action", {.firstSelected = false, .thirdLabel = QStringLiteral("Rides"), .thirdSelected = true},
       {false, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(admin::AdminTopSectionSwitcher::selection(c.options), c.selected) << c.rule;

  QStringList tapped;
  auto* switcher = place(new admin::AdminTopSectionSwitcher({.firstLabel = QStringLiteral("Orders"),
                                                              .firstSelected = true,
                                                              .onFirstTap = [&] { tapped << "first"; },
                                                              .secondLabel = QStringLiteral("Pending"),
                                                              .onSecondTap = [&] { tapped << "second"; },
                                                              .thirdLabel = QStringLiteral("Captain Rides 🚖"),
                                                              .onThirdTap = [&] { tapped << "third"; }}));
  ASSERT_EQ(switcher->tabButtons().size(), 3);
  EXPECT_EQ(switcher->tabButtons()[2]->labelText(), QStringLiteral("Captain Rides 🚖"));
  // No icon was given for the third tab, so this is the one it falls back to.
  EXPECT_EQ(switcher->tabButtons()[2]->iconLabel()->iconName(), "view_column");
  // Presses every tab in turn. The first is selected and makes no call, so only the other two are
  // recorded.
  for (admin::AdminTabButton* tab : switcher->tabButtons()) tab->click();
  EXPECT_EQ(tapped, (QStringList{"second", "third"}));
}

TEST_F(AdminUiKit, TheViewToggleCallsOnlyForTheOtherHalf) {
  QList<AdminCollectionViewMode> picked;
  auto* toggle = place(new admin::AdminCollectionViewToggle(AdminCollectionViewMode::table, [&](AdminCollectionViewMode mode) { picked << mode; }));
  EXPECT_EQ(toggle->half(AdminCollectionViewMode::table)->labelText(), "Table");
  // Pressing the half that is already active must not report a change.
  toggle->half(AdminCollectionViewMode::table)->click();
  toggle->half(AdminCollectionViewMode::cards)->click();
  EXPECT_EQ(picked, QList<AdminCollectionViewMode>{AdminCollectionViewMode::cards});
  EXPECT_EQ(admin::collectionViewModeName(AdminCollectionViewMode::cards), "cards");
  EXPECT_EQ(admin::collectionViewModeFromName("table"), AdminCollectionViewMode::table);
  // An unknown name gives no value instead of some default mode, which leaves the choice to the
  // caller.
  EXPECT_FALSE(admin::collectionViewModeFromName("grid").has_value());
  arabic();
  auto* arabicToggle = place(new admin::AdminCollectionViewToggle(AdminCollectionViewMode::cards, {}));
  EXPECT_EQ(arabicToggle->half(AdminCollectionViewMode::cards)->labelText(), QStringLiteral("كروت"));
}

TEST_F(AdminUiKit, BadgesActionBarsAndItemCardsKeepTheirMeasures) {
  auto* badge = place(new admin::AdminBadge(QStringLiteral("Waiting for a driver to accept the order from the store"),
                                            {.outlined = true, .icon = QStringLiteral("schedule")}));
  // The text is far longer than the badge may be, so the limit has to win over the text's own
  // width.
  EXPECT_LE(badge->width(), admin::AdminBadge::kMaximumWidth);
  // A badge leaves a blank text as it is, unlike the text cell with its placeholder.
  EXPECT_EQ(place(new admin::AdminBadge(QStringLiteral("  ")))->text(), "  ");

  QList<QWidget*> actions;
  for (int i = 0; i < 6; ++i) actions << new QPushButton(QStringLiteral("Action number %1").arg(i));
  auto* bar = new admin::AdminActionBar(actions, 200);
  QWidget holder;
  auto* holderLayout = new QVBoxLayout(&holder);
  holderLayout->addWidget(bar);
  holder.resize(300, 100);
  holder.show();
  // The scroller is tested for null first, as a bar with enough room has none.
  QTRY_VERIFY(bar->scroller() && bar->scroller()->scrollsAt(bar->scroller()->width()));
  EXPECT_GE(bar->width(), 200);
  // QRect::right() is the last pixel inside the rectangle, hence the extra 1. With a first button
  // over pixels 0 to 99 and the next at 108, 108 - 99 - 1 gives the gap of 8.
  EXPECT_EQ(actions[1]->geometry().left() - actions[0]->geometry().right() - 1, 8);

  auto* accented = place(new admin::AdminItemCard(new QLabel("Order #5"), KivoColor::fixed(0xFF2E7D32)));
  // An accent colour adds 4 to the top margin, 18 in place of 14. The other sides stay the same.
  EXPECT_EQ(accented->layout()->contentsMargins(), QMargins(14, 18, 14, 14));
  EXPECT_EQ(place(new admin::AdminItemCard(new QLabel("Order #6")))->layout()->contentsMargins(), QMargins(14, 14, 14, 14));
}

// A bar as wide as its actions holds them without a scroll area of its own (a table's cells never
// are narrower than they are); given less room than they need, they scroll sideways in it.
TEST_F(AdminUiKit, AnActionBarScrollsOnlyWhenNarrowerThanItsActions) {
  // Makes new buttons at each call, since a widget can have only one parent and two bars cannot
  // share them.
  const auto actions = [] {
    QList<QWidget*> made;
    for (int i = 0; i < 3; ++i) made << new QPushButton(QStringLiteral("Action number %1").arg(i));
    return made;
  };
  auto* wide = place(new admin::AdminActionBar(actions(), 200));
  EXPECT_EQ(wide->scroller(), nullptr);
  EXPECT_TRUE(wide->findChildren<QAbstractScrollArea*>().isEmpty());
  const QList<QPushButton*> buttons = wide->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 3);
  for (const QPushButton* button : buttons) {
    // Mapped into the bar's coordinates, because a button's own position is relative to its direct
    // parent, which need not be the bar.
    EXPECT_TRUE(wide->rect().contains(QRect(button->mapTo(wide, QPoint(0, 0)), button->size()))) << button->text().toStdString();
  }
  EXPECT_EQ(buttons[1]->geometry().left() - buttons[0]->geometry().right() - 1, 8);
  // With nothing to scroll, the bar is just as high as a button and keeps no space for a scroll
  // bar.
  EXPECT_EQ(wide->heightForWidth(wide->width()), buttons[0]->sizeHint().height());

  // The minimum of 120 lets the layout squeeze the bar into the 200 wide holder, which is less
  // than three buttons need.
  auto* narrow = new admin::AdminActionBar(actions(), 120);
  QWidget holder;
  auto* holderLayout = new QVBoxLayout(&holder);
  holderLayout->addWidget(narrow);
  // Takes up the spare height. Otherwise the bar could be stretched towards the holder's 200, and
  // the height check below would prove nothing.
  holderLayout->addStretch(1);
  holder.resize(200, 200);
  holder.show();
  QTRY_VERIFY(narrow->scroller() && narrow->scroller()->scrollsAt(narrow->scroller()->width()));
  EXPECT_LE(narrow->width(), 200);
  const QScrollBar* sideways = narrow->scroller()->horizontalScrollBar();
  QTRY_VERIFY(sideways->isVisible());
  // The bar has to grow by the scroll bar's height, or the scroll bar would cover the lower part
  // of the actions.
  EXPECT_GE(narrow->height(), narrow->findChild<QPushButton*>()->height() + sideways->height()) << "the scroll bar under the actions";
}

TEST_F(AdminUiKit, TheGalleryLaysOutItsPicturesAndOpensEachInTheViewer) {
  QList<admin::GalleryImage> images;
  for (int i = 1; i <= 5; ++i) images << admin::GalleryImage{QStringLiteral("Document %1").arg(i), QStringLiteral("storage/docs/%1.png").arg(i)};
  auto* gallery = new admin::ImageGalleryCard("Documents", images, QStringLiteral("http://127.0.0.1:9/api"));
  QWidget holder;
  auto* holderLayout = new QVBoxLayout(&holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  holderLayout->addWidget(gallery);
  holderLayout->addStretch(1);
  // The gallery's grid ends up 400 wide: 2 columns.
  holder.resize(400 + 36, 1400);
  holder.show();
  // The holder is 436 wide, and the card takes 36 of it around the grid.
  QTRY_COMPARE(gallery->grid()->width(), 400);
  // The three widths give a step each: 2 columns at 400, 3 at 420 and 4 at 720.
  EXPECT_EQ(admin::ImageGalleryCard::columnsFor(400), 2);
  EXPECT_EQ(admin::ImageGalleryCard::columnsFor(420), 3);
  EXPECT_EQ(admin::ImageGalleryCard::columnsFor(720), 4);
  const QList<QWidget*> tiles = gallery->tiles();
  ASSERT_EQ(tiles.size(), 5);
  // Two columns with a gap of 10 share the 400: (400 - 10) / 2 = 195.
  QTRY_COMPARE(tiles[0]->width(), 195);
  // The picture's area is square, as high as the tile is wide, with 44 more below it.
  EXPECT_EQ(tiles[0]->height(), 195 + 44);
  EXPECT_EQ(tiles[1]->y(), tiles[0]->y());
  // The third tile opens the second row. One row takes 195 + 44 and the gap 10, so it starts 249
  // lower.
  EXPECT_EQ(tiles[2]->y(), tiles[0]->y() + 195 + 44 + 10);
  // Five pictures in two columns leave the fifth alone in a third row, another 249 down.
  EXPECT_EQ(tiles[4]->y(), tiles[2]->y() + 195 + 44 + 10);
  // The pictures' paths are relative. They resolve against the root of the host, so the "/api" of
  // the base address has to disappear.
  EXPECT_EQ(gallery->resolvedUrls()[0], "http://127.0.0.1:9/storage/docs/1.png");

  QTest::mouseClick(tiles[1], Qt::LeftButton);
  // The viewer opens as a descendant of the holder, not as a window of its own, and covers the
  // holder's whole area.
  auto* viewer = holder.findChild<admin::ImageViewerScreen*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->geometry(), holder.rect());
  EXPECT_EQ(viewer->title(), "Document 2");
  EXPECT_EQ(viewer->picture()->shownUrl(), "http://127.0.0.1:9/storage/docs/2.png");
  EXPECT_EQ(viewer->zoom()->minimumScale(), 1.0);
  EXPECT_EQ(viewer->zoom()->maximumScale(), 6.0);
  // 9 lies above the maximum, so the scale stops at 6 instead of the call being ignored.
  viewer->zoom()->setScale(9, QPointF(10, 10));
  EXPECT_EQ(viewer->zoom()->scale(), 6.0);
  QTest::keyClick(viewer, Qt::Key_Escape);
  // Hidden at once, while the object itself may live on a little longer, so the next check is
  // retried.
  EXPECT_FALSE(viewer->isVisible());
  // The old viewer must really be gone before the next one opens, or findChild could return the
  // wrong one.
  QTRY_VERIFY(!holder.findChild<admin::ImageViewerScreen*>());

  tiles[0]->setFocus();
  // The same viewer has to open from the keyboard, which needs the tile to accept the focus.
  QTest::keyClick(tiles[0], Qt::Key_Return);
  viewer = holder.findChild<admin::ImageViewerScreen*>();
  ASSERT_NE(viewer, nullptr);
  viewer->findChild<QToolButton*>("adminImageViewerBack")->click();
  EXPECT_FALSE(viewer->isVisible());

  // Without pictures the card still shows its title and simply has no tiles.
  admin::ImageGalleryCard empty("Documents", {}, QStringLiteral("http://127.0.0.1:9/api"));
  EXPECT_TRUE(empty.tiles().isEmpty());
  EXPECT_EQ(empty.findChild<QLabel*>("adminImageGalleryTitle")->text(), "Documents");
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// The kit's own pills and counts read on the fills they draw, in the light and the dark look: a
// row's id badge in the primary colour on its faint tint (faint on both), status badges, and the
// count chips of the rides console, whose counts were dark on dark.
TEST(AdminKitContrast, BadgesAndCountChipsReadOnTheirFills) {
  // Fixed colours do not change with the theme, so each of them has to stay readable on a light
  // and on a dark page.
  const KivoColor sky = KivoColor::fixed(0x0284C7);
  const KivoColor green = KivoColor::fixed(0x16A34A);
  const KivoColor red = KivoColor::fixed(0xDC2626);
  const KivoColor indigo = KivoColor::fixed(0x4F46E5);
  const KivoColor amber = KivoColor::fixed(0xF59E0B);
  struct BadgeCase {
    const char* name;
    admin::AdminBadgeLook look;
  };
  const BadgeCase badges[] = {
      {"a row's id", admin::adminIdBadgeLook()},
      {"an id in the primary colour on a 10 % tint",
       {.background = KivoColor::primary().at(0.10), .foreground = KivoColor::primary(), .outlined = true}},
      {"a plain count", {}},
      {"an active status", {.background = green.at(0.12), .foreground = green}},
      {"an inactive status", {.background = red.at(0.12), .foreground = red}},
      {"a waiting status", {.background = amber.at(0.12), .foreground = amber}},
  };
  // Each colour is drawn once as current and once not, which makes 5 x 2 = 10 chips for each
  // theme.
  const KivoColor chipColors[] = {sky, green, red, indigo, KivoColor::primary()};
  for (const KivoTheme& theme : {KivoTheme::light(QLocale(QLocale::English)), KivoTheme::dark(QLocale(QLocale::English))}) {
    applyApplicationTheme(theme);
    // Built anew for each theme, so the widgets are made in that look and not switched into it.
    QWidget page;
    // The badges' tints are translucent, so the colour of the page beneath them is part of the
    // measured background.
    setRole(&page, KivoRole::card);
    auto* column = new QVBoxLayout(&page);
    QList<admin::AdminBadge*> shownBadges;
    for (const BadgeCase& c : badges) {
      shownBadges << new admin::AdminBadge(QStringLiteral("ST-101 Completed"), c.look);
      // Aligned to the left so that a badge keeps its own width and is not stretched across the
      // column.
      column->addWidget(shownBadges.last(), 0, Qt::AlignLeft);
    }
    QList<admin::AdminCountChip*> chips;
    // Kept only for the failure messages: it tells which resolved colour a chip was made with.
    QHash<const admin::AdminCountChip*, std::string> colorOf;
    for (const KivoColor& color : chipColors) {
      for (const bool current : {false, true}) {
        auto* chip = new admin::AdminCountChip(QStringLiteral("check_circle"), QStringLiteral("Completed"), color, QStringLiteral("12"));
        chip->setCurrent(current);
        // Leaves enough room between the icon and the count for the label area cut out below.
        chip->setMinimumWidth(240);
        column->addWidget(chip);
        chips << chip;
        colorOf.insert(chip, color.resolve(theme).name().toStdString());
      }
    }
    page.show();
    // The layout has to be settled before the grab, because the sample areas are taken from the
    // widgets' geometry.
    QApplication::processEvents();
    const QImage drawn = page.grab().toImage();
    // The area is given in the widget's own coordinates and moved to the page's, since the image
    // shows the whole page.
    const auto seen = [&](const QWidget* widget, QRect area) {
      return test::sampleText(drawn, area.translated(widget->mapTo(&page, QPoint(0, 0))));
    };
    const auto check = [](const test::TextSample& sample, const std::string& what) {
      // 4.5 to 1 is the contrast that WCAG level AA asks for in text of normal size.
      EXPECT_GE(sample.contrast, 4.5) << what << ": " << sample.ink.name().toStdString() << " on "
                                      << sample.background.name().toStdString();
    };
    const std::string look = theme.scheme.dark ? ", dark" : ", light";
    for (int at = 0; at < int(std::size(badges)); ++at) {
      // Trimmed by 4 and 3 pixels at the sides, so the outline and the page around the badge stay
      // out of the sample.
      check(seen(shownBadges[at], shownBadges[at]->rect().adjusted(4, 3, -4, -3)), badges[at].name + look);
    }
    for (admin::AdminCountChip* chip : chips) {
      const std::string what = std::string(chip->isCurrent() ? "the current " : "a ") +
                               colorOf.value(chip) + " chip" + look;
      // The count's rectangle has fractional edges. It is widened to whole pixels first and then
      // cut by 3 on each side, which keeps the sample inside the count's own fill.
      const QRect count = chip->countRect().toAlignedRect().adjusted(3, 3, -3, -3);
      check(seen(chip, count), "the count of " + what);
      // The label has no rectangle to ask for, so its area is derived: it begins 30 from the left,
      // past the icon, ends 10 before the count and uses the same rows as the count.
      const QRect label(QPoint(chip->rect().left() + 30, count.top()), QPoint(count.left() - 10, count.bottom()));
      check(seen(chip, label), "the label of " + what);
    }
  }
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
}

}  // namespace
}  // namespace kivo
