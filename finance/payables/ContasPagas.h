#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// The filters of "Consulta de Contas Pagas"; an empty one adds nothing.
struct FiltroDePagas
{
    std::optional<int> cdemp;   // company where the payment was made
    std::optional<int> cdfor;
    int empcad = 0;
    int codred = 0;             // account of the payment
    QString usuario;
    int cdtpg = 0;
    std::optional<int> codpor;  // carrier, compared as a number
    QString obs, titulo, nf;    // contained
    std::optional<QDate> ini, fin;
    // The date the period applies to.
    enum class Data { Baixa, Movimento, Vencimento } data = Data::Movimento;
    bool semChegada = false;
    enum class Ordem { Baixa, Vencimento, Fornecedor } ordem = Ordem::Baixa;
};

// One payment of a payable title with its title, supplier, account, type
// and carrier.
struct PagamentoListado
{
    qint64 autocod = 0;
    int cdemp = 0, codpag = 0, emppag = 0, cdfor = 0;
    QDateTime dtbai;
    QString cdtit, seqtit, numnf, defor, decta, detpg, deban, obstit, obs2, codusu, stareq;
    Currency valtit, valor;
    QDate ventit, dtche;
    // Title number and instalment, "123-1/2".
    QString titulo() const { return cdtit + u'-' + seqtit; }
};

QList<PagamentoListado> ListarPagamentos(Session &session, const FiltroDePagas &filtro);
Currency TotalPago(const QList<PagamentoListado> &lista);

// Corrections typed into the list: the title's invoice number, observation
// and arrival date (an emptied one is kept), and the payment's remark, in
// one transaction. `digitada` names the cell typed: only it is written, so
// that what the row shows of the others (read with the list, maybe changed
// meanwhile on another terminal) is not written back over what is stored;
// `Tudo` writes every one of them. A payment gone, a title gone (when one of
// its fields is written) or, when the remark itself is written, one longer
// than the list keeps is refused and nothing is stored; a remark stored
// longer and not written here stops nothing.
enum class CorrecaoDoPagamento { Tudo, Nota, ObsDoTitulo, Chegada, Obs2 };
void GravarCorrecoesDoPagamento(Session &session, const PagamentoListado &pagamento,
                                CorrecaoDoPagamento digitada = CorrecaoDoPagamento::Tudo);

// The changes by Enter and the reversal need "Contas Pagas -  Extornar".
enum class CampoDoPagamento { Conta, Tipo, Portador };
void AlterarPagamento(Session &session, const PagamentoListado &pagamento, CampoDoPagamento campo,
                      const QString &valor, bool podeEstornar);

// Deletes the payment and reopens its title (pctit less the amount,
// discount 0) in one transaction; a payment already reversed elsewhere is
// refused and nothing changes.
void EstornarPagamento(Session &session, const PagamentoListado &pagamento, bool podeEstornar);

} // namespace vx::finance
