#pragma once

#include "core/widgets/public_page.h"

namespace kivo {

// "/blog": the header (with the drawing from 860 wide) over the cards of the built-in posts,
// three to a row from 980 wide, two from 620, else one; a card goes to its post.
class BlogIndexScreen : public PublicPage {
  Q_OBJECT

public:
  static constexpr int kThreeColumnsFrom = 980;
  static constexpr int kTwoColumnsFrom = 620;
  static constexpr int kArtFrom = 860;

  explicit BlogIndexScreen(PublicFrameDeps deps, QWidget* parent = nullptr);

  static int gridColumns(int width);

protected:
  QWidget* buildBody() override;
};

}  // namespace kivo
