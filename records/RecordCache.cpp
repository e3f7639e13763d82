/*
 * Finds out whether a kept compiled form still matches a record folder and, if so, maps it and
 * builds a record set whose tables point into the mapping. The load first compares the header,
 * then the folder and file stamp at the start of the body, then the hash, and only then reads the
 * tables and checks their indexes. A single reader carries its position through the body, so its
 * calls must follow the order in which the writer put the values. A mismatch at any step yields
 * null.
 */
#include "records/RecordCache.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records/RecordCacheForm.h"
#include "records/compiler/RecordCompiler.h"

using namespace recordcache;

namespace {

// Walks the body from front to back. The first failure clears FOk for good, and later reads then
// return zeros or nothing, so a caller may read several values and ask Ok once before relying on
// them.
class TReader {
public:
  TReader(const char *Base, size_t Size) : FBase(Base), FSize(Size) {}
  bool Ok() const { return FOk; }

  template <class T> T Value() {
    T V{};
    if (Align() && FSize - FAt >= sizeof V) {
      std::memcpy(&V, FBase + FAt, sizeof V);
      FAt += sizeof V;
    } else {
      FOk = false;
    }
    return V;
  }
  // The array in place; null when empty.
  template <class T> const T *Array(int &N) {
    N = Count();
    // Dividing the bytes left, instead of multiplying N by the element size, keeps a huge count
    // from overflowing the test.
    if (!Align() || (FSize - FAt) / sizeof(T) < size_t(N))
      return Fail<T>(N);
    const T *P = reinterpret_cast<const T *>(FBase + FAt);
    FAt += sizeof(T) * size_t(N);
    return N > 0 ? P : nullptr;
  }
  void Texts(std::vector<const char *> &Out) {
    const int N = Count();
    const uint64_t Bytes = Value<uint64_t>();
    // A text takes at least its closing NUL, so fewer bytes than texts cannot be right; this also
    // bounds the resize below by the file's size.
    if (!FOk || Bytes > FSize - FAt || Bytes < uint64_t(N)) {
      FOk = false;
      return;
    }
    const char *P = FBase + FAt, *End = P + Bytes;
    Out.resize(size_t(N));
    for (int i = 0; i < N; ++i) {
      const void *Nul = std::memchr(P, '\0', size_t(End - P));
      if (!Nul) {
        FOk = false;
        return;
      }
      Out[size_t(i)] = P;
      P = static_cast<const char *>(Nul) + 1;
    }
    // The N texts must fill the stated bytes exactly; a surplus means the count and the size
    // disagree.
    FOk = FOk && P == End;
    FAt += Bytes;
  }
  const char *Text() {
    std::vector<const char *> One;
    Texts(One);
    if (One.size() != 1)
      FOk = false;
    // One goes away on return, but the pointer it held leads into the mapping.
    return FOk ? One[0] : "";
  }
  bool AtEnd() const { return FOk && FAt == FSize; }

private:
  bool Align() {
    // Rounds up to a multiple of 8, as the writer pads: 13 becomes 16, and 16 stays. Both count
    // from the start of the body, not of the file.
    FAt = (FAt + 7) & ~size_t(7);
    if (FAt > FSize)
      FOk = false;
    return FOk;
  }
  int Count() {
    const uint64_t N = Value<uint64_t>();
    // The tables keep their counts as int, so a larger number is refused before the cast.
    if (N > uint64_t(INT_MAX))
      FOk = false;
    return FOk ? int(N) : 0;
  }
  template <class T> const T *Fail(int &N) {
    FOk = false;
    N = 0;
    return nullptr;
  }

  const char *FBase;
  size_t FSize;
  size_t FAt = 0;
  bool FOk = true;
};

// A mapped cache file with the pointer arrays the tables need into it.
struct TMapped {
  // mmap reports failure with MAP_FAILED, not null, so this value marks "nothing to unmap".
  void *Base = MAP_FAILED;
  size_t Size = 0;
  // Tables points into these vectors as well as into the mapping, so they must not grow once their
  // data() is taken.
  std::array<std::vector<const char *>, 9> Texts;
  std::vector<const char *> StoneKeys, TitleLines, AboutLines;
  std::vector<TLandmarkRec> Landmarks;
  TRecordTables Tables{};

  ~TMapped() {
    if (Base != MAP_FAILED)
      munmap(Base, Size);
  }
};

bool Within(int Index, int Count) { return Index >= 0 && Index < Count; }

// Every index the program follows lies within its table: a damaged form
// that slipped past the hash can then still do no harm.
bool IndexesHold(const TRecordTables &T) {
  // FirstPersonFamily may equal the count, one past the last index: with 10 names, 1 to 10 pass.
  if (T.FamilyNameCount < 1 || T.FirstPersonFamily < 1 ||
      T.FirstPersonFamily > T.FamilyNameCount)
    return false;
  for (int i = 0; i < T.RowCount; ++i)
    if (!Within(T.RowTable[i].Direction, T.DirectionCount))
      return false;
  for (int i = 0; i < T.StoneCount; ++i) {
    const TStoneRec &S = T.StoneTable[i];
    if (!Within(S.Row, T.RowCount) || !Within(S.FamilyIndex1, T.FamilyNameCount) ||
        !Within(S.FamilyIndex2, T.FamilyNameCount) || !Within(S.FamilyIndex3, T.FamilyNameCount))
      return false;
  }
  // StoneIndex alone may be -1, for a person without a grave; the other indexes must name an
  // entry.
  for (int i = 0; i < T.PersonCount; ++i) {
    const TPersonRec &P = T.PersonTable[i];
    if (!Within(P.FamilyIndex, T.FamilyNameCount) || !Within(P.GivenIndex, T.GivenNameCount) ||
        !Within(P.AdditionIndex, T.NameAdditionCount) ||
        !Within(P.BirthMonthIndex, T.MonthTextCount) || !Within(P.BirthDayIndex, T.DayTextCount) ||
        !Within(P.BirthYearIndex, T.YearTextCount) ||
        !Within(P.DeathMonthIndex, T.MonthTextCount) || !Within(P.DeathDayIndex, T.DayTextCount) ||
        !Within(P.DeathYearIndex, T.YearTextCount) ||
        !Within(P.BurialDateIndex, T.FullDateCount) ||
        !Within(P.InscriptionIndex, T.InscriptionCount) ||
        !Within(P.NoteIndex, T.NoteTextCount) ||
        (P.StoneIndex != -1 && !Within(P.StoneIndex, T.StoneCount)))
      return false;
  }
  for (int k = 0; k < T.LandmarkCount; ++k)
    if (T.Landmarks[k].PointCount < 0 || int(T.Landmarks[k].Kind) >= LandmarkKindCount)
      return false;
  return true;
}

// Must read in step with WriteTables: a field added, dropped or moved in one needs the same in the
// other, and a new FormatVersion.
bool ReadTables(TReader &R, TMapped &M) {
  TRecordTables &T = M.Tables;
  // Both arrays hold pointers to T's own fields, so assigning through them fills T.
  auto [Texts, Counts] = DictionariesOf(T);
  for (size_t k = 0; k < 9; ++k) {
    R.Texts(M.Texts[k]);
    *Texts[k] = M.Texts[k].empty() ? nullptr : M.Texts[k].data();
    *Counts[k] = int(M.Texts[k].size());
  }
  T.DirectionTable = R.Array<TDirectionRec>(T.DirectionCount);
  T.RowTable = R.Array<TRowRec>(T.RowCount);
  T.StoneTable = R.Array<TStoneRec>(T.StoneCount);
  T.PersonTable = R.Array<TPersonRec>(T.PersonCount);
  R.Texts(M.StoneKeys);
  if (!R.Ok() || int(M.StoneKeys.size()) != T.StoneCount)
    return false;
  T.StoneKeys = M.StoneKeys.empty() ? nullptr : M.StoneKeys.data();
  const int Landmarks = R.Value<int32_t>();
  if (!R.Ok() || Landmarks < 0)
    return false;
  // Stopping at the first failed read keeps a wrong count from adding landmarks long after the
  // data has run out.
  for (int k = 0; k < Landmarks && R.Ok(); ++k) {
    TLandmarkRec L{};
    L.Name = R.Text();
    L.Kind = TLandmarkKind(R.Value<uint8_t>());
    L.Fill = R.Value<int32_t>();
    L.Points = R.Array<TPoint>(L.PointCount);
    M.Landmarks.push_back(L);
  }
  // Taken after the last push_back, which may move the elements.
  T.Landmarks = M.Landmarks.empty() ? nullptr : M.Landmarks.data();
  T.LandmarkCount = int(M.Landmarks.size());
  T.Caption = R.Text();
  T.Document = R.Text();
  T.PdfFile = R.Text();
  R.Texts(M.TitleLines);
  T.TitleLines = M.TitleLines.empty() ? nullptr : M.TitleLines.data();
  T.TitleLineCount = int(M.TitleLines.size());
  R.Texts(M.AboutLines);
  T.AboutLines = M.AboutLines.empty() ? nullptr : M.AboutLines.data();
  T.AboutLineCount = int(M.AboutLines.size());
  T.FirstPersonFamily = R.Value<int32_t>();
  for (double &O : T.Opening)
    O = R.Value<double>();
  T.NorthBearing = R.Value<double>();
  T.MetresPerUnit = R.Value<double>();
  // Bytes left over count as damage too, not just missing ones.
  return R.AtEnd() && IndexesHold(T);
}

std::string Hex(uint64_t V) {
  char Buffer[17];
  std::snprintf(Buffer, sizeof Buffer, "%016llx", static_cast<unsigned long long>(V));
  return Buffer;
}

} // namespace

// The change time is included because an edit that keeps the size and sets the old modification
// time back still moves it; device and inode numbers show a file replaced by another.
std::string RecordFilesStamp(const std::string &Folder) {
  std::string Stamp;
  for (const char *Stem : dbc::RecordFileStems)
    for (const char *Extension : {".tsv", ".csv"}) {
      const std::string Name = std::string(Stem) + Extension;
      struct stat S {};
      // A file that is absent now is part of the stamp as much as one there.
      if (::stat((Folder + "/" + Name).c_str(), &S) != 0) {
        Stamp += Name + " absent\n";
        continue;
      }
      char Line[256];
      std::snprintf(Line, sizeof Line, " %llu %llu %lld %lld.%09ld %lld.%09ld %o\n",
                    static_cast<unsigned long long>(S.st_dev),
                    static_cast<unsigned long long>(S.st_ino), static_cast<long long>(S.st_size),
                    static_cast<long long>(S.st_mtim.tv_sec), S.st_mtim.tv_nsec,
                    static_cast<long long>(S.st_ctim.tv_sec), S.st_ctim.tv_nsec,
                    static_cast<unsigned>(S.st_mode));
      Stamp += Name + Line;
    }
  return Stamp;
}

// The name depends on the folder's exact text. Two folders could share a hash, so LoadRecordCache
// also compares the folder written in the body.
std::string RecordCachePath(const std::string &CacheDir, const std::string &Folder) {
  return CacheDir + "/" + Hex(Hash(Folder.data(), Folder.size())) + ".records";
}

TRecordSetPtr LoadRecordCache(const std::string &CacheDir, const std::string &Folder,
                              const std::string &Stamp) {
  if (CacheDir.empty())
    return nullptr;
  const int File = ::open(RecordCachePath(CacheDir, Folder).c_str(), O_RDONLY | O_CLOEXEC);
  if (File < 0)
    return nullptr;
  struct stat S {};
  auto M = std::make_shared<TMapped>();
  // A file shorter than the header is not mapped, so the copy of the header below stays within the
  // mapping.
  if (::fstat(File, &S) == 0 && S_ISREG(S.st_mode) && size_t(S.st_size) >= sizeof(THeader)) {
    M->Size = size_t(S.st_size);
    M->Base = ::mmap(nullptr, M->Size, PROT_READ, MAP_PRIVATE, File, 0);
  }
  ::close(File);
  // Also reached when fstat failed or the file was unfit. An existing mapping outlasts the
  // descriptor closed above.
  if (M->Base == MAP_FAILED)
    return nullptr;
  const char *Base = static_cast<const char *>(M->Base);
  THeader H;
  std::memcpy(&H, Base, sizeof H);
  THeader Want{};
  LayoutSizes(Want.Sizes);
  if (std::memcmp(H.Magic, Magic, sizeof Magic) != 0 || H.Version != FormatVersion ||
      std::memcmp(H.Sizes, Want.Sizes, sizeof Want.Sizes) != 0 ||
      H.BodySize != M->Size - sizeof H)
    return nullptr;
  const char *Body = Base + sizeof H;
  TReader R(Body, size_t(H.BodySize));
  // Which folder and files it was made from, before the hash of all of it.
  if (R.Text() != Folder || !R.Ok())
    return nullptr;
  if (std::string(R.Text()) != Stamp || !R.Ok())
    return nullptr;
  // Covers the whole body, including the folder and stamp already read, and touches each of its
  // pages; a form made from other files is turned away before that cost.
  if (Hash(Body, size_t(H.BodySize)) != H.BodyHash)
    return nullptr;
  if (!ReadTables(R, *M))
    return nullptr;
  // Copied out before M is moved from. The copy's pointers lead into M's mapping and vectors, so M
  // goes to the set along with them and must live as long as they are used.
  const TRecordTables Tables = M->Tables;
  return std::make_shared<const TRecordSet>(Tables, std::move(M), Folder);
}
