// The weights of the computer player's heuristic. Each settings record carries its own copy.
#pragma once

namespace Kel {

struct WeightValues {
    int depth = -20;       // once per depth level of the scored move: shorter plans win ties
    int combo3 = 100;      // a run of exactly 3
    int combo4 = 300;      // a run of 4
    int combo5 = 800;      // a run of 5
    int comboL = 1000;     // a run of 6 or more
    int garbage = 500;     // per side of a run that touches garbage
    int danger = 1500;     // per combo found by a move, so any combo outranks any non-combo move
    int objective = 1000;  // added to other weights on levels with objectives
};

}  // namespace Kel
