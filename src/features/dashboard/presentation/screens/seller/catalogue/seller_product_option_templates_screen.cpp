/*
 * Lists the seller's saved option templates, lets the seller create, edit and delete them, and in
 * pick mode returns a chosen one to the screen below. m_templates is the local copy behind the
 * list: load replaces it, while a save or delete changes it after the server has answered, without
 * loading again. The list card is rebuilt by each renderList, but the editor card is built once
 * and only updated by renderEditor, so typed text survives. m_loading, m_saving and m_deletingId
 * each keep a second run of their operation out and decide what the next render shows, so they are
 * changed before rendering.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_option_templates_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_editor.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

SellerProductOptionTemplatesScreen::SellerProductOptionTemplatesScreen(bool pickMode, SellerProductOptionTemplatesScreenDeps deps,
                                                                       QWidget* parent)
    : QWidget(parent), m_pickMode(pickMode), m_deps(std::move(deps)) {
  // The editor's labels and most of its buttons are made here without text. renderEditor finds
  // them by object name and fills them in the current language, so a name changed here must be
  // changed there too.
  setObjectName(QStringLiteral("sellerProductOptionTemplatesScreen"));
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_bodyLayout->setSpacing(14);

  QVBoxLayout* editor = nullptr;
  m_editorCard = sellerCard(m_container, QStringLiteral("sellerTemplateEditor"), editor, 24);
  editor->setSpacing(12);
  // sellerCard is what made this card, and it returns a GlassCard, so the cast back is valid.
  QWidget* content = static_cast<GlassCard*>(m_editorCard)->content();
  auto* head = new QHBoxLayout;
  auto* title = new QLabel(content);
  title->setObjectName(QStringLiteral("sellerTemplateEditorTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  head->addWidget(title, 1);
  auto* close = new QPushButton(content);
  close->setObjectName(QStringLiteral("sellerTemplateEditorClose"));
  setRole(close, KivoRole::textButton);
  connect(close, &QPushButton::clicked, this, [this] { cancelEditor(); });
  head->addWidget(close);
  editor->addLayout(head);
  m_nameField = new QLineEdit(content);
  m_nameField->setObjectName(QStringLiteral("sellerTemplateName"));
  auto* nameCaption = new QLabel(content);
  nameCaption->setObjectName(QStringLiteral("sellerTemplateNameCaption"));
  setRole(nameCaption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
  editor->addWidget(nameCaption);
  editor->addWidget(m_nameField);
  auto* optionsRow = new QHBoxLayout;
  auto* optionsTitle = new QLabel(content);
  optionsTitle->setObjectName(QStringLiteral("sellerTemplateOptionsTitle"));
  setRole(optionsTitle, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  optionsRow->addWidget(optionsTitle, 1);
  auto* addGroup = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::primaryText()), QString(), content);
  addGroup->setObjectName(QStringLiteral("sellerTemplateAddGroup"));
  setRole(addGroup, KivoRole::outlinedButton);
  // m_optionEditor is created a few steps further down. The lambda reads the member at the time of
  // the click, when it is set.
  connect(addGroup, &QPushButton::clicked, this, [this] { m_optionEditor->addOptionGroup(); });
  optionsRow->addWidget(addGroup);
  editor->addLayout(optionsRow);
  m_optionEditor = new SellerOptionGroupEditor(SellerOptionEditorVariant::templateEditor, content);
  editor->addWidget(m_optionEditor);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  auto* cancel = new QPushButton(content);
  cancel->setObjectName(QStringLiteral("sellerTemplateCancel"));
  setRole(cancel, KivoRole::outlinedButton);
  connect(cancel, &QPushButton::clicked, this, [this] { cancelEditor(); });
  auto* save = new QPushButton(content);
  save->setObjectName(QStringLiteral("sellerTemplateSave"));
  // The button gets a layout of its own so that the spinner can sit in its middle. While a save
  // runs, renderEditor takes the button's text away and shows the spinner in its place.
  auto* saveRow = new QHBoxLayout(save);
  saveRow->setContentsMargins(0, 0, 0, 0);
  auto* saveSpinner = new KivoSpinner(16, 2, KivoColor::onPrimaryFill(), save);
  saveSpinner->setObjectName(QStringLiteral("sellerTemplateSaveSpinner"));
  saveRow->addWidget(saveSpinner, 0, Qt::AlignCenter);
  connect(save, &QPushButton::clicked, this, [this] { runDetached(saveTemplate()); });
  buttons->addWidget(cancel, 1);
  buttons->addWidget(save, 1);
  editor->addLayout(buttons);
  // The editor and the stretch stay at the end of the body, because renderList inserts its cards
  // at the front. From top to bottom this gives the pick note if there is one, the list, the
  // editor and the free space.
  m_bodyLayout->addWidget(m_editorCard);
  m_bodyLayout->addStretch(1);

  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(load()); });
  // These first passes put the list card in place, give the editor its texts and set whether it is
  // visible. The templates themselves are requested on the first show.
  renderList();
  renderEditor();
}

SellerProductOptionTemplatesScreen::~SellerProductOptionTemplatesScreen() = default;

bool SellerProductOptionTemplatesScreen::arabic() const { return prefersArabic(this); }

QString SellerProductOptionTemplatesScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

TimeSource& SellerProductOptionTemplatesScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// A blank id counts as no id. The title and saveTemplate both ask here, so a template whose id is
// empty or only spaces is shown as new and saved through create, not update.
bool SellerProductOptionTemplatesScreen::isEditingExisting() const {
  return m_editingId && !m_editingId->trimmed().isEmpty();
}

void SellerProductOptionTemplatesScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), time());
}

// Makes only the frame around the body, at construction and again after a change of language,
// since the title is fixed when the frame is built. The container with the list and the editor is
// passed on to the new frame.
void SellerProductOptionTemplatesScreen::buildPage() {
  DashboardPage::Options options;
  options.title = text("Product option templates", "قوالب خيارات المنتج");
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.maxWidth = 1160;
  // The frame keeps this callback, so it goes through a QPointer and does nothing once the screen
  // is gone.
  QPointer<SellerProductOptionTemplatesScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->load();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
}

void SellerProductOptionTemplatesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show loads. Being shown again keeps the list and whatever is open in the
  // editor.
  if (m_started) return;
  m_started = true;
  runDetached(load());
}

void SellerProductOptionTemplatesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is rebuilt only if the language really changed, while list and editor are rendered
    // in either case. Neither render touches the name field or sets the option groups, so an
    // unsaved template stays as typed.
    if (arabic() != m_frameArabic) buildPage();
    renderList();
    renderEditor();
  }
}

// ---- Operations ------------------------------------------------------------------------------

QCoro::Task<void> SellerProductOptionTemplatesScreen::load() {
  // A call during a running load returns at once and does not wait for that load, so a refresh
  // made then completes early.
  if (m_loading || !m_deps.http) co_return;
  m_loading = true;
  renderList();
  QPointer<SellerProductOptionTemplatesScreen> guard(this);
  // The optional tells an empty answer from a failure. A seller without templates gives an empty
  // vector, which clears the list. A failure leaves it unset, and the templates loaded before
  // stay.
  std::optional<std::vector<SellerProductOptionTemplate>> loaded;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<std::vector<SellerProductOptionTemplate>> request = repository.fetchProductOptionTemplates();
    loaded = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (loaded) {
    m_templates = std::move(*loaded);
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  // Cleared before rendering, because renderList shows the spinner instead of the tiles for as
  // long as this is set.
  m_loading = false;
  renderList();
}

// Opens an empty editor with no id, which makes the next save create a template. Whatever the
// editor held before is discarded.
void SellerProductOptionTemplatesScreen::startCreate() {
  m_editingId.reset();
  m_editorOpen = true;
  m_nameField->clear();
  m_optionEditor->setGroups({});
  renderList();
  renderEditor();
  // Focus comes last, after renderEditor has made the card visible.
  m_nameField->setFocus(Qt::OtherFocusReason);
}

// Opens the editor on a copy of the template and keeps its id, so that saving updates that
// template. The entry in m_templates stays as it is until the server has answered a save.
void SellerProductOptionTemplatesScreen::startEdit(const SellerProductOptionTemplate& chosen) {
  m_editingId = chosen.id;
  m_editorOpen = true;
  m_nameField->setText(chosen.name);
  std::vector<ProductOptionGroup> groups;
  for (const ProductOptionGroup& group : chosen.optionGroups) {
    ProductOptionGroup copy = group;
    // The SKUs of the option values are left out of the editor's copy, so a template saved from
    // here does not carry over the ones it was loaded with.
    for (ProductOptionValue& value : copy.values) value.sku.reset();
    groups.push_back(std::move(copy));
  }
  m_optionEditor->setGroups(std::move(groups));
  renderList();
  renderEditor();
}

// Closes and empties the editor. A successful save and the deletion of the template being edited
// end here too. It renders both cards itself, so those callers return without rendering again.
void SellerProductOptionTemplatesScreen::cancelEditor() {
  m_editingId.reset();
  m_editorOpen = false;
  m_nameField->clear();
  m_optionEditor->setGroups({});
  renderList();
  renderEditor();
}

QCoro::Task<void> SellerProductOptionTemplatesScreen::saveTemplate() {
  // The checks that follow run before m_saving is set, so a refused save leaves the editor open,
  // enabled and unchanged.
  if (m_saving || !m_deps.http) co_return;
  // Name and groups are read once, before the request, so nothing typed while it runs becomes part
  // of it.
  const QString name = m_nameField->text().trimmed();
  const std::vector<ProductOptionGroup> groups =
      seller_options::normalize(m_optionEditor->groups(), SellerOptionEditorVariant::templateEditor);
  if (name.isEmpty()) {
    showSnack(text("Template name is required.", "اسم القالب مطلوب."));
    co_return;
  }
  // This tests the groups after normalize, since those are what is sent. An editor that shows
  // groups can still be refused here if normalize keeps none of them.
  if (groups.empty()) {
    showSnack(text("Add at least one option group before saving.", "أضف مجموعة خيارات واحدة على الأقل قبل الحفظ."));
    co_return;
  }
  // The minimum is checked on the groups as they stand in the editor, not on the normalised ones,
  // and the message names the group concerned.
  if (const std::optional<QString> group = seller_options::groupWithImpossibleMinimum(m_optionEditor->groups())) {
    showSnack(seller_options::impossibleMinimumMessage(*group, arabic()));
    co_return;
  }
  m_saving = true;
  // Both cards are rendered because both hold buttons that a save disables: New template and Edit
  // in the list, and the editor's own buttons.
  renderList();
  renderEditor();
  QPointer<SellerProductOptionTemplatesScreen> guard(this);
  // Copied before the wait, because m_editingId can be reset meanwhile, for example when the same
  // template is deleted from the list. The copy settles whether this save updates or creates.
  const std::optional<QString> editingId = isEditingExisting() ? m_editingId : std::nullopt;
  std::optional<SellerProductOptionTemplate> stored;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    if (editingId) {
      const QString id = *editingId;
      QCoro::Task<SellerProductOptionTemplate> request = repository.updateProductOptionTemplate(id, name, groups);
      stored = co_await std::move(request);
    } else {
      QCoro::Task<SellerProductOptionTemplate> request = repository.createProductOptionTemplate(name, groups);
      stored = co_await std::move(request);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Cleared before either way out, since the renders that follow enable the buttons according to
  // it.
  m_saving = false;
  if (stored) {
    std::vector<SellerProductOptionTemplate> next = m_templates;
    bool replaced = false;
    // The stored template replaces the entry with the same id in its place, or goes to the front
    // if there is none. With A, B and C listed, saving B keeps the order, and a new D gives D, A,
    // B, C. An updated template that has left the list in the meantime also comes back at the
    // front.
    for (SellerProductOptionTemplate& item : next) {
      if (item.id == stored->id) {
        item = *stored;
        replaced = true;
        break;
      }
    }
    if (!replaced) next.insert(next.begin(), *stored);
    m_templates = std::move(next);
    showSnack(text("Template saved.", "تم حفظ القالب."));
    cancelEditor();
    co_return;
  }
  // After a failure the editor stays open with its id and contents, so the seller can press Save
  // again.
  showSnack(formatSellerError(failure, arabic()));
  renderList();
  renderEditor();
}

// The template is taken by value because the coroutine waits twice, and the tile that started it
// can be rebuilt and its own copy destroyed meanwhile.
QCoro::Task<void> SellerProductOptionTemplatesScreen::deleteTemplate(SellerProductOptionTemplate chosen) {
  if (!m_deletingId.isEmpty() || !m_deps.http) co_return;
  QPointer<SellerProductOptionTemplatesScreen> guard(this);
  const QString quoted = QLatin1Char('"') + chosen.name + QLatin1Char('"');
  const QString title = text("Delete template", "حذف القالب");
  const QString message = arabic() ? QStringLiteral("سيتم حذف قالب ") + quoted + QStringLiteral(" نهائيًا.")
                                   : QStringLiteral("Template ") + quoted + QStringLiteral(" will be deleted permanently.");
  const QString confirmLabel = text("Delete", "حذف");
  QCoro::Task<bool> asking = kivoConfirm(this, title, message, confirmLabel);
  const bool confirmed = co_await std::move(asking);
  // m_deletingId is set only after the answer, so another delete may have started while this
  // question was open, and it is tested again. The guard stands before it because reading the
  // member needs a living screen.
  if (!confirmed || !guard || !m_deletingId.isEmpty()) co_return;
  const QString id = chosen.id;
  m_deletingId = id;
  // Rendering with the id set puts a spinner on this template's tile in place of its delete
  // button.
  renderList();
  bool deleted = false;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<void> request = repository.deleteProductOptionTemplate(id);
    co_await std::move(request);
    deleted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  m_deletingId.clear();
  if (deleted) {
    std::erase_if(m_templates, [&id](const SellerProductOptionTemplate& item) { return item.id == id; });
    // The editor must not stay open on a template that is gone, or its next save would send an
    // update for the deleted id. cancelEditor also renders the list, hence the early return.
    if (m_editingId && *m_editingId == id) {
      cancelEditor();
      co_return;
    }
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  renderList();
}

// Closes the screen with the template as its result. It travels in a QVariant, so the receiver has
// to read it back as this same type.
void SellerProductOptionTemplatesScreen::useTemplate(const SellerProductOptionTemplate& chosen) {
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->pop(QVariant::fromValue(chosen));
}

// ---- View ------------------------------------------------------------------------------------

void SellerProductOptionTemplatesScreen::renderList() {
  // The note and the list are taken out and built again on each call, which also brings their
  // texts into the current language.
  if (m_info) {
    m_bodyLayout->removeWidget(m_info);
    m_info->hide();
    m_info->deleteLater();
  }
  if (m_pickMode) {
    QVBoxLayout* column = nullptr;
    GlassCard* card = sellerCard(m_container, QStringLiteral("sellerTemplatesPickInfo"), column, 20);
    auto* info = new QLabel(text("Pick a template to link it to the current product. Later template price or value changes will "
                                 "auto-sync to linked products.",
                                 "اختر قالبًا لربطه بالمنتج الحالي. أي تعديل لاحق على أسعار أو قيم القالب سيُحدَّث تلقائيًا في "
                                 "المنتجات المرتبطة به."),
                            card->content());
    info->setWordWrap(true);
    setRole(info, KivoRole::strongText, std::nullopt, KivoShape{.weight = 700});
    column->addWidget(info);
    m_info = card;
    m_bodyLayout->insertWidget(0, card);
    card->show();
  }
  if (m_list) {
    // Taken out of the layout, the old card is still a child of the container and would stay
    // painted where it was until the event loop deletes it, so it is hidden first.
    m_bodyLayout->removeWidget(m_list);
    m_list->hide();
    m_list->deleteLater();
  }
  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(m_container, QStringLiteral("sellerTemplatesList"), column, 24);
  auto* head = new QHBoxLayout;
  auto* title = new QLabel(text("Saved templates", "القوالب المحفوظة"), card->content());
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  head->addWidget(title, 1);
  auto* create = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::primaryText()), text("New template", "قالب جديد"),
                                 card->content());
  create->setObjectName(QStringLiteral("sellerTemplateNew"));
  setRole(create, KivoRole::outlinedButton);
  // Disabled during a save, since startCreate would empty the editor whose contents are being
  // saved.
  create->setEnabled(!m_saving);
  // startCreate calls renderList, which discards the card this button lies in. The zero timer lets
  // the click finish first, and with the screen as its context the call is dropped if the screen
  // is destroyed before it fires.
  connect(create, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { startCreate(); }); });
  head->addWidget(create);
  column->addLayout(head);
  // While loading, the spinner hides even templates that are already known. They stay in
  // m_templates and return if the load fails.
  if (m_loading) {
    auto* spinner = new KivoSpinner(28, 3, KivoColor::primary(), card->content());
    spinner->setObjectName(QStringLiteral("sellerTemplatesLoading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (m_templates.empty()) {
    auto* empty = new QLabel(text("No saved templates yet.", "لا توجد قوالب محفوظة حتى الآن."), card->content());
    empty->setObjectName(QStringLiteral("sellerTemplatesEmpty"));
    setRole(empty, KivoRole::mutedText);
    column->addWidget(empty);
  } else {
    for (const SellerProductOptionTemplate& item : m_templates) column->addWidget(buildTile(item, card->content()));
  }
  m_list = card;
  // The list goes below the note in pick mode and to the very top otherwise. Both positions lie
  // before the editor.
  m_bodyLayout->insertWidget(m_pickMode ? 1 : 0, card);
  card->show();
  emit rebuilt();
}

// Builds the tile of one template. Its buttons depend on m_pickMode, m_saving and m_deletingId as
// they are now, so a change to one of these shows only after the next renderList.
QWidget* SellerProductOptionTemplatesScreen::buildTile(const SellerProductOptionTemplate& item, QWidget* parent) {
  auto* tile = new QFrame(parent);
  tile->setObjectName(QStringLiteral("sellerTemplateTile_") + item.id);
  setRole(tile, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 16});
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(14, 10, 14, 10);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  auto* name = new QLabel(inReadingDirection(this, item.name), tile);
  name->setObjectName(QStringLiteral("sellerTemplateTileName"));
  name->setWordWrap(true);
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  top->addWidget(name, 1);
  if (m_pickMode) {
    auto* use = new QPushButton(iconFor(QStringLiteral("content_copy"), 18, KivoColor::onPrimaryFill()), text("Use", "استخدام"), tile);
    use->setObjectName(QStringLiteral("sellerTemplateUse"));
    // The lambdas hold their own copy of the template, because a load, save or delete can replace
    // the entries of m_templates while the tile is still on screen.
    connect(use, &QPushButton::clicked, this, [this, item] { QTimer::singleShot(0, this, [this, item] { useTemplate(item); }); });
    top->addWidget(use);
  }
  auto* edit = new QToolButton(tile);
  edit->setObjectName(QStringLiteral("sellerTemplateEdit"));
  edit->setToolTip(text("Edit", "تعديل"));
  edit->setIcon(iconFor(QStringLiteral("edit"), 20, KivoColor::onSurface()));
  edit->setEnabled(!m_saving);
  // Delayed like New template, since startEdit also rebuilds the list that holds this button.
  connect(edit, &QToolButton::clicked, this, [this, item] { QTimer::singleShot(0, this, [this, item] { startEdit(item); }); });
  top->addWidget(edit);
  // Only the tile being deleted shows the spinner. The others keep their delete button, but
  // deleteTemplate returns at once while one delete is running.
  if (m_deletingId == item.id) {
    auto* spinner = new KivoSpinner(18, 2, KivoColor::primary(), tile);
    spinner->setObjectName(QStringLiteral("sellerTemplateDeleting"));
    top->addWidget(spinner);
  } else {
    auto* remove = new QToolButton(tile);
    remove->setObjectName(QStringLiteral("sellerTemplateDelete"));
    remove->setToolTip(text("Delete", "حذف"));
    remove->setIcon(iconFor(QStringLiteral("delete"), 20, KivoColor::error()));
    // No timer is needed here: deleteTemplate waits for the seller's answer before it first
    // renders the list, so the click is over by then.
    connect(remove, &QToolButton::clicked, this, [this, item] { runDetached(deleteTemplate(item)); });
    top->addWidget(remove);
  }
  column->addLayout(top);
  auto* chips = new KivoFlowLayout(nullptr, 8);
  // Both numbers come from the template's own count fields and are not counted from its option
  // groups here.
  auto* groups = new SellerOptionModeChip(QStringLiteral("list"), QString::number(item.groupsCount) + text(" groups", " مجموعة"), tile);
  groups->setObjectName(QStringLiteral("sellerTemplateGroupsCount"));
  chips->addWidget(groups);
  auto* values = new SellerOptionModeChip(QStringLiteral("tune"), QString::number(item.valuesCount) + text(" values", " قيمة"), tile);
  values->setObjectName(QStringLiteral("sellerTemplateValuesCount"));
  chips->addWidget(values);
  if (!item.updatedAt.trimmed().isEmpty()) {
    // The time is isolated as left-to-right text so that its parts keep their order inside an
    // Arabic page.
    auto* updated = new SellerOptionModeChip(QStringLiteral("schedule"), isolateLeftToRight(item.updatedAt), tile);
    updated->setObjectName(QStringLiteral("sellerTemplateUpdatedAt"));
    chips->addWidget(updated);
  }
  column->addLayout(chips);
  return tile;
}

// Brings the editor card in line with m_editorOpen, m_saving and the language. It leaves the name
// field alone, which lets it run at any time without losing input.
void SellerProductOptionTemplatesScreen::renderEditor() {
  m_editorCard->setVisible(m_editorOpen);
  const auto label = [this](const char* objectName, const QString& value) {
    if (auto* shown = m_editorCard->findChild<QLabel*>(QString::fromLatin1(objectName))) shown->setText(value);
  };
  // The pointers returned here are used without a test, so each name asked for below must belong
  // to a button made in the constructor.
  const auto button = [this](const char* objectName) { return m_editorCard->findChild<QPushButton*>(QString::fromLatin1(objectName)); };
  label("sellerTemplateEditorTitle", isEditingExisting() ? text("Edit template", "تعديل القالب") : text("Create template", "إنشاء قالب جديد"));
  label("sellerTemplateNameCaption", text("Template name", "اسم القالب"));
  label("sellerTemplateOptionsTitle", text("Product options", "خيارات المنتج"));
  QPushButton* close = button("sellerTemplateEditorClose");
  close->setText(text("Close", "إغلاق"));
  close->setEnabled(!m_saving);
  QPushButton* addGroup = button("sellerTemplateAddGroup");
  addGroup->setText(text("Add group", "إضافة مجموعة"));
  addGroup->setEnabled(!m_saving);
  QPushButton* cancel = button("sellerTemplateCancel");
  cancel->setText(text("Cancel", "إلغاء"));
  cancel->setEnabled(!m_saving);
  QPushButton* save = button("sellerTemplateSave");
  save->setText(m_saving ? QString() : text("Save template", "حفظ القالب"));
  save->setEnabled(!m_saving);
  // Found by type alone, which works because the save button holds a single spinner.
  if (auto* spinner = save->findChild<KivoSpinner*>()) spinner->setVisible(m_saving);
  m_optionEditor->setSaving(m_saving);
}

}  // namespace kivo
