#pragma once

#include "core/widgets/public_frame_deps.h"

#include <QWidget>

#include <vector>

namespace kivo {

class ResponsiveColumnsLayout;

// The footer of the public pages, under a divider line: the brand block with the tagline and the
// WhatsApp button beside the sections card (quick links, the store activities as categories,
// customer care), and the rights line with the design credit. Its parts lay themselves out by
// their own widths: the top area in one row (1 : 2) from 860, the sections in two columns from
// 600, the bottom line in one row from 600.
class PublicFooter : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxContentWidth = 1100;
  static constexpr int kTopRowFrom = 860;
  static constexpr int kSectionColumnsFrom = 600;
  static constexpr int kBottomRowFrom = 600;

  PublicFooter(std::vector<PublicStoreActivity> activities, PublicFrameDeps deps, QWidget* parent = nullptr);

  const std::vector<PublicStoreActivity>& activities() const { return m_activities; }
  // Shows these as the categories (after "All activities").
  void setActivities(std::vector<PublicStoreActivity> activities);

  // Where a category chip leads: the store list filtered by the activity key, percent-encoded as a
  // URI component.
  static QString activityLocation(const QString& key);
  // The WhatsApp chat of the support number and the designer's profile of the credit.
  static QString whatsAppAddress();
  static QString designCreditAddress();

  // Opens an outside address; when it does not open, "Failed to load." shows for 3 s.
  QCoro::Task<void> launch(QString address);

  ResponsiveColumnsLayout* topAreaLayout() const { return m_topArea; }
  ResponsiveColumnsLayout* sectionsLayout() const { return m_sections; }
  ResponsiveColumnsLayout* bottomLineLayout() const { return m_bottomLine; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void go(const QString& location);
  QWidget* brandBlock(bool arabic);
  QWidget* sectionsCard(bool arabic);
  QWidget* bottomLine(bool arabic);

  std::vector<PublicStoreActivity> m_activities;
  PublicFrameDeps m_deps;
  QWidget* m_content = nullptr;
  ResponsiveColumnsLayout* m_topArea = nullptr;
  ResponsiveColumnsLayout* m_sections = nullptr;
  ResponsiveColumnsLayout* m_bottomLine = nullptr;
};

}  // namespace kivo
