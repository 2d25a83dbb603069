#pragma once

#include "core/app_update/app_update_service.h"
#include "features/settings/presentation/settings_card.h"
#include "features/settings/presentation/social_links_config.h"

namespace kivo {

class KivoHttpClient;

// The settings card with the service's social-network accounts. It loads their addresses once,
// showing the built-in ones until (and unless) the service answers.
class SocialLinksCard : public SettingsCard {
  Q_OBJECT

public:
  // `openUrl` opens an address in the external browser or application (QDesktopServices when
  // empty).
  SocialLinksCard(KivoHttpClient* httpClient, ExternalUrlOpener openUrl, QWidget* parent = nullptr);

  const SocialLinksConfig& config() const { return m_config; }
  bool isLoaded() const { return m_loaded; }

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> load(KivoHttpClient* httpClient);
  void openUrl(const QString& address);
  void rebuildRows();

  ExternalUrlOpener m_openUrl;
  SocialLinksConfig m_config = SocialLinksConfig::defaults();
  bool m_loaded = false;
  QWidget* m_rows = nullptr;
  bool m_rebuildQueued = false;
};

}  // namespace kivo
