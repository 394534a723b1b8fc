#pragma once

#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// A title addressed as every write addresses it.
struct ChaveDoTitulo
{
    int autocod = 0;
    int codemp = 0;
    friend bool operator==(const ChaveDoTitulo &, const ChaveDoTitulo &) = default;
};

// A stored title's columns as "Lançamento de Contas a Receber" shows them
// when it opens one, as read (each box converts its own).
struct TituloGravado
{
    QVariant codemp, nrtit, seqtit, codcli, codpor, valtit, ventit, jurdia, mulven, obstit, dtreg, numnf, codred,
        linkboleto, custas, vldesc, nossonum, codlote, nrven, emtbor, protestosn, cdtpg, vencli, descontonoboleto,
        empcli;
};
// Nothing when the title is not there.
std::optional<TituloGravado> TituloParaAlterar(Session &session, const ChaveDoTitulo &chave);

// The boxes of "Lançamento de Contas a Receber" as typed.
struct TituloDigitado
{
    int autocod = 0;  // the title being changed; 0 for a new one
    int codemp = 0;
    int nrtit = 0;    // "Título": a new title's nrven (its number comes from the counter)
    std::optional<int> seqtit;
    std::optional<int> codcli;
    int empcli = 0;   // the customer's company found on leaving the box, else "Empresa Cad:"
    int codpor = 0;
    int codred = 0;
    int vencli = 0;
    int cdtpg = 0;
    int codlote = 0;
    int nrven = 0;    // "Pedido", written when a title is changed
    QDateTime dtreg;
    std::optional<Currency> valtit;
    QDate ventit;
    Currency jurdia, mulven, custas, vldesc, descontoNoBoleto;
    QString obstit, numnf, nossonum, numof, linkboleto;
    QString emtbor = QStringLiteral("N");
    QString protestosn = QStringLiteral("N");
};

// A refused entry: the message and the box the focus goes back to.
class ErroNoTitulo : public Error
{
public:
    enum class Campo { Cliente, Parcela, Valor, Vencimento, Quantidade, Intervalo, Motivo, Nenhum };
    ErroNoTitulo(Campo campo, const QString &mensagem) : Error(mensagem), m_campo(campo) {}
    Campo campo() const { return m_campo; }

private:
    Campo m_campo;
};

// The due dates of an instalment batch. The first instalment number is
// `primeira` (1 for an empty box); instalment i < 2 falls on `vencimento`.
// With `mesmoDia` instalment i falls on the typed day of the month that is
// (row) months after the typed one (28 in February, the last day of a
// shorter month), moved to Monday from a weekend; otherwise on vencimento +
// (i − 1) × intervalo days.
QList<QDate> VencimentosDoLote(const QDate &vencimento, int primeira, int quantidade, int intervalo, bool mesmoDia);

// The hand entry of receivable titles, on the caller's connection; every
// write is one transaction of its own, stamped with the database server's
// clock and the user.
class LancamentoDeTitulos
{
public:
    LancamentoDeTitulos(Session &session, QString usuario);

    // The checks of "Salvar", in the screen's order.
    static void Validar(const TituloDigitado &titulo);

    // A new title ("IN", open) under the next title number; returns it.
    int Incluir(const TituloDigitado &titulo);
    // The title keeps its number and status; a row that does not match
    // (company changed in the box, title removed) is an error.
    void Alterar(const TituloDigitado &titulo);
    // `quantidade` instalments of the whole typed value under one number,
    // all or none; returns the number.
    int IncluirLote(const TituloDigitado &titulo, int quantidade, int intervalo, bool mesmoDia);

    // The title with that company, number, instalment and customer.
    std::optional<int> TituloExistente(int codemp, int nrtit, int seqtit, int codcli) const;

private:
    void inserir(const TituloDigitado &t, int nrtit, int seqtit, const QDate &ventit, bool comDescontoNoBoleto);

    Session &m_session;
    QString m_usuario;
};

// Tf_CancelCtRec: a receivable ("REC") cancelled or activated, a payable
// ("PAG") cancelled. Each update requires the status it leaves ("A" to
// cancel, "C" to activate), so a settled title is never cancelled or
// reopened; the reason may not be blank.
enum class AcaoNoTitulo { Cancelar, Ativar };
void CancelarOuAtivarTitulo(Session &session, const QString &tipo, const ChaveDoTitulo &titulo, AcaoNoTitulo acao,
                            const QString &motivo, const QString &usuario, const QDateTime &agora);

// The interest rate of the titles, in one transaction. With `carimbar` the
// titles' dtsta is set too, to the database server's moment (the batch
// screen's "%"); the change of Tf_alterarJurosPorTitulo leaves it alone.
void AlterarJurosDosTitulos(Session &session, const QList<ChaveDoTitulo> &titulos, Currency taxa,
                            bool carimbar = false);
// The titles of Tf_alterarJurosPorTitulo (their identities, as the calling
// screen lists them), by due date.
struct TituloDoJuros
{
    ChaveDoTitulo chave;
    int nrtit = 0;
    int seqtit = 0;
    Currency jurdia;
    Currency custas;
};
QList<TituloDoJuros> TitulosParaJuros(Session &session, const QList<int> &autocods);

// TF_VenctosNF: the open titles of the keys a caller passes, by due date.
struct VencimentoDaNota
{
    ChaveDoTitulo chave;
    int nrtit = 0;
    int seqtit = 0;
    Currency valtit;
    QDate ventit;
    int nrven = 0;
};
QList<VencimentoDaNota> TitulosDaNota(Session &session, const QList<ChaveDoTitulo> &titulos);
// Writes every due date in one transaction; a title no longer open stops it
// whole. Values are not written: the dialog cannot change them.
void ConfirmarVencimentos(Session &session, const QList<VencimentoDaNota> &titulos);

} // namespace vx::finance
