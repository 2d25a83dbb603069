#include "core/theme/kivo_style.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"
#include "support/contrast_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

const QLocale kDialogEnglish(QLocale::English);

// A window with one page, and a dialog of that page with a title, a message and one button.
struct DialogOverPage {
  explicit DialogOverPage(KivoDialogOptions options = {}) {
    window.resize(800, 600);
    page = new QWidget(&window);
    page->setGeometry(window.rect());
    window.show();
    dialog = new KivoDialog(page, options);
    dialog->setTitle(QStringLiteral("Message from the administration"));
    dialog->body()->addWidget(new QLabel(QStringLiteral("Please pack the order well.")));
    ok = dialog->addButton(QStringLiteral("Read"), KivoDialog::Accept, QStringLiteral("read"));
    dialog->open();
    QApplication::processEvents();
  }
  ~DialogOverPage() { delete dialog; }
  QWidget window;
  QWidget* page = nullptr;
  KivoDialog* dialog = nullptr;
  QPushButton* ok = nullptr;
};

}  // namespace

TEST(KivoDialog, SitsOnACardInTheMiddleOfItsDimmedPage) {
  for (const KivoTheme& theme : {KivoTheme::light(kDialogEnglish), KivoTheme::dark(kDialogEnglish)}) {
    applyApplicationTheme(theme);
    DialogOverPage shown;
    KivoDialog& dialog = *shown.dialog;
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_EQ(dialog.geometry(), QRect(shown.window.mapToGlobal(QPoint(0, 0)), shown.window.size()));
    const QRect card = dialog.cardGeometry();
    EXPECT_LE(std::abs(card.center().x() - 400), 1);
    EXPECT_LE(std::abs(card.center().y() - 300), 1);
    EXPECT_TRUE(card.contains(shown.ok->geometry()));
    const QImage image = dialog.grab().toImage();
    // Outside the card: the page under the theme's scrim; inside it: the card colour.
    EXPECT_LT(test::colorDistance(image.pixelColor(8, 8), composite(theme.brand.shadow, theme.scaffoldBackground)), 6);
    EXPECT_EQ(test::dominantColor(image, card.adjusted(4, 4, -4, -4)), theme.brand.card);
  }
}

TEST(KivoDialog, APressOnTheBackdropClosesOnlyADismissibleDialog) {
  applyApplicationTheme(KivoTheme::light(kDialogEnglish));
  {
    DialogOverPage shown;
    QTest::mouseClick(shown.dialog, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(shown.dialog->isVisible());
    EXPECT_EQ(shown.dialog->result(), QDialog::Rejected);
  }
  DialogOverPage shown(KivoDialogOptions{.dismissible = false});
  QTest::mouseClick(shown.dialog, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::keyClick(shown.dialog, Qt::Key_Escape);
  EXPECT_TRUE(shown.dialog->isVisible());
  shown.ok->click();
  EXPECT_FALSE(shown.dialog->isVisible());
  EXPECT_EQ(shown.dialog->result(), QDialog::Accepted);
}

// A dialog belongs to its page: when the page leaves the screen, the dialog goes with it.
TEST(KivoDialog, ClosesWhenItsPageLeavesTheScreen) {
  applyApplicationTheme(KivoTheme::light(kDialogEnglish));
  DialogOverPage shown(KivoDialogOptions{.dismissible = false});
  ASSERT_TRUE(shown.dialog->isVisible());
  shown.page->hide();
  EXPECT_FALSE(shown.dialog->isVisible());
  EXPECT_EQ(shown.dialog->result(), QDialog::Rejected);
}
