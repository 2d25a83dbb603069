/*
 * Fills one HTML template with the texts, colour and icon for success or failure and returns the
 * bytes to send. The flag is the only input and the inserted strings are constants, so they go in
 * without HTML escaping; text from outside would need it.
 */
#include "features/auth/data/desktop_oauth_result_page.h"

#include <QString>

namespace kivo {

QByteArray desktopOAuthResultPage(bool success) {
  const QString title = success ? QStringLiteral("تسجيل الدخول ناجح") : QStringLiteral("تعذر تسجيل الدخول");
  // Must stay a six-digit hex colour, because the style sheet appends two alpha digits to it:
  // {{colour}}1f becomes #10b9811f, a faint fill, and {{colour}}66 a stronger glow. A colour name
  // or a three-digit value would make both invalid.
  const QString colour = success ? QStringLiteral("#10b981") : QStringLiteral("#ef4444");
  const QString heading = success ? QStringLiteral("تم تسجيل الدخول بنجاح!") : QStringLiteral("حدث خطأ أثناء تسجيل الدخول");
  const QString paragraph = success ? QStringLiteral("يمكنك الآن إغلاق هذه الصفحة والعودة إلى تطبيق كيفو.")
                                    : QStringLiteral("يرجى إغلاق هذه الصفحة والعودة للتطبيق للمحاولة مجدداً.");
  // A check mark, or a circle crossed out.
  const QString icon =
      success ? QStringLiteral("<path d=\"M14 25l7 7 14-15\" fill=\"none\" stroke=\"%1\" stroke-width=\"4\" "
                               "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
                    .arg(colour)
              : QStringLiteral("<circle cx=\"24\" cy=\"24\" r=\"13\" fill=\"none\" stroke=\"%1\" stroke-width=\"4\"/>"
                               "<path d=\"M15 33L33 15\" stroke=\"%1\" stroke-width=\"4\" stroke-linecap=\"round\"/>")
                    .arg(colour);

  // Double-braced names mark the places to fill, so the single braces of the CSS and the script
  // are left alone. The text must not contain a closing parenthesis followed directly by a double
  // quote, which would end the raw literal early.
  QString page = QStringLiteral(R"(<!DOCTYPE html>
<html lang="ar" dir="rtl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{{title}} - Kivo</title>
<style>
  html, body { margin: 0; height: 100%; }
  body { display: flex; align-items: center; justify-content: center; background: #0b1120;
         font-family: "Segoe UI", Tahoma, Arial, sans-serif; color: #e5e7eb; }
  .card { background: #111827; border: 1px solid #1f2937; border-radius: 20px; padding: 40px 32px;
          max-width: 420px; width: calc(100% - 48px); text-align: center;
          box-shadow: 0 20px 50px rgba(0, 0, 0, 0.45); animation: fade-in 0.5s ease-out both; }
  @keyframes fade-in { from { opacity: 0; transform: translateY(12px); } to { opacity: 1; transform: none; } }
  .icon { width: 88px; height: 88px; margin: 0 auto 24px; border-radius: 50%; display: flex;
          align-items: center; justify-content: center; background: {{colour}}1f; box-shadow: 0 0 36px {{colour}}66; }
  .icon svg { width: 56px; height: 56px; }
  h1 { font-size: 24px; margin: 0 0 12px; color: #f9fafb; }
  p { font-size: 16px; line-height: 1.7; margin: 0 0 12px; color: #d1d5db; }
  .hint { font-size: 13px; color: #9ca3af; direction: ltr; }
  .brand { margin-top: 24px; font-size: 13px; letter-spacing: 2px; color: #6b7280; }
</style>
</head>
<body>
<div class="card">
  <div class="icon"><svg viewBox="0 0 48 48" aria-hidden="true">{{icon}}</svg></div>
  <h1>{{heading}}</h1>
  <p>{{paragraph}}</p>
  <p class="hint">You can safely close this browser tab now.</p>
  <div class="brand">KIVO • كيفو</div>
</div>
<script>
  setTimeout(function () {
    try { window.opener = null; } catch (e) {}
    try { window.open('', '_self'); } catch (e) {}
    window.close();
  }, 2500);
</script>
</body>
</html>
)");
  // Each replace edits the page in place and changes every occurrence, which {{colour}} needs
  // because it appears twice. The order is free, since no inserted text contains a placeholder;
  // the icon already got its colour through arg().
  page.replace(QStringLiteral("{{title}}"), title)
      .replace(QStringLiteral("{{colour}}"), colour)
      .replace(QStringLiteral("{{icon}}"), icon)
      .replace(QStringLiteral("{{heading}}"), heading)
      .replace(QStringLiteral("{{paragraph}}"), paragraph);
  // The encoding has to match the charset declared in the page. Arabic letters take two bytes
  // each, so a length sent with the page must be counted on this result, not on characters.
  return page.toUtf8();
}

}  // namespace kivo
