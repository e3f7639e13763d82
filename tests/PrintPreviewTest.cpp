// The print preview opens, draws and zooms where the detail page names the
// stones and shows the listed graves.
#include <algorithm>
#include <memory>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "app/MainFormUnit.h"
#include "base/Round.h"
#include "mapwindows/DetailMapWithPeopleInfoFormUnit.h"
#include "mapwindows/ZoomMapping.h"
#include "peoplelist/PeopleList.h"
#include "printing/PrintFormUnit.h"
#include "printing/PrintPreviewMapForm.h"
#include "printing/PrintedPagesUnit.h"
#include "support/RecordSet.h"
#include "support/ViewerSession.h"
#include "tests/support/TestRecords.h"

using namespace printtest;

namespace {

bool Inside(const TRect &In, const TRect &Out) {
  return In.Left >= Out.Left && In.Right <= Out.Right && In.Top >= Out.Top &&
         In.Bottom <= Out.Bottom;
}

// A label poppler reads back as written: Latin letters only.
bool Plain(const char *Text) {
  const QString S = QString::fromUtf8(Text);
  return !S.isEmpty() && std::all_of(S.begin(), S.end(), [](QChar C) { return C.unicode() < 0x250; });
}

class PrintPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Session = std::make_unique<TViewerSession>();
    Session->Print().UsePdfFile();
    Session->Print().Printer().setOutputFileName(Dir.filePath(QStringLiteral("proposed.pdf")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Session->Main()));
  }
  void TearDown() override { Session.reset(); }

  // Lists the person nearest the middle of the plan whose grave carries a
  // plainly written name.
  int ListNamedGrave() {
    for (int p : recordset::PeopleFromTheMiddle()) {
      const int S = PersonTable[p].StoneIndex;
      if (S >= 0 && Plain(FamilyNames[StoneTable[S].FamilyIndex1])) {
        Session->People().SetListState(p, lsListedSelected);
        return p;
      }
    }
    return -1;
  }
  // The main window shows the whole cemetery (Ctrl+0, as a person would),
  // then the print dialog opens.
  void OpenFromTheWholeCemetery() {
    QTest::keyClick(&Session->Detail(), Qt::Key_0, Qt::ControlModifier);
    Show();
  }
  TPrintPreviewMapForm &Preview() {
    return *qobject_cast<TPrintPreviewMapForm *>(Session->Print().Preview());
  }
  void Show() {
    Session->Print().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Session->Print()));
  }
  // The circle about the person's grave, as far as it lies on the map: of a
  // grave at the plan's edge, no view shows what lies beyond.
  TRect Circle(int Person) {
    const TMapDisplay &M = Preview().MapDisplay();
    TRect C = M.StoneShape(PersonTable[Person].StoneIndex).Circle;
    C.Left = std::max(C.Left, Round(M.MinX()));
    C.Top = std::max(C.Top, Round(M.MinY()));
    C.Right = std::min(C.Right, Round(M.MaxX()));
    C.Bottom = std::min(C.Bottom, Round(M.MaxY()));
    return C;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TViewerSession> Session;
};

} // namespace

TEST_F(PrintPreviewTest, OpensAtTheLeastZoomWhereNamesPrintAboutTheListedGrave) {
  const int Person = ListNamedGrave();
  if (Person < 0)
    GTEST_SKIP() << "no grave in the records carries a name in Latin letters";
  OpenFromTheWholeCemetery();
  ASSERT_GT(Preview().PageNameSize(), 0);
  EXPECT_TRUE(Inside(Circle(Person), Preview().ViewRect()));
  EXPECT_TRUE(Named<QLabel>(&Session->Print(), "NameSizeLabel")->text().startsWith("Names print at"));
  // One position further out, names would not print.
  const auto *Bar = Named<QSlider>(&Session->Print(), "ZoomTrackBar");
  ASSERT_TRUE(Bar);
  if (Bar->value() < Bar->maximum()) {
    const double Out = ScaleForFraction(Preview().ZoomInScale(), Preview().ZoomOutScale(),
                                        double(Bar->value() + 1) / Bar->maximum());
    EXPECT_LT(Preview().PageNameSizeAt(Out), 0);
  }

  // Printed with the dialog's defaults: the grave's name on the detail
  // page, the area marked on the map page.
  const QString File = Dir.filePath(QStringLiteral("defaults.pdf"));
  Answer<QFileDialog>([&](QFileDialog *D) {
    D->setOption(QFileDialog::DontConfirmOverwrite);
    QTest::qWait(250);
    auto *Edit = D->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    Edit->setText(File);
    QTest::keyClick(Edit, Qt::Key_Return);
  });
  QTest::mouseClick(Named<QPushButton>(&Session->Print(), "PrintButton"), Qt::LeftButton);
  ASSERT_EQ(PageCount(File), 3);
  const QString Name =
      QString::fromUtf8(FamilyNames[StoneTable[PersonTable[Person].StoneIndex].FamilyIndex1]);
  const std::vector<TLine> Detail = Lines(File, 2);
  EXPECT_TRUE(std::any_of(Detail.begin(), Detail.end(),
                          [&](const TLine &L) { return L.Text.contains(Name); }))
      << Name.toStdString();
  EXPECT_TRUE(HasLine(Lines(File, 1), QString::fromUtf8(AreaCaptionLines[0])));
}

TEST_F(PrintPreviewTest, WithNobodyListedItZoomsInAboutTheMiddleOfTheCopiedArea) {
  Session->People().ClearListStates();
  QTest::keyClick(&Session->Detail(), Qt::Key_0, Qt::ControlModifier);
  const TDetailArea Main = Session->Detail().GetDetailArea();
  Show();
  ASSERT_GT(Preview().PageNameSize(), 0);
  const TDetailArea A = Preview().GetDetailArea();
  if (A.Width >= Main.Width - 1e-9) {
    EXPECT_GT(Preview().PageNameSizeAt(Preview().ZoomOutScale()), 0)
        << "the whole copied area kept, though its names would not print";
    GTEST_SKIP() << "names print with all the copied area on the page: no zoom to make";
  }
  EXPECT_LT(A.Width, Main.Width);
  EXPECT_NEAR(A.CenterX, Main.CenterX, 0.01);
  EXPECT_NEAR(A.CenterY, Main.CenterY, 0.01);
}

// Below the screen's least font size the preview still names the stones,
// as the page does: the listed grave's label is drawn where the page puts it.
TEST_F(PrintPreviewTest, DrawsTheNamesThePagePrints) {
  const int Person = ListNamedGrave();
  if (Person < 0)
    GTEST_SKIP() << "no grave in the records carries a name in Latin letters";
  OpenFromTheWholeCemetery();
  ASSERT_GT(Preview().PageNameSize(), 0);
  if (Preview().MapDisplay().LabelsFit())
    GTEST_SKIP() << "the screen shows names at this zoom too";
  const QImage Shown = Preview().viewport()->grab().toImage();

  // The label's place on the page, shrunk to the preview.
  QPrinter &Page = Session->Print().Printer();
  TCanvas PageCanvas(&Page);
  TMapDisplay D(*TestRecords(), PageCanvas, Page.logicalDpiY());
  D.SetScale(DetailPageScale(Page.width(), {Preview().GetDetailArea(), Preview().ClientWidth(),
                                            Preview().MapDisplay().Scale()}));
  ASSERT_TRUE(D.LabelsFit());
  const TRect V = AreaRect(Preview().GetDetailArea(), D.Width(), D.Height(), D.MinX(), D.MinY());
  const int Stone = PersonTable[Person].StoneIndex;
  const TPoint At = D.StoneShape(Stone).LabelPos;
  PageCanvas.SetFontSize(D.LabelFontSize());
  const double K = double(Preview().ClientWidth()) / Page.width();
  const QRect Label(int((At.X - V.Left) * K), int((At.Y - V.Top) * K),
                    std::max(2, int(PageCanvas.TextWidth(FamilyNames[StoneTable[Stone].FamilyIndex1]) * K)),
                    std::max(2, int(PageCanvas.TextHeight("Xp") * K)));
  // Glyphs: grey pixels in the label's place, outside the stone itself
  // (which the screen's own layout draws there too).
  const TStoneShape Shape = D.StoneShape(Stone);
  int L = Shape.Corners[0].X, R = L, T = Shape.Corners[0].Y, B = T;
  for (const TPoint &C : Shape.Corners) {
    L = std::min(L, C.X);
    R = std::max(R, C.X);
    T = std::min(T, C.Y);
    B = std::max(B, C.Y);
  }
  const QRect StoneBox(int((L - V.Left) * K) - 1, int((T - V.Top) * K) - 1, int((R - L) * K) + 3,
                       int((B - T) * K) + 3);
  int Glyphs = 0;
  for (int y = Label.top(); y <= Label.bottom(); ++y)
    for (int x = Label.left(); x <= Label.right(); ++x)
      if (Shown.rect().contains(x, y) && !StoneBox.contains(x, y)) {
        // Small glyphs come out grey; the circle round the stone is yellow.
        const QRgb P = Shown.pixel(x, y);
        Glyphs += qGray(P) < 224 && std::abs(qRed(P) - qBlue(P)) < 40;
      }
  EXPECT_GE(Glyphs, 3) << "no name at " << Label.x() << "," << Label.y();
}

TEST_F(PrintPreviewTest, ZoomingKeepsTheListedGraveOnThePage) {
  const int Person = ListNamedGrave();
  if (Person < 0)
    GTEST_SKIP() << "no grave in the records carries a name in Latin letters";
  OpenFromTheWholeCemetery();
  ASSERT_TRUE(Inside(Circle(Person), Preview().ViewRect()));
  QWidget *View = Preview().viewport();
  const QPoint Corner(2, 2);
  for (const int Delta : {120, 120, 120, -120, -120, -120, -120}) {
    QWheelEvent E(Corner, View->mapToGlobal(Corner), QPoint(), QPoint(0, Delta), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View, &E);
    EXPECT_TRUE(Inside(Circle(Person), Preview().ViewRect())) << "after a turn of " << Delta;
  }
}
