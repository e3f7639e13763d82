// Renders the cemetery map, or a part of it, to a PNG or JPEG with the map
// display, so anyone can look at the plan without starting the viewer.
//
//   tarnwick-render OUT.png|OUT.jpg [--width N | --scale S] [--view L,T,R,B]
//                   [--list NUMBER,...] [--select NUMBER,...] [--ppi N]
//                   [--records DIR]
//
// --records reads the record files of DIR instead of the built-in records.
// --width fits the whole map into N pixels across (default 2400); --scale
// sets map pixels per survey unit instead. --view paints only that rectangle
// of map pixels. People named by record number are listed (circled in light
// yellow) or selected (yellow). Every argument is checked before anything is
// drawn: a bad one is named with its allowed range and the exit code is 2.
// A picture larger than MaxSide pixels a side or MaxPixels in all is refused.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QStringList>

#include "base/Round.h"
#include "display/MapDisplayUnit.h"
#include "records/RecordFolder.h"

namespace {

// The records the map is drawn from.
TRecordSetPtr Records;

constexpr int MaxWidth = 32767;
constexpr int MaxSide = 32767;
constexpr long long MaxPixels = 64LL * 1024 * 1024; // 256 MiB at four bytes a pixel
// View corners stay far enough inside int that a corner minus a map pixel
// coordinate cannot overflow.
constexpr long long MaxViewCoordinate = 1LL << 30;

struct Options {
  QString Out;
  QByteArray Format;
  int Width = 2400, Ppi = 96;
  double Scale = 0; // 0: fit to Width
  bool HaveView = false;
  long long View[4] = {0, 0, 0, 0};
  std::vector<uint32_t> Listed, Selected;
};

// Thrown for a bad argument; main reports it and exits with 2.
struct BadArgument {
  QString Message;
};

int Usage() {
  std::fprintf(stderr,
               "usage: tarnwick-render OUT.png|OUT.jpg [--width N | --scale S] [--view L,T,R,B]\n"
               "                       [--list N,...] [--select N,...] [--ppi N]\n");
  return 2;
}

QString Quoted(const QString &Text) { return '"' + Text + '"'; }

int ReadWholeNumber(const QString &Key, const QString &Value, int Lo, int Hi) {
  bool Ok = false;
  const long long N = Value.trimmed().toLongLong(&Ok);
  if (!Ok || N < Lo || N > Hi)
    throw BadArgument{QString("%1 %2 must be a whole number from %3 to %4")
                          .arg(Key, Quoted(Value))
                          .arg(Lo)
                          .arg(Hi)};
  return int(N);
}

double ReadScale(const QString &Value) {
  bool Ok = false;
  const double S = Value.trimmed().toDouble(&Ok);
  const double Max = double(1 << 29) / Records->SurveyReach();
  if (!Ok || !std::isfinite(S) || S <= 0 || S > Max)
    throw BadArgument{QString("--scale %1 must be a number above 0 and at most %2 "
                              "(map pixels per survey unit)")
                          .arg(Quoted(Value))
                          .arg(std::floor(Max * 100) / 100, 0, 'f', 2)};
  return S;
}

void ReadView(const QString &Value, long long (&View)[4]) {
  const QStringList Parts = Value.split(',');
  bool Ok = Parts.size() == 4;
  for (int k = 0; Ok && k < 4; ++k) {
    View[k] = Parts[k].trimmed().toLongLong(&Ok);
    Ok = Ok && View[k] >= -MaxViewCoordinate && View[k] < MaxViewCoordinate;
  }
  if (!Ok || View[0] > View[2] || View[1] > View[3])
    throw BadArgument{QString("--view %1 must be four whole numbers L,T,R,B from %2 to %3 "
                              "with L <= R and T <= B")
                          .arg(Quoted(Value))
                          .arg(-MaxViewCoordinate)
                          .arg(MaxViewCoordinate - 1)};
}

std::vector<uint32_t> ReadPeople(const QString &Key, const QString &Value) {
  std::vector<uint32_t> Numbers;
  for (const QString &Part : Value.split(',')) {
    bool Ok = false;
    const qulonglong N = Part.trimmed().toULongLong(&Ok);
    if (!Ok || N < 1 || N > UINT32_MAX)
      throw BadArgument{QString("%1 %2 must be person numbers from 1 to %3 separated by commas")
                            .arg(Key, Quoted(Value))
                            .arg(UINT32_MAX)};
    Numbers.push_back(uint32_t(N));
  }
  return Numbers;
}

QByteArray FormatOf(const QString &Out) {
  if (Out.isEmpty())
    throw BadArgument{"the output name is empty; give a file name ending in .png, .jpg or .jpeg"};
  const QString Suffix = QFileInfo(Out).suffix().toLower();
  const QByteArray Format = Suffix == "png"                         ? "png"
                            : (Suffix == "jpg" || Suffix == "jpeg") ? "jpeg"
                                                                    : "";
  if (Format.isEmpty())
    throw BadArgument{
        QString("the output name %1 must end in .png, .jpg or .jpeg").arg(Quoted(Out))};
  if (!QImageWriter::supportedImageFormats().contains(Format))
    throw BadArgument{QString("this Qt cannot write %1 files; use .png").arg(Suffix)};
  const QFileInfo Info(Out);
  if (Info.isDir())
    throw BadArgument{QString("the output name %1 is a folder").arg(Quoted(Out))};
  if (!Info.absoluteDir().exists())
    throw BadArgument{QString("cannot write %1: the folder %2 does not exist")
                          .arg(Quoted(Out), Quoted(Info.absolutePath()))};
  return Format;
}

Options ReadArguments(const QStringList &Args) {
  Options O;
  O.Out = Args[1];
  O.Format = FormatOf(O.Out);
  QStringList Seen;
  for (int i = 2; i < Args.size(); i += 2) {
    const QString &Key = Args[i];
    if (Seen.contains(Key))
      throw BadArgument{QString("%1 is given twice").arg(Key)};
    Seen << Key;
    static const QStringList Known = {"--width", "--scale", "--ppi",
                                      "--view",  "--list",  "--select"};
    if (!Known.contains(Key))
      throw BadArgument{QString("unknown option %1").arg(Quoted(Key))};
    if (i + 1 >= Args.size())
      throw BadArgument{QString("%1 needs a value").arg(Key)};
    const QString &Value = Args[i + 1];
    if (Key == "--width")
      O.Width = ReadWholeNumber(Key, Value, 1, MaxWidth);
    else if (Key == "--scale")
      O.Scale = ReadScale(Value);
    else if (Key == "--ppi")
      O.Ppi = ReadWholeNumber(Key, Value, 1, MaxPixelsPerInch);
    else if (Key == "--view")
      ReadView(Value, O.View), O.HaveView = true;
    else if (Key == "--list")
      O.Listed = ReadPeople(Key, Value);
    else
      O.Selected = ReadPeople(Key, Value);
  }
  if (Seen.contains("--width") && Seen.contains("--scale"))
    throw BadArgument{"--width and --scale cannot be given together"};
  return O;
}

// Puts the people with these record numbers into the given state.
void ListPeople(const char *Key, const std::vector<uint32_t> &Numbers, uint8_t State,
                TListStates &States) {
  TPersonIterator It(*Records);
  for (uint32_t N : Numbers) {
    bool Found = false;
    It.Reset();
    while (!Found && It.Next())
      if (It.PersonNumber() == N) {
        States.SetListState(It.Index, It.StoneIndex() == -1 ? uint8_t(lsListedNoStone) : State);
        Found = true;
      }
    if (!Found)
      throw BadArgument{QString("%1: no person has the number %2").arg(Key).arg(N)};
  }
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (const int Status = OpenRecordsOption(argc, argv, "tarnwick-render", Records))
    return Status;
  if (!Records)
    Records = TRecordSet::BuiltIn();
  QGuiApplication App(argc, argv);
  const QStringList Args = App.arguments();
  if (Args.size() < 2 || Args[1].startsWith("--"))
    return Usage();

  Options O;
  TRect Rect;
  // Measure on an image of the target resolution; paint on the real one.
  QImage Probe(1, 1, QImage::Format_RGB32);
  std::unique_ptr<TCanvas> Measure;
  std::unique_ptr<TMapDisplay> Map;
  TListStates States(*Records);
  try {
    O = ReadArguments(Args);
    ListPeople("--list", O.Listed, lsListed, States);
    ListPeople("--select", O.Selected, lsListedSelected, States);

    Probe.setDotsPerMeterX(Round(O.Ppi / 0.0254));
    Probe.setDotsPerMeterY(Round(O.Ppi / 0.0254));
    Measure = std::make_unique<TCanvas>(&Probe);
    Map = std::make_unique<TMapDisplay>(*Records, *Measure, O.Ppi);
    const double Fit = Map->FitScale(O.Width, 1 << 30);
    Map->SetScale(O.Scale > 0 ? O.Scale : std::min(Fit, Map->MaxScale()));

    // Fitted, the map spans exactly Width pixels from its left edge.
    long long V[4] = {Round(Map->MinX()), Round(Map->MinY()),
                      O.Scale > 0 ? Round(Map->MaxX()) : Round(Map->MinX()) + O.Width - 1,
                      Round(Map->MaxY())};
    if (O.HaveView)
      std::copy(std::begin(O.View), std::end(O.View), V);
    const long long W = V[2] - V[0] + 1, H = V[3] - V[1] + 1;
    if (W > MaxSide || H > MaxSide || W * H > MaxPixels)
      throw BadArgument{QString("the picture would be %1 by %2 pixels; at most %3 a side and "
                                "%4 in all (choose a smaller --width, --scale or --view)")
                            .arg(W)
                            .arg(H)
                            .arg(MaxSide)
                            .arg(MaxPixels)};
    Rect = {int(V[0]), int(V[1]), int(V[2]), int(V[3])};
  } catch (const BadArgument &Bad) {
    std::fprintf(stderr, "tarnwick-render: %s\n", qPrintable(Bad.Message));
    return 2;
  }

  const int W = Rect.Right - Rect.Left + 1, H = Rect.Bottom - Rect.Top + 1;
  QImage Image(W, H, QImage::Format_RGB32);
  if (Image.isNull()) {
    std::fprintf(stderr, "tarnwick-render: no memory for a picture of %d by %d pixels\n", W, H);
    return 1;
  }
  Image.setDotsPerMeterX(Probe.dotsPerMeterX());
  Image.setDotsPerMeterY(Probe.dotsPerMeterY());
  const TColor Ground = RGBColor(214, 228, 196);
  Image.fill(ToQColor(Ground));
  TCanvas Canvas(&Image);
  Canvas.Begin();
  Map->PaintView(Canvas, Map->View({Rect.Left, Rect.Top}, W, H), &States, Ground);
  Canvas.End();

  QImageWriter Writer(O.Out, O.Format);
  if (!Writer.write(Image)) {
    std::fprintf(stderr, "tarnwick-render: cannot write \"%s\": %s\n", qPrintable(O.Out),
                 qPrintable(Writer.errorString()));
    return 1;
  }
  std::printf("%s: %d x %d pixels, scale %.4f, label font %d pt%s\n", qPrintable(O.Out), W, H,
              Map->Scale(), Map->LabelFontSize(), Map->LabelsFit() ? "" : " (labels do not fit)");
  return 0;
}
