#pragma once

#include <QTest>

#include "ui/logwer_application.h"

// The main() of a window test: the program's own application object, whose top-level handler the
// windows rely on, in place of the plain one QTEST_MAIN would make.
#define LOGWER_UI_TEST_MAIN(TestClass)                  \
  int main(int argc, char** argv) {                     \
    logwer::TLogwerApplication application(argc, argv); \
    TestClass test;                                     \
    return QTest::qExec(&test, argc, argv);             \
  }
