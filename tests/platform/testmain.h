// Qt Test entry for tests that need the program's own application object.
#pragma once

#include <QTest>

#include "tapplication.h"

#define BREAKEVEN_TEST_MAIN(TestClass)                   \
    int main(int argc, char* argv[]) {                   \
        breakeven::TApplication application(argc, argv); \
        TestClass test;                                  \
        return QTest::qExec(&test, argc, argv);          \
    }
