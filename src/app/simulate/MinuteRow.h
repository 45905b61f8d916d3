#pragma once
// One row of the balance record: where the game stands at the end of a simulated minute.
// Amounts are written as base-10 logarithms (money spans dozens of orders of magnitude), an
// amount of 0 as "nan", which gnuplot leaves out of a line.

#include <array>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/simulate/Tally.h"

namespace mi::simulate {

struct MinuteRow {
    int minute = 0;
    bool tutorial = false;
    double moneyLog10 = 0;
    // Money earned a second over the minute: the ticks, and the gifts', piggies' and fights' pay.
    double incomeLog10 = 0;
    double earnedLog10 = 0;  // all money earned since the game began
    int bestRank = 0;        // numbered as the collection numbers its cells, from 1; 0 before any
    int purchases = 0;       // upgrade levels bought
    int giftsOpened = 0;
    int thievesMet = 0;
    int fightsWon = 0;
    int fightsLost = 0;
    int boostersUsed = 0;
    double cheapestPriceLog10 = 0;  // the cheapest upgrade still for sale; nan when none is
    int boardCount = 0;             // elements on the board
    int merges = 0;
    int adsWatched = 0;
    double thiefSeconds = 0;  // seconds of the minute a thief stood on the board
    int spawnRank = 0;        // the rank new elements come at, numbered from 1
    std::array<int, 5> levels{};
};

// log10 of a big number {"value", "log"}; nan for 0 (or less).
double Log10Of(const nlohmann::json& big);

// The row from a look at the state (GameHand::Look), the tally, the money earned at the
// previous row and the seconds since it.
MinuteRow RowFromLook(int minute, const nlohmann::json& look, const Tally& tally, int adsWatched,
                      double earnedBeforeLog10, double secondsSince);

void WriteHeader(std::ostream& out);
void WriteRow(std::ostream& out, const MinuteRow& row);

}  // namespace mi::simulate
