// The reader's entry point.
#include "app/init_instance_qt.h"

int main(int argc, char** argv) { return RunReader(argc, argv); }
