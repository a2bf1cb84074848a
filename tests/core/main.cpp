#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

// Tests run under the locale of the environment, like the programs (QApplication calls
// setlocale on Unix); one CTest run uses a comma-decimal locale.
int main(int argc, char** argv) {
    const char* applied = std::setlocale(LC_ALL, "");
    if (const char* expected = std::getenv("QUENTA_EXPECT_LOCALE")) {
        if (applied == nullptr || std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::fprintf(stderr, "locale %s is not installed or has no decimal comma\n", expected);
            return 1;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
