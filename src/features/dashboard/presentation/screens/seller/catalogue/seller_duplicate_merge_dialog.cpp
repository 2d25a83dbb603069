/*
 * Lets a seller merge groups of duplicate products: first the search, source and summary rules,
 * then the dialog, then the products screen's method that opens it. Loading fills m_groups or
 * m_failure, and rebuild() draws the whole content from the members, so a state change is followed
 * by a rebuild. A merge marks its target as busy, sends the request, reports the outcome and,
 * after a success, loads the groups again. The work runs in coroutines that may outlast the
 * dialog, so they check a QPointer after each wait before touching members. The dialog's result
 * tells the screen whether to refresh its list.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_duplicate_merge_dialog.h"

#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "core/utils/time_source.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivo {

namespace seller {

// One hit is enough to show the group with all its products, so a search for a single SKU still
// shows what it would be merged with.
bool matchesDuplicateGroup(const SellerDuplicateProductGroup& group, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return true;
  if (group.displayName.toLower().contains(needle)) return true;
  for (const SellerProductItem& product : group.products) {
    if (product.name.toLower().contains(needle) || product.sku.toLower().contains(needle) ||
        product.id.toLower().contains(needle)) {
      return true;
    }
  }
  return false;
}

// Products 7, 8, 9 with target 7 give 8, 9. An empty result means there is nothing to merge, and
// both merge methods then send no request for the group.
QStringList duplicateSourceIds(const SellerDuplicateProductGroup& group, const QString& targetId) {
  QStringList ids;
  for (const SellerProductItem& product : group.products) {
    if (product.id != targetId) ids << product.id;
  }
  return ids;
}

QString mergeAllSummary(int merged, int failed, const QString& firstError, bool arabic) {
  if (failed > 0) {
    // The error text is inserted last, so a "%1" inside it is not taken for a placeholder. When it
    // is empty, the space before it is left over, and the trim below removes it.
    const QString text = arabic ? QStringLiteral("تم دمج %1 مجموعة، وتعذر دمج %2. %3").arg(merged).arg(failed).arg(firstError)
                                : QStringLiteral("Merged %1 groups, failed to merge %2. %3").arg(merged).arg(failed).arg(firstError);
    return text.trimmed();
  }
  return arabic ? QStringLiteral("تم دمج %1 مجموعة مكررة بنجاح.").arg(merged)
                : QStringLiteral("Merged %1 duplicate groups successfully.").arg(merged);
}

}  // namespace seller

using namespace seller;

// The client and the time source are kept as plain pointers and not owned, so they must outlive
// the dialog's use of them.
SellerDuplicateMergeDialog::SellerDuplicateMergeDialog(QWidget* context, KivoHttpClient& http, TimeSource& time)
    : KivoDialog(context, KivoDialogOptions{.maxWidth = 808, .minWidth = 320}), m_http(&http), m_time(&time),
      m_arabic(prefersArabic(context)) {
  setObjectName(QStringLiteral("sellerDuplicateMergeDialog"));
  setTitle(text("Merge duplicate products", "دمج المنتجات المكررة"));
  m_content = new QWidget(this);
  m_content->setObjectName(QStringLiteral("sellerDuplicateMergeBody"));
  m_content->setMinimumWidth(300);
  m_content->setMaximumWidth(760);
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  body()->addWidget(m_content);
  QPushButton* close = addButton(text("Close", "إغلاق"), KivoDialog::Neutral, QStringLiteral("sellerDuplicateMergeClose"));
  setRole(close, KivoRole::textButton);
  // Uses the same result rule as reject(), so both ways of closing give the screen the same
  // answer.
  connect(close, &QPushButton::clicked, this, [this] { done(m_anyMerged ? QDialog::Accepted : QDialog::Rejected); });
  // Has to come last: a QCoro task runs at once up to its first wait, so load() already rebuilds
  // into m_content, whose layout must exist by then.
  reload();
}

QString SellerDuplicateMergeDialog::text(const char* english, const char* arabicText) const {
  return m_arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// openDuplicateMergeDialog() refreshes the list only on Accepted. Without this override, leaving
// with Escape after a merge would keep the merged products on the screen behind.
void SellerDuplicateMergeDialog::reject() {
  if (m_anyMerged) {
    done(QDialog::Accepted);
  } else {
    KivoDialog::reject();
  }
}

void SellerDuplicateMergeDialog::showSnack(const QString& message) {
  showPlainSnackBar(this, message, std::chrono::seconds(4), *m_time);
}

// Returns before the reply is there; groupsLoaded tells when the newest load has ended, whether it
// succeeded or failed.
void SellerDuplicateMergeDialog::reload() { runDetached(load()); }

// Fetches the groups and swaps them in when the reply arrives. The old groups stay in m_groups
// while waiting, so a reload after a merge keeps the list on screen instead of going back to the
// spinner. A failed load does clear them, and the error text takes their place.
QCoro::Task<void> SellerDuplicateMergeDialog::load() {
  // Each load takes the next number, which lets a late reply be recognised. If load 1 is still
  // waiting when load 2 starts, reply 1 finds m_generation at 2 and is dropped.
  const std::uint64_t generation = ++m_generation;
  m_loading = true;
  rebuild();
  QPointer<SellerDuplicateMergeDialog> guard(this);
  std::optional<std::vector<SellerDuplicateProductGroup>> groups;
  std::exception_ptr failure;
  try {
    SellerPortalRepository repository(*m_http);
    QCoro::Task<std::vector<SellerDuplicateProductGroup>> request = repository.fetchDuplicateProducts();
    groups = co_await std::move(request);
  } catch (...) {
    // Kept for later because turning it into text needs m_arabic, and the dialog may be gone by
    // now.
    failure = std::current_exception();
  }
  // The pointer must be tested first, since m_generation is a member of the dialog. A superseded
  // load leaves m_loading set for the newer one to clear.
  if (!guard || generation != m_generation) co_return;
  m_loading = false;
  m_groups = std::move(groups);
  // Without groups there is always an exception to format, because the fetch either returned a
  // list, perhaps an empty one, or threw.
  m_failure = m_groups ? QString() : formatSellerError(failure, m_arabic);
  rebuild();
  emit groupsLoaded();
}

// Group and id are taken by value so that they live in the coroutine's own frame. The rebuild
// below discards the clicked button together with the copies its handler holds, and references to
// those would not last through the wait.
QCoro::Task<void> SellerDuplicateMergeDialog::mergeGroup(SellerDuplicateProductGroup group, QString targetId) {
  const QStringList sources = duplicateSourceIds(group, targetId);
  if (sources.isEmpty() || targetId.isEmpty()) co_return;
  QPointer<SellerDuplicateMergeDialog> guard(this);
  // The set holds one id per running merge, so different groups can be merged at the same time,
  // each with its own spinner.
  m_mergingTargetIds.insert(targetId);
  rebuild();
  std::exception_ptr failure;
  bool merged = false;
  try {
    SellerPortalRepository repository(*m_http);
    QCoro::Task<SellerProductItem> request = repository.mergeProducts(sources, targetId);
    co_await std::move(request);
    merged = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (merged) {
    m_anyMerged = true;
    showSnack(text("Duplicate products merged successfully.", "تم دمج المنتجات المكررة بنجاح."));
    reload();
  } else {
    showSnack(formatSellerError(failure, m_arabic));
  }
  // Done after success and failure alike, so that a group whose merge failed gets its button back
  // for another try.
  m_mergingTargetIds.remove(targetId);
  rebuild();
}

// Merges the groups one after another, each into its first product. A failure is counted and the
// loop goes on, and a single summary is shown at the end instead of a message per group.
QCoro::Task<void> SellerDuplicateMergeDialog::mergeAllGroups(std::vector<SellerDuplicateProductGroup> groups) {
  std::vector<SellerDuplicateProductGroup> eligible;
  for (SellerDuplicateProductGroup& group : groups) {
    // A group of fewer than two products has nothing to merge. The move empties the group in the
    // parameter, so from here on just `eligible` may be read.
    if (group.products.size() >= 2) eligible.push_back(std::move(group));
  }
  // Checked before anything is marked, so a second call during a run leaves the first run's marks
  // alone.
  if (eligible.empty() || m_mergingAll) co_return;
  QSet<QString> targets;
  // Every target is marked before the first request, so all waiting groups show as busy; each mark
  // goes when its turn ends.
  for (const SellerDuplicateProductGroup& group : eligible) targets.insert(group.products.front().id);
  QPointer<SellerDuplicateMergeDialog> guard(this);
  m_mergingAll = true;
  m_mergingTargetIds += targets;
  rebuild();
  int merged = 0;
  int failed = 0;
  std::exception_ptr firstError;
  // The client is the screen's and outlives a closed dialog; the loop goes on to the end.
  KivoHttpClient* http = m_http;
  for (const SellerDuplicateProductGroup& group : eligible) {
    const QString targetId = group.products.front().id;
    const QStringList sources = duplicateSourceIds(group, targetId);
    // Reached when all products of the group carry the target's id. Such a group counts neither as
    // merged nor as failed, and its mark goes with the final removal after the loop.
    if (sources.isEmpty()) continue;
    try {
      SellerPortalRepository repository(*http);
      QCoro::Task<SellerProductItem> request = repository.mergeProducts(sources, targetId);
      co_await std::move(request);
      ++merged;
    } catch (...) {
      ++failed;
      // The summary has room for one reason, so later errors only raise the count.
      if (!firstError) firstError = std::current_exception();
    }
    // Counters, group list and client pointer are locals and stay usable without the dialog; its
    // members may be touched only while it exists.
    if (guard) {
      m_mergingTargetIds.remove(targetId);
      rebuild();
    }
  }
  if (!guard) co_return;
  if (merged > 0) m_anyMerged = true;
  const QString errorText = firstError ? formatSellerError(firstError, m_arabic) : QString();
  showSnack(mergeAllSummary(merged, failed, errorText, m_arabic));
  reload();
  m_mergingAll = false;
  // Clears the marks of skipped groups too, which the loop did not remove.
  m_mergingTargetIds -= targets;
  rebuild();
}

// Throws the old content away and builds it anew from the members, showing one of four states:
// spinner, failure, no groups, or the list. It runs on each state change and each edit of the
// search, so nothing that must last may be kept in the widgets it creates, apart from m_search.
void SellerDuplicateMergeDialog::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(m_content->layout());
  // Read before the field is hidden below, since hiding a widget takes its focus away.
  const bool searchHadFocus = m_search && m_search->hasFocus();
  // The search field survives rebuilds so typing keeps its focus.
  if (m_search) column->removeWidget(m_search);
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // The rebuild may be running inside a click on one of these very buttons, so deletion waits
      // for the event loop. Hiding them now keeps the old widgets from showing next to the new
      // ones until then.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const auto centred = [&](const QString& message, const char* objectName) {
    auto* label = new QLabel(message, m_content);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setRole(label, KivoRole::bodyText);
    column->addWidget(label);
  };
  if (m_search) m_search->hide();
  // The spinner is shown only when there is no earlier list to keep, as on the first load or on a
  // reload after a failure.
  if (m_loading && !m_groups) {
    column->addWidget(new KivoSpinner(28, 3, KivoColor::primary(), m_content), 0, Qt::AlignCenter);
  } else if (!m_groups) {
    centred(m_failure, "sellerDuplicateMergeFailure");
  } else if (m_groups->empty()) {
    centred(text("No duplicate products were found.", "لا توجد منتجات مكررة حاليًا."), "sellerDuplicateMergeNone");
  } else {
    // Created the first time there are groups and kept from then on. The text is set before the
    // signal is connected, so filling the field does not start a rebuild inside this one.
    if (!m_search) {
      m_search = new QLineEdit(m_content);
      m_search->setObjectName(QStringLiteral("sellerDuplicateMergeSearch"));
      m_search->setPlaceholderText(text("Search by name, SKU, or product id", "ابحث بالاسم أو SKU أو رقم المنتج"));
      m_search->addAction(iconFor(QStringLiteral("search"), 18, KivoColor::mutedText()), QLineEdit::LeadingPosition);
      m_search->setText(m_query);
      connect(m_search, &QLineEdit::textChanged, this, [this](const QString& value) {
        m_query = value;
        rebuild();
      });
    }
    column->addWidget(m_search);
    m_search->show();
    if (searchHadFocus) m_search->setFocus();

    // The number counts all loaded groups, not just those matching the search, and a click
    // likewise passes all of them on, including groups the search hides.
    auto* mergeAll = new QPushButton(text("Merge all (", "دمج الكل (") + QString::number(m_groups->size()) + QLatin1Char(')'), m_content);
    mergeAll->setObjectName(QStringLiteral("sellerDuplicateMergeAll"));
    mergeAll->setIcon(m_mergingAll ? QIcon() : iconFor(QStringLiteral("merge"), 18, KivoColor::onPrimaryFill()));
    mergeAll->setEnabled(!m_mergingAll);
    if (m_mergingAll) {
      auto* row = new QHBoxLayout(mergeAll);
      row->setContentsMargins(14, 0, 14, 0);
      row->addWidget(new KivoSpinner(16, 2, KivoColor::onPrimaryFill(), mergeAll), 0, Qt::AlignLeading | Qt::AlignVCenter);
    }
    // A copy, so that the button acts on the groups it was made for even if m_groups is replaced
    // later.
    const std::vector<SellerDuplicateProductGroup> all = *m_groups;
    connect(mergeAll, &QPushButton::clicked, this, [this, all] { runDetached(mergeAllGroups(all)); });
    column->addWidget(mergeAll, 0, Qt::AlignLeading);

    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(10);
    int shownCount = 0;
    for (const SellerDuplicateProductGroup& group : *m_groups) {
      if (!matchesDuplicateGroup(group, m_query)) continue;
      ++shownCount;
      auto* card = new GlassCard(GlassCard::Options{.padding = QMargins(14, 12, 14, 12), .borderRadius = 16, .bordered = true}, list);
      card->setObjectName(QStringLiteral("sellerDuplicateGroup"));
      auto* inner = new QVBoxLayout(card->content());
      inner->setContentsMargins(0, 0, 0, 0);
      inner->setSpacing(6);
      auto* head = new QHBoxLayout;
      auto* titles = new QVBoxLayout;
      auto* title = new QLabel(group.displayName, card->content());
      title->setObjectName(QStringLiteral("sellerDuplicateGroupTitle"));
      setRole(title, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900, .pixelSize = 15});
      auto* count = new QLabel(QString::number(group.products.size()) + text(" duplicate products", " منتجات مكررة"), card->content());
      setRole(count, KivoRole::mutedText);
      titles->addWidget(title);
      titles->addWidget(count);
      head->addLayout(titles, 1);
      // A group without products has no target to merge into: its title alone.
      if (!group.products.empty()) {
        // Must be the same choice as in mergeAllGroups(), which marks groups as busy by the id of
        // their first product.
        const QString targetId = group.products.front().id;
        const bool busy = m_mergingTargetIds.contains(targetId);
        auto* merge = new QPushButton(text("Merge into #", "دمج في #") + targetId, card->content());
        merge->setObjectName(QStringLiteral("sellerDuplicateGroupMerge"));
        setRole(merge, KivoRole::outlinedButton);
        merge->setIcon(busy ? QIcon() : iconFor(QStringLiteral("merge"), 18, KivoColor::primaryText()));
        if (busy) {
          auto* row = new QHBoxLayout(merge);
          row->setContentsMargins(14, 0, 14, 0);
          row->addWidget(new KivoSpinner(16, 2, KivoColor::primary(), merge), 0, Qt::AlignLeading | Qt::AlignVCenter);
        }
        // During a run over all groups the single merges are locked as well, so that no group is
        // sent twice.
        merge->setEnabled(!busy && !m_mergingAll);
        connect(merge, &QPushButton::clicked, this, [this, group, targetId] { runDetached(mergeGroup(group, targetId)); });
        head->addWidget(merge, 0, Qt::AlignTop);
      }
      inner->addLayout(head);
      for (const SellerProductItem& product : group.products) {
        auto* line = new QHBoxLayout;
        auto* name = new QLabel(card->content());
        const QString full = product.name + QStringLiteral("  |  SKU: ") + (product.sku.isEmpty() ? QStringLiteral("-") : product.sku);
        // The line is cut at 360 pixels so that long names leave room for id, price and stock; the
        // tooltip carries the full text.
        name->setText(name->fontMetrics().elidedText(full, Qt::ElideRight, 360));
        name->setToolTip(full);
        setRole(name, KivoRole::bodyText);
        line->addWidget(name, 1);
        for (const QString& fact : {QStringLiteral("#") + product.id, formatSellerEgp(product.price, m_arabic),
                                    text("Stock", "المخزون") + QStringLiteral(": ") + QString::number(product.stock)}) {
          auto* label = new QLabel(fact, card->content());
          setRole(label, KivoRole::mutedText);
          line->addWidget(label);
        }
        inner->addLayout(line);
      }
      cards->addWidget(card);
    }
    // Differs from the state without groups: there are duplicates, but the search hides them, so
    // the search field stays available.
    if (shownCount == 0) {
      auto* none = new QLabel(text("No matching results.", "لا توجد نتائج مطابقة."), list);
      none->setObjectName(QStringLiteral("sellerDuplicateMergeNoMatch"));
      none->setAlignment(Qt::AlignCenter);
      cards->addWidget(none);
    }
    cards->addStretch(1);
    auto* scroll = new QScrollArea(m_content);
    scroll->setObjectName(QStringLiteral("sellerDuplicateMergeList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setMaximumHeight(520 - 110);
    // The area grows with its content up to 410 pixels and scrolls beyond that: a list of 200 gets
    // at least 204, a list of 900 gets 410.
    scroll->setMinimumHeight(std::min(list->sizeHint().height() + 4, 520 - 110));
    column->addWidget(scroll);
  }
  fitContent();
}

// Opens the dialog, waits until it is closed and refreshes the products only if it answered
// Accepted. Nothing happens without a client. The screen itself may be destroyed during the wait,
// so the guard is tested before the refresh.
QCoro::Task<void> SellerProductsScreen::openDuplicateMergeDialog() {
  if (!m_deps.http) co_return;
  QPointer<SellerProductsScreen> guard(this);
  auto* dialog = new SellerDuplicateMergeDialog(this, *m_deps.http, time());
  QCoro::Task<int> presenting = KivoDialog::present(dialog);
  const int result = co_await std::move(presenting);
  if (guard && result == QDialog::Accepted) co_await guard->refresh();
}

}  // namespace kivo
