#pragma once

#include "features/customer/domain/product_option_group.h"
#include "features/customer/domain/selected_product_option_group.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The rules of choosing a product's options, shared by the order-line dialog and the point of
// sale. A choice is per group id the chosen value ids, in the order they were chosen; every rule
// walks the given groups, so ids of groups the product no longer has are ignored.
using OptionChoice = QMap<QString, QList<QString>>;

// A required group needs at least one value; a group that is not "multiple" takes one; a
// "multiple" group without a maximum takes all of its values.
std::int64_t effectiveMinSelect(const ProductOptionGroup& group);
std::int64_t effectiveMaxSelect(const ProductOptionGroup& group);

// Each group's default values: a "multiple" group's first ones up to its maximum count, any other
// group's first one; a group without defaults gets no entry.
OptionChoice defaultOptionChoice(const std::vector<ProductOptionGroup>& groups);
// A "multiple" group drops a chosen value and adds another only below its effective maximum
// (silently ignored at it); any other group switches to the value and is never emptied.
void toggleOptionChoice(OptionChoice& choice, const ProductOptionGroup& group, const ProductOptionValue& value);
bool optionChoiceIsValid(const OptionChoice& choice, const std::vector<ProductOptionGroup>& groups);
// The figures of the chosen values of every group not priced "absolute".
double optionChoiceDelta(const OptionChoice& choice, const std::vector<ProductOptionGroup>& groups);
// The figure of the first chosen value of the first "absolute" group that has one.
std::optional<double> optionChoiceAbsolutePrice(const OptionChoice& choice,
                                                const std::vector<ProductOptionGroup>& groups);
// The absolute price, else `basePrice`, plus the delta.
double optionChoicePrice(const OptionChoice& choice, const std::vector<ProductOptionGroup>& groups, double basePrice);
// The groups with a choice in their order, values in the group's order with quantity 1; an
// "absolute" group's delta total is 0.
std::vector<SelectedProductOptionGroup> optionChoiceGroups(const OptionChoice& choice,
                                                          const std::vector<ProductOptionGroup>& groups);

}  // namespace kivo
