#pragma once

// What a person sees of a shown window across live theme switches: each part is read off a
// picture of the window one turn of the event loop after the switch.

#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "support/contrast_probe.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::test {

struct ThemedPart {
  enum class Kind {
    text,        // a text on colours of the theme: the background changes, the text reads at 4.5 : 1
    fill,        // a surface of the theme without text: its colour changes
    fixedText,   // a text on a colour of its design: the colour stays, the text reads at 4.5 : 1
    designPair,  // a design's own text on its own colour: both stay as the design gives them
  };
  std::string name;
  const QWidget* widget = nullptr;
  Kind kind = Kind::text;
};

// What `widget` shows in `picture`, a picture of `root`, `inset` pixels in from its edges.
inline TextSample seenIn(const QImage& picture, const QWidget* root, const QWidget* widget, int inset = 0) {
  return sampleText(picture, QRect(widget->mapTo(root, QPoint(0, 0)), widget->size()).adjusted(inset, inset, -inset, -inset));
}

// The chips of a design are read inside their rounded corners, which show what lies around them.
inline TextSample seenIn(const QImage& picture, const QWidget* root, const ThemedPart& part) {
  const bool chip = part.kind == ThemedPart::Kind::fixedText || part.kind == ThemedPart::Kind::designPair;
  return seenIn(picture, root, part.widget, chip ? 4 : 0);
}

// With `themes[0]` in force and `root` shown, applies each further theme in turn and checks every
// part in every theme (the first one included).
inline void expectPartsFollowThemeSwitches(QWidget* root, const std::vector<ThemedPart>& parts,
                                           const std::vector<KivoTheme>& themes) {
  using Kind = ThemedPart::Kind;
  const auto reads = [](const ThemedPart& part, const TextSample& sample) {
    if (part.kind != Kind::text && part.kind != Kind::fixedText) return;
    EXPECT_GE(sample.contrast, 4.5) << sample.ink.name().toStdString() << " on " << sample.background.name().toStdString();
  };
  std::vector<TextSample> before;
  const QImage first = root->grab().toImage();
  for (const ThemedPart& part : parts) {
    SCOPED_TRACE(part.name + (themes.front().scheme.dark ? " in dark" : " in light"));
    if (!part.widget) {
      ADD_FAILURE() << "not shown";
      before.emplace_back();
      continue;
    }
    // A part cut off by a scroll area or the window would be read off its neighbours.
    EXPECT_EQ(part.widget->visibleRegion().boundingRect(), part.widget->rect()) << "not wholly shown";
    before.push_back(seenIn(first, root, part));
    reads(part, before.back());
  }
  for (std::size_t t = 1; t < themes.size(); ++t) {
    applyApplicationTheme(themes[t]);
    QApplication::processEvents();
    const QImage now = root->grab().toImage();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const ThemedPart& part = parts[i];
      if (!part.widget) continue;
      SCOPED_TRACE(part.name + (themes[t].scheme.dark ? " in dark" : " in light"));
      const TextSample sample = seenIn(now, root, part);
      switch (part.kind) {
        case Kind::text:
        case Kind::fill:
          EXPECT_GT(colorDistance(sample.background, before[i].background), 60)
              << sample.background.name().toStdString() << " after " << before[i].background.name().toStdString();
          break;
        case Kind::fixedText:
          EXPECT_LE(colorDistance(sample.background, before[i].background), 3);
          break;
        case Kind::designPair:
          EXPECT_LE(colorDistance(sample.background, before[i].background), 3);
          EXPECT_LE(colorDistance(sample.ink, before[i].ink), 3);
          break;
      }
      reads(part, sample);
      before[i] = sample;
    }
  }
}

}  // namespace kivo::test
