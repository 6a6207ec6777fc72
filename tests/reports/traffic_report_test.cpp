// The traffic as the reports show it: the byte texts, and the bytes of a day, month or year.

#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "uError.h"
#include "uTrafficReport.h"

namespace telmora {
namespace {

// The value is scaled by 1024 per unit and printed with one decimal after a comma. The unit steps
// up when the rounded figure would reach 1024, and GB is the top unit. For example, 12,897,485 /
// 1,048,576 is 12.3000002, so 12,3 MB, and 1,610,612,736 / 1,073,741,824 is exactly 1,5 GB.
// Negative counts print as 0,0 KB.
TEST(TrafficText, BytesInTheLargestUnitThatStaysUnder1024WithOneDecimal) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0,0 KB"},
        {51, "0,0 KB"},
        {52, "0,1 KB"},  // 0.0508 KB rounds up
        {400, "0,4 KB"},
        {1024, "1,0 KB"},
        {1'048'524, "1023,9 KB"},
        {1'048'525, "1,0 MB"},  // 1023.95 KB would round to 1024,0 KB
        {1'048'576, "1,0 MB"},
        {12'897'485, "12,3 MB"},
        {1'153'434, "1,1 MB"},
        {1'610'612'736, "1,5 GB"},
        {5'497'558'138'880, "5120,0 GB"},  // 5 TB stays in GB
        {-1, "0,0 KB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(byteText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
    // trafficLine takes the first field as received bytes and the second as sent bytes.
    EXPECT_EQ(trafficLine({12'897'485, 1'153'434}),
              QStringLiteral("Traffico:  ricevuti 12,3 MB, inviati 1,1 MB"));
}

// A call's bytes count for the period in which it starts, so the call from 29/02 23.59.59 to 01/03
// counts only for February. March adds 100 + 10,000 received and 1,000 + 100,000 sent, giving
// 10,100 and 101,000, and 2004 adds February's 1 and 10 to those. A period with no calls, or whose
// calls carry no traffic, gives no value rather than zero.
TEST(PeriodTraffic, TheCallsThatStartInThePeriod) {
    test::ReportsDatabase db;
    const auto at = [](int y, int mo, int d, int h, int mi = 0, int s = 0) {
        return encodeDateTime(y, mo, d, h, mi, s);
    };
    db.addCall(at(2004, 2, 29, 23, 59, 59), at(2004, 3, 1, 0), QStringLiteral("A"), {1, 10});
    db.addCall(at(2004, 3, 1, 0), at(2004, 3, 1, 1), QStringLiteral("A"), {100, 1000});
    db.addCall(at(2004, 3, 31, 23), at(2004, 4, 1, 0), QStringLiteral("A"), {10'000, 100'000});
    db.addCall(at(2004, 3, 15, 9), at(2004, 3, 15, 10), QStringLiteral("Senza traffico"));
    db.addCall(at(2005, 1, 1, 0), at(2005, 1, 1, 1), QStringLiteral("A"), {7, 7});
    const struct {
        PeriodKind kind;
        const char* period;
        std::optional<CallBytes> bytes;
    } cases[] = {
        {PeriodKind::Day, "29/02/2004", CallBytes{1, 10}},
        {PeriodKind::Day, " 01/03/2004 ", CallBytes{100, 1000}},
        {PeriodKind::Day, "15/03/2004", std::nullopt},  // a call without traffic only
        {PeriodKind::Day, "16/03/2004", std::nullopt},
        {PeriodKind::Month, "2004/02", CallBytes{1, 10}},
        {PeriodKind::Month, "2004/03", CallBytes{10'100, 101'000}},
        {PeriodKind::Year, "2004", CallBytes{10'101, 101'010}},
        {PeriodKind::Year, "2005", CallBytes{7, 7}},
        {PeriodKind::Year, "2003", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(periodTraffic(db.module(), c.kind, QString::fromLatin1(c.period)), c.bytes)
            << c.period;
    }
    // An invalid period such as month 13 throws Error instead of giving an empty result.
    EXPECT_THROW(periodTraffic(db.module(), PeriodKind::Month, QStringLiteral("2004/13")), Error);
}

}  // namespace
}  // namespace telmora
