#pragma once

#include "core/util/QtForward.h"
#include "core/util/Setting.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace vx {
class Clock;
}

namespace vx::nfe {

class RegrasDaNota;

// A JSON object whose members keep the order they are added in, as the
// classification service reads them; texts escaped as Texto() does.
class JsonOrdenado
{
public:
    JsonOrdenado &membro(const char *nome, const QByteArray &json);
    JsonOrdenado &texto(const char *nome, const QString &v);
    JsonOrdenado &numero(const char *nome, qint64 v) { return membro(nome, QByteArray::number(v)); }
    JsonOrdenado &numero(const char *nome, const QString &decimal) { return membro(nome, decimal.toLatin1()); }
    JsonOrdenado &logico(const char *nome, bool v) { return membro(nome, v ? "true" : "false"); }
    QByteArray json() const { return '{' + m_texto + '}'; }

private:
    QByteArray m_texto;
};

// One request of the classification service, whichever document it is for:
// the invoice screen and the counter's documents fill it from their own rows
// and the request goes out the same. Numbers of the items are given as the
// service reads them (a plain decimal text).
struct PedidoDeClassificacao
{
    struct Item
    {
        int cditem = 0;
        QString deitem, und, preco, qtde;
        QString classificacaoFiscal; // the NCM as registered; only its digits go
        QString valor, cstIcms, cfop, produzidoZfm;
    };
    int ano = 0;
    bool simplesNacional = false;
    QString ufEmitente, ufDestinatario;
    QString orgaoDoGoverno; // the customer's flag: "S" is a purchase by the government
    int ibgeDaEmpresa = 0, ibgeDoCliente = 0; // 0 for a city not registered
    bool empresaNaZonaFranca = false, clienteNaZonaFranca = false;
    QString suframaEmitente, suframaEmitenteAtivo, suframaDestinatario, suframaDestinatarioAtivo;
    QList<Item> itens;
};

// The maker's tax-classification service of the IBS/CBS: the invoice's items
// go out in one "classificar-lote" request; the answer classifies each item.
// Every outcome is a text: the answer's body, or an error beginning "ERRO_"
// that the screen shows.
class ClassificacaoIBSCBS
{
public:
    // The service's address (scheme, host and port; the path is fixed).
    static const Setting &Endereco();
    static QString Caminho() { return QStringLiteral("classificar-lote"); }

    // The request of the invoice, or the validation error (a 7-digit NCM,
    // no connection) that stops it before anything is sent.
    struct Pedido
    {
        QByteArray corpo;
        QString erro;
    };
    static Pedido Montar(RegrasDaNota &regras, bool temInternet);
    // The request of any document, or the error of an item whose NCM has
    // not 8 digits (nothing is sent then).
    static Pedido Montar(const PedidoDeClassificacao &pedido);

    // Sends the request and waits (a worker thread's call): the body on 200,
    // else the error text. TLS verifies the service; `caFile` may add a CA.
    static QString Enviar(const QByteArray &corpo, const QString &endereco, const QString &caFile = {},
                          int timeoutMs = 30000);
    // The same off the calling thread; `pronto` runs on `contexto`'s thread.
    static void EnviarAsync(const QByteArray &corpo, const QString &endereco, QObject *contexto,
                            std::function<void(const QString &)> pronto, const QString &caFile = {});

    // The answer into the item rows and the IBS/CBS sums; an answer that is
    // no object with "itens" changes nothing. Returns whether it was applied.
    static bool Aplicar(RegrasDaNota &regras, const QString &resposta);

    // JSON text with every character below 32 and above 127 as \uXXXX.
    static QByteArray Texto(const QString &valor);

    // The year the shop's clock shows in its state `uf`, whatever zone this
    // machine runs in: the one the request and the rows name, which on the
    // last evening of a year is not yet the machine's.
    static int AnoNaLoja(const QString &uf, const Clock &relogio);
};

} // namespace vx::nfe
