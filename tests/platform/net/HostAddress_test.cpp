/*
 * Checks that numeric addresses come back in one normal spelling, that other text gives an empty
 * result, and that names resolve to IPv4 text.
 */
#include "platform/net/HostAddress.h"

#include <gtest/gtest.h>

using namespace pultora::net;

TEST(HostAddress, NumericAddressesInTheirUsualText)
{
    struct Case {
        QByteArray text;
        QByteArray address;
    } cases[] = {
        {"192.168.10.5", "192.168.10.5"},
        {" 10.0.0.1 ", "10.0.0.1"},
        {"::ffff:192.168.10.5", "192.168.10.5"}, // as a dual-stack socket reports an IPv4 sender
        {"FE80:0:0:0:0:0:0:1", "fe80::1"},
        {"::1", "::1"},
        {"gateway.example", ""},
        {"192.168.10.256", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumericAddress(c.text), c.address) << c.text.constData();
}

TEST(HostAddress, NamesResolveToTheirIpv4Address)
{
    EXPECT_EQ(ResolveIpv4("localhost"), QByteArray("127.0.0.1"));
    EXPECT_EQ(ResolveIpv4("127.0.0.9"), QByteArray("127.0.0.9"));
    // The top-level name invalid is reserved and never resolves, so this takes the failure path.
    EXPECT_EQ(ResolveIpv4("no-such-host.invalid"), QByteArray());
}
