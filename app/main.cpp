/*
 * Passes the arguments to RunApp and returns its exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return polypuzzle::RunApp(argc, argv); }
