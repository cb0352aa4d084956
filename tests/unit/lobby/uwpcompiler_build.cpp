// The rig compiles its lobby package with the builder's own compiler.
#include "../../../tools/uwp/uwpcompiler.cpp"
