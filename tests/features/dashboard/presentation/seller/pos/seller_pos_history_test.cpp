/*
 * Checks the cashier's history from its plain rules up to the whole screen: date ranges, search
 * and figures, the summary PDF, then refund, cancel, reopen and print. The first tests call
 * functions on hand-made entries. The others use a fixture that sells orders into a test device's
 * store, opens the screen over that device's hub client and drives it by its buttons. An action
 * there runs in a fixed order: click, wait for the confirmation dialog, answer it, wait for the
 * finished signal; then the stored files are compared. Some tests use a till standing alone,
 * others a host with a client, where the host's file and log must show the change too.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_history_screen.h"

#include "core/printing/receipt_document.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "support/pdf_probe.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/recording_print_dialog.h"

#include "features/dashboard/local_pos_test_records.h"
#include "features/dashboard/presentation/seller/pos/pos_hub_devices.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QPdfView>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// Local time in a fixed year, because ranges are cut at local midnights. The default of half past
// two lies far from both ends of the day.
QDateTime historyLocal(int month, int day, int hour = 14, int minute = 30, int second = 0, int ms = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute, second, ms));
}

// The id comes from the type and the time, so two entries of one type at the same millisecond
// share it. The title knows two cases: a "refunded" entry is also called "Products synced", which
// keeps it out of a search for "sale".
LocalPosHistoryEntry historyEntry(const QString& type, const QDateTime& at, double amount, std::int64_t items,
                                  const QString& orderId = {}) {
  LocalPosHistoryEntry entry;
  entry.id = type + "-" + QString::number(at.toMSecsSinceEpoch());
  entry.createdAtIso = pos_json::isoText(at);
  entry.type = type;
  entry.title = type == "sale" ? "Local POS sale" : "Products synced";
  entry.details = "Details of " + orderId;
  entry.amount = amount;
  entry.itemCount = items;
  // Without an order the field stays unset and does not become an empty string; the report leaves
  // out the order line on that ground.
  if (!orderId.isEmpty()) entry.orderId = orderId;
  return entry;
}

TEST(LocalHistoryRanges, PresetsFollowTheLocalDay) {
  const QDateTime now = historyLocal(3, 10);
  struct Case {
    const char* name;
    LocalHistoryRangePreset preset;
    QDateTime start;
  } cases[] = {
      {"today", LocalHistoryRangePreset::today, historyLocal(3, 10, 0, 0)},
      {"7 days: today and the six before", LocalHistoryRangePreset::week, historyLocal(3, 4, 0, 0)},
      {"this month", LocalHistoryRangePreset::month, historyLocal(3, 1, 0, 0)},
      {"custom without a range is today", LocalHistoryRangePreset::custom, historyLocal(3, 10, 0, 0)},
  };
  for (const Case& c : cases) {
    const LocalHistoryRange range = resolveLocalHistoryRange(c.preset, std::nullopt, now);
    EXPECT_EQ(range.start, c.start) << c.name;
    // Each preset ends at the last millisecond of the current day, not at the current time, so a
    // sale made later today still falls inside.
    EXPECT_EQ(range.end, historyLocal(3, 10, 23, 59, 59, 999)) << c.name;
  }
  // Just after midnight the week still begins six days back, at its midnight.
  EXPECT_EQ(resolveLocalHistoryRange(LocalHistoryRangePreset::week, std::nullopt, historyLocal(3, 10, 0, 0, 30)).start,
            historyLocal(3, 4, 0, 0));
  const LocalHistoryRange custom{historyLocal(3, 5, 0, 0), historyLocal(3, 6, 23, 59, 59, 999)};
  // A custom range comes back as given; widening it to whole days is done by the screen, as the
  // fixture tests below show.
  EXPECT_EQ(resolveLocalHistoryRange(LocalHistoryRangePreset::custom, custom, now), custom);
  EXPECT_EQ(localHistoryRangeLabel(resolveLocalHistoryRange(LocalHistoryRangePreset::week, std::nullopt, now)),
            "2026-03-04 → 2026-03-10");
  EXPECT_EQ(localHistoryFirstPickableDay(), QDate(2024, 1, 1));
  // The last day is one year after the clock's day, while the first is a fixed date.
  EXPECT_EQ(localHistoryLastPickableDay(now), QDate(2027, 3, 10));

  // Both ends count; one millisecond outside does not; an unreadable time never does.
  EXPECT_TRUE(historyEntryMatchesRange(historyEntry("sale", historyLocal(3, 6, 23, 59, 59), 1, 1), custom));
  EXPECT_TRUE(historyEntryMatchesRange(historyEntry("sale", historyLocal(3, 5, 0, 0), 1, 1), custom));
  EXPECT_FALSE(historyEntryMatchesRange(historyEntry("sale", historyLocal(3, 4, 23, 59, 59, 999), 1, 1), custom));
  LocalPosHistoryEntry broken = historyEntry("sale", historyLocal(3, 5), 1, 1);
  broken.createdAtIso = "yesterday";
  EXPECT_FALSE(historyEntryMatchesRange(broken, custom));
}

TEST(LocalHistoryFilter, SearchesTextsIgnoringCaseAndCountsOnlySales) {
  const LocalHistoryRange range{historyLocal(3, 1, 0, 0), historyLocal(3, 31, 23, 59, 59, 999)};
  LocalPosHistoryEntry withPhone = historyEntry("sale", historyLocal(3, 9), 20.5, 2, "POS-1");
  withPhone.customerPhone = "01001234567";
  const std::vector<LocalPosHistoryEntry> history{
      withPhone, historyEntry("sync", historyLocal(3, 8), 0, 40), historyEntry("sale", historyLocal(3, 7), 17, 3, "POS-2"),
      historyEntry("refunded", historyLocal(3, 7), 17, 3, "POS-2"), historyEntry("sale", historyLocal(2, 27), 99, 9, "POS-0")};
  // The query is trimmed and then found at the start of the phone number. The blanks alone would
  // match nothing there.
  EXPECT_EQ(filterLocalHistory(history, range, "  0100 ").size(), 1u);
  EXPECT_EQ(filterLocalHistory(history, range, "SALE").size(), 2u);  // "Local POS sale", within March
  // Lower case finds "POS-2" in both the sale and its refund; the search does not look at sales
  // alone.
  EXPECT_EQ(filterLocalHistory(history, range, "pos-2").size(), 2u);
  const std::vector<LocalPosHistoryEntry> shown = filterLocalHistory(history, range, "");
  // The sale of 27 February is outside the range, which leaves four of the five entries.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].type, "sync");  // stored order kept
  // Only "sale" entries are summed: 20.5 + 17 = 37.5 and 2 + 3 = 5 items. The 40 synced items are
  // not counted, and the refund is not taken off.
  const LocalHistoryFigures figures = localHistoryFigures(historySales(shown));
  EXPECT_EQ(figures.salesCount, 2);
  EXPECT_EQ(figures.itemCount, 5);
  EXPECT_DOUBLE_EQ(figures.total, 37.5);
  EXPECT_EQ(historyLabel("refunded", true), "مرتجع");
  // A type without a label of its own is shown by its raw name.
  EXPECT_EQ(historyLabel("stocktake", false), "stocktake");
  EXPECT_EQ(historyTypeColor("edited"), QColor(0xD4, 0xA1, 0x3A));
}

// The text with presentation forms folded, blanks and direction marks left out: what pdftotext
// gives of Arabic compares with the logical text.
QString historyPlainText(const QString& text) {
  QString plain;
  // Compatibility normalization turns the joined Arabic letter shapes a PDF may hold into the
  // plain letters, and splits a ligature such as lam-alef into its two.
  for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
    const char16_t u = c.unicode();
    // The ranges are Unicode's direction marks, embeddings and overrides, and isolates. They and
    // blanks carry no wording, so both sides of a comparison have to pass through here.
    if (c.isSpace() || (u >= 0x200E && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) continue;
    plain.append(c);
  }
  return plain;
}

struct HistoryPdfWord {
  QString text;
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
};
// The words of the first page with their boxes in points (pdftotext -bbox), top to bottom.
std::vector<HistoryPdfWord> historyPdfWords(const QByteArray& pdf) {
  QTemporaryDir dir;
  QFile file(dir.filePath("words.pdf"));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(pdf);
  // Closed first so that the bytes are on disk when the other process opens the file.
  file.close();
  QProcess process;
  // Needs pdftotext on the path. If it cannot start, the output is empty and so is the word list,
  // which the caller must check before using front().
  process.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", file.fileName(), "-"});
  process.waitForFinished(30000);
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  std::vector<HistoryPdfWord> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
    words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
  }
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.yMin < b.yMin - 0.5; });
  return words;
}

// With the variable unset the path is relative to the working directory.
QString historyAssets() {
  return QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath(QStringLiteral("data/kivo_assets"));
}

TEST(HistorySummaryReport, IsAnA4DocumentOfTheSalesInBothDirections) {
  pdf::setReceiptFontAssetsFolder(historyAssets());
  const LocalHistoryRange range{historyLocal(3, 4, 0, 0), historyLocal(3, 10, 23, 59, 59, 999)};
  std::vector<LocalPosHistoryEntry> sales{historyEntry("sale", historyLocal(3, 9, 9, 5), 20.5, 2, "POS-1"),
                                          historyEntry("sale", historyLocal(3, 7), 17, 3)};
  // A sale without an amount prints 0.00 and adds nothing, so the report's total is the first
  // sale's 20.50.
  sales[1].amount.reset();

  const test::PdfProbe english = test::probePdf(buildHistorySummaryPdf(sales, range, false));
  EXPECT_EQ(english.pages, 1);
  EXPECT_NEAR(english.widthMm(), 210.0, 0.1);
  EXPECT_NEAR(english.heightMm(), 297.0, 0.1);
  EXPECT_EQ(english.title, "pos-history-summary");
  EXPECT_EQ(english.author, "Brevant Kivo");
  EXPECT_EQ(english.creator, "Brevant Kivo POS");
  // "Orders: 2" counts both sales and "Items: 5" is 2 + 3. "Total: 0.00 EGP" can come only from
  // the sale whose amount was taken away.
  for (const char* expected : {"POS Orders Summary", "Range: 2026-03-04 00:00 - 2026-03-10 23:59", "Orders: 2",
                               "Items: 5", "Total: 20.50 EGP", "Time: 2026-03-09 09:05", "Order: POS-1",
                               "Total: 0.00 EGP"}) {
    EXPECT_TRUE(english.text.contains(expected)) << expected << "\n" << english.text.toStdString();
  }
  EXPECT_EQ(english.text.count("Order: "), 1);  // the sale without an order id has no order line

  const QByteArray arabicPdf = buildHistorySummaryPdf(sales, range, true);
  const QString arabicText = historyPlainText(test::probePdf(arabicPdf).text);
  for (const char* expected : {"تقرير أوردرات الكاشير", "عدد الأوردرات", "عدد العناصر", "الإجمالي", "20.50", "جنيه",
                               "رقم الأوردر", "POS-1", "الوقت"}) {
    EXPECT_TRUE(arabicText.contains(historyPlainText(QString::fromUtf8(expected)))) << expected;
  }
  // Right to left: the lines end at the right margin (2 cm of 595 points); a date and time keep
  // their own left-to-right order.
  const std::vector<HistoryPdfWord> englishWords = historyPdfWords(buildHistorySummaryPdf(sales, range, false));
  const std::vector<HistoryPdfWord> arabicWords = historyPdfWords(arabicPdf);
  // Stops here when the tool gave no words, since front() below needs at least one in each list.
  ASSERT_FALSE(englishWords.empty() || arabicWords.empty());
  // 2 cm is 2 / 2.54 x 72 = 56.7 points, the left margin where the English title begins.
  EXPECT_NEAR(englishWords.front().xMin, 56.7, 1.0);  // "POS"
  double titleEnd = 0;
  // In Arabic the title starts at the right, so its outer edge is the greatest xMax among the
  // words on the first line. Words whose tops differ by less than a point count as one line.
  for (const HistoryPdfWord& word : arabicWords) {
    if (std::abs(word.yMin - arabicWords.front().yMin) < 1) titleEnd = std::max(titleEnd, word.xMax);
  }
  // 595.28 points is the width of A4, which puts the right margin at 538.58.
  EXPECT_NEAR(titleEnd, 595.28 - 56.7, 1.5);
  // Gives the left edge of the first word that contains the text, or -1 when there is none.
  const auto xOf = [&](const QString& text) {
    for (const HistoryPdfWord& word : arabicWords) {
      if (word.text.contains(text)) return word.xMin;
    }
    return -1.0;
  };
  // Needed before the comparison below: a missing date would give -1, which is less than the place
  // of the time, and would pass for the right order.
  ASSERT_GT(xOf("2026-03-09"), 0);
  EXPECT_LT(xOf("2026-03-09"), xOf("09:05"));
  EXPECT_LT(xOf("2026-03-04"), xOf("2026-03-10"));

  // Many sales flow over several pages of the same size.
  std::vector<LocalPosHistoryEntry> many;
  // The sixty sales share one time and so one entry id, but have their own order ids; finding the
  // last of them shows that the flow drops nothing at the end.
  for (int i = 0; i < 60; ++i) many.push_back(historyEntry("sale", historyLocal(3, 9), 1, 1, QString("POS-%1").arg(i)));
  const test::PdfProbe long_ = test::probePdf(buildHistorySummaryPdf(many, range, false));
  EXPECT_GE(long_.pages, 3);
  EXPECT_NEAR(long_.heightMm(), 297.0, 0.1);
  EXPECT_TRUE(long_.text.contains("Order: POS-59"));
}

// A screen over a device's hub client, with the recording navigator and a clock at 10 March.
class SellerPosHistory : public ::testing::Test {
protected:
  SellerPosHistory() {
    pdf::setReceiptFontAssetsFolder(historyAssets());
    // Noon on 10 March, so the seconds added for each sale stay within the same day.
    m_devices.clock.setNow(historyLocal(3, 10, 12, 0));
  }
  // The screen goes before the members. Some of what its callbacks use is declared after it and
  // would otherwise be destroyed first.
  ~SellerPosHistory() override { m_screen.reset(); }

  // A sale of p1 x qty, stored with its "sale" entry at the clock's time.
  LocalPosOrder sellOn(test::PosHubTestDevice& device, const QString& id, std::int64_t qty) {
    m_devices.clock.setNow(m_devices.clock.now().addSecs(1));  // each sale its own entry id
    LocalPosOrder order = test::posOrder(id, {test::posLine("p1", 10.0, qty)},
                                         pos_json::isoText(m_devices.clock.now().toLocalTime()));
    order.customerName = "Mona";
    // The store hands over its current snapshot and keeps what the function returns, so a second
    // sale builds on the first.
    runTask(device.store().update([&](const SellerPosSnapshot& snapshot) {
      SellerPosSnapshot next = snapshot;
      // The first sale brings the product with a stock of 10; later sales on the device draw on
      // what is left, and the stock checks below count from that 10.
      if (next.products.empty()) next.products = {test::posProduct("p1", 10)};
      return applySavedOrderToSnapshot(next, order, m_devices.clock);
    }));
    return order;
  }

  // Builds and shows the screen, and returns once its first load is done, so sales and syncs meant
  // to be on it must come before the call.
  void open(test::PosHubTestDevice& device, bool arabic = false) {
    SellerPosHistoryScreenDeps deps;
    deps.hub = &device.client;
    deps.clock = &m_devices.clock;
    // Stands in for the calendar dialog: notes what it was asked with and answers at once. An
    // empty answer means the user closed the dialog.
    deps.pickRange = [this](QWidget*, LocalHistoryRange initial, QDate first,
                            QDate last) -> QCoro::Task<std::optional<LocalHistoryRange>> {
      m_pickedWith.push_back({initial, first, last});
      co_return m_pickAnswer;
    };
    m_screen = std::make_unique<SellerPosHistoryScreen>(std::move(deps));
    // Set before the screen is shown, so its first load already runs in Arabic.
    if (arabic) m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    ScreenNavigator::attach(m_screen.get(), &m_navigator);
    QObject::connect(m_screen.get(), &SellerPosHistoryScreen::actionFinished, [this] { ++m_actions; });
    m_screen->resize(1100, 1000);
    m_screen->show();
    QTRY_VERIFY(!m_screen->loading() && m_screen->snapshot());
  }

  // Passes over hidden widgets of the same name, which a plain findChild could return. Ask again
  // after an action instead of keeping the pointer, since the list changes.
  template <typename T = QWidget>
  T* shown(const QString& name) const {
    for (T* widget : m_screen->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_screen.get());
    return bar ? bar->message() : QString();
  }
  // Null stands for a card that is not shown as well as for a card without that button; the tests
  // read it as "this action is not offered".
  QPushButton* entryButton(const QString& entryId, const char* name) const {
    QWidget* card = shown(QStringLiteral("posHistoryEntry_") + entryId);
    return card ? card->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
  }
  // Reads the device's file, not the screen. The type has to be compared too, because a refund or
  // cancellation can carry the same order id. An unknown order gives an empty id, for which
  // entryButton finds nothing.
  QString saleEntryId(test::PosHubTestDevice& device, const QString& orderId) {
    for (const LocalPosHistoryEntry& entry : device.file().history) {
      if (entry.type == "sale" && entry.orderId == orderId) return entry.id;
    }
    return {};
  }
  // Answers the next confirmation dialog with its confirm button.
  void confirmNextDialog(bool confirm = true) {
    // Runs on the next turn of the event loop and looks once: if no dialog is visible by then,
    // nothing is clicked. That is why callers wait for dialogShown() first.
    QTimer::singleShot(0, [confirm] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "kivoConfirmDialog" && widget->isVisible()) {
          widget->findChild<QPushButton*>(confirm ? "kivoConfirmOk" : "kivoConfirmCancel")->click();
        }
      }
    });
  }
  // Returns when the action has finished, so the files can be compared straight after. The count
  // is taken before the click and waited on afterwards, which keeps an earlier action from being
  // mistaken for this one.
  void clickAndConfirm(QPushButton* button) {
    ASSERT_NE(button, nullptr);
    const int before = m_actions;
    button->click();
    QTRY_VERIFY(dialogShown());
    confirmNextDialog();
    QTRY_COMPARE(m_actions, before + 1);
  }
  static bool dialogShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "kivoConfirmDialog" && widget->isVisible()) return true;
    }
    return false;
  }

  // The arguments of one call to the range picker.
  struct Pick {
    LocalHistoryRange initial;
    QDate first;
    QDate last;
  };
  // Holds the clock and the hub client the screen points to, so it must outlive the screen.
  test::PosHubDevices m_devices;
  test::RecordingNavigator m_navigator{QStringLiteral("/seller/pos/history")};
  std::unique_ptr<SellerPosHistoryScreen> m_screen;
  std::vector<Pick> m_pickedWith;
  // Empty by default, which is the same as closing the picker.
  std::optional<LocalHistoryRange> m_pickAnswer;
  // Counts the screen's finished signals. A declined action counts as well.
  int m_actions = 0;
};

TEST_F(SellerPosHistory, ShowsTheRangesSalesWithFiguresAndActionsOnlyForActiveOrders) {
  auto till = m_devices.device("till");
  sellOn(*till, "POS-1", 2);
  sellOn(*till, "POS-2", 1);
  runTask(till->store().update([this](const SellerPosSnapshot& s) {
    // New orders go to the front, so this completes POS-2. Its sale entry stays in the history and
    // in the figures, but without an active order there is nothing to refund.
    SellerPosSnapshot next = completeOrderInSnapshot(s, s.orders.front(), m_devices.clock);  // POS-2 done
    next.history.push_back(historyEntry("sale", historyLocal(3, 5), 50, 5, "POS-0"));      // five days ago
    return next;
  }));
  open(*till);

  EXPECT_EQ(m_screen->shownSales().size(), 2u);  // today's two sales, not the one five days ago
  EXPECT_EQ(shown<SellerInfoChip>("posHistorySalesChip")->text(), "Sales orders: 2");
  EXPECT_EQ(shown<SellerInfoChip>("posHistoryItemsChip")->text(), "Items: 3");
  // 2 x 10 + 1 x 10 = 30; the week adds the 50 of 5 March and makes it 80.
  EXPECT_EQ(shown<SellerInfoChip>("posHistoryTotalChip")->text(), "Range total: 30.00 EGP");
  EXPECT_EQ(shown<SellerInfoChip>("posHistoryRangeChip")->text(), "Range: 2026-03-10 → 2026-03-10");
  EXPECT_NE(entryButton(saleEntryId(*till, "POS-1"), "posHistoryRefund"), nullptr);
  EXPECT_EQ(entryButton(saleEntryId(*till, "POS-2"), "posHistoryRefund"), nullptr);  // completed on a desk

  shown<QPushButton>("posHistoryWeek")->click();
  QTRY_COMPARE(m_screen->shownSales().size(), 3u);
  EXPECT_EQ(shown<SellerInfoChip>("posHistoryTotalChip")->text(), "Range total: 80.00 EGP");

  // The search keeps its field and focus while the list follows each change.
  QLineEdit* search = shown<QLineEdit>("posHistorySearch");
  search->setFocus();
  QTest::keyClicks(search, "pos-0");
  // Compares pointers: a field that was rebuilt would have lost its focus and the cursor while the
  // user was typing.
  EXPECT_EQ(shown<QLineEdit>("posHistorySearch"), search);
  EXPECT_EQ(m_screen->shownEntries().size(), 1u);
  shown<QPushButton>("posHistorySearchClear")->click();
  QTRY_COMPARE(search->text(), QString());

  // Only a sync in range: listed, but nothing to print.
  m_pickAnswer = LocalHistoryRange{historyLocal(3, 1, 9, 0), historyLocal(3, 2, 9, 0)};
  runTask(till->store().update([](const SellerPosSnapshot& s) {
    SellerPosSnapshot next = s;
    // Late on the last picked day, though the picked range ends at nine in the morning. The entry
    // is listed only because the screen widens the choice to whole days.
    next.history.push_back(historyEntry("sync", historyLocal(3, 2, 23, 59, 59), 0, 12));
    return next;
  }));
  shown<QPushButton>("posHistoryRangeButton")->click();
  QTRY_COMPARE(m_screen->rangePreset(), LocalHistoryRangePreset::custom);
  ASSERT_EQ(m_pickedWith.size(), 1u);
  EXPECT_EQ(m_pickedWith[0].initial.start, historyLocal(3, 4, 0, 0));  // the range shown until then
  EXPECT_EQ(m_pickedWith[0].first, QDate(2024, 1, 1));
  EXPECT_EQ(m_pickedWith[0].last, QDate(2027, 3, 10));
  EXPECT_EQ(m_screen->customRange()->start, historyLocal(3, 1, 0, 0));
  EXPECT_EQ(m_screen->customRange()->end, historyLocal(3, 2, 23, 59, 59, 999));
  EXPECT_EQ(m_screen->shownEntries().size(), 1u);
  EXPECT_FALSE(shown<QPushButton>("posHistoryPrintReport")->isEnabled());
  EXPECT_EQ(shown<QPushButton>("posHistoryRangeButton")->text(), "2026-03-01 → 2026-03-02");

  // "Today" keeps the custom range for the next pick.
  shown<QPushButton>("posHistoryToday")->click();
  QTRY_COMPARE(m_screen->rangePreset(), LocalHistoryRangePreset::today);
  // The picker now answers as if it had been closed.
  m_pickAnswer.reset();
  shown<QPushButton>("posHistoryRangeButton")->click();
  QTRY_COMPARE(m_pickedWith.size(), 2u);
  // The picker opens with the kept custom range even though "Today" is the range on show.
  EXPECT_EQ(m_pickedWith[1].initial, *m_screen->customRange());
  EXPECT_EQ(m_screen->rangePreset(), LocalHistoryRangePreset::today);  // dismissed: nothing changes
}

TEST_F(SellerPosHistory, TheCalendarsOfferTheAllowedDaysAndGiveWholeDays) {
  auto till = m_devices.device("till");
  sellOn(*till, "POS-1", 1);
  // No picker is passed in, unlike in open(), so the screen has to bring up its own dialog with
  // the two calendars.
  SellerPosHistoryScreenDeps deps;
  deps.hub = &till->client;
  deps.clock = &m_devices.clock;
  m_screen = std::make_unique<SellerPosHistoryScreen>(std::move(deps));
  m_screen->show();
  QTRY_VERIFY(m_screen->snapshot().has_value());
  // Queued before the pick starts, because runTask does not return until the dialog has been
  // answered.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != "posHistoryRangeDialog") continue;
      auto* from = widget->findChild<QCalendarWidget*>("posHistoryRangeFrom");
      auto* to = widget->findChild<QCalendarWidget*>("posHistoryRangeTo");
      EXPECT_EQ(from->minimumDate(), QDate(2024, 1, 1));
      EXPECT_EQ(from->maximumDate(), QDate(2027, 3, 10));
      // Without an earlier choice the dialog starts from the range on show, which is today.
      EXPECT_EQ(from->selectedDate(), QDate(2026, 3, 10));
      from->setSelectedDate(QDate(2026, 3, 5));
      to->setSelectedDate(QDate(2026, 3, 1));  // before the first day: held at it
      EXPECT_EQ(to->selectedDate(), QDate(2026, 3, 5));
      to->setSelectedDate(QDate(2026, 3, 6));
      widget->findChild<QPushButton*>("posHistoryRangeSave")->click();
    }
  });
  runTask(m_screen->pickCustomRange());
  ASSERT_TRUE(m_screen->customRange());
  EXPECT_EQ(m_screen->customRange()->start, historyLocal(3, 5, 0, 0));
  EXPECT_EQ(m_screen->customRange()->end, historyLocal(3, 6, 23, 59, 59, 999));
}

TEST_F(SellerPosHistory, ARefundFromAHubClientsHistoryIsTheHostsRefundCommand) {
  m_devices.startHostAndClient();
  auto& host = *m_devices.host;
  auto& client = *m_devices.client;
  sellOn(host, "POS-1", 2);
  sellOn(host, "POS-2", 1);
  // Brings the host's two orders into the client's file. Without it the client would have no sale
  // entry to act on.
  runTask(client.client.syncWithLocalHub(true));
  open(client);
  const QString entry = saleEntryId(client, "POS-1");
  const std::size_t logBefore = host.hubLog().size();

  clickAndConfirm(entryButton(entry, "posHistoryRefund"));

  const SellerPosSnapshot hostFile = host.file();
  EXPECT_TRUE(std::none_of(hostFile.orders.begin(), hostFile.orders.end(),
                           [](const LocalPosOrder& o) { return o.id == "POS-1"; }));
  // 10 - 2 - 1 leaves 7, and the two refunded pieces make it 9.
  EXPECT_EQ(hostFile.products.front().stock, 9);
  EXPECT_EQ(hostFile.history.front().type, "refunded");
  // Exactly one new log line: the refund travels as a single command.
  ASSERT_EQ(host.hubLog().size(), logBefore + 1);
  EXPECT_EQ(host.hubLog().front().action, "refund_order");
  EXPECT_EQ(host.registeredDevices().front().lastAction, "refund_order");  // no snapshot push after it
  // The whole file is compared, so the client must hold the host's result and not a version it
  // worked out itself.
  EXPECT_EQ(client.file(), hostFile);
  QTRY_COMPARE(snack(), "Refund recorded.");
  // The list follows: the refunded sale has no actions any more, a host sync cannot bring it back.
  QTRY_COMPARE(entryButton(entry, "posHistoryRefund"), nullptr);
  runTask(client.client.syncWithLocalHub(true));
  EXPECT_EQ(client.file().orders.size(), 1u);

  // A host that cannot be reached: the hub error, nothing changes.
  runTask(host.manager.stop());
  // Removes the earlier message, so that the next check cannot read it in place of the error.
  if (KivoSnackBar* bar = KivoSnackBar::current(m_screen.get())) bar->dismiss();
  // The action has to finish even when the host is gone, or this call would wait in vain; the
  // order stays in the client's file.
  clickAndConfirm(entryButton(saleEntryId(client, "POS-2"), "posHistoryCancel"));
  QTRY_COMPARE(snack(), "Could not reach the local host over the LAN.");
  EXPECT_EQ(client.file().orders.size(), 1u);
  EXPECT_TRUE(m_navigator.gone.isEmpty());
}

TEST_F(SellerPosHistory, AReopenOnAClientStoresTheHostsDraftAndOpensTheCashier) {
  m_devices.startHostAndClient();
  auto& client = *m_devices.client;
  sellOn(*m_devices.host, "POS-1", 2);
  runTask(client.client.syncWithLocalHub(true));
  open(client);

  clickAndConfirm(entryButton(saleEntryId(client, "POS-1"), "posHistoryEdit"));

  EXPECT_EQ(m_navigator.gone, QStringList{"/seller/pos"});
  // Reads the draft from the client's own store, where it has to be by the time the cashier page
  // opens.
  const std::optional<LocalPosOrder> draft = runTask(client.store().takePendingDraftOrder());
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->id, "POS-1");
  EXPECT_EQ(draft->items.at(0).qty, 2);
  EXPECT_EQ(m_devices.host->hubLog().front().action, "reopen_order");
  // Reopening takes the order off the host, so it lives on only as the draft.
  EXPECT_TRUE(m_devices.host->file().orders.empty());
}

TEST_F(SellerPosHistory, StandAloneCancelAndReopenWriteThisScreensEntries) {
  auto till = m_devices.device("till");
  sellOn(*till, "POS-1", 2);
  sellOn(*till, "POS-2", 3);
  open(*till, true);

  // Declining changes nothing.
  QPushButton* cancel = entryButton(saleEntryId(*till, "POS-1"), "posHistoryCancel");
  ASSERT_NE(cancel, nullptr);
  // A copy of the whole file, so that declining is shown to leave nothing behind, not even a
  // history entry.
  const SellerPosSnapshot before = till->file();
  cancel->click();
  QTRY_VERIFY(dialogShown());
  // One action at a time: the other buttons wait while it runs.
  EXPECT_TRUE(m_screen->actionRunning());
  EXPECT_FALSE(entryButton(saleEntryId(*till, "POS-2"), "posHistoryRefund")->isEnabled());
  confirmNextDialog(false);
  QTRY_COMPARE(m_actions, 1);
  EXPECT_EQ(till->file(), before);

  clickAndConfirm(entryButton(saleEntryId(*till, "POS-1"), "posHistoryCancel"));
  SellerPosSnapshot file = till->file();
  EXPECT_EQ(file.history.front().type, "cancelled");
  // The texts are stored in the screen's language at the time of the action, which is why this
  // screen was opened in Arabic.
  EXPECT_EQ(file.history.front().title, "تم إلغاء أوردر محلي");
  EXPECT_EQ(file.history.front().details, "تم إلغاء الأوردر POS-1 من سجل الكاشير ورجوع كمياته.");
  // 10 - 2 - 3 leaves 5, and cancelling POS-1 returns its 2, so only the 3 of POS-2 are still
  // missing.
  EXPECT_EQ(file.products.front().stock, 10 - 3);

  clickAndConfirm(entryButton(saleEntryId(*till, "POS-2"), "posHistoryEdit"));
  file = till->file();
  EXPECT_TRUE(file.history.front().id.startsWith("edit-"));
  EXPECT_EQ(file.history.front().title, "إعادة فتح أوردر للتعديل");
  // The order has a customer, "Mona", but the entry for the reopening leaves the name unset.
  EXPECT_FALSE(file.history.front().customerName);
  // The 3 pieces of POS-2 go back as well, because the draft is sold anew when it is saved.
  EXPECT_EQ(file.products.front().stock, 10);
  EXPECT_TRUE(file.orders.empty() && file.salesOrders.empty());
  EXPECT_EQ(m_navigator.gone, QStringList{"/seller/pos"});
  const std::optional<LocalPosOrder> draft = runTask(till->store().takePendingDraftOrder());
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->id, "POS-2");
}

TEST_F(SellerPosHistory, PrintReportPreviewsTheRangeAndPrintsItUnderItsName) {
  auto till = m_devices.device("till");
  sellOn(*till, "POS-1", 2);
  open(*till);
  // Has to exist before the preview's print button is pressed, as it records the opening of the
  // print dialog.
  test::RecordingPrintDialog printDialog;
  QSize previewSize;
  int previewPages = 0;
  // Queued before the preview opens. Size and page count are copied out here, while the dialog
  // exists; runTask returns only after it has closed.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != "pdfPreviewDialog") continue;
      previewSize = widget->size();
      auto* view = widget->findChild<QPdfView*>("pdfPreviewView");
      // -1 marks a preview without a view or document, so it cannot be confused with a document of
      // no pages.
      previewPages = view && view->document() ? view->document()->pageCount() : -1;
      widget->findChild<QPushButton*>("pdfPreviewPrint")->click();
    }
  });
  runTask(m_screen->previewHistorySummaryReport());
  EXPECT_EQ(previewSize, QSize(760, 860));
  EXPECT_EQ(previewPages, 1);
  // Waits, since the print dialog may open only after the preview task has ended.
  QTRY_COMPARE(printDialog.openings.size(), 1);
  EXPECT_EQ(printDialog.openings.front().jobName, "kivo-pos-history-summary.pdf");
}

}  // namespace
}  // namespace kivo
