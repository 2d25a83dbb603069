/*
 * Drives the seller's product form, which creates a product when no product id is given and edits
 * one when it is. The constructor builds every widget once; after that the member flags and lists
 * are the truth, and refreshState() redraws the widgets from them. Fetches start at the first
 * show. Each network coroutine raises its own flag, awaits a repository call, checks that the
 * screen still exists, then applies the answer and lowers the flag. save() reads the widgets
 * through formInput(), checks the values, sends them and moves to the product's page.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_update_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/public_files.h"
#include "core/network/query_params.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_catalogue_rules.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_editor.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_image_picking.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_option_templates_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

namespace kivo {

using namespace seller;

namespace {

// Parts laid out in rows that follow the width: `rowsFor(width)` answers the rows, each a list of
// (part, stretch); the rows are made again only when the answer changes.
class ProductFormRows final : public QWidget {
public:
  using Rows = QList<QList<QPair<int, int>>>;
  // The parts become children of this widget here, so the layouts inside only position them. The
  // callback already runs during construction, through arrange(), so whatever it captures must
  // exist before the rows are created.
  ProductFormRows(QList<QWidget*> parts, std::function<Rows(const QWidget* self, int width)> rowsFor, QWidget* parent)
      : QWidget(parent), m_parts(std::move(parts)), m_rowsFor(std::move(rowsFor)), m_column(new QVBoxLayout(this)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    for (QWidget* part : m_parts) part->setParent(this);
    // A starting width, so the parts have rows before the first resize event. That event brings
    // the real width and rearranges only if its answer differs.
    arrange(700);
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
  }

private:
  // Asks the callback for the rows and rebuilds the layouts when they differ from the last answer.
  // With the weight fields, 700 gives one row of three; shrinking to 650 gives the same answer and
  // changes nothing, while 599 gives three rows of one. The callback is asked on every resize,
  // even when the rows stay the same.
  void arrange(int width) {
    const Rows rows = m_rowsFor(this, width);
    if (rows == m_rows) return;
    m_rows = rows;
    // Deleting a layout item does not delete the widget it holds, so the parts survive as children
    // of this widget and can go into the new rows. The items of a row are deleted first, then the
    // row itself.
    while (QLayoutItem* item = m_column->takeAt(0)) {
      if (QLayout* row = item->layout()) {
        while (QLayoutItem* inner = row->takeAt(0)) delete inner;
      }
      delete item;
    }
    for (const auto& row : rows) {
      auto* line = new QHBoxLayout;
      line->setSpacing(12);
      // The first number of a pair is an index into m_parts and is not range checked, so a
      // callback may only name parts that were passed to the constructor.
      for (const auto& [part, stretch] : row) line->addWidget(m_parts[part], stretch);
      m_column->addLayout(line);
    }
  }

  QList<QWidget*> m_parts;
  std::function<Rows(const QWidget*, int)> m_rowsFor;
  QVBoxLayout* m_column;
  // The last arrangement applied. It starts empty, so the first non-empty answer always causes a
  // layout.
  Rows m_rows;
};

// A caption over its field, with a smaller line under it when one is given.
QWidget* formField(QLabel*& caption, QWidget* field, QLabel** note = nullptr) {
  // The box starts without a parent; the layout or the ProductFormRows it is added to takes it
  // over. The caption is left without text and handed back through the reference, so the caller
  // can give it the object name by which retranslate() finds it.
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  caption = new QLabel(box);
  caption->setWordWrap(true);
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 600});
  column->addWidget(caption);
  field->setParent(box);
  column->addWidget(field);
  if (note) {
    *note = new QLabel(box);
    (*note)->setWordWrap(true);
    setRole(*note, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(*note);
  }
  return box;
}

// Like the captions, a heading is created empty and gets its words from retranslate() by object
// name.
QLabel* formHeading(QWidget* parent) {
  auto* heading = new QLabel(parent);
  setRole(heading, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  return heading;
}

// A spinner that stands in a button in place of its icon (`atStart`) or of its text.
KivoSpinner* buttonSpinner(QPushButton* button, bool atStart, const KivoColor& color) {
  // The spinner sits in a layout inside the button, while the button goes on painting its own icon
  // and text. Whoever shows the spinner must therefore clear the icon or the text it replaces, as
  // refreshState() does. It looks the spinner up by type, so a button should hold just one.
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(atStart ? 16 : 0, 0, atStart ? 16 : 0, 0);
  auto* spinner = new KivoSpinner(16, 2, color, button);
  spinner->hide();
  // AlignLeading follows the layout direction, so the spinner is at the left in English and at the
  // right in a right-to-left layout.
  row->addWidget(spinner, 0, atStart ? (Qt::AlignLeading | Qt::AlignVCenter) : Qt::AlignCenter);
  return spinner;
}

// One picture of the strip with its remove button at the top end corner.
class ProductFormImageTile final : public QWidget {
public:
  // The tile has a fixed size, and the picture fills it entirely. A tile does not change after it
  // is built: a new picture list or a change in `removable` reaches the strip because
  // renderImages() makes new tiles.
  ProductFormImageTile(const QString& url, bool removable, std::function<void()> onRemove, QWidget* parent)
      : QWidget(parent) {
    setFixedSize(120, 96);
    auto* fallback = new QWidget;
    setRole(fallback, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 14});
    auto* column = new QVBoxLayout(fallback);
    column->addWidget(new KivoIconLabel(QStringLiteral("image_not_supported"), 24, KivoColor::mutedText(), fallback), 0,
                      Qt::AlignCenter);
    KivoNetworkImage::Options options;
    options.fit = KivoImageFit::cover;
    options.width = 120;
    options.height = 96;
    m_image = new KivoNetworkImage(url, fallback, options, this);
    m_image->setGeometry(0, 0, 120, 96);
    // Created after the picture, so it lies above it in the stacking order of siblings and
    // receives the clicks.
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("sellerProductFormRemoveImage"));
    m_remove->setIcon(iconFor(QStringLiteral("close"), 14, KivoColor::fixed(Qt::white)));
    setLook(m_remove, KivoLook{.role = KivoRole::filledButton, .tint = KivoColor::fixed(QColor(0, 0, 0)).at(0.65),
                               .shape = KivoShape{.radius = 10, .padding = QMargins(3, 3, 3, 3)}});
    m_remove->setFixedSize(22, 22);
    m_remove->setEnabled(removable);
    connect(m_remove, &QToolButton::clicked, this, std::move(onRemove));
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Places the button 6 pixels from the top and from the end edge. In a 120 wide tile with a 22
    // wide button, x is 120 - 22 - 6 = 92 left to right, and 6 right to left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_remove->move(rtl ? 6 : width() - m_remove->width() - 6, 6);
  }

private:
  KivoNetworkImage* m_image;
  QToolButton* m_remove;
};

}  // namespace

// The order matters: buildForm() fills the container, buildPage() puts that container into the
// page frame, and retranslate() and refreshState() need the finished widgets. Nothing is fetched
// here; that waits for showEvent().
SellerProductUpdateScreen::SellerProductUpdateScreen(std::optional<QString> productId, SellerProductUpdateScreenDeps deps,
                                                     QWidget* parent)
    : QWidget(parent), m_productId(std::move(productId)), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerProductUpdateScreen"));
  QVBoxLayout* body = startSellerScreenBody(this);
  m_container = body->parentWidget();
  buildForm();
  buildPage();
  addSellerRefreshKey(this, [this] { runDetached(refreshForPull()); });
  retranslate();
  refreshState();
}

SellerProductUpdateScreen::~SellerProductUpdateScreen() = default;

bool SellerProductUpdateScreen::arabic() const { return prefersArabic(this); }

// Both literals are read as UTF-8, which the Arabic ones need. The choice is made at the moment of
// the call, so text already put into a widget stays in the old language until it is set again.
QString SellerProductUpdateScreen::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// The fallback lets the screen work without an injected clock. The same clock times the snack bars
// and supplies the number used when a template is applied.
TimeSource& SellerProductUpdateScreen::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

// The groups as they stand in the editor, before normalizing. The reference points into the
// editor's own data, so copy it if it has to outlast an edit.
const std::vector<ProductOptionGroup>& SellerProductUpdateScreen::optionGroups() const { return m_optionEditor->groups(); }

void SellerProductUpdateScreen::showSnack(const QString& message, std::chrono::milliseconds duration) {
  showPlainSnackBar(this, message, duration, time());
}

// Wraps the existing container in a new page frame. The title is fixed when the frame is made, so
// a language change needs a new frame, while the form inside is reused and keeps what the seller
// has typed.
void SellerProductUpdateScreen::buildPage() {
  DashboardPage::Options options;
  options.title = editMode() ? text("Edit", "تعديل") : text("Create", "إنشاء");
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.maxWidth = 1160;
  // The page holds this callback, so it goes through a QPointer and does nothing once the screen
  // has been destroyed.
  QPointer<SellerProductUpdateScreen> self(this);
  options.onRefresh = [self]() -> QCoro::Task<void> {
    if (self) co_await self->refreshForPull();
  };
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  // Remembers the frame's language, so that changeEvent() can tell whether the title is out of
  // date.
  m_frameArabic = arabic();
}

// Runs once, from the constructor. It creates widgets and connections but leaves most labels
// empty: fixed words come from retranslate(), and whatever depends on a flag comes from
// refreshState(). A new caption needs an object name here and a matching line in retranslate().
void SellerProductUpdateScreen::buildForm() {
  // The cast is unchecked and holds only as long as the container's layout is a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(m_container->layout());
  column->setSpacing(12);
  m_progress = new QProgressBar(m_container);
  m_progress->setObjectName(QStringLiteral("sellerProductFormLoading"));
  // A range of 0 to 0 turns the bar into a busy indicator, since the load has no measurable
  // progress.
  m_progress->setRange(0, 0);
  m_progress->setTextVisible(false);
  m_progress->setFixedHeight(3);
  m_progress->hide();
  column->addWidget(m_progress);

  QVBoxLayout* form = nullptr;
  GlassCard* card = sellerCard(m_container, QStringLiteral("sellerProductForm"), form, 24);
  form->setSpacing(14);
  QWidget* content = card->content();
  column->addWidget(card);

  // A permanent holder for the picture strip. renderImages() replaces the strip inside it, so the
  // strip keeps its place in the form; the category chips further down use the same arrangement.
  m_imagesHost = new QWidget(content);
  auto* imagesColumn = new QVBoxLayout(m_imagesHost);
  imagesColumn->setContentsMargins(0, 0, 0, 0);
  form->addWidget(m_imagesHost);

  auto* pictureButtons = new QHBoxLayout;
  pictureButtons->setSpacing(10);
  m_upload = new QPushButton(content);
  m_upload->setObjectName(QStringLiteral("sellerProductFormUpload"));
  setRole(m_upload, KivoRole::outlinedButton);
  buttonSpinner(m_upload, true, KivoColor::primary())->setObjectName(QStringLiteral("sellerProductFormUploadSpinner"));
  connect(m_upload, &QPushButton::clicked, this, [this] { runDetached(pickAndUploadImages()); });
  m_fetchSku = new QPushButton(content);
  m_fetchSku->setObjectName(QStringLiteral("sellerProductFormFetchSku"));
  setRole(m_fetchSku, KivoRole::outlinedButton);
  buttonSpinner(m_fetchSku, true, KivoColor::primary())->setObjectName(QStringLiteral("sellerProductFormFetchSkuSpinner"));
  connect(m_fetchSku, &QPushButton::clicked, this, [this] { runDetached(lookupImageFromSku()); });
  pictureButtons->addWidget(m_upload, 1);
  pictureButtons->addWidget(m_fetchSku, 1);
  form->addLayout(pictureButtons);

  auto* productHeading = formHeading(content);
  productHeading->setObjectName(QStringLiteral("sellerProductFormHeadingProduct"));
  form->addWidget(productHeading);

  // One variable serves nearly all the fields. Each formField() call overwrites it, so the caption
  // must get its object name before the next call.
  QLabel* caption = nullptr;
  m_name = new QLineEdit;
  m_name->setObjectName(QStringLiteral("sellerProductFormName"));
  QWidget* nameField = formField(caption, m_name);
  caption->setObjectName(QStringLiteral("sellerProductFormNameCaption"));
  form->addWidget(nameField);
  m_description = new QPlainTextEdit;
  m_description->setObjectName(QStringLiteral("sellerProductFormDescription"));
  // Tab moves on to the next field instead of typing a tab character into the description.
  m_description->setTabChangesFocus(true);
  // Keeps the box between three and five text lines high, plus 20 pixels. With a line spacing of
  // 16 that is 68 to 100 pixels.
  const int line = m_description->fontMetrics().lineSpacing();
  m_description->setMinimumHeight(line * 3 + 20);
  m_description->setMaximumHeight(line * 5 + 20);
  QWidget* descriptionField = formField(caption, m_description);
  caption->setObjectName(QStringLiteral("sellerProductFormDescriptionCaption"));
  form->addWidget(descriptionField);
  connect(m_name, &QLineEdit::returnPressed, m_description, [this] { m_description->setFocus(Qt::TabFocusReason); });

  // Weight selling.
  m_weightPanel = new QFrame(content);
  m_weightPanel->setObjectName(QStringLiteral("sellerProductFormWeightPanel"));
  auto* weightColumn = new QVBoxLayout(m_weightPanel);
  weightColumn->setContentsMargins(14, 12, 14, 12);
  weightColumn->setSpacing(10);
  auto* weightTop = new QHBoxLayout;
  weightTop->setSpacing(10);
  weightTop->addWidget(new KivoIconLabel(QStringLiteral("scale"), 24, KivoColor::primaryText(), m_weightPanel), 0, Qt::AlignTop);
  auto* weightTexts = new QVBoxLayout;
  m_weightSwitch = new QCheckBox(m_weightPanel);
  m_weightSwitch->setObjectName(QStringLiteral("sellerProductFormWeight"));
  setRole(m_weightSwitch, KivoRole::switchToggle);
  // The switch reports here both when clicked and when set from code, so setWeightSelling() has to
  // cope with being called again from inside itself.
  connect(m_weightSwitch, &QCheckBox::toggled, this, [this](bool on) { setWeightSelling(on); });
  auto* weightNote = new QLabel(m_weightPanel);
  weightNote->setObjectName(QStringLiteral("sellerProductFormWeightNote"));
  weightNote->setWordWrap(true);
  setRole(weightNote, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  weightTexts->addWidget(m_weightSwitch);
  weightTexts->addWidget(weightNote);
  weightTop->addLayout(weightTexts, 1);
  weightColumn->addLayout(weightTop);
  m_weightFields = new QWidget(m_weightPanel);
  auto* weightFieldsColumn = new QVBoxLayout(m_weightFields);
  weightFieldsColumn->setContentsMargins(0, 0, 0, 0);
  auto* divider = new QFrame(m_weightFields);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  weightFieldsColumn->addWidget(divider);
  // Starting values for a new product. In edit mode load() replaces them, and it uses the same 0.5
  // and 0.25 when the product has no values of its own.
  m_minWeight = new QLineEdit(QStringLiteral("0.5"));
  m_minWeight->setObjectName(QStringLiteral("sellerProductFormMinWeight"));
  m_weightStep = new QLineEdit(QStringLiteral("0.25"));
  m_weightStep->setObjectName(QStringLiteral("sellerProductFormWeightStep"));
  m_maxWeight = new QLineEdit;
  m_maxWeight->setObjectName(QStringLiteral("sellerProductFormMaxWeight"));
  QList<QWidget*> weightParts;
  // The second part of each pair goes into the object names, for example
  // "sellerProductFormMinWeightCaption" and "sellerProductFormMinWeightNote". retranslate() looks
  // for exactly these names, so change them in both places.
  for (auto [field, name] : {std::pair{m_minWeight, "MinWeight"}, std::pair{m_weightStep, "WeightStep"}, std::pair{m_maxWeight, "MaxWeight"}}) {
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QLabel* note = nullptr;
    QWidget* part = formField(caption, field, &note);
    caption->setObjectName(QStringLiteral("sellerProductForm") + QString::fromLatin1(name) + QStringLiteral("Caption"));
    note->setObjectName(QStringLiteral("sellerProductForm") + QString::fromLatin1(name) + QStringLiteral("Note"));
    weightParts << part;
  }
  weightFieldsColumn->addWidget(new ProductFormRows(
      weightParts,
      [](const QWidget*, int width) {
        // The outer list holds rows and the inner list holds parts: this is one row with three
        // equal parts, while the answer below is three rows with one part each.
        if (width >= 600) return ProductFormRows::Rows{{{0, 1}, {1, 1}, {2, 1}}};
        return ProductFormRows::Rows{{{0, 1}}, {{1, 1}}, {{2, 1}}};
      },
      m_weightFields));
  weightColumn->addWidget(m_weightFields);
  form->addWidget(m_weightPanel);

  // Price, stock and threshold.
  m_price = new QLineEdit;
  m_price->setObjectName(QStringLiteral("sellerProductFormPrice"));
  m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  m_stock = new QLineEdit;
  m_stock->setObjectName(QStringLiteral("sellerProductFormStock"));
  m_stock->setInputMethodHints(Qt::ImhDigitsOnly);
  // The same 5 is passed as the second argument when formInput() reads this field, so change both
  // together.
  m_alertThreshold = new QLineEdit(QStringLiteral("5"));
  m_alertThreshold->setObjectName(QStringLiteral("sellerProductFormAlertThreshold"));
  m_alertThreshold->setInputMethodHints(Qt::ImhDigitsOnly);
  // This caption is kept in a member because its wording follows the weight switch, so
  // refreshState() sets it rather than retranslate().
  QWidget* priceField = formField(m_priceCaption, m_price);
  m_priceCaption->setObjectName(QStringLiteral("sellerProductFormPriceCaption"));
  QWidget* stockField = formField(caption, m_stock);
  caption->setObjectName(QStringLiteral("sellerProductFormStockCaption"));
  QWidget* thresholdField = formField(caption, m_alertThreshold);
  caption->setObjectName(QStringLiteral("sellerProductFormAlertThresholdCaption"));
  form->addWidget(new ProductFormRows(
      {priceField, stockField, thresholdField},
      [](const QWidget* self, int width) {
        // Three steps: all in one row on a desktop viewport at 1120 or wider, price and stock
        // above the threshold from 640, and otherwise one under another. A width of 800 gives two
        // rows, and the threshold has the second to itself.
        if (isSellerDesktopViewport(self) && width >= 1120) return ProductFormRows::Rows{{{0, 1}, {1, 1}, {2, 1}}};
        if (width >= 640) return ProductFormRows::Rows{{{0, 1}, {1, 1}}, {{2, 1}}};
        return ProductFormRows::Rows{{{0, 1}}, {{1, 1}}, {{2, 1}}};
      },
      content));

  m_sku = new QLineEdit;
  m_sku->setObjectName(QStringLiteral("sellerProductFormSku"));
  QWidget* skuField = formField(caption, m_sku);
  caption->setObjectName(QStringLiteral("sellerProductFormSkuCaption"));
  form->addWidget(skuField);
  m_section = new QLineEdit;
  m_section->setObjectName(QStringLiteral("sellerProductFormSection"));
  QWidget* sectionField = formField(caption, m_section);
  caption->setObjectName(QStringLiteral("sellerProductFormSectionCaption"));
  form->addWidget(sectionField);

  auto* categoryHeading = formHeading(content);
  categoryHeading->setObjectName(QStringLiteral("sellerProductFormHeadingCategory"));
  form->addWidget(categoryHeading);
  m_customCategory = new QLineEdit;
  m_customCategory->setObjectName(QStringLiteral("sellerProductFormCustomCategory"));
  m_customCategory->addAction(iconFor(QStringLiteral("sell"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  // Enter and the Add button run the same coroutine. It clears the field before it waits for
  // anything, so a second trigger finds empty text and returns.
  connect(m_customCategory, &QLineEdit::returnPressed, this, [this] { runDetached(addCustomCategory()); });
  QWidget* customField = formField(caption, m_customCategory);
  caption->setObjectName(QStringLiteral("sellerProductFormCustomCategoryCaption"));
  // Has to exist before the ProductFormRows below, because its callback uses the button and
  // already runs in that constructor.
  m_addCategory = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()), QString());
  m_addCategory->setObjectName(QStringLiteral("sellerProductFormAddCategory"));
  connect(m_addCategory, &QPushButton::clicked, this, [this] { runDetached(addCustomCategory()); });
  auto* addHolder = new QWidget;
  auto* addColumn = new QVBoxLayout(addHolder);
  addColumn->setContentsMargins(0, 0, 0, 0);
  // The stretch pushes the button to the bottom, level with the input instead of with the caption
  // above it.
  addColumn->addStretch(1);
  addColumn->addWidget(m_addCategory);
  form->addWidget(new ProductFormRows(
      {customField, addHolder},
      [this](const QWidget* self, int width) {
        const bool wide = isSellerDesktopViewport(self) && width >= 980;
        // Sets the button height as a side effect of choosing the rows. This works because the
        // callback runs on every resize, before the rows are compared with the old ones.
        m_addCategory->setFixedHeight(wide ? 52 : m_addCategory->sizeHint().height());
        if (wide) return ProductFormRows::Rows{{{0, 5}, {1, 2}}};
        // Still a single row, but with stretch 0 the button keeps its natural width and the field
        // takes the rest. On a wide desktop the two share the width 5 to 2.
        return ProductFormRows::Rows{{{0, 1}, {1, 0}}};
      },
      content));
  m_chipsHost = new QWidget(content);
  auto* chipsColumn = new QVBoxLayout(m_chipsHost);
  chipsColumn->setContentsMargins(0, 0, 0, 0);
  form->addWidget(m_chipsHost);

  m_available = new QCheckBox(content);
  m_available->setObjectName(QStringLiteral("sellerProductFormAvailable"));
  setRole(m_available, KivoRole::switchToggle);
  // Set before the connection below, so the starting value does not go through the handler.
  m_available->setChecked(m_availableToday);
  connect(m_available, &QCheckBox::toggled, this, [this](bool on) { m_availableToday = on; });
  form->addWidget(m_available);

  auto* optionsHeading = formHeading(content);
  optionsHeading->setObjectName(QStringLiteral("sellerProductFormHeadingOptions"));
  form->addWidget(optionsHeading);
  m_fromTemplate = new QPushButton(iconFor(QStringLiteral("content_copy"), 18, KivoColor::primaryText()), QString());
  m_fromTemplate->setObjectName(QStringLiteral("sellerProductFormFromTemplate"));
  setRole(m_fromTemplate, KivoRole::outlinedButton);
  connect(m_fromTemplate, &QPushButton::clicked, this, [this] { runDetached(pickOptionTemplate()); });
  m_manageTemplates = new QPushButton(iconFor(QStringLiteral("library_books"), 18, KivoColor::primaryText()), QString());
  m_manageTemplates->setObjectName(QStringLiteral("sellerProductFormManageTemplates"));
  setRole(m_manageTemplates, KivoRole::outlinedButton);
  connect(m_manageTemplates, &QPushButton::clicked, this, [this] {
    // Opened without "pick=1" and with the result ignored: this is for managing templates, while
    // pickOptionTemplate() opens the same screen to get one back.
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/products/option-templates"));
  });
  m_addGroup = new QPushButton(iconFor(QStringLiteral("add"), 18, KivoColor::primaryText()), QString());
  m_addGroup->setObjectName(QStringLiteral("sellerProductFormAddGroup"));
  setRole(m_addGroup, KivoRole::outlinedButton);
  // m_optionEditor is read when the button is clicked, so it does not matter that the editor is
  // created a few lines further down.
  connect(m_addGroup, &QPushButton::clicked, this, [this] { m_optionEditor->addOptionGroup(); });
  auto* optionButtons = new KivoFlowLayout(nullptr, 8);
  optionButtons->addWidget(m_fromTemplate);
  optionButtons->addWidget(m_manageTemplates);
  optionButtons->addWidget(m_addGroup);
  form->addLayout(optionButtons);
  m_optionEditor = new SellerOptionGroupEditor(SellerOptionEditorVariant::productForm, content);
  form->addWidget(m_optionEditor);

  // Save and Cancel go into the page column below the card, not into the form inside it.
  m_save = new QPushButton(m_container);
  m_save->setObjectName(QStringLiteral("sellerProductFormSave"));
  m_save->setMinimumHeight(46);
  buttonSpinner(m_save, false, KivoColor::onPrimaryFill())->setObjectName(QStringLiteral("sellerProductFormSaveSpinner"));
  connect(m_save, &QPushButton::clicked, this, [this] { runDetached(save()); });
  column->addWidget(m_save);
  m_cancel = new QPushButton(iconFor(QStringLiteral("close"), 18, KivoColor::primaryText()), QString(), m_container);
  m_cancel->setObjectName(QStringLiteral("sellerProductFormCancel"));
  m_cancel->setMinimumHeight(46);
  setRole(m_cancel, KivoRole::outlinedButton);
  connect(m_cancel, &QPushButton::clicked, this, [this] { cancelEdit(); });
  column->addWidget(m_cancel);
  column->addStretch(1);
}

// Sets the words that depend on the language alone. It can run again at any time, since it touches
// no field contents and no flags. Labels that also depend on a flag belong in refreshState(), so
// after a language change both must run.
void SellerProductUpdateScreen::retranslate() {
  const auto set = [this](const char* objectName, const QString& value) {
    // A name that matches no label is skipped silently, so a mistyped name shows up only as an
    // empty caption.
    if (auto* label = findChild<QLabel*>(QString::fromLatin1(objectName))) label->setText(value);
  };
  set("sellerProductFormHeadingProduct", text("Product", "المنتج"));
  set("sellerProductFormNameCaption", text("Name", "الاسم"));
  set("sellerProductFormDescriptionCaption", text("Description (optional)", "الوصف (اختياري)"));
  set("sellerProductFormWeightNote", text("For stores like poultry, butchers, fish where customers order specific weights",
                                          "مناسب للمحلات مثل الدواجن واللحوم والأسماك والخضروات حيث يطلب العميل وزناً محدداً"));
  set("sellerProductFormMinWeightCaption", text("Min weight (e.g. 0.5 kg)", "أقل وزن (مثال: 0.5 كجم)"));
  set("sellerProductFormMinWeightNote", text("Lowest selectable weight", "أدنى وزن متاح للاختيار"));
  set("sellerProductFormWeightStepCaption", text("Weight step (e.g. 0.25 kg)", "معدل الزيادة (مثال: 0.25 كجم)"));
  set("sellerProductFormWeightStepNote", text("Increment step", "خطوة العداد عند الزيادة/النقصان"));
  set("sellerProductFormMaxWeightCaption", text("Max weight (optional)", "أقصى وزن (اختياري)"));
  set("sellerProductFormMaxWeightNote", text("Leave empty for no limit", "اتركه فارغاً لعدم التحديد"));
  set("sellerProductFormStockCaption", text("Stock", "المخزون"));
  set("sellerProductFormAlertThresholdCaption", text("Low-stock threshold", "حد تنبيه المخزون"));
  set("sellerProductFormSkuCaption", text("SKU (optional)", "رمز الصنف (اختياري)"));
  set("sellerProductFormSectionCaption", text("Section / kitchen", "القسم / المطبخ"));
  set("sellerProductFormHeadingCategory", text("Category", "التصنيف"));
  set("sellerProductFormCustomCategoryCaption", text("Category (optional)", "التصنيف (اختياري)"));
  set("sellerProductFormHeadingOptions", text("Product options", "خيارات المنتج"));
  m_section->setPlaceholderText(text("Example: Shawarma", "مثال: الشاورما"));
  m_customCategory->setPlaceholderText(text("Tag label", "اسم الوسم"));
  m_weightSwitch->setText(text("Sell by Weight (kg / g)", "البيع بالوزن (كجم / جرام)"));
  m_available->setText(text("Available today", "متاح اليوم"));
  m_addCategory->setText(text("Add", "إضافة"));
  m_fromTemplate->setText(text("From template", "من قالب"));
  m_manageTemplates->setText(text("Manage templates", "إدارة القوالب"));
  m_addGroup->setText(text("Add group", "إضافة مجموعة"));
  m_cancel->setText(text("Cancel", "إلغاء"));
}

void SellerProductUpdateScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it is shown again. Without this check, coming back to the
  // screen would load the product anew and overwrite what the seller had typed.
  if (m_started) return;
  m_started = true;
  // The categories and the product load side by side.
  runDetached(loadCategories());
  if (editMode()) runDetached(load());
}

void SellerProductUpdateScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // The frame is replaced only when the language really switches between Arabic and the other
    // one. Some other locale change still refreshes the texts below.
    if (arabic() != m_frameArabic) buildPage();
    retranslate();
    refreshState();
  }
}

// Brings every widget that depends on a flag into line with it. Call it after changing a flag, the
// pictures or the categories; nothing else updates the screen. It rebuilds the picture strip and
// the chips each time, so do not keep pointers to their widgets.
void SellerProductUpdateScreen::refreshState() {
  m_progress->setVisible(m_loading);
  m_upload->setEnabled(!m_uploadingImages && !m_saving);
  m_upload->setText(m_uploadingImages ? text("Uploading…", "جارٍ الرفع...") : text("Upload images", "رفع الصور"));
  // The icon gives way to the spinner, which is placed where the icon stood.
  m_upload->setIcon(m_uploadingImages ? QIcon() : iconFor(QStringLiteral("upload"), 18, KivoColor::primaryText()));
  if (auto* spinner = m_upload->findChild<KivoSpinner*>()) spinner->setVisible(m_uploadingImages);
  m_fetchSku->setEnabled(!m_fetchingSkuImage && !m_saving && !m_uploadingImages);
  m_fetchSku->setText(m_fetchingSkuImage ? text("Fetching image...", "جارٍ جلب الصورة...") : text("Fetch image from SKU", "جلب صورة من SKU"));
  m_fetchSku->setIcon(m_fetchingSkuImage ? QIcon() : iconFor(QStringLiteral("image_search"), 18, KivoColor::primaryText()));
  if (auto* spinner = m_fetchSku->findChild<KivoSpinner*>()) spinner->setVisible(m_fetchingSkuImage);
  m_priceCaption->setText(m_isWeight ? text("Price per kg *", "سعر الكيلو (ج.م) *") : text("Price", "السعر"));
  m_weightFields->setVisible(m_isWeight);
  if (m_isWeight) {
    setLook(m_weightPanel, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::primary().at(0.08),
                                    .side = KivoColor::primary(), .shape = KivoShape{.radius = 16}});
  } else {
    setRole(m_weightPanel, KivoRole::outlinedBox, std::nullopt, KivoShape{.radius = 16});
  }
  m_addCategory->setEnabled(!m_saving);
  m_available->setEnabled(!m_saving);
  for (QPushButton* button : {m_fromTemplate, m_manageTemplates, m_addGroup}) button->setEnabled(!m_saving);
  m_optionEditor->setSaving(m_saving);
  // Save stays enabled during an upload, so that a click reaches save() and the seller is told to
  // wait. Cancel, by contrast, is disabled.
  m_save->setEnabled(!m_saving);
  // An empty text makes room for the centred spinner.
  m_save->setText(m_saving ? QString() : text("Save", "حفظ"));
  if (auto* spinner = m_save->findChild<KivoSpinner*>()) spinner->setVisible(m_saving);
  m_cancel->setEnabled(!m_saving && !m_uploadingImages);
  renderImages();
  renderCategories();
  // Emitted last, so listeners find the new strip and chips already in place.
  emit rebuilt();
}

// Replaces the whole strip instead of updating it. With no pictures the holder is hidden as well,
// so it leaves no gap in the form.
void SellerProductUpdateScreen::renderImages() {
  if (m_imagesStrip) {
    m_imagesHost->layout()->removeWidget(m_imagesStrip);
    // deleteLater() acts only when control returns to the event loop, so the old strip is hidden
    // now to keep it from showing beside the new one.
    m_imagesStrip->hide();
    m_imagesStrip->deleteLater();
  }
  m_imagesHost->setVisible(!m_images.isEmpty());
  if (m_images.isEmpty()) return;
  auto* strip = new QWidget;
  strip->setObjectName(QStringLiteral("sellerProductFormImages"));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  for (int at = 0; at < m_images.size(); ++at) {
    // m_images keeps the addresses as stored, and they are resolved only for display. save()
    // therefore sends back the stored form, not the resolved one.
    auto* tile = new ProductFormImageTile(resolvePublicImageUrl(m_images[at], m_deps.apiBase), !m_saving,
                                          [this, at] { QTimer::singleShot(0, this, [this, at] { removeImageAt(at); }); }, strip);
    tile->setObjectName(QStringLiteral("sellerProductFormImage"));
    row->addWidget(tile);
  }
  row->addStretch(1);
  auto* scroll = new QScrollArea(m_imagesHost);
  scroll->setObjectName(QStringLiteral("sellerProductFormImagesScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(strip);
  // 96 for the tiles and 14 to spare, 110 in all. The vertical bar is switched off, so the content
  // has to fit this height.
  scroll->setFixedHeight(96 + 14);
  m_imagesStrip = scroll;
  m_imagesHost->layout()->addWidget(scroll);
  scroll->show();
}

// Shows a spinner while the list is loading and otherwise one chip for each name in m_categories.
// The selection is a separate list, so it survives a reload and may hold names that have no chip.
void SellerProductUpdateScreen::renderCategories() {
  if (m_chips) {
    m_chipsHost->layout()->removeWidget(m_chips);
    m_chips->hide();
    m_chips->deleteLater();
  }
  auto* chips = new QWidget(m_chipsHost);
  chips->setObjectName(QStringLiteral("sellerProductFormCategories"));
  if (m_loadingCategories) {
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new KivoSpinner(20, 2, KivoColor::primary(), chips);
    spinner->setObjectName(QStringLiteral("sellerProductFormCategoriesLoading"));
    row->addWidget(spinner, 0, Qt::AlignLeading);
  } else {
    auto* flow = new KivoFlowLayout(chips, 8);
    const bool ar = arabic();
    for (const QString& name : m_categories) {
      auto* chip = new QPushButton(localizedSellerCategoryLabel(name, ar), chips);
      chip->setObjectName(QStringLiteral("sellerProductFormCategory_") + name);
      setRole(chip, KivoRole::chip);
      chip->setCheckable(true);
      // The checked state is taken from the selection, not from the previous chip, because the
      // chips are new after each refresh.
      chip->setChecked(m_selectedCategories.contains(name));
      setSelected(chip, m_selectedCategories.contains(name));
      chip->setEnabled(!m_saving);
      // Queued for the same reason as removing a picture: toggling rebuilds the chips, including
      // the one just clicked. The name is captured by value, as the list may be replaced in
      // between.
      connect(chip, &QPushButton::clicked, this, [this, name] { QTimer::singleShot(0, this, [this, name] { toggleCategory(name); }); });
      flow->addWidget(chip);
    }
  }
  m_chips = chips;
  m_chipsHost->layout()->addWidget(chips);
  chips->show();
}

// ---- Loads -----------------------------------------------------------------------------------

QCoro::Task<void> SellerProductUpdateScreen::load() {
  // Does nothing when a load is already running, when a new product is being created or when there
  // is no client. On success it overwrites every field, so edits not yet saved are lost; on
  // failure it shows a message and leaves the form as it was.
  if (m_loading || !m_productId || !m_deps.http) co_return;
  m_loading = true;
  refreshState();
  // The screen can be destroyed while the coroutine waits. After each co_await the guard must be
  // checked before a member is used.
  QPointer<SellerProductUpdateScreen> guard(this);
  const QString id = *m_productId;
  std::optional<SellerProductItem> loaded;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<SellerProductItem> request = repository.fetchProduct(id);
    loaded = co_await std::move(request);
  } catch (...) {
    // Kept for later, because the guard check has to come before the message, which needs the
    // screen.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (loaded) {
    const SellerProductItem& product = *loaded;
    m_name->setText(product.name);
    m_description->setPlainText(product.description);
    m_sku->setText(product.sku);
    m_section->setText(product.section);
    m_price->setText(formatFixedDecimals(product.price, 2));
    m_stock->setText(QString::number(product.stock));
    m_alertThreshold->setText(QString::number(product.alertThreshold));
    // The form has no field for the unit. It is kept here so that formInput() can send it back
    // unchanged.
    m_weightUnit = product.weightUnit;
    m_minWeight->setText(formatReal(product.minWeight.value_or(0.5)));
    m_maxWeight->setText(product.maxWeight ? formatReal(*product.maxWeight) : QString());
    m_weightStep->setText(formatReal(product.weightStep.value_or(0.25)));
    m_selectedCategories.clear();
    for (const QString& category : product.categories) {
      // Drops blank names and repeats but keeps the order: "Grill", " ", "Grill", "Fish" becomes
      // "Grill", "Fish".
      if (!category.trimmed().isEmpty() && !m_selectedCategories.contains(category)) m_selectedCategories << category;
    }
    m_availableToday = product.availableToday;
    m_available->setChecked(product.availableToday);
    m_images = product.images;
    std::vector<ProductOptionGroup> groups = product.optionGroups;
    // Each loaded group is set to "chips" whatever style it came with, so a later save works from
    // that value.
    for (ProductOptionGroup& group : groups) group.displayStyle = QStringLiteral("chips");
    m_optionEditor->setGroups(std::move(groups));
    // Called through the setter so that the switch, the flag and the weight fields agree. It
    // refreshes while m_loading is still set; the refresh at the end then hides the progress bar.
    setWeightSelling(product.isWeight);
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  m_loading = false;
  refreshState();
}

// Replaces the list of offered names and leaves the selection alone. After a failure the previous
// list stays and comes back in place of the spinner.
QCoro::Task<void> SellerProductUpdateScreen::loadCategories() {
  if (m_loadingCategories || !m_deps.http) co_return;
  m_loadingCategories = true;
  refreshState();
  QPointer<SellerProductUpdateScreen> guard(this);
  std::optional<QStringList> loaded;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<QStringList> request = repository.fetchProductCategories();
    loaded = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (loaded) {
    m_categories = *loaded;
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  m_loadingCategories = false;
  refreshState();
}

// Unlike the first show, this loads one after the other, so the refresh ends only when both are
// done. In edit mode the reload replaces unsaved changes in the form.
QCoro::Task<void> SellerProductUpdateScreen::refreshForPull() {
  QPointer<SellerProductUpdateScreen> guard(this);
  QCoro::Task<void> categories = loadCategories();
  co_await std::move(categories);
  if (!guard || !editMode()) co_return;
  QCoro::Task<void> product = guard->load();
  co_await std::move(product);
}

// ---- Categories ------------------------------------------------------------------------------

void SellerProductUpdateScreen::toggleCategory(const QString& name) {
  // removeAll() takes out every copy of the name, so one click always clears it. The change is
  // local until save() sends it.
  if (m_selectedCategories.contains(name)) {
    m_selectedCategories.removeAll(name);
  } else {
    m_selectedCategories << name;
  }
  refreshState();
}

QCoro::Task<void> SellerProductUpdateScreen::addCustomCategory() {
  // Selects the name at once and then tells the server, so the seller does not wait for the
  // answer. " Grill " is trimmed to "Grill", and blank input is ignored.
  const QString name = m_customCategory->text().trimmed();
  if (name.isEmpty()) co_return;
  m_customCategory->clear();
  // The two lists are checked separately, since a name may be offered but not selected, or the
  // reverse. The comparison is case-sensitive, so "grill" and "Grill" count as different here.
  if (!m_selectedCategories.contains(name)) m_selectedCategories << name;
  if (!m_categories.contains(name)) m_categories = withCustomCategory(m_categories, name);
  refreshState();
  // Without a client the name still remains on the form, and can be selected or cleared like the
  // others.
  if (!m_deps.http) co_return;
  QPointer<SellerProductUpdateScreen> guard(this);
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<void> request = repository.addProductCategory(name);
    co_await std::move(request);
  } catch (...) {
    // The name stays selected either way; the list is read again below.
  }
  if (!guard) co_return;
  // Runs after success and failure alike, and replaces the local list with the server's.
  QCoro::Task<void> reload = guard->loadCategories();
  co_await std::move(reload);
}

// ---- Pictures --------------------------------------------------------------------------------

QCoro::Task<void> SellerProductUpdateScreen::pickAndUploadImages() {
  // Picks files, uploads them and adds the returned addresses to the form. The product itself
  // changes only when the form is saved.
  if (m_uploadingImages || m_saving || !m_deps.http) co_return;
  QPointer<SellerProductUpdateScreen> guard(this);
  std::exception_ptr failure;
  try {
    QCoro::Task<SellerProductImagePickResult> picking = pickSellerProductImages(this, true);
    const SellerProductImagePickResult picked = co_await std::move(picking);
    // Cancelling the picker ends here, before the flag is raised, so there is nothing to undo.
    if (!guard || picked.files.empty()) co_return;
    // The notice does not stop the upload; the files that were picked still go on below.
    if (const std::optional<QString> notice = productFormImagePickNotice(picked, arabic())) {
      showSnack(*notice, std::chrono::seconds(4));
    }
    m_uploadingImages = true;
    refreshState();
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<QStringList> upload = repository.uploadProductImages(picked.files);
    const QStringList addresses = co_await std::move(upload);
    if (!guard) co_return;
    // Reads m_images after the wait rather than a copy from before it, so a picture removed during
    // the upload stays removed.
    m_images = appendUploadedImages(m_images, addresses);
    showSnack(text("Images uploaded.", "تم رفع الصور."));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) showSnack(formatSellerError(failure, arabic()));
  // Reached after success and after an exception. If the flag stayed up, Save, Cancel and the
  // picture buttons would remain blocked.
  m_uploadingImages = false;
  refreshState();
}

// Takes the picture off the form's list only; the server hears of it with the next save. The range
// check is needed because the call comes from a timer, and the list may have become shorter since
// the click.
void SellerProductUpdateScreen::removeImageAt(int index) {
  if (index < 0 || index >= m_images.size()) return;
  QStringList next = m_images;
  next.removeAt(index);
  m_images = next;
  refreshState();
}

// Asks the server for a picture that fits the SKU, sending the product name along. The name may be
// empty, the SKU may not. Both are read before the wait, so typing meanwhile does not affect the
// request.
QCoro::Task<void> SellerProductUpdateScreen::lookupImageFromSku() {
  if (m_fetchingSkuImage || m_saving || m_uploadingImages || !m_deps.http) co_return;
  const QString sku = m_sku->text().trimmed();
  if (sku.isEmpty()) {
    showSnack(text("Enter a SKU first.", "اكتب SKU أولاً قبل جلب الصورة."));
    co_return;
  }
  m_fetchingSkuImage = true;
  refreshState();
  QPointer<SellerProductUpdateScreen> guard(this);
  const QString name = m_name->text().trimmed();
  std::optional<SellerStoredProductImageResult> found;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    QCoro::Task<std::optional<SellerStoredProductImageResult>> request = repository.importProductImageBySku(name, sku);
    found = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  // Three outcomes: the request failed, a picture came back, or there was no match. A result with
  // a blank path counts as no match, so no empty address gets into the picture list.
  if (failure) {
    showSnack(formatSellerError(failure, arabic()));
  } else if (found && !found->path.trimmed().isEmpty()) {
    m_images = withSkuImageFirst(m_images, found->path);
    showSnack(skuImageFoundMessage(found->sourceName, found->sourceUrl, arabic()), std::chrono::seconds(4));
  } else {
    showSnack(text("No matching image was found for this SKU.", "لم يتم العثور على صورة مناسبة لهذا SKU."));
  }
  m_fetchingSkuImage = false;
  refreshState();
}

// ---- Options ---------------------------------------------------------------------------------

std::vector<ProductOptionGroup> SellerProductUpdateScreen::normalizedOptionGroups() const {
  // Used for what is sent, while the check in save() looks at the groups exactly as they were
  // entered.
  return seller_options::normalize(m_optionEditor->groups(), SellerOptionEditorVariant::productForm);
}

// Opens the templates screen in pick mode and waits for it to close. Its useTemplate() closes it
// with the whole template as the result, so nothing has to be fetched here.
QCoro::Task<void> SellerProductUpdateScreen::pickOptionTemplate() {
  ScreenNavigator* navigator = ScreenNavigator::of(this);
  if (!navigator || m_saving) co_return;
  QPointer<SellerProductUpdateScreen> guard(this);
  QFuture<QVariant> closed = navigator->push(QStringLiteral("/seller/products/option-templates?pick=1"));
  const QVariant result = co_await closed;
  // Leaving without a choice gives a result that holds no template, and the form stays as it was.
  if (!guard || !result.canConvert<SellerProductOptionTemplate>()) co_return;
  const SellerProductOptionTemplate chosen = result.value<SellerProductOptionTemplate>();
  // Adds copies after the groups already on the form and replaces none. Picking the same template
  // twice therefore adds its groups twice.
  m_optionEditor->appendGroups(seller_options::cloneForApply(chosen.optionGroups, time().nowMicros()));
  const QString quoted = QLatin1Char('"') + chosen.name + QLatin1Char('"');
  showSnack(arabic() ? QStringLiteral("تمت إضافة قالب ") + quoted +
                           QStringLiteral(" إلى المنتج وسيتم تحديثه تلقائيًا عند تعديل القالب.")
                     : QStringLiteral("Template ") + quoted +
                           QStringLiteral(" was linked to the product and will auto-sync on template updates."));
}

// ---- Saving ----------------------------------------------------------------------------------

void SellerProductUpdateScreen::setWeightSelling(bool on) {
  // The one place that changes m_isWeight after a click or a load, and the flag is set before the
  // switch is touched.
  m_isWeight = on;
  // When the value comes from code, setChecked() triggers the switch's handler, which calls this
  // method again. On that inner call the switch already matches, so it goes no deeper.
  if (m_weightSwitch->isChecked() != on) m_weightSwitch->setChecked(on);
  refreshState();
}

// Collects the form into one value without judging it. Unreadable numbers get a fallback, so a
// caller that must tell bad input from a real value has to look at the text itself, as save() does
// for the price.
SellerProductInput SellerProductUpdateScreen::formInput() const {
  SellerProductInput input;
  input.name = m_name->text().trimmed();
  input.description = m_description->toPlainText().trimmed();
  input.price = parseSellerDecimalInput(m_price->text()).value_or(0.0);
  input.stock = parseSellerWholeInput(m_stock->text(), 0);
  input.alertThreshold = parseSellerWholeInput(m_alertThreshold->text(), 5);
  input.availableToday = m_availableToday;
  input.sku = m_sku->text().trimmed();
  for (const QString& category : m_selectedCategories) {
    if (!category.trimmed().isEmpty()) input.categories << category.trimmed();
  }
  input.section = m_section->text().trimmed();
  input.images = m_images;
  input.isWeight = m_isWeight;
  // A missing unit becomes "kg", also for a product that is not sold by weight.
  input.weightUnit = m_weightUnit.trimmed().isEmpty() ? QStringLiteral("kg") : m_weightUnit.trimmed();
  // With weight selling off, the limits are not copied, even though the hidden fields still hold
  // text such as 0.5 and 0.25.
  if (m_isWeight) {
    input.minWeight = parseSellerDecimalInput(m_minWeight->text());
    input.maxWeight = parseSellerDecimalInput(m_maxWeight->text());
    input.weightStep = parseSellerDecimalInput(m_weightStep->text());
  }
  input.optionGroups = normalizedOptionGroups();
  return input;
}

// Checks the form, sends it and leaves for the saved product's page. The checks run in a fixed
// order and stop at the first problem, so the seller sees one message at a time and nothing has
// been sent or locked yet.
QCoro::Task<void> SellerProductUpdateScreen::save() {
  if (m_saving || !m_deps.http) co_return;
  if (m_uploadingImages) {
    showSnack(text("Wait for image upload to finish.", "انتظر حتى يكتمل رفع الصور."));
    co_return;
  }
  // Taken before the wait, so the request carries the form as it was at the click, whatever is
  // typed afterwards.
  const SellerProductInput input = formInput();
  // Parsed again because formInput() turns an unreadable price into 0.0. Zero is a valid price, so
  // only this optional can tell "0" from "abc".
  const std::optional<double> price = parseSellerDecimalInput(m_price->text());
  if (input.name.isEmpty()) {
    showSnack(text("Name is required.", "الاسم مطلوب."));
    co_return;
  }
  if (!price) {
    showSnack(text("Invalid price.", "سعر غير صالح."));
    co_return;
  }
  if (*price < 0) {
    showSnack(text("Price must be 0 or more.", "يجب أن يكون السعر 0 أو أكثر."));
    co_return;
  }
  // The threshold shares the message about stock, so a stock of 10 with a threshold of -1 is also
  // refused with it.
  if (input.stock < 0 || input.alertThreshold < 0) {
    showSnack(text("Stock must be 0 or more.", "يجب أن يكون المخزون 0 أو أكثر."));
    co_return;
  }
  // A multiple group whose minimum exceeds its values has no valid range: nothing is sent.
  if (const std::optional<QString> group = seller_options::groupWithImpossibleMinimum(m_optionEditor->groups())) {
    showSnack(seller_options::impossibleMinimumMessage(*group, arabic()));
    co_return;
  }
  m_saving = true;
  refreshState();
  QPointer<SellerProductUpdateScreen> guard(this);
  std::optional<SellerProductItem> saved;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_deps.http);
    // The id given to the constructor decides between changing and creating. It is not filled in
    // after a create, so this same screen would create again if it stayed open.
    if (m_productId) {
      const QString id = *m_productId;
      QCoro::Task<SellerProductItem> request = repository.updateProduct(id, input);
      saved = co_await std::move(request);
    } else {
      QCoro::Task<SellerProductItem> request = repository.createProduct(input);
      saved = co_await std::move(request);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (saved) {
    showSnack(text("Saved.", "تم الحفظ."));
    // Lowered before navigating, because the path with a navigator returns early and skips the
    // reset at the end.
    m_saving = false;
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) {
      // Uses the id from the server's answer, the only one there is for a new product. Nothing on
      // the screen is touched after this call, as the navigation may replace it.
      navigator->go(QStringLiteral("/seller/products/") + saved->id);
      co_return;
    }
  } else {
    showSnack(formatSellerError(failure, arabic()));
  }
  // Reached after a failure, or after success when no navigator was found. The form keeps its
  // contents and can be saved again.
  m_saving = false;
  refreshState();
}

void SellerProductUpdateScreen::cancelEdit() {
  // The same condition that disables the button, repeated here for calls that do not come through
  // it. Otherwise the form is left without asking, and unsaved changes are dropped.
  if (m_saving || m_uploadingImages) return;
  if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->go(QStringLiteral("/seller/products"));
}

}  // namespace kivo
