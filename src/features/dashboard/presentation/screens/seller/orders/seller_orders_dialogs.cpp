/*
 * Builds the modal dialogs around a seller's orders: choosing a preparation time, choosing a
 * driver, reading a store message and viewing a receipt picture. Each is a coroutine that builds
 * its widgets on a shared shell, waits for openKivoDialog() and then completes. The two choosers
 * keep the current choice in a shared value outside the widgets and return it only when the dialog
 * was accepted.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_dialogs.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/widget_theme.h"
#include "core/widgets/zoomable_picture_view.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace kivo::seller {

namespace {

// Makes the shell and returns its layout through column, so callers append their content below the
// heading. Nothing is shown until the caller opens the dialog. The object name is also the stem
// for the parts: "sellerPrepChooser" leads to "sellerPrepChooserTitle", and to
// "sellerPrepChooserConfirm" when the button row is added.
KivoDialog* boardDialog(QWidget* context, const QString& objectName, const QString& title, QVBoxLayout*& column) {
  auto* dialog = new KivoDialog(context);
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  column = new QVBoxLayout(dialog);
  column->setSpacing(12);
  addKivoDialogHeading(column, title, dialog, objectName + QStringLiteral("Title"));
  return dialog;
}

// "Cancel" then the filled confirm button, at the end of the row.
QPushButton* addBoardDialogButtons(QDialog* dialog, QVBoxLayout* column, const QString& confirmText) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // A dialog is a window of its own and does not take its opener's locale: ask the opener.
  const QWidget* opener = dialog->parentWidget() ? dialog->parentWidget() : dialog;
  auto* cancel = new QPushButton(sellerLang(opener, QStringLiteral("إلغاء"), QStringLiteral("Cancel")), dialog);
  cancel->setObjectName(dialog->objectName() + QStringLiteral("Cancel"));
  setRole(cancel, KivoRole::textButton);
  // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter would
  // cancel whenever this button has the focus.
  cancel->setAutoDefault(false);
  auto* confirm = new QPushButton(confirmText, dialog);
  confirm->setObjectName(dialog->objectName() + QStringLiteral("Confirm"));
  confirm->setDefault(true);
  // Only Cancel is wired here. The confirm button is returned unconnected, and the caller must
  // connect it or pressing it does nothing.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addWidget(cancel);
  row->addWidget(confirm);
  column->addLayout(row);
  return confirm;
}

}  // namespace

// Returns the chosen minutes, or nothing when the dialog ends in any way other than Confirm.
QCoro::Task<std::optional<int>> promptBoardPreparationMinutes(QWidget* context) {
  QVBoxLayout* column = nullptr;
  QPointer<KivoDialog> dialog = boardDialog(context, QStringLiteral("sellerPrepChooser"),
                                             sellerLang(context, QStringLiteral("وقت التجهيز"), QStringLiteral("Preparation time")),
                                             column);
  dialog->setCardWidth(280, 420);
  auto* text = new QLabel(sellerLang(context, QStringLiteral("اختر وقت تجهيز الطلب قبل التأكيد."),
                                     QStringLiteral("Choose the preparation time before confirming.")),
                          dialog);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* chips = new QHBoxLayout;
  auto* group = new QButtonGroup(dialog);
  group->setExclusive(true);
  for (const int minutes : {15, 30, 45, 60}) {
    auto* chip = new QPushButton(QString::number(minutes) + sellerLang(context, QStringLiteral(" دقيقة"), QStringLiteral(" min")),
                                 dialog);
    chip->setObjectName(QStringLiteral("sellerPrepChip%1").arg(minutes));
    chip->setCheckable(true);
    // The chip checked here must match the starting value of chosen below, because checking it in
    // code does not emit idClicked.
    chip->setChecked(minutes == 15);
    // With this off, Enter on a focused chip goes to the default Confirm button instead of
    // clicking the chip.
    chip->setAutoDefault(false);
    setLook(chip, KivoLook{.role = KivoRole::chip, .side = KivoColor::divider().at(0.8),
                           .shape = {.radius = 14, .padding = QMargins(12, 6, 12, 6)}});
    // The minutes double as the button id, so idClicked delivers the value itself: pressing the
    // third chip reports 45.
    group->addButton(chip, minutes);
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  auto* confirm = addBoardDialogButtons(dialog, column, sellerLang(context, QStringLiteral("تأكيد"), QStringLiteral("Confirm")));
  QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  // Shared between this coroutine and the click handler, so the result can be read after the wait
  // without asking the dialog's widgets. Confirming with no chip pressed returns 15.
  auto chosen = std::make_shared<int>(15);
  QObject::connect(group, &QButtonGroup::idClicked, dialog, [chosen](int id) { *chosen = id; });
  const int result = co_await openKivoDialog(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

// Returns the id of the chosen driver. An empty result means either that the list was empty or
// that the dialog was not confirmed; the caller cannot tell the two apart. The candidates are
// taken by value, so they stay valid while the coroutine waits.
QCoro::Task<std::optional<QString>> chooseStoreDriverDialog(QWidget* context, std::vector<SellerInternalDriver> candidates) {
  // Leaves before a dialog is made, and guarantees that candidates.front() below has an element.
  if (candidates.empty()) co_return std::nullopt;
  QVBoxLayout* column = nullptr;
  QPointer<KivoDialog> dialog = boardDialog(context, QStringLiteral("sellerDriverChooser"),
                                             sellerLang(context, QStringLiteral("السائقون"), QStringLiteral("Drivers")), column);
  dialog->setCardWidth(360, 560);
  auto* choice = new QComboBox(dialog);
  choice->setObjectName(QStringLiteral("sellerDriverChoice"));
  const QString busy = sellerLang(context, QStringLiteral("مشغول"), QStringLiteral("Busy"));
  for (const SellerInternalDriver& driver : candidates) {
    QString text = driver.name + QStringLiteral(" - ") + driver.phone;
    // The busy mark is part of the label only; such a driver can still be selected and confirmed.
    if (driver.hasActiveOrder) text += QStringLiteral(" (") + busy + QLatin1Char(')');
    // The id travels as item data, so two drivers with the same name and phone text remain
    // distinct choices.
    choice->addItem(text, driver.id);
  }
  choice->setCurrentIndex(0);
  column->addWidget(choice);
  auto* confirm = addBoardDialogButtons(dialog, column, sellerLang(context, QStringLiteral("تأكيد"), QStringLiteral("Confirm")));
  QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  // Starts with the first driver, the one preselected above. The change handler is connected after
  // that selection and so would not report it.
  auto chosen = std::make_shared<QString>(candidates.front().id);
  QObject::connect(choice, &QComboBox::currentIndexChanged, dialog,
                   [chosen, choice](int index) { *chosen = choice->itemData(index).toString(); });
  const int result = co_await openKivoDialog(dialog);
  if (result != QDialog::Accepted) co_return std::nullopt;
  co_return *chosen;
}

// Completes once the message has been acknowledged. The outcome carries no information, so the
// dialog result is dropped.
QCoro::Task<void> showStoreAlertDialog(QWidget* context, QString message) {
  QVBoxLayout* column = nullptr;
  // The administration writes these in Arabic: the dialog speaks Arabic in every language.
  QPointer<KivoDialog> dialog = boardDialog(context, QStringLiteral("sellerStoreAlert"), QStringLiteral("رسالة من الإدارة"), column);
  // Only "قرأت الرسالة" closes it: neither a press outside nor Escape.
  dialog->setDismissible(false);
  dialog->setCardWidth(380, 560);
  // Arabic in every language: it reads right to left.
  dialog->setLayoutDirection(Qt::RightToLeft);
  auto* scroll = new QScrollArea(dialog);
  // The label takes the width of the scroll area and wraps to it. A long message then scrolls
  // vertically within the height limit set below, and the button under it stays in view.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* text = new QLabel(message, scroll);
  text->setObjectName(QStringLiteral("sellerStoreAlertMessage"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  scroll->setWidget(text);
  scroll->setMaximumHeight(360);
  column->addWidget(scroll);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* read = new QPushButton(QStringLiteral("قرأت الرسالة"), dialog);
  read->setObjectName(QStringLiteral("sellerStoreAlertRead"));
  // Enter acknowledges the message as well as a click does.
  read->setDefault(true);
  QObject::connect(read, &QPushButton::clicked, dialog, &QDialog::accept);
  row->addWidget(read);
  column->addLayout(row);
  co_await openKivoDialog(dialog);
}

// Shows the picture at imageUrl in a zoomable view under the given title. Closing it returns
// nothing to the caller.
QCoro::Task<void> showDepositReceiptPreview(QWidget* context, QString imageUrl, QString title) {
  QVBoxLayout* column = nullptr;
  QPointer<QDialog> dialog = boardDialog(context, QStringLiteral("sellerReceiptPreview"), title, column);
  KivoNetworkImage::Options options;
  // Fits the whole receipt into the view, so no edge of it is cropped before the seller zooms.
  options.fit = KivoImageFit::contain;
  auto* placeholder = new KivoIconLabel(QStringLiteral("receipt_long"), 48);
  auto* image = new KivoNetworkImage(imageUrl, placeholder, options);
  image->setObjectName(QStringLiteral("sellerReceiptImage"));
  auto* zoom = new ZoomablePictureView(image, dialog);
  zoom->setObjectName(QStringLiteral("sellerReceiptZoom"));
  // A portrait frame of 520 by 693: the product 2080 is formed first and then divided by 3.
  // Writing 520 * (4 / 3) would give 520, as the integer quotient is 1. The fixed size also keeps
  // the dialog from changing shape when the picture arrives.
  zoom->setFixedSize(520, 520 * 4 / 3);
  column->addWidget(zoom);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* close = new QPushButton(sellerLang(context, QStringLiteral("إغلاق"), QStringLiteral("Close")), dialog);
  close->setObjectName(QStringLiteral("sellerReceiptClose"));
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  row->addWidget(close);
  column->addLayout(row);
  co_await openKivoDialog(dialog);
}

}  // namespace kivo::seller
