// Packages that lack a frame or a node are compiled here with the builder's own compiler.
#include "../../../tools/uwp/uwpcompiler.cpp"
