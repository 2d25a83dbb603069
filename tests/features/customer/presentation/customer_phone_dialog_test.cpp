/*
 * Tests the dialog that asks for a customer's phone number, from the texts it shows to the answer
 * its caller gets. open() starts the ask() coroutine and then looks the dialog up among the
 * window's children. The save callback records the number and stops at the gate, so a test can
 * inspect the dialog while a save is pending, then open the gate to let it succeed or fail. The
 * flags finished and verified tell whether the awaited call has returned and whether it brought a
 * number.
 */
#include "features/customer/presentation/cart/customer_phone_dialog.h"

#include "core/network/api_exceptions.h"
#include "support/qtry.h"
#include "support/test_gate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

class CustomerPhoneDialogTest : public ::testing::Test {
protected:
  CustomerPhoneDialogTest() {
    m_window.resize(600, 600);
    m_window.show();
  }
  // The dialog goes first, so the question it was asking ends (unanswered) while the fixture
  // that waits for the answer still exists.
  ~CustomerPhoneDialogTest() override {
    delete dialog.data();
    // Events still posted are delivered here, while the gate and the flags that ask() writes are
    // alive.
    QCoreApplication::sendPostedEvents();
  }
  void open(const QLocale& locale = QLocale(QLocale::English)) {
    m_window.setLocale(locale);
    // A QCoro task starts at once and runs to its first real wait, so the dialog must exist when
    // this returns. Dropping the task does not cancel it.
    ask();
    dialog = m_window.findChild<CustomerPhoneVerificationDialog*>();
    ASSERT_NE(dialog, nullptr);
  }
  QCoro::Task<void> ask() {
    auto save = [this](QString phone) { return saveNumber(phone); };
    const std::optional<VerifiedCustomerPhone> result = co_await showCustomerPhoneVerificationDialog(&m_window, save);
    finished = true;
    verified = result.has_value();
  }
  // The number is taken by value, so the coroutine keeps its own copy across the wait.
  QCoro::Task<void> saveNumber(QString phone) {
    // Recorded before the wait, so a test sees the number while the save is pending; failSave is
    // read only after the gate opens.
    saved << phone;
    co_await gate.wait();
    if (failSave) throw std::runtime_error("Phone already taken");
  }
  QLineEdit* field() const { return dialog->findChild<QLineEdit*>("customerPhoneField"); }
  QString error() const {
    auto* label = dialog->findChild<QLabel*>("customerPhoneError");
    return label->isHidden() ? QString() : label->text();
  }
  QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(QString::fromLatin1(name)); }

  QWidget m_window;
  // Becomes null if the dialog is deleted first, which makes the delete in the destructor do
  // nothing.
  QPointer<CustomerPhoneVerificationDialog> dialog;
  test::TestGate gate;
  QStringList saved;
  bool failSave = false;
  bool finished = false;
  bool verified = false;
};

TEST_F(CustomerPhoneDialogTest, TitleAndMessageStayArabicWhileTheRestFollowsTheLanguage) {
  open();
  EXPECT_EQ(dialog->findChild<QLabel*>("customerPhoneTitle")->text(), QString::fromUtf8("إضافة رقم الهاتف"));
  EXPECT_EQ(dialog->findChild<QLabel*>("customerPhoneMessage")->text(), QString::fromUtf8("اكتب رقم الهاتف لإكمال الطلب."));
  EXPECT_EQ(button("customerPhoneSave")->text(), "Save");
  EXPECT_EQ(button("customerPhoneCancel")->text(), "Cancel");
  EXPECT_EQ(field()->placeholderText(), "010XXXXXXXX");
  // The window is 600 wide, so the card has to limit itself rather than fill it.
  EXPECT_LE(dialog->cardGeometry().width(), 420);
}

TEST_F(CustomerPhoneDialogTest, AnInvalidNumberIsNeverSavedAndTypingClearsTheError) {
  open(QLocale(QLocale::Arabic, QLocale::Egypt));
  // Eleven digits, like the accepted 01012345678; only the third digit differs, so the length is
  // not what gets it refused.
  QTest::keyClicks(field(), QStringLiteral("01312345678"));
  button("customerPhoneSave")->click();
  EXPECT_EQ(error(), QString::fromUtf8("اكتب رقم هاتف مصري صحيح مثل 010xxxxxxxx."));
  EXPECT_TRUE(saved.isEmpty());
  QTest::keyClick(field(), Qt::Key_Backspace);
  EXPECT_EQ(error(), QString());
}

TEST_F(CustomerPhoneDialogTest, WhileSavingNothingElseRunsAndAFailureKeepsTheNumber) {
  failSave = true;
  open();
  field()->setText(QStringLiteral("٠١٠١٢٣٤٥٦٧٨"));
  QTest::keyClick(field(), Qt::Key_Return);
  // Typed in Arabic-Indic digits, the number reaches the callback in Latin ones, while the field
  // keeps what was typed.
  ASSERT_EQ(saved, QStringList({"01012345678"}));
  EXPECT_FALSE(field()->isEnabled());
  EXPECT_FALSE(button("customerPhoneSave")->isEnabled());
  EXPECT_FALSE(button("customerPhoneCancel")->isEnabled());
  QTest::keyClick(dialog, Qt::Key_Escape);  // no way out while saving
  QTest::keyClick(field(), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(saved.size(), 1);
  gate.open();
  QTRY_VERIFY(field()->isEnabled());
  EXPECT_EQ(error(), "Phone already taken");
  EXPECT_EQ(field()->text(), QString::fromUtf8("٠١٠١٢٣٤٥٦٧٨"));
  EXPECT_FALSE(finished);
  failSave = false;
  // The kept number is sent again without being retyped.
  button("customerPhoneSave")->click();
  gate.open();
  QTRY_VERIFY(finished);
  EXPECT_TRUE(verified);
}

TEST_F(CustomerPhoneDialogTest, EscapeCancelsWithNothing) {
  open();
  // The call must return without a number: finished alone tells this from a dialog that is still
  // waiting.
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(finished);
  EXPECT_FALSE(verified);
  EXPECT_TRUE(saved.isEmpty());
}

}  // namespace
}  // namespace kivo
