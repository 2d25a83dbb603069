#include "app/kivo_app.h"

#include "kivo_version.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kivo {

KivoApp::KivoApp(std::shared_ptr<KivoAppController> controller, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)) {
  setObjectName(QStringLiteral("kivoApp"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Brevant Kivo"), this);
  title->setObjectName(QStringLiteral("kivoAppTitle"));
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setPixelSize(28);
  font.setBold(true);
  title->setFont(font);
  auto* version = new QLabel(QStringLiteral(KIVO_VERSION), this);
  version->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addStretch();
}

}  // namespace kivo
