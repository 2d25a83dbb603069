/*
 * Builds an editing form for product option groups and their values, drawn from one list of groups
 * that the editor holds. Structural changes swap in a changed list, throw the whole body away,
 * draw it again and then announce the change, while typing in a text field stores the change
 * without redrawing, so the field keeps its cursor and focus. The raw text of edited fields is
 * kept apart from the parsed groups, under each field's object name, and is put back whenever the
 * body is drawn again. Handlers remember ids rather than positions and look the position up when
 * they run. Changes asked for by buttons, check boxes and dropdowns wait for the next turn of the
 * event loop, because those controls belong to the body being replaced.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_editor.h"

#include "core/theme/kivo_role.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/widget_theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kivo {

namespace {

// The value cards of a group in a wrapping row, each as wide as the rule gives for the row's width.
class OptionValueCardsRow final : public QWidget {
public:
  // The row is the parent of its layout, so Qt deletes the layout along with it.
  explicit OptionValueCardsRow(QWidget* parent) : QWidget(parent), m_flow(new KivoFlowLayout(this, 8)) {}
  void addCard(QWidget* card) {
    m_cards << card;
    m_flow->addWidget(card);
  }

protected:
  // Cards get their width only here, so one added after the last resize keeps its own width until
  // the next one. In the editor all cards are added before the row is first laid out, so the first
  // resize reaches them all.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Rounded down, because a fraction rounded up on each card could make a line wider than the
    // row and push its last card onto the next line: 150.7 becomes 150.
    const int width = int(std::floor(seller_options::valueCardWidth(event->size().width())));
    // At least 1, so a row that is still very narrow can't give a card a zero or negative width.
    for (QWidget* card : m_cards) card->setFixedWidth(std::max(1, width));
  }

private:
  KivoFlowLayout* m_flow;
  // Not owning: the cards are children of the row, and the list only serves to resize them.
  QList<QWidget*> m_cards;
};

// A caption over its field, as the editor's fields carry their labels.
QWidget* optionLabelledField(const QString& caption, QWidget* field, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* label = new QLabel(caption, box);
  setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
  column->addWidget(label);
  // The fields are created without a parent; from here on the box owns the field, and both go when
  // the body is deleted.
  field->setParent(box);
  column->addWidget(field);
  return box;
}

// The literals are UTF-8 in both languages, so either one is decoded the same way.
QString optionText(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

}  // namespace

SellerOptionModeChip::SellerOptionModeChip(const QString& icon, const QString& label, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sellerOptionModeChip"));
  setRole(this, KivoRole::tintedBox, KivoColor::primary().at(0.10), KivoShape{.radius = 12});
  // Maximum keeps the chip no wider than its content asks for, so it isn't stretched along the
  // row.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(6);
  row->addWidget(new KivoIconLabel(icon, 16, KivoColor::primaryText(), this));
  m_label = new QLabel(label, this);
  setRole(m_label, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  row->addWidget(m_label);
}

QString SellerOptionModeChip::text() const { return m_label->text(); }

// The variant is set in the initialiser list because both the object name and the first draw
// depend on it. This first draw announces no change.
SellerOptionGroupEditor::SellerOptionGroupEditor(SellerOptionEditorVariant variant, QWidget* parent)
    : QWidget(parent), m_variant(variant), m_column(new QVBoxLayout(this)) {
  setObjectName(fieldPrefix() + QStringLiteral("sellerOptionGroupEditor"));
  m_column->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

// The prefix goes into nearly every object name and into the keys of the typed texts: a group "g1"
// has its name field as "tpl-option-group-name-g1" in the template editor and
// "option-group-name-g1" otherwise.
QString SellerOptionGroupEditor::fieldPrefix() const {
  return m_variant == SellerOptionEditorVariant::templateEditor ? QStringLiteral("tpl-") : QString();
}

bool SellerOptionGroupEditor::arabic() const { return prefersArabic(this); }

void SellerOptionGroupEditor::setGroups(std::vector<ProductOptionGroup> groups) {
  m_groups = std::move(groups);
  // Must come before the redraw: the new groups may carry ids already seen, and text typed for the
  // old ones would then be shown in place of the new values.
  m_typed.clear();
  rebuild();
  emit groupsChanged();
}

// Text typed into the groups already present is kept, unlike when the whole list is replaced. The
// ids of the added groups have to differ from those present, since a lookup stops at the first
// match.
void SellerOptionGroupEditor::appendGroups(const std::vector<ProductOptionGroup>& groups) {
  m_groups.insert(m_groups.end(), groups.begin(), groups.end());
  rebuild();
  emit groupsChanged();
}

void SellerOptionGroupEditor::setSaving(bool saving) {
  // An unchanged flag returns early and spares the redraw, which would take the focus from the
  // field being edited.
  if (m_saving == saving) return;
  m_saving = saving;
  // The buttons, dropdowns and check boxes read the flag when they are built, so a redraw is what
  // enables or disables them. The groups stay the same, so no change is announced.
  rebuild();
}

void SellerOptionGroupEditor::addOptionGroup() {
  std::vector<ProductOptionGroup> next = m_groups;
  // The new group is made with the current list at hand, before the list is replaced.
  next.push_back(seller_options::newGroup(m_groups));
  m_groups = std::move(next);
  rebuild();
  emit groupsChanged();
}

void SellerOptionGroupEditor::removeOptionGroup(int groupIndex) {
  // Also takes the -1 of a failed lookup, so a delete request for a group that has gone in the
  // meantime does nothing.
  if (groupIndex < 0 || groupIndex >= int(m_groups.size())) return;
  std::vector<ProductOptionGroup> next = m_groups;
  next.erase(next.begin() + groupIndex);
  m_groups = std::move(next);
  rebuild();
  emit groupsChanged();
}

// Every change to a single existing group ends here. Without `redraw` the widgets stay as they
// are, and the caller has to bring any title that depends on the change up to date itself. The
// change is announced either way, after the list has been stored, so listeners read the new state.
void SellerOptionGroupEditor::updateOptionGroup(int groupIndex, ProductOptionGroup group, bool redraw) {
  if (groupIndex < 0 || groupIndex >= int(m_groups.size())) return;
  std::vector<ProductOptionGroup> next = m_groups;
  next[std::size_t(groupIndex)] = std::move(group);
  m_groups = std::move(next);
  if (redraw) rebuild();
  emit groupsChanged();
}

void SellerOptionGroupEditor::addOptionValue(int groupIndex) {
  // The check precedes the indexing in the next line, and covers the -1 passed on when the group
  // is no longer there.
  if (groupIndex < 0 || groupIndex >= int(m_groups.size())) return;
  updateOptionGroup(groupIndex, seller_options::withValueAdded(m_groups[std::size_t(groupIndex)], m_variant));
}

// Only the group's index is checked here; `valueIndex` is handed on as it is. The delete button
// looks it up right before calling.
void SellerOptionGroupEditor::removeOptionValue(int groupIndex, int valueIndex) {
  if (groupIndex < 0 || groupIndex >= int(m_groups.size())) return;
  updateOptionGroup(groupIndex, seller_options::withValueRemoved(m_groups[std::size_t(groupIndex)], valueIndex, m_variant));
}

// Searches from the front and returns -1 when no group has the id, which the callers either test
// or pass to a method that ignores it.
int SellerOptionGroupEditor::groupIndexOf(const QString& groupId) const {
  for (int at = 0; at < int(m_groups.size()); ++at) {
    if (m_groups[std::size_t(at)].id == groupId) return at;
  }
  return -1;
}

// An empty text counts as typed: a minimum field that was cleared stays blank after a redraw
// instead of falling back to the stored number.
QString SellerOptionGroupEditor::typedOr(const QString& identity, const QString& fallback) const {
  const auto it = m_typed.constFind(identity);
  return it == m_typed.constEnd() ? fallback : it.value();
}

void SellerOptionGroupEditor::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Captions are chosen while the body is built, so a change of language needs a redraw. The typed
  // texts survive it.
  if (event->type() == QEvent::LocaleChange) rebuild();
}

// Replaces the body with one drawn from the current groups. It emits nothing; callers that changed
// the groups announce that afterwards.
void SellerOptionGroupEditor::rebuild() {
  if (m_body) {
    m_column->removeWidget(m_body);
    // Hidden at once, because the deletion waits for the event loop and the old body would
    // otherwise stay visible beside the new one. Deferring the deletion also keeps a control alive
    // while its own signal is still being handled.
    m_body->hide();
    m_body->deleteLater();
  }
  // The labels belong to the old body. The map is emptied before the cards are built, as they
  // register their new titles in it.
  m_titles.clear();
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (m_groups.empty()) {
    auto* hint = new QLabel(optionText(arabic(), "Add sizes, colors, flavors, extras, or add-ons for this product.",
                                       "أضف أحجامًا أو ألوانًا أو نكهات أو إضافات لهذا المنتج."),
                            body);
    hint->setObjectName(fieldPrefix() + QStringLiteral("option-groups-hint"));
    hint->setWordWrap(true);
    setRole(hint, KivoRole::mutedText);
    column->addWidget(hint);
  } else {
    for (int at = 0; at < int(m_groups.size()); ++at) column->addWidget(buildGroupCard(at, body));
  }
  m_body = body;
  m_column->addWidget(body);
  body->show();
}

// Builds one group's card from top to bottom: title, mode chips, name, the two dropdowns, the
// required switch, the limits for a multiple choice, then the values. `groupIndex` must be valid,
// and the group is held by reference only while building; the handlers copy its id instead.
QWidget* SellerOptionGroupEditor::buildGroupCard(int groupIndex, QWidget* parent) {
  const bool ar = arabic();
  const ProductOptionGroup& group = m_groups[std::size_t(groupIndex)];
  const QString id = group.id;
  const QString prefix = fieldPrefix();
  const SellerOptionEditorVariant variant = m_variant;
  auto* card = new GlassCard(GlassCard::Options{QMargins(14, 14, 14, 14), 18}, parent);
  card->setObjectName(prefix + QStringLiteral("option-group-card-") + id);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  QWidget* content = card->content();

  // Each change finds the group by its id: it may have moved since the card was built.
  const auto change = [this, id](const std::function<ProductOptionGroup(const ProductOptionGroup&)>& rule, bool redraw) {
    // The rule runs before this function returns in both cases, so a caller's rule may capture its
    // text by reference. Only the storing is put off when a redraw is wanted.
    const int at = groupIndexOf(id);
    if (at < 0) return;
    ProductOptionGroup next = rule(m_groups[std::size_t(at)]);
    if (redraw) {
      // The control that asked is part of the cards that are made again.
      QTimer::singleShot(0, this, [this, id, next] {
        // Looked up a second time, since groups may have been added or removed before the timer
        // fired. With the editor as its context, the timer doesn't fire once the editor is gone.
        const int now = groupIndexOf(id);
        if (now >= 0) updateOptionGroup(now, next);
      });
    } else {
      updateOptionGroup(at, std::move(next), false);
    }
  };

  const auto groupTitle = [ar, groupIndex](const ProductOptionGroup& g) {
    // A name of spaces counts as blank. The number is the position plus one, so the first unnamed
    // group reads "Option group 1"; it is fixed when the card is built and stays right because
    // removing a group redraws them all.
    return g.name.trimmed().isEmpty() ? optionText(ar, "Option group ", "مجموعة خيارات ") + QString::number(groupIndex + 1)
                                      : g.name;
  };
  auto* titleRow = new QHBoxLayout;
  auto* title = new QLabel(groupTitle(group), content);
  title->setObjectName(prefix + QStringLiteral("option-group-title-") + id);
  title->setWordWrap(true);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  // Registered under the group's id alone; value titles use the group's and the value's id
  // together.
  m_titles.insert(id, title);
  titleRow->addWidget(title, 1);
  auto* remove = new QToolButton(content);
  remove->setObjectName(prefix + QStringLiteral("option-group-delete-") + id);
  remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
  remove->setEnabled(!m_saving);
  connect(remove, &QToolButton::clicked, this, [this, id] {
    // Waits until the click has been dealt with, and finds the group only then. If it is gone, the
    // -1 is ignored.
    QTimer::singleShot(0, this, [this, id] { removeOptionGroup(groupIndexOf(id)); });
  });
  titleRow->addWidget(remove);
  column->addLayout(titleRow);

  // Any other stored text is treated as a single choice, both in the chip and in the dropdown
  // below.
  const bool multiple = group.selectionType == QLatin1String("multiple");
  const bool absolute = group.usesAbsolutePricing();
  // Created without a parent because the card's content already has its layout; adding it to the
  // column below gives it its owner.
  auto* chips = new KivoFlowLayout(nullptr, 8);
  chips->addWidget(new SellerOptionModeChip(multiple ? QStringLiteral("checklist") : QStringLiteral("radio_button_checked"),
                                            multiple ? optionText(ar, "Multiple choice", "أكثر من اختيار")
                                                     : optionText(ar, "Single choice", "اختيار واحد"),
                                            content));
  chips->addWidget(new SellerOptionModeChip(absolute ? QStringLiteral("payments") : QStringLiteral("trending_up"),
                                            absolute ? optionText(ar, "Replace base price", "سعر مستقل")
                                                     : optionText(ar, "Add to base price", "إضافة على السعر الأساسي"),
                                            content));
  chips->addWidget(new SellerOptionModeChip(group.required ? QStringLiteral("priority_high") : QStringLiteral("toggle_off"),
                                            group.required ? optionText(ar, "Required", "إلزامي") : optionText(ar, "Optional", "اختياري"),
                                            content));
  column->addLayout(chips);

  const QString nameIdentity = prefix + QStringLiteral("option-group-name-") + id;
  auto* name = new QLineEdit(typedOr(nameIdentity, group.name));
  name->setObjectName(nameIdentity);
  // textEdited fires for the user's typing only, not when a text is set by code, so filling the
  // field can't mark it as typed.
  connect(name, &QLineEdit::textEdited, this, [this, nameIdentity, id, variant, change, groupTitle](const QString& text) {
    m_typed.insert(nameIdentity, text);
    change([&](const ProductOptionGroup& g) { return seller_options::withName(g, text, variant); }, false);
    // The change was stored at once, without a redraw, so the title can be read from the group as
    // the rule left it. That also brings back the numbered title when the name is emptied.
    const int at = groupIndexOf(id);
    if (QLabel* shown = m_titles.value(id); shown && at >= 0) shown->setText(groupTitle(m_groups[std::size_t(at)]));
  });
  column->addWidget(optionLabelledField(optionText(ar, "Group name", "اسم المجموعة"), name, content));

  const auto dropdown = [&](const QString& objectName, const QList<QPair<QString, QString>>& entries, const QString& value) {
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    for (const auto& [code, label] : entries) combo->addItem(label, code);
    // findData gives -1 for a value that isn't among the entries, and the first entry is then
    // selected.
    combo->setCurrentIndex(std::max(0, combo->findData(value)));
    combo->setEnabled(!m_saving);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return combo;
  };
  auto* selection = dropdown(prefix + QStringLiteral("option-group-selection-") + id,
                             {{QStringLiteral("single"), optionText(ar, "Single choice", "اختيار واحد")},
                              {QStringLiteral("multiple"), optionText(ar, "Multiple choice", "أكثر من اختيار")}},
                             multiple ? QStringLiteral("multiple") : QStringLiteral("single"));
  // activated is sent for a choice by the user, not for the index set while building, so drawing
  // the dropdown never starts another change. It also fires when the same entry is chosen again.
  connect(selection, &QComboBox::activated, this, [selection, change, variant](int index) {
    const QString chosen = selection->itemData(index).toString();
    change([chosen, variant](const ProductOptionGroup& g) { return seller_options::withSelectionType(g, chosen, variant); }, true);
  });
  auto* pricing = dropdown(prefix + QStringLiteral("option-group-pricing-") + id,
                           {{QStringLiteral("delta"), optionText(ar, "Add to base price", "إضافة على السعر الأساسي")},
                            {QStringLiteral("absolute"), optionText(ar, "Replace base price", "سعر مستقل")}},
                           absolute ? QStringLiteral("absolute") : QStringLiteral("delta"));
  connect(pricing, &QComboBox::activated, this, [pricing, change, variant](int index) {
    const QString chosen = pricing->itemData(index).toString();
    change([chosen, variant](const ProductOptionGroup& g) { return seller_options::withPricingMode(g, chosen, variant); }, true);
  });
  auto* dropdowns = new QHBoxLayout;
  dropdowns->setSpacing(10);
  dropdowns->addWidget(optionLabelledField(optionText(ar, "Selection type", "نوع الاختيار"), selection, content), 1);
  dropdowns->addWidget(optionLabelledField(optionText(ar, "Pricing mode", "نوع التسعير"), pricing, content), 1);
  column->addLayout(dropdowns);

  auto* required = new QCheckBox(optionText(ar, "Required", "إلزامي"), content);
  required->setObjectName(prefix + QStringLiteral("option-group-required-") + id);
  setRole(required, KivoRole::switchToggle);
  // Set before the signal is connected: toggled also fires for changes made by code, and a
  // required group would otherwise ask for another redraw each time it was drawn.
  required->setChecked(group.required);
  required->setEnabled(!m_saving);
  connect(required, &QCheckBox::toggled, this, [change, variant](bool on) {
    change([on, variant](const ProductOptionGroup& g) { return seller_options::withRequired(g, on, variant); }, true);
  });
  column->addWidget(required);

  // The limits are offered for a multiple choice only. Switching the selection type redraws the
  // card, which makes these fields come and go.
  if (multiple) {
    const QString minIdentity = prefix + QStringLiteral("option-group-min-") + id;
    const QString maxIdentity = prefix + QStringLiteral("option-group-max-") + id;
    auto* min = new QLineEdit(typedOr(minIdentity, QString::number(group.minSelect)));
    min->setObjectName(minIdentity);
    // Only a hint for on-screen keyboards; it filters nothing, so the rule below receives whatever
    // was typed.
    min->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(min, &QLineEdit::textEdited, this, [this, minIdentity, change, variant](const QString& text) {
      m_typed.insert(minIdentity, text);
      change([&](const ProductOptionGroup& g) { return seller_options::withMinText(g, text, variant); }, false);
    });
    auto* max = new QLineEdit(typedOr(maxIdentity, QString::number(group.maxSelect)));
    max->setObjectName(maxIdentity);
    max->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(max, &QLineEdit::textEdited, this, [this, maxIdentity, change, variant](const QString& text) {
      m_typed.insert(maxIdentity, text);
      change([&](const ProductOptionGroup& g) { return seller_options::withMaxText(g, text, variant); }, false);
    });
    auto* limits = new QHBoxLayout;
    limits->setSpacing(10);
    limits->addWidget(optionLabelledField(optionText(ar, "Min selections", "الحد الأدنى للاختيارات"), min, content), 1);
    limits->addWidget(optionLabelledField(optionText(ar, "Max selections", "الحد الأقصى للاختيارات"), max, content), 1);
    column->addLayout(limits);
  }

  auto* valuesRow = new QHBoxLayout;
  auto* valuesTitle = new QLabel(optionText(ar, "Values", "القيم"), content);
  setRole(valuesTitle, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  valuesRow->addWidget(valuesTitle, 1);
  auto* addValue = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::primaryText()),
                                   optionText(ar, "Add value", "إضافة قيمة"), content);
  addValue->setObjectName(prefix + QStringLiteral("option-value-add-") + id);
  setRole(addValue, KivoRole::textButton);
  addValue->setEnabled(!m_saving);
  connect(addValue, &QPushButton::clicked, this, [this, id] {
    // The value is added after the click is over, to the group's position at that moment.
    QTimer::singleShot(0, this, [this, id] { addOptionValue(groupIndexOf(id)); });
  });
  valuesRow->addWidget(addValue);
  column->addLayout(valuesRow);

  // A group without values gets no row at all, so the column has no empty item with spacing around
  // it.
  if (!group.values.empty()) {
    auto* cards = new OptionValueCardsRow(content);
    for (int at = 0; at < int(group.values.size()); ++at) cards->addCard(buildValueCard(groupIndex, at, cards));
    column->addWidget(cards);
  }
  return card;
}

// Builds the card of one value; both indices must be valid. As in the group's card, the references
// serve only the building, and the handlers find the value again through the two ids.
QWidget* SellerOptionGroupEditor::buildValueCard(int groupIndex, int valueIndex, QWidget* parent) {
  const bool ar = arabic();
  const ProductOptionGroup& group = m_groups[std::size_t(groupIndex)];
  const ProductOptionValue& value = group.values[std::size_t(valueIndex)];
  const QString groupId = group.id;
  const QString valueId = value.id;
  const QString prefix = fieldPrefix();
  const SellerOptionEditorVariant variant = m_variant;
  auto* card = new QFrame(parent);
  card->setObjectName(prefix + QStringLiteral("option-value-card-") + groupId + QLatin1Char('-') + valueId);
  setRole(card, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(8);

  // The value's place in its group at the time of a change.
  const auto valueAt = [this, groupId, valueId](int& groupAt) {
    // Hands back two positions: the group's through `groupAt` and the value's as the result. The
    // result is -1 when either is missing, so callers test it before they use `groupAt`.
    groupAt = groupIndexOf(groupId);
    if (groupAt < 0) return -1;
    const auto& values = m_groups[std::size_t(groupAt)].values;
    for (int at = 0; at < int(values.size()); ++at) {
      if (values[std::size_t(at)].id == valueId) return at;
    }
    return -1;
  };
  const auto valueTitle = [ar](const ProductOptionValue& v) {
    return v.label.trimmed().isEmpty() ? optionText(ar, "Add value", "إضافة قيمة") : v.label;
  };
  // Holds both ids, so values with the same id in different groups keep separate titles and
  // fields: group "g1" and value "v2" give "g1-v2".
  const QString titleKey = groupId + QLatin1Char('-') + valueId;

  auto* titleRow = new QHBoxLayout;
  auto* title = new QLabel(valueTitle(value), card);
  title->setObjectName(prefix + QStringLiteral("option-value-title-") + titleKey);
  title->setWordWrap(true);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
  m_titles.insert(titleKey, title);
  titleRow->addWidget(title, 1);
  auto* remove = new QToolButton(card);
  remove->setObjectName(prefix + QStringLiteral("option-value-delete-") + titleKey);
  remove->setToolTip(optionText(ar, "Delete", "حذف"));
  remove->setIcon(iconFor(QStringLiteral("delete"), 18, KivoColor::error()));
  remove->setEnabled(!m_saving);
  connect(remove, &QToolButton::clicked, this, [this, valueAt] {
    QTimer::singleShot(0, this, [this, valueAt] {
      // The positions are found inside the timer, not at the click, so a value that moved is still
      // the one removed and one already gone is left alone.
      int groupAt = -1;
      const int at = valueAt(groupAt);
      if (at >= 0) removeOptionValue(groupAt, at);
    });
  });
  titleRow->addWidget(remove);
  column->addLayout(titleRow);

  const QString labelIdentity = prefix + QStringLiteral("option-value-label-") + titleKey;
  auto* label = new QLineEdit(typedOr(labelIdentity, value.label));
  label->setObjectName(labelIdentity);
  connect(label, &QLineEdit::textEdited, this,
          [this, labelIdentity, valueAt, variant, titleKey, valueTitle](const QString& text) {
            // The text is kept exactly as typed, whatever the rule makes of it, so a later redraw
            // shows the user's own characters.
            m_typed.insert(labelIdentity, text);
            int groupAt = -1;
            const int at = valueAt(groupAt);
            if (at < 0) return;
            updateOptionGroup(groupAt, seller_options::withValueLabel(m_groups[std::size_t(groupAt)], at, text, variant), false);
            // No redraw follows a typed label, so the title is refreshed by hand from the stored
            // value and returns to its fallback when the label is blank.
            if (QLabel* shown = m_titles.value(titleKey)) shown->setText(valueTitle(m_groups[std::size_t(groupAt)].values[std::size_t(at)]));
          });
  column->addWidget(optionLabelledField(optionText(ar, "Label", "الاسم"), label, card));

  // Shown for the product form only, and only when there is something besides spaces. That variant
  // has no prefix, so the object name below leaves it out.
  if (m_variant == SellerOptionEditorVariant::productForm && value.sku && !value.sku->trimmed().isEmpty()) {
    auto* sku = new QLabel(QStringLiteral("SKU: ") + value.sku->trimmed(), card);
    sku->setObjectName(QStringLiteral("option-value-sku-") + titleKey);
    // Fixed from left to right, also in an Arabic layout, which would otherwise mirror the
    // alignment to the right.
    sku->setLayoutDirection(Qt::LeftToRight);
    sku->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setRole(sku, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(sku);
  }

  const bool absolute = group.usesAbsolutePricing();
  const QString priceIdentity = prefix + QStringLiteral("option-value-price-") + titleKey;
  // An untouched price is formatted with two decimals, so 2.5 starts as "2.50". Once edited, the
  // typed text wins: "2." stays "2." through a redraw and isn't completed under the user's hands.
  auto* price = new QLineEdit(typedOr(priceIdentity, formatFixedDecimals(value.priceDelta, 2)));
  price->setObjectName(priceIdentity);
  price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  price->addAction(iconFor(absolute ? QStringLiteral("payments") : QStringLiteral("show_chart"), 18, KivoColor::mutedText()),
                   QLineEdit::LeadingPosition);
  connect(price, &QLineEdit::textEdited, this, [this, priceIdentity, valueAt, variant](const QString& text) {
    m_typed.insert(priceIdentity, text);
    int groupAt = -1;
    const int at = valueAt(groupAt);
    if (at < 0) return;
    // Stored without a redraw, and no title needs refreshing since none shows the price.
    updateOptionGroup(groupAt, seller_options::withValuePriceText(m_groups[std::size_t(groupAt)], at, text, variant), false);
  });
  // The caption and the icon follow the group's pricing mode. They stay right because changing
  // that mode redraws the card.
  column->addWidget(optionLabelledField(absolute ? optionText(ar, "Price", "السعر") : optionText(ar, "Price +/-", "السعر +/-"),
                                        price, card));

  auto* isDefault = new QCheckBox(optionText(ar, "Default value", "القيمة الافتراضية"), card);
  isDefault->setObjectName(prefix + QStringLiteral("option-value-default-") + titleKey);
  // Set before connecting, for the same reason as the required switch.
  isDefault->setChecked(value.isDefault);
  isDefault->setEnabled(!m_saving);
  connect(isDefault, &QCheckBox::toggled, this, [this, valueAt, variant](bool on) {
    // Here the rule itself also waits for the next turn, so it works on the group as it is then.
    // The redraw that follows shows whatever the rule did to the group's other values.
    QTimer::singleShot(0, this, [this, valueAt, variant, on] {
      int groupAt = -1;
      const int at = valueAt(groupAt);
      if (at >= 0) updateOptionGroup(groupAt, seller_options::withValueDefault(m_groups[std::size_t(groupAt)], at, on, variant));
    });
  });
  column->addWidget(isDefault);
  return card;
}

}  // namespace kivo
