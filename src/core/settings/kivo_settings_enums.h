#pragma once

namespace kivo {

// Stored by these indices under "kivo.theme"; never renumber.
enum class KivoThemePreference { system = 0, light = 1, dark = 2, special = 3 };

// Stored by these indices under "kivo.locale"; never renumber.
enum class KivoLocalePreference { system = 0, en = 1, ar = 2 };

enum class KivoPalettePreference { base, white };

// The tone of the shared snack bar.
enum class KivoSnackBarTone { success, warning, error };

}  // namespace kivo
