/*
 * Starts the program with Tolvek3 as its form; startUp's result becomes the exit code.
 */
#include "Tolvek3.h"

#include "forms/startup.h"

int main(int argc, char** argv)
{
    return forms::startUp<Tolvek3>(argc, argv);
}
