#pragma once

#include "features/settings/presentation/unified_settings_list.h"

namespace kivo {

class KivoAppController;

// The settings list over the application's services. Without an about action of the host's own,
// the "About us" row opens "/about-us" on top of the current page.
UnifiedSettingsList* buildUnifiedSettingsList(KivoAppController& app, UnifiedSettingsOptions options = {},
                                              QWidget* parent = nullptr);

}  // namespace kivo
