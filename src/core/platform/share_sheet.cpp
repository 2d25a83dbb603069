/*
 * Shows the shared text in a small dialog and offers it to the clipboard or to a mail program
 * through the URL launcher. The share completes when the dialog's outcome is known, not when a
 * button has copied or mailed something. A replacement sheet, when set, takes the place of the
 * built-in one.
 */
#include "core/platform/share_sheet.h"
#include "core/widgets/dialog_outcome.h"
#include "core/widgets/kivo_dialog.h"

#include "core/platform/url_launcher.h"
#include "core/widgets/widget_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

// Sharing through the clipboard and the system's mail handler.
class DialogShareSheet final : public ShareSheet {
public:
  QCoro::Task<void> share(QWidget* context, ShareContent content) override {
    QWidget* parent = context ? context->window() : nullptr;
    // Without a context the parent is null as well, and the dialog stands as a window of its own.
    QPointer<KivoDialog> dialog = new KivoDialog(context ? context : parent, {.maxWidth = 480});
    dialog->setObjectName(QStringLiteral("shareSheet"));
    // The dialog deletes itself on closing, so nothing after the wait below may touch it or its
    // children.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(content.subject);
    if (context) {
      dialog->setLocale(context->locale());
      dialog->setLayoutDirection(context->layoutDirection());
    }
    // Labels follow the context's language; with no context they are English.
    const bool arabic = context && prefersArabic(context);
    if (!content.subject.isEmpty()) dialog->setTitle(content.subject);
    auto* text = new QPlainTextEdit(content.text, dialog);
    text->setObjectName(QStringLiteral("shareText"));
    text->setReadOnly(true);
    text->setMinimumWidth(360);
    text->setMaximumHeight(120);
    dialog->body()->addWidget(text);
    QPushButton* copy = dialog->addButton(arabic ? QStringLiteral("نسخ") : QStringLiteral("Copy"), KivoDialog::Neutral,
                                          QStringLiteral("shareCopy"));
    QPushButton* mail = dialog->addButton(arabic ? QStringLiteral("بريد إلكتروني") : QStringLiteral("E-mail"),
                                          KivoDialog::Neutral, QStringLiteral("shareMail"));
    dialog->addButton(arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"), KivoDialog::Accept, QStringLiteral("shareClose"));
    const QString body = content.text;
    // The text is captured by value, so the handler does not depend on this coroutine's variables.
    // The dialog as receiver ends the connection when it is destroyed.
    QObject::connect(copy, &QPushButton::clicked, dialog, [body] { QApplication::clipboard()->setText(body); });
    const QString link = mailLink(content);
    // The launch is started without waiting for its answer.
    QObject::connect(mail, &QPushButton::clicked, dialog, [link] { launchUrl(link, UrlLaunchMode::platformDefault); });
    dialog->open();
    co_await dialogOutcome(dialog.data());
  }
};

ShareSheet* g_shareSheet = nullptr;

}  // namespace

ShareSheet& ShareSheet::current() {
  static DialogShareSheet fallback;
  return g_shareSheet ? *g_shareSheet : fallback;
}

void ShareSheet::setCurrent(ShareSheet* sheet) { g_shareSheet = sheet; }

// Both parts are encoded so that their own "&", "=" or spaces cannot split the link: the subject
// "A & B" becomes "A%20%26%20B". The encoded bytes are plain ASCII, which makes the Latin-1
// conversion lossless.
QString ShareSheet::mailLink(const ShareContent& content) {
  return QStringLiteral("mailto:?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(content.subject)) +
         QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(content.text));
}

}  // namespace kivo
