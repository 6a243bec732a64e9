# The notes that end every assembled object of ours: a stack that is not executable and, on
# x86-64, the control-flow protection that -fcf-protection gives the compiled objects (cet.h
# writes the property note from __CET__). An object without it takes the mark off the program.
set(KLK_ASM_NOTES [[
#if defined(__x86_64__)
#include <cet.h>
#endif
    .section .note.GNU-stack,"",@progbits
]])
