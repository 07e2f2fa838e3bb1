#include "platform/crypt/TaveronCrypt.h"

#include <gtest/gtest.h>

using pultora::encryptTaveronMD5;

struct DigestCase {
    QByteArray password;
    QByteArray constant;
    QByteArray digest;
};

TEST(TaveronCrypt, DigestIsLowerHexMd5OfPasswordThenConstant)
{
    // Digests worked out with md5sum over the concatenated bytes.
    const DigestCase cases[] = {
        {"secret", "TARNELCT", "ab3a49247be0c7ca825463a216df770e"},
        {"", "TARNELCT", "b06ccc015d7688691383ae672ce1a4a2"},
        // 8-bit password bytes go in as they are (0xE4 is a-umlaut in Windows-1252).
        {QByteArray("p\xe4ss"), "TARNELCT", "deeb429fa4f76377fd8edec28b1f705f"},
    };
    for (const auto& c : cases) {
        const QByteArray d = encryptTaveronMD5(c.password, c.constant);
        EXPECT_EQ(d, c.digest) << c.password.toStdString();
        EXPECT_EQ(d.size(), 32);
    }
}

TEST(TaveronCrypt, NoConstantGivesNoDigest)
{
    EXPECT_TRUE(encryptTaveronMD5("secret", QByteArray()).isEmpty());
}
