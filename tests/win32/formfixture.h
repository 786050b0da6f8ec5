// The program's window, shown and active, over the one application object a test suite shares,
// as the program has one for all its windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Unit1.h"
#include "tapplication.h"
#include "win32.h"

namespace breakeven::test {

class FormFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "win32_tests";
        static char* argv[] = {name, nullptr};
        application_ = new TApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }
    void SetUp() override {
        form_ = std::make_unique<TForm1>();
        ShowWindow(form_->handle(), SW_SHOWNORMAL);
        SetActiveWindow(form_->handle());
    }

    inline static TApplication* application_ = nullptr;
    std::unique_ptr<TForm1> form_;
};

}  // namespace breakeven::test
