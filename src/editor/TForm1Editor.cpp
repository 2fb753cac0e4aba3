#include "app/TForm1.h"

// The level editor's handlers of the main window.

void TForm1::StartEditor1Click() {}
void TForm1::DrawEditor() {}
void TForm1::EditorKeyDown(int) {}
void TForm1::PaintBox1MouseDown(int, int) {}
void TForm1::PaintBox1MouseMove(int, int) {}
void TForm1::PaintBox1MouseUp(int, int) {}
void TForm1::Savelevel1Click() {}
void TForm1::Savelevelappendtomapfile1Click() {}
void TForm1::Deletelevel1Click() {}
void TForm1::Showtoolpanel1Click() {}
void TForm1::Testcurrentlevel1Click() {}
