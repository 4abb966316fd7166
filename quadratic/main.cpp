/*
 * Runs the Tolvek4 form through forms::startUp, whose result becomes the exit status.
 */
#include "Tolvek4.h"

#include "forms/startup.h"

int main(int argc, char** argv)
{
    return forms::startUp<Tolvek4>(argc, argv);
}
