// The one list made of several sources: order, handles, counters, and requests sent to the
// source that has the link.

#include "uConnectionList.h"

#include <gtest/gtest.h>

#include "FakeConnections.h"

namespace telmora::test {
namespace {

std::vector<std::string> names(const ConnectionListing& listing) {
    std::vector<std::string> out;
    for (const ListedConnection& c : listing.connections) out.push_back(c.link.name);
    return out;
}

TEST(ConnectionList, ListsEverySourceInOrderUnderHandlesOfItsOwn) {
    FakeConnections pppd, missing, other;
    missing.loaded = false;
    missing.connect("mai vista");
    pppd.links = {FakeConnections::link(1, "Casa"), FakeConnections::link(2, "Ufficio")};
    other.links = {FakeConnections::link(1, "Telefono")};  // the same key, another source
    ConnectionList list({&pppd, &missing, &other});
    ASSERT_TRUE(list.available());

    ConnectionListing listing = list.snapshot();
    ASSERT_TRUE(listing.listed);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"Casa", "Ufficio", "Telefono"}));
    const std::uint32_t casa = listing.connections[0].handle;
    const std::uint32_t telefono = listing.connections[2].handle;
    EXPECT_NE(casa, 0u);
    EXPECT_NE(casa, telefono);
    EXPECT_EQ(missing.snapshots, 0);

    // A link keeps its handle while listed, even when a source fails to list for a while.
    pppd.links.erase(pppd.links.begin() + 1);
    EXPECT_EQ(list.snapshot().connections[0].handle, casa);
    other.listFails = true;
    listing = list.snapshot();
    EXPECT_FALSE(listing.listed);
    EXPECT_TRUE(listing.connections.empty());
    other.listFails = false;
    EXPECT_EQ(list.snapshot().connections[1].handle, telefono);

    // One that went and comes back is a new link.
    pppd.links.clear();
    list.snapshot();
    pppd.links = {FakeConnections::link(1, "Casa")};
    EXPECT_NE(list.snapshot().connections[0].handle, casa);
}

TEST(ConnectionList, SendsCountersDialAndHangUpToTheSourceOfTheLink) {
    FakeConnections first, second;
    first.links = {FakeConnections::link(5, "Casa")};
    second.links = {FakeConnections::link(9, "Telefono")};
    second.counters = LinkCounters{100, 10};
    ConnectionList list({&first, &second});
    const ConnectionListing listing = list.snapshot();
    const std::uint32_t telefono = listing.connections[1].handle;

    EXPECT_EQ(list.read(telefono), (LinkCounters{100, 10}));
    EXPECT_EQ(second.countersRead, std::vector<std::uint32_t>{9});
    EXPECT_TRUE(first.countersRead.empty());
    EXPECT_EQ(list.read(telefono + 100), std::nullopt);

    QStringList answers;
    QObject::connect(&list, &ConnectionList::hangUpAnswered,
                     [&](bool ended, QString) { answers << (ended ? "ended" : "up"); });
    EXPECT_TRUE(list.hangUp(telefono));
    EXPECT_EQ(second.hungUp, std::vector<std::string>{"9"});
    EXPECT_TRUE(first.hungUp.empty());
    EXPECT_EQ(answers, QStringList{"ended"});
    EXPECT_FALSE(list.hangUp(telefono + 100));
    // Gone from the listing: its counters are still asked for (the call's last sample), but
    // there is nothing left to hang up.
    list.snapshot();
    EXPECT_EQ(list.read(telefono), (LinkCounters{100, 10}));
    EXPECT_FALSE(list.hangUp(telefono));

    EXPECT_TRUE(list.dial());
    EXPECT_EQ(first.dials, 1);
    EXPECT_EQ(second.dials, 0);

    FakeConnections gone;
    gone.loaded = false;
    ConnectionList none({&gone});
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.dial());
    EXPECT_EQ(gone.dials, 0);
}

}  // namespace
}  // namespace telmora::test
