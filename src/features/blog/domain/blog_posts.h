#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// One article of the blog built into the application, in both languages; the bodies are HTML
// fragments of paragraphs, second-level headings, lists and bold text.
struct BlogPost {
  QString slug;  // its path segment under "/blog/"
  QString date;  // as shown, year-month-day
  QString titleEn;
  QString titleAr;
  QString excerptEn;
  QString excerptAr;
  QString htmlEn;
  QString htmlAr;
  bool operator==(const BlogPost&) const = default;
};

// The three posts, in the order the index shows them.
const std::vector<BlogPost>& blogPosts();

// The post whose slug equals `slug` exactly (letter case counts, nothing is trimmed or decoded).
std::optional<BlogPost> getBlogPostBySlug(const QString& slug);

}  // namespace kivo
