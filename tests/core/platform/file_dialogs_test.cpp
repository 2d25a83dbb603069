/*
 * Drives real file dialogs through the open, save and image-picking calls and checks what they
 * show and what they answer. Each dialog test starts the call as a task, polls until a visible
 * dialog turns up, sets or reads it from outside, then accepts or rejects it and waits for the
 * outcome. Some tests also change application-wide state, such as the layout direction, the
 * default locale and the translations, so the order of setup and opening matters there. The last
 * two tests call the text and path helpers directly, with no dialog.
 */
#include "core/platform/file_dialogs.h"

#include "core/l10n/qt_translations.h"
#include "core/platform/image_picker.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/date_forms.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/reading_probe.h"
#include "support/task_outcome.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The system dialog that the call opened, once it is open.
QFileDialog* openFileDialog() {
  // Takes the first visible dialog, so a test has to close one before it opens the next. Null
  // means that none is open yet, which lets callers poll this until one appears.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

class SystemFileDialogs : public ::testing::Test {
protected:
  // Creates an empty file and gives its full path. EXPECT is used for the open because an ASSERT
  // cannot leave a function that returns a value.
  QString touch(const QString& name) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  // Made anew for each test and removed with it, so a listing holds only what that test has put
  // there.
  QTemporaryDir m_folder;
};

TEST_F(SystemFileDialogs, OpenWaitsForTheDialogAndAnswersItsPathsOrNone) {
  const QString first = touch(QStringLiteral("a.png"));
  const QString second = touch(QStringLiteral("b.png"));
  FileOpenOptions options;
  // The upper-case entry checks that extensions are lowered: it must come out as *.jpg in the name
  // filter.
  options.extensions = {QStringLiteral("png"), QStringLiteral("JPG")};
  options.filterLabel = QStringLiteral("Images");
  options.allowMultiple = true;

  auto chosen = test::startTask(FileDialogs::current().openFiles(nullptr, options));
  QFileDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(dialog->nameFilters(), QStringList{"Images (*.png *.jpg)"});
  EXPECT_FALSE(chosen->done);  // open(), not a nested loop: the call is still waiting
  // The folder is set first because the names selected next are relative to it. Several names go
  // in as one string, each in quotes, the form the dialog's name box takes for a multiple choice.
  dialog->setDirectory(m_folder.path());
  dialog->selectFile(QStringLiteral("\"a.png\" \"b.png\""));
  // QFileDialog declares accept() protected while QDialog has it public; the call through the base
  // still reaches the dialog's own override.
  static_cast<QDialog*>(dialog)->accept();
  ASSERT_TRUE(chosen->wait(5000));
  ASSERT_TRUE(chosen->value.has_value());
  // The outer optional tells that the task gave a value, the inner one that the user chose
  // something, hence the two dereferences.
  EXPECT_EQ(**chosen->value, (QStringList{first, second}));

  // Default options ask for a single file. Rejecting the dialog still finishes the task, with an
  // inner optional that is empty.
  auto cancelled = test::startTask(FileDialogs::current().openFiles(nullptr, FileOpenOptions{}));
  QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  dialog->reject();
  ASSERT_TRUE(cancelled->wait(5000));
  EXPECT_FALSE(cancelled->value->has_value());
}

// A filter named in Arabic shows its patterns in their own order, brackets around them, in the
// right-to-left dialog, and the dialog still takes them as its patterns.
TEST_F(SystemFileDialogs, AnArabicFilterShowsItsPatternsAsWrittenAndStillFilters) {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  // Holds no object and exists for its deleter, which runs even for a null pointer. It puts the
  // direction back on every way out of the test, a failed ASSERT included.
  const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
  const QString pictures = QString::fromUtf8("الصور");
  FileOpenOptions options;
  options.extensions = {QStringLiteral("heic"), QStringLiteral("jpg"), QStringLiteral("png")};
  options.filterLabel = pictures;
  auto chosen = test::startTask(FileDialogs::current().openFiles(nullptr, options));
  QFileDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
  dialog->setLayoutDirection(Qt::RightToLeft);
  auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  QApplication::processEvents();
  // Compares the text as painted, from the left edge. In a right-to-left box the label stands at
  // the right, so the patterns come first here and the Arabic word last, with its letters
  // mirrored. The stored string alone would not show a bracket that moved.
  EXPECT_EQ(test::seenFromLeft(types).toStdString(), ("(*.heic *.jpg *.png) " + test::mirroredForSight(pictures)).toStdString());
  auto* files = dialog->findChild<QFileSystemModel*>();
  ASSERT_NE(files, nullptr);
  // This model does the filtering, so its list shows that nothing added to make the label display
  // well has ended up in the patterns.
  EXPECT_EQ(files->nameFilters(), (QStringList{"*.heic", "*.jpg", "*.png"}));
  dialog->reject();
  ASSERT_TRUE(chosen->wait(5000));
}

TEST_F(SystemFileDialogs, SaveSuggestsTheNameAndAnswersTheChosenPath) {
  FileSaveOptions options;
  options.title = QStringLiteral("Export");
  options.suggestedName = QStringLiteral("seller_products_1.xlsx");
  options.extensions = {QStringLiteral("xlsx")};
  auto saved = test::startTask(FileDialogs::current().saveFile(nullptr, options));
  QFileDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Export");
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  // Folder and name are both set, so the answer can be compared with one known path.
  dialog->setDirectory(m_folder.path());
  dialog->selectFile(QStringLiteral("seller_products_1.xlsx"));
  static_cast<QDialog*>(dialog)->accept();
  ASSERT_TRUE(saved->wait(5000));
  ASSERT_TRUE(saved->value->has_value());
  EXPECT_EQ(**saved->value, m_folder.filePath(QStringLiteral("seller_products_1.xlsx")));
}

// The dialogs open where a user keeps such files, never in the program's own folder: a picture
// among the pictures, an export among the documents; each then opens again in the folder its
// last file came from.
TEST_F(SystemFileDialogs, OpenWhereTheUserKeepsSuchFilesAndAgainWhereTheLastOneCameFrom) {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A folder that does not exist has an empty canonical path, which would make the comparisons
  // below meaningless, so both are created when missing.
  ASSERT_TRUE(QDir().mkpath(pictures));
  ASSERT_TRUE(QDir().mkpath(documents));
  QTemporaryDir elsewhere;
  const QString photo = QDir(elsewhere.path()).filePath(QStringLiteral("proof.png"));
  QImage(4, 4, QImage::Format_RGB32).save(photo);
  // One folder can be spelled in several ways, for instance through a symbolic link, so paths are
  // compared in canonical form.
  const auto canonical = [](const QString& folder) { return QFileInfo(folder).canonicalFilePath(); };

  // A proof photo, then a receipt picture: the first among the pictures, the next where it came from.
  for (const QString& expected : {pictures, elsewhere.path()}) {
    // The first pass must open among the pictures. Accepting a file from another folder then makes
    // that folder the expected start of the second pass.
    auto picked = test::startTask(ImagePicker::current().pickImage(nullptr, ImagePickOptions{}));
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
    EXPECT_EQ(canonical(dialog->directory().path()), canonical(expected));
    EXPECT_NE(canonical(dialog->directory().path()), canonical(QDir::currentPath())) << "the program's own folder";
    dialog->setDirectory(elsewhere.path());
    dialog->selectFile(QStringLiteral("proof.png"));
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(picked->wait(5000));
  }

  // An export among the documents, the next one where the last went; pictures keep their folder.
  FileSaveOptions options;
  options.suggestedName = QStringLiteral("orders.xlsx");
  options.extensions = {QStringLiteral("xlsx")};
  // Exports go through the same two passes: the documents folder first, then m_folder, where the
  // first save was accepted.
  for (const QString& expected : {documents, m_folder.path()}) {
    auto saved = test::startTask(FileDialogs::current().saveFile(nullptr, options));
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
    EXPECT_EQ(canonical(dialog->directory().path()), canonical(expected));
    dialog->setDirectory(m_folder.path());
    dialog->selectFile(QStringLiteral("orders.xlsx"));
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(saved->wait(5000));
  }
  // The latest choice was a save into m_folder, yet this pick must open in the photo's folder,
  // which shows that the two kinds of dialog remember their folders apart.
  auto picked = test::startTask(ImagePicker::current().pickImage(nullptr, ImagePickOptions{}));
  QFileDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
  EXPECT_EQ(canonical(dialog->directory().path()), canonical(elsewhere.path()));
  dialog->reject();
  ASSERT_TRUE(picked->wait(5000));
}

// The dialog's list of files shows each column's heading and values whole, in the program's fonts.
TEST_F(SystemFileDialogs, TheColumnsOfTheFileListShowTheirHeadingsAndValuesWhole) {
  // Text widths depend on the font, so the fonts are loaded before the dialog sizes its columns.
  test::useBundledFonts();
  QImage(4, 4, QImage::Format_RGB32).save(m_folder.filePath(QStringLiteral("receipt.jpeg")));
  QImage(4, 4, QImage::Format_RGB32).save(m_folder.filePath(QStringLiteral("shop front.png")));
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Older receipts")));
  FileOpenOptions options;
  options.extensions = {QStringLiteral("png"), QStringLiteral("jpeg")};
  options.filterLabel = QStringLiteral("Images");
  auto chosen = test::startTask(FileDialogs::current().openFiles(nullptr, options));
  QFileDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
  dialog->setDirectory(m_folder.path());
  // Qt's own file dialog gives its detail list this name. A native dialog would have no such
  // child, so the lookup is checked.
  auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(list, nullptr);
  // The file model reads a folder in the background, so the rows are awaited before any width is
  // measured. Three are expected: the two pictures and the folder, which stays listed although it
  // matches no pattern.
  QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 3);
  // Lets resizing that the new rows have set off take effect before the widths are read.
  QApplication::processEvents();
  ASSERT_TRUE(list->isVisible());
  QHeaderView* header = list->header();
  for (int column = 0; column < header->count(); ++column) {
    // A hidden section has size 0 and would fail both width checks.
    if (header->isSectionHidden(column)) continue;
    const QString heading = list->model()->headerData(column, Qt::Horizontal).toString();
    SCOPED_TRACE(heading.toStdString());
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << "the heading is cut";
    // QTreeView makes sizeHintForColumn() protected, while the base class has it public, so the
    // cast is what allows the call.
    EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column)) << "a value is cut";
  }
  dialog->reject();
  ASSERT_TRUE(chosen->wait(5000));
}

// In Arabic the dialog reads as the program's pages do: sizes and dates in the program's words
// and forms with Latin digits, the filter's patterns in their own order and whole, Cancel in the
// program's word and not cut; a switch to English while it is open turns all of it to English.
TEST_F(SystemFileDialogs, InArabicTheDialogReadsInTheProgramsWordsAndFollowsASwitch) {
  test::useBundledFonts();
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  // Locale, direction, theme and translations are all set before the dialog opens, so its first
  // texts are already Arabic. The later switch covers a change while it is open.
  QLocale::setDefault(arabic);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  applyApplicationTheme(KivoTheme::dark(arabic));
  QtTranslations::speak(arabic);
  // Turns the translations back to English however the test ends.
  const std::shared_ptr<void> restore(nullptr, [](void*) { QtTranslations::speak(QLocale(QLocale::English)); });
  QFile photo(m_folder.filePath(QStringLiteral("shop front.jpg")));
  ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
  // Below 1024 bytes the size is shown as a plain byte count, which gives the exact number 303 to
  // look for in the painted row.
  photo.write(QByteArray(303, 'x'));
  photo.close();
  // Read after the file is closed, when no further write of the test can move the time.
  const QDateTime changed = QFileInfo(photo.fileName()).lastModified();
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Receipts")));
  QWidget page;
  page.resize(1280, 720);
  page.show();
  FileOpenOptions options;
  // A list this long makes the filter box too narrow unless its width follows its text, which the
  // check for a cut filter depends on.
  options.extensions = QStringList{"jpg", "jpeg", "png", "webp", "gif", "bmp", "heic", "heif", "cr2", "cr3", "dng", "nef", "arw", "raf", "orf"};
  options.filterLabel = QString::fromUtf8("الصور");
  auto chosen = test::startTask(FileDialogs::current().openFiles(&page, options));
  QFileDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = openFileDialog()) != nullptr);
  dialog->setDirectory(m_folder.path());
  auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(list, nullptr);
  QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 2);
  // In Qt's file model column 2 is the type and column 3 the date of change; row 0 is the folder
  // and row 1 the photo. The index is kept across the language switch, so reading it again shows
  // whether the open list follows.
  const QModelIndex folder = list->model()->index(0, 2, list->rootIndex());  // folders first
  auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  QPushButton* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
  ASSERT_NE(cancel, nullptr);
  // Reads the painted rows after pending events have run, so the size is checked as the user sees
  // it and not only as the model stores it.
  const auto row = [list] {
    QApplication::processEvents();
    return test::seenFromLeft(list->viewport()).toStdString();
  };
  const auto expectWhole = [](QWidget* widget, const char* what) {
    EXPECT_GE(widget->width(), widget->sizeHint().width()) << what << " is cut";
  };

  const std::string patterns = "(*.jpg *.jpeg *.png *.webp *.gif *.bmp *.heic *.heif *.cr2 *.cr3 *.dng *.nef *.arw *.raf *.orf)";
  // Built from the file's real time with the program's own date helpers, so the expectation holds
  // whenever and in whatever time zone the test runs.
  const QString arabicTime = shortDate(changed, true) + QLatin1Char(' ') + timeOfDay(changed, true);
  // Read from right to left the number comes before its unit, so from the left edge the mirrored
  // word for bytes stands ahead of 303.
  EXPECT_NE(row().find((test::mirroredForSight(QString::fromUtf8("بايت")) + QStringLiteral(" 303")).toStdString()), std::string::npos) << row();
  EXPECT_EQ(list->model()->index(1, 3, list->rootIndex()).data().toString(), arabicTime);
  EXPECT_EQ(folder.data().toString(), QString::fromUtf8("مجلد"));
  EXPECT_EQ(test::seenFromLeft(types).toStdString(), patterns + " " + test::mirroredForSight(QString::fromUtf8("الصور")).toStdString());
  expectWhole(types, "the filter");
  EXPECT_EQ(cancel->text(), QString::fromUtf8("إلغاء"));
  expectWhole(cancel, "Cancel");

  // The dialog stays open while the default locale, the direction, the page's locale and the
  // translations change in turn. Events are then processed so that queued updates reach the dialog
  // before its texts are read again.
  QLocale::setDefault(english);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  page.setLocale(english);
  QtTranslations::speak(english);
  QApplication::processEvents();
  EXPECT_NE(row().find("303 bytes"), std::string::npos) << row();
  EXPECT_EQ(list->model()->index(1, 3, list->rootIndex()).data().toString(), shortDate(changed, false) + QLatin1Char(' ') + timeOfDay(changed, false));
  EXPECT_EQ(folder.data().toString(), QStringLiteral("Folder"));
  EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
  dialog->reject();
  ASSERT_TRUE(chosen->wait(5000));
}

TEST(FileDialogTexts, SizesAndTimesInBothLanguagesWithLatinDigits) {
  // Units step by 1024. Bytes stay whole, so 1023 is not yet a kilobyte; larger units keep one
  // decimal. 1536 / 1024 gives 1.5, 5 MB and 300 KB give 5 + 300 / 1024 = 5.29, shown as 5.3, and
  // an even 3 GB still reads 3.0.
  const struct {
    qint64 bytes;
    const char* english;
    const char* arabic;
  } sizes[] = {{0, "0 bytes", "0 بايت"},
               {1023, "1023 bytes", "1023 بايت"},
               {1536, "1.5 KB", "1.5 كيلوبايت"},
               {5 * 1024 * 1024 + 300 * 1024, "5.3 MB", "5.3 ميجابايت"},
               {3LL * 1024 * 1024 * 1024, "3.0 GB", "3.0 جيجابايت"}};
  for (const auto& size : sizes) {
    EXPECT_EQ(fileDialogSizeText(size.bytes, false), QString::fromUtf8(size.english));
    EXPECT_EQ(fileDialogSizeText(size.bytes, true), QString::fromUtf8(size.arabic));
  }
  // Day 29 cannot be a month, so the order is plain to see: month first in English, day first in
  // Arabic. The hour 21 becomes 9 on the twelve-hour clock, and the seconds are dropped.
  const QDateTime evening(QDate(2026, 12, 29), QTime(21, 33, 5));
  EXPECT_EQ(fileDialogTimeText(evening, false), "12/29/2026 9:33 PM");
  EXPECT_EQ(fileDialogTimeText(evening, true), QString::fromUtf8("29/12/2026 9:33 م"));
  // An invalid time gives empty text.
  EXPECT_EQ(fileDialogTimeText(QDateTime(), true), QString());
}

TEST(FileDialogAnswers, BlankPathsCountAsNoChoice) {
  // An empty list and a list of nothing but blanks both mean no choice. A blank next to a real
  // path is dropped and the real path kept.
  EXPECT_FALSE(keptDialogPaths({}).has_value());
  EXPECT_FALSE(keptDialogPaths({QStringLiteral(" "), QString()}).has_value());
  EXPECT_EQ(keptDialogPaths({QStringLiteral(" "), QStringLiteral("/x.png")}), QStringList{"/x.png"});
  // No extensions give no filter at all. With an empty label the patterns stand alone, without
  // brackets, and extensions are trimmed and lowered before repeats are dropped, so "jpg" and "
  // JPG " make one pattern.
  EXPECT_EQ(fileDialogNameFilter(QString(), {}), QString());
  EXPECT_EQ(fileDialogNameFilter(QString(), {QStringLiteral("jpg"), QStringLiteral(" JPG ")}), "*.jpg");
}

}  // namespace
}  // namespace kivo
