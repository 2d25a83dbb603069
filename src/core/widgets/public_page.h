#pragma once

#include "core/widgets/public_frame_deps.h"

#include <QWidget>

namespace kivo {

class PublicScaffold;

// A page of the public frame: its body inside PublicScaffold, built again in the new language
// after every language switch (the frame, and the categories it loaded, stay).
class PublicPage : public QWidget {
  Q_OBJECT

public:
  explicit PublicPage(PublicFrameDeps deps, QWidget* parent = nullptr);

  PublicScaffold* scaffold() const { return m_scaffold; }

protected:
  // The page's body in the language of the page now.
  virtual QWidget* buildBody() = 0;
  // Puts a freshly built body in place; a page's constructor calls it once.
  virtual void rebuildBody();
  void changeEvent(QEvent* event) override;

private:
  PublicScaffold* m_scaffold = nullptr;
  bool m_rebuildQueued = false;
};

}  // namespace kivo
