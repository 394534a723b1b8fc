#pragma once

// What the stand-ins run as programs of their own share: the files they
// write for a person to copy, their lines on the standard output and error,
// and the stop on SIGINT or SIGTERM.

#include <QByteArray>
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

} // namespace vx::test::programa
