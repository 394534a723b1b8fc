// The program itself, started as its users start it, ended by the bench at
// its first idle dialog (the administrator's password on a fresh home, the
// login after).
#include "app/Aplicacao.h"
#include "bench/startup/PrimeiroDialogoOcioso.h"

static void instalarSaida()
{
    vx::bench::PrimeiroDialogoOcioso::Instalar();
}
Q_COREAPP_STARTUP_FUNCTION(instalarSaida)

int main(int argc, char *argv[])
{
    return vx::app::Aplicacao::Executar(argc, argv);
}
