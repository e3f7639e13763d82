// Writing a kept compiled form: counted, then written a piece at a time
// beside the old one and renamed over it.
#include "records/RecordCache.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records/RecordCacheForm.h"

using namespace recordcache;

namespace {

// Writes the form's body to a file a piece at a time, hashing it on the
// way; with no file, only counts its size.
class TWriter {
public:
  TWriter() = default;
  TWriter(int File, uint64_t Total) : FFile(File), FHasher(Total) {}

  template <class T> void Value(const T &V) {
    Align();
    Put(&V, sizeof V);
  }
  template <class T> void Array(const T *P, int N) {
    Value(uint64_t(N));
    Align();
    if (N > 0)
      Put(P, sizeof(T) * size_t(N));
  }
  void Texts(const char *const *P, int N) {
    size_t Bytes = 0;
    for (int i = 0; i < N; ++i)
      Bytes += std::strlen(P[i]) + 1;
    Value(uint64_t(N));
    Value(uint64_t(Bytes));
    for (int i = 0; i < N; ++i)
      Put(P[i], std::strlen(P[i]) + 1);
  }
  void Text(const char *S) { Texts(&S, 1); }
  // Whether all of it was written.
  bool Finish() {
    Flush();
    return FOk;
  }
  uint64_t Size() const { return FSize; }
  uint64_t Hash() const { return FHasher.Finish(); }

private:
  static constexpr size_t Piece = size_t(1) << 20;
  void Put(const void *Data, size_t N) {
    FSize += N;
    if (FFile < 0)
      return;
    const char *P = static_cast<const char *>(Data);
    FHasher.Add(P, N);
    if (N >= Piece) {
      Flush();
      WriteAll(P, N);
      return;
    }
    FBuffer.append(P, N);
    if (FBuffer.size() >= Piece)
      Flush();
  }
  void Align() {
    static const char Zeros[8] = {};
    Put(Zeros, size_t(-FSize) & 7);
  }
  void Flush() {
    WriteAll(FBuffer.data(), FBuffer.size());
    FBuffer.clear();
  }
  void WriteAll(const char *P, size_t N) {
    for (size_t Done = 0; FOk && Done < N;) {
      const ssize_t Wrote = ::write(FFile, P + Done, N - Done);
      if (Wrote < 0 && errno == EINTR)
        continue;
      FOk = Wrote > 0;
      Done += FOk ? size_t(Wrote) : 0;
    }
  }

  int FFile = -1;
  THasher FHasher{0};
  std::string FBuffer;
  uint64_t FSize = 0;
  bool FOk = true;
};

void WriteTables(TWriter &W, const TRecordTables &T) {
  const auto [Texts, Counts] = DictionariesOf(T);
  for (size_t k = 0; k < 9; ++k)
    W.Texts(*Texts[k], *Counts[k]);
  W.Array(T.DirectionTable, T.DirectionCount);
  W.Array(T.RowTable, T.RowCount);
  W.Array(T.StoneTable, T.StoneCount);
  W.Array(T.PersonTable, T.PersonCount);
  W.Texts(T.StoneKeys, T.StoneCount);
  W.Value(int32_t(T.LandmarkCount));
  for (int k = 0; k < T.LandmarkCount; ++k) {
    const TLandmarkRec &L = T.Landmarks[k];
    W.Text(L.Name);
    W.Value(uint8_t(L.Kind));
    W.Value(int32_t(L.Fill));
    W.Array(L.Points, L.PointCount);
  }
  W.Text(T.Caption);
  W.Text(T.Document);
  W.Text(T.PdfFile);
  W.Texts(T.TitleLines, T.TitleLineCount);
  W.Texts(T.AboutLines, T.AboutLineCount);
  W.Value(int32_t(T.FirstPersonFamily));
  for (double O : T.Opening)
    W.Value(O);
  W.Value(T.NorthBearing);
  W.Value(T.MetresPerUnit);
}

// Forms half written by a program that was killed meanwhile: old enough
// that no other one is still writing them.
void RemoveStaleWrites(const std::string &CacheDir, const std::string &Prefix) {
  DIR *Dir = ::opendir(CacheDir.c_str());
  if (!Dir)
    return;
  const time_t Now = ::time(nullptr);
  while (const dirent *E = ::readdir(Dir)) {
    if (std::strncmp(E->d_name, Prefix.c_str(), Prefix.size()) != 0)
      continue;
    const std::string Path = CacheDir + "/" + E->d_name;
    struct stat S {};
    if (::lstat(Path.c_str(), &S) == 0 && S_ISREG(S.st_mode) && Now - S.st_mtime > 600)
      ::unlink(Path.c_str());
  }
  ::closedir(Dir);
}

} // namespace

bool SaveRecordCache(const std::string &CacheDir, const std::string &Folder,
                     const std::string &Stamp, const TRecordTables &Tables) {
  if (CacheDir.empty())
    return false;
  // The cache directory and its parents, private to the user as XDG asks.
  for (size_t At = CacheDir.find('/', 1);; At = CacheDir.find('/', At + 1)) {
    const std::string Part = CacheDir.substr(0, At);
    if (::mkdir(Part.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
    if (At == std::string::npos)
      break;
  }
  // Counted first: the hash starts from the body's size.
  auto WriteBody = [&](TWriter &W) {
    W.Text(Folder.c_str());
    W.Text(Stamp.c_str());
    WriteTables(W, Tables);
  };
  TWriter Count;
  WriteBody(Count);

  // Written aside and renamed over the old one: a reader sees the old form
  // or the new, whole.
  const std::string Path = RecordCachePath(CacheDir, Folder);
  RemoveStaleWrites(CacheDir, Path.substr(CacheDir.size() + 1) + ".");
  std::string Temporary = Path + ".XXXXXX";
  const int File = ::mkostemp(Temporary.data(), O_CLOEXEC);
  if (File < 0)
    return false;
  THeader H{};
  std::memcpy(H.Magic, Magic, sizeof Magic);
  H.Version = FormatVersion;
  LayoutSizes(H.Sizes);
  H.BodySize = Count.Size();
  bool Ok = ::lseek(File, off_t(sizeof H), SEEK_SET) == off_t(sizeof H);
  TWriter W(File, H.BodySize);
  if (Ok)
    WriteBody(W);
  Ok = Ok && W.Finish() && W.Size() == H.BodySize;
  H.BodyHash = W.Hash();
  Ok = Ok && ::pwrite(File, &H, sizeof H, 0) == ssize_t(sizeof H);
  Ok = ::close(File) == 0 && Ok;
  Ok = Ok && ::rename(Temporary.c_str(), Path.c_str()) == 0;
  if (!Ok)
    ::unlink(Temporary.c_str());
  return Ok;
}
