/*
 * Decides which option values of a product can be chosen together and what the choice costs. The
 * functions keep no state: the caller owns the OptionChoice, can start it with
 * defaultOptionChoice() and edits it with toggleOptionChoice(). Toggling holds a group to its
 * upper limit but not to its minimum, so optionChoiceIsValid() has to be asked before a choice is
 * used. Pricing and the export by optionChoiceGroups() both walk the product's groups and look up
 * what is chosen in each.
 */
#include "features/dashboard/presentation/screens/seller/option_choice_rules.h"

#include <algorithm>

namespace kivo {

namespace {

bool choiceGroupIsMultiple(const ProductOptionGroup& group) {
  return group.selectionType == QLatin1String("multiple");
}

// A group with no entry and a group with an empty list both count as nothing chosen.
bool choiceHas(const OptionChoice& choice, const QString& groupId, const QString& valueId) {
  const auto found = choice.constFind(groupId);
  return found != choice.constEnd() && found->contains(valueId);
}

}  // namespace

// The required flag only raises a minimum below 1: required with 0 gives 1, required with 2 stays
// 2. An optional group keeps its own minimum.
std::int64_t effectiveMinSelect(const ProductOptionGroup& group) {
  return group.required && group.minSelect < 1 ? 1 : group.minSelect;
}

// The type is checked first, so a stored maximum of 3 on a group that is not "multiple" still
// gives 1. A "multiple" group with maximum 0 and four values gives 4.
std::int64_t effectiveMaxSelect(const ProductOptionGroup& group) {
  if (!choiceGroupIsMultiple(group)) return 1;
  return group.maxSelect < 1 ? static_cast<std::int64_t>(group.values.size()) : group.maxSelect;
}

// The result can still be invalid: a required group without defaults gets no entry and so falls
// short of its minimum.
OptionChoice defaultOptionChoice(const std::vector<ProductOptionGroup>& groups) {
  OptionChoice choice;
  for (const ProductOptionGroup& group : groups) {
    QList<QString> defaults;
    for (const ProductOptionValue& value : group.values) {
      if (value.isDefault) defaults << value.id;
    }
    if (defaults.isEmpty()) continue;
    if (choiceGroupIsMultiple(group)) {
      // With three defaults and a maximum of 2, the first two in the group's order are kept.
      choice.insert(group.id, defaults.mid(0, static_cast<qsizetype>(effectiveMaxSelect(group))));
    } else {
      choice.insert(group.id, {defaults.front()});
    }
  }
  return choice;
}

void toggleOptionChoice(OptionChoice& choice, const ProductOptionGroup& group, const ProductOptionValue& value) {
  QList<QString> chosen = choice.value(group.id);
  if (choiceGroupIsMultiple(group)) {
    if (chosen.contains(value.id)) {
      chosen.removeAll(value.id);
    } else if (chosen.size() < effectiveMaxSelect(group)) {
      chosen << value.id;
    } else {
      return;
    }
  } else {
    chosen = {value.id};
  }
  // Dropping the last value stores an empty list instead of removing the entry; the other rules
  // read both the same way.
  choice.insert(group.id, chosen);
}

bool optionChoiceIsValid(const OptionChoice& choice, const std::vector<ProductOptionGroup>& groups) {
  return std::all_of(groups.begin(), groups.end(), [&choice](const ProductOptionGroup& group) {
    const auto count = static_cast<std::int64_t>(choice.value(group.id).size());
    return count >= effectiveMinSelect(group) && count <= effectiveMaxSelect(group);
  });
}

double optionChoiceDelta(const OptionChoice& choice, const std::vector<ProductOptionGroup>& groups) {
  double sum = 0.0;
  for (const ProductOptionGroup& group : groups) {
    if (group.usesAbsolutePricing()) continue;
    for (const ProductOptionValue& value : group.values) {
      if (choiceHas(choice, group.id, value.id)) sum += value.priceDelta;
    }
  }
  return sum;
}

// In an "absolute" group priceDelta holds a full price, not a surcharge, which is why
// optionChoiceDelta() skips such groups.
std::optional<double> optionChoiceAbsolutePrice(const OptionChoice& choice,
                                                const std::vector<ProductOptionGroup>& groups) {
  for (const ProductOptionGroup& group : groups) {
    if (!group.usesAbsolutePricing()) continue;
    for (const ProductOptionValue& value : group.values) {
      if (choiceHas(choice, group.id, value.id)) return value.priceDelta;
    }
  }
  return std::nullopt;
}

// With a base of 50 and a chosen surcharge of 5 the price is 55; if an absolute value of 80 is
// chosen too, it replaces the base and the price is 85.
double optionChoicePrice(const OptionChoice& choice, const std::vector<ProductOptionGroup>& groups, double basePrice) {
  return optionChoiceAbsolutePrice(choice, groups).value_or(basePrice) + optionChoiceDelta(choice, groups);
}

std::vector<SelectedProductOptionGroup> optionChoiceGroups(const OptionChoice& choice,
                                                          const std::vector<ProductOptionGroup>& groups) {
  std::vector<SelectedProductOptionGroup> result;
  for (const ProductOptionGroup& group : groups) {
    SelectedProductOptionGroup selected;
    selected.groupId = group.id;
    selected.groupName = group.name;
    selected.selectionType = group.selectionType;
    selected.pricingMode = group.pricingMode;
    double sum = 0.0;
    for (const ProductOptionValue& value : group.values) {
      if (!choiceHas(choice, group.id, value.id)) continue;
      selected.values.push_back(SelectedProductOptionValue{value.id, value.label, value.priceDelta, 1});
      sum += value.priceDelta;
    }
    if (selected.values.empty()) continue;
    // Only the group's total is zeroed; each exported value still carries its own priceDelta,
    // which is the full price here.
    selected.priceDeltaTotal = group.usesAbsolutePricing() ? 0.0 : sum;
    result.push_back(std::move(selected));
  }
  return result;
}

}  // namespace kivo
