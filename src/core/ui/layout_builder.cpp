/*
 * Turns a list of items into a filled QBoxLayout. Each item holds a closure that adds something to
 * the layout or changes a setting of it, and none runs until its box is applied. The builder
 * methods only queue set-up steps, which later run on the created widget in call order, so of two
 * calls for the same property the last one wins. A nested box is one more closure, which builds
 * its own layout and adds it to the parent.
 */
#include "core/ui/layout_builder.h"

#include "core/widgets/widget_theme.h"

#include <QPalette>
#include <QPointer>

namespace kivo::ui {

// A null pointer leaves the item empty. The guarded pointer covers the time until the layout is
// built: a widget deleted in between is skipped.
Item::Item(QWidget* widget) {
  if (!widget) return;
  QPointer<QWidget> guarded(widget);
  m_apply = [guarded](QBoxLayout& layout) {
    if (guarded) layout.addWidget(guarded);
  };
}

Item spacing(int pixels) {
  return Item([pixels](QBoxLayout& layout) { layout.setSpacing(pixels); });
}

Item margins(int left, int top, int right, int bottom) {
  return Item([=](QBoxLayout& layout) { layout.setContentsMargins(left, top, right, bottom); });
}

Item margins(int all) { return margins(all, all, all, all); }

Item alignment(Qt::Alignment align) {
  return Item([align](QBoxLayout& layout) { layout.setAlignment(align); });
}

Item Space(int pixels) {
  return Item([pixels](QBoxLayout& layout) { layout.addSpacing(pixels); });
}

Item Stretch(int factor) {
  return Item([factor](QBoxLayout& layout) { layout.addStretch(factor); });
}

// Both branches are evaluated before the call, but a builder passed here is still only a recipe,
// so a rejected one never creates its widget.
Item If(bool condition, Item then) { return condition ? std::move(then) : Item(); }

Item If(bool condition, Item then, Item otherwise) { return condition ? std::move(then) : std::move(otherwise); }

Text::Text(const QString& text) : WidgetBuilder([text] { return new QLabel(text); }) {}

Text& Text::wordWrap(bool on) {
  m_setup.push_back([on](QLabel& l) { l.setWordWrap(on); });
  return *this;
}

Text& Text::textAlign(Qt::Alignment a) {
  m_setup.push_back([a](QLabel& l) { l.setAlignment(a); });
  return *this;
}

Text& Text::font(double pixelSize, int weight) {
  m_setup.push_back([pixelSize, weight](QLabel& l) {
    // Only size and weight are the label's own: the family comes from the application's theme.
    QFont f;
    // For example, 16 pixels become 12 points.
    f.setPointSizeF(pixelSize * 0.75);  // 96 logical dots per inch: 4 pixels make 3 points
    f.setWeight(static_cast<QFont::Weight>(weight));
    l.setFont(f);
  });
  return *this;
}

Text& Text::color(const QColor& color) {
  m_setup.push_back([color](QLabel& l) { setTextColor(&l, color); });
  return *this;
}

Text& Text::color(const KivoColor& color) {
  m_setup.push_back([color](QLabel& l) { setRole(&l, KivoRole::tintedText, color); });
  return *this;
}

Button::Button(const QString& text) : WidgetBuilder([text] { return new QPushButton(text); }) {}

Icon::Icon(const QString& name, int size) : WidgetBuilder([name, size] { return new KivoIconLabel(name, size); }) {}

Icon& Icon::color(const QColor& color) {
  m_setup.push_back([color](KivoIconLabel& l) { l.setIconColor(color); });
  return *this;
}

Icon& Icon::color(const KivoColor& color) {
  m_setup.push_back([color](KivoIconLabel& l) { l.setIconColor(color); });
  return *this;
}

// Hands out the same widget each time instead of making one, so it must still exist when the
// layout is built.
Widget::Widget(QWidget* widget) : WidgetBuilder([widget] { return widget; }) {}

Box::Box(QBoxLayout::Direction direction, std::initializer_list<Item> items)
    : m_direction(direction), m_items(items) {}

std::unique_ptr<QBoxLayout> Box::build() const {
  auto layout = std::make_unique<QBoxLayout>(m_direction);
  // The style's default margins and spacing are cleared before the items run, so that a margins()
  // or spacing() item can override the zeros.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  applyTo(*layout);
  return layout;
}

void Box::applyTo(QBoxLayout& layout) const {
  for (const Item& item : m_items) item.applyTo(layout);
}

QBoxLayout* Box::attachTo(QWidget* widget) const {
  auto layout = build();
  QBoxLayout* raw = layout.release();
  widget->setLayout(raw);  // the widget owns it from here, and reparents the created widgets
  return raw;
}

Item Box::toItem() const {
  // The closure may run after this box, often a temporary in a list, is gone, so it keeps its own
  // copy, including the stretch factor set so far.
  const Box copy = *this;
  return Item([copy](QBoxLayout& parent) { parent.addLayout(copy.build().release(), copy.m_stretch); });
}

}  // namespace kivo::ui
