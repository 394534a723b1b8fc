// The tax authority's stand-in as a program of its own: a person starts it on
// 127.0.0.1, copies the files it writes into the Vendrix home, and the counter
// and the invoice screen reach an authorised document without an authority.
//
//   sefaz_standin --porta 8443 --pasta /tmp/sefaz
//
// It writes into the folder the endpoint table (VIVoNFeServicos.ini), the
// authorities to trust (icp-brasil.pem: the CA of its TLS certificate and of
// the A1 certificate, and the chain of the certificate that signs its
// protocols) and an A1 certificate it accepts (a1-de-teste.pfx). Each request
// is written on the standard output as it comes; what the stand-in refused
// goes out as a "PROBLEMA:" line. It stops on SIGINT or SIGTERM, and its
// certificates, made at every start, are valid for two days.

#include "core/util/OpenSslDoProcesso.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestIcpBrasil.h"

#include "tests/support/ProgramaDeStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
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
    QCoreApplication::setApplicationName(u"sefaz_standin"_s);

    QCommandLineParser linha;
    linha.setApplicationDescription(u"Stand-in dos serviços da SEFAZ (NF-e e NFC-e 4.00) em 127.0.0.1."_s);
    linha.addHelpOption();
    const QCommandLineOption porta(u"porta"_s, u"Porta em 127.0.0.1 (0: uma livre)."_s, u"porta"_s, u"0"_s);
    const QCommandLineOption pasta(u"pasta"_s, u"Pasta onde gravar a tabela de serviços e os certificados."_s,
                                   u"pasta"_s, u"sefaz-standin"_s);
    const QCommandLineOption secoes(u"secoes"_s, u"Seções da tabela de serviços, separadas por vírgula."_s,
                                    u"secoes"_s, u"NFCe_SP_H,NFe_SP_H,NFe_AN_H"_s);
    const QCommandLineOption semTls(u"sem-tls"_s, u"Atende em HTTP, sem TLS."_s);
    const QCommandLineOption semCertificado(u"sem-certificado-do-cliente"_s,
                                            u"Não exige o certificado A1 do cliente na conexão."_s);
    const QCommandLineOption semAssinaturas(u"sem-verificar-assinaturas"_s,
                                            u"Não confere as assinaturas dos pedidos com o xmlsec1."_s);
    const QCommandLineOption semAssinarProtocolos(u"sem-assinar-protocolos"_s,
                                                  u"Protocolos de autorização sem a assinatura da autoridade."_s);
    linha.addOptions({porta, pasta, secoes, semTls, semCertificado, semAssinaturas, semAssinarProtocolos});
    linha.process(app);

    quint16 numeroDaPorta = 0;
    QString destino;
    if (!LerPortaEPasta(linha, porta, pasta, numeroDaPorta, destino))
        return 2;
    const QStringList listaDeSecoes = linha.value(secoes).split(u',', Qt::SkipEmptyParts);

    vx::test::SefazStandIn::Opcoes opcoes;
    opcoes.porta = numeroDaPorta;
    opcoes.tls = !linha.isSet(semTls);
    opcoes.exigirCertificadoDoCliente = opcoes.tls && !linha.isSet(semCertificado);
    opcoes.verificarAssinaturas = !linha.isSet(semAssinaturas);
    opcoes.assinarProtocolos = !linha.isSet(semAssinarProtocolos);

    std::unique_ptr<vx::test::SefazStandIn> sefaz;
    try {
        sefaz = std::make_unique<vx::test::SefazStandIn>(opcoes);
    } catch (const std::exception &e) {
        Falhar(u"Não foi possível iniciar o stand-in: %1"_s.arg(QString::fromUtf8(e.what())));
        return 1;
    }

    Escrever(u"Stand-in da SEFAZ em %1 (seções %2)"_s.arg(sefaz->url(QString()).section(u"/ws/"_s, 0, 0),
                                                         listaDeSecoes.join(u", "_s)));
    if (!GravarArquivosParaCopiar(destino, u"VIVoNFeServicos.ini"_s, sefaz->tabelaDeServicos(listaDeSecoes).toUtf8(),
                                  u"Tabela de serviços"_s))
        return 1;
    Escrever(u"pronto"_s);

    PararComSinais();

    // What arrived since the last look, written in order.
    qsizetype vistos = 0;
    qsizetype problemasVistos = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, &app, [&] {
        const QList<vx::test::SefazStandIn::Pedido> pedidos = sefaz->pedidos();
        for (; vistos < pedidos.size(); ++vistos) {
            const vx::test::SefazStandIn::Pedido &p = pedidos[vistos];
            Escrever(u"pedido %1%2%3"_s.arg(p.servico, p.lugar.isEmpty() ? QString() : u" ("_s + p.lugar + u')',
                                             p.clienteCertificado.isEmpty() ? QString()
                                                                           : u" de "_s + p.clienteCertificado));
        }
        const QStringList problemas = sefaz->problemas();
        for (; problemasVistos < problemas.size(); ++problemasVistos)
            Escrever(u"PROBLEMA: "_s + problemas[problemasVistos]);
        if (PedidoDeParada())
            app.quit();
    });
    relogio.start(100);
    const int codigo = app.exec();
    sefaz.reset();
    Escrever(u"encerrado"_s);
    return codigo;
}
