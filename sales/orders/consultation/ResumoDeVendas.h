#pragma once

#include "core/util/Currency.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// One row of the daily sales summary: the names of the company, customer
// and salesperson filtered on (empty when not filtered), and the total of
// a payment type.
struct LinhaDoResumo
{
    QString empresa, cliente, vendedor;
    qint64 tipoPagto = 0;
    QString descricao;
    Currency total;
};

// The daily sales summary by payment type of the consultation's "Res."
// printout: its own grouped statement over the filter bar (sales only,
// cancelled orders out; an empty period is open, as in the list, and the
// city splits at its last " - "), and the tagged lines of the text
// printout.
class ResumoDeVendas
{
public:
    explicit ResumoDeVendas(Session &session);

    QList<LinhaDoResumo> Linhas(const FiltroDaConsulta &filtro, const UsuarioDaConsulta &usuario);

    // The text lines handed to the print dialog. `filtro` is the one the
    // rows were read with (its period as the rights left it).
    static QStringList Texto(const QList<LinhaDoResumo> &linhas, const FiltroDaConsulta &filtro,
                             const QDateTime &agora, const QString &nomeDoSistema);

private:
    Session &m_session;
};

} // namespace vx::sales::consulta
