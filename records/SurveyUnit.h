#pragma once
// The survey frame and every record iterator: stones, people (all, or one
// family), a person's information lines, and the landmark outlines. Every
// point goes out through the frame's Transform, so the same iterator speaks
// survey units on a plain survey and map pixels on a map.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "records/rExtentUnit.h"
#include "records/DBUnit.h"
#include "records/IteratorUnit.h"
#include "records/RecordSet.h"

class TStoneIterator;

class TSurvey : public TrExtent {
public:
  // The records must outlive the frame.
  explicit TSurvey(const TRecordSet &ARecords);
  ~TSurvey() override;
  TSurvey(const TSurvey &) = delete;
  TSurvey &operator=(const TSurvey &) = delete;

  // The room a stone label may take, in this frame's units.
  virtual double LabelWidth() const;

  const TRecordSet &Records() const { return FRecords; }
  const TRecordTables &Tables() const { return FRecords.Tables(); }

private:
  const TRecordSet &FRecords;

public:
  std::unique_ptr<TStoneIterator> Stones;
};

// The point Along the row and Across it, in the row's own axes.
void RowPoint(int Row, int Along, int Across, TrPoint &P, const TSurvey &Frame);
// The same in survey units, and a stone's centre and corners (as Corner1..4
// give them) in survey units: for those that work out many stones without
// an iterator's calls, with the same operations in the same order.
TrPoint RowSurveyPoint(const TRecordTables &T, int Row, int Along, int Across);
void StoneSurveyPoints(const TRecordTables &T, int Stone, TrPoint &Centre, TrPoint (&Corners)[4]);
// The point Along the row, then moved by (DX, DY) along the survey axes.
void RowPointOffset(int Row, int Along, int DX, int DY, TrPoint &P, const TSurvey &Frame);

class TStoneIterator : public TArrayIterator {
public:
  explicit TStoneIterator(const TSurvey *AFrame);

  int Width() const;
  int Depth() const;
  bool HasSize() const;
  int FamilyIndex1() const;
  int FamilyIndex2() const;
  void CenterPoint(TrPoint &P) const;
  void Corner1(TrPoint &P) const;
  void Corner2(TrPoint &P) const;
  void Corner3(TrPoint &P) const;
  void Corner4(TrPoint &P) const;

  const TSurvey *Frame;

private:
  // Corner k (1..4): signs of the along and across half sizes for a stone
  // with size, or of the survey-axis offsets for one without.
  void Corner(int SignAlong, int SignAcross, int SignDX, int SignDY, TrPoint &P) const;
};

class TPersonInformationIterator;

class TPersonIterator : public TArraySubsetIterator {
public:
  // The records must outlive the iterator.
  explicit TPersonIterator(const TRecordSet &ARecords);
  ~TPersonIterator() override;
  TPersonIterator(const TPersonIterator &) = delete;
  TPersonIterator &operator=(const TPersonIterator &) = delete;

  // Landing on a person restarts the walk over that person's lines.
  bool Next() override;

  uint32_t PersonNumber() const;
  void FamilyName(std::string &S) const;
  // The given name with its addition, and "family, given": joined as
  // NameParts.h joins, so a right-to-left part comes between isolates.
  void GivenName(std::string &S) const;
  void FullName(std::string &S) const;
  void BirthMonth(std::string &S) const;
  void BirthDay(std::string &S) const;
  void BirthYear(std::string &S) const;
  void DeathMonth(std::string &S) const;
  void DeathDay(std::string &S) const;
  void DeathYear(std::string &S) const;
  void BurialDate(std::string &S) const;
  void Inscription(std::string &S) const;
  void Notes(std::string &S) const;
  int StoneIndex() const;

  std::unique_ptr<TPersonInformationIterator> Info;
  const TRecordSet &Records;

protected:
  const TPersonRec &Current() const;
};

class TFamilyPersonIterator : public TPersonIterator {
public:
  TFamilyPersonIterator(const TRecordSet &ARecords, int AFamilyIndex);
  bool Includes() const override;

  int32_t FamilyIndex;
};

// Walks the kinds of information line that the current person has.
class TPersonInformationIterator : public TArraySubsetIterator {
public:
  explicit TPersonInformationIterator(const TPersonIterator *APerson);

  bool Includes() const override;
  bool LineIsPresent(uint8_t Kind) const;
  int LineCount() const;
  // The line under the cursor; the recorded texts in it are parts as the
  // names are (NameParts.h).
  void LineText(std::string &S) const;

  const TPersonIterator *Person;
};

// A, a blank, B (either alone when the other is empty), joined as name parts.
void JoinWithBlank(const std::string &A, const std::string &B, std::string &S);
void JoinDate(const std::string &Month, const std::string &Day, const std::string &Year,
              std::string &S);
bool AnyNonEmpty(const std::string &A, const std::string &B, const std::string &C);

// The points of one landmark outline, through the frame.
class TLandmarkPtIterator : public TArrayIterator {
public:
  TLandmarkPtIterator(const TSurvey *AFrame, const TLandmarkRec &ALandmark);

  void Point(TrPoint &P) const;

  const TSurvey *Frame;
  const TLandmarkRec &Landmark;
};
