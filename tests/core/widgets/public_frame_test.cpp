/*
 * Drives the frame around the public pages (bar, footer, scaffold), the column layout they share
 * and the label that limits its lines. The frame tests hang each piece on one window that carries
 * a recording navigator and a language scope, so a click ends as a recorded call and a language
 * change reaches the piece through its window. Outside work such as sign-in, loading and opening
 * addresses comes in as callbacks that a test fills with stubs. Geometry and rebuilt children are
 * read after the event queue has been pumped. The label tests need no window and compare measured
 * lines, heights and painted images.
 */
#include "core/l10n/localization_scope.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_role.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/language_switch_button.h"
#include "core/widgets/public_footer.h"
#include "core/widgets/public_navbar.h"
#include "core/widgets/public_page_parts.h"
#include "core/widgets/public_scaffold.h"
#include "core/widgets/responsive_columns_layout.h"
#include "support/manual_time_source.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using test::RecordingNavigator;

// A window with a navigator and a language, holding one frame piece.
class PublicFrameTest : public ::testing::Test {
protected:
  // The navigator and the language are on the window before a test builds its piece, so a piece
  // parented to the window can find both from its constructor on.
  PublicFrameTest() {
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_scope = new LocalizationScope(&m_window, QLocale("en"));
    m_window.resize(1400, 900);
  }
  // Pumps the queue once and sends no deferred deletes, so a test that counts rebuilt children
  // calls settle() afterwards.
  void useLanguage(const char* code) {
    m_scope->setLocale(QLocale(QString::fromLatin1(code)));
    QCoreApplication::processEvents();
  }
  // Lets layouts settle and rebuilt parts go.
  static void settle() {
    // One pass can post more layout work, hence the rounds. Deferred deletes are sent by name
    // because processEvents() does not deliver them outside a running event loop; without that,
    // findChildren() would still count parts already given to deleteLater().
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  template <typename T>
  static QList<T*> shown(const QWidget* root, const char* name) {
    QList<T*> out;
    for (T* widget : root->findChildren<T*>(QString::fromLatin1(name))) {
      // Asks whether the widget would show if the window did, so the list is right even while the
      // window itself is hidden. A hidden parent below the window still leaves the widget out.
      if (widget->isVisibleTo(root->window())) out << widget;
    }
    return out;
  }
  static QStringList texts(const QList<QPushButton*>& buttons) {
    QStringList out;
    for (const QPushButton* button : buttons) out << button->text();
    return out;
  }
  // The cells of a layout's widgets: which row (by top) and which column (by left edge) each sits in.
  static QList<QRect> cells(const ResponsiveColumnsLayout* layout) {
    QList<QRect> out;
    // The rectangles come in item order, not in screen order, so a test can name a cell by its
    // index and then check where it landed.
    for (int i = 0; i < layout->count(); ++i) out << layout->itemAt(i)->geometry();
    return out;
  }

  QWidget m_window;
  RecordingNavigator m_navigator{QStringLiteral("/blog/kivo-commerce-setup")};
  LocalizationScope* m_scope = nullptr;
};

TEST_F(PublicFrameTest, TheBarIsCompactBelow840ShowsNameAndTextButtonsFrom840AndTheLinksFrom980) {
  // Widths come in pairs on either side of a limit: 839 and 840 for the compact form, 979 and 980
  // for the links.
  const struct {
    int contentWidth;
    bool compact;
    bool links;
  } cases[] = {{839, true, false}, {840, false, false}, {979, false, false}, {980, false, true}, {1100, false, true}};
  auto* bar = new PublicNavbar(PublicFrameDeps{}, &m_window);
  m_window.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contentWidth);
    // The content is the bar less 32, so a bar of 871 gives the 839 that must still be compact. No
    // layout holds the bar, so the size set here stays.
    bar->resize(c.contentWidth + 32, bar->sizeHint().height());
    settle();
    EXPECT_EQ(bar->contentWidth(), c.contentWidth);
    EXPECT_EQ(bar->isCompact(), c.compact);
    EXPECT_EQ(bar->findChild<QLabel*>("publicNavName")->isVisible(), !c.compact);
    EXPECT_EQ(shown<QPushButton>(bar, "publicNavLink").size(), c.links ? 4 : 0);
    // Compact: an icon button whose tooltip says what it does; full: a text button.
    EXPECT_EQ(shown<QPushButton>(bar, "publicNavAccount").size(), c.compact ? 0 : 1);
    const auto icons = shown<QToolButton>(bar, "publicNavAccountIcon");
    ASSERT_EQ(icons.size(), c.compact ? 1 : 0);
    if (c.compact) { EXPECT_EQ(icons[0]->toolTip(), "Login"); }
  }
  // Content never grows past 1100: the rest of a wide window is margin.
  bar->resize(1600, bar->height());
  // 1600 less 32 would be 1568. It is read without settle(), so the width has to follow the resize
  // at once.
  EXPECT_EQ(bar->contentWidth(), 1100);
}

TEST_F(PublicFrameTest, TheLinkOfTheMatchedPathIsHighlightedAndHomeOnlyAtTheRoot) {
  // An article under /blog lights the blog link, so a link matches the paths below its own. The
  // root begins every path and therefore has to match exactly, or "/company" would light it.
  const struct {
    const char* matched;
    const char* highlighted;  // the one route shown highlighted, "" for none
  } cases[] = {{"/", "/"},
               {"/blog", "/blog"},
               {"/blog/kivo-commerce-setup", "/blog"},
               {"/about-us", "/about-us"},
               {"/contact-us", "/contact-us"},
               {"/company", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matched);
    PublicFrameDeps deps;
    deps.matchedLocation = QString::fromLatin1(c.matched);
    auto* bar = new PublicNavbar(deps, &m_window);
    QStringList highlighted;
    for (QPushButton* link : bar->findChildren<QPushButton*>("publicNavLink")) {
      const KivoLook look = lookOf(link);
      ASSERT_TRUE(look.ink.has_value());
      // Every link is read, also those hidden at this width, and each one not highlighted must be
      // muted. A second highlighted link would make the list too long.
      if (*look.ink == KivoColor::onSurface()) highlighted << link->property("route").toString();
      else { EXPECT_EQ(*look.ink, KivoColor::mutedText()); }
    }
    // The dereference reads the first character, so "" becomes an empty list and not a list
    // holding one empty string.
    EXPECT_EQ(highlighted, *c.highlighted ? QStringList{QString::fromLatin1(c.highlighted)} : QStringList{});
    // The window outlives the round, so the bar is removed by hand before the next one is built.
    delete bar;
  }
}

TEST_F(PublicFrameTest, TheSwitchShowsBothCodesAndPicksTheOtherLanguage) {
  auto settings = test::runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
  // Starting from a known en keeps the wait for ar below from passing on a value that was stored
  // earlier.
  test::runTask(settings->setLocalePreference(KivoLocalePreference::en));
  PublicFrameDeps deps;
  deps.settings = settings.get();
  auto* bar = new PublicNavbar(deps, &m_window);
  auto* language = bar->findChild<LanguageSwitchButton*>("publicNavLanguage");
  EXPECT_EQ((QStringList{language->activeCode(), language->otherCode()}), (QStringList{"EN", "AR"}));
  language->click();
  // The preference is written by a task that the click only starts, so the value is polled and not
  // read once.
  QTRY_COMPARE(settings->localePreference(), KivoLocalePreference::ar);

  // Nothing here ties the settings to the window's language scope, so the click changes only the
  // stored preference and the test switches the visible language itself. The same button must then
  // swap its two codes.
  useLanguage("ar");
  EXPECT_EQ((QStringList{language->activeCode(), language->otherCode()}), (QStringList{"AR", "EN"}));
  EXPECT_EQ(texts(bar->findChildren<QPushButton*>("publicNavLink")), (QStringList{"الرئيسية", "المدونة", "من نحن", "تواصل معنا"}));
  language->click();
  QTRY_COMPARE(settings->localePreference(), KivoLocalePreference::en);
}

TEST_F(PublicFrameTest, TheAccountButtonLogsInOrOpensTheHomeOfTheSignedInRole) {
  std::optional<QString> home;
  std::function<void()> signInChanged;
  PublicFrameDeps deps;
  deps.signedInHome = [&home] { return home; };
  // The stub keeps the bar's callback so that the test can play the session: it changes home, then
  // calls signInChanged. Both locals are captured by reference and must outlive the bar's use of
  // them.
  deps.watchSignIn = [&signInChanged](QObject*, std::function<void()> onChange) { signInChanged = std::move(onChange); };
  deps.matchedLocation = QStringLiteral("/about-us");
  auto* bar = new PublicNavbar(deps, &m_window);
  auto* account = bar->findChild<QPushButton*>("publicNavAccount");
  auto* icon = bar->findChild<QToolButton*>("publicNavAccountIcon");
  EXPECT_EQ(account->text(), "Login");
  EXPECT_EQ(roleOf(account), KivoRole::outlinedButton);
  account->click();

  home = QStringLiteral("/seller/home");  // a seller signs in: the bar follows at once
  // Calling an empty std::function throws, so the test stops here if the bar never registered its
  // callback.
  ASSERT_TRUE(signInChanged);
  signInChanged();
  EXPECT_EQ(account->text(), "Dashboard");
  EXPECT_EQ(roleOf(account), KivoRole::filledButton);
  EXPECT_EQ(icon->toolTip(), "Dashboard");
  account->click();
  // click() also works on a hidden button, so the text form and the icon form are both pressed
  // without changing the width.
  icon->click();
  bar->findChild<QPushButton*>("publicNavHome")->click();
  // The four calls in order of clicks: signed out by text button, signed in by text button, signed
  // in by icon, then the home link, which goes to the root and not to the seller's home.
  EXPECT_EQ(m_navigator.calls, (QStringList{"go /login", "go /seller/home", "go /seller/home", "go /"}));
}

TEST_F(PublicFrameTest, CategoriesFollowTheActivitiesWithEncodedKeysAndTheActiveLanguage) {
  // The keys hold a space, Arabic letters and the characters + and &, which have a meaning of
  // their own in a query.
  const std::vector<PublicStoreActivity> activities{{"home goods", "Home goods", "أدوات منزلية"},
                                                    {"مخبز", "Bakery", "مخابز"},
                                                    {"a+b&c", "Odd key", "مفتاح غريب"}};
  auto* footer = new PublicFooter({}, PublicFrameDeps{}, &m_window);
  // Looks the chips up afresh on each call, because new activities or a new language may replace
  // them and a kept pointer would then dangle.
  const auto chips = [footer] { return footer->findChildren<QPushButton*>("publicFooterCategory"); };
  ASSERT_EQ(chips().size(), 1);  // none loaded: "All activities" alone
  EXPECT_EQ(chips()[0]->text(), "All activities");
  EXPECT_EQ(chips()[0]->property("location").toString(), "/customer/stores");

  footer->setActivities(activities);
  settle();
  QStringList locations;
  for (QPushButton* chip : chips()) locations << chip->property("location").toString();
  EXPECT_EQ(texts(chips()), (QStringList{"All activities", "Home goods", "Bakery", "Odd key"}));
  // A raw & would end the value after "a+b", and a raw + may be read as a space, so they become
  // %26 and %2B. Each of the four Arabic letters is two UTF-8 bytes, hence eight escapes.
  EXPECT_EQ(locations, (QStringList{"/customer/stores", "/customer/stores?activity=home%20goods",
                                    "/customer/stores?activity=%D9%85%D8%AE%D8%A8%D8%B2", "/customer/stores?activity=a%2Bb%26c"}));
  chips()[1]->click();
  EXPECT_EQ(m_navigator.gone.last(), "/customer/stores?activity=home%20goods");

  useLanguage("ar");
  settle();
  EXPECT_EQ(texts(chips()), (QStringList{"كل الأنشطة", "أدوات منزلية", "مخابز", "مفتاح غريب"}));
}

TEST_F(PublicFrameTest, FooterPartsLayThemselvesOutByTheirOwnWidths) {
  auto* footer = new PublicFooter({}, PublicFrameDeps{}, &m_window);
  m_window.show();
  settle();
  // The top area is the footer less 16 on each side: 900 puts the card beside the brand block at
  // two thirds of 884, so its grid (64 further in) is about 525 wide and stacks the sections.
  const struct {
    // The sections turn to two columns when their grid reaches 600. At 1044 the top area is 1012,
    // the card two thirds of 996 = 664, and the grid 664 - 64 = 600; at 1043 it comes to about
    // 599.3. At 832 the card has the full 800, so the grid is 736 and has two columns again
    // although the footer is narrower.
    int footerWidth;
    int topColumns;
    int sectionColumns;
    int bottomColumns;
  } cases[] = {{932, 2, 1, 2}, {832, 1, 2, 2}, {1044, 2, 2, 2}, {1043, 2, 1, 2}, {632, 1, 1, 2}, {631, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.footerWidth);
    footer->resize(c.footerWidth, 800);
    settle();
    // Each layout is asked at its own current width, not the footer's, since the three parts
    // change their columns independently.
    EXPECT_EQ(footer->topAreaLayout()->columnsAt(footer->topAreaLayout()->geometry().width()), c.topColumns);
    EXPECT_EQ(footer->sectionsLayout()->columnsAt(footer->sectionsLayout()->geometry().width()), c.sectionColumns);
    EXPECT_EQ(footer->bottomLineLayout()->columnsAt(footer->bottomLineLayout()->geometry().width()), c.bottomColumns);
  }
  footer->resize(832, 800);
  settle();
  // Two columns: "Quick links" and "Categories" side by side, "Customer Care" under the first.
  const QList<QRect> sections = cells(footer->sectionsLayout());
  ASSERT_EQ(sections.size(), 3);
  EXPECT_EQ(sections[0].top(), sections[1].top());
  EXPECT_LT(sections[0].left(), sections[1].left());
  EXPECT_EQ(sections[2].left(), sections[0].left());
  EXPECT_GT(sections[2].top(), sections[0].bottom());
  EXPECT_EQ(sections[0].width(), sections[1].width());
  // Below 600 the design credit moves under the rights line.
  footer->resize(615, 800);
  settle();
  const QList<QRect> bottom = cells(footer->bottomLineLayout());
  EXPECT_GT(bottom[1].top(), bottom[0].bottom());
}

TEST_F(PublicFrameTest, FooterOutsideAddressesUseTheThirdDeveloperContactAndReportAFailedOpening) {
  // Time moves only when the test advances it, so the message's three seconds pass without
  // waiting.
  test::ManualTimeSource clock;
  QStringList opened;
  bool answer = false;
  PublicFrameDeps deps;
  deps.time = &clock;
  // The answer is captured by reference, so the same footer can meet a failed opening first and a
  // successful one later.
  deps.launch = [&opened, &answer](QString address) -> QCoro::Task<bool> {
    opened << address;
    co_return answer;
  };
  auto* footer = new PublicFooter({}, deps, &m_window);
  m_window.show();
  EXPECT_EQ(footer->findChild<QPushButton*>("publicFooterCredit")->text(), "Design Kamal");
  footer->findChild<QToolButton*>("publicFooterWhatsApp")->click();
  settle();
  EXPECT_EQ(opened, QStringList{"https://wa.me/201201234503"});
  KivoSnackBar* bar = KivoSnackBar::current(footer);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->message(), "Failed to load.");
  // 2999 ms keeps the message and one more hides it. There is no settle() in between: it sends
  // deferred deletes, and bar is still read after hiding.
  clock.advance(std::chrono::milliseconds(2999));
  EXPECT_TRUE(bar->isVisible());
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(bar->isVisible());

  answer = true;  // opened: nothing to say
  footer->findChild<QPushButton*>("publicFooterCredit")->click();
  settle();
  EXPECT_EQ(opened.last(), PublicFooter::designCreditAddress());
  // No current message after a successful opening shows that none was raised and that the earlier
  // one is gone.
  EXPECT_EQ(KivoSnackBar::current(footer), nullptr);
}

TEST_F(PublicFrameTest, TheScaffoldLoadsTheCategoriesOnceAndAFailureLeavesAllActivitiesAlone) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    int loads = 0;
    PublicFrameDeps deps;
    deps.loadActivities = [&loads, fails]() -> QCoro::Task<std::vector<PublicStoreActivity>> {
      ++loads;
      // The co_return below makes this a coroutine, so the exception is held in the task and
      // reaches whoever awaits it, not the caller that starts it.
      if (fails) throw std::runtime_error("service down");
      co_return std::vector<PublicStoreActivity>{{"bakery", "Bakery", "مخبز"}};
    };
    auto* body = new QLabel("body");
    auto* scaffold = new PublicScaffold(body, deps, &m_window);
    settle();
    EXPECT_EQ(loads, 1);
    // A failed load leaves the "All activities" chip alone, and a good one adds the bakery to it.
    EXPECT_EQ(scaffold->footer()->findChildren<QPushButton*>("publicFooterCategory").size(), fails ? 1 : 2);
    // The body and the footer scroll together under the bar; a new body keeps the frame.
    EXPECT_TRUE(scaffold->scrollArea()->widget()->isAncestorOf(body));
    EXPECT_TRUE(scaffold->scrollArea()->widget()->isAncestorOf(scaffold->footer()));
    EXPECT_FALSE(scaffold->scrollArea()->isAncestorOf(scaffold->navbar()));
    scaffold->setBody(new QLabel("again"));
    settle();
    EXPECT_EQ(loads, 1);
    // The loader refers to this round's loads, so the scaffold must be gone before that counter
    // leaves scope.
    delete scaffold;
  }
}

TEST_F(PublicFrameTest, ColumnsMirrorInArabicAndLabelsReadInThePageDirection) {
  m_window.show();
  auto* holder = new QWidget(&m_window);
  // A child made after its window was shown stays hidden until it is shown itself.
  holder->show();
  // From 600 on, two columns share the width 1 to 2: 610 less a gap of 10 is 600, so 200 and 400,
  // with the second starting at 210. Mirrored, the first starts at 610 - 200 = 410.
  auto* layout = new ResponsiveColumnsLayout(ResponsiveColumnsLayout::from(600, {1, 2}), 10, 10, 10, holder);
  auto* first = new QLabel("first");
  auto* second = new QLabel("second");
  layout->addWidget(first);
  layout->addWidget(second);
  holder->resize(610, 100);
  settle();
  EXPECT_EQ(first->geometry(), QRect(0, 0, 200, first->height()));
  EXPECT_EQ(second->geometry().left(), 210);
  EXPECT_EQ(second->geometry().width(), 400);
  QLabel* latin = publicLabel(QStringLiteral("Kivo يجمع منتجات الحي"), QStringLiteral("latinFirst"), KivoRole::bodyText, 14, 400);
  // The label becomes a child of the holder but not an item of its layout, so it takes the page
  // direction without disturbing the columns.
  latin->setParent(holder);
  useLanguage("ar");
  m_window.setLayoutDirection(Qt::RightToLeft);
  settle();
  EXPECT_EQ(first->geometry().left(), 410);  // the first cell at the right edge
  EXPECT_EQ(second->geometry().left(), 0);
  // An Arabic text that opens with a Latin name still starts at the right and reads right to left.
  EXPECT_TRUE(latin->alignment() & Qt::AlignRight);
  // U+200F is the right-to-left mark. Put first, it is the first strong character and sets the
  // paragraph's direction before the Latin name can.
  EXPECT_TRUE(latin->text().startsWith(QChar(0x200F)));
  EXPECT_EQ(withoutDirectionMarks(latin->text()), QStringLiteral("Kivo يجمع منتجات الحي"));
  holder->resize(599, 100);
  settle();
  EXPECT_EQ(first->width(), 599);
  EXPECT_GT(second->y(), first->y());
}

TEST(ClampedTextLabel, KeepsAtMostItsLinesAndCutsTheLastWithAnEllipsis) {
  ClampedTextLabel label(QStringLiteral("one two three four five six seven eight nine ten"), 2);
  // Room for about three words a line, so ten words cannot fit in two lines and the cut must
  // happen.
  const int wordWidth = QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("one two three "));
  EXPECT_EQ(label.linesAt(10000), QStringList{label.text()});
  EXPECT_FALSE(label.isCutAt(10000));
  const QStringList narrow = label.linesAt(wordWidth);
  ASSERT_EQ(narrow.size(), 2);
  EXPECT_TRUE(label.isCutAt(wordWidth));
  EXPECT_TRUE(narrow[1].endsWith(QChar(0x2026)));
  EXPECT_EQ(label.heightForWidth(wordWidth), 2 * QFontMetrics(label.font()).lineSpacing());
}

// The lines are measured again after each change that moves them: the text, the font (its own or a
// style sheet's), the margins and the width, and the width of one line follows the text.
TEST(ClampedTextLabel, MeasuresAgainAfterEveryChangeOfTextFontMarginsOrWidth) {
  ClampedTextLabel label(QStringLiteral("one two three four five six"), 3);
  const auto advance = [&label](const QString& text) { return QFontMetrics(label.font()).horizontalAdvance(text); };
  const auto lineSpacing = [&label] { return QFontMetrics(label.font()).lineSpacing(); };
  // The width the label asks is the narrowest that holds its text on one line.
  const auto asksOneLine = [&label] {
    // Fitting at the asked width alone would also pass for a label that asks too much; breaking at
    // one pixel less proves the width is the smallest.
    const int asked = label.sizeHint().width();
    return label.linesAt(asked).size() == 1 && label.linesAt(asked - 1).size() > 1;
  };
  const int width = advance(QStringLiteral("one two three "));
  ASSERT_EQ(label.linesAt(width).size(), 2);
  EXPECT_EQ(label.heightForWidth(width), 2 * lineSpacing());
  // A result kept from the narrower width would still say two lines here.
  EXPECT_EQ(label.linesAt(10000).size(), 1) << "another width";

  label.setText(QStringLiteral("one"));
  EXPECT_EQ(label.linesAt(width), QStringList{QStringLiteral("one")});
  EXPECT_EQ(label.heightForWidth(width), lineSpacing());
  EXPECT_TRUE(asksOneLine());

  label.setText(QStringLiteral("one two three four five six"));
  // Half the width holds less than two average words, so the six words run into the limit of three
  // lines.
  label.setContentsMargins(0, 0, width / 2, 0);
  EXPECT_EQ(label.linesAt(width).size(), 3) << "the margins take half the room";
  label.setContentsMargins(0, 0, 0, 0);
  ASSERT_EQ(label.linesAt(width).size(), 2);

  QFont larger = label.font();
  // QFontInfo gives the real pixel size, where QFont::pixelSize() is -1 for a font set in points.
  larger.setPixelSize(QFontInfo(label.font()).pixelSize() * 2);
  label.setFont(larger);
  EXPECT_EQ(label.linesAt(width).size(), 3) << "a font twice as large";
  EXPECT_TRUE(asksOneLine());
  // The label's own large font is dropped first, so that it cannot pass for the style sheet's.
  label.setFont(QFont());
  label.setStyleSheet(QStringLiteral("QLabel{font-size:40px;}"));
  // A style sheet's font arrives when the widget is polished, which otherwise waits until it is
  // shown, and this label never is.
  label.ensurePolished();
  EXPECT_EQ(label.linesAt(width).size(), 3) << "a style sheet's font";
  EXPECT_EQ(label.heightForWidth(width), 3 * lineSpacing());
}

TEST(ClampedTextLabel, ALeftToRightLabelKeepsItsOrderInARightToLeftApplication) {
  // Builds the label inside the call, so it is created and painted under the application direction
  // of that moment. The full stop is a neutral character and would jump to the left end if the
  // text were laid out right to left.
  const auto picture = [] {
    ClampedTextLabel label(QStringLiteral("on arrival."), 2);
    label.setLayoutDirection(Qt::LeftToRight);
    label.resize(200, 24);
    return label.grab().toImage();
  };
  const QImage leftToRight = picture();
  QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  const QImage inArabic = picture();
  // The direction belongs to the whole process, so it is put back before the comparison; left as
  // it was, later tests would run mirrored.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  EXPECT_EQ(inArabic, leftToRight);
}

// Given the width it asks for, a label draws its text on one line: the width is the laid-out
// line's own, which a figure's rounding down (Arabic shaping, weight 800) put under it, so a pill
// such as "الإجمالي: 135 جنيه" broke its last word onto a second line with room to spare.
TEST(ClampedTextLabel, AtTheWidthItAsksForItKeepsItsTextOnOneLine) {
  // The measured widths depend on the real faces, and an unregistered family would fall back to
  // another font.
  registerBundledFonts(QDir(qEnvironmentVariable("KIVO_TEST_BIN_DIR")).filePath(QStringLiteral("data/kivo_assets")));
  const struct {
    const char* family;
    const char* pattern;
    Qt::LayoutDirection direction;
  } cases[] = {
      {"Cairo", "الإجمالي: %1 جنيه", Qt::RightToLeft},
      {"Cairo", "إجمالي المبيعات: %1.50 جنيه", Qt::RightToLeft},
      {"Inter", "Total: EGP %1", Qt::LeftToRight},
  };
  for (const auto& c : cases) {
    for (const QFont::Weight weight : {QFont::Normal, QFont::ExtraBold}) {
      QStringList broken;
      // Steps of 7 from 1 to 400 give 58 amounts of one to three digits, for each pattern and
      // weight.
      for (int amount = 1; amount <= 400; amount += 7) {
        // Six lines are allowed so that a broken text shows up as a second line and is not cut
        // down to one.
        ClampedTextLabel label(QString::fromUtf8(c.pattern).arg(amount), 6);
        QFont font(QString::fromLatin1(c.family));
        font.setPointSizeF(8.1);
        font.setWeight(weight);
        label.setFont(font);
        label.setLayoutDirection(c.direction);
        const int width = label.sizeHint().width();
        if (label.linesAt(width).size() != 1) broken << label.text();
      }
      EXPECT_EQ(broken.size(), 0) << c.family << " weight " << int(weight) << ", first: " << broken.value(0).toStdString();
    }
  }
}

// A Latin sentence in a left-to-right label keeps its full stop at its end when the page around it
// paints right to left: the label draws as it lays out, in its own direction.
TEST(ClampedTextLabel, DrawsInItsOwnDirectionWhateverThePaintersIs) {
  ClampedTextLabel label(QStringLiteral("Confirmed the order."), 2);
  label.setLayoutDirection(Qt::LeftToRight);
  label.resize(320, label.heightForWidth(320));
  const auto drawn = [&label](Qt::LayoutDirection around) {
    QImage image(label.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without the fill two equal drawings could compare as
    // different.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Only the painter's direction differs between the two images; the label keeps the
    // left-to-right one it was given.
    painter.setLayoutDirection(around);
    label.render(&painter);
    painter.end();
    return image;
  };
  EXPECT_TRUE(drawn(Qt::LeftToRight) == drawn(Qt::RightToLeft));
}

}  // namespace
}  // namespace kivo
