#pragma once

#include "core/widgets/glass_card.h"

#include <QString>

#include <functional>
#include <vector>

namespace kivo {

// One of the application's developer contacts: names and roles in both languages, and the phone
// as international digits without "+" (country code first), which both of its buttons use.
struct DeveloperContact {
  QString nameArabic;
  QString nameEnglish;
  QString roleArabic;
  QString roleEnglish;
  QString phoneDigits;
};

// The built-in contacts in the order shown.
const std::vector<DeveloperContact>& developerContacts();
// The WhatsApp chat address and the "tel" address of a contact's digits.
QString developerWhatsAppUrl(const QString& digits);
QString developerCallUrl(const QString& digits);

// "Contact the developers": the header with its support line and one panel per developer contact,
// each with a WhatsApp and a Call button. The addresses open in the system's handler; when none
// can open them nothing shows.
class DeveloperContactsCard : public GlassCard {
  Q_OBJECT
public:
  // `launch` opens an address (the URL launcher when empty).
  explicit DeveloperContactsCard(std::function<void(const QString&)> launch = {}, QWidget* parent = nullptr);

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  void launch(const QString& address);

  std::function<void(const QString&)> m_launch;
};

}  // namespace kivo
