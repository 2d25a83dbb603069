#pragma once

// The small pieces the customer-service pages are built from: the frame swap of a page, a card
// that is one tap target, and the muted one-line fact of a card.

#include "features/dashboard/presentation/widgets/dashboard_pages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class GlassCard;

namespace customer_service {

// A bordered glass card of `radius` that, with `onTap`, is one tap target: a click, Enter or
// Space runs it, with a pointing cursor and a focus frame. Without one it is inert. Unframed, it
// is the tap target alone (for a part inside another card, whose shadow it must not repeat).
class CsTapCard : public QWidget {
  Q_OBJECT
public:
  CsTapCard(int radius, std::function<void()> onTap, QWidget* parent = nullptr, bool framed = true);
  QWidget* content() const;
  bool isTappable() const { return bool(m_onTap); }
  void tap();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  GlassCard* m_card = nullptr;
  QWidget* m_content = nullptr;
  int m_radius;
  std::function<void()> m_onTap;
};

// Muted text (the on-surface colour at 72 %) of `weight`, one line cut with an ellipsis when
// `oneLine`; service texts are shown as plain text.
QLabel* csMutedLabel(const QString& text, int weight, QWidget* parent, bool oneLine = true, int pixelSize = 13);
// A plain-text label of `pixelSize` and `weight`, wrapping unless `oneLine`.
QLabel* csLabel(const QString& text, int pixelSize, int weight, QWidget* parent, bool oneLine = false);

// A compact chip that reads `label`, ": " and the trimmed `value` as one text in weight 700 (the
// value in its own direction); a phone-like value follows "label: " as a copyable number laid out
// left to right. An empty value leaves "label: " alone.
QWidget* csInfoChip(const QString& label, const QString& value, const QString& name, QWidget* parent);

// A section of a detail page: a glass card with 16 px padding and corners of 18.
GlassCard* csSectionCard(const QString& name, QWidget* parent);

// A filled button with `icon` and `text`; while `busy` it is disabled and shows a small spinner
// in place of its text, or, given a `busyText`, in place of its icon beside that text.
QPushButton* csBusyButton(const QString& icon, const QString& text, bool busy, const QString& name, QWidget* parent,
                          const QString& busyText = QString());

// What a detail page shows for a failed load: "Failed" / "فشل" taking the width and the filled
// "Retry" / "إعادة المحاولة" (`retryName`) that runs `onRetry`. The failure itself is not shown.
QWidget* csFailedRow(QWidget* parent, std::function<void()> onRetry, const QString& retryName);

// The header card of a list page (`<prefix>Header`): a heading, a muted line and a search field
// (`<prefix>Search`) over the column, where a page may add more below them.
struct CsListHeader {
  GlassCard* card = nullptr;
  QLabel* heading = nullptr;
  QLabel* line = nullptr;
  QLineEdit* search = nullptr;
  QVBoxLayout* column = nullptr;
};
CsListHeader csListHeader(const QString& prefix, QWidget* parent);

// F5 anywhere on `page` runs `refresh`.
void csRefreshOnF5(QWidget* page, std::function<void()> refresh);

// Frames `body` of `page` anew under `title`; a pull runs `onPull`. A detail page (`withBack`)
// leads its title with the back button.
void csReplacePageFrame(QWidget* page, QPointer<QWidget>& frame, QWidget* body, const QString& title,
                        std::function<QCoro::Task<void>()> onPull, bool withBack, QList<QWidget*> actions = {});

// What a detail page shows while it loads: a spinner (`name`) centred below the top.
void csAddLoadingSpinner(QVBoxLayout* column, QWidget* parent, const QString& name);

}  // namespace customer_service
}  // namespace kivo
