// Starts the built program under Xvfb and drives it with xdotool: the About
// box, "Nyt stof", an answer typed with real key events.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

TEST(SmokeXvfb, ProgramStartsAndReactsToRealKeys)
{
    const std::string command = std::string("bash '") + SMOKE_SCRIPT + "' '" + ZENTORA_EXE + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77) GTEST_SKIP() << output;
    EXPECT_EQ(code, 0) << output;
}
