#pragma once

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"
#include "core/utils/json.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QMargins;
class QVBoxLayout;

namespace kivo {

// The small pieces the eight oversight tabs are drawn with, and their number texts. The tabs are
// Arabic in every language.
namespace oversight {

// The colours the tabs name, as the material palette has them.
enum class Hue { green, green700, green800, teal, blue, blue800, amber900, indigo, purple, purple800, orange, orange800,
                 red, red700, red800, grey, grey700, grey800 };
KivoColor hue(Hue which);

// "ج.م " and the amount with `decimals` fixed decimals, thousands grouped ("ج.م 1,234.50").
QString currency(double amount, int decimals);
// The amount with one decimal, not grouped, then " ج.م" ("12345.7 ج.م").
QString oneDecimalMoney(double amount);
// The value with one decimal, not grouped, then "%".
QString oneDecimalPercent(double value);
// A statistic of a key-value map as sent: its text form, "0" when the key is missing or null.
QString statText(const Json& map, const char* key);
// A value of a list entry as sent: its text form, "" when missing.
QString entryText(const Json& entry, const char* key);
// True only for the boolean true under `key`.
bool entryFlag(const Json& entry, const char* key);

// A plain-text wrapping label in the role, shape and tint given.
QLabel* label(const QString& text, QWidget* parent, KivoRole role, KivoShape shape = {},
              std::optional<KivoColor> tint = std::nullopt);
// A frameless vertical scroll area added to `outer` (stretching), its column with the margins and spacing given.
QVBoxLayout* scrollColumn(QBoxLayout* outer, QWidget* owner, const QMargins& margins, int spacing);
// A vertically scrolling tab page: its column, 16 px around and 14 px between parts.
QVBoxLayout* scrollingTab(QWidget* tab);
// A bold section heading.
QLabel* heading(const QString& text, QWidget* parent);
// A centred muted message for an empty list.
QLabel* emptyMessage(const QString& text, QWidget* parent, const QString& objectName);
// A centred column: a large grey icon over the message, for a tab with nothing in it.
QWidget* emptyColumn(const QString& icon, const QString& text, QWidget* parent, const QString& objectName);
// A circle of `diameter` in the colour at 15 % holding the icon in the colour.
QWidget* iconCircle(const QString& icon, const KivoColor& color, int diameter, QWidget* parent);
// A wrap of tiles that breaks into lines as the width asks.
QWidget* tileWrap(const QList<QWidget*>& tiles, QWidget* parent, int spacing = 12);
// A small rounded status pill in the colour (its fill faint, the text bold and legible).
QLabel* statusPill(const QString& text, const KivoColor& color, QWidget* parent, const QString& objectName = {});

// One half of a summary strip: a circle with the icon, the small grey caption and the bold value.
struct StripHalf {
  QString icon;
  KivoColor color;
  QString caption;
  QString value;
  QString valueName;  // the value label's object name
};
// A tinted strip with a thin outline, its two halves split by a thin vertical line.
QWidget* summaryStrip(const StripHalf& start, const StripHalf& end, QWidget* parent);

// A dense list row: the leading icon, the title over the muted line, the trailing text.
struct DenseRow {
  QWidget* leading = nullptr;
  QString title;
  QString line;
  QString trailing;
  bool trailingBold = true;
  bool trailingMuted = false;
};
QWidget* denseRow(const DenseRow& row, QWidget* parent);

}  // namespace oversight

// A figure card: the colour at 6 % under, at 20 % around; a circle with the icon and the small
// muted title; the value large and bold in the colour; the caption muted.
class OversightKpiCard : public QWidget {
  Q_OBJECT
public:
  OversightKpiCard(const QString& title, const QString& value, const QString& caption, const QString& icon,
                   const KivoColor& color, QWidget* parent = nullptr);
  QString value() const;
  QString caption() const;

private:
  QLabel* m_value;
  QLabel* m_caption;
};

// One line: the label and ": " muted, then the value bold in the colour; tinted at 8 %.
class OversightMiniBadge : public QWidget {
  Q_OBJECT
public:
  OversightMiniBadge(const QString& label, const QString& value, const KivoColor& color, QWidget* parent = nullptr);
  QString value() const;

private:
  QLabel* m_value;
};

// The pill of an order's status code (compared exactly): its Arabic label and colour, the code
// itself in grey when it is none of the known ones.
class OversightOrderStatusBadge : public QWidget {
  Q_OBJECT
public:
  explicit OversightOrderStatusBadge(const QString& status, QWidget* parent = nullptr);
  static QString labelFor(const QString& status);
  static oversight::Hue hueFor(const QString& status);
  QString text() const;

private:
  QLabel* m_pill;
};

// A figure tile of the rides and drivers tabs: the grey label over the value in the colour,
// heaviest weight; the colour at 8 % under, at 25 % around.
QWidget* oversightStat(const QString& label, const QString& value, const KivoColor& color, QWidget* parent,
                       const QString& objectName = {});

}  // namespace kivo
