#pragma once
// Qt reads QT_SCALE_FACTOR only when the application is made, so a test
// about a scaled screen runs this program again in a child with the factor
// set and a filter for itself, and the child does the checking.

#include <string>

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace scaledchild {

// Set in the child, to the factor it was started for.
inline const char *const FactorVariable = "TW_TEST_SCALE_FACTOR";

inline bool InChild() { return qEnvironmentVariableIsSet(FactorVariable); }

// Runs the current test in a child at Factor; fails unless it passed there.
inline void RunCurrentTestAt(const char *Factor) {
  const ::testing::TestInfo *Me = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcess Child;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert("QT_SCALE_FACTOR", Factor);
  Env.insert(FactorVariable, Factor);
  Child.setProcessEnvironment(Env);
  Child.setProcessChannelMode(QProcess::MergedChannels);
  Child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(Me->test_suite_name(), Me->name())});
  ASSERT_TRUE(Child.waitForFinished(120000)) << "the child did not finish";
  const QString Out = QString::fromLocal8Bit(Child.readAll());
  EXPECT_EQ(Child.exitCode(), 0) << Out.toStdString();
  EXPECT_TRUE(Out.contains("[  PASSED  ] 1 test.")) << Out.toStdString();
}

} // namespace scaledchild
