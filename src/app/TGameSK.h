#pragma once
#include <cstdint>

// Score keeper of the running game. Fields in their stored order.
class TGameSK {
public:
    int32_t Score = 0;
    int32_t Level = 0;
    int32_t Lives = 0;
    int32_t TimeCount = 48;
    int32_t GoldCount = 0;
    int32_t GameFlag = 0;
    int32_t TestFlag = 0;
};
