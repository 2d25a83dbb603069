/*
 * Builds the developers' contact card in English and in Arabic and compares its labels, in order,
 * with the shared contact list. The card takes a launcher callback, which the test replaces with
 * one that records addresses, so pressing a button opens nothing. The language comes from the
 * parent window's locale, set before the card is made.
 */
#include "core/widgets/developer_contacts_card.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Collects the texts of the labels sharing one object name, in child order, so a list comparison
// checks count, order and wording together.
QStringList developerCardTexts(const QWidget* card, const char* name) {
  QStringList out;
  for (const QLabel* label : card->findChildren<QLabel*>(name)) out << label->text();
  return out;
}

TEST(DeveloperContactsCardTest, ShowsEveryContactInTheActiveLanguageAndDialsItsDigits) {
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic);
    QWidget window;
    window.setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    QStringList launched;
    auto* card = new DeveloperContactsCard([&launched](const QString& address) { launched << address; }, &window);
    EXPECT_EQ(developerCardTexts(card, "developerContactsTitle"),
              QStringList{arabic ? QStringLiteral("التواصل مع المبرمجين") : QStringLiteral("Contact the developers")});
    EXPECT_EQ(developerCardTexts(card, "developerContactsSubtitle"),
              QStringList{arabic ? QStringLiteral("دعم فني وتعديلات التطبيق") : QStringLiteral("Technical support and app updates")});
    const std::vector<DeveloperContact>& contacts = developerContacts();
    ASSERT_EQ(contacts.size(), 4u);
    QStringList names;
    QStringList roles;
    QStringList initials;
    for (const DeveloperContact& contact : contacts) {
      const QString name = arabic ? contact.nameArabic : contact.nameEnglish;
      names << name;
      roles << (arabic ? contact.roleArabic : contact.roleEnglish);
      // The initial is the first character of the shown name, so it changes with the language.
      initials << name.trimmed().left(1);
      // The digits go into the links unchanged, so they must already carry the prefix and no plus
      // sign.
      EXPECT_TRUE(contact.phoneDigits.startsWith("20")) << contact.phoneDigits.toStdString();
      EXPECT_FALSE(contact.phoneDigits.contains('+'));
    }
    EXPECT_EQ(developerCardTexts(card, "developerContactName"), names);
    EXPECT_EQ(developerCardTexts(card, "developerContactRole"), roles);
    EXPECT_EQ(developerCardTexts(card, "developerContactInitial"), initials);
    // Two contacts share a role, so equal roles must still give one label each.
    EXPECT_EQ(roles[2], roles[3]);
    const auto calls = card->findChildren<QPushButton*>("developerContactCall");
    const auto chats = card->findChildren<QPushButton*>("developerContactWhatsApp");
    // Stops here on a wrong count, before the buttons are indexed.
    ASSERT_EQ(calls.size(), 4);
    ASSERT_EQ(chats.size(), 4);
    // Presses buttons of different rows, so a button bound to the wrong contact would show up in
    // the recorded addresses.
    calls[1]->click();
    chats[2]->click();
    EXPECT_EQ(launched, QStringList({QStringLiteral("tel:") + contacts[1].phoneDigits,
                                     QStringLiteral("https://wa.me/") + contacts[2].phoneDigits}));
  }
}

}  // namespace
}  // namespace kivo
