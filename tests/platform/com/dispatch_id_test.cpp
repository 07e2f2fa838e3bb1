/*
 * Calls members of a fixture object by number, through invoke() and putById(), and checks the
 * result, the arguments written back and the error numbers. The fixture builds a new registry and
 * object for each test, so a value stored by one test is not seen by another. The last test goes
 * by name instead, to show that callRef() writes arguments back as well.
 */
#include "platform/com/ComDispatch.h"
#include "platform/com/ComRegistry.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Members are initialised in declaration order, so reg must stay above obj, which is created from
// it.
struct DispatchById : ::testing::Test {
    ComRegistry reg{QStringLiteral(COM_FIXTURE_DIR)};
    std::unique_ptr<QObject> obj{reg.create(QStringLiteral("Fixture.Table"), nullptr)};
};

} // namespace

TEST_F(DispatchById, CallsTheTablesMemberAndWritesByReferenceArgumentsBack)
{
    QVariantList args{QStringLiteral("hey"), 2, QStringLiteral("?")};
    QVariant result;
    // "hey", 2 and "?" make HEYHEY?, a string of 7 characters, which agrees with the result.
    ASSERT_TRUE(dispatch::invoke(obj.get(), 0x60030001, args, &result).ok());
    EXPECT_EQ(result.toInt(), 7);
    EXPECT_EQ(args[0].toString(), QStringLiteral("HEYHEY?"));
    EXPECT_EQ(args[1].toString(), QStringLiteral("done")); // a Variant by reference changes type too
    EXPECT_EQ(args[2].toString(), QStringLiteral("?"));
}

TEST_F(DispatchById, LeftOutOptionalArgumentsTakeTheirDefaults)
{
    const struct {
        int given;
        const char* text;
    } cases[] = {{1, "AB!"}, {2, "ABAB!"}};
    // With one argument "ab" gives "AB!", as if the count were 1 and the suffix "!"; with two,
    // only the suffix takes its default.
    for (const auto& c : cases) {
        QVariantList args{QStringLiteral("ab"), 2};
        args = args.mid(0, c.given);
        ASSERT_TRUE(dispatch::invoke(obj.get(), 0x60030001, args).ok());
        EXPECT_EQ(args.size(), c.given); // nothing is added to the caller's list
        EXPECT_EQ(args[0].toString(), QLatin1String(c.text));
    }
}

TEST_F(DispatchById, WrongIdentifierOrArgumentCountIsAnError)
{
    QVariantList none;
    EXPECT_EQ(dispatch::invoke(obj.get(), 0x60030005, none).number, 438);
    // This member takes one to three arguments, so none and four both give 450.
    EXPECT_EQ(dispatch::invoke(obj.get(), 0x60030001, none).number, 450);
    QVariantList four{QStringLiteral("a"), 1, QStringLiteral("b"), 2};
    EXPECT_EQ(dispatch::invoke(obj.get(), 0x60030001, four).number, 450);
    EXPECT_EQ(dispatch::invoke(obj.get(), 0x60030002, QVariantList{QStringLiteral("many")}).number, 13);
    // An object without a table has no identifiers.
    std::unique_ptr<QObject> plain(reg.create(QStringLiteral("Fixture.Object"), nullptr));
    EXPECT_EQ(dispatch::invoke(plain.get(), 0, none).number, 438);
}

TEST_F(DispatchById, DefaultMemberIsTheObjectsValue)
{
    // Identifier 0 reaches the default member, the same value that is found by name as "name".
    ASSERT_TRUE(dispatch::putById(obj.get(), 0, QStringLiteral("front")).ok());
    EXPECT_EQ(dispatch::defaultValue(obj.get()).toString(), QStringLiteral("front"));
    EXPECT_EQ(dispatch::value(obj.get(), QStringLiteral("name")).toString(), QStringLiteral("front"));
}

TEST_F(DispatchById, CallByNameAlsoWritesBack)
{
    QVariantList args{QStringLiteral("x"), 3, QStringLiteral(".")};
    ASSERT_TRUE(dispatch::callRef(obj.get(), QStringLiteral("shout"), args).ok());
    EXPECT_EQ(args[0].toString(), QStringLiteral("XXX."));
}
