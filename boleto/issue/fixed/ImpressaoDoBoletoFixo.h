#pragma once

#include "boleto/issue/DeclaracoesAntecipadas.h"
#include "boleto/issue/fixed/BancosDoBoletoFixo.h"
#include "core/report/DisplayList.h"

#include <QDateTime>

#include <QString>
#include <QStringList>

#include <vector>

namespace vx::boleto::fixo {

struct PedidoDoBoletoFixo
{
    QString entradaDoBanco; // "237-BRADESCO" as the bank list shows it
    int autocod = 0;
    QString diasDeProtesto;
    QString mensagem;       // the settings' boleto message
    QString nomeDoSistema = QStringLiteral("Vendrix");
    Caminho caminho = Caminho::Emissao;
    QDate hoje; // the processing date printed; today when empty
};

struct PagadorDoBoleto
{
    QString nome, documento, rua, numero, bairro, cidade, estado, cep;
};

// The payer of a customer (CDCLI, CDEMP): the billing address column by
// column where it is filled ("O Mesmo" in the street counting as empty),
// else the main one; empty when the customer is gone.
PagadorDoBoleto LerPagador(Session &session, int codcli, int empcli);

// Everything one fixed-layout boleto shows.
struct BoletoFixoPronto
{
    const BancoFixo *banco = nullptr;
    BoletoFixo numeros;
    ContaDoBoleto conta;
    TituloDoBoleto titulo;
    PagadorDoBoleto pagador;
    QString beneficiario; // "Empresa - CNPJ: 11.222.333/0001-81"
    QString codigoDoBeneficiario;
    QStringList instrucoes2, instrucoes3;
    bool novo = false; // numbered by this call
    Caminho caminho = Caminho::Emissao;
    QDate processamento;
};

// Gets the boleto of one open title ready. A title already numbered under
// this carrier prints from its stored number and writes nothing. A new one
// takes the account's next number (UPDATE … RETURNING, so two stations never
// share one), and its NOSSONUM, DIGITONUM, CODPOR and DTSTA are written in
// that same transaction, only once the barcode came out whole: nothing is
// written for a bank without a layout, a refused title or a bad account.
BoletoFixoPronto PrepararBoletoFixo(Session &session, const PedidoDoBoletoFixo &pedido);

// Several titles at once on their banks' own pages, each through its own
// carrier's account in the order given and in its own transaction, the
// receivables query's words on them; no PDF is written and Santander's are
// refused (ImprimirBoletosDasMarcas below does both). A refused title stops
// the run and leaves those before it whole, the message naming it and the
// ones prepared.
struct BoletosDosTitulos
{
    std::vector<BoletoFixoPronto> prontos;
    QStringList impressos; // "1000-1", in order
    QString erro;          // empty when all went
};
BoletosDosTitulos PrepararBoletosDosTitulos(Session &session, const QList<int> &autocods, const QString &diasDeProtesto,
                                            const QString &mensagem, const QString &nomeDoSistema);

// The receivables query's "Boletos" with two or more marks: each marked
// title in mark order on its carrier's boleto (Santander's through the
// engine, the others on their own page), one PDF per title named
// "boleto_<título>_<parcela>.pdf" in the month's boleto folder of its due
// date. A title refused stops the run: those before it stay whole (number,
// carrier and PDF), nothing of it is written, and the message names it and
// the ones printed.
struct PedidoDosMarcados
{
    QList<int> autocods;
    QString diasDeProtesto;   // the logged company's: a title prints its own company's
    QString mensagem;         // the settings' boleto message
    QString nomeDoSistema = QStringLiteral("Vendrix");
    int diasDoProtestoDaConfig = 0; // Santander's protest date
    QDateTime agora;
};
struct BoletoDaMarca
{
    QString nome;      // "1000-1"
    report::Document documento;
    QString arquivo;   // its PDF
    bool doComponente = false;
    bool novo = false; // numbered by this run
};
struct BoletosDasMarcas
{
    std::vector<BoletoDaMarca> impressos; // in mark order
    QString erro;                         // empty when all went
};
BoletosDasMarcas ImprimirBoletosDasMarcas(Session &session, Boleto &componente, const PedidoDosMarcados &pedido);

// Where a run of several boletos leaves its PDF: "Boletos/<mmyyyy>" under
// the Vendrix home, created when missing.
QString PastaDosBoletosDoMes(const QDate &dia);

} // namespace vx::boleto::fixo
