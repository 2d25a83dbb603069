// The rides console's promo codes sheet: the codes with their terms, each switched on or off or
// deleted, and the form of a new code. The list loads when the sheet opens and after each
// successful change; a change runs once at a time for its code and a save once at a time.

#include "features/dashboard/presentation/screens/admin/rides/admin_ride_dialogs.h"

#include "core/utils/bilingual_text.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/presentation/ride_failure_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo::admin {

namespace {

// Builds one widget out of two halves that meet only through its member state. The form half
// copies each user edit into `m_form`, which becomes a draft at the moment of saving; the list
// half is thrown away and redrawn from `m_loading`, `m_error`, `m_codes` and `m_busy`. Requests
// are coroutines on the widget: they set a flag, redraw, wait for the service, check that the
// widget still exists, then clear the flag and redraw. No request edits `m_codes` by hand, so rows
// show what the last accepted load returned. Whoever creates the widget must also start the first
// load.
const KivoColor kPromoTeal = KivoColor::fixed(QColor(0x0F766E));

// Flags and widgets are not bound to each other: after changing `m_busy`, `m_loading`, `m_error`
// or `m_codes` call `refreshList`, and after changing `m_showForm`, `m_saving` or the discount
// type call `refreshForm`, or the screen keeps the old state.
class RidePromoCodesSheet : public QWidget {
public:
  // The two refresh calls come last because they dereference the toggle button, the form box, the
  // save button and the list layout. No request starts here; `m_loading` begins as true, so the
  // first drawing is the spinner.
  RidePromoCodesSheet(AdminRidesScreen* screen, bool arabic)
      : m_screen(screen), m_http(screen->deps().http), m_time(screen->deps().time), m_arabic(arabic) {
    setObjectName(QStringLiteral("adminPromoCodesSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new KivoIconLabel(QStringLiteral("local_offer"), 24, kPromoTeal, this));
    header->addWidget(ridesLabel(bilingualText(arabic, "Ride Promo Codes", "أكواد خصم المشاوير"), KivoRole::strongText, this, 900, 16), 1);
    m_toggleForm = ridesButton(QString(), QStringLiteral("add"), KivoRole::filledButton, kPromoTeal, QStringLiteral("adminPromoNewCode"), this);
    // Closing the form only hides it, so half-entered terms are still there when it is opened
    // again.
    connect(m_toggleForm, &QPushButton::clicked, this, [this] {
      m_showForm = !m_showForm;
      refreshForm();
    });
    header->addWidget(m_toggleForm);
    column->addLayout(header);
    m_formBox = buildForm();
    column->addWidget(m_formBox);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("adminPromoCodesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* listHolder = new QWidget;
    m_list = new QVBoxLayout(listHolder);
    m_list->setContentsMargins(0, 0, 4, 0);
    m_list->setSpacing(8);
    scroll->setWidget(listHolder);
    // The list takes all the spare height, so opening the form shrinks the scroll area and leaves
    // the header in place.
    column->addWidget(scroll, 1);
    refreshForm();
    refreshList();
  }

  // Loads may overlap, and only the newest may write its result. If load 1 is waiting when load 2
  // starts, `m_generation` becomes 2; the reply to load 1 then finds 1 != 2 and is dropped,
  // whichever arrives first. The spinner stays until load 2 ends.
  QCoro::Task<void> loadCodes() {
    // The sheet can be closed while the request is out. This pointer then turns null, and it has
    // to be tested after each wait before any member is touched.
    QPointer<RidePromoCodesSheet> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    refreshList();
    try {
      // The repository is a local so that it lives in the coroutine frame until the request has
      // finished.
      RidesRepository repository = repo();
      auto fetching = repository.fetchAdminPromoCodes();
      QList<Json> codes = co_await std::move(fetching);
      // The order of the two tests matters: `m_generation` belongs to the widget and may be read
      // only once `self` is known to be alive. A superseded load also leaves `m_loading` alone,
      // since the newer load still needs it.
      if (!self || generation != m_generation) co_return;
      m_codes = std::move(codes);
    } catch (...) {
      if (!self || generation != m_generation) co_return;
      // The codes of an earlier load are kept in `m_codes`, but `refreshList` looks at the error
      // first and shows it in their place.
      m_error = rideFailureText(std::current_exception());
    }
    m_loading = false;
    refreshList();
  }

private:
  RidesRepository repo() const { return RidesRepository(*m_http); }
  // A screen without its own time source gets the system one, so callers need no null check.
  TimeSource& time() const { return m_time ? *m_time : TimeSource::system(); }

  void failed(const QString& text) { showKivoSnackBar(this, text, std::nullopt, {}, AdminRidesScreen::kSnackDuration, KivoSnackBarTone::error, time()); }

  // Makes a text field that starts with the value of `member` and writes user edits back to it.
  // `textEdited` is not emitted for `setText` or `clear`, so code that changes the field itself
  // must also update `m_form`. `caption`, when given, receives the field's label so that its text
  // can change later.
  QLineEdit* formField(QHBoxLayout* row, QString RidePromoCodeForm::*member, const QString& label, const QString& name, int stretch,
                       Qt::InputMethodHints keyboard, QLabel** caption = nullptr) {
    AdminFormFieldSpec spec;
    spec.objectName = name;
    spec.label = label;
    spec.text = m_form.*member;
    spec.keyboard = keyboard;
    const AdminFormField field = adminFormField(m_formBox, spec);
    connect(field.edit, &QLineEdit::textEdited, this, [this, member](const QString& text) { m_form.*member = text; });
    // Takes the first label found inside the row, or null if there is none, which is why
    // `refreshForm` tests `m_valueLabel` before using it.
    if (caption) *caption = field.row->findChild<QLabel*>();
    row->addWidget(field.row, stretch, Qt::AlignBottom);
    return field.edit;
  }

  // Makes a drop-down whose entries pair the stored value with its translated text. Only the value
  // reaches `m_form`, so the language never affects what is saved.
  QComboBox* formChoice(QHBoxLayout* row, QString RidePromoCodeForm::*member, const QString& label, const QString& name, int stretch,
                        const QList<QPair<QString, QString>>& entries) {
    auto* holder = new QWidget(m_formBox);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(4);
    holderColumn->addWidget(ridesLabel(label, KivoRole::bodyText, holder, 700, 13));
    auto* choice = new QComboBox(holder);
    choice->setObjectName(name);
    choice->setAccessibleName(label);
    for (const auto& [value, text] : entries) choice->addItem(text, value);
    // `findData` gives -1 for a value that is not among the entries; the first entry is then shown
    // instead of an empty box. The stored value is not changed by this.
    choice->setCurrentIndex(std::max(0, choice->findData(m_form.*member)));
    holderColumn->addWidget(choice);
    // `activated` reports user choices only. The refresh is needed for the discount type, which
    // decides the caption of the value field; for the scope it changes nothing visible.
    connect(choice, &QComboBox::activated, this, [this, choice, member](int index) {
      m_form.*member = choice->itemData(index).toString();
      refreshForm();
    });
    row->addWidget(holder, stretch, Qt::AlignBottom);
    return choice;
  }

  QFrame* buildForm() {
    const bool ar = m_arabic;
    // Assigned here rather than only by the constructor, because `formField` and `formChoice` use
    // `m_formBox` as the parent of what they make.
    m_formBox = new QFrame(this);
    m_formBox->setObjectName(QStringLiteral("adminPromoForm"));
    setLook(m_formBox, {.role = KivoRole::tintedBox, .tint = kPromoTeal.at(0.05), .side = kPromoTeal.at(0.25), .shape = KivoShape{.radius = 14}});
    auto* column = new QVBoxLayout(m_formBox);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    const auto newRow = [column] {
      auto* row = new QHBoxLayout;
      row->setSpacing(8);
      column->addLayout(row);
      return row;
    };
    QHBoxLayout* first = newRow();
    m_code = formField(first, &RidePromoCodeForm::code, bilingualText(ar, "Code", "الكود (مثلاً KIVO20)"), QStringLiteral("adminPromoCode"), 1, Qt::ImhUppercaseOnly);
    // Letters typed as capitals.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& text) {
      const int cursor = m_code->cursorPosition();
      m_code->setText(text.toUpper());
      m_code->setCursorPosition(cursor);
      m_form.code = m_code->text();
    });
    m_code->setLayoutDirection(Qt::LeftToRight);
    m_title = formField(first, &RidePromoCodeForm::title, bilingualText(ar, "Offer Title", "عنوان العرض"), QStringLiteral("adminPromoTitle"), 2, Qt::ImhNone);
    QHBoxLayout* second = newRow();
    formChoice(second, &RidePromoCodeForm::discountType, bilingualText(ar, "Type", "نوع الخصم"), QStringLiteral("adminPromoType"), 1,
               {{QStringLiteral("fixed"), bilingualText(ar, "Fixed", "مبلغ ثابت (ج.م)")},
                {QStringLiteral("percent"), bilingualText(ar, "Percent %", "نسبة مئوية %")}});
    // Created without a caption, since `refreshForm` writes it: a percentage or an amount,
    // depending on the discount type.
    formField(second, &RidePromoCodeForm::value, QString(), QStringLiteral("adminPromoValue"), 1, Qt::ImhFormattedNumbersOnly, &m_valueLabel);
    m_cap = formField(second, &RidePromoCodeForm::maxDiscount, bilingualText(ar, "Max Cap", "سقف الخصم"), QStringLiteral("adminPromoCap"), 1,
                      Qt::ImhFormattedNumbersOnly);
    QHBoxLayout* third = newRow();
    formChoice(third, &RidePromoCodeForm::tripScope, bilingualText(ar, "Scope", "النطاق"), QStringLiteral("adminPromoScope"), 2,
               {{QStringLiteral("all"), bilingualText(ar, "All", "كل المشاوير")},
                {QStringLiteral("inside_city"), bilingualText(ar, "Inside", "داخل المدينة")},
                {QStringLiteral("outside_city"), bilingualText(ar, "Outside", "خارج المدينة")},
                {QStringLiteral("freight"), bilingualText(ar, "Freight", "شحن ونقل")}});
    formField(third, &RidePromoCodeForm::minFare, bilingualText(ar, "Min Fare", "حد أدنى ج.م"), QStringLiteral("adminPromoMinFare"), 1,
              Qt::ImhFormattedNumbersOnly);
    m_first = formField(third, &RidePromoCodeForm::firstRides, bilingualText(ar, "First N", "أول X رحلات"), QStringLiteral("adminPromoFirstRides"), 1,
                        Qt::ImhDigitsOnly);
    QHBoxLayout* fourth = newRow();
    formField(fourth, &RidePromoCodeForm::perUser, bilingualText(ar, "Per User", "مرات للعميل"), QStringLiteral("adminPromoPerUser"), 1, Qt::ImhDigitsOnly);
    m_total = formField(fourth, &RidePromoCodeForm::totalUses, bilingualText(ar, "Total Cap", "إجمالي المرات"), QStringLiteral("adminPromoTotalUses"), 1,
                        Qt::ImhDigitsOnly);
    m_save = ridesButton(bilingualText(ar, "Save", "حفظ"), QStringLiteral("save"), KivoRole::filledButton, kPromoTeal, QStringLiteral("adminPromoSave"),
                         m_formBox);
    connect(m_save, &QPushButton::clicked, this, [this] { runDetached(createCode()); });
    fourth->addWidget(m_save, 1, Qt::AlignBottom);
    return m_formBox;
  }

  // Brings the form's visibility, the toggle button, the value caption and the save button in line
  // with the state. It does not write to the text fields, so it can run while the user is typing.
  void refreshForm() {
    const bool ar = m_arabic;
    m_formBox->setVisible(m_showForm);
    m_toggleForm->setText(m_showForm ? bilingualText(ar, "Close", "إغلاق") : bilingualText(ar, "New Code", "كود جديد"));
    m_toggleForm->setIcon(iconFor(m_showForm ? QStringLiteral("close") : QStringLiteral("add"), 18, KivoColor::fixed(Qt::white)));
    if (m_valueLabel) {
      const bool percent = m_form.discountType == QLatin1String("percent");
      m_valueLabel->setText(percent ? bilingualText(ar, "Percent %", "النسبة %") : bilingualText(ar, "Amount", "القيمة (ج.م)"));
    }
    setAdminButtonBusy(m_save, m_saving, iconFor(QStringLiteral("save"), 18, KivoColor::fixed(Qt::white)), KivoColor::fixed(Qt::white));
  }

  // Redraws the list from nothing and shows exactly one of four things, tested in this order: the
  // spinner, the error, the empty notice, the rows. The trailing stretch keeps the content at the
  // top.
  void refreshList() {
    // `takeAt` returns null once the layout is empty, which ends the loop. It hands over the
    // layout item but not the widget inside, so the two are disposed of separately; a stretch has
    // no widget.
    while (QLayoutItem* item = m_list->takeAt(0)) {
      if (item->widget()) {
        item->widget()->hide();
        // Deletion must wait for the event loop, because a redraw can be started by the signal of
        // a switch or delete button in the very row being removed. Hiding the row first keeps it
        // from showing until then.
        item->widget()->deleteLater();
      }
      delete item;
    }
    const bool ar = m_arabic;
    if (m_loading) {
      auto* waiting = new QWidget;
      waiting->setObjectName(QStringLiteral("adminPromoCodesLoading"));
      auto* waitingColumn = new QVBoxLayout(waiting);
      waitingColumn->setContentsMargins(0, 24, 0, 24);
      waitingColumn->addWidget(new KivoSpinner(28, 3.0, kPromoTeal, waiting), 0, Qt::AlignHCenter);
      m_list->addWidget(waiting);
      m_list->addStretch(1);
      return;
    }
    if (m_error || m_codes.isEmpty()) {
      QLabel* text = ridesLabel(m_error ? *m_error : bilingualText(ar, "No promo codes yet", "لا توجد أكواد خصم للمشاوير بعد"),
                                m_error ? KivoRole::errorText : KivoRole::mutedText, nullptr, 700, 13);
      text->setObjectName(m_error ? QStringLiteral("adminPromoCodesError") : QStringLiteral("adminPromoCodesEmpty"));
      text->setAlignment(Qt::AlignCenter);
      text->setContentsMargins(0, 24, 0, 24);
      m_list->addWidget(text);
      m_list->addStretch(1);
      return;
    }
    for (const Json& code : m_codes) m_list->addWidget(buildRow(code));
    m_list->addStretch(1);
  }

  // Builds the card of one code. Its handlers capture the id and not the record, so they do not
  // depend on `m_codes`, which a later load replaces.
  QWidget* buildRow(const Json& code) {
    const bool ar = m_arabic;
    const std::int64_t id = json::readIntLenient(code, "id");
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("adminPromoCodeRow"));
    card->setProperty("promoCodeId", qint64(id));
    setLook(card, {.role = KivoRole::card, .side = KivoColor::divider(), .shape = KivoShape{.radius = 12}});
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    const QString codeText = json::readText(code, "code");
    auto* codeChip = new QLabel(codeText, card);
    codeChip->setObjectName(QStringLiteral("adminPromoCodeText"));
    setLook(codeChip, {.role = KivoRole::tintedBox, .tint = kPromoTeal.at(0.12), .ink = kPromoTeal,
                       .shape = KivoShape{.radius = 6, .padding = QMargins(8, 2, 8, 2), .weight = 900, .pixelSize = 13}});
    // Keeps the code reading left to right when the sheet is in Arabic.
    codeChip->setLayoutDirection(Qt::LeftToRight);
    title->addWidget(codeChip);
    title->addWidget(ridesLabel(json::readText(code, "title"), KivoRole::strongText, card, 700, 13, true), 1);
    texts->addLayout(title);
    QLabel* subtitle = ridesLabel(ridePromoSubtitle(code, ar), KivoRole::mutedText, card, std::nullopt, 12, true);
    subtitle->setObjectName(QStringLiteral("adminPromoCodeSubtitle"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    // Read once, while the row is built. A code whose change is still running is therefore drawn
    // disabled again if a reload caused by another code redraws the list.
    const bool busy = m_busy.contains(id);
    auto* active = new QCheckBox(card);
    active->setObjectName(QStringLiteral("adminPromoCodeActive"));
    active->setAccessibleName(codeText);
    setRole(active, KivoRole::switchToggle);
    active->setChecked(ridePromoCodeActive(code));
    active->setEnabled(!busy);
    // The switch keeps showing the service's state until the reload brings the new one.
    connect(active, &QCheckBox::toggled, this, [this, active, id](bool on) {
      const QSignalBlocker blocker(active);
      active->setChecked(!on);
      runDetached(changeCode(id, false));
    });
    row->addWidget(active);
    QToolButton* remove = ridesIconButton(QStringLiteral("delete"), 20, KivoColor::error(), bilingualText(ar, "Delete", "حذف"),
                                          QStringLiteral("adminPromoCodeDelete"), card);
    remove->setEnabled(!busy);
    connect(remove, &QToolButton::clicked, this, [this, id] { runDetached(changeCode(id, true)); });
    row->addWidget(remove);
    return card;
  }

  // Switches a code on or off, or deletes it (without asking).
  QCoro::Task<void> changeCode(std::int64_t id, bool deleting) {
    QPointer<RidePromoCodesSheet> self(this);
    // Disabled buttons already stop a second tap; this test enforces the rule for any other
    // caller. Different ids do not block each other, so codes 4 and 9 can change at the same time.
    if (m_busy.contains(id)) co_return;
    m_busy.insert(id);
    refreshList();
    // Carries the error text out of the `catch`, so that success and failure share one check of
    // `self` before members are used.
    std::optional<QString> failure;
    try {
      RidesRepository repository = repo();
      if (deleting) {
        auto sending = repository.deleteAdminPromoCode(id);
        co_await std::move(sending);
      } else {
        auto sending = repository.toggleAdminPromoCode(id);
        co_await std::move(sending);
      }
    } catch (...) {
      failure = rideFailureText(std::current_exception());
    }
    if (!self) co_return;
    // Must come before either redraw below, otherwise the row would be drawn disabled again.
    m_busy.remove(id);
    if (failure) {
      // A failure triggers no reload, so this redraw is what enables the row's controls again.
      refreshList();
      failed(*failure);
      co_return;
    }
    auto loading = loadCodes();
    co_await std::move(loading);
  }

  // Sends the form as a new code. On failure the form stays open with everything typed, ready for
  // another try; on success it is partly emptied and closed, and the list is reloaded.
  QCoro::Task<void> createCode() {
    QPointer<RidePromoCodesSheet> self(this);
    if (m_saving) co_return;
    // The draft is taken before the wait, so edits made while the request runs do not alter what
    // is sent.
    const std::optional<AdminPromoCodeDraft> draft = ridePromoCodeDraft(m_form);
    // Leaves before `m_saving` is set, so a refused form never puts the save button in its busy
    // state.
    if (!draft) {
      showPlainSnackBar(this, bilingualText(m_arabic, "Enter code, title and discount value", "يرجى إدخال الكود والعنوان وقيمة الخصم"),
                        AdminRidesScreen::kSnackDuration, time());
      co_return;
    }
    m_saving = true;
    refreshForm();
    std::optional<QString> failure;
    try {
      RidesRepository repository = repo();
      auto sending = repository.createAdminPromoCode(*draft);
      co_await std::move(sending);
    } catch (...) {
      failure = rideFailureText(std::current_exception());
    }
    if (!self) co_return;
    m_saving = false;
    if (failure) {
      refreshForm();
      failed(*failure);
      co_return;
    }
    // The terms that carry over to the next code stay.
    m_form.code.clear();
    m_form.title.clear();
    m_form.maxDiscount.clear();
    m_form.firstRides.clear();
    m_form.totalUses.clear();
    // `clear` does not reach `m_form` through `textEdited`, so both the fields and the members are
    // emptied. Value, minimum fare, uses per customer, type and scope are kept: after saving a 20
    // percent code, the next one starts at 20 percent.
    for (QLineEdit* edit : {m_code, m_title, m_cap, m_first, m_total}) edit->clear();
    m_showForm = false;
    refreshForm();
    auto loading = loadCodes();
    co_await std::move(loading);
  }

  QPointer<AdminRidesScreen> m_screen;
  // Not owned, and dereferenced by `repo` without a test; `showRidePromoCodesSheet` opens the
  // sheet only when the client exists.
  KivoHttpClient* m_http;
  TimeSource* m_time;
  bool m_arabic;
  QList<Json> m_codes;
  bool m_loading = true;
  std::optional<QString> m_error;
  bool m_showForm = false;
  bool m_saving = false;
  // Number of the latest load; a reply with a lower number is ignored.
  quint64 m_generation = 0;
  // Ids of the codes with a toggle or deletion under way.
  QSet<std::int64_t> m_busy;
  RidePromoCodeForm m_form;
  QPushButton* m_toggleForm = nullptr;
  QFrame* m_formBox = nullptr;
  QLineEdit* m_code = nullptr;
  QLineEdit* m_title = nullptr;
  QLineEdit* m_cap = nullptr;
  QLineEdit* m_first = nullptr;
  QLineEdit* m_total = nullptr;
  QLabel* m_valueLabel = nullptr;
  QPushButton* m_save = nullptr;
  QVBoxLayout* m_list = nullptr;
};

}  // namespace

void showRidePromoCodesSheet(AdminRidesScreen* screen, bool arabic) {
  // Without a client no sheet opens, because every request would dereference it.
  if (!screen->deps().http) return;
  auto* sheet = new RidePromoCodesSheet(screen, arabic);
  KivoBottomSheetOptions options;
  options.heightFraction = 0.85;
  options.fixedHeight = true;
  // Presenting and loading run as separate tasks, so the request does not wait for the
  // presentation to finish and the spinner is what the user sees first.
  auto presenting = KivoBottomSheet::present(screen, sheet, options);
  runDetached(std::move(presenting));
  runDetached(sheet->loadCodes());
}

}  // namespace kivo::admin

namespace kivo {

// The language is read at opening; an open sheet keeps it even if the screen's language changes.
void AdminRidesScreen::openPromoCodes() { admin::showRidePromoCodesSheet(this, arabic()); }

}  // namespace kivo
