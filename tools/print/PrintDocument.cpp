// tarnwick-print: the printed document without the viewer.
//   tarnwick-print OUT.pdf [--printer QUEUE] [--paper letter|a4] [--pages map,detail,people]
//                  [--list N,N,...] [--family NAME] [--area CX,CY,W] [--grey]
//                  [--records DIR]
// --list and --family put people into the list (by person number or family
// name; the first of them selected); --area is the previewed detail area's
// centre and width as fractions of the map (its height follows the page);
// --grey prints in greyscale, the listed graves on the detail page ringed;
// --records reads the record files of DIR instead of the built-in records.
#include <cstdio>

#include <QApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>

#include "display/MapView.h"
#include "printing/PrintedPagesUnit.h"
#include "records/ListStates.h"
#include "records/RecordFolder.h"
#include "records/SurveyUnit.h"

namespace {

void ListPerson(TListStates &States, const TPersonIterator &It, bool &First) {
  States.SetListState(It.Index, It.StoneIndex() == -1 ? lsListedNoStone
                                : First               ? lsListedSelected
                                                      : lsListed);
  First = false;
}

// A preview 400 pixels wide with the page's shape, as the dialog makes it.
TPreviewView PreviewOf(const TRecordSet &Records, const TDetailArea &Area, int PW, int PH) {
  return ScreenPreviewOf(Records, Area, 400, 400.0 * PH / PW);
}

int Usage() {
  std::fprintf(
      stderr, "usage: tarnwick-print OUT.pdf [--printer QUEUE] [--paper letter|a4]\n"
              "                      [--pages map,detail,people] [--list N,N,...] [--family NAME]\n"
              "                      [--area CX,CY,W] [--grey] [--records DIR]\n");
  return 2;
}

// CX, CY and W as fractions of the map; false unless all three are.
bool ReadArea(const QString &Value, TDetailArea &Area) {
  const QStringList V = Value.split(QLatin1Char(','));
  if (V.size() != 3)
    return false;
  double F[3];
  for (int k = 0; k < 3; ++k) {
    bool Ok = false;
    F[k] = V[k].trimmed().toDouble(&Ok);
    if (!Ok || !(F[k] >= 0 && F[k] <= 1))
      return false;
  }
  if (F[2] <= 0)
    return false;
  Area = {F[0], F[1], F[2], 0};
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  TRecordSetPtr Records;
  if (const int Status = OpenRecordsOption(argc, argv, "tarnwick-print", Records))
    return Status;
  if (!Records)
    Records = TRecordSet::BuiltIn();
  QApplication App(argc, argv);
  QStringList Args = QApplication::arguments().mid(1);
  // An option where the file name belongs would otherwise become the file's name.
  if (Args.isEmpty() || Args.constFirst().startsWith(QLatin1Char('-')))
    return Usage();
  const QString Out = Args.takeFirst();
  QString Queue, Paper = QStringLiteral("letter");
  TPageChoices Choices;
  // The area the viewer opens on, from which its print dialog starts.
  TDetailArea Area = InitialDetailArea(Records->Tables());
  bool First = true;
  TListStates States(*Records);
  while (!Args.isEmpty()) {
    if (Args.constFirst() == QLatin1String("--grey")) {
      Args.removeFirst();
      Choices.Greyscale = true;
      continue;
    }
    if (Args.size() < 2) {
      std::fprintf(stderr, "option %s needs a value\n", qPrintable(Args.constFirst()));
      return 2;
    }
    const QString Option = Args.takeFirst(), Value = Args.takeFirst();
    if (Option == QLatin1String("--printer")) {
      Queue = Value;
    } else if (Option == QLatin1String("--paper")) {
      if (Value != QLatin1String("letter") && Value != QLatin1String("a4")) {
        std::fprintf(stderr, "--paper %s: the paper is letter or a4\n", qPrintable(Value));
        return 2;
      }
      Paper = Value;
    } else if (Option == QLatin1String("--pages")) {
      Choices.CemeteryMap = Value.contains(QLatin1String("map"));
      Choices.DetailMap = Value.contains(QLatin1String("detail"));
      Choices.PeopleInformation = Value.contains(QLatin1String("people"));
    } else if (Option == QLatin1String("--area")) {
      if (!ReadArea(Value, Area)) {
        std::fprintf(stderr,
                     "--area %s: the area is CX,CY,W, each a fraction of the map from 0 to 1, "
                     "W above 0\n",
                     qPrintable(Value));
        return 2;
      }
    } else if (Option == QLatin1String("--list") || Option == QLatin1String("--family")) {
      const QStringList Wanted = Value.split(QLatin1Char(','));
      TPersonIterator It(*Records);
      It.Reset();
      while (It.Next()) {
        std::string Family;
        It.FamilyName(Family);
        const bool Match = Option == QLatin1String("--list")
                               ? Wanted.contains(QString::number(It.PersonNumber()))
                               : Value == QString::fromUtf8(Family.c_str());
        if (Match)
          ListPerson(States, It, First);
      }
    } else {
      std::fprintf(stderr, "unknown option %s\n", qPrintable(Option));
      return 2;
    }
  }

  QPrinter Printer(QPrinter::HighResolution);
  if (Queue.isEmpty()) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Out);
    Printer.setPageSize(
        QPageSize(Paper == QLatin1String("a4") ? QPageSize::A4 : QPageSize::Letter));
    Printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  } else {
    Printer.setPrinterName(Queue);
    Printer.setDocName(Out);
  }
  if (Choices.Greyscale)
    Printer.setColorMode(QPrinter::GrayScale);
  const int Pages =
      PrintPages(Printer, Choices, PreviewOf(*Records, Area, Printer.width(), Printer.height()), States);
  if (Pages == 0) {
    std::fprintf(stderr, "could not print\n");
    return 1;
  }
  std::printf("%d pages\n", Pages);
  return 0;
}
