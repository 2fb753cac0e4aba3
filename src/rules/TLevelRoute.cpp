#include "rules/TDirect.h"
#include "rules/THuman.h"
#include "rules/TLevel.h"

int TLevel::ChooseDirection(int row, int col, int heroRow, int heroCol, int dir, int treasureWalk)
{
    (void)row; (void)col; (void)heroRow; (void)heroCol; (void)dir; (void)treasureWalk;
    return dirNone;
}

bool TLevel::IsDecisionPoint(int row, int col, int dir) const
{
    (void)dir;
    return InGrid(row, col);
}
