/*
 * Condenses a snapshot and the running tally into one row of numbers and prints rows as
 * comma-separated text. RowFromLook takes amounts through Log10Of and gets the income by comparing
 * the total earned with the caller's previous total. A nan stands for an amount that has no
 * logarithm, and it passes through the arithmetic until Put prints it. The header and the rows are
 * written separately and must keep the same column order.
 */
#include "app/simulate/MinuteRow.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace mi::simulate {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The upgrade levels as the shop's columns call them, by the shop's order.
constexpr const char* kLevelColumns[] = {"level_spawn_time", "level_popularity", "level_spawn_rank",
                                         "level_gift_rate", "level_rank_up_chance"};

// log10(10^a - 10^b) for a >= b, without leaving log space: money can pass what a double holds.
double Log10Difference(double a, double b) {
    if (std::isnan(a)) return kNan;
    // Nothing had been earned before, so the whole of a is the difference.
    if (std::isnan(b)) return a;
    if (!(a > b)) return kNan;
    // The larger power is factored out, so only the ratio leaves log space: a = 3 and b = 2 give 3
    // + log10(1 - 0.1) = 2.954, the logarithm of 900.
    return a + std::log10(1 - std::pow(10.0, b - a));
}

void Put(std::ostream& out, double v) {
    // Spelled out by hand because printf's text for a nan varies by platform and may carry a sign.
    if (std::isnan(v)) {
        out << "nan";
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    out << text;
}

}  // namespace

double Log10Of(const nlohmann::json& big) {
    const double value = big.value("value", 0.0);
    if (!(value > 0)) return kNan;
    // "log" is a power of ten that scales "value": value 2.5 with log 6 gives 6.398.
    return big.value("log", 0.0) + std::log10(value);
}

MinuteRow RowFromLook(int minute, const nlohmann::json& look, const Tally& tally, int adsWatched,
                      double earnedBeforeLog10, double secondsSince) {
    MinuteRow r;
    r.minute = minute;
    r.tutorial = look.value("isTutorial", false);
    r.moneyLog10 = Log10Of(look["money"]);
    const nlohmann::json& profile = look["profile"];
    r.earnedLog10 = Log10Of(profile["moneyEarned"]);
    const double earnedInMinute = Log10Difference(r.earnedLog10, earnedBeforeLog10);
    // Dividing by the seconds is a subtraction here: 900 earned in 60 s is 2.954 - 1.778 = 1.176,
    // or 15 a second.
    r.incomeLog10 = secondsSince > 0 ? earnedInMinute - std::log10(secondsSince) : kNan;
    // The profile counts ranks from 0, so the default of -1 becomes 0, meaning none yet.
    r.bestRank = profile.value("highestRank", -1) + 1;
    r.merges = profile.value("merges", 0);
    r.boostersUsed = profile.value("boostersUsed", 0);
    r.giftsOpened = tally.giftsOpened;
    r.thievesMet = tally.thievesMet;
    r.fightsWon = tally.fightsWon;
    r.fightsLost = tally.fightsLost;
    r.thiefSeconds = tally.thiefSeconds;
    r.adsWatched = adsWatched;
    r.spawnRank = look.value("spawnRank", 0) + 1;

    const nlohmann::json& upgrades = look["upgrades"];
    r.cheapestPriceLog10 = kNan;
    for (size_t i = 0; i < upgrades["levels"].size(); ++i) {
        const int level = upgrades["levels"][i].get<int>();
        if (i < r.levels.size()) r.levels[i] = level;
        r.purchases += level;
        // Skipped only after its levels were added to purchases: an upgrade at its maximum still
        // counts as bought but offers no price.
        if (level >= upgrades["max"][i].get<int>()) continue;
        const double price = Log10Of(upgrades["prices"][i]);
        // Comparisons with nan are false, so the isnan test is what lets the first price in.
        if (std::isnan(r.cheapestPriceLog10) || price < r.cheapestPriceLog10) r.cheapestPriceLog10 = price;
    }
    for (const nlohmann::json& position : look["board"]) {
        if (position.value("kind", "") == "element") ++r.boardCount;
    }
    return r;
}

void WriteHeader(std::ostream& out) {
    out << "minute,tutorial,money_log10,income_log10,earned_log10,best_rank,purchases,gifts_opened,thieves_met,"
           "fights_won,fights_lost,boosters_used,cheapest_price_log10,board_count,merges,ads_watched,thief_seconds,"
           "spawn_rank";
    // The level names must match r.levels in number and order, since WriteRow ends each row with
    // that array.
    for (const char* column : kLevelColumns) out << ',' << column;
    out << '\n';
}

void WriteRow(std::ostream& out, const MinuteRow& r) {
    out << r.minute << ',' << (r.tutorial ? 1 : 0) << ',';
    Put(out, r.moneyLog10);
    out << ',';
    Put(out, r.incomeLog10);
    out << ',';
    Put(out, r.earnedLog10);
    out << ',' << r.bestRank << ',' << r.purchases << ',' << r.giftsOpened << ',' << r.thievesMet << ','
        << r.fightsWon << ',' << r.fightsLost << ',' << r.boostersUsed << ',';
    Put(out, r.cheapestPriceLog10);
    out << ',' << r.boardCount << ',' << r.merges << ',' << r.adsWatched << ',';
    Put(out, r.thiefSeconds);
    out << ',' << r.spawnRank;
    for (int level : r.levels) out << ',' << level;
    out << '\n';
}

}  // namespace mi::simulate
