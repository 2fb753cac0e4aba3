#pragma once
#include <cstdint>

class TLevel;

enum : int32_t {
    dirNone = 0,
    dirUp = 1,
    dirRight = 2,
    dirDown = 3,
    dirLeft = 4,
};

// One moving figure: the hero or an enemy. Fields in their stored order.
class THuman {
public:
    int32_t bot = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t dir = 0;
    int32_t dirFav = 0;
    int32_t pixelX = 0;
    int32_t pixelY = 0;
    int32_t FlyFlag = 0;
    int32_t StopFlag = 0;
    int32_t RiseFlag = 0;
    int32_t TreasureWalkFlag = 0;
    int32_t ph = 0;
};
