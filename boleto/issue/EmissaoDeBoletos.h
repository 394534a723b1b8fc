#pragma once

#include "boleto/issue/DeclaracoesAntecipadas.h"
#include "boleto/issue/NumeracaoDeBoletos.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx::boleto {
class BoletoFCFR;

// How the issuing screen is opened: the titles of a sale ("P"), of an
// invoice ("N"), or one title or one group of titles ("C").
struct AberturaDosBoletos
{
    QString tipo;
    int codtit = 0;     // "P": the sale; "C": the title number
    int empven = 0, empcli = 0, cdcli = 0;
    int codemp = 0;     // 0: the logged company
    int autocod = 0;    // "C", one title
    int seqtit = 0;     // "C", group
    QDate ventit;       // "C", group
    bool agrupada = false;
    int codnf = 0;      // "N": T_NFS.AUTOCOD
};

// One row of the issuing list; a group row stands for every title in `grupo`.
struct LinhaDoBoleto
{
    int autocod = 0;
    QList<int> grupo;
    int codemp = 0, codpor = 0, codcli = 0, empcli = 0, nrven = 0, nrtit = 0, seqtit = 0, empven = 0;
    QDate dtreg, ventit;
    Currency valtit, jurdia, mulven, vldesc;
    QString numnf, emtbor, nossonum, obstit, decli, linkboleto;
    bool ehGrupo() const { return grupo.size() > 1; }
};

// The open titles of the opening, in the list's order. One title of mode
// "C" lists the amount due today (interest by period, no division by a
// period of 0); a group lists one row with the sum of its titles.
QList<LinhaDoBoleto> TitulosParaBoletos(Session &session, const AberturaDosBoletos &abertura, int empresaAtual,
                                        const QDate &hoje);

// The issuing screens' bank entries: "CDBAN-DEBAN" of the active accounts
// that issue boletos, in text order.
QStringList BancosParaBoletos(Session &session);
// The entry whose code names the same bank as the title's carrier (by the
// bank code rule: "001" is carrier 1); -1 when none. Codes that are no
// number are skipped.
int EntradaDoPortador(const QStringList &entradas, int codpor);
// The code of an entry: the text before its first "-", trimmed.
QString CodigoDaEntrada(const QString &entrada);

// A list edit: only the columns that changed, on titles still open of the
// company; a group row updates all its titles in one transaction (its sum
// is not editable). `representantes`: the invoice and value may change.
void GravarEdicao(Session &session, const LinhaDoBoleto &antes, const LinhaDoBoleto &depois, int empresa,
                  bool representantes, const QDateTime &agora);

// The message lines printed on a title's boleto.
QStringList MensagensDoBoleto(const LinhaDoBoleto &linha, int diasDeProtesto);

struct TituloEmitido
{
    int autocod = 0;
    QString nossoNumero, digito;
    bool novo = false;
};

struct ResultadoDaEmissao
{
    QList<TituloEmitido> emitidos;
    // Titles already registered at the gateway: skipped, their links offered.
    QStringList linksRegistrados;
    QList<int> jaRegistrados; // those titles' keys
};

// The run of the component path: the account of `codigoBanco` and its
// company, the component set up, then per title its own number (each in a
// transaction of its own) and its boleto in the component. A title
// registered at the gateway is skipped and its link kept; the run goes on.
// `progresso` (done, total) may be empty.
ResultadoDaEmissao PrepararBoletos(Session &session, Boleto &boleto, const QString &codigoBanco,
                                   const TT_EMP &empresaAtual, const QList<LinhaDoBoleto> &linhas,
                                   const QDateTime &agora, const std::function<void(int, int)> &progresso = {});

// The engine's printing as the boleto runs set it: the "BoletoPIX.fr3"
// layout, the banks' logos of "Boleto/Logos", no dialogs.
void AjustarImpressaoDosBoletos(BoletoFCFR &impressao, Boleto &boleto);

// "boleto_yyyymmdd_hhnnsszzz.pdf" in "BOLETO/PDF" of the Vendrix home.
QString ArquivoDoPdf(const QDateTime &agora);
// The component's boletos on the "BoletoPIX.fr3" layout in that file;
// refused with "Nao foi possivel gerar o PDF do boleto." when none was made.
QString GerarPdfDosBoletos(Boleto &boleto, const QDateTime &agora);

// Only an https address is opened as a payment link (never a file or a command).
bool LinkSeguro(const QString &link);

} // namespace vx::boleto
