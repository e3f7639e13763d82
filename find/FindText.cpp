#include "find/FindText.h"

#include <cstring>

#include <QList>

namespace {

// Letters that NFKD leaves whole, spelt the way a visitor types them.
const char *SpeltOut(char32_t C) {
  switch (C) {
  case U'ß': return "ss";
  case U'æ': return "ae";
  case U'œ': return "oe";
  case U'ø': return "o";
  case U'ł': return "l";
  case U'đ': return "d";
  case U'ð': return "d";
  case U'þ': return "th";
  case U'ı': return "i";
  case U'\u2019': return "'"; // right single quotation mark
  case U'\u2018': return "'";
  default: return nullptr;
  }
}

// The isolates that set a right-to-left name apart where it is shown (and
// the other marks and embeddings of direction): a name copied from there, or
// a record that holds one, is found as typed without them.
bool IsDirectionMark(char32_t C) {
  switch (QChar::direction(C)) {
  case QChar::DirLRE: case QChar::DirRLE: case QChar::DirLRO: case QChar::DirRLO:
  case QChar::DirPDF: case QChar::DirLRI: case QChar::DirRLI: case QChar::DirFSI:
  case QChar::DirPDI:
    return true;
  default:
    return C == 0x200E || C == 0x200F || C == 0x061C; // LRM, RLM, ALM
  }
}

// Soundex classes; 0 for the vowels (and y), which part equal codes.
int SoundexCode(char C) {
  switch (C) {
  case 'b': case 'f': case 'p': case 'v':
    return 1;
  case 'c': case 'g': case 'j': case 'k': case 'q': case 's': case 'x': case 'z':
    return 2;
  case 'd': case 't':
    return 3;
  case 'l':
    return 4;
  case 'm': case 'n':
    return 5;
  case 'r':
    return 6;
  default:
    return 0;
  }
}

bool StartsWith(const std::string &S, const char *Prefix) {
  return S.compare(0, std::strlen(Prefix), Prefix) == 0;
}

void ReplaceAll(std::string &S, const char *From, const char *To) {
  const size_t N = std::strlen(From), M = std::strlen(To);
  for (size_t At = S.find(From); At != std::string::npos; At = S.find(From, At + M))
    S.replace(At, N, To);
}

// The English spelling rules of SoundKey, on lower-case letters.
void Respell(std::string &S) {
  static const char *const Silent[][2] = {
      {"kn", "n"}, {"gn", "n"}, {"pn", "n"}, {"wr", "r"}, {"wh", "w"}, {"ps", "s"}};
  for (const auto &R : Silent)
    if (StartsWith(S, R[0])) {
      S.replace(0, std::strlen(R[0]), R[1]);
      break;
    }
  if (!S.empty() && S[0] == 'q')
    S[0] = 'k';
  if (!S.empty() && S[0] == 'c')
    S[0] = S.size() > 1 && (S[1] == 'e' || S[1] == 'i' || S[1] == 'y') ? 's' : 'k';
  ReplaceAll(S, "ph", "f");
  ReplaceAll(S, "tch", "ch");
  ReplaceAll(S, "mps", "ms");
  ReplaceAll(S, "mpt", "mt");
  if (S.size() > 2 && S.compare(S.size() - 2, 2, "mb") == 0)
    S.pop_back();
}

} // namespace

QString RecordText(std::string_view Bytes) {
  return QString::fromUtf8(Bytes.data(), qsizetype(Bytes.size()));
}

std::string FoldForFind(const QString &Text) {
  // Plain ASCII, nearly every record: only the case changes.
  bool Ascii = true;
  for (const QChar C : Text)
    if (C.unicode() >= 0x80) {
      Ascii = false;
      break;
    }
  if (Ascii) {
    std::string Out(size_t(Text.size()), ' ');
    for (qsizetype i = 0; i < Text.size(); ++i) {
      const char C = char(Text[i].unicode());
      Out[size_t(i)] = C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
    }
    return Out;
  }
  const QString Decomposed = Text.normalized(QString::NormalizationForm_KD);
  QString Out;
  Out.reserve(Decomposed.size());
  for (const char32_t C : Decomposed.toUcs4()) {
    const QChar::Category Kind = QChar::category(C);
    if (Kind == QChar::Mark_NonSpacing || Kind == QChar::Mark_SpacingCombining ||
        Kind == QChar::Mark_Enclosing || IsDirectionMark(C))
      continue;
    const char32_t Lower = QChar::toCaseFolded(C);
    if (const char *Spelt = SpeltOut(Lower))
      Out += QLatin1String(Spelt);
    else
      Out += QString::fromUcs4(&Lower, 1);
  }
  return Out.toStdString();
}

QString LifeYears(const QString &Born, const QString &Died) {
  if (!Born.isEmpty() && !Died.isEmpty())
    return Born + QChar(0x2013) + Died;
  if (!Died.isEmpty())
    return QStringLiteral("d. ") + Died;
  if (!Born.isEmpty())
    return QStringLiteral("b. ") + Born;
  return {};
}

std::vector<std::string> FindWords(const QString &Typed, bool *LastOpen) {
  std::vector<std::string> Words;
  const std::string Folded = FoldForFind(Typed);
  std::string Word;
  for (const char C : Folded) {
    // Blanks, control characters, commas and semicolons part words; no byte
    // of a multi-byte UTF-8 character is one of them.
    if (static_cast<unsigned char>(C) <= ' ' || C == ',' || C == ';') {
      if (!Word.empty())
        Words.push_back(std::move(Word));
      Word.clear();
    } else {
      Word += C;
    }
  }
  if (LastOpen)
    *LastOpen = !Word.empty();
  if (!Word.empty())
    Words.push_back(std::move(Word));
  return Words;
}

std::string GraveKeyForm(const QString &Text, bool Whole) {
  std::string Out;
  enum { None, Letters, Digits } Kind = None;
  for (const char32_t C : QString::fromStdString(FoldForFind(Text)).toUcs4()) {
    const int Digit = QChar::category(C) == QChar::Number_DecimalDigit ? QChar::digitValue(C) : -1;
    if (Digit >= 0) {
      if (Kind != Digits)
        Out += '\1';
      // Leading zeros go: a digit after a lone 0 takes its place.
      else if (Out.back() == '0' && Out[Out.size() - 2] == '\1')
        Out.pop_back();
      Out += char('0' + Digit);
      Kind = Digits;
    } else if (QChar::isLetter(C)) {
      if (Kind != Letters)
        Out += '\1';
      Out += QString::fromUcs4(&C, 1).toStdString();
      Kind = Letters;
    } else {
      Kind = None;
    }
  }
  if (Whole && !Out.empty())
    Out += '\1';
  return Out;
}

std::string SoundKey(std::string_view Folded) {
  std::string S;
  for (const char C : Folded)
    if (C >= 'a' && C <= 'z')
      S += C;
  if (S.empty())
    return S;
  Respell(S);
  std::string Key(1, char(S[0] - 'a' + 'A'));
  int Last = SoundexCode(S[0]);
  for (size_t i = 1; i < S.size(); ++i) {
    const char C = S[i];
    // h and w neither code nor part two equal codes.
    if (C == 'h' || C == 'w')
      continue;
    const int Code = SoundexCode(C);
    if (Code != 0 && Code != Last)
      Key += char('0' + Code);
    Last = Code;
  }
  return Key;
}
