// The month record of the daily challenge on a fixed local clock: the months it is made with and
// adds, the day states, bounds, and what it does with a damaged store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "DailyFixture.h"
#include "daily/DataDailyChallenge.h"

namespace {

using dailytest::DailyRecordFixture;

// Checks the daily challenge's month record against a preference store in a temporary folder and a
// clock the test sets. The record reads the clock and the store when Instance() first makes it, so
// a test prepares both before that call. Restart() throws the singleton away and opens the same
// store again, which is how saved state is told from state in memory; pointers taken before it
// must be fetched anew. Results are read both through the record's getters and as the raw JSON in
// the store. The later tests cover which picture each day shows, and the calendar arithmetic
// beneath it all.
std::vector<std::pair<int, int>> Months(const DataDailyChallenge* d) {
    // Keeps the order of the records, so comparing the whole list also checks that the months run
    // in date order.
    std::vector<std::pair<int, int>> out;
    for (const auto& m : d->GetAllDataDailyChallengeData()) out.emplace_back(m.year, m.month);
    return out;
}

// The ordered JSON type keeps the keys as they were written, which the first test compares. Text
// that is not JSON makes parse() throw, and that fails the calling test.
nlohmann::ordered_json Stored() {
    return nlohmann::ordered_json::parse(engine::Prefs::GetString(DataDailyChallenge::DataDailyChallengeSaveName, ""));
}

TEST_F(DailyRecordFixture, FirstStartMakesThePreviousAndTheCurrentMonth) {
    struct Case {
        DailyDate today;
        std::vector<std::pair<int, int>> months;
        std::vector<int> days;
        std::vector<std::string> saveStr;
    };
    // The dates cover a plain month, a January whose previous month lies in the year before, and
    // the last day of a March after a leap February of 29 days. The save string is year and month
    // without padding: December 2019 is "201912", January 2020 is "20201".
    const Case cases[] = {
        {{2019, 5, 17}, {{2019, 4}, {2019, 5}}, {30, 31}, {"20194", "20195"}},
        {{2020, 1, 1}, {{2019, 12}, {2020, 1}}, {31, 31}, {"201912", "20201"}},
        {{2024, 3, 31}, {{2024, 2}, {2024, 3}}, {29, 31}, {"20242", "20243"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.ToString());
        // Restart() drops the record of the case before, and DeleteAll() then empties the store it
        // reopened. Without both, the next case would find the months of the last one and not be a
        // first start.
        Restart();
        engine::Prefs::DeleteAll();
        SetToday(c.today.year, c.today.month, c.today.day);
        DataDailyChallenge* d = DataDailyChallenge::Instance();
        EXPECT_EQ(Months(d), c.months);
        // The daily challenge starts on day 1 of the earliest month: on 2020-01-01 that is
        // 2019-12-01.
        EXPECT_EQ(d->GetStartDailyDate(), (DailyDate{c.months[0].first, c.months[0].second, 1}));
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), 2u) << "saved at creation";
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(stored[i]["dailySaveStr"], c.saveStr[i]);
            // One entry for each day of the month, whereas the crown flags below are always three.
            EXPECT_EQ(stored[i]["dayRecords"].size(), static_cast<size_t>(c.days[i]));
            EXPECT_EQ(stored[i]["isDailyPlay"].size(), static_cast<size_t>(c.days[i]));
            EXPECT_EQ(stored[i]["isShowProCrown"], nlohmann::ordered_json::parse("[false,false,false]"));
        }
        std::vector<std::string> keys;
        for (auto it = stored[0].begin(); it != stored[0].end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"dailySaveStr", "year", "month", "dayRecords", "isUnLockDailyList",
                                                  "isShowCrown", "isShowProCrown", "isDailyPlay", "dayPictures"}));
    }
}

TEST_F(DailyRecordFixture, LaterStartsAddEveryMonthSinceTheLastRecordAndNoneTwice) {
    SetToday(2019, 5, 17);
    // Called for its effect: making the record stores April and May 2019.
    DataDailyChallenge::Instance();
    Restart();

    // Same month again: nothing new.
    SetToday(2019, 5, 30);
    // Despite its name, the call adds however many months are missing: none here, twelve further
    // down.
    DataDailyChallenge::Instance()->isNeedAddOneMonth();
    EXPECT_EQ(Months(DataDailyChallenge::Instance()).size(), 2u);

    // A year later: every month in between gets its record, so the daily screen can page through them.
    Restart();
    SetToday(2020, 5, 2);
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    d->isNeedAddOneMonth();
    const auto months = Months(d);
    // April and May 2019 plus the twelve months from June 2019 to May 2020. Index n is n months
    // after April 2019, so index 9 is January 2020.
    ASSERT_EQ(months.size(), 14u);
    EXPECT_EQ(months[2], std::make_pair(2019, 6));
    EXPECT_EQ(months[9], std::make_pair(2020, 1));
    EXPECT_EQ(months.back(), std::make_pair(2020, 5));
    EXPECT_EQ(Stored().size(), 14u);

    // The clock turned back to a recorded month adds no second record of it.
    Restart();
    // December 2019 lies before the newest record, May 2020. A check against the last month alone
    // would take it for a new one.
    SetToday(2019, 12, 24);
    DataDailyChallenge::Instance()->isNeedAddOneMonth();
    EXPECT_EQ(Months(DataDailyChallenge::Instance()).size(), 14u);
    EXPECT_EQ(DataDailyChallenge::Instance()->GetOneDailyChallengeData(2019, 12)->month, 12);
}

TEST_F(DailyRecordFixture, DayStatesWinsAndFlags) {
    SetToday(2019, 5, 17);
    DataDailyChallenge* d = DataDailyChallenge::Instance();

    // Two days are won in May, the 7th twice. The month's count of 2 shows that days are counted,
    // not calls.
    d->SetDailyWin({2019, 5, 3});
    d->SetDailyWin({2019, 5, 7});
    d->SetDailyWin({2019, 5, 7});
    EXPECT_EQ(d->GetStateByDateTime(2019, 5, 7), 1);
    // The lists start at 0, so day 7 is entry 6.
    EXPECT_EQ(d->GetOneDailyChallengeData(2019, 5)->dayRecords[6], 1) << "a second win stays at 1";
    EXPECT_EQ(d->GetWinTimesByOneMonth(2019, 5), 2);
    d->SetDailyWin({2019, 4, 30});
    // Two in May and one in April.
    EXPECT_EQ(d->GetAllWinTimes(), 3);

    // Values above 1 from an older store read as won.
    d->GetOneDailyChallengeData(2019, 4)->dayRecords[0] = 4;
    EXPECT_EQ(d->GetStateByDateTime(2019, 4, 1), 1);

    // There are two setters for the medal flag: this one only ever turns it on, while
    // SetShowCrown() below can also clear it.
    d->SetHaveShowCrown({2019, 5, 3}, true);
    d->SetHaveShowCrown({2019, 5, 3}, false);
    EXPECT_TRUE(d->GetStateByShowCrown(2019, 5, 3)) << "a shown medal stays shown";
    d->SetShowCrown({2019, 5, 3}, false);
    EXPECT_FALSE(d->GetStateByShowCrown(2019, 5, 3));

    // The unlock flag is one-way too: setting it to false later does not lock the day again.
    d->SetisUnLockDaily({2019, 5, 9}, true);
    d->SetisUnLockDaily({2019, 5, 9}, false);
    EXPECT_TRUE(d->GetStateByisUnLockDaily(2019, 5, 9));
    d->SetDailyIsPlay({2019, 5, 10});
    EXPECT_TRUE(d->GetStateIsPlay(2019, 5, 10));
    // The last argument is the index of one of the month's three flags; setting flag 1 leaves flag
    // 0 alone.
    d->SetProCrownState(2019, 5, 1);
    EXPECT_TRUE(d->GetProCrownState(2019, 5, 1));
    EXPECT_FALSE(d->GetProCrownState(2019, 5, 0));

    d->SetSelectedDate({2019, 5, 5});
    // The day is padded to two digits and the month is a short English name.
    EXPECT_EQ(d->GetSelectedDateString(), "2019 May 05");

    // Everything above was flushed: a restart reads it back.
    Restart();
    // The old pointer belongs to the record that Restart() cleared away.
    d = DataDailyChallenge::Instance();
    EXPECT_EQ(d->GetWinTimesByOneMonth(2019, 5), 2);
    // The medal was set and then cleared, so the cleared state has to come back as well, not just
    // flags that are on.
    EXPECT_FALSE(d->GetStateByShowCrown(2019, 5, 3));
    EXPECT_TRUE(d->GetStateIsPlay(2019, 5, 10));
    EXPECT_TRUE(d->GetStateByisUnLockDaily(2019, 5, 9));
    EXPECT_TRUE(d->GetProCrownState(2019, 5, 1));
}

TEST_F(DailyRecordFixture, DatesOutsideTheRecordedMonthsAreIgnored) {
    SetToday(2019, 5, 17);
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    // The whole stored text is kept, so a change to any field of any month would show.
    const std::string before = engine::Prefs::GetString(DataDailyChallenge::DataDailyChallengeSaveName, "");
    // In turn: a month before the first record, day 31 of a recorded month with 30 days, day 0, a
    // day past the end of May, and a month 13. The second and the fourth are caught only if the
    // day is checked against its own month's length.
    const DailyDate outside[] = {{2019, 3, 10}, {2019, 4, 31}, {2019, 5, 0}, {2019, 5, 32}, {2019, 13, 1}};
    for (const DailyDate& date : outside) {
        SCOPED_TRACE(date.ToString());
        d->SetDailyWin(date);
        d->SetDailyIsPlay(date);
        d->SetisUnLockDaily(date, true);
        d->SetHaveShowCrown(date, true);
        EXPECT_EQ(d->GetStateByDateTime(date.year, date.month, date.day), 0);
        EXPECT_FALSE(d->GetStateIsPlay(date.year, date.month, date.day));
        EXPECT_FALSE(d->GetStateByShowCrown(date.year, date.month, date.day));
    }
    // The three flags have the indexes 0 to 2, so these are the first values beyond either end.
    d->SetProCrownState(2019, 5, 3);
    d->SetProCrownState(2019, 5, -1);
    EXPECT_EQ(engine::Prefs::GetString(DataDailyChallenge::DataDailyChallengeSaveName, ""), before)
        << "nothing changed, nothing saved";
}

TEST_F(DailyRecordFixture, DamagedStoresAreMendedOrSetAside) {
    // The damaged text has to be in the store before Instance(), which reads it once when the
    // record is made.
    SetToday(2019, 5, 17);
    // Lists of the wrong length and a month that does not exist.
    engine::Prefs::SetString(DataDailyChallenge::DataDailyChallengeSaveName,
                             R"([{"dailySaveStr":"20194","year":2019,"month":4,"dayRecords":[1,0],"isUnLockDailyList":[],
                                  "isShowCrown":[true],"isShowProCrown":[true],"isDailyPlay":[]},
                                 {"year":2019,"month":14,"dayRecords":[]},
                                 {"dailySaveStr":"20195","year":2019,"month":5,"dayRecords":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1],
                                  "isUnLockDailyList":[],"isShowCrown":[],"isShowProCrown":[],"isDailyPlay":[]}])");
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    // The month 14 is dropped, and its good neighbours on both sides stay.
    ASSERT_EQ(Months(d), (std::vector<std::pair<int, int>>{{2019, 4}, {2019, 5}}));
    const auto* april = d->GetOneDailyChallengeData(2019, 4);
    // April came with two entries and is filled up to 30; the overlong list of May is cut to 31
    // below.
    EXPECT_EQ(april->dayRecords.size(), 30u);
    EXPECT_EQ(april->isShowCrown.size(), 30u);
    // The single flag given is kept, and the two that were lacking are filled in as false.
    EXPECT_EQ(april->isShowProCrown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(d->GetStateByDateTime(2019, 4, 1), 1) << "what was there is kept";
    EXPECT_TRUE(d->GetStateByShowCrown(2019, 4, 1));
    EXPECT_EQ(d->GetOneDailyChallengeData(2019, 5)->dayRecords.size(), 31u);
    // Day 30 is entry 29, which exists only because the list was filled up.
    d->SetDailyWin({2019, 4, 30});
    EXPECT_EQ(d->GetStateByDateTime(2019, 4, 30), 1);

    // Text that is no list of months: kept aside, and the record starts afresh.
    Restart();
    // Set after Restart(), when no record is in memory, so the next Instance() meets this text.
    engine::Prefs::SetString(DataDailyChallenge::DataDailyChallengeSaveName, "{not json");
    d = DataDailyChallenge::Instance();
    EXPECT_EQ(Months(d).size(), 2u);
    // The text that could not be read moves to a key of its own, so saving the fresh record does
    // not destroy it.
    EXPECT_EQ(engine::Prefs::GetString(std::string(DataDailyChallenge::DataDailyChallengeSaveName) + ".unreadable", ""),
              "{not json");
}

// A small feed: a daily list of four, then two library pictures the days past it fall back on.
const std::vector<std::string> kPool = {"a", "b", "c", "d", "lib1", "lib2"};
// The first four names of kPool are the daily list; days from number 4 on have no entry of their
// own.
constexpr size_t kListLength = 4;

// Goes through day numbers, so it runs over month ends without special care. With the clock on 17
// May 2019 the start is 1 April, and n = 5 is 6 April.
DailyDate DayAfterStart(DataDailyChallenge* d, int n) {
    return DailyDate::FromDays(d->GetStartDailyDate().ToDays() + n);
}

TEST_F(DailyRecordFixture, DaysPastTheListNeverOfferAFinishedPictureWhileAnotherIsLeft) {
    // A player who finishes every day's picture on its day, from the start date on.
    SetToday(2019, 5, 17);
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    std::set<std::string> finished;
    // Holds `finished` by reference, so pictures added later in the test count at once.
    const auto isFinished = [&](const std::string& name) { return finished.count(name) > 0; };
    // Days 0 to 3 take their list entries, days 4 and 5 the two library pictures. From day 6 on
    // nothing is unfinished, and the place in the list decides: 6 % 4 = 2 gives "c", 7 % 4 = 3
    // gives "d".
    const std::vector<std::string> expected = {"a", "b", "c", "d", "lib1", "lib2",
                                               // everything finished: the day's place in the list
                                               "c", "d"};
    for (int n = 0; n < static_cast<int>(expected.size()); ++n) {
        SCOPED_TRACE(n);
        // One day at a time, as a player would meet them; what earlier days showed is remembered
        // by the record between the calls.
        const auto names = d->PicturesOfDays({DayAfterStart(d, n)}, kPool, kListLength, isFinished);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0], expected[static_cast<size_t>(n)]);
        finished.insert(names[0]);
    }

    // A player who finished a picture elsewhere (the library shares them): the first new day past
    // the list skips it and what other days show; a day whose place is free takes its place.
    Restart();
    // Also wipes the pictures the days kept in the first half, which would otherwise be shown
    // again.
    engine::Prefs::DeleteAll();
    SetToday(2019, 5, 17);
    d = DataDailyChallenge::Instance();
    finished = {"lib1"};
    std::vector<DailyDate> days;
    for (int n = 0; n < 6; ++n) days.push_back(DayAfterStart(d, n));
    // Day 4 starts looking at place 4 % 4 = 0, finds a to d shown and lib1 finished, and gets
    // lib2. Day 5 starts at 5 % 4 = 1, finds nothing that is both unfinished and not yet shown,
    // and repeats "b".
    EXPECT_EQ(d->PicturesOfDays(days, kPool, kListLength, isFinished),
              (std::vector<std::string>{"a", "b", "c", "d", "lib2", "b"}))
        << "lib1 is finished; with every other picture shown, day 5 takes the first unfinished one from its place";
}

TEST_F(DailyRecordFixture, ADayKeepsThePictureItShowedAcrossRestartsAndCatalogues) {
    SetToday(2019, 5, 17);
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    std::set<std::string> finished = {"a", "b"};
    const auto isFinished = [&](const std::string& name) { return finished.count(name) > 0; };
    // Asked newest first, as the daily screen makes its pages: days are still chosen in date order.
    const std::vector<DailyDate> days = {DayAfterStart(d, 5), DayAfterStart(d, 4), DayAfterStart(d, 1)};
    // In date order, day 1 takes its entry "b". Day 4 looks from place 0: a and b are finished, so
    // it gets "c". Day 5 looks from place 1, where c is now taken, and gets "d". The answers come
    // back in the order asked: d, c, b.
    const auto first = d->PicturesOfDays(days, kPool, kListLength, isFinished);
    EXPECT_EQ(first, (std::vector<std::string>{"d", "c", "b"})) << "a list day shows its entry, finished or not";

    struct Case {
        const char* what;
        std::vector<std::string> pool;
        size_t listLength;
        std::vector<std::string> expected;
    };
    // In the longer list day 1 would have the entry "n2", yet it keeps "b". In the last case day 5
    // has lost "d" and looks again from place 5 % 3 = 2: "c" belongs to day 4, so it gets lib1.
    const Case cases[] = {
        {"the same catalogue", kPool, kListLength, first},
        {"a longer list with new pictures in front", {"n1", "n2", "n3", "n4", "n5", "n6", "a", "b", "c", "d", "lib1", "lib2"}, 10, first},
        {"a picture gone: its day is chosen anew", {"a", "b", "c", "lib1", "lib2"}, 3, {"lib1", "c", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        d = DataDailyChallenge::Instance();
        // On a set this changes nothing the second and third time round, so each case sees the
        // same four finished pictures.
        finished.insert({"c", "d"});  // finished since: the days still show them
        EXPECT_EQ(d->PicturesOfDays(days, c.pool, c.listLength, isFinished), c.expected);
    }
    // A date with no month record gets a picture and keeps none.
    const std::string before = engine::Prefs::GetString(DataDailyChallenge::DataDailyChallengeSaveName, "");
    // The null predicate is accepted in place of a function.
    EXPECT_EQ(d->PicturesOfDays({{2030, 1, 1}}, kPool, kListLength, nullptr), std::vector<std::string>{"a"})
        << "no day shows a";
    EXPECT_EQ(engine::Prefs::GetString(DataDailyChallenge::DataDailyChallengeSaveName, ""), before);
    // Without pictures to choose from, each asked day still gets its place in the answer, with an
    // empty name.
    EXPECT_EQ(d->PicturesOfDays(days, {}, 0, nullptr), (std::vector<std::string>{"", "", ""}));
}

TEST_F(DailyRecordFixture, ARecordWrittenBeforeDaysKeptTheirPicturesShowsWhatItShowed) {
    // Such a record has no "dayPictures": its days showed entry n of the list, and still do.
    SetToday(2019, 5, 17);
    // Day 1 is marked as played and won, and the day lists are far shorter than April, so the
    // record is mended at the same time.
    engine::Prefs::SetString(DataDailyChallenge::DataDailyChallengeSaveName,
                             R"([{"dailySaveStr":"20194","year":2019,"month":4,"dayRecords":[1],"isUnLockDailyList":[],
                                  "isShowCrown":[],"isShowProCrown":[],"isDailyPlay":[true]}])");
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    EXPECT_EQ(d->GetStateByDateTime(2019, 4, 1), 1);
    // "a" is finished here, but day 1 still shows it: both days lie within the list, where entry n
    // is shown whatever its state. 3 April is two days after the start and has entry 2, "c".
    EXPECT_EQ(d->PicturesOfDays({{2019, 4, 1}, {2019, 4, 3}}, kPool, kListLength,
                                [](const std::string& name) { return name == "a"; }),
              (std::vector<std::string>{"a", "c"}));
    const auto stored = Stored();
    // The missing list is added at the length of the month, and asking for pictures has saved it.
    ASSERT_EQ(stored[0]["dayPictures"].size(), 30u);
    EXPECT_EQ(stored[0]["dayPictures"][0], "a");
    EXPECT_EQ(stored[0]["dayPictures"][1], "") << "a day not shown yet keeps no picture";
}

TEST_F(DailyRecordFixture, DaysAreCalendarDaysAndNeverNegative) {
    SetToday(2019, 5, 17);
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    EXPECT_EQ(d->DateSpan({2019, 4, 1}), 0);
    // 30 days of April and 16 of May.
    EXPECT_EQ(d->DateSpan({2019, 5, 17}), 46);
    // 30 days before the start, given as 0 and not as -30, so the result can serve as an index.
    EXPECT_EQ(d->DateSpan({2019, 3, 2}), 0) << "a clock set before the start";
    // A full year later is 366 because 29 February 2020 lies between.
    EXPECT_EQ(d->DateSpan({2020, 4, 1}), 366);
}

TEST_F(DailyRecordFixture, TodayFollowsTheLocalCalendarAcrossADaylightSavingChange) {
    // Without the zone's file the name set below could not give Berlin time, and the expected
    // dates would be wrong.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no time zone data";
    const char* old = std::getenv("TZ");
    // Copied, because a later setenv() may invalidate the pointer getenv() returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the changed variable.
    tzset();
    // Takes away the fixed local clock of the fixture, so local time has to be worked out from the
    // UTC time set next and the time zone.
    CatalogClock::SetLocalNow(nullptr);
    // 2019-03-31 22:30 UTC is 00:30 on 1 April in Berlin, the day after the clocks went forward.
    CatalogClock::SetUtcNow([] { return CatalogRow::DaysFromCivil(2019, 3, 31) * 86400 + 22 * 3600 + 1800; });
    // The date and the record are both made while Berlin's zone is in force; the zone is put back
    // before the checks, so it does not leak into other tests.
    const DailyDate today = DailyDate::Today();
    DataDailyChallenge* d = DataDailyChallenge::Instance();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Summer time is two hours ahead, so 22:30 becomes 00:30 of the next day. With the winter
    // offset of one hour it would still be 31 March.
    EXPECT_EQ(today, (DailyDate{2019, 4, 1}));
    EXPECT_EQ(d->GetStartDailyDate(), (DailyDate{2019, 3, 1}));
    // The local days from 1 March to 1 April hold 31 * 24 - 1 = 743 hours, as one day lost an
    // hour. Dividing elapsed hours by 24 would give 30; counting calendar days gives 31.
    EXPECT_EQ(d->DateSpan(today), 31);
}

// Pure date arithmetic, so it needs neither the store nor the clock of the fixture.
TEST(DailyDateTest, MonthArithmetic) {
    // A day the target month does not have becomes its last day. Below, 31 December plus two
    // months also carries into the next year and ends on 29 February, as 2020 is a leap year.
    EXPECT_EQ((DailyDate{2019, 3, 31}).AddMonths(-1), (DailyDate{2019, 2, 28}));
    EXPECT_EQ((DailyDate{2020, 1, 15}).AddMonths(-1), (DailyDate{2019, 12, 15}));
    EXPECT_EQ((DailyDate{2019, 12, 31}).AddMonths(2), (DailyDate{2020, 2, 29}));
    EXPECT_EQ(DailyDate::FromDays((DailyDate{2031, 7, 9}).ToDays()), (DailyDate{2031, 7, 9}));
    // Counted from Sunday as 0, so Saturday is 6.
    EXPECT_EQ((DailyDate{2019, 5, 1}).Weekday(), 3);   // a Wednesday
    EXPECT_EQ((DailyDate{2022, 10, 1}).Weekday(), 6);  // a Saturday
}

}  // namespace
