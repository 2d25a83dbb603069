#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace kivo {

class AppRouter;
class AuthStateSource;

// Shows the router's current page: the top of the root stack, inside its shell frame when it
// lies in a shell. The widgets of pages still on a stack (and of the other branches of a stateful
// shell) stay alive, so a page keeps its state while another is shown above it.
class RouterView : public QWidget {
  Q_OBJECT

public:
  // `router` and `auth` (used by the not-found page) must outlive the view; `auth` may be none.
  RouterView(AppRouter* router, const AuthStateSource* auth = nullptr, QWidget* parent = nullptr);

  AppRouter* router() const { return m_router; }
  // The widget of the page on top (inside its shell frame, if any).
  QWidget* currentPageWidget() const;
  // The frame of the shell the current page lies in, or none.
  QWidget* currentShellFrame() const;

private:
  struct EntryView {
    QPointer<QWidget> widget;         // the page, or the shell's frame
    QPointer<QStackedWidget> host;    // shells: where the frame shows its pages
  };

  void sync();
  void syncOnce();
  QWidget* buildPage(const void* page);
  void followMove(const void* page, QWidget* widget);

  AppRouter* m_router;
  const AuthStateSource* m_auth;
  QStackedWidget* m_root;
  QHash<quint64, EntryView> m_entries;
  QHash<quint64, QPointer<QWidget>> m_pages;
  QHash<quint64, QString> m_pageLocations;  // where each page's widget was last handed
  bool m_syncing = false;
  bool m_dirty = false;
};

}  // namespace kivo
