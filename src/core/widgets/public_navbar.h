#pragma once

#include "core/widgets/public_frame_deps.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace kivo {

class LanguageSwitchButton;
class MaxWidthLayout;

// The bar at the top of the public pages: the home mark, the page links, the language switch and
// the account button, on the translucent surface with a divider line below. Its content (at most
// 1100 wide, 16 in from the sides) is compact below 840 (the mark alone and icon buttons with
// tooltips), shows the product name and text buttons from 840, and the four links from 980.
class PublicNavbar : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxContentWidth = 1100;
  static constexpr int kFullFrom = 840;
  static constexpr int kLinksFrom = 980;

  explicit PublicNavbar(PublicFrameDeps deps, QWidget* parent = nullptr);

  int contentWidth() const;
  bool isCompact() const { return m_compact; }
  bool showsLinks() const { return m_showsLinks; }

  // Whether the link to `route` is highlighted on a page whose route matched `matchedLocation`:
  // Home only on "/" itself, the others on their path and below.
  static bool isLinkHighlighted(const QString& route, const QString& matchedLocation);

  // The surface under the bar.
  QColor surfaceColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void applyWidth();
  void go(const QString& location);
  void switchLanguage();
  void openAccount();

  PublicFrameDeps m_deps;
  MaxWidthLayout* m_layout = nullptr;
  QLabel* m_name = nullptr;
  QWidget* m_links = nullptr;
  QList<QPushButton*> m_linkButtons;
  LanguageSwitchButton* m_language = nullptr;
  QPushButton* m_account = nullptr;
  QToolButton* m_accountIcon = nullptr;
  bool m_compact = false;
  bool m_showsLinks = false;
};

}  // namespace kivo
