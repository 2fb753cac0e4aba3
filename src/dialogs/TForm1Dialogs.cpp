#include "app/TForm1.h"

// What the Game setup dialog shows and changes.

void TForm1::Gamesetup1Click() {}
