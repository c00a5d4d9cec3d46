// The source of a board's kinds.
#include "levels/ModifierBoard.h"

#include "match/BlockDefinitionBank.h"

namespace Kel {

IBlockFactory* ModifierBoard::FactoryOf(const GridScript& board) {
    return board.blockFactory != nullptr ? board.blockFactory : BlockDefinitionBank::Instance();
}

}  // namespace Kel
