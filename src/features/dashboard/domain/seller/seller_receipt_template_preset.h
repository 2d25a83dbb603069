#pragma once

#include "core/utils/json.h"

#include <QString>

#include <array>

namespace kivo {

// One of the receipt templates a store can pick: its names and descriptions in both languages,
// three colours ("#RRGGBB") and the shapes of the receipt blocks and of the item table.
struct SellerReceiptTemplatePreset {
  const char* id;
  const char* nameAr;
  const char* nameEn;
  const char* descriptionAr;
  const char* descriptionEn;
  const char* accentHex;
  const char* surfaceHex;
  const char* borderHex;
  const char* layoutStyle;  // "stack", "compact", "boxed", "minimal", "split" or "banner"
  const char* tableStyle;   // "soft", "grid", "plain" or "zebra"

  QString idText() const { return QString::fromLatin1(id); }
  QString name(bool arabic) const { return QString::fromUtf8(arabic ? nameAr : nameEn); }
  QString description(bool arabic) const { return QString::fromUtf8(arabic ? descriptionAr : descriptionEn); }
  bool hasLayout(const char* style) const;
  bool hasTable(const char* style) const;
};

// The 20 templates in the order the settings screen lists them; "modern" first.
const std::array<SellerReceiptTemplatePreset, 20>& sellerReceiptTemplatePresets();

// The value's text trimmed and lower-cased when it names a template; otherwise `fallback` exactly
// as passed (not trimmed, not checked). An absent value reads as the empty text.
QString normalizeSellerReceiptTemplate(const Json* value, const QString& fallback = QStringLiteral("modern"));
QString normalizeSellerReceiptTemplate(const QString& value, const QString& fallback = QStringLiteral("modern"));

// The preset the value names, the "modern" preset for anything else.
const SellerReceiptTemplatePreset& sellerReceiptTemplatePreset(const QString& value);

}  // namespace kivo
