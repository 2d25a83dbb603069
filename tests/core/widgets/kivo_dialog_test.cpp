#include "core/theme/kivo_style.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/widget_theme.h"
#include "support/contrast_probe.h"
#include "support/drawing_warnings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "support/qtry.h"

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

// A page that draws itself in the colour of its language, and changes it a turn of the event loop
// after a language switch, as pages rebuild their texts.
class LanguageColouredPage : public QWidget {
public:
  using QWidget::QWidget;
  QColor fill = Qt::blue;

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) {
      QTimer::singleShot(0, this, [this] {
        fill = locale().language() == QLocale::Arabic ? QColor(Qt::red) : QColor(Qt::blue);
        update();
      });
    }
    QWidget::changeEvent(event);
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), fill); }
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

// The dimmed page under an open dialog is the page as it reads now: after a language switch, the
// page rebuilt in the new language, not the picture taken before.
TEST(KivoDialog, TheDimmedPageFollowsALanguageSwitch) {
  const KivoTheme theme = KivoTheme::light(kDialogEnglish);
  applyApplicationTheme(theme);
  QWidget window;
  window.resize(800, 600);
  auto* page = new LanguageColouredPage(&window);
  page->setGeometry(window.rect());
  window.show();
  auto* dialog = new KivoDialog(page);
  dialog->setTitle(QStringLiteral("Message"));
  dialog->open();
  QApplication::processEvents();
  const auto backdropNear = [&](const QColor& pageColour) {
    const QColor shown = dialog->grab().toImage().pixelColor(8, 8);
    return test::colorDistance(shown, composite(theme.brand.shadow, pageColour)) < 6;
  };
  EXPECT_TRUE(backdropNear(Qt::blue));
  window.setLocale(QLocale(QLocale::Arabic));
  QTRY_VERIFY(backdropNear(Qt::red));
  delete dialog;
}

// A page rebuilt the moment its dialog opens (an action marks its order busy, then asks), with a
// part that arranges its content by the width its layout gives it (as a board picks its columns):
// the dimmed page under the dialog is that page laid out, as it stands once the dialog closes, not
// its content where it stood before its layout's next pass.
TEST(KivoDialog, TheDimmedPageIsThePageAsItsLayoutPlacesIt) {
  const KivoTheme theme = KivoTheme::light(kDialogEnglish);
  applyApplicationTheme(theme);
  // Its blue content across its whole width from 600 wide, in a narrow strip while narrower.
  class ArrangedByWidth : public QWidget {
  public:
    explicit ArrangedByWidth(QWidget* parent) : QWidget(parent), m_column(new QVBoxLayout(this)) {
      m_column->setContentsMargins(300, 280, 300, 280);
      m_column->addWidget(new Fill(this));
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
      QWidget::resizeEvent(event);
      const int side = width() >= 600 ? 0 : 300;
      m_column->setContentsMargins(side, side, side, side);
    }

  private:
    class Fill : public QWidget {
    public:
      using QWidget::QWidget;

    protected:
      void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::blue); }
    };
    QVBoxLayout* m_column;
  };
  QWidget window;
  window.resize(800, 600);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  column->addWidget(body);
  window.show();
  QApplication::processEvents();
  // The rebuild: the old body out, the new one in and shown at once; then, in the same turn, the dialog.
  delete body;
  body = new ArrangedByWidth(&window);
  column->addWidget(body);
  body->show();
  auto* dialog = new KivoDialog(body);
  dialog->setTitle(QStringLiteral("Preparation time"));
  dialog->open();
  QApplication::processEvents();
  ASSERT_EQ(body->geometry(), window.rect());
  const QImage shown = dialog->grab().toImage();
  for (const QPoint at : {QPoint(8, 8), QPoint(780, 580), QPoint(400, 20)}) {
    EXPECT_LT(test::colorDistance(shown.pixelColor(at), composite(theme.brand.shadow, Qt::blue)), 6)
        << at.x() << "," << at.y() << ": " << shown.pixelColor(at).name().toStdString();
  }
  delete dialog;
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

// A dialog laid out by its own column, as the screens build theirs, with a card wider than the
// window it is made in: while it is made and when it is shown, no negative size reaches Qt (which
// refuses it with a warning), and shown it still covers its window.
TEST(KivoDialog, ACardWiderThanTheDialogLeavesNoNegativeSize) {
  for (const int windowWidth : {1280, 300}) {
    SCOPED_TRACE(windowWidth);
    test::DrawingWarnings warnings;
    QWidget window;
    window.resize(windowWidth, 600);
    auto* page = new QWidget(&window);
    page->setGeometry(window.rect());
    window.show();
    auto* dialog = new KivoDialog(page);
    dialog->setCardWidth(380, 560);
    auto* column = new QVBoxLayout(dialog);
    auto* text = new QLabel(QString(QStringLiteral("Please pack the order well. ")).repeated(12), dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(new QPushButton(QStringLiteral("Read"), dialog));
    QApplication::processEvents();
    dialog->open();
    QApplication::processEvents();
    EXPECT_EQ(dialog->geometry(), QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    EXPECT_EQ(warnings.count(), 0) << warnings.summary().join(QLatin1Char('\n')).toStdString();
    delete dialog;
  }
}

// A dialog the user has pressed or typed in keeps its card's top where it was as its content
// grows or shrinks (an error line shown, another action's form), so the next press lands where
// the user aims; a card grown past the window's bottom moves up only as far as it must. Before the
// user acts, the card centres itself on its content.
TEST(KivoDialog, ACardTheUserActedOnKeepsItsTopAsItsContentChanges) {
  struct Case {
    const char* act;
    std::function<void(QPushButton* press, QLineEdit* field)> act_on;
    int grow;  // the height of the part the content gains (negative: loses)
  };
  const Case cases[] = {
      {"a press, an error line", [](QPushButton* press, QLineEdit*) { QTest::mouseClick(press, Qt::LeftButton); }, 40},
      {"typing, a longer form", [](QPushButton*, QLineEdit* field) { QTest::keyClicks(field, QStringLiteral("50")); }, 120},
      {"a press, a shorter form", [](QPushButton* press, QLineEdit*) { QTest::mouseClick(press, Qt::LeftButton); }, -60},
      {"a press, a form taller than the window", [](QPushButton* press, QLineEdit*) { QTest::mouseClick(press, Qt::LeftButton); }, 460},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    QWidget window;
    window.resize(800, 600);
    auto* page = new QWidget(&window);
    page->setGeometry(window.rect());
    window.show();
    auto* dialog = new KivoDialog(page);
    dialog->setTitle(QStringLiteral("Office settings"));
    auto* field = new QLineEdit;
    dialog->body()->addWidget(field);
    auto* extra = new QWidget;
    extra->setFixedHeight(std::abs(c.grow));
    extra->setVisible(c.grow < 0);
    dialog->body()->addWidget(extra);
    QPushButton* save = dialog->addButton(QStringLiteral("Save"), KivoDialog::Neutral, QStringLiteral("save"));
    // The press (or the typing) changes the form, as a refused save shows its error.
    const auto change = [extra, grow = c.grow] { extra->setVisible(grow > 0); };
    QObject::connect(save, &QPushButton::clicked, extra, change);
    QObject::connect(field, &QLineEdit::textChanged, extra, change);
    dialog->open();
    QApplication::setActiveWindow(dialog);
    QTest::qWait(20);
    const QRect before = dialog->cardGeometry();
    ASSERT_LE(std::abs(before.center().y() - 300), 1) << "centred on its content as it opens";
    c.act_on(save, field);
    QTest::qWait(20);
    const QRect after = dialog->cardGeometry();
    // The part and the spacing before it, within the window less its margins.
    EXPECT_EQ(after.height(), std::min(before.height() + (c.grow > 0 ? c.grow + 12 : c.grow - 12), 600 - 2 * 24));
    const int room = 600 - 24 - before.top();
    EXPECT_EQ(after.top(), after.height() <= room ? before.top() : 600 - 24 - after.height()) << after.height();
    delete dialog;
  }
}
