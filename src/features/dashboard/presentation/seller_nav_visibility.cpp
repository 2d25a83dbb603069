/*
 * Keeps the set of seller screens that are hidden from navigation in the preferences store. One
 * fixed table decides which paths can be hidden and supplies their labels, and the saving,
 * visibility and label functions all consult it. A successful save raises a process-wide revision,
 * whose signal tells listeners to load the set again.
 */
#include "features/dashboard/presentation/seller_nav_visibility.h"

#include "core/settings/preferences.h"
#include "core/settings/preferences_error.h"
#include "core/widgets/widget_theme.h"

#include <algorithm>

namespace kivo {

namespace {

struct SellerHideableScreen {
  const char* path;
  const char* english;
  const char* arabic;
};

// Ascending text order, as the settings page lists them.
constexpr SellerHideableScreen kSellerHideableScreens[] = {
    {"/seller/activity-log", "Activity log", "سجل النشاط"},
    {"/seller/customer-insights", "Customer insights", "تحليلات العملاء"},
    {"/seller/daily-product-sales", "Daily product sales", "مبيعات المنتجات اليوم"},
    {"/seller/delivery-ops", "Delivery ops", "عمليات التوصيل"},
    {"/seller/delivery-settings", "Delivery settings", "إعدادات التوصيل"},
    {"/seller/driver-performance", "Driver performance", "أداء السائقين"},
    {"/seller/exports", "Exports", "التصدير"},
    {"/seller/finance", "Finance", "المالية"},
    {"/seller/inventory-alerts", "Inventory alerts", "تنبيهات المخزون"},
    {"/seller/orders", "Orders", "الطلبات"},
    {"/seller/pos", "POS", "POS"},
    {"/seller/pos/active-orders", "Active orders", "الأوردرات الحالية"},
    {"/seller/pos/cash-desk", "Cash confirmation", "تأكيد الفلوس"},
    {"/seller/pos/delivery-desk", "Delivery desk", "مكتب التوصيل"},
    {"/seller/pos/device-settings", "Device settings", "إعدادات الجهاز"},
    {"/seller/pos/printer-settings", "Printer settings", "إعدادات الطابعة"},
    {"/seller/pos/section-printers", "Section printers", "طابعات الأقسام"},
    {"/seller/prep-queue", "Prep queue", "طابور التحضير"},
    {"/seller/products", "Products", "المنتجات"},
    {"/seller/promotion-analytics", "Promo analytics", "تحليلات العروض"},
    {"/seller/promotions", "Offers", "العروض"},
    {"/seller/ratings", "Ratings", "التقييمات"},
    {"/seller/returns-refunds", "Returns", "المرتجعات"},
    {"/seller/saved-replies", "Saved replies", "الردود المحفوظة"},
    {"/seller/schedules", "Schedules", "الجداول"},
    {"/seller/staff", "Store staff", "طاقم المتجر"},
    {"/seller/staff-activity", "Staff activity", "نشاط الطاقم"},
    {"/seller/stock-history", "Stock history", "سجل المخزون"},
};

// Matches the whole path, so hiding /seller/pos does not hide /seller/pos/cash-desk. The result
// points into the constant table and stays valid; null means the screen cannot be hidden.
const SellerHideableScreen* sellerHideableScreen(const QString& path) {
  for (const SellerHideableScreen& screen : kSellerHideableScreens) {
    if (path == QLatin1String(screen.path)) return &screen;
  }
  return nullptr;
}

// A null store selects the shared preferences instance, while a caller can pass its own.
Preferences& sellerNavStore(Preferences* store) { return store ? *store : Preferences::instance(); }

}  // namespace

SellerNavVisibilityRevision& SellerNavVisibilityRevision::instance() {
  static SellerNavVisibilityRevision revision;
  return revision;
}

// The counter moves before the signal, so the value sent is the new one.
void SellerNavVisibilityRevision::raise() {
  ++m_value;
  emit changed(m_value);
}

// A missing key gives an empty set, so nothing is hidden. Entries are not checked against the
// table here: an unknown one stays in the set, but the visibility test ignores it and saving drops
// it.
QCoro::Task<QSet<QString>> loadSellerHiddenNavPaths(Preferences* store) {
  QSet<QString> hidden;
  for (const QString& entry : sellerNavStore(store).getStringList(QLatin1String(kSellerHiddenNavPathsKey)).value_or(QStringList())) {
    const QString trimmed = entry.trimmed();
    if (!trimmed.isEmpty()) hidden.insert(trimmed);
  }
  co_return hidden;
}

QCoro::Task<void> saveSellerHiddenNavPaths(QSet<QString> paths, Preferences* store) {
  QStringList kept;
  for (const QString& path : paths) {
    const QString trimmed = path.trimmed();
    // Two entries of the set can become equal once trimmed, such as "/seller/pos" with and without
    // a trailing space, hence the duplicate test.
    if (sellerHideableScreen(trimmed) && !kept.contains(trimmed)) kept.append(trimmed);
  }
  // QSet has no fixed iteration order; sorting makes the same selection store the same list.
  std::sort(kept.begin(), kept.end());
  // Throwing before the revision is raised keeps listeners from reacting to a change that was not
  // stored.
  if (!sellerNavStore(store).setStringList(QLatin1String(kSellerHiddenNavPathsKey), kept)) {
    throw PreferencesError(QStringLiteral("Could not store the hidden seller screens"));
  }
  SellerNavVisibilityRevision::instance().raise();
  co_return;
}

// A path outside the table is visible even if the set contains it. The path is compared untrimmed.
bool isSellerNavPathVisible(const QString& path, const QSet<QString>& hidden) {
  if (!sellerHideableScreen(path)) return true;
  return !hidden.contains(path);
}

QStringList sellerNavVisibilityConfigurablePaths(const QWidget*) {
  QStringList paths;
  for (const SellerHideableScreen& screen : kSellerHideableScreens) paths.append(QString::fromLatin1(screen.path));
  return paths;
}

// An unknown path serves as its own label, so the result is not blank for a screen missing from
// the table.
QString sellerNavVisibilityLabel(bool arabic, const QString& path) {
  const SellerHideableScreen* screen = sellerHideableScreen(path);
  if (!screen) return path;
  return QString::fromUtf8(arabic ? screen->arabic : screen->english);
}

// Without a widget to ask for its language, the label is English.
QString sellerNavVisibilityLabel(const QWidget* context, const QString& path) {
  return sellerNavVisibilityLabel(context && prefersArabic(context), path);
}

}  // namespace kivo
