// How the autoplay bot plays (--autoplay[=skip|lose]).
#pragma once

enum class AutoplayMode {
    Off,
    Real,  // every chore played by its player, to win
    Lose,  // every chore that can be lost played to lose
    Skip,  // the space key wins each chore: a fast run
};
