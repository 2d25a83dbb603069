#pragma once

#include "core/config/maps_hosts.h"
#include "core/theme/kivo_color.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/kivo_prompts.h"

#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

class QDialog;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kivo {

class ClampedTextLabel;
class KivoClockLabel;
class GlassCard;
class KivoIconLabel;

// The views and dialogs that every seller screen shares, over the rules of seller_order_rules.h.
namespace seller {

// Arabic when the widget's locale is.
bool sellerArabic(const QWidget* context);
inline QString sellerLang(const QWidget* context, const QString& arabic, const QString& english) {
  return sellerArabic(context) ? arabic : english;
}

// A fully rounded pill: the text in black weight and `foreground` on `background`, at most 220
// wide, wrapping.
QLabel* statusBadge(const KivoColor& background, const KivoColor& foreground, const QString& text, QWidget* parent = nullptr);

// An action of the detail screens, 40 high with an 18-pixel icon: filled with the primary colour
// (weight 800), or outlined in it at 60 % with its label in it (the text colour in dark; weight
// 700); corners of 12.
QPushButton* sellerActionButton(const QString& text, const QString& icon, bool filled, QWidget* parent,
                                const QString& objectName);

// An icon and a bold label on a soft rounded pill, at most 280 wide, the label wrapping only when
// it needs to.
class SellerMetricPill : public QWidget {
  Q_OBJECT
public:
  SellerMetricPill(const QString& icon, const QString& label, QWidget* parent = nullptr);
  QString text() const;
  void setText(const QString& label);

protected:
  // A pill whose label a timer changes: one line as wide as its widest digits, repainted alone.
  struct Ticking {};
  SellerMetricPill(const QString& icon, Ticking, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;

private:
  void placeLabel(QWidget* label);

  KivoIconLabel* m_icon;
  ClampedTextLabel* m_label = nullptr;
  KivoClockLabel* m_clock = nullptr;
};

// A full-width card with the title in bold and the message centred under it.
QWidget* sellerSectionEmptyCard(const QString& message, const QString& title, int messageHeight = 40,
                                QWidget* parent = nullptr);

// A titled section whose content opens and closes by its header (a subtitle under the title).
class SellerExpandableSection : public QWidget {
  Q_OBJECT
public:
  SellerExpandableSection(const QString& title, const QString& subtitle, QWidget* content, bool expanded,
                          QWidget* parent = nullptr);
  bool isExpanded() const;
  void setExpanded(bool expanded);
  QPushButton* header() const { return m_header; }
  QWidget* content() const { return m_content; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void applyLook();
  QPushButton* m_header;
  QWidget* m_content;
};

struct SellerPaginationOptions {
  int currentPage = 1;
  int pageCount = 1;
  std::function<void()> onNext;  // none: the next button is disabled
  std::function<void()> onPrev;
  std::function<void(int)> onPageSelected;  // none: no page buttons
  std::optional<qint64> totalItems;
  QWidget* trailing = nullptr;  // taken over by the bar
};

// The page bar of paged seller lists: the "Page x / n" label, an optional trailing control and
// the previous, page and next buttons ("..." between pages that do not follow each other).
// Empty, taking no room, for fewer than two pages without actions.
class SellerPaginationBar : public QWidget {
  Q_OBJECT
public:
  explicit SellerPaginationBar(SellerPaginationOptions options, QWidget* parent = nullptr);
  bool isEmptyBar() const { return m_empty; }
  QString labelText() const;
  // What the page buttons read, in order ("1", "...", "9", ...).
  QStringList pageTexts() const;
  QToolButton* previousButton() const { return m_prev; }
  QToolButton* nextButton() const { return m_next; }

private:
  bool m_empty = false;
  QLabel* m_label = nullptr;
  QToolButton* m_prev = nullptr;
  QToolButton* m_next = nullptr;
  QList<QWidget*> m_pageItems;
};

// What a read gave: its value, or its failure. Reads started together are each awaited through
// settleSellerRead, so one failing early leaves no other running unawaited.
//
//   auto orders = settleSellerRead(repository.fetchOrders(1, 100));
//   auto device = settleSellerRead(SellerPosDeviceStore::readSnapshot(id));
//   SellerReadOutcome<...> ordersRead = co_await std::move(orders);
template <typename T>
struct SellerReadOutcome {
  std::optional<T> value;
  std::exception_ptr failure;
};

template <typename T>
QCoro::Task<SellerReadOutcome<T>> settleSellerRead(QCoro::Task<T> task) {
  SellerReadOutcome<T> read;
  try {
    T value = co_await std::move(task);
    read.value = std::move(value);
  } catch (...) {
    read.failure = std::current_exception();
  }
  co_return read;
}

// The ASCII digits of `text`, in order: the prompts' filter for counts and quantities, with the
// keyboard type Qt::ImhDigitsOnly.
QString sellerDigitsOnly(const QString& text);

// Opens the map search for the trimmed place (nothing for a blank one); a refused launch shows
// "Could not open Maps." while the screen is shown. `launch` replaces the system's URL launcher.
QCoro::Task<void> openSellerMaps(QWidget* context, QString place,
                                 std::function<QCoro::Task<bool>(QString)> launch = {});

// The path of the router's current location, without its query: `currentPath` when given, else
// the navigator of `page`; "" when neither is there.
QString sellerCurrentRoutePath(const QWidget* page, const std::function<QString()>& currentPath);

// Frames `body` in a new page frame of `screen` built from `options`, in place of `previous` (the
// body is taken out of it first and survives). The seller pages make their frame again when their
// language changes, since it carries the title.
QWidget* replacePageFrame(QWidget* screen, QWidget* previous, QWidget* body, DashboardPage::Options options);

// The start of a seller screen's layout: `screen` gets a margin-free column, which its page frame
// goes into, and the returned margin-free column, in a new widget (its parentWidget()), holds the
// body that the frame carries.
QVBoxLayout* startSellerScreenBody(QWidget* screen);
// A card of a seller page named `objectName` (16 padding, `radius` corners), and in `column` the
// margin-free column, 10 apart, that its content goes into.
GlassCard* sellerCard(QWidget* parent, const QString& objectName, QVBoxLayout*& column, int radius = 24);
// The refresh key (F5) on `screen` or any of its children runs `refresh`.
void addSellerRefreshKey(QWidget* screen, std::function<void()> refresh);

// Puts `next` in `layout` in place of `current` (hidden at once, deleted on the next turn of the
// event loop) and remembers it as the current body.
void swapSellerScreenBody(QVBoxLayout* layout, QPointer<QWidget>& current, QWidget* next);
// A loading, failed or empty state named `objectName`, added to `column`.
QWidget* addSellerEmptyState(QVBoxLayout* column, QWidget* parent, const QString& objectName, const QString& title,
                             const QString& message);

}  // namespace seller
}  // namespace kivo
