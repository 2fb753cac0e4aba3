#include "rules/TLevel.h"

const char TLevel::mapHeader[TLevel::mapHeaderSize + 1] =
    "QUARRENDELL 01 MapFile                                          ";

int TLevel::CreateMapFile(const std::string& name) { (void)name; return 0; }
int TLevel::CountLevels(const std::string& name) { (void)name; return 0; }
int TLevel::ReadLevel(const std::string& name, int number) { (void)name; (void)number; return 0; }
int TLevel::WriteLevel(const std::string& name, int number) const { (void)name; (void)number; return 0; }
int TLevel::DeleteLevel(const std::string& name, int number) { (void)name; (void)number; return 0; }
