#pragma once
// Tells, once, when texts of the records in use hold characters that no
// installed font draws, and which Debian packages add fonts for them. The
// texts are read and checked on a thread of their own, so that a large
// record set opens as fast without the check.

#include <functional>
#include <memory>
#include <string_view>

#include <QObject>

#include "platform/FontCoverage.h"
#include "records/RecordSet.h"

class QThread;
class QWidget;

class TFontCheck : public QObject {
  Q_OBJECT
public:
  // Hands every text to Add; called once, on the checking thread.
  using TTexts = std::function<void(const std::function<void(std::string_view)> &Add)>;

  // Starts the check. The parent's end waits for it.
  TFontCheck(TTexts Texts, QObject *Parent);
  ~TFontCheck() override;

  bool IsDone() const { return FDone; }
  // What has no font; empty until the check is done.
  const TMissingFonts &Missing() const { return FMissing; }

signals:
  void Done();

private:
  std::unique_ptr<QThread> FThread;
  // Written by the thread alone, read once it has finished.
  TMissingFonts FFound;
  TMissingFonts FMissing;
  bool FDone = false;
};

// The notice's words for what has no font.
QString MissingFontsText(const TMissingFonts &Missing);

// Checks Texts and, when some character has no font, says so over Pane
// until the user closes the notice. The check is Pane's child.
TFontCheck *CheckFonts(QWidget *Pane, TFontCheck::TTexts Texts);
// The same over the texts of the records in use: the dictionaries, the
// cemetery's own words and the stones' keys.
TFontCheck *CheckRecordFonts(QWidget *Pane, TRecordSetPtr Records);
// Every text the check reads of a set: dictionaries, the cemetery's words, stone keys.
void ForEachRecordText(const TRecordTables &T, const std::function<void(std::string_view)> &Add);
