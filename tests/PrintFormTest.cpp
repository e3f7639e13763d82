// The print dialog driven through its widgets, printing into PDF files.
#include <cmath>
#include <csignal>
#include <memory>

#include <sys/resource.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "people/PeopleListUnit.h"
#include "printing/PrintFormUnit.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"
#include "app/ApplicationWindows.h"
#include "mapwindows/DetailMapFormUnit.h"
#include "app/MainFormUnit.h"
#include "app/TransientNotice.h"
#include "peoplelist/PeopleList.h"
#include "support/ViewerSession.h"
#include "mapwindows/OverviewMapFormUnit.h"

using namespace printtest;

namespace {

class PrintFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Session = std::make_unique<TViewerSession>();
    // Whatever this machine has installed, print into files, and never
    // propose one outside the test's folder.
    Form().UsePdfFile();
    Form().Printer().setOutputFileName(Dir.filePath(QStringLiteral("proposed.pdf")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Session->Main()));
  }
  void TearDown() override { Session.reset(); }

  TPrintForm &Form() { return Session->Print(); }
  TPeopleList &People() { return Session->People(); }
  template <class T = QWidget> T *Control(const char *Name) { return Named<T>(&Form(), Name); }
  void Show() {
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  }
  // Lists the first person with a grave (selected), or without one.
  int ListSomebody(bool WithGrave) {
    TPersonIterator It{*TestRecords()};
    It.Reset();
    while (It.Next())
      if ((It.StoneIndex() != -1) == WithGrave) {
        People().SetListState(It.Index, WithGrave ? lsListedSelected : lsListedNoStone);
        return It.Index;
      }
    return -1;
  }
  static void Click(QWidget *W) { QTest::mouseClick(W, Qt::LeftButton); }
  // Puts the name into the save dialog's name field and presses Enter.
  static void TypeFileName(QFileDialog *D, const QString &Name) {
    D->setOption(QFileDialog::DontConfirmOverwrite);
    // As a person would, after the folder's listing came in: a name set
    // before that loses to the proposed file the listing then selects.
    QTest::qWait(250);
    auto *Edit = D->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(Edit);
    Edit->setText(Name);
    QTest::keyClick(Edit, Qt::Key_Return);
  }
  // Prints through the dialog into File, answering the file dialog.
  void PrintInto(const QString &File) {
    Show();
    Answer<QFileDialog>([&](QFileDialog *D) { TypeFileName(D, File); });
    Click(Control<QPushButton>("PrintButton"));
  }
  static int Yellow(QWidget *W) {
    const QImage I = W->grab().toImage();
    int N = 0;
    for (int y = 0; y < I.height(); ++y)
      for (int x = 0; x < I.width(); ++x)
        N += I.pixel(x, y) == qRgb(255, 255, 0);
    return N;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TViewerSession> Session;
};

} // namespace

TEST_F(PrintFormTest, PeopleBoxIsOfferedExactlyWhenTheListHoldsSomebody) {
  const struct {
    const char *Name;
    int Listed; // -1 nobody, 0 without a grave, 1 with one
  } Cases[] = {{"nobody", -1}, {"without a grave", 0}, {"with a grave", 1}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    People().ClearListStates();
    if (C.Listed >= 0) {
      ASSERT_GE(ListSomebody(C.Listed == 1), 0);
    }
    bool Enabled = false, Checked = false, Answered = false;
    Answer<TPrintForm>(
        [&](TPrintForm *F) {
          Enabled = Named<QCheckBox>(F, "PrintPeopleInformationCheckBox")->isEnabled();
          Checked = Named<QCheckBox>(F, "PrintPeopleInformationCheckBox")->isChecked();
          EXPECT_TRUE(Named<QCheckBox>(F, "PrintOverviewMapCheckBox")->isChecked());
          EXPECT_TRUE(Named<QCheckBox>(F, "PrintDetailMapCheckBox")->isChecked());
          EXPECT_EQ(Named<QLabel>(F, "PrinterIDLabel")->text(), QStringLiteral("Printer: PDF file"));
          Click(Named<QPushButton>(F, "CancelButton"));
        },
        &Answered);
    // The people list's button opens the dialog modally.
    Click(Named<QPushButton>(Session->Main().PeopleListForm(), "PrintButton"));
    ASSERT_TRUE(Answered);
    EXPECT_EQ(Form().result(), QDialog::Rejected);
    EXPECT_EQ(Enabled, C.Listed >= 0);
    EXPECT_EQ(Checked, C.Listed >= 0);
  }
}

TEST_F(PrintFormTest, PrintNeedsAtLeastOnePage) {
  ListSomebody(true);
  Show();
  QCheckBox *Boxes[] = {Named<QCheckBox>(&Form(), "PrintOverviewMapCheckBox"), Named<QCheckBox>(&Form(), "PrintDetailMapCheckBox"),
                        Named<QCheckBox>(&Form(), "PrintPeopleInformationCheckBox")};
  for (QCheckBox *Kept : Boxes) {
    SCOPED_TRACE(Kept->text().toStdString());
    for (QCheckBox *B : Boxes)
      if (B->isChecked())
        Click(B);
    EXPECT_FALSE(Named<QPushButton>(&Form(), "PrintButton")->isEnabled());
    Click(Kept);
    EXPECT_TRUE(Kept->isChecked());
    EXPECT_TRUE(Named<QPushButton>(&Form(), "PrintButton")->isEnabled());
  }
}

TEST_F(PrintFormTest, PeopleBoxSwitchesTheHighlightsOfBothMaps) {
  // One grave in the middle of the previewed area; the overview covers that
  // area with its white rectangle, so another grave far from it.
  const int Near = ListSomebody(true);
  ASSERT_GE(Near, 0);
  const std::vector<TStoneShape> Shapes =
      Session->Main().OverviewMapForm()->MapDisplay().StoneShapes();
  const TPoint At = Shapes[PersonTable[Near].StoneIndex].Corners[0];
  int Far = -1;
  double Farthest = 0;
  for (int i = 0; i < PersonCount; ++i) {
    if (PersonTable[i].StoneIndex == -1)
      continue;
    const TPoint P = Shapes[PersonTable[i].StoneIndex].Corners[0];
    const double D = std::hypot(P.X - At.X, P.Y - At.Y);
    if (D > Farthest) {
      Farthest = D;
      Far = i;
    }
  }
  People().SetListState(Far, lsListedSelected);
  Session->Main().DetailMapForm()->CenterOnStone(PersonTable[Near].StoneIndex);
  Show();
  // On a small plan the previewed area may hold every grave: then the
  // overview's rectangle covers them all, and only the preview shows them.
  const TRect Previewed = Form().Preview()->ViewRect();
  const TRect &FarBox =
      Form().Preview()->MapDisplay().StoneShape(PersonTable[Far].StoneIndex).Circle;
  const bool FarOutside = FarBox.Right < Previewed.Left || FarBox.Left > Previewed.Right ||
                          FarBox.Bottom < Previewed.Top || FarBox.Top > Previewed.Bottom;
  std::vector<QWidget *> Maps = {Form().Preview()->viewport()};
  if (FarOutside)
    Maps.push_back(Form().Overview()->viewport());
  for (QWidget *M : Maps)
    EXPECT_GT(Yellow(M), 20);
  Click(Named<QCheckBox>(&Form(), "PrintPeopleInformationCheckBox"));
  for (QWidget *M : Maps)
    EXPECT_EQ(Yellow(M), 0);
  Click(Named<QCheckBox>(&Form(), "PrintPeopleInformationCheckBox"));
  for (QWidget *M : Maps)
    EXPECT_GT(Yellow(M), 20);
  if (!FarOutside)
    GTEST_SKIP() << "the preview holds; the previewed area holds every grave, so the overview "
                    "shows none outside it";
}

TEST_F(PrintFormTest, PreviewTakesThePagesShape) {
  Show();
  QWidget *Room = Named<QWidget>(&Form(), "DetailMapPanel");
  const int C = Named<QLabel>(&Form(), "PreviewCaption")->height();
  const int AW = Room->width() - 2, AH = Room->height() - 2 - C;
  Form().hide();
  const struct {
    const char *Name;
    double PageW, PageH;
    bool FullWidth, FullHeight;
  } Cases[] = {{"wide page", 2.0 * AW, 1.0 * AH, true, false},
               {"tall page", 1.0 * AW, 3.0 * AH, false, true},
               {"same shape", 1.0 * AW, 1.0 * AH, true, true}};
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // One device pixel a point: the page is exactly as many pixels.
    QPrinter &P = Form().Printer();
    P.setResolution(72);
    P.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    P.setPageSize(QPageSize(QSizeF(Case.PageW, Case.PageH), QPageSize::Point));
    ASSERT_EQ(P.width(), int(Case.PageW));
    Show();
    ASSERT_EQ(Room->width() - 2, AW);
    ASSERT_EQ(Room->height() - 2 - C, AH);
    const QRect R = Named<QWidget>(&Form(), "PreviewPanel")->geometry();
    EXPECT_NEAR(double(R.height()) / R.width(), Case.PageH / Case.PageW, 2.0 / R.width());
    if (Case.FullWidth) {
      EXPECT_EQ(R.width(), AW);
      EXPECT_EQ(R.left(), 1);
      EXPECT_LE(std::abs((R.top() - 1 - C) - (1 + C + AH - R.bottom() - 1)), 1);
    }
    if (Case.FullHeight) {
      EXPECT_EQ(R.height(), AH);
      EXPECT_EQ(R.top(), 1 + C);
    }
    if (!Case.FullWidth) {
      EXPECT_LE(std::abs(R.left() - (AW - R.right() - 1)), 1);
    }
    Form().hide();
  }
}

// Print Setup lays the preview out for the new page only when confirmed, and
// its confirming button does not promise a print it does not make.
TEST_F(PrintFormTest, PrintSetupConfirmsWithoutPromisingAPrint) {
  Show();
  const QRect Portrait = Named<QWidget>(&Form(), "PreviewPanel")->geometry();
  Form().Printer().setPageOrientation(QPageLayout::Landscape);
  const struct {
    const char *Name;
    bool Confirm;
  } Cases[] = {{"cancelled", false}, {"confirmed", true}};
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    QStringList Accepting;
    bool Answered = false;
    Answer<QPrintDialog>(
        [&](QPrintDialog *D) {
          QAbstractButton *Confirm = nullptr, *Cancel = nullptr;
          for (auto *Box : D->findChildren<QDialogButtonBox *>())
            for (QAbstractButton *B : Box->buttons()) {
              if (!B->isVisible())
                continue;
              if (Box->buttonRole(B) == QDialogButtonBox::AcceptRole) {
                Accepting << B->text();
                Confirm = B;
              } else if (Box->buttonRole(B) == QDialogButtonBox::RejectRole) {
                Cancel = B;
              }
            }
          QAbstractButton *Pressed = C.Confirm ? Confirm : Cancel;
          if (Pressed)
            Click(Pressed);
          // Never left open, whatever was found.
          if (D->isVisible())
            D->reject();
        },
        &Answered);
    Click(Named<QPushButton>(&Form(), "PrintSetupButton"));
    ASSERT_TRUE(Answered);
    ASSERT_EQ(Accepting.size(), 1) << Accepting.join(QLatin1Char('|')).toStdString();
    const QString Caption = QString(Accepting.constFirst()).remove(QLatin1Char('&'));
    EXPECT_FALSE(Caption.isEmpty());
    EXPECT_NE(Caption.compare(QStringLiteral("Print"), Qt::CaseInsensitive), 0)
        << Caption.toStdString();
    // The retitled button still confirms: only then is the page applied.
    const QRect R = Named<QWidget>(&Form(), "PreviewPanel")->geometry();
    if (C.Confirm) {
      EXPECT_GT(R.width(), R.height());
      EXPECT_EQ(Named<QLabel>(&Form(), "PrinterIDLabel")->text(),
                QStringLiteral("Printer: PDF file"));
    } else {
      EXPECT_EQ(R, Portrait);
    }
  }
}

TEST_F(PrintFormTest, PrintAsksForTheFileAndCancellingPrintsNothing) {
  ListSomebody(true);
  Show();
  QString Proposed;
  bool Answered = false;
  Answer<QFileDialog>(
      [&](QFileDialog *D) {
        Proposed = D->selectedFiles().value(0);
        D->reject();
      },
      &Answered);
  Click(Named<QPushButton>(&Form(), "PrintButton"));
  ASSERT_TRUE(Answered);
  EXPECT_EQ(QFileInfo(Proposed).fileName(), QStringLiteral("proposed.pdf"));
  EXPECT_TRUE(Form().isVisible());
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());

  // Now print for real: the dialog closes and the file holds every page.
  const QString File = Dir.filePath(QStringLiteral("cemetery.pdf"));
  Answer<QFileDialog>([&](QFileDialog *D) { TypeFileName(D, File); });
  Click(Named<QPushButton>(&Form(), "PrintButton"));
  EXPECT_FALSE(Form().isVisible());
  EXPECT_EQ(Form().result(), QDialog::Accepted);
  EXPECT_EQ(PageCount(File), 3);
  EXPECT_FALSE(HasLine(Lines(File, 2), QStringLiteral("Area Shown In")));
  EXPECT_TRUE(HasLine(Lines(File, 1), QStringLiteral("Area Shown In")));
}

TEST_F(PrintFormTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  ListSomebody(true);
  QFile Plain(Dir.filePath(QStringLiteral("plain.txt")));
  ASSERT_TRUE(Plain.open(QIODevice::WriteOnly));
  Plain.write("not a folder");
  Plain.close();
  QFile Old(Dir.filePath(QStringLiteral("old.pdf")));
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write("old");
  Old.close();
  const struct {
    const char *Name;
    QString File;
    bool DiskFull;
  } Cases[] = {{"folder missing", Dir.filePath(QStringLiteral("missing/map.pdf")), false},
               {"a file for a folder", Dir.filePath(QStringLiteral("plain.txt/map.pdf")), false},
               {"disk full, older file kept", Old.fileName(), true}};
  const QStringList Before = QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  Show();
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    Answer<QFileDialog>([&](QFileDialog *D) { TypeFileName(D, C.File); });
    QString Message;
    bool Reported = false;
    Answer<QMessageBox>(
        [&](QMessageBox *M) {
          Message = M->text();
          M->accept();
        },
        &Reported);
    rlimit Kept{};
    if (C.DiskFull) {
      // Writes beyond 2 KiB fail, as on a full disk.
      std::signal(SIGXFSZ, SIG_IGN);
      getrlimit(RLIMIT_FSIZE, &Kept);
      rlimit Small = Kept;
      Small.rlim_cur = 2048;
      setrlimit(RLIMIT_FSIZE, &Small);
    }
    Click(Named<QPushButton>(&Form(), "PrintButton"));
    if (C.DiskFull)
      setrlimit(RLIMIT_FSIZE, &Kept);
    ASSERT_TRUE(Reported);
    EXPECT_TRUE(Message.contains(C.File)) << Message.toStdString();
    EXPECT_TRUE(Form().isVisible());
    EXPECT_FALSE(Named<QLabel>(&Session->Main(), "PrintedNotice")->isVisible());
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), Before);
  }
  ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
  EXPECT_EQ(Old.readAll(), QByteArray("old"));
}

TEST_F(PrintFormTest, PrintingAgainAsksAgainAndWritesTheNewFile) {
  ListSomebody(true);
  const QString Files[] = {Dir.filePath(QStringLiteral("first.pdf")),
                           Dir.filePath(QStringLiteral("second.pdf"))};
  for (const QString &File : Files) {
    Show();
    Answer<QFileDialog>([&](QFileDialog *D) { TypeFileName(D, File); });
    Click(Named<QPushButton>(&Form(), "PrintButton"));
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(PageCount(File), 3) << File.toStdString();
  }
}

// Beside the preview the dialog tells at what size the detail page will name
// the stones, following the zoom; the page prints what it told.
TEST_F(PrintFormTest, TheNoteBesideThePreviewTellsTheSizeNamesPrintAt) {
  // Somebody listed, the map on their grave: the detail page has stones to name.
  const int Person = ListSomebody(true);
  ASSERT_GE(Person, 0);
  Session->Main().DetailMapForm()->CenterOnStone(PersonTable[Person].StoneIndex);
  const QString NoNames = QStringLiteral("Names do not print at this zoom");
  // The preview opens where the page names the stones, and says so.
  Show();
  auto *Note = Control<QLabel>("NameSizeLabel");
  ASSERT_TRUE(Note);
  EXPECT_TRUE(Note->isVisible());
  EXPECT_TRUE(Note->text().startsWith(QStringLiteral("Names print at"))) << Note->text().toStdString();
  const QString Opening = Dir.filePath(QStringLiteral("opening.pdf"));
  PrintInto(Opening);
  ASSERT_EQ(PageCount(Opening), 3);
  EXPECT_FALSE(NameWords(Opening, 2).empty());

  // From the closest zoom out a step of the zoom bar at a time: the size
  // falls until names no longer print; one step back they print at the last.
  Show();
  auto *Zoom = Control<QSlider>("ZoomTrackBar");
  ASSERT_TRUE(Zoom);
  static const QRegularExpression Told(QStringLiteral("^Names print at (\\d+) pt$"));
  auto ToldSize = [&] {
    const auto M = Told.match(Note->text());
    return M.hasMatch() ? M.captured(1).toInt() : -1;
  };
  QTest::keyClick(Zoom, Qt::Key_Home);
  EXPECT_EQ(Note->text(), QStringLiteral("Names print at 10 pt"));
  int Size = ToldSize();
  while (ToldSize() > 0 && Zoom->value() < Zoom->maximum()) {
    Size = ToldSize();
    QTest::keyClick(Zoom, Qt::Key_PageUp);
    if (ToldSize() > 0) {
      ASSERT_LE(ToldSize(), Size);
    }
  }
  // A plan small enough prints names even at the farthest zoom.
  const bool NamesToTheEnd = ToldSize() > 0;
  if (NamesToTheEnd) {
    Size = ToldSize();
  } else {
    ASSERT_EQ(Note->text(), NoNames);
    QTest::keyClick(Zoom, Qt::Key_PageDown);
    ASSERT_EQ(ToldSize(), Size);
  }
  EXPECT_GE(Size, 6);
  const QString Zoomed = Dir.filePath(QStringLiteral("zoomed.pdf"));
  Answer<QFileDialog>([&](QFileDialog *D) { TypeFileName(D, Zoomed); });
  Click(Control<QPushButton>("PrintButton"));
  ASSERT_EQ(PageCount(Zoomed), 3);
  const std::vector<TSizedWord> Names = NameWords(Zoomed, 2);
  ASSERT_FALSE(Names.empty());
  for (const TSizedWord &W : Names)
    ASSERT_NEAR(W.Points, Size, 0.5) << W.Text.toStdString();
  if (NamesToTheEnd)
    GTEST_SKIP() << "the rest holds; names print at the farthest zoom of this plan, so the note "
                    "that they do not never shows";
}

// A printer printing in grey gets black rings about the listed graves on
// the detail page; one printing in colour does not.
TEST_F(PrintFormTest, AGreyPrinterRingsTheListedGraves) {
  const int Person = ListSomebody(true);
  ASSERT_GE(Person, 0);
  Session->Main().DetailMapForm()->CenterOnStone(PersonTable[Person].StoneIndex);
  // Past the first showing, which fits the area into the preview's design
  // size: both prints show the same view.
  Show();
  Form().reject();
  QImage Pages[2];
  const QPrinter::ColorMode Modes[] = {QPrinter::Color, QPrinter::GrayScale};
  for (int k = 0; k < 2; ++k) {
    Form().Printer().setColorMode(Modes[k]);
    EXPECT_EQ(Form().PrintsInGrey(), Modes[k] == QPrinter::GrayScale);
    const QString File = Dir.filePath(QStringLiteral("mode%1.pdf").arg(k));
    PrintInto(File);
    ASSERT_EQ(PageCount(File), 3);
    Pages[k] = Render(File, 2, 100, Dir.path());
    ASSERT_FALSE(Pages[k].isNull());
  }
  ASSERT_EQ(Pages[0].size(), Pages[1].size());
  int Darker = 0, Lighter = 0, Yellow[2] = {0, 0};
  for (int y = 0; y < Pages[0].height(); ++y)
    for (int x = 0; x < Pages[0].width(); ++x) {
      const bool Dark[2] = {qGray(Pages[0].pixel(x, y)) < 128, qGray(Pages[1].pixel(x, y)) < 128};
      Darker += Dark[1] && !Dark[0];
      Lighter += Dark[0] && !Dark[1];
      for (int k = 0; k < 2; ++k) {
        const QRgb P = Pages[k].pixel(x, y);
        Yellow[k] += qRed(P) > 200 && qGreen(P) > 200 && qBlue(P) < 128;
      }
    }
  EXPECT_GT(Darker, 40) << "a ring about the grave";
  EXPECT_EQ(Lighter, 0);
  EXPECT_GT(Yellow[0], 0);
  EXPECT_GT(Yellow[1], Yellow[0] / 2) << "the ring keeps the fill";
}

// After a file is written the main window says where; the note needs no
// click and goes by itself.
TEST_F(PrintFormTest, TheMainWindowTellsWhereTheFileWentAndTheNoteGoesByItself) {
  ListSomebody(true);
  auto *Notice = Named<QLabel>(&Session->Main(), "PrintedNotice");
  ASSERT_TRUE(Notice);
  EXPECT_FALSE(Notice->isVisible());
  // Nothing written, nothing said.
  Show();
  Answer<QFileDialog>([](QFileDialog *D) { D->reject(); });
  Click(Control<QPushButton>("PrintButton"));
  EXPECT_FALSE(Notice->isVisible());

  const QString File = Dir.filePath(QStringLiteral("told.pdf"));
  Answer<QFileDialog>([&](QFileDialog *D) { TypeFileName(D, File); });
  Click(Control<QPushButton>("PrintButton"));
  ASSERT_EQ(PageCount(File), 3);
  EXPECT_FALSE(Form().isVisible());
  EXPECT_TRUE(Notice->isVisible());
  EXPECT_EQ(Notice->text(), QStringLiteral("Printed to ") + QDir::toNativeSeparators(File));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Over the main window's map, clear of its scroll bars.
  TDetailMapForm *Map = Session->Main().DetailMapForm();
  ASSERT_EQ(Notice->parentWidget(), Map);
  EXPECT_TRUE(Map->viewport()->geometry().contains(Notice->geometry()));
  QTRY_VERIFY_WITH_TIMEOUT(!Notice->isVisible(), TTransientNotice::ShowMilliseconds + 5000);
}
