/*
 * Shows an icon, the title of the chosen tab and a short note, centred in the page. The
 * constructor builds all of it in one pass: the tab number taken from the arguments selects the
 * title, and each text is picked in English or Arabic at that moment. No code here updates the
 * labels afterwards.
 */
#include "features/dashboard/presentation/screens/admin/admin_rides_screen.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Tab 0 has no case of its own: it and every number outside 1 to 3 get the live rides title.
QString ridesTabTitle(const QWidget* context, int tab) {
  switch (tab) {
    case 1: return pickText(context, QStringLiteral("Captains"), QStringLiteral("الكباتن"));
    case 2: return pickText(context, QStringLiteral("Invoices"), QStringLiteral("الفواتير"));
    case 3: return pickText(context, QStringLiteral("Pricing"), QStringLiteral("التسعير"));
    default: return pickText(context, QStringLiteral("Live rides"), QStringLiteral("المشاوير الحالية"));
  }
}

}  // namespace

AdminRidesScreen::AdminRidesScreen(Arguments arguments, AdminScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_arguments(std::move(arguments)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("adminRidesScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  // This stretch and the equal one at the end share the spare height, which keeps the content
  // vertically centred.
  column->addStretch(1);
  auto* icon = new KivoIconLabel(QStringLiteral("local_taxi"), 40, KivoColor::primaryText(), this);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  // The parent, when there is one, serves as the context for picking the language.
  auto* title = new QLabel(ridesTabTitle(parent ? parent : this, shownTab()), this);
  title->setObjectName(QStringLiteral("adminRidesTabTitle"));
  setRole(title, KivoRole::strongText);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* note = new QLabel(pickText(parent ? parent : this, QStringLiteral("The captains' rides show here."),
                                   QStringLiteral("مشاوير الكباتن تظهر هنا.")),
                          this);
  setRole(note, KivoRole::mutedText);
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  column->addWidget(note);
  column->addStretch(1);
}

}  // namespace kivo
