// landmarks.tsv: the outlines drawn about the graves. A header with a kind column names its
// outlines freely; one without is the older layout, the eleven outlines of fixed names.

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "records/compiler/LandmarkFile.h"

namespace dbc {

namespace {

// Column below repeats this order, and its values index both rec.Fields and the FieldReader calls.
// A column moved or added here must be moved or added there too.
const std::vector<const char *> LandmarkHeader = {"landmark", "kind", "x",
                                                  "y",        "fill", "outline"};
enum Column : size_t { NameColumn, KindColumn, XColumn, YColumn, FillColumn, OutlineColumn };

constexpr long long Int32Min = INT32_MIN, Int32Max = INT32_MAX;
constexpr size_t NameMax = 40;
const char *const NameWhy = "a landmark's name is a line of the printed map's key";
constexpr size_t OutlineMax = 16;
const char *const OutlineWhy = "an outline is told apart by a short label such as 1 or 2";

// By TLandmarkKind.
const char *const KindWords[LandmarkKindCount] = {"building", "wall",  "fence", "hedge", "road",
                                                  "path",     "water", "gate",  "other"};

// The kinds as a reader would list them, "building, wall, fence" and so on, for the reports on an
// empty or unknown kind.
std::string KindList() {
  std::string list;
  for (const char *k : KindWords)
    list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

// The older layout's outlines by their names in the file, with the names, kinds and fills the
// map and its key give them.
struct FixedLandmark {
  // Compared with the file's landmark column letter for letter, case included: "garage" does not
  // find "Garage".
  const char *Id;
  const char *Name;
  TLandmarkKind Kind;
  // -1 is an outline without a fill of its own, the same mark ReadOutline leaves when no line
  // gives one.
  int32_t Fill;
};
// A landmark's place here is also its place in Points, LastLine and FixedDrawingOrder. The six
// driveways share a name on the map but stay six outlines, because they are told apart by Id
// alone.
const FixedLandmark Fixed[] = {{"MeetingHouse", "Meeting house", TLandmarkKind::Building, -1},
                               {"Garage", "Garage", TLandmarkKind::Building, 0x00FFFF},
                               {"StoneWall", "Stone wall", TLandmarkKind::Wall, -1},
                               {"IronFence", "Iron fence", TLandmarkKind::Fence, 0x000000},
                               {"PicketFence", "Picket fence", TLandmarkKind::Fence, -1},
                               {"Driveway1", "Driveway", TLandmarkKind::Road, -1},
                               {"Driveway2", "Driveway", TLandmarkKind::Road, -1},
                               {"Driveway3", "Driveway", TLandmarkKind::Road, -1},
                               {"Driveway4", "Driveway", TLandmarkKind::Road, -1},
                               {"Driveway5", "Driveway", TLandmarkKind::Road, -1},
                               {"Driveway6", "Driveway", TLandmarkKind::Road, -1}};
// FixedDrawingOrder takes its length from here but not its contents. An entry added to Fixed
// without its number there would leave a 0 at the end, so the first outline would be drawn twice
// and the new one not at all.
constexpr size_t FixedCount = std::size(Fixed);
// The picket fence has always been drawn before the iron fence.
const size_t FixedDrawingOrder[FixedCount] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10};

std::string FixedIds() {
  std::string list;
  for (const FixedLandmark &l : Fixed)
    list += (list.empty() ? "" : ", ") + std::string(l.Id);
  return list;
}

// Takes fills that ReadFill gave, 0 to 0xFFFFFF, and pads to six digits: 0xFF becomes "#0000FF".
// The callers pass no -1, which would come out cut short as "#FFFFFF".
std::string FillText(int32_t fill) {
  // The #, six digits and the closing NUL.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(fill));
  return text;
}

// "#RRGGBB", either case, as 0xRRGGBB.
bool ReadFill(std::string_view text, int32_t &fill) {
  // The length is tested first, so there is a first character to look at when the text is empty.
  if (text.size() != 7 || text[0] != '#' ||
      !std::all_of(text.begin() + 1, text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      }))
    return false;
  // Six hex digits are at most 0xFFFFFF, so stoul cannot throw and the cast keeps the value:
  // "#00ff7F" gives 0x00FF7F, 65407.
  fill = static_cast<int32_t>(std::stoul(std::string(text.substr(1)), nullptr, 16));
  return true;
}

// Matches a kind in either case, "Wall" as well as "wall", by lowering the ASCII letters of the
// file's text only; the words in KindWords must therefore stay in lower case. On false, kind is
// left as it was.
bool ReadKind(std::string_view text, TLandmarkKind &kind) {
  for (size_t k = 0; k < std::size(KindWords); ++k) {
    const std::string_view word = KindWords[k];
    // Equal lengths come first, since std::equal would otherwise run past the end of a shorter
    // word.
    if (text.size() == word.size() &&
        std::equal(text.begin(), text.end(), word.begin(),
                   [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; })) {
      // The place in KindWords is the value of the kind, so the words must follow the
      // enumeration's order.
      kind = static_cast<TLandmarkKind>(k);
      return true;
    }
  }
  return false;
}

// Each line a point of the outline it names; the points are counted against the limit.
class PointCount {
public:
  void Add(const FieldReader &f) {
    // Equality rather than a greater-than test reports the excess once, on the first point past
    // the limit, and not again on each line after it.
    if (++Count == MaxLandmarkPoints + 1)
      f.Error("more than " + CountText(MaxLandmarkPoints) + " landmark points");
  }

private:
  long long Count = 0;
};

// The older layout: the eleven outlines by the names of Fixed.
class FixedLayout {
public:
  // Takes one record: finds its outline in Fixed, checks that the outline's lines are together,
  // and adds the point. Outlines may come in any order in the file, since Finish puts them in
  // drawing order.
  void Read(const RecordFile &file, const Record &rec, PointCount &counted) {
    if (!rec.Complete)
      return;
    FieldReader f(file, rec, LandmarkHeader);
    const std::string_view name = rec.Fields[NameColumn];
    const FixedLandmark *found = std::find_if(
        std::begin(Fixed), std::end(Fixed), [&](const FixedLandmark &l) { return name == l.Id; });
    if (found == std::end(Fixed)) {
      f.Error("unknown landmark " + Quote(name) + "; expected one of " + FixedIds() +
              " (or a kind column, with outlines named as you like)");
      return;
    }
    const size_t index = static_cast<size_t>(found - Fixed);
    if (index != Current && LastLine[index] != 0)
      f.Error("the points of landmark " + std::string(name) +
              " must be on consecutive lines; its earlier points end on line " +
              std::to_string(LastLine[index]));
    Current = index;
    LastLine[index] = rec.Line;
    Point point;
    f.Integer(XColumn, Int32Min, Int32Max, point.X);
    f.Integer(YColumn, Int32Min, Int32Max, point.Y);
    Points[index].push_back(point);
    counted.Add(f);
  }

  // What the whole file lacks, and the outlines in their drawing order.
  void Finish(const RecordFile &file, DataSet &data) {
    if (file.HasColumn(FillColumn) || file.HasColumn(OutlineColumn))
      Report(file.Path, 1,
             std::string("the header names ") +
                 (file.HasColumn(FillColumn) ? "fill" : "outline") +
                 " but no kind; fill and outline belong to the layout whose header names the "
                 "columns landmark, kind, x and y");
    // Returns after this one report, which would otherwise be followed by eleven more, one for
    // each missing landmark.
    if (file.RecordCount == 0) {
      Report(file.Path, file.LastLine,
             "the file holds no records; without a kind column it must give the eleven "
             "landmarks " +
                 FixedIds() + " (with a kind column it may give none)");
      return;
    }
    // Lines count from 1, so a last line of 0 means the landmark was never named.
    for (size_t k = 0; k < FixedCount; ++k)
      if (LastLine[k] == 0)
        Report(file.Path, file.LastLine,
               "landmark " + std::string(Fixed[k].Id) +
                   " is missing; each of the eleven landmarks needs at least one point");
    for (size_t k : FixedDrawingOrder)
      data.Landmarks.push_back({Fixed[k].Name, Fixed[k].Kind, Fixed[k].Fill, Points[k]});
  }

private:
  std::array<std::vector<Point>, FixedCount> Points;
  std::array<int, FixedCount> LastLine{};
  // No index of Fixed, so the first record differs from it whatever it names.
  size_t Current = FixedCount;
};

// The outline being read, as its first line gave it.
struct OpenOutline {
  std::string Name, Label;
  TLandmarkKind Kind = TLandmarkKind::Other;
  // 0 while no outline is open, which makes the first placed line start one.
  int FirstLine = 0;
  int FillLine = 0; // the first line that gave its fill, or 0
};

// Reads every field of the line before deciding anything, so one line can report several faults.
// Then it either goes on with the open outline, which is the last in data.Landmarks, or starts a
// new one.
void ReadOutline(const RecordFile &file, const Record &rec, DataSet &data, OpenOutline &open,
                 std::unordered_map<std::string, int> &labelEnds, PointCount &counted) {
  if (!rec.Complete)
    return;
  FieldReader f(file, rec, LandmarkHeader);
  std::string_view text;
  // Stays true while name, kind and label can be relied on to tell which outline the point belongs
  // to. A bad fill or coordinate does not clear it.
  bool placed = f.Text(NameColumn, NameMax, NameWhy, text);
  // Copied now, because text is used again for the outline's label.
  const std::string name(text);
  if (placed && name.empty()) {
    f.Error("landmark is empty; each line names the landmark its point belongs to");
    placed = false;
  }
  TLandmarkKind kind = TLandmarkKind::Other;
  const std::string_view kindText = rec.Fields[KindColumn];
  if (kindText.empty()) {
    f.Error("kind is empty; each line gives its landmark's kind: one of " + KindList());
    placed = false;
  } else if (!ReadKind(kindText, kind)) {
    f.Error("unknown kind " + Quote(kindText) + "; expected one of " + KindList());
    placed = false;
  }
  const bool labelled = file.HasColumn(OutlineColumn);
  std::string label;
  if (labelled && f.Text(OutlineColumn, OutlineMax, OutlineWhy, text)) {
    label = text;
    if (label.empty()) {
      f.Error("outline is empty; with an outline column each line names its outline, such as 1 "
              "or 2");
      placed = false;
    }
  } else if (labelled) {
    placed = false;
  }
  int32_t fill = -1;
  const std::string_view fillText = rec.Fields[FillColumn];
  // An empty fill is no fault; it only leaves the question to the outline's other lines.
  const bool fillGiven = !fillText.empty() && ReadFill(fillText, fill);
  if (!fillText.empty() && !fillGiven)
    f.Error("fill " + Quote(fillText) +
            " is not a colour written #RRGGBB, such as #A0522D; leave it empty for the kind's own");
  Point point;
  bool good = f.Integer(XColumn, Int32Min, Int32Max, point.X);
  // Y is read before good is looked at, so that a bad X does not hide a bad Y.
  good = f.Integer(YColumn, Int32Min, Int32Max, point.Y) && good;
  // Counted ahead of the return below, so lines whose outline is unknown still count against the
  // limit.
  counted.Add(f);
  if (!placed)
    return; // whose point it is cannot be told

  // With labels the label alone decides, and a different name under it is a fault. Without them a
  // change of name or kind starts a new outline, and a name that comes back later is simply
  // another outline: road, shed and the same road again make three.
  const bool same = open.FirstLine != 0 &&
                    (labelled ? label == open.Label : name == open.Name && kind == open.Kind);
  if (!same) {
    if (labelled)
      if (auto earlier = labelEnds.find(label); earlier != labelEnds.end())
        f.Error("the points of outline " + Quote(label) +
                " must be on consecutive lines; its earlier points end on line " +
                std::to_string(earlier->second));
    // Tested before the outline is added, so it holds only for the first one too many.
    if (static_cast<long long>(data.Landmarks.size()) == MaxLandmarks)
      f.Error("more than " + CountText(MaxLandmarks) + " landmark outlines");
    data.Landmarks.push_back({name, kind, -1, {}});
    open = {name, label, kind, rec.Line, 0};
  } else if (name != open.Name || kind != open.Kind) {
    // Reached only with labels, since without them an outline goes on only when name and kind
    // agree. The open outline keeps what its first line gave.
    f.Error("outline " + Quote(label) + " is landmark " + Quote(open.Name) + " of kind " +
            KindWords[static_cast<size_t>(open.Kind)] + " from line " +
            std::to_string(open.FirstLine) +
            "; every line of an outline names the same landmark and kind");
  }
  // Moved on with each line, so that a label that comes back is reported with the last line of its
  // earlier run.
  if (labelled)
    labelEnds[label] = rec.Line;
  Landmark &outline = data.Landmarks.back();
  if (fillGiven && open.FillLine == 0) {
    outline.Fill = fill;
    open.FillLine = rec.Line;
  } else if (fillGiven && fill != outline.Fill) {
    f.Error("fill " + FillText(fill) + " differs from " + FillText(outline.Fill) + " on line " +
            std::to_string(open.FillLine) + "; an outline has one fill");
  }
  // A point with an unreadable coordinate is left out, but its line has still opened or continued
  // the outline.
  if (good)
    outline.Points.push_back(point);
}

} // namespace

RecordFile ReadLandmarks(const std::string &path, const FileContent &content, DataSet &data) {
  FixedLayout fixed;
  OpenOutline open;
  std::unordered_map<std::string, int> labelEnds; // each outline label's last line so far
  PointCount counted;
  // The header's columns choose the layout, so all records of one file take the same branch and
  // the other layout's state stays unused.
  auto each = [&](const RecordFile &file, const Record &rec) {
    if (file.HasColumn(KindColumn))
      ReadOutline(file, rec, data, open, labelEnds, counted);
    else
      fixed.Read(file, rec, counted);
  };
  Leeway leeway;
  leeway.Optional = {KindColumn, FillColumn, OutlineColumn};
  // A cemetery may have no landmarks; the older layout reports an empty file itself.
  leeway.MayHoldNoRecords = true;
  const RecordFile file = ReadRecordFile(path, content, LandmarkHeader, each, leeway);
  // Finish judges the file as a whole, so it waits for the last record. It is also what puts the
  // older layout's outlines into data; ReadOutline has added its own along the way.
  if (file.Usable && !file.HasColumn(KindColumn))
    fixed.Finish(file, data);
  return file;
}

} // namespace dbc
