#pragma once

// Qt key codes to the virtual-key codes the game uses, and back.
int VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtual(int virtualKey);
