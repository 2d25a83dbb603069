#include "app/kivo_app.h"

#include "app/kivo_scope.h"
#include "kivo_version.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

KivoApp::KivoApp(std::shared_ptr<KivoAppController> controller, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)) {
  setObjectName(QStringLiteral("kivoApp"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Every screen reaches the services through the scope placed above it.
  auto* scope = new KivoScope(m_controller, this);
  outer->addWidget(scope);
  auto* layout = static_cast<QVBoxLayout*>(scope->layout());
  auto* title = new QLabel(QStringLiteral("Brevant Kivo"), scope);
  title->setObjectName(QStringLiteral("kivoAppTitle"));
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setPixelSize(28);
  font.setBold(true);
  title->setFont(font);
  auto* version = new QLabel(QStringLiteral(KIVO_VERSION), scope);
  version->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addStretch();
}

}  // namespace kivo
