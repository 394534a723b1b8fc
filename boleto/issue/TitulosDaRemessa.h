#pragma once

#include "boleto/issue/GeracaoDaRemessa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx {
class Session;
}

namespace vx::report {
class Report;
}

namespace vx::boleto {

// The search of the remittance screen.
struct FiltroDaRemessa
{
    QString portador;             // "237 - BRADESCO"
    QDate ini, fin;               // issue dates (due dates with porVencimento); invalid: open
    bool porVencimento = false;
    bool jaGerados = false;       // "Já Gerados"
    bool cepInvalido = false;     // "CEP Inválidos"
    bool vencimentoAposAmanha = true; // "Vencto>Amanhã"
    bool comNfe = true;           // "Com NFE"
    QDate hoje;
};

// A row of the title list: what the generation reads and what the grid shows.
struct TituloDaRemessa
{
    LinhaDaRemessa linha;
    int codlote = 0, nrtit = 0, seqtit = 0, codcli = 0, codemp = 0;
    QDate dtreg, ventit;
    Currency valtit;
    QString decli, cnpjcpf, digitonum, emtbor;
};

// The carriers with open titles in the period: "CDBAN - DEBAN".
QStringList PortadoresDaRemessa(Session &session, const QDate &ini, const QDate &fin, bool porVencimento);
// The open titles with an own number of the carrier, by customer name,
// invoice and sequence; each starts marked and with protest "S".
QList<TituloDaRemessa> PesquisarTitulosDaRemessa(Session &session, const FiltroDaRemessa &filtro);
// "Pt?": the protest flag of a title still open; nothing else is written.
void GravarProtesto(Session &session, int autocod, const QString &protesto);

// A batch of the "Remessas" page.
struct LoteDaRemessa
{
    int codlote = 0, cdban = 0, qtdtit = 0, diasprot = 0, abertos = 0;
    QDate datpross, ini, fin;
    Currency vallot, valorAbertos;
    QString deban, conta, agencia, carteira, codusu, status;
    // "Recebido": the batch less what is still open; 0 for an empty or cancelled batch.
    Currency recebido() const;
};

struct FiltroDosLotes
{
    QDate ini, fin;
    QString cdban, codlote; // empty: any
};

QList<LoteDaRemessa> PesquisarLotes(Session &session, const FiltroDosLotes &filtro);
// The titles of a title number (every sequence) or of an own number, with
// the batch of the first; digits only.
QList<TituloDaRemessa> TitulosPorNumero(Session &session, const QString &numero, bool porNossoNumero);
QList<LoteDaRemessa> LotePorCodigo(Session &session, int codlote);
QList<TituloDaRemessa> TitulosDoLote(Session &session, int codlote);

// The bordereau of titles ("BORDERÔ"): the bank, a second heading line
// ("EMPRESA: …" or "REMESSA: …"), the period, one line a title with its
// own number and digit, the count and the sum.
struct CabecalhoDoBordero
{
    QString banco, linha2, periodo;
};
std::unique_ptr<report::Report> Bordero(const QList<TituloDaRemessa> &titulos, const CabecalhoDoBordero &cabecalho);

} // namespace vx::boleto
