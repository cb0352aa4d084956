// The package compiler is plain C++ of the builder; the tests build their small packages with the same code.
#include "../../../tools/uwp/uwpcompiler.cpp"
