#pragma once

// A small declarative way to build a widget's layout in C++, so that a screen's constructor reads
// top to bottom like the list of what it shows:
//
//   using namespace kivo::ui;
//   Column{
//       spacing(12),
//       Text(title).name("title").bold(),
//       If(canRetry, Button(retryText).name("retry").onClick(this, [this] { reload(); })),
//       Row{ Stretch(), Widget(m_badge).align(Qt::AlignVCenter) },
//   }.attachTo(this);
//
// Elements are created only when the layout is attached, so a part left out by If() builds
// nothing. Every callback is connected with a guard object: it never runs after the guard is gone.
// bindTo(pointer) hands the created widget back to the screen that needs to update it later.

#include "core/theme/kivo_color.h"
#include "core/theme/kivo_role.h"
#include "core/widgets/kivo_icon.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace kivo::ui {

// One element of a Row or Column: adds itself (or a setting) to the box layout being built.
class Item {
public:
  using Apply = std::function<void(QBoxLayout&)>;

  Item() = default;  // adds nothing
  explicit Item(Apply apply) : m_apply(std::move(apply)) {}
  // An existing widget, added as it is.
  Item(QWidget* widget);  // NOLINT(google-explicit-constructor): reads as part of the list
  // Anything that knows how to become an item (the builders below, Row and Column).
  template <typename T, typename = decltype(std::declval<const T&>().toItem())>
  Item(const T& builder) : Item(builder.toItem()) {}  // NOLINT(google-explicit-constructor)

  void applyTo(QBoxLayout& layout) const {
    if (m_apply) m_apply(layout);
  }
  bool isEmpty() const { return !m_apply; }

private:
  Apply m_apply;
};

// Settings of the enclosing layout.
Item spacing(int pixels);                                // gap between elements
Item margins(int left, int top, int right, int bottom);  // inset of the whole layout
Item margins(int all);
Item alignment(Qt::Alignment align);                     // where the layout sits in its space

// Fixed gap and flexible space.
Item Space(int pixels);
Item Stretch(int factor = 1);

// The element when `condition` holds, else nothing.
Item If(bool condition, Item then);
Item If(bool condition, Item then, Item otherwise);

// Shared modifiers of every widget element. `W` is the created widget's type.
template <typename W, typename Self>
class WidgetBuilder {
public:
  Self& name(const QString& objectName) {
    m_setup.push_back([objectName](W& w) { w.setObjectName(objectName); });
    return self();
  }
  Self& align(Qt::Alignment a) {
    m_alignment = a;
    return self();
  }
  Self& stretch(int factor) {
    m_stretch = factor;
    return self();
  }
  Self& enabled(bool on) {
    m_setup.push_back([on](W& w) { w.setEnabled(on); });
    return self();
  }
  Self& visible(bool on) {
    m_setup.push_back([on](W& w) { w.setVisible(on); });
    return self();
  }
  // The widget's role for the application style, with the tint and shape its design names
  // (kivo_role.h).
  Self& role(KivoRole role, std::optional<KivoColor> tint = std::nullopt, KivoShape shape = {}) {
    m_setup.push_back([role, tint, shape](W& w) { setRole(&w, role, tint, shape); });
    return self();
  }
  Self& look(const KivoLook& look) {
    m_setup.push_back([look](W& w) { setLook(&w, look); });
    return self();
  }
  Self& fixedSize(int width, int height) {
    m_setup.push_back([width, height](W& w) { w.setFixedSize(width, height); });
    return self();
  }
  Self& minimumHeight(int height) {
    m_setup.push_back([height](W& w) { w.setMinimumHeight(height); });
    return self();
  }
  Self& maximumWidth(int width) {
    m_setup.push_back([width](W& w) { w.setMaximumWidth(width); });
    return self();
  }
  // Any further set-up of the created widget.
  Self& with(std::function<void(W&)> setup) {
    m_setup.push_back(std::move(setup));
    return self();
  }
  // Stores the created widget in `target` (which must outlive the attach call).
  Self& bindTo(W*& target) {
    W** slot = &target;
    m_setup.push_back([slot](W& w) { *slot = &w; });
    return self();
  }

  Item toItem() const {
    auto setup = m_setup;
    auto make = m_make;
    const int factor = m_stretch;
    const Qt::Alignment a = m_alignment;
    return Item([setup, make, factor, a](QBoxLayout& layout) {
      W* widget = make();
      for (const auto& step : setup) step(*widget);
      layout.addWidget(widget, factor, a);
    });
  }

protected:
  explicit WidgetBuilder(std::function<W*()> make) : m_make(std::move(make)) {}
  std::vector<std::function<void(W&)>> m_setup;

private:
  Self& self() { return static_cast<Self&>(*this); }
  std::function<W*()> m_make;
  int m_stretch = 0;
  Qt::Alignment m_alignment;
};

// A text label.
class Text : public WidgetBuilder<QLabel, Text> {
public:
  explicit Text(const QString& text);
  Text& wordWrap(bool on = true);
  Text& textAlign(Qt::Alignment a);
  // Size in logical pixels (fractions kept) and weight as CSS numbers (400 normal, 700 bold).
  Text& font(double pixelSize, int weight = 400);
  // A colour that stays whatever the theme (a design's fixed colour).
  Text& color(const QColor& color);
  // A colour of the theme (or a design's tint made legible on the card colour).
  Text& color(const KivoColor& color);
};

// A push button; onClick runs `fn` on each press while `guard` lives.
class Button : public WidgetBuilder<QPushButton, Button> {
public:
  explicit Button(const QString& text);
  template <typename F>
  Button& onClick(QObject* guard, F fn) {
    m_setup.push_back([guard, fn](QPushButton& b) { QObject::connect(&b, &QPushButton::clicked, guard, fn); });
    return *this;
  }
};

// An icon of the bundled icon font by its name, `size` logical pixels square, drawn in the text
// colour of where it is shown unless given one.
class Icon : public WidgetBuilder<KivoIconLabel, Icon> {
public:
  explicit Icon(const QString& name, int size);
  Icon& color(const QColor& color);
  Icon& color(const KivoColor& color);
};

// An existing widget with the shared modifiers (name, alignment, stretch...).
class Widget : public WidgetBuilder<QWidget, Widget> {
public:
  explicit Widget(QWidget* widget);
};

// A box of elements in one direction.
class Box {
public:
  // Makes the elements the layout of `widget` (which must have none yet) and returns it.
  QBoxLayout* attachTo(QWidget* widget) const;
  // Adds the elements to an existing layout.
  void applyTo(QBoxLayout& layout) const;
  // As a nested element: the box becomes a child layout of the enclosing one.
  Item toItem() const;
  // Stretch factor of the nested box inside its parent.
  Box& stretch(int factor) {
    m_stretch = factor;
    return *this;
  }

protected:
  Box(QBoxLayout::Direction direction, std::initializer_list<Item> items);

private:
  std::unique_ptr<QBoxLayout> build() const;
  QBoxLayout::Direction m_direction;
  std::vector<Item> m_items;
  int m_stretch = 0;
};

// Elements top to bottom (no margins, no spacing unless given).
class Column : public Box {
public:
  Column(std::initializer_list<Item> items) : Box(QBoxLayout::TopToBottom, items) {}
};

// Elements side by side, in the reading direction (right to left in Arabic).
class Row : public Box {
public:
  Row(std::initializer_list<Item> items) : Box(QBoxLayout::LeftToRight, items) {}
};

}  // namespace kivo::ui
