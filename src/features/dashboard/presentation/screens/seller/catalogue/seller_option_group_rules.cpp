/*
 * Applies every edit of an option group as a pure function: the input comes by const reference and
 * stays as it was, and the result is a new group or list. The single-field edits all start from
 * `rebuilt`, so that is where the variant decides whether template links and SKUs survive.
 * Half-typed or contradictory numbers are let through while editing; `normalize` turns the list
 * into its saved form, and `groupWithImpossibleMinimum` finds a minimum larger than the values
 * left to choose from. `cloneForApply` is a separate way in, turning a template's groups into
 * linked copies with ids of their own.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_rules.h"

#include "core/utils/json_read.h"

#include <QSet>

#include <algorithm>

namespace kivo::seller_options {

namespace {

// Only the exact text "multiple" counts; an empty or unknown type is handled as single by the
// callers of this test.
bool optionsMultiple(const ProductOptionGroup& group) { return group.selectionType == QLatin1String("multiple"); }

// The least minimum a group may have: a required group needs at least one choice.
std::int64_t optionsMinFloor(const ProductOptionGroup& group) { return group.required ? 1 : 0; }

// "<prefix><count + 1>", or the next number that none of `used` holds.
QString optionsFreshId(const QString& prefix, std::size_t count, const QSet<QString>& used) {
  // Starting at the count alone could repeat an id after a removal. With group_1 and group_3 left,
  // the count gives group_3, which is taken, so the result is group_4.
  std::size_t number = count + 1;
  while (used.contains(prefix + QString::number(number))) ++number;
  return prefix + QString::number(number);
}

// Copies field by field, so a field added to ProductOptionValue has to be added here too, or every
// edit of the group resets it to its default.
ProductOptionValue optionsRebuiltValue(const ProductOptionValue& value, SellerOptionEditorVariant variant) {
  ProductOptionValue copy;
  copy.id = value.id;
  copy.label = value.label;
  copy.priceDelta = value.priceDelta;
  copy.isDefault = value.isDefault;
  if (variant == SellerOptionEditorVariant::productForm) {
    copy.templateValueId = value.templateValueId;
    copy.sku = value.sku;
  }
  return copy;
}

// Keeps the order of the values and leaves the labels untrimmed; `normalize` trims them later. A
// label of spaces alone counts as blank.
std::vector<ProductOptionValue> optionsKeptValues(const ProductOptionGroup& group) {
  std::vector<ProductOptionValue> kept;
  for (const ProductOptionValue& value : group.values) {
    if (!value.label.trimmed().isEmpty()) kept.push_back(value);
  }
  return kept;
}

// An unset optional, an empty text and one of spaces alone all count as blank.
bool optionsBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

}  // namespace

ProductOptionGroup newGroup(const std::vector<ProductOptionGroup>& groups) {
  QSet<QString> used;
  for (const ProductOptionGroup& group : groups) used.insert(group.id);
  ProductOptionGroup group;
  group.id = optionsFreshId(QStringLiteral("group_"), groups.size(), used);
  group.displayStyle = QStringLiteral("chips");
  group.selectionType = QStringLiteral("single");
  group.pricingMode = QStringLiteral("delta");
  group.required = false;
  group.minSelect = 0;
  group.maxSelect = 1;
  return group;
}

ProductOptionValue newValue(const ProductOptionGroup& group, SellerOptionEditorVariant variant) {
  QSet<QString> used;
  for (const ProductOptionValue& value : group.values) used.insert(value.id);
  ProductOptionValue value;
  value.id = optionsFreshId(QStringLiteral("value_"), group.values.size(), used);
  if (variant == SellerOptionEditorVariant::productForm) value.sku = QString();
  return value;
}

// The common first step of the `with...` functions. In the template editor even a change of name
// therefore strips template links and SKUs from the whole group, not just from the part edited.
ProductOptionGroup rebuilt(const ProductOptionGroup& group, SellerOptionEditorVariant variant) {
  ProductOptionGroup copy;
  copy.id = group.id;
  copy.name = group.name;
  copy.displayStyle = QStringLiteral("chips");
  copy.selectionType = group.selectionType;
  copy.pricingMode = group.pricingMode;
  copy.required = group.required;
  copy.minSelect = group.minSelect;
  copy.maxSelect = group.maxSelect;
  for (const ProductOptionValue& value : group.values) copy.values.push_back(optionsRebuiltValue(value, variant));
  if (variant == SellerOptionEditorVariant::productForm) {
    copy.templateId = group.templateId;
    copy.templateGroupId = group.templateGroupId;
  }
  return copy;
}

ProductOptionGroup withName(const ProductOptionGroup& group, const QString& name, SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  next.name = name;
  return next;
}

ProductOptionGroup withSelectionType(const ProductOptionGroup& group, const QString& type,
                                     SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  // Absolute pricing wins over the type asked for: asking for "multiple" on such a group still
  // gives "single".
  const QString chosen = group.usesAbsolutePricing() ? QStringLiteral("single") : type;
  next.selectionType = chosen;
  if (chosen == QLatin1String("multiple")) {
    // A single group usually arrives with a max of 1, and that 1 is kept. With five values, a max
    // of 1 stays 1, while a max of 0 becomes 5.
    next.maxSelect = group.maxSelect >= 1 ? group.maxSelect : std::int64_t(group.values.size());
  } else {
    next.minSelect = optionsMinFloor(group);
    next.maxSelect = 1;
  }
  return next;
}

ProductOptionGroup withPricingMode(const ProductOptionGroup& group, const QString& mode,
                                   SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  next.pricingMode = mode;
  // Other modes change the pricing alone. Going back from "absolute" leaves the group single with
  // the limits set here; the earlier multiple choice isn't restored.
  if (mode == QLatin1String("absolute")) {
    next.selectionType = QStringLiteral("single");
    next.minSelect = optionsMinFloor(group);
    next.maxSelect = 1;
  }
  return next;
}

ProductOptionGroup withRequired(const ProductOptionGroup& group, bool required, SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  next.required = required;
  // The max isn't touched, even when the raised min now lies above it; `normalize` settles the two
  // for multiple groups.
  if (required && next.minSelect <= 0) next.minSelect = 1;
  return next;
}

ProductOptionGroup withMinText(const ProductOptionGroup& group, const QString& text, SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  // An emptied field gives 0 rather than keeping the last number. The min may exceed the max for
  // the moment, since clamping here would fight with typing: the 1 of an intended 12 would already
  // be corrected.
  next.minSelect = json::parseDecimalInteger(text.trimmed()).value_or(0);
  return next;
}

ProductOptionGroup withMaxText(const ProductOptionGroup& group, const QString& text, SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  // For a multiple group, 0 doesn't mean that nothing may be chosen: `normalize` reads it as no
  // limit and saves the number of kept values.
  next.maxSelect = json::parseDecimalInteger(text.trimmed()).value_or(0);
  return next;
}

ProductOptionGroup withValueAdded(const ProductOptionGroup& group, SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  // The id is taken from the values of the group passed in, which `rebuilt` copies with their ids,
  // so it can't clash with those in `next`. A multiple group's max doesn't grow along: a max of 3
  // stays 3 when a fourth value comes.
  next.values.push_back(newValue(group, variant));
  if (!optionsMultiple(next)) next.maxSelect = 1;
  return next;
}

ProductOptionGroup withValueRemoved(const ProductOptionGroup& group, int index, SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  // An index outside the list removes nothing, but the max below is still brought in line with the
  // values present.
  if (index >= 0 && index < int(next.values.size())) next.values.erase(next.values.begin() + index);
  // With max 4 and four values, removing one gives 3; a lower max such as 2 stays. The min isn't
  // lowered, so min 3 with two values left is possible and is what `groupWithImpossibleMinimum`
  // reports.
  next.maxSelect = optionsMultiple(next) ? std::min<std::int64_t>(next.maxSelect, std::int64_t(next.values.size())) : 1;
  return next;
}

ProductOptionGroup withValueLabel(const ProductOptionGroup& group, int index, const QString& label,
                                  SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  if (index >= 0 && index < int(next.values.size())) next.values[std::size_t(index)].label = label;
  return next;
}

ProductOptionGroup withValuePriceText(const ProductOptionGroup& group, int index, const QString& text,
                                      SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  if (index >= 0 && index < int(next.values.size())) {
    // An emptied or unreadable price becomes 0.0, so the value then adds nothing in a "delta"
    // group.
    next.values[std::size_t(index)].priceDelta = json::parseDecimalNumber(text.trimmed()).value_or(0.0);
  }
  return next;
}

ProductOptionGroup withValueDefault(const ProductOptionGroup& group, int index, bool isDefault,
                                    SellerOptionEditorVariant variant) {
  ProductOptionGroup next = rebuilt(group, variant);
  // Leaves before the loop, because a single group would otherwise lose its present default to an
  // index that matches no value.
  if (index < 0 || index >= int(next.values.size())) return next;
  const bool single = !optionsMultiple(next);
  for (int at = 0; at < int(next.values.size()); ++at) {
    ProductOptionValue& value = next.values[std::size_t(at)];
    if (at == index) {
      value.isDefault = isDefault;
    } else if (single) {
      // Runs when unticking too: clearing the ticked value of a single group leaves it without a
      // default.
      value.isDefault = false;
    }
  }
  return next;
}

std::vector<ProductOptionGroup> normalize(const std::vector<ProductOptionGroup>& groups,
                                          SellerOptionEditorVariant variant) {
  std::vector<ProductOptionGroup> result;
  for (std::size_t position = 0; position < groups.size(); ++position) {
    const ProductOptionGroup& group = groups[position];
    const std::vector<ProductOptionValue> kept = optionsKeptValues(group);
    // `position` still counts skipped groups, which matters for the fallback id further down.
    if (group.name.trimmed().isEmpty() || kept.empty()) continue;
    const bool multiple = optionsMultiple(group);
    const std::int64_t count = std::int64_t(kept.size());
    // Also lifts a negative min to 0. A required group with min 0 gets 1, one with min 2 keeps 2.
    const std::int64_t min = std::max(group.minSelect, optionsMinFloor(group));
    std::int64_t max = 1;
    if (multiple) {
      if (group.maxSelect > 0) {
        max = group.maxSelect;
        // The order matters: the max is first raised to the min and then capped by the values, so
        // the number of values wins. Min 5, max 2 and three kept values go 2, 5, 3.
        if (max < min) max = min;
        if (max > count) max = count;
      } else {
        max = count;
      }
    }
    const bool single = group.selectionType == QLatin1String("single");
    // Stays at -1 when no value is ticked, and then no value of a single group is saved as
    // default. With the second and fourth ticked, the second wins.
    int defaultAt = -1;
    if (single) {
      for (int at = 0; at < int(kept.size()); ++at) {
        if (kept[std::size_t(at)].isDefault) {
          defaultAt = at;
          break;
        }
      }
    }
    ProductOptionGroup clean;
    // Numbered by the place in the incoming list: a third group without an id gets "group_3" even
    // when the second was dropped.
    clean.id = group.id.isEmpty() ? QStringLiteral("group_") + QString::number(position + 1) : group.id;
    clean.name = group.name.trimmed();
    clean.displayStyle = QStringLiteral("chips");
    clean.selectionType = multiple ? QStringLiteral("multiple") : QStringLiteral("single");
    clean.pricingMode = group.usesAbsolutePricing() ? QStringLiteral("absolute") : QStringLiteral("delta");
    clean.required = group.required;
    clean.minSelect = min;
    clean.maxSelect = max;
    for (int at = 0; at < int(kept.size()); ++at) {
      const ProductOptionValue& value = kept[std::size_t(at)];
      ProductOptionValue cleanValue;
      // Unlike the group ids, these count kept values only, so a blank label before this value
      // doesn't use up a number.
      cleanValue.id = value.id.isEmpty() ? QStringLiteral("value_") + QString::number(at + 1) : value.id;
      cleanValue.label = value.label.trimmed();
      cleanValue.priceDelta = value.priceDelta;
      cleanValue.isDefault = single ? at == defaultAt : value.isDefault;
      if (variant == SellerOptionEditorVariant::productForm) {
        cleanValue.templateValueId = value.templateValueId;
        cleanValue.sku = value.sku;
      }
      clean.values.push_back(std::move(cleanValue));
    }
    if (variant == SellerOptionEditorVariant::productForm) {
      clean.templateId = group.templateId;
      clean.templateGroupId = group.templateGroupId;
    }
    result.push_back(std::move(clean));
  }
  return result;
}

std::optional<QString> groupWithImpossibleMinimum(const std::vector<ProductOptionGroup>& groups) {
  for (const ProductOptionGroup& group : groups) {
    const std::vector<ProductOptionValue> kept = optionsKeptValues(group);
    // Must stay in step with what `normalize` drops, or saving could be held up by a group that
    // would never be saved.
    if (group.name.trimmed().isEmpty() || kept.empty() || !optionsMultiple(group) || group.maxSelect <= 0) continue;
    const std::int64_t min = std::max(group.minSelect, optionsMinFloor(group));
    if (min > std::int64_t(kept.size())) return group.name.trimmed();
  }
  return std::nullopt;
}

QString impossibleMinimumMessage(const QString& groupName, bool arabic) {
  const QString quoted = QLatin1Char('"') + groupName + QLatin1Char('"');
  return arabic ? QStringLiteral("مجموعة الخيارات ") + quoted + QStringLiteral(": الحد الأدنى للاختيارات أكبر من عدد القيم.")
                : QStringLiteral("Option group ") + quoted + QStringLiteral(": the minimum selections exceed its values.");
}

std::vector<ProductOptionGroup> cloneForApply(const std::vector<ProductOptionGroup>& templateGroups, std::int64_t stamp) {
  // All ids of one call share the stamp, so two applications of the same template stay apart only
  // when their stamps differ. Stamp 5 gives "tpl_5_g_2" for the second group and "tpl_5_g_2_v_1"
  // for its first value.
  const QString prefix = QStringLiteral("tpl_") + QString::number(stamp) + QStringLiteral("_g_");
  std::vector<ProductOptionGroup> clones;
  for (std::size_t g = 0; g < templateGroups.size(); ++g) {
    const ProductOptionGroup& source = templateGroups[g];
    ProductOptionGroup clone;
    clone.id = prefix + QString::number(g + 1);
    clone.name = source.name;
    clone.displayStyle = QStringLiteral("chips");
    clone.selectionType = source.selectionType;
    clone.pricingMode = source.pricingMode;
    clone.required = source.required;
    clone.minSelect = source.minSelect;
    clone.maxSelect = source.maxSelect;
    clone.templateId = source.templateId;
    // A source that already carries a link passes it on, so the copy points to the earlier origin
    // rather than to the group it was just copied from.
    clone.templateGroupId = optionsBlank(source.templateGroupId) ? std::optional<QString>(source.id) : source.templateGroupId;
    for (std::size_t v = 0; v < source.values.size(); ++v) {
      const ProductOptionValue& value = source.values[v];
      ProductOptionValue copy;
      copy.id = clone.id + QStringLiteral("_v_") + QString::number(v + 1);
      copy.label = value.label;
      copy.priceDelta = value.priceDelta;
      copy.isDefault = value.isDefault;
      // Same rule as for the group's link. The SKU isn't copied at all and keeps its default.
      copy.templateValueId = optionsBlank(value.templateValueId) ? std::optional<QString>(value.id) : value.templateValueId;
      clone.values.push_back(std::move(copy));
    }
    clones.push_back(std::move(clone));
  }
  return clones;
}

double valueCardWidth(double available) {
  const int columns = available >= 1280 ? 4 : available >= 960 ? 3 : available >= 640 ? 2 : 1;
  // The gaps between the columns are taken off before dividing. An available 1000 gives three
  // columns and two gaps: (1000 - 16) / 3 = 328.
  return (available - (columns - 1) * 8.0) / columns;
}

}  // namespace kivo::seller_options
