/*
 * Passes the command line to Aplicacao::Executar, whose result becomes the exit code.
 */
#include "app/Aplicacao.h"

int main(int argc, char *argv[])
{
    return vx::app::Aplicacao::Executar(argc, argv);
}
