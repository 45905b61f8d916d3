#pragma once
// What the simulated player has met and done so far, for the minute rows: the counts the
// state does not keep itself (gifts opened, thieves met, fights won and lost) and the time a
// thief has stood on the board.

namespace mi::simulate {

struct Tally {
    int giftsOpened = 0;
    int thievesMet = 0;
    int fightsWon = 0;
    int fightsLost = 0;
    // Seconds a thief stood on the board since the last row (it stops all income).
    double thiefSeconds = 0;

    // A look at the state: a thief that was not there at the last look is a new one met.
    // The flag stays up while a thief hops from position to position, so a hop is not counted.
    void SeeThief(bool thiefOnBoard) {
        if (thiefOnBoard && !thiefWasOn_) ++thievesMet;
        thiefWasOn_ = thiefOnBoard;
    }
    bool thiefOn() const { return thiefWasOn_; }

private:
    bool thiefWasOn_ = false;
};

}  // namespace mi::simulate
