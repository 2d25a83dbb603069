// Shows the cashier's options dialog (a burger with a size, extras and a combo, some chosen) and
// the manual discount dialog over a themed window, in English and Arabic, light and dark, and
// saves "<outDir>/cart_options_<en|ar>_<light|dark>.png" and "<outDir>/cart_discount_...png".
// Run it under a display: pos_cart_dialogs_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/theme/kivo_theme.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_discount_dialog.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_options_dialog.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace kivo_shots::pos_cart_dialogs_screenshots {

using namespace kivo;

namespace {

// The delta lands in the same field whatever the group's pricing mode, so its reading depends on
// the group that holds the value. The id is plain ASCII, while the label arrives already in the
// language of the picture.
ProductOptionValue shotValue(const char* id, const QString& label, double delta, bool isDefault = false) {
  ProductOptionValue value;
  value.id = QString::fromLatin1(id);
  value.label = label;
  value.priceDelta = delta;
  value.isDefault = isDefault;
  return value;
}

// Only the texts follow the language. Ids, prices and limits stay the same, so the English and
// Arabic pictures show the same product.
PosLocalProduct shotBurger(bool arabic) {
  // The Arabic literals are multi-byte UTF-8, so they must be decoded as such; a Latin-1
  // conversion would garble them.
  const auto pick = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };
  PosLocalProduct product;
  product.id = QStringLiteral("b1");
  product.name = pick("Classic burger", "برجر كلاسيك");
  product.price = 85;
  product.stock = 12;
  ProductOptionGroup size;
  size.id = QStringLiteral("size");
  size.name = pick("Size", "الحجم");
  size.required = true;
  size.values = {shotValue("regular", pick("Regular", "عادي"), 0, true), shotValue("large", pick("Large", "كبير"), 25)};
  ProductOptionGroup extras;
  extras.id = QStringLiteral("extras");
  extras.name = pick("Extras", "إضافات");
  extras.selectionType = QStringLiteral("multiple");
  extras.maxSelect = 3;
  extras.values = {shotValue("cheese", pick("Cheese", "جبنة"), 10, true), shotValue("pickles", pick("Pickles", "مخلل"), 0),
                   shotValue("bacon", pick("Beef bacon", "بيكون"), 18)};
  // This group is marked absolute and its value carries 120, whereas the size and extras groups
  // leave the mode at its default and carry small amounts such as 25 or 10 beside the base price
  // of 85.
  ProductOptionGroup combo;
  combo.id = QStringLiteral("combo");
  combo.name = pick("Meal", "الوجبة");
  combo.pricingMode = QStringLiteral("absolute");
  combo.values = {shotValue("meal", pick("Burger meal", "وجبة برجر"), 120)};
  product.optionGroups = {size, extras, combo};
  return product;
}

// Shows the dialog without exec(), whose nested loop would block before the grab. The wait runs
// the event loop so the dialog is laid out and painted. The grab comes before close(), after which
// the pointer is not used again.
bool shoot(QDialog* dialog, const QString& file) {
  dialog->show();
  QTest::qWait(400);
  const QPixmap picture = dialog->grab();
  dialog->close();
  return !picture.isNull() && picture.save(file);
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  bool ok = true;
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    const QLocale& locale = look.locale;
    const KivoTheme& theme = look.theme;
    // Parent of both dialogs, which are created with new and not deleted here. It lives on the
    // stack of one pass, so its destruction frees whichever dialogs still exist before the next
    // look begins.
    QWidget window;
    applyTheme(&window, theme, locale);
    window.setLocale(locale);
    window.resize(900, 800);
    window.show();
    const QString& suffix = look.suffix;

    const PosLocalProduct burger = shotBurger(arabic);
    auto* options = new PosOptionsDialog(burger, PosOptionSelectionState::fromProduct(burger), PosStrings(arabic), &window);
    // The call stands left of "&& ok" so that the picture is still taken after an earlier failure;
    // the other order would skip it.
    ok = shoot(options, out.filePath(QStringLiteral("cart_options_%1.png").arg(suffix))) && ok;

    PosDiscountDialogInput input;
    input.discountType = QStringLiteral("percent");
    input.valueText = QStringLiteral("12.50");
    input.label = arabic ? QStringLiteral("عميل مميز") : QStringLiteral("VIP customer");
    input.canRemove = true;
    input.arabic = arabic;
    auto* discount = new PosDiscountDialog(input, &window);
    ok = shoot(discount, out.filePath(QStringLiteral("cart_discount_%1.png").arg(suffix))) && ok;
  }
  // One failed picture is enough for 1, while 2 means that no output folder was available.
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::pos_cart_dialogs_screenshots
