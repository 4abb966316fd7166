/*
 * Runs Tolvek1 through forms::startUp and exits with the value it returns.
 */
#include "Tolvek1.h"

int main(int argc, char** argv)
{
    return forms::startUp<Tolvek1>(argc, argv);
}
