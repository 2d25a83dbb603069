#pragma once

#include "core/widgets/public_page.h"

namespace kivo {

// "/about-us": the service's presentation (hero with its figures, mission, milestones,
// leadership, commitments) with the calls to register, to get in touch and to meet the developer
// company. Everything is built in, in both languages. Back closes the page only when another page
// lies below it.
class AboutScreen : public PublicPage {
  Q_OBJECT

public:
  static constexpr int kHeroRowFrom = 860;
  static constexpr int kHeroCentredBelow = 620;
  static constexpr int kHeroStatsBesideFrom = 760;
  static constexpr int kStatsRowFrom = 340;
  static constexpr int kTwoColumnsFrom = 540;
  static constexpr int kThreeColumnsFrom = 860;

  explicit AboutScreen(PublicFrameDeps deps, QWidget* parent = nullptr);

  // The columns of the three-column grid for `count` children at `width`.
  static int threeColumnGridColumns(int width, int count);

protected:
  QWidget* buildBody() override;

private:
  void pushThrottled(const QString& location);
  void back();
};

}  // namespace kivo
