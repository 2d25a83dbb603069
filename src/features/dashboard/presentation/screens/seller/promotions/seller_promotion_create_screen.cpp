/*
 * Builds the seller's editor for a promotion and runs everything behind it, both for a new offer
 * and for one handed in to be changed. m_form holds the state: user input writes to it, then
 * redraw() pushes it back into the fields and the two cards, so the widgets follow the form. The
 * first show starts the load of products and categories, and a successful load is followed by one
 * request for the offer's details. Loads, pickers, uploads and saves are detached coroutines that
 * check a QPointer after waiting, because the screen can be destroyed meanwhile. m_saving and
 * m_uploading block actions that would collide with a running request.
 */
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_create_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/platform/date_time_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_image_picking.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_cards.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_widgets.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/widgets/dashboard_header_actions.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

using namespace seller;

namespace {

// The first and last day the date picker is given in pickDateTime(). They limit the picker only; a
// date typed into the field by hand does not pass through them.
const QDate kFirstPickableDay(2000, 1, 1);
const QDate kLastPickableDay(2100, 1, 1);
// How many products loadTargets() asks for per request. With full pages, 250 products take three
// requests: 100, 100 and 50.
constexpr int kTargetsPageSize = 100;

// Writes only when the text differs. QLineEdit::setText() moves the cursor to the end and drops
// selection and undo history, so without the check each redraw() during typing would throw the
// cursor out of the middle of a word.
void setFieldText(QLineEdit* field, const QString& value) {
  if (field->text() != value) field->setText(value);
}

QLabel* editorHelp(QWidget* parent) {
  auto* help = new QLabel(parent);
  help->setWordWrap(true);
  setRole(help, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  return help;
}

}  // namespace

// The order of these steps matters. The form state must exist before redraw() reads it,
// buildForm() makes the widgets that retranslate() and arrange() work on, and redraw() comes last
// because it fills fields, dropdowns and cards together. No request starts here; that waits for
// the first showEvent().
SellerPromotionCreateScreen::SellerPromotionCreateScreen(std::optional<SellerPromotionItem> promotion,
                                                         SellerPromotionCreateScreenDeps deps, QWidget* parent)
    : QWidget(parent), m_promotion(std::move(promotion)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPromotionCreateScreen"));
  m_form = promotionFormFor(m_promotion);
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  buildForm();
  buildPage();
  retranslate();
  arrange();
  redraw();
}

SellerPromotionCreateScreen::~SellerPromotionCreateScreen() = default;

bool SellerPromotionCreateScreen::arabic() const { return prefersArabic(this); }

// Both literals are read as UTF-8, which the Arabic words and the emoji in the notes need. The
// language is looked up at each call, so a text set once stays in its old language until
// retranslate() or redraw() sets it again.
QString SellerPromotionCreateScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// Falls back to the system clock when the dependencies bring none. The snack bar, the date
// picker's default and the checks in submit() take their time from here, so a supplied clock
// governs them together.
TimeSource& SellerPromotionCreateScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

void SellerPromotionCreateScreen::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(3), time());
}

// Called again when the language switches, because the title is fixed once the frame is built. The
// old frame is handed over to be replaced while m_container, with the whole form inside, is kept,
// so nothing typed is lost. m_frameArabic remembers the language of the title for changeEvent() to
// compare.
void SellerPromotionCreateScreen::buildPage() {
  DashboardPage::Options options;
  options.title = editing() ? text("Edit Offer", "تعديل العرض") : text("Create Offer", "إنشاء عرض");
  options.path = QStringLiteral("/seller/promotions/new");
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.maxWidth = 1160;
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
}

// ---- The form ------------------------------------------------------------------------------------

void SellerPromotionCreateScreen::buildForm() {
  // Each caption is registered in m_texts with both wordings and stays empty here; retranslate()
  // fills it. The label must live as long as the screen, since m_texts keeps a plain pointer to
  // it.
  const auto caption = [this](QWidget* parent, const char* english, const char* arabicText) {
    auto* label = new QLabel(parent);
    setRole(label, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
    m_texts.append({label, {english, arabicText}});
    return label;
  };
  // A caption over its field, and a help line under it when given.
  const auto labelled = [&](QWidget* parent, QWidget* field, const char* english, const char* arabicText, QLabel** captionOut = nullptr,
                            QLabel** helpOut = nullptr) {
    // The caption goes in first and is therefore item 0 of the box's layout, which syncForm()
    // relies on to find the combo price caption. The help label gets no text and no entry in
    // m_texts here, so the caller has to supply one or set it elsewhere.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel* label = caption(box, english, arabicText);
    label->setBuddy(field);
    column->addWidget(label);
    field->setParent(box);
    column->addWidget(field);
    if (captionOut) *captionOut = label;
    if (helpOut) {
      *helpOut = editorHelp(box);
      column->addWidget(*helpOut);
    }
    return box;
  };
  // Two parts side by side, stacked on a narrow window.
  const auto pair = [this](QWidget* parent, QWidget* first, QWidget* second) {
    auto* row = new QWidget(parent);
    // The column rule is asked again whenever the layout needs it: {1} gives one column, {1, 1}
    // two of equal width. It holds the screen through a QPointer and answers with two columns if
    // the screen is gone.
    QPointer<QWidget> self(this);
    auto* grid = new ResponsiveColumnsLayout(
        [self](int) { return self && isNarrow(self) ? std::vector<int>{1} : std::vector<int>{1, 1}; }, 12, 12, 12, row);
    grid->setContentsMargins(0, 0, 0, 0);
    first->setParent(row);
    second->setParent(row);
    grid->addWidget(first);
    grid->addWidget(second);
    return row;
  };
  // The input hint only steers on-screen keyboards and rejects nothing. The text is stored in the
  // form as typed, and submit() has it checked.
  const auto numberField = [](const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
  };
  // Ties a field to one text member of m_form. textEdited fires for the user's edits but not for
  // setText(), so syncForm() can write to the field without coming back here. Pass true when the
  // value shows elsewhere at once, as the quantity does in the combo help and note; with false the
  // value is stored and the cards get it at the next redraw().
  const auto bind = [this](QLineEdit* field, QString seller::PromotionForm::*member, bool redraws) {
    connect(field, &QLineEdit::textEdited, this, [this, member, redraws](const QString& value) {
      m_form.*member = value;
      if (redraws) redraw();
    });
  };

  QVBoxLayout* column = nullptr;
  GlassCard* card = sellerCard(m_container, QStringLiteral("sellerPromotionFormCard"), column, 24);
  m_formCard = card;
  column->setSpacing(14);
  QWidget* content = card->content();

  m_imageHeading = new QLabel(content);
  setRole(m_imageHeading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
  m_texts.append({m_imageHeading, {"Offer image", "صورة العرض"}});
  column->addWidget(m_imageHeading);
  auto* imageHolder = new QWidget(content);
  m_imageColumn = new QVBoxLayout(imageHolder);
  m_imageColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(imageHolder);
  auto* imageButtons = new QWidget(content);
  auto* imageRow = new QHBoxLayout(imageButtons);
  imageRow->setContentsMargins(0, 0, 0, 0);
  imageRow->setSpacing(8);
  m_upload = new QPushButton(iconFor(QStringLiteral("upload"), 18, KivoColor::onPrimaryFill()), QString(), imageButtons);
  m_upload->setObjectName(QStringLiteral("sellerPromotionUploadImage"));
  connect(m_upload, &QPushButton::clicked, this, [this] { runDetached(pickPromotionImage()); });
  m_removeImage = new QPushButton(iconFor(QStringLiteral("delete"), 18, KivoColor::error()), QString(), imageButtons);
  m_removeImage->setObjectName(QStringLiteral("sellerPromotionRemoveImage"));
  setLook(m_removeImage, KivoLook{.role = KivoRole::outlinedButton, .ink = KivoColor::error()});
  connect(m_removeImage, &QPushButton::clicked, this, [this] { removePromotionImage(); });
  imageRow->addWidget(m_upload);
  imageRow->addWidget(m_removeImage);
  imageRow->addStretch(1);
  column->addWidget(imageButtons);

  m_name = new QLineEdit;
  m_name->setObjectName(QStringLiteral("sellerPromotionName"));
  bind(m_name, &seller::PromotionForm::name, true);
  column->addWidget(labelled(content, m_name, "Name", "الاسم"));

  m_template = new QComboBox;
  m_template->setObjectName(QStringLiteral("sellerPromotionTemplate"));
  // Entries carry their key as item data and start without a label. retranslate() looks the label
  // up from the key, so the handler below gets the same key in either language.
  for (const QString& entry : promotionTemplateEntries()) m_template->addItem(QString(), entry);
  connect(m_template, &QComboBox::activated, this, [this](int index) { chooseTemplate(m_template->itemData(index).toString()); });
  column->addWidget(labelled(content, m_template, "Offer template", "نوع ونظام العرض"));

  m_target = new QComboBox;
  m_target->setObjectName(QStringLiteral("sellerPromotionTarget"));
  // activated is emitted when the user picks an entry, not when code sets the index.
  // syncDropdowns() can therefore clear, refill and select without calling chooseTargetType().
  connect(m_target, &QComboBox::activated, this, [this](int index) { chooseTargetType(m_target->itemData(index).toString()); });
  column->addWidget(labelled(content, m_target, "Target", "الهدف"));

  // The deal kind's part.
  m_comboQuantity = numberField("sellerPromotionBundleQuantity");
  bind(m_comboQuantity, &seller::PromotionForm::bundleQuantity, true);
  QLabel* quantityHelp = nullptr;
  m_comboQuantityBox = labelled(content, m_comboQuantity, "Bundle Quantity (e.g. 2 or 3 items) *", "عدد القطع في العرض (مثلاً 2 أو 3 قطع) *",
                                nullptr, &quantityHelp);
  m_texts.append({quantityHelp, {"How many items of this product must the customer buy", "كم قطعة يشتريها الزبون من هذا المنتج ليحصل على السعر المخفض"}});
  column->addWidget(m_comboQuantityBox);
  m_comboPrice = numberField("sellerPromotionComboPrice");
  bind(m_comboPrice, &seller::PromotionForm::comboPrice, false);
  // labelled() has just put this empty caption at the end of m_texts, so removeLast() must follow
  // directly; a registration in between would be dropped in its place. If the entry stayed,
  // retranslate() would blank the caption that syncForm() sets.
  m_comboPriceBox = labelled(content, m_comboPrice, "", "", nullptr, &m_comboPriceHelp);
  m_texts.removeLast();  // its caption follows the selection
  column->addWidget(m_comboPriceBox);
  m_secondPercent = numberField("sellerPromotionSecondPercent");
  bind(m_secondPercent, &seller::PromotionForm::secondDiscountPercent, false);
  QLabel* secondHelp = nullptr;
  m_secondBox = labelled(content, m_secondPercent, "Discount on second item (%) *", "نسبة خصم القطعة الثانية (%) *", nullptr, &secondHelp);
  m_texts.append({secondHelp, {"First item at regular price, second item at this discount",
                               "القطعة الأولى بسعرها الطبيعي، والقطعة الثانية بهذا الخصم (افتراضي 50%)"}});
  column->addWidget(m_secondBox);
  m_note = new QLabel(content);
  m_note->setObjectName(QStringLiteral("sellerPromotionNote"));
  m_note->setWordWrap(true);
  setLook(m_note, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::primary().at(0.10), .ink = KivoColor::onSurface(),
                           .shape = {.radius = 14, .padding = QMargins(12, 10, 12, 10), .weight = 600}});
  column->addWidget(m_note);
  m_bundleHint = editorHelp(content);
  m_bundleHint->setObjectName(QStringLiteral("sellerPromotionBundleHint"));
  m_texts.append({m_bundleHint, {"Choose at least two different products to appear together in the offer.",
                                 "اختر منتجين مختلفين أو أكثر ليظهروا معًا داخل العرض."}});
  column->addWidget(m_bundleHint);

  m_discountKind = new QComboBox;
  m_discountKind->setObjectName(QStringLiteral("sellerPromotionDiscountKind"));
  m_discountKind->addItem(QString(), QStringLiteral("Percent"));
  m_discountKind->addItem(QString(), QStringLiteral("Amount"));
  // The stored values are the fixed words "Percent" and "Amount", never the translated labels. The
  // redraw is needed because the summary card shows the discount in terms of this choice.
  connect(m_discountKind, &QComboBox::activated, this, [this](int index) {
    m_form.discountKind = m_discountKind->itemData(index).toString();
    redraw();
  });
  m_discountValue = numberField("sellerPromotionDiscountValue");
  bind(m_discountValue, &seller::PromotionForm::discountValue, false);
  m_discountRow = pair(content, labelled(content, m_discountKind, "Discount kind", "نوع الخصم"),
                       labelled(content, m_discountValue, "Discount value", "قيمة الخصم"));
  column->addWidget(m_discountRow);

  m_benefit = new QPlainTextEdit;
  m_benefit->setObjectName(QStringLiteral("sellerPromotionBenefit"));
  // Room for two lines of text plus 24 pixels for the frame and margins. Tab is set to move on to
  // the next field, which a plain text editor would otherwise insert as a character.
  m_benefit->setFixedHeight(m_benefit->fontMetrics().lineSpacing() * 2 + 24);
  m_benefit->setTabChangesFocus(true);
  // QPlainTextEdit has no signal for user edits alone: textChanged also fires when syncForm()
  // calls setPlainText(). m_syncing filters those calls out, so that only typing writes to the
  // form.
  connect(m_benefit, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_syncing) m_form.bundleBenefit = m_benefit->toPlainText();
  });
  m_benefitBox = labelled(content, m_benefit, "Bundle benefit", "فائدة الباقة");
  column->addWidget(m_benefitBox);

  // A date can be typed or picked. Typing goes through bind() as raw text, while the icon opens
  // pickDateTime(), which writes its formatted result to the same form member.
  const auto dateField = [this](const char* name, bool starts) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    QAction* pick = field->addAction(iconFor(QStringLiteral("event"), 18, KivoColor::primaryText()), QLineEdit::TrailingPosition);
    pick->setObjectName(QString::fromLatin1(name) + QStringLiteral("Pick"));
    connect(pick, &QAction::triggered, this, [this, starts] { runDetached(pickDateTime(starts)); });
    return field;
  };
  m_starts = dateField("sellerPromotionStarts", true);
  bind(m_starts, &seller::PromotionForm::starts, false);
  m_ends = dateField("sellerPromotionEnds", false);
  bind(m_ends, &seller::PromotionForm::ends, false);
  // The end field and the happy hour note share one cell beside the start field. syncForm() shows
  // exactly one of the two, so the pair keeps its shape when the offer type changes.
  auto* endsHolder = new QWidget;
  auto* endsColumn = new QVBoxLayout(endsHolder);
  endsColumn->setContentsMargins(0, 0, 0, 0);
  m_endsBox = labelled(endsHolder, m_ends, "Ends (YYYY-MM-DD hh:mm AM/PM)", "ينتهي في (YYYY-MM-DD HH:mm)");
  endsColumn->addWidget(m_endsBox);
  m_happyHourNote = editorHelp(endsHolder);
  m_happyHourNote->setObjectName(QStringLiteral("sellerPromotionHappyHourNote"));
  m_texts.append({m_happyHourNote, {"Happy hour ends automatically after 1 hour.", "الساعة السعيدة بتنتهي تلقائياً بعد ساعة واحدة."}});
  endsColumn->addWidget(m_happyHourNote);
  column->addWidget(pair(content, labelled(content, m_starts, "Starts (YYYY-MM-DD hh:mm AM/PM)", "يبدأ في (YYYY-MM-DD HH:mm)"), endsHolder));

  m_minOrder = numberField("sellerPromotionMinOrder");
  bind(m_minOrder, &seller::PromotionForm::minOrder, false);
  m_maxUses = numberField("sellerPromotionMaxUses");
  bind(m_maxUses, &seller::PromotionForm::maxUses, false);
  QLabel* usesHelp = nullptr;
  QWidget* uses = labelled(content, m_maxUses, "Max uses", "الحد الأقصى للاستخدام", nullptr, &usesHelp);
  m_texts.append({usesHelp, {"0 means unlimited.", "0 يعني غير محدود."}});
  column->addWidget(pair(content, labelled(content, m_minOrder, "Min order (EGP)", "حد أدنى للطلب (ج.م)"), uses));

  m_autoApply = new QCheckBox(content);
  m_autoApply->setObjectName(QStringLiteral("sellerPromotionAutoApply"));
  setRole(m_autoApply, KivoRole::switchToggle);
  // clicked is used instead of toggled because setChecked() in syncForm() emits toggled as well.
  // With toggled, a redraw that changes the box would start another redraw from inside itself.
  connect(m_autoApply, &QCheckBox::clicked, this, [this](bool on) {
    m_form.autoApply = on;
    redraw();
  });
  column->addWidget(m_autoApply);
  m_stackable = new QCheckBox(content);
  m_stackable->setObjectName(QStringLiteral("sellerPromotionStackable"));
  setRole(m_stackable, KivoRole::switchToggle);
  connect(m_stackable, &QCheckBox::clicked, this, [this](bool on) {
    m_form.stackable = on;
    redraw();
  });
  column->addWidget(m_stackable);
  QLabel* stackableHelp = editorHelp(content);
  m_texts.append({stackableHelp, {"Can be combined with other offers.", "يمكن دمجه مع عروض أخرى."}});
  column->addWidget(stackableHelp);

  m_summary = new PromotionSummaryCard(m_container);
  PromotionTargetsActions actions;
  // The card keeps these callbacks, so they reach the screen through a QPointer and do nothing
  // once it is gone. Both searches redraw at each change, since the text filters the lists and,
  // for products, also decides whether redraw() puts the stored list in order.
  QPointer<SellerPromotionCreateScreen> self(this);
  actions.toggleProduct = [self](const QString& id) {
    if (self) self->toggleProduct(id);
  };
  actions.toggleCategory = [self](const QString& name) {
    if (self) self->toggleCategory(name);
  };
  actions.retry = [self] {
    if (self) runDetached(self->loadTargets());
  };
  actions.productSearchChanged = [self](const QString& value) {
    if (!self) return;
    self->m_form.productSearch = value;
    self->redraw();
  };
  actions.categorySearchChanged = [self](const QString& value) {
    if (!self) return;
    self->m_form.categorySearch = value;
    self->redraw();
  };
  m_targets = new PromotionTargetsCard(std::move(actions), m_container);

  m_primary = new QPushButton;
  m_primary->setObjectName(QStringLiteral("sellerPromotionSubmit"));
  m_primary->setMinimumWidth(120);
  connect(m_primary, &QPushButton::clicked, this, [this] { runDetached(submit()); });
  m_cancel = new QPushButton;
  m_cancel->setObjectName(QStringLiteral("sellerPromotionCancel"));
  setRole(m_cancel, KivoRole::outlinedButton);
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/seller/promotions"));
  });
  m_buttons = new SellerResponsiveActionWrap({m_primary, m_cancel}, SellerActionWrapLayout::Options{}, m_container);

  // Only an empty holder so far. The form card, the two cards and the buttons are children of
  // m_container until arrange() moves them in here and gives the holder its layout.
  m_arrangement = new QWidget(m_container);
  m_arrangement->setObjectName(QStringLiteral("sellerPromotionArrangement"));
  m_bodyLayout->addWidget(m_arrangement);
  m_bodyLayout->addStretch(1);
}

// Sets the words that depend on the language alone; those that also depend on the form's state are
// set in syncForm(). A redraw() must follow, because the last two lines only mark the target
// entries and the picture as outdated: syncDropdowns() and syncImage() do the rebuilding.
void SellerPromotionCreateScreen::retranslate() {
  for (const auto& [label, words] : m_texts) label->setText(text(words.first, words.second));
  m_upload->setText(m_form.imageUrl ? text("Change image", "تغيير الصورة") : text("Upload image", "رفع صورة"));
  m_removeImage->setText(text("Delete", "حذف"));
  m_autoApply->setText(text("Auto apply", "تطبيق تلقائي"));
  m_stackable->setText(text("Stackable", "قابل للتجميع"));
  m_discountKind->setItemText(0, text("Percent", "نسبة"));
  m_discountKind->setItemText(1, text("Amount", "قيمة"));
  const bool ar = arabic();
  for (int at = 0; at < m_template->count(); ++at) {
    m_template->setItemText(at, promotionTemplateLabel(m_template->itemData(at).toString(), ar));
  }
  m_cancel->setText(text("Cancel", "إلغاء"));
  m_targetEntriesKey.clear();
  m_imageBuilt = false;
}

// One column below 700 of window; otherwise the form beside a column of 420 (360 below a desktop
// window) holding the two cards, the buttons under both.
void SellerPromotionCreateScreen::arrange() {
  // 0 is the single column, 1 the side column of 360 and 2 the one of 420. The mode is compared
  // first because this runs on every resize: dragging the window from 650 to 600 stays in mode 0
  // and moves no widget, while crossing 700 rebuilds the layout.
  const int mode = isNarrow(this) ? 0 : (isSellerDesktopViewport(this) ? 2 : 1);
  if (mode == m_arrangedMode) return;
  m_arrangedMode = mode;
  if (QLayout* old = m_arrangement->layout()) {
    for (QWidget* part : {m_formCard, static_cast<QWidget*>(m_summary), static_cast<QWidget*>(m_targets), m_buttons}) {
      old->removeWidget(part);
    }
    // The cards must leave the old side holder before it is deleted, or they would be destroyed
    // along with it as its children. Deleting the layout itself leaves the widgets alive, and it
    // has to go before the new one is made because a widget holds only one layout.
    for (QWidget* holder : m_arrangement->findChildren<QWidget*>(QStringLiteral("sellerPromotionSide"), Qt::FindDirectChildrenOnly)) {
      for (QWidget* part : {static_cast<QWidget*>(m_summary), static_cast<QWidget*>(m_targets)}) part->setParent(m_arrangement);
      holder->deleteLater();
    }
    delete old;
  }
  auto* column = new QVBoxLayout(m_arrangement);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  // setParent() hides a widget even when the parent stays the same, so each part needs show()
  // afterwards. The two cards are moved once more into the side holder below and are shown again
  // there for the same reason.
  for (QWidget* part : {m_formCard, static_cast<QWidget*>(m_summary), static_cast<QWidget*>(m_targets), m_buttons}) {
    part->setParent(m_arrangement);
    part->show();
  }
  if (mode == 0) {
    column->addWidget(m_formCard);
    column->addWidget(m_summary);
    column->addWidget(m_targets);
    column->addWidget(m_buttons);
    return;
  }
  auto* row = new QHBoxLayout;
  row->setSpacing(14);
  row->addWidget(m_formCard, 1, Qt::AlignTop);
  auto* side = new QWidget(m_arrangement);
  side->setObjectName(QStringLiteral("sellerPromotionSide"));
  side->setFixedWidth(mode == 2 ? 420 : 360);
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  sideColumn->setSpacing(14);
  m_summary->setParent(side);
  m_targets->setParent(side);
  sideColumn->addWidget(m_summary);
  sideColumn->addWidget(m_targets);
  sideColumn->addStretch(1);
  m_summary->show();
  m_targets->show();
  row->addWidget(side, 0, Qt::AlignTop);
  column->addLayout(row);
  column->addWidget(m_buttons);
}

void SellerPromotionCreateScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// The targets are requested on the first show only; hiding and showing the screen again does not
// repeat the load. The flag stays set after a failure too, and from then on Retry in the targets
// card is the way to load again.
void SellerPromotionCreateScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  arrange();
  if (m_targetsRequested) return;
  m_targetsRequested = true;
  runDetached(loadTargets());
}

void SellerPromotionCreateScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The frame is rebuilt only when the switch is between Arabic and another language, as the title
  // has just two wordings. retranslate() has to come before redraw(), which picks up what it
  // marked as outdated and sets the texts that depend on the form.
  if (event->type() == QEvent::LocaleChange) {
    if (arabic() != m_frameArabic) buildPage();
    retranslate();
    redraw();
  }
}

// ---- Redrawing -----------------------------------------------------------------------------------

void SellerPromotionCreateScreen::redraw() {
  // Without a search the stored list itself is put in order, so the chips follow it.
  if (m_form.productSearch.trimmed().isEmpty()) m_products = orderedPromotionProducts(std::move(m_products), m_form.selectedProducts);
  // The fields are brought up to date before the cards. The view hands the cards pointers to this
  // screen's own members instead of copies, and it is a local, so it is filled anew for each
  // redraw. The signal comes last, when fields and cards show the same state.
  syncForm();
  PromotionCardsView view;
  view.form = &m_form;
  view.saving = m_saving;
  view.loadingTargets = m_loadingTargets;
  view.loadError = m_loadError;
  view.products = &m_products;
  view.categories = &m_categories;
  view.apiBase = m_deps.apiBase;
  m_summary->showView(view);
  m_targets->showView(view);
  emit redrawn();
}

void SellerPromotionCreateScreen::syncDropdowns() {
  const std::optional<QString> entry = shownPromotionTemplate(m_form);
  m_template->setCurrentIndex(entry ? m_template->findData(*entry) : -1);
  const bool combo = m_form.dealKind == QLatin1String("combo_bundle");
  const qsizetype selected = m_form.selectedProducts.size();
  // The key names the set of entries the dropdown needs, so it is refilled only when that set
  // changes. For a combo, no product and one product both give "combo:0" and share a label, while
  // three give "combo:3" because the Arabic label contains the number. retranslate() empties the
  // key, which matches none of these and forces a refill.
  const QString key = combo ? QStringLiteral("combo:%1").arg(selected > 1 ? selected : 0) : QStringLiteral("plain");
  if (key != m_targetEntriesKey) {
    m_targetEntriesKey = key;
    m_target->clear();
    if (combo) {
      const QString arabicLabel = selected > 1 ? QStringLiteral("منتجات العرض (تم اختيار ") + QString::number(selected) + QLatin1Char(')')
                                               : QStringLiteral("منتج العرض (اختر منتج أو أكثر)");
      m_target->addItem(arabic() ? arabicLabel : QStringLiteral("Combo / Bundle Products"), QStringLiteral("Product"));
    } else {
      m_target->addItem(text("Product", "المنتج"), QStringLiteral("Product"));
      m_target->addItem(text("Category", "التصنيف"), QStringLiteral("Category"));
      m_target->addItem(text("All", "الكل"), QStringLiteral("All"));
    }
  }
  // findData() gives -1 for an unknown value, which leaves the target dropdown without a
  // selection. The discount kind is treated differently: std::max turns the -1 into 0, so an
  // unknown kind shows as Percent, though m_form itself is not changed.
  m_target->setCurrentIndex(m_target->findData(m_form.targetType));
  m_target->setEnabled(!combo && !m_saving && !m_uploading);
  m_template->setEnabled(!m_saving && !m_uploading);
  m_discountKind->setCurrentIndex(std::max(0, m_discountKind->findData(m_form.discountKind)));
  m_discountKind->setEnabled(!m_saving);
}

void SellerPromotionCreateScreen::syncImage() {
  const QString stored = m_form.imageUrl.value_or(QString()).trimmed();
  const std::optional<QString> url = stored.isEmpty() ? std::nullopt : std::optional<QString>(resolvePublicImageUrl(stored, m_deps.apiBase));
  // The picture is rebuilt only for a new address or after retranslate(), whose placeholder words
  // need the new language. Otherwise every keystroke in the name field, which redraws, would
  // create the frame afresh and show its placeholder again.
  if (!m_imageBuilt || url != m_imageShownUrl) {
    if (m_image) {
      // deleteLater() acts only once control is back in the event loop, so the old frame is hidden
      // now; otherwise it would stand in the column beside its replacement until then.
      m_image->hide();
      m_image->deleteLater();
    }
    QWidget* placeholder = new QWidget;
    setRole(placeholder, KivoRole::tintedBox, softSurfaceTint());
    auto* column = new QVBoxLayout(placeholder);
    if (url) {
      column->addWidget(new KivoSpinner(24, 3, KivoColor::primary(), placeholder), 0, Qt::AlignCenter);
    } else {
      column->addStretch(1);
      column->addWidget(new KivoIconLabel(QStringLiteral("image"), 36, KivoColor::mutedText(), placeholder), 0, Qt::AlignHCenter);
      auto* words = new QLabel(text("Choose an image for the offer", "اختر صورة تمثل العرض"), placeholder);
      words->setAlignment(Qt::AlignCenter);
      words->setWordWrap(true);
      setRole(words, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700});
      column->addWidget(words);
      column->addStretch(1);
    }
    m_image = new PromotionImageFrame(url, placeholder, 18, m_imageColumn->parentWidget());
    m_image->setObjectName(QStringLiteral("sellerPromotionFormImage"));
    m_imageColumn->addWidget(m_image);
    m_image->show();
    m_imageShownUrl = url;
    m_imageBuilt = true;
  }
  // From here on the state is applied at every redraw, outside the rebuild, so the start and end
  // of an upload change the veil and the buttons while the same picture stays in place.
  m_image->setVeiled(m_uploading);
  const bool busy = m_saving || m_uploading;
  m_upload->setText(m_form.imageUrl ? text("Change image", "تغيير الصورة") : text("Upload image", "رفع صورة"));
  m_upload->setEnabled(!busy);
  m_removeImage->setVisible(m_form.imageUrl.has_value());
  m_removeImage->setEnabled(!busy);
}

// Copies m_form into the widgets and derives which parts are visible and enabled. It must not
// write to the form. m_syncing is set for the whole run so that the benefit editor's textChanged
// is ignored; a return added in the middle would leave it set and typing there would no longer be
// stored.
void SellerPromotionCreateScreen::syncForm() {
  m_syncing = true;
  const PromotionForm& f = m_form;
  setFieldText(m_name, f.name);
  setFieldText(m_comboQuantity, f.bundleQuantity);
  setFieldText(m_comboPrice, f.comboPrice);
  setFieldText(m_secondPercent, f.secondDiscountPercent);
  setFieldText(m_discountValue, f.discountValue);
  if (m_benefit->toPlainText() != f.bundleBenefit) m_benefit->setPlainText(f.bundleBenefit);
  setFieldText(m_starts, f.starts);
  setFieldText(m_ends, f.ends);
  setFieldText(m_minOrder, f.minOrder);
  setFieldText(m_maxUses, f.maxUses);
  m_autoApply->setChecked(f.autoApply);
  m_stackable->setChecked(f.stackable);

  const bool combo = f.dealKind == QLatin1String("combo_bundle");
  const bool buyTwo = f.dealKind == QLatin1String("buy_2_get_1");
  const bool second = f.dealKind == QLatin1String("second_discount");
  const bool bundle = f.type == kPromotionBundle;
  const bool happyHour = f.type == kPromotionHappyHour;
  const bool several = f.selectedProducts.size() > 1;
  // Stands in the Arabic combo texts for the number of pieces: "3" gives a sentence about three
  // pieces, and an empty field shows X until a number is entered. It is only for display and is
  // not written to the form.
  const QString quantity = f.bundleQuantity.trimmed().isEmpty() ? QStringLiteral("X") : f.bundleQuantity.trimmed();
  const bool ar = arabic();
  // A quantity makes sense for one repeated product, so the box goes away once two or more
  // products are selected. The combo price stays in both cases, but its caption and help switch
  // between a price for several products and one for several pieces.
  m_comboQuantityBox->setVisible(combo && !several);
  m_comboPriceBox->setVisible(combo);
  if (auto* caption = qobject_cast<QLabel*>(m_comboPriceBox->layout()->itemAt(0)->widget())) {
    caption->setText(ar ? (several ? QStringLiteral("سعر الكومبو الإجمالي (ج.م) *") : QStringLiteral("سعر الباقة الإجمالي للقطع (ج.م) *"))
                        : QStringLiteral("Total Bundle Price (EGP) *"));
  }
  m_comboPriceHelp->setText(ar ? (several ? QStringLiteral("اكتب سعر العرض للمنتجين معاً (بدل مجموع سعريهما)")
                                          : QStringLiteral("اكتب سعر العرض الإجمالي للـ ") + quantity +
                                                QStringLiteral(" قطع معاً (بدل مجموع سعرها الأصلي)"))
                               : QStringLiteral("Enter the combined special bundle price"));
  m_secondBox->setVisible(!combo && !buyTwo && second);
  QString note;
  if (combo) {
    note = several ? text("Select two products below. When a customer adds one item to their cart, an upsell card will suggest completing the combo!",
                          "🍔🍟 اختر منتجين مختلفين من القائمة أدناه. إذا أضاف الزبون أحد المنتجين للسلة، سيظهر له فوراً اقتراح في السلة: خذ معاه المنتج التاني بخصم كذا!")
                   : (ar ? QStringLiteral("📦 عرض كميات: إذا أضاف الزبون قطعة واحدة من المنتج للسلة، سيظهر له فوراً اقتراح في السلة: أضف قطعة ثانية (أو كمل الـ ") +
                               quantity + QStringLiteral(" قطع) بسعر خاص ووفر الفرق!")
                         : QStringLiteral("Multi-buy deal: when a customer adds one item to their cart, an upsell card will suggest adding more to complete the bundle!"));
  } else if (buyTwo) {
    note = text("🎁 Buy 2 Get 1 Free: When buying 2, the 3rd is free! An upsell recommendation appears in the cart when 2 items are selected.",
                "🎁 عرض اتنين والتالتة هدية: عند شراء قطعتين يحصل العميل على الثالثة مجاناً! ويظهر له اقتراح تلقائي في السلة عند اختيار قطعتين لإضافة الثالثة هدية.");
  } else if (second) {
    note = text("🏷️ Second item discount: Cart will suggest adding a second item at 50% off as soon as 1 item is placed in the cart.",
                "🏷️ خصم القطعة الثانية: بمجرد أن يضع العميل قطعة واحدة بالسلة، سيظهر له اقتراح في السلة لإضافة قطعة ثانية بنصف السعر!");
  }
  m_note->setText(note);
  m_note->setVisible(!note.isEmpty());
  // The plain bundle type asks for different products, while the three special deal kinds explain
  // themselves in the note above, so hint and note do not appear together. Likewise the discount
  // row and the benefit box belong to the "default" deal kind only.
  m_bundleHint->setVisible(!combo && !buyTwo && !second && bundle);
  const bool plainDeal = f.dealKind == QLatin1String("default");
  m_discountRow->setVisible((f.type == kPromotionDiscount || happyHour) && plainDeal);
  m_benefitBox->setVisible(bundle && plainDeal);
  m_endsBox->setVisible(!happyHour);
  m_happyHourNote->setVisible(happyHour);

  // An upload leaves these fields open so the seller can go on typing; a save closes them. The
  // dropdowns, except for the discount kind, and the image buttons are stricter and are closed in
  // both cases, as are the two buttons at the bottom.
  for (QWidget* field : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_comboQuantity), static_cast<QWidget*>(m_comboPrice),
                         static_cast<QWidget*>(m_secondPercent), static_cast<QWidget*>(m_discountValue), static_cast<QWidget*>(m_benefit),
                         static_cast<QWidget*>(m_starts), static_cast<QWidget*>(m_ends), static_cast<QWidget*>(m_minOrder),
                         static_cast<QWidget*>(m_maxUses), static_cast<QWidget*>(m_autoApply), static_cast<QWidget*>(m_stackable)}) {
    field->setEnabled(!m_saving);
  }
  syncDropdowns();
  syncImage();
  const bool busy = m_saving || m_uploading;
  m_primary->setEnabled(!busy);
  m_cancel->setEnabled(!busy);
  // The ring in the label colour of the theme shown when the save starts.
  if (m_saving && !m_primarySpinner) {
    m_primarySpinner = new KivoButtonSpinner(m_primary, 18, themeFor(m_primary).onPrimaryFill());
    m_primarySpinner->setRunning(true, QIcon());
  } else if (!m_saving && m_primarySpinner) {
    m_primarySpinner->setRunning(false, QIcon());
    m_primarySpinner->deleteLater();
    m_primarySpinner = nullptr;
  }
  m_primary->setText(m_saving ? QString() : (editing() ? text("Save", "حفظ") : text("Create", "إنشاء")));
  m_syncing = false;
}

// ---- Choices -------------------------------------------------------------------------------------

void SellerPromotionCreateScreen::chooseTemplate(const QString& entry) {
  // Repeats the condition under which the dropdown is disabled, so the rule also holds for a call
  // that does not come from an enabled widget. The language is passed along because applying a
  // template can depend on it, and one choice may change several form members, hence the full
  // redraw.
  if (m_saving || m_uploading) return;
  applyPromotionTemplate(m_form, entry, arabic());
  redraw();
}

void SellerPromotionCreateScreen::chooseTargetType(const QString& targetType) {
  if (m_saving || m_uploading || targetType.isEmpty()) return;
  // A combo always targets products, and syncDropdowns() offers nothing else for it. Changing the
  // type here would leave deal kind and target contradicting each other.
  if (m_form.dealKind == QLatin1String("combo_bundle")) return;
  setPromotionTargetType(m_form, targetType);
  redraw();
}

void SellerPromotionCreateScreen::toggleProduct(const QString& id) {
  // Selections are closed during a save but stay open during an image upload, which does not touch
  // them. Toggling can change much more than the row: going from one product to two switches a
  // combo from quantity to several products, so everything is redrawn.
  if (m_saving) return;
  togglePromotionSelection(m_form.selectedProducts, id);
  redraw();
}

void SellerPromotionCreateScreen::toggleCategory(const QString& name) {
  if (m_saving) return;
  togglePromotionSelection(m_form.selectedCategories, name);
  redraw();
}

void SellerPromotionCreateScreen::removePromotionImage() {
  if (m_saving || m_uploading) return;
  m_form.imageUrl.reset();
  redraw();
}

// ---- Loads ---------------------------------------------------------------------------------------

QCoro::Task<void> SellerPromotionCreateScreen::loadTargets() {
  // The flag keeps a second load from running beside the first, for example when Retry is pressed
  // again. The error is cleared and redrawn at once so that the card goes from the failure to the
  // loading bar.
  if (m_loadingTargets || !m_deps.http) co_return;
  m_loadingTargets = true;
  m_loadError.reset();
  redraw();
  QPointer<SellerPromotionCreateScreen> guard(this);
  // Copied to a local because the loop goes on after a wait without checking whether the screen
  // still exists. Up to the guard check below, the code after the first wait may use only locals,
  // never a member; the client itself must outlive the request.
  KivoHttpClient* http = m_deps.http;
  std::vector<SellerProductItem> loaded;
  QStringList names;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*http);
    int page = 1;
    while (true) {
      QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> request =
          repository.fetchProducts(page, kTargetsPageSize, QString(), QStringLiteral("all"));
      const PagedResponse<std::vector<SellerProductItem>> reply = co_await std::move(request);
      loaded.insert(loaded.end(), reply.data.begin(), reply.data.end());
      // Stops after the last page the reply names. With lastPage 3 it fetches 1, 2 and 3 and stops
      // because 4 > 3; with lastPage 0 or 1 it stops after the first. The value is read from each
      // reply, so a list that grows during the load is followed.
      if (page + 1 > reply.pagination.lastPage) break;
      ++page;
    }
    // Pages are fetched one after another, so a product that shifts between two requests can
    // arrive twice; such repeats are dropped before the list is used.
    loaded = uniquePromotionProducts(loaded);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    // Categories are optional: their failure is swallowed and does not set m_loadError. They are
    // requested only when the products have arrived, since the final names are built from both.
    QStringList store;
    try {
      SellerPortalRepository repository(*http);
      QCoro::Task<QStringList> request = repository.fetchProductCategories();
      store = co_await std::move(request);
    } catch (...) {
      store.clear();  // the names of the products remain
    }
    names = promotionCategoryNames(loaded, store);
  }
  if (!guard) co_return;
  // Cleared before anything else, in success and failure alike, because redraw() shows it and
  // hydrateFromPromotionDetails() returns at once while it is set. On failure the products
  // gathered so far are dropped with the local list, and m_products keeps what it had.
  m_loadingTargets = false;
  if (failure) {
    m_loadError = formatSellerError(failure, arabic());
    redraw();
    emit targetsLoaded();
    co_return;
  }
  m_products = std::move(loaded);
  m_categories = std::move(names);
  redraw();
  emit targetsLoaded();
  runDetached(hydrateFromPromotionDetails());
}

QCoro::Task<void> SellerPromotionCreateScreen::hydrateFromPromotionDetails() {
  // Runs after every successful load of the targets but goes through only once, and only for an
  // existing offer. The flag is set before the wait, so a failed request is not repeated.
  // Hydrating again later would write the stored details over what the seller has changed since.
  if (!m_promotion || m_loadingTargets || m_detailsRequested || !m_deps.http) co_return;
  m_detailsRequested = true;
  QPointer<SellerPromotionCreateScreen> guard(this);
  std::optional<SellerPromotionDetails> details;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<SellerPromotionDetails> request = repository.fetchPromotionDetails(m_promotion->id);
    details = co_await std::move(request);
  } catch (...) {
    details.reset();  // the form keeps what the list handed over
  }
  if (!guard) co_return;
  if (details) {
    hydratePromotionForm(m_form, *details);
    redraw();
  }
  // Sent whether or not the details arrived, so a listener learns that the attempt is over, not
  // that it succeeded. It is not sent when the call returned early.
  emit hydrated();
}

// ---- Picking -------------------------------------------------------------------------------------

QCoro::Task<void> SellerPromotionCreateScreen::pickDateTime(bool starts) {
  if (m_saving) co_return;
  QPointer<SellerPromotionCreateScreen> guard(this);
  // The picker opens at the moment already in the field, or at the present one if that text cannot
  // be read as a date.
  const QDateTime initial = parsePromotionDateTimeOrNow(starts ? m_form.starts : m_form.ends, time().now());
  QCoro::Task<std::optional<QDateTime>> picking = pickDateThenTime(this, kFirstPickableDay, kLastPickableDay, initial);
  const std::optional<QDateTime> picked = co_await std::move(picking);
  if (!guard || !picked) co_return;
  // Seconds are cut off, so 14:30:45 becomes 14:30:00 and the moment matches the minutes shown in
  // the field. A new start also moves the end of a happy hour, whose end field is hidden and
  // cannot be set by hand.
  const QDateTime moment(picked->date(), QTime(picked->time().hour(), picked->time().minute()), Qt::LocalTime);
  const QString shown = formatPromotionDateTimeForDisplay(moment);
  if (starts) {
    m_form.starts = shown;
    syncHappyHourEndsFromStart(m_form);
  } else {
    m_form.ends = shown;
  }
  redraw();
}

QCoro::Task<void> SellerPromotionCreateScreen::pickPromotionImage() {
  if (m_saving || m_uploading || !m_deps.http) co_return;
  QPointer<SellerPromotionCreateScreen> guard(this);
  QCoro::Task<SellerProductImagePickResult> picking = pickSellerProductImages(this, false);
  const SellerProductImagePickResult picked = co_await std::move(picking);
  // Both flags are checked a second time because they are not set while the picker is open: a save
  // or another pick can have begun in that time. From here to the next wait nothing can interrupt,
  // so setting m_uploading closes the gap.
  if (!guard || picked.files.empty() || m_saving || m_uploading) co_return;
  m_uploading = true;
  redraw();
  std::optional<QStringList> addresses;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    // Only the first picked file is uploaded, as an offer has a single picture.
    std::vector<PickedProductImage> one{picked.files.front()};
    QCoro::Task<QStringList> upload = repository.uploadProductImages(std::move(one));
    addresses = co_await std::move(upload);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Exactly one of addresses and failure is set by now, which is why the else branch can use
  // failure unchecked. A failed upload leaves the former picture in the form. m_uploading is reset
  // after both branches, since otherwise the buttons would stay disabled.
  if (addresses) {
    const QString first = addresses->isEmpty() ? QString() : addresses->front().trimmed();
    m_form.imageUrl = first.isEmpty() ? std::nullopt : std::optional<QString>(first);
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  m_uploading = false;
  redraw();
}

// ---- Saving --------------------------------------------------------------------------------------

QCoro::Task<void> SellerPromotionCreateScreen::submit() {
  if (m_saving || m_uploading || !m_deps.http) co_return;
  const bool ar = arabic();
  // "Now" is read once, for every time check.
  const PromotionSubmission outcome = checkPromotionSubmission(m_form, m_products, time().now(), ar);
  // The check returns either an error to show or an input to send, and the input is dereferenced
  // below on that basis. An error returns before m_saving is set, so the form stays open for
  // correction.
  if (outcome.error) {
    showSnack(*outcome.error);
    co_return;
  }
  // Set before the first wait, so a second click returns at the top instead of creating the offer
  // twice. The redraw closes the fields and shows the ring; the input was already taken from the
  // form, so what is sent is what was checked.
  m_saving = true;
  redraw();
  QPointer<SellerPromotionCreateScreen> guard(this);
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    SellerPromotionInput input = *outcome.input;
    if (m_promotion) {
      QCoro::Task<SellerPromotionItem> request = repository.updatePromotion(m_promotion->id, std::move(input));
      co_await std::move(request);
    } else {
      QCoro::Task<SellerPromotionItem> request = repository.createPromotion(std::move(input));
      co_await std::move(request);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Reset for both outcomes. After a failure the redraw opens the form again with everything still
  // in it, ready for another try.
  m_saving = false;
  if (failure) {
    showSnack(formatSellerError(failure, arabic()));
    redraw();
    co_return;
  }
  showSnack(m_promotion ? text("Updated.", "تم التحديث.") : text("Offer created.", "تم إنشاء العرض."));
  redraw();
  // Leaving is the last step, so nothing after it depends on the screen still being there. The
  // message and the redraw come first because they need this widget, and without a navigator the
  // seller simply stays on the saved form.
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/seller/promotions"));
}

}  // namespace kivo
