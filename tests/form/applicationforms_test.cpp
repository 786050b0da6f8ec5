/*
 * Adopts three small forms whose destructors append their letters to one shared string, to check
 * that the first adopted form becomes the main one and that later ones leave it in place.
 */
#include "form/applicationforms.h"

#include <gtest/gtest.h>

#include <string>

namespace breakeven {
namespace {

struct Form {
    Form(char name, std::string& destroyed) : name(name), destroyed(destroyed) {}
    ~Form() { destroyed += name; }
    char name;
    std::string& destroyed;
};

TEST(ApplicationFormsTest, TheFirstIsTheMainWindowAndAllLiveToTheEnd) {
    // Declared outside the inner block because the forms still write to it while the container is
    // being destroyed.
    std::string destroyed;
    {
        ApplicationForms<Form> forms;
        EXPECT_EQ(forms.main(), nullptr);
        EXPECT_TRUE(forms.adopt(std::make_unique<Form>('a', destroyed)));
        EXPECT_FALSE(forms.adopt(std::make_unique<Form>('b', destroyed)));
        EXPECT_FALSE(forms.adopt(std::make_unique<Form>('c', destroyed)));
        ASSERT_NE(forms.main(), nullptr);
        EXPECT_EQ(forms.main()->name, 'a');
        EXPECT_TRUE(forms.isMain(forms.at(0)));
        EXPECT_FALSE(forms.isMain(forms.at(1)));
        EXPECT_FALSE(forms.isMain(nullptr));
        EXPECT_EQ(destroyed, "");  // a later form replaces nothing
    }
    EXPECT_EQ(destroyed, "cba");
}

}  // namespace
}  // namespace breakeven
