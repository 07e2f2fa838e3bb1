#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pultora::test {
namespace {

void runAs(const char* name, const std::function<void()>& body)
{
    const passwd* pw = ::getpwnam(name);
    ASSERT_NE(pw, nullptr) << "there is no user " << name << ": run scripts/setup.sh as root";
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;
    const std::string home = pw->pw_dir ? pw->pw_dir : "/";
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::getuid() != uid) {
            std::fprintf(stderr, "could not become %s\n", name);
            std::_Exit(97);
        }
        // Root's home, runtime folder and session bus are not this user's.
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("USER", name, 1);
        ::setenv("LOGNAME", name, 1);
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (::chdir("/") != 0)
            std::_Exit(97);
        int status = 0;
        try {
            body();
            status = ::testing::Test::HasFailure() ? 1 : 0;
        } catch (...) {
            std::fprintf(stderr, "the body ended with an exception\n");
            status = 2;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "as " << name << ": " << (WIFEXITED(status) ? "exit status " : "signal ")
        << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)) << " (its failures are printed above)";
}

} // namespace

bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

void AsOrdinaryUser(const std::function<void()>& body)
{
    if (!RunsAsRoot()) {
        body();
        return;
    }
    runAs(OrdinaryUserName, body);
}

void AsSecondUser(const std::function<void()>& body)
{
    if (!RunsAsRoot())
        GTEST_SKIP() << "a second user needs the test started as root, as scripts/test.sh is in CI";
    runAs(SecondUserName, body);
}

} // namespace pultora::test
