// The rig compiles its lobby packages with the builder's own compiler.
#include "../../tools/uwp/uwpcompiler.cpp"
