#pragma once

// The label/value pieces the staff pages (the administration's and customer service's) are built
// from: the label/value chip, the titled glass card and the key/value card. Texts by the locale
// (Arabic when its language is "ar").
//
//   auto* facts = new staff::KeyValueCard(pickText(this, "Orders overview", "نظرة عامة على الطلبات"), {{label, value}, ...});
//   auto* chip = new staff::InfoChip(pickText(this, "Store", "المحل"), storeName, {}, chips);

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace kivo::staff {

// A label/value chip: the dimmed label (one share of the width), 10 px, the trimmed value ("N/A"
// when blank; two shares, end-aligned, heavy, up to two lines). A phone-like value is a copyable
// number left to right; any other value reads right to left when it holds an Arabic letter
// (U+0600..U+06FF), else left to right. Its width follows the window's: 280 from 720, else the
// window's width less 68 within 160..480.
class InfoChip : public QFrame {
  Q_OBJECT
public:
  static int widthForWindow(int windowWidth);
  static bool hasArabic(const QString& text);

  InfoChip(const QString& label, const QString& value, std::function<void()> onTap = {}, QWidget* parent = nullptr);
  QString shownValue() const { return m_shown; }
  QLabel* valueLabel() const { return m_value; }

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void followWindow();
  // The blank value's text and the value's end side follow the page's language.
  void applyLanguage();
  QString m_shown;
  bool m_blank = false;
  QLabel* m_value = nullptr;
  std::function<void()> m_onTap;
  QPointer<QWidget> m_window;
};

// The frame of the staff pages' titled panels: a glass card filling `owner` (which has no layout yet),
// its heavy title named `titleName` and 12 px under it; answers the column for the content.
QVBoxLayout* addAdminTitledCard(QWidget* owner, const QString& title, const QString& titleName, int radius = 22);

// One line of a KeyValueCard.
struct Kv {
  QString label;
  QString value;
};

// Where a page's design differs from the kit's card.
struct KeyValueCardOptions {
  int radius = 22;
  int lineGap = 10;
  // A phone-like value (isLikelyPhoneValue) is a copyable number laid out left to right.
  bool copyablePhones = false;
};

// A glass card: the heavy title, 12 px, then one line per item: the label (bold, dimmed, taking
// the free width), 12 px, the value (heaviest, at the end); lines 10 px apart.
class KeyValueCard : public QWidget {
  Q_OBJECT
public:
  KeyValueCard(const QString& title, const QList<Kv>& items, QWidget* parent = nullptr)
      : KeyValueCard(title, items, KeyValueCardOptions{}, parent) {}
  KeyValueCard(const QString& title, const QList<Kv>& items, KeyValueCardOptions options, QWidget* parent = nullptr);
  // The value labels, in item order.
  QList<QLabel*> valueLabels() const { return m_values; }

private:
  QList<QLabel*> m_values;
};

}  // namespace kivo::staff
