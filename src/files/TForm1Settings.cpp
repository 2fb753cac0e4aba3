#include "app/TForm1.h"

// The settings file.

void TForm1::Resettodefaults1Click() {}
