// How name parts are joined: a part in a right-to-left script between
// directional isolates, every other part byte for byte as recorded; and
// the records' own names joined so, whatever records the program was built
// with.
#include <string>

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

#include "records/NameParts.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

const std::string FSI(FirstStrongIsolate), PDI(PopDirectionalIsolate);

std::string Utf8(char32_t C) { return QString::fromUcs4(&C, 1).toStdString(); }

std::string Join(const std::string &A, const std::string &Separator, const std::string &B) {
  std::string S = "left over";
  JoinNameParts(A, Separator, B, S);
  return S;
}

} // namespace

TEST(NameParts, WhatHoldsARightToLeftCharacter) {
  struct TCase {
    const char *Text;
    bool RightToLeft;
  };
  const TCase Cases[] = {
      {"", false},
      {"Young", false},
      {"Zoë Ångström", false},
      {"Παπαδόπουλος", false},
      {"Иванов", false},
      {"山田", false},
      {"김", false},
      {"1835 (infant)", false},
      {"כהן", true},
      {"حداد", true},
      {"Zoë כהן", true},           // one such letter is enough
      {"ܫܠܡܐ", true},               // Syriac
      {"\xE2\x80\x8F", true},       // the right-to-left mark
      {"\xF0\x9E\xA4\x80", true},   // Adlam, beyond the first plane
      {"\xD7", false},              // a cut sequence holds no letter
      {"\xD7\x41", false},          // a lead byte before ASCII
      {"\xC0\x80", false},          // an overlong encoding
  };
  for (const TCase &C : Cases)
    EXPECT_EQ(HoldsRightToLeft(C.Text), C.RightToLeft) << C.Text;
}

TEST(NameParts, EveryStrongRightToLeftCharacterAndNoLeftToRightOne) {
  // Against Qt's Unicode tables: the letters of class R and AL are found,
  // no letter of class L is.
  int Missed = 0, Wrong = 0;
  for (char32_t C = 0x80; C <= 0x10FFFF; ++C) {
    if (C >= 0xD800 && C <= 0xDFFF)
      continue;
    const QChar::Direction D = QChar::direction(C);
    const bool Found = HoldsRightToLeft(Utf8(C));
    if ((D == QChar::DirR || D == QChar::DirAL) && !Found && ++Missed <= 5)
      ADD_FAILURE() << "U+" << std::hex << unsigned(C) << " is right to left";
    if (D == QChar::DirL && Found && ++Wrong <= 5)
      ADD_FAILURE() << "U+" << std::hex << unsigned(C) << " is left to right";
  }
  EXPECT_EQ(Missed, 0);
  EXPECT_EQ(Wrong, 0);
}

TEST(NameParts, OnlyRightToLeftPartsAreSetApart) {
  struct TCase {
    const char *What;
    std::string A, Separator, B, Want;
  };
  const TCase Cases[] = {
      {"Latin parts as they are", "Young", ", ", "Patience", "Young, Patience"},
      {"other left-to-right scripts too", "Иванов", ", ", "Пётр", "Иванов, Пётр"},
      {"a right-to-left family name", "כהן", ", ", "Zoë", FSI + "כהן" + PDI + ", Zoë"},
      {"a right-to-left given name", "Zoë", ", ", "כהן", "Zoë, " + FSI + "כהן" + PDI},
      {"both", "حداد", ", ", "ليلى", FSI + "حداد" + PDI + ", " + FSI + "ليلى" + PDI},
      {"an addition", "שרה", " ", "(infant)", FSI + "שרה" + PDI + " (infant)"},
      {"a suffix that brings its comma", "דוד", "", ", Jr.", FSI + "דוד" + PDI + ", Jr."},
      {"an empty part", "", ", ", "כהן", ", " + FSI + "כהן" + PDI},
      {"nothing", "", "", "", ""},
  };
  for (const TCase &C : Cases)
    EXPECT_EQ(Join(C.A, C.Separator, C.B), C.Want) << C.What;

  // A part may be a view of the result.
  std::string S = "כהן";
  JoinNameParts(S, ", ", S, S);
  EXPECT_EQ(S, FSI + "כהן" + PDI + ", " + FSI + "כהן" + PDI);

  std::string Appended = "x";
  AppendNamePart(Appended, "Zoë");
  EXPECT_EQ(Appended, "xZoë");
}

TEST(NameParts, DatesJoinTheirPartsSo) {
  std::string S;
  JoinDate("7th Mo.", "12th", "1835", S);
  EXPECT_EQ(S, "7th Mo. 12th 1835");
  JoinDate("ניסן", "12", "1850", S);
  EXPECT_EQ(S, FSI + "ניסן" + PDI + " 12 1850");
  JoinDate("", "", "رجب", S);
  EXPECT_EQ(S, "رجب");
}

TEST(NameParts, RemovingTheIsolatesGivesThePartsAsJoinedPlainly) {
  std::string S = Join(Join("שרה", " ", "(אלמנה)"), ", ", "Zoë");
  ASSERT_NE(S.find(FSI), std::string::npos);
  RemoveIsolates(S);
  EXPECT_EQ(S, "שרה (אלמנה), Zoë");
  std::string Plain = "Young, Patience";
  RemoveIsolates(Plain);
  EXPECT_EQ(Plain, "Young, Patience");
}

TEST(NameParts, TheRecordsNamesAreTheirPartsJoinedAndSetApartOnlyWhereRightToLeft) {
  // Every person of the records in use: a name with no right-to-left part is
  // byte for byte family, comma, given, addition; any other differs from
  // that only by its isolates.
  TPersonIterator It{*TestRecords()};
  std::string Full, Given;
  int SetApart = 0;
  It.Reset();
  while (It.Next()) {
    const TPersonRec &R = PersonTable[It.Index];
    const std::string F = FamilyNames[R.FamilyIndex];
    std::string G = GivenNames[R.GivenIndex];
    std::string A = R.AdditionIndex >= 1 ? NameAdditions[R.AdditionIndex] : "";
    if (!A.empty())
      G += (A[0] == ',' ? "" : " ") + A;
    const std::string Plain = G.empty() ? F : F + ", " + G;
    It.FullName(Full);
    It.GivenName(Given);
    if (!HoldsRightToLeft(Plain)) {
      ASSERT_EQ(Full, Plain) << "person " << It.Index;
      ASSERT_EQ(Given, G) << "person " << It.Index;
      continue;
    }
    // A family name alone is no joined text: it stays as recorded.
    if (G.empty()) {
      EXPECT_EQ(Full, Plain) << "person " << It.Index;
      continue;
    }
    ++SetApart;
    EXPECT_NE(Full, Plain) << "person " << It.Index;
    RemoveIsolates(Full);
    RemoveIsolates(Given);
    EXPECT_EQ(Full, Plain) << "person " << It.Index;
    EXPECT_EQ(Given, G) << "person " << It.Index;
  }
  RecordProperty("NamesSetApart", SetApart);
}

TEST(NameParts, InformationLinesSetApartOnlyTheirRightToLeftTexts) {
  // Every line of every person of the records in use: a line without a
  // right-to-left letter is as it always was, without an isolate; any other
  // opens as many isolates as it closes.
  TPersonIterator It{*TestRecords()};
  std::string Line;
  It.Reset();
  while (It.Next()) {
    while (It.Info->Next()) {
      It.Info->LineText(Line);
      size_t Opened = 0, Closed = 0;
      for (size_t At = Line.find(FSI); At != std::string::npos; At = Line.find(FSI, At + 1))
        ++Opened;
      for (size_t At = Line.find(PDI); At != std::string::npos; At = Line.find(PDI, At + 1))
        ++Closed;
      if (!HoldsRightToLeft(Line)) {
        ASSERT_EQ(Opened, 0u) << "person " << It.Index << ": " << Line;
      }
      ASSERT_EQ(Opened, Closed) << "person " << It.Index << ": " << Line;
    }
  }
}
