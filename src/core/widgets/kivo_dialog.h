#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QRegion>

#include <QCoro/QCoroTask>

#include <optional>

class QHBoxLayout;
class QLabel;
class QTimer;
class QVBoxLayout;

namespace kivo {

// The page behind a modal surface (a dialog, a sheet) as it stands: taken whole when the surface
// opens (and again on a resize or a switch of look), then, while the surface shows, each part the
// page paints again (a countdown's next second, a list that arrives) is taken again into the
// picture and shown on the surface: what moves on the page goes on moving under the dim.
class ModalBackdrop final : public QObject {
public:
  // Owned by `surface`, which covers `window` and paints picture().
  ModalBackdrop(QWidget* surface, QWidget* window);
  // The whole page again, as it stands.
  void retake();
  const QPixmap& picture() const { return m_picture; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void takeRepaintedParts();

  QWidget* m_surface;
  QPointer<QWidget> m_window;
  QPixmap m_picture;
  QRegion m_repainted;  // of the window, since the picture last took it
  bool m_takeQueued = false;
};

// How a KivoDialog sits over its page.
struct KivoDialogOptions {
  bool dismissible = true;  // a press on the backdrop or Escape closes it (rejected)
  int maxWidth = 560;       // the card's widest
  int minWidth = 280;       // and narrowest
  int minHeight = 0;        // the card's least height (a map, say); the window still bounds it
  int maxHeight = 100000;
  int padding = 24;         // between the card's edge and its content
  // A card whose content scrolls keeps a held top (below) also when it grows past the window's
  // bottom: it stops at the bottom margin and its content scrolls, rather than the card rising.
  bool scrollsBelowHeldTop = false;
};

// A dialog in the theme: a card (the card colour, a 1-wide border, corners of 16) in the middle of
// its page's window over a dimmed backdrop (the page as it stands, a ModalBackdrop, under the
// theme's scrim). It is a window of its own (a child of its page, which owns it), so it stays
// modal and reachable as a top-level QDialog, and covers exactly its page's window, following it
// when it moves or resizes.
//
// Give it a layout as any QDialog (`new QVBoxLayout(dialog)`): the layout is the card's content
// (its own margins are dropped: the card pads its content by `padding`).
// The standard parts (title, body, buttons at the end) are ready-made:
//
//   auto* dialog = new KivoDialog(this, {.dismissible = false});
//   dialog->setTitle(QStringLiteral("رسالة من الإدارة"));
//   dialog->body()->addWidget(message);
//   dialog->addButton(QStringLiteral("قرأت الرسالة"), KivoDialog::Accept);
//   co_await KivoDialog::present(dialog);
//
// It closes, rejected, when its page leaves the screen (is hidden or destroyed): a dialog never
// stays over a page it does not belong to.
//
// Once the user has pressed or typed in it, the card keeps its top where it stands as its content
// grows or shrinks (an error line, another action's form), moving up only as far as the window's
// bottom asks: what the user aims at next stays under the pointer. A new window size centres it
// again.
class KivoDialog : public QDialog {
  Q_OBJECT
public:
  enum ButtonKind { Accept, Reject, Neutral };
  // How long after a theme or language switch the dimmed page is taken once more, when the page's
  // own reloads have settled.
  static constexpr int kBackdropSettleMs = 500;

  explicit KivoDialog(QWidget* context, KivoDialogOptions options = {});
  ~KivoDialog() override;

  const KivoDialogOptions& options() const { return m_options; }
  void setDismissible(bool dismissible) { m_options.dismissible = dismissible; }
  // The card's width and height limits (the content's own size between them, the window's size
  // less a margin above all). Use these, not the QWidget size calls: the dialog itself covers the
  // window.
  void setCardWidth(int minWidth, int maxWidth);
  void setCardHeight(int minHeight, int maxHeight);
  // Fits the card to its content at once, after parts of it were shown or hidden (it follows on
  // its own, one turn of the event loop later).
  void fitContent();

  // The standard parts, built on first use: a title in the dialog title style, the body column
  // under it, and the row of buttons at the end under the body.
  void setTitle(const QString& title);
  QLabel* titleLabel();
  QVBoxLayout* body();
  // A button in the row: Accept is filled and accepts, Reject is a text button that rejects,
  // Neutral an outlined button that does neither (connect it yourself).
  QPushButton* addButton(const QString& text, ButtonKind kind, const QString& objectName = {});

  // Where the card stands in the dialog.
  QRect cardGeometry() const;

  // Opens the dialog and completes when it ends, with its result (QDialog::Rejected when it was
  // destroyed unanswered); the dialog is deleted afterwards.
  static QCoro::Task<int> present(KivoDialog* dialog);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void coverWindow();
  void place();
  // Frees the dialog's least size from its column: the dialog takes its window's size.
  void freeLeastSize();
  void retakeBackdropSoon();
  void retakeBackdrop();
  void ensureStandardLayout();

  KivoDialogOptions m_options;
  QPointer<QWidget> m_context;
  QPointer<QWidget> m_window;
  ModalBackdrop* m_backdrop;
  QRect m_card;
  QLabel* m_title = nullptr;
  QVBoxLayout* m_body = nullptr;
  QHBoxLayout* m_buttons = nullptr;
  bool m_placing = false;
  // The card's top since the user acted in the dialog.
  std::optional<int> m_heldTop;
  bool m_backdropQueued = false;
  QTimer* m_backdropSettle = nullptr;
};

// The window behind a modal surface as it stands, without what is marked to stay out of such
// pictures (the theme's crossfade).
QPixmap grabBackdrop(QWidget* window);
// Paints a modal surface's backdrop: the page picture, dimmed by the theme's scrim.
void paintModalBackdrop(QPainter& painter, const QRect& area, const QPixmap& page, const QWidget* themed);

}  // namespace kivo
