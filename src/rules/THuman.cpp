#include "rules/THuman.h"

#include "rules/TLevel.h"

void THuman::Reset(int mode) { (void)mode; dir = dirFav = ph = FlyFlag = StopFlag = RiseFlag = 0; }
int THuman::SetStart(int col, int row) { startX = col; startY = row; return 0; }
int THuman::SetCol(int col) { posX = col; pixelX = 16 * col; return col; }
int THuman::SetRow(int row) { posY = row; pixelY = 20 * row; return row; }
int THuman::SetDirFav(int direction) { dirFav = direction; return dirFav; }
int THuman::SetTreasureWalk(int flag) { TreasureWalkFlag = flag; return flag; }
bool THuman::CanTurn(const TLevel& level, int direction) { (void)level; (void)direction; return false; }
bool THuman::CanMove(TLevel& level) { return bot ? CanMoveEnemy(level) : CanMoveHero(level); }
bool THuman::CanMoveHero(TLevel& level) { (void)level; return false; }
bool THuman::CanMoveEnemy(TLevel& level) { (void)level; return false; }
int THuman::Advance() { return ph; }
int THuman::Step(TLevel& level, int heroCol, int heroRow) { (void)level; (void)heroCol; (void)heroRow; return dir; }
int THuman::GetPose() { return 0; }
void THuman::SnapToCell() { pixelX = 16 * posX; pixelY = 20 * posY; }
