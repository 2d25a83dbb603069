#include "features/dashboard/domain/seller/seller_receipt_template_preset.h"

#include "core/utils/json_read.h"

#include <cstring>

namespace kivo {

namespace {

constexpr std::array<SellerReceiptTemplatePreset, 20> kReceiptTemplatePresets{{
    {"modern", "مودرن", "Modern", "هيدر واضح وكروت إجمالي ناعمة.", "Clean header with soft total cards.",
     "#8E5A2B", "#F7EFE6", "#D8C0A3", "stack", "soft"},
    {"compact", "كومباكت", "Compact", "مضغوط وسريع للطباعة اليومية.", "Dense layout for fast daily printing.",
     "#6B7280", "#F3F4F6", "#CBD5E1", "compact", "grid"},
    {"classic", "كلاسيك", "Classic", "جدول تقليدي وحدود أوضح.", "Traditional table with stronger borders.",
     "#7C4A24", "#FBF5EF", "#B8926A", "boxed", "grid"},
    {"minimal", "مينيمال", "Minimal", "مساحات بيضاء أكثر وخطوط أقل.", "More whitespace with lighter structure.",
     "#111827", "#FFFFFF", "#D1D5DB", "minimal", "plain"},
    {"mono_grid", "مونو جريد", "Mono Grid", "شبكة أحادية منظمة واحترافية.", "Monochrome grid for strict alignment.",
     "#1F2937", "#F9FAFB", "#9CA3AF", "boxed", "grid"},
    {"ledger", "ليدجر", "Ledger", "ستايل دفتر حسابات مع سطور واضحة.", "Ledger-inspired rows and totals.",
     "#334155", "#EFF6FF", "#94A3B8", "split", "zebra"},
    {"ticket", "تذكرة", "Ticket", "تصميم يشبه التذكرة مع هيدر بارز.", "Ticket-like look with bold header.",
     "#B45309", "#FFFBEB", "#F59E0B", "banner", "plain"},
    {"slate", "سليت", "Slate", "ألوان باردة وخطوط رسمية.", "Cool neutral palette and formal lines.",
     "#475569", "#F8FAFC", "#94A3B8", "stack", "soft"},
    {"sand", "ساند", "Sand", "بيج فاتح ومظهر دافئ.", "Warm beige, soft hospitality feel.",
     "#A16207", "#FEFCE8", "#EAB308", "split", "soft"},
    {"emerald", "زمردي", "Emerald", "أخضر عملي مناسب للكاشير.", "Confident green operational style.",
     "#047857", "#ECFDF5", "#34D399", "banner", "zebra"},
    {"ruby", "روبي", "Ruby", "أحمر غني لعلامة تجارية قوية.", "Rich red for bold brand presence.",
     "#B91C1C", "#FEF2F2", "#FCA5A5", "boxed", "zebra"},
    {"ocean", "أوشن", "Ocean", "أزرق حيوي بتباين مريح.", "Vibrant blue with easy contrast.",
     "#0369A1", "#F0F9FF", "#7DD3FC", "stack", "soft"},
    {"dusk", "دَسْك", "Dusk", "ستايل غامق نسبيًا وحدود ناعمة.", "Softer dark-toned aesthetic.",
     "#5B4B8A", "#F5F3FF", "#C4B5FD", "compact", "grid"},
    {"sunrise", "شروق", "Sunrise", "دفء برتقالي ومظهر صباحي خفيف.", "Warm orange sunrise mood.",
     "#EA580C", "#FFF7ED", "#FDBA74", "banner", "soft"},
    {"mint", "نعناعي", "Mint", "ألوان منعشة ومظهر خفيف.", "Fresh mint tone and light surface.",
     "#0F766E", "#F0FDFA", "#5EEAD4", "minimal", "plain"},
    {"luxe", "فاخر", "Luxe", "ستايل فاخر بلمسة ذهبية.", "Premium style with golden accent.",
     "#92400E", "#FFFBEB", "#FCD34D", "split", "grid"},
    {"cafe", "كافيه", "Cafe", "مظهر بني دافئ مناسب للمطاعم.", "Warm brown hospitality style.",
     "#78350F", "#FEF3C7", "#D6B37A", "boxed", "soft"},
    {"wave", "ويف", "Wave", "ستايل ناعم مع شريط علوي واضح.", "Flowing feel with strong top ribbon.",
     "#0F766E", "#F8FAFC", "#99F6E4", "banner", "zebra"},
    {"night", "ليلي", "Night", "تباين أعلى وإطار أكثر حدة.", "Higher contrast and sharper frame.",
     "#111827", "#F3F4F6", "#6B7280", "compact", "grid"},
    {"blush", "وردي", "Blush", "وردي هادئ ومظهر أنيق.", "Soft blush with elegant finish.",
     "#BE185D", "#FDF2F8", "#F9A8D4", "stack", "soft"},
}};

}  // namespace

bool SellerReceiptTemplatePreset::hasLayout(const char* style) const { return std::strcmp(layoutStyle, style) == 0; }
bool SellerReceiptTemplatePreset::hasTable(const char* style) const { return std::strcmp(tableStyle, style) == 0; }

const std::array<SellerReceiptTemplatePreset, 20>& sellerReceiptTemplatePresets() { return kReceiptTemplatePresets; }

QString normalizeSellerReceiptTemplate(const QString& value, const QString& fallback) {
  const QString name = value.trimmed().toLower();
  for (const SellerReceiptTemplatePreset& preset : kReceiptTemplatePresets) {
    if (name == QLatin1String(preset.id)) return name;
  }
  return fallback;
}

QString normalizeSellerReceiptTemplate(const Json* value, const QString& fallback) {
  return normalizeSellerReceiptTemplate(value ? json::toText(*value) : QString(), fallback);
}

const SellerReceiptTemplatePreset& sellerReceiptTemplatePreset(const QString& value) {
  const QString name = normalizeSellerReceiptTemplate(value, QStringLiteral("modern"));
  for (const SellerReceiptTemplatePreset& preset : kReceiptTemplatePresets) {
    if (name == QLatin1String(preset.id)) return preset;
  }
  return kReceiptTemplatePresets.front();
}

}  // namespace kivo
