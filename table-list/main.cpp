/*
 * Starts the program with Tolvek2 as its form and returns startUp's result.
 */
#include "Tolvek2.h"

#include "forms/startup.h"

int main(int argc, char** argv)
{
    return forms::startUp<Tolvek2>(argc, argv);
}
