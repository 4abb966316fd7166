/*
 * Starts the program with Tolvek1 as its form and returns startUp's result.
 */
#include "Tolvek1.h"

#include "forms/startup.h"

int main(int argc, char** argv)
{
    return forms::startUp<Tolvek1>(argc, argv);
}
