/*
 * Builds the page on which a seller picks the cashier printer, the receipt styles, the roll width
 * of each printer and whether section tickets print. m_working is the single source of truth:
 * widget handlers change it through setWorking(), and refresh() then writes it back into the
 * widgets. load() lists the printers, fetches the stored configuration, gives the saver its
 * baseline and has buildBody() swap the spinner for the cards. The saver reads and replaces
 * m_working through hooks attached in the constructor, and the destructor detaches it.
 */
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_printer_settings_screen.h"

#include "core/theme/kivo_role.h"

#include "core/navigation/screen_navigator.h"
#include "core/theme/kivo_brand_colors.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/dashboard/domain/seller/seller_receipt_template_preset.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_config_saver.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_sample_documents.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/printer_setup_widgets.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "core/widgets/queued_snack_bar.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

// The style area tells the screen its width, which decides the boxes a row.
class PrinterStyleAreaWidget : public QWidget {
public:
  PrinterStyleAreaWidget(std::function<void()> onResize, QWidget* parent) : QWidget(parent), m_onResize(std::move(onResize)) {}

protected:
  // The layout may set this area's width after the screen's own resize event has run, so the area
  // reports its resizes itself. The callback takes no size and reads the current width() instead.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (m_onResize) m_onResize();
  }

private:
  std::function<void()> m_onResize;
};

// Each pair holds the stored id first and the translated name second. The id comes back as
// itemData() in the style handlers and goes into the configuration, so it must not depend on the
// language.
QList<QPair<QString, QString>> templateDropdownItems(bool arabic) {
  QList<QPair<QString, QString>> items;
  for (const SellerReceiptTemplatePreset& preset : sellerReceiptTemplatePresets()) items.append({preset.idText(), preset.name(arabic)});
  return items;
}

QString millimetres(double value) { return formatFixedDecimals(value, 1) + QStringLiteral(" mm"); }

}  // namespace

// The lower bounds are inclusive: 759 gives one column, 760 and 1179 give two, and 1180 gives
// three. The width meant is that of the style area, not of the window.
int printerStyleColumnsForWidth(int width) {
  if (width >= 1180) return 3;
  if (width >= 760) return 2;
  return 1;
}

// The width is normalised first and then compared exactly, so only results of 58 and 80 have a
// text of their own; every other result gets the last one.
QString sellerPaperWidthHint(double widthMm, bool arabic) {
  const double width = normalizeSellerPaperWidthMm(widthMm);
  if (width == 58.0) {
    return bilingualText(arabic, "Best for narrow thermal printers and avoids clipped text.",
                        "مناسب للطابعات الحرارية الضيقة ويقلل قص النص خارج الورقة.");
  }
  if (width == 80.0) {
    return bilingualText(arabic, "Best for wide thermal printers with more room for line items.",
                        "مناسب للطابعات الحرارية العريضة ويعطي مساحة أكبر للعناصر.");
  }
  return bilingualText(arabic, "Balanced default size for most store receipt printers.",
                      "المقاس الافتراضي الحالي ومتوازن لمعظم طابعات المحلات.");
}

// Whole widths are written without decimals, so 80.0 reads 80 while 57.5 reads 57.5. Digits after
// the first decimal are missing from the text only; the stored width keeps them.
QString printerWidthFieldText(double widthMm) {
  if (widthMm == std::floor(widthMm)) return formatFixedDecimals(widthMm, 0);
  return formatFixedDecimals(widthMm, 1);
}

// The order of the steps matters: the saver exists and has its hooks before any widget that can
// call it is built, and the page frame exists before buildBody() asks for bodyParent().
SellerPrinterSettingsScreen::SellerPrinterSettingsScreen(SellerPrinterSettingsScreenDeps deps, QWidget* parent)
    : PrinterSetupPage(parent), m_deps(std::move(deps)) {
  setObjectName(QStringLiteral("sellerPrinterSettingsScreen"));
  m_saver = std::make_shared<SellerPrinterConfigSaver>(m_deps.http, sellerKey());
  // The hooks are handed to a shared saver and may be called late, so they hold a QPointer and
  // test it instead of capturing this.
  QPointer<SellerPrinterSettingsScreen> self(this);
  SellerPrinterConfigSaver::Screen hooks;
  hooks.working = [self] { return self ? self->m_working : SellerSectionPrinterConfig{}; };
  // Goes through setWorking() so that the widgets follow a configuration that the saver puts in
  // place.
  hooks.replaceWorking = [self](const SellerSectionPrinterConfig& config) {
    if (self) self->setWorking(config);
  };
  hooks.saved = [self] {
    if (self) self->snack(bilingualText(self->arabic(), "Saved.", "تم الحفظ."));
  };
  hooks.failed = [self](std::exception_ptr error) {
    if (self) self->snack(localPosFailureText(error), true);
  };
  // m_saving is set before refresh(), which derives the save button from it. saveFinished comes
  // last and only when saving ends, so its listeners already see the updated button.
  hooks.savingChanged = [self](bool saving) {
    if (!self) return;
    self->m_saving = saving;
    self->refresh();
    if (!saving) emit self->saveFinished();
  };
  m_saver->attach(std::move(hooks));

  buildPage();
  buildBody();
  // Loading starts on the next turn of the event loop, which gives the creator time to connect to
  // loadFinished. With this as context, the call is dropped if the screen is destroyed first.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->load());
  });
}

// Must happen here, while m_working still exists. The QPointer in the hooks is cleared only by the
// base class destructors, after this class's members are gone, so it could not protect a call made
// in between.
SellerPrinterSettingsScreen::~SellerPrinterSettingsScreen() { m_saver->detach(m_working); }

bool SellerPrinterSettingsScreen::arabic() const { return posIsArabic(this); }

// Gives the key under which the configuration is loaded and saved. Without a sellerId callback the
// normaliser receives an empty optional, so it also decides the key for that case.
QString SellerPrinterSettingsScreen::sellerKey() const {
  return SellerPosDeviceStore::normalizeSellerId(m_deps.sellerId ? std::optional<QString>(m_deps.sellerId().trimmed()) : std::nullopt);
}

// A message that arrives while the screen is hidden is dropped, not kept for later. Failures use
// the default duration and other messages stay for three seconds.
void SellerPrinterSettingsScreen::snack(const QString& message, bool failure) {
  if (!isVisible()) return;
  TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();
  showQueuedPlainSnackBar(this, message, failure ? kDefaultSnackBarDuration : std::chrono::milliseconds(3000), time);
}

void SellerPrinterSettingsScreen::buildPage() {
  const bool ar = arabic();
  DashboardPage::Options options;
  options.title = bilingualText(ar, "Printer settings", "إعدادات الطابعة");
  options.subtitle = bilingualText(ar,
                                  "Choose the cashier printer from the device, then enter the real roll width for each printer so no "
                                  "text gets clipped.",
                                  "اختر طابعة الكاشير من الجهاز، ثم اكتب عرض الرول الحقيقي لكل طابعة حتى لا يُقص أي نص عند الطباعة.");
  // The page gets its own back button in the leading slot, so the built-in one is turned off to
  // avoid showing two.
  options.leading = new DashboardBackButton;
  options.showBackButton = false;
  options.headerInCard = true;
  options.maxWidth = 1160;
  auto* sections = printerSetupButton(bilingualText(ar, "Section printers", "طابعات الأقسام"), QStringLiteral("print"), false,
                                      this, QStringLiteral("printerSettingsSectionPrinters"));
  connect(sections, &QPushButton::clicked, this, [this] {
    // Without a navigator for this widget the click does nothing.
    if (ScreenNavigator* navigator = ScreenNavigator::of(this)) navigator->push(QStringLiteral("/seller/pos/section-printers"));
  });
  m_saveButton = printerSetupButton(bilingualText(ar, "Save settings", "حفظ الإعدادات"), QStringLiteral("save"), true, this,
                                    QStringLiteral("printerSettingsSave"));
  connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
  options.actions = {sections, m_saveButton};
  framePage(std::move(options));
  // Gives the new save button its icon and enabled state. During construction there is no body
  // yet, so refresh() stops after the button.
  refresh();
}

void SellerPrinterSettingsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrangeStyleArea();
}

// Collects everything in locals and writes the members only after the wait, so the screen never
// shows a half-loaded configuration. The spinner stays up until buildBody() runs with m_loading
// cleared.
QCoro::Task<void> SellerPrinterSettingsScreen::load() {
  m_loading = true;
  refresh();
  // The screen can be closed while the coroutine is suspended. This guard lives in the coroutine
  // frame and is tested before any member is touched again.
  QPointer<SellerPrinterSettingsScreen> guard(this);
  QList<ListedPrinter> printers;
  std::exception_ptr listingFailure;
  try {
    printers = listSellerSectionPrinters();
  } catch (...) {
    // A failed listing does not stop the load. The printer list stays empty, the saved
    // configuration still appears, and the error is shown once the cards are up.
    listingFailure = std::current_exception();
  }
  const QString seller = sellerKey();
  SellerSectionPrinterConfig loaded;
  // With a client the effective configuration is resolved for the seller; without one, only the
  // configuration store is read.
  if (m_deps.http) {
    loaded = co_await loadEffectiveSellerSectionPrinterConfig(*m_deps.http, seller);
  } else {
    loaded = co_await SellerSectionPrinterConfigStore::load(seller);
  }
  if (!guard) co_return;
  // A copy, because the printer chosen below must not alter the loaded configuration that becomes
  // the baseline.
  SellerSectionPrinterConfig working = loaded;
  if (working.cashierPrinterUrl.trimmed().isEmpty() && !printers.isEmpty()) {
    // The device's default printer (else its first) until the seller saves another.
    auto chosen = std::find_if(printers.begin(), printers.end(), [](const ListedPrinter& p) { return p.isDefault; });
    if (chosen == printers.end()) chosen = printers.begin();
    // If the chosen printer has a blank address, the configuration is left as loaded; no other
    // printer is tried.
    if (!chosen->url.trimmed().isEmpty()) {
      working.cashierPrinterUrl = chosen->url.trimmed();
      working.cashierPrinterName = chosen->name.trimmed();
    }
  }
  // The baseline is the configuration as loaded, without the printer picked above, so that pick is
  // not passed off as already saved. It is set before the cards appear, and so before the seller
  // can edit.
  m_saver->setBaseline(loaded);
  m_printers = printers;
  m_working = working;
  // Must be cleared before buildBody(), which chooses between the spinner and the cards by this
  // flag.
  m_loading = false;
  buildBody();
  if (listingFailure) snack(localPosFailureText(listingFailure), true);
  emit loadFinished();
}

// Ignored while loading, because m_working does not yet hold the stored configuration, and while a
// save is running. The section switch calls the saver directly and skips the second test.
void SellerPrinterSettingsScreen::save() {
  if (m_loading || m_saver->saving()) return;
  m_saver->save();
}

// The common route for edits: it replaces the whole configuration and redraws from it. It does not
// save; that takes the save button or the section switch.
void SellerPrinterSettingsScreen::setWorking(const SellerSectionPrinterConfig& config) {
  m_working = config;
  refresh();
}

// Sets the width of one printer and keeps the order of the others. Suppose the list holds A at 80
// and A is the cashier printer. A width of 58 for A changes that entry and also paperWidthMm; a
// width for B, not yet listed, is appended and leaves paperWidthMm alone.
void SellerPrinterSettingsScreen::updatePrinterWidth(const QString& printerUrl, double widthMm) {
  const double width = normalizeSellerPaperWidthMm(widthMm);
  const QString address = printerUrl.trimmed();
  OrderedWidths widths = m_working.printerPaperWidthsMm;
  auto entry = std::find_if(widths.begin(), widths.end(), [&](const auto& pair) { return pair.first == address; });
  if (entry != widths.end()) entry->second = width;
  else widths.emplace_back(address, width);
  SellerSectionPrinterConfigChanges changes;
  changes.printerPaperWidthsMm = std::move(widths);
  // paperWidthMm goes along with the cashier printer's own entry, so the two do not drift apart
  // when that printer's width is edited.
  if (address == m_working.cashierPrinterUrl.trimmed()) changes.paperWidthMm = width;
  setWorking(m_working.copyWith(changes));
}

// Uses m_working, so the preview shows edits that are not saved yet, laid out for the cashier
// printer chosen at the moment.
QByteArray SellerPrinterSettingsScreen::buildSettingsReceiptPreviewBytes() const {
  const TimeSource& time = m_deps.time ? *m_deps.time : TimeSource::system();
  const bool ar = arabic();
  return buildPrinterSettingsReceiptPdf(m_working, ar, printerSettingsPreviewOrder(ar, time.now()),
                                        m_working.cashierPrinterUrl.trimmed());
}

void SellerPrinterSettingsScreen::previewReceiptTest() {
  QByteArray pdf;
  try {
    pdf = buildSettingsReceiptPreviewBytes();
  } catch (...) {
    return;  // a preview that cannot be built shows nothing
  }
  showPrinterSamplePreview(this, pdf, QStringLiteral("kivo-printer-settings-preview.pdf"), arabic());
}

// Replaces the whole body. The members that point into the old one are cleared first, because its
// widgets are about to go and refresh() skips whatever is null or empty. While loading, only the
// spinner is built and these members stay cleared.
void SellerPrinterSettingsScreen::buildBody() {
  m_cashierCombo = nullptr;
  m_styleArea = nullptr;
  m_styleGrid = nullptr;
  m_styleBoxes.clear();
  m_templateCombos.clear();
  m_sectionSwitch = nullptr;
  m_printerRows.clear();
  m_widthFields.clear();
  m_paperWidthValue = m_qtyColumnValue = m_sideMarginValue = m_widthHint = nullptr;
  // Zero matches no real column count, so the next arrangeStyleArea() has to place the new boxes.
  // If an old value of 2 were kept and the width still gave 2, it would return early and leave the
  // new grid empty.
  m_styleColumns = 0;

  auto* body = new QWidget(bodyParent());
  body->setObjectName(QStringLiteral("printerSettingsBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (m_loading) {
    auto* area = new QWidget(body);
    area->setFixedHeight(260);
    auto* areaLayout = new QVBoxLayout(area);
    auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), area);
    spinner->setObjectName(QStringLiteral("printerSettingsSpinner"));
    areaLayout->addWidget(spinner, 0, Qt::AlignCenter);
    column->addWidget(area);
  } else {
    column->addWidget(buildCashierCard(body));
    column->addWidget(buildPrintersCard(body));
    column->addWidget(buildLayoutCard(body));
  }
  column->addStretch(1);
  // Set before refresh(), which stops early when there is no body.
  m_body = body;
  replaceBody(body);
  refresh();
  arrangeStyleArea();
}

QWidget* SellerPrinterSettingsScreen::buildCashierCard(QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("printerSettingsCashierCard"), column);
  column->addWidget(printerSetupHeading(bilingualText(ar, "Cashier printer", "طابعة الكاشير"), card));
  QList<QPair<QString, QString>> printers;
  for (const ListedPrinter& printer : m_printers) {
    const QString name = printer.name.trimmed();
    // A printer without a name is shown by its address, so its entry is not blank.
    printers.append({printer.url.trimmed(), name.isEmpty() ? printer.url.trimmed() : name});
  }
  const LabelledCombo cashier = printerSetupCombo(bilingualText(ar, "Select cashier printer", "اختر طابعة الكاشير"), printers, card,
                                                  QStringLiteral("printerSettingsCashierPrinter"));
  m_cashierCombo = cashier.combo;
  // activated fires only when the user picks an entry. refresh() also selects entries in this box,
  // and that must not come back here as an edit.
  connect(m_cashierCombo, &QComboBox::activated, this, [this](int index) {
    const QString address = m_cashierCombo->itemData(index).toString();
    // The name is looked up in the printer list, not taken from the entry's text, because that
    // text may be the address standing in for a missing name. In that case an empty name is
    // stored.
    QString name;
    for (const ListedPrinter& printer : m_printers) {
      if (printer.url.trimmed() == address) {
        name = printer.name.trimmed();
        break;
      }
    }
    SellerSectionPrinterConfigChanges changes;
    changes.cashierPrinterUrl = address;
    changes.cashierPrinterName = name;
    setWorking(m_working.copyWith(changes));
  });
  column->addWidget(cashier.box);
  column->addWidget(printerSetupHint(bilingualText(ar, "Choose from 15+ receipt styles. Preview always opens using the currently selected style.",
                                                  "اختر من أكثر من 15 ستايل للطباعة، وكل معاينة ستفتح بنفس الشكل المختار."),
                                     card));

  m_styleArea = new PrinterStyleAreaWidget([this] { arrangeStyleArea(); }, card);
  m_styleArea->setObjectName(QStringLiteral("printerSettingsStyleArea"));
  m_styleGrid = new QGridLayout(m_styleArea);
  m_styleGrid->setContentsMargins(0, 0, 0, 0);
  m_styleGrid->setSpacing(12);
  // The pointer to member lets one loop serve all three styles. The order of the table is binding:
  // refresh() pairs the boxes by index with its own lists, which run cashier, delivery, section.
  struct TemplateField {
    const char* english;
    const char* arabic;
    const char* objectName;
    QString SellerSectionPrinterConfig::*member;
  };
  const TemplateField fields[] = {
      {"Cashier receipt style", "شكل فاتورة الكاشير", "printerSettingsCashierTemplate", &SellerSectionPrinterConfig::cashierReceiptTemplate},
      {"Delivery receipt style", "شكل فاتورة الأونلاين/التوصيل", "printerSettingsDeliveryTemplate",
       &SellerSectionPrinterConfig::deliveryReceiptTemplate},
      {"Section ticket style", "شكل تذكرة الأقسام", "printerSettingsSectionTemplate", &SellerSectionPrinterConfig::sectionReceiptTemplate},
  };
  for (const TemplateField& field : fields) {
    const LabelledCombo combo = printerSetupCombo(bilingualText(ar, field.english, field.arabic), templateDropdownItems(ar), m_styleArea,
                                                  QString::fromLatin1(field.objectName));
    QComboBox* box = combo.combo;
    // Copied out because the table is local to this function and is gone by the time the handler
    // runs; capturing field by reference would dangle.
    auto member = field.member;
    connect(box, &QComboBox::activated, this, [this, box, member](int index) {
      SellerSectionPrinterConfig next = m_working;
      next.*member = box->itemData(index).toString();
      setWorking(next);
    });
    m_templateCombos.append(box);
    m_styleBoxes.append(combo.box);
  }
  // Adds three empty holders behind the three style boxes, so they take indexes 3 to 5 of
  // m_styleBoxes. refresh() relies on that offset when it fills holder 3 + i for style i.
  for (int i = 0; i < 3; ++i) {
    auto* info = new QWidget(m_styleArea);
    info->setObjectName(QStringLiteral("printerSettingsTemplateInfo%1").arg(i));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    m_styleBoxes.append(info);
  }
  column->addWidget(m_styleArea);

  auto* switchRow = new QWidget(card);
  auto* switchLayout = new QHBoxLayout(switchRow);
  switchLayout->setContentsMargins(0, 0, 0, 0);
  auto* switchTexts = new QVBoxLayout;
  auto* switchTitle = new QLabel(bilingualText(ar, "Enable section printing", "تفعيل طباعة الأقسام"), switchRow);
  QFont bold = switchTitle->font();
  bold.setBold(true);
  switchTitle->setFont(bold);
  switchTexts->addWidget(switchTitle);
  switchTexts->addWidget(printerSetupHint(
      bilingualText(ar, "When disabled, confirming an order prints only the cashier receipt and skips section tickets.",
                   "عند الإيقاف لن يتم طباعة تذاكر الأقسام عند تأكيد الطلب، وسيتم الاكتفاء بإيصال الكاشير."),
      switchRow));
  switchLayout->addLayout(switchTexts, 1);
  m_sectionSwitch = new QCheckBox(switchRow);
  m_sectionSwitch->setObjectName(QStringLiteral("printerSettingsSectionSwitch"));
  m_sectionSwitch->setAccessibleName(switchTitle->text());
  // clicked reports only the user's action. The setChecked() in refresh() does not emit it, so
  // redrawing the switch cannot start a save.
  connect(m_sectionSwitch, &QCheckBox::clicked, this, [this](bool on) {
    SellerSectionPrinterConfigChanges changes;
    changes.sectionPrintingEnabled = on;
    setWorking(m_working.copyWith(changes));
    // Saved at once; flipped while a save runs, it is saved right after that one.
    if (!m_loading) m_saver->save();
  });
  switchLayout->addWidget(m_sectionSwitch, 0, Qt::AlignVCenter);
  column->addWidget(switchRow);

  auto* preview = printerSetupButton(bilingualText(ar, "Preview receipt", "معاينة الفاتورة"), QStringLiteral("visibility"), false, card,
                                     QStringLiteral("printerSettingsPreview"));
  connect(preview, &QPushButton::clicked, this, [this] {
    QPointer<SellerPrinterSettingsScreen> self(this);
    // Building and showing the preview waits until the click handler has returned, and is dropped
    // if the screen is gone by then.
    QTimer::singleShot(0, this, [self] {
      if (self) self->previewReceiptTest();
    });
  });
  column->addWidget(preview, 0, Qt::AlignLeading);
  return card;
}

// Builds a new box for one style on each call. It belongs to the parent passed in, and refresh()
// throws it away when another style is chosen.
QWidget* SellerPrinterSettingsScreen::templateInfoBox(const QString& templateKey, const QString& label, QWidget* parent) {
  const bool ar = arabic();
  const SellerReceiptTemplatePreset& preset = sellerReceiptTemplatePreset(templateKey);
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("printerTemplateInfoBox"));
  setLook(box, KivoLook{.role = KivoRole::softBox, .tint = KivoColor::surface(), .side = KivoColor::border(), .shape = {.radius = 14}});
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  auto* title = new QLabel(label, box);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);
  auto* nameRow = new QHBoxLayout;
  auto* swatch = new QLabel(box);
  swatch->setFixedSize(14, 14);
  QColor accent(QString::fromLatin1(preset.accentHex));
  // Forces the swatch to be opaque, whatever alpha the parsed colour carries.
  accent.setAlpha(255);
  // A radius of 7 on the 14 by 14 label makes it a circle.
  setRole(swatch, KivoRole::softBox, KivoColor::fixed(accent), KivoShape{.radius = 7});
  nameRow->addWidget(swatch);
  auto* name = new QLabel(preset.name(ar), box);
  name->setObjectName(QStringLiteral("printerTemplateInfoName"));
  name->setFont(bold);
  nameRow->addWidget(name, 1);
  column->addLayout(nameRow);
  column->addWidget(printerSetupHint(preset.description(ar), box, true));
  return box;
}

// Makes one row for each listed printer and records the row and its width field under the trimmed
// address. refresh() uses those two lists to mark the cashier printer and to update the widths.
QWidget* SellerPrinterSettingsScreen::buildPrintersCard(QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("printerSettingsPrintersCard"), column);
  column->addWidget(printerSetupHeading(bilingualText(ar, "Detected printers and paper width", "الطابعات المكتشفة ومقاس الورق"), card));
  column->addWidget(printerSetupHint(
      bilingualText(ar,
                   "These printers are loaded automatically from the device. Enter the roll width in millimeters for each printer, "
                   "and that exact width will be used when printing to it.",
                   "هذه الطابعات مقروءة تلقائيًا من الجهاز. اكتب مقاس الرول بالمليمتر لكل طابعة، وسيُستخدم المقاس نفسه عند الطباعة عليها."),
      card));
  // Returning here leaves the row and field lists empty, so refresh() has nothing to go through.
  if (m_printers.isEmpty()) {
    auto* none = new QLabel(bilingualText(ar, "No printers are currently available from the device.", "لا توجد طابعات متاحة من الجهاز الآن."), card);
    none->setObjectName(QStringLiteral("printerSettingsNoPrinters"));
    none->setWordWrap(true);
    column->addWidget(none);
    return card;
  }
  // Used only in object names; rows are matched to printers by address.
  int index = 0;
  for (const ListedPrinter& printer : m_printers) {
    const QString address = printer.url.trimmed();
    auto* row = new QFrame(card);
    row->setObjectName(QStringLiteral("printerSettingsPrinterRow%1").arg(index));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(12, 10, 12, 10);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(printer.name.trimmed().isEmpty() ? address : printer.name.trimmed(), row);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    texts->addWidget(name);
    texts->addWidget(printerSetupHint(address, row, true));
    rowLayout->addLayout(texts, 1);
    auto* fieldBox = new QWidget(row);
    fieldBox->setFixedWidth(170);
    auto* fieldColumn = new QVBoxLayout(fieldBox);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(2);
    auto* caption = new QLabel(bilingualText(ar, "Paper width (mm)", "عرض الرول (مم)"), fieldBox);
    fieldColumn->addWidget(caption);
    auto* field = new QLineEdit(fieldBox);
    field->setObjectName(QStringLiteral("printerSettingsWidth%1").arg(index));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setPlaceholderText(bilingualText(ar, "Example: 58, 79, or 80", "مثال: 58 أو 79 أو 80"));
    caption->setBuddy(field);
    const double stored = m_working.resolvePaperWidthMmForPrinter(address);
    field->setText(printerWidthFieldText(stored));
    // Remembers the width from which the text was written. refresh() compares against this number
    // instead of parsing what the seller has typed.
    field->setProperty("storedWidth", stored);
    connect(field, &QLineEdit::textEdited, this, [this, address](const QString& text) {
      bool ok = false;
      const double value = text.trimmed().toDouble(&ok);
      if (ok) updatePrinterWidth(address, value);
    });
    fieldColumn->addWidget(field);
    fieldColumn->addWidget(printerSetupHint(bilingualText(ar, "Example: 58, 79, or 80", "مثال: 58 أو 79 أو 80"), fieldBox, true));
    rowLayout->addWidget(fieldBox);
    column->addWidget(row);
    m_printerRows.append({address, row});
    m_widthFields.append({address, field});
    ++index;
  }
  return card;
}

// Creates the value labels and the hint empty. refresh() fills them, so the figures are worked out
// in one place and follow each change of printer or width.
QWidget* SellerPrinterSettingsScreen::buildLayoutCard(QWidget* parent) {
  const bool ar = arabic();
  QVBoxLayout* column = nullptr;
  GlassCard* card = seller::sellerCard(parent, QStringLiteral("printerSettingsLayoutCard"), column);
  // The rows carry their own bottom margin of 8, so spacing from the layout would add to it.
  column->setSpacing(0);
  column->addWidget(printerSetupHeading(bilingualText(ar, "Applied layout", "القياس المطبق حاليًا"), card));
  column->addSpacing(10);
  const auto metricRow = [&](const char* english, const char* arabicText, const QString& objectName) {
    auto* row = new QWidget(card);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* label = new QLabel(bilingualText(ar, english, arabicText), row);
    QFont medium = label->font();
    medium.setWeight(QFont::DemiBold);
    label->setFont(medium);
    layout->addWidget(label, 1);
    auto* value = new QLabel(row);
    value->setObjectName(objectName);
    QFont heavy = value->font();
    heavy.setWeight(QFont::Black);
    value->setFont(heavy);
    layout->addWidget(value);
    column->addWidget(row);
    return value;
  };
  m_paperWidthValue = metricRow("Paper width", "عرض الورق", QStringLiteral("printerSettingsPaperWidth"));
  m_qtyColumnValue = metricRow("Qty column", "عرض عمود الكمية", QStringLiteral("printerSettingsQtyColumn"));
  m_sideMarginValue = metricRow("Side margin", "الهامش الجانبي", QStringLiteral("printerSettingsSideMargin"));
  m_widthHint = printerSetupHint(QString(), card, true);
  m_widthHint->setObjectName(QStringLiteral("printerSettingsWidthHint"));
  column->addWidget(m_widthHint);
  return card;
}

// Runs on resizes of both the screen and the area, and after each rebuild. It therefore returns at
// once unless the number of columns has changed.
void SellerPrinterSettingsScreen::arrangeStyleArea() {
  if (!m_styleArea || !m_styleGrid) return;
  const int columns = printerStyleColumnsForWidth(m_styleArea->width());
  if (columns == m_styleColumns) return;
  m_styleColumns = columns;
  // Takes the boxes out of the grid without deleting them; they stay children of the style area
  // and are placed again below.
  for (QWidget* box : m_styleBoxes) m_styleGrid->removeWidget(box);
  // All three columns are set, not only those in use. Otherwise, a change from three columns to
  // one would leave two empty columns with their old share of the width.
  for (int i = 0; i < 3; ++i) m_styleGrid->setColumnStretch(i, i < columns ? 1 : 0);
  // Fills row by row. With three columns, box 3 lands in row 1, column 0, so each info box sits
  // under its own style box. With two columns the same box goes to row 1, column 1, beside the
  // section style.
  for (int i = 0; i < int(m_styleBoxes.size()); ++i) m_styleGrid->addWidget(m_styleBoxes[i], i / columns, i % columns);
}

// Writes m_working into the existing widgets and can be called at any time: the save button is
// updated first, and the rest only once a loaded body is there. It must not trigger edits itself,
// which is why the handlers listen to signals that only the user's actions cause.
void SellerPrinterSettingsScreen::refresh() {
  if (m_saveButton) {
    m_saveButton->setEnabled(!m_loading && !m_saving);
    m_saveButton->setIcon(m_saving ? QIcon() : iconFor(QStringLiteral("save"), 18, KivoColor::onPrimaryFill()));
    m_saveButton->setProperty("busy", m_saving);
  }
  if (m_loading || !m_body) return;
  const bool ar = arabic();
  const QString cashier = m_working.cashierPrinterUrl.trimmed();
  if (m_cashierCombo) selectComboValue(m_cashierCombo, cashier);
  // Same order as the style boxes, since both loops below pair them by index.
  const QString templates[] = {normalizeSellerReceiptTemplate(m_working.cashierReceiptTemplate, QStringLiteral("modern")),
                               normalizeSellerReceiptTemplate(m_working.deliveryReceiptTemplate, QStringLiteral("modern")),
                               normalizeSellerReceiptTemplate(m_working.sectionReceiptTemplate, QStringLiteral("compact"))};
  const char* infoLabels[][2] = {{"Cashier selection", "اختيار الكاشير الحالي"},
                                 {"Delivery selection", "اختيار التوصيل الحالي"},
                                 {"Section selection", "اختيار الأقسام الحالي"}};
  for (int i = 0; i < int(m_templateCombos.size()); ++i) selectComboValue(m_templateCombos[i], templates[i]);
  for (int i = 0; i < 3 && 3 + i < int(m_styleBoxes.size()); ++i) {
    QWidget* holder = m_styleBoxes[3 + i];
    // This runs on each accepted width edit too, so an info box is rebuilt only when its style has
    // changed.
    if (holder->property("templateKey").toString() == templates[i]) continue;
    holder->setProperty("templateKey", templates[i]);
    QLayout* layout = holder->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
      // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
      // The widget goes through deleteLater() because events for it may still be pending.
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    layout->addWidget(templateInfoBox(templates[i], bilingualText(ar, infoLabels[i][0], infoLabels[i][1]), holder));
  }
  if (m_sectionSwitch) m_sectionSwitch->setChecked(m_working.sectionPrintingEnabled);
  const KivoColor gold = KivoColor::fixed(QColor(0xD4, 0xA1, 0x3A));
  // Compares trimmed addresses, so the highlight moves as soon as another cashier printer is
  // picked, before anything is saved.
  for (const auto& [address, row] : m_printerRows) {
    const bool current = address == cashier;
    setLook(row, KivoLook{.role = KivoRole::softBox, .tint = current ? gold.at(0.05) : KivoColor::surface(),
                          .side = current ? gold.at(0.28) : KivoColor::border(), .shape = {.radius = 16}});
    row->setProperty("current", current);
  }
  for (const auto& [address, field] : m_widthFields) {
    const double stored = m_working.resolvePaperWidthMmForPrinter(address);
    // A changed stored width rebuilds the field with it, also after the seller's own edit.
    if (field->property("storedWidth").toDouble() != stored) {
      field->setProperty("storedWidth", stored);
      field->setText(printerWidthFieldText(stored));
    }
  }
  // The figures below describe the paper of the cashier printer; the widths of other printers do
  // not affect them.
  const double width = sellerPaperSpecForConfig(m_working, cashier).paperWidthMm;
  if (m_paperWidthValue) m_paperWidthValue->setText(millimetres(width));
  // Scales from 18 mm on a 72 mm roll: 80 mm gives 20.0 and 58 mm gives 14.5. Below 56 mm the
  // minimum of 14 applies.
  if (m_qtyColumnValue) m_qtyColumnValue->setText(millimetres(std::max(14.0, 18.0 * width / 72.0)));
  // Scales from 1.5 mm on a 72 mm roll, so 80 mm shows 1.7. The minimum of 1.2 takes over below
  // 57.6 mm.
  if (m_sideMarginValue) m_sideMarginValue->setText(millimetres(std::max(1.2, 1.5 * width / 72.0)));
  if (m_widthHint) m_widthHint->setText(sellerPaperWidthHint(width, ar));
}

}  // namespace kivo
