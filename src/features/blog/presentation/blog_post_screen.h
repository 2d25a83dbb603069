#pragma once

#include "core/widgets/public_page.h"

namespace kivo {

// "/blog/:slug": one post with its HTML body and the way back to the index; a slug that names no
// post (also in another letter case) shows "Post not found" with the slug as it was asked.
class BlogPostScreen : public PublicPage {
  Q_OBJECT

public:
  BlogPostScreen(QString slug, PublicFrameDeps deps, QWidget* parent = nullptr);

  const QString& slug() const { return m_slug; }

protected:
  QWidget* buildBody() override;

private:
  void goToIndex();

  QString m_slug;
};

}  // namespace kivo
