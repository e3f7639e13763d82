#pragma once
// Reading printed PDF files back with poppler's tools, and answering the
// modal dialogs that printing opens.

#include <algorithm>
#include <functional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "records/DBUnit.h"
#include "tests/support/TestRecords.h"

namespace printtest {

// Letter paper with a quarter-inch printable edge, printing into File.
inline void SetUpPrinter(QPrinter &P, const QString &File) {
  P.setOutputFormat(QPrinter::PdfFormat);
  P.setOutputFileName(File);
  P.setPageSize(QPageSize(QPageSize::Letter));
  P.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

inline QString Run(const QString &Program, const QStringList &Arguments) {
  QProcess P;
  P.start(Program, Arguments);
  if (!P.waitForFinished(60000) || P.exitCode() != 0)
    return QString();
  return QString::fromUtf8(P.readAllStandardOutput());
}

inline QString Info(const QString &Pdf, const QString &Key) {
  const QString Out = Run(QStringLiteral("pdfinfo"), {Pdf});
  const QRegularExpression Re(QStringLiteral("^%1:\\s*(.*)$").arg(Key),
                              QRegularExpression::MultilineOption);
  const auto M = Re.match(Out);
  return M.hasMatch() ? M.captured(1).trimmed() : QString();
}

inline int PageCount(const QString &Pdf) {
  const QString N = Info(Pdf, QStringLiteral("Pages"));
  return N.isEmpty() ? -1 : N.toInt();
}

// A word of a page: its box in points from the page's top left.
struct TWord {
  QString Text;
  double X0, Y0, X1, Y1;
};

inline std::vector<TWord> Words(const QString &Pdf, int Page) {
  const QString Out = Run(QStringLiteral("pdftotext"),
                          {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(Page),
                           QStringLiteral("-l"), QString::number(Page), Pdf, QStringLiteral("-")});
  static const QRegularExpression Re(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  std::vector<TWord> W;
  auto It = Re.globalMatch(Out);
  while (It.hasNext()) {
    const auto M = It.next();
    QString T = M.captured(5);
    T.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    W.push_back({T, M.captured(1).toDouble(), M.captured(2).toDouble(), M.captured(3).toDouble(),
                 M.captured(4).toDouble()});
  }
  return W;
}

// A word printed on a page and the size of its font in points, as
// pdftohtml reads the page. A word's box would not do for its size: fonts of
// other scripts are taller or shorter at the same size.
struct TSizedWord {
  QString Text;
  double Points;
};

inline std::vector<TSizedWord> SizedWords(const QString &Pdf, int Page) {
  // pdftohtml gives font sizes in whole units of its zoom, at most 3.
  constexpr int Zoom = 3;
  const QString Out =
      Run(QStringLiteral("pdftohtml"),
          {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
           QStringLiteral("-zoom"), QString::number(Zoom), QStringLiteral("-f"),
           QString::number(Page), QStringLiteral("-l"), QString::number(Page), Pdf});
  static const QRegularExpression FontRe(
      QStringLiteral("<fontspec id=\"(\\d+)\" size=\"(-?[\\d.]+)\""));
  static const QRegularExpression TextRe(
      QStringLiteral("<text [^>]*font=\"(\\d+)\"[^>]*>(.*)</text>"));
  static const QRegularExpression Markup(QStringLiteral("<[^>]*>"));
  QHash<QString, double> Sizes;
  for (auto It = FontRe.globalMatch(Out); It.hasNext();) {
    const auto M = It.next();
    Sizes.insert(M.captured(1), M.captured(2).toDouble() / Zoom);
  }
  std::vector<TSizedWord> W;
  for (auto It = TextRe.globalMatch(Out); It.hasNext();) {
    const auto M = It.next();
    QString T = M.captured(2);
    T.remove(Markup);
    T.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    T.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    T.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    T.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    T.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    for (const QString &Word : T.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      W.push_back({Word, Sizes.value(M.captured(1), -1)});
  }
  return W;
}

// The stones' names on a detail page, with their sizes: its words less those
// of the key (legend with the landmarks' names, north arrow, scale bar) and
// the numbers and grave keys beside the circles.
inline std::vector<TSizedWord> NameWords(const QString &Pdf, int Page) {
  static const QSet<QString> Key = [] {
    QSet<QString> Words = {
        QStringLiteral("Stone"),  QStringLiteral("Unmarked"), QStringLiteral("grave"),
        QStringLiteral("Listed"), QStringLiteral("Selected"), QStringLiteral("Grave"),
        QStringLiteral("number"), QStringLiteral("on"),       QStringLiteral("the"),
        QStringLiteral("people"), QStringLiteral("pages"),    QStringLiteral("N"),
        QStringLiteral("m")};
    for (int i = 0; i < RecordTables().LandmarkCount; ++i)
      for (const QString &Word : QString::fromUtf8(RecordTables().Landmarks[i].Name)
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Words.insert(Word);
    return Words;
  }();
  static const QRegularExpression Number(QStringLiteral("^[0-9.]+$"));
  static const QSet<QString> GraveKeys = [] {
    QSet<QString> Keys;
    for (int i = 0; i < StoneCount; ++i)
      Keys.insert(QString::fromUtf8(StoneKey(i)));
    return Keys;
  }();
  std::vector<TSizedWord> Out;
  for (TSizedWord &W : SizedWords(Pdf, Page))
    if (!Key.contains(W.Text) && !Number.match(W.Text).hasMatch() && !GraveKeys.contains(W.Text))
      Out.push_back(std::move(W));
  return Out;
}

// The page's words joined into lines: words side by side that share most of
// their height (fonts of other scripts stand higher or lower in their boxes).
struct TLine {
  QString Text;
  double X0, Y0, X1, Y1;
};

inline std::vector<TLine> Lines(const QString &Pdf, int Page) {
  std::vector<TLine> L;
  for (const TWord &W : Words(Pdf, Page)) {
    auto Same = std::find_if(L.begin(), L.end(), [&](const TLine &T) {
      const double Shared = std::min(T.Y1, W.Y1) - std::max(T.Y0, W.Y0);
      const double Least = std::min(T.Y1 - T.Y0, W.Y1 - W.Y0);
      return Shared > Least / 2 && W.X0 > T.X1 && W.X0 - T.X1 < 12;
    });
    if (Same == L.end()) {
      L.push_back({W.Text, W.X0, W.Y0, W.X1, W.Y1});
    } else {
      Same->Text += QLatin1Char(' ') + W.Text;
      Same->X1 = W.X1;
      Same->Y1 = std::max(Same->Y1, W.Y1);
    }
  }
  std::stable_sort(L.begin(), L.end(), [](const TLine &A, const TLine &B) { return A.Y0 < B.Y0; });
  return L;
}

// A temporary list would leave the pointer dangling: keep the lines, or ask HasLine.
const TLine *FindLine(std::vector<TLine> &&L, const QString &Text) = delete;
inline bool HasLine(const std::vector<TLine> &L, const QString &Text) {
  return std::any_of(L.begin(), L.end(), [&](const TLine &T) { return T.Text == Text; });
}

// A title line of the printed pages: the cemetery's own words.
inline QString RecordTitle(int K) { return QString::fromUtf8(RecordTables().TitleLines[K]); }

inline const TLine *FindLine(const std::vector<TLine> &L, const QString &Text) {
  for (const TLine &T : L)
    if (T.Text == Text)
      return &T;
  return nullptr;
}

inline QImage Render(const QString &Pdf, int Page, int Dpi, const QString &Folder) {
  const QString Base = Folder + QStringLiteral("/page%1").arg(Page);
  Run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"),
       QString::number(Page), QStringLiteral("-l"), QString::number(Page),
       QStringLiteral("-singlefile"), Pdf, Base});
  return QImage(Base + QStringLiteral(".png"));
}

// Runs Act on the first modal widget of type T to show up; gives up (and
// closes whatever is modal, so nothing hangs) after a few seconds.
template <class T> void Answer(std::function<void(T *)> Act, bool *Done = nullptr) {
  auto *Poll = new QTimer;
  auto Clock = std::make_shared<QElapsedTimer>();
  Clock->start();
  QObject::connect(Poll, &QTimer::timeout, [Poll, Act, Clock, Done] {
    QWidget *Modal = QApplication::activeModalWidget();
    if (T *Found = qobject_cast<T *>(Modal)) {
      Poll->stop();
      Poll->deleteLater();
      Act(Found);
      if (Done)
        *Done = true;
    } else if (Clock->elapsed() > 10000) {
      Poll->stop();
      Poll->deleteLater();
      if (Modal)
        Modal->close();
    }
  });
  Poll->start(20);
}

} // namespace printtest
