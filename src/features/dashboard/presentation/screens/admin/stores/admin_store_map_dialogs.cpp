// The store page's order pause editor and map location dialog.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_dialogs.h"

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/public_files.h"
#include "core/platform/date_time_picker.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "core/widgets/fitting_scroll_area.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_network_image.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_form_parts.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace kivo::admin {

namespace {

// The literals are UTF-8 bytes, so both are decoded explicitly before the context's language picks
// one; a Latin-1 conversion would garble the Arabic.
QString mapDialogText(const QWidget* context, const char* english, const char* arabic) {
  return pickText(context, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

const KivoColor& pauseAmber() {
  static const KivoColor color = KivoColor::fixed(QColor(0xD9, 0x77, 0x06));
  return color;
}

// The pause editor's rows that follow its state: the title icon, the duration chips, the resume
// box and the picture area are built again on every change; the notice field stays.
class StorePauseEditor : public QObject {
public:
  // The dialog is the QObject parent, so the editor is destroyed along with it and needs no
  // delete. The time source is kept by reference and must outlive the dialog.
  StorePauseEditor(KivoDialog* dialog, StorePauseDraft draft, QString apiBase, TimeSource& time)
      : QObject(dialog), m_dialog(dialog), m_draft(std::move(draft)), m_apiBase(std::move(apiBase)), m_time(time) {}

  // Typing does not update m_draft, so the message is read from the field at the moment of the
  // call. The other values are already current, because their handlers write them at once. Before
  // build() there is no field and the stored message is answered.
  StorePauseDraft draft() const {
    StorePauseDraft out = m_draft;
    out.message = m_message ? m_message->toPlainText() : out.message;
    return out;
  }

  // Call once, before anything that leads to sync(). It creates the parts that stay, with empty
  // hosts for the chips and the picture, and the closing sync() fills those hosts from the draft.
  void build() {
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    m_titleIcon = new KivoIconLabel(QStringLiteral("pause_circle"), 24, pauseAmber(), m_dialog);
    heading->addWidget(m_titleIcon);
    auto* title = new QLabel(mapDialogText(m_dialog, "Store Orders Pause & Hours", "إيقاف / تشغيل استقبال الطلبات"), m_dialog);
    title->setWordWrap(true);
    setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
    heading->addWidget(title, 1);
    m_dialog->body()->addLayout(heading);

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_switch = new QCheckBox(mapDialogText(m_dialog, "Pause order requests now", "إيقاف استقبال الطلبات حالياً"), form);
    m_switch->setObjectName(QStringLiteral("adminStorePauseSwitch"));
    // Set before the toggled signal is connected: sync() needs rows and hosts that do not exist
    // yet at this point.
    m_switch->setChecked(m_draft.paused);
    setRole(m_switch, KivoRole::switchToggle, pauseAmber());
    column->addWidget(m_switch);
    auto* subtitle = new QLabel(mapDialogText(m_dialog, "When active, customers cannot checkout or place orders from this store.",
                                              "عند التفعيل لن يتمكن الزبائن من إتمام أي طلب جديد من هذا المتجر."),
                                form);
    subtitle->setWordWrap(true);
    setRole(subtitle, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(subtitle);
    auto* divider = new QFrame(form);
    divider->setFixedHeight(1);
    setRole(divider, KivoRole::divider);
    column->addWidget(divider);

    // One parent for everything that matters only during a pause, so sync() shows or hides it all
    // with a single call. It must exist before label() is used, which makes its labels children of
    // it.
    m_pausedRows = new QWidget(form);
    m_pausedRows->setObjectName(QStringLiteral("adminStorePauseRows"));
    auto* rows = new QVBoxLayout(m_pausedRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    rows->addWidget(label(mapDialogText(m_dialog, "Pause Duration:", "مدة الإيقاف المؤقت:")));
    m_chipsHost = new QWidget(m_pausedRows);
    m_chipsLayout = new QVBoxLayout(m_chipsHost);
    m_chipsLayout->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(m_chipsHost);
    rows->addWidget(label(mapDialogText(m_dialog, "Notice to Customers (Text):", "رسالة التنبيه للعملاء (كتابة):")));
    // Cuts a stored text to the field's own limit: a message of 1200 characters opens with its
    // first 1000, and "Save" then answers the shortened one.
    m_message = new QPlainTextEdit(m_draft.message.left(1000), m_pausedRows);
    m_message->setObjectName(QStringLiteral("adminStorePauseMessage"));
    m_message->setPlaceholderText(mapDialogText(m_dialog, "e.g. Orders are paused for Iftar; resuming after Taraweeh at 7:30 PM.",
                                                "مثال: نعتذر عن استقبال الطلبات حالياً لوقت الإفطار، نستأنف بعد صلاة التراويح الساعة 7:30 م."));
    // Tab moves on to the next control instead of typing a tab into the message.
    m_message->setTabChangesFocus(true);
    // The field's height runs from three to six text lines plus 16: with a line spacing of 20 that
    // is 76 to 136.
    const int line = m_message->fontMetrics().lineSpacing();
    m_message->setMinimumHeight(3 * line + 16);
    m_message->setMaximumHeight(6 * line + 16);
    rows->addWidget(m_message);
    auto* counter = new QLabel(m_pausedRows);
    counter->setObjectName(QStringLiteral("adminStorePauseCounter"));
    counter->setAlignment(Qt::AlignRight);
    setRole(counter, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    rows->addWidget(counter);
    limitAdminPlainText(m_message, 1000, counter);
    auto* shownNote = new QLabel(mapDialogText(m_dialog, "Displayed to customers inside the store page and on checkout.",
                                               "هذه الرسالة تظهر للمستخدمين داخل صفحة المتجر وعند محاولة الطلب."),
                                 m_pausedRows);
    shownNote->setWordWrap(true);
    setRole(shownNote, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    rows->addWidget(shownNote);
    rows->addWidget(label(mapDialogText(m_dialog, "Notice Image / Banner (Optional):", "صورة التنبيه (اختياري - كتابة أو صورة):")));
    m_pictureHost = new QWidget(m_pausedRows);
    m_pictureLayout = new QVBoxLayout(m_pictureHost);
    m_pictureLayout->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(m_pictureHost);
    column->addWidget(m_pausedRows);
    column->addStretch(1);

    // As tall as the form while the window has room (its rows come and go with the switch).
    auto* scroll = new FittingScrollArea(m_dialog);
    scroll->setObjectName(QStringLiteral("adminStorePauseScroll"));
    scroll->setWidget(form);
    m_dialog->body()->addWidget(scroll);
    // Only the flag changes. Duration, message and picture stay in the draft while their rows are
    // hidden, so switching on again brings them back, and "Save" with the switch off still answers
    // them.
    QObject::connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
      m_draft.paused = on;
      sync();
    });
    sync();
  }

private:
  QLabel* label(const QString& text) {
    auto* shown = new QLabel(text, m_pausedRows);
    shown->setWordWrap(true);
    setRole(shown, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
    return shown;
  }

  // Redraws everything that depends on m_draft. Handlers change the draft first and then call
  // this, rather than touching the widgets themselves. fitContent() comes last because the dialog
  // has to be measured with the new rows in place.
  void sync() {
    m_titleIcon->setIconName(m_draft.paused ? QStringLiteral("pause_circle") : QStringLiteral("play_circle"));
    m_titleIcon->setIconColor(m_draft.paused ? pauseAmber() : KivoColor::fixed(QColor(0x16, 0xA3, 0x4A)));
    m_titleIcon->setIconStyle(m_draft.paused ? KivoIconStyle::filled : KivoIconStyle::outlined);
    m_pausedRows->setVisible(m_draft.paused);
    rebuildChips();
    rebuildPicture();
    m_dialog->fitContent();
  }

  // The rebuild often starts from a click on a button inside the removed widget. deleteLater()
  // keeps that button alive until its signal has returned, and hide() takes it off the screen
  // meanwhile. takeAt() hands over the layout item, which does not own the widget, so the item is
  // deleted separately.
  void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
      if (QWidget* widget = item->widget()) {
        widget->hide();
        widget->deleteLater();
      }
      delete item;
    }
  }

  // The buttons sit in one wrapper widget, so clearLayout() finds a single item and the buttons go
  // with their parent. The resume box, when shown, is the second item.
  void rebuildChips() {
    clearLayout(m_chipsLayout);
    auto* chips = new QWidget(m_chipsHost);
    auto* flow = new KivoFlowLayout(chips, 8);
    struct Chip {
      StorePauseChoice choice;
      const char* english;
      const char* arabic;
      const char* name;
    };
    // Listed in display order. The labels are plain text, while the length of a preset comes from
    // storePauseMinutes() in choose(), so the two must agree for each entry.
    static constexpr Chip kChips[] = {
        {StorePauseChoice::manual, "Manual until unpaused", "إيقاف يدوي (حتى أفتحه)", "adminStorePauseManual"},
        {StorePauseChoice::minutes30, "30 min", "30 دقيقة", "adminStorePause30"},
        {StorePauseChoice::minutes60, "1 hour", "ساعة واحدة", "adminStorePause60"},
        {StorePauseChoice::minutes120, "2 hours", "ساعتان", "adminStorePause120"},
        {StorePauseChoice::minutes180, "3 hours", "3 ساعات", "adminStorePause180"},
        {StorePauseChoice::custom, "Custom time...", "تحديد وقت...", "adminStorePauseCustom"},
    };
    for (const Chip& chip : kChips) {
      auto* button = new QPushButton(mapDialogText(m_dialog, chip.english, chip.arabic), chips);
      button->setObjectName(QString::fromLatin1(chip.name));
      // In a dialog a focused auto-default button takes over the Enter key; turning this off
      // leaves Enter to "Save".
      button->setAutoDefault(false);
      setRole(button, KivoRole::chip, pauseAmber());
      setSelected(button, m_draft.choice == chip.choice);
      const StorePauseChoice choice = chip.choice;
      // The guard is checked before the click handler touches the editor.
      QPointer<QObject> guard(this);
      QObject::connect(button, &QPushButton::clicked, this, [this, guard, choice] {
        if (guard) choose(choice);
      });
      flow->addWidget(button);
    }
    m_chipsLayout->addWidget(chips);
    // The box needs both a resume time and a choice other than manual, so a manual pause shows no
    // end.
    if (m_draft.resumeAt && m_draft.choice != StorePauseChoice::manual) {
      auto* box = new QFrame(m_chipsHost);
      box->setObjectName(QStringLiteral("adminStorePauseResumeBox"));
      setLook(box, KivoLook{.role = KivoRole::tintedBox, .tint = pauseAmber().at(0.12), .side = pauseAmber().at(0.3), .shape = KivoShape{.radius = 12}});
      auto* row = new QHBoxLayout(box);
      row->setContentsMargins(10, 8, 10, 8);
      row->addWidget(new KivoIconLabel(QStringLiteral("timer"), 18, pauseAmber(), box));
      // The stored time may be in another time zone specification; it is converted so that the
      // administrator reads local time.
      const QDateTime local = m_draft.resumeAt->toLocalTime();
      // Arabic gets a twelve-hour clock with the digits and day-half marks of the Egyptian locale,
      // English a 24-hour clock after the date: 19:05 reads as 7:05 with its mark in the first and
      // as 19:05 in the second.
      const QString when = prefersArabic(m_dialog)
                               ? QStringLiteral("سيتم استئناف الطلبات تلقائياً: ") +
                                     QLocale(QLocale::Arabic, QLocale::Egypt).toString(local, QStringLiteral("h:mm a - yyyy/MM/dd"))
                               : QStringLiteral("Orders will resume automatically at: ") + local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
      auto* text = new QLabel(when, box);
      text->setObjectName(QStringLiteral("adminStorePauseResumeText"));
      text->setWordWrap(true);
      setLook(text, KivoLook{.role = KivoRole::tintedText, .tint = pauseAmber(), .shape = KivoShape{.weight = 700, .pixelSize = 13}});
      row->addWidget(text, 1);
      m_chipsLayout->addWidget(box);
    }
  }

  // Tapping the preset already chosen changes nothing, so its resume time does not start over.
  // Another preset sets the time from now: "30 min" tapped at 14:10 adds 30 * 60 = 1800 seconds
  // and gives 14:40.
  void choose(StorePauseChoice choice) {
    if (choice == m_draft.choice && choice != StorePauseChoice::custom) return;
    if (choice == StorePauseChoice::custom) {
      if (choice == m_draft.choice) return;
      // The choice is not changed yet. If a picker is cancelled, the earlier chip stays selected
      // and its resume time stays valid.
      pickCustom();
      return;
    }
    m_draft.choice = choice;
    if (choice == StorePauseChoice::manual) {
      // A manual pause has no end; an old time left here would be answered by "Save" together with
      // the manual choice.
      m_draft.resumeAt.reset();
    } else {
      // A preset counts from the tap.
      m_draft.resumeAt = m_time.now().toLocalTime().addSecs(qint64(storePauseMinutes(choice)) * 60);
    }
    sync();
  }

  // Asks for the day and then for the time, and writes to the draft only after both answers, so
  // cancelling at either step leaves everything as it was.
  void pickCustom() {
    QPointer<KivoDialog> dialog = m_dialog;
    QPointer<QObject> guard(this);
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // whereas captures would live in run, which is gone when pickCustom() returns at the first
    // wait. The raw editor pointer may be used after a wait only once guard has been found still
    // set.
    auto run = [](QPointer<KivoDialog> dialog, QPointer<QObject> guard, StorePauseEditor* editor) -> QCoro::Task<void> {
      // Read once, so the day range and the fallback time below start from the same moment.
      const QDateTime now = editor->m_time.now().toLocalTime();
      const QDate today = now.date();
      // 2592000 seconds are 30 * 86400, so the last day offered lies 30 days ahead.
      const QDate last = now.addSecs(2592000).date();
      QDate initial = today;
      if (editor->m_draft.resumeAt) {
        const QDate stored = editor->m_draft.resumeAt->toLocalTime().date();
        // A stored day outside the range, such as a pause that ended last week, would give the
        // picker a start it does not offer; today is used instead.
        if (stored >= today && stored <= last) initial = stored;
      }
      auto picking = pickDate(dialog, today, last, initial);
      const std::optional<QDate> day = co_await std::move(picking);
      // No answer means cancelled. Dialog and editor may also have been destroyed during the wait,
      // so both are checked before the editor is read again.
      if (!day || !dialog || !guard) co_return;
      // The time picker opens at the resume time already set, or else one hour from now: 14:10
      // suggests 15:10.
      const QDateTime basis = editor->m_draft.resumeAt ? editor->m_draft.resumeAt->toLocalTime() : now.addSecs(3600);
      auto timing = pickTime(dialog, basis.time().hour(), basis.time().minute());
      const std::optional<QTime> time = co_await std::move(timing);
      if (!time || !dialog || !guard) co_return;
      // Choice and time change together, so the selected chip and the resume box cannot disagree
      // at the redraw.
      editor->m_draft.choice = StorePauseChoice::custom;
      // Joins the two answers in local time with the seconds at zero, so 19:30 means 19:30:00 on
      // the chosen day.
      editor->m_draft.resumeAt = QDateTime(*day, QTime(time->hour(), time->minute(), 0), Qt::LocalTime);
      editor->sync();
    };
    runDetached(run(dialog, guard, this));
  }

  // Draws one of three states: a newly picked picture, the stored one, or just a button to add
  // one. The first two also get the remove button.
  void rebuildPicture() {
    clearLayout(m_pictureLayout);
    auto* area = new QWidget(m_pictureHost);
    area->setObjectName(QStringLiteral("adminStorePausePicture"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Adds the button to the row and returns it, so that the caller can connect it. It captures by
    // reference, so it must not be kept beyond this function.
    const auto button = [&](const char* name, const QString& text, const QString& icon, bool danger) {
      auto* made = new QPushButton(text, area);
      made->setObjectName(QString::fromLatin1(name));
      made->setAutoDefault(false);
      if (danger) {
        setLook(made, KivoLook{.role = KivoRole::outlinedButton, .tint = KivoColor::error(), .ink = KivoColor::error(), .side = KivoColor::error()});
        made->setIcon(iconFor(icon, 18, KivoColor::error()));
      } else {
        setRole(made, KivoRole::outlinedButton);
        made->setIcon(iconFor(icon, 18, KivoColor::primaryText()));
      }
      buttons->addWidget(made);
      return made;
    };
    QPointer<QObject> guard(this);
    // The stored picture counts as present only while it has an address and has not been marked
    // for removal.
    const bool hasCurrent = m_draft.currentImage && !m_draft.currentImage->isEmpty() && !m_draft.removeImage;
    // A new picture takes precedence over the stored one, which stays in the draft but is no
    // longer shown.
    if (m_draft.hasNewImage) {
      auto* preview = new QLabel(area);
      preview->setObjectName(QStringLiteral("adminStorePauseNewPreview"));
      preview->setFixedHeight(140);
      QPixmap picture;
      // Bytes that cannot be decoded leave the pixmap null: the preview box then stays empty at
      // its full height and the draft keeps the bytes. A readable picture keeps its proportions,
      // so 800 by 400 is shown as 280 by 140.
      picture.loadFromData(m_draft.newImage);
      if (!picture.isNull()) preview->setPixmap(picture.scaledToHeight(140, Qt::SmoothTransformation));
      preview->setAlignment(Qt::AlignCenter);
      setRole(preview, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
      column->addWidget(preview);
      QObject::connect(button("adminStorePauseChangeImage", mapDialogText(m_dialog, "Change Image", "تغيير الصورة"), QStringLiteral("image"), false),
                       &QPushButton::clicked, this, [this, guard] {
                         if (guard) pickPicture();
                       });
    } else if (hasCurrent) {
      auto* placeholder = new QFrame;
      setRole(placeholder, KivoRole::softBox, std::nullopt, KivoShape{.radius = 10});
      auto* placeholderLayout = new QHBoxLayout(placeholder);
      placeholderLayout->addWidget(new KivoIconLabel(QStringLiteral("image"), 32, KivoColor::mutedText(), placeholder), 0, Qt::AlignCenter);
      // The stored address is resolved against the API base before loading; the placeholder is
      // passed along for the preview to use.
      auto* preview = new KivoNetworkImage(resolvePublicImageUrl(*m_draft.currentImage, m_apiBase), placeholder,
                                           KivoNetworkImage::Options{.height = 140}, area);
      preview->setObjectName(QStringLiteral("adminStorePauseCurrentPreview"));
      preview->setFixedHeight(140);
      column->addWidget(preview);
      QObject::connect(button("adminStorePauseReplaceImage", mapDialogText(m_dialog, "Replace Image", "تغيير الصورة"), QStringLiteral("image"), false),
                       &QPushButton::clicked, this, [this, guard] {
                         if (guard) pickPicture();
                       });
    } else {
      QObject::connect(button("adminStorePauseAddImage", mapDialogText(m_dialog, "Add Image / Banner", "إضافة صورة / بانر مع الرسالة"),
                              QStringLiteral("add_photo_alternate"), false),
                       &QPushButton::clicked, this, [this, guard] {
                         if (guard) pickPicture();
                       });
    }
    if (m_draft.hasNewImage || hasCurrent) {
      QObject::connect(button("adminStorePauseRemoveImage", mapDialogText(m_dialog, "Remove (Text Only)", "حذف الصورة (كتابة فقط)"),
                              QStringLiteral("delete"), true),
                       &QPushButton::clicked, this, [this, guard] {
                         if (!guard) return;
                         // Drops the new picture and also marks the stored one as removed. Without
                         // that mark the stored picture would reappear as soon as the new one is
                         // gone. The stored address itself stays in the draft, so whoever receives
                         // it must look at removeImage as well.
                         m_draft.hasNewImage = false;
                         m_draft.newImage.clear();
                         m_draft.newImageName.clear();
                         m_draft.removeImage = true;
                         sync();
                       });
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_pictureLayout->addWidget(area);
  }

  // Works like pickCustom(): the values travel as parameters, and the editor is touched after the
  // wait only if it still exists.
  void pickPicture() {
    QPointer<KivoDialog> dialog = m_dialog;
    QPointer<QObject> guard(this);
    auto run = [](QPointer<KivoDialog> dialog, QPointer<QObject> guard, StorePauseEditor* editor) -> QCoro::Task<void> {
      auto picking = pickImageOrNone(dialog, ImagePickOptions{});
      const std::optional<PickedImage> picked = co_await std::move(picking);
      // Cancelling the picker keeps the picture shown so far.
      if (!picked || !dialog || !guard) co_return;
      const std::optional<QByteArray> bytes = readPickedPicture(dialog, picked->path);
      // A file that could not be read or holds no bytes must not replace the present picture, so
      // the draft is left alone.
      if (!bytes || bytes->isEmpty()) co_return;
      // The four values change together. A new picture also withdraws an earlier removal, since a
      // draft that asks for both would contradict itself.
      editor->m_draft.newImage = *bytes;
      editor->m_draft.newImageName = picked->name;
      editor->m_draft.hasNewImage = true;
      editor->m_draft.removeImage = false;
      editor->sync();
    };
    runDetached(run(dialog, guard, this));
  }

  // Not owned: the dialog is this object's parent and lives at least as long.
  KivoDialog* m_dialog;
  // The state all rebuilt rows are drawn from. Its message is the one it was opened with; the
  // current text is in m_message.
  StorePauseDraft m_draft;
  QString m_apiBase;
  TimeSource& m_time;
  // This and the widget pointers below are null until build() has run; the widgets belong to the
  // dialog's widget tree, not to this object.
  KivoIconLabel* m_titleIcon = nullptr;
  QCheckBox* m_switch = nullptr;
  QWidget* m_pausedRows = nullptr;
  QWidget* m_chipsHost = nullptr;
  QVBoxLayout* m_chipsLayout = nullptr;
  QPlainTextEdit* m_message = nullptr;
  QWidget* m_pictureHost = nullptr;
  QVBoxLayout* m_pictureLayout = nullptr;
};

}  // namespace

QCoro::Task<std::optional<StorePauseDraft>> promptStorePauseOrders(QWidget* context, AdminStoreDetailsStore store, QString apiBase,
                                                                   TimeSource& time) {
  // The new-picture fields keep their defaults, so a "Save" without a picked picture answers
  // hasNewImage as false.
  StorePauseDraft draft;
  draft.paused = store.ordersPaused;
  draft.message = store.ordersPauseMessage;
  draft.currentImage = store.ordersPauseImage;
  draft.resumeAt = store.ordersPauseUntil;
  // The stored resume time and the current time decide which chip starts selected. The clock is
  // the one the presets count from later.
  draft.choice = storePauseChoiceAt(store.ordersPauseUntil, time.now());
  auto* dialog = new KivoDialog(context, {.maxWidth = 520 + 48});
  dialog->setObjectName(QStringLiteral("adminStorePauseDialog"));
  dialog->setCardWidth(520 + 48, 520 + 48);
  auto* editor = new StorePauseEditor(dialog, std::move(draft), std::move(apiBase), time);
  editor->build();
  // Shared between the click handler and this coroutine, so that nothing after the wait has to
  // read the dialog or the editor.
  auto result = std::make_shared<std::optional<StorePauseDraft>>();
  dialog->addButton(mapDialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  // Its own click handler closes the dialog, after the answer has been stored.
  QPushButton* save = dialog->addButton(mapDialogText(context, "Save", "حفظ"), KivoDialog::Neutral, QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  // The order matters: the draft is taken while the field still exists, and accept() then ends the
  // wait below.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, editor, result] {
    *result = editor->draft();
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  // Leaving the dialog in another way than "Save" answers none, and changes made in the editor are
  // dropped with it.
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

// ---- Location ----------------------------------------------------------------------------------

QString storePinText(double lat, double lng) {
  // Fixed decimals keep the text's form steady while the pin moves: 30.3626 and 30.4973 read
  // "30.362600, 30.497300". The left-to-right wrapping keeps the latitude first inside Arabic
  // text.
  return bidiLtr(formatFixedDecimals(lat, 6) + QStringLiteral(", ") + formatFixedDecimals(lng, 6));
}

QCoro::Task<std::optional<StoreLocationChoice>> promptStoreLocation(QWidget* context, AdminStoreDetailsStore store, TimeSource* time) {
  // The map's tap callback and the "Save" handler both work on this one pin, so it is shared
  // rather than copied. Each coordinate falls back on its own, and a "Save" without a tap answers
  // these starting values.
  auto pin = std::make_shared<MapLatLng>(MapLatLng{store.lat.value_or(kDefaultStoreLatitude), store.lng.value_or(kDefaultStoreLongitude)});
  // "N/A" stands for a missing address in the record; it is blanked so that it is neither shown as
  // text to edit nor saved back.
  const QString address = store.address == QLatin1String("N/A") ? QString() : store.address;
  // A missing city is prefilled in the shown language, and "Save" answers that name unless the
  // field is edited.
  const QString city = (store.city == QLatin1String("N/A") || store.city.isEmpty()) ? mapDialogText(context, "Sadat City", "مدينة السادات")
                                                                                    : store.city;
  // Without a context there is no window to measure, so 1280 by 800 is assumed.
  QWidget* top = context ? context->window() : nullptr;
  const int windowWidth = top ? top->width() : 1280;
  const int windowHeight = top ? top->height() : 800;
  // A window 1280 wide gives the full 760, one 600 wide gives 568. In height, 800 gives 680 and is
  // capped at 640, while 700 gives 595.
  const int contentWidth = std::min(windowWidth - 32, 760);
  const int contentHeight = std::min(int(windowHeight * 0.85), 640);
  // The minimum is capped by the maximum for very narrow windows: a width of 250 leaves 218 for
  // the content, and both limits become 266 instead of a minimum of 280 above the maximum.
  auto* dialog = new KivoDialog(context, {.maxWidth = contentWidth + 48, .minWidth = std::min(280, contentWidth + 48)});
  dialog->setObjectName(QStringLiteral("adminStoreLocationDialog"));
  dialog->setCardWidth(contentWidth + 48, contentWidth + 48);
  dialog->setCardHeight(std::min(contentHeight, 640), contentHeight + 140);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new KivoIconLabel(QStringLiteral("location_on"), 24, KivoColor::primary(), dialog));
  auto* title = new QLabel(mapDialogText(context, "Set store map location", "تحديد موقع المحل على الخريطة"), dialog);
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 18});
  heading->addWidget(title, 1);
  QVBoxLayout* body = dialog->body();
  body->setSpacing(10);
  body->addLayout(heading);
  auto* line = new QLabel(mapDialogText(context, "Tap on the map to set the exact store pin:", "اضغط على الخريطة لتحديد موقع المتجر بدقة:"), dialog);
  line->setWordWrap(true);
  setRole(line, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 600, .pixelSize = 13});
  body->addWidget(line);
  auto* map = new KivoMapView(dialog, time);
  map->setObjectName(QStringLiteral("adminStoreLocationMap"));
  map->setTileLayer(kivoMapTileLayer());
  map->setBackgroundColor(QColor(0xE0, 0xE0, 0xE0));
  // Keeps a usable map when the fields and the heading press on a low window.
  map->setMinimumHeight(200);
  map->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  map->move(*pin, 15);
  auto* marker = new KivoIconLabel(QStringLiteral("storefront"), 40, KivoColor::primary());
  marker->setAlignment(Qt::AlignCenter);
  // The id is kept so that a tap moves this marker instead of adding another.
  const int markerId = map->addMarker(marker, *pin, QSizeF(48, 48), Qt::AlignCenter, false);
  body->addWidget(map, 1);
  auto* chip = new QFrame(dialog);
  chip->setObjectName(QStringLiteral("adminStoreLocationChip"));
  setRole(chip, KivoRole::tintedBox, KivoColor::primary().at(0.10), KivoShape{.radius = 999});
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(10, 4, 10, 4);
  chipRow->setSpacing(6);
  chipRow->addWidget(new KivoIconLabel(QStringLiteral("my_location"), 16, KivoColor::primary(), chip));
  auto* chipText = new QLabel(storePinText(pin->latitude, pin->longitude), chip);
  chipText->setObjectName(QStringLiteral("adminStoreLocationPin"));
  // The pair stays left to right even when the dialog itself is laid out from right to left.
  chipText->setLayoutDirection(Qt::LeftToRight);
  setRole(chipText, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  chipRow->addWidget(chipText);
  // The chip grows no wider than its text and sits at the side where reading starts.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  body->addWidget(chip, 0, readingStart(context));
  auto* fields = new QHBoxLayout;
  fields->setSpacing(10);
  auto* addressColumn = new QVBoxLayout;
  auto* addressLabel = new QLabel(mapDialogText(context, "Address / Street", "العنوان / اسم الشارع"), dialog);
  setRole(addressLabel, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  addressColumn->addWidget(addressLabel);
  auto* addressField = new QLineEdit(address, dialog);
  addressField->setObjectName(QStringLiteral("adminStoreLocationAddress"));
  addressField->setPlaceholderText(mapDialogText(context, "e.g. 9th Area", "مثال: المنطقة السكنية التاسعة"));
  addressColumn->addWidget(addressField);
  auto* cityColumn = new QVBoxLayout;
  auto* cityLabel = new QLabel(mapDialogText(context, "City", "المدينة"), dialog);
  setRole(cityLabel, KivoRole::bodyText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 13});
  cityColumn->addWidget(cityLabel);
  auto* cityField = new QLineEdit(city, dialog);
  cityField->setObjectName(QStringLiteral("adminStoreLocationCity"));
  cityColumn->addWidget(cityField);
  // The stretches of 2 and 1 give the address about twice the width of the city.
  fields->addLayout(addressColumn, 2);
  fields->addLayout(cityColumn, 1);
  body->addLayout(fields);
  // Keeps pin, marker and chip in step. The pin is the value that counts, since "Save" reads
  // neither the marker nor the chip; it holds the full precision of the tap, while the chip shows
  // six decimals.
  map->setTapCallback([pin, map, markerId, chipText](MapLatLng point) {
    *pin = point;
    map->setMarkerPoint(markerId, point);
    chipText->setText(storePinText(point.latitude, point.longitude));
  });
  // Filled by the "Save" handler before the dialog closes, so the fields are not read after the
  // wait.
  auto result = std::make_shared<std::optional<StoreLocationChoice>>();
  dialog->addButton(mapDialogText(context, "Cancel", "إلغاء"), KivoDialog::Reject, QStringLiteral("adminStoreDialogCancel"));
  QPushButton* save = dialog->addButton(mapDialogText(context, "Save location", "حفظ الموقع"), KivoDialog::Neutral,
                                        QStringLiteral("adminStoreDialogSave"));
  setRole(save, KivoRole::filledButton);
  save->setDefault(true);
  save->setIcon(iconFor(QStringLiteral("check"), 18, KivoColor::onPrimaryFill()));
  // Reads the pin as last tapped and trims both texts. The prefilled city is not applied again
  // here: a field the administrator has emptied is answered as empty.
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, result, pin, addressField, cityField] {
    *result = StoreLocationChoice{pin->latitude, pin->longitude, addressField->text().trimmed(), cityField->text().trimmed()};
    dialog->accept();
  });
  const int code = co_await KivoDialog::present(dialog);
  // Taps on the map change only the local pin, so cancelling leaves no trace of them.
  if (code != QDialog::Accepted) co_return std::nullopt;
  co_return *result;
}

}  // namespace kivo::admin
