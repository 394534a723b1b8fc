/*
 * Builds the printable ticket of a saved sale by reading its lines back from the database, so the
 * sale must be written before this runs.
 */
#include "sales/counter/FichaDoPdv.h"

#include "core/db/Session.h"
#include "sales/cash/ListaDeLinhas.h"

#include <QSqlQuery>

namespace vx::sales {

TF_RelColeta::Ficha FichaDaVenda(Session &s, qint64 nrven, int cdemp, qint64 ficha, const QString &usuario,
                                 const QDateTime &emissao)
{
    TF_RelColeta::Ficha f;
    f.numero = QString::number(ficha > 0 ? ficha : nrven);
    f.usuario = usuario.trimmed();
    f.pedido = QString::number(nrven);
    f.emissao = emissao;
    // NULL marks are given a meaning here: a line without ST counts as active and one without MP
    // as no raw material.
    QSqlQuery q = s.exec(QStringLiteral("SELECT QTDESOL_IV, DEITEM_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? "
                                        "AND COALESCE(MP, 'N') <> 'S' AND COALESCE(ST, 'S') = 'S' ORDER BY REGISTRO"),
                         {nrven, cdemp});
    while (q.next())
        f.itens.append({ListaDeLinhas::FormatoQuantidade(Currency::fromVariant(q.value(0))),
                        q.value(1).toString().trimmed()});
    return f;
}

} // namespace vx::sales
