// The About box names the program and the records in use, and shows nothing
// but the records' own words besides: no cemetery is built into its texts.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "WindowTestSupport.h"
#include "app/AboutBoxUnit.h"

using printtest::Answer;

namespace {

struct TShown {
  QString Title;
  QStringList Lines;
};

// The About box as the About button opens it.
TShown OpenAbout(TViewer &V) {
  TShown Shown;
  bool Answered = false;
  Answer<TAboutBox>(
      [&](TAboutBox *B) {
        Shown.Title = B->windowTitle();
        for (const QLabel *L : B->findChildren<QLabel *>())
          if (L->isVisible())
            Shown.Lines << L->text();
        QTest::keyClick(B, Qt::Key_Return);
      },
      &Answered);
  QTest::mouseClick(Named<QPushButton>(&V.Main(), "AboutButton"), Qt::LeftButton);
  EXPECT_TRUE(Answered);
  return Shown;
}

} // namespace

TEST(AboutBox, NamesTheProgramAndTheRecordsInUse) {
  TViewer V;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&V.Main()));
  QStringList Own;
  for (int k = 0; k < RecordTables().AboutLineCount; ++k)
    Own << QString::fromUtf8(RecordTables().AboutLines[k]);
  const QString Records = "Records: " + QString::fromUtf8(RecordTables().Caption);
  const struct {
    const char *Name;
    std::string Folder;
    QString FolderLine;
  } Cases[] = {
      {"built-in records", "", "Built into the program"},
      {"records from a folder", "/srv/records/hillside", "Folder: /srv/records/hillside"},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    V.Windows().SetRecordFolder(C.Folder);
    const TShown Shown = OpenAbout(V);
    EXPECT_EQ(Shown.Title, "Tarnwick Map");
    EXPECT_EQ(Shown.Lines, QStringList({Records, C.FolderLine}) + Own);
  }
}
