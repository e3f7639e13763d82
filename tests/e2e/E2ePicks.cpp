// What the end-to-end run needs from the records it was built with, one a line:
// the main window's caption, the number of a person with a grave to start
// with, and the name to type into the find field for somebody else with a
// grave, found alone.
#include <cstdio>
#include <string>

#include "records/DBUnit.h"
#include "tests/support/TestRecords.h"
#include "tests/support/RecordSet.h"

namespace {

bool PlainAscii(const std::string &S) {
  for (unsigned char C : S)
    if (C < 32 || C > 126)
      return false;
  return true;
}

// Nobody else's names hold both words (spelling and case as in the records).
bool Alone(int P) {
  const std::string G = recordset::Given(P), F = recordset::Family(P);
  for (int Q = 0; Q < PersonCount; ++Q)
    if (Q != P && recordset::Given(Q).find(G) != std::string::npos &&
        recordset::Family(Q).find(F) != std::string::npos)
      return false;
  return true;
}

} // namespace

int main() {
  // Graves in the middle of the plan, so that either can be centred.
  const std::vector<int> Middle = recordset::PeopleFromTheMiddle();
  if (Middle.size() < 2) {
    std::fprintf(stderr, "e2e picks: fewer than two people have a grave\n");
    return 1;
  }
  const int Start = Middle.front();
  // xdotool types plain ASCII most surely: such a name when there is one.
  int Found = -1;
  for (int Pass = 0; Pass < 2 && Found < 0; ++Pass)
    for (int P : Middle) {
      const TPersonRec &R = PersonTable[P];
      if (R.StoneIndex == PersonTable[Start].StoneIndex || R.GivenIndex == 0 ||
          R.FamilyIndex < RecordTables().FirstPersonFamily)
        continue;
      if ((Pass == 1 || PlainAscii(recordset::Given(P) + recordset::Family(P))) && Alone(P)) {
        Found = P;
        break;
      }
    }
  if (Found < 0) {
    std::fprintf(stderr, "e2e picks: nobody else with a grave has a name of their own\n");
    return 1;
  }
  std::printf("%s\n%u\n%s %s\n", RecordTables().Caption, PersonTable[Start].PersonNumber,
              recordset::Given(Found).c_str(), recordset::Family(Found).c_str());
  return 0;
}
