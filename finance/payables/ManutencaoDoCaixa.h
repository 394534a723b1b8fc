#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx::finance {

// "Manutenção Lançamentos de Caixa Loja": the document whose payments at
// the store registers are corrected.
enum class TipoDoDocumentoDoCaixa { Pedido, Comanda, Locacao };

struct DocumentoDoCaixa
{
    TipoDoDocumentoDoCaixa tipo = TipoDoDocumentoDoCaixa::Pedido;
    qint64 numero = 0;
    int empresa = 0;
    QDateTime emissao;
    Currency total;
    QString condicao, tipoDePagamento, cliente, nomeDaEmpresa;
    int cdven = 0;
    QString tpven, status;
    int cdcli = 0, empcli = 0;
    // The document's register: that of its last payment loaded, and the
    // register's company. A row of the list naming no register is paid there.
    int caixa = 0, empresaDoCaixa = 0;
    // "V", "C" or "L": the kind of its payments; "VE", "CO" or "LO": the
    // origin of its receivables.
    QString tipoDosPagamentos() const;
    QString origemDosTitulos() const;
};

// One payment of the list being edited; `registro` 0 for a new one.
struct PagamentoDoCaixa
{
    qint64 registro = 0;
    int cdemp = 0;
    QString cdusu;
    int cdtpg = 0;
    QString detpg;
    int nrcx = 0;
    Currency valor;
    int parcelas = 0;
    QDateTime data;
};

struct DocumentoCarregado
{
    DocumentoDoCaixa documento;
    QList<PagamentoDoCaixa> pagamentos;
};

// The document and its stored payments. vx::Error with "Pedido não
// encontrado!", "Comanda não encontrada!" (or for a rental "Locação não
// encontrada!") and "Pedido não encontrado ou cancelado!" when it has none.
DocumentoCarregado CarregarDocumentoDoCaixa(Session &session, TipoDoDocumentoDoCaixa tipo, qint64 numero);

// A new row completed from the register opening it names.
PagamentoDoCaixa CompletarPagamento(Session &session, PagamentoDoCaixa pagamento);

// What is still to receive: the total less the payments.
Currency FaltaReceber(const DocumentoDoCaixa &documento, const QList<PagamentoDoCaixa> &pagamentos);

// A closed sale ("E") paid short by more than 0,10 is refused.
void ConferirValores(const DocumentoDoCaixa &documento, const QList<PagamentoDoCaixa> &lista);

// "Alterar": the stored payments replaced by the list in one transaction.
// The old payments leave the balances of the openings they were booked to
// and the new ones enter those of their own openings (a coupon sale's
// takings in salfcx1, the others' in salfcx2, a sale of another kind in
// neither); the document's open receivables are cancelled and the card
// payment types raise them again. A closed sale must be paid to 0,10.
void SubstituirPagamentos(Session &session, const DocumentoDoCaixa &documento, const QList<PagamentoDoCaixa> &lista,
                          const QString &usuario, const Clock &relogio);

} // namespace vx::finance
