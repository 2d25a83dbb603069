#pragma once

#include <string>

namespace kivo::host {

// The text drawn on the badge: the count below 100, "99+" from 100 on.
inline std::string BadgeText(int count) { return count >= 100 ? std::string("99+") : std::to_string(count); }

// Cell height of the badge font in pixels: 15 for one or two characters, 11 for three.
inline int BadgeFontPixelHeight(const std::string& text) { return text.size() >= 3 ? 11 : 15; }

// Colours and geometry shared by every drawing of the badge.
inline constexpr int kBadgeSize = 32;
inline constexpr int kBadgeDiscLeft = 2;
inline constexpr int kBadgeDiscRight = 30;
inline constexpr int kBadgeRed = 220, kBadgeGreen = 38, kBadgeBlue = 38;

}  // namespace kivo::host
