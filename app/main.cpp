/*
 * Runs the editor on RunProgram's defaults, its result becoming the exit status.
 */
#include "app/Startup.h"

int main(int argc, char** argv)
{
    return tasquelo::RunProgram(argc, argv);
}
