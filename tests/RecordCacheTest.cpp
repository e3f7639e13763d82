// A folder's compiled form in the cache: taken while the files are those it
// was made from, and never over the files themselves.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "records/RecordCache.h"
#include "records/RecordCacheForm.h"
#include "records/RecordFolder.h"
#include "tests/support/TestRecords.h"

namespace {

// Field by field: padding in the records may differ.
void ExpectSameTables(const TRecordTables &A, const TRecordTables &B) {
  const auto Texts = [](const TRecordTables &T) {
    return std::vector<std::pair<const char *const *, int>>{
        {T.FamilyNames, T.FamilyNameCount}, {T.GivenNames, T.GivenNameCount},
        {T.NameAdditions, T.NameAdditionCount}, {T.MonthTexts, T.MonthTextCount},
        {T.DayTexts, T.DayTextCount}, {T.YearTexts, T.YearTextCount},
        {T.FullDates, T.FullDateCount}, {T.Inscriptions, T.InscriptionCount},
        {T.NoteTexts, T.NoteTextCount}, {T.TitleLines, T.TitleLineCount},
        {T.AboutLines, T.AboutLineCount}, {T.StoneKeys, T.StoneCount}};
  };
  const auto TA = Texts(A), TB = Texts(B);
  for (size_t k = 0; k < TA.size(); ++k) {
    ASSERT_EQ(TA[k].second, TB[k].second) << "texts " << k;
    for (int i = 0; i < TA[k].second; ++i)
      ASSERT_STREQ(TA[k].first[i], TB[k].first[i]) << "texts " << k << " entry " << i;
  }
  ASSERT_EQ(A.DirectionCount, B.DirectionCount);
  for (int i = 0; i < A.DirectionCount; ++i) {
    EXPECT_EQ(A.DirectionTable[i].Sine, B.DirectionTable[i].Sine);
    EXPECT_EQ(A.DirectionTable[i].Cosine, B.DirectionTable[i].Cosine);
  }
  ASSERT_EQ(A.RowCount, B.RowCount);
  for (int i = 0; i < A.RowCount; ++i)
    EXPECT_TRUE(A.RowTable[i].X0 == B.RowTable[i].X0 && A.RowTable[i].Y0 == B.RowTable[i].Y0 &&
                A.RowTable[i].Direction == B.RowTable[i].Direction)
        << "row " << i;
  ASSERT_EQ(A.StoneCount, B.StoneCount);
  for (int i = 0; i < A.StoneCount; ++i) {
    const TStoneRec &S = A.StoneTable[i], &T = B.StoneTable[i];
    ASSERT_TRUE(S.Row == T.Row && S.Width == T.Width && S.Depth == T.Depth &&
                S.Position == T.Position && S.FamilyIndex1 == T.FamilyIndex1 &&
                S.FamilyIndex2 == T.FamilyIndex2 && S.FamilyIndex3 == T.FamilyIndex3)
        << "stone " << i;
  }
  ASSERT_EQ(A.PersonCount, B.PersonCount);
  for (int i = 0; i < A.PersonCount; ++i) {
    const TPersonRec &P = A.PersonTable[i], &Q = B.PersonTable[i];
    ASSERT_TRUE(P.PersonNumber == Q.PersonNumber && P.FamilyIndex == Q.FamilyIndex &&
                P.GivenIndex == Q.GivenIndex && P.AdditionIndex == Q.AdditionIndex &&
                P.BirthMonthIndex == Q.BirthMonthIndex && P.BirthDayIndex == Q.BirthDayIndex &&
                P.BirthYearIndex == Q.BirthYearIndex && P.DeathMonthIndex == Q.DeathMonthIndex &&
                P.DeathDayIndex == Q.DeathDayIndex && P.DeathYearIndex == Q.DeathYearIndex &&
                P.BurialDateIndex == Q.BurialDateIndex &&
                P.InscriptionIndex == Q.InscriptionIndex && P.NoteIndex == Q.NoteIndex &&
                P.StoneIndex == Q.StoneIndex)
        << "person " << i;
  }
  ASSERT_EQ(A.LandmarkCount, B.LandmarkCount);
  for (int k = 0; k < A.LandmarkCount; ++k) {
    const TLandmarkRec &L = A.Landmarks[k], &M = B.Landmarks[k];
    EXPECT_STREQ(L.Name, M.Name);
    EXPECT_EQ(L.Kind, M.Kind);
    EXPECT_EQ(L.Fill, M.Fill);
    ASSERT_EQ(L.PointCount, M.PointCount);
    for (int p = 0; p < L.PointCount; ++p)
      EXPECT_TRUE(L.Points[p] == M.Points[p]) << "landmark " << k << " point " << p;
  }
  EXPECT_STREQ(A.Caption, B.Caption);
  EXPECT_STREQ(A.Document, B.Document);
  EXPECT_STREQ(A.PdfFile, B.PdfFile);
  EXPECT_EQ(A.FirstPersonFamily, B.FirstPersonFamily);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(A.Opening[k], B.Opening[k]);
  EXPECT_TRUE(A.NorthBearing == B.NorthBearing ||
              (A.NorthBearing != A.NorthBearing && B.NorthBearing != B.NorthBearing));
  EXPECT_EQ(A.MetresPerUnit, B.MetresPerUnit);
}

class RecordCacheTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Scratch.isValid());
    // The folder of the records in use; the built-in ones have none, and the
    // spreadsheet-made kirkyard stands in for them.
    QString From = QString::fromStdString(TestRecords()->Folder());
    if (From.isEmpty())
      From = QStringLiteral(TW_TEST_RECORDS_DIR "/kirkyard");
    Folder = Scratch.filePath(QStringLiteral("records"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    for (const QFileInfo &F : QDir(From).entryInfoList({QStringLiteral("*.tsv"), QStringLiteral("*.csv")}))
      ASSERT_TRUE(QFile::copy(F.filePath(), Folder + QLatin1Char('/') + F.fileName()));
    Cache = Scratch.filePath(QStringLiteral("cache/records")).toStdString();
  }

  // Reads the folder with the cache; FromCache says how.
  TRecordSetPtr Read(bool &FromCache) {
    Faults.clear();
    return ReadRecordFolder(Folder.toStdString(), Faults, Cache, &FromCache);
  }
  QString KeptForm() const {
    return QString::fromStdString(RecordCachePath(Cache, QDir(Folder).absolutePath().toStdString()));
  }
  // The record file of that name, of whichever kind the folder holds.
  QString FileOf(const QString &Stem) const {
    const QStringList Found = QDir(Folder).entryList({Stem + QStringLiteral(".*")});
    return Found.isEmpty() ? QString() : Folder + QLatin1Char('/') + Found.front();
  }

  QTemporaryDir Scratch;
  QString Folder;
  std::string Cache;
  std::vector<std::string> Faults;
};

} // namespace

TEST_F(RecordCacheTest, TheKeptFormGivesWhatTheFilesGive) {
  bool FromCache = true;
  const TRecordSetPtr Files = Read(FromCache);
  ASSERT_TRUE(Files) << (Faults.empty() ? "" : Faults.front());
  EXPECT_FALSE(FromCache);
  ASSERT_TRUE(QFileInfo(KeptForm()).isFile()) << "nothing kept at " << KeptForm().toStdString();
  EXPECT_EQ(QFileInfo(KeptForm()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

  const TRecordSetPtr Kept = Read(FromCache);
  ASSERT_TRUE(Kept);
  EXPECT_TRUE(FromCache);
  EXPECT_EQ(Kept->Folder(), Files->Folder());
  ExpectSameTables(Kept->Tables(), Files->Tables());
  // What is worked out of a set comes out the same of either.
  EXPECT_EQ(Kept->SurveyReach(), Files->SurveyReach());
  for (int i = 0; i < Files->PersonCount(); i += std::max(1, Files->PersonCount() / 50))
    EXPECT_EQ(Kept->PersonNumbered(Files->Person(i).PersonNumber), i);
  // The kept set outlives the next reading, which replaces the form it maps.
  ASSERT_TRUE(QFile::remove(KeptForm()));
  ASSERT_TRUE(Read(FromCache));
  EXPECT_FALSE(FromCache);
  ExpectSameTables(Kept->Tables(), Files->Tables());
}

// A change to the files, even one that keeps a file's size and puts its
// time back, reads the files again.
TEST_F(RecordCacheTest, AnyChangeToTheFilesReadsThemAgain) {
  bool FromCache = false;
  ASSERT_TRUE(Read(FromCache)) << (Faults.empty() ? "" : Faults.front());
  const QString Cemetery = FileOf(QStringLiteral("cemetery"));
  ASSERT_FALSE(Cemetery.isEmpty());

  // The caption's first letter changed in place, the file's time put back.
  struct stat Was {};
  ASSERT_EQ(::stat(QFile::encodeName(Cemetery).constData(), &Was), 0);
  QFile File(Cemetery);
  ASSERT_TRUE(File.open(QIODevice::ReadWrite));
  QByteArray Bytes = File.readAll();
  const TRecordSetPtr Before = Read(FromCache);
  ASSERT_TRUE(FromCache);
  const QByteArray Caption(Before->Tables().Caption);
  const qsizetype At = Bytes.indexOf(Caption);
  if (Caption.isEmpty() || At < 0)
    GTEST_SKIP() << "the caption is not written as is in " << Cemetery.toStdString();
  Bytes[At] = Bytes[At] == 'Q' ? 'Z' : 'Q';
  ASSERT_TRUE(File.seek(0));
  ASSERT_EQ(File.write(Bytes), Bytes.size());
  File.close();
  const struct timespec Times[2] = {Was.st_atim, Was.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(Cemetery).constData(), Times, 0), 0);
  const TRecordSetPtr After = Read(FromCache);
  ASSERT_TRUE(After) << (Faults.empty() ? "" : Faults.front());
  EXPECT_FALSE(FromCache);
  EXPECT_EQ(After->Tables().Caption[0], Bytes[At]);
  // Kept again as it now is.
  EXPECT_STREQ(Read(FromCache)->Tables().Caption, After->Tables().Caption);
  EXPECT_TRUE(FromCache);

  // A file of the other kind beside one: the files' fault, not the form.
  const QFileInfo People(FileOf(QStringLiteral("people")));
  const QString Other = People.path() + QStringLiteral("/people.") +
                        (People.suffix() == QStringLiteral("tsv") ? QStringLiteral("csv")
                                                                  : QStringLiteral("tsv"));
  ASSERT_TRUE(QFile::copy(People.filePath(), Other));
  EXPECT_FALSE(Read(FromCache));
  EXPECT_FALSE(FromCache);
  EXPECT_FALSE(Faults.empty());
  // And gone again: the files are again those the form was made from.
  ASSERT_TRUE(QFile::remove(Other));
  EXPECT_TRUE(Read(FromCache));
  EXPECT_TRUE(FromCache);
  // A record file gone.
  ASSERT_TRUE(QFile::remove(People.filePath()));
  EXPECT_FALSE(Read(FromCache));
  EXPECT_FALSE(Faults.empty());
}

// A damaged form is passed over, the files read and the form made again.
TEST_F(RecordCacheTest, ADamagedFormIsReadFromTheFilesAndMadeAgain) {
  bool FromCache = false;
  const TRecordSetPtr Files = Read(FromCache);
  ASSERT_TRUE(Files) << (Faults.empty() ? "" : Faults.front());
  QFile Form(KeptForm());
  ASSERT_TRUE(Form.open(QIODevice::ReadOnly));
  const QByteArray Whole = Form.readAll();
  Form.close();
  ASSERT_GT(Whole.size(), 64);
  QByteArray Flipped = Whole, Version = Whole;
  Flipped[Whole.size() / 2] = char(Flipped[Whole.size() / 2] ^ 0x20);
  Version[8] = char(Version[8] + 1);
  const struct {
    const char *Name;
    QByteArray Bytes;
  } Damages[] = {
      {"empty", QByteArray()},
      {"the header alone", Whole.left(48)},
      {"cut short by a byte", Whole.chopped(1)},
      {"a byte more", Whole + 'x'},
      {"a bit changed in the middle", Flipped},
      {"of another format version", Version},
      {"something else altogether", QByteArray(Whole.size(), '\x7f')},
  };
  for (const auto &D : Damages) {
    SCOPED_TRACE(D.Name);
    ASSERT_TRUE(Form.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(Form.write(D.Bytes), D.Bytes.size());
    Form.close();
    const TRecordSetPtr Again = Read(FromCache);
    ASSERT_TRUE(Again);
    EXPECT_FALSE(FromCache);
    ExpectSameTables(Again->Tables(), Files->Tables());
    ASSERT_TRUE(Read(FromCache));
    EXPECT_TRUE(FromCache) << "not made again";
  }
}

// Where nothing can be kept, the files are read each time all the same.
TEST_F(RecordCacheTest, ACacheThatCannotBeWrittenLeavesTheFilesRead) {
  // A file where the cache's folder would be.
  QFile Blocker(QString::fromStdString(Cache));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(Blocker).path()));
  ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
  Blocker.close();
  for (int Time = 0; Time < 2; ++Time) {
    bool FromCache = true;
    ASSERT_TRUE(Read(FromCache)) << (Faults.empty() ? "" : Faults.front());
    EXPECT_FALSE(FromCache);
  }
}

// A form half written when the program was killed goes at the next writing,
// once old enough that no other program can still be writing it.
TEST_F(RecordCacheTest, HalfWrittenFormsOfAKilledProgramGoAtTheNextWriting) {
  bool FromCache = true;
  ASSERT_TRUE(Read(FromCache)) << (Faults.empty() ? "" : Faults.front());
  const QString Old = KeptForm() + QStringLiteral(".Ab12Cd"), Recent = KeptForm() + QStringLiteral(".Ef34Gh");
  for (const QString &Name : {Old, Recent}) {
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("half");
  }
  {
    QFile F(Old);
    ASSERT_TRUE(F.open(QIODevice::ReadWrite));
    ASSERT_TRUE(F.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(QFile::remove(KeptForm()));
  ASSERT_TRUE(Read(FromCache));
  EXPECT_FALSE(FromCache);
  EXPECT_TRUE(QFileInfo::exists(KeptForm()));
  EXPECT_FALSE(QFileInfo::exists(Old));
  EXPECT_TRUE(QFileInfo::exists(Recent));
}

// The form is hashed as it is written, a piece at a time; the pieces may
// be cut anywhere and still give the hash of the whole.
TEST(RecordCacheHash, PiecesCutAnywhereHashAsTheWhole) {
  std::string Bytes;
  for (int i = 0; i < 200; ++i)
    Bytes += char(i * 37 + 11);
  for (size_t Size : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(63), size_t(200)}) {
    const uint64_t Whole = recordcache::Hash(Bytes.data(), Size);
    for (size_t Cut : {size_t(1), size_t(3), size_t(8), size_t(13)}) {
      recordcache::THasher H(Size);
      for (size_t At = 0; At < Size; At += Cut)
        H.Add(Bytes.data() + At, std::min(Cut, Size - At));
      EXPECT_EQ(H.Finish(), Whole) << Size << " bytes in pieces of " << Cut;
    }
  }
  EXPECT_NE(recordcache::Hash(Bytes.data(), 9), recordcache::Hash(Bytes.data() + 1, 9));
}
