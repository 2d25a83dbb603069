// The six tab bodies of the office page: each tab's controls, and the part of it that its
// searches and filters change (built again at once, without a request, on every change).

#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_info_screen.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_flow_layout.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/responsive_columns_layout.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_editor.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_parts.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_delivery_form.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

using namespace admin;

namespace {

// A grid of cards 12 px apart whose columns follow the width: `three` and `two` are the widths
// from which three and two columns stand (0: never).
ResponsiveColumnsLayout* officeCardGrid(QWidget* host, int three, int two) {
  // Widths are tested from the widest layout down, so `three` must be the larger threshold when
  // both are set. With the store grid's 1040 and 700, a host of 1100 px gets three equal columns,
  // one of 900 px gets two and one of 699 px gets a single column. The host's own width counts
  // here, not the window's.
  auto* grid = new ResponsiveColumnsLayout(
      [three, two](int width) {
        // Zero has to be ruled out before the comparison, because each real width is at least 0.
        // The charging grid passes 0 for `three`; without this test it would stand in three
        // columns at once instead of changing from one to two at 1040 px.
        if (three > 0 && width >= three) return std::vector<int>{1, 1, 1};
        if (two > 0 && width >= two) return std::vector<int>{1, 1};
        return std::vector<int>{1};
      },
      12, 12, 12, host);
  // The host already sits in a column that has its own spacing, so margins here would indent the
  // grid against the controls above it.
  grid->setContentsMargins(0, 0, 0, 0);
  return grid;
}

// A glass panel with a heavy heading and a count pill at its start; the column below is returned.
QVBoxLayout* officePanel(QWidget* panel, const QString& heading, QWidget* countPill, const QString& icon = {},
                         std::optional<KivoColor> iconTone = std::nullopt) {
  // Builds card, heading row and body column into `panel`, which must not have a layout yet, since
  // Qt refuses to install a second one. The returned column belongs to the card's content widget.
  // Callers therefore take column->parentWidget() as the parent of the rows they add, not `panel`.
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 18, .bordered = true}, panel);
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The row is filled before it has a parent. The addLayout call further down attaches it to the
  // column, and Qt then moves the widgets in it to the widget that owns that column.
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  // The tone matters only together with an icon and falls back to the primary colour. The panel of
  // manual deductions uses both; the order and settlement panels pass neither and start directly
  // with the heading.
  if (!icon.isEmpty()) top->addWidget(new KivoIconLabel(icon, 22, iconTone.value_or(KivoColor::primary()), card));
  auto* title = new QLabel(heading, card);
  title->setObjectName(QStringLiteral("adminOfficePanelTitle"));
  setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 16});
  top->addWidget(title);
  // The count may be null, as for the manual deductions. Callers that have one build it before the
  // card exists, so the card adopts it here and from then on deletes it with the rest of the
  // panel.
  if (countPill) {
    countPill->setParent(card);
    top->addWidget(countPill, 0, Qt::AlignVCenter);
  }
  // The stretch takes up the spare width, which keeps icon, heading and pill together at the
  // reading start instead of spread over the row.
  top->addStretch(1);
  column->addLayout(top);
  return column;
}

// An empty view: an icon over a line, centred.
QWidget* officeEmptyView(const QString& icon, int iconSize, const QString& line, const QString& name, QWidget* parent,
                         const QString& hint = {}) {
  // `name` goes to the view and is also the stem for its labels: "adminOfficeOrdersEmpty" gives a
  // line called "adminOfficeOrdersEmptyText" and, where a hint is passed, one called
  // "adminOfficeOrdersEmptyHint". Renaming the view therefore renames its labels too.
  auto* view = new QWidget(parent);
  view->setObjectName(name);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 24, 0, 24);
  column->setSpacing(8);
  column->addWidget(new KivoIconLabel(icon, iconSize, KivoColor::mutedText(), view), 0, Qt::AlignHCenter);
  auto* text = new QLabel(line, view);
  text->setObjectName(name + QStringLiteral("Text"));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  setRole(text, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 14});
  column->addWidget(text);
  // An empty hint adds no label, so views without one do not carry a blank line and its spacing
  // under the text.
  if (!hint.isEmpty()) {
    auto* under = new QLabel(hint, view);
    under->setObjectName(name + QStringLiteral("Hint"));
    under->setAlignment(Qt::AlignCenter);
    under->setWordWrap(true);
    setRole(under, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
    column->addWidget(under);
  }
  return view;
}

// A small button of the office cards.
QPushButton* officeCardButton(QWidget* parent, const char* name, const QString& label, const QString& icon, KivoLook look,
                              const KivoColor& iconTone) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Qt makes push buttons inside a dialog auto-default, and Enter in another field could then
  // press one of them. Switching this off keeps Enter from starting an action of a card.
  button->setAutoDefault(false);
  // `look` is a copy, so the shape can be replaced here without touching the caller's value. Role,
  // tint, ink and side pass through as given, while a shape set by the caller is overwritten; this
  // gives the card buttons one size.
  look.shape = KivoShape{.radius = 12, .padding = QMargins(12, 6, 12, 6), .weight = 700, .pixelSize = 13};
  setLook(button, look);
  button->setIcon(iconFor(icon, 18, iconTone));
  return button;
}

// A card of the office tabs that opens something when pressed, Enter or Space.
class OfficeTapCard : public QFrame {
public:
  OfficeTapCard(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    // A plain frame takes no keyboard focus. Strong focus lets it be reached by Tab as well as by
    // a click, and without it keyPressEvent would not get the keys that open the card.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The tap counts on release and only if the pointer is still inside the card, so pressing,
    // dragging off and letting go cancels it. Other buttons and releases outside go to the base
    // class.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      // The callback is copied because opening a page may delete this card while the callback is
      // still running, and the member would go with it. The copy lives until the call returns, and
      // the method then leaves without touching the card again.
      const auto tap = m_onTap;
      if (tap) tap();
      return;
    }
    QFrame::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Return is the key of the main block and Enter that of the keypad; Qt reports them as two
    // different keys, so both are listed. Other keys go on to the base class, which keeps their
    // normal handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
      // Copied for the same reason as in mouseReleaseEvent: the card may be gone by the time the
      // callback returns.
      const auto tap = m_onTap;
      if (tap) tap();
      return;
    }
    QFrame::keyPressEvent(event);
  }

private:
  // May be empty; both handlers test their copy before calling it, and the press is then taken
  // without effect.
  std::function<void()> m_onTap;
};

// Gives the cards of all tabs the same role and a radius of 16. `side` sets a border colour of its
// own: drivers awaiting approval and charging operations use it, while stores, orders and
// settlements leave it to the role.
void officeCardFrame(QFrame* card, std::optional<KivoColor> side = std::nullopt) {
  setLook(card, KivoLook{.role = KivoRole::card, .side = side, .shape = KivoShape{.radius = 16}});
}

// Builds a one-line label aligned to the reading start of its parent. Word wrap stays at Qt's
// default, which is off, so callers with longer text, such as the empty store line or the charging
// statement, switch it on themselves. `name` may be null when nothing needs to find the label by
// name.
QLabel* officeLine(const QString& text, QWidget* parent, KivoRole role, KivoShape shape, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(readingStart(parent));
  setRole(label, role, std::nullopt, shape);
  return label;
}

}  // namespace

// ---- Overview and stores -----------------------------------------------------------------------

QWidget* AdminDeliveryOfficeInfoScreen::buildOverviewCard(QWidget* parent) {
  // Works on m_details directly, so the details must be loaded before this card is built. The
  // reference is used only while building; the handlers below hold no part of it.
  const AdminDeliveryOfficeDetailsOffice& office = m_details->office;
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(18, 18, 18, 18), .borderRadius = 22}, parent);
  card->setObjectName(QStringLiteral("adminOfficeOverview"));
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  // Built without a parent, as is the edit button further down. Both are handed to the
  // AdminBesideOrBelow header, which arranges the pair.
  auto* identity = new QWidget;
  auto* identityRow = new QHBoxLayout(identity);
  identityRow->setContentsMargins(0, 0, 0, 0);
  identityRow->setSpacing(12);
  identityRow->addWidget(officeIconTile(QStringLiteral("business"), KivoColor::primary(), 52, identity), 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(6);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(10);
  auto* name = new ClampedTextLabel(office.name, 2, identity);
  name->setObjectName(QStringLiteral("adminOfficeName"));
  name->setAlignment(readingStart(identity));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 20});
  // The name takes the stretch, so the status pill keeps its own size at the far end of the row. A
  // long name wraps to its second line and is then cut instead of pushing the pill out.
  nameRow->addWidget(name, 1);
  QWidget* status = office.isActive
                        ? adminStorePill(text("Active", "نشط"), office_tone::green(), QStringLiteral("check_circle"), identity)
                        : adminStorePill(text("Inactive", "موقوف"), office_tone::red(), QStringLiteral("cancel"), identity);
  status->setObjectName(QStringLiteral("adminOfficeStatus"));
  nameRow->addWidget(status, 0, Qt::AlignVCenter);
  names->addLayout(nameRow);
  // An office without a code gets no line at all, rather than the label "Code: " with nothing
  // behind it.
  if (!office.code.isEmpty()) {
    names->addWidget(officeLine(text("Code", "كود المكتب") + QStringLiteral(": ") + latinRun(office.code), identity,
                                KivoRole::mutedText, KivoShape{.weight = 700, .pixelSize = 12}, "adminOfficeCode"));
  }
  identityRow->addLayout(names, 1);

  // The handlers of this screen reach it through a QPointer, which turns null once the screen is
  // destroyed. They test it before use, so a handler that still runs then does nothing.
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  auto* edit = new QPushButton(text("Edit office", "تعديل المكتب"));
  edit->setObjectName(QStringLiteral("adminOfficeEdit"));
  edit->setAutoDefault(false);
  setRole(edit, KivoRole::outlinedButton);
  edit->setIcon(iconFor(QStringLiteral("edit"), 18, KivoColor::primaryText()));
  connect(edit, &QPushButton::clicked, this, [self] {
    // A slot cannot await a coroutine. The task of editOffice is therefore handed to runDetached
    // and the click returns at once, while the dialog and the request go on.
    if (self) runDetached(self->editOffice());
  });
  auto* header = new AdminBesideOrBelow(identity, edit, kOverviewHeaderBesideFrom, true, card->content());
  header->setObjectName(QStringLiteral("adminOfficeOverviewHeader"));
  column->addWidget(header);

  auto* divider = new QFrame(card->content());
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);

  auto* stats = new QWidget(card->content());
  stats->setObjectName(QStringLiteral("adminOfficeStats"));
  auto* flow = new KivoFlowLayout(stats, 10);
  // The limit is optional. Unset shows "-", while a stored 0 shows "0", so the two cases stay
  // distinguishable for the administrator.
  const QString maximum = office.defaultMaxActiveOrders ? QString::number(*office.defaultMaxActiveOrders) : QStringLiteral("-");
  // Pairs of label and ready-made text, laid out in this order by the loop below. A further figure
  // needs just one more entry here; the flow layout wraps to a new line when the width runs out.
  const QList<QPair<QString, QString>> figures{
      {text("Default commission", "العمولة الافتراضية"), officePercentText(office.defaultCommissionRate)},
      {text("Max active orders", "الحد الافتراضي للأوردرات"), maximum},
      {text("Admin cut (stores)", "نسبة الإدارة من المحلات"), officePercentText(office.adminStoreRequestCutPercent)},
      {text("Admin app share", "نسبة الإدارة من الأبلكيشن"), officePercentText(office.adminAppOrderSharePercent)},
      {text("Managers", "المديرين"), QString::number(office.managersCount)},
      {text("Supervisors", "المشرفين"), QString::number(office.supervisorsCount)},
      {text("Customer service", "خدمة العملاء"), QString::number(office.customerServiceCount)},
      {text("Drivers", "السائقين"), QString::number(office.driversCount)},
  };
  for (const auto& [label, value] : figures) flow->addWidget(adminOfficeStat(label, value, stats));
  column->addWidget(stats);
  return card;
}

QWidget* AdminDeliveryOfficeInfoScreen::buildOverviewTab(QWidget* parent) {
  // Overview card and filter controls stay in place while the admin types; only what lies inside
  // resultsHost is built again. The other tabs follow the same pattern, which is why each has a
  // build...Tab method for the controls and a build...Results method for the changing part.
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("adminOfficeOverviewTab"));
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(buildOverviewCard(tab));

  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // The field starts with the text kept in m_filters, so a tab that is built again shows the
  // search still in force. The signal is connected after that, and so filling in the start text
  // does not count as a change.
  const OfficeSearchField search = officeSearchField(QStringLiteral("adminOfficeStoresSearch"),
                                                     text("Search store or seller", "بحث باسم المحل أو المالك"),
                                                     m_filters.storesSearch, 280);
  connect(search.edit, &QLineEdit::textChanged, this, [self](const QString& typed) {
    // setSearch gets a pointer to the member it has to write. One method can thus serve the search
    // fields of every tab, and each connection names its own field of OfficeDetailFilters.
    if (self) self->setSearch(&OfficeDetailFilters::storesSearch, typed);
  });
  // Each choice pairs the visible label with the value stored in the filter. "All" stores an empty
  // string, which is also what Reset leaves behind, so a cleared filter and the first choice are
  // the same state. The stored values must stay untranslated, since they are the same in both
  // languages.
  const OfficeDropdown activity = officeDropdown(QStringLiteral("adminOfficeStoreActivity"), text("Store activity", "نشاط المحل"),
                                                 {{text("All", "الكل"), QString()},
                                                  {text("Active", "نشط"), QStringLiteral("active")},
                                                  {text("Inactive", "غير نشط"), QStringLiteral("inactive")}},
                                                 m_filters.storeActivity, 220, [self](QString value) {
                                                   if (self) self->setFilter(&OfficeDetailFilters::storeActivity, value);
                                                 });
  auto* reset = new QPushButton(text("Reset", "إعادة ضبط"));
  reset->setObjectName(QStringLiteral("adminOfficeStoresReset"));
  reset->setAutoDefault(false);
  setRole(reset, KivoRole::outlinedButton);
  reset->setIcon(iconFor(QStringLiteral("filter_alt_off"), 18, KivoColor::primaryText()));
  connect(reset, &QPushButton::clicked, this, [self] {
    if (!self) return;
    // The fields are cleared directly and followed by one render(), instead of going through
    // setSearch and setFilter with a rebuild for each. Search box and dropdown take their start
    // values from m_filters, so they have to be built again as well to show up empty; new results
    // alone would leave the old text standing.
    self->m_filters.storesSearch.clear();
    self->m_filters.storeActivity.clear();
    self->render();
  });
  column->addWidget(inlineFilterCard(text("Filter attached stores", "فلترة المحلات المرتبطة"), {search.row, activity.row, reset}, tab));
  // resultsHost has to come before buildStoreResults: the results are parented to m_results and
  // added to m_resultsLayout, which must belong to this tab by then.
  column->addWidget(resultsHost(tab));
  buildStoreResults(m_resultsLayout);
  return tab;
}

void AdminDeliveryOfficeInfoScreen::buildStoreResults(QVBoxLayout* column) {
  // Filters the loaded stores afresh from m_details on each call, so loosening a search brings
  // stores back without a request. The result is a local vector; whatever outlives this method,
  // such as a click handler, must copy what it needs from it.
  const std::vector<AdminDeliveryOfficeDetailsStore> stores = filterOfficeStores(m_details->stores, m_filters);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 18, .bordered = true}, m_results);
  card->setObjectName(QStringLiteral("adminOfficeStoresCard"));
  auto* inner = new QVBoxLayout(card->content());
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(12);
  auto* top = new QHBoxLayout;
  top->addWidget(officeLine(text("Attached stores", "المحلات المرتبطة"), card->content(), KivoRole::strongText,
                            KivoShape{.weight = 900, .pixelSize = 16}));
  top->addStretch(1);
  // Counts the stores left after filtering. With 12 attached stores of which 3 match the search,
  // this reads "Total: 3".
  top->addWidget(officeLine(text("Total", "الإجمالي") + QStringLiteral(": ") + QString::number(stores.size()), card->content(),
                            KivoRole::bodyText, KivoShape{.weight = 700, .pixelSize = 12}, "adminOfficeStoresTotal"));
  inner->addLayout(top);
  if (stores.empty()) {
    auto* empty = officeLine(text("No stores are attached to this office yet.", "لا توجد محلات مرتبطة بهذا المكتب بعد."), card->content(),
                             KivoRole::mutedText, KivoShape{.pixelSize = 13}, "adminOfficeStoresEmpty");
    empty->setWordWrap(true);
    inner->addWidget(empty);
  } else {
    auto* grid = new QWidget(card->content());
    grid->setObjectName(QStringLiteral("adminOfficeStoresGrid"));
    // Three tiles side by side from 1040 px of grid width, two from 700 px, and one below that.
    ResponsiveColumnsLayout* layout = officeCardGrid(grid, 1040, 700);
    for (const AdminDeliveryOfficeDetailsStore& store : stores) layout->addWidget(buildStoreTile(grid, store));
    inner->addWidget(grid);
  }
  column->addWidget(card);
}

QWidget* AdminDeliveryOfficeInfoScreen::buildStoreTile(QWidget* parent, const AdminDeliveryOfficeDetailsStore& store) {
  auto* tile = new QFrame(parent);
  tile->setObjectName(QStringLiteral("adminOfficeStoreTile"));
  // All tiles share one object name, so the seller id is attached as a property to tell them
  // apart.
  tile->setProperty("sellerId", store.sellerId);
  officeCardFrame(tile);
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  // The tile colour shows whether the store is open right now. It follows isStoreOpen and not
  // isActive, so an active store that is closed gets the grey tone.
  top->addWidget(officeIconTile(QStringLiteral("storefront"), store.isStoreOpen ? office_tone::openStore() : office_tone::slate(), 44, tile));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  // An empty store name becomes "-" so that the line keeps its height. For an empty seller name
  // the id stands in below: seller 57 without a name reads "#57", which still identifies the
  // account.
  auto* storeName = new ClampedTextLabel(store.storeName.isEmpty() ? QStringLiteral("-") : store.storeName, 1, tile);
  storeName->setObjectName(QStringLiteral("adminOfficeStoreName"));
  storeName->setAlignment(readingStart(tile));
  setRole(storeName, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 14});
  names->addWidget(storeName);
  auto* sellerName = new ClampedTextLabel(store.sellerName.isEmpty() ? QLatin1Char('#') + store.sellerId : store.sellerName, 1, tile);
  sellerName->setObjectName(QStringLiteral("adminOfficeStoreSeller"));
  sellerName->setAlignment(readingStart(tile));
  setRole(sellerName, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  names->addWidget(sellerName);
  top->addLayout(names, 1);
  column->addLayout(top);

  auto* badges = new QWidget(tile);
  auto* badgeFlow = new KivoFlowLayout(badges, 6);
  badgeFlow->addWidget(new AdminBadge(store.phone.isEmpty() ? QStringLiteral("-") : bidiLtr(store.phone), {}, badges));
  // Active and open are independent facts and get a badge each: a store can be active with the
  // office and closed at the moment, which shows as "Active" next to "Closed".
  badgeFlow->addWidget(new AdminBadge(store.isActive ? text("Active", "نشط") : text("Inactive", "غير نشط"), {}, badges));
  badgeFlow->addWidget(new AdminBadge(store.isStoreOpen ? text("Open", "مفتوح") : text("Closed", "مغلق"), {}, badges));
  column->addWidget(badges);

  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  auto* buttons = new QWidget(tile);
  auto* buttonFlow = new KivoFlowLayout(buttons, 8);
  QPushButton* details = officeCardButton(buttons, "adminOfficeStoreDetails", text("Store details", "تفاصيل المحل"),
                                          QStringLiteral("visibility"), KivoLook{.role = KivoRole::filledButton}, KivoColor::onPrimaryFill());
  // The path is put together now and captured by value. `store` refers to an element of the
  // filtered vector in buildStoreResults, which is gone long before the button can be pressed.
  const QString path = QStringLiteral("/admin/store/") + store.sellerId;
  connect(details, &QPushButton::clicked, this, [self, path] {
    if (self) self->openPath(path);
  });
  buttonFlow->addWidget(details);
  QPushButton* detach = officeCardButton(buttons, "adminOfficeStoreDetach", text("Detach", "فصل"), QStringLiteral("link_off"),
                                         KivoLook{.role = KivoRole::outlinedButton}, KivoColor::primaryText());
  // The busy state is read once, as the tile is built. While a detach for this seller is running,
  // a rebuild caused by typing in the search thus gives a button that is busy again, not one that
  // can be pressed a second time.
  setAdminButtonBusy(detach, storeDetaching(store.sellerId), iconFor(QStringLiteral("link_off"), 18, KivoColor::primaryText()));
  // Capturing `store` by value copies the whole record, although the parameter is a reference, so
  // the handler owns its data after the filtered vector is gone.
  connect(detach, &QPushButton::clicked, this, [self, store] {
    if (self) runDetached(self->detachStore(store));
  });
  buttonFlow->addWidget(detach);
  column->addWidget(buttons);
  return tile;
}

// ---- Drivers and staff -------------------------------------------------------------------------

QWidget* AdminDeliveryOfficeInfoScreen::buildMembersTab(QWidget* parent, bool drivers) {
  // Serves both the driver tab and the staff tab. `drivers` picks the object names, texts, filter
  // fields, segments and the extra top-up button; the layout and the wiring are shared, so a
  // change here reaches both tabs.
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  auto* tab = new QWidget(parent);
  tab->setObjectName(drivers ? QStringLiteral("adminOfficeDriversTab") : QStringLiteral("adminOfficeStaffTab"));
  auto* outer = new QVBoxLayout(tab);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20, .bordered = true}, tab);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card->content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* first = new QHBoxLayout;
  first->setSpacing(8);
  // Chosen once as a pointer to member and used twice: to read the start text from m_filters and
  // to tell setSearch where to write. For drivers both are driversSearch, so field and filter
  // cannot drift apart.
  QString OfficeDetailFilters::*searchField = drivers ? &OfficeDetailFilters::driversSearch : &OfficeDetailFilters::staffSearch;
  auto* search = new QLineEdit(m_filters.*searchField, card->content());
  search->setObjectName(drivers ? QStringLiteral("adminOfficeDriversSearch") : QStringLiteral("adminOfficeStaffSearch"));
  search->setPlaceholderText(drivers ? text("Search driver by name, phone...", "بحث باسم السائق، رقم الهاتف...")
                                     : text("Search staff by name or phone...", "بحث باسم العضو أو رقم الهاتف..."));
  search->setAccessibleName(search->placeholderText());
  search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  QAction* clear = search->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(search->objectName() + QStringLiteral("Clear"));
  // Blanks alone do not bring up the clear action: after typing two spaces it stays hidden, and
  // with the first letter it appears. The same test is repeated on each change below.
  clear->setVisible(!search->text().trimmed().isEmpty());
  // Clearing the field emits textChanged, so the handler below hides the action and empties the
  // filter; nothing more needs doing here.
  connect(clear, &QAction::triggered, search, [search] { search->clear(); });
  // The action is captured as a bare pointer because it belongs to the line edit that sends this
  // signal and so exists whenever the handler runs. The screen itself is reached through the
  // guarded pointer.
  connect(search, &QLineEdit::textChanged, this, [self, clear, searchField](const QString& typed) {
    clear->setVisible(!typed.trimmed().isEmpty());
    if (self) self->setSearch(searchField, typed);
  });
  first->addWidget(search, 1);
  auto* add = new QPushButton(drivers ? text("Add driver", "إضافة سائق") : text("Add member", "إضافة عضو"), card->content());
  add->setObjectName(drivers ? QStringLiteral("adminOfficeDriversAdd") : QStringLiteral("adminOfficeStaffAdd"));
  add->setAutoDefault(false);
  setRole(add, KivoRole::filledButton);
  add->setIcon(iconFor(QStringLiteral("add"), 18, KivoColor::onPrimaryFill()));
  connect(add, &QPushButton::clicked, this, [self, drivers] {
    // The argument is a role value, not a label. The staff tab covers several roles and passes
    // "supervisor" for its button.
    if (self) runDetached(self->showAddMemberDialog(drivers ? QStringLiteral("driver") : QStringLiteral("supervisor")));
  });
  first->addWidget(add);
  if (drivers) {
    auto* topUp = new QPushButton(text("Top up driver", "شحن رصيد لسائق"), card->content());
    topUp->setObjectName(QStringLiteral("adminOfficeDriversTopUp"));
    topUp->setAutoDefault(false);
    setLook(topUp, KivoLook{.role = KivoRole::filledButton, .tint = office_tone::teal(), .ink = KivoColor::fixed(Qt::white)});
    topUp->setIcon(iconFor(QStringLiteral("account_balance_wallet"), 18, KivoColor::fixed(Qt::white)));
    connect(topUp, &QPushButton::clicked, this, [self] {
      // Called without a member here, because the button belongs to the whole tab. The button on a
      // driver's card calls the same dialog with that driver.
      if (self) runDetached(self->showDriverWalletAdjustmentDialog());
    });
    first->addWidget(topUp);
  }
  column->addLayout(first);

  auto* second = new QHBoxLayout;
  second->setSpacing(10);
  second->addWidget(officeLine(drivers ? text("Office Drivers", "سائقي المكتب") : text("Management & Staff", "فريق الإدارة والتشغيل"),
                               card->content(), KivoRole::strongText, KivoShape{.weight = 900, .pixelSize = 16}));
  // Left empty on purpose: the count depends on the filters, but the pill stands in the heading,
  // outside the part that is rebuilt. m_countHost keeps the spot so that buildMemberResults can
  // put in a new pill each time, and it must be set before that method runs at the end of this
  // one.
  auto* count = new QWidget(card->content());
  count->setObjectName(QStringLiteral("adminOfficeMembersCount"));
  auto* countLayout = new QHBoxLayout(count);
  countLayout->setContentsMargins(0, 0, 0, 0);
  m_countHost = count;
  second->addWidget(count);
  second->addStretch(1);
  std::vector<OfficeSegmentedSwitch::Segment> segments;
  if (drivers) {
    // Each segment holds the filter value, the visible label and the object name, in that order.
    // The empty value of the first one means no restriction.
    segments = {{QString(), text("All", "الكل"), QStringLiteral("adminOfficeDriversAll")},
                {QStringLiteral("active"), text("Active", "نشط"), QStringLiteral("adminOfficeDriversActive")},
                {QStringLiteral("pending"), text("Pending", "قيد الانتظار"), QStringLiteral("adminOfficeDriversPending")},
                {QStringLiteral("suspended"), text("Suspended", "موقوف"), QStringLiteral("adminOfficeDriversSuspended")}};
  } else {
    // Staff are switched by role where drivers are switched by status. The values are role keys,
    // such as "customer_service" behind the label "Support", so the labels can change without
    // affecting the filter.
    segments = {{QString(), text("All", "الكل"), QStringLiteral("adminOfficeStaffAll")},
                {QStringLiteral("manager"), text("Managers", "المديرين"), QStringLiteral("adminOfficeStaffManagers")},
                {QStringLiteral("supervisor"), text("Supervisors", "المشرفين"), QStringLiteral("adminOfficeStaffSupervisors")},
                {QStringLiteral("customer_service"), text("Support", "خدمة العملاء"), QStringLiteral("adminOfficeStaffSupport")}};
  }
  // Works like searchField above: the same member gives the switch its selected segment and
  // receives the new value, driverStatus for drivers and staffRole for staff.
  QString OfficeDetailFilters::*switchField = drivers ? &OfficeDetailFilters::driverStatus : &OfficeDetailFilters::staffRole;
  auto* segmented = new OfficeSegmentedSwitch(std::move(segments), m_filters.*switchField, [self, switchField](QString value) {
    if (self) self->setFilter(switchField, value);
  }, card->content());
  second->addWidget(segmented);
  column->addLayout(second);
  column->addWidget(resultsHost(card->content()));
  buildMemberResults(m_resultsLayout, drivers);
  return tab;
}

void AdminDeliveryOfficeInfoScreen::buildMemberResults(QVBoxLayout* column, bool drivers) {
  // Two steps: the member list of the office is first split into drivers or staff, then the
  // filters of that tab are applied. The filters of the other tab have no influence, although they
  // sit in the same m_filters.
  const std::vector<AdminDeliveryOfficeDetailsMember> members =
      drivers ? filterOfficeDrivers(officeDrivers(m_details->members), m_filters) : filterOfficeStaff(officeStaff(m_details->members), m_filters);
  if (m_countHost) {
    QLayout* countLayout = m_countHost->layout();
    // takeAt hands over the layout item but not the widget in it, so both have to be disposed of.
    // The item can be deleted at once; the widget waits for the event loop and is hidden first,
    // because the old count would otherwise stay visible beside the new one until then.
    while (QLayoutItem* item = countLayout->takeAt(0)) {
      if (QWidget* widget = item->widget()) {
        widget->hide();
        widget->deleteLater();
      }
      delete item;
    }
    // Shows the number of members after filtering and is renewed before the empty case returns
    // below. A search without a match therefore reads "0 drivers" instead of keeping the previous
    // number.
    QWidget* pill = adminStorePill(QString::number(members.size()) + QLatin1Char(' ') + (drivers ? text("drivers", "سائق") : text("staff", "عضو")),
                                   drivers ? office_tone::sky() : office_tone::violet(), {}, m_countHost);
    pill->setObjectName(QStringLiteral("adminOfficeMembersCountPill"));
    countLayout->addWidget(pill);
  }
  if (members.empty()) {
    column->addWidget(officeEmptyView(drivers ? QStringLiteral("two_wheeler") : QStringLiteral("group"), 48,
                                      drivers ? text("No drivers found", "لا يوجد سائقين مطابقين")
                                              : text("No staff members found", "لا يوجد أعضاء مطابقين"),
                                      QStringLiteral("adminOfficeMembersEmpty"), m_results));
    return;
  }
  auto* grid = new QWidget(m_results);
  grid->setObjectName(QStringLiteral("adminOfficeMembersGrid"));
  // Two cards fit from 680 px here, a little earlier than in the store grid; three again need 1040
  // px.
  ResponsiveColumnsLayout* layout = officeCardGrid(grid, 1040, 680);
  for (const AdminDeliveryOfficeDetailsMember& member : members) layout->addWidget(buildMemberCard(grid, member, drivers));
  column->addWidget(grid);
}

QWidget* AdminDeliveryOfficeInfoScreen::buildMemberCard(QWidget* parent, const AdminDeliveryOfficeDetailsMember& member, bool driver) {
  const bool arabic = prefersArabic(this);
  // Read once for the whole card, so the buttons agree: while something runs for this member,
  // top-up and removal are disabled and approval is shown as busy.
  const bool busy = memberBusy(member.id);
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("adminOfficeMemberCard"));
  card->setProperty("memberId", member.id);
  // The coloured border marks drivers awaiting approval. Staff in the same state keep the normal
  // frame, though they get the approve button further down just as drivers do.
  const bool pendingBorder = driver && memberAwaitsApproval(member.status);
  officeCardFrame(card, pendingBorder ? std::optional<KivoColor>(office_tone::pendingSide()) : std::nullopt);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(driver ? officeIconTile(QStringLiteral("two_wheeler"), office_tone::sky(), 44, card)
                        : officeIconTile(memberRoleIcon(member.role), memberRoleColor(member.role), 44, card));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  auto* name = new ClampedTextLabel(memberCardName(member), 1, card);
  name->setObjectName(QStringLiteral("adminOfficeMemberName"));
  name->setAlignment(readingStart(card));
  setRole(name, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
  names->addWidget(name);
  names->addWidget(officeLine(member.phone.isEmpty() ? QStringLiteral("-") : latinRun(member.phone), card, KivoRole::mutedText,
                              KivoShape{.pixelSize = 12}, "adminOfficeMemberPhone"));
  top->addLayout(names, 1);
  QString statusText = memberStatusLabel(member.status, arabic);
  // A pause is added to the status instead of replacing it, because a driver can have any status
  // and still have paused new orders. The pill then shows the status label followed by " /
  // Paused".
  if (driver && member.acceptingOrdersPaused) statusText += QStringLiteral(" / ") + text("Paused", "مؤقت");
  // The pill in the corner carries what matters most for the kind of card: the status for a
  // driver, the role for staff. The staff status moves to the row of pills below under the same
  // object name, so "adminOfficeMemberStatus" finds it on both kinds.
  QWidget* headPill = driver ? adminStorePill(statusText, memberStatusColor(member.status), {}, card)
                             : adminStorePill(memberRoleLabel(member.role, arabic), memberRoleColor(member.role), {}, card);
  headPill->setObjectName(driver ? QStringLiteral("adminOfficeMemberStatus") : QStringLiteral("adminOfficeMemberRole"));
  top->addWidget(headPill, 0, Qt::AlignTop);
  column->addLayout(top);

  auto* pills = new QWidget(card);
  auto* pillFlow = new KivoFlowLayout(pills, 6);
  // Captures by reference, which is fine because it is called only within this method. Pills
  // appear in the order of the calls.
  const auto addPill = [&](const char* objectName, const QString& label, const KivoColor& tone, const QString& icon) {
    QWidget* pill = adminStorePill(label, tone, icon, pills);
    pill->setObjectName(QString::fromLatin1(objectName));
    pillFlow->addWidget(pill);
  };
  if (!driver) addPill("adminOfficeMemberStatus", memberStatusLabel(member.status, arabic), memberStatusColor(member.status), {});
  addPill("adminOfficeMemberShift", latinRun(memberShiftText(member)), office_tone::slate(), QStringLiteral("schedule"));
  if (driver) {
    // An unset rate is different from a rate of zero: unset reads "No rate", while a stored 0 is
    // formatted as a percentage.
    addPill("adminOfficeMemberCommission",
            member.commissionRate ? latinRun(officePercentText(*member.commissionRate)) : text("No rate", "بدون عمولة"), office_tone::sky(),
            QStringLiteral("percent"));
    // Without a limit of the driver's own there is no pill, in contrast to the commission, which
    // states that it is not set.
    if (member.maxActiveOrders) {
      addPill("adminOfficeMemberMax", text("Max", "الحد") + QStringLiteral(": ") + QString::number(*member.maxActiveOrders),
              office_tone::violet(), QStringLiteral("inventory_2"));
    }
    // The wallet pill tells the balance by its colour alone.
    addPill("adminOfficeMemberWallet", QStringLiteral(" "), member.walletBalance >= 0 ? office_tone::green() : office_tone::red(),
            QStringLiteral("account_balance_wallet"));
  }
  column->addWidget(pills);

  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  auto* buttons = new QWidget(card);
  auto* buttonFlow = new KivoFlowLayout(buttons, 8);
  if (driver) {
    QPushButton* topUp = officeCardButton(buttons, "adminOfficeMemberTopUp", text("Top up", "شحن رصيد"), QStringLiteral("add_card"),
                                          KivoLook{.role = KivoRole::filledButton, .tint = office_tone::teal(), .ink = KivoColor::fixed(Qt::white)},
                                          KivoColor::fixed(Qt::white));
    topUp->setEnabled(!busy);
    // Copies the member into the handler, since the card is built from a vector that
    // buildMemberResults drops on return. The approve and remove handlers do the same.
    connect(topUp, &QPushButton::clicked, this, [self, member] {
      if (self) runDetached(self->showDriverWalletAdjustmentDialog(member));
    });
    buttonFlow->addWidget(topUp);
  }
  // Tests the status alone, so drivers and staff can both be approved. For any other status the
  // button is left out and not just disabled.
  if (memberAwaitsApproval(member.status)) {
    QPushButton* approve = officeCardButton(buttons, "adminOfficeMemberApprove",
                                            driver ? text("Approve", "اعتماد السائق") : text("Approve", "اعتماد"), QStringLiteral("verified_user"),
                                            KivoLook{.role = KivoRole::tonalButton}, KivoColor::primaryText());
    setAdminButtonBusy(approve, busy, iconFor(QStringLiteral("verified_user"), 18, KivoColor::primaryText()));
    connect(approve, &QPushButton::clicked, this, [self, member] {
      if (self) runDetached(self->approveMember(member));
    });
    buttonFlow->addWidget(approve);
  }
  QPushButton* remove = officeCardButton(buttons, "adminOfficeMemberRemove", text("Remove", "إزالة"), QStringLiteral("person_remove"),
                                         KivoLook{.role = KivoRole::outlinedButton, .ink = office_tone::removeInk(), .side = office_tone::removeSide()},
                                         office_tone::removeInk());
  // Removal is offered for each member whatever the status, and is blocked only while something
  // runs for that member.
  remove->setEnabled(!busy);
  connect(remove, &QPushButton::clicked, this, [self, member] {
    if (self) runDetached(self->removeMember(member));
  });
  buttonFlow->addWidget(remove);
  column->addWidget(buttons);
  return card;
}

// ---- Orders ------------------------------------------------------------------------------------

QWidget* AdminDeliveryOfficeInfoScreen::buildOrdersTab(QWidget* parent) {
  // Works like the store tab: controls first, then the result host, then the first fill. The
  // choices of the two dropdowns come from the orders themselves and so differ from office to
  // office.
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("adminOfficeOrdersTab"));
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  const OfficeSearchField search = officeSearchField(QStringLiteral("adminOfficeOrdersSearch"),
                                                     text("Search order, customer, or driver", "بحث بالأوردر أو العميل أو السائق"),
                                                     m_filters.ordersSearch, 280);
  connect(search.edit, &QLineEdit::textChanged, this, [self](const QString& typed) {
    if (self) self->setSearch(&OfficeDetailFilters::ordersSearch, typed);
  });
  QList<QPair<QString, QString>> statuses{{text("All statuses", "كل الحالات"), QString()}};
  // The status text is both label and value, because the filter compares with what the orders
  // hold. The choices are taken from all loaded orders, not the filtered ones, so choosing a
  // status or a driver does not shorten either list.
  for (const QString& status : orderStatusChoices(m_details->orders)) statuses.append({status, status});
  const OfficeDropdown status = officeDropdown(QStringLiteral("adminOfficeOrdersStatus"), text("Status", "الحالة"), statuses,
                                               m_filters.ordersStatus, 200, [self](QString value) {
                                                 if (self) self->setFilter(&OfficeDetailFilters::ordersStatus, value);
                                               });
  QList<QPair<QString, QString>> drivers{{text("All drivers", "كل السائقين"), QString()}};
  // Drivers are offered by the name written in the orders, which is also the filter value; no id
  // is involved. Two drivers with the same name therefore cannot be told apart by this filter.
  for (const QString& driver : orderDriverChoices(m_details->orders)) drivers.append({driver, driver});
  const OfficeDropdown driver = officeDropdown(QStringLiteral("adminOfficeOrdersDriver"), text("Driver", "السائق"), drivers,
                                               m_filters.ordersDriver, 200, [self](QString value) {
                                                 if (self) self->setFilter(&OfficeDetailFilters::ordersDriver, value);
                                               });
  auto* reset = new QPushButton(text("Reset", "إعادة ضبط"));
  reset->setObjectName(QStringLiteral("adminOfficeOrdersReset"));
  reset->setAutoDefault(false);
  setRole(reset, KivoRole::outlinedButton);
  reset->setIcon(iconFor(QStringLiteral("filter_alt_off"), 18, KivoColor::primaryText()));
  connect(reset, &QPushButton::clicked, this, [self] {
    if (!self) return;
    // All three order filters are cleared before a single render(), which builds the controls
    // again with empty start values. The filters of the other tabs are left as they are.
    self->m_filters.ordersSearch.clear();
    self->m_filters.ordersStatus.clear();
    self->m_filters.ordersDriver.clear();
    self->render();
  });
  column->addWidget(inlineFilterCard(text("Order filters", "فلترة الأوردرات"), {search.row, status.row, driver.row, reset}, tab));
  column->addWidget(resultsHost(tab));
  buildOrderResults(m_resultsLayout);
  return tab;
}

void AdminDeliveryOfficeInfoScreen::buildOrderResults(QVBoxLayout* column) {
  // Orders are shown one below another in a panel instead of a grid. The count in the heading is
  // that of the filtered orders and belongs to the panel, so it is renewed together with the list.
  const std::vector<AdminDeliveryOfficeDetailsOrder> orders = filterOfficeOrders(m_details->orders, m_filters);
  auto* panel = new QWidget(m_results);
  panel->setObjectName(QStringLiteral("adminOfficeOrdersPanel"));
  QWidget* count = adminStorePill(QString::number(orders.size()) + QLatin1Char(' ') + text("orders", "أوردر"), KivoColor::primary());
  count->setObjectName(QStringLiteral("adminOfficeOrdersCount"));
  QVBoxLayout* inner = officePanel(panel, text("Office Orders", "أوردرات المكتب"), count);
  // The column returned by officePanel sits on the content of the glass card. Its widget is the
  // right parent for the cards and the empty view, since they are placed in that column.
  QWidget* host = inner->parentWidget();
  if (orders.empty()) {
    inner->addWidget(officeEmptyView(QStringLiteral("receipt_long"), 48, text("No orders match the filter", "لا توجد أوردرات مطابقة للفلترة"),
                                     QStringLiteral("adminOfficeOrdersEmpty"), host));
  } else {
    for (const AdminDeliveryOfficeDetailsOrder& order : orders) inner->addWidget(buildOrderCard(host, order));
  }
  column->addWidget(panel);
}

QWidget* AdminDeliveryOfficeInfoScreen::buildOrderCard(QWidget* parent, const AdminDeliveryOfficeDetailsOrder& order) {
  const bool arabic = prefersArabic(this);
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  // The route uses orderId, while the card shows displayId to the reader. The two may differ, so
  // one must not be put in the other's place. The path is built here and captured by value,
  // because the order does not outlive the build.
  const QString path = QStringLiteral("/admin/order/") + order.orderId;
  auto* card = new OfficeTapCard([self, path] {
    if (self) self->openPath(path);
  }, parent);
  card->setObjectName(QStringLiteral("adminOfficeOrderCard"));
  card->setProperty("orderId", order.orderId);
  officeCardFrame(card);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  row->addWidget(officeIconTile(QStringLiteral("shopping_bag"), KivoColor::primary(), 42, card), 0, Qt::AlignTop);
  auto* middle = new QVBoxLayout;
  middle->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(officeLine(latinRun(QLatin1Char('#') + order.displayId), card, KivoRole::strongText,
                             KivoShape{.weight = 900, .pixelSize = 15}, "adminOfficeOrderNumber"));
  QWidget* status = adminStorePill(officeOrderStatusLabel(order.status, arabic), officeOrderStatusColor(order.status), {}, card);
  status->setObjectName(QStringLiteral("adminOfficeOrderStatus"));
  head->addWidget(status);
  head->addStretch(1);
  middle->addLayout(head);
  auto* people = new QWidget(card);
  auto* peopleFlow = new KivoFlowLayout(people, 12);
  // Adds an icon and a name as one item, so that they stay together when the flow wraps. An empty
  // name adds nothing: an order that has no supervisor shows just the driver and the customer,
  // without an icon standing alone.
  const auto person = [&](const QString& name, const char* icon, const KivoColor& tone) {
    if (name.isEmpty()) return;
    auto* item = new QWidget(people);
    auto* itemRow = new QHBoxLayout(item);
    itemRow->setContentsMargins(0, 0, 0, 0);
    itemRow->setSpacing(4);
    itemRow->addWidget(new KivoIconLabel(QString::fromLatin1(icon), 16, tone, item));
    itemRow->addWidget(officeLine(name, item, KivoRole::bodyText, KivoShape{.weight = 600, .pixelSize = 12}));
    peopleFlow->addWidget(item);
  };
  person(order.driver, "two_wheeler", office_tone::sky());
  person(order.supervisor, "shield", office_tone::violet());
  person(order.customer, "person", KivoColor::mutedText());
  middle->addWidget(people);
  row->addLayout(middle, 1);
  // Stands outside the middle part, which takes the stretch, so amount and arrow stay at the far
  // end of the card however long the names are.
  auto* total = new QLabel(latinRun(officeEgp(order.totalAmount)), card);
  total->setObjectName(QStringLiteral("adminOfficeOrderTotal"));
  setRole(total, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 14});
  row->addWidget(total, 0, Qt::AlignVCenter);
  // The arrow points in the direction of reading, so the side has to be chosen by language: left
  // in Arabic, right in English.
  row->addWidget(new KivoIconLabel(arabic ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20, KivoColor::mutedText(), card),
                 0, Qt::AlignVCenter);
  // The card is a bare frame without a text of its own. The number gives assistive technology
  // something to announce when the card gets the focus, for example "#1024".
  card->setAccessibleName(QLatin1Char('#') + order.displayId);
  return card;
}

// ---- Settlements -------------------------------------------------------------------------------

QWidget* AdminDeliveryOfficeInfoScreen::buildSettlementsTab(QWidget* parent) {
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("adminOfficeSettlementsTab"));
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  const OfficeSearchField search = officeSearchField(QStringLiteral("adminOfficeSettlementsSearch"),
                                                     text("Search driver or date", "بحث بالسائق أو التاريخ"), m_filters.settlementsSearch, 280);
  connect(search.edit, &QLineEdit::textChanged, this, [self](const QString& typed) {
    if (self) self->setSearch(&OfficeDetailFilters::settlementsSearch, typed);
  });
  QList<QPair<QString, QString>> statuses{{text("All statuses", "كل الحالات"), QString()}};
  // As with the orders, the choices come from all loaded settlements and serve as label and value
  // alike, so the dropdown offers just the statuses that occur in this office.
  for (const QString& status : settlementStatusChoices(m_details->settlements)) statuses.append({status, status});
  const OfficeDropdown status = officeDropdown(QStringLiteral("adminOfficeSettlementsStatus"), text("Status", "الحالة"), statuses,
                                               m_filters.settlementsStatus, 220, [self](QString value) {
                                                 if (self) self->setFilter(&OfficeDetailFilters::settlementsStatus, value);
                                               });
  auto* reset = new QPushButton(text("Reset", "إعادة ضبط"));
  reset->setObjectName(QStringLiteral("adminOfficeSettlementsReset"));
  reset->setAutoDefault(false);
  setRole(reset, KivoRole::outlinedButton);
  reset->setIcon(iconFor(QStringLiteral("filter_alt_off"), 18, KivoColor::primaryText()));
  connect(reset, &QPushButton::clicked, this, [self] {
    if (!self) return;
    // Clears both settlement filters and renders once, so that the search box and the dropdown are
    // built again with their empty start values.
    self->m_filters.settlementsSearch.clear();
    self->m_filters.settlementsStatus.clear();
    self->render();
  });
  column->addWidget(inlineFilterCard(text("Settlement filters", "فلترة التسويات"), {search.row, status.row, reset}, tab));
  column->addWidget(resultsHost(tab));
  buildSettlementResults(m_resultsLayout);
  return tab;
}

void AdminDeliveryOfficeInfoScreen::buildSettlementResults(QVBoxLayout* column) {
  // Fills the host with up to two panels: the settlements and, under them, those with a manual
  // deduction. Both start from this one filtered list.
  const std::vector<AdminDeliveryOfficeDetailsSettlement> settlements = filterOfficeSettlements(m_details->settlements, m_filters);
  auto* panel = new QWidget(m_results);
  panel->setObjectName(QStringLiteral("adminOfficeSettlementsPanel"));
  QWidget* count = adminStorePill(QString::number(settlements.size()) + QLatin1Char(' ') + text("settlements", "تسوية"), office_tone::sky());
  count->setObjectName(QStringLiteral("adminOfficeSettlementsCount"));
  QVBoxLayout* inner = officePanel(panel, text("Office settlements", "تسويات المكتب"), count);
  QWidget* host = inner->parentWidget();
  if (settlements.empty()) {
    inner->addWidget(officeEmptyView(QStringLiteral("payments"), 48, text("No settlements found", "لا توجد تسويات مسجلة"),
                                     QStringLiteral("adminOfficeSettlementsEmpty"), host));
  } else {
    for (const AdminDeliveryOfficeDetailsSettlement& settlement : settlements) inner->addWidget(buildSettlementCard(host, settlement));
  }
  column->addWidget(panel);

  // Taken from the filtered settlements, so the panel follows the same search and status. If 5
  // settlements match and 2 of them have a manual deduction, it shows these 2; if none has, the
  // method ends here and no second panel appears.
  const std::vector<AdminDeliveryOfficeDetailsSettlement> deductions = officeManualDeductions(settlements);
  if (deductions.empty()) return;
  auto* deductionPanel = new QWidget(m_results);
  deductionPanel->setObjectName(QStringLiteral("adminOfficeDeductionsPanel"));
  // No count pill here, so null is passed in its place; the warning icon in the rose tone sets the
  // panel apart instead.
  QVBoxLayout* lines = officePanel(deductionPanel, text("Manual deductions", "الخصومات اليدوية"), nullptr, QStringLiteral("warning_amber"),
                                   office_tone::rose());
  QWidget* linesHost = lines->parentWidget();
  for (const AdminDeliveryOfficeDetailsSettlement& settlement : deductions) {
    auto* line = new QFrame(linesHost);
    line->setObjectName(QStringLiteral("adminOfficeDeductionRow"));
    setRole(line, KivoRole::tintedBox, office_tone::rose().at(0.08), KivoShape{.radius = 12});
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(officeLine(latinRun(settlement.settlementDate), line, KivoRole::bodyText, KivoShape{.weight = 700, .pixelSize = 12}));
    row->addWidget(officeLine(settlement.driverName.isEmpty() ? QStringLiteral("-") : settlement.driverName, line, KivoRole::strongText,
                              KivoShape{.weight = 700, .pixelSize = 13}));
    // Date and driver stay at the reading start, while the amount and the reason after it are
    // pushed to the far end.
    row->addStretch(1);
    QString amount = officeEgp(settlement.manualDeductionAmount);
    auto* shown = new QLabel(latinRun(amount), line);
    shown->setObjectName(QStringLiteral("adminOfficeDeductionAmount"));
    setLook(shown, KivoLook{.role = KivoRole::tintedText, .tint = office_tone::rose(), .shape = KivoShape{.weight = 900, .pixelSize = 13}});
    row->addWidget(shown);
    // The brackets are added here, so an empty reason must skip the label altogether or "()" would
    // be shown.
    if (!settlement.manualDeductionReason.isEmpty()) {
      row->addWidget(officeLine(QLatin1Char('(') + settlement.manualDeductionReason + QLatin1Char(')'), line, KivoRole::mutedText,
                                KivoShape{.pixelSize = 12}, "adminOfficeDeductionReason"));
    }
    lines->addWidget(line);
  }
  column->addWidget(deductionPanel);
}

QWidget* AdminDeliveryOfficeInfoScreen::buildSettlementCard(QWidget* parent, const AdminDeliveryOfficeDetailsSettlement& settlement) {
  // A plain frame and not an OfficeTapCard: a settlement opens nothing, so the card takes neither
  // focus nor a pointing hand.
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("adminOfficeSettlementCard"));
  officeCardFrame(card);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  row->addWidget(officeIconTile(QStringLiteral("payments"), office_tone::sky(), 42, card), 0, Qt::AlignTop);
  auto* middle = new QVBoxLayout;
  middle->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(officeLine(settlement.driverName.isEmpty() ? QStringLiteral("-") : settlement.driverName, card, KivoRole::strongText,
                             KivoShape{.weight = 800, .pixelSize = 14}, "adminOfficeSettlementDriver"));
  // The status is shown as stored, the same text that the status dropdown offers. Its colour is
  // looked up from that text.
  QWidget* status = adminStorePill(settlement.status, officeSettlementStatusColor(settlement.status), {}, card);
  status->setObjectName(QStringLiteral("adminOfficeSettlementStatus"));
  head->addWidget(status);
  head->addStretch(1);
  middle->addLayout(head);
  auto* facts = new QHBoxLayout;
  facts->setSpacing(6);
  facts->addWidget(new KivoIconLabel(QStringLiteral("calendar_today"), 16, KivoColor::mutedText(), card));
  facts->addWidget(officeLine(latinRun(settlement.settlementDate), card, KivoRole::bodyText, KivoShape{.pixelSize = 12}));
  QWidget* orders = adminStorePill(QString::number(settlement.orderCount) + QLatin1Char(' ') + text("orders", "طلبات"), office_tone::slate(), {}, card);
  facts->addWidget(orders);
  facts->addStretch(1);
  middle->addLayout(facts);
  row->addLayout(middle, 1);
  auto* money = new QVBoxLayout;
  money->setSpacing(2);
  auto* net = new QLabel(latinRun(officeEgp(settlement.officeNetAmount)), card);
  net->setObjectName(QStringLiteral("adminOfficeSettlementNet"));
  // Qt mirrors AlignRight in a right-to-left layout. AlignAbsolute prevents this, so the net
  // amount keeps to the right edge of its column in Arabic as well.
  net->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  setRole(net, KivoRole::primaryText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 14});
  money->addWidget(net);
  // The colon and the currency are put in the same run as the number, with two decimals, and only
  // the word before them is translated. This keeps the pieces in one order next to Arabic text.
  auto* gross = new QLabel(text("Gross", "الإجمالي") + latinRun(QStringLiteral(": EGP ") + formatFixedDecimals(settlement.grossCollected, 2)), card);
  gross->setObjectName(QStringLiteral("adminOfficeSettlementGross"));
  setRole(gross, KivoRole::mutedText, std::nullopt, KivoShape{.pixelSize = 12});
  money->addWidget(gross);
  row->addLayout(money);
  return card;
}

// ---- Charging operations -----------------------------------------------------------------------

QWidget* AdminDeliveryOfficeInfoScreen::buildChargingTab(QWidget* parent) {
  // Read once for the whole build: it decides about the figure cards and the place of the search
  // field. A change between narrow and wide takes effect when the tab is built again.
  const bool narrow = isNarrow();
  const bool arabic = prefersArabic(this);
  const std::vector<AdminDeliveryOfficeChargingOperation>& operations = m_details->chargingOperations;
  QPointer<AdminDeliveryOfficeInfoScreen> self(this);
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("adminOfficeChargingTab"));
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  // Summed over all operations of the office and not over the filtered ones. The figures stand
  // outside the result host, so searching changes the list below but not these totals.
  const ChargingTotals totals = chargingTotals(operations);
  auto* figures = new QWidget(tab);
  figures->setObjectName(QStringLiteral("adminOfficeChargingFigures"));
  auto* grid = new QGridLayout(figures);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(12);
  // One row per figure card, with name, tone, icon, title, subtitle and value in this order.
  // adminKpiCard below is given the subtitle ahead of the title, so keep the two orders apart when
  // editing.
  const struct {
    const char* name;
    KivoColor tone;
    const char* icon;
    QString title;
    QString subtitle;
    QString value;
  } cards[] = {
      {"adminOfficeChargingTopups", office_tone::green(), "add_circle_outline", text("Total Top-ups", "إجمالي الشحن"),
       text("Recharge credits", "مجموع مبالغ الشحن"), officeMoney(totals.topups, arabic)},
      {"adminOfficeChargingDeductions", office_tone::red(), "remove_circle_outline", text("Total Deductions", "إجمالي الخصومات"),
       text("Total deducted", "مجموع الخصومات"), officeMoney(totals.deductions, arabic)},
      {"adminOfficeChargingNet", office_tone::sky(), "account_balance_wallet", text("Net Recharged", "صافي الرصيد"),
       text("Net balance diff", "الفرق الصافي"), officeMoney(totals.net, arabic)},
      {"adminOfficeChargingCount", office_tone::violet(), "receipt_long", text("Total Operations", "عدد العمليات"),
       text("All transactions", "كل الحركات"), QString::number(totals.count)},
  };
  // On a narrow screen the index gives two columns: card 3 goes to row 3 / 2 = 1 and column 3 % 2
  // = 1, the lower right corner. Otherwise the four stand in row 0. The bound here and the column
  // count below both rely on four entries in the table. Subtitles are dropped when narrow to save
  // height.
  for (int i = 0; i < 4; ++i) {
    QWidget* card = adminKpiCard(cards[i].tone, QString::fromLatin1(cards[i].icon), narrow ? QString() : cards[i].subtitle, cards[i].title,
                                 cards[i].value, {}, figures);
    card->setObjectName(QString::fromLatin1(cards[i].name));
    if (narrow) grid->addWidget(card, i / 2, i % 2);
    else grid->addWidget(card, 0, i);
  }
  // Equal stretch for the columns in use lets them share the spare width evenly, whatever the
  // length of the amounts.
  for (int c = 0; c < (narrow ? 2 : 4); ++c) grid->setColumnStretch(c, 1);
  column->addWidget(figures);

  auto* header = new GlassCard(GlassCard::Options{.padding = QMargins(16, 16, 16, 16), .borderRadius = 20, .bordered = true}, tab);
  header->setObjectName(QStringLiteral("adminOfficeChargingHeader"));
  auto* headerColumn = new QVBoxLayout(header->content());
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(12);
  // Has no parent yet, like the button created further down; both are handed to the
  // AdminBesideOrBelow widget.
  auto* titleSide = new QWidget;
  auto* titleRow = new QHBoxLayout(titleSide);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(12);
  titleRow->addWidget(officeIconTile(QStringLiteral("account_balance_wallet"), office_tone::teal(), 44, titleSide), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = officeLine(text("Driver Charging & Managers Audit Log", "سجل شحن أرصدة السائقين ومتابعة المديرين"), titleSide,
                           KivoRole::strongText, KivoShape{.weight = 900, .pixelSize = 16});
  title->setWordWrap(true);
  titles->addWidget(title);
  auto* line = officeLine(text("Tracks exactly which manager charged each driver, amounts, and statements",
                               "سجل كامل ومفصل يوضح مين من المديرين شحن للطيار، المبالغ، والبيان"),
                          titleSide, KivoRole::mutedText, KivoShape{.pixelSize = 12});
  line->setWordWrap(true);
  titles->addWidget(line);
  titleRow->addLayout(titles, 1);
  auto* create = new QPushButton(text("New Charging Operation", "عملية شحن جديدة"));
  create->setObjectName(QStringLiteral("adminOfficeChargingNew"));
  create->setAutoDefault(false);
  setLook(create, KivoLook{.role = KivoRole::filledButton, .tint = office_tone::teal(), .ink = KivoColor::fixed(Qt::white)});
  create->setIcon(iconFor(QStringLiteral("add_card"), 18, KivoColor::fixed(Qt::white)));
  connect(create, &QPushButton::clicked, this, [self] {
    // No driver is passed, as with the top-up button above the driver list, because the operation
    // is not started from a particular card.
    if (self) runDetached(self->showDriverWalletAdjustmentDialog());
  });
  headerColumn->addWidget(new AdminBesideOrBelow(titleSide, create, 620, false, header->content()));
  auto* divider = new QFrame(header->content());
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  headerColumn->addWidget(divider);

  // Collects the controls in the order in which they will appear. Some depend on the data or the
  // width, so the list is laid out in one go at the end.
  QList<QWidget*> controls;
  auto* search = new QLineEdit(m_filters.chargingSearch);
  search->setObjectName(QStringLiteral("adminOfficeChargingSearch"));
  search->setPlaceholderText(text("Search driver, manager, reason...", "بحث بالطيار، المدير، البيان..."));
  search->setAccessibleName(search->placeholderText());
  search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
  QAction* clear = search->addAction(iconFor(QStringLiteral("close"), 18, KivoColor::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(QStringLiteral("adminOfficeChargingSearchClear"));
  // Tests the untrimmed text, unlike the member search: a single blank already shows the clear
  // action here. The handler below uses the same test, so the two must be changed together.
  clear->setVisible(!search->text().isEmpty());
  connect(clear, &QAction::triggered, search, [search] { search->clear(); });
  connect(search, &QLineEdit::textChanged, this, [self, clear](const QString& typed) {
    clear->setVisible(!typed.isEmpty());
    if (self) self->setSearch(&OfficeDetailFilters::chargingSearch, typed);
  });
  // When narrow, the search field takes a full row above the other controls. Otherwise it gets a
  // fixed 260 px and goes first into the list that wraps. Each branch gives the parentless field a
  // place, and with it an owner.
  if (narrow) {
    search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    headerColumn->addWidget(search);
  } else {
    search->setFixedWidth(260);
    controls << search;
  }
  // The values "topup" and "deduct" are what the type filter stores, and the empty one lifts the
  // restriction.
  controls << new OfficeSegmentedSwitch({{QString(), text("All", "الكل"), QStringLiteral("adminOfficeChargingAll")},
                                         {QStringLiteral("topup"), text("Top-ups", "شحن رصيد"), QStringLiteral("adminOfficeChargingTopupsOnly")},
                                         {QStringLiteral("deduct"), text("Deductions", "خصومات"), QStringLiteral("adminOfficeChargingDeductionsOnly")}},
                                        m_filters.chargingType, [self](QString value) {
                                          if (self) self->setFilter(&OfficeDetailFilters::chargingType, value);
                                        });
  // A dropdown without choices is left out; its filter stays in force all the same.
  const QStringList managers = chargingManagerChoices(operations);
  if (!managers.isEmpty()) {
    QList<QPair<QString, QString>> entries{{text("All Managers", "كل المديرين"), QString()}};
    // Names come from all loaded operations, so the choices stay complete whatever is filtered.
    // Each name is both label and value, and the list starts with an empty value for all managers.
    for (const QString& manager : managers) entries.append({manager, manager});
    controls << officeDropdown(QStringLiteral("adminOfficeChargingManager"), text("Manager", "المدير المسؤول"), entries,
                               m_filters.chargingManager, 200, [self](QString value) {
                                 if (self) self->setFilter(&OfficeDetailFilters::chargingManager, value);
                               }, QStringLiteral("manage_accounts"))
                    .row;
  }
  // Built like the manager dropdown and independent of it: choosing a manager does not narrow the
  // drivers offered, and a combination without operations leads to the empty view.
  const QStringList drivers = chargingDriverChoices(operations);
  if (!drivers.isEmpty()) {
    QList<QPair<QString, QString>> entries{{text("All Drivers", "كل الطيارين"), QString()}};
    for (const QString& driver : drivers) entries.append({driver, driver});
    controls << officeDropdown(QStringLiteral("adminOfficeChargingDriver"), text("Driver", "الطيار"), entries, m_filters.chargingDriver,
                               200, [self](QString value) {
                                 if (self) self->setFilter(&OfficeDetailFilters::chargingDriver, value);
                               }, QStringLiteral("two_wheeler"))
                    .row;
  }
  auto* wrap = new QWidget(header->content());
  auto* flow = new KivoFlowLayout(wrap, 12);
  // The controls were created without a parent. Each is given to `wrap` before it joins the flow,
  // so it is deleted with the tab, and the order of the list becomes the order on screen.
  for (QWidget* control : controls) {
    control->setParent(wrap);
    flow->addWidget(control);
  }
  headerColumn->addWidget(wrap);
  column->addWidget(header);
  // The host must be in place before the results are built, since these use m_results as parent
  // and m_resultsLayout as column.
  column->addWidget(resultsHost(tab));
  buildChargingResults(m_resultsLayout);
  return tab;
}

void AdminDeliveryOfficeInfoScreen::buildChargingResults(QVBoxLayout* column) {
  // Filters by search, type, manager and driver in one step and fills the host with cards or with
  // the empty view. It also runs for the first display, directly after the controls have been
  // built.
  const std::vector<AdminDeliveryOfficeChargingOperation> operations = filterChargingOperations(m_details->chargingOperations, m_filters);
  if (operations.empty()) {
    // The hint quotes the button in the header, whose text is written out separately in
    // buildChargingTab. Both places must be changed together, in both languages, or the hint names
    // a button that cannot be found.
    const QString button = text("New Charging Operation", "عملية شحن جديدة");
    column->addWidget(officeEmptyView(QStringLiteral("account_balance_wallet"), 56,
                                      text("No matching charging operations found", "لا توجد عمليات شحن مطابقة للبحث"),
                                      QStringLiteral("adminOfficeChargingEmpty"), m_results,
                                      text("You can charge any driver by clicking ", "يمكنك شحن رصيد لأي سائق بالضغط على ") +
                                          QLatin1Char('"') + button + QStringLiteral("\".")));
    return;
  }
  auto* grid = new QWidget(m_results);
  grid->setObjectName(QStringLiteral("adminOfficeChargingGrid"));
  // Zero switches the three-column step off, because these cards carry more text than the others:
  // they stand in two columns from 1040 px and in one below that.
  ResponsiveColumnsLayout* layout = officeCardGrid(grid, 0, 1040);
  for (const AdminDeliveryOfficeChargingOperation& operation : operations) layout->addWidget(buildChargingCard(grid, operation));
  column->addWidget(grid);
}

QWidget* AdminDeliveryOfficeInfoScreen::buildChargingCard(QWidget* parent, const AdminDeliveryOfficeChargingOperation& operation) {
  const bool arabic = prefersArabic(this);
  // The one test that decides the look of the card: tone, sign, pill text and icon follow from it.
  // Whatever is not a top-up is shown as a deduction.
  const bool topup = operation.isTopup();
  const KivoColor tone = topup ? office_tone::green() : office_tone::red();
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("adminOfficeChargingCard"));
  officeCardFrame(card, tone.at(0.35));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(officeIconTile(QStringLiteral("two_wheeler"), office_tone::sky(), 42, card), 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  // Without a name the driver's id stands in, so driver 31 reads "#31". An empty phone becomes a
  // general description on the next line, which keeps the height of the cards alike.
  auto* driver = new ClampedTextLabel(operation.driverName.isEmpty() ? QLatin1Char('#') + operation.driverId : operation.driverName, 1, card);
  driver->setObjectName(QStringLiteral("adminOfficeChargingDriverName"));
  driver->setAlignment(readingStart(card));
  setRole(driver, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800, .pixelSize = 14});
  names->addWidget(driver);
  names->addWidget(officeLine(operation.driverPhone.isEmpty() ? text("Office driver", "سائق في المكتب") : latinRun(operation.driverPhone), card,
                              KivoRole::mutedText, KivoShape{.pixelSize = 12}));
  top->addLayout(names, 1);
  auto* amountColumn = new QVBoxLayout;
  amountColumn->setSpacing(4);
  // The sign comes from the kind of operation and is put in front of the formatted amount, inside
  // the same run so that it stays attached to the number in Arabic text. The amount itself is not
  // examined for its sign.
  auto* amount = new QLabel(latinRun((topup ? QStringLiteral("+") : QStringLiteral("-")) + officeMoney(operation.amount, arabic)), card);
  amount->setObjectName(QStringLiteral("adminOfficeChargingAmount"));
  amount->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  setLook(amount, KivoLook{.role = KivoRole::tintedText, .tint = tone, .shape = KivoShape{.weight = 900, .pixelSize = 18}});
  // The alignment is needed twice: on the label for the text inside it and here for the place of
  // the label in the column. Both are absolute, so amount and pill end at the same right edge in
  // either language.
  amountColumn->addWidget(amount, 0, Qt::AlignRight | Qt::AlignAbsolute);
  QWidget* kind = adminStorePill(topup ? text("Top up", "شحن رصيد") : text("Deduction", "خصم من الرصيد"), tone,
                                 topup ? QStringLiteral("add") : QStringLiteral("remove"), card);
  kind->setObjectName(QStringLiteral("adminOfficeChargingKind"));
  amountColumn->addWidget(kind, 0, Qt::AlignRight | Qt::AlignAbsolute);
  top->addLayout(amountColumn);
  column->addLayout(top);

  auto* manager = new QFrame(card);
  manager->setObjectName(QStringLiteral("adminOfficeChargingManagerStrip"));
  setRole(manager, KivoRole::tintedBox, office_tone::indigo().at(0.08), KivoShape{.radius = 12});
  auto* managerRow = new QHBoxLayout(manager);
  managerRow->setContentsMargins(10, 8, 10, 8);
  managerRow->setSpacing(8);
  managerRow->addWidget(new KivoIconLabel(QStringLiteral("admin_panel_settings"), 20, office_tone::indigo(), manager));
  auto* managerNames = new QVBoxLayout;
  managerNames->setSpacing(0);
  managerNames->addWidget(officeLine(text("Responsible Manager:", "المدير المسؤول عن العملية:"), manager, KivoRole::mutedText,
                                     KivoShape{.pixelSize = 11}));
  // An operation without a manager's name is attributed to the system administrator, so the strip
  // is shown for each operation and the line is not left blank.
  managerNames->addWidget(officeLine(operation.managerName.isEmpty() ? text("System Admin", "مسؤول النظام (Admin)") : operation.managerName,
                                     manager, KivoRole::strongText, KivoShape{.weight = 800, .pixelSize = 13}, "adminOfficeChargingManagerName"));
  managerRow->addLayout(managerNames, 1);
  QWidget* role = adminStorePill(managerRoleLabel(operation.managerRole, arabic), office_tone::indigo(), {}, manager);
  role->setObjectName(QStringLiteral("adminOfficeChargingManagerRole"));
  managerRow->addWidget(role, 0, Qt::AlignVCenter);
  column->addWidget(manager);

  // The reason has priority and the notes step in when it is empty. If both are filled, only the
  // reason is shown; if both are empty, the row with its icon is left out.
  const QString statement = operation.reason.isEmpty() ? operation.notes : operation.reason;
  if (!statement.isEmpty()) {
    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(6);
    noteRow->addWidget(new KivoIconLabel(QStringLiteral("notes"), 16, KivoColor::mutedText(), card), 0, Qt::AlignTop);
    auto* note = officeLine(statement, card, KivoRole::bodyText, KivoShape{.pixelSize = 13}, "adminOfficeChargingStatement");
    note->setWordWrap(true);
    noteRow->addWidget(note, 1);
    column->addLayout(noteRow);
  }
  auto* divider = new QFrame(card);
  divider->setFixedHeight(1);
  setRole(divider, KivoRole::divider);
  column->addWidget(divider);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(6);
  bottom->addWidget(new KivoIconLabel(QStringLiteral("schedule"), 16, KivoColor::mutedText(), card));
  bottom->addWidget(officeLine(latinRun(chargingCreatedAtText(operation.createdAt)), card, KivoRole::mutedText, KivoShape{.pixelSize = 12},
                               "adminOfficeChargingTime"));
  bottom->addStretch(1);
  // The balance is optional. Unset leaves the pill out, while a balance of exactly 0 is a real
  // value and is shown.
  if (operation.balanceAfter) {
    QWidget* balance = adminStorePill(text("Balance: ", "الرصيد بعد: ") + latinRun(officeMoney(*operation.balanceAfter, arabic)),
                                      office_tone::slate(), {}, card);
    balance->setObjectName(QStringLiteral("adminOfficeChargingBalance"));
    bottom->addWidget(balance);
  }
  column->addLayout(bottom);
  return card;
}

}  // namespace kivo
