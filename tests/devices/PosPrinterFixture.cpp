/*
 * Records what the receipt printer component sends and feeds it prepared answers, with no real
 * port. The constructor puts hooks in place of the transport; each transmission joins a list,
 * which tudo() and imprimir() join into one stream. The free functions turn bytes into readable
 * hex for comparisons.
 */
#include "tests/devices/PosPrinterFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vx::test {

using namespace vx::devices;

ImpressoraGravada::ImpressoraGravada(TVIVoPosPrinterModelo modelo, const QString &porta)
{
    p.setPorta(porta);
    TVIVoDevice &d = p.Device();
    d.HookAtivar = [] {};
    d.HookDesativar = [] {};
    d.HookEnviaString = [this](const QByteArray &b) {
        enviado << b;
        ultimoEnviado = b;
    };
    d.HookLeString = [this](int, int) {
        // A filled respondePor takes over completely: a transmission it doesn't know gets an empty
        // answer, and the queue in respostas isn't consulted.
        if (!respondePor.isEmpty())
            return respondePor.value(ultimoEnviado);
        return respostas.isEmpty() ? QByteArray() : respostas.takeFirst();
    };
    p.OnGravarLog = [this](const QString &linha, bool &) { log << linha; };
    p.setModelo(modelo);
}

QByteArray ImpressoraGravada::tudo() const
{
    QByteArray b;
    for (const QByteArray &e : enviado)
        b += e;
    return b;
}

QByteArray ImpressoraGravada::inicializacao() { return p.PosPrinter().ComandoInicializa(); }

QByteArray ImpressoraGravada::imprimir(const QString &texto)
{
    const bool ativo = p.Ativo();
    if (!ativo)
        p.Ativar();
    const qsizetype antes = enviado.size();
    // Taken before printing, which may itself initialise the printer; that prefix is then cut, so
    // callers see the same bytes on a first and a later call.
    const QByteArray init = p.Inicializada ? QByteArray() : inicializacao();
    p.Imprimir(texto);
    QByteArray b;
    for (qsizetype i = antes; i < enviado.size(); ++i)
        b += enviado[i];
    if (!init.isEmpty() && b.startsWith(init))
        b = b.mid(init.size());
    return b;
}

QByteArray hex(const char *pares) { return devices::Hex(pares); }

std::string mostrar(const QByteArray &bytes) { return bytes.toHex(' ').toUpper().toStdString(); }

QStringList emHex(const QList<QByteArray> &transmissoes)
{
    QStringList r;
    for (const QByteArray &b : transmissoes)
        r << QString::fromStdString(mostrar(b));
    return r;
}

} // namespace vx::test
