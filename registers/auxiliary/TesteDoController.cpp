/*
 * Looks up an item by its code, lists the customers and saves a customer's name through
 * TController. Input that cannot be used raises Error before any statement is run.
 */
#include "registers/auxiliary/TesteDoController.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "registers/customers/Controller.h"

using namespace Qt::StringLiterals;

namespace vx::registers::TesteDoController {

std::optional<Item> BuscarItem(Session &session, const QString &codigo)
{
    // toInt clears ok for empty text, letters and numbers beyond int: " 12 " looks up item 12,
    // while "12a" stops at the throw below.
    bool ok = false;
    const int cditem = codigo.trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"\"%1\" não é um código de produto válido."_s.arg(codigo.trimmed()));
    QSqlQuery q = session.exec(u"SELECT cditem, deitem, undven, preco FROM t_itens WHERE cditem = ?"_s, {cditem});
    if (!q.next())
        return std::nullopt;
    Item i{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
           Currency::fromVariant(q.value(3))};
    q.finish();
    return i;
}

QList<Cliente> Clientes(Session &session)
{
    QList<Cliente> r;
    QSqlQuery q = session.exec(u"SELECT cdcli, decli, cdemp FROM t_cli ORDER BY cdcli"_s);
    while (q.next())
        r << Cliente{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt()};
    return r;
}

void SalvarNome(Session &session, int cdcli, int cdemp, const QString &nome)
{
    if (cdcli <= 0)
        throw Error(u"Informe o código do cliente!"_s);
    // Clientes reads a null cdemp as 0, so a customer stored without a company is refused here as
    // well.
    if (cdemp <= 0)
        throw Error(u"Escolha o cliente na grade da aba \"Controller\" antes de salvar."_s);
    TController c(session);
    c.T_Cli().Set(u"CDCLI"_s, cdcli).Set(u"DECLI"_s, nome.trimmed()).Set(u"CDEMP"_s, cdemp).Atualizar();
}

} // namespace vx::registers::TesteDoController
