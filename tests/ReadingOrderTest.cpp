// Names in a right-to-left script read in the order of the line that shows
// them: family name, comma, given name, from left to right. Each surface is
// read back as it was drawn (the runs of text Qt laid out, or the words of
// the printed PDF), each accessible text as any reader lays it out; the
// people are the records' own, of two kinds: a right-to-left family name with
// a Latin given name, and both names right to left.
#include <algorithm>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "RecordsDialogFixture.h"
#include "ReadingOrderSupport.h"
#include "WindowTestSupport.h"
#include "app/AddClickedStoneInfoDlgUnit.h"
#include "mapwindows/DetailMapKeyboard.h"
#include "mapwindows/ReadingOrder.h"
#include "people/FindField.h"
#include "people/PersonRowPainter.h"
#include "platform/Canvas.h"
#include "printing/PrintedPagesUnit.h"
#include "records/ListStates.h"
#include "records/NameParts.h"
#include "tests/support/TestRecords.h"

using namespace readingorder;

namespace {

enum TNameKind { nkRightToLeftFamilyLatinGiven, nkBothRightToLeft };

const char *Described(TNameKind K) {
  return K == nkRightToLeftFamilyLatinGiven
             ? "a family name in a right-to-left script and a Latin given name"
             : "both family and given name in a right-to-left script";
}

// The first person of that kind with a grave and no addition; -1 for none.
int PersonOfKind(TNameKind K) {
  for (int P = 0; P < PersonCount; ++P) {
    const TPersonRec &R = PersonTable[P];
    if (R.GivenIndex <= 0 || R.AdditionIndex > 0 || R.StoneIndex < 0)
      continue;
    const bool Given = HoldsRightToLeft(GivenNames[R.GivenIndex]);
    if (HoldsRightToLeft(FamilyNames[R.FamilyIndex]) &&
        Given == (K == nkBothRightToLeft))
      return P;
  }
  return -1;
}

// How the person's "family, given" reads when it reads right.
QString ShownName(int Person) {
  const TPersonRec &R = PersonTable[Person];
  return Shown(QString::fromUtf8(FamilyNames[R.FamilyIndex])) + QStringLiteral(", ") +
         Shown(QString::fromUtf8(GivenNames[R.GivenIndex]));
}

QString Joined(const std::vector<QString> &Lines) {
  QString All;
  for (const QString &L : Lines)
    All += L + QLatin1Char('\n');
  return All;
}

// The lines of a widget as it paints them on the screen, where a painter
// takes the widget's direction.
std::vector<TRun> Painted(QWidget *W) {
  TTextRecorder Page(std::max(1, W->width()), std::max(1, W->height()));
  QPainter P(&Page);
  P.setLayoutDirection(W->layoutDirection());
  W->render(&P);
  P.end();
  return Page.Runs();
}

class ReadingOrder : public ::testing::TestWithParam<TNameKind> {
protected:
  void SetUp() override {
    Person = PersonOfKind(GetParam());
    if (Person < 0)
      GTEST_SKIP() << "the records have no person with " << Described(GetParam());
    const TPersonRec &R = PersonTable[Person];
    Family = QString::fromUtf8(FamilyNames[R.FamilyIndex]);
    Given = QString::fromUtf8(GivenNames[R.GivenIndex]);
    Want = ShownName(Person);
    Stone = R.StoneIndex;
  }

  // Expects one of the lines drawn to show the name in order.
  void ExpectNameShown(const std::vector<TRun> &Runs, const char *Where) {
    EXPECT_FALSE(LineShowing(Runs, Want).isEmpty())
        << Where << " shows no line with \"" << Want.toStdString() << "\"; its lines:\n"
        << Joined(ShownLines(Runs)).toStdString();
  }
  void ExpectNameRead(const QString &Text, const char *Where) {
    EXPECT_TRUE(ShownByLayout(Text).contains(Want))
        << Where << " \"" << Text.toStdString() << "\" shows as \""
        << ShownByLayout(Text).toStdString() << "\"";
  }

  int Person = -1, Stone = -1;
  QString Family, Given, Want;
};

} // namespace

TEST_P(ReadingOrder, ThePrintedPeoplePage) {
  TListStates States{*TestRecords()};
  States.SetListState(Person, lsListed);
  const TPageChoices People{false, false, true};

  // As the page painter lays the lines out on a paged device.
  TTextRecorder Page(2550, 3300, 300);
  {
    QPainter Painter(&Page);
    PaintPages(Painter, QRect(0, 0, 2550, 3300), [] {}, People, TPreviewView(), States);
  }
  ExpectNameShown(Page.Runs(), "the painted people page");

  // As the PDF holds it: each word where it stands on the page, the words of
  // a line in order of their left edges.
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString File = Dir.filePath(QStringLiteral("people.pdf"));
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(File);
  Printer.setPageSize(QPageSize(QPageSize::Letter));
  ASSERT_EQ(PrintPages(Printer, People, TPreviewView(), States), 1);
  std::vector<printtest::TWord> Words = printtest::Words(File, 1);
  ASSERT_FALSE(Words.empty()) << "pdftotext read nothing";
  std::stable_sort(Words.begin(), Words.end(),
                   [](const printtest::TWord &A, const printtest::TWord &B) { return A.X0 < B.X0; });
  // Blanks aside, and letters as written (a PDF may hold Arabic's shaped forms).
  const auto Plain = [](QString S) {
    S.remove(QLatin1Char(' '));
    return S.normalized(QString::NormalizationForm_KC);
  };
  std::vector<QString> Lines;
  std::vector<double> Tops;
  for (const printtest::TWord &W : Words) {
    const double Middle = (W.Y0 + W.Y1) / 2;
    size_t L = 0;
    while (L < Tops.size() && std::abs(Tops[L] - Middle) > 3)
      ++L;
    if (L == Tops.size()) {
      Tops.push_back(Middle);
      Lines.emplace_back();
    }
    Lines[L] += W.Text;
  }
  const QString Wanted = Plain(Want);
  EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(),
                          [&](const QString &L) { return Plain(L).contains(Wanted); }))
      << "no line of the PDF reads \"" << Wanted.toStdString() << "\"; its lines:\n"
      << Joined(Lines).toStdString();
}

TEST_P(ReadingOrder, TheCanvasOnAnImageDrawsAsALeftToRightLayout) {
  // The preview and the screen maps draw through the canvas on pixels: the
  // joined name, and the parts joined plainly, are laid out left to right
  // as their first letter would not have them.
  TPersonIterator It{*TestRecords()};
  It.Index = Person;
  std::string Name;
  It.FullName(Name);
  for (const QString &Text : {QString::fromStdString(Name), Family + QStringLiteral(", ") + Given}) {
    SCOPED_TRACE(Text.toStdString());
    QImage Drawn(600, 60, QImage::Format_RGB32);
    Drawn.fill(Qt::white);
    TCanvas Canvas(&Drawn);
    Canvas.Begin();
    Canvas.TextOut(10, 10, Text.toStdString());
    const QFont Font = Canvas.CurrentFont();
    Canvas.End();

    const auto Laid = [&](Qt::LayoutDirection Direction) {
      QImage Image(Drawn.size(), QImage::Format_RGB32);
      Image.fill(Qt::white);
      QPainter P(&Image);
      QTextLayout Layout(Text, Font, &Image);
      QTextOption Option;
      Option.setTextDirection(Direction);
      Layout.setTextOption(Option);
      Layout.beginLayout();
      Layout.createLine().setLineWidth(10000);
      Layout.endLayout();
      Layout.draw(&P, QPointF(10, 10));
      return Image;
    };
    EXPECT_EQ(Drawn, Laid(Qt::LeftToRight));
    // The isolates take no room: a page lays its lines out as before.
    EXPECT_EQ(Canvas.TextWidth(Text.toStdString()),
              Canvas.TextWidth(QString(Family + QStringLiteral(", ") + Given).toStdString()));
    if (GetParam() == nkRightToLeftFamilyLatinGiven) {
      // The check can tell: laid out right to left, the line differs.
      EXPECT_NE(Laid(Qt::RightToLeft), Laid(Qt::LeftToRight));
    }
  }
}

TEST_P(ReadingOrder, TheFindResultsAndWhatTheyTellAScreenReader) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  QTest::keyClick(V.ListView(), Qt::Key_F, Qt::ControlModifier);
  TFindField &Field = *V.List().FindField();
  auto *Edit = Named<QLineEdit>(&V.List(), "FindEdit");
  ASSERT_TRUE(Edit->hasFocus());
  TypeText(Edit, Family + QLatin1Char(' ') + Given);
  const int Row = Field.RowOfPerson(Person);
  ASSERT_GE(Row, 0) << "typing the name does not find the person";
  QListView *Results = Named<QListView>(&V.List(), "FindResults");
  Results->scrollTo(Field.Model().index(Row));
  QApplication::processEvents();
  ExpectNameShown(Painted(Results->viewport()), "the find results");
  ExpectNameRead(Field.Model().index(Row).data().toString(), "the result's text");

  // The name copied from where it shows, isolates and all, finds the person.
  TPersonIterator It{*TestRecords()};
  It.Index = Person;
  std::string Name;
  It.FullName(Name);
  ASSERT_NE(Name, std::string(QString(Family + ", " + Given).toStdString()))
      << "the joined name holds its isolates";
  QApplication::clipboard()->setText(QString::fromStdString(Name));
  Edit->selectAll();
  QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Edit->text().toStdString(), Name);
  EXPECT_GE(Field.RowOfPerson(Person), 0);
}

namespace {

// A point of the detail map over the stone, brought into view close enough
// for names; null when none shows the stone alone.
QPoint OnStone(TViewer &V, int Stone) {
  V.ZoomBar()->setValue(20);
  TDetailMapWithPeopleInfoForm &D = V.Detail();
  D.CenterOnStone(Stone);
  QApplication::processEvents();
  const TStoneShape &S = D.MapDisplay().StoneShape(Stone);
  const TRect View = D.ViewRect();
  for (int k = 0; k < 4; ++k) {
    const int X = (S.Corners[k].X + S.Corners[(k + 2) % 4].X * 3) / 4 - View.Left;
    const int Y = (S.Corners[k].Y + S.Corners[(k + 2) % 4].Y * 3) / 4 - View.Top;
    if (D.MapDisplay().StoneAt(X + View.Left, Y + View.Top) == Stone)
      return {X, Y};
  }
  return {};
}

// Every line of a label starts at its left edge: none is set right to left.
void ExpectLinesFromTheLeft(QLabel *Label) {
  std::vector<TRun> Runs = Painted(Label);
  ASSERT_FALSE(Runs.empty());
  const int Left = Label->contentsRect().left() + Label->margin();
  for (const TRun &R : Runs) {
    const bool First = std::none_of(Runs.begin(), Runs.end(), [&](const TRun &O) {
      return std::abs(O.Baseline - R.Baseline) <= 0.5 && O.X < R.X;
    });
    if (First) {
      EXPECT_LT(std::abs(R.X - Left), 1) << "a line starts at " << R.X << ": "
                                          << R.Text.toStdString();
    }
  }
}

} // namespace

TEST_P(ReadingOrder, ALabelWhoseFirstLineIsARightToLeftNameAlone) {
  // As the hover label of a person recorded by the family name only.
  const QString Text = Family + QStringLiteral("\n   Born: 1901");
  TLeftToRightLabel Label;
  Label.setText(Text);
  Label.adjustSize();
  Label.resize(Label.width() + 200, Label.height());
  ExpectLinesFromTheLeft(&Label);
  // Qt's own label would set both lines right to left, at its right edge.
  QLabel Plain;
  Plain.setTextFormat(Qt::PlainText);
  Plain.setText(Text);
  Plain.resize(Label.size());
  const std::vector<TRun> Runs = Painted(&Plain);
  EXPECT_TRUE(std::all_of(Runs.begin(), Runs.end(), [](const TRun &R) { return R.X > 100; }));
}

TEST_P(ReadingOrder, TheHoverLabelAndThePeopleInformationDialog) {
  TViewer V;
  const QPoint At = OnStone(V, Stone);
  ASSERT_FALSE(At.isNull()) << "the person's stone does not show alone";
  ASSERT_TRUE(V.Detail().MapDisplay().LabelsFit());
  QTest::mouseMove(V.DetailView(), At + QPoint(1, 0));
  QTest::mouseMove(V.DetailView(), At);
  QTest::qWait(300);
  auto *Label = Named<QLabel>(&V.Detail(), "StoneInfoLabel");
  ASSERT_TRUE(Label->isVisible());
  ExpectNameShown(Painted(Label), "the hover label");
  ExpectLinesFromTheLeft(Label);

  bool Came = false;
  QTimer::singleShot(0, [&] {
    auto *Dlg = qobject_cast<TAddClickedStoneInfoDlg *>(QApplication::activeModalWidget());
    if (!Dlg)
      return;
    Came = true;
    auto *Text = Named<QLabel>(Dlg, "PeopleInfoLabel");
    ExpectNameShown(Painted(Text), "the dialog");
    ExpectLinesFromTheLeft(Text);
    QTest::keyClick(Dlg, Qt::Key_Escape);
  });
  QTest::mouseClick(V.DetailView(), Qt::LeftButton, Qt::NoModifier, At);
  EXPECT_TRUE(Came) << "the click opened no dialog";
}

TEST_P(ReadingOrder, TheGraveCursorAndItsSpokenName) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  ASSERT_FALSE(OnStone(V, Stone).isNull()) << "the person's stone does not show alone";
  V.Detail().setFocus();
  QApplication::processEvents();
  TDetailMapKeyboard &Cursor = V.Detail().Keyboard();
  for (int Step = 0; Step < StoneCount && Cursor.CursorStone() != Stone; ++Step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  ASSERT_EQ(Cursor.CursorStone(), Stone) << "Tab never reaches the person's grave";
  auto *Label = Named<QLabel>(&V.Detail(), "GraveCursorLabel");
  ExpectNameShown(Painted(Label), "the grave cursor's label");
  ExpectLinesFromTheLeft(Label);
  QAccessibleInterface *Grave = QAccessible::queryAccessibleInterface(&Cursor);
  ASSERT_TRUE(Grave);
  ExpectNameRead(Grave->text(QAccessible::Name), "the grave's accessible name");
}

TEST_P(ReadingOrder, ThePeopleListRowAndWhatItTellsAScreenReader) {
  TViewer V;
  V.People().SetListState(Person, lsListedSelected);
  QApplication::processEvents();
  QListView *List = V.ListView();
  ASSERT_EQ(List->model()->rowCount(), 1);
  ExpectNameShown(Painted(List->viewport()), "the people list");
  const QModelIndex Row = List->model()->index(0, 0);
  ExpectNameRead(Row.data(Qt::AccessibleTextRole).toString(), "the row's accessible text");
  // A search by first letters compares the name as typed.
  EXPECT_TRUE(Row.data().toString().startsWith(Family)) << Row.data().toString().toStdString();

  // Drawn on an image, as a test or a picture of the list would.
  TTextRecorder Page(600, 200);
  {
    QPainter P(&Page);
    PaintPersonRow(P, QRect(0, 0, 600, 200), *TestRecords(), Person, lsListed, false);
  }
  ExpectNameShown(Page.Runs(), "a person's row painted apart");
}

namespace {
class ReadingOrderRecordsDialog : public recordsdialog::RecordsDialogTest,
                                  public ::testing::WithParamInterface<TNameKind> {};
} // namespace

TEST_P(ReadingOrderRecordsDialog, TheInformationOfTheChosenPeople) {
  const int Person = PersonOfKind(GetParam());
  if (Person < 0)
    GTEST_SKIP() << "the records have no person with " << Described(GetParam());
  const int Family = PersonTable[Person].FamilyIndex;
  const std::vector<int> Members = recordsdialog::Members(Family);
  const int Row = int(std::find(Members.begin(), Members.end(), Person) - Members.begin());
  std::vector<TRun> Runs;
  Open([&] {
    ClickFamily(Family);
    ClickRow(Row);
    QApplication::processEvents();
    Runs = Painted(Panel().ScrollBox()->viewport());
  });
  const QString Want = ShownName(Person);
  EXPECT_FALSE(LineShowing(Runs, Want).isEmpty())
      << "the panel shows no line with \"" << Want.toStdString() << "\"; its lines:\n"
      << Joined(ShownLines(Runs)).toStdString();
}

namespace {
std::string KindName(const ::testing::TestParamInfo<TNameKind> &I) {
  return I.param == nkRightToLeftFamilyLatinGiven ? "RightToLeftFamilyLatinGiven"
                                                  : "BothRightToLeft";
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Names, ReadingOrder,
                         ::testing::Values(nkRightToLeftFamilyLatinGiven, nkBothRightToLeft),
                         KindName);
INSTANTIATE_TEST_SUITE_P(Names, ReadingOrderRecordsDialog,
                         ::testing::Values(nkRightToLeftFamilyLatinGiven, nkBothRightToLeft),
                         KindName);
