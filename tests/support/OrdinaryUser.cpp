/*
 * Runs a test body under an account without root's rights. Started as root, it forks: the child
 * changes identity, runs the body and reports through its exit status, which the parent turns into
 * an expectation. Otherwise the body runs in the test process itself, or the test is skipped if
 * the needed identity cannot be had. In the forked case, variables the body changes keep their old
 * values in the test.
 */
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pultora::test {
namespace {

// The failures the running test has recorded so far: the child inherits the
// parent's, and only those it adds are its own.
int failuresSoFar()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return 0;
    const ::testing::TestResult* result = test->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// extraGroup: a group the child holds besides its own, or none.
void runAs(const char* name, const gid_t* extraGroup, const std::function<void()>& body)
{
    const passwd* pw = ::getpwnam(name);
    ASSERT_NE(pw, nullptr) << "there is no user " << name << ": run scripts/setup.sh as root";
    // Copied out at once, because the record belongs to the C library and a later lookup may
    // overwrite it.
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;
    const std::string home = pw->pw_dir ? pw->pw_dir : "/";
    const int failedBefore = failuresSoFar();
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
        // The order matters: once setuid has given up root, the groups could no longer be changed.
        // Setting the list also drops root's supplementary groups, leaving extraGroup or none.
        if (::setgroups(extraGroup ? 1 : 0, extraGroup) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::getuid() != uid) {
            std::fprintf(stderr, "could not become %s\n", name);
            std::_Exit(97);
        }
        // Root's home, runtime folder and session bus are not this user's.
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("USER", name, 1);
        ::setenv("LOGNAME", name, 1);
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The inherited working directory may be closed to this user.
        if (::chdir("/") != 0)
            std::_Exit(97);
        int status = 0;
        // An exception must not leave this block, or the child would return into the test runner
        // and carry on with the parent's remaining tests.
        try {
            body();
            // A failed ASSERT merely returns from the body, so the count has to show it: 2
            // failures before and 3 after give status 1.
            status = failuresSoFar() > failedBefore ? 1 : 0;
        } catch (...) {
            std::fprintf(stderr, "the body ended with an exception\n");
            status = 2;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // Ends the child without exit handlers or static destructors, which belong to the parent's
        // run. Since stdio is not flushed either, that is done just above.
        std::_Exit(status);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // Death by a signal counts as failure too; the exit status means something only if the child
    // exited normally.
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
    runAs(OrdinaryUserName, nullptr, body);
}

void AsOrdinaryUserAlsoIn(const char* groupName, const std::function<void()>& body)
{
    const group* gr = ::getgrnam(groupName);
    ASSERT_NE(gr, nullptr) << "there is no group " << groupName;
    const gid_t extra = gr->gr_gid;
    if (RunsAsRoot()) {
        runAs(OrdinaryUserName, &extra, body);
        return;
    }
    // The first call only asks for the number of groups, the second fills the list. An error in
    // either leads to the skip, as does a missing group.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(count > 0 ? count : 0));
    if (count < 0 || ::getgroups(count, groups.data()) != count
        || std::find(groups.begin(), groups.end(), extra) == groups.end())
        GTEST_SKIP() << "the user is not in the group " << groupName << "; as root the test gives it that group";
    body();
}

void AsSecondUser(const std::function<void()>& body)
{
    // The skip leaves only this function, so statements after the call in the test still run.
    if (!RunsAsRoot())
        GTEST_SKIP() << "a second user needs the test started as root, as scripts/test.sh is in CI";
    runAs(SecondUserName, nullptr, body);
}

} // namespace pultora::test
