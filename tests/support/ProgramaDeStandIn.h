#pragma once

// What the stand-ins run as programs of their own share: the files they
// write for a person to copy, their lines on the standard output and error,
// and the stop on SIGINT or SIGTERM.

#include "tests/support/SefazStandIn.h"
#include "tests/support/TestIcpBrasil.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace vx::test::programa {

inline std::atomic<bool> &PedidoDeParada()
{
    static std::atomic<bool> parar{false};
    return parar;
}

inline void PedirParada(int) { PedidoDeParada() = true; }

// SIGINT and SIGTERM ask the program to stop; PedidoDeParada() tells.
inline void PararComSinais()
{
    std::signal(SIGINT, PedirParada);
    std::signal(SIGTERM, PedirParada);
}

inline QByteArray LerArquivo(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool Gravar(const QString &nome, const QByteArray &conteudo, QString &erro)
{
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size()) {
        erro = QStringLiteral("Não foi possível gravar %1: %2").arg(nome, f.errorString());
        return false;
    }
    return true;
}

inline void Escrever(const QString &linha)
{
    std::fputs(linha.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

inline void Falhar(const QString &linha)
{
    std::fputs(linha.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

// The port and the folder every stand-in program is given, checked; the
// folder is made. False, with the reason told, when either is unusable.
inline bool LerPortaEPasta(const QCommandLineParser &linha, const QCommandLineOption &porta,
                           const QCommandLineOption &pasta, quint16 &numero, QString &destino)
{
    bool valida = false;
    const uint n = linha.value(porta).toUInt(&valida);
    if (!valida || n > 65535) {
        Falhar(QStringLiteral("Porta inválida: %1").arg(linha.value(porta)));
        return false;
    }
    numero = quint16(n);
    destino = QDir(linha.value(pasta)).absolutePath();
    if (!QDir().mkpath(destino)) {
        Falhar(QStringLiteral("Não foi possível criar a pasta %1").arg(destino));
        return false;
    }
    return true;
}

// What a person copies to try the screens against a stand-in: its own table
// (`nomeDaTabela`), the authorities to trust and an A1 certificate it
// accepts, each told on the standard output once written.
inline bool GravarArquivosParaCopiar(const QString &destino, const QString &nomeDaTabela, const QByteArray &tabela,
                                     const QString &descricaoDaTabela)
{
    const CertificadoDeTeste &a1 = SefazPki::a1();
    const QByteArray autoridades =
        LerArquivo(TestPki::instance().caFile()) + '\n' + LerArquivo(TestIcpBrasil::instance().caFile());
    QString erro;
    if (!Gravar(destino + u'/' + nomeDaTabela, tabela, erro) ||
        !Gravar(destino + QStringLiteral("/icp-brasil.pem"), autoridades, erro) ||
        !Gravar(destino + QStringLiteral("/a1-de-teste.pfx"), a1.pkcs12, erro)) {
        Falhar(erro);
        return false;
    }
    Escrever(QStringLiteral("%1: %2/%3").arg(descricaoDaTabela, destino, nomeDaTabela));
    Escrever(QStringLiteral("Autoridades a confiar: %1/icp-brasil.pem").arg(destino));
    Escrever(QStringLiteral("Certificado A1 (CNPJ %1, senha %2): %3/a1-de-teste.pfx")
                 .arg(a1.cnpj, QString::fromLatin1(a1.senha), destino));
    return true;
}

} // namespace vx::test::programa
