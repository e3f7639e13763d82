// Renders the cemetery map, or a part of it, to a PNG with the map display,
// so anyone can look at the plan without starting the viewer.
//
//   tarnwick-render OUT.png [--width N | --scale S] [--view L,T,R,B]
//                   [--list NUMBER,...] [--select NUMBER,...] [--ppi N]
//
// --width fits the whole map into N pixels across (default 2400); --scale
// sets map pixels per survey unit instead. --view paints only that rectangle
// of map pixels. People named by record number are listed (circled in light
// yellow) or selected (yellow).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include "display/MapDisplayUnit.h"
#include "platform/Round.h"

namespace {

bool ParseNumbers(const QString &Text, std::vector<long> &Out) {
  for (const QString &Part : Text.split(',', Qt::SkipEmptyParts)) {
    bool Ok = false;
    const long N = Part.trimmed().toLong(&Ok);
    if (!Ok)
      return false;
    Out.push_back(N);
  }
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: tarnwick-render OUT.png [--width N | --scale S] [--view L,T,R,B]\n"
                       "                       [--list N,...] [--select N,...] [--ppi N]\n");
  return 2;
}

// Puts the people with these record numbers into the given state.
bool ListPeople(const std::vector<long> &Numbers, uint8_t State) {
  TPersonIterator It;
  for (long N : Numbers) {
    bool Found = false;
    It.Reset();
    while (It.Next())
      if (long(It.PersonNumber()) == N) {
        It.SetListState(It.StoneIndex() == -1 ? uint8_t(lsListedNoStone) : State);
        Found = true;
        break;
      }
    if (!Found) {
      std::fprintf(stderr, "no person has the number %ld\n", N);
      return false;
    }
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  const QStringList Args = App.arguments();
  if (Args.size() < 2 || Args[1].startsWith("--"))
    return Usage();

  const QString Out = Args[1];
  int Width = 2400, Ppi = 96;
  double Scale = 0;
  std::vector<long> View, Listed, Selected;
  for (int i = 2; i < Args.size(); i += 2) {
    if (i + 1 >= Args.size())
      return Usage();
    const QString &Key = Args[i], &Value = Args[i + 1];
    bool Ok = true;
    if (Key == "--width")
      Width = Value.toInt(&Ok);
    else if (Key == "--scale")
      Scale = Value.toDouble(&Ok);
    else if (Key == "--ppi")
      Ppi = Value.toInt(&Ok);
    else if (Key == "--view")
      Ok = ParseNumbers(Value, View) && View.size() == 4;
    else if (Key == "--list")
      Ok = ParseNumbers(Value, Listed);
    else if (Key == "--select")
      Ok = ParseNumbers(Value, Selected);
    else
      Ok = false;
    if (!Ok || Width <= 0 || Ppi <= 0 || Scale < 0)
      return Usage();
  }
  if (!ListPeople(Listed, lsListed) || !ListPeople(Selected, lsListedSelected))
    return 1;

  // Measure on an image of the target resolution; paint on the real one.
  QImage Probe(1, 1, QImage::Format_RGB32);
  Probe.setDotsPerMeterX(Round(Ppi / 0.0254));
  Probe.setDotsPerMeterY(Round(Ppi / 0.0254));
  TCanvas Measure(&Probe);
  TMapDisplay Map(&Measure, Ppi);
  Map.SetScale(Scale > 0 ? Scale : Map.FitScale(Width, 1 << 30));

  TRect Rect;
  if (View.empty())
    Rect = {Round(Map.MinX()), Round(Map.MinY()), Round(Map.MaxX()), Round(Map.MaxY())};
  else
    Rect = {int(View[0]), int(View[1]), int(View[2]), int(View[3])};
  const int W = Rect.Right - Rect.Left + 1, H = Rect.Bottom - Rect.Top + 1;
  if (W <= 0 || H <= 0 || double(W) * H > 400e6) {
    std::fprintf(stderr, "the picture would be %d by %d pixels\n", W, H);
    return 1;
  }

  QImage Image(W, H, QImage::Format_RGB32);
  Image.setDotsPerMeterX(Probe.dotsPerMeterX());
  Image.setDotsPerMeterY(Probe.dotsPerMeterY());
  const TColor Ground = RGBColor(214, 228, 196);
  Image.fill(ToQColor(Ground));
  TCanvas Canvas(&Image);
  Map.Canvas = &Canvas;
  Canvas.Begin();
  Map.PaintView(Rect, true, Ground);
  Canvas.End();

  if (!Image.save(Out, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(Out));
    return 1;
  }
  std::printf("%s: %d x %d pixels, scale %.4f, label font %d pt%s\n", qPrintable(Out), W, H,
              Map.Scale(), Map.LabelFontSize(), Map.LabelsFit() ? "" : " (labels do not fit)");
  return 0;
}
