#pragma once

#include "features/customer/domain/product_option_group.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_rules.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace kivo {

// A small read-only pill of an option group's mode: the icon in the primary colour and the label
// in bold on a light primary tint.
class SellerOptionModeChip : public QWidget {
  Q_OBJECT
public:
  SellerOptionModeChip(const QString& icon, const QString& label, QWidget* parent = nullptr);
  QString text() const;

private:
  QLabel* m_label;
};

// The option groups of a product or a template as cards, one under the other: each group with
// its name, selection and pricing dropdowns, the Required switch, the min and max of multiple
// groups and its values as cards in a wrapping row. Every control changes the editing list by the
// rules of seller_option_group_rules.h. Every field is named after its group and value ("option-
// group-name-<group id>", "option-value-price-<group id>-<value id>"; "tpl-" in front in the
// template editor), and what was typed stays with its group or value when others come and go.
class SellerOptionGroupEditor : public QWidget {
  Q_OBJECT
public:
  explicit SellerOptionGroupEditor(SellerOptionEditorVariant variant, QWidget* parent = nullptr);

  SellerOptionEditorVariant variant() const { return m_variant; }
  const std::vector<ProductOptionGroup>& groups() const { return m_groups; }
  // A new editing list; what was typed into the old one is dropped.
  void setGroups(std::vector<ProductOptionGroup> groups);
  void appendGroups(const std::vector<ProductOptionGroup>& groups);
  // While saving, every button, dropdown, switch and check box is disabled; the fields stay editable.
  void setSaving(bool saving);
  bool saving() const { return m_saving; }
  // "" in the product form, "tpl-" in the template editor.
  QString fieldPrefix() const;

  void addOptionGroup();
  void removeOptionGroup(int groupIndex);
  // `redraw` false keeps the cards (a keystroke in one of their fields).
  void updateOptionGroup(int groupIndex, ProductOptionGroup group, bool redraw = true);
  void addOptionValue(int groupIndex);
  void removeOptionValue(int groupIndex, int valueIndex);

signals:
  void groupsChanged();

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  QWidget* buildGroupCard(int groupIndex, QWidget* parent);
  QWidget* buildValueCard(int groupIndex, int valueIndex, QWidget* parent);
  QString typedOr(const QString& identity, const QString& fallback) const;
  int groupIndexOf(const QString& groupId) const;
  bool arabic() const;

  SellerOptionEditorVariant m_variant;
  std::vector<ProductOptionGroup> m_groups;
  QHash<QString, QString> m_typed;  // field identity -> the text as typed
  QHash<QString, QPointer<QLabel>> m_titles;  // group id, or group id + "-" + value id -> title
  bool m_saving = false;
  QVBoxLayout* m_column;
  QPointer<QWidget> m_body;
};

}  // namespace kivo
