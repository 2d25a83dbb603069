/*
 * Shows the signed-in agent's account as a name, email and roles card, or a notice when there is
 * no user. The page keeps no copy of the user: rebuild() asks m_deps.currentUser afresh and
 * replaces the whole frame. It runs at construction, on every show and on a language change, so
 * nothing kept in the body's widgets outlasts those events.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_profile_screen.h"

#include "core/widgets/dashboard_empty_state.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "features/dashboard/presentation/widgets/staff_kit/staff_cards.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivo {

using namespace customer_service;

CustomerServiceProfileScreen::CustomerServiceProfileScreen(CustomerServiceScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("CustomerServiceProfileScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // This gives the page content before it is first shown; showEvent() draws it again with the user
  // of that time.
  rebuild();
}

void CustomerServiceProfileScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

// Drawn from the user of the moment: a page shown again shows a changed user.
void CustomerServiceProfileScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

// Reads user and language once, builds a new body from them and swaps it in as the last step, when
// the body is complete.
void CustomerServiceProfileScreen::rebuild() {
  const bool arabic = csArabic(this);
  // The callback itself may be unset; that is treated like having no user and leads to the
  // signed-out notice.
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  m_body = new QWidget;
  auto* column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  if (!user) {
    DashboardEmptyState::Options emptyOptions;
    emptyOptions.title = csText(arabic, "Not logged in", "غير مسجل الدخول");
    emptyOptions.message = csText(arabic, "Please login to view your profile.", "يرجى تسجيل الدخول لعرض ملفك الشخصي.");
    auto* empty = new DashboardEmptyState(emptyOptions, m_body);
    empty->setObjectName(QStringLiteral("csProfileSignedOut"));
    column->addWidget(empty);
  } else {
    auto* card = new staff::KeyValueCard(csText(arabic, "Account", "الحساب"),
                                         {{csText(arabic, "Name", "الاسم"), user->fullName},
                                          {csText(arabic, "Email", "البريد الإلكتروني"), user->email},
                                          {csText(arabic, "Roles", "الأدوار"), user->roles.join(QStringLiteral(", "))}},
                                         staff::KeyValueCardOptions{.radius = 18, .lineGap = 8, .copyablePhones = true}, m_body);
    card->setObjectName(QStringLiteral("csProfileAccount"));
    column->addWidget(card);
  }
  // The stretch takes the spare height, so the card or notice stays at the top.
  column->addStretch(1);
  DashboardPage::Options options;
  options.title = csText(arabic, "Profile", "الملف الشخصي");
  options.subtitle = csText(arabic, "Customer service agent account.", "حساب موظف خدمة العملاء.");
  options.maxWidth = 1160;
  replaceDashboardPageFrame(this, m_frame, m_body, std::move(options));
}

}  // namespace kivo
