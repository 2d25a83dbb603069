#include "features/dashboard/presentation/screens/seller/printer_setup/printer_setup_page.h"

#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kivo {

PrinterSetupPage::PrinterSetupPage(QWidget* parent) : QWidget(parent) {
  m_container = new QWidget;
  m_bodyLayout = new QVBoxLayout(m_container);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
}

void PrinterSetupPage::framePage(DashboardPage::Options options) {
  m_frame = seller::replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = posIsArabic(this);
  m_frameColors = brandColors(this);
}

void PrinterSetupPage::replaceBody(QWidget* body) {
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  m_body = body;
  m_bodyLayout->addWidget(body);
  body->show();
}

bool PrinterSetupPage::outdated() const { return posIsArabic(this) != m_frameArabic || brandColors(this) != m_frameColors; }

void PrinterSetupPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The page carries the language's texts and the theme's colours: a change of either rebuilds it.
  if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) && outdated()) {
    buildPage();
    buildBody();
  }
}

void PrinterSetupPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built before it joined the window, the page may carry another theme's colours.
  if (outdated()) {
    buildPage();
    buildBody();
  }
}

}  // namespace kivo
