// São Paulo's NFS-e system as a program of its own: a person starts it on
// 127.0.0.1, points the company's city at it (the company register's "Sistema
// da NFS-e da cidade", or the section it writes copied into the Vendrix
// home's cidades-nfse.ini) and the service-invoice screen reaches an issued
// note without the city.
//
//   nfse_standin --porta 8444 --pasta /tmp/nfse
//
// It writes into the folder the city section (cidades-nfse.ini), the
// authorities to trust (icp-brasil.pem) and an A1 certificate it accepts
// (a1-de-teste.pfx). Each request is written on the standard output as it
// comes; what it refused goes out as a "PROBLEMA:" line. It stops on SIGINT
// or SIGTERM.

#include "core/util/OpenSslDoProcesso.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/nfse/SaoPauloStandIn.h"

#include "tests/support/ProgramaDeStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <exception>

using namespace Qt::StringLiterals;
using namespace vx::test::programa;

int main(int argc, char **argv)
{
    // The server's thread may still be ending its TLS state as the program
    // leaves on a signal.
    vx::ManterOpenSslAteOFimDoProcesso();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"nfse_standin"_s);

    QCommandLineParser linha;
    linha.setApplicationDescription(u"Stand-in do sistema de NFS-e da Prefeitura de São Paulo em 127.0.0.1."_s);
    linha.addHelpOption();
    const QCommandLineOption porta(u"porta"_s, u"Porta em 127.0.0.1 (0: uma livre)."_s, u"porta"_s, u"0"_s);
    const QCommandLineOption pasta(u"pasta"_s, u"Pasta onde gravar a seção da cidade e os certificados."_s,
                                   u"pasta"_s, u"nfse-standin"_s);
    linha.addOptions({porta, pasta});
    linha.process(app);

    quint16 numeroDaPorta = 0;
    QString destino;
    if (!LerPortaEPasta(linha, porta, pasta, numeroDaPorta, destino))
        return 2;

    std::unique_ptr<vx::test::SaoPauloStandIn> cidade;
    try {
        cidade = std::make_unique<vx::test::SaoPauloStandIn>(numeroDaPorta);
    } catch (const std::exception &e) {
        Falhar(u"Não foi possível iniciar o stand-in: %1"_s.arg(QString::fromUtf8(e.what())));
        return 1;
    }
    cidade->AoRegistrar = Escrever;

    Escrever(u"Stand-in do sistema de NFS-e de São Paulo em %1"_s.arg(cidade->url()));
    if (!GravarArquivosParaCopiar(destino, u"cidades-nfse.ini"_s, cidade->SecaoDaCidade().toUtf8(),
                                  u"Seção da cidade"_s))
        return 1;
    Escrever(u"pronto"_s);

    PararComSinais();
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, &app, [&] {
        if (PedidoDeParada())
            app.quit();
    });
    relogio.start(100);
    const int codigo = app.exec();
    cidade.reset();
    Escrever(u"encerrado"_s);
    return codigo;
}
